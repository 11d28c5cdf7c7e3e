/** @file The political-spectrum charts. */
#include "user_interface/results/spectrum_chart.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/game/game_xml.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/canvas.h"

namespace {

// Draws a two-coloured band that fades to white in the middle, with bars for the centre and a
// party, a title, words beneath and an arrowhead for each leader who has a position. The two chart
// functions share DrawBand, DrawWords and DrawArrowhead, and SpectrumX turns a position into a
// column. Both walk the candidates twice: the first pass counts how many fall in each whole-number
// slot, and the second uses those counts to set the heights.
constexpr TColor Black = 0x000000;
constexpr TColor White = 0xFFFFFF;
constexpr TColor PreviousGrey = 0x808080;

/** A channel raised towards white by (255 - c) x i / h. */
TColor Lighten(TColor colour, int i, int h)
{
    // Integer arithmetic: i = 0 keeps the channel and i = h gives 255. A channel of 128 at i = 50,
    // h = 100 becomes 128 + 127 * 50 / 100 = 191. The caller must keep h above zero.
    const auto channel = [&](int c) { return c + (255 - c) * i / h; };
    return RGBColour(channel(RedOf(colour)), channel(GreenOf(colour)), channel(BlueOf(colour)));
}

/** The frame, the shaded band and the bars that both charts share. */
void DrawBand(TCanvas& canvas, int x0, int y0, int width, int height, int steps, TColor leftColour,
              TColor rightColour, double centre, bool partyBarShown, double partyPosition, TColor partyColour)
{
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Brush.Color = Black;
    canvas.FrameRect(Rect(x0, y0, x0 + width, y0 + height));
    canvas.Pen.Width = 1;
    canvas.Pen.Style = TPenStyle::Solid;
    const int h = width / 2;
    // A band too narrow to shade has no middle to shade towards.
    if (h > 0) {
        for (int i = 0; i <= width - 2; ++i) {
            int column;
            if (i <= h) {
                // The left half runs inwards from the frame. With width 200, h is 100 and i = 0 to
                // 100 fills columns x0 + 1 to x0 + 101, ending in white.
                column = x0 + 1 + i;
                canvas.Pen.Color = Lighten(leftColour, i, h);
            } else if (i >= h + 2) {
                // The right half also starts at its outer edge. With width 200, i = 102 lands on
                // x0 + 198 and i = 198 on x0 + 102, next to the last column of the left half.
                column = x0 + width + h - i;
                canvas.Pen.Color = Lighten(rightColour, i - h, h);
            } else {
                // At i = h + 1 the right-hand formula would give x0 + width - 1, which is the
                // frame's own column.
                continue;
            }
            canvas.MoveTo(column, y0 + 1);
            canvas.LineTo(column, y0 + height - 2);
        }
    }
    // An I-shaped marker around the position's column: caps 8 pixels wide, a stem 4 wide, reaching
    // 2 pixels beyond the band at top and bottom. The position is not clamped here, so one off the
    // scale lands outside the band.
    const auto bar = [&](double position, TColor fill) {
        const int cx = SpectrumX(position, x0, width, steps);
        const int t = y0 - 2;
        canvas.Pen.Color = Black;
        canvas.Brush.Style = TBrushStyle::Solid;
        canvas.Brush.Color = fill;
        canvas.Polygon({{cx - 4, t},
                        {cx + 4, t},
                        {cx + 2, t + 2},
                        {cx + 2, t + 2 + height},
                        {cx + 4, t + 4 + height},
                        {cx - 4, t + 4 + height},
                        {cx - 2, t + 2 + height},
                        {cx - 2, t + 2},
                        {cx - 4, t}});
    };
    // The party's bar goes first, so the white centre bar covers it where they overlap. A value
    // that is not finite has no column to convert to, so its bar is left out.
    if (partyBarShown && std::isfinite(partyPosition)) bar(partyPosition, partyColour);
    if (std::isfinite(centre)) bar(centre, White);
}

// The tip is at (x, y) and the shape opens downwards, m high and 2m wide, with a notch in its
// base. For m = 9 the base corners are at x - 9 and x + 9, and the notch runs from x - 3 and x + 3
// up to y + 6.
void DrawArrowhead(TCanvas& canvas, int x, int y, int m, TColor fill)
{
    canvas.Pen.Color = Black;
    canvas.Pen.Style = TPenStyle::Solid;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Brush.Color = fill;
    canvas.Polygon({{x, y},
                    {x + m, y + m},
                    {x + m - 2 * m / 3, y + m},
                    {x, y + m - m / 3},
                    {x + 2 * m / 3 - m, y + m},
                    {x - m, y + m},
                    {x, y}});
}

/**
 * A position ready to draw: positions off the chart's steps (an attribute plank beyond its scale,
 * a mean over nothing) stand at the nearest end, and one that is no number is not drawn.
 */
std::optional<double> OnScale(double p, int steps)
{
    // This test has to come first, because clamping a NaN gives a NaN back.
    if (!std::isfinite(p)) return std::nullopt;
    // The upper bound is at least 1, since std::clamp needs its low end not to exceed its high
    // end.
    return std::clamp(p, 1.0, static_cast<double>(std::max(1, steps)));
}

// Positions share a slot by their whole part: 3.0 and 3.9 both fall in slot 3. The result indexes
// the count vectors, which hold steps + 1 places.
int Slot(double p, int steps) { return std::clamp(static_cast<int>(std::trunc(p)), 0, steps); }

// Spreads the words evenly from the band's left end to its right, each centred on its point. An
// areaWidth of 0 turns off the shift that keeps words inside the area.
void DrawWords(TCanvas& canvas, const std::vector<std::string>* labels, int x0, int y, int width, int areaWidth)
{
    // The spacing divides by n - 1, so a single word cannot be placed.
    if (!labels || labels->size() < 2) return;
    const int n = static_cast<int>(labels->size());
    canvas.Brush.Style = TBrushStyle::Clear;
    for (int i = 0; i < n; ++i) {
        const std::string& word = (*labels)[static_cast<std::size_t>(i)];
        const int textWidth = canvas.TextWidth(word);
        // The spacing is a whole number: five words on a width of 202 stand 50 apart, and the last
        // is centred at x0 + 200.
        int x = x0 + i * (width / (n - 1)) - textWidth / 2;
        if (areaWidth > 0) {
            x = std::max(x, 3);
            // Applied after the left margin, so the right edge wins. In an area of 300, a word 60
            // wide at x = 250 would end at 310 and moves to 238.
            if (x + textWidth > areaWidth) x = areaWidth - textWidth - 2;
        }
        canvas.TextOut(x, y, word);
    }
}

// A leader without a party is drawn in black.
TColor PartyColour(const TLeader& leader) { return leader.party ? static_cast<TColor>(leader.party->mediumColour) : Black; }

}  // namespace

