/** @file The seat bar panel and the step strip. */
#include "user_interface/main_window/main_panels_seats.h"

#include <algorithm>
#include <cmath>

#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"
#include "helpers/number_helpers.h"
#include "user_interface/kit/main_screen_state.h"

namespace {

// Draws the seat bar with its rows of numbers, and the strip of step or activity buttons.
// DrawSeatBar counts each entry's seats with TSeatCounter and paints them from left to right with
// TSeatBarPainter, collecting most numbers on the way so that they can be thinned out and written
// once the bar is complete. The completed primaries view takes its own path, with one bar per
// candidate. MakeSeatsImage runs the drawing on a copy of the full screen and cuts the panel out
// of it. The strip functions turn button places into a list that DrawStepStrip joins with coloured
// lines.
constexpr TColor Navy = 0x800000;
constexpr TColor White = 0xFFFFFF;
// Colour values hold blue in the highest byte and red in the lowest, so 0x00FFFF is yellow and
// 0xFF0000 is blue.
constexpr TColor Yellow = 0x00FFFF;
constexpr TColor Blue = 0xFF0000;

// Cuts towards zero instead of rounding: 10.9 becomes 10.
int Whole(double value) { return static_cast<int>(std::trunc(value)); }

/**
 * The panel's frame runs along the first and the last column of its picture; the numbers keep
 * this far inside the picture, so they stand clear of the frame.
 */
constexpr int NumberMargin = 3;

/** The four rows of numbers collected while the bar is drawn. */
struct TNumberRows {
    // Each list becomes one NumberRow call at the end of DrawSeatBar. The tied seats' numbers are
    // not collected here, so they take no part in the removal of overlaps.
    std::vector<TSeatNumber> seats, changes, totals, totalChanges;
};

/** Counts the seats one entry leads at a margin class (exactly that class), in the shown and the previous poll. */
class TSeatCounter {
public:
    // Both tallies are made once here and serve every later Count outside the primaries. The state
    // is kept by reference and must outlive the counter.
    TSeatCounter(const TMainScreenState& state, TPoliticalUnit* region, const TPollData* poll,
                 const TPollData* previous)
        : state_(state), region_(region), poll_(poll), previous_(previous), shown_(poll, region),
          before_(previous, region)
    {
    }

    // The entry is a candidate in the primaries and a party otherwise, and nothing but the state's
    // mode picks the cast, so it must come from SeatBarEntries for the same state. DrawSeatBar
    // passes a null entry with the Tie class to count the tied seats. A poll that is not there
    // gives 0, so every seat then shows as a gain.
    int Count(bool previousPoll, const void* entry, TMarginClass marginClass) const
    {
        const TPollData* poll = previousPoll ? previous_ : poll_;
        if (!poll) return 0;
        if (state_.InPrimaries())
            return poll->CountSeatsWon(static_cast<const TLeader*>(entry), region_, marginClass, false,
                                       state_.completedPrimariesView);
        return (previousPoll ? before_ : shown_).CountLed(static_cast<const TParty*>(entry), marginClass, false);
    }

private:
    const TMainScreenState& state_;
    TPoliticalUnit* region_;
    const TPollData* poll_;
    const TPollData* previous_;
    TSeatTally shown_;
    TSeatTally before_;
};

// Paints in window coordinates on the bitmap it is given. It keeps references to that bitmap's
// canvas and to the background, so both must outlive it. Segment and TiedSegment move the caller's
// start and end on by the width of their seats, so the order of the calls is the order of the
// segments along the bar.
class TSeatBarPainter {
public:
    TSeatBarPainter(TBitmap& bitmap, const TBitmap& background) : canvas_(bitmap.Canvas()), background_(background)
    {
        // Set before anything is measured, because PlaceText, RestoreTextArea and NumberRow depend
        // on widths taken in this font.
        canvas_.Font.Name = "Arial";
        canvas_.Font.SetHeight(11);
        canvas_.Font.Color = White;
    }

