/** @file The campaign map drawer: region fills and the overlays of each viewing mode. */
#include "user_interface/kit/map_drawer.h"

#include <algorithm>
#include <cmath>

#include "data/activities/crusader.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "engine/ad_work.h"
#include "engine/crusader_work.h"
#include "helpers/number_helpers.h"
#include "platform/ui/flood_fill.h"
#include "user_interface/kit/canvas_texts.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/window_kit.h"

namespace {

// Paints the campaign map onto a bitmap in two passes. FillRegions floods each region under the
// root with the colour RegionFill picks, then DrawOverlays puts routes, the selection disc,
// labels, icons, bars and arrows on top; DrawMap runs both from the screen's record. The fills
// find their limits by the black borders in the picture, so they must run before overlays that
// draw black of their own. Flood areas are kept between calls while the picture's contents stay
// the same. Regions, routes and markers are placed from points stored in each unit's description.
constexpr TColor Grey = 0x808080;
constexpr TColor RouteShadow = 0x800000;
constexpr TColor RouteColour = 0xFF8000;
constexpr TColor SelectionPen = 0xFFFF80;

// A missing unit or description gives a default point, so callers can pass the result of a failed
// lookup without a check of their own.
TMapPoint FirstFillPosition(const TPoliticalUnit* unit)
{
    return unit && unit->description ? unit->description->GetMapPoint(0) : TMapPoint{};
}

TMapPoint AbbreviationPosition(const TPoliticalUnit* unit)
{
    return unit && unit->description ? unit->description->abbreviationPosition : TMapPoint{};
}

std::string Abbreviation(const TPoliticalUnit* unit)
{
    return unit && unit->description ? unit->description->abbreviation : std::string();
}

/** A unit by name from the root; none for an empty or unknown name. */
TPoliticalUnit* FindNamedUnit(TGameXml& game, const std::string& name)
{
    // Activities and destinations may carry a blank name; it is answered here and is not passed on
    // to the search.
    if (name.empty() || !game.root) return nullptr;
    return game.root->FindUnit(name);
}

bool IsLeaf(const TPoliticalUnit* unit) { return unit && unit->GetSubUnitCount() == 0; }

/** The player's crusaders that are out campaigning. */
std::vector<TCrusader*> ActiveCrusadersOf(const TGameXml& game, const TPlayer* player)
{
    // Ownership is matched by the candidate's name, not by pointer. The list holds borrowed
    // pointers into game.crusaders, so it must not outlive a change to that collection.
    std::vector<TCrusader*> list;
    if (!player || !player->candidate) return list;
    for (const auto& crusader : game.crusaders)
        if (crusader->active && crusader->owner == player->candidate->name) list.push_back(crusader.get());
    return list;
}

// Each call loads the picture again, so the drawing methods load a mark once per pass and reuse it
// for all regions.
TBitmap LoadMark(const char* name)
{
    TBitmap picture = LoadPictureOrBlank(ProgramFilePath(name), 16, 16);
    picture.Transparent = true;
    picture.ClearTransparentColor();
    return picture;
}

}  // namespace

// --- Marker places ----------------------------------------------------------------------------

TMarkerSpreader::TMarkerSpreader(TPoliticalUnit* root)
{
    // Without a root both lists stay empty, and Place then treats each unit as one it does not
    // count.
    if (!root) return;
    const int count = root->GetLeafUnitCount();
    leaves_.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) leaves_.push_back(root->GetLeafUnit(k));
    // One counter per leaf, under the same index as in leaves_.
    counts_.assign(leaves_.size(), 0);
}

// Gives the next marker place at a unit and counts it, so markers on one leaf fan out. For a point
// at (100, 100) the first call has n = 1 and gives (86, 79), the second (84, 83): two pixels left
// and four down each time. A unit that is not a leaf keeps n = -1 and gets (90, 71) on each call.
// The counts are never reset, so each drawing pass makes its own spreader.
QPoint TMarkerSpreader::Place(const TPoliticalUnit* unit)
{
    int n = -1;
    for (std::size_t k = 0; k < leaves_.size(); ++k)
        if (leaves_[k] == unit) {
            n = ++counts_[k];
            break;
        }
    const TMapPoint p = FirstFillPosition(unit);
    return QPoint(p.x - 12 - 2 * n, p.y - 25 + 4 * n);
}

// --- What the drawer reads of the main window --------------------------------------------------

bool main_map::InPrimaries() const { return mainWindow && mainWindow->InPrimaries(); }

TParty* main_map::DisplayedParty() const { return mainWindow ? mainWindow->displayedParty : nullptr; }

