/** @file The themes screen. */
#include "user_interface/regions/theme_form.h"

#include <iterator>

#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/theme.h"
#include "data/game/game_xml.h"
#include "engine/platform_work.h"
#include "helpers/edition.h"
#include "helpers/messages.h"
#include "platform/conversions.h"
#include "platform/files.h"
#include "platform/string_list.h"
#include "platform/text.h"
#include "user_interface/kit/hidden_controls.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/screen_opener.h"
#include "user_interface/kit/small_widgets.h"
#include "user_interface/kit/window_kit.h"

namespace {

using K = TControlKind;
using F = TthemeForm;

// Shows one player's three campaign theme slots and lets the user change them. ReadScreen takes
// the current player and theme from the shared screen state, and Refresh turns each slot into
// captions and colours. DrawContent then paints what labels cannot hold: the issue icons and the
// progress bars. A change button runs changeThemeSlot, which asks for a player and an issue
// through the injected pick functions, hands both to ChooseThemeSlot and redraws if the choice is
// not refused. The theme pointer is borrowed from the player, so ReadScreen has to run before
// anything that reads it.
constexpr int SlotTop = 66;
// Slot k starts at SlotTop + k * SlotStep, so the three rows begin at 66, 111 and 156.
constexpr int SlotStep = 45;

// The themeImage and backShape rows carry no picture or text; DrawContent reads only their
// positions to place icons and bars. The three ids of each group must stay consecutive in the
// enum, because the code reaches slot k as the group's first id plus k.
const TControlRow controlTable[] = {
    {F::backgroundImage, K::Backdrop, "backgroundImage", 20, 37, 564, 181, nullptr, nullptr, 0},
    {F::backgroundShape, K::Shape, "backgroundShape", 30, 44, 544, 160, nullptr, nullptr, 0},
    {F::themeImage0, K::Text, "themeImage0", 40, SlotTop, 32, 32, nullptr, nullptr, 0},
    {F::themeImage1, K::Text, "themeImage1", 40, SlotTop + SlotStep, 32, 32, nullptr, nullptr, 0},
    {F::themeImage2, K::Text, "themeImage2", 40, SlotTop + 2 * SlotStep, 32, 32, nullptr, nullptr, 0},
    {F::backShape0, K::Text, "backShape0", 380, SlotTop + 6, 53, 10, nullptr, nullptr, 0},
    {F::backShape1, K::Text, "backShape1", 380, SlotTop + SlotStep + 6, 53, 10, nullptr, nullptr, 0},
    {F::backShape2, K::Text, "backShape2", 380, SlotTop + 2 * SlotStep + 6, 53, 10, nullptr, nullptr, 0},
    {F::themeTitleLabel, K::Label, "themeTitleLabel", 82, 48, 0, 0, nullptr, nullptr, 0},
    {F::bonusTitleLabel, K::Label, "bonusTitleLabel", 273, 48, 0, 0, nullptr, nullptr, 0},
    {F::progressTitleLabel, K::Label, "progressTitleLabel", 382, 48, 0, 0, nullptr, nullptr, 0},
    {F::focusLabel0, K::Label, "focusLabel0", 82, SlotTop + 9, 0, 0, nullptr, nullptr, 0},
    {F::focusLabel1, K::Label, "focusLabel1", 82, SlotTop + SlotStep + 9, 0, 0, nullptr, nullptr, 0},
    {F::focusLabel2, K::Label, "focusLabel2", 82, SlotTop + 2 * SlotStep + 9, 0, 0, nullptr, nullptr, 0},
    {F::bonusLabel0, K::Label, "bonusLabel0", 300, SlotTop + 9, 0, 0, nullptr, nullptr, 0},
    {F::bonusLabel1, K::Label, "bonusLabel1", 300, SlotTop + SlotStep + 9, 0, 0, nullptr, nullptr, 0},
    {F::bonusLabel2, K::Label, "bonusLabel2", 300, SlotTop + 2 * SlotStep + 9, 0, 0, nullptr, nullptr, 0},
    {F::helpLabel, K::Label, "helpLabel", 24, 222, 0, 0, nullptr, nullptr, 0},
    {F::DoneButton, K::Button, "DoneButton", 0, 0, 24, 24, "exit_24x24", "Close.", 0},
    {F::ChangeButton1, K::Button, "ChangeButton1", 470, SlotTop, 32, 32, "pressing", "Click to change issue in theme.", 0},
    {F::ChangeButton2, K::Button, "ChangeButton2", 470, SlotTop + SlotStep, 32, 32, "pressing",
     "Click to change issue in theme.", 0},
    {F::ChangeButton3, K::Button, "ChangeButton3", 470, SlotTop + 2 * SlotStep, 32, 32, "pressing",
     "Click to change issue in theme.", 0},
    {F::AllButton, K::Button, "AllButton", 524, SlotTop + SlotStep, 32, 32, "user_group", "View all players' themes.",
     0},
};
// Catches an id added without a row, or the reverse. It compares counts only, so a row with the
// wrong id or in the wrong place still compiles.
static_assert(std::size(controlTable) == F::ControlCount);

std::string ButtonFolder()
{
    return ProgramFilePath(std::string("graphics/general/") + edition::Language + "/theme/");
}

// A null player or one without a candidate gives an empty name, so callers can pass a slot's
// target unchecked.
std::string CandidateName(const TPlayer* player)
{
    return player && player->candidate ? player->candidate->name : std::string();
}

}  // namespace

