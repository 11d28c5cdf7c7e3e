/**
 * @file The region screen, the strategy table and the polls screen on the small hand-built world: the
 * walk and the sort orders, the panel texts, the table's labels and ad targeting, and a seat
 * where the player has no ballot entry.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/ad_box.h"
#include "data/activities/hq.h"
#include "data/activities/research.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "data/game/game_creation.h"
#include "platform/files.h"
#include "qt_environment.h"
#include "support/recording_sink.h"
#include "support/test_world.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/null_screen_opener.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/regions/constituency_form.h"
#include "user_interface/regions/poll_form.h"
#include "user_interface/regions/region_lists.h"
#include "user_interface/regions/region_screens.h"
#include "user_interface/regions/region_texts.h"
#include "user_interface/regions/strategic_form.h"

namespace {

/** Records the region screens a strategy row asks for instead of showing them. */
class TRecordingOpener : public TNullScreenOpener {
public:
    void OpenRegion(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit*, TPoliticalUnit* region,
                    const std::vector<TPoliticalUnit*>*) override
    {
        opened.push_back(region);
    }
    std::vector<TPoliticalUnit*> opened;
};

class Regions : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFolder(std::string(HUSTINGS_PROGRAM_DIR) + "/");
        state.game = &world.game;
        state.graphicsFolder = ProgramFolder() + "graphics/scenario-specific/Solvenna/";
        player().headquarters->cpsTotal = 10;
        world.game.settings.seatWord = "Riding";
    }
    void TearDown() override { SetProgramFolder(""); }

    TPlayer& player() { return *world.ann->player; }
    const std::vector<TPoliticalUnit*> Leaves() { return {world.n1, world.n2, world.south}; }
    /** Ann's general poll with blue (Ann) leading red (Bob) by the given points in N1, N2 and South. */
    void PollLeads(double n1, double n2, double south)
    {
        std::vector<TSeats*> results;
        const double leads[] = {n1, n2, south};
        int k = 0;
        for (TPoliticalUnit* leaf : Leaves()) {
            TSeats& seats = *TTestWorld::General(leaf)->seats;
            seats.figures->Clear();
            seats.figures->AddVotes(50 + leads[k] / 2, world.ann, vcCommitted, true, -1, true);
            seats.figures->AddVotes(50 - leads[k] / 2, world.bob, vcCommitted, true, -1, true);
            results.push_back(&seats);
            ++k;
        }
        player().generalPoll->TakeSnapshot(results);
    }
    TRegionView View() { return TRegionView{&world.game, &player(), false}; }
    /** The general entry of blue in a leaf (the player's own once its nomination is settled). */
    TOnBallot& BlueEntry(TPoliticalUnit* leaf) { return *TTestWorld::General(leaf)->ballot->FindEntry("blue"); }

    TTestWorld world;
    TMainScreenState state;
    TRecordingOpener opener;
    TScopedRecordingSink sink;
};

std::vector<std::string> Names(const std::vector<TPoliticalUnit*>& regions)
{
    std::vector<std::string> names;
    for (const TPoliticalUnit* region : regions) names.push_back(region->name);
    return names;
}

using Names_ = std::vector<std::string>;

}  // namespace

