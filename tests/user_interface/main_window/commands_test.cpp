/** @file The activity commands: limits, CPs, refusals, estimates, cancels, the move and the panel's buttons. */
#include <cmath>
#include <functional>

#include <QApplication>
#include <QTimer>

#include "data/activities/crusader.h"
#include "data/activities/hq.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/issue.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/political_unit.h"
#include "data/entities/party.h"
#include "data/entities/theme.h"
#include "data/entities/vice_leader.h"
#include "engine/campaign_trail.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "platform/string_list.h"
#include "support/scripted_draws.h"
#include "user_interface/regions/strategic_form.h"
#include "main_window_fixture.h"

namespace {

/** Picks for the policy speech and the move, scripted. */
class TPickingScreens : public TScriptedScreens {
public:
    using TScriptedScreens::TScriptedScreens;
    // Returned as the move's pick while openTable is false. Left null, it stands for a pick the
    // player abandoned: the destination must then stay as it was and no sound is played.
    TPoliticalUnit* moveTarget = nullptr;
    TPlayer* speechTarget = nullptr;
    // Null stands for an abandoned issue pick, after which no speech may be scheduled and no CPs
    // spent.
    TIssue* speechIssue = nullptr;
    /** When set, the real strategy table is opened and its first row clicked; the row listed there. */
    bool openTable = false;
    // Stays null when the table never opened or listed no rows, so a test must check it before
    // reading through it.
    TPoliticalUnit* firstRow = nullptr;
    // Works in two ways. With openTable false it hands back moveTarget and shows no window. With
    // it true, both timers are set first and then the real picker is called, because that call
    // does not come back until its modal table closes; the click has to arrive from inside the
    // table's own event loop.
    TPoliticalUnit* PickStrategyRegion(QWidget* owner, TMainScreenState& state, TScreenOpener& opener,
                                       TPoliticalUnit* parent) override
    {
        if (!openTable) return moveTarget;
        QTimer::singleShot(0, [this] {
            // The table is created inside the real picker, which gives no pointer to it here, so
            // it is looked up among the application's top-level windows.
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* table = dynamic_cast<TStrategicForm*>(window); table && table->IsShowingModal()) {
                    // The row is noted before the click, since the click may close the table. An
                    // empty list is skipped because there is no element 0 to read.
                    if (!table->RegionList().empty()) firstRow = table->RegionList()[0];
                    table->RowClick(100, 120 + 5);
                }
        });
        // A table that does not take the click must not leave the test hanging.
        QTimer::singleShot(3000, [] {
            // Does nothing if the table has already closed. The lambda captures nothing, so it may
            // still fire after this object is gone.
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* table = dynamic_cast<TStrategicForm*>(window); table && table->IsShowingModal())
                    table->SetModalResult(99);
        });
        // Names TScreenFactory explicitly to go past the scripted base class to the real table.
        return TScreenFactory::PickStrategyRegion(owner, state, opener, parent);
    }
    // Gives the scripted player whatever the prompt says; the policy speech takes its target from
    // here.
    TPlayer* PickPlayer(QWidget*, TMainScreenState&, TScreenOpener&, const std::string&) override
    {
        return speechTarget;
    }
    TIssue* PickSpeechIssue(QWidget*, TMainScreenState&, TScreenOpener&, TPlayer*) override { return speechIssue; }
};

}  // namespace

// Adds to the main window fixture a game already started, scripted picks, and shortcuts to the
// current player and its headquarters. The three pointers own nothing: the screens belong to the
// main window and the other two to the game in session, so they must not be used after either is
// replaced.
class CommandsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        auto picking = std::make_unique<TPickingScreens>(*main);
        // Both raw pointers are taken before the move below empties the unique_ptr. The inherited
        // screens pointer is set as well, so that it refers to the set now in use.
        picks = picking.get();
        screens = picking.get();
        main->UseScreens(std::move(picking));
        StartGame(1);
        player = main->session.game->currentPlayer;
        hq = player->headquarters.get();
    }
    // Asks for 1000 CPs so that the answer shows what is left. Tests compare two readings instead
    // of expecting a fixed number: three barnstorms must lower it by 3, a policy speech by 2.
    int CPsLeft() const { return hq->GetAffordableCPs(1000, true); }

    TPickingScreens* picks = nullptr;
    TPlayer* player = nullptr;
    HQ* hq = nullptr;
};

