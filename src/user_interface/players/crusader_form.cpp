/** @file The crusaders screen: the crusader in creation, the active crusaders and their orders. */
#include "user_interface/players/crusader_form.h"

#include <algorithm>
#include <iterator>

#include "data/activities/crusader.h"
#include "data/activities/news.h"
#include "data/entities/issue.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/theme.h"
#include "data/game/game_xml.h"
#include "engine/crusader_work.h"
#include "helpers/edition.h"
#include "helpers/messages.h"
#include "helpers/money.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "platform/files.h"
#include "platform/sinks.h"
#include "platform/string_list.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/screen_opener.h"
#include "user_interface/kit/sound_files.h"
#include "user_interface/kit/text_fitting.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/kit/work_notices.h"

namespace {

using K = TControlKind;
using F = TcrusaderForm;

// Rows follow the order of the form's Id enum. The five crusader rows are 52 pixels apart and 48
// high, which leaves a gap of 4, and their three text lines sit 3, 18 and 33 pixels below the
// shape's top: 96 gives 99, 114 and 129. Each arrow shares its place with its off picture, so
// SetPagingButtons must show one of the two. A new row on the page needs an entry in each of these
// groups.
const TControlRow controlTable[] = {
    {F::backgroundImage, K::Backdrop, "backgroundImage", 20, 37, 468, 323, nullptr, nullptr, 0},
    {F::crusaderShape0 + 0, K::Shape, "crusaderShape0", 28, 96, 418, 48, nullptr, nullptr, 0},
    {F::crusaderShape0 + 1, K::Shape, "crusaderShape1", 28, 148, 418, 48, nullptr, nullptr, 0},
    {F::crusaderShape0 + 2, K::Shape, "crusaderShape2", 28, 200, 418, 48, nullptr, nullptr, 0},
    {F::crusaderShape0 + 3, K::Shape, "crusaderShape3", 28, 252, 418, 48, nullptr, nullptr, 0},
    {F::crusaderShape0 + 4, K::Shape, "crusaderShape4", 28, 304, 418, 48, nullptr, nullptr, 0},
    {F::createCrusaderLabel, K::Label, "createCrusaderLabel", 72, 44, 0, 0, nullptr, nullptr, 0},
    {F::crusadersCPLabel, K::Label, "crusadersCPLabel", 72, 60, 0, 0, nullptr, nullptr, 0},
    {F::LastsForLabel, K::Label, "LastsForLabel", 72, 76, 0, 0, nullptr, nullptr, 0},
    {F::crusaderActivityLabel0 + 0, K::Label, "crusaderActivityLabel0", 112, 99, 0, 0, nullptr, nullptr, 0},
    {F::crusaderActivityLabel0 + 1, K::Label, "crusaderActivityLabel1", 112, 151, 0, 0, nullptr, nullptr, 0},
    {F::crusaderActivityLabel0 + 2, K::Label, "crusaderActivityLabel2", 112, 203, 0, 0, nullptr, nullptr, 0},
    {F::crusaderActivityLabel0 + 3, K::Label, "crusaderActivityLabel3", 112, 255, 0, 0, nullptr, nullptr, 0},
    {F::crusaderActivityLabel0 + 4, K::Label, "crusaderActivityLabel4", 112, 307, 0, 0, nullptr, nullptr, 0},
    {F::crusaderNameLabel0 + 0, K::Label, "crusaderNameLabel0", 112, 114, 0, 0, nullptr, nullptr, 0},
    {F::crusaderNameLabel0 + 1, K::Label, "crusaderNameLabel1", 112, 166, 0, 0, nullptr, nullptr, 0},
    {F::crusaderNameLabel0 + 2, K::Label, "crusaderNameLabel2", 112, 218, 0, 0, nullptr, nullptr, 0},
    {F::crusaderNameLabel0 + 3, K::Label, "crusaderNameLabel3", 112, 270, 0, 0, nullptr, nullptr, 0},
    {F::crusaderNameLabel0 + 4, K::Label, "crusaderNameLabel4", 112, 322, 0, 0, nullptr, nullptr, 0},
    {F::crusaderPowerLabel0 + 0, K::Label, "crusaderPowerLabel0", 112, 129, 0, 0, nullptr, nullptr, 0},
    {F::crusaderPowerLabel0 + 1, K::Label, "crusaderPowerLabel1", 112, 181, 0, 0, nullptr, nullptr, 0},
    {F::crusaderPowerLabel0 + 2, K::Label, "crusaderPowerLabel2", 112, 233, 0, 0, nullptr, nullptr, 0},
    {F::crusaderPowerLabel0 + 3, K::Label, "crusaderPowerLabel3", 112, 285, 0, 0, nullptr, nullptr, 0},
    {F::crusaderPowerLabel0 + 4, K::Label, "crusaderPowerLabel4", 112, 337, 0, 0, nullptr, nullptr, 0},
    {F::DaysLeft0 + 0, K::Label, "DaysLeft0", 400, 129, 0, 0, nullptr, nullptr, 0},
    {F::DaysLeft0 + 1, K::Label, "DaysLeft1", 400, 181, 0, 0, nullptr, nullptr, 0},
    {F::DaysLeft0 + 2, K::Label, "DaysLeft2", 400, 233, 0, 0, nullptr, nullptr, 0},
    {F::DaysLeft0 + 3, K::Label, "DaysLeft3", 400, 285, 0, 0, nullptr, nullptr, 0},
    {F::DaysLeft0 + 4, K::Label, "DaysLeft4", 400, 337, 0, 0, nullptr, nullptr, 0},
    {F::CreateButton, K::Button, "CreateButton", 30, 44, 32, 32, "create", "Create Crusader.", 0},
    {F::CrusaderButton0 + 0, K::Button, "CrusaderButton0", 34, 104, 32, 32, "flag_crusader", "Create Crusader.", 0},
    {F::CrusaderButton0 + 1, K::Button, "CrusaderButton1", 34, 156, 32, 32, "flag_crusader", "Create Crusader.", 0},
    {F::CrusaderButton0 + 2, K::Button, "CrusaderButton2", 34, 208, 32, 32, "flag_crusader", "Create Crusader.", 0},
    {F::CrusaderButton0 + 3, K::Button, "CrusaderButton3", 34, 260, 32, 32, "flag_crusader", "Create Crusader.", 0},
    {F::CrusaderButton0 + 4, K::Button, "CrusaderButton4", 34, 312, 32, 32, "flag_crusader", "Create Crusader.", 0},
    {F::PreviousButton, K::Button, "PreviousButton", 454, 96, 32, 32, "up-arrow-32x32", nullptr, 0},
    {F::NextButton, K::Button, "NextButton", 454, 308, 32, 32, "down-arrow-32x32", nullptr, 0},
    {F::PreviousOffButton, K::Button, "PreviousOffButton", 454, 96, 32, 32, "up-arrow-off-32x32", nullptr, crNormal},
    {F::NextOffButton, K::Button, "NextOffButton", 454, 308, 32, 32, "down-arrow-off-32x32", nullptr, crNormal},
    {F::AutomaticButton0 + 0, K::Button, "AutomaticButton0", 72, 104, 32, 32, "cogs", "Automate Crusader.", 0},
    {F::AutomaticButton0 + 1, K::Button, "AutomaticButton1", 72, 156, 32, 32, "cogs", "Automate Crusader.", 0},
    {F::AutomaticButton0 + 2, K::Button, "AutomaticButton2", 72, 208, 32, 32, "cogs", "Automate Crusader.", 0},
    {F::AutomaticButton0 + 3, K::Button, "AutomaticButton3", 72, 260, 32, 32, "cogs", "Automate Crusader.", 0},
    {F::AutomaticButton0 + 4, K::Button, "AutomaticButton4", 72, 312, 32, 32, "cogs", "Automate Crusader.", 0},
};
// Catches a control added to the enum or the table alone: both must come to 44. It compares the
// number only, so a repeated or misplaced id still compiles.
static_assert(std::size(controlTable) == F::ControlCount);

std::string ButtonFolder()
{
    // The button pictures are kept in a folder for each language, so a new language needs its own
    // set there.
    return ProgramFilePath(std::string("graphics/general/") + edition::Language + "/crusaders/");
}

}  // namespace

