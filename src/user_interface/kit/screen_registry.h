/**
 * @file Every screen of the program with a way to build it for a scenario, so one check can
 * build, paint and measure them all.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QObject;
class TForm;

/** What a screen is built for. */
struct TScreenContext {
    /** A scenario folder (ending with "/" or not). */
    std::string scenarioFolder;
};

/** A built screen: what keeps it alive, and the window to look at (shown, drawn, not modal). */
struct TBuiltScreen {
    std::shared_ptr<QObject> keeper;
    TForm* screen = nullptr;
};

struct TScreenEntry {
    /** A file-name-safe name ("select_scenario"). */
    std::string name;
    std::function<TBuiltScreen(const TScreenContext&)> build;
};

/** Every registered screen, family by family. */
const std::vector<TScreenEntry>& RegisteredScreens();