    /** A number's left: centred on a span, then kept within the panel, clear of its frame. */
    int PlaceText(const std::string& text, double from, double to) const
    {
        // For a text 11 pixels wide on a span from 100 to 140 the left is 120 - 5.5, cut to 114.
        // The left limit is applied last, so a text too wide for the panel starts at its left
        // margin.
        const int width = canvas_.TextWidth(text);
        int left = Whole((from + to) / 2.0 - width / 2.0);
        left = std::min(left, SeatsImageRect.Right - NumberMargin - width);
        return std::max(left, SeatsImageRect.Left + NumberMargin);
    }

    // Puts the background back where a number is going to stand. Source and target are the same
    // rectangle, since the background picture uses window coordinates as well.
    void RestoreTextArea(int left, int top, const std::string& text)
    {
        const TRect area = Bounds(left, top, canvas_.TextWidth(text), canvas_.TextHeight(text));
        canvas_.CopyRect(area, background_.Image(), area);
    }

    // On entry start and end are equal, at the right end of the previous segment. They stay
    // doubles and are cut only for drawing, so fractions do not add up to a drift: from 0, with
    // 2.5 pixels per seat, two segments of 3 seats end at 7.5 and 15 and are drawn to 7 and 15.
    // The numbers are only placed and collected here, not written.
    void Segment(const TSeatSegment& segment, double& start, double& end, double pixelsPerSeat, bool showChange,
                 TNumberRows& rows)
    {
        const int bottom = SeatsShapeRect.Bottom;
        end += segment.seats * pixelsPerSeat;
        canvas_.Brush.Style = TBrushStyle::Solid;
        canvas_.Brush.Color = segment.colour;
        canvas_.Pen.Color = Navy;
        canvas_.RoundRect(Whole(start), SeatsShapeRect.Top, Whole(end), bottom, 5, 5);
        canvas_.Brush.Style = TBrushStyle::Clear;
        // A segment without seats gets no number and no change, so a fall from 3 to 0 shows only
        // in the group's total change.
        if (segment.seats > 0) {
            const std::string text = std::to_string(segment.seats);
            const int left = PlaceText(text, start, end);
            RestoreTextArea(left, bottom + 3, text);
            rows.seats.push_back({segment.seats, left});
            if (showChange) {
                const int change = segment.seats - segment.previousSeats;
                const std::string changeText = SignedNumberText(change);
                const int changeLeft = PlaceText(changeText, start, end);
                RestoreTextArea(changeLeft, bottom + 18, changeText);
                rows.changes.push_back({change, changeLeft});
            }
        }
        canvas_.Brush.Style = TBrushStyle::Solid;
        start += segment.seats * pixelsPerSeat;
    }

    // Advances along the bar as Segment does, but writes its numbers at once, without putting the
    // background back first.
    void TiedSegment(int seats, int previous, double& start, double& end, double pixelsPerSeat)
    {
        const int bottom = SeatsShapeRect.Bottom;
        end += seats * pixelsPerSeat;
        canvas_.Brush.Style = TBrushStyle::Solid;
        canvas_.Brush.Color = White;
        canvas_.Pen.Color = Navy;
        canvas_.RoundRect(Whole(start), SeatsShapeRect.Top, Whole(end), bottom, 5, 5);
        canvas_.Brush.Style = TBrushStyle::Clear;
        if (seats > 0) {
            const std::string text = std::to_string(seats);
            canvas_.TextOut(PlaceText(text, start, end), bottom + 3, text);
            // An equal count gets no text here, while Segment collects a change of zero as well.
            if (seats != previous) {
                const std::string change = SignedNumberText(seats - previous);
                canvas_.TextOut(PlaceText(change, start, end), bottom + 18, change);
            }
        }
        canvas_.Brush.Style = TBrushStyle::Solid;
        start += seats * pixelsPerSeat;
    }

