/**
 * @file A human player's courting of endorsers: PIPs offered and taken back (only those of the
 * screen's current opening), the one CP a turn, the candidates' standings in order, and no courting
 * of an endorser who has endorsed.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/endorser_offers.h"
#include "data/activities/endorsers.h"
#include "data/activities/hq.h"
#include "data/entities/relations.h"
#include "engine/endorser_work.h"
#include "support/recording_sink.h"
#include "support/test_world.h"

namespace {

// Two endorsers, Union and Paper, with each PIP worth 5 points of score, face a test world in
// which Ann starts with 3 PIPs and 10 CPs. The tests pass most orders through Did, which unpacks
// the result and keeps the notices that LastMessage then reads. Orders report by return value
// alone, so after each test the recording sink must still be empty.
class EndorserWork : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order of this list fixes the indexes: Union becomes 0 and Paper 1, which the two Get
        // calls below rely on.
        std::vector<std::unique_ptr<TEndorser>> list;
        for (const char* name : {"Union", "Paper"}) {
            auto endorser = std::make_unique<TEndorser>();
            endorser->id = endorser->name = name;
            endorser->pp_effect = 5;
            list.push_back(std::move(endorser));
        }
        // The endorsers box has to exist first, because each player's offer box is built on its
        // raw pointer.
        game().endorsers = std::make_unique<TEndorsersBox>(std::move(list), &game());
        for (const auto& player : game().players)
            player->endorserOffers = std::make_unique<EndorserOfferBox>(game().endorsers.get());
        union_ = game().endorsers->Get(0);
        paper = game().endorsers->Get(1);
        // PIPs are kept in relations by leader, and a leader's entry for herself is her own stock.
        // Pips reads the same entry.
        world.ann->relations->AddPIPs(world.ann, 3);
        ann().headquarters->cpsTotal = 10;
    }
    TGameXml& game() { return world.game; }
    TPlayer& ann() { return *world.ann->player; }
    int Pips() const { return world.ann->relations->GetPIPs(world.ann); }
    /** The order's result; what it told the player is kept for LastMessage. */
    bool Did(const TWorkResult<bool>& order)
    {
        // Each order replaces the notices of the one before, so LastMessage speaks only of the
        // latest order that went through Did.
        told = order.notices;
        return order.result;
    }
    std::string LastMessage() const { return told.empty() ? std::string() : told.back(); }
    // The orders tell the player through what they return, never through a message box of their own.
    void TearDown() override { EXPECT_TRUE(sink->messages.empty()); }

    TTestWorld world;
    // Both pointers are borrowed: the game's endorsers box owns the endorsers.
    TEndorser* union_ = nullptr;
    TEndorser* paper = nullptr;
    std::vector<std::string> told;
    TScopedRecordingSink sink;
};

}  // namespace