TEST_F(Regions, WalkAndSortOrders)
{
    world.blue->nominationSettled = true;
    PollLeads(-3.2, 1.5, 2.0);
    // The walk of North's seats: keys 3 and 1, closest first.
    EXPECT_EQ(Names(BuildWalkList(View(), world.north, nullptr)), (Names_{"N2", "N1"}));
    // A given list keeps its order but never lists an off-year seat.
    TTestWorld::General(world.n2)->offYear = true;
    const std::vector<TPoliticalUnit*> given{world.south, world.n2, world.n1};
    EXPECT_EQ(Names(BuildWalkList(View(), nullptr, &given)), (Names_{"South", "N1"}));
    TTestWorld::General(world.n2)->offYear = false;

    PollLeads(0.4, -0.9, 3.6);
    BlueEntry(world.n1).groundLevel = 2;
    BlueEntry(world.n1).groundOperation = true;
    BlueEntry(world.n2).groundLevel = 2;
    BlueEntry(world.south).targeting = true;
    world.south->issues->SetLocalMomentum(world.ann, 1.5);
    world.n1->issues->SetLocalMomentum(world.ann, -0.5);
    struct Order {
        TStrategyOrder order;
        Names_ rows;
    };
    const Order orders[] = {
        {soAlphabetical, {"N1", "N2", "South"}},
        // Keys 0, 0 and 3: the exchanges with the third entry reverse the two ties.
        {soClosest, {"N2", "N1", "South"}},
        {soClosestReversed, {"South", "N2", "N1"}},
        {soTargeted, {"South"}},
        {soWatchlist, {}},
        {soMomentum, {"South", "N2", "N1"}},
        {soMomentumReversed, {"N1", "N2", "South"}},
        // Footsoldiers being built count half a level more.
        {soGround, {"N1", "N2", "South"}},
        {soPolling, {}},
    };
    for (const Order& o : orders) {
        SCOPED_TRACE(o.order);
        EXPECT_EQ(Names(BuildStrategyList(View(), world.root, o.order)), o.rows);
    }
    // Keys 1, 1 and 0 ascending come out C, B, A.
    PollLeads(1.2, 1.7, 0.3);
    EXPECT_EQ(Names(BuildStrategyList(View(), world.root, soClosest)), (Names_{"South", "N2", "N1"}));
    // Seats without an entry (South has no primary) are admitted where the filters allow them,
    // never by footsoldiers.
    world.blue->nominationSettled = false;
    EXPECT_EQ(Names(BuildStrategyList(View(), world.root, soTargeted)), (Names_{"South"}));
    EXPECT_EQ(Names(BuildStrategyList(View(), world.root, soGround)), (Names_{"N1", "N2"}));
}

TEST_F(Regions, SoonestOrderPutsPastRacesAfterComingOnes)
{
    TTestWorld::General(world.south)->date = 300;
    world.game.settings.electionDay = 400;
    world.n1->FindRace(world.blue)->date = 50;
    world.n2->FindRace(world.blue)->date = 150;
    world.game.currentDate = 100;
    // N1's primary has passed: after every coming race.
    EXPECT_EQ(Names(BuildStrategyList(View(), world.root, soSoonest)), (Names_{"N2", "South", "N1"}));
}

TEST_F(Regions, PanelTexts)
{
    world.blue->nominationSettled = true;
    struct Lead {
        double lead;
        bool preferences;
        const char* text;
    };
    for (const Lead l : {Lead{0.7, false, "0%"}, Lead{3.9, false, "+3%"}, Lead{-2.2, false, "-2%"},
                         Lead{3.9, true, "+3%, Preferences"}}) {
        PollLeads(l.lead, 0, 0);
        const TRegionTexts texts{&world.game, &player(), world.n1, false, l.preferences};
        EXPECT_EQ(texts.LeadText(), l.text) << l.lead;
    }

    PollLeads(5, 5, 5);
    TTestWorld::General(world.n1)->incumbentParty = "blue";
    EXPECT_EQ((TRegionTexts{&world.game, &player(), world.n1}.GainText()), "");
    TTestWorld::General(world.n1)->incumbentParty = "red";
    EXPECT_EQ((TRegionTexts{&world.game, &player(), world.n1}.GainText()), "Gain: BLU");

    // Strength 6 in a targeted seat with a command strength of 6: seven stars, all filled.
    TOnBallot& entry = BlueEntry(world.n1);
    entry.strength = 6;
    entry.targeted = true;
    world.ann->command_strength = 6;
    const TRegionRow row = TRegionTexts{&world.game, &player(), world.n1}.PartyRow(world.blue, &entry);
    EXPECT_EQ(row.stars, 7);
    EXPECT_EQ(row.filledStars, 7);
    EXPECT_EQ(row.text[TRegionRow::Targeted], "Y");
    EXPECT_EQ(row.text[TRegionRow::Ground], "x 0 = 0 Power");

    world.game.scandals.push_back(std::make_unique<TScandal>(nullptr, world.bob->player, world.n1, 2));
    world.game.scandals.push_back(std::make_unique<TScandal>(nullptr, world.ann->player, world.n1, 1));
    world.game.scandals.push_back(std::make_unique<TScandal>(nullptr, world.ann->player, world.south, 3));
    EXPECT_EQ((TRegionTexts{&world.game, &player(), world.n1}.LocalScandals(true)),
              "Scandals: RED, Level: 2, BLU, Level: 1 (spinning)");

    TTestWorld::General(world.n1)->ballot->FindEntry("red")->highScoreBonus = 4;
    TTestWorld::General(world.n1)->ballot->FindEntry("red")->position = "Against";
    const TRegionTexts general{&world.game, &player(), world.n1};
    EXPECT_EQ(general.HighscoreBonuses(), "Highscore bonus (if defeat this candidate): Red Party +4");
    EXPECT_EQ(general.Positions(0), "Red Party is Against");
    const TRegionTexts primaries{&world.game, &player(), world.n1, true};
    EXPECT_EQ(primaries.HighscoreBonuses(), "");
    EXPECT_EQ(primaries.Positions(0), "");
    EXPECT_EQ(primaries.GainText(), "");
}

