/** @file The set-up screens' builders for the registry. */
#include "user_interface/setup/setup_screens.h"

#include "user_interface/kit/review_game.h"
#include "user_interface/setup/evolute_form.h"
#include "user_interface/setup/select_player_form.h"
#include "user_interface/setup/select_scenario_form.h"
#include "user_interface/setup/start_form.h"

namespace {

/** A scenario selection, and the review that keeps it and the opener that shows nothing. */
struct TShownSelection {
    std::shared_ptr<TReviewGame> review = std::make_shared<TReviewGame>();
    TselectScenarioForm* form = nullptr;
};

/** The scenario selection on the context's scenario, shown (not modally). */
TShownSelection ShownScenarioSelection(const TScreenContext& context)
{
    TShownSelection shown;
    auto form = std::make_unique<TselectScenarioForm>(nullptr, shown.review->opener);
    form->SetScenarioFolder(context.scenarioFolder);
    form->Show();
    shown.form = form.get();
    shown.review->screen = std::move(form);
    return shown;
}

}  // namespace

std::vector<TScreenEntry> SetupScreens()
{
    return {
        {"start",
         [](const TScreenContext&) {
             // Before any game: an empty record, and an opener that shows nothing.
             auto review = std::make_shared<TReviewGame>();
             auto form = std::make_unique<TstartForm>(nullptr, review->state, review->opener);
             form->Show();
             // Let the quotation rise into the strip so the picture shows it.
             for (int tick = 0; tick < 30; ++tick) form->scrollingTextTimerTimer();
             TstartForm* shown = form.get();
             review->screen = std::move(form);
             return TBuiltScreen{review, shown};
         }},
        {"select_scenario",
         [](const TScreenContext& context) {
             TShownSelection shown = ShownScenarioSelection(context);
             TselectScenarioForm& form = *shown.form;
             // The whole introduction, as it stands once typed out.
             for (int tick = 0; tick < 2000 && form.BlurbTyping(); ++tick) form.scenarioBlurbTimerTimer();
             return TBuiltScreen{shown.review, &form};
         }},
        {"select_player",
         [](const TScreenContext& context) {
             TShownSelection selection = ShownScenarioSelection(context);
             TselectPlayerForm& leaders = selection.form->PrepareLeaderSelection();
             leaders.Show();
             for (int tick = 0; tick < 2000 && leaders.BlurbTyping(); ++tick) leaders.blurbTimerTimer();
             return TBuiltScreen{selection.review, &leaders};
         }},
        {"select_player_strengths",
         [](const TScreenContext& context) {
             TShownSelection selection = ShownScenarioSelection(context);
             TselectPlayerForm& leaders = selection.form->PrepareLeaderSelection();
             leaders.Show();
             leaders.ToggleButtonClick();
             for (int tick = 0; tick < 2000 && leaders.BlurbTyping(); ++tick) leaders.blurbTimerTimer();
             return TBuiltScreen{selection.review, &leaders};
         }},
        {"evolute",
         [](const TScreenContext&) {
             auto form = std::make_shared<TEvoluteForm>(nullptr);
             form->Show();
             return TBuiltScreen{form, form.get()};
         }},
    };
}
