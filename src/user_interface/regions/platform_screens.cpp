/** @file The platform family's screens as the registry builds them. */
#include "user_interface/regions/platform_screens.h"

#include <memory>
#include <string>

#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "data/game/scenario_data.h"
#include "data/game/xml_dom.h"
#include "platform/files.h"
#include "platform/random_source.h"
#include "platform/ui/image_list.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/review_game.h"
#include "user_interface/kit/screen_opener.h"
#include "user_interface/regions/platform_momentum_form.h"
#include "user_interface/regions/theme_form.h"

namespace {

/** A review game with the issues' pictures the platform screens show. */
struct TPlatformReview : TReviewGame {
    TImageList issuePictures{32, 32};
};

/** The issues' pictures as the scenario names them; a scenario without them shows none. */
void LoadIssuePictures(TImageList& list, const std::string& scenarioFolder)
{
    try {
        TScenarioData scenario(scenarioFolder);
        TXmlNode* issues = scenario.GetIssuesRoot();
        for (int i = 0; issues && i < issues->GetChildCount(); ++i) {
            const TXmlNode* picture = issues->GetChild(i)->FindChild("picture");
            const std::string file =
                picture ? PathJoin(PathJoin(scenarioFolder, "issue_images"), XmlText(picture)) : std::string();
            TBitmap image(32, 32, clWhite);
            if (!file.empty() && FileExists(file)) image.LoadFromFile(file);
            list.AddMasked(image, image.Pixel(0, 0));
        }
    } catch (...) {
        list.Clear();
    }
}

/**
 * The shipped game on its first day, or after ten rounds with every party played by the computer
 * (seeded, so the gallery is the same each time); then the first player's turn.
 */
std::shared_ptr<TPlatformReview> OpenPlatform(const TScreenContext& context, int rounds)
{
    auto review = OpenGame<TPlatformReview>(context, rounds);
    if (review->game) LoadIssuePictures(review->issuePictures, context.scenarioFolder);
    return review;
}

/** The first region of the nation with sub-units, else the nation. */
TPoliticalUnit* SomeRegion(TGameXml& game)
{
    for (const auto& region : game.root->subUnits)
        if (region->GetSubUnitCount() > 0) return region.get();
    return game.root.get();
}

TBuiltScreen Platform(const TScreenContext& context, int rounds, bool momentum, bool region)
{
    auto review = OpenPlatform(context, rounds);
    if (!review->game) return {};
    auto form = std::make_unique<TPlatformMomentumForm>(nullptr, review->state, review->opener);
    form->unit = region ? SomeRegion(*review->game) : review->game->root.get();
    form->momentumMode = momentum;
    form->issuePictures = &review->issuePictures;
    review->screen = std::move(form);
    return Shown(review);
}

TBuiltScreen Themes(const TScreenContext& context, int rounds)
{
    auto review = OpenPlatform(context, rounds);
    if (!review->game) return {};
    auto form = std::make_unique<TthemeForm>(nullptr, review->state, TThemePicks{});
    form->issuePictures = &review->issuePictures;
    review->screen = std::move(form);
    return Shown(review);
}

}  // namespace

std::vector<TScreenEntry> PlatformScreens()
{
    return {
        {"platform_nation", [](const TScreenContext& c) { return Platform(c, 0, false, false); }},
        {"platform_region_day11", [](const TScreenContext& c) { return Platform(c, 10, false, true); }},
        {"momentum_region", [](const TScreenContext& c) { return Platform(c, 0, true, true); }},
        {"momentum_nation_day11", [](const TScreenContext& c) { return Platform(c, 10, true, false); }},
        {"themes", [](const TScreenContext& c) { return Themes(c, 0); }},
        {"themes_day11", [](const TScreenContext& c) { return Themes(c, 10); }},
    };
}
