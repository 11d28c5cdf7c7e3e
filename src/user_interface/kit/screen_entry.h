/**
 * @file A screen as the registry lists it: its name and a way to build it for a scenario, so one
 * check can build, paint and measure every screen. Each family returns its own list of entries;
 * the registry (user_interface/screen_registry.h) gathers them.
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