    void Bracket(int groupLeft, int groupRight, TColor colour)
    {
        const int bottom = SeatsShapeRect.Bottom;
        canvas_.Pen.Color = colour;
        // Lies between the row of changes at bottom + 18 and the totals at bottom + 39. It stays
        // one pixel inside the group on both sides, so the brackets of neighbouring groups do not
        // touch: a shared edge at 100 leaves them at 99 and 101.
        canvas_.Polyline({{groupLeft + 1, bottom + 33},
                          {groupLeft + 1, bottom + 36},
                          {groupRight - 1, bottom + 36},
                          {groupRight - 1, bottom + 32}});
    }

    void NumberRow(const std::vector<TSeatNumber>& numbers, int y, bool isSigned)
    {
        auto textOf = [&](int n) { return isSigned ? SignedNumberText(n) : std::to_string(n); };
        std::vector<int> widths;
        // Measured on the very text that is written below, sign included; otherwise the overlap
        // test would work with wrong widths.
        for (const TSeatNumber& n : numbers) widths.push_back(canvas_.TextWidth(textOf(n.number)));
        canvas_.Brush.Style = TBrushStyle::Clear;
        canvas_.Font.Color = White;
        for (const TSeatNumber& n : RemoveOverlappingNumbers(numbers, widths)) canvas_.TextOut(n.left, y, textOf(n.number));
        canvas_.Brush.Style = TBrushStyle::Solid;
    }

    TCanvas& Canvas() { return canvas_; }

private:
    TCanvas& canvas_;
    const TBitmap& background_;
};

// Gives candidates and parties one shape, so DrawSeatBar needs a single loop for both. The object
// pointer is not owned and goes back to TSeatCounter::Count; a key above 0 places the entry to the
// right of the tied seats.
struct TEntry {
    const void* object = nullptr;
    int key = 0;
    int light = 0, medium = 0, dark = 0;
};

std::vector<TEntry> SeatBarEntries(const TMainScreenState& state)
{
    std::vector<TEntry> entries;
    if (state.InPrimaries()) {
        if (state.displayedParty)
            for (const TLeader* c : state.displayedParty->candidates)
                entries.push_back({c, c->seats_display_position_primaries, c->lightColour, c->mediumColour, c->darkColour});
    } else if (state.game && state.game->parties) {
        for (const auto& p : state.game->parties->parties)
            entries.push_back({p.get(), p->seats_display_position, p->lightColour, p->mediumColour, p->darkColour});
    }
    // The sort is stable, so entries with equal keys keep the order they have in the game's lists.
    std::stable_sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) { return a.key < b.key; });
    return entries;
}

// Draws up to four candidates from the first row on, 16 pixels apart, each as a bar whose full
// width stands for all the nation's seats. The list must hold candidates, as SortCandidatesByShare
// fills it.
void DrawCompletedPrimariesBars(TSeatBarPainter& painter, const TMainScreenState& state,
                                const TNumberList<double>& candidatesByShare)
{
    TCanvas& canvas = painter.Canvas();
    const TPollData* poll = GetDisplayedPoll(state);
    TPoliticalUnit* root = state.Root();
    const TSeats* seats = poll && root ? poll->FindSeats(root) : nullptr;
    const int total = seats ? seats->seatTotal : 0;
    // The total is a divisor below, so a missing poll, root or seat record ends the drawing here.
    if (total <= 0) return;
    const int left = SeatsShapeRect.Left;
    const int top = SeatsShapeRect.Top;
    const double w = SeatsShapeRect.Width() - 1;
    const int remaining = candidatesByShare.Count - state.firstCandidateRow;
    // With 6 candidates and a first row of 4 two rows are left; a first row past the end gives a
    // negative remainder, which becomes 0.
    const int rows = std::clamp(remaining, 0, 4);
    if (rows > 0) {
        const auto* firstListed = static_cast<const TLeader*>(candidatesByShare.GetObject(state.firstCandidateRow));
        canvas.Pen.Color = static_cast<TColor>(firstListed && firstListed->party ? firstListed->party->mediumColour : 0);
        const int x = Whole(static_cast<double>(seats->GetMajority()) / total * w + left + 1);
        canvas.MoveTo(x, top + 2);
        canvas.LineTo(x, top + rows * 16 + 2);
    }
    for (int i = 0; i < rows; ++i) {
        const auto* candidate = static_cast<const TLeader*>(candidatesByShare.GetObject(state.firstCandidateRow + i));
        if (!candidate) continue;
        const int won = poll->CountSeatsWon(candidate, root, TMarginClass::Edge, true, true);
        const int length = Whole(static_cast<double>(won) / total * w + 1);
        canvas.Brush.Style = TBrushStyle::Solid;
        canvas.Brush.Color = static_cast<TColor>(candidate->mediumColour);
        canvas.Pen.Color = Navy;
        canvas.RoundRect(left, top + 16 * i + 6, left + length, top + 16 * i + 6 + SeatsShapeRect.Height(), 5, 5);
        const std::string text = std::to_string(won);
        int x = left + length + 2;
        canvas.Font.Color = static_cast<TColor>(candidate->mediumColour);
        // A number that would run into the right margin is moved back to end at it. It may then
        // lie on the bar, which has the medium colour, so it changes to the light one.
        if (x + canvas.TextWidth(text) > SeatsShapeRect.Right - NumberMargin) {
            x = SeatsShapeRect.Right - NumberMargin - canvas.TextWidth(text);
            canvas.Font.Color = static_cast<TColor>(candidate->lightColour);
        }
        canvas.Brush.Style = TBrushStyle::Clear;
        canvas.TextOut(x, top + 16 * i + 2, text);
    }
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Font.Color = White;
}

}  // namespace

