/**
 * @file The main screen's panels and map, composed onto the window's 800 by 600 back buffer:
 * the labels of the status panels and poll rows, the row frames, the seat bar, the tracking
 * graph, the portrait, the captions over the buttons, the step strip and the campaign map. The
 * window draws its picture buttons and frame; everything here can be drawn without it.
 */
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "helpers/number_list.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/map_drawer.h"
#include "user_interface/kit/portrait_plates.h"
#include "user_interface/main_window/main_input.h"
#include "user_interface/main_window/main_panels_polls.h"
#include "user_interface/main_window/main_panels_seats.h"

class TGameXml;
class TParty;

/** The main screen's labels, in the order they are drawn. */
enum TMainLabel : int {
    mlDate, mlDaysLeft, mlRegion, mlHowMuchAhead,
    mlName0, mlName1, mlName2, mlName3, mlNameUndecided,
    mlShare1, mlShare2, mlShare3, mlShare4, mlShareUndecided,
    mlChange1, mlChange2, mlChange3, mlChange4, mlChangeUndecided,
    mlLeaderName, mlViceLeaderName, mlCp, mlMoney, mlMoneyChange, mlEnergy,
    mlWhereLeader, mlWhereViceLeader, mlTargetingPoints, mlApplicationTitle, mlDisplayHelp,
    mlPartyName, mlHighscore, mlTimeRemaining, mlMomentumOrPercentages,
    mlCount
};

/** Where the panels' fixed parts lie. */
inline constexpr TRect PlayerInfoShapeRect{529, 38, 529 + 250, 38 + 144};
inline constexpr TRect PortraitRect{543, 76, 543 + 75, 76 + 87};
inline constexpr TRect RegionFlagRect{451, 44, 451 + 64, 44 + 40};

/** Where a caption over a button of the bottom strip is drawn: lifted clear of the strip's top line. */
TControl StripCaptionPlace(const TRect& button);

class TMainScreen {
public:
    /** The panels draw and change the main window's record (not owned). */
    explicit TMainScreen(TMainScreenState& shared);
    TMainScreen(const TMainScreen&) = delete;
    TMainScreen& operator=(const TMainScreen&) = delete;

    TMainScreenState& state;
    main_map drawer{&state};

    /** The scenario's map with its black borders, and the map as last drawn. */
    TBitmap baseMap;
    TBitmap mapPicture;
    /** The screen art under everything, and the art under the graph (both full-screen). */
    TBitmap background;
    TBitmap graphBackground;
    /** The cached panels, rebuilt after a change of region or party. */
    TBitmap seatsImage;
    TBitmap graphImage;
    TBitmap portrait;
    /** The selected region's picture, drawn last; empty when the window has none. */
    TBitmap regionFlag;
    TRect regionFlagRect = RegionFlagRect;

    std::array<bool, 13> stepVisited{};
    std::array<bool, 10> activityButtonActive{};
    /** Where the window's bottom buttons stand; the strip and the captions follow them. */
    TStepButtonRects stepButtonRects = DefaultStepButtonRects();
    TActivityButtonRects activityButtonRects = DefaultActivityButtonRects();
    /**
     * Draws the window's picture buttons; called after the panels' pictures and before their
     * labels and the captions over the buttons, so no button covers a caption.
     */
    std::function<void(TBitmap&)> drawButtons;
    std::string applicationTitle;
    std::string timeRemaining;
    bool timedGame = false;
    bool maximized = false;

    TNumberList<double> partiesByShare;
    TNumberList<double> candidatesByShare;
    TPollRows pollRows;
    /** The seat summary of the region line; counted again after a change of region or party. */
    std::string seatSummary;
    std::string moraleText;
    TColor moraleColour = 0xFFFFFF;
    std::string mapHint;

    /** Reads the screen art from the program's folder and the map from the scenario folder. */
    void LoadPictures(const std::string& scenarioFolder);
    /** The game's current player becomes the displayed one; the panels and map are rebuilt. */
    void SetUpPlayerScreen();
    /** Recomputes every panel; the cached ones only after a change of region or party. */
    void RefreshPanels();
    /** Composes the panels, captions, strip and map onto the back buffer (800 by 600). */
    void RenderMainScreen(TBitmap& backBuffer, bool withBackground = true) const;

    /** A click on the window at (x, y): on the map it selects, and a second click names a screen. */
    TMapClickResult ClickAt(int x, int y);
    /** Draws the map again keeping the selection. */
    void RedrawMap();
    /** The portrait of the campaigner the activity panel directs: the leader, the vice-leader or a crusader's plate. */
    void DrawOwnerPortrait();

    const TLabel& Label(TMainLabel which) const { return *labels_[static_cast<std::size_t>(which)]; }
    TLabel& Label(TMainLabel which) { return *labels_[static_cast<std::size_t>(which)]; }

private:
    void BuildLabels();
    void UpdateLabels();
    void DrawButtonCaptions(TBitmap& backBuffer) const;
    void DrawResearchCaption(TBitmap& backBuffer) const;

    /** The view settings the cached panels were drawn for; a change rebuilds them as a new region does. */
    struct TCachedView {
        std::optional<TPollView> pollMode;
        std::optional<TGraphMode> graphMode;
        bool completedPrimariesView = false;
        bool preferentialView = false;
        const TParty* displayedParty = nullptr;
        bool operator==(const TCachedView&) const = default;
    };
    TCachedView cachedView_;
    std::vector<std::unique_ptr<TLabel>> labels_;
    std::vector<std::unique_ptr<TShape>> rowFrames_;
};

/**
 * The six cancel buttons (barnstorm, policy speech, issue knowledge, debate preparation,
 * fundraiser, rally): each may be clicked while the activity panel shows the leader's or the
 * vice-leader's schedule holding an activity of its kind; never for the crusader.
 */
std::array<bool, 6> CancelButtonsActive(const TMainScreenState& state);
