/** @file Date-time values as day numbers: the whole part counts days from 12/30/1899. */
#pragma once

#include <string>
#include <string_view>

#include "platform/format_settings.h"

/** Days since 12/30/1899 (day 0); the fraction is the time of day. */
using TDateTime = double;

/** The day number of a calendar date; raises EConvertError for a date that does not exist. */
TDateTime EncodeDate(int year, int month, int day);
/** False (and nothing set) for a date that does not exist. */
bool TryEncodeDate(int year, int month, int day, TDateTime& date);
/** Splits the whole-day part of a value into year, month (1..12) and day (1..31). */
void DecodeDate(TDateTime date, int& year, int& month, int& day);
/** 1 = Sunday .. 7 = Saturday. */
int DayOfWeek(TDateTime date);
/** The whole-day part, truncated toward zero. */
int DayNumber(TDateTime date);
/** The date moved by a number of days. */
TDateTime IncDay(TDateTime date, int days = 1);
/** Whole days from `from` to `to` (negative when `to` is earlier). */
int DaysBetween(TDateTime from, TDateTime to);

/** "mm/dd/yyyy" with the settings' date separator; months and days two digits. */
std::string DateToStr(TDateTime date, const TFormatSettings& settings = DefaultFormatSettings());
/**
 * Parses month/day/year with the settings' separator (one or two digits for month and day,
 * two or four for the year; surrounding blanks ignored). Bad text or a date that does not exist
 * raises EConvertError "'<text>' is not a valid date".
 */
TDateTime StrToDate(std::string_view text, const TFormatSettings& settings = DefaultFormatSettings());
bool TryStrToDate(std::string_view text, TDateTime& date,
                  const TFormatSettings& settings = DefaultFormatSettings());

/** Milliseconds since midnight on the local clock (the random seed). */
unsigned int TimeOfDayMilliseconds();
