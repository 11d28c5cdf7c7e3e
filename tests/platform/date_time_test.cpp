/** @file Dates: day numbers, weekdays and month-day-year texts. */
#include <gtest/gtest.h>

#include "platform/date_time.h"
#include "platform/errors.h"

// Day 0 is 12/30/1899, so the first of January 1900 is day 2.
TEST(DateTime, DayNumbersCountFromTheLastDaysOf1899)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_EQ(EncodeDate(2000, 1, 1), 36526);
    EXPECT_EQ(EncodeDate(2024, 9, 1), 45536);
    int y = 0, m = 0, d = 0;
    // The fraction must not move the date: 45536.75 is still day 45536.
    DecodeDate(45536.75, y, m, d);
    EXPECT_EQ(y, 2024);
    EXPECT_EQ(m, 9);
    EXPECT_EQ(d, 1);
    DecodeDate(IncDay(EncodeDate(2024, 2, 28), 1), y, m, d);
    EXPECT_EQ(m, 2);
    EXPECT_EQ(d, 29);
    // Six days lead to December 31 and four more to January 4.
    EXPECT_EQ(DaysBetween(EncodeDate(2024, 12, 25), EncodeDate(2025, 1, 4)), 10);
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
}

TEST(DateTime, WeekdayOneIsSunday)
{
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 9, 1)), 1);   // a Sunday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 9, 7)), 7);   // a Saturday
    EXPECT_EQ(DayOfWeek(0), 7);                        // 12/30/1899 was a Saturday
    // This is day -6. C++'s % keeps the sign of a negative left operand, so a bare remainder could
    // fall outside 1 to 7.
    EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 24)), 1);  // before the epoch too
}

TEST(DateTime, MonthDayYearTexts)
{
    EXPECT_EQ(DateToStr(EncodeDate(2024, 9, 1)), "09/01/2024");
    EXPECT_EQ(StrToDate("09/01/2024"), EncodeDate(2024, 9, 1));
    EXPECT_EQ(StrToDate(" 9/1/2024 "), EncodeDate(2024, 9, 1));
    // Two-digit years land in different centuries: 99 is 1999, 24 is 2024.
    EXPECT_EQ(StrToDate("12/31/99"), EncodeDate(1999, 12, 31));
    EXPECT_EQ(StrToDate("01/02/24"), EncodeDate(2024, 1, 2));
    // These break one rule each, among them the month's range, the month's length, the separator,
    // the number of parts and a three-digit year.
    for (const char* text : {"", "13/01/2024", "02/30/2024", "2024-09-01", "09/01", "a/b/c", "09/01/2024/1", "1/1/123"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(StrToDate(text), EConvertError);
    }
    TFormatSettings dashes;
    dashes.DateSeparator = '-';
    EXPECT_EQ(DateToStr(EncodeDate(2024, 9, 1), dashes), "09-01-2024");
}
