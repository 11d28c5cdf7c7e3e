/** @file Fitting text into a width in a font: cut with a suffix, or wrapped into lines. */
#pragma once

#include <string>
#include <vector>

#include "platform/ui/canvas.h"

class QFont;
class TListBox;
class TStringList;

/** The text unchanged when it fits; else cut from its end until text + suffix fits (or the text is empty). */
std::string TruncateTextToWidth(const std::string& text, const std::string& suffix, int maxWidth,
                                const std::string& fontName, int fontSize);
/** The same, measured in the whole font (its style too: bold text is wider). */
std::string TruncateTextToWidth(const std::string& text, const std::string& suffix, int maxWidth, const TFont& font);
/**
 * Word wrap into lines appended to a list: a line breaks after a blank when the next word would
 * not fit; a word wider than the line breaks after the character that makes it too wide.
 */
void WrapTextToLines(const std::string& text, TStringList& lines, int maxWidth, const std::string& fontName,
                     int fontSize, TCanvas& canvas);
/**
 * Fills a list box with the source lines wrapped to its width less 32 x marginUnits, each
 * continuation indented by four blanks. A word wider than that is broken after its last
 * character that fits.
 */
void WrapTextToWidth(TListBox& listBox, const TStringList& source, int marginUnits);
/** The wrapping of WrapTextToWidth on its own: pieces for one width in one font. */
std::vector<std::string> WrapLinesToWidth(const TStringList& source, int limit, const TFont& font);
std::vector<std::string> WrapLinesToWidth(const TStringList& source, int limit, const QFont& font);
