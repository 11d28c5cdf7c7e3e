/**
 * @file Levers a player pulls through the real windows and what they change: a crusader directed
 * from its screen, a national private poll bought on the polls screen and taken on the next poll
 * day, and the completed-primaries view once the nomination is won.
 */
#include <deque>
#include <functional>
#include <string>

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

#include "data/activities/crusader.h"
#include "data/activities/hq.h"
#include "data/activities/news.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/party.h"
#include "data/entities/poll_data.h"
#include "data/entities/political_unit.h"
#include "data/entities/vice_leader.h"
#include "engine/regional_work.h"
#include "main_window_fixture.h"
#include "platform/conversions.h"
#include "platform/date_time.h"
#include "qt_environment.h"
#include "user_interface/kit/portrait_plates.h"
#include "user_interface/kit/screen_frame.h"
#include "user_interface/players/crusader_form.h"
#include "user_interface/regions/spin_meisters_form.h"
#include "user_interface/regions/strategic_form.h"

namespace {

/** A left click at a point of a window, as the mouse delivers it. */
void ClickAt(QWidget& window, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), window.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, QPointF(at), window.mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    }
}

/** A click in the middle of the screen's control of that name; false when the screen has none. */
bool ClickControl(TScreenForm& screen, const std::string& name)
{
    for (const TControl* control : screen.AllControls())
        if (control->Name == name) {
            ClickAt(screen, {control->Left + control->Width / 2, control->Top + control->Height / 2});
            return true;
        }
    ADD_FAILURE() << "no control " << name;
    return false;
}

/** The screen as the one a step expects; a failure, and the screen closed, when it is another. */
template <typename Screen>
Screen* Expect(TScreenForm& screen)
{
    auto* expected = dynamic_cast<Screen*>(&screen);
    if (!expected) {
        ADD_FAILURE() << "another screen opened than the step expects";
        screen.doneImageClick();
    }
    return expected;
}

/**
 * Plays scripted steps on the screens as they are shown: each step runs once the screen waits for
 * input, and the next runs on it while it stays open. A screen left open when the steps run out
 * closes through its close image, so no test waits on a screen.
 */
class TScreenSteps : public QObject {
public:
    TScreenSteps() { QApplication::instance()->installEventFilter(this); }
    ~TScreenSteps() override { QApplication::instance()->removeEventFilter(this); }
    std::deque<std::function<void(TScreenForm&)>> steps;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A modal screen is made modal just before it is shown.
        if (event->type() == QEvent::Show)
            if (auto* screen = dynamic_cast<TScreenForm*>(watched); screen && screen->isModal()) PlayOn(screen);
        return false;
    }

private:
    void PlayOn(TScreenForm* screen)
    {
        QTimer::singleShot(0, screen, [this, screen] {
            if (screen->ModalResult() != 0 || !screen->isVisible()) return;
            if (!screen->IsShowingModal()) return PlayOn(screen);
            if (steps.empty()) return screen->doneImageClick();
            const auto step = std::move(steps.front());
            steps.pop_front();
            step(*screen);
            if (screen->ModalResult() == 0) PlayOn(screen);
        });
    }
};

/** The real crusaders, polls, strategy and (when asked) spin screens. */
class TRealScreens : public TScriptedScreens {
public:
    using TScriptedScreens::TScriptedScreens;
    void OpenCrusaders(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) override
    {
        TScreenFactory::OpenCrusaders(owner, state, opener);
    }
    void OpenPolling(QWidget* owner, TMainScreenState& state, TScreenOpener& opener) override
    {
        TScreenFactory::OpenPolling(owner, state, opener);
    }
    void OpenSpin(QWidget* owner, TMainScreenState& state, TScreenOpener& opener, int index) override
    {
        opened.push_back("spin " + std::to_string(index));
        if (realSpin) TScreenFactory::OpenSpin(owner, state, opener, index);
    }
    /** The day's paper at the start of a turn stays scripted; the spin activity opens the real one. */
    bool realSpin = false;
};

class LeversTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        auto realScreens = std::make_unique<TRealScreens>(*main);
        real = realScreens.get();
        screens = realScreens.get();
        main->UseScreens(std::move(realScreens));
        StartGame(1);
        player = main->session.game->currentPlayer;
    }

    /** A left click in the middle of the main window's button, as the mouse delivers it. */
    void Click(TMainButtonId id)
    {
        const TControl& button = main->Button(id).control;
        ClickAt(*main, {button.Left + button.Width / 2, button.Top + button.Height / 2});
    }
    QImage Portrait() const { return main->panels.portrait.Image().copy(); }
    QImage PortraitOnScreen() const
    {
        return main->BackBuffer().Image().copy(PortraitRect.Left, PortraitRect.Top, PortraitRect.Width(),
                                                PortraitRect.Height());
    }
    bool Active(TMainButtonId id) { return !main->Button(id).control.ShowHint; }

    TRealScreens* real = nullptr;
    TScreenSteps played;
    TPlayer* player = nullptr;
};

}  // namespace

TEST_F(LeversTest, ACrusaderPickedOnItsScreenTakesTheStripAndThePortraitAndDoesWhatItIsTold)
{
    TGameXml& game = *main->session.game;
    ASSERT_FALSE(game.crusaders.empty());
    TCrusader& crusader = *game.crusaders.front();
    crusader.owner = player->candidate->name;
    crusader.active = true;
    crusader.inCreation = false;
    crusader.activity = TCrusaderActivity::Resting;
    if (!crusader.homeUnit) crusader.homeUnit = game.root->GetLeafUnit(0);
    const QImage leader = Portrait();
    TBitmap plate(PortraitRect.Width(), PortraitRect.Height(), 0x400000);
    DrawCrusaderPlate(game.settings.crusaderName, static_cast<TColor>(player->candidate->party->mediumColour), plate);
    const QImage crusaderPlate = plate.Image().copy();
    ASSERT_NE(crusaderPlate, leader);

    // Each time the crusaders screen comes back, its first row is read and its flag clicked.
    std::vector<std::string> rows;
    const auto direct = [&](TScreenForm& screen) {
        if (auto* crusaders = Expect<TcrusaderForm>(screen)) {
            rows.push_back(crusaders->Text(TcrusaderForm::crusaderActivityLabel0));
            ClickControl(screen, "CrusaderButton0");
        }
    };
    const auto directed = [&](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(main->state.activityPanelShown);
        EXPECT_EQ(main->state.activityOwner, TCampaignerKind::Crusader);
        EXPECT_EQ(main->state.selectedCrusader, &crusader);
        for (TMainButtonId id : {MoveButton, BarnstormButton, FundraiseButton, SpinActivityButton, BackButton})
            EXPECT_TRUE(Active(id)) << main->Button(id).control.Name;
        for (TMainButtonId id : {ToggleLeaderViceLeaderButton, PolicySpeechButton, IssueKnowledgeButton,
                                 DebatePrepButton, RallyButton, doneButton, crusadersButton, LeaderActivityButton})
            EXPECT_FALSE(Active(id)) << main->Button(id).control.Name;
        EXPECT_EQ(Portrait(), crusaderPlate);
        EXPECT_EQ(PortraitOnScreen(), crusaderPlate);
    };

    played.steps = {direct};
    Click(crusadersButton);
    directed("picked");
    SaveReviewPicture(main->BackBuffer().Image(), "main_window_crusader_directed");

    // Barnstorm and Fundraise set its work and go back to its screen, which shows it.
    const struct {
        TMainButtonId button;
        TCrusaderActivity activity;
        const char* row;
    } works[] = {
        {BarnstormButton, TCrusaderActivity::Barnstorming, "Barnstorming in "},
        {FundraiseButton, TCrusaderActivity::Fundraising, "Fundraising in "},
    };
    for (const auto& work : works) {
        played.steps = {direct};
        const std::size_t shown = rows.size();
        Click(work.button);
        EXPECT_EQ(crusader.activity, work.activity);
        ASSERT_EQ(rows.size(), shown + 1);
        EXPECT_EQ(rows.back().rfind(work.row, 0), 0u) << rows.back();
        directed(work.row);
    }

    // Move sends it to the seat picked on the strategy table.
    TPoliticalUnit* picked = nullptr;
    played.steps = {[&](TScreenForm& screen) {
        auto* table = Expect<TStrategicForm>(screen);
        if (!table || table->RegionList().empty()) return;
        picked = table->RegionList().front();
        ClickAt(*table, {100, 120 + 5});
    }};
    Click(MoveButton);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(crusader.workUnit, picked->name);
    directed("after the move");

    // Spin hands it a story of the day's paper; back on its screen the player leaves it at that.
    TNewsBox* paper = game.GetNewsBox(0);
    ASSERT_NE(paper, nullptr);
    paper->AddStory(game.getPlayer(1), game.GetIssue(0), 3, 0, "Rival Stumbles On Stage", TStoryKind::General);
    const std::string story = paper->GetStory(0)->id;  // the paper's first row
    real->realSpin = true;
    played.steps = {[](TScreenForm& screen) {
                       if (Expect<TspinMeistersForm>(screen)) ClickControl(screen, "increaseCPButton0");
                   },
                   [](TScreenForm& screen) { screen.doneImageClick(); },
                   [&](TScreenForm& screen) {
                       if (auto* crusaders = Expect<TcrusaderForm>(screen)) {
                           rows.push_back(crusaders->Text(TcrusaderForm::crusaderActivityLabel0));
                           screen.doneImageClick();
                       }
                   }};
    Click(SpinActivityButton);
    EXPECT_EQ(crusader.activity, TCrusaderActivity::Spinning);
    EXPECT_EQ(crusader.spunStory, story);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows.back().rfind("Spinning +", 0), 0u) << rows.back();

    // Its screen closed without a pick: the step buttons and the leader's portrait are back.
    EXPECT_FALSE(main->state.activityPanelShown);
    EXPECT_EQ(main->state.activityOwner, TCampaignerKind::Leader);
    EXPECT_TRUE(Active(doneButton));
    EXPECT_FALSE(Active(MoveButton));
    EXPECT_EQ(Portrait(), leader);
    EXPECT_EQ(PortraitOnScreen(), leader);
}

