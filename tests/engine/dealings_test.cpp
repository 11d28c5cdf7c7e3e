/** @file Offers between candidates (their chances and their effects) and coalition events. */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/activities/ad_box.h"
#include "data/activities/news.h"
#include "data/activities/offer.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/people.h"
#include "data/entities/player.h"
#include "data/entities/poll_data.h"
#include "data/entities/relations.h"
#include "data/entities/seats.h"
#include "data/entities/theme.h"
#include "data/entities/vice_leader.h"
#include "support/scripted_draws.h"
#include "support/test_world.h"

namespace {

/** What an offer gives and asks. */
struct TDeal {
    // A deal names just the terms it needs. The designated initialisers must follow the order of
    // declaration here, so moving a field can break the cases that set two of them.
    int given = 0;
    int asked = 0;
    bool pact = false;
    bool giveVice = false;
    bool askVice = false;
    bool giveEndorsement = false;
    bool askEndorsement = false;
    bool giveWithdrawal = false;
    bool askWithdrawal = false;
};

/** The test world with a news box, primaries polls and the offer helpers. */
class TDealWorld {
public:
    TDealWorld()
    {
        game().newsHistory.push_back(std::make_unique<TNewsBox>(&game()));
        game().currentNewsBox = game().newsHistory.back().get();
        world.blue->abbreviation = "BLU";
        world.red->abbreviation = "RED";
        for (const auto& player : game().players)
            player->primaryPoll = std::make_unique<TPollData>(&game(), player.get());
    }
    TGameXml& game() { return world.game; }
    const TGameXml& game() const { return world.game; }

    // The flags go in here as endorsement, withdrawal, vice, while the TOffer constructor takes
    // the give flags before the ask flags, vice first. They are all bool, so a swapped pair would
    // compile and quietly test another kind of offer.
    int Chance(TLeader* from, TLeader* to, const TDeal& d)
    {
        return game().CalcOfferAcceptChance(from, to, d.given, d.asked, d.pact, d.giveEndorsement, d.askEndorsement,
                                            d.giveWithdrawal, d.askWithdrawal, d.giveVice, d.askVice);
    }
    /** Files the offer in the offerer's list with the receiver's answer; the offered PIPs leave the offerer. */
    TOffer* Offer(TLeader* from, TLeader* to, const TDeal& d, TOfferState answer)
    {
        auto given = std::make_unique<TNumberList<int>>();
        if (d.given > 0) {
            given->Add(d.given, from);
            // The PIPs go at filing, before any answer: with 20 in hand and 10 offered, 10 are
            // left. ProcessOffers therefore has to give them back on a refusal.
            from->relations->AddPIPs(from, -d.given);
        }
        auto offer = std::make_unique<TOffer>(from, to, std::move(given), d.asked, d.pact, d.giveVice,
                                              d.giveEndorsement, d.giveWithdrawal, false, d.askVice,
                                              d.askEndorsement, d.askWithdrawal);
        // A preset Accepted or Refused stands for an answer already given; Made leaves the offer
        // open, so a computer receiver answers it inside ProcessOffers.
        offer->state = answer;
        from->relations->offers.push_back(std::move(offer));
        // The local pointer is null after the move, so the offer is read back from the list that
        // now owns it. ProcessOffers empties that list, so don't use the result after it has run.
        return from->relations->offers.back().get();
    }
    static int Own(const TLeader* leader) { return leader->relations->GetPIPs(leader); }
    double Voters(const TLeader* leader)
    {
        double sum = 0;
        for (TPoliticalUnit* leaf : {world.n1, world.n2, world.south}) sum += leaf->people->GetTotalFor(leader);
        return sum;
    }
    std::vector<std::string> Headlines() const
    {
        std::vector<std::string> lines;
        for (int k = 0; k < game().currentNewsBox->Count(); ++k)
            lines.push_back(game().currentNewsBox->GetStory(k)->headline);
        return lines;
    }
    const TNewsStory* Story(int index) const { return game().currentNewsBox->GetStory(index); }