TPlayer* main_map::DisplayedPlayer() const { return mainWindow ? mainWindow->displayedPlayer : nullptr; }

// Outside the primaries the answer is true even for a null player, so callers check for null
// themselves. In the primaries a player counts only when its candidate belongs to the displayed
// party.
bool main_map::ShowsPlayer(const TPlayer* player) const
{
    if (!InPrimaries()) return true;
    return player && player->candidate && player->candidate->party == DisplayedParty();
}

namespace {

/**
 * Whether the displayed player is on the region's ballot: its candidate on the displayed party's
 * race in the primaries; its party on the general ballot of at least one of the region's seats
 * otherwise (a region's own race lists every party standing anywhere in it).
 */
bool DisplayedOnBallot(const TPoliticalUnit* region, const TPlayer* player, bool primaries,
                       const TParty* displayedParty)
{
    // A true result therefore guarantees a player with a candidate, which RegionFill relies on
    // when it reads the colours.
    if (!region || !player || !player->candidate) return false;
    const TLeader* candidate = player->candidate.get();
    // The displayed party plays no part in the general election; only the candidate's own party is
    // looked up.
    if (!primaries) return region->IsPartyOnAnyGeneralBallot(candidate->party);
    const TElectionEvent* race = region->FindRace(displayedParty);
    if (!race || !race->ballot) return false;
    const TOnBallot* entry = race->ballot->FindCandidateEntry(*candidate);
    // An entry alone is not enough: it can exist with its onBallot flag unset.
    return entry && entry->onBallot;
}

}  // namespace

// --- Region fills -----------------------------------------------------------------------------

bool main_map::IsOffYear(const TPoliticalUnit* region) { return !region || region->IsGeneralOffYear(); }

// Works out colour and hatching without painting. Later steps override earlier ones: margin
// colour, then grey for a region without seats, then grey for an off year. With no poll, for
// example, the margin is Tie and the colour starts white, but no seats can be found either, so the
// region ends grey.
TRegionFill main_map::RegionFill(TPoliticalUnit* region, TGameXml& /*game*/, TViewingMode viewingMode, TPollData* poll,
                                 TPollView pollView) const
{
    TRegionFill fill;
    fill.marginClass = poll ? poll->GetPollMargin(region, pollView, nullptr) : TMarginClass::Tie;
    fill.offYear = IsOffYear(region);
    const bool primaries = pollView == TPollView::Primaries;

    if (viewingMode == TViewingMode::Ballot) {
        // Grey stands unless the displayed player is on the ballot; then the candidate's colour is
        // used in the primaries and the party's otherwise.
        fill.colour = Grey;
        const TPlayer* player = DisplayedPlayer();
        if (DisplayedOnBallot(region, player, primaries, DisplayedParty())) {
            const TLeader* candidate = player->candidate.get();
            fill.colour = static_cast<TColor>(primaries ? candidate->mediumColour
                                                        : candidate->party ? candidate->party->mediumColour : 0);
        }
    } else {
        // The shades come from whoever leads the region: a candidate in the primaries, a party
        // otherwise. They stay 0 when the poll names no leader.
        int light = 0, medium = 0, dark = 0;
        if (poll && primaries) {
            if (const TLeader* leader = poll->GetCandidateAtRank(region)) {
                light = leader->lightColour;
                medium = leader->mediumColour;
                dark = leader->darkColour;
            }
        } else if (poll) {
            if (const TParty* leader = poll->GetPartyAtRank(1, region)) {
                light = leader->lightColour;
                medium = leader->mediumColour;
                dark = leader->darkColour;
            }
        }
        // Edge, Ahead and Solid share the medium shade. Edge is told apart only by the hatching
        // set below, and the light shade serves only as the colour of those stripes.
        switch (fill.marginClass) {
        case TMarginClass::Tie: fill.colour = 0xFFFFFF; break;
        case TMarginClass::Edge:
        case TMarginClass::Ahead:
        case TMarginClass::Solid: fill.colour = static_cast<TColor>(medium); break;
        case TMarginClass::Country: fill.colour = static_cast<TColor>(dark); break;
        default: fill.colour = Grey; break;
        }
        // This comes after the switch so that a region with no seats in the poll turns grey
        // whatever its margin class says.
        const TSeats* seats = poll ? poll->FindSeats(region) : nullptr;
        if (!seats || seats->seatTotal == 0) fill.colour = Grey;
        // Only the normal view hatches, so in the other views an Edge region looks the same as an
        // Ahead one.
        fill.hatched = viewingMode == TViewingMode::Normal && !fill.offYear && fill.marginClass == TMarginClass::Edge;
        fill.hatchColour = static_cast<TColor>(light);
    }
    // Placed after both branches so that an off year also overrides the ballot colours.
    if (fill.offYear) fill.colour = Grey;
    return fill;
}

