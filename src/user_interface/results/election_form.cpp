/** @file The election-night window. */
#include "user_interface/results/election_form.h"

#include "platform/ui/canvas.h"

#include <algorithm>

#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/relations.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"
#include "engine/election_night.h"
#include "helpers/edition.h"
#include "helpers/messages.h"
#include "helpers/number_helpers.h"
#include "platform/files.h"
#include "platform/text.h"
#include "user_interface/kit/canvas_texts.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/message_form.h"
#include "user_interface/kit/screen_opener.h"
#include "user_interface/kit/sound_files.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/results/banner.h"

namespace {

using K = TControlKind;
using F = TelectionForm;

constexpr TColor WindowColour = 0x400000;
// Client coordinates of the map, shared by the control table, the drawing and the mouse test, so
// that a click lands on the pixel that was drawn there.
constexpr int MapLeft = 23, MapTop = 40, MapWidth = 501, MapHeight = 381;
constexpr int InfoLeft = 526, InfoTop = 39, InfoWidth = 252, InfoHeight = 382;
constexpr int PanelsLeft = 22, PanelsTop = 423, PanelsWidth = 756, PanelsHeight = 174;
// The last of the 16 rows starts at 149 + 15 * 16 = 389, inside the information box, which ends at
// 421.
constexpr int TableTop = 149, RowHeight = 16, TableRows = 16;
/** The candidate table's columns: names from the left, the figures right-aligned. */
constexpr int NameColumnLeft = 535, VoteColumnLeft = 620;
// The panels start at 30, 195, 360 and 525. The last one ends at 525 + 158 = 683, which leaves the
// paging arrows at 696 free.
constexpr int PanelWidth = 165, PanelCount = 4, PanelsFirstLeft = 30, PanelFrameWidth = 158;

// The places of the hot spots are repeated as plain numbers where DrawContent, DrawRegionInfo and
// DrawPartyPanels paint their pictures, so a control that moves here must move there too.
const TControlRow controlTable[] = {
    {F::FastForwardImage, K::HotSpot, "FastForwardImage", 18, 10, 24, 24, nullptr, "Fast forward", crClickable},
    {F::PauseImage, K::HotSpot, "PauseImage", 42, 10, 24, 24, nullptr, "Pause", crClickable},
    {F::DisplayCallMessagesImage, K::HotSpot, "DisplayCallMessagesImage", 66, 10, 24, 24, nullptr, "Call messages",
     crClickable},
    {F::BannerImage, K::Shape, "BannerImage", 86, 7, 669, 25, nullptr, nullptr, 0},
    {F::MapImage, K::Shape, "MapImage", MapLeft, MapTop, MapWidth, MapHeight, nullptr, nullptr, 0},
    {F::WestmereImage, K::HotSpot, "WestmereImage", 540, 48, 20, 20, nullptr, "Two-party preferred", crClickable},
    {F::PreviousCandidateTableButton, K::HotSpot, "PreviousCandidateTableButton", 696, 400, 41, 17, nullptr,
     "Previous", crClickable},
    {F::NextCandidateTableButton, K::HotSpot, "NextCandidateTableButton", 737, 400, 41, 17, nullptr, "Next",
     crClickable},
    {F::PreviousPanelImage, K::HotSpot, "PreviousPanelImage", 696, 437, 41, 17, nullptr, "Previous party",
     crClickable},
    {F::NextPanelImage, K::HotSpot, "NextPanelImage", 737, 437, 41, 17, nullptr, "Next party", crClickable},
    {F::continueImage, K::HotSpot, "continueImage", 759, 8, 24, 24, nullptr, "Close", crClickable},
};
// Catches an identifier added to the enum without a row here, or the reverse. It compares counts
// only, not which identifiers the rows carry.
static_assert(std::size(controlTable) == F::ControlCount);

TBitmap ElectionPicture(const char* name, int width, int height)
{
    return LoadPictureOrBlank(ProgramFilePath(std::string("graphics/general/") + edition::Language + "/election/" + name),
                              width, height);
}

// Also leaves the brush clear, so that text does not paint a box behind itself. Code that fills an
// area after this call has to set a solid brush again, as DrawPartyPanels does.
void SetFont(TCanvas& canvas, const char* name, int pixels, TColor colour, unsigned style = 0)
{
    canvas.Font.Name = name;
    canvas.Font.SetHeight(pixels);
    canvas.Font.Color = colour;
    canvas.Font.Style = style;
    canvas.Brush.Style = TBrushStyle::Clear;
}

// Measures with the canvas's current font, so the font must be set before the call.
void TextRight(TCanvas& canvas, int right, int y, const std::string& text)
{
    canvas.TextOut(right - canvas.TextWidth(text), y, text);
}

/** The text cut to the width with the suffix when it does not fit. */
std::string Fit(TCanvas& canvas, const std::string& text, int width, const std::string& suffix)
{
    // A text that fits comes back without the suffix. Otherwise characters go from the end until
    // text and suffix fit together, and if none is left the suffix alone is returned. The current
    // font decides the widths.
    if (canvas.TextWidth(text) <= width) return text;
    std::string cut = text;
    while (!cut.empty() && canvas.TextWidth(cut + suffix) > width) cut.pop_back();
    return cut + suffix;
}

// A candidate missing from the list counts as zero votes. Any column other than vcTotal reads the
// undecided list.
double Vote(const TPercentages& figures, const TLeader* candidate, int column)
{
    const TNumberList<double>& list = column == vcTotal ? figures.rawTotal : figures.rawUndecided;
    const int k = list.IndexOfObject(candidate);
    return k < 0 ? 0.0 : list.GetNumber(k);
}

std::string SeatWord(const TGameXml& game, bool plural)
{
    return UpperCase(game.settings.seatWord) + (plural ? "S" : "");
}

}  // namespace

