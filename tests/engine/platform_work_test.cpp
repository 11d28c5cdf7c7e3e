/** @file Plank steps on the platform screen, the order its issues are listed in, and theme choices. */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/entities/theme.h"
#include "engine/platform_work.h"
#include "support/test_world.h"

namespace {

// Tests that work on two copies of an issue: the candidate's own plank, which a step moves, and
// the root unit's entry of the same id, which tells the step which issue is meant. The world is
// built anew for each test, so positions changed in one do not reach the next.
class PlatformWork : public ::testing::Test {
protected:
    TGameXml& game() { return world.game; }
    // Dereferenced without a check, so the id must be one the leader has on its platform; the same
    // goes for Entry and the root's issues.
    TIssue& Plank(TLeader* leader, const std::string& id) { return *leader->FindPlatformIssue(id); }
    const TIssue& Entry(const std::string& id) { return *world.root->issues->FindIssue(id); }

    TTestWorld world;
};

// Keeps the order of the list, so comparing the result checks the sorting as well as the
// selection.
std::vector<std::string> Ids(const std::vector<TIssue*>& issues)
{
    std::vector<std::string> ids;
    for (const TIssue* issue : issues) ids.push_back(issue->id);
    return ids;
}

}  // namespace

TEST_F(PlatformWork, OnlyTheCurrentPlayersOwnUnlockedPlankMovesWithinItsScale)
{
    struct Case {
        const char* what;
        // A pointer to member names the candidate without needing a world in the table; the loop
        // applies it to the fixture's world to get the leader.
        TLeader* TTestWorld::*candidate;
        const char* issue;
        int from;
        bool locked;
        int delta;
        TPlankMove result;
        int to;
    };
    // The end of the scale depends on the kind of issue: honesty moves from 4 to 5 and is refused
    // a sixth place, while taxes goes up to 7. A refused step leaves the position unchanged
    // instead of clamping or wrapping it.
    const Case cases[] = {
        {"a step right", &TTestWorld::ann, "taxes", 4, false, +1, TPlankMove::Moved, 5},
        {"a step left", &TTestWorld::ann, "taxes", 4, false, -1, TPlankMove::Moved, 3},
        {"past the right end", &TTestWorld::ann, "taxes", 7, false, +1, TPlankMove::OutOfRange, 7},
        {"past the left end", &TTestWorld::ann, "taxes", 1, false, -1, TPlankMove::OutOfRange, 1},
        {"a locked plank", &TTestWorld::ann, "health", 4, true, +1, TPlankMove::Locked, 4},
        {"an attribute to its top", &TTestWorld::ann, "honesty", 4, false, +1, TPlankMove::Moved, 5},
        {"an attribute past very strong", &TTestWorld::ann, "honesty", 5, false, +1, TPlankMove::OutOfRange, 5},
        {"a rival in the party", &TTestWorld::cy, "taxes", 4, false, +1, TPlankMove::NotOwnCandidate, 4},
        {"another party's candidate", &TTestWorld::bob, "taxes", 4, false, -1, TPlankMove::NotOwnCandidate, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TLeader* leader = world.*c.candidate;
        TIssue& plank = Plank(leader, c.issue);
        plank.position = c.from;
        // Starting position and position begin equal, so the check after the move can tell whether
        // a step wrongly drags the starting position along.
        plank.startingPosition = c.from;
        plank.locked = c.locked;
        EXPECT_EQ(MovePlank(game(), *leader, Entry(c.issue), c.delta), c.result);
        EXPECT_EQ(plank.position, c.to);
        EXPECT_EQ(plank.startingPosition, c.from) << "the round compares with where the day began";
        // The cases share one world, so the lock is taken off again and cannot decide a later
        // case.
        plank.locked = false;
    }
}

TEST_F(PlatformWork, TheScaleEndsAtSevenForAPolicyAndAtFiveForAnAttribute)
{
    // The platform and spectrum screens draw their charts over the same scale as a step checks.
    const struct {
        const char* issue;
        int lowest;
        int highest;
    } cases[] = {{"taxes", 1, 7}, {"health", 1, 7}, {"honesty", 1, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.issue);
        // Both copies of the issue must give the same limits, because a screen may hold either
        // one. The cast is needed since a braced list must have a single element type, and the two
        // addresses differ in constness.
        for (const TIssue* issue : {&Entry(c.issue), static_cast<const TIssue*>(&Plank(world.ann, c.issue))}) {
            EXPECT_EQ(LowestPlankPosition(*issue), c.lowest);
            EXPECT_EQ(HighestPlankPosition(*issue), c.highest);
        }
    }
}

TEST_F(PlatformWork, StepsThereAndBackLeaveThePlankWhereItWas)
{
    TIssue& plank = Plank(world.ann, "taxes");
    // From 4, three steps reach 7, the top, without a refusal, and three steps back end at 4.
    // Starting one place higher, the third step would be refused and the way back would end one
    // too low.
    for (int k = 0; k < 3; ++k) MovePlank(game(), *world.ann, Entry("taxes"), +1);
    for (int k = 0; k < 3; ++k) MovePlank(game(), *world.ann, Entry("taxes"), -1);
    EXPECT_EQ(plank.position, 4);
    // With no current player nobody's plank moves.
    game().currentPlayer = nullptr;
    EXPECT_EQ(MovePlank(game(), *world.ann, Entry("taxes"), +1), TPlankMove::NotOwnCandidate);
}

TEST_F(PlatformWork, TheListingLeavesOutLocalIssuesAndPutsTheHighestProfileFirst)
{
    // The third argument is the profile the sorted listing goes by. The issues are set in an order
    // that differs from the profile order, so the two listings below cannot come out alike by
    // chance.
    TTestWorld::SetRegionalIssue(world.south, "taxes", 2, 4, {});
    TTestWorld::SetRegionalIssue(world.south, "health", 3, 4, {});
    TTestWorld::SetRegionalIssue(world.south, "honesty", 2, 4, {});
    world.south->issues->FindIssue("honesty")->levelProgress = 40;  // 2.4 above taxes' 2.0
    TIssue* local = TTestWorld::AddRegionalIssue(world.south, "harbour", TIssueType::Policy, 4, 4, {});
    local->localIssue = true;
    // Harbour has the highest profile, 4, yet appears in neither listing because it is local.
    // Unsorted, the unit's own order stands; sorted, it is 3, then 2.4, then 2.0, so the progress
    // towards the next level counts too.
    EXPECT_EQ(Ids(PlatformListing(*world.south->issues, false)),
              (std::vector<std::string>{"taxes", "health", "honesty"}));
    EXPECT_EQ(Ids(PlatformListing(*world.south->issues, true)),
              (std::vector<std::string>{"health", "honesty", "taxes"}));
}

TEST_F(PlatformWork, AThemeSlotTakesAnIssueNoOtherSlotHolds)
{
    Theme theme(game().issues);
    TPlayer* ann = world.ann->player;
    TPlayer* bob = world.bob->player;
    // Filling each slot needs at least SlotCount issues in the game. Slot 0 thereby holds the
    // first of them, taxes, with Ann as its target.
    for (int k = 0; k < Theme::SlotCount; ++k) {
        theme.SetTheme(game().issues[static_cast<std::size_t>(k)].get(), k);
        theme.SetSlotWho(ann, k);
    }
    // The issue of another slot: refused, and not even the target changes.
    EXPECT_EQ(ChooseThemeSlot(theme, 0, world.health, bob), TThemeChoice::SameIssueTwice);
    EXPECT_EQ(theme.GetSlotIssue(0), world.taxes);
    EXPECT_EQ(theme.GetSlotWho(0), ann);
    // The issue the slot holds already: only the target changes.
    EXPECT_EQ(ChooseThemeSlot(theme, 0, world.taxes, bob), TThemeChoice::Set);
    EXPECT_EQ(theme.GetSlotIssue(0), world.taxes);
    EXPECT_EQ(theme.GetSlotWho(0), bob);
    // A new issue moves the slot's theme mark with it.
    TIssue* jobs = world.AddGameIssue("jobs", TIssueType::Policy);
    // Built after jobs has joined the game's issues, as the first theme was made from the shorter
    // list.
    Theme wider(game().issues);
    wider.SetTheme(world.taxes, 0);
    EXPECT_EQ(ChooseThemeSlot(wider, 0, jobs, ann), TThemeChoice::Set);
    EXPECT_TRUE(wider.IsThemeIssue("jobs"));
    EXPECT_FALSE(wider.IsThemeIssue("taxes"));
    // Slot 0 already holds jobs, so this choice breaks two rules at once. The slot number is
    // judged first, before the search for a duplicate.
    EXPECT_EQ(ChooseThemeSlot(wider, 3, jobs, ann), TThemeChoice::NoSuchSlot);
}
