/**
 * @file The whole way from the start screen to a new game of the shipped scenario, through the
 * real modal screens: the documents the screens write are the ones the game is made from.
 */
#include <functional>

#include <QApplication>
#include <QTimer>

#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "data/game/scenario_data.h"
#include "platform/files.h"
#include "setup_fixture.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/null_screen_opener.h"
#include "user_interface/setup/select_player_form.h"
#include "user_interface/setup/select_scenario_form.h"
#include "user_interface/setup/setup_flow.h"
#include "user_interface/setup/start_form.h"

namespace {

/** Runs the action once the modal window on top is a T (polling, as a person would wait for it). */
template <typename T>
void WhenShown(std::function<void(T&)> action)
{
    QTimer::singleShot(10, [action] {
        if (auto* shown = dynamic_cast<T*>(QApplication::activeModalWidget())) {
            action(*shown);
        } else {
            WhenShown<T>(action);
        }
    });
}

/** Sets up two people and one computer on the shipped scenario and clicks through the leaders. */
class TClickingOpener : public TNullScreenOpener {
public:
    TSelectionResult OpenScenarioSelection(TselectScenarioForm& form) override
    {
        ++selections;
        form.SetScenarioFolder(std::string(HUSTINGS_PROGRAM_DIR) + "/scenarios/Solvenna");
        WhenShown<TselectScenarioForm>([this](TselectScenarioForm& shown) {
            if (selections == 1) {
                shown.cancelButtonClick();  // back to the start screen first
                return;
            }
            shown.playerTypeButtonClick(1);  // computer -> off
            shown.playerTypeButtonClick(1);  // off -> human
            shown.playerTypeButtonClick(3);  // computer -> off
            shown.computerDifficultyHardButtonClick();
            WhenShown<TselectPlayerForm>([](TselectPlayerForm& leaders) {
                while (leaders.ModalResult() == 0) leaders.okButtonClick();
            });
            shown.okButtonClick();
        });
        return static_cast<TSelectionResult>(form.ShowModal());
    }
    TSelectionResult OpenLeaderSelection(TselectPlayerForm& leaders) override
    {
        return static_cast<TSelectionResult>(leaders.ShowModal());
    }
    int selections = 0;
};

class SetupFlowTest : public SetupTest {};

}  // namespace

TEST_F(SetupFlowTest, StartScreenToANewGameWithTwoPeopleAndOneComputer)
{
    TMainScreenState state;
    TClickingOpener opener;
    // Space on the start screen twice: the first selection is cancelled, the second set up.
    std::function<void(TstartForm&)> pressSpace = [&](TstartForm& start) {
        start.KeyPress(' ');
        if (start.ModalResult() == 0) WhenShown<TstartForm>(pressSpace);
    };
    WhenShown<TstartForm>(pressSpace);
    TStartScreenResult outcome = RunSetupFlow(state, opener);
    ASSERT_EQ(outcome.choice, TSetupChoice::NewGame);
    std::unique_ptr<TGameXml> made = CreateGameFromScenario(std::move(outcome.scenario));
    ASSERT_NE(made, nullptr) << (messages->messages.empty() ? "" : messages->messages[0].text);
    EXPECT_EQ(opener.selections, 2);
    TGameXml& game = *made;
    ASSERT_EQ(game.GetPlayerCount(), 3);
    int people = 0;
    for (int i = 0; i < game.GetPlayerCount(); ++i) people += game.getPlayer(i)->controller == TController::Human ? 1 : 0;
    EXPECT_EQ(people, 2);
    EXPECT_EQ(game.settings.computerDifficulty, TDifficulty::Hard);
    EXPECT_TRUE(game.settings.spiesOn);
    EXPECT_EQ(outcome.scenarioGraphicsFolder, ProgramFolder() + "graphics/scenario-specific/Solvenna/");
    EXPECT_TRUE(outcome.scenarioFolder.ends_with("/scenarios/Solvenna/")) << outcome.scenarioFolder;
}