// Position 1 is the band's left end and position steps its right end. With x0 = 10, width = 200
// and steps = 5, position 3 gives 10 + 2 * 200 / 4 = 110.
int SpectrumX(double p, int x0, int width, int steps)
{
    // Fewer than two steps would make the divisor zero or negative.
    if (steps < 2) return x0;
    return static_cast<int>(std::trunc(x0 + (p - 1.0) * width / (steps - 1)));
}

// Centres the chart in the bitmap. With an issue it plots the leaders' planks on it and, in grey,
// where changed planks started; without one it plots overall positions, weighted or plain.
void DrawSpectrumGraph(const TGameXml& game, TBitmap& bitmap, int width, int height, int steps,
                       const std::vector<const TLeader*>& candidates, const TIssue* issue,
                       const std::vector<std::string>* labels, TColor textColour, int arrowSize, TColor leftColour,
                       TColor rightColour, double centre, bool partyBarShown, double partyPosition,
                       TColor partyColour, bool weighted)
{
    TCanvas& canvas = bitmap.Canvas();
    const int x0 = (bitmap.Width() - width) / 2;
    const int y0 = (bitmap.Height() - height) / 2;
    DrawBand(canvas, x0, y0, width, height, steps, leftColour, rightColour, centre, partyBarShown, partyPosition,
             partyColour);

    canvas.Font.Color = textColour;
    canvas.Brush.Style = TBrushStyle::Clear;
    const std::string title = issue ? issue->name : std::string();
    canvas.TextOut(x0 + width / 2 - canvas.TextWidth(title) / 2, y0 - 20, title);
    DrawWords(canvas, labels, x0, y0 + height + 10, width, 0);

    const auto plankOf = [&](const TLeader& leader) { return issue ? leader.FindPlatformIssue(issue->id) : nullptr; };
    const auto positionOf = [&](const TLeader& leader) -> double {
        if (issue) {
            const TIssue* plank = plankOf(leader);
            // NAN stands for "no plank", and OnScale turns it into a leader who is neither counted
            // nor drawn.
            return plank ? plank->position : NAN;
        }
        return weighted ? game.GetLeaderSpectrumPosition(leader.player) : leader.GetAveragePlatformPosition();
    };
    std::vector<int> count(static_cast<std::size_t>(std::max(0, steps)) + 1, 0);
    // The counts must be complete before the first arrowhead is drawn, as yAt reads them.
    for (const TLeader* leader : candidates) {
        if (!leader) continue;
        if (const auto p = OnScale(positionOf(*leader), steps)) ++count[static_cast<std::size_t>(Slot(*p, steps))];
    }
    const int m = arrowSize;
    // Crowded slots sit lower: with m = 9, height = 30 and y0 = 50, a count of 2 gives 8 + 15 + 50
    // - 5 = 68 and a count of 3 gives 72. The count is read at the moment of drawing, so it
    // includes grey markers added so far.
    const auto yAt = [&](double p) { return (count[static_cast<std::size_t>(Slot(p, steps))] * (m - 1)) / 2 + height / 2 + y0 - 5; };
    for (const TLeader* leader : candidates) {
        if (!leader) continue;
        const auto p = OnScale(positionOf(*leader), steps);
        if (!p) continue;
        // The weighted overall position keeps its own placement, measured from the bitmap's edge.
        const int x = !issue && weighted ? static_cast<int>(std::trunc(*p * width / std::max(1, steps)))
                                         : SpectrumX(*p, x0, width, steps);
        DrawArrowhead(canvas, x, yAt(*p), m, PartyColour(*leader));
        const TIssue* plank = plankOf(*leader);
        // Without an issue plankOf returns null, so overall charts have no grey markers.
        if (plank && plank->startingPosition != plank->position) {
            if (const auto before = OnScale(plank->startingPosition, steps)) {
                ++count[static_cast<std::size_t>(Slot(*before, steps))];
                DrawArrowhead(canvas, SpectrumX(*before, x0, width, steps), yAt(*before), m, PreviousGrey);
            }
        }
    }
}

