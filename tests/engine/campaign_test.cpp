/**
 * @file Whole campaigns of the shipped scenario among computer players, from the first day to the end
 * of election night, with what must hold checked on every day between the rounds.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/hq.h"
#include "data/activities/news.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/relations.h"
#include "data/entities/percentages.h"
#include "data/entities/political_unit.h"
#include "data/entities/seats.h"
#include "data/entities/party.h"
#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "engine/election_night.h"
#include "platform/conversions.h"
#include "platform/random_source.h"
#include "support/campaign_run.h"
#include "support/recording_host.h"
#include "support/recording_sink.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

namespace {

// The path starts from a build-time definition, and the explicit std::string on the left is what
// lets the two pieces be joined with +. Both the full campaign runs and ComputerGame load their
// scenario from here.
const std::string Shipped = std::string(HUSTINGS_SOURCE_DIR) + "/scenarios/Solvenna";

// Ends each line with a newline, the last one included, and turns an empty list into an empty
// string. The result serves as failure text, and the daily-check test also searches it for a
// fragment.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Plays one campaign of the shipped scenario and returns what it recorded. The caller owns the
// folder and must keep it alive until this returns; one folder may serve several runs in turn.
// Without a callback nothing extra is checked at the end.
TCampaignResult Campaign(std::uint32_t seed, const TTempFolder& folder,
                         std::function<void(TGameXml&, TElectionNight&)> atTheEnd = nullptr)
{
    TCampaignOptions options;
    options.scenarioFolder = Shipped;
    options.seed = seed;
    options.saveFolder = folder.Path();
    options.atTheEnd = std::move(atTheEnd);
    return RunComputerCampaign(options);
}

/** What the last round leaves and what the night reports of every seat. */
void ExpectTheEnd(TGameXml& game, TElectionNight& night)
{
    EXPECT_EQ(game.GetNewsBoxCount(), 1);
    EXPECT_EQ(game.currentNewsBox, game.GetNewsBox(0));
    for (const auto& player : game.players) {
        // A failed ASSERT leaves only this helper, not the test that passed it in. It has to come
        // before the next line, which reads entry 0.
        ASSERT_FALSE(player->dailySummary.Empty());
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the line begins with this prefix.
        EXPECT_EQ(player->dailySummary[0].rfind("Summary for : ", 0), 0u) << player->dailySummary[0];
        EXPECT_GE(player->headquarters->cpsTotal, 1);
    }
    // The checks on each seat hold only once everything is reported, so an unfinished count stops
    // here instead of failing again for every seat.
    ASSERT_TRUE(night.CountComplete());
    for (int k = 0; k < game.root->GetLeafUnitCount(); ++k) {
        TPoliticalUnit* seat = game.root->GetLeafUnit(k);
        SCOPED_TRACE(seat->name);
        EXPECT_LT(night.TicksLeft(seat), 1);
        // Nothing may still be waiting, and the reported sum must equal the seat's own. Together
        // the two checks show that votes were neither lost nor counted twice on their way from
        // pending to reported. Sums of doubles are compared with a tolerance for rounding.
        EXPECT_DOUBLE_EQ(night.FindPendingVotes(seat)->columnSum, 0.0);
        EXPECT_DOUBLE_EQ(night.FindReportedSeats(seat)->figures->columnSum,
                         seat->FindRace(nullptr)->seats->figures->columnSum);
    }
}