TEST_F(CommandsTest, TheFourthBarnstormIsRefusedAndTheViceLeaderCountsApart)
{
    main->LeaderActivityButtonClick();
    // Read after the panel is opened, so that the differences below come from the barnstorms
    // alone.
    const int left = CPsLeft();
    for (int i = 0; i < 3; ++i) main->BarnstormButtonClick();
    EXPECT_EQ(player->candidate->schedule->CountBarnstorms(), 3);
    EXPECT_EQ(CPsLeft(), left - 3);
    // Emptied so that the text looked for next can come from the fourth press and not from an
    // earlier one.
    messages->messages.clear();
    main->BarnstormButtonClick();
    EXPECT_TRUE(Shown("3 is max. number of times can Barnstorm in a turn!"));
    EXPECT_EQ(player->candidate->schedule->CountBarnstorms(), 3);
    EXPECT_EQ(CPsLeft(), left - 3);
    // The scenario may start without a running mate; the second half is then skipped.
    if (player->runningMate) {
        // The leader is at the limit of 3 here, yet the vice-leader's first barnstorm must go
        // through, because the count is kept in each campaigner's own schedule.
        main->state.activityOwner = TCampaignerKind::ViceLeader;
        main->BarnstormButtonClick();
        EXPECT_EQ(player->runningMate->schedule->CountBarnstorms(), 1);
    }
}

TEST_F(CommandsTest, MessagesNameTheCampaignerTheRegionAndTheCost)
{
    main->LeaderActivityButtonClick();
    // The destination is stored by name, while the messages use the display name, so both are
    // taken from the same unit.
    player->candidate->destination = main->session.game->root->GetSubUnit(0)->name;
    const std::string region = UnitDisplayName(*main->session.game->root->GetSubUnit(0));
    main->RallyButtonClick();
    main->IssueKnowledgeButtonClick();
    // The rally's message leads with its estimate, then names the campaigner and the place.
    ASSERT_FALSE(messages->messages.empty());
    // The rally was ordered first, so its message is at the front. This is a reference into the
    // list and must not be used once the list is cleared further down.
    const std::string& rally = messages->messages.front().text;
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with these words.
    EXPECT_EQ(rally.rfind("Est. Rally Attendance: ", 0), 0u);
    // The leading ". " closes the estimate, whose figure is left open here;
    // EstimatesAreTheRoundsOwnFigures checks the number itself.
    EXPECT_NE(rally.find(". Leader Rally in " + region + ", takes 2 CP, 10 EPs. "), std::string::npos);
    EXPECT_TRUE(Shown("Leader working on Issue Knowledge, takes 1 CP, 5 EPs."));
    player->candidate->mayFundraise = false;
    messages->messages.clear();
    main->FundraiseButtonClick();
    EXPECT_TRUE(Shown("Because you accepted a federal block grant, you cannot fundraise!"));
    EXPECT_EQ(player->candidate->schedule->CountFundraisers(), 0);
}

namespace {

/** The themes' power texts as the round logs them, slot after slot, ", " between slots. */
std::string RoundThemeText(TGameXml& game, TPlayer* player, TCampaignerKind kind, TPoliticalUnit* region,
                           TCrusader* crusader, bool rally)
{
    std::string text;
    for (int slot = 0; slot < Theme::SlotCount; ++slot) {
        // The separator is added before the slot is checked, so an empty slot still leaves its
        // comma. With slots 0 and 1 filled and slot 2 empty, the text is the first theme, ", ",
        // the second theme, ", ".
        if (slot > 0) text += ", ";
        TIssue* issue = player->themes->GetSlotIssue(slot);
        TPlayer* target = player->themes->GetSlotWho(slot);
        if (!issue || !target) continue;
        TStringList log;
        // Called for the lines it writes to the log; the power it returns is not used. A fresh log
        // per slot keeps one theme's lines from being repeated under the next.
        game.CalcBarnstormPower(player, issue, target, kind, region, crusader, &log, rally);
        for (int k = 0; k < log.Count(); ++k) text += log[k];
    }
    return text;
}

}  // namespace

