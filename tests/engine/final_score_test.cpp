/** @file The final score: goal, difficulty, seats and share and their change, candidate bonuses, and the rating words. */
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "data/entities/poll_data.h"
#include "data/entities/relations.h"
#include "engine/government.h"
#include "engine/score_rating.h"
#include "platform/string_list.h"
#include "support/test_world.h"

namespace {

/** Who holds each of the three seats and the national shares, in the counted race or in a poll. */
struct TResult {
    // The winner of each seat has to be Ann or Bob, because Count books every seat not won by Ann
    // as Bob's.
    TLeader* n1;
    TLeader* n2;
    TLeader* south;
    // The two shares are entered as votes. They add up to 100 in every row, so they can be read as
    // percentages.
    double annShare;
    double bobShare;
};

// Ann is scored against Bob, run by the computer, with a baseline poll taken before anything is
// counted. Count writes a result into the races, Poll puts one into Ann's own poll and then
// restores the count, and Score reads either of them.
class FinalScore : public ::testing::Test {
protected:
    void SetUp() override
    {
        game().settings.seatWord = "Seat";
        // The difficulty adds points for a computer rival: 20 on Hard, 10 on Medium and none on
        // Easy. Tests that leave it out of their sums set Easy.
        game().settings.computerDifficulty = TDifficulty::Hard;
        world.bob->player->controller = TController::Computer;
        // Cole lost the nomination and holds nothing.
        world.cy->player->outOfRace = true;
        // Each player needs a general poll of their own before a projected score can be read from
        // it.
        for (const auto& player : game().players)
            player->generalPoll = std::make_unique<TPollData>(&game(), player.get());
        // The baseline: an empty national poll.
        game().pollHistory.push_back(std::make_unique<TPollData>(&game(), nullptr));
        // Taken while the count is still empty, so every later change equals the whole result, and
        // the change terms repeat the seat and share terms.
        game().pollHistory.back()->TakeSnapshot({TTestWorld::General(world.root)->seats.get()});
    }
    TGameXml& game() { return world.game; }

    // Sets seats and votes directly instead of running the races, so a test knows the exact
    // result. It may be called again in the same world.
    void Count(const TResult& result)
    {
        TSeats& national = *TTestWorld::General(world.root)->seats;
        national.seatTotal = 3;
        // Seats and votes are both emptied first. Poll counts twice in one world, and AddVotes
        // would add the second result to the first.
        national.Reset();
        national.figures->Clear();
        int annSeats = 0;
        int bobSeats = 0;
        const std::vector<std::pair<TPoliticalUnit*, TLeader*>> held = {
            {world.n1, result.n1}, {world.n2, result.n2}, {world.south, result.south}};
        for (const auto& [leaf, winner] : held) {
            TSeats& local = *TTestWorld::General(leaf)->seats;
            local.Reset();
            local.SetSeats(1, winner);
            // The loser is given an explicit 0, so both leaders have an entry in the unit's seats.
            local.SetSeats(0, winner == world.ann ? world.bob : world.ann);
            (winner == world.ann ? annSeats : bobSeats) += 1;
        }
        national.SetSeats(annSeats, world.ann);
        national.SetSeats(bobSeats, world.bob);
        national.figures->AddVotes(result.annShare, world.ann, 0, true, -1, true);
        national.figures->AddVotes(result.bobShare, world.bob, 0, true, -1, true);
    }
    /** The player's general poll shows this result (taken from a count that is then put back). */
    void Poll(const TResult& result, const TResult& counted)
    {
        // The order matters: the polled result is counted, the snapshot copies it, and only then
        // is the real count written over it.
        Count(result);
        std::vector<TSeats*> all;
        // The nation is taken along with its units, so the poll holds the national totals as well
        // as the single seats.
        for (TPoliticalUnit* unit : {world.n1, world.n2, world.south, world.root})
            all.push_back(TTestWorld::General(unit)->seats.get());
        world.ann->player->generalPoll->TakeSnapshot(all);
        Count(counted);
    }
    void Goal(TGoalKind kind, const std::string& value) { world.ann->player->AddGoal({kind, value, "3"}); }
    // With projected set, the score is worked out on the player's poll, otherwise on the count.
    // The text lines are added to the caller's list and do not replace what is in it.
    double Score(bool projected, std::vector<std::string>* text = nullptr)
    {
        TStringList lines;
        const double score = game().CalculateScore(world.ann->player, projected, &lines);
        if (text)
            for (int k = 0; k < lines.Count(); ++k) text->push_back(lines[k]);
        return score;
    }

