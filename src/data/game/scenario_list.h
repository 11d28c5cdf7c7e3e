/** @file The scenarios the scenario screen offers: shipped, beside the program, and the user's own. */
#pragma once

#include <string>

class TStringList;

/**
 * Fills the list with scenario folders: those named in the list file (cleaned of comments and
 * blank lines, in its order), then the other folders beside the program, then the user's
 * scenarios; a folder is listed once, and a folder that is a link or has no readable scenario
 * name is left out. A list file that cannot be read raises EFOpenError.
 */
void BuildScenarioList(TStringList& folders, const std::string& listFileName);
/**
 * True when a scenario folder is a symbolic link (a trailing "/" is ignored). A saved game names
 * its scenario folder, and a load accepts only a folder of its own below the program's or the
 * user's scenarios, so a link is never listed, played or loaded: every game made can be loaded.
 */
bool IsScenarioFolderLink(const std::string& folder);
/** Appends every sub-folder of a folder that is no link, in name order, unless the list holds it (case ignored). */
void AddScenarioFolders(const std::string& folder, TStringList& folders);
/** Appends to names each folder's scenario name, with " (User)" for a folder that is not shipped. */
void GetScenarioDisplayName(const TStringList& folders, TStringList& names);
/** True when the folder lies in the shipped scenarios folder (its path contains that folder's). */
bool IsShippedScenarioFolder(const std::string& folder);
/**
 * The text of the "name" element under the root of the folder's scenario.xml; empty when the
 * folder has none, or the file cannot be read or is not well-formed.
 */
std::string ReadScenarioName(const std::string& folder);
