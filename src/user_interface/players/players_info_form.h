/**
 * @file TplayersInfoForm: the sheet of one player in play — its leader (or vice-leader) with
 * the person's attributes or the campaign's strengths, money, command points and energy, the
 * relations table, the current player's spies on it, the party goal and the score — browsed
 * player by player. The current player raises strengths here, places spies on rivals and picks
 * its vice-leader; the charges of that choice go back to the main window.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/players_work.h"
#include "user_interface/kit/screen_frame.h"

struct TMainScreenState;
class TGameXml;
class TLeader;
class TParty;
class TPlayer;
class TPoliticalUnit;
class TScreenOpener;
class TViceLeader;

class TplayersInfoForm : public TScreenForm {
public:
    static constexpr int Strengths = CampaignStrengthCount;
    static constexpr int Attributes = 7;
    static constexpr int RelationRows = 4;
    static constexpr int SpyRows = 3;
    enum Id : int {
        backgroundImage, candidateImage, sheetBorder, relationsPanel,
        NameLabel, LocationLabel, HomeLabel, PartyLabel, IncumbentLabel, PlatformLabel, PlayerKindLabel,
        FundsLabel, FundsChangeLabel, FundsRaisedLabel, FundsRaisedChangeLabel, EnergyLabel, ScoreLabel, CPsLabel,
        MoraleLabel, GoalLabel1, GoalLabel2, RelationsTitleLabel, SpyHelpLabel, helpLabel,
        CommandStrengthLabel,
        CorruptionLabel = CommandStrengthLabel + Strengths,
        LeadershipLabel,
        relationName0 = LeadershipLabel + Attributes,
        relationValue0 = relationName0 + RelationRows,
        relationText0 = relationValue0 + RelationRows,
        relationLast0 = relationText0 + RelationRows,
        spyRow0 = relationLast0 + RelationRows,
        // The image buttons, in the order of their pictures and of the hit test.
        PreviousPartyOrLeaderButton = spyRow0 + SpyRows,
        NextPartyOrLeaderButton, createSpyButton, RelationsUpButton, RelationsDownButton, ChangeViceLeaderButton,
        PreviousPartyRelationsButton, NextPartyRelationsButton, DoneButton,
        CommandStrengthButton,
        CorruptionButton = CommandStrengthButton + Strengths,
        CommandStrengthCancelButton,
        fundsButton = CommandStrengthCancelButton + Strengths,
        EPsButton, HumanButton, ComputerButton, HighscoreButton, CPsButton, FundsRaisedButton, PlatformButton,
        LeadershipButton,
        ToggleButton = LeadershipButton + Attributes,
        ViceLeaderPUBonusesButton,
        ControlCount
    };

    /** Not owned: the main window's record and the opener of the platform screen. */
    TplayersInfoForm(QWidget* owner, TMainScreenState& state, TScreenOpener& opener);

    /** The scenario's folder (set by the opener); its screen pictures come from the state. */
    std::string scenarioFolder;

    // Results for the main window, read after the screen closed.
    int pipsToCharge = 0;
    int energyToDeduct = 0;

    void PreviousPartyOrLeaderButtonClick() { Browse(false); }
    void NextPartyOrLeaderButtonClick() { Browse(true); }
    void ToggleButtonClick();
    void RelationsUpButtonClick();
    void RelationsDownButtonClick();
    void previousPartyRelationsTableImageClick() { StepRelationsParty(-1); }
    void nextPartyRelationsTableImageClick() { StepRelationsParty(+1); }
    void PlatformButtonClick();
    void HighscoreButtonClick();
    void ViceLeaderPUBonusesButtonClick();
    void CPsButtonClick() {}
    void DoneButtonClick();
    /** The upgrade and cancel buttons of one strength (0 command .. 7 ground). */
    void StrengthButtonClick(int strength);
    void StrengthCancelButtonClick(int strength);
    void createSpyButtonClick();
    void ChangeViceLeaderButtonClick();

    void refreshPlayerInfo();

    // What the sheet shows, for its checks.
    std::string Text(int id) const { return Control(id).Caption(); }
    TColor TextColour(int id) const { return Control(id).Font.Color; }
    bool IsOn(int id) const { return !Control(id).ShowHint; }
    const TControl& ControlAt(int id) const { return Control(id); }
    TLeader* ViewedLeader() const { return viewedLeader_; }
    bool ViceLeaderView() const { return viceLeaderView_; }
    int RelationsFirstRow() const { return relationsFirstRow_; }

protected:
    void ReadScreen() override;
    void DrawContent(TCanvas& canvas) override;

private:
    void ShowChanges() override;
    void Browse(bool forwards);
    void StepRelationsParty(int step);
    void FollowViewedLeader();
    void FillSheet();
    void FillCommonLines();
    void FillAttributeLines();
    void FillCampaignLines();
    void FillRelations();
    void FillSpies();
    void SwitchViews();
    void RenewPicture();
    bool InPrimariesGame() const;

    TMainScreenState& state_;
    TScreenOpener& opener_;
    TGameXml* game_ = nullptr;
    TPlayer* current_ = nullptr;
    TLeader* viewedLeader_ = nullptr;
    TParty* viewedParty_ = nullptr;
    TPlayer* viewedPlayer_ = nullptr;
    TViceLeader* viewedVice_ = nullptr;
    const TViceLeader* viceAtOpening_ = nullptr;
    int viceCostAtOpening_ = 0;
    int relationsPartyIndex_ = 0;
    int relationsFirstRow_ = 0;
    bool viceLeaderView_ = false;
    bool firstViceHintPending_ = true;
    bool attributeView_ = true;
    bool primariesMode_ = false;
    /** The levels the meters under the lines show, by line id. */
    std::vector<std::pair<int, int>> meters_;
};