    TTestWorld world;
};

// TEST_F builds a new world for each test, so changes don't carry over. TDealWorld itself is free
// of the gtest base, which lets the table of effects make one per row.
class Dealings : public ::testing::Test, public TDealWorld {};

// The rows share one world and ask for the chance without filing an offer. Results aren't held
// within 0 to 100: in the second row (4 - 6) x 5 gives -10.
TEST_F(Dealings, AcceptChanceOfEachKindOfOffer)
{
    world.AddRunningMate(world.ann);  // Ann's player already has a running mate
    world.bob->FindPlatformIssue("taxes")->position = 6;  // 2 of 72 points apart: 2 %
    // In the endorsement row the distance of 2 takes off 8, which leaves 12 for a quarter of the
    // relation: 50 + 12 - 8 = 54. Changing the starting relations or Bob's tax position can move
    // that number.
    const struct {
        const char* name;
        TLeader* from;
        TLeader* to;
        TDeal deal;
        int chance;
    } cases[] = {
        {"PIPs for nothing", world.cy, world.bob, {.given = 10}, 100},
        {"PIPs for PIPs, five points each", world.cy, world.bob, {.given = 4, .asked = 6}, -10},
        {"withdrawal for nothing", world.cy, world.bob, {.giveWithdrawal = true}, 100},
        {"withdrawal for PIPs", world.cy, world.bob, {.asked = 2, .giveWithdrawal = true}, 15},
        {"endorsement: 50 + rel/4 - 4 x distance", world.cy, world.bob, {.giveEndorsement = true}, 54},
        {"pact within reach", world.cy, world.bob, {.pact = true}, -33},
        {"vice-leadership to a single-leader party", world.cy, world.bob, {.giveVice = true}, 0},
        {"vice-leadership from one that has a running mate", world.ann, world.cy, {.giveVice = true}, 0},
        {"vice-leadership from one without, not first in the poll", world.cy, world.ann, {.giveVice = true}, -100},
        {"vice-leadership asked of one that has a running mate", world.bob, world.ann, {.askVice = true}, 0},
        {"vice-leadership asked across parties", world.ann, world.bob, {.askVice = true}, -21},
        {"withdrawal asked of a primaries leader", world.ann, world.cy, {.askWithdrawal = true}, -1010},
        {"endorsement asked of a primaries leader", world.ann, world.cy, {.askEndorsement = true}, -1020},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Chance(c.from, c.to, c.deal), c.chance);
    }
    // Raised after the loop because the table holds the numbers for the level the world starts
    // with: on Hard the same request falls by 25, from -1010 to -1035.
    game().settings.computerDifficulty = TDifficulty::Hard;
    EXPECT_EQ(Chance(world.ann, world.cy, {.askWithdrawal = true}), -1035);
}

// A request to withdraw starts from GetRefusalBase and loses 10 more, so a base of -5 gives a
// chance of -15. The base weighs the delegates in the national poll against the declared ones plus
// one, which is why the counted flag and the seats are changed separately.
TEST_F(Dealings, RequestsOfATrailingCandidateStartFromItsDistanceBehind)
{
    // Cy trails Ann in its primaries poll: Ann holds 3 declared delegates in N1, Cy 4 in the poll.
    TSeats& inN1 = *world.n1->FindRace(world.blue)->seats;
    TSeats& inN2 = *world.n2->FindRace(world.blue)->seats;
    TSeats& national = *world.root->FindRace(world.blue)->seats;
    world.n1->FindRace(world.blue)->counted = true;
    inN1.SetSeats(3, world.ann);
    inN2.SetSeats(4, world.cy);
    inN2.SetSeats(7, world.ann);
    // The national totals are set by hand, here as the sum of the units: 3 + 7 = 10 for Ann, 0 + 4
    // = 4 for Cy.
    national.SetSeats(10, world.ann);
    national.SetSeats(4, world.cy);
    // The poll keeps a snapshot of the seats, so a new one is taken ahead of each read to let
    // changed seats show. The Chance call below uses the snapshot left by the base() before it.
    const auto base = [&] {
        world.cy->player->primaryPoll->TakeSnapshot({&inN1, &inN2, &national});
        return game().GetRefusalBase(world.cy->player);
    };
    // 0.5 x (100 - 4 / (3 + 1) x 100) - 5
    EXPECT_DOUBLE_EQ(base(), -5.0);
    EXPECT_EQ(Chance(world.ann, world.cy, {.askWithdrawal = true}), -15);
    // With no declared delegates the base is at most -50.
    world.n1->FindRace(world.blue)->counted = false;
    // 0.5 x (100 - 4 / (0 + 1) x 100) - 5 = -155, already below the cap, so the formula's result
    // stands.
    EXPECT_DOUBLE_EQ(base(), -155.0);
    national.SetSeats(1, world.cy);
    // With one delegate in the poll the formula gives 0.5 x (100 - 100) - 5 = -5, so the -50 here
    // is the cap at work.
    EXPECT_DOUBLE_EQ(base(), -50.0);
    // The leader of the poll is out of reach.
    EXPECT_DOUBLE_EQ(game().GetRefusalBase(world.ann->player), -1000.0);
}