TEST_F(CommandsTest, EstimatesAreTheRoundsOwnFigures)
{
    TGameXml& game = *main->session.game;
    TPoliticalUnit* region = game.root->GetLeafUnit(0);
    const std::string where = UnitDisplayName(*region);
    TPlayer* rival = game.getPlayer(1);
    // The second theme and the speech are aimed at somebody else, so the two must be different
    // players.
    ASSERT_NE(rival, player);
    // Two themes, one for the player and one against the rival; the third left empty.
    player->themes->SetTheme(game.GetIssue(0), 0);
    player->themes->SetSlotWho(player, 0);
    player->themes->SetTheme(game.GetIssue(1), 1);
    player->themes->SetSlotWho(rival, 1);
    // Issue and player are both cleared directly; RoundThemeText passes over a slot that lacks
    // either.
    player->themes->slotIssues[2] = nullptr;
    player->themes->slotPlayers[2] = nullptr;
    // The vice-leader cases need a running mate, so one is made when the scenario gives none. The
    // schedule is attached before SetRunningMate takes ownership.
    if (!player->runningMate) {
        auto vice = std::make_unique<TViceLeader>(std::vector<TPoliticalUnit*>{});
        vice->schedule = std::make_unique<TActivities>(player);
        vice->leadership = 4;
        vice->charisma = 5;
        vice->experience = 2;
        player->SetRunningMate(std::move(vice));
    }
    // Leader, running mate and crusader are all placed in the same region, so one display name
    // serves all the expected texts.
    player->candidate->destination = region->name;
    player->runningMate->destination = region->name;
    TCrusader crusader;
    crusader.name = "Vell";
    crusader.homeUnit = region;
    crusader.barnstormingPower = 3;
    crusader.fundraisingPower = 2;
    // The state keeps a bare pointer to this local object, which therefore has to live through all
    // the clicks below.
    main->state.selectedCrusader = &crusader;
    TIssue* speechIssue = game.GetIssue(2);
    picks->speechTarget = rival;
    const std::string funds = "(Fundraising determined by national percentage, national momentum, Fundraising "
                              "Strength, Charisma, regional Organizational Strength, and regional population.)";
    const auto money = [&](double amount) { return game.settings.currencySymbol + " " + FormatNumber(amount, 0); };
    // Uses up random draws, so it must be called while a TScriptedDraws is in force for the figure
    // to be repeatable.
    const auto raised = [&](bool vice, TCrusader* by) {
        return game.CalcFundraisingAmount(trail::LatestPoll(game), player, region, vice, by);
    };
    const auto rally = [&](TCampaignerKind kind) {
        const int power = game.CalcBarnstormPowerAllSlots(player, region, kind, nullptr, true);
        // Cut down to whole people before formatting: 1234.9 counts as 1234, where rounding would
        // give 1235.
        const double people = std::trunc(game.CalcRallyPower(power, region));
        return "Est. Rally Attendance: " + FormatNumber(people, 0) + ". ";
    };
    const auto speech = [&](bool vice) {
        // The power is shown times ten as a percentage, so a power of 4 reads 40%. The backfire
        // chance is already a percentage and goes in unchanged.
        return " Chance makes news: " + IntToStr(game.CalcPolicySpeechPower(player, vice, speechIssue) * 10) +
               "%, backfires if makes news: " + IntToStr(game.GetPolicySpeechBackfireChance(player, vice, rival)) + "%";
    };

    struct TCase {
        const char* what;
        TCampaignerKind owner;
        void (TmainForm::*click)();
        // A function and not a finished string, because the fundraising figures must be worked out
        // under their own scripted draws, after the click.
        std::function<std::string()> expected;
    };
    // All the cases run in order within one turn of one game, so a later order is given with the
    // earlier ones already scheduled.
    const TCase cases[] = {
        {"leader barnstorm", TCampaignerKind::Leader, &TMainFormTestAccess::BarnstormButtonClick,
         [&] {
             return "Leader Barnstorming in " + where + ", takes 1 CP, 10 EPs. " +
                    RoundThemeText(game, player, TCampaignerKind::Leader, region, nullptr, false);
         }},
        {"vice-leader barnstorm", TCampaignerKind::ViceLeader, &TMainFormTestAccess::BarnstormButtonClick,
         [&] {
             return "Vice-Leader Barnstorming in " + where + ", takes 1 CP, 10 EPs. " +
                    RoundThemeText(game, player, TCampaignerKind::ViceLeader, region, nullptr, false);
         }},
        {"crusader barnstorm", TCampaignerKind::Crusader, &TMainFormTestAccess::BarnstormButtonClick,
         [&] {
             return game.settings.crusaderName + " Vell Barnstorming in " + where + ", takes 1 " +
                    game.settings.crusaderName + " point. " +
                    RoundThemeText(game, player, TCampaignerKind::Crusader, region, &crusader, false);
         }},
        {"leader rally", TCampaignerKind::Leader, &TMainFormTestAccess::RallyButtonClick,
         [&] {
             return rally(TCampaignerKind::Leader) + "Leader Rally in " + where + ", takes 2 CP, 10 EPs. " +
                    RoundThemeText(game, player, TCampaignerKind::Leader, region, nullptr, true);
         }},
        {"vice-leader rally", TCampaignerKind::ViceLeader, &TMainFormTestAccess::RallyButtonClick,
         [&] {
             return rally(TCampaignerKind::ViceLeader) + "Vice-Leader Rally in " + where + ", takes 2 CP, 10 EPs. " +
                    RoundThemeText(game, player, TCampaignerKind::ViceLeader, region, nullptr, true);
         }},
        {"leader fundraiser", TCampaignerKind::Leader, &TMainFormTestAccess::FundraiseButtonClick,
         [&] {
             return "Fundraising in " + where + ", takes 1 CP, 10 EPs. Estimate will raise: " +
                    money(raised(false, nullptr)) + " " + funds;
         }},
        {"vice-leader fundraiser", TCampaignerKind::ViceLeader, &TMainFormTestAccess::FundraiseButtonClick,
         [&] {
             return "Fundraising in " + where + ", takes 1 CP, 10 EPs. Estimate will raise: " +
                    money(raised(true, nullptr)) + " " + funds;
         }},
        {"crusader fundraiser", TCampaignerKind::Crusader, &TMainFormTestAccess::FundraiseButtonClick,
         [&] {
             // A crusader pays with a crusader point instead of CPs and EPs, and the list of
             // factors names the crusader's own power where the others have Charisma.
             return game.settings.crusaderName + " Vell Fundraising in " + where + ", takes 1 " +
                    game.settings.crusaderName + " point. Estimate will raise: " + money(raised(false, &crusader)) +
                    " (Fundraising determined by " + game.settings.crusaderName +
                    " Fundraising Power, national percentage, national momentum, Fundraising Strength, regional "
                    "Organizational Strength, and regional population.)";
         }},
        {"leader policy speech", TCampaignerKind::Leader, &TMainFormTestAccess::PolicySpeechButtonClick,
         [&] { return "Leader giving policy speech, takes 2 CPs, 10 EPs." + speech(false); }},
        {"vice-leader policy speech", TCampaignerKind::ViceLeader, &TMainFormTestAccess::PolicySpeechButtonClick,
         [&] { return "Vice-Leader giving policy speech, takes 2 CPs, 10 EPs." + speech(true); }},
    };
    main->LeaderActivityButtonClick();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        picks->speechIssue = speechIssue;
        // A speech takes its issue out of the available ones. Without this reset the vice-leader's
        // speech would find the issue already used by the leader's.
        player->policySpeeches->SetAvailable(speechIssue, true);
        main->state.activityOwner = c.owner;
        messages->messages.clear();
        // The fundraising estimate draws its spread: the command and the reckoning get the same draws.
        {
            TScriptedDraws draws({1, 37});
            (main.get()->*c.click)();
        }
        std::string expected;
        {
            // The first script has gone out of scope by now, so this one starts again at 1 and the
            // reckoning sees the same numbers as the command did.
            TScriptedDraws draws({1, 37});
            expected = c.expected();
        }
        // Stops here when nothing was shown, since front() on an empty list is undefined.
        ASSERT_FALSE(messages->messages.empty());
        EXPECT_EQ(messages->messages.front().text, expected);
    }
    // The estimates are worth looking at: the themes' factors are listed and a fundraiser raises something.
    EXPECT_NE(RoundThemeText(game, player, TCampaignerKind::Leader, region, nullptr, false)
                  .find(game.GetIssue(0)->name + " Power = "),
              std::string::npos);
    // The scripts in the loop are gone, so the last estimate needs draws of its own.
    TScriptedDraws draws({1, 0});
    EXPECT_GT(raised(false, nullptr), 0.0);
}

