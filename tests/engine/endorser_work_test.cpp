/**
 * @file A human player's courting of endorsers: PIPs offered and taken back (only those of the
 * screen's current opening), the one CP a turn, and the candidates' standings in order.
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

class EndorserWork : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<std::unique_ptr<TEndorser>> list;
        for (const char* name : {"Union", "Paper"}) {
            auto endorser = std::make_unique<TEndorser>();
            endorser->id = endorser->name = name;
            endorser->pp_effect = 5;
            list.push_back(std::move(endorser));
        }
        game().endorsers = std::make_unique<TEndorsersBox>(std::move(list), &game());
        for (const auto& player : game().players)
            player->endorserOffers = std::make_unique<EndorserOfferBox>(game().endorsers.get());
        union_ = game().endorsers->Get(0);
        paper = game().endorsers->Get(1);
        world.ann->relations->AddPIPs(world.ann, 3);
        ann().headquarters->cpsTotal = 10;
    }
    TGameXml& game() { return world.game; }
    TPlayer& ann() { return *world.ann->player; }
    int Pips() const { return world.ann->relations->GetPIPs(world.ann); }
    std::string LastMessage() const { return sink->messages.empty() ? std::string() : sink->messages.back().text; }

    TTestWorld world;
    TEndorser* union_ = nullptr;
    TEndorser* paper = nullptr;
    TScopedRecordingSink sink;
};

}  // namespace

TEST_F(EndorserWork, PipsRaiseTheScoreAtOnceAndOnlyThisOpeningsComeBack)
{
    ASSERT_TRUE(OfferEndorserPip(ann(), *union_));
    ASSERT_TRUE(OfferEndorserPip(ann(), *union_));
    EXPECT_EQ(EndorserScore(ann(), *union_), 10) << "2 PIPs with an effect of 5";
    EXPECT_EQ(OfferedEndorserPips(*world.ann, *union_), 2);
    EXPECT_EQ(Pips(), 1);
    ASSERT_EQ(union_->offers.size(), 1u) << "one offer on the endorser, holding both PIPs";

    // Taken back within the opening: both, then nothing is left to take.
    EXPECT_TRUE(TakeBackEndorserPip(ann(), *union_, 2));
    EXPECT_TRUE(TakeBackEndorserPip(ann(), *union_, 1));
    EXPECT_EQ(EndorserScore(ann(), *union_), 0);
    EXPECT_EQ(Pips(), 3);
    EXPECT_FALSE(TakeBackEndorserPip(ann(), *union_, 0));
    EXPECT_EQ(LastMessage(), "No PIPs to remove!");
    EXPECT_EQ(union_->offers.size(), 1u) << "the empty offer stays";

    // PIPs offered in an earlier opening stay, whatever was offered to another endorser since.
    OfferEndorserPip(ann(), *paper);
    EXPECT_FALSE(TakeBackEndorserPip(ann(), *paper, 0));
    EXPECT_EQ(LastMessage(), "Can't remove PIPs offered to this endorser!");
    EXPECT_EQ(OfferedEndorserPips(*world.ann, *paper), 1);

    world.ann->relations->AddPIPs(world.ann, -Pips());
    EXPECT_FALSE(OfferEndorserPip(ann(), *union_));
    EXPECT_EQ(LastMessage(), "No PIPs left!");
}

TEST_F(EndorserWork, OneCpATurnPerEndorserCanBeBookedAndTakenBack)
{
    EXPECT_TRUE(BookEndorserCp(ann(), *union_));
    EXPECT_FALSE(BookEndorserCp(ann(), *union_));
    EXPECT_EQ(LastMessage(), "You have reached the maximum number of CPs you can offer this endorser per turn!");
    EXPECT_EQ(ann().headquarters->GetRemainingCPs(), 9);
    EXPECT_TRUE(ReturnEndorserCp(ann(), *union_));
    EXPECT_EQ(ann().headquarters->GetRemainingCPs(), 10);
    EXPECT_FALSE(ReturnEndorserCp(ann(), *union_)) << "none booked";
    EXPECT_TRUE(BookEndorserCp(ann(), *union_)) << "booked again after being taken back";
    EXPECT_EQ(EndorserInfluenceCps(ann(), *union_), 1);

    ann().headquarters->cpsUsed = 10;
    sink->messages.clear();
    EXPECT_FALSE(BookEndorserCp(ann(), *paper));
    EXPECT_EQ(LastMessage(), "Not enough CPs!");
}

TEST_F(EndorserWork, StandingsPutTheHighestScoreFirst)
{
    world.ann->player->endorserOffers->SetProgress(union_, 5);
    world.cy->player->endorserOffers->SetProgress(union_, 5);
    world.bob->player->endorserOffers->SetProgress(union_, 7);
    const std::vector<TEndorserStanding> standings = EndorserStandings(game(), *union_);
    ASSERT_EQ(standings.size(), 3u);
    // The list sort's exchanges leave the two fives in reverse order behind the seven.
    EXPECT_EQ(standings[0].leader, world.bob);
    EXPECT_EQ(standings[1].leader, world.cy);
    EXPECT_EQ(standings[2].leader, world.ann);
    world.bob->player->endorserOffers.reset();
    EXPECT_EQ(EndorserStandings(game(), *union_).back().score, -1) << "a player without dealings scores -1";
}
