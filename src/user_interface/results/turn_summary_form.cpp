/** @file The turn summary. */
#include "user_interface/results/turn_summary_form.h"

#include <iterator>

#include "data/entities/player.h"
#include "data/game/game_xml.h"
#include "engine/turn_summary.h"
#include "platform/sinks.h"
#include "platform/string_list.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/text_fitting.h"
#include "user_interface/kit/window_kit.h"

namespace {

using K = TControlKind;
using F = TturnSummaryForm;

// Shows the current player's turn report in a list and closes with mrOk on a space or a click of
// the focused button. The constructor builds the widgets, ReadScreen fills the list, and FormShow
// settles the layout, takes the focus and starts the timer that FormClose stops.
const TControlRow controlTable[] = {
    {F::helpLabel, K::Label, "helpLabel", 24, 364, 0, 0, nullptr, nullptr, 0},
};
// Keeps the table in step with the Id enum: adding an id without a row stops the build.
static_assert(std::size(controlTable) == F::ControlCount);

}  // namespace

TturnSummaryForm::TturnSummaryForm(QWidget* owner, TMainScreenState& state, TScreenOpener& /*opener*/)
    : TScreenForm(owner, 772, 389), state_(state)
{
    Title = "Turn Summary";
    BuildControls(controlTable, std::size(controlTable), std::string(), 0, 0, false);
    // The label exists once BuildControls has run, so this order matters.
    TLabel& help = LabelOf(helpLabel);
    help.Font.Name = "Arial";
    help.Font.SetSize(8);
    KitGraphics().PlaceBottomLabel(help, *this, 0);
    help.SetCaption("Press the space bar or click the X button to continue.");

    // It only holds the focus: one pixel under the list, which is made after it and covers it.
    Button1 = new TButton(this, "");  // owned by the window
    SetWidgetBounds(*Button1, 32, 48, 1, 1);
    Button1->OnClick = [this] { SetModalResult(mrOk); };

    TurnSummaryListBox = new TListBox(this);  // owned by the window
    SetWidgetBounds(*TurnSummaryListBox, 32, 48, 708, 297);
    TurnSummaryListBox->SetItemHeight(13);
    TFont listFont;
    listFont.Name = "Arial";
    listFont.SetSize(8);
    listFont.Color = 0x000000;
    SetWidgetFont(*TurnSummaryListBox, listFont);
    // Once a click has moved the focus to the list, the space bar still closes the window from
    // there.
    TurnSummaryListBox->OnKeyPress = [this](char& key) { SpaceKeyPress(key); };


    // The timer gets its interval here, but FormShow is what starts it.
    bringToFrontTimer.SetInterval(1000);
    bringToFrontTimer.OnTimer = [this] { bringToFrontTimerTimer(); };
}

void TturnSummaryForm::ReadScreen()
{
    TStringList lines;
    // With no game or no current player, an empty set of lines goes to the list.
    const TPlayer* player = state_.game ? state_.game->currentPlayer : nullptr;
    if (player)
        for (const std::string& line : TurnSummaryLines(*player)) lines.Add(line);
    WrapTextToWidth(*TurnSummaryListBox, lines, 1);
}

void TturnSummaryForm::FormShow()
{
    TScreenForm::FormShow();
    KitGraphics().PlaceBottomLabel(LabelOf(helpLabel), *this, 0);
    LabelOf(helpLabel).SetCaption("Press the space bar or click the X button to continue.");
    // Leaves 20 pixels between the image and the right edge of the client area.
    doneImage.Left = ClientWidth() - 20 - doneImage.Width;
    doneImage.Top = 6;
    DrawBackBuffer();
    Button1->setFocus();
    bringToFrontTimer.SetEnabled(true);
}

void TturnSummaryForm::SpaceKeyPress(char& key)
{
    if (key != ' ') return;
    // The key is passed by reference, so the caller sees it as used up.
    key = 0;
    SetModalResult(mrOk);
}
