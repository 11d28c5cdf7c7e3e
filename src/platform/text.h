/** @file Small text functions over UTF-8 std::string: case, blanks, comparison. */
#pragma once

#include <string>
#include <string_view>
#include <vector>

/** A blank is the space or any control character (codes up to 32). */
constexpr bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

/** ASCII upper and lower case; other bytes (UTF-8 sequences) are left alone. */
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

/** Removes blanks (codes up to 32) from both ends, the start or the end. */
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

/** Case-insensitive (ASCII folding) comparison: <0, 0 or >0. */
int CompareText(std::string_view a, std::string_view b);
/** Case-insensitive (ASCII folding) equality. */
bool SameText(std::string_view a, std::string_view b);

/** Replaces every occurrence of `from` with `to`. */
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
/** Splits at every occurrence of the separator; an empty text gives one empty piece. */
std::vector<std::string> SplitText(std::string_view text, char separator);

/** Windows-1252 bytes to UTF-8 (the fallback for files that are not valid UTF-8). */
std::string Cp1252ToUtf8(std::string_view bytes);
/** True when the bytes are well-formed UTF-8. */
bool IsValidUtf8(std::string_view bytes);
/**
 * Decodes the bytes of a text file: a byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE;
 * without one, valid UTF-8 is kept and anything else is read as Windows-1252.
 */
std::string DecodeTextFile(std::string_view bytes);
