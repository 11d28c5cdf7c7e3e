/**
 * @file A human player's answers at the start of a turn (coalitions, deals, its own offers) and whether
 * anybody can still move.
 */
#include <memory>

#include <gtest/gtest.h>

#include "data/activities/offer.h"
#include "data/entities/relations.h"
#include "engine/turn_answers.h"
#include "support/test_world.h"

// Checks who can still move and how a player's answers settle coalition offers, withdrawals and
// deals. A coalition offer and the response to it are kept with the party that made the offer,
// while membership is recorded by both leaders, so the tests look at both sides after an answer.
// Deals sit in the offering leader's own list, where they are first answered and then settled or
// dropped. Each table row gets a fresh world, so no earlier answer carries over.
TEST(TurnAnswers, WhoCanStillMove)
{
    const struct {
        const char* what;
        TController controller;
        bool remote, outOfRace, takeOver, fastForward;
        bool expected;
    } cases[] = {
        {"a local human", TController::Human, false, false, false, false, true},
        {"a remote human who is not the current player", TController::Human, true, false, false, false, false},
        {"a computer waiting to be taken over", TController::Computer, false, false, true, false, true},
        {"a computer fast-forwarding", TController::Computer, false, false, false, true, true},
        {"a plain computer", TController::Computer, false, false, false, false, false},
        {"a human out of the race", TController::Human, false, true, false, false, false},
    };
    for (const auto& c : cases) {
        TTestWorld world;
        // A plain computer cannot move, so with everybody made one first the result depends on cy
        // alone.
        for (const auto& player : world.game.players) player->controller = TController::Computer;
        TPlayer& p = *world.cy->player;
        p.controller = c.controller;
        p.remote = c.remote;
        p.outOfRace = c.outOfRace;
        p.takeOver = c.takeOver;
        p.fastForward = c.fastForward;
        // The current player has to be somebody other than cy, because being current lets even a
        // remote human move.
        world.game.currentPlayer = world.ann->player;
        EXPECT_EQ(AnyPlayerCanMove(world.game), c.expected) << c.what;
    }
    TTestWorld world;
    world.game.currentPlayer = world.ann->player;
    world.ann->player->remote = true;
    world.cy->player->controller = world.bob->player->controller = TController::Computer;
    EXPECT_TRUE(AnyPlayerCanMove(world.game)) << "the current player moves even when remote";
}

TEST(TurnAnswers, ACoalitionOfferAnswered)
{
    const struct {
        TCoalitionAnswer answer;
        bool formed;
        int response;
    } cases[] = {
        {TCoalitionAnswer::Accepted, true, 1},
        {TCoalitionAnswer::Declined, false, 2},
        {TCoalitionAnswer::AlreadyInCoalition, false, 0},
    };
    for (const auto& c : cases) {
        TTestWorld world;
        TPlayer& me = *world.ann->player;
        TPlayer& from = *world.bob->player;
        world.bob->relations->SetCoalitionOffer(&me, 1);
        world.cy->relations->SetCoalitionOffer(&me, 1);
        EXPECT_EQ(CoalitionNewsFrom(from, me), TCoalitionNews::Offered);
        // The last argument leaves out the party being answered, so only cy remains. The later
        // call with nullptr leaves nobody out: bob is missing there because his offer is closed.
        EXPECT_EQ(OpenCoalitionOffers(world.game, me, &from), std::vector<TPlayer*>{world.cy->player});

        AnswerCoalitionOffer(me, from, c.answer);
        EXPECT_EQ(CoalitionNewsFrom(from, me), TCoalitionNews::None);
        // The party that offered reads the outcome here: 1 for accepted, 2 for declined, 0 when
        // the asked party was already in a coalition.
        EXPECT_EQ(world.bob->relations->GetCoalitionResponse(&me), c.response);
        EXPECT_EQ(world.bob->relations->IsInCoalition(&me), c.formed);
        EXPECT_EQ(world.ann->relations->IsInCoalition(&from), c.formed);
        EXPECT_EQ(OpenCoalitionOffers(world.game, me, nullptr), std::vector<TPlayer*>{world.cy->player});
    }
}

