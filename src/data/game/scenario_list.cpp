/** @file The scenario list: shipped, beside the program and the user's folders. */
#include "data/game/scenario_list.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "data/game/scenario_error.h"
#include "data/game/xml_dom.h"
#include "helpers/text_lines.h"
#include "helpers/user_folders.h"
#include "platform/files.h"
#include "platform/string_list.h"
#include "platform/text.h"

// Gathers candidates from the three sources first and reads their names only at the end, so one
// final pass applies the name rule to all of them.
void BuildScenarioList(TStringList& folders, const std::string& listFileName)
{
    TStringList lines;
    lines.LoadFromFile(listFileName);
    CleanTextLines(lines);

    const std::string scenarios = GetScenariosFolder();
    std::vector<std::string> listed;
    for (int i = 0; i < lines.Count(); ++i) {
        std::string line = lines[i];
        // The separator goes so that an entry has the same form as the joined paths
        // AddScenarioFolders later compares it with.
        if (line.ends_with('/') || line.ends_with('\\')) line.pop_back();
        // The list file may spell a folder in another case than the disk does. An entry that
        // names nothing there (or would leave the scenarios folder) could only be dropped below.
        const std::optional<std::string> resolved = ResolveInFolder(scenarios, line);
        if (resolved && DirectoryExists(*resolved) && !IsScenarioFolderLink(*resolved))
            listed.push_back(NormalisePath(*resolved));
    }
    // The caller's old content is replaced only here, so a list file that fails to load leaves it
    // untouched.
    folders = TStringList(std::move(listed));

    // Runs after the listed folders are in place: they keep the front positions, and the search in
    // AddScenarioFolders can find them and skip them.
    AddScenarioFolders(scenarios, folders);
    const std::string userScenarios = GetUserScenariosFolder();
    if (!userScenarios.empty()) AddScenarioFolders(userScenarios, folders);

    // Goes backwards because a deletion moves the later entries down by one; a forward loop would
    // skip the entry after each deleted one.
    for (int i = folders.Count() - 1; i >= 0; --i) {
        if (ReadScenarioName(folders[i]).empty()) folders.Delete(i);
    }
}

bool IsScenarioFolderLink(const std::string& folder)
{
    // With a trailing "/" the system would follow the link and examine its target, so the
    // separators are removed first; the size test keeps the root "/" whole.
    std::string path = NormalisePath(folder);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // The overload taking an error code does not throw for a path that cannot be examined; the
    // answer is then false.
    std::error_code error;
    return !path.empty() && std::filesystem::is_symlink(path, error);
}

void AddScenarioFolders(const std::string& folder, TStringList& folders)
{
    for (const std::string& name : FindDirectories(folder)) {
        const std::string path = PathJoin(folder, name);
        if (folders.IndexOf(path) < 0 && !IsScenarioFolderLink(path)) folders.Add(path);
    }
}

void GetScenarioDisplayName(const TStringList& folders, TStringList& names)
{
    // Names are appended in folder order, so an index fits both lists only when names starts out
    // empty.
    for (int i = 0; i < folders.Count(); ++i) {
        std::string name = ReadScenarioName(folders[i]);
        if (!IsShippedScenarioFolder(folders[i])) name += " (User)";
        names.Add(std::move(name));
    }
}

bool IsShippedScenarioFolder(const std::string& folder)
{
    return NormalisePath(folder).find(GetScenariosFolder()) != std::string::npos;
}

std::string ReadScenarioName(const std::string& folder)
{
    const std::optional<std::string> file = ResolveInFolder(folder, "scenario.xml");
    // An empty result is also the sign by which BuildScenarioList drops a folder.
    if (!file) return {};
    TXmlDom document;
    try {
        document.LoadFromFile(*file);
    } catch (const EScenarioError&) {
        return {};  // a broken scenario is not offered
    }
    return XmlText(document.Root()->FindChild("name"));
}
