/** @file The buttons that open the campaign screens, help, the visited steps and the targeting arrows. */
#include <algorithm>

#include <QApplication>

#include "data/activities/hq.h"
#include "data/activities/offer.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/relations.h"
#include "data/game/game_xml.h"
#include "engine/activity_commands.h"
#include "engine/players_work.h"
#include "engine/turn_answers.h"
#include "helpers/edition.h"
#include "helpers/messages.h"
#include "platform/string_list.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/kit/options_result.h"
#include "user_interface/kit/web_pages.h"
#include "user_interface/main_window/main_form.h"

namespace {

/** The step buttons whose visit the bottom strip shows, in the strip's order. */
constexpr TMainButtonId stepButtons[] = {
    strategyButton, LeaderActivityButton, adsButton, crusadersButton, researchButton, endorsersButton, spinButton,
    playersButton, themeButton, regionalMomentumButton, platformButton, recapButton, doneButton,
};

}  // namespace

// Ties button ids to click methods through one table, so a new button needs an entry here as well
// as its method. Button(id) is looked up for each entry, so the buttons must already exist when
// this runs.
void TmainForm::wireButtonHandlers()
{
    const std::pair<TMainButtonId, void (TmainForm::*)()> handlers[] = {
        {adsButton, &TmainForm::adsButtonClick},
        {platformButton, &TmainForm::platformButtonClick},
        {fsButton, &TmainForm::fsButtonClick},
        {optionsButton, &TmainForm::optionsButtonClick},
        {playersButton, &TmainForm::playersButtonClick},
        {recapButton, &TmainForm::recapButtonClick},
        {doneButton, &TmainForm::doneButtonClick},
        {regionalMomentumButton, &TmainForm::regionalMomentumButtonClick},
        {endorsersButton, &TmainForm::endorsersButtonClick},
        {themeButton, &TmainForm::themeButtonClick},
        {crusadersButton, &TmainForm::crusadersButtonClick},
        {pollingButton, &TmainForm::pollingButtonClick},
        {spinButton, &TmainForm::spinButtonClick},
        {researchButton, &TmainForm::researchButtonClick},
        {closeButton, &TmainForm::closeButtonClick},
        {helpButton, &TmainForm::helpButtonClick},
        {lessTargetingPointsButton, &TmainForm::lessTargetingPointsButtonClick},
        {moreTargetingPointsButton, &TmainForm::moreTargetingPointsButtonClick},
        {LeaderActivityButton, &TmainForm::LeaderActivityButtonClick},
        {BackButton, &TmainForm::BackButtonClick},
        {ToggleLeaderViceLeaderButton, &TmainForm::ToggleLeaderViceLeaderButtonClick},
        {MoveButton, &TmainForm::MoveButtonClick},
        {BarnstormButton, &TmainForm::BarnstormButtonClick},
        {PolicySpeechButton, &TmainForm::PolicySpeechButtonClick},
        {IssueKnowledgeButton, &TmainForm::IssueKnowledgeButtonClick},
        {DebatePrepButton, &TmainForm::DebatePrepButtonClick},
        {FundraiseButton, &TmainForm::FundraiseButtonClick},
        {RallyButton, &TmainForm::RallyButtonClick},
        {SpinActivityButton, &TmainForm::SpinActivityButtonClick},
        {BarnstormCancelButton, &TmainForm::BarnstormCancelButtonClick},
        {PolicySpeechCancelButton, &TmainForm::PolicySpeechCancelButtonClick},
        {IssueKnowledgeCancelButton, &TmainForm::IssueKnowledgeCancelButtonClick},
        {DebatePrepCancelButton, &TmainForm::DebatePrepCancelButtonClick},
        {FundraiserCancelButton, &TmainForm::FundraiserCancelButtonClick},
        {RallyCancelButton, &TmainForm::RallyCancelButtonClick},
        {moneyIconButton, &TmainForm::moneyIconButtonClick},
        {WestmereButton, &TmainForm::WestmereButtonClick},
        {MomentumButton, &TmainForm::MomentumButtonClick},
        {PollModeButton, &TmainForm::PollModeButtonClick},
        {PrimariesCompletedButton, &TmainForm::PrimariesCompletedButtonClick},
        {GraphButton, &TmainForm::GraphButtonClick},
        {hareNiemeyerButton, &TmainForm::hareNiemeyerButtonClick},
        {nextPartyButton, &TmainForm::nextPartyButtonClick},
        {previousPartyButton, &TmainForm::previousPartyButtonClick},
        {cpIconButton, &TmainForm::cpIconButtonClick},
        {strategyButton, &TmainForm::strategyButtonClick},
        {SeatSwingButton, &TmainForm::SeatSwingButtonClick},
    };
    // The handler is captured by value because the table is local and gone once this method
    // returns. The form itself is captured as a bare pointer, so it must outlive the buttons that
    // call it.
    for (const auto& [id, handler] : handlers) Button(id).control.OnClick = [this, handler] { (this->*handler)(); };
}

