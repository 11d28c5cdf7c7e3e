/** @file Timed turns: the countdown, its label and the automatic end of a turn. */
#include <QApplication>
#include <QWidget>

#include "user_interface/kit/sound_files.h"
#include "user_interface/main_window/main_form.h"

std::string formatMinutesSeconds(int seconds)
{
    const int minutes = seconds / 60;
    const int rest = seconds - minutes * 60;
    auto twoDigits = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return twoDigits(minutes) + ":" + twoDigits(rest);
}

void TmainForm::showTimeRemaining(int seconds)
{
    TimeRemainingLabel.Font = helpLabel.Font;
    TimeRemainingLabel.SetCaption("Time remaining : " + formatMinutesSeconds(seconds));
    if (buttons.size() < static_cast<std::size_t>(MainButtonCount)) return;
    // Right-aligned by the close button, as far from it as the title stands from the help button.
    const TControl& close = Button(closeButton).control;
    const TControl& help = Button(helpButton).control;
    TimeRemainingLabel.Left =
        close.Left - (applicationTitleLabel.Left - (help.Left + help.Width)) - TimeRemainingLabel.Width;
}

void TmainForm::startTurnTimer()
{
    if (!session.StartTurnClock()) {
        TurnTimer.SetEnabled(false);
        return;
    }
    showTimeRemaining(session.secondsLeft);
    TurnTimer.SetEnabled(true);
}

void TmainForm::TurnTimerTimer()
{
    if (closing) return;
    if (session.TickTurnClock()) {
        showTimeRemaining(session.secondsLeft);
        renderMainScreen();
        update(TimeRemainingLabel.Left, TimeRemainingLabel.Top, TimeRemainingLabel.Width, TimeRemainingLabel.Height);
        return;
    }
    mayAutoEndTurn();
    if (!session.noOwnedWindowOpen) return;
    PlaySoundFile("sounds/mouse_click.wav", sndSync, session.soundOption != 0);
    TurnTimer.SetEnabled(false);
    doneButtonClick();
}

void TmainForm::mayAutoEndTurn()
{
    // A modal window is always over this one, whoever its owner is: a box shown while no window
    // was active has none, and the day must not end under it.
    session.noOwnedWindowOpen = QApplication::activeModalWidget() == nullptr;
    // Only windows that are shown count: a hidden one would hold the turn for ever.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == this || !window->isVisible()) continue;
        for (QWidget* owner = window->parentWidget(); owner; owner = owner->parentWidget())
            if (owner == this) session.noOwnedWindowOpen = false;
    }
}
