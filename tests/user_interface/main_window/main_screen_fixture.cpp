#include "main_screen_fixture.h"

#include "data/entities/people.h"

namespace {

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
    auto region = std::make_unique<TPoliticalUnit>(&f.game, "R2", f.root);
    region->SetKind(TUnitKind::Aggregate);
    region->description->name = "R2";
    r2 = f.root->AddSubUnit(std::move(region));
    auto leaf = std::make_unique<TPoliticalUnit>(&f.game, "L4", r2);
    leaf->description->name = "L4";
    l4 = r2->AddSubUnit(std::move(leaf));
    auto race = std::make_unique<TElectionEvent>(l4, TRaceType::General);
    race->offYear = true;
    race->seats->seatTotal = 0;
    l4->AddRace(std::move(race));

    f.a->lightColour = ALight, f.a->mediumColour = AMedium, f.a->darkColour = ADark;
    f.b->lightColour = BLight, f.b->mediumColour = BMedium, f.b->darkColour = BDark;
    f.a->seats_display_position = -1;
    f.b->seats_display_position = 1;
    f.root->description->abbreviation = "N";
    f.game.seatWord = "Seat";

    Box(baseMap, 20, 20, 121, 121);    // L1, R1's first island
    Box(baseMap, 140, 20, 241, 121);   // L2, R1's second island
    Box(baseMap, 20, 140, 121, 241);   // L3
    Box(baseMap, 140, 140, 241, 241);  // R2 and L4
    Place(f.r1, {{70, 70}, {190, 70}}, {60, 60}, "R1");
    Place(f.l1, {{70, 70}}, {60, 60}, "L1");
    Place(f.l2, {{190, 70}}, {180, 60}, "L2");
    Place(f.l3, {{70, 190}}, {60, 180}, "L3");
    Place(r2, {{190, 190}}, {180, 180}, "R2");
    Place(l4, {{190, 190}}, {180, 180}, "L4");

    state.game = &f.game;
    state.displayedPlayer = f.game.getPlayer(0);
    state.selectedRegion = f.root;
    state.displayedParty = f.a;
}

void MainScreenTest::Vote(TPoliticalUnit* leaf, double a, double b)
{
    leaf->people = std::make_unique<TPeople>(leaf);
    f.AddBlock(leaf, f.a1, 0, a);
    f.AddBlock(leaf, f.b1, 0, b);
}

void MainScreenTest::TakePoll()
{
    f.root->CalcRacePercentages();
    f.root->CalcRaceSeats();
    std::vector<TPoliticalUnit*> units;
    f.root->CollectUnits(units);
    std::vector<TSeats*> results;
    // Leaves first and the nation last, as the daily poll lays them out.
    for (TPoliticalUnit* unit : units)
        if (unit != f.root)
            if (TElectionEvent* race = unit->FindRace(nullptr)) results.push_back(race->seats.get());
    results.push_back(f.root->FindRace(nullptr)->seats.get());
    for (const auto& player : f.game.players) {
        player->generalPoll->TakeSnapshot(results);
        auto copy = std::make_unique<TPollData>(&f.game, player.get());
        copy->Assign(*player->generalPoll);
        player->generalPollHistory.push_back(std::move(copy));
    }
}

TBitmap MainScreenTest::DrawnMap(int viewingMode)
{
    state.viewingMode = viewingMode;
    TBitmap map = baseMap;
    drawer.DrawMap(map, state);
    return map;
}
