/** @file Endorsers: their announcement, the players' standing with them and the endorsements won. */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/activities/crusader.h"
#include "data/activities/endorser_offers.h"
#include "data/activities/endorsers.h"
#include "data/activities/hq.h"
#include "data/activities/news.h"
#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/poll_data.h"
#include "data/entities/relations.h"
#include "data/entities/seats.h"
#include "support/scripted_draws.h"
#include "support/test_world.h"

namespace {

/** An endorser for the test world: regional unless national, starting on the day given. */
struct TEndorserRow {
    // Serves as both the id and the name of the endorser, so the crusader test can match its
    // crusader to the endorser by this text.
    std::string name;
    // Unit ids in the order they are affected. An id need not exist in the world: Atlantis is
    // accepted here and left out of the announcement.
    std::vector<std::string> units;
    // Day 0 stands for no start date. That is why day -1, although it is the day before, announces
    // nothing.
    int startDay = 0;
    bool national = false;
};

/** The test world with endorsers, every player's dealings with them and a news box. */
class TEndorserWorld {
public:
    // Builds the endorsers in row order, so a row's position is its index for Endorser. The offer
    // boxes come after the endorsers box because they are built on its pointer.
    explicit TEndorserWorld(const std::vector<TEndorserRow>& rows)
    {
        std::vector<std::unique_ptr<TEndorser>> list;
        for (const auto& row : rows) {
            auto endorser = std::make_unique<TEndorser>();
            endorser->id = endorser->name = row.name;
            for (const auto& unit : row.units) endorser->unitsAffected.Add(unit);
            endorser->startDate = row.startDay;
            endorser->national = row.national;
            // This is the position at which Ann loses no appeal on taxes, as the rows of
            // AppealFallsTwoPointsPerPositionAway show.
            endorser->favouredPosition = 4;
            list.push_back(std::move(endorser));
        }
        game().endorsers = std::make_unique<TEndorsersBox>(std::move(list), &game());
        for (const auto& player : game().players)
            player->endorserOffers = std::make_unique<EndorserOfferBox>(game().endorsers.get());
        game().newsHistory.push_back(std::make_unique<TNewsBox>(&game()));
        // The history owns the news box; the current one is only a pointer into it.
        game().currentNewsBox = game().newsHistory.back().get();
        // Today is day 20 unless a test sets another date, so an end date of 21 means that
        // tomorrow is the last day.
        game().currentDate = 20;
        game().settings.crusaderName = "Crusader";
    }
    TGameXml& game() { return world.game; }
    TEndorser* Endorser(int index) { return game().endorsers->Get(index); }
    // Sets the standing with the first endorser only; the leader must have a player with an offer
    // box.
    void Support(TLeader* leader, int value) { leader->player->endorserOffers->SetProgress(Endorser(0), value); }

