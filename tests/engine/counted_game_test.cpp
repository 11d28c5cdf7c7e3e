/** @file A country mixing seat methods counted on election day, then saved and read back. */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/entities/election_event.h"
#include "data/entities/percentages.h"
#include "data/entities/political_unit.h"
#include "data/entities/seats.h"
#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "platform/files.h"
#include "platform/random_source.h"
#include "platform/string_list.h"
#include "support/recording_sink.h"
#include "support/shapes_scenario.h"

namespace {

// The generated country mixes single seats with districts, in provinces of one method and of
// both. Counted on election day, every race of the nation and of each province, of either method,
// is counted and holds the sums of the races below it; the game saved, read back and saved again
// gives the same lines.
TEST(CountedGame, AMixedCountryCountedReadsBackLineForLine)
{
    TScopedRecordingSink sink;
    const TShapesScenario shapes;
    SetDocumentsFolder(shapes.temp.MakeDir("documents"));
    // A saved game reads its scenario from among the program's scenarios only.
    const std::string folder = shapes.temp.CopyTree(TShapesScenario::Folder(), "program/scenarios/shapes");
    Randomize(4118);
    auto game = CreateGameFromFolder(folder);
    ASSERT_NE(game, nullptr);
    game->SetupFirstDay();
    TElectionEvent* general = game->root->FindRace(nullptr);
    ASSERT_NE(general, nullptr);
    game->currentDate = general->date;
    game->ReportElectionCountdown();

    std::vector<TPoliticalUnit*> units;
    game->root->CollectUnits(units);
    int mixed = 0;
    for (TPoliticalUnit* unit : units) {
        if (unit->kind != TUnitKind::Aggregate) continue;
        int methods = 0;
        for (const auto& race : unit->races) {
            if (race->party) continue;
            ++methods;
            SCOPED_TRACE(unit->name + " method " + std::to_string(static_cast<int>(race->seats->method)));
            EXPECT_TRUE(race->counted);
            double voters = 0.0;
            int seatTotal = 0;
            for (const auto& sub : unit->subUnits) {
                const TSeats* below = sub->FindSeatsByMethodAndParty(race->seats->method, nullptr);
                if (!below) continue;
                voters += below->figures->columnSum;
                seatTotal += below->seatTotal;
            }
            EXPECT_DOUBLE_EQ(race->seats->figures->columnSum, voters);
            EXPECT_EQ(race->seats->seatTotal, seatTotal);
        }
        if (methods > 1) ++mixed;
    }
    EXPECT_GT(mixed, 1) << "the nation and a province mix methods";

    TStringList first;
    game->SaveGame(first);
    TGameXml loaded;
    loaded.LoadGame(first, 0);
    TStringList second;
    loaded.SaveGame(second);
    // The first line that differs, rather than some seventy thousand of them.
    ASSERT_EQ(first.Count(), second.Count());
    for (int k = 0; k < first.Count(); ++k)
        if (first[k] != second[k]) {
            ADD_FAILURE() << "line " << k << ": " << first[k] << " read back as " << second[k];
            break;
        }
    SetDocumentsFolder(std::nullopt);
}

}  // namespace