// The banner has the size of the BannerImage row in the control table. The count is not built here
// but in ReadScreen, so night_ is null until the window is shown or the night is started.
TelectionForm::TelectionForm(QWidget* owner, TMainScreenState& state, TScreenOpener& opener, const TBitmap& baseMap)
    : TScreenForm(owner, 800, 630), state_(state), opener_(opener), game_(*state.game),
      banner_(std::make_unique<TBanner>(669, 25, 0x800000, 0x00FFFF)), baseMap_(baseMap), map_(baseMap)
{
    Color = WindowColour;
    HelpContext = 900;
    Title = "";
    SetStayOnTop(true);
    doneImage.ShowHint = true;  // the continue image closes this window
    BuildControls(controlTable, std::size(controlTable), "", 0, 0, false);
    Control(FastForwardImage).OnClick = [this] { FastForwardButtonClick(); };
    Control(PauseImage).OnClick = [this] { PauseImageClick(); };
    Control(DisplayCallMessagesImage).OnClick = [this] { DisplayCallMessagesButtonClick(); };
    Control(WestmereImage).OnClick = [this] { WestmereButtonClick(); };
    Control(PreviousCandidateTableButton).OnClick = [this] { PreviousCandidateTableButtonClick(); };
    Control(NextCandidateTableButton).OnClick = [this] { NextCandidateTableButtonClick(); };
    Control(PreviousPanelImage).OnClick = [this] { PreviousPanelImageClick(); };
    Control(NextPanelImage).OnClick = [this] { NextPanelImageClick(); };
    Control(continueImage).OnClick = [this] { continueImageClick(); };
    for (int id : {BannerImage, MapImage}) ShapeOf(id).Brush.Style = TBrushStyle::Clear;
    fastForwardPicture_ = ElectionPicture("fast-forward.bmp", 24, 24);
    pausePicture_ = ElectionPicture("pause.bmp", 24, 24);
    callMessagesPicture_ = ElectionPicture("call-messages.bmp", 24, 24);
    preferentialPicture_ = ElectionPicture("preferential.bmp", 20, 20);
    continuePicture_ = ElectionPicture("continue.bmp", 24, 24);
    previousPicture_ = ElectionPicture("previous-panel.bmp", 41, 17);
    nextPicture_ = ElectionPicture("next-panel.bmp", 41, 17);
    // The icons' corner colour is their see-through background.
    for (TBitmap* icon : {&fastForwardPicture_, &pausePicture_, &callMessagesPicture_, &preferentialPicture_,
                          &continuePicture_, &previousPicture_, &nextPicture_})
        icon->Transparent = true;
    // Both bitmaps get the blank, because DrawElectionMap starts each drawing by copying baseMap_
    // over map_ and the mouse probe is a copy of baseMap_ as well.
    if (map_.Empty()) map_ = baseMap_ = TBitmap(MapWidth, MapHeight, clWhite);
    // The timers only get their pace and handlers here. InitElectionNight enables them, once there
    // is a count for the handlers to use.
    graphicalTimer.SetInterval(TElectionNight::NormalCountInterval);
    BannerTimer.SetInterval(TElectionNight::NormalBannerInterval);
    graphicalTimer.OnTimer = [this] { graphicalTimerTick(); };
    BannerTimer.OnTimer = [this] { BannerTimerTimer(); };
    FinishElectionNight = [this](const TNightResult& result) {
        opener_.OpenWinner(this, state_, opener_, result);
        opener_.OpenHighScores(this, state_, opener_, &result);
    };
}

// Defined here because the header only declares TElectionNight and TBanner, and a unique_ptr needs
// the complete type to delete its object.
TelectionForm::~TelectionForm() = default;

