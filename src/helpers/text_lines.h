/** @file Cleaning the lines of the program's own text files, and long calendar dates. */
#pragma once

#include <string>
#include <string_view>

#include "platform/date_time.h"

class TStringList;

/** RemoveEmptyAndCommentLines, then TrimLines: the way the program's text files are read. */
void CleanTextLines(TStringList& lines);
/** Deletes every line that is empty or starts with "//" once its leading blanks are removed. */
void RemoveEmptyAndCommentLines(TStringList& lines);
/** Removes the leading and trailing blanks (the space and control characters) of every line. */
void TrimLines(TStringList& lines);
/** Removes the first line and returns it; raises EListError when the list is empty. */
std::string PopFirstLine(TStringList& lines);

/**
 * A long date: "Sunday, September 1st, 2024" or "September 22nd, 2024" in English,
 * "Sonntag, 1. September 2024" or "22. September 2024" in German. The weekday is 1 (Sunday) ..
 * 7 (Saturday); any other number leaves it out. German wins when both flags are set; with
 * neither the English form is used.
 */
std::string CalendarDateText(int weekday, TDateTime date, bool english, bool german);

/** "© " followed by the text: the about box's notice line. */
std::string MakeNoticeLine(std::string_view text);
