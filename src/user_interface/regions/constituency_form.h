/**
 * @file TConstituencyForm: one leaf region from the current player's side — the poll rows of
 * the parties (or of the party's candidates in the primaries view) with change, momentum,
 * targeting, strength, footsoldiers, ads and platform distance; the player's regional work with
 * its buttons; research, scandals, high-score bonuses and a tracking-poll graph; and the walk
 * through a list of regions.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/ui/bitmap.h"
#include "user_interface/kit/screen_frame.h"

class TGameXml;
class TLeader;
class TOnBallot;
class TParty;
class TPlayer;
class TPoliticalUnit;
class TScreenOpener;
struct TMainScreenState;

/** One row of the region's table: its texts and colours by column. */
struct TRegionRow {
    enum Column { Name, Share, Change, Momentum, Targeted, Ground, Ads, Platform, ColumnCount };
    std::array<std::string, ColumnCount> text{};
    std::array<TColor, ColumnCount> colour{};
    /** Stars drawn (n) and how many of them are filled (k); 0 and 0 for an empty row. */
    int stars = 0;
    int filledStars = 0;
};

class TConstituencyForm : public TScreenForm {
public:
    enum Id : int {
        backgroundImage, candidateBackgroundShape0, candidateBackgroundShape1, candidateBackgroundShape2,
        candidateBackgroundShape3, candidateBackgroundShape4, GraphShape, ChildNameLabel,
        PercentageAheadOrBehindLabel, SeatIdxLabel, InfoLabel, WhoGainsLabel, InsightLabel, ScandalLabel,
        LocalScandalsLabel, HighscoreBonusesLabel, HighscorePenaltiesLabel, PositionsLabel, helpLabel, ColourLabel,
        ChildCandidateStrength0, ChildCandidateStrength1, ChildCandidateStrength2, ChildCandidateStrength3,
        // The image buttons, in the order of their pictures and of the hit test.
        targetedButton, closestButton, alphabetizedButton, TargetingDeactivatedButton, TargetingButton,
        TargetingCancelButton, OrgStrengthButton, OrgStrengthCancelButton, GroundDeactivatedButton, GroundButton,
        GroundCancelButton, PollingDeactivatedButton, PollingButton, PollingCancelButton, BallotButton,
        BallotCancelButton, WatchlistButton, barnstormingButton0, ChildrenPUsListingModeButton, WestmereButton,
        upButton0, downButton0, regionFlagButton, PreviousButton, NextButton, PreviousOffButton, NextOffButton,
        PollingTitleButton, TargetingTitleButton, WatchlistTitleButton, MomentumTitleButton, StrengthTitleButton,
        FundTitleButton, GroundTitleButton, FundDeactivatedButton, DoneButton, PlatformTitleButton, PlatformButton,
        MomentumButton, AdsButton, AdsTitleButton, ResearchButton, EndorsersButton, SpinScandalButton, ControlCount
    };

    TConstituencyForm(QWidget* owner, TMainScreenState& state, TScreenOpener& opener);

    // Set by the opener before showing.
    TPoliticalUnit* parentRegion = nullptr;
    TPoliticalUnit* region = nullptr;
    /** The regions to walk in the opener's order (not owned); none walks the parent's sub-units. */
    const std::vector<TPoliticalUnit*>* givenRegionList = nullptr;

    void PreviousButtonClick() { StepRegion(false); }
    void NextButtonClick() { StepRegion(true); }
    void upButton0Click();
    void downButton0Click();
    void WestmereButtonClick();
    void PlatformButtonClick();
    void MomentumButtonClick();
    void AdsButtonClick();
    void EndorsersButtonClick();
    void ResearchButtonClick();
    void DoneButtonClick();
    void TargetingButtonClick();
    void TargetingCancelButtonClick();
    void OrgStrengthButtonClick();
    void OrgStrengthCancelButtonClick();
    void GroundButtonClick();
    void GroundCancelButtonClick();
    void PollingButtonClick();
    void PollingCancelButtonClick();
    void BallotButtonClick();
    void BallotCancelButtonClick();
    void SpinScandalButtonClick();

    void StepRegion(bool forwards);
    /** Reads the shown region into the screen's fields and labels. */
    void RefreshRegion();

    // What the screen shows, for its checks.
    const std::vector<TPoliticalUnit*>& RegionList() const { return regionList_; }
    TPoliticalUnit* ShownRegion() const { return shown_; }
    const std::array<TRegionRow, 5>& Rows() const { return rows_; }
    std::string Text(int id) const { return Control(id).Caption(); }
    bool IsOn(int id) const { return !Control(id).ShowHint; }
    int FirstRow() const { return firstRow_; }
    /** The captions drawn over and under the action buttons, by button. */
    const std::vector<std::pair<int, std::string>>& CaptionsAbove() const { return captionsAbove_; }

protected:
    void ReadScreen() override;
    void DrawContent(TCanvas& canvas) override;

private:
    void ShowChanges() override;
    void BuildRows();
    void FillLines();
    void FillResearch();
    void SetButtonStates();
    void BuildCaptions();
    void DrawGraph(TCanvas& canvas);
    TOnBallot* BallotWorkEntry() const;
    TOnBallot* RowEntry(int index) const;

    TMainScreenState& state_;
    TScreenOpener& opener_;
    TGameXml* game_ = nullptr;
    TPlayer* player_ = nullptr;
    TParty* party_ = nullptr;
    bool primariesView_ = false;
    std::vector<TPoliticalUnit*> regionList_;
    int regionIndex_ = 0;
    TPoliticalUnit* shown_ = nullptr;
    TOnBallot* entry_ = nullptr;
    /** The parties (general view) or the party's leaders (primaries view), highest share first. */
    std::vector<void*> rowSource_;
    int firstRow_ = 0;
    std::array<TRegionRow, 5> rows_{};
    std::vector<std::pair<int, std::string>> captionsAbove_;
    std::vector<std::pair<int, std::string>> captionsBelow_;
    TBitmap strengthIcons_;
    TBitmap graphBackground_;
};