    TTestWorld world;
};

TEST_F(FinalScore, ASweepAgainstAHardComputerScoresEveryBonusLine)
{
    Goal(TGoalKind::Percentage, "50");
    Goal(TGoalKind::Seats, "2");
    Count({world.ann, world.ann, world.ann, 100, 0});
    std::vector<std::string> lines;
    // 50 for the goals, 20 for the difficulty and four times 25 make 170. Two goals are set, but
    // reaching them both brings the 50 only once.
    EXPECT_DOUBLE_EQ(Score(false, &lines), 170);
    EXPECT_EQ(lines, (std::vector<std::string>{"+50 for reaching party goal", "+20 for Computer Player on Hard mode",
                                               "+25 for Seats", "+25 for percentage", "+25 for change in Seats",
                                               "+25 for change in percentage", "Total: 170"}));
}

TEST_F(FinalScore, TheGoalAndTheBonusesFollowTheCountOrThePoll)
{
    struct Case {
        const char* name;
        std::vector<PlayerGoal> goals;
        TDifficulty difficulty;
        TResult counted;
        bool projected;
        double expected;
    };
    TLeader* a = world.ann;
    TLeader* b = world.bob;
    const TDifficulty easy = TDifficulty::Easy;
    // Seats and share are worth up to 25 each, rounded to one decimal: 2 of 3 seats give 16.7 and
    // 60 % gives 15. Both come twice, since the change is measured from an empty baseline. The
    // first row asks for 3 seats and has 2, so it gets the 10 for Medium but no 50.
    const Case cases[] = {
        {"goal missed", {{TGoalKind::Seats, "3", "3"}}, TDifficulty::Medium, {a, a, b, 60, 40}, false,
         10 + 16.7 + 15 + 16.7 + 15},
        {"no goals", {}, easy, {a, a, b, 60, 40}, false, 16.7 + 15 + 16.7 + 15},
        // A majority the count does not give is no goal reached, whatever else the records say.
        {"a majority goal missed", {{TGoalKind::Seats, "-1", "3"}, {TGoalKind::MajorityGovernment, "1", ""}}, easy, {b, b, b, 0, 100},
         false, 0},
        {"a counted majority", {{TGoalKind::Seats, "-1", "3"}, {TGoalKind::MajorityGovernment, "1", ""}}, easy, {a, a, b, 60, 40},
         false, 50 + 16.7 + 15 + 16.7 + 15},
        {"records that name no goal", {{TGoalKind::MajorityGovernment, "0", ""}, {TGoalKind::Percentage, "-1", ""}}, easy,
         {a, a, a, 100, 0}, false, 100},
        // The poll shows the loss: the goal and the seats are scored on it only for the preview.
        {"counted win", {{TGoalKind::Percentage, "50", ""}}, easy, {a, a, a, 100, 0}, false, 150},
        {"projected loss", {{TGoalKind::Percentage, "50", ""}}, easy, {a, a, a, 100, 0}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.ann->player->goals = c.goals;
        game().settings.computerDifficulty = c.difficulty;
        // The poll shows Bob winning everything in every row, so a count wrongly scored on the
        // poll would come out far too low.
        Poll({b, b, b, 0, 100}, c.counted);
        EXPECT_NEAR(Score(c.projected), c.expected, 1e-9);
    }
}

TEST_F(FinalScore, GovernmentGoalsAreJudgedOnWhoGoverns)
{
    TPlayer* ann = world.ann->player;
    TPlayer* bob = world.bob->player;
    struct Case {
        const char* name;
        std::vector<PlayerGoal> goals;
        // Listed as the player who governs, whether with a majority, and the player who leads the
        // opposition. Null means nobody.
        TGovernment settled;
        bool reached;
    };
    // A goal is also met by a better outcome: a majority satisfies the minority goal, and
    // governing satisfies the opposition goal. Goals of value 0 are passed over, and a list with
    // no others is not reached.
    const Case cases[] = {
        {"majority", {{TGoalKind::MajorityGovernment, "1", ""}}, {ann, true, bob}, true},
        {"majority, but a minority government", {{TGoalKind::MajorityGovernment, "1", ""}}, {ann, false, bob}, false},
        {"majority, another party governs", {{TGoalKind::MajorityGovernment, "1", ""}}, {bob, true, ann}, false},
        {"minority", {{TGoalKind::MinorityGovernment, "1", ""}}, {ann, false, bob}, true},
        {"minority, bettered by a majority", {{TGoalKind::MinorityGovernment, "1", ""}}, {ann, true, bob}, true},
        {"minority, in opposition", {{TGoalKind::MinorityGovernment, "1", ""}}, {bob, false, ann}, false},
        {"opposition", {{TGoalKind::OfficialOpposition, "1", ""}}, {bob, true, ann}, true},
        {"opposition, bettered by governing", {{TGoalKind::OfficialOpposition, "1", ""}}, {ann, false, bob}, true},
        {"opposition, another party leads it", {{TGoalKind::OfficialOpposition, "1", ""}}, {bob, true, nullptr}, false},
        {"nobody governs", {{TGoalKind::OfficialOpposition, "1", ""}}, {nullptr, false, nullptr}, false},
        {"every goal must be met", {{TGoalKind::MajorityGovernment, "1", ""}, {TGoalKind::Seats, "3", "3"}}, {ann, true, bob}, false},
        {"goals of value 0 name nothing",
         {{TGoalKind::MajorityGovernment, "0", ""}, {TGoalKind::MinorityGovernment, "0", ""}, {TGoalKind::OfficialOpposition, "0", ""}},
         {ann, true, bob},
         false},
    };
    // By this count Ann has 2 of 3 seats, a majority. The rows in which another party governs
    // therefore show that the settled government goes before the count. The row asking for 3 seats
    // fails on that goal alone.
    Count({world.ann, world.ann, world.bob, 60, 40});
    const TGovernment nobody;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ann->goals = c.goals;
        EXPECT_EQ(game().IsPartyGoalReached(ann, false, false, &c.settled), c.reached);
        const double withGoal = game().CalculateScore(ann, false, nullptr, &c.settled);
        // With nobody governing, none of these goal lists is reached. Everything else in the two
        // scores is the same, so their difference is exactly the 50 for the goal.
        const double withNone = game().CalculateScore(ann, false, nullptr, &nobody);
        EXPECT_NEAR(withGoal - withNone, c.reached ? 50 : 0, 1e-9);
    }
}

TEST_F(FinalScore, WithoutANightTheCountOrThePollSettlesTheGovernment)
{
    TLeader* a = world.ann;
    TLeader* b = world.bob;
    struct Case {
        const char* name;
        TGoalKind kind;
        TResult poll, counted;
        // The expected answers: counting for the counted race, preview for the player's poll.
        bool counting, preview;
    };
    // Three seats: two make a majority.
    const Case cases[] = {
        {"a majority in the count only", TGoalKind::MajorityGovernment, {b, b, b, 0, 100}, {a, a, b, 60, 40}, true, false},
        {"a majority in the poll only", TGoalKind::MajorityGovernment, {a, a, a, 100, 0}, {b, b, b, 0, 100}, false, true},
        {"the largest party outside", TGoalKind::OfficialOpposition, {a, b, b, 40, 60}, {b, b, a, 40, 60}, true, true},
        {"no seat, no opposition", TGoalKind::OfficialOpposition, {b, b, b, 0, 100}, {b, b, b, 0, 100}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.ann->player->goals = {{c.kind, "1", ""}};
        // After this the races hold the count and only Ann's poll holds the other result, so the
        // two questions below can have different answers.
        Poll(c.poll, c.counted);
        // No settled government is passed, so the one that governs is worked out from the seats.
        // In the opposition row Ann holds 1 seat to Bob's 2 both times; in the last she has none
        // and so cannot lead the opposition.
        EXPECT_EQ(game().IsPartyGoalReached(world.ann->player, false, false), c.counting);
        EXPECT_EQ(game().IsPartyGoalReached(world.ann->player, true, false), c.preview);
    }
}

TEST_F(FinalScore, WithoutSeatsTheSeatTermsAreNothingAndALossIsNeverBelowZero)
{
    // The seat totals are cleared after this call because Count sets the nation's to 3 itself.
    Count({world.ann, world.ann, world.ann, 100, 0});
    for (TPoliticalUnit* unit : {world.root, world.n1, world.n2, world.south})
        TTestWorld::General(unit)->seats->seatTotal = 0;
    game().settings.computerDifficulty = TDifficulty::Easy;
    std::vector<std::string> lines;
    // Only the share of 100 % and its change count, 25 + 25. The seat terms give 0 and do not
    // divide by the missing total.
    EXPECT_DOUBLE_EQ(Score(false, &lines), 50);
    EXPECT_EQ(lines.back(), "Total: 50");

    // Ann now has no seats and no votes, so nothing is left to offset the penalty of 3 x 10 for
    // her beaten candidates. The line shows the full -30, while the total stops at 0.
    Count({world.bob, world.bob, world.bob, 0, 100});
    for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south})
        TTestWorld::General(leaf)->ballot->FindEntry("blue")->highScoreBonus = 10;
    // Score adds to the list, so the lines of the first result have to go.
    lines.clear();
    EXPECT_DOUBLE_EQ(Score(false, &lines), 0);
    EXPECT_EQ(lines.back(), "Total: 0");
    EXPECT_EQ(lines[lines.size() - 2], "-30 for own specific candidates being defeated");
}