void TelectionForm::FormShow()
{
    TScreenForm::FormShow();
    // started_ keeps a window that is hidden and shown again from starting the night a second
    // time.
    if (!started_) InitElectionNight();
}

void TelectionForm::ReadScreen()
{
    // The count is read from the game once: shown again, the window goes on with the same night.
    if (night_) return;
    night_ = std::make_unique<TElectionNight>(game_);
    selected_ = night_->Nation();
}

void TelectionForm::InitElectionNight()
{
    ReadScreen();  // started without being shown
    // Set before the first tick, as that tick may already open the call message; a show event in
    // the meantime then does not start the night again.
    started_ = true;
    night_->InitElectionNight();
    selected_ = night_->Nation();
    selectedIndex_ = -1;
    callMessages_ = false;
    banner_->AddText(night_->WelcomeText());
    // The first tick is made by hand, so the window opens with figures instead of waiting for one
    // interval. The timers are still off, and WithTimersPaused inside CallElection leaves them off
    // until they are enabled below.
    const bool called = night_->Tick(graphicalTimer.Interval());
    Redraw();
    if (called) CallElection();
    // A count that is complete after this one tick goes straight to its end, and neither timer is
    // started.
    if (night_->CountComplete()) {
        EndOfNight();
        return;
    }
    graphicalTimer.SetEnabled(true);
    BannerTimer.SetEnabled(true);
}

void TelectionForm::graphicalTimerTick()
{
    // The count does not go on after the night has ended, even if a tick still arrives.
    if (night_->NightOver()) return;
    const bool called = night_->Tick(graphicalTimer.Interval());
    // Drawn before the call is announced, so the figures that led to it are on screen behind the
    // message.
    Redraw();
    if (called) CallElection();
    if (night_->CountComplete()) EndOfNight();
}

// Ticks in a plain loop with the count timer's current interval, and still announces a call when a
// tick reports one. The closing messages come from EndOfNight, which is skipped if the night was
// already over.
void TelectionForm::RunCountToEnd()
{
    // Drawn once at the end: what each tick would show is gone by the next one.
    while (!night_->NightOver() && !night_->CountComplete())
        if (night_->Tick(graphicalTimer.Interval())) CallElection();
    if (!night_->NightOver()) EndOfNight();
}

// Runs when a tick reports that the election is called. The timers are paused around both
// messages, so the count and the banner stand still until the player has closed them.
void TelectionForm::CallElection()
{
    WithTimersPaused([this] {
        ShowMessageForm("We are going to call the election ...");
        const std::string announcement = night_->CallAnnouncement();
        // The same announcement is queued on the banner and shown as a message, so it goes on
        // scrolling by after the message is closed.
        banner_->AddText(announcement);
        if (IsLocalHumanGoverning()) PlaySoundFile("sounds/cheer.wav", sndAsync, WindowOptions().sound);
        ShowMessageForm(announcement);
    });
}

bool TelectionForm::IsLocalHumanGoverning() const
{
    return IsLocalHuman(night_->GoverningPlayer());
}

// Closes the night once the count is complete: stops the count timer, shows the final figures,
// lets the engine finish and shows its messages one after the other. The banner timer is not
// touched.
void TelectionForm::EndOfNight()
{
    // Stopped first, so that no further tick comes in while the messages below are open.
    graphicalTimer.SetEnabled(false);
    Redraw();
    // Read before the engine closes the night. When the election was called earlier, CallElection
    // has already dealt with the cheer, and it must not sound twice.
    const bool wasCalled = night_->ElectionCalled();
    const std::vector<std::string> messages = night_->EndOfNight();
    for (std::size_t k = 0; k < messages.size(); ++k) {
        // The cheer comes with the news that a human player's party prevails.
        if (!wasCalled && k == 2 && IsLocalHumanGoverning())
            PlaySoundFile("sounds/cheer.wav", sndAsync, WindowOptions().sound);
        ShowMessageForm(messages[k]);
    }
    // Drawn again because the engine's EndOfNight and the messages came after the first drawing.
    Redraw();
}

void TelectionForm::WithTimersPaused(const std::function<void()>& action)
{
    // Intervals and enabled states are both remembered, since a pause is an interval of 0 with the
    // timer off, and a message opened during a pause must not end it.
    const int count = graphicalTimer.Interval(), banner = BannerTimer.Interval();
    const bool countOn = graphicalTimer.Enabled(), bannerOn = BannerTimer.Enabled();
    graphicalTimer.SetEnabled(false);
    BannerTimer.SetEnabled(false);
    action();
    graphicalTimer.SetInterval(count);
    BannerTimer.SetInterval(banner);
    // The count restarts only if it was running before, had a real interval and the night is still
    // on. If the action itself ended the night, the count stays off while the banner goes on.
    graphicalTimer.SetEnabled(countOn && count > 0 && !night_->NightOver());
    BannerTimer.SetEnabled(bannerOn && banner > 0);
}

