/** @file Date-time values as day numbers counted from 12/30/1899. */
#include "platform/date_time.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/conversions.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: year -1
    // lands in era -1, not 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Days since March 1. The 153/5 slope follows the 31 and 30 day months: April starts at day
    // 31, May at day 61.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years always hold 146097 days; 719468 is the distance from March 1 of year 0 to
    // 1970-01-01.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of DaysFromCivil, working through the same 400-year eras and March-based years.
void CivilFromDays(long long z, int& year, int& month, int& day)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 gives the year within the
    // era, 0 to 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the calendar year that follows their March-based one.
    year = static_cast<int>(y + (month <= 2));
}

// 12/30/1899 counted from 1970-01-01.
const long long kEpochOffset = DaysFromCivil(1899, 12, 30);

bool IsLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must already be 1 to 12, as it indexes the table.
int DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// The limit of four digits rules out overflow. Signs and blanks are refused, and `value` may hold
// a partial number after a failure.
bool ParseDigits(std::string_view text, int& value)
{
    if (text.empty() || text.size() > 4) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

std::string TwoDigits(int value)
{
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace

bool TryEncodeDate(int year, int month, int day, TDateTime& date)
{
    // The month is tested before DaysInMonth runs, and the short-circuit keeps a bad month out of
    // its table.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    // Moves the count from 1970 to day 0 at 12/30/1899: 1/1/1970 is 0 - (-25569) = 25569.
    date = static_cast<TDateTime>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpochOffset);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime date = 0;
    if (!TryEncodeDate(year, month, day, date))
        throw EConvertError("Invalid argument to date encode (" + std::to_string(month) + "/" + std::to_string(day) +
                            "/" + std::to_string(year) + ")");
    return date;
}

void DecodeDate(TDateTime date, int& year, int& month, int& day)
{
    CivilFromDays(static_cast<long long>(DayNumber(date)) + kEpochOffset, year, month, day);
}

int DayNumber(TDateTime date)
{
    return static_cast<int>(std::trunc(date));
}

int DayOfWeek(TDateTime date)
{
    // Day 0 (12/30/1899) was a Saturday.
    const int d = DayNumber(date);
    // The remainder is negative for days before day 0, hence the added 7. Day 0 gives 7
    // (Saturday), day 1 gives 1 (Sunday) and day -1 gives 6 (Friday).
    return ((d % 7) + 7 + 6) % 7 + 1;
}

TDateTime IncDay(TDateTime date, int days)
{
    return date + days;
}

int DaysBetween(TDateTime from, TDateTime to)
{
    // Drops the time of day from both values first, so 23:00 to 01:00 the next day counts as one
    // day.
    return DayNumber(to) - DayNumber(from);
}

std::string DateToStr(TDateTime date, const TFormatSettings& settings)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    const std::string separator(1, settings.DateSeparator);
    return TwoDigits(month) + separator + TwoDigits(day) + separator + std::to_string(year);
}

bool TryStrToDate(std::string_view text, TDateTime& date, const TFormatSettings& settings)
{
    const std::vector<std::string> parts = SplitText(Trim(text), settings.DateSeparator);
    if (parts.size() != 3) return false;
    int month = 0, day = 0, year = 0;
    if (!ParseDigits(parts[0], month) || parts[0].size() > 2) return false;
    if (!ParseDigits(parts[1], day) || parts[1].size() > 2) return false;
    if (!ParseDigits(parts[2], year)) return false;
    // Short years fall in 1950 to 2049: 49 becomes 2049 and 50 becomes 1950. Three digits are
    // refused.
    if (parts[2].size() <= 2) year += year < 50 ? 2000 : 1900;
    else if (parts[2].size() != 4) return false;
    return TryEncodeDate(year, month, day, date);
}

TDateTime StrToDate(std::string_view text, const TFormatSettings& settings)
{
    TDateTime date = 0;
    if (!TryStrToDate(text, date, settings)) throw EConvertError("'" + std::string(text) + "' is not a valid date");
    return date;
}

unsigned int TimeOfDayMilliseconds()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The part below a second comes from the clock itself, since time_t and tm hold whole seconds
    // only.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return static_cast<unsigned int>((local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 1000 + millis);
}
