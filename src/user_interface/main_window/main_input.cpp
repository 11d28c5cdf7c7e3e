/** @file The map's hit test, selection and second clicks, the viewing modes and the row arrows. */
#include "user_interface/main_window/main_input.h"

#include "data/entities/political_unit.h"
#include "platform/ui/flood_fill.h"
#include "user_interface/kit/map_drawer.h"
#include "user_interface/kit/main_screen_state.h"

// Turns mouse positions on the map picture into changes of the main screen's state. A click runs
// through HitTestMap, which looks for a region on the base map, and MapImageMouseUp, which stores
// the selection and repaints the picture. RedrawMap sends a made-up click down the same path, so
// selecting and drawing are done in one place. The remaining functions read or change single
// fields of the state, such as the viewing mode and the first row.
bool IsPointInMap(int x, int y)
{
    return x > MainMapRect.Left && x < MainMapRect.Right && y > MainMapRect.Top && y < MainMapRect.Bottom;
}

TPoliticalUnit* HitTestMap(const TBitmap& baseMap, TPoliticalUnit* root, int x, int y)
{
    if (!root || baseMap.Empty()) return nullptr;
    // The area a fill to the black borders would paint; a region is hit when that area holds one
    // of its fill positions.
    const TFillArea area = FindFillArea(baseMap.Image(), x, y, ToQRgb(clBlack), true);
    if (area.Empty()) return nullptr;
    for (const auto& region : root->subUnits)
        for (const TMapPoint& p : region->description->outline)
            if (p.x != -1 && area.Contains(p.x, p.y)) return region.get();
    return nullptr;
}

TMapClickResult MapImageMouseUp(TMainScreenState& state, const TBitmap& baseMap, TBitmap& mapPicture,
                                const main_map& drawer, int x, int y, bool byProgram)
{
    TMapClickResult result;
    TPoliticalUnit* root = state.Root();
    result.hit = HitTestMap(baseMap, root, x, y);
    if (result.hit) {
        // Compared before the selection is overwritten below; afterwards every hit would look like
        // a second click.
        result.secondClick = result.hit == state.selectedRegion && !byProgram;
        if (result.hit != state.selectedRegion) {
            state.selectedRegion = result.hit;
            state.regionChanged = true;
        }
        result.mapHint = MapHintRegion;
    } else {
        result.mapHint = MapHintNation;
        state.selectedRegion = root;
        state.regionChanged = true;
    }
    mapPicture = baseMap;
    drawer.DrawMap(mapPicture, state);
    if (result.secondClick) {
        const int subUnits = result.hit->GetSubUnitCount();
        if (subUnits == 1) result.screen = TMapScreen::Region;
        else if (subUnits > 1) result.screen = TMapScreen::Strategy;
    }
    return result;
}

TMapClickResult RedrawMap(TMainScreenState& state, const TBitmap& baseMap, TBitmap& mapPicture,
                          const main_map& drawer)
{
    TPoliticalUnit* root = state.Root();
    TMapPoint point{0, 0};
    if (state.selectedRegion && state.selectedRegion != root && state.selectedRegion->description)
        point = state.selectedRegion->description->GetMapPoint(0);
    // The point is taken before this reset. With the root selected, the region hit counts as new,
    // so it is selected again and regionChanged is set; a point that hits nothing leaves the root
    // selected.
    state.selectedRegion = root;
    return MapImageMouseUp(state, baseMap, mapPicture, drawer, point.x, point.y, true);
}

void ToggleViewingMode(TMainScreenState& state, TViewingMode mode)
{
    state.viewingMode = mode != TViewingMode::Normal && state.viewingMode == mode ? TViewingMode::Normal : mode;
}

bool HoversViewButton(const TMainScreenState& state, const std::string& helpText)
{
    // Ruled out first, as an empty text would match a hint that is itself empty.
    if (helpText.empty()) return false;
    for (const std::string* hint : {&state.fsButtonHint, &state.adButtonHint, &state.targetedButtonHint,
                                    &state.momentumButtonHint, &state.ballotButtonHint})
        if (*hint == helpText) return true;
    return false;
}

void ScrollPollRows(TMainScreenState& state, bool down)
{
    int& row = state.InPrimaries() ? state.firstCandidateRow : state.firstPartyRow;
    // A whole page of rows: from row 4, down gives 8 and up gives 0. The limits are not checked
    // here; MakeRowButtons works out which arrows may be clicked.
    row += down ? 4 : -4;
}
