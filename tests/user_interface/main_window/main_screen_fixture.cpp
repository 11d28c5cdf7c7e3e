/** @file The main screen's small game: its boxes on the synthetic map, its votes and polls, and the map drawn in a view. */
#include "main_screen_fixture.h"

#include "data/entities/people.h"

namespace {

// Builds a tiny game world whose map and vote counts are small enough to check by hand. The
// constructor adds region R2 with leaf L4 to the shared world, draws four bordered boxes and gives
// each unit fill points inside them. Tests then call Vote to set a leaf's voters, TakePoll to
// count them into the players' polls, and DrawnMap to paint the result. World and state are shared
// by these calls, so votes must be set before the poll that should include them.
void Box(TBitmap& map, int left, int top, int right, int bottom)
{
    TCanvas& canvas = map.Canvas();
    canvas.Pen.Color = clBlack;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Brush.Color = clWhite;
    canvas.Rectangle(left, top, right, bottom);
}

void Place(TPoliticalUnit* unit, std::vector<TMapPoint> points, TMapPoint abbreviation, const std::string& abbr)
{
    unit->description->outline = std::move(points);
    unit->description->abbreviationPosition = abbreviation;
    unit->description->abbreviation = abbr;
}

}  // namespace

MainScreenTest::MainScreenTest() : baseMap(501, 381, clWhite)
{
    auto region = std::make_unique<TPoliticalUnit>(&world.game, "R2", world.root);
    region->SetKind(TUnitKind::Aggregate);
    region->description->name = "R2";
    // The parent takes ownership here, so the raw pointer it returns is kept. L4's constructor
    // needs that pointer as its parent, which is why the region joins the tree first.
    r2 = world.root->AddSubUnit(std::move(region));
    auto leaf = std::make_unique<TPoliticalUnit>(&world.game, "L4", r2);
    leaf->description->name = "L4";
    l4 = r2->AddSubUnit(std::move(leaf));
    auto race = std::make_unique<TElectionEvent>(l4, TRaceType::General);
    race->offYear = true;
    race->seats->seatTotal = 0;
    l4->AddRace(std::move(race));

    world.blue->lightColour = BlueLight, world.blue->mediumColour = BlueMedium, world.blue->darkColour = BlueDark;
    world.red->lightColour = RedLight, world.red->mediumColour = RedMedium, world.red->darkColour = RedDark;
    world.blue->seats_display_position = -1;
    world.red->seats_display_position = 1;
    world.root->description->abbreviation = "N";
    world.game.settings.seatWord = "Seat";

    Box(baseMap, 20, 20, 121, 121);    // N1, North's first island
    Box(baseMap, 140, 20, 241, 121);   // N2, North's second island
    Box(baseMap, 20, 140, 121, 241);   // South
    Box(baseMap, 140, 140, 241, 241);  // R2 and L4
    Place(world.north, {{70, 70}, {190, 70}}, {60, 60}, "NO");
    Place(world.n1, {{70, 70}}, {60, 60}, "N1");
    Place(world.n2, {{190, 70}}, {180, 60}, "N2");
    Place(world.south, {{70, 190}}, {60, 180}, "SO");
    // R2 and its only leaf share one box, so both have the same fill point, whereas North has one
    // point in each of its two islands.
    Place(r2, {{190, 190}}, {180, 180}, "R2");
    Place(l4, {{190, 190}}, {180, 180}, "L4");

    // The drawer was given the address of state before this body runs, so state is filled in
    // place.
    state.game = &world.game;
    state.displayedPlayer = world.game.getPlayer(0);
    state.selectedRegion = world.root;
    state.displayedParty = world.blue;
}

void MainScreenTest::Vote(TPoliticalUnit* leaf, double annVotes, double bobVotes)
{
    // A new people object drops the earlier blocks, so a second call replaces the leaf's votes
    // instead of adding to them.
    leaf->people = std::make_unique<TPeople>(leaf);
    world.AddBlock(leaf, world.ann, 0, annVotes);
    world.AddBlock(leaf, world.bob, 0, bobVotes);
}

void MainScreenTest::TakePoll()
{
    world.root->CalcRacePercentages();
    world.root->CalcRaceSeats();
    std::vector<TPoliticalUnit*> units;
    world.root->CollectUnits(units);
    std::vector<TSeats*> results;
    // Leaves first and the nation last, as the daily poll lays them out.
    for (TPoliticalUnit* unit : units)
        if (unit != world.root)
            if (TElectionEvent* race = unit->FindRace(nullptr)) results.push_back(race->seats.get());
    // The nation was skipped in the loop so that it can be appended here, and its race must exist
    // because the pointer isn't checked.
    results.push_back(world.root->FindRace(nullptr)->seats.get());
    for (const auto& player : world.game.players) {
        player->generalPoll->TakeSnapshot(results);
        // History gets its own object, since the next call takes a new snapshot into the same
        // generalPoll.
        auto copy = std::make_unique<TPollData>(&world.game, player.get());
        copy->Assign(*player->generalPoll);
        player->generalPollHistory.push_back(std::move(copy));
    }
}

TBitmap MainScreenTest::DrawnMap(TViewingMode viewingMode)
{
    state.viewingMode = viewingMode;
    // Drawing on a copy keeps the base map blank for the next call, though the viewing mode stays
    // set in state.
    TBitmap map = baseMap;
    drawer.DrawMap(map, state);
    return map;
}
