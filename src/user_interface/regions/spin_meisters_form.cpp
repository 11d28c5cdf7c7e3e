/** @file The spin screen. */
#include "user_interface/regions/spin_meisters_form.h"

#include <iterator>

#include "data/activities/crusader.h"
#include "data/activities/news.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/game/game_xml.h"
#include "engine/spin_work.h"
#include "helpers/edition.h"
#include "helpers/int_array.h"
#include "helpers/number_helpers.h"
#include "helpers/text_lines.h"
#include "platform/conversions.h"
#include "platform/date_time.h"
#include "user_interface/kit/hidden_controls.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/sound_files.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/kit/work_notices.h"
#include "user_interface/kit/window_shapes.h"

namespace {

using K = TControlKind;
using F = TspinMeistersForm;

// The banner, the figures frames and the rule under the masthead all run from 18 to 718, which
// leaves an 18-pixel margin on either side of this width.
constexpr int PageWidth = 736;
/** The tops of the three rows' figures frames, and the frames' size. */
constexpr int HudTop[F::Rows] = {180, 272, 364};
constexpr int HudHeight = 46;

// One row's controls, placed relative to the top of its figures frame. The argument is pasted into
// the names as well as used as an index, so it must be a plain digit 0, 1 or 2. The first headline
// stands 78 pixels above its frame and the others 40, which gives tops of 102, 232 and 324.
#define ROW_CONTROLS(r)                                                                                             \
    {F::HUDShape##r, K::Shape, "HUDShape" #r, 18, HudTop[r], 700, HudHeight, nullptr, nullptr, 0},                 \
    {F::headlineLabel##r, K::Label, "headlineLabel" #r, 18, HudTop[r] - (r == 0 ? 78 : 40), 0, 0, nullptr, nullptr, 0}, \
    {F::whoAboutLabel##r, K::Label, "whoAboutLabel" #r, 64, HudTop[r] + 16, 0, 0, nullptr, nullptr, 0},          \
    {F::profileTextLabel##r, K::Label, "profileTextLabel" #r, 300, HudTop[r] + 6, 0, 0, nullptr, nullptr, 0},    \
    {F::profileLabel##r, K::Label, "profileLabel" #r, 300, HudTop[r] + 24, 0, 0, nullptr, nullptr, 0},           \
    {F::spinTextLabel##r, K::Label, "spinTextLabel" #r, 370, HudTop[r] + 6, 0, 0, nullptr, nullptr, 0},          \
    {F::spinLabel##r, K::Label, "spinLabel" #r, 370, HudTop[r] + 24, 0, 0, nullptr, nullptr, 0},                 \
    {F::powerTextLabel##r, K::Label, "powerTextLabel" #r, 440, HudTop[r] + 6, 0, 0, nullptr, nullptr, 0},        \
    {F::powerLabel##r, K::Label, "powerLabel" #r, 440, HudTop[r] + 24, 0, 0, nullptr, nullptr, 0},               \
    {F::issueFocusLabel##r, K::Label, "issueFocusLabel" #r, 148, HudTop[r] + 16, 0, 0, nullptr, nullptr, 0},     \
    {F::CPLabel##r, K::Label, "CPLabel" #r, 550, HudTop[r] + 16, 0, 0, nullptr, nullptr, 0},                     \
    {F::playerImage##r, K::Image, "playerImage" #r, 24, HudTop[r] + 2, 34, 42, nullptr, nullptr, 0},             \
    {F::issueButton##r, K::Image, "issueButton" #r, 110, HudTop[r] + 7, 32, 32, nullptr, nullptr, 0}

// The macro groups the entries by row, while the Id enum groups them by kind, so the order here is
// not the order of the Ids; each entry is tied to its control by the Id it carries.
const TControlRow controlTable[] = {
    {F::bannerImage, K::Backdrop, "bannerImage", 18, 2, 700, 72, nullptr, nullptr, 0},
    {F::dateLabel, K::Label, "dateLabel", 58, 78, 0, 0, nullptr, nullptr, 0},
    {F::volumeNumberLabel, K::Label, "volumeNumberLabel", 560, 78, 0, 0, nullptr, nullptr, 0},
    ROW_CONTROLS(0),
    ROW_CONTROLS(1),
    ROW_CONTROLS(2),
    {F::decreaseCPButton0, K::Button, "decreaseCPButton0", 510, HudTop[0] + 7, 32, 32, nullptr, "Take back a CP.", 0},
    {F::decreaseCPButton1, K::Button, "decreaseCPButton1", 510, HudTop[1] + 7, 32, 32, nullptr, "Take back a CP.", 0},
    {F::decreaseCPButton2, K::Button, "decreaseCPButton2", 510, HudTop[2] + 7, 32, 32, nullptr, "Take back a CP.", 0},
    {F::increaseCPButton0, K::Button, "increaseCPButton0", 680, HudTop[0] + 7, 32, 32, nullptr, "Spin this story.", 0},
    {F::increaseCPButton1, K::Button, "increaseCPButton1", 680, HudTop[1] + 7, 32, 32, nullptr, "Spin this story.", 0},
    {F::increaseCPButton2, K::Button, "increaseCPButton2", 680, HudTop[2] + 7, 32, 32, nullptr, "Spin this story.", 0},
    {F::NextNewsBoxButton, K::Button, "NextNewsBoxButton", 686, 64, 32, 32, nullptr, "Next day.", 0},
    {F::PreviousNewsBoxButton, K::Button, "PreviousNewsBoxButton", 18, 64, 32, 32, nullptr, "Previous day.", 0},
};
#undef ROW_CONTROLS
// Catches an Id added without a table entry, or the reverse: 11 single entries and 13 for each of
// three rows make 50. It compares counts only, so a repeated Id would pass.
static_assert(std::size(controlTable) == F::ControlCount);

// Relies on the enum listing the three row Ids of each kind one after another: RowId(spinLabel0,
// 2) is spinLabel2.
int RowId(int first, int row) { return first + row; }

// The result ends with a slash, so a file name can be appended as it is.
std::string PictureFolder()
{
    return ProgramFilePath(std::string("graphics/general/") + edition::Language + "/spin-meisters/");
}

}  // namespace

// The game pointer in the state is dereferenced here, so a game must be in play before the form is
// built. The player, crusader and news box stay null until ReadScreen fetches them.
TspinMeistersForm::TspinMeistersForm(QWidget* owner, TMainScreenState& state, TScreenOpener& /*opener*/)
    : TScreenForm(owner, PageWidth, 473),
      state_(state),
      game_(*state.game),
      buttonIconImageList(32, 32)
{
    Color = clWhite;
    BuildControls(controlTable, std::size(controlTable), std::string(), 0, 0, false, TTextStyle{"Arial", 8, clBlack});
    LabelOf(dateLabel).Font.Name = "Times New Roman";
    LabelOf(dateLabel).Font.SetSize(10);
    LabelOf(dateLabel).Font.Style = fsBold;
    // Copies the finished font, so it has to follow the three settings of the date label's font
    // above.
    LabelOf(volumeNumberLabel).Font = LabelOf(dateLabel).Font;
    for (int r = 0; r < Rows; ++r) {
        TLabel& headline = LabelOf(RowId(headlineLabel0, r));
        headline.Font.Name = r == 0 ? "Times New Roman" : "Letter Gothic MT";
        headline.Font.SetSize(r == 0 ? 48 : 24);
        headline.Font.Style = fsBold;
        headline.SetCaption("Headline");
        // Keeps the full-size measurements, taken once the font and a sample caption are set.
        // fitHeadline starts from them each time, since it changes the label's own font size and
        // position.
        headlineDesign_[static_cast<std::size_t>(r)] = {headline.Font.Size, headline.Height, headline.Top};
        LabelOf(RowId(profileTextLabel0, r)).SetCaption("Profile:");
        LabelOf(RowId(spinTextLabel0, r)).SetCaption("Spin:");
        LabelOf(RowId(powerTextLabel0, r)).SetCaption("Power:");
        for (int id : {profileLabel0, spinLabel0, powerLabel0, whoAboutLabel0})
            LabelOf(RowId(id, r)).Font.Style = fsBold;
        TShape& hud = ShapeOf(RowId(HUDShape0, r));
        hud.Pen.Color = clBlack;
        hud.Brush.Color = 0xF0F0F0;
    }
    ImageOf(bannerImage).Picture = LoadPictureOrBlank(PictureFolder() + "daily-political-times.bmp", 700, 72);
    const TBitmap strip = LoadPictureOrBlank(PictureFolder() + "buttons.bmp", 256, 32);
    // Cuts the 256-pixel strip into eight icons of 32 pixels; icon 3, for example, comes from x 96
    // to 128. They are added in strip order, which has to match the order of the image buttons in
    // the Id enum.
    for (int k = 0; k < 8; ++k) {
        TBitmap icon(32, 32, clWhite);
        icon.Canvas().CopyRect(Rect(0, 0, 32, 32), strip.Image(), Bounds(32 * k, 0, 32, 32));
        buttonIconImageList.AddMasked(icon);
    }
    for (int r = 0; r < Rows; ++r) {
        Control(RowId(increaseCPButton0, r)).Tag = r;
        Control(RowId(decreaseCPButton0, r)).Tag = r;
        // The row is captured by value, because the loop variable no longer exists when the button
        // is clicked.
        Control(RowId(increaseCPButton0, r)).OnClick = [this, r] { increaseCPLabel0Click(r); };
        Control(RowId(decreaseCPButton0, r)).OnClick = [this, r] { decreaseCPLabel0Click(r); };
    }
    Control(NextNewsBoxButton).OnClick = [this] { NextNewsBoxButtonClick(); };
    Control(PreviousNewsBoxButton).OnClick = [this] { PreviousNewsBoxButtonClick(); };
    // The timer keeps raising the page to the front. FormShow switches it on, FormClose switches
    // it off, and WithTimerStopped holds it while a notice is up.
    bringToFrontTimer.SetInterval(1000);
    bringToFrontTimer.OnTimer = [this] { bringToFrontTimerTimer(); };
}

// Fetches the player, crusader and box first, because the paging switches and refresh work from
// those fields. Nothing is drawn here; FormShow calls ShowChanges afterwards.
void TspinMeistersForm::ReadScreen()
{
    player_ = game_.currentPlayer;
    // A selected crusader counts only while the activity belongs to a crusader. Otherwise the
    // field is null, and null is what the spin buttons then hand to SpinStory and TakeBackSpin.
    crusader_ = state_.activityOwner == TCampaignerKind::Crusader ? state_.selectedCrusader : nullptr;
    box_ = game_.GetNewsBox(newsBoxIndex);
    setPagingButtons();
    refresh();
}

void TspinMeistersForm::FormShow()
{
    CentreFormOnScreen(*this);
    // Puts the image's right edge at 718, level with the end of the banner.
    doneImage.Left = PageWidth - 18 - doneImage.Width;
    doneImage.Top = 8;
    ReadScreen();
    buttonStates->setAllValues(0);
    ShowChanges();
    PlaySoundFile("sounds/paper.wav", sndAsync, WindowOptions().sound);
    bringToFrontTimer.SetEnabled(true);
}

// The boxes run in day order, so the last index is the current day. With no boxes the comparison
// is against -1, and index 0 does not count as the latest.
bool TspinMeistersForm::latestBox() const
{
    return newsBoxIndex == game_.GetNewsBoxCount() - 1;
}

// The two paging handlers step newsBoxIndex without testing it, so the range from 0 to the last
// box rests on these switches. With three boxes and index 2, the next button is off and the
// previous one on. Call it after each change of the index.
void TspinMeistersForm::setPagingButtons()
{
    SwitchControl(NextNewsBoxButton, newsBoxIndex < game_.GetNewsBoxCount() - 1);
    SwitchControl(PreviousNewsBoxButton, newsBoxIndex >= 1);
}

// Brings the controls into line with box_ without drawing them, so callers follow it with
// ShowChanges. A null box counts as no stories, and then each row is cleared.
void TspinMeistersForm::refresh()
{
    shapeWindow();
    const int count = box_ ? box_->Count() : 0;
    if (player_ && box_) MarkSpinCells(*player_, *box_, Rows);
    // The count test comes first, which keeps a null box or a missing story from being read.
    for (int r = 0; r < Rows; ++r)
        SwitchControl(RowId(playerImage0, r), r < count && box_->GetStory(r)->player);
    setMasthead();
    for (int r = 0; r < Rows; ++r) {
        if (r < count) fillRow(r, *box_->GetStory(r));
        else clearRow(r);
        // Has to come after the caption is set or blanked, because it measures the text.
        fitHeadline(r);
    }
}

// The same controls serve each page in turn, so a switch is set both ways here rather than only
// turned on; otherwise a row would keep what the previous page or clearRow left behind.
void TspinMeistersForm::fillRow(int r, TNewsStory& story)
{
    LabelOf(RowId(headlineLabel0, r)).SetCaption(story.headline);
    LabelOf(RowId(profileLabel0, r)).SetCaption(IntToStr(story.turnsLeft));
    // A story need not concern a player, and the player may lack a candidate or the candidate a
    // party; in each case the label is left blank.
    const TLeader* about = story.player ? story.player->candidate.get() : nullptr;
    LabelOf(RowId(whoAboutLabel0, r)).SetCaption(about && about->party ? about->party->abbreviation : std::string());
    LabelOf(RowId(spinLabel0, r)).SetCaption(SignedNumberText(story.spin));
    LabelOf(RowId(issueFocusLabel0, r)).SetCaption(story.issue ? story.issue->name : std::string());
    LabelOf(RowId(powerLabel0, r)).SetCaption(IntToStr(story.GetImpact()));
    // Only the latest page takes spin, so on older pages both buttons go off and the CP text stays
    // empty.
    const bool spinnable = story.spinnable && latestBox() && player_;
    SwitchControl(RowId(increaseCPButton0, r), spinnable);
    SwitchControl(RowId(decreaseCPButton0, r), spinnable);
    std::string cps;
    if (spinnable) {
        const int points = player_->GetStorySpinPoints(&story);
        const int crusaders = game_.CountCrusadersSpinningStory(player_, &story);
        const int power = game_.GetSpinPower(player_, &story);
        // With 2 points, 1 crusader and a power of 5 this reads "2 CP, 1 SP, 5% spin". With
        // nothing spent and no power it is just "0 CP". Once a point is spent the percentage is
        // shown even at zero, as in "1 CP, 0% spin".
        cps = IntToStr(points) + " CP";
        if (crusaders > 0) cps += ", " + IntToStr(crusaders) + " SP";
        if (power >= 1 || points > 0) cps += ", " + IntToStr(power) + "% spin";
    }
    LabelOf(RowId(CPLabel0, r)).SetCaption(cps);
    const bool economy = story.kind == TStoryKind::Economy;
    SwitchControl(RowId(powerTextLabel0, r), !economy);
    SwitchControl(RowId(powerLabel0, r), !economy);
    // The opening story is recognised by its headline alone. shapeWindow makes the same test to
    // shorten the page, so the two must stay in step.
    const bool opening = story.headline == game_.settings.initialHeadline;
    for (int id : {HUDShape0, profileTextLabel0, profileLabel0, spinTextLabel0, spinLabel0})
        SwitchControl(RowId(id, r), !opening);
    // Must follow the economy switches above, which would otherwise turn the power figures back on
    // for an opening story of another kind.
    if (opening) {
        SwitchControl(RowId(powerTextLabel0, r), false);
        SwitchControl(RowId(powerLabel0, r), false);
    }
    for (int id : {whoAboutLabel0, issueFocusLabel0, CPLabel0}) SwitchControl(RowId(id, r), true);
}

// Blanks the labels and hides the frame and buttons, which have no caption to blank. The portrait
// is already switched by refresh, and DrawContent stops at the last story, so neither needs
// clearing here.
void TspinMeistersForm::clearRow(int r)
{
    for (int id : {headlineLabel0, profileLabel0, whoAboutLabel0, spinLabel0, issueFocusLabel0, powerLabel0, CPLabel0,
                   profileTextLabel0, spinTextLabel0, powerTextLabel0})
        LabelOf(RowId(id, r)).SetCaption("");
    for (int id : {HUDShape0, increaseCPButton0, decreaseCPButton0}) SwitchControl(RowId(id, r), false);
}

// Starts again from the design size, so a long headline on one page does not leave the next one
// small, then drops a point at a time until the text fits. A client width of 736 allows 686
// pixels, or 25 free on each side.
void TspinMeistersForm::fitHeadline(int r)
{
    TLabel& headline = LabelOf(RowId(headlineLabel0, r));
    const TDesign& design = headlineDesign_[static_cast<std::size_t>(r)];
    headline.Font.SetSize(design.size);
    headline.AdjustSize();
    // Never below 3 points: a headline that still does not fit runs past the margins.
    while (headline.Width > ClientWidth() - 50 && headline.Font.Size >= 4) {
        headline.Font.SetSize(headline.Font.Size - 1);
        headline.AdjustSize();
    }
    headline.Left = ClientWidth() / 2 - headline.Width / 2;
    // Centres a shrunken headline in the space of the full-size one. With a design top of 102, a
    // design height of 70 and an actual height of 40, the top becomes 117.
    headline.Top = design.top + (design.height - headline.Height) / 2;
}

void TspinMeistersForm::setMasthead()
{
    const int count = game_.GetNewsBoxCount();
    // The last box is dated today and each earlier one a day before the next. With five boxes,
    // index 3 gives the current date - 4 + 3, which is yesterday.
    const TDateTime date = game_.currentDate - (count - 1) + newsBoxIndex;
    LabelOf(dateLabel).SetCaption(CalendarDateText(DayOfWeek(date), date, true, false));
    int number = DayNumber(date) - DayNumber(game_.settings.startDate);
    // The start date itself would give 0, and the paper's numbering begins at 1.
    if (number == 0) number = 1;
    TLabel& volume = LabelOf(volumeNumberLabel);
    volume.SetCaption("Volume 1, Number " + IntToStr(number));
    // Keeps the right edge at 679, clear of the next-day button at 686, however many digits the
    // number has. The width is only right once the caption is set.
    volume.Left = 679 - volume.Width;
}

// Cuts the window to the stories present, with a torn lower edge. One or two stories end the page
// where the next headline would begin; three end it 6 pixels below the last frame, at 364 + 46 + 6
// = 416.
void TspinMeistersForm::shapeWindow()
{
    const int count = box_ ? box_->Count() : 0;
    int bottom = 100;
    if (count == 1) bottom = LabelOf(headlineLabel1).Top;
    else if (count == 2) bottom = LabelOf(headlineLabel2).Top;
    else if (count >= 3) bottom = HudTop[2] + HudHeight + 6;
    for (int r = 0; r < Rows && r < count; ++r)
        if (box_->GetStory(r)->headline == game_.settings.initialHeadline) {
            // fillRow hides the figures frame of the opening story, so the page gives up a frame's
            // height and a small gap: 416 becomes 365. The break makes this happen once at most.
            bottom -= HudHeight + 5;
            break;
        }
    const int width = ClientWidth();
    outline_ = {QPoint(0, 0), QPoint(width - 1, 0), QPoint(width - 1, bottom)};
    bool low = true;
    // Walks leftwards in steps of 20, alternating between 15 pixels below the edge and the edge
    // itself. At a width of 736 the teeth run from x 715 to 15, and the next step falls below zero
    // and adds the lower left corner. That makes 40 points, far under the 500 that bound the loop.
    for (int x = width - 1 - 20; outline_.size() < 500; x -= 20) {
        if (x < 0) {
            outline_.emplace_back(0, bottom);
            break;
        }
        outline_.emplace_back(x, low ? bottom + 15 : bottom);
        low = !low;
    }
    SetWindowRegion(PolygonRegion(outline_));
}

// Paints from back to front, so the order matters: page colour, banner, frames, pictures, buttons,
// labels and then the hand-drawn content. All of it goes to the back buffer, and Invalidate asks
// for the window to be repainted.
void TspinMeistersForm::ShowChanges()
{
    TBitmap& buffer = BackBufferBitmap();
    TCanvas& canvas = buffer.Canvas();
    // A brush bitmap left over from earlier drawing would take the place of the plain page colour.
    canvas.Brush.SetBitmap(nullptr);
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Brush.Color = Color;
    canvas.FillRect(Rect(0, 0, Width(), Height()));
    DrawImagesOnBitmap(buffer, backdrops);
    DrawShapesOnBitmap(buffer, shapes);
    DrawImagesOnBitmap(buffer, images);
    DrawImageListOnBitmap(buffer, imageButtons, buttonIconImageList);
    DrawLabelsOnBitmap(buffer, labels);
    DrawContent(canvas);
    Invalidate();
}

void TspinMeistersForm::DrawContent(TCanvas& canvas)
{
    canvas.Pen.Color = clBlack;
    canvas.Pen.Width = 2;
    canvas.MoveTo(18, 97);
    canvas.LineTo(718, 97);
    // Puts the pen back to normal width, so later drawing on this canvas is not thick.
    canvas.Pen.Width = 1;
    const int count = box_ ? box_->Count() : 0;
    for (int r = 0; r < Rows && r < count; ++r) {
        const TNewsStory* story = box_->GetStory(r);
        // The control serves here as a place marker; the icon itself is drawn by hand over a black
        // square. If no icon list is loaded, the square remains alone.
        const TControl& issueSpot = Control(RowId(issueButton0, r));
        if (story->issue) {
            canvas.Brush.Style = TBrushStyle::Solid;
            canvas.Brush.Color = clBlack;
            canvas.FillRect(issueSpot.BoundsRect());
            if (const TImageList* icons = KitGraphics().iconList)
                icons->Draw(canvas, issueSpot.Left, issueSpot.Top, story->issue->index, true);
        }
        if (story->player) {
            const TControl& picture = Control(RowId(playerImage0, r));
            // Draws into the buffer's image rather than through the canvas argument. The two are
            // the same surface, because ShowChanges passes in the buffer's own canvas.
            game_.DrawPlayerGraphicSimple(TPlayerGraphic::SmallPortrait, story->player, BackBufferBitmap().Image(),
                                          picture.Left, picture.Top, false);
        }
    }
}

// Puts the timer back as it was found instead of simply switching it on, so a click handled while
// the timer is off leaves it off.
template <typename Action>
void TspinMeistersForm::WithTimerStopped(Action action)
{
    const bool running = bringToFrontTimer.Enabled();
    bringToFrontTimer.SetEnabled(false);
    action();
    bringToFrontTimer.SetEnabled(running);
}

// Does nothing without a box, a player or a story in that row. The outcome of SpinStory is shown
// as notices, and then the whole page is refreshed, because the spend can change the points,
// crusader and power figures.
void TspinMeistersForm::increaseCPLabel0Click(int row)
{
    if (!box_ || !player_ || row >= box_->Count()) return;
    TNewsStory& story = *box_->GetStory(row);
    WithTimerStopped([&] { ShowNotices(SpinStory(game_, *player_, *box_, story, crusader_)); });
    refresh();
    ShowChanges();
}

// Unlike the increase, this gives no notice, so the timer can keep running.
void TspinMeistersForm::decreaseCPLabel0Click(int row)
{
    if (!box_ || !player_ || row >= box_->Count()) return;
    TakeBackSpin(*player_, *box_->GetStory(row), crusader_);
    refresh();
    ShowChanges();
}

// The index moves first and the box is fetched from it, before the switches and rows that depend
// on both are updated.
void TspinMeistersForm::NextNewsBoxButtonClick()
{
    ++newsBoxIndex;
    box_ = game_.GetNewsBox(newsBoxIndex);
    setPagingButtons();
    refresh();
    ShowChanges();
}

// The mirror of the next-day step, with the same order of calls.
void TspinMeistersForm::PreviousNewsBoxButtonClick()
{
    --newsBoxIndex;
    box_ = game_.GetNewsBox(newsBoxIndex);
    setPagingButtons();
    refresh();
    ShowChanges();
}

void TspinMeistersForm::FormKeyPress(char& key)
{
    if (key != ' ') return;
    // Marks the key as used, so the space bar does nothing more after closing the page.
    key = 0;
    SetModalResult(mrOk);
}

// Deals with the release by itself and does not call the base form's handler.
void TspinMeistersForm::FormMouseUp(TMouseButton button, TShiftState, int x, int y)
{
    // No click sound on the paper.
    ImageButtonsMouseUp(&imageButtons, &hotSpots, x, y, false, nullptr, nullptr, button);
}