namespace {

/** Whether a fill with the brush may paint black, which would move the borders of later fills. */
bool MayPaintBlack(const TBrush& brush)
{
    // The pattern's pixels are not examined, so any pattern counts as possibly black. The cautious
    // answer only costs the caller its cached areas.
    if (brush.HasPattern()) return true;
    if (brush.Style == TBrushStyle::Clear || brush.Color == clNone) return false;
    // The mask drops the alpha byte: opaque black is 0xFF000000 as a QRgb and becomes 0.
    return (ToQRgb(brush.Color) & 0xFFFFFF) == 0;
}

/** Paints the runs with the canvas's brush, as a flood fill over the same area would. */
void PaintRuns(TCanvas& canvas, const std::vector<TFillRun>& runs)
{
    if (runs.empty()) return;
    // The rows are written as 32-bit pixels with no bounds check. The caller must pass runs found
    // on a picture of this size, in one of the two formats FillRegions accepts.
    QImage& image = canvas.Image();
    const TBrush& brush = canvas.Brush;
    if (!brush.HasPattern() && brush.Style == TBrushStyle::Solid) {
        if (brush.Color == clNone) return;
        const QRgb colour = ToQRgb(brush.Color);
        for (const TFillRun& run : runs) {
            QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(run.y));
            // run.right is the last pixel painted, while std::fill stops before its end, hence the
            // + 1.
            std::fill(line + run.left, line + run.right + 1, colour);
        }
        return;
    }
    if (!brush.HasPattern() && brush.Style == TBrushStyle::FDiagonal) {
        // The stripes are the pixels with x - y a multiple of 8 (as the canvas's brush paints them).
        if (brush.Color == clNone) return;
        const QRgb colour = ToQRgb(brush.Color);
        for (const TFillRun& run : runs) {
            QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(run.y));
            // The second + 8 and % 8 keep the offset in 0..7 when left is smaller than y, since %
            // can give a negative result in C++. With left 2 and y 5, -3 becomes 5 and painting
            // starts at x = 2 + 8 - 5 = 5, where x - y is 0. With left 10 and y 3 the offset is 7
            // and the start is 11.
            const int offset = (((run.left - run.y) % 8) + 8) % 8;
            for (int x = offset == 0 ? run.left : run.left + 8 - offset; x <= run.right; x += 8) line[x] = colour;
        }
        return;
    }
    // Any other brush is asked for its colour pixel by pixel; clNone means the pixel keeps what is
    // already there.
    for (const TFillRun& run : runs) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(run.y));
        for (int x = run.left; x <= run.right; ++x) {
            const TColor paint = canvas.BrushPixel(x, run.y);
            if (paint != clNone) line[x] = ToQRgb(paint);
        }
    }
}

}  // namespace

// Qt's cacheKey changes when an image is altered, so the areas survive only while the contents are
// the same. Call this before painting starts, because painting changes the key.
void TFillAreaCache::Begin(const QImage& picture)
{
    if (picture.cacheKey() == pictureKey_) return;
    pictureKey_ = picture.cacheKey();
    runs_.clear();
}

// Returns the horizontal runs of the area around a start point, searching the picture only the
// first time that point is asked for. The picture is not compared with the stored key here, so
// Begin must have been called for it first.
const std::vector<TFillRun>& TFillAreaCache::Runs(const QImage& picture, int x, int y)
{
    // Packs y into the upper and x into the lower 32 bits; x = 3, y = 2 gives 8589934595. Going
    // through uint32_t stops a negative x from spreading its sign bits over y.
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(y)) << 32) |
                              static_cast<std::uint32_t>(x);
    const auto found = runs_.find(key);
    if (found != runs_.end()) return found->second;
    // The entry is made before the search, so a point with an empty area is remembered too and is
    // not searched again.
    std::vector<TFillRun>& runs = runs_[key];
    const TFillArea area = FindFillArea(picture, x, y, ToQRgb(clBlack), true);
    if (area.Empty()) return runs;
    const int width = area.bounds.width();
    for (int row = 0; row < area.bounds.height(); ++row) {
        // The reached flags are stored row by row, one byte per pixel of the bounding box.
        const unsigned char* reached = area.reached.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
        // The loop body moves column itself, past either one unreached pixel or a whole run. Flags
        // 0 1 1 0 1 in a box whose left edge is 10 give the runs 11 to 12 and 14 to 14.
        for (int column = 0; column < width;) {
            if (!reached[column]) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < width && reached[column]) ++column;
            runs.push_back({area.bounds.top() + row, area.bounds.left() + start, area.bounds.left() + column - 1});
        }
    }
    return runs;
}

