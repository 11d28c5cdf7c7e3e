/** @file The application's exception display, file dialogs through their port, and check boxes. */
#include <stdexcept>

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QImage>
#include <QObject>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/screen.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/widgets.h"
#include "support/recording_sink.h"
#include "support/temp_folder.h"

namespace {

// Checks application services without a real user: exceptions go to a recording sink, file dialogs
// are answered by a scripted port, and clicks and keys are sent as events. The sink, the port and
// the help handler are shared by the whole process, so each test that replaces one must put it
// back before it ends.
class TThrowingObject : public QObject {
public:
    bool event(QEvent* e) override
    {
        // Only the User event throws; everything else keeps QObject's normal handling.
        if (e->type() == QEvent::User) throw std::runtime_error("'abc' is not a valid integer value");
        return QObject::event(e);
    }
};

class TScriptedDialogs : public TFileDialogPort {
public:
    std::optional<std::string> Execute(const TFileDialogRequest& request, QWidget*) override
    {
        // Keeps the request for the test to inspect, then gives back whatever answer the test set
        // beforehand.
        asked = request;
        return answer;
    }
    TFileDialogRequest asked;
    std::optional<std::string> answer;
};

}  // namespace

TEST(Application, AnExceptionInAHandlerIsShownAndTheProgramRunsOn)
{
    // The test relies on TApplication, not a plain QApplication, being the running instance.
    ASSERT_NE(dynamic_cast<TApplication*>(QCoreApplication::instance()), nullptr);
    TScopedRecordingSink sink;
    TThrowingObject target;
    QEvent event(QEvent::User);
    // The exception does not reach the caller: sendEvent returns false and the exception's text
    // arrives in the sink as a single message.
    EXPECT_FALSE(QCoreApplication::sendEvent(&target, &event));
    ASSERT_EQ(sink->messages.size(), 1u);
    EXPECT_EQ(sink->messages[0].text, "'abc' is not a valid integer value");
}

TEST(FileDialogs, SaveDialogAsksThePortAndAddsTheDefaultExtension)
{
    auto scripted = std::make_unique<TScriptedDialogs>();
    // The port takes ownership below, so this plain pointer is the test's only way to the script.
    // It is used only while the scripted port is installed.
    TScriptedDialogs* dialogs = scripted.get();
    auto previous = SetFileDialogPort(std::move(scripted));

    TSaveDialog save;
    save.Title = "Save Game As";
    save.InitialDir = "/tmp/saves";
    save.FileName = "Hustings.sav";
    save.DefaultExt = "sav";
    save.Filter = "*.sav";
    dialogs->answer = "/tmp/saves/mine";
    ASSERT_TRUE(save.Execute());
    // The answer had no extension, so DefaultExt is appended: "mine" becomes "mine.sav".
    EXPECT_EQ(save.FileName, "/tmp/saves/mine.sav");
    EXPECT_TRUE(dialogs->asked.save);
    EXPECT_EQ(dialogs->asked.title, "Save Game As");
    EXPECT_EQ(dialogs->asked.fileName, "Hustings.sav");

    TOpenDialog open;
    open.FileName = "kept";
    // An empty answer stands for a cancelled dialog: Execute returns false and FileName keeps its
    // old value.
    dialogs->answer = std::nullopt;
    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(open.FileName, "kept");
    EXPECT_FALSE(dialogs->asked.save);

    SetFileDialogPort(std::move(previous));
}

TEST(CheckBox, SettingCheckedByCodeRunsItsClickHandler)
{
    TCheckBox box(nullptr, "Sound");
    int clicks = 0;
    box.OnClick = [&] { ++clicks; };
    box.SetChecked(true);
    box.SetChecked(true);  // no change, no click
    box.click();           // the user's click
    // The first SetChecked(true) counts one, the repeat none, and the click, which unchecks the
    // box again, the second.
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(box.Checked());
}

TEST(Application, TheHelpKeyReachesTheProgramsHelpHandlerFromAnyWindow)
{
    auto* application = dynamic_cast<TApplication*>(QCoreApplication::instance());
    ASSERT_NE(application, nullptr);
    int asked = 0;
    application->OnHelp = [&] {
        ++asked;
        return true;
    };
    TButton button(nullptr, "OK");
    QKeyEvent help(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // The key goes to a button with no parent window and no help code of its own, so only the
    // application can pass it on to OnHelp.
    QCoreApplication::sendEvent(&button, &help);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(&button, &other);
    // The handler captures a local by reference and the application outlives this test, so it must
    // be removed here.
    application->OnHelp = nullptr;
    EXPECT_EQ(asked, 1);
}

TEST(Cursors, StaticPointerPicturesWithTheirHotSpot)
{
    TTempFolder folder;
    QImage arrow(32, 32, QImage::Format_ARGB32);
    arrow.fill(Qt::transparent);
    arrow.setPixel(5, 7, qRgb(255, 255, 255));
    ASSERT_TRUE(arrow.save(QString::fromStdString(folder / "arrow.ico"), "ICO"));
    // A .cur is an .ico of type 2 whose directory entry holds the hot spot.
    std::string bytes = *ReadFileBytes(folder / "arrow.ico");
    // The first directory entry starts at byte 6. Its 16-bit fields at bytes 10 and 12 hold the
    // hot spot's x and y, low byte first, hence 5, 0 and 7, 0.
    bytes[2] = 2;
    bytes[10] = 5;
    bytes[11] = 0;
    bytes[12] = 7;
    bytes[13] = 0;
    const std::string cur = folder.Write("neon_arrow_off.cur", bytes);

    EXPECT_TRUE(LoadCursorFromFile(crNormal, cur));
    EXPECT_EQ(CursorFor(crNormal).hotSpot(), QPoint(5, 7));
    EXPECT_EQ(CursorFor(crNormal).pixmap().size(), QSize(32, 32));
    EXPECT_FALSE(LoadCursorFromFile(crClickable, folder / "missing.cur"));
    // After a failed load the cursor is still usable and shows the standard arrow.
    EXPECT_EQ(CursorFor(crClickable).shape(), Qt::ArrowCursor);
}
