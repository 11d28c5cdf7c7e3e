/** @file Checked access to scenario elements, shared by every reader. */
#include "data/game/scenario_readers.h"

#include <optional>
#include <set>

#include <QImage>

#include "data/entities/field_ranges.h"
#include "helpers/messages.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/picture_file.h"
#include "platform/text.h"

namespace scenario_read {

namespace {

// Each missing picture is reported once per game, however many players share it.
std::set<std::string>& ReportedPictures()
{
    // Created at the first call and kept until the program ends, so a new game must clear it
    // through ResetPictureReports or its pictures would count as already reported.
    static std::set<std::string> reported;
    return reported;
}

std::string FieldName(std::string_view child) { return std::string(child); }

}  // namespace

// Sub of "leader Mara Elvin" on entry "party PU" gives "party PU / leader Mara Elvin"; an empty
// entry gets no leading separator. The place itself is not changed, so a reader can go on using it
// for the next element.
TPlace TPlace::Sub(const std::string& more) const
{
    return {file, entry.empty() ? more : entry + " / " + more};
}

// The checks in this file end here, so a caller has one exception type to catch. It never returns,
// which lets the readers use a value right after a check without a further test.
void TPlace::Fail(const std::string& field, const std::string& text) const
{
    throw EScenarioError(file, entry, field, text);
}

std::string Trimmed(std::string_view text) { return Trim(std::string(text)); }

TXmlNode* Child(const TXmlNode* node, std::string_view name, const TPlace& place)
{
    // A null node counts as a missing child, so the result of an unchecked lookup may be passed in
    // and still ends in a scenario error.
    TXmlNode* child = node ? node->FindChild(name) : nullptr;
    if (!child) place.Fail(FieldName(name), "the element is missing");
    return child;
}

const TXmlAttribute* Attr(const TXmlNode* node, std::string_view name, const TPlace& place)
{
    const TXmlAttribute* attribute = node ? node->FindAttribute(name) : nullptr;
    // Attribute fields are named element@attribute, such as "colour@red"; for a null node only
    // "@red" is left.
    if (!attribute) place.Fail((node ? node->Name() : std::string()) + "@" + std::string(name), "the attribute is missing");
    return attribute;
}

std::string AttrOr(const TXmlNode* node, std::string_view name, const std::string& fallback)
{
    // A null node gives the fallback too, but an attribute that is present and empty gives its
    // empty value.
    const TXmlAttribute* attribute = node ? node->FindAttribute(name) : nullptr;
    return attribute ? attribute->Value() : fallback;
}

std::string Text(const TXmlNode* node, std::string_view child, const TPlace& place)
{
    return XmlText(Child(node, child, place));
}

std::string Raw(const TXmlNode* node, std::string_view attribute, const TPlace& place)
{
    return Attr(node, attribute, place)->Value();
}

// Hands the value back unchanged so that a reader can convert, check and return in one expression.
double InRange(double value, TRange range, const std::string& field, const TPlace& place)
{
    if (!range.Holds(value))
        place.Fail(field, FloatToStr(value) + " is outside " + FloatToStr(range.low) + " to " + FloatToStr(range.high));
    return value;
}

int LenientInt(const TXmlNode* node, std::string_view child, const TPlace& place, TRange range)
{
    // Text that is no integer becomes 0 and is then checked like any number, so it still fails
    // where the range leaves out 0. LenientCode depends on this check before it dereferences the
    // code it looks up.
    return static_cast<int>(InRange(XmlInt(Child(node, child, place)), range, FieldName(child), place));
}

int StrictIntOf(const TXmlNode* node, const std::string& field, const TPlace& place, TRange range)
{
    const std::string text = XmlText(node);
    int value = 0;
    // The number is parsed from the trimmed text, but the message quotes the text as the file has
    // it, with its white space.
    if (!TryStrToInt(Trimmed(text), value)) place.Fail(field, "\"" + text + "\" is not a whole number");
    return static_cast<int>(InRange(value, range, field, place));
}

int StrictIntText(const TXmlNode* node, std::string_view child, const TPlace& place, TRange range)
{
    return StrictIntOf(Child(node, child, place), FieldName(child), place, range);
}

int StrictIntAttr(const TXmlNode* node, std::string_view attribute, const TPlace& place, TRange range)
{
    // Must come before the field name is built: Raw fails on a null node, so the node is known to
    // exist when its name is read.
    const std::string text = Raw(node, attribute, place);
    const std::string field = node->Name() + "@" + std::string(attribute);
    int value = 0;
    if (!TryStrToInt(Trimmed(text), value)) place.Fail(field, "\"" + text + "\" is not a whole number");
    return static_cast<int>(InRange(value, range, field, place));
}

double RealAttr(const TXmlNode* node, std::string_view attribute, const TPlace& place, TRange range)
{
    const std::string text = Raw(node, attribute, place);
    const std::string field = node->Name() + "@" + std::string(attribute);
    double value = 0;
    // A conversion error knows neither file nor entry, so it is turned into a scenario error that
    // names both.
    try {
        value = StrToFloatAnySeparator(Trimmed(text));
    } catch (const EConvertError&) {
        place.Fail(field, "\"" + text + "\" is not a number");
    }
    return InRange(value, range, field, place);
}

double FreeRealOf(const TXmlNode* node, const std::string& field, const TPlace& place, TRange range)
{
    double value = 0;
    try {
        // Empty text arrives here as 0 and not as an error, and the range check below then decides
        // whether 0 is allowed.
        value = XmlFloat(node);
    } catch (const EConvertError&) {
        place.Fail(field, "\"" + XmlText(node) + "\" is not a number");
    }
    return InRange(value, range, field, place);
}

double FreeReal(const TXmlNode* node, std::string_view child, const TPlace& place, TRange range)
{
    return FreeRealOf(Child(node, child, place), FieldName(child), place, range);
}

TDateTime Date(const TXmlNode* node, std::string_view child, const TPlace& place)
{
    // Looked up outside the try block, so the handler has the element at hand to quote its text.
    const TXmlNode* element = Child(node, child, place);
    try {
        return XmlDate(element);
    } catch (const EConvertError&) {
        place.Fail(FieldName(child), "\"" + XmlText(element) + "\" is not a date of the form mm/dd/yyyy");
    }
}

int Colour(const TXmlNode* node, std::string_view child, const TPlace& place)
{
    const TXmlNode* element = Child(node, child, place);
    // One entry deeper, so a bad component is reported with the colour element in its entry and,
    // say, "colour@green" as its field.
    const TPlace at = place.Sub(std::string(child));
    // Only the low byte of each component counts, so 256 wraps to 0.
    const int red = StrictIntAttr(element, "red", at) & 0xFF;
    const int green = StrictIntAttr(element, "green", at) & 0xFF;
    const int blue = StrictIntAttr(element, "blue", at) & 0xFF;
    // Red 255, green 128 and blue 0 give 255 + 32768 + 0 = 33023, which is 0x0080FF: red sits in
    // the lowest byte.
    return red + green * 256 + blue * 65536;
}

namespace {

// Shared by the early check of a name and the actual loading, so both report the same text.
[[noreturn]] void FailPictureName(const std::string& name, const std::string& field, const TPlace& place)
{
    place.Fail(field, "the picture name \"" + name + "\" must stay inside the scenario's picture folder");
}

/** Reads a picture file; what is wrong with it, or nothing when the picture was read. */
std::optional<std::string> ReadPicture(const std::string& path, QImage& picture)
{
    TFileReadError readError = TFileReadError::None;
    const std::optional<std::string> bytes = ReadFileBytes(path, DefaultFileSizeLimit, &readError);
    // A missing file gets the plain wording, the same as a name that resolves to no path in
    // LoadScenarioPicture; other read errors add their reason. Each text is a fragment that
    // continues "The picture ... ".
    if (!bytes && readError == TFileReadError::Missing) return "cannot be read";
    if (!bytes) return "cannot be read (" + FileReadErrorText(readError) + ")";
    switch (DecodePicture(*bytes, picture, MaxPictureSide)) {
    case TPictureFault::None:
        return std::nullopt;
    case TPictureFault::TooLarge:
        return "is larger than " + std::to_string(MaxPictureSide) + " pixels a side, more than a saved game can hold";
    case TPictureFault::CutShort:
        return "is cut short: it holds fewer pixels than its header declares";
    // Leaves the switch for the general text at the end of the function.
    case TPictureFault::Unreadable:
        break;
    }
    return "cannot be read";
}

}  // namespace

void CheckPictureName(const std::string& name, const std::string& field, const TPlace& place)
{
    // An empty name passes, since it means that the scenario gives no picture.
    if (!name.empty() && !IsSafeRelativeName(name)) FailPictureName(name, field, place);
}

QImage LoadScenarioPicture(const std::string& folder, const std::string& subFolder, const std::string& name,
                           int width, int height, const std::string& field, const TPlace& place)
{
    // The name is checked alone, before the sub-folder is put in front: "../x.png" joined to
    // "logos" would still lie inside the scenario folder, yet it leaves the picture folder. This
    // fault stops the scenario, while an unreadable picture only brings a message and a blank.
    if (!IsSafeRelativeName(name)) FailPictureName(name, field, place);
    const std::string relative = subFolder.empty() ? name : subFolder + "/" + name;
    QImage picture;
    const std::optional<std::string> path = ResolveInFolder(folder, relative);
    const std::optional<std::string> fault = path ? ReadPicture(*path, picture) : "cannot be read";
    if (!fault) return picture;
    // Built from the names as given, because there may be no resolved path to show; it is also the
    // key under which the report is remembered.
    const std::string shown = PathJoin(folder, relative);
    // insert tells whether the path was new, so the test and the record are one step and a second
    // request for the same picture stays silent.
    if (ReportedPictures().insert(shown).second)
        ShowMessageForm("The picture " + shown + " " + *fault + "; a blank picture is shown instead.", "Error");
    // A new QImage has undefined pixels, so it must be filled before use.
    QImage blank(width, height, QImage::Format_RGB32);
    blank.fill(Qt::white);
    return blank;
}

void ResetPictureReports() { ReportedPictures().clear(); }

}  // namespace scenario_read