TEST_F(LeversTest, TheLeaderAndViceLeaderToggleRedrawsThePortrait)
{
    // The toggle stays inactive in play; its command still shows whose panel it is.
    if (!player->runningMate) {
        auto vice = std::make_unique<TViceLeader>(std::vector<TPoliticalUnit*>{});
        vice->schedule = std::make_unique<TActivities>(player);
        player->SetRunningMate(std::move(vice));
    }
    Click(LeaderActivityButton);
    const QImage leader = Portrait();
    main->ToggleLeaderViceLeaderButtonClick();
    EXPECT_EQ(main->state.activityOwner, TCampaignerKind::ViceLeader);
    EXPECT_NE(Portrait(), leader);
    EXPECT_EQ(PortraitOnScreen(), Portrait());
    main->ToggleLeaderViceLeaderButtonClick();
    EXPECT_EQ(Portrait(), leader);
    main->ToggleLeaderViceLeaderButtonClick();
    Click(BackButton);
    EXPECT_EQ(main->state.activityOwner, TCampaignerKind::Leader);
    EXPECT_EQ(Portrait(), leader);
    EXPECT_EQ(PortraitOnScreen(), leader);
}

TEST_F(LeversTest, APrivateNationalPollIsTakenOnTheNextPollDayAndShowsThePublicFiguresInBrackets)
{
    TGameXml& game = *main->session.game;
    ASSERT_TRUE(game.settings.fogOfWarOn);
    ASSERT_GT(game.settings.pollCostNational, 0.0);
    // An exact private poll beside a public one that is off.
    game.settings.privatePollMargin = 0;
    game.settings.initialSeatMargin = std::max(game.settings.initialSeatMargin, 5);
    HQ& hq = *player->headquarters;
    const int cps = hq.GetAffordableCPs(1000, true);

    // The polls screen's yes picture orders it on the first day.
    played.steps = {[](TScreenForm& screen) { ClickControl(screen, "pollEveryDayImage"); }};
    Click(pollingButton);
    EXPECT_TRUE(Shown("Private polling initiated. The next poll will contain accurate information (+- 0%)."));
    EXPECT_TRUE(Shown("Once the private poll is completed, you will also see percentages in brackets on the main "
                      "screen. These are the public poll (and possibly inaccurate) numbers."));
    EXPECT_EQ(hq.GetAffordableCPs(1000, true), cps - (game.primariesOn ? 3 : 1));
    EXPECT_EQ(main->panels.Label(mlChange1).Caption().find('('), std::string::npos);

    // The turns go by until the public poll day has been processed.
    const std::size_t polls = game.pollHistory.size();
    for (int turn = 0; turn < 8 && game.pollHistory.size() == polls; ++turn) {
        EXPECT_FALSE(player->privateNationalPollShown);
        Click(doneButton);
        ASSERT_TRUE(main->session.game);
    }
    ASSERT_EQ(game.pollHistory.size(), polls + 1) << "no public poll in a week";
    EXPECT_TRUE(player->privateNationalPollShown);
    EXPECT_EQ(player->expenses.Values("Polling"), FloatToStr(-game.settings.pollCostNational));

    // Every seat is the player's own exact figure; the public one stands beside it in brackets.
    TPollData exact(&game, nullptr);
    game.ComputePollSeats(&exact, 0, nullptr);
    const TPollData& published = *game.getLatestPublicPoll();
    bool publicMissed = false;
    for (int k = 0; k < game.root->GetLeafUnitCount(); ++k) {
        const TPoliticalUnit* leaf = game.root->GetLeafUnit(k);
        for (const auto& party : game.parties->parties) {
            const double share = exact.GetPartyShare(party.get(), leaf, 4, -1);
            EXPECT_DOUBLE_EQ(player->generalPoll->GetPartyShare(party.get(), leaf, 4, -1), share) << leaf->name;
            publicMissed = publicMissed || published.GetPartyShare(party.get(), leaf, 4, -1) != share;
        }
    }
    EXPECT_TRUE(publicMissed);
    main->renderMainScreen();
    SaveReviewPicture(main->BackBuffer().Image(), "main_window_private_poll");
    // The first row's change, then the public share of its party in brackets.
    const auto bracketed = [&] {
        const TGameXml& shown = *main->session.game;
        const TParty* first = static_cast<const TParty*>(main->panels.partiesByShare.GetObject(0));
        const double share = shown.getLatestPublicPoll()->GetPartyShare(first, shown.root.get(), 4, 1);
        const std::string expected = " (" + FloatToStr(share) + ")";
        const std::string change = main->panels.Label(mlChange1).Caption();
        return change.size() > expected.size() && change.substr(change.size() - expected.size()) == expected;
    };
    EXPECT_TRUE(bracketed()) << main->panels.Label(mlChange1).Caption();
    EXPECT_NE(main->panels.Label(mlChangeUndecided).Caption().find('('), std::string::npos);
    // The figures end before the view buttons beside the rows.
    const int buttons = main->Button(WestmereButton).control.Left;
    for (TMainLabel row : {mlChange1, mlChange2, mlChange3, mlChange4, mlChangeUndecided}) {
        const TLabel& label = main->panels.Label(row);
        EXPECT_LE(label.Left + label.Width, buttons) << label.Caption();
    }

    // A saved game keeps the poll as the player's latest.
    const std::string file = documents.Path() + "/private-poll.sav";
    ASSERT_TRUE(main->saveGame(file, true));
    ASSERT_TRUE(main->loadGameFile(file));
    player = main->session.game->currentPlayer;
    EXPECT_TRUE(player->privateNationalPollShown);
    EXPECT_TRUE(bracketed()) << main->panels.Label(mlChange1).Caption();
}

TEST_F(LeversTest, TheCompletedPrimariesViewEndsWithTheNomination)
{
    TGameXml& game = *main->session.game;
    TParty* own = player->candidate->party;
    game.primariesOn = true;
    game.settings.generalElectionStart = IncDay(game.currentDate, 30);
    own->nominationSettled = false;
    main->buildPrimariesPartyList();
    main->refreshPanels();
    Click(PollModeButton);
    ASSERT_EQ(main->state.pollMode, TPollView::Primaries);
    Click(PrimariesCompletedButton);
    ASSERT_TRUE(main->state.completedPrimariesView);

    // The nomination is won: the end of the turn settles it, and the general election is shown.
    own->nominationSettled = true;
    player->candidate->nominee = true;
    player->candidate->nominationHandled = false;
    main->endTurn(TTurnPhase::Primaries);
    EXPECT_TRUE(player->candidate->nominationHandled);
    EXPECT_EQ(main->state.pollMode, TPollView::General);
    EXPECT_FALSE(main->state.completedPrimariesView);
}
