/** @file The options file: five switches, a comment line before each. */
#pragma once

#include <string>

class TGameSession;
class TStringList;
struct TMainScreenState;

/** The switches the options file keeps. */
struct TOptions {
    int sound = 1;
    int hoverHelp = 1;
    int showPercentages = 0;
    bool autosave = true;
    bool onlineHelp = false;
};

/** "<options folder>/options.kzv"; empty when the folder cannot be had. */
std::string OptionsFilePath();
/** The ten lines of the file for a set of switches. */
TStringList OptionsFileLines(const TOptions& options);
/**
 * Reads the file, creating it with the defaults when it is missing. Comment and empty lines may
 * be moved or removed; a missing or invalid value takes its default, except that a file ending
 * after three values turns autosave off. Without an options folder the defaults are used and
 * nothing is written.
 */
TOptions ReadOptionsFile(const std::string& path);
/** Writes the file (through a temporary file); false when it could not be written. */
bool WriteOptionsFile(const std::string& path, const TOptions& options);
/** The switches in force: the session's, the main screen's percentages, the windows' sound and hover help. */
void ApplyOptions(const TOptions& options, TGameSession& session, TMainScreenState& state);
