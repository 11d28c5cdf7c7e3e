/** @file A QApplication for the window tests, created before the first test runs. */
#include "qt_environment.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <QApplication>
#include <QCoreApplication>
#include <QString>

#include <gtest/gtest.h>

#include "platform/ui/application.h"

namespace {

// Creates one TApplication before the first test and destroys it after the last, unless a Qt
// application already exists. The functions below it save pictures in a folder next to the
// program's own.
class TQtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (QCoreApplication::instance()) return;
        // The final 0 keeps a platform already set in the environment, so a run can still choose a
        // real display.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // Qt keeps referring to argc and argv for as long as the application lives, so they must
        // outlast SetUp.
        static int argc = 1;
        static char name[] = "hustings-tests";
        static char* argv[] = {name, nullptr};
        application_ = std::make_unique<TApplication>(argc, argv);
    }
    void TearDown() override { application_.reset(); }

private:
    std::unique_ptr<TApplication> application_;
};

// Registered before main runs; gtest owns the environment.
[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new TQtEnvironment);

}  // namespace

std::string ReviewPictureFolder()
{
    const std::string folder = std::string(HUSTINGS_PROGRAM_DIR) + "/../review";
    std::filesystem::create_directories(folder);
    return std::filesystem::weakly_canonical(folder).string();
}

std::string SaveReviewPicture(const QImage& picture, const std::string& name)
{
    const std::string path = ReviewPictureFolder() + "/" + name + ".png";
    picture.save(QString::fromStdString(path));
    return path;
}