// The options screen only reports what was chosen; the action runs here after that screen has
// returned and the window is repainted. Loading, saving or quitting therefore starts from the main
// window and not from inside the options screen.
void TmainForm::optionsButtonClick()
{
    const TOptionsResult result = screens->OpenOptions(this, state, *screens);
    Repaint();
    switch (result) {
    case orQuit:
        session.DropGame();
        Close();
        break;
    case orNewGame: endGameAndRestart(); break;
    case orLoadGame: loadGame(); break;
    case orSaveGame: saveGameAs(); break;
    case orHelp: OpenHelp(""); break;
    case orOnlineHelp: OpenOnlineHelp(); break;
    case orHighScores: screens->OpenHighScores(this, state, *screens, nullptr); break;
    case orFastForward:
        // Autosave is tested first, so with it on the user gets the message and neither the player
        // nor the turn is touched.
        if (session.autosaveOption) {
            ShowMessageForm("Deselect Autosave before selecting to Fast Forward.", "Message");
        } else if (state.displayedPlayer) {
            // Fast forward has to be started before the done button's handler runs, since that
            // handler is what carries the turn on.
            StartFastForward(*state.displayedPlayer);
            doneButtonClick();
        }
        break;
    default: break;
    }
}

// Compares the player before and after the screen to find out what the visit changed. The player
// pointer and the vice-leader flag must be read before the screen opens, because the screen can
// alter the running mate.
void TmainForm::playersButtonClick()
{
    if (!session.game) return;
    MarkButtonVisited(playersButton);
    TPlayer* player = session.game->currentPlayer;
    const bool hadViceLeader = player && player->runningMate;
    const TPlayersScreenResult result = screens->OpenPlayersInfo(this, state, *screens);
    // A first vice-leader chosen there is announced, and the choice becomes final.
    if (player && !hadViceLeader && player->runningMate) session.game->ChooseViceLeader(player);
    // Offers and charges are handled only for a player with a candidate; without one, whatever the
    // screen returned is ignored.
    if (player && player->candidate) {
        DropRejectedOffers(*player);
        // A charge is kept for the player who chose; a visit without a choice leaves it alone.
        if (result.pipCharge || result.energyCharge)
            session.pendingCharges[player] = {result.pipCharge, result.energyCharge};
    }
    ShowChanges();
}

void TmainForm::recapButtonClick()
{
    MarkButtonVisited(recapButton);
    screens->OpenTurnSummary(this, state, *screens);
    ShowChanges();
}

// Advertising opens on the selected region, or on the root unit when none is selected.
void TmainForm::adsButtonClick()
{
    if (!session.game) return;
    MarkButtonVisited(adsButton);
    TPoliticalUnit* region = state.selectedRegion ? state.selectedRegion : session.game->root.get();
    // A region with exactly one sub-unit is replaced by that sub-unit, one level down and no
    // further: a count of 1 opens GetSubUnit(0), a count of 2 opens the region itself. The root is
    // exempt, so a whole-map choice stays whole.
    if (region != session.game->root.get() && region->GetSubUnitCount() == 1) region = region->GetSubUnit(0);
    screens->OpenAdvertising(this, state, *screens, region);
    ShowChanges();
}

void TmainForm::crusadersButtonClick()
{
    MarkButtonVisited(crusadersButton);
    screens->OpenCrusaders(this, state, *screens);
    // A crusader picked there: the strip becomes its activity panel, under its portrait.
    if (state.activityOwner == TCampaignerKind::Crusader) {
        state.activityPanelUsed = true;
        state.activityPanelShown = true;
        UpdateActivityButtonStates();
        panels.DrawOwnerPortrait();
    }
    ShowChanges();
}

// Opens no screen. The root as selected region means that no single region is picked, so the user
// is told to pick one; otherwise the panels and the main screen are drawn again.
void TmainForm::fsButtonClick()
{
    if (!session.game) return;
    if (state.selectedRegion == session.game->root.get()) {
        ShowMessageForm("Select a region by clicking on the main map first.");
        return;
    }
    refreshPanels();
    renderMainScreen();
}

// Opens the same screen as platformButtonClick; the final argument, true here and false there,
// selects between the two uses.
void TmainForm::regionalMomentumButtonClick()
{
    MarkButtonVisited(regionalMomentumButton);
    screens->OpenPlatform(this, state, *screens, state.selectedRegion, true);
    ShowChanges();
}

