/**
 * @file TadvertisingForm: the current player's ads that concern one political unit, four at a
 * time, each with its issue and person, result, power, budget, status and localisation, and the
 * buttons that run, place, halt and delete it; the info panel; and the new-ad panel where an ad
 * is designed (person, issue, type, budget level, insight, power) before production starts.
 */
#pragma once

#include <string>
#include <vector>

#include "user_interface/kit/screen_frame.h"

class TAdCampaign;
class TGameXml;
class TPlayer;
class TScreenOpener;
class TPoliticalUnit;
struct TMainScreenState;

class TadvertisingForm : public TScreenForm {
public:
    static constexpr int SlotCount = 4;

    enum Id : int {
        backgroundImage, Shape5, adShape0, adShape1, adShape2, adShape3, ViewAdsShape,
        // Slot labels, four of each kind in slot order.
        adStatusLabel0, SuccessLabel0 = adStatusLabel0 + SlotCount, broadcastBudgetLabel0 = SuccessLabel0 + SlotCount,
        powerLabel0 = broadcastBudgetLabel0 + SlotCount, issuePersonLabel0 = powerLabel0 + SlotCount,
        adType0 = issuePersonLabel0 + SlotCount, LocalizationLabel0 = adType0 + SlotCount,
        issueImage0 = LocalizationLabel0 + SlotCount, personImage0 = issueImage0 + SlotCount,
        PUNameLabel = personImage0 + SlotCount, adInfoLabel, adInfoProductionCostLabel, adInfoRunningCostPerPersonLabel,
        adInfoPowerSelectedPerRunningCostLabel, adInfoPowerPerRunningCostLabel, adBlurbLabel, helpLabel,
        // The new-ad panel's labels and picture places.
        daysToMakeLabel0, adProducingTypeLabel, productionBudgetLabel0, PowerLabel, ChanceHighlySuccessfulLabel,
        NewIssueFocusLabel, NewPlayerFocusLabel, AddInsightLabel, NewPULabel, newAdIssueImage, newAdPlayerImage,
        // The image buttons, in the order of their pictures and of the hit test.
        newAdButton, changeBudgetButton,
        runHaltButton0, whereButton0, deleteButton0, runHaltButton1, whereButton1, deleteButton1,
        runHaltButton2, whereButton2, deleteButton2, runHaltButton3, whereButton3, deleteButton3,
        changeAdTypeButton, AdUpButton, AdDownButton, createNowButton,
        adInfoButton0, adInfoButton1, adInfoButton2, adInfoButton3,
        ChangeIssueButton, ChangePlayerButton, ChangePUButton, InsightButton, ChangeAdButton, DoneButton, PowerButton,
        HaltButton0, HaltButton1, HaltButton2, HaltButton3, ControlCount
    };

    TadvertisingForm(QWidget* owner, TMainScreenState& state, TScreenOpener& opener);
    ~TadvertisingForm() override;

    /** Set by the opener before showing; the nation when none is set. */
    TPoliticalUnit* viewedUnit = nullptr;

    // The slots' buttons, by slot.
    void runningLabel0Click(int slot);
    void whereAdBroadcastLabel0Click(int slot);
    void deleteLabel0Click(int slot);
    void HaltButton0Click(int slot);
    void adInfoButtonClick(int slot);
    void AdUpButtonClick();
    void AdDownButtonClick();
    void ChangePUButtonClick();
    void ChangeAdButtonClick();
    void DoneButtonClick();
    // The new-ad panel.
    void newAdButtonClick();
    void createNowButtonClick();
    void changeBudgetButtonClick();
    void changeAdTypeButtonClick();
    void ChangeIssueButtonClick();
    void ChangePlayerButtonClick();
    void InsightButtonClick();
    void PowerButtonClick();

    // What the screen shows, for its checks.
    const std::vector<TAdCampaign*>& ShownAds() const { return shownAds_; }
    TAdCampaign* DesignedAd() const { return designedAd_; }
    int FirstAd() const { return firstAd_; }
    int InfoSlot() const { return infoSlot_; }
    std::string Text(int id) const { return Control(id).Caption(); }
    TColor TextColour(int id) const { return Control(id).Font.Color; }
    bool IsOn(int id) const { return !Control(id).ShowHint; }

protected:
    void ReadScreen() override;
    void DrawContent(TCanvas& canvas) override;

private:
    void ShowChanges() override;
    void UpdateTexts();
    void UpdatePaging();
    void ShowNewAdPanel();
    void ShowAdSlots();
    void ShowAdCosts();
    void CollectShownAds();
    void CreateAd();
    /** Shows another unit; a design in progress goes into production. */
    void ViewUnit(TPoliticalUnit* unit);
    /** The ad of a slot, none when the slot is empty. */
    TAdCampaign* SlotAd(int slot) const;
    void DrawIssueIcon(TCanvas& canvas, const TAdCampaign& ad, int id) const;
    void DrawPerson(const TAdCampaign& ad, int id);

    TMainScreenState& state_;
    TScreenOpener& opener_;
    TGameXml* game_ = nullptr;
    TPlayer* player_ = nullptr;
    std::vector<TAdCampaign*> shownAds_;
    int firstAd_ = 0;
    /** -1 nothing, -2 the designed ad's type, 0..3 the production cost of that slot's ad. */
    int infoSlot_ = -1;
    TAdCampaign* designedAd_ = nullptr;
};
