/**
 * @file Every registered screen, built for the shipped scenario and for a generated six-party
 * one: painted, its controls inside the window, its pictures present, saved for review.
 */
#include <QPainter>
#include <QProcess>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include "fakes.h"
#include "platform/files.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/form.h"
#include "qt_environment.h"
#include "support/recording_sink.h"
#include "support/temp_folder.h"
#include "user_interface/kit/screen_frame.h"
#include "user_interface/screen_registry.h"
#include "user_interface/kit/window_kit.h"

namespace {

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

    /** Builds, paints and checks every screen for one scenario; pictures go to <name><suffix>.png. */
    void CheckEveryScreen(const std::string& scenarioFolder, const std::string& suffix)
    {
        for (const TScreenEntry& entry : RegisteredScreens()) {
            SCOPED_TRACE(entry.name + suffix);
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
            SaveReviewPicture(picture, entry.name + suffix);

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
