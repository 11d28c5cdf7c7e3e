/** @file Forms: modal results, close queries and timers inside modal loops. */
#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "platform/ui/timer.h"
#include "platform/ui/sound.h"
#include "qt_environment.h"
#include "support/temp_folder.h"

namespace {

class TTestForm : public TForm {
public:
    TTestForm() : TForm(nullptr, 200, 100) {}
    int resultFromShow = 0;
    bool mayClose = true;
    int closeQueries = 0;
    std::string keys;

protected:
    void FormShow() override
    {
        if (resultFromShow) SetModalResult(resultFromShow);
    }
    bool FormCloseQuery() override
    {
        ++closeQueries;
        return mayClose;
    }
    void FormKeyPress(char& key) override { keys += key; }
};

}  // namespace

TEST(Form, ShowModalReturnsTheResultAHandlerSets)
{
    TTestForm form;
    QTimer::singleShot(20, [&] { form.SetModalResult(6); });
    EXPECT_EQ(form.ShowModal(), 6);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Width(), 200);
}

TEST(Form, AResultSetWhileShowingEndsAtOnce)
{
    TTestForm form;
    form.resultFromShow = 4;
    EXPECT_EQ(form.ShowModal(), 4);
}

TEST(Form, ACloseQueryCanRefuseTheResult)
{
    TTestForm form;
    form.mayClose = false;
    // Each step runs in the modal loop once the step before it has been handled.
    QTimer::singleShot(0, [&] {
        form.SetModalResult(1);  // refused
        QTimer::singleShot(0, [&] {
            EXPECT_FALSE(form.Close());
            form.mayClose = true;
            QTimer::singleShot(0, [&] { form.SetModalResult(2); });
        });
    });
    EXPECT_EQ(form.ShowModal(), 2);
    EXPECT_EQ(form.closeQueries, 3);
}

TEST(Timer, FiresInsideAModalLoopAndPausesAtIntervalZero)
{
    TTestForm form;
    TTimer timer;
    int ticks = 0;
    timer.SetInterval(5);
    timer.OnTimer = [&] {
        ++ticks;
        if (ticks == 3) {
            timer.SetInterval(0);  // paused while still enabled
            QTimer::singleShot(50, [&] { form.SetModalResult(1); });
        }
    };
    timer.SetEnabled(true);
    EXPECT_EQ(form.ShowModal(), 1);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(timer.Enabled());
}

TEST(Form, PaintsItsColourByDefault)
{
    TTestForm form;
    form.Color = clNavy;
    const QImage picture = form.PaintToImage();
    EXPECT_EQ(FromQRgb(picture.pixel(199, 99)), clNavy);
}

TEST(Sound, WavLengthComesFromTheHeader)
{
    TTempFolder folder;
    // 8 kHz, mono, 8-bit: 8000 bytes a second; 4000 bytes of samples last half a second.
    std::string wav = "RIFF";
    auto put32 = [&](unsigned v) { for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xFF); };
    auto put16 = [&](unsigned v) { wav += static_cast<char>(v & 0xFF); wav += static_cast<char>((v >> 8) & 0xFF); };
    put32(36 + 4000);
    wav += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    put32(8000);
    put16(1);
    put16(8);
    wav += "data";
    put32(4000);
    wav += std::string(4000, '\x80');
    const std::string path = folder.Write("click.wav", wav);
    EXPECT_EQ(WavDurationMs(path), 500);
    EXPECT_EQ(WavDurationMs(folder.Write("bad.wav", "not a sound")), 0);

    // The desktop's player waits for a synchronous sound at most the length read above, so it
    // returns even with no audio device to report the end; a missing file is silent. A hang here
    // is caught by the test's own time limit.
    SoundPlayer().Play(path, true);
    SoundPlayer().Play(folder / "missing.wav", true);
}
