/** @file parties.xml: the parties with their pictures, colours, regions, conventions and platforms. */
#include "data/activities/convention.h"
#include "data/activities/debate.h"
#include "data/entities/field_ranges.h"
#include "data/entities/issue.h"
#include "data/entities/party.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "data/game/scenario_data.h"
#include "data/game/scenario_readers.h"

using namespace scenario_read;

namespace {

/** Every `issue` of the platform must name an issue of issues.xml. */
void CheckPlatformIssues(const TXmlNode* node, const TXmlNode* issuesRoot, const TPlace& at)
{
    // The walk goes down through the whole subtree, so an issue element is checked at whatever
    // depth it stands, inside other elements as well as directly below the platform.
    for (int k = 0; k < node->GetChildCount(); ++k) {
        const TXmlNode* child = node->GetChild(k);
        if (child->Name() == "issue") {
            const std::string id = Raw(child, "id", at);
            if (!FindIssueElement(issuesRoot, id)) at.Fail("platform", "the issue \"" + id + "\" is not in issues.xml");
        }
        CheckPlatformIssues(child, issuesRoot, at);
    }
}

/** The party's planks: every attribute issue, and each policy issue the platform names. */
void ReadPartyPlatform(TParty& party, const TXmlNode* platform, const TXmlNode* issuesRoot, const TPlace& at)
{
    // This check comes first because the loop below asks the platform only for ids that issues.xml
    // holds. A misspelt id in the platform would never be looked up there, and the plank would
    // vanish without an error.
    CheckPlatformIssues(platform, issuesRoot, at);
    for (int k = 0; k < issuesRoot->GetChildCount(); ++k) {
        const TXmlNode* element = issuesRoot->GetChild(k);
        const std::string id = Raw(element, "id", TPlace{"issues.xml", ""});
        const TXmlNode* plank = platform->FindNodeWithAttribute("issue", "id", id);
        auto issue = NewIssueFrom(element, TPlace{"issues.xml", ""});
        // An attribute issue gets the same centre and strength positions in every platform, even
        // if the platform names it; the plank's text is read for policy issues only. The positions
        // are cleared first so that none taken from issues.xml stay beside those added here.
        if (issue->type == TIssueType::Attribute) {
            issue->positionValue = 5.0;
            issue->positions.clear();
            AddStrengthPositions(*issue, 4);
        } else if (plank) {
            issue->positionValue = ParseIssueScaleWord(Trimmed(XmlText(plank)));
        } else {
            // A policy issue that the platform does not name gets no entry at all, so a party's
            // platform can be shorter than the issue list.
            continue;
        }
        // The index is the place in this party's own platform, not in issues.xml. If the second of
        // three issues is a policy the platform leaves out, the third gets index 1, not 2.
        issue->index = party.GetIssueCount();
        party.AddIssue(std::move(issue));
    }
}

}  // namespace

