/** @file The game's folders in the documents folder and beside the program. */
#include "helpers/user_folders.h"

#include "helpers/edition.h"
#include "platform/files.h"
#include "platform/sinks.h"

namespace {

// Returns nothing, so the button pressed changes nothing: the callers give back the empty text
// either way.
void ShowFileError(const std::string& text)
{
    MessageSink().PlainMessage(text, "File Error", TMessageButtons::OkCancel);
}

// The documents folder + the edition title, created (one level) when missing.
std::string GameFolder()
{
    const std::string documents = DocumentsFolder();
    if (documents.empty()) {
        ShowFileError("Unable to get CSIDL_PERSONAL folder path.");
        return {};
    }
    const std::string path = PathJoin(documents, edition::TitleDashed);
    // Creation is tried only when the folder is missing, so repeated calls find the folder made by
    // the first and show no error.
    if (!DirectoryExists(path) && !CreateDir(path)) {
        ShowFileError(std::string("Unable to create CSIDL_PERSONAL\\") + edition::TitleDashed + " folder.");
        return {};
    }
    return path;
}

// A sub-folder of the game's folder, created when missing.
std::string GameSubFolder(const std::string& gameFolder, const char* name)
{
    // An empty parent means GameFolder has failed and shown its box already. Stopping here avoids
    // a second box and a path built without its parent.
    if (gameFolder.empty()) return {};
    const std::string path = PathJoin(gameFolder, name);
    if (!DirectoryExists(path) && !CreateDir(path)) {
        ShowFileError(std::string("Unable to create CSIDL_PERSONAL\\") + edition::TitleDashed + "\\" + name +
                      " folder.");
        return {};
    }
    return path;
}

}  // namespace

std::string GetProductDocumentsFolder() { return GameFolder(); }

// GameFolder runs first, as the argument, so the parent exists before the sub-folder is made in
// it. Nothing is remembered between calls: each one checks the disk again.
std::string GetSaveGamesFolder() { return GameSubFolder(GameFolder(), "savegames"); }

std::string GetUserScenariosFolder() { return GameSubFolder(GameFolder(), "user_scenarios"); }

std::string GetOptionsFolder() { return GameSubFolder(GetProductDocumentsFolder(), "options"); }

// Only joined, neither checked nor created, so a path comes back even when no such folder exists.
std::string GetScenariosFolder() { return PathJoin(ProgramFolder(), "scenarios"); }

std::string GetScenarioListFileName()
{
    return PathJoin(PathJoin(PathJoin(ProgramFolder(), "text/specific"), edition::TitleDashed), "scenarios.txt");
}