// Of two numbers that overlap the larger stays, and of two equal ones the earlier. With lefts 10,
// 18 and 40 and widths of 12, the first ends at 22 and meets the second; if they are 5 and 9, the
// 5 goes, and the 9, ending at 30, clears the third. Numbers and widths are matched by index, so
// each erase is made in both lists.
std::vector<TSeatNumber> RemoveOverlappingNumbers(std::vector<TSeatNumber> numbers, const std::vector<int>& widths)
{
    std::vector<int> w = widths;
    // Numbers without a given width count as 0 wide, which keeps every index below valid.
    w.resize(numbers.size(), 0);
    std::size_t i = 0;
    while (i < numbers.size()) {
        bool deletedI = false;
        std::size_t j = i + 1;
        while (j < numbers.size()) {
            const int li = numbers[i].left, lj = numbers[j].left;
            // Texts that merely touch are no overlap: a left of 10 with a width of 8 leaves room
            // for a number at 18.
            const bool overlap = (li >= lj && lj + w[j] > li) || (li < lj && li + w[i] > lj);
            if (!overlap) {
                ++j;
                continue;
            }
            // The sign counts in this comparison: of the changes -5 and 1, the -5 is removed.
            if (numbers[i].number < numbers[j].number) {
                numbers.erase(numbers.begin() + static_cast<long>(i));
                w.erase(w.begin() + static_cast<long>(i));
                deletedI = true;
                break;
            }
            numbers.erase(numbers.begin() + static_cast<long>(j));
            w.erase(w.begin() + static_cast<long>(j));
        }
        // After an erase at i the next number has moved into that place, so i stays put; moving on
        // would skip it.
        if (!deletedI) ++i;
    }
    return numbers;
}

