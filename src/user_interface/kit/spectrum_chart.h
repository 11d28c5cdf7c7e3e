/**
 * @file The political-spectrum charts: candidates as arrowheads on a left-right (or weak-strong)
 * band shaded from one colour through white to another, with a white bar at a unit's centre and
 * an optional grey bar at a party's regional position. The small chart is centred on a bitmap
 * (the platform and players' screens), the large one in an area of a canvas (the spectrum
 * window). Both only read the model.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/colour.h"

class TBitmap;
class TCanvas;
class TGameXml;
class TIssue;
class TLeader;

/**
 * How a chart is drawn: a band `width` x `height` pixels of `steps` positions shaded from
 * `leftColour` through white to `rightColour`, the words under it (none when null) and the title
 * in `textColour`, arrowheads `arrowSize` pixels tall, the white bar at `centre` (none when it is
 * no number) and, when shown, the bar at the party's position.
 */
struct TSpectrumStyle {
    int width = 0;
    int height = 0;
    int steps = 0;
    const std::vector<std::string>* labels = nullptr;
    TColor textColour = 0;
    int arrowSize = 0;
    TColor leftColour = 0;
    TColor rightColour = 0;
    double centre = 0.0;
    bool partyBarShown = false;
    double partyPosition = 0.0;
    TColor partyColour = 0;
};

/** Where position p of an S-step scale lies on a band starting at x0 and W pixels wide. */
int SpectrumX(double p, int x0, int width, int steps);

/**
 * The small chart. With an issue entry each candidate stands at its plank for that issue (found
 * by the entry's name), with a grey arrowhead where the plank stood before this turn's moves;
 * without one at its overall position: weighted by the nation's profiles, or the plain mean of
 * its planks. Arrowheads take the medium colour of the candidate's party.
 */
void DrawSpectrumGraph(const TGameXml& game, TBitmap& bitmap, const TSpectrumStyle& style,
                       const std::vector<const TLeader*>& candidates, const TIssue* issue, bool weighted);

/**
 * The large chart, centred in the area (0, 0)-(areaWidth, areaHeight): the candidates' planks at
 * the scenario's issue of that index, or (index -1) the mean of their policy planks; arrowheads
 * at one position stand one above the other, in each candidate's own medium colour.
 */
void DrawSpectrumWindowGraph(const TGameXml& game, TCanvas& canvas, int areaWidth, int areaHeight,
                             const TSpectrumStyle& style, const std::vector<const TLeader*>& candidates,
                             int issueIndex);

/** The large chart's title for the overall view. */
inline constexpr const char* OverallSpectrumTitle = "Average of all issues (not including attribute issues)";