void TelectionForm::BannerTimerTimer()
{
    // Only the strip changes here. The back buffer is drawn again with the map_ made by the last
    // Redraw, so no region is coloured anew for a banner step.
    banner_->Step();
    DrawBackBuffer();
    Repaint();
}

void TelectionForm::PauseImageClick()
{
    // The banner decides: it runs all night and after, while the count stops at the night's end.
    const bool pause = BannerTimer.Interval() != 0 && BannerTimer.Enabled();
    // Leaving a pause brings back the normal pace, also when the count was on fast forward before:
    // the fast interval is overwritten by 0 and not remembered.
    graphicalTimer.SetInterval(pause ? 0 : TElectionNight::NormalCountInterval);
    BannerTimer.SetInterval(pause ? 0 : TElectionNight::NormalBannerInterval);
    graphicalTimer.SetEnabled(!pause && !night_->NightOver());
    BannerTimer.SetEnabled(!pause);
}

// Only the count changes its pace; the banner runs at the normal one either way. The call also
// ends a pause, as it gives both timers an interval and enables the banner.
void TelectionForm::SetFastForward(bool on)
{
    graphicalTimer.SetInterval(on ? TElectionNight::FastCountInterval : TElectionNight::NormalCountInterval);
    BannerTimer.SetInterval(TElectionNight::NormalBannerInterval);
    graphicalTimer.SetEnabled(!night_->NightOver());
    BannerTimer.SetEnabled(true);
}

void TelectionForm::FastForwardButtonClick()
{
    // Fast forward is on only while the count timer runs at the fast interval. During a pause the
    // interval is 0, so a click then starts the count at the fast pace.
    SetFastForward(!(graphicalTimer.Interval() == TElectionNight::FastCountInterval && graphicalTimer.Enabled()));
}

void TelectionForm::continueImageClick()
{
    PlaySoundFile("sounds/form_close.wav", sndAsync, WindowOptions().sound);
    // Before the end of the night, leaving needs a yes and opens no result screens. After a no,
    // WithTimersPaused has already put the timers back, and the window stays open.
    if (!night_->NightOver()) {
        bool quit = false;
        WithTimersPaused([&] {
            quit = AskYesNo("Are you sure that you wish to exit election night before finishing (results will be "
                            "discarded)?");
        });
        if (quit) {
            graphicalTimer.SetEnabled(false);
            BannerTimer.SetEnabled(false);
            // The same modal result as after a finished night, so it does not tell the caller
            // whether the results were discarded.
            SetModalResult(mrOk);
        }
        return;
    }
    // Both timers stop before the result screens open, so nothing moves in this window behind
    // them.
    graphicalTimer.SetEnabled(false);
    BannerTimer.SetEnabled(false);
    // Each result is shown in turn, and this window closes after the last. The handler may be
    // empty, as it is a public member that can be replaced.
    for (const TNightResult& result : night_->Results())
        if (FinishElectionNight) FinishElectionNight(result);
    SetModalResult(mrOk);
}

void TelectionForm::FormMouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TScreenForm::FormMouseUp(button, shift, x, y);
    // The right and bottom edges are outside: x runs from 23 to 523, which becomes 0 to 500 on the
    // map.
    if (x >= MapLeft && x < MapLeft + MapWidth && y >= MapTop && y < MapTop + MapHeight)
        MapImageMouseUp(x - MapLeft, y - MapTop);
}

// Finds the region under the mouse by filling a copy of the map with red from the clicked pixel up
// to the black borders, then looking for outline points that turned red. A first click selects the
// region, another on the same region its first sub-unit, and one more goes back to the region.
void TelectionForm::MapImageMouseUp(int x, int y)
{
    // The probe copies baseMap_ and not map_, because map_ carries the party colours, the
    // selection circle and outlined labels, whose black pixels would stop the fill.
    TBitmap probe(baseMap_);
    TCanvas& canvas = probe.Canvas();
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Brush.Color = clRed;
    canvas.FloodFill(x, y, clBlack, TFillStyle::Border);
    TPoliticalUnit* nation = night_->Nation();
    bool hit = false;
    for (int r = 0; nation && r < nation->GetSubUnitCount(); ++r) {
        TPoliticalUnit* region = nation->GetSubUnit(r);
        // Every fill point that the probe reached is a hit, in region and point order.
        for (const TMapPoint& p : region->description->outline) {
            // An x of -1 marks an entry that is no point on the map; DrawElectionMap skips it too.
            if (p.x == -1 || probe.Pixel(p.x, p.y) != clRed) continue;
            hit = true;
            if (region != selected_) {
                selected_ = region;
                // A region selected as a whole has index -1, which also keeps the Previous and
                // Next handlers from doing anything.
                selectedIndex_ = -1;
            } else if (region->GetSubUnitCount() > 0) {
                selected_ = region->GetSubUnit(0);
                selectedIndex_ = 0;
            }
        }
    }
    // A click that reaches no region's point, for example outside the regions, goes back to the
    // nation.
    if (!hit) {
        selected_ = nation;
        selectedIndex_ = -1;
    }
    Redraw();
}