TEST_F(Regions, RegionScreenWalksAndPagesItsRows)
{
    world.blue->nominationSettled = true;
    PollLeads(1, 2, 3);
    TConstituencyForm screen(nullptr, state, opener);
    const std::vector<TPoliticalUnit*> leaves = Leaves();
    screen.parentRegion = world.root;
    screen.givenRegionList = &leaves;
    screen.region = world.n2;
    screen.Show();
    EXPECT_EQ(screen.ShownRegion(), world.n2);
    EXPECT_EQ(screen.Text(TConstituencyForm::SeatIdxLabel), "Nation: Region 2/3");
    EXPECT_EQ(screen.Text(TConstituencyForm::ChildNameLabel), "N2");
    screen.NextButtonClick();
    EXPECT_EQ(screen.ShownRegion(), world.south);
    EXPECT_FALSE(screen.IsOn(TConstituencyForm::NextButton));
    EXPECT_TRUE(screen.IsOn(TConstituencyForm::NextOffButton));
    screen.NextButtonClick();
    EXPECT_EQ(screen.ShownRegion(), world.south) << "the walk stops at its end";
    // Two parties: the third and fourth rows are empty in every column.
    for (std::size_t r : {2u, 3u})
        for (const std::string& text : screen.Rows()[r].text) EXPECT_EQ(text, "");
    EXPECT_EQ(screen.Rows()[4].text[TRegionRow::Name], "UND");
    EXPECT_FALSE(screen.IsOn(TConstituencyForm::downButton0));

    // An action refreshes the screen at once: the progress shows over the button.
    world.ann->strategic_strength = 1;
    player().headquarters->cpsUsed = 0;
    world.game.settings.targetingCommandPointsPerTurnToCreate = 2;
    screen.TargetingButtonClick();
    EXPECT_TRUE(BlueEntry(world.south).targeting);
    EXPECT_TRUE(screen.IsOn(TConstituencyForm::TargetingCancelButton));
    ASSERT_FALSE(screen.CaptionsAbove().empty());
    EXPECT_EQ(screen.CaptionsAbove().front().second, "1/5 ...");
}