// Floods every direct child of the root from the points in its outline, and a second time with
// stripes where RegionFill asks for hatching. The caller's brush is put back at the end.
void main_map::FillRegions(TBitmap& bitmap, TGameXml& game, TViewingMode viewingMode, TPollData* poll,
                           TPollView pollView) const
{
    if (!game.root) return;
    TCanvas& canvas = bitmap.Canvas();
    const TBrush saved = canvas.Brush;
    // The areas are looked up while the borders are the picture's own; once black is painted a
    // later fill may stop earlier, so from then on each is found on the picture as it stands.
    const QImage::Format format = bitmap.Image().format();
    // PaintRuns writes 32-bit pixels directly, so a bitmap in another format uses the canvas's own
    // flood fill from the first point on.
    bool bordersAsFound = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32;
    if (bordersAsFound) fillAreas_.Begin(bitmap.Image());
    auto flood = [&](const std::vector<TMapPoint>& points) {
        for (const TMapPoint& p : points) {
            // An x of -1 marks an entry that holds no point.
            if (p.x == -1) continue;
            if (bordersAsFound) PaintRuns(canvas, fillAreas_.Runs(bitmap.Image(), p.x, p.y));
            else canvas.FloodFill(p.x, p.y, clBlack, TFillStyle::Border);
            // Tested after the paint because the current fill still started from intact borders;
            // only the fills after it must search the changed picture. The flag never goes back to
            // true within a call.
            if (MayPaintBlack(canvas.Brush)) bordersAsFound = false;
        }
    };
    for (const auto& region : game.root->subUnits) {
        const TRegionFill fill = RegionFill(region.get(), game, viewingMode, poll, pollView);
        // The description is read without a check here, so each region directly under the root
        // must have one.
        const std::vector<TMapPoint>& points = region->description->outline;
        // Set again for each region, since a hatched one before it leaves the brush on FDiagonal.
        canvas.Brush.Style = TBrushStyle::Solid;
        canvas.Brush.Color = fill.colour;
        flood(points);
        if (!fill.hatched) continue;
        // Hatched brushes paint only their lines, so the stripes lie over the medium fill.
        canvas.Brush.Style = TBrushStyle::FDiagonal;
        canvas.Brush.Color = fill.hatchColour;
        flood(points);
    }
    canvas.Brush = saved;
}

// --- Overlays ---------------------------------------------------------------------------------

bool main_map::IsPlainView(TViewingMode viewingMode, const std::string& helpText,
                           const std::vector<std::string>& hints)
{
    if (viewingMode != TViewingMode::Normal) return false;
    // Plain means the normal view with none of the listed buttons under the mouse. A help text
    // from some other control matches no hint and still counts as plain.
    if (helpText.empty()) return true;
    for (const std::string& hint : hints)
        if (hint == helpText) return false;
    return true;
}

// Later calls paint over earlier ones, so their order is the stacking order. Hovering a view
// button can change what is drawn without changing the viewing mode, which is why the help text is
// compared with the buttons' hints.
void main_map::DrawOverlays(TBitmap& bitmap, TPoliticalUnit* selectedRegion, TGameXml& game,
                            const std::string& helpText, const std::string& fsHint, const std::string& adHint,
                            const std::string& targetedHint, const std::string& momentumHint,
                            const std::string& ballotHint, bool showPercentages, TViewingMode viewingMode,
                            int firstRow, bool drawCrusaders) const
{
    if (!game.root) return;
    // The empty check keeps a button with an empty hint from counting as hovered when there is no
    // help text.
    auto hovered = [&](const std::string& hint) { return !helpText.empty() && helpText == hint; };
    const bool plain = IsPlainView(viewingMode, helpText, {fsHint, adHint, targetedHint, momentumHint, ballotHint});
    TCanvas& canvas = bitmap.Canvas();

    // Routes go first so that labels and icons cover the lines.
    DrawRoutes(canvas, game);
    // The disc must be painted before the labels, because the region's abbreviation is written on
    // top of it. The root stands for the whole map and gets no disc.
    if (selectedRegion && selectedRegion != game.root.get()) DrawSelectedMarker(canvas, selectedRegion);
    using enum TViewingMode;
    const bool targeted = viewingMode == Targeted;
    if (viewingMode == Normal) DrawRegionLabels(canvas, selectedRegion, game, showPercentages);
    // In the normal view, hovering the momentum button hides the icons, as the view is then no
    // longer plain. Hovering the targeted button brings them up in any mode.
    if (plain || (targeted && !hovered(adHint)) || hovered(targetedHint)) DrawCandidateIcons(bitmap, game);
    if (viewingMode == Ballot) DrawBallotMarks(canvas, game);
    // In the targeted view, hovering the ad button swaps the candidate icons for the ad bars;
    // hovering the momentum button below adds the arrows.
    if (viewingMode == Ads || (targeted && hovered(adHint))) DrawAdBars(canvas, game, firstRow);
    if (viewingMode == Momentum || (targeted && hovered(momentumHint))) DrawMomentumArrows(canvas, game, firstRow);
    if (drawCrusaders) DrawCrusaderIcons(bitmap, game);
}