void TelectionForm::PreviousCandidateTableButtonClick()
{
    // selectedIndex_ is 0 or more only when a sub-unit of a region is selected, so the nation and
    // whole regions stop here.
    if (!selected_ || !selected_->parent || selectedIndex_ < 0) return;
    const int count = selected_->parent->GetSubUnitCount();
    // Wraps within the same region: with 5 seats, index 0 goes to 4.
    selectedIndex_ = selectedIndex_ - 1 < 0 ? count - 1 : selectedIndex_ - 1;
    selected_ = selected_->parent->GetSubUnit(selectedIndex_);
    Redraw();
}

void TelectionForm::NextCandidateTableButtonClick()
{
    if (!selected_ || !selected_->parent || selectedIndex_ < 0) return;
    const int count = selected_->parent->GetSubUnitCount();
    // Wraps the other way: with 5 seats, index 4 goes to 0.
    selectedIndex_ = selectedIndex_ + 1 >= count ? 0 : selectedIndex_ + 1;
    selected_ = selected_->parent->GetSubUnit(selectedIndex_);
    Redraw();
}

void TelectionForm::PreviousPanelImageClick()
{
    // The offset is the position in the coalition totals of the leftmost panel. It moves by one
    // party at a time and does not go below 0.
    if (panelOffset_ > 0) --panelOffset_;
    Redraw();
}

void TelectionForm::NextPanelImageClick()
{
    // Stops when the last party is in the last panel: with 6 entries and 4 panels the offset goes
    // up to 2, which shows entries 2 to 5.
    if (panelOffset_ + PanelCount < night_->CoalitionTotals().Count) ++panelOffset_;
    Redraw();
}

void TelectionForm::WestmereButtonClick()
{
    // Without preferences there is nothing to switch.
    if (!game_.settings.preferences) return;
    // The engine holds the view, so the map colours, the table and the name line follow it only
    // through the Redraw below.
    night_->SetViewOn(!night_->PreferentialViewOn());
    Redraw();
}

void TelectionForm::DisplayCallMessagesButtonClick()
{
    // Switched before the message, so the text tells the new state.
    callMessages_ = !callMessages_;
    WithTimersPaused([this] {
        ShowMessageFormAt(callMessages_ ? "Messages will now be displayed when a region is called."
                                        : "Messages will no longer be displayed when a region is called.",
                          CallMessagesNoticePlace());
    });
}

TMessagePlacement TelectionForm::CallMessagesNoticePlace() const
{
    // Just below the map, centred over the party panels to the right of the second one, and kept
    // above this window, which itself stays above the others.
    const int border = Height() - ClientHeight();
    // The right edge of the second panel: 30 + 165 + 158 = 353. With a client width of 800 the
    // centre is (353 + 780) / 2 = 566, and half the notice's width is taken off to get its left
    // edge.
    const int panelRight = PanelsFirstLeft + PanelWidth + PanelFrameWidth;
    const int centre = (panelRight + ClientWidth() - 20) / 2;
    return TMessagePlacement{Left() + centre - TMessageForm::FormWidth / 2, Top() + MapTop + MapHeight + border + 8, true};
}

// Has to follow each change of the selection, the offset, the view or the count. The candidates
// are sorted and the map is coloured first, because DrawContent only reads regionCandidates_ and
// map_ and does not prepare them.
void TelectionForm::Redraw()
{
    night_->SortRegionCandidates(selected_, regionCandidates_);
    DrawElectionMap();
    // Previous and Next step through the seats of a region, so they are for a selected seat only.
    // The nation is left out even if it counts as a seat itself.
    const bool seat = night_->IsSeat(selected_) && selected_ != night_->Nation();
    SwitchControl(PreviousCandidateTableButton, seat);
    SwitchControl(NextCandidateTableButton, seat);
    SwitchControl(PreviousPanelImage, panelOffset_ != 0);
    // The same conditions as in NextPanelImageClick and at the end of DrawPartyPanels; the
    // control, its picture and its effect agree only while these are kept alike.
    SwitchControl(NextPanelImage, panelOffset_ + PanelCount < night_->CoalitionTotals().Count);
    SwitchControl(WestmereImage, game_.settings.preferences);
    DrawBackBuffer();
    Repaint();
}

