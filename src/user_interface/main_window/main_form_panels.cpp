/** @file The main window's panels, map and map input: the window's state handed to the main screen's panels. */
#include <algorithm>
#include <iterator>
#include <vector>

#include "data/activities/crusader.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/main_window/main_form.h"
#include "user_interface/main_window/main_panels_texts.h"

namespace {

/** The step buttons in the order the strip links them. */
constexpr TMainButtonId stripSteps[] = {
    strategyButton, LeaderActivityButton, adsButton,   crusadersButton, researchButton,
    endorsersButton, spinButton,          playersButton, themeButton,   regionalMomentumButton,
    platformButton, recapButton,          doneButton,
};
// The position here is the index into panels.activityButtonRects and panels.activityButtonActive,
// which setUpMainScreenPanels and drawMainScreenPanels fill, so a rectangle and its active flag
// stay together only while both loops walk this one list.
constexpr TMainButtonId stripActivities[] = {
    ToggleLeaderViceLeaderButton, MoveButton,     BarnstormButton,      PolicySpeechButton, IssueKnowledgeButton,
    DebatePrepButton,             FundraiseButton, RallyButton,         SpinActivityButton, BackButton,
};
// Entry k is paired with flag k of CancelButtonsActive, so the order must match the six flags that
// function returns.
constexpr TMainButtonId cancelButtons[] = {
    BarnstormCancelButton,  PolicySpeechCancelButton, IssueKnowledgeCancelButton,
    DebatePrepCancelButton, FundraiserCancelButton,   RallyCancelButton,
};

TRect PlaceOf(const TControl& control) { return Bounds(control.Left, control.Top, control.Width, control.Height); }

}  // namespace

// Gives the buttons their fixed hints and click handlers. It is called from setUpMainScreenPanels
// until panelHandlersWired_ is set.
void TmainForm::wirePanelHandlers()
{
    // Returning before the flag is set leaves the wiring to be tried again at the next set-up.
    if (buttons.size() < static_cast<std::size_t>(MainButtonCount)) return;
    panelHandlersWired_ = true;
    // The fixed hints go on before the copies below are taken. Otherwise state would remember the
    // layout's text, which is empty for the foot-soldier view, and not the text the footer shows
    // when that button is hovered.
    for (TMainButton& button : buttons)
        for (const TStaticHint& hint : StaticHints())
            if (button.control.Name == hint.control) button.control.Hint = hint.text;
    // The map draws a view's overlay while the mouse is over that view's button.
    state.fsButtonHint = Button(fsViewingModeButton).control.Hint;
    state.adButtonHint = Button(adViewingModeButton).control.Hint;
    state.targetedButtonHint = Button(targetedViewingModeButton).control.Hint;
    state.momentumButtonHint = Button(momentumViewingModeButton).control.Hint;
    state.ballotButtonHint = Button(ballotViewingModeButton).control.Hint;
    const std::pair<TMainButtonId, TViewingMode> views[] = {
        {MainViewModeButton, TViewingMode::Normal},       {fsViewingModeButton, TViewingMode::FootSoldiers},
        {adViewingModeButton, TViewingMode::Ads},         {targetedViewingModeButton, TViewingMode::Targeted},
        {momentumViewingModeButton, TViewingMode::Momentum}, {ballotViewingModeButton, TViewingMode::Ballot},
    };
    // The view buttons lie on the map, but their click stays theirs: the map is drawn again in the
    // new mode with the selection kept, so a second click on a view button is never a second
    // click on a region.
    for (const auto& [id, mode] : views)
        Button(id).control.OnClick = [this, m = mode] {
            ToggleViewingMode(state, m);
            refreshPanels();
            RedrawMapAndScreen();
        };
    // Each closure captures its own copy of the direction: false for the up button, true for the
    // down button.
    for (const auto& [id, down] : {std::pair{percentagesUpButton, false}, std::pair{percentagesDownButton, true}})
        Button(id).control.OnClick = [this, d = down] {
            ScrollPollRows(state, d);
            refreshPanels();
            RedrawMapAndScreen();
        };
}

