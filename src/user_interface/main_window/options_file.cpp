/** @file Reading and writing the options file. */
#include "user_interface/main_window/options_file.h"

#include "helpers/text_lines.h"
#include "helpers/user_folders.h"
#include "platform/conversions.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/string_list.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/main_window/main_form.h"

// Keeps the option switches in a text file and hands them to the running program. Reading turns
// the file's lines into a TOptions, and ApplyOptions then spreads that record over the session,
// the main screen's state and the shared window settings. An empty path marks a missing options
// folder and is carried through both reading and writing without touching the disk.
std::string OptionsFilePath()
{
    const std::string folder = GetOptionsFolder();
    return folder.empty() ? std::string() : folder + "/options.kzv";
}

TStringList OptionsFileLines(const TOptions& options)
{
    auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    return TStringList(std::vector<std::string>{
        "// sound", flag(options.sound != 0), "// hoverhelp", flag(options.hoverHelp != 0), "// show percentages",
        flag(options.showPercentages != 0), "// autosave", flag(options.autosave), "// online help",
        flag(options.onlineHelp)});
}

TOptions ReadOptionsFile(const std::string& path)
{
    const TOptions defaults;
    if (path.empty()) return defaults;
    TStringList lines;
    if (FileExists(path)) {
        try {
            lines.LoadFromFile(path);
        } catch (const EPlatformError&) {
            return defaults;
        }
    } else {
        // A new file's lines go through the same parsing below as loaded ones. The write result is
        // ignored, since the defaults in memory are enough to continue.
        lines = OptionsFileLines(defaults);
        WriteOptionsFile(path, defaults);
    }
    // Values are found by position, so comment lines have to go first: the ten default lines
    // become five, indexes 0 to 4.
    CleanTextLines(lines);
    auto value = [&lines](int k, int fallback) { return k < lines.Count() ? StrToIntDef(lines[k], fallback) : fallback; };
    TOptions options;
    options.sound = value(0, defaults.sound);
    options.hoverHelp = value(1, defaults.hoverHelp);
    options.showPercentages = value(2, defaults.showPercentages);
    // With three lines left this gives false; with a fourth reading "abc", StrToIntDef falls back
    // to 1 and autosave is on.
    options.autosave = lines.Count() > 3 ? value(3, 1) != 0 : false;
    options.onlineHelp = value(4, 0) != 0;
    return options;
}

bool WriteOptionsFile(const std::string& path, const TOptions& options)
{
    if (path.empty()) return false;
    try {
        OptionsFileLines(options).SaveToFile(path);
    } catch (const EPlatformError&) {
        return false;
    }
    return true;
}

void ApplyOptions(const TOptions& options, TGameSession& session, TMainScreenState& state)
{
    session.TakeOptions(options);
    state.showPercentages = options.showPercentages != 0;
    WindowOptions().sound = options.sound != 0;
    WindowOptions().hoverHelp = options.hoverHelp != 0;
}

void TmainForm::readOptionsFile()
{
    ApplyOptions(ReadOptionsFile(OptionsFilePath()), session, state);
    // The file has no entry for this setting, so each read puts it back to 1.
    session.mapFillSetting = 1;
}