// Gives grey while a region has nothing to show: no reported seats, polls still open, no general
// election this year, or no leader with a party. After that the leading party's colour depends on
// the margin, dark for TMarginClass::Country and medium otherwise.
TColor TelectionForm::RegionMapColour(TPoliticalUnit* region) const
{
    TSeats* reported = night_->FindReportedSeats(region);
    if (!reported || reported->seatTotal == 0 || !night_->PollsClosed(region)) return 0x808080;
    if (region->IsGeneralOffYear()) return 0x808080;
    const TLeader* leader = reported->figures->GetCandidateAtRank(1);
    if (!leader || !leader->party) return 0x808080;
    const TMarginClass margin = reported->figures->GetMarginClass();
    // A tie is white while votes are still to come, and takes the leader's medium colour once the
    // region is fully counted. DrawElectionMap recognises an undecided region by this white.
    if (margin == TMarginClass::Tie) return night_->RegionFullyCounted(region) ? leader->party->mediumColour : clWhite;
    return margin == TMarginClass::Country ? leader->party->darkColour : leader->party->mediumColour;
}

void TelectionForm::DrawElectionMap()
{
    // Each drawing starts from the untouched base map, which removes the old selection circle and
    // labels. Fills come first, then the circle, then the labels: a label's black outline would
    // stop a fill, and the circle would cover a label drawn before it.
    map_ = baseMap_;
    TCanvas& canvas = map_.Canvas();
    TPoliticalUnit* nation = night_->Nation();
    if (!nation) return;
    for (const auto& region : nation->subUnits) {
        canvas.Brush.Style = TBrushStyle::Solid;
        canvas.Brush.Color = RegionMapColour(region.get());
        // A region may have several separate areas, such as islands, and each needs a point of its
        // own because a fill stops at the black border.
        for (const TMapPoint& p : region->description->outline)
            if (p.x != -1) canvas.FloodFill(p.x, p.y, clBlack, TFillStyle::Border);
    }
    if (selected_ && selected_ != nation && selected_->description) {
        const TMapPoint at = selected_->description->abbreviationPosition;
        canvas.Brush.Style = TBrushStyle::Solid;
        canvas.Brush.Color = 0xFF3333;
        canvas.Pen.Color = 0xFFFF80;
        // A circle 30 pixels across, centred 6 pixels right of and below the label's position: for
        // a label at (100, 200) it spans (91, 191) to (121, 221).
        canvas.Ellipse(at.x + 6 - 15, at.y + 6 - 15, at.x + 6 + 15, at.y + 6 + 15);
    }
    SetFont(canvas, "Arial", 11, clWhite, fsBold);
    for (const auto& region : nation->subUnits) {
        TSeats* reported = night_->FindReportedSeats(region.get());
        // On a white region the two label colours are swapped, as white letters would be lost
        // there.
        const bool tooClose = RegionMapColour(region.get()) == clWhite && reported;
        const TMapPoint at = region->description->abbreviationPosition;
        DrawOutlinedText(canvas, tooClose ? clBlack : clWhite, tooClose ? clWhite : clBlack, at.x, at.y,
                         region->description->abbreviation, false);
    }
}

void TelectionForm::DrawContent(TCanvas& canvas)
{
    // The icons come after the banner: the call-messages icon reaches over the strip's left end.
    canvas.Draw(86, 7, banner_->Strip());
    canvas.Draw(18, 10, fastForwardPicture_);
    canvas.Draw(42, 10, pausePicture_);
    canvas.Draw(66, 10, callMessagesPicture_);
    canvas.Draw(759, 8, continuePicture_);
    canvas.Draw(MapLeft, MapTop, map_);
    // With a clear brush Rectangle draws only its frame; a solid one would paint over the map just
    // drawn.
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Pen.Color = 0xFFC080;
    canvas.Rectangle(MapLeft - 1, MapTop - 1, MapLeft + MapWidth + 1, MapTop + MapHeight + 1);
    DrawRegionInfo(canvas);
    DrawPartyPanels(canvas);
}