// The fills and most settings come from the state passed in, but the labels, the routes and the
// party filter read mainWindow. Both must be the same record for the layers to agree.
void main_map::DrawMap(TBitmap& bitmap, const TMainScreenState& state, bool drawCrusaders) const
{
    if (!state.game) return;
    FillRegions(bitmap, *state.game, state.viewingMode, GetDisplayedPoll(state), state.pollMode);
    // Region() falls back to the root when nothing is selected, and DrawOverlays draws no marker
    // for the root.
    DrawOverlays(bitmap, state.Region(), *state.game, state.helpText, state.fsButtonHint, state.adButtonHint,
                 state.targetedButtonHint, state.momentumButtonHint, state.ballotButtonHint, state.showPercentages,
                 state.viewingMode, state.InPrimaries() ? state.firstCandidateRow : state.firstPartyRow,
                 drawCrusaders);
}

void main_map::DrawRouteSegment(TCanvas& canvas, const TPoliticalUnit* from, const TPoliticalUnit* to)
{
    const TMapPoint a = FirstFillPosition(from);
    const TMapPoint b = FirstFillPosition(to);
    const TPen saved = canvas.Pen;
    canvas.Pen.Style = TPenStyle::Solid;
    canvas.Pen.Width = 2;
    // The shadow goes down first, one pixel right and below, so that the route line then covers
    // most of it.
    canvas.Pen.Color = RouteShadow;
    canvas.MoveTo(a.x + 1, a.y + 1);
    canvas.LineTo(b.x + 1, b.y + 1);
    canvas.Pen.Color = RouteColour;
    canvas.MoveTo(a.x, a.y);
    canvas.LineTo(b.x, b.y);
    canvas.Pen = saved;
    // The pen is left at width 1 whatever width the caller had set; its other settings are
    // restored.
    canvas.Pen.Width = 1;
}

void main_map::DrawRoutes(TCanvas& canvas, TGameXml& game) const
{
    // Nothing is drawn without a window record or while its activityPanelUsed flag is off.
    if (!mainWindow || !mainWindow->activityPanelUsed) return;
    const TPlayer* player = game.currentPlayer ? game.currentPlayer : DisplayedPlayer();
    if (!player) return;
    // One campaigner's day: from where it is, through each activity's region, to where it moves.
    auto walk = [&](const std::string& current, const TActivities* schedule, const std::string& moveTarget) {
        // An unknown starting place means no route at all for this campaigner, even if its
        // activities have known regions.
        TPoliticalUnit* previous = FindNamedUnit(game, current);
        if (!previous) return;
        if (schedule)
            for (const auto& activity : schedule->entries) {
                TPoliticalUnit* unit = FindNamedUnit(game, activity->politicalUnit);
                // Unknown places and repeats are passed over without breaking the chain. Starting
                // in A with activities in B, B and C and a move to C, the lines are A to B and B
                // to C.
                if (!unit || unit == previous) continue;
                DrawRouteSegment(canvas, previous, unit);
                previous = unit;
            }
        TPoliticalUnit* target = FindNamedUnit(game, moveTarget);
        if (target && target != previous) DrawRouteSegment(canvas, previous, target);
    };
    if (const TLeader* candidate = player->candidate.get())
        walk(candidate->location, candidate->schedule.get(), candidate->destination);
    if (const TViceLeader* vice = player->runningMate.get()) walk(vice->location, vice->schedule.get(), vice->destination);
    // A crusader has no chain of stops: one line joins its home unit to the region it works in,
    // and none is drawn when they are the same.
    for (const TCrusader* crusader : ActiveCrusadersOf(game, player)) {
        TPoliticalUnit* target = CrusaderWorkRegion(game, *crusader);
        if (crusader->homeUnit && target && target != crusader->homeUnit)
            DrawRouteSegment(canvas, crusader->homeUnit, target);
    }
}

