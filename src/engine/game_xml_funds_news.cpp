/** @file Running out of money, campaigns that turn too negative, and the economy in the news. */
#include <vector>

#include "data/activities/ad_box.h"
#include "data/activities/economy.h"
#include "data/activities/news.h"
#include "data/entities/election_event.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/theme.h"
#include "data/game/game_xml.h"
#include "engine/level_colour.h"
#include "engine/summary_tags.h"
#include "helpers/number_helpers.h"

// Maps a level to a colour and runs three checks on the campaigns and the economy. A campaign in
// debt loses its unfinished ads and has its running ads and private polls halted; a theme that
// attacks rivals risks a bad story; and a change in the economy is tied to the incumbent party.
// The checks do not call one another, and each reports through the daily summary and, if there is
// a news box, through stories. Levels outside 1 to 4 get white.
TColor GetLevelColour(int /*unused*/, int level)
{
    switch (level) {
        case 1: return 0x0000FFFF;
        case 2: return 0x000080FF;
        case 3: return 0x000000FF;
        case 4: return 0x00FF00FF;
        default: return 0x00FFFFFF;
    }
}

void TGameXml::ProcessOutOfFunds()
{
    for (const auto& player : players) {
        TLeader* leader = player->candidate.get();
        // Funds of exactly zero are not yet out of money; only debt counts.
        if (player->outOfRace || !leader || leader->funds >= 0.0) continue;
        // A computer player with fewer than 3 days to go is not announced as out of money, but its
        // ads and polls are still halted below.
        const bool computerAtTheEnd =
            player->controller != TController::Human && DaysBetween(currentDate, settings.electionDay) < 3;
        // The flag keeps the announcement to one time, while the halting below is repeated on each
        // call as long as the debt lasts. A campaign that started without funds is not announced
        // at all.
        if (!player->outOfMoneyReported && leader->startingFunds > 0.0 && !computerAtTheEnd) {
            player->outOfMoneyReported = true;
            AddToDailySummary(player.get(), "Our campaign is out of money!", true, TSummaryTag::Alert);
            if (player->controller == TController::Human && currentNewsBox)
                currentNewsBox->AddStory(player.get(), nullptr, 3, -1, leader->lastname + "'s Campaign Out Of Funds!",
                                         TStoryKind::General);
        }
        if (AdBox* ads = player->adCampaigns.get()) {
            int k = 0;
            while (k < ads->Count()) {
                TAdCampaign* ad = ads->GetAd(k);
                if (ad->productionCountdown == 0) {
                    // The index moves on only past an ad that is kept. After a removal the next ad
                    // takes the freed place, so stepping on would skip it: with two unfinished
                    // ads, the second would survive.
                    ++k;
                    continue;
                }
                // The message reads the ad's region, so it must be written before the ad is
                // removed.
                AddToDailySummary(player.get(),
                                  "Cancelled ad being created for " +
                                      (ad->focusUnit ? ad->focusUnit->description->name : std::string()) + "!",
                                  true, TSummaryTag::Alert);
                ads->RemoveAd(ad);
            }
            // Only ads with no production left remain by now; they are stopped but stay in the
            // box.
            for (int a = 0; a < ads->Count(); ++a) ads->GetAd(a)->stopped = true;
        }
        AddToDailySummary(player.get(), "All ads running are halted!", true, TSummaryTag::Alert);
        if (root)
            for (int k = 0; k < root->GetLeafUnitCount(); ++k)
                if (TOnBallot* entry = GetOnBallot(player.get(), root->GetLeafUnit(k)))
                    entry->pollingActive = false;
        AddToDailySummary(player.get(), "All private polling halted!", true, TSummaryTag::Alert);
    }
}

