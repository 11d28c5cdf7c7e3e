/** @file Opening web pages, the game's own pages among them, in the desktop's browser. */
#pragma once

#include <string>

/**
 * Opens a web page in the desktop's browser; an address over 255 bytes is not opened. When the
 * page cannot be opened (no browser, no desktop) the program's message window says so and names
 * the page: the file's path for a file address, else the address.
 */
void OpenWebPage(const std::string& address);
/** The file address of one of the game's own pages, given by its path relative to the program folder. */
std::string ProgramPageAddress(const std::string& page);
/**
 * Opens one of the game's own pages (a path relative to the program folder), as OpenWebPage does;
 * a page missing from the program folder is named in the program's message window as missing.
 */
void OpenProgramPage(const std::string& page);