void main_map::DrawSelectedMarker(TCanvas& canvas, const TPoliticalUnit* selected)
{
    const TMapPoint a = AbbreviationPosition(selected);
    const QSize extent = canvas.TextExtent(Abbreviation(selected));
    // Centres the 24-pixel disc behind the text. An abbreviation 16 wide and 12 high at (100, 50)
    // puts the disc's corner at (96, 44). The text is measured in the canvas's current font, so
    // the labels must be written in that same font to sit in the middle.
    const int x = a.x - (24 - extent.width()) / 2;
    const int y = a.y - (24 - extent.height()) / 2;
    const TPen pen = canvas.Pen;
    const TBrush brush = canvas.Brush;
    canvas.Pen.Color = SelectionPen;
    canvas.Pen.Style = TPenStyle::Solid;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Brush.Color = clBlue;
    canvas.Ellipse(x, y, x + 24, y + 24);
    canvas.Pen = pen;
    canvas.Brush = brush;
}

// Writes each region's abbreviation, with a lock beside it once its primary is counted and, on
// request, the change in the candidate's lead since the previous poll.
void main_map::DrawRegionLabels(TCanvas& canvas, const TPoliticalUnit* selected, TGameXml& game,
                                bool showPercentages) const
{
    if (!mainWindow) return;
    TPollData* poll = GetDisplayedPoll(*mainWindow);
    TPollData* previous = GetPreviousDisplayedPoll(*mainWindow);
    const TPollView view = mainWindow->pollMode;
    const TPlayer* current = game.currentPlayer ? game.currentPlayer : DisplayedPlayer();
    const TLeader* candidate = current ? current->candidate.get() : nullptr;
    // Changes are shown only where the candidate is really running: in the primaries, when its own
    // party is the displayed one.
    const bool ownParty = !InPrimaries() || (candidate && candidate->party == DisplayedParty());
    // The lock picture is loaded at the first counted race, so a map without any reads no file for
    // it.
    TBitmap lock;
    bool lockLoaded = false;
    const TBrushStyle style = canvas.Brush.Style;
    // A clear brush keeps the text from painting a box over the region's colour.
    canvas.Brush.Style = TBrushStyle::Clear;
    for (const auto& region : game.root->subUnits) {
        const TMarginClass marginClass = poll ? poll->GetPollMargin(region.get(), view, nullptr) : TMarginClass::Tie;
        // A tied region is normally filled white, where white text would be lost, so it gets black
        // on silver. The selected region keeps white on black because its label lies on the blue
        // disc.
        const bool silver = marginClass == TMarginClass::Tie && region.get() != selected;
        const TColor text = silver ? clBlack : clWhite;
        const TColor outline = silver ? clSilver : clBlack;
        const TMapPoint a = AbbreviationPosition(region.get());
        const std::string abbreviation = Abbreviation(region.get());
        DrawOutlinedText(canvas, text, outline, a.x, a.y, abbreviation, false);

        if (InPrimaries() && region->GetSubUnitCount() > 0) {
            // The first sub-unit's race stands for the whole region when deciding whether the
            // primary has been counted.
            const TElectionEvent* race = region->GetSubUnit(0)->FindRace(DisplayedParty());
            if (race && race->counted) {
                if (!lockLoaded) {
                    lock = LoadMark(LockPicture);
                    lockLoaded = true;
                }
                canvas.Draw(a.x + canvas.TextWidth(abbreviation) + 1, a.y, lock);
            }
        }
        if (showPercentages && ownParty && candidate && poll && previous) {
            // Compares the lead over the rival in the two snapshots and rounds to whole points: a
            // lead going from 3.1 to 5.4 is a change of 2.3, shown as 2.
            const double change = RoundToDecimals(
                poll->GetLeadOverRival(candidate, region.get()) - previous->GetLeadOverRival(candidate, region.get()),
                0);
            const std::string changeText = SignedNumberText(change);
            // This is the text for no change; leaving it out keeps regions that did not move
            // uncluttered.
            if (changeText != "+-") {
                const QSize extent = canvas.TextExtent(changeText);
                DrawOutlinedText(canvas, text, outline, a.x - (extent.width() + 4), a.y + extent.height() / 2,
                                 changeText, false);
            }
        }
    }
    canvas.Brush.Style = style;
}

void main_map::DrawCandidateIcons(TBitmap& bitmap, TGameXml& game) const
{
    TMarkerSpreader spreader(game.root.get());
    // Counting down draws the players with lower indexes last, so their flags lie on top where
    // markers overlap.
    for (int i = game.GetPlayerCount() - 1; i >= 0; --i) {
        const TPlayer* player = game.getPlayer(i);
        if (!player || player->outOfRace || !player->candidate || !ShowsPlayer(player)) continue;
        const TPoliticalUnit* unit = FindNamedUnit(game, player->candidate->location);
        if (!unit) continue;
        const QPoint at = spreader.Place(unit);
        game.DrawPlayerGraphic(TPlayerGraphic::LeaderFlag, player, bitmap.Image(), at.x(), at.y(), true, true);
    }
}

