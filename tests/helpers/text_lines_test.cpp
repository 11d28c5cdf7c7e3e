/** @file Cleaning text-file lines, taking the first line, long dates and the notice line. */
#include "helpers/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/date_time.h"
#include "platform/errors.h"
#include "platform/string_list.h"

namespace {

// A line counts as a comment only when its text, once trimmed, begins with two slashes. Marks
// further along stay, so "beta//" and "x // y" are kept whole, and so does a line starting with a
// single slash. Trimming covers tabs and a carriage return as well as blanks.
TEST(TextLinesTest, CleanTextLinesDropsCommentsAndBlankLinesAndTrims)
{
    TStringList lines(std::vector<std::string>{"  //comment", "", "   ", "  alpha  ", "beta//"});
    CleanTextLines(lines);
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"alpha", "beta//"}));

    TStringList mixed(std::vector<std::string>{"\t// tabbed comment", "/ not a comment", "\tgamma\r", "/", "x // y"});
    CleanTextLines(mixed);
    EXPECT_EQ(mixed.Lines(), (std::vector<std::string>{"/ not a comment", "gamma", "/", "x // y"}));
}

TEST(TextLinesTest, PopFirstLine)
{
    TStringList lines(std::vector<std::string>{"one", "two"});
    EXPECT_EQ(PopFirstLine(lines), "one");
    EXPECT_EQ(PopFirstLine(lines), "two");
    EXPECT_TRUE(lines.Empty());
    // An empty list raises EListError instead of giving an empty string, so callers must check for
    // lines first or handle the error.
    EXPECT_THROW(PopFirstLine(lines), EListError);
}

// The last digit picks the ending, except that 11, 12 and 13 take th: 21 gives 21st but 11 gives
// 11th.
TEST(TextLinesTest, EnglishOrdinals)
{
    const struct {
        int day;
        const char* text;
    } cases[] = {
        {1, "September 1st, 2024"},   {2, "September 2nd, 2024"},   {3, "September 3rd, 2024"},
        {4, "September 4th, 2024"},   {11, "September 11th, 2024"}, {12, "September 12th, 2024"},
        {13, "September 13th, 2024"}, {21, "September 21st, 2024"}, {22, "September 22nd, 2024"},
        {23, "September 23rd, 2024"}, {30, "September 30th, 2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        // A weekday of -1 leaves the day's name out, and the two flags choose English and German
        // in that order.
        EXPECT_EQ(CalendarDateText(-1, EncodeDate(2024, 9, c.day), true, false), c.text);
    }
    EXPECT_EQ(CalendarDateText(-1, EncodeDate(2024, 12, 31), true, false), "December 31st, 2024");
}

// Weekdays run from 1 for Sunday to 7 for Saturday. Numbers outside that, here -1, 0 and 8, are no
// error: the text then starts with the date itself.
TEST(TextLinesTest, CalendarDateForms)
{
    const TDateTime first = EncodeDate(2024, 9, 1);
    const TDateTime march = EncodeDate(2031, 3, 22);
    const struct {
        int weekday;
        TDateTime date;
        bool english, german;
        const char* text;
    } cases[] = {
        {1, first, true, false, "Sunday, September 1st, 2024"},
        {1, first, false, true, "Sonntag, 1. September 2024"},
        {-1, march, false, true, "22. M\xC3\xA4rz 2031"},
        {7, march, true, true, "Samstag, 22. M\xC3\xA4rz 2031"},  // German wins
        {0, first, true, false, "September 1st, 2024"},
        {8, first, true, false, "September 1st, 2024"},
        {DayOfWeek(EncodeDate(2031, 1, 1)), EncodeDate(2031, 1, 1), true, false, "Wednesday, January 1st, 2031"},
        {DayOfWeek(EncodeDate(2031, 5, 5)), EncodeDate(2031, 5, 5), false, true, "Montag, 5. Mai 2031"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CalendarDateText(c.weekday, c.date, c.english, c.german), c.text);
    }
}

TEST(TextLinesTest, NoticeLine)
{
    EXPECT_EQ(MakeNoticeLine("2031 Larkfield"), "\xC2\xA9 2031 Larkfield");
}

}  // namespace