void DrawSeatBar(TBitmap& bitmap, const TBitmap& background, const TMainScreenState& state,
                 const TNumberList<double>& candidatesByShare)
{
    TSeatBarPainter painter(bitmap, background);
    if (state.completedPrimariesView) {
        DrawCompletedPrimariesBars(painter, state, candidatesByShare);
        return;
    }
    TPoliticalUnit* region = state.Region();
    const TPollData* poll = GetDisplayedPoll(state);
    const TPollData* previous = GetPreviousDisplayedPoll(state);
    const TSeats* seats = poll && region ? poll->FindSeats(region) : nullptr;
    const int total = seats ? seats->seatTotal : 0;
    // Guards the division below; a region without seats leaves the bar undrawn.
    if (total <= 0) return;
    const double pixelsPerSeat = static_cast<double>(SeatsShapeRect.Width()) / total;
    double start = SeatsShapeRect.Left;
    double end = start;
    const TSeatCounter counter(state, region, poll, previous);
    TNumberRows rows;
    bool tiedDrawn = false;
    for (const TEntry& entry : SeatBarEntries(state)) {
        // The entries come sorted by key, so the tied seats are drawn once, just before the first
        // key above 0: keys -1, 1 and 2 put them between the first and the second entry.
        if (!tiedDrawn && entry.key > 0) {
            painter.TiedSegment(counter.Count(false, nullptr, TMarginClass::Tie),
                                counter.Count(true, nullptr, TMarginClass::Tie), start, end, pixelsPerSeat);
            tiedDrawn = true;
        }
        const TSeatSegment strong{counter.Count(false, entry.object, TMarginClass::Country),
                                  counter.Count(true, entry.object, TMarginClass::Country),
                                  static_cast<TColor>(entry.dark)};
        // Two margin classes share the medium shade, so three segments show four classes.
        const TSeatSegment middle{counter.Count(false, entry.object, TMarginClass::Ahead) +
                                      counter.Count(false, entry.object, TMarginClass::Solid),
                                  counter.Count(true, entry.object, TMarginClass::Ahead) +
                                      counter.Count(true, entry.object, TMarginClass::Solid),
                                  static_cast<TColor>(entry.medium)};
        const TSeatSegment weak{counter.Count(false, entry.object, TMarginClass::Edge),
                                counter.Count(true, entry.object, TMarginClass::Edge),
                                static_cast<TColor>(entry.light)};
        // The strongest seats lie at the bar's outer ends, the weakest next to the tied seats.
        const std::array<TSeatSegment, 3> parts = tiedDrawn ? std::array<TSeatSegment, 3>{weak, middle, strong}
                                                            : std::array<TSeatSegment, 3>{strong, middle, weak};
        const double groupStart = start;
        for (const TSeatSegment& part : parts) painter.Segment(part, start, end, pixelsPerSeat, true, rows);
        const int sum = strong.seats + middle.seats + weak.seats;
        const int change = sum - (strong.previousSeats + middle.previousSeats + weak.previousSeats);
        // A group that fell from 3 seats to none still gets its total of 0 and its change of -3;
        // one without seats in both polls gets nothing.
        if (sum != 0 || change != 0) {
            painter.Bracket(Whole(groupStart), Whole(end), static_cast<TColor>(entry.medium));
            rows.totals.push_back({sum, painter.PlaceText(std::to_string(sum), groupStart, end)});
            rows.totalChanges.push_back({change, painter.PlaceText(SignedNumberText(change), groupStart, end)});
        }
    }
    const int bottom = SeatsShapeRect.Bottom;
    // Written after all segments are drawn, because a later segment's RestoreTextArea could wipe
    // out part of a neighbour's number. The heights of the first two rows match the areas Segment
    // restored.
    painter.NumberRow(rows.seats, bottom + 3, false);
    painter.NumberRow(rows.changes, bottom + 18, true);
    painter.NumberRow(rows.totals, bottom + 39, false);
    painter.NumberRow(rows.totalChanges, bottom + 57, true);
}

TBitmap MakeSeatsImage(const TBitmap& background, const TMainScreenState& state,
                       const TNumberList<double>& candidatesByShare)
{
    TBitmap screen = background;
    // The drawing uses window coordinates, so a background that does not reach the panel's far
    // corner is enlarged first, to at least 800 by 600.
    if (screen.Width() < SeatsImageRect.Right || screen.Height() < SeatsImageRect.Bottom)
        screen.SetSize(std::max(screen.Width(), 800), std::max(screen.Height(), 600));
    // The picture passed as the background is the untouched original, which RestoreTextArea needs
    // as its source; only the copy is drawn on.
    DrawSeatBar(screen, background, state, candidatesByShare);
    TBitmap panel(SeatsImageRect.Width(), SeatsImageRect.Height());
    panel.Canvas().CopyRect(Bounds(0, 0, SeatsImageRect.Width(), SeatsImageRect.Height()), screen.Image(),
                            SeatsImageRect);
    return panel;
}