// A plain TEST, because each row changes its world and needs a fresh one. make sets the scene and
// files the offer, the loop runs ProcessOffers, and check reads the result. Both take the world as
// a parameter, since it doesn't exist yet when the table is built.
TEST(DealingsEffects, EachOfferKindAcceptedOrRefused)
{
    const struct {
        const char* name;
        std::function<void(TDealWorld&)> make;
        std::function<void(TDealWorld&)> check;
    } cases[] = {
        {"PIPs for PIPs accepted",
         [](TDealWorld& t) { t.Offer(t.world.ann, t.world.bob, {.given = 10, .asked = 5}, TOfferState::Accepted); },
         [](TDealWorld& t) {
             // 20 - 10 = 10: the 5 PIPs from Bob aren't added to Ann's own but stand under Bob's
             // name, as the next line shows. Bob's own go from 8 to 3.
             EXPECT_EQ(TDealWorld::Own(t.world.ann), 10);
             EXPECT_EQ(t.world.ann->relations->GetPIPs(t.world.bob), 5);
             EXPECT_EQ(TDealWorld::Own(t.world.bob), 3);
             EXPECT_EQ(t.world.bob->relations->GetPIPs(t.world.ann), 10);
             // 70 + 5 x 10 stops at 100, both ways.
             EXPECT_EQ(t.world.ann->relations->GetRelation(t.world.bob->player), 100);
             EXPECT_EQ(t.world.bob->relations->GetRelation(t.world.ann->player), 100);
         }},
        {"PIPs for PIPs refused: the offered PIPs come back",
         [](TDealWorld& t) { t.Offer(t.world.ann, t.world.bob, {.given = 10, .asked = 5}, TOfferState::Refused); },
         [](TDealWorld& t) {
             EXPECT_EQ(TDealWorld::Own(t.world.ann), 20);
             EXPECT_EQ(TDealWorld::Own(t.world.bob), 8);
             EXPECT_EQ(t.world.ann->relations->GetRelation(t.world.bob->player), 70);
         }},
        {"more PIPs asked than the receiver holds: refused",
         [](TDealWorld& t) { t.Offer(t.world.ann, t.world.bob, {.given = 10, .asked = 9}, TOfferState::Accepted); },
         [](TDealWorld& t) {
             // The preset Accepted doesn't carry the deal: 9 asked is more than Bob's 8, so the
             // whole offer falls, Ann's 10 come back and the relation stays at 70.
             EXPECT_EQ(TDealWorld::Own(t.world.ann), 20);
             EXPECT_EQ(TDealWorld::Own(t.world.bob), 8);
             EXPECT_EQ(t.world.ann->relations->GetRelation(t.world.bob->player), 70);
         }},
        {"pact accepted: themes and the pact",
         [](TDealWorld& t) {
             t.world.ann->player->themes->SetSlotWho(t.world.bob->player, 0);
             t.world.bob->player->themes->SetSlotWho(t.world.ann->player, 1);
             // Ann runs an ad about Bob and one about Cy everywhere.
             for (TPlayer* subject : {t.world.bob->player, t.world.cy->player}) {
                 // The loop's order fixes the indexes the check uses: 0 is the ad about Bob, 1 the
                 // one about Cy.
                 TAdCampaign* ad = t.world.ann->player->adCampaigns->AddAd(
                     t.world.ann->player, nullptr, 0, {t.world.n1, t.world.n2, t.world.south}, t.world.root, false);
                 ad->focusPlayer = subject;
                 for (TPoliticalUnit* leaf : {t.world.n1, t.world.n2, t.world.south}) ad->SetUnitRunning(leaf, true);
             }
             t.Offer(t.world.ann, t.world.bob, {.pact = true}, TOfferState::Accepted);
         },
         [](TDealWorld& t) {
             const AdBox& ads = *t.world.ann->player->adCampaigns;
             for (TPoliticalUnit* leaf : {t.world.n1, t.world.n2, t.world.south}) {
                 // The pact stops the ad about the new partner in each unit but leaves it in the
                 // box, so index 1 still finds the ad about Cy, which has to go on running.
                 EXPECT_FALSE(ads.GetAd(0)->IsUnitRunning(leaf));
                 EXPECT_TRUE(ads.GetAd(1)->IsUnitRunning(leaf));
             }
             EXPECT_TRUE(t.world.ann->relations->HasPactWith(t.world.bob));
             EXPECT_TRUE(t.world.bob->relations->HasPactWith(t.world.ann));
             EXPECT_EQ(t.world.ann->player->themes->GetSlotWho(0), t.world.ann->player);
             EXPECT_EQ(t.world.bob->player->themes->GetSlotWho(1), t.world.bob->player);
         }},
        {"pact refused",
         [](TDealWorld& t) {
             t.world.ann->player->themes->SetSlotWho(t.world.bob->player, 0);
             t.Offer(t.world.ann, t.world.bob, {.pact = true}, TOfferState::Refused);
         },
         [](TDealWorld& t) {
             EXPECT_FALSE(t.world.ann->relations->HasPactWith(t.world.bob));
             EXPECT_EQ(t.world.ann->player->themes->GetSlotWho(0), t.world.bob->player);
         }},
        {"vice-leadership offered and accepted",
         [](TDealWorld& t) { t.Offer(t.world.ann, t.world.cy, {.giveVice = true}, TOfferState::Accepted); },
         [](TDealWorld& t) {
             ASSERT_TRUE(t.world.ann->player->runningMate);
             EXPECT_EQ(t.world.ann->player->runningMate->lastname, "Cole");
             EXPECT_EQ(t.world.ann->player->runningMate->player, t.world.ann->player);
             EXPECT_TRUE(t.world.ann->player->runningMate->schedule);
             EXPECT_TRUE(t.world.cy->player->outOfRace);
             EXPECT_EQ(t.Voters(t.world.cy), 0);
             EXPECT_EQ(t.Voters(t.world.ann), 3000);
         }},
        {"vice-leadership offered by one that has a running mate: refused",
         [](TDealWorld& t) {
             TTestWorld::AddRunningMate(t.world.ann);
             t.Offer(t.world.ann, t.world.cy, {.giveVice = true}, TOfferState::Accepted);
         },
         [](TDealWorld& t) {
             EXPECT_EQ(t.world.ann->player->runningMate->lastname, "Vance");
             EXPECT_FALSE(t.world.cy->player->outOfRace);
             EXPECT_EQ(t.Voters(t.world.cy), 1500);
         }},
        {"vice-leadership asked of a computer player: the human takes its party over",
         [](TDealWorld& t) {
             // Ann is made a computer player so that an offer filed as Made gets its answer within
             // ProcessOffers. Cy makes the request, so here the offerer becomes the running mate
             // and leaves the race.
             t.world.ann->player->controller = TController::Computer;
             t.Offer(t.world.cy, t.world.ann, {.askVice = true}, TOfferState::Made);
         },
         [](TDealWorld& t) {
             ASSERT_TRUE(t.world.ann->player->runningMate);
             EXPECT_EQ(t.world.ann->player->runningMate->lastname, "Cole");
             EXPECT_TRUE(t.world.cy->player->outOfRace);
             // The party passes to the human at the next rotation, and its fast forward stays open.
             t.game().NextPlayer(nullptr);
             EXPECT_EQ(t.world.ann->player->controller, TController::Human);
             EXPECT_EQ(t.world.ann->computerControlled, TController::Human);
             EXPECT_FALSE(t.world.ann->player->fastForwardEnded);
         }},
        {"endorsement offered",
         [](TDealWorld& t) { t.Offer(t.world.cy, t.world.ann, {.giveEndorsement = true}, TOfferState::Accepted); },
         [](TDealWorld& t) {
             ASSERT_EQ(t.Headlines(), std::vector<std::string>{"Cole Endorses Able, Withdraws from Race"});
             // An endorsement story is filed under the candidate who gains, with spin 1; the
             // withdrawal story further down goes under the one who leaves, with spin -1.
             EXPECT_EQ(t.Story(0)->player, t.world.ann->player);
             EXPECT_EQ(t.Story(0)->spin, 1);
             EXPECT_TRUE(t.world.cy->player->outOfRace);
             EXPECT_EQ(t.Voters(t.world.ann), 3000);
             ASSERT_EQ(t.world.blue->viceLeaders.size(), 1u);
             EXPECT_EQ(t.world.blue->viceLeaders[0]->lastname, "Cole");
         }},
        {"endorsement asked and given",
         [](TDealWorld& t) { t.Offer(t.world.ann, t.world.cy, {.askEndorsement = true}, TOfferState::Accepted); },
         [](TDealWorld& t) {
             EXPECT_EQ(t.Headlines(), std::vector<std::string>{"Cole Endorses Able, Withdraws from Race"});
             EXPECT_TRUE(t.world.cy->player->outOfRace);
             EXPECT_FALSE(t.world.ann->player->outOfRace);
         }},
        {"endorsement asked and refused",
         [](TDealWorld& t) { t.Offer(t.world.ann, t.world.cy, {.askEndorsement = true}, TOfferState::Refused); },
         [](TDealWorld& t) {
             EXPECT_TRUE(t.Headlines().empty());
             EXPECT_FALSE(t.world.cy->player->outOfRace);
         }},
        {"withdrawal offered",
         [](TDealWorld& t) { t.Offer(t.world.bob, t.world.ann, {.giveWithdrawal = true}, TOfferState::Accepted); },
         [](TDealWorld& t) {
             ASSERT_EQ(t.Headlines(), std::vector<std::string>{"Baker Withdraws from Race"});
             EXPECT_EQ(t.Story(0)->player, t.world.bob->player);
             EXPECT_EQ(t.Story(0)->spin, -1);
             EXPECT_TRUE(t.world.bob->player->outOfRace);
             EXPECT_EQ(t.Voters(t.world.bob), 0);
             // Bob's voters go to the other two and none are lost. How they split between Ann and
             // Cy is left open, so the check is on the sum.
             EXPECT_EQ(t.Voters(t.world.ann) + t.Voters(t.world.cy), 4500);
         }},
        {"withdrawal asked and given",
         [](TDealWorld& t) { t.Offer(t.world.ann, t.world.bob, {.askWithdrawal = true}, TOfferState::Accepted); },
         [](TDealWorld& t) {
             EXPECT_EQ(t.Headlines(), std::vector<std::string>{"Baker Withdraws from Race"});
             EXPECT_TRUE(t.world.bob->player->outOfRace);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = std::make_unique<TDealWorld>();
        TTestWorld& w = t->world;
        w.AddStandardVoters();
        w.UpdateTotals();
        t->game().UpdateLeaderDistances();
        // These stocks must be in place before make runs, since filing an offer takes PIPs at
        // once. The rows count from 20 for Ann, 8 for Bob and a relation of 70.
        w.ann->relations->AddPIPs(w.ann, 20);
        w.bob->relations->AddPIPs(w.bob, 8);
        t->game().SetMutualRelations(w.ann, w.bob, 70);
        c.make(*t);
        TScriptedDraws draws({ChanceYes});
        t->game().ProcessOffers();
        for (TLeader* leader : {w.ann, w.cy, w.bob}) EXPECT_TRUE(leader->relations->offers.empty());
        c.check(*t);
    }
}

TEST_F(Dealings, EveryWaitingOfferIsAnsweredTheSameDay)
{
    world.bob->player->controller = TController::Computer;
    world.ann->relations->AddPIPs(world.ann, 20);
    Offer(world.ann, world.bob, {.given = 10}, TOfferState::Made);  // chance 100: taken whatever the draw
    Offer(world.ann, world.bob, {.pact = true}, TOfferState::Made);  // chance -33: never taken
    // The script puts No first and Yes second, the reverse of what chances of 100 and -33 call
    // for, so results that followed the draws instead of the chances would fail below.
    TScriptedDraws draws({ChanceNo, ChanceYes});
    game().ProcessOffers();
    EXPECT_TRUE(world.ann->relations->offers.empty());
    EXPECT_EQ(world.bob->relations->GetPIPs(world.ann), 10);
    EXPECT_FALSE(world.bob->relations->HasPactWith(world.ann));
    EXPECT_EQ(Own(world.ann), 10);

    // An offerer that has left the race is turned down by a computer receiver.
    world.cy->player->outOfRace = true;
    world.cy->relations->AddPIPs(world.cy, 10);
    // A gift of PIPs has a chance of 100 and the draw is Yes as well, so the refusal comes from Cy
    // having left the race. Cy's 10 drop to 0 on filing and are back to 10 afterwards.
    Offer(world.cy, world.bob, {.given = 10}, TOfferState::Made);
    TScriptedDraws yes({ChanceYes});
    game().ProcessOffers();
    EXPECT_EQ(Own(world.cy), 10);
    EXPECT_LT(world.bob->relations->GetPIPs(world.cy), 1);
}

TEST_F(Dealings, ACoalitionFormedAndBroken)
{
    TRelations& ann = *world.ann->relations;
    TRelations& bob = *world.bob->relations;
    // The codes as used in this test: 1 forms the coalition, 2 is a refusal, 3 a withdrawal, and 0
    // means no event is waiting. ProcessCoalitions turns a code into a story and a change of
    // relations.
    ann.SetCoalitionResponse(world.bob->player, 1);
    game().ProcessCoalitions();
    EXPECT_EQ(Headlines(), std::vector<std::string>{"BLU-RED Coalition!"});
    EXPECT_EQ(Story(0)->player, world.ann->player);
    EXPECT_EQ(Story(0)->turnsLeft, 3);
    EXPECT_EQ(ann.GetRelation(world.bob->player), 60);
    EXPECT_EQ(bob.GetRelation(world.ann->player), 60);
    // The code is back to 0 once handled; left at 1, it would still be waiting at the next run.
    EXPECT_EQ(ann.GetCoalitionResponse(world.bob->player), 0);

    game().currentNewsBox->Clear();
    ann.SetCoalitionResponse(world.bob->player, 3);
    game().ProcessCoalitions();
    EXPECT_EQ(Headlines(), std::vector<std::string>{"Able Withdraws From BLU-RED Coalition!"});
    EXPECT_EQ(bob.GetRelation(world.ann->player), 35);

    // Events both ways give a story each and change the relations twice; a refusal that far down
    // stops at the lowest relation.
    game().currentNewsBox->Clear();
    game().SetMutualRelations(world.ann, world.bob, 15);
    ann.SetCoalitionResponse(world.bob->player, 2);
    bob.SetCoalitionResponse(world.ann->player, 2);
    game().ProcessCoalitions();
    // A refusal is stored with the one who made the offer, so Ann's code 2 gives "Baker Refuses
    // Able". With code 3 it is the holder who acts. The extra parentheses keep the comma between
    // the strings from splitting the macro's arguments.
    EXPECT_EQ(Headlines(), (std::vector<std::string>{"Baker Refuses Able Coalition Offer",
                                                     "Able Refuses Baker Coalition Offer"}));
    EXPECT_EQ(ann.GetRelation(world.bob->player), 1);

    // A pair whose second player has left the race keeps its event.
    game().currentNewsBox->Clear();
    world.bob->player->outOfRace = true;
    ann.SetCoalitionResponse(world.bob->player, 1);
    game().ProcessCoalitions();
    EXPECT_TRUE(Headlines().empty());
    EXPECT_EQ(ann.GetCoalitionResponse(world.bob->player), 1);
}

}  // namespace