TEST_F(FinalScore, AResultMixingSeatMethodsIsScoredOnEverySeatAndTheWholeVote)
{
    // N2 is a district of five: Ann holds 1 + 3 of the 7 seats, Bob 2 + 1. The nation keeps one
    // race per method; its first (first past the post) holds 2 seats and 250 of the 750 votes.
    game().settings.computerDifficulty = TDifficulty::Easy;
    TTestWorld::MakeProportional(world.n2, 5, 5.0);
    const std::vector<std::pair<TPoliticalUnit*, std::vector<std::pair<TLeader*, int>>>> held = {
        {world.n1, {{world.ann, 1}}}, {world.n2, {{world.ann, 3}, {world.bob, 2}}}, {world.south, {{world.bob, 1}}}};
    // Run before the seats and votes are set by hand, so that the values below have the last word.
    world.root->CalcRaceSeats();
    for (const auto& [leaf, seats] : held)
        for (const auto& [leader, count] : seats) TTestWorld::General(leaf)->seats->SetSeats(count, leader);
    // Ann gets 100 + 300 = 400 votes and Bob 150 + 200 = 350, which makes the 750 of the whole
    // vote.
    for (const auto& [method, ann, bob] : {std::tuple{TSeatMethod::FirstPastThePost, 100.0, 150.0},
                                           std::tuple{TSeatMethod::Proportional, 300.0, 200.0}}) {
        TPercentages& figures = *world.root->FindSeatsByMethodAndParty(method, nullptr)->figures;
        figures.AddVotes(ann, world.ann, 0, true, -1, true);
        figures.AddVotes(bob, world.bob, 0, true, -1, true);
    }
    // Guards the point of the test: the nation's first race knows only 2 seats, so a score read
    // from it alone could never reach the goal of 4.
    ASSERT_EQ(TTestWorld::General(world.root)->seats->seatTotal, 2);
    Goal(TGoalKind::Seats, "4");
    Goal(TGoalKind::MajorityGovernment, "1");
    // 4 of 7 seats and 400 of 750 votes, both against an empty baseline.
    EXPECT_NEAR(Score(false), 50 + 14.3 + 13.3 + 14.3 + 13.3, 1e-9);
}

