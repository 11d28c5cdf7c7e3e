/**
 * @file Every registered screen, built for the shipped scenario and for a generated six-party
 * one (the platform family also for the country of every shape): painted, its controls inside the
 * window, its pictures present, saved for review; and each hinted control's hint shown while the
 * pointer is over it.
 */
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include "fakes.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "platform/files.h"
#include "platform/random_source.h"
#include "platform/string_list.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/form.h"
#include "qt_environment.h"
#include "support/recording_sink.h"
#include "support/shapes_scenario.h"
#include "support/temp_folder.h"
#include "user_interface/kit/review_game.h"
#include "user_interface/kit/screen_frame.h"
#include "user_interface/screen_registry.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/regions/constituency_form.h"

namespace {

bool IsInside(const TControl& control, int x, int y)
{
    return control.Left < x && x < control.Left + control.Width && control.Top < y && y < control.Top + control.Height;
}

/** A point strictly inside the control and inside no other of the controls that are on; nullopt when none is. */
std::optional<QPoint> PointOnlyOver(const TControl& control, const TList<TControl>& controls)
{
    const auto alone = [&](int x, int y) {
        if (!IsInside(control, x, y)) return false;
        for (const TControl* other : controls)
            if (other != &control && !other->ShowHint && IsInside(*other, x, y)) return false;
        return true;
    };
    const int cx = control.Left + control.Width / 2;
    const int cy = control.Top + control.Height / 2;
    if (alone(cx, cy)) return QPoint(cx, cy);
    for (int y = control.Top + 1; y < control.Top + control.Height; ++y)
        for (int x = control.Left + 1; x < control.Left + control.Width; ++x)
            if (alone(x, y)) return QPoint(x, y);
    return std::nullopt;
}

/** The program folder and a documents folder of the test's own for one test. */
class ScreenRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFolder(HUSTINGS_PROGRAM_DIR);
        SetDocumentsFolder(documents.Path());
        SetKitGraphics(nullptr);
        ResetMissingPictureReports();
    }
    void TearDown() override
    {
        SetDocumentsFolder(std::nullopt);
        SetProgramFolder("");
    }

    /**
     * Builds, paints and checks every screen for one scenario, or only those named; pictures go to
     * <prefix><name><suffix>.png.
     */
    void CheckEveryScreen(const std::string& scenarioFolder, const std::string& suffix, const std::string& prefix = "",
                          const std::vector<std::string>& only = {})
    {
        for (const TScreenEntry& entry : RegisteredScreens()) {
            if (!only.empty() && std::find(only.begin(), only.end(), entry.name) == only.end()) continue;
            SCOPED_TRACE(prefix + entry.name + suffix);
            messages->messages.clear();
            TBuiltScreen built = entry.build(TScreenContext{scenarioFolder});
            ASSERT_NE(built.screen, nullptr);
            TForm& screen = *built.screen;
            QImage picture = screen.PaintToImage();
            EXPECT_EQ(picture.width(), screen.Width());
            // Windows made of real controls (options, list dialog, message box) show them over the painting.
            {
                QPainter painter(&picture);
                for (QWidget* child : screen.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (!child->isWindow() && child->isVisible()) child->render(&painter, child->pos());
            }
            SaveReviewPicture(picture, prefix + entry.name + suffix);

            const TRect window = Bounds(0, 0, screen.Width(), screen.Height());
            if (const auto* framed = dynamic_cast<const TScreenForm*>(&screen)) {
                for (const TControl* control : framed->AllControls()) {
                    if (control->ShowHint) continue;
                    EXPECT_TRUE(control->Left >= 0 && control->Top >= 0 &&
                                control->Left + control->Width <= window.Right &&
                                control->Top + control->Height <= window.Bottom)
                        << control->Name << " at " << control->Left << "," << control->Top << " " << control->Width
                        << "x" << control->Height;
                }
                for (const std::string& file : framed->ButtonPictureFiles()) EXPECT_TRUE(FileExists(file)) << file;
            }
            for (const QWidget* child : screen.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (child->isWindow()) continue;
                EXPECT_TRUE(QRect(0, 0, screen.Width(), screen.Height()).contains(child->geometry()))
                    << child->objectName().toStdString();
            }
            // A missing picture or a scenario the screen cannot read is reported; none may be.
            for (const TRecordedMessage& message : messages->messages) ADD_FAILURE() << message.text;
        }
    }

    TTempFolder documents;
    TScopedRecordingSink messages;
    TScopedSoundRecorder sounds;
};

}  // namespace

TEST_F(ScreenRegistryTest, EveryScreenBuildsPaintsAndFitsWithTheShippedScenario)
{
    ASSERT_FALSE(RegisteredScreens().empty());
    CheckEveryScreen(std::string(HUSTINGS_PROGRAM_DIR) + "/scenarios/Solvenna", "");
}

