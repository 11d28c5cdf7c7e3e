/** @file The application object: exceptions shown and survived, no quitting with the last window. */
#pragma once

#include <functional>
#include <string>

#include <QApplication>

/**
 * The program's Qt application. An exception that escapes an event handler is shown in a
 * plain box with its message and the program runs on. The program does not end when its
 * last visible window closes (the main window is hidden while the set-up screens run); it
 * ends when asked to.
 */
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;
    bool notify(QObject* receiver, QEvent* event) override;

    std::string Title;
    /** Runs when the help key (F1) is pressed in any of the program's windows; true when handled. */
    std::function<bool()> OnHelp;
};

/** Shows an exception's message the way the application's handler does. */
void ShowException(const std::string& message);