// Builds the controls and ties the clicks to their handlers, but reads nothing from the game; the
// game and player pointers stay null until ReadScreen fills them.
TcrusaderForm::TcrusaderForm(QWidget* owner, TMainScreenState& state, TScreenOpener& opener)
    : TScreenForm(owner, 508, 390), state_(state), opener_(opener)
{
    Color = clNavy;
    BuildControls(controlTable, std::size(controlTable), ButtonFolder(), 110, 32, true,
                  TTextStyle{"Arial", 8, 0xFFFFFF});
    LabelOf(createCrusaderLabel).Font.Style = fsBold;
    for (int r = 0; r < RowCount; ++r) {
        TShape& shape = ShapeOf(crusaderShape0 + r);
        shape.Pen.Color = 0xFF0000;
        shape.Brush.Color = 0x400000;
        LabelOf(crusaderNameLabel0 + r).Font.Style = fsBold;
        LabelOf(crusaderPowerLabel0 + r).Font.Color = 0xFFFF80;
        // The row number is captured by value, because the click comes long after the loop
        // variable is gone. It is a row on the page, not a crusader's index; RowCrusader turns one
        // into the other.
        Control(CrusaderButton0 + r).OnClick = [this, r] { CrusaderButton0Click(r); };
        Control(AutomaticButton0 + r).OnClick = [this, r] { AutomaticButton0Click(r); };
        Control(CrusaderButton0 + r).Tag = r;
        Control(AutomaticButton0 + r).Tag = r;
    }
    Control(CreateButton).OnClick = [this] { CreateButtonClick(); };
    Control(PreviousButton).OnClick = [this] { PreviousButtonClick(); };
    Control(NextButton).OnClick = [this] { NextButtonClick(); };
    // The off arrows get an empty handler, so a click on one leaves the page as it is.
    for (int id : {PreviousOffButton, NextOffButton}) Control(id).OnClick = [] {};
}