TEST_F(ScreenRegistryTest, HoveringAnyHintedControlOfAScreenShowsItsHint)
{
    ASSERT_TRUE(WindowOptions().hoverHelp);
    // Screens without a hint label have no hover help (the crusaders and spin screens, the results).
    std::vector<std::string> hovered;
    for (const TScreenEntry& entry : RegisteredScreens()) {
        SCOPED_TRACE(entry.name);
        TBuiltScreen built = entry.build(TScreenContext{std::string(HUSTINGS_PROGRAM_DIR) + "/scenarios/Solvenna"});
        auto* screen = dynamic_cast<TScreenForm*>(built.screen);
        const TLabel* hint = screen ? screen->HintLabel() : nullptr;
        if (!hint) continue;
        hovered.push_back(entry.name);
        const TList<TControl> hinted = screen->HintedControls();
        for (const TControl* control : hinted) {
            if (control->ShowHint || control->Hint.empty()) continue;
            const std::optional<QPoint> at = PointOnlyOver(*control, hinted);
            if (!at) {
                ADD_FAILURE() << control->Name << " lies wholly under other controls";
                continue;
            }
            QMouseEvent move(QEvent::MouseMove, QPointF(*at), QPointF(screen->mapToGlobal(*at)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(screen, &move);
            EXPECT_EQ(hint->Caption(), control->Hint) << control->Name << " at " << at->x() << "," << at->y();
        }
    }
    EXPECT_NE(std::find(hovered.begin(), hovered.end(), "platform_region_day11"), hovered.end());
}

TEST_F(ScreenRegistryTest, AReviewGameIsTheSameWhateverTheRandomSourceHeldBefore)
{
    // The registry builds one screen after another: no review game may hang on what ran before it.
    const std::string scenario = std::string(HUSTINGS_PROGRAM_DIR) + "/scenarios/Solvenna";
    for (const int rounds : {0, 2}) {
        SCOPED_TRACE(rounds);
        const std::uint32_t seeds[] = {1, 977};
        TStringList lines[2];
        for (int k = 0; k < 2; ++k) {
            Randomize(seeds[k]);
            const std::unique_ptr<TGameXml> game = ReviewGame(scenario, rounds);
            ASSERT_NE(game, nullptr);
            game->SaveGame(lines[k]);
        }
        EXPECT_EQ(lines[0].Lines(), lines[1].Lines());
    }
}

TEST_F(ScreenRegistryTest, EveryScreenBuildsPaintsAndFitsWithSixGeneratedParties)
{
    TTempFolder generated;
    QProcess generator;
    generator.start(QString::fromStdString(HUSTINGS_SCENARIO_GENERATOR),
                    {"--out", QString::fromStdString(generated / "Six"), "--parties", "6", "--units", "40",
                     "--regions", "4"});
    ASSERT_TRUE(generator.waitForFinished(60000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAll().toStdString();
    CheckEveryScreen(generated / "Six", "-6parties");
}

#ifdef HUSTINGS_SHAPES_SCENARIO
// The country of every shape: a district that shares its five seats on its own screen, and
// election night counted to its end, saved for review.
TEST_F(ScreenRegistryTest, TheCountryOfEveryShapesDistrictAndElectionNightForReview)
{
    const TScreenContext context{HUSTINGS_SHAPES_SCENARIO};
    {
        struct TDistrictReview : TReviewGame {
            std::vector<TPoliticalUnit*> leaves;
        };
        auto review = OpenGame<TDistrictReview>(context);
        ASSERT_TRUE(review->game);
        TGameXml& game = *review->game;
        TPoliticalUnit* district = nullptr;
        for (TPoliticalUnit* leaf : game.root->LeafUnits()) {
            review->leaves.push_back(leaf);
            if (!district && leaf->GetGeneralSeatTotal() == 5) district = leaf;
        }
        ASSERT_NE(district, nullptr);
        auto form = std::make_unique<TConstituencyForm>(nullptr, review->state, review->opener);
        form->parentRegion = game.root.get();
        form->givenRegionList = &review->leaves;
        form->region = district;
        review->screen = std::move(form);
        TBuiltScreen built = Shown(review);
        SaveReviewPicture(built.screen->PaintToImage(), "shapes_seat");
    }
    for (const TScreenEntry& entry : RegisteredScreens()) {
        if (entry.name != "election_night_end") continue;
        TBuiltScreen built = entry.build(context);
        ASSERT_NE(built.screen, nullptr);
        SaveReviewPicture(built.screen->PaintToImage(), "shapes_election");
    }
    for (const TRecordedMessage& message : messages->messages) ADD_FAILURE() << message.text;
}
#endif
// The platform family on the country of every shape: partial platforms, short position lists out
// of order, a regional party and a province of two islands (shapes_<name>.png).
TEST_F(ScreenRegistryTest, ThePlatformScreensBuildPaintAndFitWithTheCountryOfEveryShape)
{
    CheckEveryScreen(TShapesScenario::Folder(), "", "shapes_",
                     {"platform_nation", "platform_region_day11", "momentum_region", "momentum_nation_day11", "themes"});
}
