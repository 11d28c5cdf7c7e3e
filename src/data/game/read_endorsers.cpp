/** @file endorsers.xml: the endorsers players court, and the stances parties and candidates start with. */
#include "data/activities/crusader.h"
#include "data/activities/endorser_offers.h"
#include "data/activities/endorsers.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/theme.h"
#include "data/game/game_xml.h"
#include "data/game/scenario_data.h"
#include "data/game/scenario_readers.h"
#include "helpers/messages.h"
#include "platform/text.h"

using namespace scenario_read;

namespace {

const char* const EndorsersFile = "endorsers.xml";

/** "-1" means none: the date is then day 0. */
bool OptionalDate(const TXmlNode* element, std::string_view name, TDateTime& date, const TPlace& at)
{
    // The marker is tested before the text is parsed as a date. The return value tells the two
    // cases apart, so a caller need not treat day 0 as special.
    if (Trim(Text(element, name, at)) == "-1") {
        date = 0;
        return false;
    }
    date = Date(element, name, at);
    return true;
}

// Turns the opening stance into progress points without regard to case or blanks: " leaning "
// gives 25 and "Decided" gives 50. Any other word counts as no progress and raises no error.
int StanceProgress(const TXmlNode* stance, const TPlace& at)
{
    const std::string word = UpperCase(Trim(Text(stance, "initial_stance", at)));
    if (word == "LEANING") return 25;
    if (word == "DECIDED") return 50;
    return 0;
}

}  // namespace

// Builds the endorsers and hands them to the caller, who owns them. The units and issues must
// already be loaded, because each endorser is tied to the objects found for the names in the file.
std::vector<std::unique_ptr<TEndorser>> TGameXml::ReadEndorsers()
{
    std::vector<std::unique_ptr<TEndorser>> result;
    const TPlace file{EndorsersFile, ""};
    const TXmlNode* list = scenarioData->GetEndorsersRoot();
    if (!list) file.Fail("", "the file holds no element");
    for (int k = 0; k < list->GetChildCount(); ++k) {
        const TXmlNode* element = list->GetChild(k);
        const std::string id = Raw(element, "id", file);
        const TPlace at = file.Sub("endorser " + id);
        const std::string name = Text(element, "name", at);
        TDateTime endDate = 0;
        // Kept beside the date because an endorser without an end has end date 0, which would
        // otherwise look like a time long past when endorsers are dropped below.
        const bool hasEndDate = OptionalDate(element, "end_date", endDate, at);
        const int ppEffect = LenientInt(element, "pp_effect", at);
        const int monetaryBonus = LenientInt(element, "monetary_bonus", at);

        // These three lists run in parallel: each unit gets one entry in each of them, made
        // together by the add helper below.
        TNumberList<int> momentum;
        TNumberList<int> footsoldiers;
        TNumberList<int> chance;
        TStringList unitsAffected;
        bool national = false;
        const TXmlNode* affected = Child(element, "political_units_affected", at);
        for (int u = 0; u < affected->GetChildCount(); ++u) {
            const TXmlNode* entry = affected->GetChild(u);
            const TPlace entryAt = at.Sub("political_units_affected");
            const std::string unitName = Raw(entry, "id", entryAt);
            TPoliticalUnit* unit = root->FindUnit(unitName);
            // An unknown unit costs only its own entry: the player is told and the endorser goes
            // on with its other units. An unknown issue further down stops the reading instead,
            // because the endorser cannot be built without one.
            if (!unit) {
                ShowMessageForm("Error: Endorser " + id + " in political_units_affected, " + unitName +
                                    " is not a valid political unit",
                                "Error on game creation");
                continue;
            }
            const TXmlNode* momentumElement = entry->FindChild("momentum");
            // Momentum and footsoldiers are both optional, and a missing one counts as 0.
            const int momentumValue = momentumElement ? XmlInt(momentumElement) : 0;
            const TXmlNode* footElement = entry->FindChild("footsoldiers");
            const int footValue = footElement ? XmlInt(footElement) : 0;
            int chanceValue = 0;
            // The chance belongs to the footsoldiers element. An absent or empty attribute leaves
            // 0, but one that is filled in must be a proper whole number.
            if (footElement && !AttrOr(footElement, "chance", "").empty())
                chanceValue = StrictIntAttr(footElement, "chance", entryAt);
            national = unit == root.get();
            // Captures the three values of this entry by reference, so it must be used before this
            // turn of the loop ends.
            auto add = [&](TPoliticalUnit* target) {
                momentum.Add(momentumValue, target);
                footsoldiers.Add(footValue, target);
                chance.Add(chanceValue, target);
            };
            // Only the unit named in the file goes into this list; the leaf units it covers appear
            // in the number lists alone.
            unitsAffected.Add(unit->name);
            add(unit);
            if (unit->kind != TUnitKind::Fundamental) {
                // Each leaf unit gets the full figures, not a share of them. Momentum 5 on a unit
                // with 3 leaf units makes four entries of 5: one for the unit and one for each
                // leaf.
                for (int l = 0; l < unit->GetLeafUnitCount(); ++l) add(unit->GetLeafUnit(l));
            } else {
                national = false;
            }
        }

        // Only the first child of the issues element is used; further ones are ignored.
        const TXmlNode* issueElement = Child(element, "issues", at)->GetChild(0);
        if (!issueElement) at.Fail("issues", "the endorser names no issue");
        const std::string issueId = Raw(issueElement, "id", at.Sub("issues"));
        const int favoured = ParseIssueScaleWord(Trim(Text(issueElement, "favored_position", at.Sub("issues"))));
        const std::string description = Text(element, "description", at);
        TIssue* issue = root->issues->FindIssue(issueId);
        if (!issue) at.Fail("issues", "there is no issue \"" + issueId + "\"");

        auto endorser = std::make_unique<TEndorser>(id, issue, favoured, monetaryBonus, name, hasEndDate, endDate,
                                                    ppEffect, description, national, unitsAffected, momentum,
                                                    footsoldiers, chance);
        if (const TXmlNode* surrogate = element->FindChild("crusader")) {
            endorser->crusader = true;
            // Passing on the file and the endorser's entry lets errors inside the crusader element
            // be reported under this endorser.
            ReadSurrogate(surrogate, nullptr, EndorsersFile, at.entry);
        }
        TDateTime startDate = 0;
        // With "-1" the start stays day 0. The drop test needs both dates, so it stands after all
        // other reading, and a mistake in the entry of an endorser about to be dropped is still
        // reported. End day 8 with start day 10 is dropped; equal days are kept, and so is an
        // endorser without an end date.
        OptionalDate(element, "start_date", startDate, at);
        endorser->startDate = startDate;
        // An endorser whose time is over before it starts, or before the campaign does, never plays.
        if (hasEndDate && (endDate < startDate || endDate < settings.startDate)) continue;
        result.push_back(std::move(endorser));
    }
    return result;
}

