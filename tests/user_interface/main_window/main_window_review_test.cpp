/**
 * @file The main window at its key states, written to PNG files for review; the hand-over marker
 * by its pixels; a region's flag as the main window and the screens it opens draw it.
 */
#include "data/entities/party.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "helpers/edition.h"
#include "main_window_fixture.h"
#include "platform/date_time.h"
#include "platform/ui/colour.h"
#include "qt_environment.h"
#include "user_interface/kit/message_form.h"
#include "user_interface/main_window/main_input.h"
#include "user_interface/main_window/main_panels_texts.h"
#include "user_interface/main_window/screen_factory.h"
#include "user_interface/main_window/options_form.h"
#include "user_interface/regions/platform_momentum_form.h"
#include "user_interface/results/election_form.h"
#include "user_interface/results/prediction_form.h"

TEST_F(MainWindowTest, HandOverMarkerCoversTheRightEdgeWhileItIsUp)
{
    StartGame(2);
    main->renderMainScreen();
    const QImage turnStart = main->BackBuffer().Image().copy();
    SaveReviewPicture(turnStart, "main_window_turn_start");

    main->nextPlayerShape.ShowHint = false;
    main->renderMainScreen();
    const QImage handOver = main->BackBuffer().Image().copy();
    SaveReviewPicture(handOver, "main_window_hand_over");
    EXPECT_EQ(FromQRgb(handOver.pixel(790, 100)), clNavy);
    EXPECT_EQ(FromQRgb(handOver.pixel(782, 100)), clBlue);  // the outline
    EXPECT_EQ(handOver.pixel(700, 100), turnStart.pixel(700, 100));
    EXPECT_EQ(handOver.pixel(790, 520), turnStart.pixel(790, 520));  // below the marker's bottom at 507
    main->nextPlayerShape.ShowHint = true;
}

TEST_F(MainWindowTest, OptionsWindowAndStatusBoxForReview)
{
    StartGame(1);
    ToptionsForm options(main.get(), main.get());
    options.Show();
    ProcessPendingEvents();
    const QImage picture = options.grab().toImage();
    SaveReviewPicture(picture, "options_window");
    EXPECT_EQ(picture.size(), QSize(276, 373));
    options.hide();

    main->ShowProcessingTurn(true);
    ASSERT_TRUE(main->statusBox);
    EXPECT_EQ(main->statusBox->MessageLabel().text().toStdString().rfind("Processing turn ... ", 0), 0u);
    ProcessPendingEvents();
    SaveReviewPicture(main->statusBox->grab().toImage(), "status_message");
    main->hideStatusMessage();
    EXPECT_FALSE(main->statusBox);
}

namespace {

int WhitePixelsIn(const QImage& image, const QRect& r)
{
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) count += FromQRgb(image.pixel(x, y)) == clWhite ? 1 : 0;
    return count;
}

QRect LabelRect(const TLabel& label) { return QRect(label.Left, label.Top, label.Width, label.Height); }

}  // namespace

TEST_F(MainWindowTest, TitleStripNamesTheScenarioAndTheClockStandsByTheCloseButton)
{
    StartGame(1);
    const TLabel& title = main->applicationTitleLabel;
    const std::string caption = title.Caption();
    EXPECT_EQ(caption.rfind(std::string(edition::TitleDashed) + " - Version ", 0), 0u) << caption;
    ASSERT_GE(caption.size(), 16u);
    EXPECT_EQ(caption.substr(caption.size() - 16), " - Solvenna 2031") << caption;

    // A timed turn that runs out: the next turn is drawn with its full time, never the old 00:00.
    main->session.SetUpTimedGame(30);
    main->startTurnTimer();
    for (int tick = 0; tick < 30; ++tick) main->TurnTimerTimer();
    const TDateTime day = main->session.game->currentDate;
    main->TurnTimerTimer();
    ASSERT_EQ(DayNumber(main->session.game->currentDate), DayNumber(day) + 1);
    const QImage drawn = main->BackBuffer().Image().copy();
    SaveReviewPicture(drawn, "main_window_timed_turn");
    const TLabel& clock = main->TimeRemainingLabel;
    EXPECT_EQ(clock.Caption(), "Time remaining : 00:30");
    main->renderMainScreen();
    EXPECT_EQ(drawn.copy(LabelRect(clock)), main->BackBuffer().Image().copy(LabelRect(clock)));

    // The clock is in the title strip, its right edge as far from the close button as the title
    // is from the help button, and clear of the title.
    const TControl& close = main->Button(closeButton).control;
    const TControl& help = main->Button(helpButton).control;
    EXPECT_LE(clock.Top + clock.Height, 34);
    EXPECT_EQ(close.Left - (clock.Left + clock.Width), title.Left - (help.Left + help.Width));
    EXPECT_GT(WhitePixelsIn(drawn, LabelRect(clock)), 0);
    EXPECT_LT(title.Left + title.Width, clock.Left);

    // A scenario name too long for the strip is cut before the clock.
    main->session.game->settings.scenarioName = std::string(120, 'W');
    main->updateTitleLabel();
    EXPECT_EQ(title.Caption().substr(title.Caption().size() - 2), "..");
    EXPECT_LT(title.Left + title.Width, clock.Left);
}

namespace {

/** A rendering of a region's flag: the picture drawn, where the flag stands and the review name. */
struct TFlagShown {
    std::string name;
    QImage picture;
    QRect place;
};

}  // namespace

