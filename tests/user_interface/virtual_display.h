/** @file An X server of the test's own (Xvfb), for the checks that need real windows. */
#pragma once

#include <string>

#include <QProcess>

/**
 * Starts Xvfb on a display number it picks itself, so tests side by side never share one, and
 * stops it when it goes. Not ready where Xvfb is not installed or offered no display; Problem()
 * then says why, for the test's skip message.
 */
class TVirtualDisplay {
public:
    TVirtualDisplay(int width, int height);
    ~TVirtualDisplay();
    TVirtualDisplay(const TVirtualDisplay&) = delete;
    TVirtualDisplay& operator=(const TVirtualDisplay&) = delete;

    bool Ready() const { return !name_.empty(); }
    /** The display's name for DISPLAY, ":N". */
    const std::string& Name() const { return name_; }
    const std::string& Problem() const { return problem_; }

    /** What a check program run on the display left: whether it ended in time, its status and output. */
    struct TRun {
        bool finished = false;
        int exitCode = -1;
        std::string output;
    };
    /** Runs a program on this display (through xcb), waiting at most the given milliseconds. */
    TRun Run(const std::string& program, int timeoutMs) const;

private:
    QProcess server_;
    std::string name_;
    std::string problem_;
};
