/** @file The main window on the first turn of a new game of the context's scenario, and the options window over it. */
#include "user_interface/main_window/main_window_screens.h"

#include <memory>

#include <QObject>

#include "data/game/scenario_data.h"
#include "user_interface/main_window/main_form.h"
#include "user_interface/main_window/options_form.h"

namespace {

/** The registry's main window opens no screen of its own. */
class TQuietScreens : public TScreenFactory {
public:
    using TScreenFactory::TScreenFactory;
    bool HasStartScreen() const override { return false; }
    void RunIntro() override {}
    TStartScreenResult RunStartScreen() override { return {}; }
    void OpenTurnSummary(QWidget*, TMainScreenState&, TScreenOpener&) override {}
};

struct TReviewMain : QObject {
    std::unique_ptr<TmainForm> main;
    std::unique_ptr<ToptionsForm> options;
};

/**
 * A new game of the scenario with its first party played by a person, on that player's screen.
 * The turn's first questions are left out: the screen is what is checked.
 */
std::shared_ptr<TReviewMain> OpenMainWindow(const TScreenContext& context)
{
    auto review = std::make_shared<TReviewMain>();
    review->main = std::make_unique<TmainForm>();
    TmainForm& main = *review->main;
    main.UseScreens(std::make_unique<TQuietScreens>(main));
    TStartScreenResult start = StartScenarioFolder(context.scenarioFolder, 1);
    if (!main.FormCreate() || start.choice != TSetupChoice::NewGame || !main.ShowNewGame(start)) review->main.reset();
    return review;
}

}  // namespace

std::vector<TScreenEntry> MainWindowScreens()
{
    return {
        {"main_window",
         [](const TScreenContext& context) {
             auto review = OpenMainWindow(context);
             if (!review->main) return TBuiltScreen{};
             return TBuiltScreen{review, review->main.get()};
         }},
        {"options",
         [](const TScreenContext& context) {
             auto review = OpenMainWindow(context);
             if (!review->main) return TBuiltScreen{};
             review->options = std::make_unique<ToptionsForm>(review->main.get(), review->main.get());
             review->options->Show();
             return TBuiltScreen{review, review->options.get()};
         }},
    };
}