TEST_F(CommandsTest, NobodyFundraisesOnceTheBlockGrantIsTaken)
{
    TCrusader crusader;
    crusader.homeUnit = main->session.game->root->GetLeafUnit(0);
    main->state.selectedCrusader = &crusader;
    // The flag sits on the leader alone, yet it must also stop the vice-leader and the crusader.
    player->candidate->mayFundraise = false;
    main->LeaderActivityButtonClick();
    const int left = CPsLeft();
    for (const TCampaignerKind owner :
         {TCampaignerKind::Leader, TCampaignerKind::ViceLeader, TCampaignerKind::Crusader}) {
        SCOPED_TRACE(static_cast<int>(owner));
        main->state.activityOwner = owner;
        messages->messages.clear();
        main->FundraiseButtonClick();
        // Exactly one message: the refusal must come without an estimate before or after it.
        ASSERT_EQ(messages->messages.size(), 1u);
        EXPECT_EQ(messages->messages[0].text, "Because you accepted a federal block grant, you cannot fundraise!");
    }
    EXPECT_EQ(player->candidate->schedule->CountFundraisers(), 0);
    // The crusader must still be at rest: a refused order may not change what the crusader is
    // doing.
    EXPECT_EQ(crusader.activity, TCrusaderActivity::Resting);
    EXPECT_EQ(CPsLeft(), left);
}