void main_map::DrawCrusaderIcons(TBitmap& bitmap, TGameXml& game) const
{
    // A separate spreader from the candidates' one, so flags already drawn at a place do not shift
    // the crusaders' markers.
    TMarkerSpreader spreader(game.root.get());
    for (int i = game.GetPlayerCount() - 1; i >= 0; --i) {
        const TPlayer* player = game.getPlayer(i);
        if (!player || player->outOfRace || !player->candidate || !ShowsPlayer(player)) continue;
        for (const TCrusader* crusader : ActiveCrusadersOf(game, player)) {
            const TPoliticalUnit* unit = crusader->homeUnit;
            if (!unit) continue;
            // Crusaders in a constituency stand at its region, so they do not hide the leaders' flags.
            if (IsLeaf(unit) && unit->parent && unit->parent != game.root.get()) unit = unit->parent;
            // A region reached through its constituency is no leaf, so Place gives it one fixed
            // spot. A leaf directly under the root is kept as it is and its markers fan out.
            const QPoint at = spreader.Place(unit);
            game.DrawPlayerGraphic(TPlayerGraphic::ViceLeaderFlag, player, bitmap.Image(), at.x(), at.y(), true, true);
        }
    }
}

void main_map::DrawBallotMarks(TCanvas& canvas, TGameXml& game) const
{
    TBitmap check = LoadMark(BallotCheckmarkPicture);
    // The box inside the check mark is whitened so the mark reads on any region colour.
    TCanvas& checkCanvas = check.Canvas();
    checkCanvas.Brush.Style = TBrushStyle::Solid;
    checkCanvas.Brush.Color = clWhite;
    // Two start points are needed because each fill stops at the mark's black lines.
    checkCanvas.FloodFill(6, 7, clBlack, TFillStyle::Border);
    checkCanvas.FloodFill(8, 12, clBlack, TFillStyle::Border);
    const TBitmap cross = LoadMark(BallotXPicture);
    const TBrushStyle style = canvas.Brush.Style;
    canvas.Brush.Style = TBrushStyle::Clear;
    for (const auto& region : game.root->subUnits) {
        // The same test RegionFill uses in the ballot view, so a mark and the colour under it
        // agree.
        const bool onBallot = DisplayedOnBallot(region.get(), DisplayedPlayer(), InPrimaries(), DisplayedParty());
        const TMapPoint a = AbbreviationPosition(region.get());
        canvas.Draw(a.x, a.y - 12, onBallot ? check : cross);
    }
    canvas.Brush.Style = style;
}

namespace {

/** One slot of the ad bars and momentum arrows: whose it is and its colour. */
struct TSlot {
    // Stays null when a party has no candidate or several; such a slot shows no ads and no
    // momentum.
    TPlayer* player = nullptr;
    const TLeader* candidate = nullptr;
    TColor colour = 0;
    // False makes the drawing loops skip the slot without moving right, so the slots after it
    // close the gap.
    bool takesSpace = true;
};

/**
 * The four entrySlots from firstRow on, as the poll rows show them: the displayed party's candidates in
 * the primaries, else the parties (a party with several candidates keeps its index but no space).
 */
std::vector<TSlot> SlotsFrom(const TGameXml& game, bool primaries, const TParty* displayedParty, int firstRow,
                             bool firstActive)
{
    std::vector<TSlot> entrySlots;
    for (int index = firstRow; index < firstRow + 4; ++index) {
        TSlot slot;
        if (primaries) {
            // Running off either end stops the list, so it may hold fewer than four slots, and a
            // negative firstRow gives none.
            if (!displayedParty || index < 0 || index >= displayedParty->GetLeaderCount()) break;
            TLeader* candidate = displayedParty->GetLeader(index);
            slot.candidate = candidate;
            slot.player = candidate->player;
            slot.colour = static_cast<TColor>(candidate->mediumColour);
        } else {
            if (index < 0 || index >= game.parties->GetCount()) break;
            const TParty* party = game.parties->GetParty(index);
            // The party still uses up one of the four indexes, so fewer than four bars may appear
            // even when more parties follow.
            if (party->GetLeaderCount() >= 2) {
                slot.takesSpace = false;
            } else if (party->GetLeaderCount() == 1) {
                // The momentum arrows ask for the first active leader, the ad bars for the leader
                // at index 0.
                TLeader* candidate = firstActive ? party->GetFirstActiveLeader() : party->GetLeader(0);
                slot.candidate = candidate;
                slot.player = candidate->player;
            }
            slot.colour = static_cast<TColor>(party->mediumColour);
        }
        entrySlots.push_back(slot);
    }
    return entrySlots;
}

}  // namespace