// Takes the game and player afresh from the shared state, then returns to the first page. Either
// pointer may be null, and the methods that use them test for that or are reached only after such
// a test.
void TcrusaderForm::ReadScreen()
{
    game_ = state_.game;
    player_ = game_ ? game_->currentPlayer : nullptr;
    Title = "Campaign " + (game_ ? game_->settings.crusaderName : std::string()) + "s";
    // The scenario's own picture is optional: the frame's background shows without it.
    const std::string picture = state_.graphicsFolder + "crusaders.bmp";
    TImage& background = ImageOf(backgroundImage);
    if (FileExists(picture)) {
        // The picture is loaded at the size of the whole window, and only the part behind the
        // background control is kept. That control is 468 by 323 at 20, 37, so its top left pixel
        // is the picture's pixel 20, 37 and the scene stays aligned with the window.
        TBitmap full = LoadPictureOrBlank(picture, 508, 390);
        TBitmap inside(background.Width, background.Height, clBlack);
        inside.Canvas().CopyRect(Rect(0, 0, background.Width, background.Height), full.Image(),
                                 Bounds(background.Left, background.Top, background.Width, background.Height));
        background.Picture = inside;
    }
    // The offset goes back to zero before Refresh, since the rows are filled by counting from it;
    // the arrows are set last because they depend on it too.
    pageOffset_ = 0;
    Refresh();
    SetPagingButtons();
}

// Turns a row on the page into a crusader, or null for a row out of range, an empty row or a
// screen without game or player. On the second page the offset is 5, so row 2 is index 7: with
// seven crusaders, numbered 0 to 6, that row is empty. Drawing and clicks both go through here, so
// they agree on what a row holds.
TCrusader* TcrusaderForm::RowCrusader(int row) const
{
    if (!game_ || !player_ || row < 0 || row >= RowCount) return nullptr;
    const int index = pageOffset_ + row;
    return index < game_->GetPlayerCrusaderCount(player_) ? game_->GetPlayerCrusader(player_, index) : nullptr;
}

// Builds the first line of a row. It uses the game without a test, so it must be called only after
// Refresh has checked the pointers.
std::string TcrusaderForm::ActivityText(TCrusader& crusader) const
{
    std::string text = crusader.automatic ? "Automatic - " : "";
    text += crusader.GetActivityText();
    if (crusader.activity == TCrusaderActivity::Spinning) {
        // A story that has left today's paper leaves its headline out, not the line.
        const TNewsStory* story = game_->currentNewsBox ? game_->currentNewsBox->FindById(crusader.spunStory) : nullptr;
        // A bonus of 12 reads as +12% followed by the headline in quotation marks; with no story
        // found the quotation marks stay, with nothing between them.
        text += " +" + IntToStr(CrusaderSpinBonus(crusader)) + "%, \"" + (story ? story->headline : std::string()) +
                "\"";
    } else {
        // Every activity other than spinning is told by its place, using the same region that
        // PowerText hands to the power calculation.
        text += " in " + UnitDisplayName(CrusaderShownRegion(*game_, crusader));
    }
    return text;
}