// Gives the players their starting themes and offer boxes, then applies the stances from the file.
// The endorsers from ReadEndorsers must already be stored in the game, since the boxes are built
// from them and the stances look them up by id.
void TGameXml::ReadEndorserStances()
{
    InitHqRegionCounts();
    UpdateLeaderDistances();
    for (const auto& player : players) {
        for (int slot = 0; slot < Theme::SlotCount; ++slot) {
            player->themes->SetTheme(GetIssue(slot), slot);
            player->themes->SetSlotWho(player.get(), slot);
        }
    }
    // All the boxes are made before any stance is read, because one party stance can touch the
    // players of several candidates.
    for (const auto& player : players) {
        player->endorserOffers = std::make_unique<EndorserOfferBox>(endorsers.get());
        player->endorserOffers->Reset(endorsers.get());
    }
    const TXmlNode* list = scenarioData->GetEndorsersRoot();
    const TPlace file{EndorsersFile, ""};
    for (int k = 0; k < list->GetChildCount(); ++k) {
        const TXmlNode* element = list->GetChild(k);
        const TPlace at = file.Sub("endorser " + Raw(element, "id", file));
        // A dropped endorser has no entry in the dealings: its stances change nothing.
        const TEndorser* endorser = endorsers->FindById(Raw(element, "id", file));
        const TXmlNode* partyStances = Child(element, "party_stance", at);
        for (int s = 0; s < partyStances->GetChildCount(); ++s) {
            const TXmlNode* stance = partyStances->GetChild(s);
            const TPlace stanceAt = at.Sub("party_stance");
            TParty* party = parties->FindByName(Raw(stance, "id", stanceAt));
            // Read before the skip below, so a missing stance is reported even when the party is
            // unknown or the endorser was dropped.
            const int progress = StanceProgress(stance, stanceAt);
            if (!party || !endorser) continue;
            // A party's stance reaches every candidate of the party who has a player; candidates
            // without one hold no offers.
            for (TLeader* candidate : party->candidates)
                if (candidate->player) candidate->player->endorserOffers->SetProgress(endorser, progress);
        }
        // Leader stances follow the party stances of the same endorser, so a candidate's own word
        // is applied last. With a party that is DECIDED and a leader who is LEANING, progress is
        // set to 50 first and then to 25.
        const TXmlNode* leaderStances = Child(element, "leader_stance", at);
        for (int s = 0; s < leaderStances->GetChildCount(); ++s) {
            const TXmlNode* stance = leaderStances->GetChild(s);
            const TPlace stanceAt = at.Sub("leader_stance");
            TLeader* candidate = parties->FindLeaderByName(Raw(stance, "id", stanceAt));
            const int progress = StanceProgress(stance, stanceAt);
            // Three things can be missing: the candidate may not be in the game, may have no
            // player, or the endorser may have been dropped. Each one makes the stance void
            // without an error.
            if (!candidate || !candidate->player || !endorser) continue;
            candidate->player->endorserOffers->SetProgress(endorser, progress);
        }
    }
}
