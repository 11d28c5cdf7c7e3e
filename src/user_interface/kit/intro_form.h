/** @file The splash screen: one picture, a drum roll (or two seconds), gone, one more second, closed. */
#pragma once

#include <functional>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"

inline constexpr const char* SplashPicture = "graphics/general/splash.bmp";

/**
 * Sized to its picture and centred. Its 10 ms timer runs two ticks: the first plays
 * "sounds/drum_roll.wav" to its end (or waits 2000 ms with the sound off), the second hides the
 * window, waits 1000 ms and ends it with result 1. A key or a click only makes the timer quicker.
 */
class TintroForm : public TForm {
public:
    explicit TintroForm(QWidget* owner);

    TTimer Timer1;
    TImage backgroundImage;
    int Ticks() const { return ticks_; }

    /**
     * The waits. They keep the window painted but take no input; tests replace them. Ticks that
     * arrive during a wait are not counted, so the two steps never overlap.
     */
    std::function<void(int milliseconds)> Sleep;

    void Timer1Timer();
    void FormClick() { Timer1.SetInterval(5); }
    void backgroundImageClick() { Timer1.SetInterval(5); }

protected:
    void FormShow() override;
    void FormPaint(TCanvas& canvas) override;
    void FormKeyPress(char& key) override;
    void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    int ticks_ = 0;
    bool busy_ = false;
};

/** Waits without taking input, painting meanwhile. */
void WaitWithoutInput(int milliseconds);
