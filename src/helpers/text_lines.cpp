/** @file Text-file line cleaning and long calendar dates. */
#include "helpers/text_lines.h"

#include <array>

#include "platform/conversions.h"
#include "platform/string_list.h"
#include "platform/text.h"

namespace {

// Sunday comes first in both weekday tables, so a weekday number less one is the index: 1 gives
// "Sunday" or "Sonntag". The tables for the two languages share one array type, which lets
// CalendarDateText pick between them in a single conditional expression.
constexpr std::array<const char*, 7> EnglishWeekdays = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 7> GermanWeekdays = {
    "Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
constexpr std::array<const char*, 12> EnglishMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 12> GermanMonths = {
    "Januar", "Februar", "M\u00e4rz",    "April",   "Mai",      "Juni",
    "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

const char* EnglishOrdinal(int day)
{
    // The teens are settled before the last digit is looked at: 12 would otherwise end in "nd",
    // while 22 passes this test and rightly gets it.
    if (day % 100 >= 11 && day % 100 <= 13) return "th";
    switch (day % 10) {
        case 1: return "st";
        case 2: return "nd";
        case 3: return "rd";
        default: return "th";
    }
}

}  // namespace

void CleanTextLines(TStringList& lines)
{
    // Removal looks past leading blanks by itself, so a line of blanks alone is already gone and
    // TrimLines leaves no empty line behind.
    RemoveEmptyAndCommentLines(lines);
    TrimLines(lines);
}

void RemoveEmptyAndCommentLines(TStringList& lines)
{
    // Runs from the end because a deletion moves the later lines down one: going forward would
    // skip the line after each deleted one.
    for (int i = lines.Count() - 1; i >= 0; --i) {
        const std::string line = TrimLeft(lines[i]);
        if (line.empty() || line.starts_with("//")) lines.Delete(i);
    }
}

void TrimLines(TStringList& lines)
{
    for (int i = lines.Count() - 1; i >= 0; --i) lines.SetString(i, Trim(lines[i]));
}

std::string PopFirstLine(TStringList& lines)
{
    // Copied out before the deletion, which takes the line from the list.
    std::string first = lines[0];  // raises EListError on an empty list
    lines.Delete(0);
    return first;
}

// English is the default language: its flag changes nothing, German replaces the names.
std::string CalendarDateText(int weekday, TDateTime date, bool /*english*/, bool german)
{
    int year = 0;
    int month = 0;
    int day = 0;
    DecodeDate(date, year, month, day);
    const bool inEnglish = !german;
    // Guards the table lookup below: 0 or 8 would index outside the seven names.
    const bool hasWeekday = weekday >= 1 && weekday <= 7;
    const std::string weekdayName =
        hasWeekday ? (inEnglish ? EnglishWeekdays : GermanWeekdays)[static_cast<std::size_t>(weekday - 1)] : "";
    const std::string monthName = (inEnglish ? EnglishMonths : GermanMonths)[static_cast<std::size_t>(month - 1)];

    std::string text;
    if (hasWeekday) text = weekdayName + ", ";
    if (inEnglish) {
        text += monthName + " " + IntToStr(day) + EnglishOrdinal(day) + ", " + IntToStr(year);
    } else {
        text += IntToStr(day) + ". " + monthName + " " + IntToStr(year);
    }
    return text;
}

std::string MakeNoticeLine(std::string_view text) { return "\u00a9 " + std::string(text); }