// Gives the power for each theme slot at the place shown, then the daily cost. Slot powers of 4, 6
// and 5 begin the line with 4/6/5. Any activity but barnstorming, or a player without themes,
// gives an empty text, which leaves the row's third line blank.
std::string TcrusaderForm::PowerText(TCrusader& crusader) const
{
    if (crusader.activity != TCrusaderActivity::Barnstorming || !player_->themes) return {};
    TPoliticalUnit* place = CrusaderShownRegion(*game_, crusader);
    std::string powers;
    for (int slot = 0; slot < Theme::SlotCount; ++slot) {
        const int power =
            game_->CalcBarnstormPower(player_, player_->themes->GetSlotIssue(slot), player_->themes->GetSlotWho(slot),
                                      TCampaignerKind::Crusader, place, &crusader, nullptr, false);
        powers += (slot > 0 ? "/" : "") + IntToStr(power);
    }
    return powers + " Barnstorming Power" + " (Using Theme)" + " (" +
           MoneyText(game_->settings.currencySymbol, game_->settings.crusaderBarnstormCost) + "/day)";
}

// Fills the page from the game. All texts are blanked first, so a crusader that has gone or a
// creation that has ended leaves nothing behind, even when the method stops early for want of a
// game or player.
void TcrusaderForm::Refresh()
{
    for (int id : {createCrusaderLabel, crusadersCPLabel, LastsForLabel}) LabelOf(id).SetCaption("");
    for (int r = 0; r < RowCount; ++r)
        for (int id : {crusaderActivityLabel0, crusaderNameLabel0, crusaderPowerLabel0, DaysLeft0})
            LabelOf(id + r).SetCaption("");
    if (!game_ || !player_) return;
    if (const TCrusader* creating = game_->GetCrusaderInCreation(player_)) {
        LabelOf(createCrusaderLabel)
            .SetCaption("Creating " + game_->settings.crusaderName + " " + creating->name + " ...");
        // With 2 turns done of 5 at 3 points a turn this reads 2/5 ... (3 CP/turn). When nothing
        // is being created, both labels keep the blank set above.
        LabelOf(crusadersCPLabel)
            .SetCaption(IntToStr(creating->creationTurns) + "/" + IntToStr(creating->turnsToMake) + " ..." + " (" +
                        IntToStr(game_->settings.crusaderCommandPointsPerTurnToCreate) + " CP/turn)");
    }
    // The first row's shape serves as the measure for all rows, as they share the same left edge
    // and width. Give one row another width and its texts would be cut at the wrong place.
    const TShape& frame = ShapeOf(crusaderShape0);
    for (int r = 0; r < RowCount; ++r) {
        TCrusader* crusader = RowCrusader(r);
        // The buttons are switched before the empty row is skipped, so a row that has lost its
        // crusader loses its buttons as well.
        SwitchControl(CrusaderButton0 + r, crusader != nullptr);
        SwitchControl(AutomaticButton0 + r, crusader != nullptr);
        if (!crusader) continue;
        const auto fit = [&](int id, const std::string& text) {
            TLabel& label = LabelOf(id + r);
            // The room runs from the label to 2 pixels inside the shape's right edge: 28 + 418 - 2
            // - 112 gives 332 pixels. Longer text is shortened with two dots. The label's own font
            // is used for measuring, so the bold names are measured as bold.
            const int room = frame.Left + frame.Width - 2 - label.Left;
            label.SetCaption(TruncateTextToWidth(text, "..", room, label.Font));
        };
        fit(crusaderActivityLabel0, ActivityText(*crusader));
        // The powers stand in the order barnstorming, fundraising, spin, the same order that the
        // title of the creation list announces. Powers 3, 2 and 4 give (3/2/4) after the name.
        std::string name = crusader->name + " (" + IntToStr(crusader->barnstormingPower) + "/" +
                           IntToStr(crusader->fundraisingPower) + "/" + IntToStr(crusader->spinPower) + ")";
        // At zero or below the points are left out altogether.
        if (crusader->daysLeft > 0) name += " - " + IntToStr(crusader->daysLeft) + " Surrogate Points left";
        fit(crusaderNameLabel0, name);
        fit(crusaderPowerLabel0, PowerText(*crusader));
    }
}

