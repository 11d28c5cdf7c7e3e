/** @file TelectionForm: election night's window, animating the count on its two timers. */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sinks.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/timer.h"
#include "user_interface/kit/screen_frame.h"

class TBanner;
class TElectionNight;
class TGameXml;
class TLeader;
class TPoliticalUnit;
class TScreenOpener;
struct TMainScreenState;
struct TNightResult;

/**
 * The map of regions coloured by their call, the selected unit's information and candidates,
 * four party panels, the clock and the banner. The count itself is the engine's; this window
 * keeps only the selection, the panel offset and its two switches.
 */
class TelectionForm : public TScreenForm {
public:
    enum TControlId : int {
        FastForwardImage, PauseImage, DisplayCallMessagesImage, BannerImage, MapImage, WestmereImage,
        PreviousCandidateTableButton, NextCandidateTableButton, PreviousPanelImage, NextPanelImage, continueImage,
        ControlCount
    };

    /**
     * The count of the record's game (there must be one); the record's graphics folder holds the
     * region pictures, the base map is a copy of the main window's map. Each player's result opens
     * through the opener.
     */
    TelectionForm(QWidget* owner, TMainScreenState& state, TScreenOpener& opener, const TBitmap& baseMap);
    ~TelectionForm() override;

    /** Starts the count, read from the game first when the window was not shown (its show handler calls it). */
    void InitElectionNight();
    void graphicalTimerTick();
    void BannerTimerTimer();
    void PauseImageClick();
    void FastForwardButtonClick();
    void SetFastForward(bool on);
    void continueImageClick();
    void MapImageMouseUp(int x, int y);
    void PreviousCandidateTableButtonClick();
    void NextCandidateTableButtonClick();
    void PreviousPanelImageClick();
    void NextPanelImageClick();
    void WestmereButtonClick();
    void DisplayCallMessagesButtonClick();
    /** Where the call-messages notice stands: under the map, over the right-hand party panels. */
    TMessagePlacement CallMessagesNoticePlace() const;

    /** Ticks the count to its end at once, without the timers (the messages still show). */
    void RunCountToEnd();

    /** The count, once the window is shown or the night started. */
    TElectionNight& Night() const { return *night_; }
    TBanner& Banner() const { return *banner_; }
    TTimer graphicalTimer;
    TTimer BannerTimer;
    TPoliticalUnit* SelectedUnit() const { return selected_; }
    /** The map, the region information and the panels drawn again from the count. */
    void RefreshDisplay() { Redraw(); }

    /**
     * Shows one player's result through the opener: the winner's message, then the high-score
     * table. Tests replace it.
     */
    std::function<void(const TNightResult&)> FinishElectionNight;

protected:
    /** Builds the count from the game, once. */
    void ReadScreen() override;
    void FormShow() override;
    void DrawContent(TCanvas& canvas) override;
    void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void doneImageClick() override { continueImageClick(); }

private:
    void DrawElectionMap();
    TColor RegionMapColour(TPoliticalUnit* region) const;
    void DrawRegionInfo(TCanvas& canvas);
    void DrawPartyPanels(TCanvas& canvas);
    void Redraw();
    void CallElection();
    void EndOfNight();
    bool IsLocalHumanGoverning() const;
    /** Both timers stopped while a message is open, then their intervals back. */
    void WithTimersPaused(const std::function<void()>& action);

    TMainScreenState& state_;
    TScreenOpener& opener_;
    TGameXml& game_;
    std::unique_ptr<TElectionNight> night_;
    std::unique_ptr<TBanner> banner_;
    TBitmap baseMap_;
    TBitmap map_;
    TBitmap fastForwardPicture_, pausePicture_, callMessagesPicture_, preferentialPicture_, continuePicture_,
        previousPicture_, nextPicture_;
    TPoliticalUnit* selected_ = nullptr;
    int selectedIndex_ = -1;
    int panelOffset_ = 0;
    bool callMessages_ = false;
    bool started_ = false;
    std::vector<TLeader*> regionCandidates_;
};
