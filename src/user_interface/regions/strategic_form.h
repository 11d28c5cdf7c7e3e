/**
 * @file TStrategicForm: the electoral-strategy table — a player's leaf regions under one region
 * as a paged table that sorts and filters by closeness, targeting, momentum, footsoldiers,
 * polling, platform and ads. A row opens the region screen; in pick mode a row is returned,
 * and in ad-targeting mode rows choose where an ad runs.
 */
#pragma once

#include <string>
#include <vector>

#include "user_interface/kit/screen_frame.h"
#include "user_interface/regions/region_lists.h"

class TAdCampaign;
class TGameXml;
class TPlayer;
class TPoliticalUnit;
class TScreenOpener;
struct TMainScreenState;

class TStrategicForm : public TScreenForm {
public:
    enum Id : int {
        backgroundImage, TableShape, CommitteeNameLabel, SeatsTargetedLabel, SeatsOnWatchlistLabel, CPsAvailableLabel,
        SeatIdxLabel, SelectedRegionsLabel, HelpLabel,
        // The image buttons, in the order of their pictures and of the hit test.
        SoonestButton, AlphabeticalButton, ClosestButton, TargetedButton, WatchlistButton, MomentumButton, GroundButton,
        PollingButton, PreviousButton, NextButton, PreviousOffButton, NextOffButton, TableButton, TargetedSummaryButton,
        WatchlistSummaryButton, CPsButton, ModeButton, DoneButton, PlatformButton, AdsButton, NextPlayerButton,
        PreviousPlayerButton, WestmereButton, SelectAllButton, SelectTargetedButton, ControlCount
    };
    static constexpr int PageSize = 20;
    static constexpr int RowHeight = 18;

    TStrategicForm(QWidget* owner, TMainScreenState& state, TScreenOpener& opener);

    // Set by the opener before showing.
    /** The region whose leaves are listed; the nation when none is set. */
    TPoliticalUnit* listedRegion = nullptr;
    bool pickMode = false;
    bool adTargetingMode = false;
    /** The ad being placed (not owned). */
    TAdCampaign* ad = nullptr;
    /** The regions chosen for the ad. */
    std::vector<TPoliticalUnit*> selectedRegions;
    /** The region a row click chose in pick mode; none otherwise. */
    TPoliticalUnit* pickedRegion = nullptr;

    void SortButtonClick(TStrategyOrder order);
    void AlphabeticalButtonClick() { SortButtonClick(soAlphabetical); }
    void ClosestButtonClick() { SortButtonClick(sortOrder_ == soClosest ? soClosestReversed : soClosest); }
    void TargetedButtonClick() { SortButtonClick(soTargeted); }
    void WatchlistButtonClick() { SortButtonClick(soWatchlist); }
    void MomentumButtonClick() { SortButtonClick(sortOrder_ == soMomentum ? soMomentumReversed : soMomentum); }
    void GroundButtonClick() { SortButtonClick(soGround); }
    void PollingButtonClick() { SortButtonClick(soPolling); }
    void PlatformButtonClick() { SortButtonClick(sortOrder_ == soPlatform ? soPlatformReversed : soPlatform); }
    void AdsButtonClick() { SortButtonClick(sortOrder_ == soAds ? soAdsReversed : soAds); }
    void SoonestButtonClick() { SortButtonClick(soSoonest); }
    void PreviousButtonClick() { Page(-PageSize); }
    void NextButtonClick() { Page(PageSize); }
    void PreviousPlayerButtonClick() { StepPlayer(false); }
    void NextPlayerButtonClick() { StepPlayer(true); }
    void WestmereButtonClick();
    void SelectTargetedButtonClick();
    void SelectAllButtonClick();
    void DoneButtonClick();
    /** A click on the table's row under (x, y): pick, select for the ad, or open the region screen. */
    void RowClick(int x, int y);

    TStrategyOrder SortOrder() const { return sortOrder_; }
    int FirstRow() const { return firstRow_; }
    TPlayer* ShownPlayer() const { return shownPlayer_; }
    const std::vector<TPoliticalUnit*>& RegionList() const { return regionList_; }
    std::string Text(int id) const { return Control(id).Caption(); }
    TColor TextColour(int id) const { return Control(id).Font.Color; }
    bool IsOn(int id) const { return !Control(id).ShowHint; }
    const TControl& ControlAt(int id) const { return Control(id); }
    /** The name cell of a listed region as the table writes it. */
    std::string NameText(TPoliticalUnit* region) const;

protected:
    void ReadScreen() override;
    void DrawContent(TCanvas& canvas) override;
    void FormMouseMove(TShiftState shift, int x, int y) override;
    void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void RebuildList();
    void UpdateLabels();
    void UpdateButtonStates();
    void Page(int rows);
    void StepPlayer(bool forwards);
    bool IsSelected(const TPoliticalUnit* region) const;
    void DrawRows(TCanvas& canvas);
    /** The cells of a row after its margin chip: lead, targeting, momentum, ground, polling, platform, ads. */
    void DrawCells(TCanvas& canvas, TPoliticalUnit* region, int y);
    void DrawPageIndicator(TCanvas& canvas);
    int RowAt(int x, int y) const;

    TMainScreenState& state_;
    TScreenOpener& opener_;
    TGameXml* game_ = nullptr;
    TPlayer* shownPlayer_ = nullptr;
    bool primaries_ = false;
    TStrategyOrder sortOrder_ = soClosest;
    std::vector<TPoliticalUnit*> regionList_;
    int firstRow_ = 0;
    int hoveredRow_ = -1;
};

/**
 * The advertising screen's way to choose where a localised ad runs: the table in ad-targeting
 * mode over the nation, starting from the regions where the ad runs; afterwards the ad runs in
 * exactly the regions chosen.
 */
void ChooseAdRegions(QWidget* owner, TMainScreenState& state, TScreenOpener& opener, TAdCampaign& ad);
