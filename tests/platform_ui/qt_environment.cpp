/** @file A QApplication for the window tests, created before the first test runs. */
#include "qt_environment.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/ui/application.h"

namespace {

class TQtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (QCoreApplication::instance()) return;
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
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

void ProcessPendingEvents()
{
    // A show posts a layout request, which posts an update, and so on: a few rounds drain them.
    for (int round = 0; round < 8; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

bool ProcessEventsUntil(const std::function<bool()>& condition, int deadlineMilliseconds)
{
    if (condition()) return true;
    // The loop sleeps between events; a short timer wakes it to look at the condition again.
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (condition() || clock.elapsed() >= deadlineMilliseconds) loop.quit();
    });
    look.start(2);
    loop.exec();
    return condition();
}
