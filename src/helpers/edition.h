/** @file The edition's constants: the one place that names the program, its version and its pages. */
#pragma once

namespace edition {

/** First line of every saved game. */
inline constexpr const char* ProgramVersion = "1.4.7";
/** Window title, documents folder and text/specific/<title>/ folder. */
inline constexpr const char* TitleDashed = "Hustings - General Election";
/** The title in the about box. */
inline constexpr const char* TitleSpaced = "Hustings General Election";
/** The about box's title; the default saved game is Identifier + ".sav". */
inline constexpr const char* Identifier = "Hustings";
inline constexpr const char* DefaultSavedGame = "Hustings.sav";
inline constexpr const char* Language = "english";
/** The screens' pictures of a scenario without pictures of its own (relative to the program folder). */
inline constexpr const char* DefaultScenarioGraphicsFolder = "graphics/scenario-specific/Hustings/";
/** The maker's name as the program's texts give it. */
inline constexpr const char* Maker = "Larkfield";

/**
 * The game's own pages, shipped in the program folder (paths relative to it) and opened in the
 * desktop's browser as file addresses: the help, what this version does, how to report a
 * problem, and the front page that links them.
 */
inline constexpr const char* HelpPage = "help/help.html";
inline constexpr const char* UpdatesPage = "help/updates.html";
inline constexpr const char* ContactPage = "help/contact.html";
inline constexpr const char* WebSite = "help/index.html";

}  // namespace edition