// Sets the arrows from the offset and the number of crusaders. With 12 crusaders, offsets 0 and 5
// allow a next page, as 12 is more than 5 and 10, while offset 10 does not. Exactly five crusaders
// fill one page and give no next.
void TcrusaderForm::SetPagingButtons()
{
    const int count = game_ && player_ ? game_->GetPlayerCrusaderCount(player_) : 0;
    const bool previous = pageOffset_ >= 1;
    const bool next = count > pageOffset_ + RowCount;
    SwitchControl(PreviousButton, previous);
    SwitchControl(PreviousOffButton, !previous);
    SwitchControl(NextButton, next);
    SwitchControl(NextOffButton, !next);
}

// Brings texts and arrows up to date before the base class does its part. Handlers that change the
// game or the page end here; without it the screen would keep the old rows.
void TcrusaderForm::ShowChanges()
{
    Refresh();
    SetPagingButtons();
    TScreenForm::ShowChanges();
}

// One button both starts and stops: a creation in progress is stopped at once without a question,
// otherwise the player picks from the list of available crusaders.
void TcrusaderForm::CreateButtonClick()
{
    if (!game_ || !player_) return;
    if (game_->GetCrusaderInCreation(player_)) {
        StopCreatingCrusader(*game_, *player_);
    } else {
        // The list texts are added in the order of these lines, so the chosen index leads straight
        // back to the crusader. Sorting or filtering one without the other would create the wrong
        // one.
        const std::vector<TCrusaderLine> lines = CrusaderCreationLines(*game_, *player_);
        if (lines.empty()) {
            ShowMessageForm("There are no available " + game_->settings.crusaderName + "s.");
        } else {
            TStringList texts;
            for (const TCrusaderLine& line : lines) texts.Add(line.text);
            const std::string word = game_->settings.crusaderName;
            // Each line carries the three powers after the name: the list is made wide enough for them.
            const TListChoice choice = ChooseFromList(
                "Available " + word + "s", "Select " + word + " To Create (Barnstorming/Fundraising/Spin Power)",
                texts, true, this, CrusaderListExtraWidth);
            // A list closed without a choice changes nothing, and an index past the lines is
            // ignored.
            if (choice.Chosen() && choice.index < static_cast<int>(lines.size())) {
                TCrusader& chosen = *lines[static_cast<std::size_t>(choice.index)].crusader;
                const TWorkResult<TCrusaderCreation> creation = StartCreatingCrusader(*game_, *player_, chosen);
                // The notices are shown whatever the outcome, so a refused start can be explained;
                // the sound is kept for a creation that really began.
                ShowNotices(creation);
                if (creation.result == TCrusaderCreation::Started)
                    PlaySoundFile("sounds/crusaders.wav", sndAsync, WindowOptions().sound);
            }
        }
    }
    ShowChanges();
}

// Hands the row's crusader over and closes the window. The selection and the activity owner are
// both set before the modal result, so whoever opened the window finds them ready. An empty row
// leaves the window open and the state untouched.
void TcrusaderForm::CrusaderButton0Click(int row)
{
    TCrusader* crusader = RowCrusader(row);
    if (!crusader) return;
    selectedCrusader = crusader;
    state_.activityOwner = TCampaignerKind::Crusader;
    SetModalResult(mrOk);
}

// An empty row toggles nothing, though the screen is still redrawn.
void TcrusaderForm::AutomaticButton0Click(int row)
{
    if (TCrusader* crusader = RowCrusader(row)) ToggleCrusaderAutomatic(*crusader);
    ShowChanges();
}

void TcrusaderForm::PreviousButtonClick()
{
    // Stops at zero, so a call on the first page stays there rather than giving a negative index.
    pageOffset_ = std::max(0, pageOffset_ - RowCount);
    ShowChanges();
}

// Moves on a full page without testing for an end. It relies on SetPagingButtons, which offers the
// arrow only while crusaders remain beyond this page; other callers must make the same check.
void TcrusaderForm::NextButtonClick()
{
    pageOffset_ += RowCount;
    ShowChanges();
}