TEST_F(FinalScore, DefeatedRivalsTheBlockGrantAndASmallerCoalitionPartnerAdd)
{
    game().settings.computerDifficulty = TDifficulty::Easy;
    Count({world.ann, world.ann, world.bob, 50, 50});
    // Bob loses N1, so the 4 on his candidate there goes to Ann. He wins South, so the 100 on that
    // candidate must not show up in the score.
    TTestWorld::General(world.n1)->ballot->FindEntry("red")->highScoreBonus = 4;
    TTestWorld::General(world.south)->ballot->FindEntry("red")->highScoreBonus = 100;
    world.ann->blockGrantAccepted = true;
    // The bonus for accepting the grant is set on Ann's party, while the acceptance is marked on
    // the leader.
    world.blue->highscore_bonus_if_accept = 7;
    const double base = 16.7 + 12.5 + 16.7 + 12.5;
    std::vector<std::string> lines;
    EXPECT_NEAR(Score(false, &lines), base + 4 + 7, 1e-9);
    // The lines are found from the end: the total is last, the grant before it and the defeated
    // candidates before that.
    EXPECT_EQ(lines[lines.size() - 3], "+4 for defeating specific candidates");
    EXPECT_EQ(lines[lines.size() - 2], "+7 for accepting federal block grant");

    // Bob's single seat is at most Ann's two: his seat and share count as hers.
    world.ann->relations->SetInCoalition(world.bob->player, true);
    // Together they hold 3 of 3 seats and 100 % of the vote, so all four terms reach 25. The 4 and
    // the 7 stay as they were.
    EXPECT_NEAR(Score(false), 25 + 25 + 25 + 25 + 4 + 7, 1e-9);
    // A bigger partner is not counted.
    Count({world.ann, world.bob, world.bob, 50, 50});
    // Ann wins N1 again in this count, so its bonus is set to 0 to keep the sum to the seats, the
    // share and the grant.
    TTestWorld::General(world.n1)->ballot->FindEntry("red")->highScoreBonus = 0;
    // Bob now has 2 seats to Ann's 1, so she is scored alone: 25 / 3 = 8.3 for the seat and 12.5
    // for half the vote, each twice.
    EXPECT_NEAR(Score(false), 8.3 + 12.5 + 8.3 + 12.5 + 7, 1e-9);
}