TEST_F(CommandsTest, TheMoveIsPickedFromTheStrategyTablesSeats)
{
    main->LeaderActivityButtonClick();
    picks->openTable = true;
    // Cleared so that the single sound counted at the end is the move's own.
    sounds->played.clear();
    main->MoveButtonClick();
    ASSERT_NE(picks->firstRow, nullptr);
    // The table offers the nation's seats, each a place the day's itinerary finds by its name.
    EXPECT_EQ(picks->firstRow->kind, TUnitKind::Fundamental);
    // The destination is kept as a name, so looking that name up has to lead back to the very same
    // unit; a second unit found first under it would send the leader elsewhere.
    EXPECT_EQ(main->session.game->root->FindUnit(picks->firstRow->name), picks->firstRow);
    EXPECT_EQ(player->candidate->destination, picks->firstRow->name);
    EXPECT_EQ(sounds->played.size(), 1u);
}

TEST_F(CommandsTest, APolicySpeechTakesItsIssueUntilItIsCancelled)
{
    main->LeaderActivityButtonClick();
    TIssue* issue = main->session.game->GetIssue(0);
    // The target is supplied from the start, so the first attempt breaks off at the issue pick and
    // not before it.
    picks->speechTarget = main->session.game->getPlayer(1);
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

    // Answers yes to the question the cancel asks. The speech then leaves the schedule, its 2 CPs
    // come back and the issue is free again.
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
    EXPECT_TRUE(main->state.activityPanelShown);
    // Opening the panel sets this flag for the done button and clears it for Barnstorm; going back
    // reverses both. The leader toggle keeps it in either state.
    EXPECT_TRUE(main->Button(doneButton).control.ShowHint);
    EXPECT_FALSE(main->Button(BarnstormButton).control.ShowHint);
    EXPECT_TRUE(main->Button(SpinActivityButton).control.ShowHint);
    EXPECT_TRUE(main->Button(ToggleLeaderViceLeaderButton).control.ShowHint);
    EXPECT_FALSE(main->WasButtonVisited(LeaderActivityButton));

    // Copies, not references, so that they still hold the old names after the move.
    const std::string before = player->candidate->destination;
    const std::string here = player->candidate->location;
    sounds->played.clear();
    // No target is set yet, so this is the abandoned pick: same destination, no sound.
    main->MoveButtonClick();
    EXPECT_EQ(player->candidate->destination, before);
    EXPECT_TRUE(sounds->played.empty());
    // A region the map does not hold by its name is nowhere to go.
    TGameXml* game = main->session.game.get();
    // The altered name is not in the region tree, so the lookup by name must fail even though the
    // pointer itself is valid.
    TPoliticalUnit stray(game, game->root->GetLeafUnit(1)->name + " (elsewhere)", nullptr);
    picks->moveTarget = &stray;
    main->MoveButtonClick();
    EXPECT_EQ(player->candidate->destination, before);
    EXPECT_TRUE(sounds->played.empty());
    // A Move sends the leader; he is still where he was until the day's itinerary is carried out,
    // and what is scheduled now takes place where he is going.
    picks->moveTarget = main->session.game->root->GetLeafUnit(1);
    main->MoveButtonClick();
    EXPECT_EQ(player->candidate->destination, picks->moveTarget->name);
    EXPECT_EQ(player->candidate->location, here);
    // Orders take place at the destination, although the location checked just above has not
    // changed.
    EXPECT_EQ(main->ActivityLocation(), picks->moveTarget->name);
    ASSERT_EQ(sounds->played.size(), 1u);
    EXPECT_EQ(sounds->played[0].fileName, "sounds/jet.wav");

    main->BackButtonClick();
    EXPECT_FALSE(main->state.activityPanelShown);
    EXPECT_FALSE(main->Button(doneButton).control.ShowHint);
    EXPECT_TRUE(main->Button(BarnstormButton).control.ShowHint);
    EXPECT_TRUE(main->Button(ToggleLeaderViceLeaderButton).control.ShowHint);
}