void TGameXml::ProcessTooNegative()
{
    for (const auto& player : players) {
        TLeader* leader = player->candidate.get();
        Theme* themes = player->themes.get();
        if (player->outOfRace || !leader || !themes) continue;
        int attacks = 0;
        for (int slot = 0; slot < Theme::SlotCount; ++slot) {
            const TPlayer* who = themes->GetSlotWho(slot);
            // A slot counts as an attack only if it has an issue and is aimed at another player.
            // Empty slots and those about the player's own candidate do not count.
            if (themes->HasSlotIssue(slot) && who && who != player.get()) ++attacks;
        }
        // Each attacking slot adds 2 to the chance, so three attacks give 6, and a theme without
        // attacks gives 0.
        if (!RandomChance(attacks * 2.0)) continue;
        const int turns = leader->spin_strength <= 3.0 ? 2 : 3;
        // A weak spin team lets the story out only some of the time.
        if (leader->spin_strength < 3.0 && !RandomChance(leader->spin_strength * 20.0)) continue;
        AddToDailySummary(player.get(),
                          "We received a negative news article because our theme is attacking other candidates.", true,
                          TSummaryTag::Alert);
        if (currentNewsBox)
            currentNewsBox->AddStory(player.get(), themes->GetRandomThemeIssue(), turns, -1,
                                     leader->lastname + " Campaign Too Negative?", TStoryKind::General);
    }
}

void TGameXml::ProcessEconomyNews()
{
    if (!economy) return;
    const int before = economy->value;
    economy->DailyStep();
    const int after = economy->value;
    // DailyStep may leave the value where it was; then there is no story, no momentum and no
    // summary line.
    if (after == before) return;
    const bool rose = after > before;

    TParty* incumbent = nullptr;
    if (parties)
        for (const auto& party : parties->parties)
            if (party->incumbent) incumbent = party.get();
    if (incumbent) {
        // The first active leader is only the starting choice; during the primaries the party's
        // latest poll can replace it below.
        TLeader* leader = incumbent->GetLeaderCount() > 0 ? incumbent->GetFirstActiveLeader() : nullptr;
        const TPollData* poll = primariesOn ? incumbent->GetLatestPollData() : nullptr;
        if (const TPercentages* figures = poll && root ? poll->GetPercentages(root.get()) : nullptr) {
            // Leaders tied in the poll are drawn from at random. Without a tie the one ranked
            // first is taken, and if the poll yields nobody the starting choice stands.
            std::vector<TLeader*> tied;
            if (figures->FindTiedLeaders(tied, false, -1) && !tied.empty())
                leader = tied[static_cast<std::size_t>(random(static_cast<int>(tied.size())))];
            else if (TLeader* first = figures->GetCandidateAtRank(1))
                leader = first;
        }
        TIssue* experience = FindIssue("experience");
        // Without a leader whose player is still in the race, the story below names only the party
        // and no momentum moves.
        TPlayer* player = leader && leader->player && !leader->player->outOfRace ? leader->player : nullptr;
        std::string headline = incumbent->name + (rose ? " Good For Economy!" : " Bad For Economy!");
        // The extra words depend on the new value as well as the direction: a rise from 3 to 4 is
        // booming, a fall from 2 to 1 is gloomy, and a fall from 5 to 4 adds neither.
        if (rose && after >= 4) headline += " Economy Booming!";
        if (!rose && after < 2) headline += " Economy Looks Gloomy";
        if (player) {
            if (currentNewsBox) currentNewsBox->AddStory(player, experience, 3, rose ? 1 : -1, headline, TStoryKind::Economy);
            // A platform without an experience entry has no momentum on it to move.
            if (TIssue* entry = leader->FindPlatformIssue("experience"))
                entry->SetLeaderMomentum(leader, entry->GetLeaderMomentum(leader) + (rose ? 1.0 : -1.0));
        } else if (currentNewsBox) {
            currentNewsBox->AddStory(nullptr, experience, 3, -1, headline, TStoryKind::Economy);
        }
    }
    // Sent for any change, even when no party is the incumbent.
    AddToDailySummary(nullptr, "Economic indicators change!", false, TSummaryTag::Alert);
}