// Draws the box on the right from top to bottom. It stops early without a selection, leaving the
// clock, and without reported seats, leaving the table's headings but no rows.
void TelectionForm::DrawRegionInfo(TCanvas& canvas)
{
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Pen.Color = 0xFFC080;
    canvas.Rectangle(InfoLeft, InfoTop, InfoLeft + InfoWidth, InfoTop + InfoHeight);
    SetFont(canvas, "Arial", 11, clWhite);
    TextRight(canvas, InfoLeft + InfoWidth - 8, 41, "Time: " + TElectionNight::FormatClock(night_->Clock(), true));
    TextRight(canvas, InfoLeft + InfoWidth - 8, 54,
              "Last Updated: " + TElectionNight::FormatClock(night_->LastUpdated(), true));
    if (game_.settings.preferences) canvas.Draw(540, 48, preferentialPicture_);
    if (!selected_) return;
    TSeats* reported = night_->FindReportedSeats(selected_);
    const bool seat = night_->IsSeat(selected_) && selected_ != night_->Nation();
    if (!selected_->description->logo.empty()) {
        // A region without a picture of its own shows none.
        const std::string file = state_.graphicsFolder + "region_images/" + selected_->description->logo;
        TBitmap picture;
        if (FileExists(file) && picture.LoadFromFile(file)) {
            // As in the main window's region pictures: a region's picture leaves out the colour of
            // its top-left pixel, the nation's is drawn whole.
            picture.Transparent = selected_ != night_->Nation();
            // Taken from the loaded picture itself, so it can only be set after loading. The fixed
            // bounds then stretch any picture to 38 by 28.
            picture.SetTransparentColor(picture.Pixel(0, 0));
            canvas.StretchDraw(Bounds(535, 72, 38, 28), picture);
        }
    }
    SetFont(canvas, "Arial", 16, clYellow, fsBold);
    std::string name = selected_->description->GetDisplayName() + (night_->PreferentialViewOn() ? ", Preferential" : "");
    // The name gets 526 + 252 - 10 - 580 = 188 pixels, which keeps it 10 pixels inside the box.
    canvas.TextOut(580, 72, Fit(canvas, name, InfoLeft + InfoWidth - 10 - 580, " ..."));
    SetFont(canvas, "Arial", 11, clWhite);
    const int seats = selected_->GetGeneralSeatTotal();
    // Only exactly one seat takes the singular; zero takes the plural.
    canvas.TextOut(580, 90, FormatNumber(seats, 0) + " " + SeatWord(game_, seats != 1));
    // The label stays and the figure is left blank until at least one seat has reported.
    canvas.TextOut(535, 106, "Total Votes: " +
                                 (reported && reported->seatTotal >= 1 ? FormatNumber(reported->figures->columnSum, 0)
                                                                      : std::string()));
    SetFont(canvas, "Arial", 11, clAqua, fsBold);
    canvas.TextOut(535, 120, night_->StatusLine(selected_));
    SetFont(canvas, "Arial", 11, clLime, fsBold);
    canvas.TextOut(535, 135, seat ? "Candidate" : "Party");
    TextRight(canvas, 680, 135, "VOTE");
    TextRight(canvas, 725, 135, "%");
    TextRight(canvas, 770, 135, "NUM");
    if (!reported) return;
    SetFont(canvas, "Arial", 11, clWhite);
    // The rows use the order that Redraw sorted for selected_, so a new selection must go through
    // Redraw before it is drawn. Candidates after the sixteenth are not shown.
    for (int row = 0; row < TableRows && row < static_cast<int>(regionCandidates_.size()); ++row) {
        const TLeader* c = regionCandidates_[static_cast<std::size_t>(row)];
        const int y = TableTop + row * RowHeight;
        // In a seat the rows are people, in a larger unit parties. A candidate without a party is
        // shown by last name in both.
        const std::string label = seat ? c->lastname : (c->party ? c->party->nameNoun : c->lastname);
        canvas.Font.Color = c->party ? c->party->lightColour : clWhite;
        // A party whose light colour is black would be unreadable on the dark window, so its name
        // is written in white.
        if (canvas.Font.Color == clBlack) canvas.Font.Color = clWhite;
        // Names get 620 - 535 - 10 = 75 pixels, so a long one is cut before it runs into the vote
        // column.
        canvas.TextOut(NameColumnLeft, y, Fit(canvas, label, VoteColumnLeft - NameColumnLeft - 10, "..."));
        canvas.Font.Color = clWhite;
        const TPercentages& figures = *reported->figures;
        // Votes are the total and undecided columns added together, and the percentage below adds
        // the same two, so the figures of a row belong together.
        TextRight(canvas, 680, y, FormatNumber(Vote(figures, c, vcTotal) + Vote(figures, c, vcUndecided), 0));
        const double percent =
            RoundToDecimals(figures.GetShare(c, vcTotal, 1) + figures.GetShare(c, vcUndecided, -1), 1);
        TextRight(canvas, 725, y, FormatNumber(percent, 1));
        TextRight(canvas, 770, y, FormatNumber(night_->GetSeatsLed(selected_, c), 0));
    }
    if (seat) {
        canvas.Draw(696, 400, previousPicture_);
        canvas.Draw(737, 400, nextPicture_);
    }
}

