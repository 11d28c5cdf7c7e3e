/** @file political_units.xml: the region tree with descriptions, issue centres and races. */
#include <algorithm>
#include <string>
#include <unordered_set>

#include "data/entities/election_event.h"
#include "data/entities/field_ranges.h"
#include "data/entities/issue.h"
#include "data/entities/political_unit.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"
#include "data/game/scenario_data.h"
#include "data/game/scenario_readers.h"
#include "platform/text.h"

using namespace scenario_read;

namespace {

const char* const UnitsFile = "political_units.xml";

/** A unit element with at least one sub-unit element; the one test for its kind and its figures. */
bool HasSubUnits(const TXmlNode* element)
{
    // An empty political_units list counts as no sub-units, so such a region is treated as
    // fundamental and must bring its own population figures.
    const TXmlNode* list = element->FindChild("political_units");
    return list && list->HasChildren();
}

TMapPoint ReadPoint(const TXmlNode* node)
{
    return {XmlInt(node->FindChild("x")), XmlInt(node->FindChild("y"))};
}

/** A text field: the element's text, else the parent's, else (the nation) the fallback or an error. */
void ReadInherited(std::string& field, const TXmlNode* element, std::string_view name, const TPoliticalUnit* parent,
                   const std::string* parentField, const char* nationFallback, const TPlace& at)
{
    // An element that is present wins even if its text is empty; only a missing one is inherited.
    // The fallback serves the nation alone, and without one the nation must have the element. The
    // caller has to pass parentField whenever it passes a parent.
    if (const TXmlNode* child = element->FindChild(name)) field = XmlText(child);
    else if (parent) field = *parentField;
    else if (nationFallback) field = nationFallback;
    else at.Fail(std::string(name), "the element is missing (the nation has no parent to take it from)");
}

// Inherited values are copied, so the parent's description must be complete before its sub-units
// are read, and a later change to the parent does not reach them. The unit's kind must also be set
// already, as it decides whether the population figures are read.
void ReadUnitDescription(TPoliticalUnit& unit, const TXmlNode* element, const TPoliticalUnit* parent, const TPlace& at)
{
    TPoliticalUnitDescription& d = *unit.description;
    const TPoliticalUnitDescription* p = parent ? parent->description.get() : nullptr;
    ReadInherited(d.name, element, "name", parent, p ? &p->name : nullptr, "error", at);
    // The layer is not inherited; it is read from each unit's own element.
    d.layer = Text(element, "layer", at);
    ReadInherited(d.abbreviation, element, "abbreviation", parent, p ? &p->abbreviation : nullptr, "error", at);
    // Larger regions and the nation get these two figures later in ReadPoliticalUnits, as sums
    // over their sub-units, so numbers given for them in the file are not used.
    if (unit.kind == TUnitKind::Fundamental) {
        d.population = FreeReal(element, "population", at, FigureRange);
        d.eligibleVoters = FreeReal(element, "eligible_voters", at, FigureRange);
    }
    ReadInherited(d.capital, element, "capital", parent, p ? &p->capital : nullptr, nullptr, at);
    ReadInherited(d.motto, element, "motto", parent, p ? &p->motto : nullptr, nullptr, at);
    ReadInherited(d.logo, element, "logo", parent, p ? &p->logo : nullptr, nullptr, at);
    // The check covers the final name, whether it was read here or came from the parent.
    CheckPictureName(d.logo, "logo", at);
    ReadInherited(d.nickname, element, "nickname", parent, p ? &p->nickname : nullptr, nullptr, at);
    ReadInherited(d.blurb, element, "blurb", parent, p ? &p->blurb : nullptr, "", at);
    if (const TXmlNode* year = element->FindChild("year_of_entry")) d.yearOfEntry = XmlInt(year);
    else if (p) d.yearOfEntry = p->yearOfEntry;
    else at.Fail("year_of_entry", "the element is missing (the nation has no parent to take it from)");

    // The governor's fields are taken together, from this element or from the parent, and never
    // mixed. A unit with its own element but no alt_title does not take over the parent's title.
    // The nation may lack the element without an error.
    if (const TXmlNode* governor = element->FindChild("party_with_governor")) {
        const TPlace governorAt = at.Sub("party_with_governor");
        d.governorParty = Raw(governor, "id", governorAt);
        d.governorId = Raw(governor, "governor_id", governorAt);
        d.governorName = Raw(governor, "governor_name", governorAt);
        if (const TXmlAttribute* title = governor->FindAttribute("alt_title")) d.governorTitle = title->Value();
    } else if (p) {
        d.governorParty = p->governorParty;
        d.governorId = p->governorId;
        d.governorName = p->governorName;
        d.governorTitle = p->governorTitle;
    }
    if (const TXmlNode* majority = element->FindChild("party_with_congressional_delegation_majority"))
        d.delegationMajorityParty = Raw(majority, "id", at.Sub("party_with_congressional_delegation_majority"));
    else if (p) d.delegationMajorityParty = p->delegationMajorityParty;
    else at.Fail("party_with_congressional_delegation_majority", "the element is missing");
    if (const TXmlNode* close = element->FindChild("poll_close_time")) d.pollCloseTime = XmlInt(close);
    else if (p) d.pollCloseTime = p->pollCloseTime;
    else at.Fail("poll_close_time", "the element is missing");

    // The cities are not inherited; a unit without the element gets no lines from its parent.
    if (const TXmlNode* cities = element->FindChild("cities"))
        for (int k = 0; k < cities->GetChildCount(); ++k) d.AddDescriptionLine(XmlText(cities->GetChild(k)));

    // The map too is taken as a whole: a unit with its own map element inherits neither the
    // outline nor the abbreviation position, even if one of them is missing from it.
    if (const TXmlNode* map = element->FindChild("map")) {
        if (const TXmlNode* fill = map->FindChild("fill_positions"))
            for (int k = 0; k < fill->GetChildCount(); ++k) d.AddMapPoint(ReadPoint(fill->GetChild(k)));
        if (const TXmlNode* position = map->FindChild("abbreviation_position"))
            d.abbreviationPosition = ReadPoint(position);
    } else if (p) {
        d.outline = p->outline;
        d.abbreviationPosition = p->abbreviationPosition;
    }
}

/** The steps a `shift` word moves a unit's policy centres (any case); an unknown word fails. */
double ShiftSteps(const TXmlNode* shift, const TPlace& at)
{
    // The word is trimmed and lower-cased for the comparison, while the error message quotes the
    // text as it stands in the file. The function ends in Fail with no return value after it, so
    // it depends on Fail not returning.
    const std::string word = LowerCase(Trim(XmlText(shift)));
    if (word == "left") return -1.0;
    if (word == "left_two") return -2.0;
    if (word == "right") return 1.0;
    if (word == "right_two") return 2.0;
    at.Sub("issue_centers").Fail("shift", "\"" + XmlText(shift) + "\" is no shift (left, left_two, right or right_two)");
}

/** A local word, unless it is absent or "Inherit". */
const TXmlNode* LocalWord(const TXmlNode* localEntry, std::string_view name)
{
    // A null entry is accepted, so callers need not test for one first. "Inherit" must be written
    // with exactly this capitalisation, unlike the shift words.
    const TXmlNode* child = localEntry ? localEntry->FindChild(name) : nullptr;
    if (!child || Trim(XmlText(child)) == "Inherit") return nullptr;
    return child;
}

}  // namespace

