/** @file A computer candidate trailing in its party's nomination: when it gives up, and for whom. */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/convention.h"
#include "data/activities/offer.h"
#include "data/entities/poll_data.h"
#include "data/entities/relations.h"
#include "data/entities/seats.h"
#include "support/recording_host.h"
#include "support/scripted_draws.h"
#include "support/test_world.h"

namespace {

// Plays out a blue nomination between Ann, Cy and Di, and checks when the computer player Ann
// gives up and whom she backs. A test sets the delegates through Poll, scripts the random draws,
// calls the game's offer step and reads Ann's relations back as short strings through Offers.
// Offers stay in the relations until they are cleared, so the looping tests empty the list before
// each case. The delegates, the relations, the controllers and the draws together decide the
// outcome, so each case states those it varies.
constexpr double Today = 45000.0;

/** Delegates per candidate in N1 and N2 (ten each), and whether each primary is counted. */
struct TDelegates {
    // N1 has a figure for Cy alone, so these four numbers fix the national totals: {10, 1, 4, 5}
    // gives Cy 10 + 1 = 11, Ann 4 and Di 5. The cases fill the struct by position, so the order of
    // the fields matters.
    int n1Cy = 0, n2Cy = 0, n2Ann = 0, n2Di = 0;
    // Clearing this leaves the delegate totals as they are, so a case can take away Cy's lock and
    // change nothing else.
    bool n2Counted = true;
};

class ComputerOffers : public ::testing::Test {
protected:
    void SetUp() override
    {
        game().host = &host;
        game().primariesOn = true;
        game().settings.startDate = Today - 20;
        game().currentDate = Today;
        game().settings.electionDay = Today + 60;
        game().settings.generalElectionStart = Today + 30;
        world.blue->SetConvention(std::make_unique<TConvention>(world.blue));
        // Eight days still allows an offer, while the seven-day case below gives none.
        world.blue->convention->startDate = Today + 8;
        di = world.AddCandidate(world.blue, "Di", "Dunn");
        // Di joins after the world is built, so Ann's relation to her is added by hand. In the
        // cases below 50 is too cool for an endorsement and 60 is enough.
        world.ann->relations->relation.Add(50, Di());
        for (TLeader* leader : {world.ann, world.cy, di}) leader->player->controller = TController::Computer;
    }
    TGameXml& game() { return world.game; }
    TPlayer* Ann() const { return world.ann->player; }
    TPlayer* Cy() const { return world.cy->player; }
    TPlayer* Di() const { return di->player; }
    TSeats& Primary(TPoliticalUnit* unit) { return *unit->FindRace(world.blue)->seats; }
    /** Ann's primaries poll of the given delegates; N1 is always counted. */
    void Poll(const TDelegates& d)
    {
        for (TPoliticalUnit* unit : {world.n1, world.n2, world.north, world.root}) {
            Primary(unit).seatTotal = unit == world.n1 || unit == world.n2 ? 10 : 20;
            // Zeroing everybody first also gives Ann and Di an explicit 0 in N1, where the struct
            // has no figure for them.
            for (TLeader* leader : {world.ann, world.cy, di}) Primary(unit).SetSeats(0, leader);
        }
        Primary(world.n1).SetSeats(d.n1Cy, world.cy);
        Primary(world.n2).SetSeats(d.n2Cy, world.cy);
        Primary(world.n2).SetSeats(d.n2Ann, world.ann);
        Primary(world.n2).SetSeats(d.n2Di, di);
        // The root is the sum of the two leaves, since nothing here adds them up by itself:
        // LockedByCy gives Cy 10 + 1 = 11 and Ann 0 + 9 = 9.
        for (TLeader* leader : {world.ann, world.cy, di})
            Primary(world.root).SetSeats(Primary(world.n1).GetSeats(leader) + Primary(world.n2).GetSeats(leader), leader);
        world.n1->FindRace(world.blue)->counted = true;
        world.n2->FindRace(world.blue)->counted = d.n2Counted;
        // Taken last, so that Ann's poll holds this case's figures and not those of the case
        // before.
        Ann()->primaryPoll->TakeSnapshot({&Primary(world.n1), &Primary(world.n2), &Primary(world.root)});
    }
    /** What Ann offers, as "endorse <name>", "withdraw <name>" or nothing. */
    std::vector<std::string> Offers() const
    {
        std::vector<std::string> made;
        for (const auto& offer : world.ann->relations->offers) {
            EXPECT_EQ(offer->from, world.ann);
            EXPECT_EQ(offer->PIPsOffered(), 0);
            EXPECT_EQ(offer->pipsAsked, 0);
            // Exactly one of the two flags must be set. The line below relies on it when it reads
            // every offer that is no endorsement as a withdrawal.
            EXPECT_NE(offer->giveEndorsement, offer->giveWithdrawal);
            made.push_back((offer->giveEndorsement ? "endorse " : "withdraw ") + offer->to->name);
        }
        return made;
    }