// One campaign, its middle day saved and read back, checked every day; then the scores and the
// night. The same seed again plays it identically; another seed plays another campaign.
TEST(Campaign, ComputerPlayersPlayTheShippedScenarioThroughElectionNight)
{
    TTempFolder folder;
    const TCampaignResult result = Campaign(2031, folder, ExpectTheEnd);
    ASSERT_TRUE(result.created) << Joined(result.messages);
    EXPECT_TRUE(result.faults.empty()) << Joined(result.faults);
    EXPECT_GT(result.days, 1);
    // Each day must be played in exactly one round: a skipped or repeated round would make the two
    // counts differ.
    EXPECT_EQ(result.rounds, result.days);

    ASSERT_FALSE(result.players.empty());
    for (const TCampaignPlayer& player : result.players) {
        SCOPED_TRACE(player.name);
        // The expected line is built with the same number conversion, so the printed total has to
        // agree with the stored score to the last printed digit.
        EXPECT_EQ(player.totalLine, "Total: " + FloatToStr(player.score));
        EXPECT_GE(player.rating, 0);
        EXPECT_LE(player.rating, 11);
    }
    EXPECT_GT(result.nightTicks, 0);
    ASSERT_FALSE(result.nightMessages.empty());
    EXPECT_EQ(result.nightMessages.back(), "Election night is now over. Click the close button to quit.");
    // A night that ends without the election being called passes only if it left exactly four
    // messages; once it is called, the number is free.
    EXPECT_TRUE(result.electionCalled || result.nightMessages.size() == 4u);

    // No callback is passed this time, so equality also shows that the checks in ExpectTheEnd
    // leave no mark on what is compared.
    const TCampaignResult again = Campaign(2031, folder);
    EXPECT_EQ(again.finalLines, result.finalLines);
    EXPECT_EQ(again.finalSideFiles, result.finalSideFiles);
    // Without a different outcome here, the equality above would prove little: it would also hold
    // if the seed had no effect at all.
    const TCampaignResult other = Campaign(77, folder);
    EXPECT_TRUE(other.faults.empty()) << Joined(other.faults);
    EXPECT_NE(other.finalLines, result.finalLines);
}

#ifdef HUSTINGS_SHAPES_SCENARIO
// The country of every shape: single seats beside districts that share their seats, a province
// that is one seat, a regional party. Election night leads every seat as the count gave it and
// settles the government on all 41 seats.
TEST(Campaign, ComputerPlayersPlayTheCountryOfEveryShapeThroughElectionNight)
{
    TCampaignOptions options;
    options.scenarioFolder = HUSTINGS_SHAPES_SCENARIO;
    options.seed = 2031;
    // Set as soon as the callback is entered and checked after the run, because a callback that
    // was never called would let all its checks pass unnoticed.
    bool ended = false;
    options.atTheEnd = [&](TGameXml& game, TElectionNight& night) {
        ended = true;
        ASSERT_TRUE(night.CountComplete());
        TPoliticalUnit* nation = game.root.get();
        EXPECT_EQ(nation->GetGeneralSeatTotal(), 41);
        // More than half of 41: 41 / 2 is 20 rounded down, and one more makes 21.
        EXPECT_EQ(night.Majority(), 21);
        EXPECT_EQ(night.FindReportedSeats(nation)->seatTotal, 41);
        std::set<TSeatMethod> methods;
        for (TPoliticalUnit* seat : nation->LeafUnits()) {
            const TSeats& counted = *seat->FindRace(nullptr)->seats;
            methods.insert(counted.method);
            for (const TLeader* candidate : night.Candidates())
                EXPECT_EQ(night.GetSeatsLed(seat, candidate), counted.GetSeats(candidate))
                    << seat->name << ", " << candidate->lastname;
        }
        EXPECT_EQ(methods.size(), 2u) << "single seats and shared ones";
        // Adds up the seats led by each candidate over the whole nation. A seat without a leader
        // would bring the sum below 41, one counted for two candidates above it.
        int led = 0;
        for (const TLeader* candidate : night.Candidates()) led += night.GetSeatsLed(nation, candidate);
        EXPECT_EQ(led, 41);
        ASSERT_GT(night.CoalitionTotals().Count, 0);
        // The test works both ways: a first total of 21 must have called the election, and one of
        // 20 must not have.
        EXPECT_EQ(night.ElectionCalled(), night.CoalitionTotals().GetNumber(0) >= 21);
    };
    const TCampaignResult result = RunComputerCampaign(options);
    ASSERT_TRUE(result.created) << Joined(result.messages);
    EXPECT_TRUE(result.faults.empty()) << Joined(result.faults);
    EXPECT_TRUE(ended);
    ASSERT_FALSE(result.nightMessages.empty());
    EXPECT_EQ(result.nightMessages.back(), "Election night is now over. Click the close button to quit.");
}
#endif