void main_map::DrawAdBars(TCanvas& canvas, TGameXml& game, int firstRow) const
{
    const TPen pen = canvas.Pen;
    const TBrush brush = canvas.Brush;
    canvas.Pen.Color = clBlack;
    canvas.Pen.Style = TPenStyle::Solid;
    canvas.Brush.Style = TBrushStyle::Solid;
    // Built once before the loop, as the slots are the same for every region.
    const std::vector<TSlot> entrySlots = SlotsFrom(game, InPrimaries(), DisplayedParty(), firstRow, false);
    for (const auto& region : game.root->subUnits) {
        const TMapPoint a = AbbreviationPosition(region.get());
        int x = a.x;
        const int y = a.y;
        for (const TSlot& slot : entrySlots) {
            if (!slot.takesSpace) continue;
            // Ads run in seats: a region shows what they bring to the seats below it.
            const TRegionAds reach = slot.player ? RegionAdReach(game, *slot.player, region.get()) : TRegionAds{};
            if (reach.ads > 0) {
                // Each point of power makes the bar two pixels taller. With y = 100 and power 5, t
                // is 87 and the top edge, t - 6, is 81.
                const int t = y - 3 - 2 * reach.power;
                canvas.Brush.Color = slot.colour;
                // A stem three pixels wide from y up to t, with a wider head above it reaching
                // from x - 2 to x + 5.
                canvas.Polygon({{x, y}, {x, t}, {x - 2, t - 2}, {x - 2, t - 4}, {x, t - 6}, {x + 3, t - 6},
                                {x + 5, t - 4}, {x + 5, t - 2}, {x + 3, t}, {x + 3, y}, {x, y}});
                canvas.MoveTo(x, t - 4);
                canvas.LineTo(x, t - 3);
            }
            // Moves on even when no bar was drawn, so a party keeps the same position in every
            // region.
            x += 7;
        }
    }
    canvas.Pen = pen;
    canvas.Brush = brush;
}

void main_map::DrawMomentumArrows(TCanvas& canvas, TGameXml& game, int firstRow) const
{
    const TPen pen = canvas.Pen;
    const TBrush brush = canvas.Brush;
    canvas.Pen.Color = clBlack;
    canvas.Pen.Style = TPenStyle::Solid;
    canvas.Brush.Style = TBrushStyle::Solid;
    const std::vector<TSlot> entrySlots = SlotsFrom(game, InPrimaries(), DisplayedParty(), firstRow, true);
    for (const auto& region : game.root->subUnits) {
        const TMapPoint a = AbbreviationPosition(region.get());
        int x = a.x;
        const int y = a.y;
        // The region's momentum is read from its first sub-unit; a region without one shows only
        // the flat bases.
        const TPoliticalUnit* first = region->GetSubUnitCount() > 0 ? region->GetSubUnit(0) : nullptr;
        for (const TSlot& slot : entrySlots) {
            if (!slot.takesSpace) continue;
            canvas.Brush.Color = slot.colour;
            // The base is drawn for each slot that takes space, so a candidate without momentum
            // still shows its colour.
            canvas.Rectangle(x, y, x + 7, y + 4);
            const double momentum =
                first && first->issues && slot.candidate ? first->issues->GetLocalMomentum(slot.candidate) : 0.0;
            // Truncation goes toward zero, so anything between -1 and 1 draws no arrow: both 0.9
            // and -0.9 become 0.
            const int m = static_cast<int>(std::trunc(momentum));
            if (m > 0) {
                // With y = 100 and m = 3 the shaft rises to 94 and the tip to 91.
                canvas.Polygon({{x, y}, {x, y - 2 * m}, {x + 3, y - 2 * m - 3}, {x + 6, y - 2 * m}, {x + 6, y}, {x, y}});
            } else if (m < 0) {
                // Falling arrows start at the lower part of the base. As m is negative, - 2 * m
                // adds to y2: with y = 100 and m = -2 the shaft runs from 103 down to 107 and the
                // tip is at 110.
                const int y2 = y + 3;
                canvas.Polygon(
                    {{x, y2}, {x, y2 - 2 * m}, {x + 3, y2 - 2 * m + 3}, {x + 6, y2 - 2 * m}, {x + 6, y2}, {x, y2}});
            }
            // The bases are 7 wide but the step is 6, so neighbours share one border column.
            x += 6;
        }
    }
    canvas.Pen = pen;
    canvas.Brush = brush;
}
