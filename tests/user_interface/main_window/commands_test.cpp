/** @file The activity commands: limits, CPs, refusals, cancels and the panel's buttons. */
#include "data/activities/hq.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/issue.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/political_unit.h"
#include "data/entities/party.h"
#include "data/entities/vice_leader.h"
#include "platform/string_list.h"
#include "main_window_fixture.h"

namespace {

/** Picks for the policy speech and the move, scripted. */
class TPickingScreens : public TScriptedScreens {
public:
    std::string moveTarget;
    TPlayer* speechTarget = nullptr;
    TIssue* speechIssue = nullptr;
    std::string PickMoveTarget(TmainForm&, TPoliticalUnit*) override { return moveTarget; }
    TPlayer* PickSpeechTarget(TmainForm&) override { return speechTarget; }
    TIssue* PickSpeechIssue(TmainForm&, TPlayer*) override { return speechIssue; }
};

}  // namespace

class CommandsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        auto picking = std::make_unique<TPickingScreens>();
        picks = picking.get();
        screens = picking.get();
        main->screens = std::move(picking);
        StartGame(1);
        player = main->game->currentPlayer;
        hq = player->headquarters.get();
    }
    int CPsLeft() const { return hq->GetAffordableCPs(1000, true); }

    TPickingScreens* picks = nullptr;
    TPlayer* player = nullptr;
    HQ* hq = nullptr;
};

TEST_F(CommandsTest, TheFourthBarnstormIsRefusedAndTheViceLeaderCountsApart)
{
    main->LeaderActivityButtonClick();
    const int left = CPsLeft();
    for (int i = 0; i < 3; ++i) main->BarnstormButtonClick();
    EXPECT_EQ(player->candidate->schedule->CountBarnstorms(), 3);
    EXPECT_EQ(CPsLeft(), left - 3);
    messages->messages.clear();
    main->BarnstormButtonClick();
    EXPECT_TRUE(Shown("3 is max. number of times can Barnstorm in a turn!"));
    EXPECT_EQ(player->candidate->schedule->CountBarnstorms(), 3);
    EXPECT_EQ(CPsLeft(), left - 3);
    if (player->runningMate) {
        main->activityOwner = 1;
        main->BarnstormButtonClick();
        EXPECT_EQ(player->runningMate->schedule->CountBarnstorms(), 1);
    }
}

TEST_F(CommandsTest, MessagesNameTheCampaignerTheRegionAndTheCost)
{
    main->LeaderActivityButtonClick();
    player->candidate->destination = main->game->root->GetSubUnit(0)->name;
    const std::string region = UnitDisplayName(*main->game->root->GetSubUnit(0));
    main->RallyButtonClick();
    main->IssueKnowledgeButtonClick();
    EXPECT_TRUE(Shown("Leader Rally in " + region + ", takes 2 CP, 10 EPs. "));
    EXPECT_TRUE(Shown("Leader working on Issue Knowledge, takes 1 CP, 5 EPs."));
    player->candidate->mayFundraise = false;
    messages->messages.clear();
    main->FundraiseButtonClick();
    EXPECT_TRUE(Shown("Because you accepted a federal block grant, you cannot fundraise!"));
    EXPECT_EQ(player->candidate->schedule->CountFundraisers(), 0);
}

TEST_F(CommandsTest, APolicySpeechTakesItsIssueUntilItIsCancelled)
{
    main->LeaderActivityButtonClick();
    TIssue* issue = main->game->GetIssue(0);
    picks->speechTarget = main->game->getPlayer(1);
    picks->speechIssue = nullptr;  // the issue pick abandoned: nothing spent
    const int left = CPsLeft();
    main->PolicySpeechButtonClick();
    EXPECT_EQ(player->candidate->schedule->CountPolicySpeeches(), 0);
    EXPECT_EQ(CPsLeft(), left);

    picks->speechIssue = issue;
    main->PolicySpeechButtonClick();
    EXPECT_EQ(player->candidate->schedule->CountPolicySpeeches(), 1);
    EXPECT_EQ(CPsLeft(), left - 2);
    EXPECT_FALSE(player->policySpeeches->IsIssueAvailable(issue->id));

    messages->answers = {true};
    main->PolicySpeechCancelButtonClick();
    EXPECT_EQ(player->candidate->schedule->CountPolicySpeeches(), 0);
    EXPECT_EQ(CPsLeft(), left);
    EXPECT_TRUE(player->policySpeeches->IsIssueAvailable(issue->id));

    // A cancel with nothing of its kind asks nothing.
    messages->messages.clear();
    main->RallyCancelButtonClick();
    EXPECT_TRUE(messages->messages.empty());
}