TEST_F(Regions, RegionScreenAsksACancelsQuestionWithYesAndNoAndTellsANoticeWithOk)
{
    world.blue->nominationSettled = true;
    PollLeads(1, 2, 3);
    world.game.settings.targetingCommandPointsPerTurnToCreate = 2;
    TConstituencyForm screen(nullptr, state, opener);
    screen.parentRegion = world.root;
    screen.region = world.south;
    screen.Show();
    TOnBallot& entry = BlueEntry(world.south);
    using Kind = TRecordedMessage::Kind;
    const auto shown = [&] {
        std::vector<std::pair<Kind, std::string>> seen;
        for (const TRecordedMessage& m : sink->messages) seen.emplace_back(m.kind, m.text);
        sink->messages.clear();
        return seen;
    };
    const std::string stop = "You are currently targeting this region. Do you wish to stop targeting (if so, you "
                             "will lose any progress in targeting this riding)?";

    screen.TargetingButtonClick();
    ASSERT_TRUE(entry.targeting);
    EXPECT_TRUE(shown().empty());
    screen.TargetingButtonClick();
    EXPECT_EQ(shown(), (std::vector<std::pair<Kind, std::string>>{{Kind::Game, "Already Targeting!"}}));
    sink->answers = {false};
    screen.TargetingCancelButtonClick();
    EXPECT_EQ(shown(), (std::vector<std::pair<Kind, std::string>>{{Kind::Question, stop}}));
    EXPECT_TRUE(entry.targeting) << "No keeps it";
    EXPECT_EQ(player().headquarters->cpsUsed, 2);
    sink->answers = {true};
    screen.TargetingCancelButtonClick();
    EXPECT_EQ(shown(), (std::vector<std::pair<Kind, std::string>>{{Kind::Question, stop}}));
    EXPECT_FALSE(entry.targeting);
    EXPECT_EQ(player().headquarters->cpsUsed, 0);
    screen.TargetingCancelButtonClick();
    EXPECT_TRUE(shown().empty()) << "nothing to cancel, nothing asked";

    // A private poll ordered on the first day: two notices, in order.
    world.game.settings.fogOfWarOn = true;
    world.game.currentDate = world.game.settings.startDate;
    TpollForm polls(nullptr, state, opener);
    polls.Show();
    polls.pollEveryDayImageClick();
    const std::vector<std::pair<Kind, std::string>> told = shown();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].first, Kind::Game);
    EXPECT_EQ(told[0].second.rfind("Private polling initiated.", 0), 0u) << told[0].second;
    EXPECT_EQ(told[1].second.rfind("Once the private poll is completed", 0), 0u) << told[1].second;
}

TEST_F(Regions, ASeatWithoutAnEntryIsDrawnAndCountedWithoutACrash)
{
    // Blue's nomination is open, so Ann's entries are her primary's, and South has none.
    PollLeads(1, 2, 3);
    TConstituencyForm screen(nullptr, state, opener);
    screen.parentRegion = world.root;
    screen.region = world.south;
    screen.Show();
    ASSERT_EQ(screen.ShownRegion(), world.south);
    for (int id : {TConstituencyForm::TargetingButton, TConstituencyForm::OrgStrengthButton,
                   TConstituencyForm::GroundButton, TConstituencyForm::PollingButton})
        EXPECT_FALSE(screen.IsOn(id));
    screen.TargetingButtonClick();
    EXPECT_EQ(screen.PaintToImage().width(), 792);

    TStrategicForm table(nullptr, state, opener);
    table.Show();
    ASSERT_EQ(table.RegionList().size(), 3u);
    EXPECT_EQ(table.Text(TStrategicForm::SeatsTargetedLabel), "0");
    table.TargetedButtonClick();
    EXPECT_EQ(table.PaintToImage().width(), 650);
}

TEST_F(Regions, StrategyTableSortsPagesAndLabels)
{
    world.blue->nominationSettled = true;
    PollLeads(1, 2, 3);
    TStrategicForm table(nullptr, state, opener);
    table.Show();
    EXPECT_EQ(table.SortOrder(), soClosest);
    EXPECT_EQ(table.Title, "Able Electoral Strategy");
    EXPECT_EQ(table.Text(TStrategicForm::SeatIdxLabel), "Regions Nation: 1-3/3");
    const std::pair<void (TStrategicForm::*)(), std::vector<int>> toggles[] = {
        {&TStrategicForm::ClosestButtonClick, {3, 2, 3}},
        {&TStrategicForm::MomentumButtonClick, {6, 7, 6}},
        {&TStrategicForm::PlatformButtonClick, {10, 11, 10}},
        {&TStrategicForm::AdsButtonClick, {12, 13, 12}},
    };
    for (const auto& [click, orders] : toggles)
        for (int order : orders) {
            (table.*click)();
            EXPECT_EQ(table.SortOrder(), order);
        }
    EXPECT_EQ(table.RegionList().size(), 3u) << "the ads orders list every seat by ad power";

    HQ& hq = *player().headquarters;
    hq.cpsUsed = 12;
    table.AlphabeticalButtonClick();
    EXPECT_EQ(table.Text(TStrategicForm::CPsAvailableLabel), "12/10 *losing EPs");
    EXPECT_EQ(table.TextColour(TStrategicForm::CPsAvailableLabel), 0x0000FFu);
    hq.cpsUsed = 4;
    table.NextPlayerButtonClick();
    ASSERT_NE(table.ShownPlayer(), &player());
    EXPECT_EQ(table.Text(TStrategicForm::CPsAvailableLabel).substr(0, 2), "x/");
    EXPECT_EQ(Names(table.RegionList()), (Names_{"N1", "N2", "South"})) << "stepping players keeps the rows";

    // A row opens the region screen; an off-year seat says why it does not.
    table.RowClick(100, 120 + 5);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened.front(), world.n1);
    TTestWorld::General(world.n2)->offYear = true;
    table.RowClick(100, 120 + 18 + 5);
    EXPECT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(sink->messages.back().text, "It is an off-year for this riding, so there is no election.");
    table.RowClick(100, 120 + 18 * 5 + 5);
    EXPECT_EQ(opener.opened.size(), 1u) << "below the last row nothing happens";
}