// Builds the line slot by slot, leaving an empty slot's place visible. With Ann as current player
// and slots Taxes on Ann, Health on Bob and one empty, Ann's line is "Ann (Taxes / ANN, Health /
// Bob,  / )". A null current player puts no name in capitals.
std::string PlayerThemesLine(const TPlayer& player, const TPlayer* current)
{
    std::string line = CandidateName(&player) + " (";
    for (int k = 0; k < Theme::SlotCount; ++k) {
        if (k > 0) line += ", ";
        const TIssue* issue = player.themes ? player.themes->GetSlotIssue(k) : nullptr;
        const TPlayer* target = player.themes ? player.themes->GetSlotWho(k) : nullptr;
        const std::string name = CandidateName(target);
        line += (issue ? issue->name : std::string()) + " / " + (target && target == current ? UpperCase(name) : name);
    }
    return line + ")";
}

TThemePicks ThemePicksOf(QWidget* owner, TMainScreenState& state, TScreenOpener& opener)
{
    // The lambdas hold state and opener by reference and owner as a plain pointer, so all three
    // must outlive the returned picks and any form that keeps them.
    TThemePicks picks;
    picks.pickPlayer = [owner, &state, &opener](const std::string& prompt) {
        return opener.PickPlayer(owner, state, opener, prompt);
    };
    picks.pickIssue = [owner, &state, &opener](const std::string& prompt) {
        // The root region is looked up when the dialog is asked for, not when the picks are built.
        return opener.PickIssue(owner, state, opener, prompt, state.Root(), nullptr, false);
    };
    return picks;
}

TthemeForm::TthemeForm(QWidget* owner, TMainScreenState& state, TThemePicks picks)
    : TScreenForm(owner, 604, 248), state_(state), picks_(std::move(picks))
{
    Color = clNavy;
    Title = "Campaign Theme";
    // A set ShowHint marks a control as switched off in these screens.
    doneImage.ShowHint = true;  // the screen's own DoneButton closes it
    BuildControls(controlTable, std::size(controlTable), ButtonFolder(), 32, 32, true, TTextStyle{"Arial", 8, clWhite});
    for (int id : {themeTitleLabel, bonusTitleLabel, progressTitleLabel}) LabelOf(id).Font.Style = fsBold;
    LabelOf(themeTitleLabel).SetCaption("Issue");
    LabelOf(bonusTitleLabel).SetCaption("Theme Bonus");
    LabelOf(progressTitleLabel).SetCaption("Progress");
    ShapeOf(backgroundShape).Pen.Color = 0xFF0000;
    ShapeOf(backgroundShape).Brush.Style = TBrushStyle::Clear;
    // Hints go to the same label that DrawContent fills with the default text when it is empty.
    hintLabel = &LabelOf(helpLabel);
    const std::pair<int, void (F::*)()> handlers[] = {
        {DoneButton, &F::DoneButtonClick},
        {ChangeButton1, &F::ChangeButton1Click},
        {ChangeButton2, &F::ChangeButton2Click},
        {ChangeButton3, &F::ChangeButton3Click},
        {AllButton, &F::AllButtonClick},
    };
    // The handler is captured by value because the array is gone once the constructor returns.
    for (const auto& [id, handler] : handlers) Control(id).OnClick = [this, handler] { (this->*handler)(); };
}

void TthemeForm::ReadScreen()
{
    KitGraphics().PlaceDoneButton(Control(DoneButton), *this, 0);
    KitGraphics().PlaceBottomLabel(LabelOf(helpLabel), *this, 0);
    // The scenario's own picture, when it has one, shows through the inside of the frame.
    const std::string picture = state_.graphicsFolder.empty() ? std::string() : PathJoin(state_.graphicsFolder, "theme.bmp");
    TImage& background = ImageOf(backgroundImage);
    // Cleared first, so that a picture from an earlier read does not stay when the scenario has
    // none.
    background.Picture = TBitmap();
    if (!picture.empty() && FileExists(picture)) {
        TBitmap full;
        full.LoadFromFile(picture);
        TBitmap inside(background.Width, background.Height, clNavy);
        // The source rectangle is the control's own place on the form, so theme.bmp is laid out as
        // a picture of the whole form and only the part behind the frame is kept.
        inside.Canvas().CopyRect(Rect(0, 0, background.Width, background.Height), full.Image(),
                                 Bounds(background.Left, background.Top, background.Width, background.Height));
        background.Picture = inside;
    }
    SwitchControl(backgroundImage, !background.Picture.Empty());
    player_ = state_.game ? state_.game->currentPlayer : nullptr;
    // Owned by the player; null when there is no player or the player has no theme.
    theme_ = player_ ? player_->themes.get() : nullptr;
    Refresh();
}