TEST_F(CommandsTest, ViewTogglesAndVisitedSteps)
{
    EXPECT_EQ(main->state.graphMode, TGraphMode::Percentages);
    main->GraphButtonClick();
    EXPECT_EQ(main->state.graphMode, TGraphMode::Seats);
    main->GraphButtonClick();
    EXPECT_EQ(main->state.graphMode, TGraphMode::Percentages);

    // The starting value is read and not assumed; the button only has to turn it over.
    const bool momentum = main->state.momentumColumn;
    main->MomentumButtonClick();
    EXPECT_NE(main->state.momentumColumn, momentum);

    main->state.completedPrimariesView = true;
    main->PollModeButtonClick();
    EXPECT_FALSE(main->state.completedPrimariesView);
    EXPECT_EQ(main->state.firstCandidateRow, 0);

    EXPECT_TRUE(main->WasButtonVisited(helpButton));  // not a step: reads as visited
    EXPECT_FALSE(main->WasButtonVisited(themeButton));
    main->MarkButtonVisited(themeButton);
    EXPECT_TRUE(main->WasButtonVisited(themeButton));
    // Opens the panel again so that ClearVisitedButtons has something to close: it must forget the
    // visited steps and put the panel away as well.
    main->LeaderActivityButtonClick();
    main->ClearVisitedButtons();
    EXPECT_FALSE(main->WasButtonVisited(themeButton));
    EXPECT_FALSE(main->state.activityPanelShown);
}

