/** @file ads.xml: the kinds of advertisement, their qualities and broadcast costs. */
#include <cmath>

#include "data/activities/ad_types.h"
#include "data/entities/leader.h"
#include "data/entities/field_ranges.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "data/game/scenario_data.h"
#include "data/game/scenario_readers.h"

using namespace scenario_read;

// Units and players must be in place before this runs: costs are tied to units found under root,
// and the players' ad credits are checked at the end. The lines after each Fail use the value just
// tested, so they rely on Fail not returning.
void TGameXml::ReadAds()
{
    const TPlace file{"ads.xml", ""};
    const TXmlNode* rootElement = scenarioData->GetAdsRoot();
    if (!rootElement) file.Fail("", "the file holds no element");
    // A list that already exists is kept, and the kinds of this file are added to it.
    if (!adTypes) adTypes = std::make_unique<TAdTypes>();
    for (int k = 0; k < rootElement->GetChildCount(); ++k) {
        const TXmlNode* element = rootElement->GetChild(k);
        auto kind = std::make_unique<TAdType>();
        // The id is read first, against the file alone, because the place named in all later
        // errors of this ad is built from it.
        kind->id = Raw(element, "id", file);
        const TPlace at = file.Sub("ad " + kind->id);
        kind->name = Text(element, "name", at);
        kind->description = Text(element, "description", at);
        kind->universal_distribution = LenientInt(element, "universal_distribution", at) != 0;
        kind->base_power = LenientInt(element, "base_power", at);
        kind->attack_backfire_chance = LenientInt(element, "attack_backfire_chance", at);
        kind->attack_power_bonus = LenientInt(element, "attack_power_bonus", at);
        kind->max_turns_can_run = LenientInt(element, "max_turns_can_run", at);
        // The element carries two figures: its own content is the default cost, and its population
        // attribute is what that cost is measured against.
        const TXmlNode* defaultCost = Child(element, "broadcast_cost_default", at);
        kind->broadcast_cost_default = FreeRealOf(defaultCost, "broadcast_cost_default", at, FigureRange);
        // The test that follows asks for "not above 0" instead of "0 or less", so a value that is
        // no number at all fails it too.
        kind->population = RealAttr(defaultCost, "population", at, FigureRange);
        // The cost in a region is its population over this one: it must not divide by zero.
        if (!(kind->population > 0)) at.Fail("broadcast_cost_default@population", "the population must be above 0");
        kind->broadcast_cost_universal_political_unit = FreeReal(element, "broadcast_cost_universal_political_unit", at, FigureRange);
        const TXmlNode* qualities = Child(element, "ad_qualities", at);
        for (int q = 0; q < qualities->GetChildCount(); ++q) {
            const TXmlNode* quality = qualities->GetChild(q);
            // Qualities have no id to name them by, so errors count them from 1 in file order.
            const TPlace qualityAt = at.Sub("quality " + std::to_string(q + 1));
            const std::string name = Text(quality, "name", qualityAt);
            // The budget may be written with a fraction, which is cut off towards zero: 1500.9
            // becomes 1500. The read is limited by IntRealRange because casting a real that does
            // not fit an int is undefined.
            const int budget = static_cast<int>(std::trunc(FreeReal(quality, "budget", qualityAt, IntRealRange)));
            kind->AddQuality(name, budget, LenientInt(quality, "turns_to_make", qualityAt),
                             LenientInt(quality, "chance_highly_successful", qualityAt));
        }
        // The plain pointer is taken before the move, since kind is null afterwards and the
        // regional costs are still to be added.
        TAdType* added = kind.get();
        adTypes->Add(std::move(kind));
        // Regional costs are optional, unlike the default cost; an ad without them is complete as
        // it stands.
        if (const TXmlNode* costs = element->FindChild("broadcast_costs")) {
            for (int c = 0; c < costs->GetChildCount(); ++c) {
                const TXmlNode* cost = costs->GetChild(c);
                const TPlace costAt = at.Sub("broadcast_costs");
                const std::string unitName = Raw(cost, "id", costAt);
                TPoliticalUnit* unit = root->FindUnit(unitName);
                if (!unit) costAt.Fail("id", "there is no political unit \"" + unitName + "\"");
                // The cost is filed under the unit itself, not its name, so the unit has to
                // outlive the ad kinds.
                added->broadcastCosts.Add(RealAttr(cost, "cost", costAt, FigureRange), unit);
            }
        }
    }
    // The parties' free ads name kinds of this file.
    for (const auto& player : players) {
        for (const std::string& credit : player->adCredits) {
            // This waits until the whole file is read, so a credit may name any kind wherever it
            // stands. The error points at parties.xml, where the bad name was written.
            if (adTypes->FindById(credit)) continue;
            TPlace{"parties.xml", "party " + player->candidate->party->id}.Fail(
                "advertising / ad_credits", "there is no ad \"" + credit + "\" in ads.xml");
        }
    }
}