void TthemeForm::Refresh()
{
    const TGameXml* game = state_.game;
    const TPoliticalUnit* root = game ? game->root.get() : nullptr;
    for (int k = 0; k < Slots; ++k) {
        TLabel& focus = LabelOf(focusLabel0 + k);
        TLabel& bonus = LabelOf(bonusLabel0 + k);
        const TIssue* issue = theme_ ? theme_->GetSlotIssue(k) : nullptr;
        // Past this check theme_ cannot be null, since an issue can only have come from it.
        if (!issue) {
            focus.SetCaption("< Select an issue. >");
            focus.Font.Color = clWhite;
            bonus.SetCaption("");
            continue;
        }
        const TPlayer* target = theme_->GetSlotWho(k);
        focus.SetCaption(issue->name + " / " + (target == player_ ? "" : "Attacking ") + CandidateName(target));
        // The colour tells how much the nation cares about the issue.
        const TIssue* national = root && root->issues ? root->issues->FindIssue(issue->id) : nullptr;
        // The slot's own issue stands in when the nation has none with that id; without a game the
        // text stays white.
        focus.Font.Color = game ? game->GetIssueLevelColour(national ? national : issue) : clWhite;
        bonus.SetCaption("+" + IntToStr(theme_->GetSlotBonus(k)));
    }
}

// Both picks must succeed before the theme is touched, so cancelling either dialog leaves the slot
// as it was.
void TthemeForm::changeThemeSlot(int slot)
{
    if (!theme_ || !player_) return;
    TPlayer* target = picks_.pickPlayer ? picks_.pickPlayer("Select a player to focus theme element on:") : nullptr;
    if (!target) return;
    TIssue* issue = picks_.pickIssue ? picks_.pickIssue("Select an issue to focus theme element on:") : nullptr;
    if (!issue) return;
    // A refused choice returns before the redraw, leaving the captions as they were.
    if (ChooseThemeSlot(*theme_, slot, issue, target) == TThemeChoice::SameIssueTwice) {
        ShowMessageForm("Cannot set two theme slots to same issue.");
        return;
    }
    // Captions come first, because the back buffer is drawn from them and the repaint follows it.
    Refresh();
    DrawBackBuffer();
    Repaint();
}

void TthemeForm::AllButtonClick()
{
    const TGameXml* game = state_.game;
    if (!game) return;
    TStringList lines;
    for (int i = 0; i < game->GetPlayerCount(); ++i) {
        const TPlayer* player = game->getPlayer(i);
        // Players out of the race are left out of the list.
        if (player && !player->outOfRace) lines.Add(PlayerThemesLine(*player, player_));
    }
    // Each line carries three themes with their owners: the list is widened to hold them.
    constexpr int ThemesListExtraWidth = 200;
    // The returned choice is ignored: the list is only for reading.
    ChooseFromList("Players' Themes", "All Players' Themes", lines, false, this, ThemesListExtraWidth);
}

std::string TthemeForm::ProgressText(int slot) const
{
    // Without a theme this reads "0/3".
    return IntToStr(theme_ ? theme_->GetSlotLevelProgress(slot) : 0) + "/" + "3";
}

void TthemeForm::DrawContent(TCanvas& canvas)
{
    if (LabelOf(helpLabel).Caption().empty()) {
        LabelOf(helpLabel).SetCaption(std::string(DefaultHint) + "2" + " for an issue.");
        DrawLabelOnCanvas(canvas, LabelOf(helpLabel));
    }
    const TImageList* icons = issuePictures ? issuePictures : KitGraphics().iconList;
    const TControl& barColumn = Control(backShape0);
    for (int k = 0; k < Slots; ++k) {
        const TIssue* issue = theme_ ? theme_->GetSlotIssue(k) : nullptr;
        // An empty slot gets no icon, bar or text; the check also guards the use of theme_ below.
        if (!issue) continue;
        const TControl& place = Control(themeImage0 + k);
        if (icons) icons->Draw(canvas, place.Left, place.Top, issue->index);
        const TControl& bar = Control(backShape0 + k);
        const int progress = theme_->GetSlotLevelProgress(k);
        // The bar is full at 3, the same limit ProgressText writes after the slash.
        DrawProgressBar(canvas, barColumn.Left, bar.Top, 53, 10, progress, 3, 0xFF0000, 0x800000, 0xFF0000);
        // A clear brush keeps the text from painting a box behind itself.
        canvas.Brush.Style = TBrushStyle::Clear;
        canvas.Font.Name = "Arial";
        canvas.Font.SetSize(7);
        canvas.Font.Color = clWhite;
        const std::string text = ProgressText(k);
        // Centres the text under the bar: with the column at 380 and a text 20 wide, it starts at
        // 380 + 26 - 10 = 396. The offset of 12 leaves 2 pixels below the 10-pixel bar.
        canvas.TextOut(barColumn.Left + 53 / 2 - canvas.TextWidth(text) / 2, bar.Top + 12, text);
    }
}

void TthemeForm::FormMouseMove(TShiftState, int x, int y)
{
    FormDragger().MoveFormDrag(x, y, *this);
    // Hover help is always on here, whatever the option says.
    HoverAt(x, y, true);
}