TEST(TurnAnswers, APartyInACoalitionRefusesAnotherOfferWithoutBeingAsked)
{
    const struct {
        const char* what;
        bool allied;
        bool refused;
    } cases[] = {
        {"in a coalition already", true, true},
        {"in none", false, false},
    };
    for (const auto& c : cases) {
        TTestWorld world;
        TPlayer& me = *world.ann->player;
        TPlayer& from = *world.bob->player;
        if (c.allied) {
            world.ann->relations->SetInCoalition(world.cy->player, true);
            world.cy->relations->SetInCoalition(&me, true);
        }
        world.bob->relations->SetCoalitionOffer(&me, 1);
        // A 2 put in beforehand tells the outcomes apart: a refusal writes 0 over it, while an
        // offer left open keeps it.
        world.bob->relations->SetCoalitionResponse(&me, 2);

        EXPECT_EQ(RefuseCoalitionOfferWhenAllied(me, from), c.refused) << c.what;
        // A refused offer is closed with the refusal; an open one waits for the player's answer.
        EXPECT_EQ(CoalitionNewsFrom(from, me), c.refused ? TCoalitionNews::None : TCoalitionNews::Offered) << c.what;
        EXPECT_EQ(world.bob->relations->GetCoalitionResponse(&me), c.refused ? 0 : 2) << c.what;
        EXPECT_FALSE(world.bob->relations->IsInCoalition(&me)) << c.what;
        EXPECT_EQ(world.ann->relations->IsInCoalition(world.cy->player), c.allied) << c.what;
    }
}

TEST(TurnAnswers, AWithdrawalFromACoalitionEndsItOnBothSides)
{
    TTestWorld world;
    TPlayer& me = *world.ann->player;
    TPlayer& from = *world.bob->player;
    world.bob->relations->SetInCoalition(&me, true);
    world.ann->relations->SetInCoalition(&from, true);
    // An offer of -1 marks a withdrawal, where 1 is a proposal. Membership still stands on both
    // sides until the other party acknowledges it.
    world.bob->relations->SetCoalitionOffer(&me, -1);
    EXPECT_EQ(CoalitionNewsFrom(from, me), TCoalitionNews::Withdrawn);
    AcknowledgeCoalitionWithdrawal(me, from);
    EXPECT_EQ(CoalitionNewsFrom(from, me), TCoalitionNews::None);
    EXPECT_FALSE(world.bob->relations->IsInCoalition(&me));
    EXPECT_FALSE(world.ann->relations->IsInCoalition(&from));
    // The 3 stands for an acknowledged withdrawal and is distinct from the 0, 1 and 2 that answer
    // an offer.
    EXPECT_EQ(world.bob->relations->GetCoalitionResponse(&me), 3);
}

namespace {

// Puts an unanswered offer straight into the offering leader's list, which owns it. The offer
// itself is on the heap, so the reference stays good while the list grows and ends when the offer
// is removed. The stake is not taken off the leader's PIPs here.
TOffer& Offer(TLeader* from, TLeader* to, int stakedPips)
{
    auto staked = std::make_unique<TNumberList<int>>();
    if (stakedPips) staked->Add(stakedPips, to);
    from->relations->offers.push_back(std::make_unique<TOffer>(from, to, std::move(staked), 0, false, false, false,
                                                               false, false, false, false, false));
    return *from->relations->offers.back();
}

}  // namespace

TEST(TurnAnswers, OwnOffersAreSettledAndTheStakeOfAnUnansweredOneComesBack)
{
    TTestWorld world;
    TLeader* ann = world.ann;
    TLeader* bob = world.bob;
    // Read before any offer exists. The helper takes no stake off, so the returned 12 shows as a
    // plain gain; if the rejected 7 came back too, the total would be before + 19.
    const int before = ann->relations->GetPIPs(bob);
    AnswerOffer(Offer(ann, bob, 5), true);
    AnswerOffer(Offer(ann, bob, 7), false);
    Offer(ann, bob, 12);
    const std::vector<TOfferResult> results = SettleOwnOffers(*ann->player);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].kind, TOfferResult::Accepted);
    EXPECT_EQ(results[1].kind, TOfferResult::Rejected);
    EXPECT_EQ(results[2].kind, TOfferResult::NotConsidered);
    EXPECT_EQ(results[2].from, ann->lastname);
    EXPECT_EQ(ann->relations->GetPIPs(bob), before + 12) << "only the unanswered stake comes back";
    EXPECT_TRUE(ann->relations->offers.empty());
}

TEST(TurnAnswers, OffersToThePlayerAndTheTurnedDownOnesDropped)
{
    TTestWorld world;
    TOffer& toAnn = Offer(world.bob, world.ann, 0);
    Offer(world.bob, world.cy, 0);
    EXPECT_EQ(OffersTo(world.game, *world.ann->player), std::vector<TOffer*>{&toAnn});
    // Answering leaves the offer in bob's list until the drop below, after which toAnn refers to a
    // destroyed object and must not be used.
    AnswerOffer(toAnn, false);
    DropRejectedOffers(*world.bob->player);
    ASSERT_EQ(world.bob->relations->offers.size(), 1u);
    EXPECT_EQ(world.bob->relations->offers.front()->to, world.cy);
}