// The daily check finds each kind of break it looks for, and nothing in a sound game.
TEST(Campaign, TheDailyCheckFindsWhatDoesNotHold)
{
    struct TCase {
        const char* what;
        std::function<void(TTestWorld&)> breakIt;
        const char* found;
    };
    const TCase cases[] = {
        {"relation 0", [](TTestWorld& w) { w.ann->relations->relation.SetNumber(1, 0); }, "relation"},
        {"relation 101", [](TTestWorld& w) { w.bob->relations->relation.SetNumber(0, 101); }, "relation"},
        {"PIPs below 0", [](TTestWorld& w) { w.ann->relations->AddPIPs(w.bob, -3); }, "PIPs"},
        {"funds not a number", [](TTestWorld& w) { w.cy->funds = std::nan(""); }, "funds"},
        {"infinite figures",
         [](TTestWorld& w) {
             TTestWorld::General(w.south)->seats->figures->rawLeaning.SetNumber(0,
                                                                               std::numeric_limits<double>::infinity());
         },
         "not finite"},
        {"a column sum that is not the columns'",
         [](TTestWorld& w) { TTestWorld::General(w.n1)->seats->figures->columnSum += 50.0; }, "add up"},
        {"seats beyond the total",
         [](TTestWorld& w) {
             // One seat more is given out while allocated and remaining move in opposite
             // directions, so their sum is unchanged and cannot be what gives the fault away.
             TSeats& seats = *TTestWorld::General(w.n2)->seats;
             seats.seats.SetNumber(0, seats.seats.GetNumber(0) + 1);
             ++seats.allocated;
             --seats.remaining;
         },
         "seats"},
        {"a region short of its seats' seats",
         [](TTestWorld& w) {
             // Total and remaining grow by the same 2, so the region's own figures still agree
             // with each other. Only a comparison with the seats below it can show the difference.
             TSeats& seats = *TTestWorld::General(w.north)->seats;
             seats.seatTotal += 2;
             seats.remaining += 2;
         },
         "seats"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TTestWorld world;
        world.AddStandardVoters();
        world.root->CalcRacePercentages();
        world.root->CalcRaceSeats();
        // The same check must be silent before the break, so that whatever it reports afterwards
        // comes from the break alone. Each case has its own world for the same reason.
        ASSERT_TRUE(CampaignStateFaults(world.game).empty()) << Joined(CampaignStateFaults(world.game));
        c.breakIt(world);
        const std::vector<std::string> faults = CampaignStateFaults(world.game);
        ASSERT_FALSE(faults.empty());
        EXPECT_NE(Joined(faults).find(c.found), std::string::npos) << Joined(faults);
    }
}

/** The shipped game with every player the computer's, its first day set up. */
std::unique_ptr<TGameXml> ComputerGame(TRecordingHost& host)
{
    auto game = CreateComputerGame(Shipped);
    if (!game) return nullptr;
    // The game keeps a plain pointer, so the host must outlive it. It is set before the first day
    // is set up, so that it is already in place for that step.
    game->host = &host;
    game->SetupFirstDay();
    return game;
}

TEST(Campaign, EveryComputerPartySpendsItsMoneyOnTheCampaign)
{
    // The day's expenses are cleared when the next day starts, so they are read as it is announced.
    struct TSpendingHost : TRecordingHost {
        // Stays null until the test sets it after ComputerGame returns, so announcements made
        // during the setup are ignored.
        TGameXml* game = nullptr;
        std::map<std::string, std::set<std::string>> spentOn;
        void ShowProcessingTurn(bool show) override
        {
            TRecordingHost::ShowProcessingTurn(show);
            if (!show || !game) return;
            for (const auto& player : game->players)
                for (int k = 0; k < player->expenses.Count(); ++k)
                    spentOn[player->candidate->party->id].insert(player->expenses.Names(k));
        }
    };
    TScopedRecordingSink sink;
    for (const int seed : {2031, 7, 123}) {
        Randomize(seed);
        // Declared before the game and therefore destroyed after it, which the game's pointer to
        // it needs. A new host for each seed also keeps one campaign's spending out of the next.
        TSpendingHost host;
        auto game = ComputerGame(host);
        ASSERT_NE(game, nullptr);
        host.game = game.get();
        game->NextPlayer();
        for (const auto& player : game->players) {
            const TLeader& leader = *player->candidate;
            const std::set<std::string>& spent = host.spentOn[leader.party->id];
            SCOPED_TRACE(leader.party->id + " seed " + std::to_string(seed));
            for (const char* category : {"Ads - Create", "Ads - Run", "Transfer Funds"})
                EXPECT_EQ(spent.count(category), 1u) << category;
            // With starting funds of 1000, a party must have raised more than 500 and must end
            // with more than -100 but less than 250.
            EXPECT_GT(player->fundsRaised, leader.startingFunds * 0.5);
            // The money is spent by election day, without running deep into debt.
            EXPECT_GT(leader.funds, -0.1 * leader.startingFunds);
            EXPECT_LT(leader.funds, 0.25 * leader.startingFunds);
        }
    }
}

}  // namespace
