/** @file The splash screen. */
#include "user_interface/kit/intro_form.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "platform/sinks.h"
#include "platform/ui/screen.h"
#include "user_interface/kit/hidden_controls.h"
#include "user_interface/kit/sound_files.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/kit/window_shapes.h"

// Runs a splash window from a short timer: the first counted tick paints the picture and plays a
// sound or waits, the second hides the window, waits again and ends it with a modal result. The
// default wait runs a nested event loop, so timer ticks can still arrive during it, and a busy
// flag drops them. With no application object, or a time of zero or less, that wait returns at
// once.
void WaitWithoutInput(int milliseconds)
{
    if (milliseconds <= 0 || !QCoreApplication::instance()) return;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

TintroForm::TintroForm(QWidget* owner) : TForm(owner, 1, 1), Sleep(WaitWithoutInput)
{
    Color = clWhite;
    // The timer stays off until FormShow, so building the form does not start the sequence.
    Timer1.SetEnabled(false);
    Timer1.SetInterval(10);
    Timer1.OnTimer = [this] { Timer1Timer(); };
    backgroundImage.Picture = LoadPictureOrBlank(ProgramFilePath(SplashPicture), 500, 300);
    SetCursorId(crNormal);
    SetClientSize(backgroundImage.Picture.Width(), backgroundImage.Picture.Height());
    backgroundImage.SetBounds(0, 0, backgroundImage.Picture.Width(), backgroundImage.Picture.Height());
    move(ScreenWidth() / 2 - Width() / 2, ScreenHeight() / 2 - Height() / 2);
    ticks_ = 0;
}

void TintroForm::FormShow()
{
    CentreFormOnScreen(*this);
    Timer1.SetEnabled(true);
}

void TintroForm::Timer1Timer()
{
    // Returns before counting, so a tick that arrives during the first wait cannot become tick 2
    // and hide the window early.
    if (busy_) return;
    busy_ = true;
    ++ticks_;
    if (ticks_ == 1) {
        // Painted before the wait, so the picture is on the screen while the drum rolls.
        Repaint();
        if (WindowOptions().sound) {
            PlaySoundFile("sounds/drum_roll.wav", sndSync, true);
        } else {
            Sleep(2000);
        }
    } else if (ticks_ == 2) {
        Timer1.SetEnabled(false);
        Hide();
        Sleep(1000);
        SetModalResult(mrOk);
    }
    busy_ = false;
}

void TintroForm::FormPaint(TCanvas& canvas)
{
    TForm::FormPaint(canvas);
    canvas.Draw(backgroundImage.Left, backgroundImage.Top, backgroundImage.Picture);
}

void TintroForm::FormKeyPress(char& /*key*/)
{
    Timer1.SetInterval(5);
}

void TintroForm::FormMouseUp(TMouseButton, TShiftState, int x, int y)
{
    // The hit test leaves out the edges, so the rectangle is made one pixel larger all round. For
    // a picture 500 wide at 0, x from 0 to 500 counts.
    if (IsPointInRect(x, y, backgroundImage.Left - 1, backgroundImage.Top - 1, backgroundImage.Width + 2,
                      backgroundImage.Height + 2)) {
        backgroundImageClick();
    } else {
        FormClick();
    }
}
