/**
 * @file The leader selection: one playing party after another, its leader with the leader's
 * attributes or campaign strengths, another leader to pick, and the choice written into the
 * scenario's parties.xml in memory.
 */
#pragma once

#include <set>
#include <string>

#include "platform/string_list.h"
#include "platform/ui/timer.h"
#include "user_interface/kit/screen_frame.h"
#include "user_interface/kit/setup_choice.h"

class TScenarioData;
class TXmlNode;

/** 740 by 600, side tabs; ends with a TSelectionResult: chosen after the last playing party, or back from the first. */
class TselectPlayerForm : public TScreenForm {
public:
    enum TControlId : int {
        backgroundImage, partyImage, playerImage, partyNameLabel, candidateNameLabel, blurbLabel, GoalLabel,
        humanComputerLabel, fundsLabel, LeadershipLabel, IntegrityLabel, ExperienceLabel, IssueFamiliarityLabel,
        CharismaLabel, StaminaLabel, DebatingLabel, CommandStrengthLabel, StrategicStrengthLabel, AdsStrengthLabel,
        SpinStrengthLabel, FundraisingStrengthLabel, ResearchStrengthLabel, PollingStrengthLabel,
        GroundStrengthLabel, CorruptionLabel, ChangeLeaderLabel, ToggleLabel, ChangeViceLeaderLabel,
        ViceLeaderNameLabel, ViceLeaderInfoLabel, helpLabel,
        cancelButton, okButton, ChangeLeaderButton, ChangeViceLeaderButton, ViceLeaderDataButton,
        StrategicStrengthButton, CommandStrengthButton, AdsStrengthButton, SpinStrengthButton,
        FundraisingStrengthButton, ResearchStrengthButton, PollingStrengthButton, GroundStrengthButton,
        CorruptionButton, fundsButton, DoneButton, LeadershipButton, IntegrityButton, ExperienceButton,
        IssueFamiliarityButton, CharismaButton, StaminaButton, DebatingButton, ToggleButton, ControlCount
    };

    explicit TselectPlayerForm(QWidget* owner);

    // Handed over by the scenario selection before each showing.
    int playerCount = 0;
    const TStringList* slotNames = nullptr;
    const TStringList* slotPictures = nullptr;
    bool primaries = false;
    std::string folder;
    std::string graphicsFolder;
    /** Not owned. */
    TScenarioData* scenario = nullptr;

    // Handlers.
    void okButtonClick();
    void backButtonClick();
    void cancelButtonClick() { backButtonClick(); }
    void ChangeLeaderButtonClick();
    void ToggleButtonClick();
    void blurbTimerTimer();

    int CurrentParty() const { return currentParty_; }
    int ChosenLeader() const { return chosenLeader_; }
    bool InformationMode() const { return informationMode_; }
    bool BlurbTyping() const { return blurbTimer_.Enabled(); }
    int BlurbCount() const { return blurbCount_; }
    const TLabel& LabelAt(TControlId id) const { return LabelOf(id); }
    bool IsSwitchedOn(TControlId id) const { return !Control(id).ShowHint; }
    /** The meter level of a panel row's label. */
    int LevelOf(TControlId label) const;

protected:
    void FormShow() override;
    void FormKeyPress(char& key) override;
    void DrawContent(TCanvas& canvas) override;

private:
    void showCurrentParty();
    void finish(TSelectionResult result);
    void showPartyAndLeader();
    void findViceLeader();
    void switchPanels();
    void restartTyping();
    TXmlNode* party() const;
    std::vector<TXmlNode*> parties() const;
    /** A panel value as an integer; a text that is none is reported once and counts as 0. */
    int ReadLevel(const std::string& text, const std::string& field);

    int currentParty_ = 0;
    int chosenLeader_ = 0;
    std::string viceLeaderId_;
    TXmlNode* leaderNode_ = nullptr;
    TXmlNode* viceLeaderPool_ = nullptr;
    TXmlNode* viceLeaderNode_ = nullptr;
    int blurbCount_ = 0;
    bool informationMode_ = true;
    std::string currency_;
    int levels_[ControlCount] = {};
    std::set<std::string> reported_;
    TTimer blurbTimer_;
};
