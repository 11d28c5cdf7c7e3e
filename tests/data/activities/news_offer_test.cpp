/** @file News stories and boxes; offers between players and their descriptions. */
#include <gtest/gtest.h>

#include "data/activities/news.h"
#include "data/activities/offer.h"
#include "support/saved_lines_check.h"
#include "support/test_world.h"

namespace {

// Checks how news stories are numbered, aged, limited in spin, ranked and copied, and how offers
// between players are described and saved. The fixture's helper adds stories to one box tied to
// the world's game, which hands out the story numbers, so a second box on the same game continues
// the count. The box owns its stories and returns plain pointers to them. Offers need no world
// unless their players are to be saved and found again by name.
class NewsTest : public ::testing::Test {
protected:
    /** A story on taxes about the candidate's campaign (none for no candidate). */
    TNewsStory* Add(TLeader* candidate, int turns, int spin = 0, const std::string& headline = "Story",
                    TStoryKind kind = TStoryKind::General)
    {
        return box.AddStory(candidate ? candidate->player : nullptr, world.taxes, turns, spin, headline, kind);
    }

    std::vector<std::string> Ids() const
    {
        std::vector<std::string> ids;
        for (int k = 0; k < box.Count(); ++k) ids.push_back(box.GetStory(k)->id);
        return ids;
    }