TStepButtonRects DefaultStepButtonRects()
{
    TStepButtonRects places;
    // The last place belongs to the done button, which has its own width; the others are squares
    // of 32 pixels.
    for (std::size_t k = 0; k < places.size(); ++k)
        places[k] = Bounds(StepButtonLefts[k], BottomButtonTop, k + 1 == places.size() ? DoneButtonWidth : 32, 32);
    return places;
}

TActivityButtonRects DefaultActivityButtonRects()
{
    TActivityButtonRects places;
    for (std::size_t k = 0; k < places.size(); ++k) places[k] = Bounds(ActivityButtonLefts[k], BottomButtonTop, 32, 32);
    return places;
}

// Places and visited flags are matched by index, and every place yields a button, visited or not.
std::vector<TStripButton> StepButtons(const TStepButtonRects& places, const std::array<bool, 13>& visited)
{
    std::vector<TStripButton> buttons;
    for (std::size_t k = 0; k < places.size(); ++k) buttons.push_back({places[k].Left, places[k].Width(), visited[k]});
    return buttons;
}

// Inactive activities are left out altogether, so the line runs on to the next active button. All
// entries are marked visited, which makes the whole strip yellow.
std::vector<TStripButton> ActivityButtons(const TActivityButtonRects& places, const std::array<bool, 10>& active)
{
    std::vector<TStripButton> buttons;
    for (std::size_t k = 0; k < places.size(); ++k)
        if (active[k]) buttons.push_back({places[k].Left, places[k].Width(), true});
    return buttons;
}

std::string StepStripHeader(const TMainScreenState& state)
{
    // While the activity panel is hidden the owner does not matter.
    if (!state.activityPanelShown) return "Step";
    if (state.activityOwner == TCampaignerKind::Leader) return "Activity";
    if (state.activityOwner == TCampaignerKind::ViceLeader) return "VP";
    return state.game ? state.game->settings.crusaderAbbreviation : std::string();
}

// Draws the header and, before each button, a line one pixel high in the colour of the button it
// leads to. The buttons must come from left to right, since each line starts where the previous
// button ended.
void DrawStepStrip(TCanvas& canvas, const std::vector<TStripButton>& buttons, const std::string& header,
                   bool numbered)
{
    const TBrushStyle style = canvas.Brush.Style;
    const TColor fontColour = canvas.Font.Color;
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Font.Color = White;
    // An empty header is measured as "Step", so the line keeps a height to be placed by.
    const int headerHeight = canvas.TextHeight(header.empty() ? std::string("Step") : header);
    // The header ends 2 pixels above the middle of the recap button.
    const int headerTop = BottomButtonTop + 32 / 2 - headerHeight - 2;
    canvas.TextOut(21, headerTop, header);
    const int y = headerTop + headerHeight + 1;
    int from = 21;
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        const TStripButton& button = buttons[k];
        canvas.Brush.Style = TBrushStyle::Solid;
        canvas.Brush.Color = button.visited ? Yellow : Blue;
        // A button at 60 with a width of 32 gets a line from 21 to 58, and the next line starts at
        // 94, which leaves 2 pixels free on either side.
        canvas.FrameRect(Rect(from, y, button.left - 2, y + 1));
        canvas.Brush.Style = TBrushStyle::Clear;
        // The last button gets a line but no number.
        if (numbered && k + 1 < buttons.size()) {
            const std::string number = std::to_string(k + 1) + ".";
            const QSize extent = canvas.TextExtent(number);
            canvas.TextOut(button.left - 2 - extent.width(), y - 1 - extent.height(), number);
        }
        from = button.left + button.width + 2;
    }
    // The canvas belongs to the caller, so the font colour and brush style found on entry are put
    // back; the brush colour is not.
    canvas.Font.Color = fontColour;
    canvas.Brush.Style = style;
}