    TTestWorld world;
};

TEST(NewEndorsers, AnnouncedTheDayBeforeTheyStart)
{
    const struct {
        const char* name;
        std::vector<TEndorserRow> endorsers;
        int today;
        const char* line;  // none: nothing announced
    } cases[] = {
        {"two regional, one region named twice, sorted",
         {{"Union", {"South", "N1", "Atlantis"}, 10}, {"Paper", {"N1"}, 10}},
         9,
         "New endorsers available in N1, South."},
        {"national and regional", {{"Union", {"Nation"}, 10, true}, {"Paper", {"N2"}, 10}}, 9,
         "New endorsers available nationally and in N2."},
        {"national only", {{"Union", {"Nation"}, 10, true}}, 9, "New endorsers available nationally."},
        {"on the start day itself", {{"Union", {"N1"}, 10}}, 10, nullptr},
        {"no start date", {{"Union", {"N1"}, 0}}, -1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new world, because summary lines from an earlier row would otherwise add
        // to those compared below.
        TEndorserWorld t(c.endorsers);
        // The constructor has already set day 20, so the row's date must be set after it and
        // before the announcement.
        t.game().currentDate = c.today;
        t.game().OfferNewEndorsers();
        // The flag must agree with the summary line: set when something was announced, clear when
        // nothing was.
        EXPECT_EQ(t.game().newEndorsers, c.line != nullptr);
        for (const auto& player : t.game().players)
            EXPECT_EQ(TTestWorld::SummaryLines(player.get()),
                      c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    }
}

TEST(NewEndorsers, StandingGrowsByLeaningAppealAndInfluence)
{
    TEndorserWorld t({{"Union", {"N1"}, 0}});
    TLeader* ann = t.world.ann;
    ann->command_strength = 2;
    // Ann holds 20 % in the latest public poll: appeal round(0.5 x 2 + 0.1 x 20) = 3.
    TSeats& national = *TTestWorld::General(t.world.root)->seats;
    // The votes add up to 100, so 20 votes are Ann's 20 %. They must be in before the snapshot,
    // which is what the appeal is worked out from.
    national.figures->AddVotes(20, ann, 0, true, -1, true);
    national.figures->AddVotes(80, t.world.bob, 0, true, -1, true);
    // A poll made without a player is the public one. It goes to the back of the history, which
    // makes it the latest.
    auto poll = std::make_unique<TPollData>(&t.game(), nullptr);
    poll->TakeSnapshot({&national});
    t.game().pollHistory.push_back(std::move(poll));
    EXPECT_EQ(t.game().CalcEndorserAppeal(ann->player, t.Endorser(0)), 3);

    TEndorser* endorser = t.Endorser(0);
    // Leaning towards Ann is worth the 1 point a turn that each row below includes.
    endorser->SetStatus(TEndorserStatus::Leaning, ann->player);
    EndorserOfferBox& box = *ann->player->endorserOffers;
    // Leaning and appeal add 1 + 3 but stop at 95, and each influence CP then adds 2 without that
    // limit. So 80 becomes 84, while 95 gains nothing from the first two and ends at 95 + 2 = 97.
    const struct {
        int standing;
        int influence;
        int after;
    } cases[] = {
        {94, 4, 103},  // 94 + 1 + 3 stops at 95; the influence (4 x 2) goes past it
        {80, 0, 84},
        {95, 1, 97},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standing);
        box.SetProgress(endorser, c.standing);
        // The update uses up the influence and leaves it at 0, so every row has to set it again
        // along with the standing.
        box.SetInfluenceCPs(endorser, c.influence);
        t.game().UpdateEndorserChances();
        EXPECT_EQ(box.GetProgress(endorser), c.after);
        EXPECT_EQ(box.GetInfluenceCPs(endorser), 0);
    }

    // A nationwide endorser favours only leaders of a national party.
    endorser->national = true;
    // Of the 1 + 3 points only the leaning point is left, giving 51, because the appeal of 3 is
    // lost for a leader without a national party.
    box.SetProgress(endorser, 50);
    t.game().UpdateEndorserChances();
    EXPECT_EQ(box.GetProgress(endorser), 51);
}

TEST(NewEndorsers, AppealFallsTwoPointsPerPositionAway)
{
    TEndorserWorld t({{"Union", {"N1"}, 0}});
    t.world.ann->command_strength = 8;  // base round(4) = 4, at most 4
    // The positions are compared on this issue. Ann's own is 4 here, the favoured position that
    // costs her nothing.
    t.Endorser(0)->issue = t.world.root->issues->FindIssue("taxes");
    // From a base of 4, one position away leaves 2 and two leave 0. Three away would give -2 but
    // the appeal stops at 0, and 6 shows that the distance counts in both directions.
    const struct {
        int favoured;
        int appeal;
    } cases[] = {{4, 4}, {3, 2}, {2, 0}, {1, 0}, {6, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.favoured);
        t.Endorser(0)->favouredPosition = c.favoured;
        EXPECT_EQ(t.game().CalcEndorserAppeal(t.world.ann->player, t.Endorser(0)), c.appeal);
    }
}

TEST(EndorsementAttempts, TheLeadDecidesLeaningAndDecided)
{
    // A lead of 25 is enough and 24 is not: 80 v 55 leans, 80 v 56 stays open. The leader's own
    // score matters too, since 95 v 70 has the same lead of 25 but is decided. A tie has no lead,
    // however high both scores are.
    const struct {
        int ann;
        int bob;
        TEndorserStatus status;
        bool toAnn;  // else to nobody
    } cases[] = {
        {99, 40, TEndorserStatus::Decided, true}, {95, 70, TEndorserStatus::Decided, true},
        {80, 55, TEndorserStatus::Leaning, true}, {80, 56, TEndorserStatus::Open, false},
        {120, 120, TEndorserStatus::Open, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ann << " v " << c.bob);
        TEndorserWorld t({{"Union", {"N1"}, 0}});
        t.Support(t.world.ann, c.ann);
        t.Support(t.world.bob, c.bob);
        t.game().ProgressEndorsementAttempts();
        EXPECT_EQ(t.Endorser(0)->status, c.status);
        EXPECT_EQ(t.Endorser(0)->favouredPlayer, c.toAnn ? t.world.ann->player : nullptr);
        // Even a decided endorser has not endorsed yet, so no story may appear.
        EXPECT_FALSE(t.Endorser(0)->HasEndorsed());
        EXPECT_EQ(t.game().currentNewsBox->Count(), 0);
    }
}

TEST(EndorsementAttempts, AComputerPlayerTiedAtTheTopAddsInfluence)
{
    TEndorserWorld t({{"Union", {"N1"}, 0}});
    TPlayer* bob = t.world.bob->player;
    bob->controller = TController::Computer;
    // Bob needs free CPs, because the influence is paid for from his headquarters: 4 booked, 4
    // used.
    bob->headquarters->cpsTotal = 10;
    t.Support(t.world.ann, 120);
    t.Support(t.world.bob, 120);
    // The scripted draw of 4 takes the place of chance and becomes the number of CPs Bob adds. Ann
    // is tied with him but is not run by the computer, so nothing is booked for her.
    TScriptedDraws draws({4});
    t.game().ProgressEndorsementAttempts();
    EXPECT_FALSE(t.Endorser(0)->HasEndorsed());
    EXPECT_EQ(bob->endorserOffers->GetInfluenceCPs(t.Endorser(0)), 4);
    EXPECT_EQ(bob->headquarters->cpsUsed, 4);
    EXPECT_EQ(t.world.ann->player->endorserOffers->GetInfluenceCPs(t.Endorser(0)), 0);
}

TEST(EndorsementAttempts, WonWithMoneyMomentumFootsoldiersNewsAndACrusader)
{
    TEndorserWorld t({{"Union", {"N1"}, 0}});
    TEndorser& union_ = *t.Endorser(0);
    TLeader* ann = t.world.ann;
    TLeader* bob = t.world.bob;
    union_.issue = t.world.root->issues->FindIssue("taxes");
    union_.monetary_bonus = 5000;
    union_.momentum.Add(2, t.world.n1);
    union_.footsoldiers.Add(3, t.world.n1);
    union_.footsoldierChance.Add(50, t.world.n1);
    union_.crusader = true;
    auto crusader = std::make_unique<TCrusader>();
    // The crusader carries the endorser's id, the link by which the endorsement finds whom to hand
    // to Ann.
    crusader->id = "Union";
    crusader->title = "Sister";
    crusader->name = "Sue";
    t.game().crusaders.push_back(std::move(crusader));
    // Both candidates promised PIPs; only the loser's come back.
    auto promised = [&](TLeader* leader, int amount) {
        auto pips = std::make_unique<TNumberList<int>>();
        pips->Add(amount, leader);
        union_.offers.push_back(std::make_unique<TEndorsementOffer>(leader, &union_, std::move(pips)));
    };
    t.game().InitRegionalMomentum(t.world.root);
    promised(ann, 7);
    promised(bob, 5);
    t.Support(ann, 130);
    t.Support(bob, 20);

    // One draw for each of the 3 footsoldiers at a chance of 50: yes, no, yes. Two join, which is
    // the ground level of 2 checked below.
    TScriptedDraws draws({ChanceYes, ChanceNo, ChanceYes});
    const double funds = ann->funds;
    t.game().ProgressEndorsementAttempts();

    EXPECT_EQ(union_.status, TEndorserStatus::Endorsed);
    EXPECT_EQ(union_.endorsedPlayer, ann->player);
    EXPECT_DOUBLE_EQ(ann->funds, funds + 5000);
    EXPECT_DOUBLE_EQ(t.world.n1->issues->FindIssue("taxes")->GetLeaderMomentum(ann), 2);
    EXPECT_EQ(t.game().GetOnBallot(ann->player, t.world.n1)->groundLevel, 2);
    EXPECT_EQ(t.game().crusaders[0]->owner, "Ann Able");
    // Every player reads the same two lines, the losers included.
    for (const auto& player : t.game().players)
        EXPECT_EQ(TTestWorld::SummaryLines(player.get()),
                  (std::vector<std::string>{"Able was endorsed (Taxation - Union)!",
                                            "Sister Sue is now a potential Crusader!"}));
    ASSERT_EQ(t.game().currentNewsBox->Count(), 1);
    const TNewsStory& story = *t.game().currentNewsBox->GetStory(0);
    EXPECT_EQ(story.headline, "Able Endorsed By Union!");
    EXPECT_EQ(story.player, ann->player);
    EXPECT_EQ(story.issue, union_.issue);
    EXPECT_EQ(story.turnsLeft, 2);
    EXPECT_EQ(bob->relations->GetPIPs(bob), 5);
    // Ann's 7 promised PIPs are spent on the endorsement, so none may come back to her.
    EXPECT_LE(ann->relations->GetPIPs(ann), 0);

    // Once endorsed it is never settled again.
    t.game().currentNewsBox->Clear();
    // With 500 against 130 Bob would win if the endorser were settled again. The news box was
    // emptied first, so any new story would show.
    t.Support(bob, 500);
    t.game().ProgressEndorsementAttempts();
    EXPECT_EQ(union_.endorsedPlayer, ann->player);
    EXPECT_EQ(t.game().currentNewsBox->Count(), 0);
}

TEST(EndorsementAttempts, OnTheDayBeforeItsEndTheFirstIsEndorsedWhateverItsSupport)
{
    TEndorserWorld t({{"", {"N1"}, 0}});
    TEndorser& endorser = *t.Endorser(0);
    endorser.issue = t.world.root->issues->FindIssue("health");
    endorser.monetary_bonus = 5000;
    endorser.hasEndDate = true;
    // The date is 20, so this is the day before the end, and the endorser must choose now. No
    // support has been set for anyone, and Ann, the first, is taken.
    endorser.endDate = 21;
    TLeader* ann = t.world.ann;
    ann->mayFundraise = false;  // the block grant was taken
    const double funds = ann->funds;
    t.game().ProgressEndorsementAttempts();
    EXPECT_EQ(endorser.endorsedPlayer, ann->player);
    // The endorser offers 5000, but a leader who may not raise funds gets none of it; the
    // endorsement itself still stands.
    EXPECT_DOUBLE_EQ(ann->funds, funds);
    EXPECT_EQ(TTestWorld::SummaryLines(ann->player), std::vector<std::string>{"Able was endorsed (Health care)!"});
    ASSERT_EQ(t.game().currentNewsBox->Count(), 1);
    EXPECT_EQ(t.game().currentNewsBox->GetStory(0)->headline, "Able Endorsed On Health care Issue");
}

}  // namespace