// Polling is not among the step buttons, so no visit is recorded here.
void TmainForm::pollingButtonClick()
{
    screens->OpenPolling(this, state, *screens);
    ShowChanges();
}

void TmainForm::spinButtonClick()
{
    MarkButtonVisited(spinButton);
    screens->OpenSpin(this, state, *screens, 0);
    ShowChanges();
}

// Research starts from the root unit whatever region is selected, which is why a game must exist
// before the root is read.
void TmainForm::researchButtonClick()
{
    if (!session.game) return;
    MarkButtonVisited(researchButton);
    screens->OpenResearch(this, state, *screens, session.game->root.get());
    ShowChanges();
}

void TmainForm::themeButtonClick()
{
    MarkButtonVisited(themeButton);
    screens->OpenThemes(this, state, *screens);
    ShowChanges();
}

void TmainForm::platformButtonClick()
{
    MarkButtonVisited(platformButton);
    screens->OpenPlatform(this, state, *screens, state.selectedRegion, false);
    ShowChanges();
}

void TmainForm::endorsersButtonClick()
{
    MarkButtonVisited(endorsersButton);
    screens->OpenEndorsers(this, state, *screens, state.selectedRegion);
    ShowChanges();
}

void TmainForm::graphsButtonClick()
{
    screens->OpenGraphs(this, state, *screens);
    ShowChanges();
}

void TmainForm::PredictionToolButtonClick()
{
    screens->OpenPrediction(this, state, *screens);
}

void TmainForm::helpButtonClick()
{
    OpenHelp("");
}

void TmainForm::closeButtonClick()
{
    Close();
}

// The topic is ignored and the result is true in every case: any request for help leads to the
// online page.
bool TmainForm::OpenHelp(const std::string& /*topic*/)
{
    OpenOnlineHelp();
    return true;
}

// The message comes before the browser is started, so the user knows why another window appears.
void TmainForm::OpenOnlineHelp()
{
    ShowMessageForm("You will now go to the latest online help through your default web-browser.");
    OpenProgramPage(edition::HelpPage);
}

bool TmainForm::FormHelp()
{
    // Only the program's own windows answer the help key; the page is the same for every one.
    QWidget* front = QApplication::activeModalWidget();
    if (!front) front = QApplication::activeWindow();
    // The cast gives null both for a window of another type and when no window is active, so in
    // either case nothing opens. The method still returns true.
    if (dynamic_cast<TForm*>(front)) OpenHelp(helpFile);
    return true;
}

// Starts the list afresh with nothing visited, so calling it again cannot leave duplicate entries.
// The order of stepButtons is kept.
void TmainForm::BuildVisitedButtonList()
{
    visitedButtons.clear();
    for (TMainButtonId id : stepButtons) visitedButtons.emplace_back(id, false);
}

// An id that is not in the list is passed over without effect, so a click handler may call this
// without checking whether its button is a step.
void TmainForm::MarkButtonVisited(int buttonId)
{
    for (auto& [id, visited] : visitedButtons)
        if (id == buttonId) visited = true;
}

bool TmainForm::WasButtonVisited(int buttonId) const
{
    for (const auto& [id, visited] : visitedButtons)
        if (id == buttonId) return visited;
    // A button outside the list counts as visited, so it is never reported as a step still to do.
    // For example, pollingButton gives true, while adsButton gives false until its handler has
    // run. Before the list is built, the answer is true for any id.
    return true;
}

// Resets the flags but keeps the entries, so the list need not be rebuilt. The activity panel is
// hidden along with them.
void TmainForm::ClearVisitedButtons()
{
    for (auto& entry : visitedButtons) entry.second = false;
    state.activityPanelShown = false;
}

// With 3 points used out of 10 the text is "Targeting Points: 3/10 used". Without a current player
// or a headquarters it is empty.
std::string TmainForm::TargetingPointsText() const
{
    const HQ* hq = CurrentPlayer() ? CurrentPlayer()->headquarters.get() : nullptr;
    if (!hq) return "";
    return "Targeting Points: " + std::to_string(hq->GetUsedTargetingPoints()) + "/" +
           std::to_string(hq->GetTargetingPoints()) + " used";
}

void TmainForm::moreTargetingPointsButtonClick()
{
    HQ* hq = CurrentPlayer() ? CurrentPlayer()->headquarters.get() : nullptr;
    if (!hq) return;
    // The command itself decides whether a point can be added, and only a refusal for lack of
    // command points is announced. The redraw below follows in either case.
    if (AddTargetingCommandPoint(*hq) == TTargetingChange::NoCommandPointLeft) ShowMessageForm("No more CPs available!");
    refreshPanels();
    renderMainScreen();
    Repaint();
}

