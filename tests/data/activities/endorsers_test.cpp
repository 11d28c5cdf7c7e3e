/** @file Endorsers, their states and availability, PIP offers and the players' offer boxes. */
#include <gtest/gtest.h>

#include "data/activities/endorser_offers.h"
#include "data/activities/endorsers.h"
#include "platform/date_time.h"
#include "support/saved_lines_check.h"
#include "support/test_world.h"

namespace {

// Checks which endorsers are available, how their status and offers change, and how the boxes that
// hold them are saved and loaded. The fixture puts four endorsers into the game of a test world,
// differing in start date and in being national or regional, and the tests reach them through the
// box by index or id. An EndorserOfferBox is built from that box and keeps its own tallies per
// endorser. Loading needs the same world, because saved ids and names are resolved back to its
// objects.
class EndorsersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current date is set before the availability tests read it; the start dates below are
        // chosen relative to it.
        world.game.currentDate = today;
        std::vector<std::unique_ptr<TEndorser>> list;
        list.push_back(Make("union", false, {"N1", "North"}, 0));
        list.push_back(Make("paper", true, {"Nation", "North"}, 0));
        // Starting today already counts as started, while the next endorser, starting a day later,
        // stays hidden until the date moves on.
        list.push_back(Make("mayor", false, {"North"}, today));
        list.push_back(Make("later", false, {"North"}, today + 1));
        world.game.endorsers = std::make_unique<TEndorsersBox>(std::move(list), &world.game);
        box = world.game.endorsers.get();
    }

    // The three lists pair a number with a unit of the world, N1 first and North second, so index
    // 1 means North in the checks. The start date is set afterwards because the constructor does
    // not take it.
    std::unique_ptr<TEndorser> Make(const std::string& id, bool national, std::vector<std::string> units,
                                    TDateTime start)
    {
        TNumberList<int> momentum, footsoldiers, chance;
        momentum.Add(3, world.n1);
        momentum.Add(1, world.north);
        footsoldiers.Add(10, world.n1);
        footsoldiers.Add(5, world.north);
        chance.Add(50, world.n1);
        chance.Add(25, world.north);
        auto endorser = std::make_unique<TEndorser>(id, world.taxes, 6, 1500, "The " + id, true, today + 30, 5,
                                                    "About " + id, national, TStringList(std::move(units)), momentum,
                                                    footsoldiers, chance);
        endorser->startDate = start;
        return endorser;
    }

    // The list carries its objects untyped, so the cast holds only for lists filled with
    // endorsers, as the two availability calls do.
    static std::vector<std::string> Ids(const TNumberList<int>& list)
    {
        std::vector<std::string> ids;
        for (int k = 0; k < list.Count; ++k) ids.push_back(static_cast<TEndorser*>(list.GetObject(k))->id);
        return ids;
    }

    TTestWorld world;
    TDateTime today = EncodeDate(2010, 9, 7);
    // Points into the box owned by the game, so it is valid only while world.game.endorsers is not
    // replaced.
    TEndorsersBox* box = nullptr;
};

TEST_F(EndorsersTest, AvailabilityByStartDateAndRegion)
{
    TNumberList<int> national;
    box->GetAvailable(&national);
    EXPECT_EQ(Ids(national), (std::vector<std::string>{"union", "paper", "mayor"}));
    EXPECT_EQ(national.GetNumber(2), 2) << "the number is the endorser's index";
    TNumberList<int> north;
    // "paper" also lists North, but being national keeps it out of the regional result; "later"
    // has not started yet.
    box->GetAvailableInUnit("North", &north);
    EXPECT_EQ(Ids(north), (std::vector<std::string>{"union", "mayor"})) << "a national endorser is never regional";
    world.game.currentDate = today + 1;
    TNumberList<int> tomorrow;
    box->GetAvailableInUnit("North", &tomorrow);
    EXPECT_EQ(Ids(tomorrow), (std::vector<std::string>{"union", "mayor", "later"}));
    // A null list is accepted and simply receives nothing.
    box->GetAvailable(nullptr);
}