    TTestWorld world;
    // Holds a pointer to the world's game, so world has to be declared first.
    TNewsBox box{&world.game};
};

TEST_F(NewsTest, StoriesAreNumberedAndSpinnableOnlyWithPlayerAndIssue)
{
    world.game.nextStoryNumber = 7;
    TNewsStory* story = Add(world.ann, 3);
    EXPECT_EQ(story->id, "7");
    EXPECT_TRUE(story->spinnable);
    EXPECT_TRUE(story->isNew);
    EXPECT_EQ(story->extraB, 5);
    EXPECT_FALSE(box.AddStory(nullptr, world.taxes, 3, 0, "Opening", TStoryKind::General)->spinnable);
    EXPECT_FALSE(box.AddStory(world.ann->player, nullptr, 3, 0, "No issue", TStoryKind::General)->spinnable);
    // Three stories were added, with or without player and issue, and each took a number: 7, 8 and
    // 9.
    EXPECT_EQ(world.game.nextStoryNumber, 10);
    EXPECT_EQ(box.FindById("8")->headline, "Opening");
    // Ids are matched whole, so "80" does not find story 8.
    EXPECT_EQ(box.FindById("80"), nullptr);
    EXPECT_EQ(box.GetStory(-1), nullptr);
    EXPECT_EQ(box.GetStory(3), nullptr);
}

TEST_F(NewsTest, AgeingEndsEconomyStoriesAtOnce)
{
    Add(world.ann, 3, 0, "Economy", TStoryKind::Economy);
    Add(world.ann, 1);
    Add(world.bob, 2);
    // The economy story goes although it had 3 turns. The second falls from 1 to 0 and expires,
    // and Bob's falls from 2 to 1 and stays.
    box.AgeStories();
    ASSERT_EQ(box.Count(), 1);
    EXPECT_EQ(box.GetStory(0)->player, world.bob->player);
    EXPECT_EQ(box.GetStory(0)->turnsLeft, 1);
}

TEST(NewsStory, ExpiredOnceNoTurnIsLeft)
{
    TNewsStory story;
    for (const auto& [turnsLeft, expired] : {std::pair{1, false}, std::pair{0, true}, std::pair{-1, true}}) {
        story.turnsLeft = turnsLeft;
        EXPECT_EQ(expired, story.IsExpired()) << turnsLeft;
    }
}

TEST_F(NewsTest, SpinLimits)
{
    struct Case {
        TStoryKind kind;
        int spin;
        int clamped;
    };
        constexpr TStoryKind General = TStoryKind::General, Scandal = TStoryKind::Scandal;
    // Spin is held between -1 and 1, but a scandal cannot be spun upwards: its upper limit is 0,
    // so 1 and 4 both become 0.
    const Case cases[] = {{General, 5, 1},  {General, -3, -1}, {General, 1, 1}, {General, 0, 0},
                          {Scandal, 1, 0}, {Scandal, 4, 0},    {Scandal, -2, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(c.kind) << " spin " << c.spin);
        TNewsStory* story = Add(world.ann, 3, c.spin, "s", c.kind);
        // Stories pile up in the fixture's box over the loop, so the one just added is always the
        // last.
        box.ClampSpin(box.Count() - 1);
        EXPECT_EQ(story->spin, c.clamped);
    }
    // An index past the end is ignored.
    box.ClampSpin(99);
}

TEST_F(NewsTest, SortKeepsTopThreeThenDropsInitialHeadline)
{
    world.ann->spin_strength = 2.9;
    world.bob->spin_strength = 3.1;
    Add(world.ann, 2);                // 0
    Add(world.bob, 2);                // 1
    Add(nullptr, 2);                  // 2
    Add(world.ann, 5, 0, "Opening");  // 3
    Add(world.ann, 1);                // 4
    // The cut to three comes before the removal of the opening story, so story 0 is not brought
    // back to fill the gap and two remain.
    box.SortStories("Opening");
    EXPECT_EQ(Ids(), (std::vector<std::string>{"2", "1"})) << "top three 3, 2, 1; then the opening story goes";
    TNewsBox twin(&world.game);
    twin.AddStory(nullptr, nullptr, 3, 0, "Opening", TStoryKind::General);
    twin.AddStory(nullptr, nullptr, 3, 0, "Opening", TStoryKind::General);
    twin.SortStories("Opening");
    // Every story with the given headline is removed, not just the first.
    EXPECT_EQ(twin.Count(), 0);
    // This overload takes the headline from the game's settings. The two stories left both carry
    // the helper's default "Story", so the box ends up empty.
    world.game.settings.initialHeadline = "Story";
    box.SortStories(world.game);
    EXPECT_EQ(box.Count(), 0);
}

TEST_F(NewsTest, CopiesKeepIds)
{
    Add(world.ann, 3, 1, "First");
    Add(world.bob, 2, -1, "Second")->isNew = false;
    TNewsBox copy(&world.game);
    // An earlier story is put in to show that CopyFrom replaces the contents instead of appending.
    copy.AddStory(nullptr, nullptr, 1, 0, "old", TStoryKind::General);
    copy.CopyFrom(box);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.GetStory(1)->id, box.GetStory(1)->id);
    EXPECT_EQ(copy.GetStory(1)->headline, "Second");
    EXPECT_FALSE(copy.GetStory(1)->isNew);
    // The copies are separate objects with equal ids, so changing one box does not touch the
    // other.
    EXPECT_NE(copy.GetStory(1), box.GetStory(1));
    TNewsStory other("99");
    // Unlike CopyFrom, Assign leaves the target's own id alone and takes over the rest, here seen
    // in the impact.
    other.Assign(*box.GetStory(0));
    EXPECT_EQ(other.id, "99");
    EXPECT_EQ(other.GetImpact(), 3);
}

TEST_F(NewsTest, RoundTrips)
{
    TNewsBox empty(&world.game);
    TNewsBox emptyLoaded(&world.game);
    EXPECT_EQ(ExpectRoundTrip(empty, emptyLoaded,
                              [&](TNewsBox& b, const TStringList& l, int i) { return b.Load(l, i, &world.game); })
                  .Lines(),
              (std::vector<std::string>{"0"}));
    Add(world.bob, 3, -1, "Bob fumbles", TStoryKind::Scandal);
    box.AddStory(nullptr, nullptr, 1, 0, "Opening", TStoryKind::General);
    TNewsBox loaded(&world.game);
    const TStringList lines = ExpectRoundTrip(
        box, loaded, [&](TNewsBox& b, const TStringList& l, int i) { return b.Load(l, i, &world.game); });
    // One line for the count and twelve per story. The second story starts at index 13, so index
    // 15 is its third line, NULL because it has neither player nor issue.
    EXPECT_EQ(lines.Count(), 1 + 2 * 12);
    EXPECT_EQ(loaded.GetStory(0)->player, world.bob->player);
    EXPECT_EQ(loaded.GetStory(0)->issue, world.taxes);
    EXPECT_EQ(loaded.GetStory(1)->id, box.GetStory(1)->id);
    EXPECT_EQ(lines[15], "NULL");
}