TEST_F(MainWindowTest, ARegionsFlagLeavesItsKeyColourOutWhereverItIsDrawn)
{
    StartGame(1);
    TPoliticalUnit* region = main->session.game->root->GetSubUnit(0);
    ASSERT_TRUE(region && region->description && !region->description->logo.empty());
    TBitmap file;
    ASSERT_TRUE(file.LoadFromFile(main->state.graphicsFolder + "region_images/" + region->description->logo));
    const TColor key = file.Pixel(0, 0);
    const TColor middle = file.Pixel(file.Width() / 2, file.Height() / 2);
    ASSERT_NE(key, middle);

    // Each window selects the region by a click on its map, at the region's fill point.
    const TMapPoint at = region->description->GetMapPoint(0);
    std::vector<TFlagShown> shown;
    main->mainMapMouseUp(at.x + MainMapRect.Left, at.y + MainMapRect.Top);
    ASSERT_EQ(main->state.selectedRegion, region);
    const TRect flag = main->panels.regionFlagRect;
    shown.push_back({"main_window_region", main->BackBuffer().Image().copy(),
                     QRect(flag.Left, flag.Top, file.Width(), file.Height())});
    {
        TPlatformMomentumForm platform(main.get(), main->state, main->Screens());
        platform.unit = region;
        platform.Show();
        shown.push_back({"platform_region_flag", platform.BackBuffer().Image().copy(), QRect(86, 52, 38, 28)});
    }
    {
        TPredictionForm prediction(main.get(), main->state, main->Screens());
        prediction.mapPicture = main->BaseMap();
        prediction.regionPictures = &main->RegionPictures();
        prediction.pictureIndex = main->RegionPictureIndex();
        prediction.Show();
        prediction.MapClick(at.x, at.y);
        ASSERT_EQ(prediction.SelectedRegion(), region);
        shown.push_back({"prediction_region_flag", prediction.BackBuffer().Image().copy(), QRect(532, 44, 77, 58)});
    }
    {
        TelectionForm night(main.get(), main->state, main->Screens(), main->BaseMap());
        night.Show();
        night.graphicalTimer.SetEnabled(false);
        night.BannerTimer.SetEnabled(false);
        night.MapImageMouseUp(at.x, at.y);
        ASSERT_EQ(night.SelectedUnit(), region);
        shown.push_back({"election_night_region_flag", night.BackBuffer().Image().copy(), QRect(535, 72, 38, 28)});
    }
    for (const TFlagShown& s : shown) {
        SCOPED_TRACE(s.name);
        SaveReviewPicture(s.picture, s.name);
        int keyed = 0;
        int flagged = 0;
        for (int y = s.place.top(); y <= s.place.bottom(); ++y)
            for (int x = s.place.left(); x <= s.place.right(); ++x) {
                const TColor pixel = FromQRgb(s.picture.pixel(x, y));
                keyed += pixel == key ? 1 : 0;
                flagged += pixel == middle ? 1 : 0;
            }
        EXPECT_EQ(keyed, 0) << "the flag's key colour shows";
        EXPECT_GT(flagged, 0) << "no flag drawn";
    }
}

#ifdef HUSTINGS_SHAPES_SCENARIO
// The country of every shape on its first day: the nation, the province that is one seat, and a
// region mixing single seats with a district that shares its seats. Every seat of each is led by
// a party or tied, on the seat bar as in the summary.
TEST_F(MainWindowTest, TheCountryOfEveryShapeShowsEverySeatOnTheMainWindow)
{
    main->readOptionsFile();
    TStartScreenResult start = StartScenarioFolder(HUSTINGS_SHAPES_SCENARIO, 1);
    ASSERT_EQ(start.choice, TSetupChoice::NewGame);
    ASSERT_TRUE(main->ShowNewGame(start));
    TGameXml& game = *main->session.game;
    const std::pair<const char*, const char*> shown[] = {
        {"", "shapes_main"}, {"Île Sainte-Anne", "shapes_main_island"}, {"Østermark", "shapes_main_mixed"}};
    for (const auto& [name, picture] : shown) {
        SCOPED_TRACE(picture);
        TPoliticalUnit* region = *name ? game.root->FindSubUnitByName(name) : game.root.get();
        ASSERT_NE(region, nullptr);
        main->state.selectedRegion = region;
        main->RedrawMap();
        main->refreshPanels();
        main->renderMainScreen();
        SaveReviewPicture(main->BackBuffer().Image(), picture);
        const TPollData* poll = GetDisplayedPoll(main->state);
        ASSERT_NE(poll, nullptr);
        const TSeatTally tally(poll, region);
        int led = tally.CountLed(nullptr, TMarginClass::Tie, false);
        for (const auto& party : game.parties->parties) led += tally.CountLed(party.get(), TMarginClass::Edge, true);
        EXPECT_EQ(led, region->GetGeneralSeatTotal());
        EXPECT_EQ(poll->FindSeats(region)->seatTotal, region->GetGeneralSeatTotal());
        TColor colour = 0;
        const std::string summary = MakeSeatSummaryText(main->state, colour);
        const std::string total = region == game.root.get() ? "Total = 41, Majority = 21, "
                                  : region->subUnits.empty() ? "Total = 1, "
                                                             : "Total = " + std::to_string(region->GetGeneralSeatTotal());
        EXPECT_NE(summary.find(total), std::string::npos) << summary;
    }
    // The regional party's ballot view, as its player would see it.
    for (const auto& player : game.players)
        if (player->candidate && player->candidate->party && player->candidate->party->id == "LCB")
            main->state.displayedPlayer = player.get();
    main->state.selectedRegion = game.root.get();
    main->state.viewingMode = TViewingMode::Ballot;
    main->RedrawMap();
    main->refreshPanels();
    main->renderMainScreen();
    SaveReviewPicture(main->BackBuffer().Image(), "shapes_main_ballot");
}
#endif