TEST_F(EndorsersTest, StatusAndTexts)
{
    TEndorser* endorser = box->Get(0);
    // The total is the sum over the units: 10 for N1 and 5 for North.
    EXPECT_EQ(endorser->totalFootsoldiers, 15);
    // Deciding records only a favoured player. Endorsing sets both the favoured and the endorsed
    // player, and reopening with null clears the favoured one.
    endorser->SetStatus(TEndorserStatus::Decided, world.ann->player);
    EXPECT_FALSE(endorser->HasEndorsed());
    EXPECT_EQ(endorser->favouredPlayer, world.ann->player);
    endorser->SetStatus(TEndorserStatus::Endorsed, world.bob->player);
    EXPECT_TRUE(endorser->HasEndorsed());
    EXPECT_EQ(endorser->endorsedPlayer, world.bob->player);
    EXPECT_EQ(endorser->favouredPlayer, world.bob->player);
    endorser->SetStatus(TEndorserStatus::Open, nullptr);
    EXPECT_EQ(endorser->favouredPlayer, nullptr);
    const char* texts[] = {"open", "leaning", "decided", "endorsed", "error"};
    // The loop runs one past the last status on purpose: 4 and, below, -1 must give "error"
    // instead of reading outside the texts.
    for (int status = 0; status <= 4; ++status)
        EXPECT_EQ(TEndorser::GetStatusText(static_cast<TEndorserStatus>(status)), texts[status]);
    EXPECT_EQ(TEndorser::GetStatusText(static_cast<TEndorserStatus>(-1)), "error");
    EXPECT_EQ(endorser->IndexOfOffer(world.ann), -1);
    EXPECT_TRUE(endorser->AffectsUnit("N1"));
    EXPECT_FALSE(endorser->AffectsUnit("n1"));
    EXPECT_EQ(box->FindById("mayor"), box->Get(2));
    EXPECT_EQ(box->Get(4), nullptr);
}

TEST_F(EndorsersTest, OfferBoxChangesAndReset)
{
    EndorserOfferBox offers(box);
    TEndorser* endorser = box->Get(1);
    // A PIP adds the effect passed in, here 5, to the progress: three give 15, and taking one back
    // leaves 2 PIPs and 10.
    for (int k = 0; k < 3; ++k) offers.ChangeOffer(endorser, true, endorser->pp_effect);
    EXPECT_EQ(offers.GetPIPsOffered(endorser), 3);
    EXPECT_EQ(offers.GetProgress(endorser), 15);
    offers.ChangeOffer(endorser, false, endorser->pp_effect);
    EXPECT_EQ(offers.GetPIPsOffered(endorser), 2);
    EXPECT_EQ(offers.GetProgress(endorser), 10);
    // Taking back from an endorser with no PIPs changes neither tally, so progress cannot fall to
    // -5.
    offers.ChangeOffer(box->Get(0), false, 5);
    EXPECT_EQ(offers.GetPIPsOffered(box->Get(0)), 0);
    EXPECT_EQ(offers.GetProgress(box->Get(0)), 0);
    // One step up and two down would make -1; the count stops at 0.
    offers.ChangeInfluenceCPs(endorser, true);
    offers.ChangeInfluenceCPs(endorser, false);
    offers.ChangeInfluenceCPs(endorser, false);
    EXPECT_EQ(offers.GetInfluenceCPs(endorser), 0);
    offers.SetInfluenceCPs(endorser, 4);
    EXPECT_EQ(offers.GetInfluenceCPs(endorser), 4);
    // An endorser the box has no entry for gives -1, which keeps it apart from a known one with 0.
    TEndorser stranger;
    EXPECT_EQ(offers.GetInfluenceCPs(&stranger), -1);
    offers.Reset(box);
    EXPECT_EQ(offers.GetPIPsOffered(endorser), 0);
    EXPECT_EQ(offers.GetProgress(endorser), 0);
    EXPECT_EQ(offers.GetInfluenceCPs(endorser), 0);
    // Reset keeps an entry for each of the four endorsers and zeroes the tallies, so look-ups
    // still find them.
    EXPECT_EQ(offers.progress.Count, 4);
}