// Runs at the start of every turn through preparePlayerScreen, so each step must bear repeating.
// It hands the window's pictures and button places to the panels before SetUpPlayerScreen is
// called.
void TmainForm::setUpMainScreenPanels()
{
    if (!panelHandlersWired_) wirePanelHandlers();
    // The panels draw the date, the player box and the footer (hover text after the morale);
    // the window keeps its title and the timed game's clock.
    labels.Remove(&dateLabel);
    labels.Remove(&playerNameLabel);
    labels.Remove(&helpLabel);
    // ShowHint set to true marks a control as hidden or inactive in this window, so the panels'
    // own title and clock are left out in favour of the window's labels.
    panels.Label(mlApplicationTitle).ShowHint = true;
    panels.Label(mlTimeRemaining).ShowHint = true;
    // Handed over every turn because loadMap fills baseMap anew for each new game.
    panels.baseMap = baseMap;
    panels.background = backgroundPicture;
    // Read from disk only while the picture is empty, so later turns skip the load.
    if (panels.graphBackground.Empty())
        panels.graphBackground = LoadPictureOrBlank(ProgramFilePath("graphics/general/graph-background.bmp"), 800, 600);
    if (buttons.size() >= static_cast<std::size_t>(MainButtonCount)) {
        // The same k indexes stripSteps, the rectangles here and the visited flags in
        // drawMainScreenPanels.
        for (std::size_t k = 0; k < std::size(stripSteps); ++k)
            panels.stepButtonRects[k] = PlaceOf(Button(stripSteps[k]).control);
        for (std::size_t k = 0; k < std::size(stripActivities); ++k)
            panels.activityButtonRects[k] = PlaceOf(Button(stripActivities[k]).control);
        panels.regionFlagRect = PlaceOf(Button(regionFlagButton).control);
    }
    if (!session.game) return;
    panels.SetUpPlayerScreen();
    state.selectedRegion = state.Region();
}

// Brings button visibility and hints into line with the game's state. It does not compose the back
// buffer, so callers follow it with renderMainScreen.
void TmainForm::refreshMainScreenPanels()
{
    if (!session.game) return;
    panels.RefreshPanels();

    // loadRegionImages enters only the root and its direct sub-units; for a region without an
    // entry panels.regionFlag keeps the picture it had.
    const auto flag = regionPictureIndex.find(state.Region());
    if (flag != regionPictureIndex.end()) regionPictures.GetBitmap(flag->second, panels.regionFlag);

    if (buttons.size() < static_cast<std::size_t>(MainButtonCount)) return;
    // A party missing from the list gives a place equal to the count: with three parties choosing,
    // MakeRowButtons receives place 3 of 3, one past the last valid place, 2.
    const auto at = std::find(session.primariesParties.begin(), session.primariesParties.end(), state.displayedParty);
    const TRowButtons rows = MakeRowButtons(state, static_cast<int>(at - session.primariesParties.begin()),
                                            static_cast<int>(session.primariesParties.size()));
    // The row flags say what is usable while ShowHint says what is hidden, hence the negations
    // from here on.
    Button(percentagesUpButton).control.ShowHint = !rows.up;
    Button(percentagesDownButton).control.ShowHint = !rows.down;
    Button(previousPartyButton).control.ShowHint = !rows.previousParty;
    Button(nextPartyButton).control.ShowHint = !rows.nextParty;
    const std::array<bool, 6> cancels = CancelButtonsActive(state);
    for (std::size_t k = 0; k < cancels.size(); ++k) Button(cancelButtons[k]).control.ShowHint = !cancels[k];
    Button(hareNiemeyerButton).control.ShowHint = true;
    // The switch to primaries polls is offered only when primaries are on and at least one party
    // is choosing.
    Button(PollModeButton).control.ShowHint = !(session.game->primariesOn && !session.primariesParties.empty());
    Button(PrimariesCompletedButton).control.ShowHint = state.pollMode != TPollView::Primaries;
    // These three stay inactive whatever the state, as their layout rows start them.
    Button(fsViewingModeButton).control.ShowHint = true;
    Button(targetedViewingModeButton).control.ShowHint = true;
    Button(fsButton).control.ShowHint = true;
    Button(SeatSwingButton).control.ShowHint = !session.game->settings.showSeatSwing;
    Button(WestmereButton).control.ShowHint = !session.game->settings.preferences;
    UpdateTargetingPointsLabel();

    const TGameHints hints = MakeGameHints(state);
    Button(regionFlagButton).control.Hint = hints.regionFlag;
    Button(crusadersButton).control.Hint = hints.crusaders;
    Button(playersButton).control.Hint = hints.players;
    Button(LeaderActivityButton).control.Hint = hints.leaderActivity;
    Button(SeatSwingButton).control.Hint = hints.seatSwing;
    Button(MoveButton).control.Hint = hints.move;
    Button(BarnstormButton).control.Hint = hints.barnstorm;
    Button(PolicySpeechButton).control.Hint = hints.policySpeech;
    Button(IssueKnowledgeButton).control.Hint = hints.issueKnowledge;
    Button(DebatePrepButton).control.Hint = hints.debatePrep;
    Button(FundraiseButton).control.Hint = hints.fundraise;
    Button(RallyButton).control.Hint = hints.rally;
    // An empty text means no new hint, and the button keeps the one it already has.
    if (!hints.spinActivity.empty()) Button(SpinActivityButton).control.Hint = hints.spinActivity;
}

