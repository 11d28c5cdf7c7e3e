/** @file The scenario selection's options column, the difficulty, the time per turn and OK. */
#include "data/game/scenario_data.h"
#include "data/game/xml_dom.h"
#include "helpers/messages.h"
#include "user_interface/kit/screen_opener.h"
#include "user_interface/setup/select_player_form.h"
#include "user_interface/setup/select_scenario_form.h"
#include "user_interface/setup/setup_documents.h"

namespace {

/** Most players one game holds. */
constexpr int MaxPlayers = 64;

}  // namespace

// Flips the flag between 0 and 1 by subtracting it from 1, so it must hold one of those two
// values. The flip touches only this screen's state; the scenario document gets the value when
// writeGameOptions runs.
void TselectScenarioForm::spiesButtonClick()
{
    spies_ = 1 - spies_;
    updateLabels();
    ShowChanges();
}

void TselectScenarioForm::fogOfWarButtonClick()
{
    fogOfWar_ = 1 - fogOfWar_;
    updateLabels();
    ShowChanges();
}

void TselectScenarioForm::computerDifficultyHardButtonClick() { cycleComputerDifficulty(); }

void TselectScenarioForm::cycleComputerDifficulty()
{
    // With no computer player the difficulty stays as it is and only the message appears.
    if (computers_ < 1) {
        ShowMessageForm("Set a player to Computer type first.");
        return;
    }
    // The levels run in a ring, Easy, Medium, Hard and back to Easy. From the initial Medium, the
    // first press gives Hard and the second gives Easy.
    difficulty_ = difficulty_ == TDifficulty::Easy     ? TDifficulty::Medium
                  : difficulty_ == TDifficulty::Medium ? TDifficulty::Hard
                                                       : TDifficulty::Easy;
    // Looks up the button by the new level, so this has to follow the change above or the help
    // text would describe the previous difficulty.
    LabelOf(helpLabel).SetCaption(Control(DifficultyButton(difficulty_)).Hint);
    updateLabels();
    ShowChanges();
}

void TselectScenarioForm::TimerButtonClick()
{
    // Any running limit drops straight to 0, which means untimed. From 0 the click acts as the
    // "more time" button, so a limit that was switched off is not remembered.
    if (seconds_ > 0) {
        seconds_ = 0;
        updateLabels();
        ShowChanges();
    } else {
        MoreTimeButtonClick();
    }
}

void TselectScenarioForm::MoreTimeButtonClick()
{
    seconds_ = MoreTimePerTurn(seconds_);
    updateLabels();
    ShowChanges();
}

void TselectScenarioForm::LessTimeButtonClick()
{
    seconds_ = LessTimePerTurn(seconds_);
    updateLabels();
    ShowChanges();
}

void TselectScenarioForm::okButtonClick()
{
    blurbTimer_.SetEnabled(false);
    // Resumes the blurb stopped above, but only if there is a scenario, since the first check
    // refuses without one.
    auto refuse = [this](const std::string& text) {
        ShowMessageForm(text);
        blurbTimer_.SetEnabled(scenario_ != nullptr);
    };
    if (!scenario_) {
        refuse("No scenarios found.");
        return;
    }
    if (humans_ + computers_ > MaxPlayers) {
        refuse("Maximum number of players allowed is " + std::to_string(MaxPlayers) +
               ". Please turn some players to the 'off' state.");
        return;
    }
    if (partiesInPlay_ < 2) {
        refuse("You need at least two parties selected!");
        return;
    }
    if (humans_ + computers_ < 2) {
        refuse("You need at least two players selected!");
        return;
    }
    // Runs before the check for a human player, so the document already holds the options even
    // when that check refuses.
    writeGameOptions();
    if (humans_ == 0) {
        refuse("You need at least one human player selected!");
        return;
    }
    // Every leader of a party switched off says so, even one an earlier pass had chosen.
    for (TXmlNode* party : parties()) {
        // A party without a status element also counts as off here, because PartyStatus reports
        // "off" for it.
        if (PartyStatus(party) != "off") continue;
        for (TXmlNode* leader : PartyLeaders(party)) SetChildText(leader, "status", "off");
    }
    TselectPlayerForm& leaders = PrepareLeaderSelection();
    if (opener_.OpenLeaderSelection(leaders) == TSelectionResult::WentBack) {
        blurbTimer_.SetEnabled(true);
        return;
    }
    finish(TSelectionResult::Chosen);
}

TselectPlayerForm& TselectScenarioForm::PrepareLeaderSelection()
{
    // The form is created on first use and then kept, so each call refreshes its fields. The slot
    // lists and the scenario go over as plain pointers, and this screen keeps ownership of them.
    if (!leaderSelection_) leaderSelection_ = std::make_unique<TselectPlayerForm>(this);
    TselectPlayerForm& leaders = *leaderSelection_;
    leaders.playerCount = humans_ + computers_;
    leaders.slotNames = &slotNames_;
    leaders.slotPictures = &slotPictures_;
    leaders.primaries = PrimariesReachable && primaries_;
    leaders.folder = folder_;
    leaders.graphicsFolder = graphicsFolder_;
    leaders.scenario = scenario_.get();
    return leaders;
}

void TselectScenarioForm::writeGameOptions()
{
    TXmlNode* root = scenario_ ? scenario_->GetScenarioRoot() : nullptr;
    if (!root) return;
    const std::pair<const char*, int> options[] = {
        {"regionalism_on", 1},       {"primaries_on", primariesOn_}, {"economy_on", economy_},
        {"spies_on", spies_},         {"fogofwar_on", fogOfWar_},    {"dynamism_on", dynamism_},
        {"computer_difficulty", StoredValue(difficulty_)}, {"timed_game", seconds_},
    };
    // Overwrites an existing element or adds a missing one, so pressing OK again does not pile up
    // duplicates. An untimed game is stored as timed_game 0.
    for (const auto& [name, value] : options) SetChildText(root, name, std::to_string(value));
}