TEST(ScoreRating, TheBandsAndTheirWords)
{
    struct Case {
        int score, index;
        const char* word;
    };
    // The scores sit on the edges of the bands, such as 110 and 109 or 15 and 14: a band starts at
    // its lowest score. The first band has no upper limit and the last no lower one, so 200 is
    // still index 0 and -3 is index 11.
    for (const Case& c :
         {Case{200, 0, "Glorious"}, Case{110, 0, "Glorious"}, Case{109, 1, "Supreme"}, Case{100, 1, "Supreme"},
          Case{99, 2, "Phenomenal"}, Case{70, 3, "Masterful"}, Case{69, 4, "Great"}, Case{50, 5, "Tricky"},
          Case{40, 6, "Slick"}, Case{30, 7, "Average"}, Case{25, 8, "Meagre"}, Case{20, 9, "Bumbling"},
          Case{15, 10, "Incompetent"}, Case{14, 11, "Disasterous"}, Case{-3, 11, "Disasterous"}}) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(GetScoreRatingIndex(c.score), c.index);
        EXPECT_EQ(GetScoreRatingWord(c.index), c.word);
    }
    // The last band is 11, so an index past it gives a word of its own.
    EXPECT_EQ(GetScoreRatingWord(12), "Unknown");
    // The flag only puts the article before the word.
    EXPECT_EQ(GetScoreRatingTitle(4, true), "the Great");
    EXPECT_EQ(GetScoreRatingTitle(4, false), "Great");
}

}  // namespace