TEST_F(Regions, AdTargetingSelectsRowsWithinTheAdsLimit)
{
    world.blue->nominationSettled = true;
    PollLeads(1, 2, 3);
    world.north->description->abbreviation = "NO";
    TAdCampaign ad(&world.game);
    ad.max_turns_can_run = 2;
    ad.runCounts.Add(2, world.n1);
    ad.runCounts.Add(1, world.n2);
    TStrategicForm table(nullptr, state, opener);
    table.adTargetingMode = true;
    table.ad = &ad;
    table.Show();
    table.AlphabeticalButtonClick();
    EXPECT_TRUE(table.IsOn(TStrategicForm::SelectAllButton));
    EXPECT_EQ(table.NameText(world.n1), "N1 (NO) (ad run max. times)");
    EXPECT_EQ(table.NameText(world.n2), "N2 (NO) (ad turn 1/2)");
    table.RowClick(100, 120 + 5);
    EXPECT_EQ(sink->messages.back().text, "Run ad max. times in this region!");
    EXPECT_TRUE(table.selectedRegions.empty());
    table.RowClick(100, 120 + 18 + 5);
    EXPECT_EQ(table.selectedRegions, (std::vector<TPoliticalUnit*>{world.n2}));
    EXPECT_EQ(table.NameText(world.n2), "N2 (NO) (ad turn 2/2)");
    EXPECT_EQ(table.Text(TStrategicForm::SelectedRegionsLabel), "Regions selected: 1");
    table.SelectAllButtonClick();
    EXPECT_EQ(table.selectedRegions.size(), 3u);
    table.SelectAllButtonClick();
    EXPECT_TRUE(table.selectedRegions.empty()) << "pressed with every row selected, it clears them";
    BlueEntry(world.south).targeted = true;
    table.SelectTargetedButtonClick();
    EXPECT_EQ(table.selectedRegions, (std::vector<TPoliticalUnit*>{world.south}));
}

TEST_F(Regions, AdTargetingCountStandsClearOfThePreferencesSwitchAndRowsStayPut)
{
    world.blue->nominationSettled = true;
    PollLeads(0.5, 3, -0.5);  // two closest-first keys alike: the order of the tie must hold between clicks
    TAdCampaign ad(&world.game);
    ad.max_turns_can_run = -1;
    for (const bool preferences : {false, true}) {
        SCOPED_TRACE(preferences);
        world.game.settings.preferences = preferences;
        TStrategicForm table(nullptr, state, opener);
        table.adTargetingMode = true;
        table.ad = &ad;
        table.Show();
        EXPECT_EQ(table.IsOn(TStrategicForm::WestmereButton), preferences);
        const std::vector<TPoliticalUnit*> rows = table.RegionList();
        table.RowClick(100, 120 + 5);
        ASSERT_EQ(table.selectedRegions.size(), 1u);
        EXPECT_EQ(table.RegionList(), rows) << "a click keeps every row in its place";
        const TControl& count = table.ControlAt(TStrategicForm::SelectedRegionsLabel);
        const TControl& ads = table.ControlAt(TStrategicForm::AdsButton);
        const TControl& switcher = table.ControlAt(TStrategicForm::WestmereButton);
        EXPECT_EQ(table.Text(TStrategicForm::SelectedRegionsLabel), "Regions selected: 1");
        if (preferences) {
            EXPECT_LT(count.Left + count.Width, switcher.Left) << "not under the preferences switch";
        } else {
            EXPECT_EQ(count.Left + count.Width, ads.Left + ads.Width) << "ends with the ads column";
        }
    }
}