void TmainForm::lessTargetingPointsButtonClick()
{
    HQ* hq = CurrentPlayer() ? CurrentPlayer()->headquarters.get() : nullptr;
    if (!hq) return;
    switch (RemoveTargetingCommandPoint(*hq)) {
    case TTargetingChange::NoneSpent: ShowMessageForm("Already using 0 CPs for targeting!"); break;
    case TTargetingChange::PointsInUse:
        ShowMessageForm("You need to free up some Targeting Points before you can reduce the CPs that you are using "
                        "for Targeting Points.");
        break;
    // Any other outcome, success included, needs no message; the refreshed panels show the new
    // figures.
    default: break;
    }
    refreshPanels();
    renderMainScreen();
    Repaint();
}

// Recounts the current player's polls in the mode held by the state, so the flag has to be set
// before the call.
void TmainForm::ApplyPreferenceMode()
{
    if (session.game) session.game->RecountPollsInView(session.game->currentPlayer, state.preferentialView);
}

// The order matters: the flag is flipped, the polls are recounted from it, and only then are the
// panels, map and screen drawn. Drawing earlier would show figures from the former mode.
void TmainForm::WestmereButtonClick()
{
    state.preferentialView = !state.preferentialView;
    ApplyPreferenceMode();
    refreshPanels();
    RedrawMap();
    renderMainScreen();
    Repaint();
}

void TmainForm::MomentumButtonClick()
{
    state.momentumColumn = !state.momentumColumn;
    refreshPanels();
    renderMainScreen();
    Repaint();
}

// Switches between general and primaries polls; any mode other than General goes back to General.
// The completed primaries view is switched off, so the new mode starts from its ordinary display.
void TmainForm::PollModeButtonClick()
{
    state.pollMode = state.pollMode == TPollView::General ? TPollView::Primaries : TPollView::General;
    state.completedPrimariesView = false;
    TParty* own = CurrentPlayer() && CurrentPlayer()->candidate ? CurrentPlayer()->candidate->party
                                                                                : nullptr;
    // A person whose party is not choosing is shown the first party that is.
    state.displayedParty = session.ShowPrimariesParty(std::max(0, session.PrimariesPlaceOf(own)));
    // The scroll position belongs to the party shown before; kept, it could start beyond the end
    // of a shorter candidate list.
    state.firstCandidateRow = 0;
    refreshPanels();
    renderMainScreen();
    Repaint();
}

void TmainForm::PrimariesCompletedButtonClick()
{
    state.completedPrimariesView = !state.completedPrimariesView;
    refreshPanels();
    renderMainScreen();
    Repaint();
}

// Any mode other than Percentages returns to Percentages, so a press always lands on one of the
// two.
void TmainForm::GraphButtonClick()
{
    state.graphMode = state.graphMode == TGraphMode::Percentages ? TGraphMode::Seats : TGraphMode::Percentages;
    refreshPanels();
    renderMainScreen();
    Repaint();
}

// The flag is an integer that also goes into the saved view header; any nonzero value becomes 0
// and 0 becomes 1. The map is redrawn too, not just the panels.
void TmainForm::hareNiemeyerButtonClick()
{
    panels.drawer.hareNiemeyer = panels.drawer.hareNiemeyer ? 0 : 1;
    refreshPanels();
    RedrawMapAndScreen();
}

void TmainForm::twoPartyPreferenceButtonClick()
{
    panels.drawer.twoParty = panels.drawer.twoParty ? 0 : 1;
    refreshPanels();
    RedrawMapAndScreen();
}

// Both arrow buttons end here, and both step from the index the session holds: from index 3, next
// asks for 4 and previous for 2.
void TmainForm::ShowPrimariesParty(int index)
{
    // The arrows are inactive at the ends of the list; an index outside it shows no party.
    state.displayedParty = session.ShowPrimariesParty(index);
    state.firstCandidateRow = 0;
    refreshPanels();
    renderMainScreen();
    Repaint();
}

void TmainForm::nextPartyButtonClick()
{
    state.partyChanged = true;
    ShowPrimariesParty(session.displayedPartyIndex + 1);
}

void TmainForm::previousPartyButtonClick()
{
    ShowPrimariesParty(session.displayedPartyIndex - 1);
}

// The list is for reading only: the summary fills the lines, and what the list form returns is not
// used.
void TmainForm::cpIconButtonClick()
{
    if (!CurrentPlayer()) return;
    TStringList lines;
    session.game->GetCpUsageSummary(session.game->currentPlayer, lines);
    ChooseFromList("CP usage", "", lines, false, this);
}

void TmainForm::strategyButtonClick()
{
    MarkButtonVisited(strategyButton);
    screens->OpenStrategy(this, state, *screens, nullptr);
    ShowChanges();
}