// Centres the chart in an area of a canvas. An issueIndex of 0 or more picks an issue by index,
// and a negative one asks for the overall chart. Arrowheads take the leader's own colour, not the
// party's, and those sharing a slot are stacked.
void DrawSpectrumWindowGraph(const TGameXml& game, TCanvas& canvas, int areaWidth, int areaHeight, int width,
                             int height, int steps, const std::vector<const TLeader*>& candidates, int issueIndex,
                             const std::vector<std::string>* labels, TColor textColour, int arrowSize,
                             TColor leftColour, TColor rightColour, double centre, bool partyBarShown,
                             double partyPosition, TColor partyColour)
{
    const int x0 = (areaWidth - width) / 2;
    const int y0 = (areaHeight - height) / 2;
    DrawBand(canvas, x0, y0, width, height, steps, leftColour, rightColour, centre, partyBarShown, partyPosition,
             partyColour);

    canvas.Font.Color = textColour;
    canvas.Brush.Style = TBrushStyle::Clear;
    const TIssue* issue = issueIndex >= 0 ? game.GetIssue(issueIndex) : nullptr;
    // An index that finds no issue leaves the title empty; the overall title is kept for negative
    // indexes.
    const std::string title = issueIndex >= 0 ? (issue ? issue->name : std::string()) : OverallSpectrumTitle;
    canvas.TextOut(x0 + width / 2 - canvas.TextWidth(title) / 2, y0 - 20, title);
    DrawWords(canvas, labels, x0, y0 + height + 10, width, areaWidth);

    const auto positionOf = [&](const TLeader& leader) -> double {
        if (issueIndex >= 0) {
            const TIssue* plank = leader.GetPlatformIssue(issueIndex);
            return plank ? plank->position : NAN;
        }
        // The mean over policy planks, held in single precision as the chart has always kept it.
        float sum = 0.0f;
        int planks = 0;
        for (const auto& plank : leader.platform) {
            if (plank->type == TIssueType::Attribute) continue;
            sum += static_cast<float>(plank->position);
            ++planks;
        }
        // A leader with no policy planks has no mean, so NAN keeps them off the chart.
        return planks > 0 ? static_cast<double>(sum / static_cast<float>(planks)) : NAN;
    };
    const std::size_t places = static_cast<std::size_t>(std::max(0, steps)) + 1;
    std::vector<int> count(places, 0);
    // Counts the arrowheads already placed in a slot, giving the next one its level in the stack.
    std::vector<int> drawn(places, 0);
    for (const TLeader* leader : candidates) {
        if (!leader) continue;
        if (const auto p = OnScale(positionOf(*leader), steps)) ++count[static_cast<std::size_t>(Slot(*p, steps))];
    }
    const int m = arrowSize;
    for (const TLeader* leader : candidates) {
        if (!leader) continue;
        const auto p = OnScale(positionOf(*leader), steps);
        if (!p) continue;
        const auto slot = static_cast<std::size_t>(Slot(*p, steps));
        ++drawn[slot];
        // The stack is centred on the band and grows upwards. With m = 9, height = 30 and y0 = 50,
        // one arrowhead has its tip at 61, and three have theirs at 69, 61 and 53.
        const int y = (count[slot] * (m - 1)) / 2 + height / 2 + y0 - drawn[slot] * (m - 1);
        DrawArrowhead(canvas, SpectrumX(*p, x0, width, steps), y, m, static_cast<TColor>(leader->mediumColour));
    }
}
