/** @file Checked access to scenario elements for the readers: every miss or bad value is one scenario error. */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "data/entities/codes.h"
#include "data/entities/issue.h"
#include "data/game/scenario_error.h"
#include "data/game/xml_dom.h"
#include "helpers/saved_lines.h"
#include "platform/date_time.h"

class QImage;
class TGameXml;
class TIssue;
class TPoliticalUnit;

namespace scenario_read {

/**
 * Where a reader stands: the file and the entry (an id or an element path such as
 * "party PU / leader Mara Elvin"). Each failure names these and the field.
 */
struct TPlace {
    std::string file;
    std::string entry;

    /** The same file, one entry deeper. */
    TPlace Sub(const std::string& more) const;
    [[noreturn]] void Fail(const std::string& field, const std::string& text) const;
};

/** Text of a keyword or number, trimmed of surrounding white space. */
std::string Trimmed(std::string_view text);

/** The first child of that name; a missing one is an error. */
TXmlNode* Child(const TXmlNode* node, std::string_view name, const TPlace& place);
/** The attribute; a missing one is an error. */
const TXmlAttribute* Attr(const TXmlNode* node, std::string_view name, const TPlace& place);
/** The attribute's value, or the fallback when it is absent. */
std::string AttrOr(const TXmlNode* node, std::string_view name, const std::string& fallback);

/** XmlText of a required child. */
std::string Text(const TXmlNode* node, std::string_view child, const TPlace& place);
/** A required attribute's value as it stands. */
std::string Raw(const TXmlNode* node, std::string_view attribute, const TPlace& place);

/*
 * Each number is read with the range the game can hold for its field: a value outside it is an
 * error naming the field.
 */

/** The value, or an error naming the field when it is outside the range. */
double InRange(double value, TRange range, const std::string& field, const TPlace& place);

/** XmlInt of a required child (0 for text that is no integer). */
int LenientInt(const TXmlNode* node, std::string_view child, const TPlace& place, TRange range = AnyInt);
/** The same for a code: a number that is none of the code's values is an error naming the field. */
template <typename Code>
Code LenientCode(const TXmlNode* node, std::string_view child, const TPlace& place)
{
    return *StoredCode<Code>(LenientInt(node, child, place, StoredRange<Code>()));
}
/** A required child's text that must be a whole number. */
int StrictIntText(const TXmlNode* node, std::string_view child, const TPlace& place, TRange range = AnyInt);
/** The same for an element's own text. */
int StrictIntOf(const TXmlNode* node, const std::string& field, const TPlace& place, TRange range = AnyInt);
/** A required attribute that must be a whole number. */
int StrictIntAttr(const TXmlNode* node, std::string_view attribute, const TPlace& place, TRange range = AnyInt);
/** A required attribute that must be a number ("." or "," as decimal separator). */
double RealAttr(const TXmlNode* node, std::string_view attribute, const TPlace& place, TRange range = AnyReal);
/** XmlFloat of a required child ("." or ","; empty text 0). */
double FreeReal(const TXmlNode* node, std::string_view child, const TPlace& place, TRange range = AnyReal);
/** The same for an element's own text. */
double FreeRealOf(const TXmlNode* node, const std::string& field, const TPlace& place, TRange range = AnyReal);
/** A required child's "mm/dd/yyyy" date. */
TDateTime Date(const TXmlNode* node, std::string_view child, const TPlace& place);
/** A colour element's red, green and blue, each kept to its low 8 bits: 0x00BBGGRR. */
int Colour(const TXmlNode* node, std::string_view child, const TPlace& place);

/**
 * A picture name that a scenario gives for later (a portrait, a region's logo): empty, or one
 * that stays inside its folder; a name that would leave the folder is a scenario error.
 */
void CheckPictureName(const std::string& name, const std::string& field, const TPlace& place);
/**
 * A picture named by a scenario, looked for in `subFolder` of `folder` without regard to case
 * and never outside it. A name that would leave the folder is a scenario error. A picture that
 * is missing, cannot be read, or has a side longer than MaxPictureSide (no saved game could
 * hold it) is reported once (naming the file) and replaced by a blank picture of the given size.
 */
QImage LoadScenarioPicture(const std::string& folder, const std::string& subFolder, const std::string& name,
                           int width, int height, const std::string& field, const TPlace& place);
/**
 * A new issue from its issues.xml element: id, name and type; a policy issue also gets the
 * position records of its `positions` element (when it has one).
 */
std::unique_ptr<TIssue> NewIssueFrom(const TXmlNode* element, const TPlace& place,
                                    struct TIssuePositionsRead* read = nullptr);
/** The optional flags scandals_apply and local_issue: set when the whole number is not 0. */
void ReadIssueFlags(TIssue& issue, const TXmlNode* element, const TPlace& place);
/** Position records 1..count named by their strength words, fundraising 0 (attribute issues). */
void AddStrengthPositions(TIssue& issue, int count, struct TIssuePositionsRead* read = nullptr);
/**
 * The position records made so far while a file's tables are read, by the issues.xml element
 * they came from and by the length of a strength scale: every seat's table holds the same issues,
 * and they share the records made for the first.
 */
struct TIssuePositionsRead {
    std::unordered_map<const TXmlNode*, TIssuePositions> byElement;
    std::map<int, TIssuePositions> strengths;
};
/** The issues.xml element of an issue id; none when the file has no such issue. */
const TXmlNode* FindIssueElement(const TXmlNode* issuesRoot, const std::string& id);

/**
 * The races of a unit: a fundamental unit's `election_events` (general races, and primaries and
 * caucuses when the primaries are on); an aggregate's races are built from its sub-units'.
 */
void ReadElectionEvents(TGameXml& game, const TXmlNode* element, TPoliticalUnit* unit, const TPlace& place);

/** Forgets which missing pictures were reported (each new game reports its own). */
void ResetPictureReports();

}  // namespace scenario_read