TEST_F(Regions, AdTargetingOfAnAdWithoutALimitSelectsAnyRow)
{
    world.blue->nominationSettled = true;
    PollLeads(1, 2, 3);
    world.north->description->abbreviation = "NO";
    TAdCampaign ad(&world.game);
    ad.max_turns_can_run = -1;  // the ads file's "no limit"
    ad.runCounts.Add(3, world.n1);
    TStrategicForm table(nullptr, state, opener);
    table.adTargetingMode = true;
    table.ad = &ad;
    table.Show();
    table.AlphabeticalButtonClick();
    EXPECT_EQ(table.NameText(world.n1), "N1 (NO)");
    EXPECT_EQ(table.NameText(world.n2), "N2 (NO)");
    const std::size_t messages = sink->messages.size();
    table.RowClick(100, 120 + 5);
    EXPECT_EQ(sink->messages.size(), messages);
    EXPECT_EQ(table.selectedRegions, (std::vector<TPoliticalUnit*>{world.n1}));
}

TEST_F(Regions, PollsScreenOffersPrivatePollsOnlyWithFogOfWar)
{
    world.game.settings.fogOfWarOn = false;
    TpollForm polls(nullptr, state, opener);
    polls.Show();
    EXPECT_EQ(polls.Text(TpollForm::publicPollPlusMinusLabel), "Public polls are accurate.");
    EXPECT_FALSE(polls.IsOn(TpollForm::pollEveryDayImage));
    world.game.settings.fogOfWarOn = true;
    world.game.settings.publicPollMargin = 3;
    polls.refreshPollInfo();
    EXPECT_EQ(polls.Text(TpollForm::publicPollPlusMinusLabel), "Public polls are +- 3%");
    EXPECT_TRUE(polls.IsOn(TpollForm::pollEveryDayImage));
}

TEST(RegionsGallery, GeneratedScenarioOf650Units)
{
    SetProgramFolder(std::string(HUSTINGS_PROGRAM_DIR) + "/");
    TScopedRecordingSink sink;
    for (const TScreenEntry& entry : RegionScreens()) {
        SCOPED_TRACE(entry.name);
        TBuiltScreen built = entry.build(TScreenContext{HUSTINGS_GENERATED_SCENARIO});
        ASSERT_NE(built.screen, nullptr);
        SaveReviewPicture(built.screen->PaintToImage(), entry.name + "-650-units");
    }
    for (const TRecordedMessage& message : sink->messages) ADD_FAILURE() << message.text;
    SetProgramFolder("");
}

TEST_F(Regions, PrimariesViewListsThePartysLeadersAndItsRace)
{
    state.pollMode = TPollView::Primaries;
    TConstituencyForm screen(nullptr, state, opener);
    const std::vector<TPoliticalUnit*> walk{world.n1};
    screen.parentRegion = world.root;
    screen.givenRegionList = &walk;
    screen.Show();
    EXPECT_EQ(screen.Rows()[0].text[TRegionRow::Name].empty(), false);
    std::vector<std::string> names{screen.Rows()[0].text[TRegionRow::Name], screen.Rows()[1].text[TRegionRow::Name]};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Names_{"Able", "Cole"}));
    EXPECT_EQ(screen.Text(TConstituencyForm::ChildNameLabel), "N1 - Blue Party \"Closed\" Primary, FPP");
    EXPECT_EQ(screen.Text(TConstituencyForm::HighscoreBonusesLabel), "");
    EXPECT_EQ(screen.Text(TConstituencyForm::WhoGainsLabel), "");
    world.n1->FindRace(world.blue)->counted = true;
    screen.NextButtonClick();
    EXPECT_EQ(screen.Text(TConstituencyForm::ChildNameLabel), "N1 - Blue Party Primary Finished!");
}

