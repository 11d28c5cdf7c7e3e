/** @file The activities of every shipped scenario's game write, read and write the same lines. */
#include <filesystem>

#include <gtest/gtest.h>

#include "data/activities/ad_box.h"
#include "data/activities/ad_types.h"
#include "data/activities/crusader.h"
#include "data/activities/debate.h"
#include "data/activities/economy.h"
#include "data/activities/electoral_strategy.h"
#include "data/activities/endorser_offers.h"
#include "data/activities/endorsers.h"
#include "data/activities/hq.h"
#include "data/activities/interviewer.h"
#include "data/activities/research.h"
#include "data/activities/scenario_events.h"
#include "data/activities/spies.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "support/recording_sink.h"
#include "support/saved_lines_check.h"

namespace {

// Creates a game from each scenario folder and sends its activities through save, load and save,
// so that real names and sizes are covered and not just test data. The shared parts of the game
// come first, then those of each player, after an ad, a research project and a spy have been
// added. Each object is loaded into a separate new one, and names are resolved against the same
// running game. This template does so for lists, making a new object per item so that nothing left
// from the item before can hide a field that is not read.
template <typename T, typename Make, typename Load>
void ExpectListRoundTrip(const std::vector<std::unique_ptr<T>>& list, Make make, Load load)
{
    for (const auto& item : list) {
        auto fresh = make();
        ExpectRoundTrip(*item, *fresh, load);
    }
}

TEST(ShippedScenarioActivities, RoundTripWithTheScenariosOwnData)
{
    int scenarios = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(HUSTINGS_SOURCE_DIR) + "/scenarios")) {
        if (!entry.is_directory()) continue;
        SCOPED_TRACE(entry.path().string());
        // A new sink per scenario receives the messages shown while its game is created and
        // checked.
        TScopedRecordingSink sink;
        auto game = CreateGameFromFolder(entry.path().string());
        // The code below uses the game at once, so a failed creation has to end the test here,
        // which also leaves the remaining scenarios unvisited.
        ASSERT_NE(game, nullptr);
        ++scenarios;
        // Both pointers are borrowed from game and are valid until the end of this loop step.
        TGameXml* g = game.get();
        TPoliticalUnit* root = g->root.get();

        TAdTypes kinds;
        ExpectRoundTrip(*g->adTypes, kinds, [&](TAdTypes& k, const TStringList& l, int i) { return k.Load(l, i, root); });
        // Loaded beside the game's own endorsers, which stay in place. The loader needs the
        // parties and the game to resolve what the lines name.
        TEndorsersBox endorsers(g);
        ExpectRoundTrip(*g->endorsers, endorsers, [&](TEndorsersBox& b, const TStringList& l, int i) {
            return b.Load(l, i, g->parties.get(), g);
        });
        TScenarioEvents events(g);
        ExpectRoundTrip(*g->events, events, [&](TScenarioEvents& e, const TStringList& l, int i) { return e.Load(l, i, g); });
        TEconomy economy(g);
        ExpectRoundTrip(*g->economy, economy, [](TEconomy& e, const TStringList& l, int i) { return e.Load(l, i); });
        ExpectListRoundTrip(g->crusaders, [] { return std::make_unique<TCrusader>(); },
                            [&](TCrusader& c, const TStringList& l, int i) { return c.Load(l, i, root); });
        ExpectListRoundTrip(g->interviewers, [] { return std::make_unique<TInterviewer>(); },
                            [](TInterviewer& t, const TStringList& l, int i) { return t.Load(l, i); });
        ExpectListRoundTrip(g->leaderDebates, [] { return std::make_unique<TDebate>(); },
                            [](TDebate& d, const TStringList& l, int i) { return d.Load(l, i); });

        for (const auto& player : g->players) {
            SCOPED_TRACE(player->candidate->name);
            // The ad uses type 0, so a scenario without ad types skips this step and its campaign
            // box is checked as it is.
            if (g->adTypes->Count() > 0) {
                std::vector<TPoliticalUnit*> units;
                root->CollectUnits(units);
                TAdCampaign* ad = player->adCampaigns->AddAd(player.get(), g->adTypes->Get(0), 1, units, root, false);
                ad->issue = g->issues.front().get();
                // Running in one unit of many, so the saved lines carry a mixed state and not the
                // same value for all units.
                ad->SetUnitRunning(units.back(), true);
            }
            // The target is always the first player, who thereby researches himself in his own
            // turn. That is harmless here, as only the lines matter. The scenario needs at least
            // one issue.
            player->research->StartProject(g->issues.front().get(), g->players.front().get(), TResearchKind::Scandal,
                                           root);
            player->spies->AddSpy(g->players.back().get());
            AdBox ads(g);
            ExpectRoundTrip(*player->adCampaigns, ads, [&](AdBox& b, const TStringList& l, int i) { return b.Load(l, i, g); });
            TResearch research;
            ExpectRoundTrip(*player->research, research,
                            [&](TResearch& r, const TStringList& l, int i) { return r.Load(l, i, g); });
            SpiesBox spies;
            ExpectRoundTrip(*player->spies, spies, [&](SpiesBox& b, const TStringList& l, int i) { return b.Load(l, i, g); });
            // Built without an owner, because Load is given the player and the game.
            HQ hq(nullptr);
            ExpectRoundTrip(*player->headquarters, hq,
                            [&](HQ& h, const TStringList& l, int i) { return h.Load(l, i, player.get(), g); });
            TElectoralStrategy strategy;
            ExpectRoundTrip(*player->strategy1, strategy,
                            [&](TElectoralStrategy& s, const TStringList& l, int i) { return s.Load(l, i, root); });
            // Not every player has to have an offer box, so the pointer is tested before use.
            if (player->endorserOffers) {
                EndorserOfferBox offers;
                ExpectRoundTrip(*player->endorserOffers, offers,
                                [&](EndorserOfferBox& b, const TStringList& l, int i) { return b.Load(l, i, g); });
                // The progress list must hold one entry per endorser of the game; a shorter or
                // longer one would no longer match them.
                EXPECT_EQ(player->endorserOffers->progress.Count, g->endorsers->GetCount());
            }
        }
    }
    // Without this an empty scenarios folder would let the test pass with nothing checked.
    EXPECT_GT(scenarios, 0);
}

}  // namespace
