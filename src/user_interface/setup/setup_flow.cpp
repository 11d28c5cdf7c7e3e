/** @file The way into a game. */
#include "user_interface/setup/setup_flow.h"

#include "data/game/scenario_data.h"
#include "platform/files.h"
#include "platform/sinks.h"
#include "user_interface/setup/select_scenario_form.h"
#include "user_interface/setup/start_form.h"

// Shows the start form modally and turns its modal result into the result for the caller. The form
// owns the scenario selection, so the folders and the scenario must be fetched before `start` goes
// out of scope. A loaded game hands back just the choice.
TStartScreenResult RunSetupFlow(TMainScreenState& state, TScreenOpener& opener, QWidget* owner)
{
    TStartScreenResult result;
    TstartForm start(owner, state, opener);
    switch (static_cast<TSetupChoice>(start.ShowModal())) {
    case TSetupChoice::NewGame: {
        TselectScenarioForm& selection = start.ScenarioSelection();
        result.choice = TSetupChoice::NewGame;
        result.scenarioGraphicsFolder = ProgramFolder() + selection.GraphicsFolder();
        // Taken before the folder is set, as the next statement asks the scenario first and the
        // selection when there is none.
        result.scenario = selection.TakeScenario();
        // The documents' own folder text ends with "/", as file names are appended to it.
        result.scenarioFolder = result.scenario ? result.scenario->Folder() : selection.ScenarioFolder();
        break;
    }
    case TSetupChoice::Loaded: result.choice = TSetupChoice::Loaded; break;
    case TSetupChoice::Quit: break;
    default: ReportInternalError("Unknown return value from StartForm"); break;
    }
    return result;
}