// Builds an offer without players, which is enough for Describe. The flags go to the constructor
// in array order, the four given first and then the four asked for.
std::unique_ptr<TOffer> Offer(std::vector<int> given, int asked, std::array<bool, 8> flags)
{
    auto pips = std::make_unique<TNumberList<int>>();
    for (int value : given) pips->AddNumber(value);
    return std::make_unique<TOffer>(nullptr, nullptr, std::move(pips), asked, flags[0], flags[1], flags[2], flags[3],
                                    flags[4], flags[5], flags[6], flags[7]);
}

// The texts are compared to the space: the given side writes "10 PIPs" and puts an extra blank
// before its other parts, the asked side writes "5PIPs" and does not. "in return for" appears only
// when both sides have something.
TEST(Offer, Descriptions)
{
    constexpr bool y = true, n = false;
    struct Case {
        std::vector<int> given;
        int asked;
        std::array<bool, 8> flags;  // give pact, VP, endorsement, withdrawal; ask the same
        const char* text;
    };
    const Case cases[] = {
        {{10}, 0, {n, y, n, n, n, n, y, n}, "offer of 10 PIPs +  Vice-President in return for Endorsement"},
        {{}, 5, {n, n, n, n, n, n, n, n}, "request for 5PIPs"},
        {{}, 0, {n, n, n, n, n, y, n, n}, "request for Vice-President"},
        {{}, 0, {y, n, n, n, n, n, n, n}, "offer of  Non-Aggression Pact"},
        {{3, -3}, 0, {n, n, n, y, n, n, n, n}, "offer of  Withdrawal"},
        {{}, 0, {n, n, n, n, n, n, n, n}, ""},
        {{}, 2, {n, n, n, n, y, n, n, y}, "request for 2PIPs + Non-Aggression Pact + Withdrawal"},
        {{4, 4}, 0, {y, n, y, n, y, n, n, n}, "offer of 8 PIPs +  Non-Aggression Pact +  Endorsement in return for "
                                              "Non-Aggression Pact"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Offer(c.given, c.asked, c.flags)->Describe(), c.text);
    }
}

TEST(Offer, RoundTripInterleavesFlags)
{
    TTestWorld world;
    auto pips = std::make_unique<TNumberList<int>>();
    pips->Add(6, world.ann);
    pips->Add(2, world.cy);
    TOffer offer(world.ann, world.bob, std::move(pips), 3, true, false, false, true, false, true, false, false);
    offer.state = TOfferState::Refused;
    TOffer loaded;
    const TStringList lines = ExpectRoundTrip(offer, loaded, [&](TOffer& o, const TStringList& l, int i) {
        return o.Load(l, i, world.game.parties.get());
    });
    // The flags alternate between given and asked: pact 1 0, vice-president 0 1, endorsement 0 0,
    // withdrawal 1 0. Before them stand the PIP count 2, a number and a name for each entry, and
    // the 3 asked for.
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"Ann Able", "Bob Baker", "4", "0", "2", "6", "Ann Able", "2",
                                                       "Cy Cole", "3", "1", "0", "0", "1", "0", "0", "1", "0"}));
    EXPECT_EQ(loaded.from, world.ann);
    EXPECT_EQ(loaded.to, world.bob);
    // Load fills in the stored name as well as the pointer to the player.
    EXPECT_EQ(loaded.fromName, "Ann Able");
    EXPECT_EQ(loaded.PIPsOffered(), 8);
    EXPECT_TRUE(loaded.askVicePresident);
    TOffer empty(nullptr, nullptr, std::make_unique<TNumberList<int>>(), 0, false, false, false, false, false, false,
                 false, false);
    TStringList emptyLines;
    empty.Save(emptyLines);
    // Index 4 is the PIP count. Without entries or players the offer still takes 14 lines; the two
    // entries above add two lines each, which makes 18.
    EXPECT_EQ(emptyLines[4], "0");
    EXPECT_EQ(emptyLines.Count(), 14);
}

}  // namespace