// Copies the window's current state into the panels immediately before they draw, so a button
// visited or hidden since the last refresh shows correctly. renderMainScreen reaches it through
// paintPanels.
void TmainForm::drawMainScreenPanels(TBitmap& target)
{
    panels.maximized = IsMaximised();
    panels.timedGame = session.timedGame;
    if (buttons.size() >= static_cast<std::size_t>(MainButtonCount)) {
        for (std::size_t k = 0; k < std::size(stripSteps); ++k) panels.stepVisited[k] = WasButtonVisited(stripSteps[k]);
        for (std::size_t k = 0; k < std::size(stripActivities); ++k)
            panels.activityButtonActive[k] = !Button(stripActivities[k]).control.ShowHint;
    }
    panels.RenderMainScreen(target, false);
}

// Reached from FormMouseUp only when no button took the click. It shows the new selection first,
// then opens a region or strategy screen if the click asked for one.
void TmainForm::mainMapMouseUp(int x, int y)
{
    if (!session.game || !IsPointInMap(x, y)) return;
    const TMapClickResult click = panels.ClickAt(x, y);
    // The selection is read back after ClickAt, and the screen is drawn before a dialog opens, so
    // the dialog stands over the region just clicked.
    state.selectedRegion = state.Region();
    refreshPanels();
    renderMainScreen();
    update();
    if (click.screen == TMapScreen::None || !click.hit) return;
    TPoliticalUnit* region = click.hit;
    if (click.screen == TMapScreen::Region) {
        // One sub-unit: that seat, walking every seat of the nation.
        std::vector<TPoliticalUnit*> leaves;
        // The list is local to this block, so OpenRegion must be finished with the pointer by the
        // time it returns.
        for (int k = 0; k < session.game->root->GetLeafUnitCount(); ++k)
            leaves.push_back(session.game->root->GetLeafUnit(k));
        screens->OpenRegion(this, state, *screens, region, region->GetSubUnit(0), &leaves);
    } else {
        screens->OpenStrategy(this, state, *screens, region);
    }
    // The game may have been dropped while the screen was open, as endGameAndRestart does, so it
    // is checked again and region is not used past this point.
    if (!session.game) return;
    update();
    RedrawMap();
    refreshPanels();
    renderMainScreen();
    Repaint();
}

// Redraws the map inside the panels only; the window changes once renderMainScreen and a repaint
// follow.
void TmainForm::RedrawMap()
{
    if (!session.game) return;
    panels.RedrawMap();
    state.selectedRegion = state.Region();
}

// For handlers that have already refreshed the panels; ShowChanges does that step as well.
void TmainForm::RedrawMapAndScreen()
{
    RedrawMap();
    renderMainScreen();
    Repaint();
}

// The full update after a change to the game: map, then panel contents, then back buffer, then the
// window, each step drawing on the one before.
void TmainForm::ShowChanges()
{
    RedrawMap();
    refreshPanels();
    renderMainScreen();
    Repaint();
}

void TmainForm::UpdateTargetingPointsLabel()
{
    TLabel& label = panels.Label(mlTargetingPoints);
    // The caption is written before label.Width is read, because the width can change with the
    // text.
    label.SetCaption(TargetingPointsText());
    // Centred in the gap between the two arrows.
    const TControl& less = Button(lessTargetingPointsButton).control;
    const TControl& more = Button(moreTargetingPointsButton).control;
    // With the layout's places the left arrow ends at 279 + 24 = 303 and the right one starts at
    // 445, so the middle is 303 + 71 = 374; a label 60 wide then starts at 344.
    const int right = less.Left + less.Width;
    label.Left = right + (more.Left - right) / 2 - label.Width / 2;
}