// The tree is built from the top down, because each unit copies missing texts and issue values
// from its finished parent. Races and population sums follow in a second pass that handles
// sub-units before the region holding them. The check of the seats and the update of the regional
// centres come last, when the whole tree is filled.
void TGameXml::ReadPoliticalUnits()
{
    const TPlace file{UnitsFile, ""};
    const TXmlNode* document = scenarioData->GetPoliticalUnitsRoot();
    // The nation is the first child of the document's root element; further children are not
    // looked at.
    const TXmlNode* nation = document ? document->GetChild(0) : nullptr;
    if (!nation) file.Fail("", "the file holds no nation element");
    const TXmlNode* issuesRoot = scenarioData->GetIssuesRoot();
    const TXmlNode* national = Child(nation, "issue_centers", file.Sub("unit " + AttrOr(nation, "id", "")));

    TIssuePositionsRead positionsRead;
    // The issue table of a unit: the local entries, else the parent's values, else the nation's.
    auto readUnitIssues = [&](TPoliticalUnit& unit, const TXmlNode* element, const TPoliticalUnit* parent,
                              const TPlace& at) {
        const TXmlNode* local = element->FindChild("issue_centers");
        const TXmlNode* shift = local ? local->FindChild("shift") : nullptr;
        const double shiftSteps = shift ? ShiftSteps(shift, at) : 0.0;
        // The weights come from a different element depending on whether the game includes the
        // primaries.
        const char* weightName = primariesOn ? "initial_primaries_profile" : "initial_generalelection_profile";
        for (int k = 0; k < issuesRoot->GetChildCount(); ++k) {
            const TXmlNode* issueElement = issuesRoot->GetChild(k);
            const std::string id = Raw(issueElement, "id", TPlace{"issues.xml", ""});
            const TPlace issueAt = at.Sub("issue_centers / issue " + id);
            const TXmlNode* nationalEntry = national->FindChildWithAttribute("issue", "id", id);
            // The nation must have an entry for every issue in issues.xml, even where a region
            // gives its own values, since it is the last source for whatever is missing.
            if (!nationalEntry)
                TPlace{UnitsFile, "nation's issue_centers"}.Fail("issue " + id, "the nation has no centre for this issue");
            // A shift replaces the local table: beside a shift word the unit's own issue entries
            // are ignored, their weights included, and the unit starts from its parent's values.
            const TXmlNode* localEntry = local && !shift ? local->FindNodeWithAttribute("issue", "id", id) : nullptr;
            // The parent's table was filled by this same loop and has an entry for each issue,
            // provided the parent was read first.
            const TIssue* parentIssue = parent ? parent->issues->FindIssue(id) : nullptr;
            if (parent && !parentIssue) issueAt.Fail("id", "the parent region has no entry for this issue");

            auto issue = NewIssueFrom(issueElement, TPlace{"issues.xml", ""}, &positionsRead);
            // Weight and centre are settled separately, so a local entry may give one of them and
            // inherit the other.
            if (const TXmlNode* word = LocalWord(localEntry, weightName)) issue->SetWeight(ParseIssueProfileWord(Trim(XmlText(word))));
            else if (parentIssue) issue->SetWeight(parentIssue->weight);
            else issue->SetWeight(ParseIssueProfileWord(Trim(Text(nationalEntry, weightName, issueAt))));
            ReadIssueFlags(*issue, issueElement, TPlace{"issues.xml", "issue " + id});

            if (issue->type == TIssueType::Policy) {
                if (const TXmlNode* word = LocalWord(localEntry, "center")) issue->positionValue = ParseIssueScaleWord(Trim(XmlText(word)));
                else if (parentIssue) issue->positionValue = parentIssue->positionValue;
                else issue->positionValue = ParseIssueScaleWord(Trim(Text(nationalEntry, "center", issueAt)));
                // The shift is added to the inherited centre and held within 1 to 7: a parent at 6
                // with right_two gives 8, which becomes 7. Shifts add up down the tree, because a
                // sub-unit starts from its parent's centre after that was moved.
                if (shift) issue->positionValue = std::clamp(issue->positionValue + shiftSteps, 1.0, 7.0);
            } else {
                // An attribute issue has the same fixed centre in every unit, and a shift does not
                // move it.
                issue->positionValue = 5.0;
                AddStrengthPositions(*issue, 4, &positionsRead);
            }
            // No issue is skipped here, so a unit's index for an issue follows the order of
            // issues.xml, unlike the index in a party's platform.
            issue->index = unit.issues->GetIssueCount();
            unit.issues->AddIssue(std::move(issue));
        }
    };

    // The names in the tree so far, the nation's included: a search of the whole tree for each
    // unit would take time that grows with the square of the units.
    std::unordered_set<std::string> unitNames;
    auto makeUnit = [&](const TXmlNode* element, TPoliticalUnit* parent, const TPlace& at) {
        auto unit = std::make_unique<TPoliticalUnit>(this, Raw(element, "id", at), parent);
        const TPlace unitAt = at.Sub("unit " + unit->name);
        // The second member of the result is false when the name was already in the set, so a
        // repeated id is caught across the whole tree and not only among the units of one parent.
        if (!unitNames.insert(unit->name).second) unitAt.Fail("id", "two political units have this id");
        // The kind has to be set before the description is read, because only a fundamental unit
        // reads its population and eligible voters from the file.
        unit->SetKind(parent && !HasSubUnits(element) ? TUnitKind::Fundamental : TUnitKind::Aggregate);
        ReadUnitDescription(*unit, element, parent, unitAt);
        readUnitIssues(*unit, element, parent, unitAt);
        return unit;
    };

    // The nation is made apart from makeUnit, as it has no parent. It is an aggregate even when
    // the file lists no regions, and its name goes into the set so that no region can take it as
    // well.
    root = std::make_unique<TPoliticalUnit>(this, Raw(nation, "id", file), nullptr);
    root->SetKind(TUnitKind::Aggregate);
    unitNames.insert(root->name);
    const TPlace nationAt = file.Sub("unit " + root->name);
    ReadUnitDescription(*root, nation, nullptr, nationAt);
    readUnitIssues(*root, nation, nullptr, nationAt);

    const TXmlNode* firstLevel = nation->FindChild("political_units");
    std::vector<const TXmlNode*> firstElements;
    // A nation without a list of regions is accepted; the loops below then do nothing and its
    // population and voters are 0.
    if (firstLevel)
        for (int k = 0; k < firstLevel->GetChildCount(); ++k) firstElements.push_back(firstLevel->GetChild(k));
    for (const TXmlNode* element : firstElements) {
        auto unit = makeUnit(element, root.get(), nationAt);
        root->AddSubUnit(std::move(unit));
    }
    // Each element's unit stands at the element's own place among its parent's sub-units.
    for (std::size_t e = 0; e < firstElements.size(); ++e) {
        const TXmlNode* element = firstElements[e];
        if (!HasSubUnits(element)) continue;
        TPoliticalUnit* parent = root->GetSubUnit(static_cast<int>(e));
        const TPlace parentAt = nationAt.Sub("unit " + parent->name);
        const TXmlNode* list = element->FindChild("political_units");
        for (int k = 0; k < list->GetChildCount(); ++k) {
            const TXmlNode* child = list->GetChild(k);
            // Only three levels count; a deeper region would silently lose its voters and races.
            if (HasSubUnits(child))
                parentAt.Sub("unit " + AttrOr(child, "id", "")).Fail("political_units",
                                                                      "regions may be nested at most three levels deep");
            auto unit = makeUnit(child, parent, parentAt);
            parent->AddSubUnit(std::move(unit));
        }
    }

    // The second pass adds up the figures on the way: sub-units with populations of 300 and 200
    // give their region 500, and that 500 goes into the nation's sum. A first-level region without
    // sub-units keeps the figures read from its own element.
    double nationPopulation = 0.0;
    double nationVoters = 0.0;
    for (std::size_t e = 0; e < firstElements.size(); ++e) {
        const TXmlNode* element = firstElements[e];
        TPoliticalUnit* unit = root->GetSubUnit(static_cast<int>(e));
        const TPlace unitAt = nationAt.Sub("unit " + unit->name);
        if (HasSubUnits(element)) {
            double population = 0.0;
            double voters = 0.0;
            const TXmlNode* list = element->FindChild("political_units");
            for (int k = 0; k < list->GetChildCount(); ++k) {
                const TXmlNode* child = list->GetChild(k);
                // The same index serves the element and the unit, because the loop above added one
                // sub-unit for each child, in the same order.
                TPoliticalUnit* sub = unit->GetSubUnit(k);
                ReadElectionEvents(*this, child, sub, unitAt.Sub("unit " + sub->name));
                population += sub->description->population;
                voters += sub->description->eligibleVoters;
            }
            // The sums are stored before the region's own races are read, so those are read with
            // the region's figures in place. The nation is handled in the same way below.
            unit->description->population = population;
            unit->description->eligibleVoters = voters;
        }
        ReadElectionEvents(*this, element, unit, unitAt);
        nationPopulation += unit->description->population;
        nationVoters += unit->description->eligibleVoters;
    }
    root->description->population = nationPopulation;
    root->description->eligibleVoters = nationVoters;
    ReadElectionEvents(*this, nation, root.get(), nationAt);
    // A country whose seats add up past what a game can count could be played but never loaded.
    if (const TElectionEvent* race = FindRaceWhereSeatSumsPass(*root)) {
        // A race may have no unit, in which case the message leaves the name empty.
        TPlace{UnitsFile, "unit " + (race->unit ? race->unit->name : std::string()) + " / seat"}.Fail(
            "number", "the seats of the races add up to more than " + std::to_string(MaxSeats) +
                          ", the most a country can have");
    }
    // This stands at the end because by now every unit has its issue table and its voter figures,
    // including the sums for the larger regions.
    UpdateRegionalIssueCentres();
}
