/**
 * @file Composing the main screen (panels and map) for the shipped scenario and for a generated
 * one of 650 constituencies, against one plain copy of an 800 by 600 picture; and the rebuild
 * after a click on the map (fills, overlays, sorted rows, seat bar and graph).
 */
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstdlib>
#include <memory>
#include <string>

#include "data/entities/political_unit.h"
#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "platform/files.h"
#include "platform/sinks.h"
#include "user_interface/main_window/main_screen.h"

namespace {

// Times drawing and refreshing the main screen on two first-day games, one per scenario folder,
// which are built together on first use and shared by the cases. Each case takes its game from
// Shown before its timed loop and stops with an error if the game did not load. The cases that
// select the whole nation change that shared screen, so they put the earlier selection back when
// they finish. The program's own main sets up Qt, the message sink and the program folder before a
// case can build a game.
const std::string ShippedFolder = std::string(HUSTINGS_PROGRAM_DIR) + "/scenarios/Solvenna";
// The build writes this scenario with the generator (see bench/CMakeLists.txt).
const std::string GeneratedFolder = HUSTINGS_GENERATED_SCENARIO;

/** Pictures the generated folder lacks would be reported every time: keep quiet. */
class TQuietSink : public TMessageSink {
public:
    int PlainMessage(const std::string&, const std::string&, TMessageButtons) override { return mrOk; }
    void GameMessage(const std::string&, const std::string&) override {}
    bool GameQuestion(const std::string&, const std::string&) override { return false; }
};

/** A first-day game on a main screen with its third region selected. */
struct TShownGame {
    // When the scenario does not load, this returns early and leaves game null, which each
    // benchmark tests before it touches the screen.
    explicit TShownGame(const std::string& folder)
    {
        game = CreateGameFromFolder(folder);
        if (!game) return;
        game->SetupFirstDay();
        game->currentPlayer = game->getPlayer(0);
        screen.state.game = game.get();
        screen.state.selectedRegion = game->root.get();
        screen.LoadPictures(folder);
        screen.SetUpPlayerScreen();
        // Selects a region as a player would, by a click on its first map point. Map points are
        // counted from the map's own corner, so the rectangle's left and top are added to get a
        // screen position. The root must have at least three sub-units.
        const TMapPoint p = game->root->GetSubUnit(2)->description->GetMapPoint(0);
        screen.ClickAt(p.x + MainMapRect.Left, p.y + MainMapRect.Top);
    }
    std::unique_ptr<TGameXml> game;
    TMainScreenState state;
    // The order of these members matters: state is initialized before the screen that is built
    // from it, and the screen is destroyed before the game it points to.
    TMainScreen screen{state};
};

// The first call builds both games, whichever folder is asked for, so callers make it ahead of
// their timed loop. A folder other than the shipped one gets the generated game.
TShownGame& Shown(const std::string& folder)
{
    static TShownGame shipped(ShippedFolder);
    static TShownGame generated(GeneratedFolder);
    return folder == ShippedFolder ? shipped : generated;
}

void Compose(benchmark::State& state, const std::string& folder)
{
    TShownGame& shown = Shown(folder);
    if (!shown.game) {
        state.SkipWithError("the scenario did not load");
        return;
    }
    TBitmap back(800, 600);
    for (auto _ : state) {
        shown.screen.RenderMainScreen(back);
        benchmark::DoNotOptimize(back.Image().constBits());
    }
}

// With nation set, the root is selected for the run instead of the clicked region. The map redraw
// and the composing are timed together.
void Rebuild(benchmark::State& state, const std::string& folder, bool nation)
{
    TShownGame& shown = Shown(folder);
    if (!shown.game) {
        state.SkipWithError("the scenario did not load");
        return;
    }
    TPoliticalUnit* selected = shown.screen.state.selectedRegion;
    if (nation) shown.screen.state.selectedRegion = shown.game->root.get();
    TBitmap back(800, 600);
    for (auto _ : state) {
        shown.screen.RedrawMap();
        shown.screen.RenderMainScreen(back);
        benchmark::DoNotOptimize(back.Image().constBits());
    }
    // The screen is shared with later cases, so the region is selected again and the map redrawn
    // to match, outside the timed loop.
    shown.screen.state.selectedRegion = selected;
    shown.screen.RedrawMap();
}

/** A refresh of the panels with the whole nation selected, as after a click on the sea. */
void RefreshAtRoot(benchmark::State& state, const std::string& folder)
{
    TShownGame& shown = Shown(folder);
    if (!shown.game) {
        state.SkipWithError("the scenario did not load");
        return;
    }
    TPoliticalUnit* selected = shown.screen.state.selectedRegion;
    shown.screen.state.selectedRegion = shown.game->root.get();
    // One refresh ahead of the loop takes the cost of the changed selection, so the loop times
    // repeated refreshes of the same one.
    shown.screen.RefreshPanels();
    for (auto _ : state) shown.screen.RefreshPanels();
    shown.screen.state.selectedRegion = selected;
    // Assigning the pointer does not raise this flag, so it is raised by hand before the last
    // refresh.
    shown.screen.state.regionChanged = true;
    shown.screen.RefreshPanels();
}

void BM_PlainCopyOf800x600(benchmark::State& state)
{
    const TBitmap picture(800, 600, 0x400000);
    TBitmap back(800, 600);
    for (auto _ : state) {
        back.Canvas().Draw(0, 0, picture);
        benchmark::DoNotOptimize(back.Image().constBits());
    }
}

void BM_ComposeShipped(benchmark::State& state) { Compose(state, ShippedFolder); }
void BM_Compose650Units(benchmark::State& state) { Compose(state, GeneratedFolder); }
void BM_ClickAndRebuildShipped(benchmark::State& state) { Rebuild(state, ShippedFolder, false); }
void BM_ClickAndRebuild650Units(benchmark::State& state) { Rebuild(state, GeneratedFolder, false); }
void BM_ClickOnTheNation650Units(benchmark::State& state) { Rebuild(state, GeneratedFolder, true); }
void BM_RefreshAtRoot650Units(benchmark::State& state) { RefreshAtRoot(state, GeneratedFolder); }

}  // namespace

BENCHMARK(BM_PlainCopyOf800x600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeShipped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compose650Units)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickAndRebuildShipped)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickAndRebuild650Units)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickOnTheNation650Units)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshAtRoot650Units)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The final 0 keeps a platform already set in the environment. This must come before the
    // application object, which picks its platform plugin as it is constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    SetMessageSink(std::make_unique<TQuietSink>());
    SetProgramFolder(std::string(HUSTINGS_PROGRAM_DIR) + "/");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
