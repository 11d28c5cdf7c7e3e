/**
 * @file The campaign map drawer: floods every region of a copy of the base map with the colour
 * of whoever leads there, then draws the overlays of the viewing mode (labels, markers, routes,
 * ad bars, momentum arrows, ballot marks, the selection disc).
 */
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/entities/codes.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/canvas.h"

class TGameXml;
class TLeader;
class TParty;
class TPlayer;
class TPollData;
class TPoliticalUnit;
struct TMainScreenState;

/** The pictures of the map marks, relative to the program's folder. */
inline constexpr const char* BallotCheckmarkPicture = "graphics/general/english/main/BallotCheckmark.bmp";
inline constexpr const char* BallotXPicture = "graphics/general/english/main/BallotX.bmp";
inline constexpr const char* LockPicture = "graphics/general/english/main/lock2.bmp";

/** The colour a region is flooded with, and whether light stripes go over it. */
struct TRegionFill {
    TColor colour = 0x808080;
    bool hatched = false;
    TColor hatchColour = 0;
    TMarginClass marginClass = TMarginClass::Tie;
    bool offYear = false;
};

/**
 * Hands out marker places within leaf units: each placement in a leaf moves the next one 2
 * pixels left and 4 lower; units that are not leaves are not spread.
 */
class TMarkerSpreader {
public:
    explicit TMarkerSpreader(TPoliticalUnit* root);
    /** The top-left corner of the next marker in the unit, from its first fill position. */
    QPoint Place(const TPoliticalUnit* unit);

private:
    std::vector<const TPoliticalUnit*> leaves_;
    std::vector<int> counts_;
};

/** One row's stretch of a fill area, both ends included. */
struct TFillRun {
    int y = 0;
    int left = 0;
    int right = 0;
};

/**
 * The areas fills to the black borders reach from given places on one picture. Every redraw
 * floods the same regions of a fresh copy of the base map, so the areas are found once per base
 * map; a picture with other contents (its Qt cache key differs) starts the cache afresh.
 */
class TFillAreaCache {
public:
    /** Starts a drawing on the picture: the areas found on another picture are dropped. */
    void Begin(const QImage& picture);
    /**
     * The runs the fill from (x, y) reaches on the picture, found on it the first time. Valid
     * while no black has been painted since Begin: only black changes where fills stop.
     */
    const std::vector<TFillRun>& Runs(const QImage& picture, int x, int y);

private:
    qint64 pictureKey_ = 0;
    std::unordered_map<std::uint64_t, std::vector<TFillRun>> runs_;
};

/** The map drawer; `state` (not owned) stands for the main window it reads. */
class main_map {
public:
    explicit main_map(const TMainScreenState* state = nullptr) : mainWindow(state) {}

    const TMainScreenState* mainWindow;
    /** Toggled by the Hare-Niemeyer button and kept in saved games; no drawing reads it. */
    int hareNiemeyer = 0;
    /** Toggled by the two-party preference handler and kept in saved games; no drawing reads it. */
    int twoParty = 0;
    int thirdFlag = 0;

    /** Floods the regions of the bitmap (a fresh copy of the base map). */
    void FillRegions(TBitmap& bitmap, TGameXml& game, TViewingMode viewingMode, TPollData* poll,
                     TPollView pollView) const;
    /**
     * The overlays, in their fixed order. helpText is the hover text of the control under the
     * mouse; a view button counts as hovered when it equals that button's hint.
     */
    void DrawOverlays(TBitmap& bitmap, TPoliticalUnit* selectedRegion, TGameXml& game, const std::string& helpText,
                      const std::string& fsHint, const std::string& adHint, const std::string& targetedHint,
                      const std::string& momentumHint, const std::string& ballotHint, bool showPercentages,
                      TViewingMode viewingMode, int firstRow, bool drawCrusaders) const;
    /** Both steps with what the state holds. */
    void DrawMap(TBitmap& bitmap, const TMainScreenState& state, bool drawCrusaders = true) const;

    /** How one region is flooded. */
    TRegionFill RegionFill(TPoliticalUnit* region, TGameXml& game, TViewingMode viewingMode, TPollData* poll,
                           TPollView pollView) const;
    /** Every seat's general race is off-year; a region that is one seat is judged by its own race. */
    static bool IsOffYear(const TPoliticalUnit* region);
    /** The normal viewing mode with no view button hovered. */
    static bool IsPlainView(TViewingMode viewingMode, const std::string& helpText,
                            const std::vector<std::string>& hints);

private:
    struct TOverlayContext;

    /** Where each region's fills reach on the base map, kept from redraw to redraw. */
    mutable TFillAreaCache fillAreas_;

    void DrawRoutes(TCanvas& canvas, TGameXml& game) const;
    static void DrawRouteSegment(TCanvas& canvas, const TPoliticalUnit* from, const TPoliticalUnit* to);
    static void DrawSelectedMarker(TCanvas& canvas, const TPoliticalUnit* selected);
    void DrawRegionLabels(TCanvas& canvas, const TPoliticalUnit* selected, TGameXml& game, bool showPercentages) const;
    void DrawCandidateIcons(TBitmap& bitmap, TGameXml& game) const;
    void DrawCrusaderIcons(TBitmap& bitmap, TGameXml& game) const;
    void DrawBallotMarks(TCanvas& canvas, TGameXml& game) const;
    void DrawAdBars(TCanvas& canvas, TGameXml& game, int firstRow) const;
    void DrawMomentumArrows(TCanvas& canvas, TGameXml& game, int firstRow) const;

    bool InPrimaries() const;
    TParty* DisplayedParty() const;
    TPlayer* DisplayedPlayer() const;
    /** Whether the player's candidate belongs to the party the screen shows (always in the general election). */
    bool ShowsPlayer(const TPlayer* player) const;
};