TEST_F(EndorserWork, AnEndorserWhoHasEndorsedIsCourtedNoMore)
{
    const struct {
        const char* name;
        TPlayer* endorsed;
        bool courted;
        std::vector<std::string> messages;
    } cases[] = {
        {"still free", nullptr, true, {}},
        {"has endorsed a rival", world.bob->player, false, {"This endorser has already endorsed someone!"}},
        {"has endorsed the player", world.ann->player, false, {"This endorser has already endorsed someone!"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        union_->endorsedPlayer = c.endorsed;
        // No player is passed in, so an endorsement of Ann herself blocks courting just as one of
        // a rival does.
        const TWorkResult<bool> courted = MayCourtEndorser(*union_);
        EXPECT_EQ(courted.result, c.courted);
        EXPECT_EQ(courted.notices, c.messages);
    }
}

TEST_F(EndorserWork, PipsRaiseTheScoreAtOnceAndOnlyThisOpeningsComeBack)
{
    // These are assertions because all the sums below need both PIPs placed: a score of 2 x 5 = 10
    // and 3 - 2 = 1 PIP left.
    ASSERT_TRUE(Did(OfferEndorserPip(ann(), *union_)));
    ASSERT_TRUE(Did(OfferEndorserPip(ann(), *union_)));
    EXPECT_EQ(EndorserScore(ann(), *union_), 10) << "2 PIPs with an effect of 5";
    EXPECT_EQ(OfferedEndorserPips(*world.ann, *union_), 2);
    EXPECT_EQ(Pips(), 1);
    ASSERT_EQ(union_->offers.size(), 1u) << "one offer on the endorser, holding both PIPs";

    // Taken back within the opening: both, then nothing is left to take.
    EXPECT_TRUE(Did(TakeBackEndorserPip(ann(), *union_, 2)));
    // The last argument is the number of PIPs offered in this opening that can still come back.
    // The caller counts it down: 2, then 1, then 0.
    EXPECT_TRUE(Did(TakeBackEndorserPip(ann(), *union_, 1)));
    EXPECT_EQ(EndorserScore(ann(), *union_), 0);
    EXPECT_EQ(Pips(), 3);
    // With a count of 0 the order is refused, and what the offer still holds picks the message.
    // Here it holds nothing, so there are none to remove; Paper below still holds one and gets the
    // other message.
    EXPECT_FALSE(Did(TakeBackEndorserPip(ann(), *union_, 0)));
    EXPECT_EQ(LastMessage(), "No PIPs to remove!");
    EXPECT_EQ(union_->offers.size(), 1u) << "the empty offer stays";

    // PIPs offered in an earlier opening stay, whatever was offered to another endorser since.
    OfferEndorserPip(ann(), *paper);
    EXPECT_FALSE(Did(TakeBackEndorserPip(ann(), *paper, 0)));
    EXPECT_EQ(LastMessage(), "Can't remove PIPs offered to this endorser!");
    EXPECT_EQ(OfferedEndorserPips(*world.ann, *paper), 1);

    // One of the 3 PIPs is with Paper, so this takes away the remaining 2 and leaves the stock at
    // exactly 0.
    world.ann->relations->AddPIPs(world.ann, -Pips());
    EXPECT_FALSE(Did(OfferEndorserPip(ann(), *union_)));
    EXPECT_EQ(LastMessage(), "No PIPs left!");
}

TEST_F(EndorserWork, OneCpATurnPerEndorserCanBeBookedAndTakenBack)
{
    EXPECT_TRUE(Did(BookEndorserCp(ann(), *union_)));
    // Nine CPs are still free at this point, so the refusal comes from the limit of one per
    // endorser and not from a lack of points.
    EXPECT_FALSE(Did(BookEndorserCp(ann(), *union_)));
    EXPECT_EQ(LastMessage(), "You have reached the maximum number of CPs you can offer this endorser per turn!");
    EXPECT_EQ(ann().headquarters->GetRemainingCPs(), 9);
    // Returning a CP gives a plain bool without notices, so it is checked without Did.
    EXPECT_TRUE(ReturnEndorserCp(ann(), *union_));
    EXPECT_EQ(ann().headquarters->GetRemainingCPs(), 10);
    EXPECT_FALSE(ReturnEndorserCp(ann(), *union_)) << "none booked";
    EXPECT_TRUE(Did(BookEndorserCp(ann(), *union_))) << "booked again after being taken back";
    EXPECT_EQ(EndorserInfluenceCps(ann(), *union_), 1);

    // All 10 CPs count as used. Paper has had no CP this turn, so the limit per endorser cannot be
    // the reason for the refusal.
    ann().headquarters->cpsUsed = 10;
    EXPECT_FALSE(Did(BookEndorserCp(ann(), *paper)));
    EXPECT_EQ(LastMessage(), "Not enough CPs!");
}

TEST_F(EndorserWork, StandingsPutTheHighestScoreFirst)
{
    // Ann and Cy tie on 5 so that the test pins the order of equals as well as the leader.
    world.ann->player->endorserOffers->SetProgress(union_, 5);
    world.cy->player->endorserOffers->SetProgress(union_, 5);
    world.bob->player->endorserOffers->SetProgress(union_, 7);
    const std::vector<TEndorserStanding> standings = EndorserStandings(game(), *union_);
    ASSERT_EQ(standings.size(), 3u);
    // The list sort's exchanges leave the two fives in reverse order behind the seven.
    EXPECT_EQ(standings[0].leader, world.bob);
    EXPECT_EQ(standings[1].leader, world.cy);
    EXPECT_EQ(standings[2].leader, world.ann);
    // Bob led with 7, but without an offer box he scores -1 and drops to the last place; he is
    // still listed.
    world.bob->player->endorserOffers.reset();
    EXPECT_EQ(EndorserStandings(game(), *union_).back().score, -1) << "a player without dealings scores -1";
}

TEST_F(EndorserWork, OnlyOffersRaiseAScoreAtTheCap)
{
    struct Case {
        const char* name;
        int score;
        bool atCap;
    };
    // The scores are written relative to the cap, so the rows keep their meaning if its value
    // changes. Reaching the cap exactly already counts as being at it.
    const Case cases[] = {
        {"no score yet", -1, false},
        {"one below the cap", EndorserStandingCap - 1, false},
        {"at the cap", EndorserStandingCap, true},
        {"past it with offers", EndorserStandingCap + 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ann().endorserOffers->SetProgress(union_, c.score);
        EXPECT_EQ(EndorserScoreAtCap(ann(), *union_), c.atCap);
    }
    ann().endorserOffers.reset();
    EXPECT_FALSE(EndorserScoreAtCap(ann(), *union_)) << "a player without dealings has no score";
}

TEST_F(EndorserWork, AnEndorsementsEffectIsEstimatedForTheViewedUnitOrTheFirstItAffects)
{
    // In N2 the weights are taxes 0.4, health 1.2, honesty 2.6 (average 1.4); South keeps 1 throughout.
    world.n2->issues->FindIssue("taxes")->weight = 0.4;
    world.n2->issues->FindIssue("health")->weight = 1.2;
    world.n2->issues->FindIssue("honesty")->weight = 2.6;
    // This issue is added to the game, while the profile of N2 has no entry for it. The last row
    // uses it to show that the momentum is then 0.
    TIssue* unheard = world.AddGameIssue("defence", TIssueType::Attribute);
    TEndorser& e = *union_;
    e.monetary_bonus = 2500.0;
    e.crusader = true;
    e.unitsAffected.Add("N2");
    e.unitsAffected.Add("South");
    e.momentum.Add(5, world.n2);
    e.momentum.Add(4, world.south);
    e.footsoldiers.Add(5, world.n2);
    e.footsoldierChance.Add(30, world.n2);
    struct Case {
        const char* name;
        TIssue* issue;
        TPoliticalUnit* viewed;
        const TPoliticalUnit* unit;
        int momentum;
        double groundOps;
    };
    // Momentum is the endorser's figure for the unit times the issue's weight there: in N2 5 x 0.4
    // = 2, 5 x 1.2 = 6 and, with no issue, 5 x 1.4 = 7; in South 4 x 1 = 4. Ground operations are
    // the footsoldiers times their chance: 5 x 30 % = 1.5 in N2, and 0 in South, which has none.
    const Case cases[] = {
        {"the viewed unit, weighted by the issue", world.taxes, world.n2, world.n2, 2, 1.5},
        {"a heavier issue", world.health, world.n2, world.n2, 6, 1.5},
        {"a general endorser: the average weight", nullptr, world.n2, world.n2, 7, 1.5},
        {"another affected unit", world.taxes, world.south, world.south, 4, 0.0},
        {"a unit it does not affect: its first", world.taxes, world.n1, world.n2, 2, 1.5},
        {"nothing viewed: its first", world.taxes, nullptr, world.n2, 2, 1.5},
        {"an issue the unit's profile lacks", unheard, world.n2, world.n2, 0, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e.issue = c.issue;
        const TEndorsementEffect effect = EndorsementEffect(game(), e, c.viewed);
        EXPECT_EQ(effect.unit, c.unit);
        EXPECT_EQ(effect.momentum, c.momentum);
        EXPECT_DOUBLE_EQ(effect.groundOps, c.groundOps);
        EXPECT_DOUBLE_EQ(effect.money, 2500.0) << "the money does not depend on the unit";
        EXPECT_TRUE(effect.potentialSurrogate);
    }
    // Momentum in N1 alone is not enough: Paper lists no affected unit, so no unit is chosen and
    // this 5 is never counted.
    paper->momentum.Add(5, world.n1);
    const TEndorsementEffect nowhere = EndorsementEffect(game(), *paper, world.n1);
    EXPECT_EQ(nowhere.unit, nullptr) << "an endorser that affects no unit has no regional parts";
    EXPECT_EQ(nowhere.momentum, 0);
    EXPECT_FALSE(nowhere.potentialSurrogate);
}