TEST_F(Regions, EmptyFilteredTablesSayWhy)
{
    world.blue->nominationSettled = true;
    PollLeads(-4.7, 1, 1);
    EXPECT_EQ(ClosenessKey(-4.7), 4);
    TStrategicForm table(nullptr, state, opener);
    table.Show();
    table.TargetedButtonClick();
    ASSERT_TRUE(table.RegionList().empty());
    // The text is drawn white on the table's first row but one.
    const QImage picture = table.PaintToImage();
    int white = 0;
    for (int x = 65; x < 300; ++x)
        for (int y = 124 + 18; y < 124 + 18 + 12; ++y) white += picture.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
    EXPECT_GT(white, 40);
    table.MomentumButtonClick();
    const QImage listed = table.PaintToImage();
    int lead = 0;
    for (int x = 274; x < 300; ++x)
        for (int y = 124; y < 124 + 12; ++y) lead += listed.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
    EXPECT_GT(lead, 10) << "the first row's lead is written";
}

TEST_F(Regions, MoneyInTheRegionScreensTextsIsWrittenInTheCountrysCurrency)
{
    world.blue->nominationSettled = true;
    TOnBallot& entry = BlueEntry(world.n1);
    entry.strength = 2;
    entry.groundLevel = 1;
    struct Country {
        const char* currency;
        double targeting, organisation, ground;
        const char *targetingCost, *strengthCost, *nextStrengthCost, *nextGroundCost;
    };
    for (const Country& c : {Country{"$", 1000, 500, 750, "$ 1,000", "$ 1,000", "$ 1,500", "$ 1,500"},
                             Country{"W$", 1500, 1250, 400, "W$ 1,500", "W$ 2,500", "W$ 3,750", "W$ 800"}}) {
        SCOPED_TRACE(c.currency);
        world.game.settings.currencySymbol = c.currency;
        world.game.settings.targetingCostPerTurn = c.targeting;
        world.game.settings.organisationCostPerTurn = c.organisation;
        world.game.settings.groundCostPerTurn = c.ground;
        TConstituencyForm screen(nullptr, state, opener);
        const std::vector<TPoliticalUnit*> walk{world.n1};
        screen.parentRegion = world.root;
        screen.givenRegionList = &walk;
        screen.Show();
        const auto hintOf = [&](const std::string& name) {
            for (const TControl* control : screen.HintedControls())
                if (control->Name == name) return control->Hint;
            return std::string("no " + name);
        };
        const std::string currency = c.currency;
        EXPECT_NE(hintOf("TargetingButton").find("Costs " + (c.targetingCost + std::string(" per turn targeted."))),
                  std::string::npos)
            << hintOf("TargetingButton");
        EXPECT_NE(hintOf("StrengthTitleButton").find("Org. Strength is " + std::string(c.strengthCost) + " per turn."),
                  std::string::npos)
            << hintOf("StrengthTitleButton");
        EXPECT_NE(hintOf("OrgStrengthButton").find("Costs " + std::string(c.nextStrengthCost) + " for next level"),
                  std::string::npos)
            << hintOf("OrgStrengthButton");
        EXPECT_NE(hintOf("GroundButton").find("Costs " + std::string(c.nextGroundCost) + " for next level"),
                  std::string::npos)
            << hintOf("GroundButton");
        // Nothing on the screen writes a dollar of its own: every "$" is the currency's, before a space.
        std::vector<std::string> texts;
        for (const TControl* control : screen.HintedControls()) texts.push_back(control->Hint);
        for (const TControl* control : screen.AllControls()) texts.push_back(control->Caption());
        for (const std::string& text : texts)
            for (std::size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + 1)) {
                const std::size_t start = at + 1 - currency.size();
                EXPECT_TRUE(at + 1 >= currency.size() && text.compare(start, currency.size(), currency) == 0 &&
                            at + 1 < text.size() && text[at + 1] == ' ')
                    << text;
            }
    }
}