// Each party in play is built completely and then handed to the parties list. Names of political
// units are stored as plain text here; LinkPartyConventionsAndIssues checks them against the
// region tree and turns the regional ones into pointers.
void TGameXml::ReadParties()
{
    const TPlace file{"parties.xml", ""};
    const TXmlNode* root = scenarioData->GetPartiesRoot();
    if (!root) file.Fail("", "the file holds no element");
    const TXmlNode* issuesRoot = scenarioData->GetIssuesRoot();
    if (!issuesRoot) TPlace{"issues.xml", ""}.Fail("", "the file holds no element");

    for (int k = 0; k < root->GetChildCount(); ++k) {
        const TXmlNode* element = root->GetChild(k);
        // The id has not been checked yet, so a party without one is reported by its position
        // counted from 1: the third element becomes "party 3".
        const TPlace firstAt = file.Sub("party " + AttrOr(element, "id", std::to_string(k + 1)));
        // A party with no selected leader is passed over before its other fields are read. Errors
        // in those fields are not reported, and its id does not count as taken in the check for
        // duplicates below.
        if (LenientInt(element, "leaders_selected", firstAt) <= 0) continue;

        auto party = std::make_unique<TParty>(this);
        party->id = Raw(element, "id", file);
        const TPlace at = file.Sub("party " + party->id);
        // The new party joins the list only at the end of the loop body, so a hit here is an
        // earlier party and never the party itself.
        if (parties->FindByName(party->id)) at.Fail("id", "two parties have this id");
        party->name = Text(element, "name", at);
        party->nameNoun = Text(element, "name_noun", at);
        party->abbreviation = Text(element, "abbreviation", at);
        party->funds = FreeReal(element, "funds", at, FigureRange);
        // The grant element is required, but its highscore_bonus_if_accept attribute may be absent
        // and then counts as 0.
        const TXmlNode* grant = Child(element, "general_election_block_grant", at);
        party->blockGrant = FreeRealOf(grant, "general_election_block_grant", at, FigureRange);
        party->highscore_bonus_if_accept =
            grant->FindAttribute("highscore_bonus_if_accept") ? StrictIntAttr(grant, "highscore_bonus_if_accept", at) : 0;

        party->picture = LoadScenarioPicture(scenarioFolder, "party_images", Text(element, "picture", at),
                                             parties->pictureWidth, parties->pictureHeight, "picture", at);
        party->lightColour = Colour(element, "light_color", at);
        party->mediumColour = Colour(element, "medium_color", at);
        party->darkColour = Colour(element, "dark_color", at);
        party->seats_display_position = LenientInt(element, "seats_display_position", at);
        party->incumbent = LenientInt(element, "incumbent", at) != 0;
        party->inDebates = true;
        // The presence of the element is enough; its text is not read.
        if (element->FindChild("not_in_debates")) party->inDebates = false;

        const TXmlNode* regional = Child(element, "regional_party_political_units", at);
        for (int r = 0; r < regional->GetChildCount(); ++r) {
            const std::string unitName = Raw(regional->GetChild(r), "id", at.Sub("regional_party_political_units"));
            // The entry "-1" marks a national party and is not stored as a unit name. Spaces
            // around it are ignored, while a real name is kept exactly as written.
            if (Trimmed(unitName) == "-1") party->national = true;
            else party->AddRegionalUnit(unitName);
        }

        // The party gets a convention object even when the file has no convention element. Its
        // political unit is then not set here, and the linking step skips the region check when
        // that name is empty.
        auto convention = std::make_unique<TConvention>(party.get());
        if (const TXmlNode* conventionElement = element->FindChild("convention")) {
            const TPlace conventionAt = at.Sub("convention");
            convention->startDate = Date(conventionElement, "start_date", conventionAt);
            convention->endDate = Date(conventionElement, "end_date", conventionAt);
            convention->nominationDate = Date(conventionElement, "nomination_date", conventionAt);
            convention->politicalUnit = Raw(Child(conventionElement, "political_unit", conventionAt), "id", conventionAt);
            convention->location = Text(conventionElement, "location", conventionAt);
        }
        party->SetConvention(std::move(convention));

        if (const TXmlNode* platform = element->FindChild("platform")) ReadPartyPlatform(*party, platform, issuesRoot, at);

        // The plain pointer is taken before the move, because party is null afterwards while the
        // object itself stays where it is.
        TParty* added = party.get();
        added->index = parties->AddParty(std::move(party));
        if (!primariesOn) added->nominationSettled = true;
    }
}

// This second pass needs the parties from ReadParties as well as the finished region tree with the
// nation's issues, so it must run after both have been read.
void TGameXml::LinkPartyConventionsAndIssues()
{
    for (const auto& party : parties->parties) {
        const TPlace at{"parties.xml", "party " + party->id};
        // A convention is held in a first-level region; it keeps the region by name.
        if (party->convention && !party->convention->politicalUnit.empty() &&
            !root->FindSubUnitByName(party->convention->politicalUnit))
            at.Sub("convention").Fail("political_unit@id", "\"" + party->convention->politicalUnit +
                                                               "\" is not a region directly below the nation");
        // The list is emptied first so that a repeated call rebuilds it instead of adding the same
        // units twice. A party with no list of names ends with no regional units.
        party->regionalUnits.clear();
        if (party->regionalUnitNames) {
            for (const auto& unitName : *party->regionalUnitNames) {
                TPoliticalUnit* unit = root->FindUnit(unitName);
                if (!unit) at.Fail("regional_party_political_units", "there is no political unit \"" + unitName + "\"");
                party->regionalUnits.push_back(unit);
            }
        }
        for (const auto& plank : party->platform) {
            // A plank takes its weight from the nation's entry for the same issue, replacing
            // whatever weight it had; the party's own position on the issue stays untouched.
            const TIssue* national = root->issues->FindIssue(plank->id);
            if (!national) at.Fail("platform", "the nation has no issue \"" + plank->id + "\"");
            plank->SetWeight(national->weight);
        }
    }
}