// Draws the line with the majority, then up to four panels starting at panelOffset_ in the
// coalition totals. Votes and shares come from the nation's reported figures, so they do not
// change with the selected region.
void TelectionForm::DrawPartyPanels(TCanvas& canvas)
{
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Pen.Color = 0xFFC080;
    canvas.Rectangle(PanelsLeft, PanelsTop, PanelsLeft + PanelsWidth, PanelsTop + PanelsHeight);
    SetFont(canvas, "Arial", 12, clWhite, fsBold);
    std::string majority = std::to_string(night_->Majority()) + " " + SeatWord(game_, true) + " NEEDED";
    if (game_.settings.preferences) majority += ", NATIONAL SEATS RESULTS ARE WITH PREFERENCES";
    canvas.TextOut((ClientWidth() - canvas.TextWidth(majority)) / 2, 427, majority);
    const TNumberList<int>& totals = night_->CoalitionTotals();
    TSeats* nation = night_->FindReportedSeats(night_->Nation());
    for (int n = 0; n < PanelCount && panelOffset_ + n < totals.Count; ++n) {
        const auto* c = static_cast<const TLeader*>(totals.GetObject(panelOffset_ + n));
        // An entry without a leader leaves a gap: the others keep their places, because x depends
        // on n.
        if (!c) continue;
        const int x = PanelsFirstLeft + n * PanelWidth;
        const int y = 446;
        // The portrait goes straight into the back buffer's image and not through the canvas, so
        // this method suits only a canvas that draws on that buffer.
        QImage& target = BackBufferBitmap().Image();
        game_.DrawPlayerGraphicSimple(TPlayerGraphic::LargePortrait, c->player, target, x, y, false);
        const TColor dark = c->party ? c->party->darkColour : clGray;
        const TColor medium = c->party ? c->party->mediumColour : clGray;
        // Needed for each panel, because SetFont leaves the brush clear.
        canvas.Brush.Style = TBrushStyle::Solid;
        canvas.Pen.Color = clBlack;
        canvas.Brush.Color = dark;
        // Two bands in the party's colours, 20 and 10 pixels high, to the right of the portrait.
        // They end at x + 80 + 78 = x + 158, the panel's frame width.
        canvas.FillRect(Bounds(x + 80, y, 78, 20));
        canvas.Brush.Color = medium;
        canvas.FillRect(Bounds(x + 80, y + 20, 78, 10));
        // The middle of the bands, on which the lines below are centred: for the first panel 30 +
        // 80 + 39 = 149, so a text 40 wide starts at 129. The width is measured when the text is
        // drawn, so SetFont comes before each change of size.
        const int centre = x + 80 + 39;
        auto centred = [&](int top, const std::string& text) {
            canvas.TextOut(centre - canvas.TextWidth(text) / 2, top, text);
        };
        SetFont(canvas, "Arial", 12, clWhite, fsBold);
        centred(y + 34, Fit(canvas, UpperCase(c->lastname), 78, "..."));
        SetFont(canvas, "Arial", 11, clSilver);
        centred(y + 49, Fit(canvas, c->party ? c->party->nameNoun : std::string(), 78, "..."));
        SetFont(canvas, "Arial", 16, clYellow, fsBold);
        // The seats the call counts (with preferences, the preferential ones), whatever the view.
        const int party = night_->PartySeats().IndexOfObject(c);
        // A leader missing from the party list has won no seats yet.
        const int won = party < 0 ? 0 : night_->PartySeats().GetNumber(party);
        // Before the night's start time the panel shows 0, whatever the engine already holds.
        std::string seats = night_->Clock() < night_->StartTime() ? "0" : FormatNumber(won, 0);
        const int coalition = night_->CoalitionTotal(c);
        // The coalition's total is added only when partners bring more seats: 40 won and 55
        // together read "40 (55)", while 40 and 40 read "40".
        if (c->relations && c->relations->HasCoalition() && coalition > won) seats += " (" + std::to_string(coalition) + ")";
        centred(y + 64, seats);
        SetFont(canvas, "Arial", 11, clWhite);
        centred(y + 84, game_.settings.seatWord + "s");
        // Without reported figures for the nation, share and votes are 0, and the panel is still
        // drawn in full.
        const double share = nation ? nation->figures->GetShare(c, vcTotal, -1) + nation->figures->GetShare(c, vcUndecided, -1) : 0.0;
        const double votes = nation ? Vote(*nation->figures, c, vcTotal) + Vote(*nation->figures, c, vcUndecided) : 0.0;
        SetFont(canvas, "Arial", 11, clLime, fsBold);
        canvas.TextOut(x, y + 104, "VOTE %");
        canvas.TextOut(x, y + 120, "VOTES");
        SetFont(canvas, "Arial", 11, clWhite);
        canvas.TextOut(x + 60, y + 104, FormatNumber(RoundToDecimals(share, 1), 1) + "%");
        canvas.TextOut(x + 60, y + 120, FormatNumber(votes, 0));
    }
    // An arrow is painted only when there is a party to move to on that side: with 6 entries and
    // offset 2, only the left one appears.
    if (panelOffset_ != 0) canvas.Draw(696, 437, previousPicture_);
    if (panelOffset_ + PanelCount < totals.Count) canvas.Draw(737, 437, nextPicture_);
}
