/** @file The main screen: its composition on the back buffer, the player's screen, the mouse. */
#include <utility>

#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/game/game_xml.h"
#include "platform/date_time.h"
#include "user_interface/kit/hidden_controls.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/main_window/main_form.h"

void TmainForm::setUpPlayerScreen()
{
    preparePlayerScreen();
    showPlayerScreen();
}

void TmainForm::preparePlayerScreen()
{
    if (!session.game) return;
    state.displayedPlayer = session.game->currentPlayer;
    if (!state.selectedRegion) state.selectedRegion = session.game->root.get();
    // Every turn opens on the step buttons, none of them visited yet.
    ClearVisitedButtons();
    state.activityOwner = TCampaignerKind::Leader;
    UpdateActivityButtonStates();
    if (state.preferentialView) ApplyPreferenceMode();
    // A new turn is drawn with its full time, not with the last turn's clock; an untimed game
    // (one loaded over a timed one, too) shows none.
    if (session.timedGame)
        showTimeRemaining(session.secondsPerTurn);
    else
        TimeRemainingLabel.SetCaption("");
    updateTitleLabel();
    state.regionChanged = true;
    state.partyChanged = true;
    setUpMainScreenPanels();
}

void TmainForm::showPlayerScreen()
{
    refreshPanels();
    renderMainScreen();
    Repaint();
}

void TmainForm::refreshPanels()
{
    if (!session.game) {
        dateLabel.SetCaption("");
        playerNameLabel.SetCaption("");
        return;
    }
    dateLabel.SetCaption(DateToStr(session.game->currentDate));
    const TLeader* leader = state.displayedPlayer ? state.displayedPlayer->candidate.get() : nullptr;
    playerNameLabel.SetCaption(leader ? leader->firstname + " " + leader->lastname +
                                            (leader->party ? ", " + leader->party->name : std::string())
                                      : std::string());
    refreshMainScreenPanels();
}

void TmainForm::paintPanels(TBitmap& backBuffer)
{
    drawMainScreenPanels(backBuffer);
}

void TmainForm::drawButtons(TBitmap& target) const
{
    DrawTwoStateImageListOnBitmap(target, buttonControls_, *buttonStates, onPictures, offPictures);
}

void TmainForm::renderMainScreen()
{
    if (backBuffer.Width() != ClientWidth() || backBuffer.Height() != ClientHeight())
        backBuffer = TBitmap(ClientWidth(), ClientHeight(), 0x400000);
    TCanvas& canvas = backBuffer.Canvas();
    canvas.Draw(0, 0, backgroundPicture);
    if (session.game) canvas.Draw(21, 40, mapPicture);
    paintPanels(backBuffer);
    DrawLabelsOnBitmap(backBuffer, labels);
    if (!nextPlayerShape.ShowHint) DrawShapeOnCanvas(canvas, nextPlayerShape);
}

void TmainForm::FormPaint(TCanvas& canvas)
{
    canvas.Draw(0, 0, backBuffer);
}

void TmainForm::FormMouseDown(TMouseButton /*button*/, TShiftState /*shift*/, int x, int y)
{
    if (!IsMaximised()) FormDragger().StartFormDrag(x, y, 34, *this);
}

void TmainForm::FormMouseMove(TShiftState shift, int x, int y)
{
    FormDragger().MoveFormDrag(x, y, *this, (shift & ssLeft) != 0);
    if (!buttonStates) return;
    // The buttons are also the list that keeps the hint while the mouse is over one, so the footer
    // shows the hint of the button under the mouse until the mouse leaves it.
    if (ImageButtonsMouseMove(&buttonControls_, nullptr, buttonStates.get(), x, y, &helpLabel, nullptr,
                              &buttonControls_, nullptr, session.hoverHelpOption != 0, nullptr)) {
        const std::string before = std::exchange(state.helpText, helpLabel.Caption());
        // The map previews a view while the mouse rests on its button, and drops the preview when it leaves.
        if (session.game && before != state.helpText &&
            (HoversViewButton(state, before) || HoversViewButton(state, state.helpText)))
            RedrawMap();
        renderMainScreen();
        update();
    }
}

void TmainForm::FormMouseUp(TMouseButton button, TShiftState /*shift*/, int x, int y)
{
    FormDragger().EndFormDrag(x, y, *this);
    // A button's click never reaches the map under it.
    if (ImageButtonsMouseUp(&buttonControls_, nullptr, x, y, session.soundOption != 0, nullptr, nullptr, button)) return;
    mainMapMouseUp(x, y);
}
