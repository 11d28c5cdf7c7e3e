/**
 * @file The scenario selection: the scenario, who plays each party (a person, the computer or
 * nobody), the options, the computer difficulty and the time per turn; OK hands the scenario on
 * to the leader selection.
 */
#pragma once

#include <memory>
#include <string>

#include "data/entities/codes.h"
#include "platform/string_list.h"
#include "platform/ui/image_list.h"
#include "platform/ui/timer.h"
#include "user_interface/kit/screen_frame.h"
#include "user_interface/kit/setup_choice.h"

class TScenarioData;
class TScreenOpener;
class TselectPlayerForm;
class TXmlNode;

/** Seconds per turn after the "more time" button: 0 (untimed) follows 3600. */
int MoreTimePerTurn(int seconds);
/** Seconds per turn after the "less time" button: 3600 follows untimed. */
int LessTimePerTurn(int seconds);
/** "mm:ss", or "Off" for an untimed game. */
std::string TimePerTurnText(int seconds);

/** The graphics folder a scenario's "background_images" names, or the default one. */
std::string BackgroundImagesFolder(const std::string& backgroundImages);

/**
 * Every game begins with the general election: the primaries switch, its labels and the
 * primaries paging stay off, and the leader selection is never told of primaries.
 */
inline constexpr bool PrimariesReachable = false;

/** 740 by 600, side tabs; ends with a TSelectionResult: the leaders are chosen, or back to the start screen. */
class TselectScenarioForm : public TScreenForm {
public:
    /** The controls, as the screen's table names them. */
    enum TControlId : int {
        backgroundImage, scenarioImage, OptionsShape, scenarioNameLabel, scenarioBlurbLabel,
        partyNameLabel0, partyNameLabel1, partyNameLabel2, partyNameLabel3, SelectedPartyLabel,
        computerDifficultyLevelLabel, ComputerLabel, helpLabel, TimedGameLabel, TimePerTurnLabel,
        ChangeScenarioLabel, SpiesLabel, SpiesOnOffLabel, FogOfWarLabel, FogOfWarOnOffLabel, PrimariesLabel,
        PrimariesOnOffLabel, playerTypeLabel0, playerTypeLabel1, playerTypeLabel2, playerTypeLabel3,
        loadScenarioButton, okButton, cancelButton, PrimariesButton, economyButton, spiesButton, fogOfWarButton,
        dynamismButton, playerTypeButton0, playerTypeButton1, playerTypeButton2, playerTypeButton3,
        previousPartyButton, nextPartyButton, computerDifficultyEasyButton, computerDifficultyMediumButton,
        computerDifficultyHardButton, omniscientButton, previousPartyPrimariesButton, nextPartyPrimariesButton,
        LeaderInfoButton0, LeaderInfoButton1, LeaderInfoButton2, LeaderInfoButton3, MoreTimeButton,
        LessTimeButton, TimerButton, DoneButton, ControlCount
    };

    /** The opener shows the leader selection; it is not owned and must outlive the screen. */
    TselectScenarioForm(QWidget* owner, TScreenOpener& opener);
    ~TselectScenarioForm() override;

    // Handlers.
    void loadScenarioButtonClick();
    void previousPartyButtonClick();
    void nextPartyButtonClick();
    void playerTypeButtonClick(int slot);
    void cancelButtonClick();
    void scenarioBlurbTimerTimer();
    void spiesButtonClick();
    void fogOfWarButtonClick();
    void computerDifficultyHardButtonClick();
    void TimerButtonClick();
    void MoreTimeButtonClick();
    void LessTimeButtonClick();
    void okButtonClick();
    void writeGameOptions();

    /** The leader selection, handed this screen's players, folder and documents (not shown). */
    TselectPlayerForm& PrepareLeaderSelection();

    /** Selects the current folder's scenario; false (reported) when it cannot be read. */
    bool selectCurrentScenario();

    // What the screen holds.
    const std::string& ScenarioFolder() const { return folder_; }
    void SetScenarioFolder(const std::string& folder) { folder_ = folder; }
    TScenarioData* Scenario() const { return scenario_.get(); }
    /** Hands the document set over (to the new game); the screen forgets it. */
    std::unique_ptr<TScenarioData> TakeScenario();
    /** The graphics folder of the chosen scenario (relative to the program's folder, ending with "/"). */
    const std::string& GraphicsFolder() const { return graphicsFolder_; }
    const TStringList& ScenarioFolders() const { return folders_; }
    int Humans() const { return humans_; }
    int Computers() const { return computers_; }
    int PartiesInPlay() const { return partiesInPlay_; }
    int FirstSlot() const { return firstSlot_; }
    TDifficulty Difficulty() const { return difficulty_; }
    int SecondsPerTurn() const { return seconds_; }
    int Spies() const { return spies_; }
    bool BlurbTyping() const { return blurbTimer_.Enabled(); }
    const TLabel& LabelAt(TControlId id) const { return LabelOf(id); }
    bool IsSwitchedOn(TControlId id) const { return !Control(id).ShowHint; }
    TControl& ControlAt(TControlId id) const { return Control(id); }

protected:
    void FormShow() override;
    void FormKeyPress(char& key) override;
    void DrawContent(TCanvas& canvas) override;

private:
    void buildScenarioList();
    void loadScenario();
    void setGraphicsFolder();
    void resetPlayers();
    void setDefaultPartyPlayers();
    void loadPartyPictures();
    void updatePagingButtons();
    void updateLabels();
    void updateDifficultyDisplay();
    void updateOptionWords();
    void updateTimeDisplay();
    void cyclePlayerType(int slot);
    void cycleComputerDifficulty();
    /** The button that stands for the difficulty. */
    static TControlId DifficultyButton(TDifficulty difficulty);
    TXmlNode* partyAt(int index) const;
    std::vector<TXmlNode*> parties() const;
    void finish(TSelectionResult result);

    TScreenOpener& opener_;

    std::string name_, primariesIntroduction_, generalIntroduction_, backgroundImages_;
    int humans_ = 0, computers_ = 0, partiesInPlay_ = 0;
    TStringList folders_, names_;
    TStringList slotNames_, slotPictures_;
    int firstSlot_ = 0;
    TImageList partyPictures_{101, 101};
    TImageList typeIcons_{137, 32};
    bool primaries_ = false;
    int blurbCount_ = 0;
    int seconds_ = 0;
    TDifficulty difficulty_ = TDifficulty::Medium;
    int economy_ = 1, spies_ = 1, fogOfWar_ = 1, dynamism_ = 0, omniscient_ = 0, primariesOn_ = 0;
    std::string folder_;
    std::string graphicsFolder_;
    std::unique_ptr<TScenarioData> scenario_;
    std::unique_ptr<TselectPlayerForm> leaderSelection_;
    TTimer blurbTimer_;
};