TEST_F(CommandsTest, PanelButtonsAndAnAbandonedMove)
{
    main->LeaderActivityButtonClick();
    EXPECT_TRUE(main->activityPanelShown);
    EXPECT_TRUE(main->Button(doneButton).control.ShowHint);
    EXPECT_FALSE(main->Button(BarnstormButton).control.ShowHint);
    EXPECT_TRUE(main->Button(SpinActivityButton).control.ShowHint);
    EXPECT_TRUE(main->Button(ToggleLeaderViceLeaderButton).control.ShowHint);
    EXPECT_FALSE(main->WasButtonVisited(LeaderActivityButton));

    const std::string before = player->candidate->destination;
    const std::string here = player->candidate->location;
    sounds->played.clear();
    main->MoveButtonClick();
    EXPECT_EQ(player->candidate->destination, before);
    EXPECT_TRUE(sounds->played.empty());
    // A Move sends the leader; he is still where he was until the day's itinerary is carried out,
    // and what is scheduled now takes place where he is going.
    picks->moveTarget = main->game->root->GetSubUnit(1)->name;
    main->MoveButtonClick();
    EXPECT_EQ(player->candidate->destination, picks->moveTarget);
    EXPECT_EQ(player->candidate->location, here);
    EXPECT_EQ(main->ActivityLocation(), picks->moveTarget);
    ASSERT_EQ(sounds->played.size(), 1u);
    EXPECT_EQ(sounds->played[0].fileName, "sounds/jet.wav");

    main->BackButtonClick();
    EXPECT_FALSE(main->activityPanelShown);
    EXPECT_FALSE(main->Button(doneButton).control.ShowHint);
    EXPECT_TRUE(main->Button(BarnstormButton).control.ShowHint);
    EXPECT_TRUE(main->Button(ToggleLeaderViceLeaderButton).control.ShowHint);
}

TEST_F(CommandsTest, ViewTogglesAndVisitedSteps)
{
    EXPECT_EQ(main->graphMode, 0);
    main->GraphButtonClick();
    EXPECT_EQ(main->graphMode, 1);
    main->GraphButtonClick();
    EXPECT_EQ(main->graphMode, 0);

    const bool momentum = main->momentumColumn;
    main->MomentumButtonClick();
    EXPECT_NE(main->momentumColumn, momentum);

    main->completedPrimariesView = true;
    main->PollModeButtonClick();
    EXPECT_FALSE(main->completedPrimariesView);
    EXPECT_EQ(main->firstCandidateRow, 0);

    EXPECT_TRUE(main->WasButtonVisited(helpButton));  // not a step: reads as visited
    EXPECT_FALSE(main->WasButtonVisited(themeButton));
    main->MarkButtonVisited(themeButton);
    EXPECT_TRUE(main->WasButtonVisited(themeButton));
    main->LeaderActivityButtonClick();
    main->ClearVisitedButtons();
    EXPECT_FALSE(main->WasButtonVisited(themeButton));
    EXPECT_FALSE(main->activityPanelShown);
}

TEST_F(CommandsTest, SeatSwingReportSpeaksOfTheGeneralElectionAndListsEveryParty)
{
    main->primariesMode = 1;
    main->SeatSwingButtonClick();
    EXPECT_EQ(main->primariesMode, 1);
    ASSERT_EQ(lists->shown.size(), 1u);
    EXPECT_EQ(lists->shown[0].title.find(" Swing Info: "), main->game->seatWord.size());

    const TStringList lines = main->SeatSwingReport();
    const std::string w = main->game->seatWord;
    ASSERT_GT(lines.Count(), 0);
    EXPECT_EQ(lines[0], "Projected swing in " + w + "s:");
    const int parties = main->game->parties->GetCount();
    // Under "Regions projected to pick up:" every party has its noun, then regions or "none".
    int pickUp = lines.IndexOf("Regions projected to pick up:");
    ASSERT_GT(pickUp, 0);
    for (int p = 0; p < parties; ++p) {
        const int at = lines.IndexOf(main->game->parties->GetParty(p)->nameNoun + ":");
        ASSERT_GT(at, pickUp);
        ASSERT_LT(at + 1, lines.Count());
        EXPECT_FALSE(lines[at + 1].empty());
    }
    EXPECT_GE(lines.IndexOf("Too Close to Call:"), 0);
    EXPECT_EQ(lines[lines.Count() - 1], "");
    EXPECT_EQ(lines[lines.Count() - 2].rfind("Too Close to Call ", 0), 0u);
}