TEST_F(EndorsersTest, OfferBoxRoundTripKeysByEndorserId)
{
    EndorserOfferBox offers(box);
    offers.ChangeOffer(box->Get(2), true, 25);
    offers.SetInfluenceCPs(box->Get(3), 2);
    // The loaded box starts without endorsers; Load gets the game so that the saved ids can be
    // matched to them.
    EndorserOfferBox loaded;
    ExpectRoundTrip(offers, loaded,
                    [&](EndorserOfferBox& b, const TStringList& l, int i) { return b.Load(l, i, &world.game); });
    EXPECT_EQ(loaded.GetProgress(box->Get(2)), 25);
    EXPECT_EQ(loaded.GetInfluenceCPs(box->Get(3)), 2);
}

TEST_F(EndorsersTest, OfferWithoutCandidateIsNullThenZero)
{
    TEndorsementOffer offer(nullptr, box->Get(0), std::make_unique<TNumberList<int>>());
    // The offer does hold 3 PIPs, yet without a candidate Save writes them off as a count of 0.
    // Load takes those two lines, returns 2 as the next index and creates an empty list, so pips
    // can be read without a null check.
    offer.pips->Add(3, world.ann);
    TStringList lines;
    offer.Save(lines);
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"NULL", "0"}));
    TEndorsementOffer loaded;
    EXPECT_EQ(loaded.Load(lines, 0, box->Get(0), world.game.parties.get()), 2);
    EXPECT_EQ(loaded.candidate, nullptr);
    ASSERT_NE(loaded.pips, nullptr);
    EXPECT_EQ(loaded.pips->Count, 0);
}

TEST_F(EndorsersTest, BoxRoundTripKeepsOffersDatesAndUnits)
{
    TEndorser* endorser = box->Get(0);
    endorser->SetStatus(TEndorserStatus::Endorsed, world.bob->player);
    endorser->crusader = true;
    // Three quarters of a day are added so that the check below can show the time of day being
    // dropped on saving.
    endorser->startDate = today + 0.75;
    auto pips = std::make_unique<TNumberList<int>>();
    pips->Add(2, world.ann);
    pips->Add(1, world.cy);
    // The endorser owns its offers, and the offer owns the PIP list moved into it.
    endorser->offers.push_back(
        std::make_unique<TEndorsementOffer>(world.ann, endorser, std::move(pips)));
    TEndorsersBox loaded(nullptr);
    const TStringList lines = ExpectRoundTrip(*box, loaded, [&](TEndorsersBox& b, const TStringList& l, int i) {
        return b.Load(l, i, world.game.parties.get(), &world.game);
    });
    ASSERT_EQ(loaded.GetCount(), 4);
    const TEndorser* copy = loaded.Get(0);
    EXPECT_EQ(copy->endorsedPlayer, world.bob->player);
    EXPECT_EQ(copy->issue, world.taxes);
    EXPECT_DOUBLE_EQ(copy->startDate, today) << "dates are kept to the day";
    EXPECT_DOUBLE_EQ(copy->monetary_bonus, 1500);
    EXPECT_EQ(copy->footsoldierChance.GetObject(1), world.north);
    ASSERT_EQ(copy->offers.size(), 1u);
    // The offer must point at the loaded endorser, not at the one it was saved from; players,
    // issue and units are instead the world's own objects.
    EXPECT_EQ(copy->offers[0]->endorser, copy);
    EXPECT_EQ(copy->offers[0]->pips->GetObject(1), world.cy);
    EXPECT_EQ(copy->IndexOfOffer(world.ann), 0);
    EXPECT_EQ(lines[17], "taxes") << "the issue is saved by its id";
}

}  // namespace