    TTestWorld world;
    TRecordingHost host;
    TLeader* di = nullptr;
};

// Cy 11 of 20 delegates, all counted (a lock); Ann 9.
const TDelegates LockedByCy{10, 1, 9, 0, true};
// Cy 11, but only 10 of them counted; Ann 9.
const TDelegates CyShortOfALock{10, 1, 9, 0, false};

// The first case does give an offer and each of the others changes one condition of it, so an
// empty result points to that condition.
TEST_F(ComputerOffers, NoOfferWithoutPrimariesRivalsTimeOrATrailingPlace)
{
    const struct {
        const char* why;
        bool primaries;
        bool aloneInParty;
        int daysToConvention;
        bool annLeads;
        bool offers;
    } cases[] = {
        {"an offer", true, false, 8, false, true},      {"no primaries", false, false, 8, false, false},
        {"one leader", true, true, 8, false, false},    {"seven days", true, false, 7, false, false},
        {"Ann leads", true, false, 8, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        world.ann->relations->offers.clear();
        game().primariesOn = c.primaries;
        // Both branches write the whole list, so the case after "one leader" gets all three
        // candidates back.
        world.blue->candidates = c.aloneInParty ? std::vector<TLeader*>{world.ann} : std::vector<TLeader*>{world.ann, world.cy, di};
        world.blue->convention->startDate = Today + c.daysToConvention;
        // Ann leads with 9 delegates to Cy's 1; in the other cases she trails 9 to 11.
        Poll(c.annLeads ? TDelegates{0, 1, 9, 0, true} : LockedByCy);
        // Every roll succeeds, so bad luck cannot be the reason for a missing offer.
        TScriptedDraws draws({ChanceYes, ChanceYes, ChanceYes});
        game().AiMakeOffers(Ann());
        EXPECT_EQ(Offers().size(), c.offers ? 1u : 0u);
    }
}

// The first draw decides whether Ann acts at all. In second place a 2 % roll follows, except
// behind a computer player's lock; in third place there is no second roll. Draw(2) - 1 and Draw(2)
// lie on either side of that 2 %: the first passes and the second misses.
TEST_F(ComputerOffers, TheRunnerUpAndTheTrailersChooseToEndorseOrWithdraw)
{
    const struct {
        const char* why;
        TDelegates delegates;
        // A human Cy is not endorsed in these cases even at a relation of 60: Ann withdraws, or
        // endorses Di when Di is close.
        bool cyHuman;
        int relationToCy;
        int relationToDi;
        std::deque<int> draws;
        std::vector<std::string> offers;
    } cases[] = {
        {"second behind a human: 2 %", LockedByCy, true, 60, 60, {ChanceYes, Draw(2) - 1}, {"withdraw Cy Cole"}},
        {"second behind a human, 2 % missed", LockedByCy, true, 60, 60, {ChanceYes, Draw(2)}, {}},
        {"second, no lock: 2 %, endorses", CyShortOfALock, false, 60, 60, {ChanceYes, ChanceYes}, {"endorse Cy Cole"}},
        {"second, no lock: 2 %, not friends", CyShortOfALock, false, 50, 60, {ChanceYes, ChanceYes},
         {"withdraw Cy Cole"}},
        {"second, no lock, 2 % missed", CyShortOfALock, false, 60, 60, {ChanceYes, Draw(2)}, {}},
        {"second behind a lock: no second roll", LockedByCy, false, 60, 60, {ChanceYes, ChanceNo}, {"endorse Cy Cole"}},
        {"chance roll missed", LockedByCy, false, 60, 60, {ChanceNo}, {}},
        // Ann third: Di 6 of Cy's 11 is close, Di 5 is not.
        {"third, close: the front-runner", {10, 1, 3, 6}, false, 60, 60, {ChanceYes}, {"endorse Cy Cole"}},
        {"third, close: the second", {10, 1, 3, 6}, false, 50, 60, {ChanceYes}, {"endorse Di Dunn"}},
        {"third, close: the second even behind a human", {10, 1, 3, 6}, true, 60, 60, {ChanceYes},
         {"endorse Di Dunn"}},
        {"third, close: neither", {10, 1, 3, 6}, false, 50, 50, {ChanceYes}, {"withdraw Cy Cole"}},
        {"third, far: the front-runner", {10, 1, 4, 5}, false, 60, 60, {ChanceYes}, {"endorse Cy Cole"}},
        {"third, far: never the second", {10, 1, 4, 5}, false, 50, 60, {ChanceYes}, {"withdraw Cy Cole"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        world.ann->relations->offers.clear();
        // Set both ways, because the controller would otherwise carry over from a human case to
        // the next one.
        Cy()->controller = c.cyHuman ? TController::Human : TController::Computer;
        world.ann->relations->SetRelation(Cy(), c.relationToCy);
        world.ann->relations->SetRelation(Di(), c.relationToDi);
        Poll(c.delegates);
        TScriptedDraws draws(c.draws);
        game().AiMakeOffers(Ann());
        EXPECT_EQ(Offers(), c.offers);
        // Only behind a lock is the second roll left undrawn.
        EXPECT_EQ(draws.Remaining(), c.draws.size() == 2 && c.draws.back() == ChanceNo ? 1 : 0);
    }
}

TEST_F(ComputerOffers, ACandidateFarFromTheFrontRunnersOnTheSpectrumWithdraws)
{
    // Ann's planks move from the centre to the far end: 3 points from both front-runners.
    for (int k = 0; k < world.ann->GetPlatformCount(); ++k) world.ann->GetPlatformIssue(k)->position = 7;
    // Both relations are well above the 60 that earns an endorsement elsewhere, so only the
    // distance between the platforms can explain the withdrawal.
    world.ann->relations->SetRelation(Cy(), 90);
    world.ann->relations->SetRelation(Di(), 90);
    Poll({10, 1, 3, 6});
    TScriptedDraws draws({ChanceYes});
    game().AiMakeOffers(Ann());
    EXPECT_EQ(Offers(), std::vector<std::string>{"withdraw Cy Cole"});
}

TEST_F(ComputerOffers, EachComputerPlayerInTheRaceMayOfferOnceADay)
{
    Poll(LockedByCy);
    Di()->outOfRace = true;
    // Di gets the same poll as Ann, so her silence comes from being out of the race and not from
    // an empty poll.
    Di()->primaryPoll->TakeSnapshot({&Primary(world.n1), &Primary(world.n2), &Primary(world.root)});
    world.cy->relations->offers.clear();
    TScriptedDraws draws({ChanceYes, ChanceYes, ChanceYes, ChanceYes});
    game().RunComputerOffers();
    // Cy leads and offers nothing; Di is out of the race; Ann gives up once.
    EXPECT_EQ(Offers().size(), 1u);
    // Offers reads Ann's list alone, so the other two are checked directly.
    EXPECT_TRUE(world.cy->relations->offers.empty());
    EXPECT_TRUE(di->relations->offers.empty());
}

}  // namespace