TEST_F(CommandsTest, SeatSwingReportSpeaksOfTheGeneralElectionAndListsEveryParty)
{
    // The view is set to the primaries first to show that the report leaves the player's chosen
    // view as it found it.
    main->state.pollMode = TPollView::Primaries;
    main->SeatSwingButtonClick();
    EXPECT_EQ(main->state.pollMode, TPollView::Primaries);
    ASSERT_EQ(lists->shown.size(), 1u);
    // The phrase must start right where the seat word ends: for a seat word of four letters, at
    // position 4.
    EXPECT_EQ(lists->shown[0].title.find(" Swing Info: "), main->session.game->settings.seatWord.size());

    const TStringList lines = main->SeatSwingReport();
    const std::string w = main->session.game->settings.seatWord;
    ASSERT_GT(lines.Count(), 0);
    EXPECT_EQ(lines[0], "Projected swing in " + w + "s:");
    const int parties = main->session.game->parties->GetCount();
    // Under "Regions projected to pick up:" every party has its noun, then regions or "none".
    int pickUp = lines.IndexOf("Regions projected to pick up:");
    // Greater than 0 rules out both a missing line and the report's first line, which is the
    // title.
    ASSERT_GT(pickUp, 0);
    for (int p = 0; p < parties; ++p) {
        const int at = lines.IndexOf(main->session.game->parties->GetParty(p)->nameNoun + ":");
        ASSERT_GT(at, pickUp);
        // Makes sure there is a line after the party's noun before it is read.
        ASSERT_LT(at + 1, lines.Count());
        EXPECT_FALSE(lines[at + 1].empty());
    }
    EXPECT_GE(lines.IndexOf("Too Close to Call:"), 0);
    EXPECT_EQ(lines[lines.Count() - 1], "");
    EXPECT_EQ(lines[lines.Count() - 2].rfind("Too Close to Call ", 0), 0u);
}

TEST_F(CommandsTest, AnOrderShowsWhatItChangedAtOnce)
{
    main->LeaderActivityButtonClick();
    picks->moveTarget = main->session.game->root->GetLeafUnit(main->session.game->root->GetLeafUnitCount() - 1);
    // The order of the entries matters: the cancel needs the barnstorm scheduled at the top, and
    // the panel is left only after the orders given from it.
    const struct {
        const char* order;
        std::function<void()> give;
    } orders[] = {
        {"barnstorm", [&] { main->BarnstormButtonClick(); }},
        {"rally", [&] { main->RallyButtonClick(); }},
        {"fundraiser", [&] { main->FundraiseButtonClick(); }},
        {"issue knowledge", [&] { main->IssueKnowledgeButtonClick(); }},
        {"cancel", [&] {
             // Set just before the cancel, so that the yes is there for its question.
             messages->answers = {true};
             main->BarnstormCancelButtonClick();
         }},
        {"move", [&] { main->MoveButtonClick(); }},  // its route on the map
        {"targeting", [&] { main->moreTargetingPointsButtonClick(); }},
        {"back", [&] { main->BackButtonClick(); }},
        {"strategy", [&] { main->strategyButtonClick(); }},
    };
    for (const auto& o : orders) {
        // Kept for the failure text, which shows the CPs before and after the order.
        const int cps = CPsLeft();
        o.give();
        // Checked after each order and not once at the end, where a later order's redraw could
        // hide one that was missed.
        EXPECT_TRUE(ScreenIsCurrent(*main)) << o.order << " (CPs " << cps << " -> " << CPsLeft() << ")";
    }
}
