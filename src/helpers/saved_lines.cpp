/** @file The writer and the bounds-checked reader of saved-game lines. */
#include "helpers/saved_lines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "platform/files.h"
#include "platform/string_list.h"

void TLineWriter::Int(std::int64_t value)
{
    // A saved game is mostly numbers: each is written straight into its line, no text in between.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    lines_.Append(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

namespace {

bool ReadsBackAs(const char* first, const char* last, double value)
{
    double back = 0;
    const auto [ptr, error] = std::from_chars(first, last, back);
    return error == std::errc() && ptr == last && back == value;
}

/**
 * The text FloatToStr gives a value that is a whole number of hundredths, made without the general
 * conversion (most saved figures are rounded so). A decimal of at most two places and fifteen
 * digits that reads back as the value is the only fifteen-digit decimal that does, so it is the
 * one the general conversion writes. False, and nothing written, for any other value.
 */
bool HundredthsText(double value, char* buffer, char*& end)
{
    const double hundredths = std::round(value * 100.0);
    if (!(std::abs(hundredths) < 1e15)) return false;
    const auto whole = static_cast<std::int64_t>(hundredths);
    if (whole % 100 == 0) {
        if (static_cast<double>(whole / 100) != value) return false;
    } else if (whole % 10 == 0) {
        if (static_cast<double>(whole / 10) / 10.0 != value) return false;
    } else if (static_cast<double>(whole) / 100.0 != value) {
        return false;
    }
    char* at = buffer;
    if (whole < 0) *at++ = '-';
    const std::int64_t size = whole < 0 ? -whole : whole;
    at = std::to_chars(at, at + 24, size / 100).ptr;
    const int cents = static_cast<int>(size % 100);
    if (cents != 0) {
        *at++ = '.';
        *at++ = static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0) *at++ = static_cast<char>('0' + cents % 10);
    }
    end = at;
    return true;
}

}  // namespace

void TLineWriter::Float(double value)
{
    // The text of FloatToStr, written directly for plain numbers. Where its fifteen digits do not
    // give the number back, the shortest text that does: a game read back then holds, and works
    // out from it, exactly what was saved.
    if (value != 0 && std::isfinite(value)) {
        char buffer[64];
        char* end = nullptr;
        if (HundredthsText(value, buffer, end)) {
            lines_.Append(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
            return;
        }
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
        if (std::find(buffer, result.ptr, 'e') == result.ptr) {
            if (ReadsBackAs(buffer, result.ptr, value)) {
                lines_.Append(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
                return;
            }
        } else {
            std::string text = FloatToStr(value);
            if (ReadsBackAs(text.data(), text.data() + text.size(), value)) {
                lines_.Add(std::move(text));
                return;
            }
        }
        const auto exact = std::to_chars(buffer, buffer + sizeof buffer, value);
        lines_.Append(std::string_view(buffer, static_cast<std::size_t>(exact.ptr - buffer)));
        return;
    }
    // Zero (of either sign) is "0" in FloatToStr; not a number and the infinities take its words.
    if (value == 0) lines_.Append("0");
    else lines_.Add(FloatToStr(value));
}

void TLineWriter::Flag(bool value)
{
    lines_.Append(value ? "1" : "0");
}

void TLineWriter::Text(std::string_view value)
{
    lines_.Append(value);
}

void TLineWriter::Date(TDateTime value)
{
    lines_.Add(IntToStr(DayNumber(value)));
}

void TLineWriter::Ref(const std::string* key)
{
    lines_.Append(key ? std::string_view(*key) : std::string_view(NullReference));
}

void TLineWriter::Ref(const std::optional<std::string>& key)
{
    lines_.Append(key ? std::string_view(*key) : std::string_view(NullReference));
}

TLineCursor::TLineCursor(const TStringList& lines, int index) : lines_(lines), index_(index)
{
    if (index < 0 || index > lines.Count()) Fail("line index outside the file");
}

void TLineCursor::Seek(int index)
{
    if (index < 0 || index > lines_.Count()) Fail("line index outside the file");
    index_ = index;
}

int TLineCursor::Remaining() const
{
    return lines_.Count() - index_;
}

void TLineCursor::Fail(const std::string& what) const
{
    std::string where = "saved game line " + std::to_string(index_ + 1);
    if (field_) where += std::string(" (") + field_ + ")";
    throw ESavedGameError(where + ": " + what);
}

void TLineCursor::Fail(const std::string& what, const std::string& told) const
{
    throw ESavedGameRefusal("saved game line " + std::to_string(index_ + 1) + ": " + what, told);
}

std::string_view TLineCursor::Next()
{
    // The index is never below zero (the constructor and Seek see to it).
    if (index_ >= lines_.Count()) Fail("the file ends too early");
    return lines_.Line(index_++);
}

void TLineCursor::Check(double value, TRange range)
{
    if (range.Holds(value)) return;
    --index_;
    Fail("'" + std::string(lines_.Line(index_)) + "' is outside " + FloatToStr(range.low) + " to " +
         FloatToStr(range.high));
}

int TLineCursor::Int(TRange range)
{
    const std::string_view line = Next();
    int value = 0;
    if (!TryStrToInt(line, value)) {
        --index_;
        Fail("'" + std::string(line) + "' is not a valid integer value");
    }
    Check(value, range);
    return value;
}

namespace {

/**
 * The plain form the writer gives ("-12.5", "3", "1.5E20"): optional "-", digits with at most one
 * ".", an optional exponent, nothing else. Such a line reads as the general reader would read it.
 */
bool ReadPlainReal(std::string_view line, double& value)
{
    if (line.empty() || line.size() > 40) return false;
    int points = 0;
    for (std::size_t k = 0; k < line.size(); ++k) {
        const char c = line[k];
        if (c == '.') ++points;
        else if (!((c >= '0' && c <= '9') || c == 'e' || c == 'E' || (c == '-' && (k == 0 || line[k - 1] == 'e' || line[k - 1] == 'E')) ||
                   (c == '+' && k > 0 && (line[k - 1] == 'e' || line[k - 1] == 'E'))))
            return false;
    }
    if (points > 1) return false;
    double result = 0;
    const auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), result);
    if (ec != std::errc() || ptr != line.data() + line.size() || !std::isfinite(result)) return false;
    value = result;
    return true;
}

/**
 * The usual saved figure, a decimal of at most fifteen digits ("-12.5", "3", "0.25"), read without
 * the general reader. Its digits make a whole number below 2^53 and its places a power of ten of
 * at most 10^15, both held exactly, so their one division is rounded once to the nearest: the
 * number the general reader gives. False, and nothing read, for any other text.
 */
bool ReadShortDecimal(std::string_view line, double& value)
{
    static constexpr double PowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* at = line.data();
    const char* const end = at + line.size();
    const bool negative = at < end && *at == '-';
    if (negative) ++at;
    std::int64_t digits = 0;
    int count = 0;
    int places = 0;
    bool point = false;
    for (; at < end; ++at) {
        const char c = *at;
        if (c >= '0' && c <= '9') {
            if (++count > 15) return false;
            digits = digits * 10 + (c - '0');
            if (point) ++places;
        } else if (c == '.' && !point && count > 0) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0 || (point && places == 0)) return false;
    const double magnitude = static_cast<double>(digits) / PowersOfTen[places];
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

double TLineCursor::Float(TRange range)
{
    const std::string_view line = Next();
    double value = 0;
    if (!ReadShortDecimal(line, value) && !ReadPlainReal(line, value) &&
        !TryStrToFloat(NormaliseDecimalSeparator(line), value)) {
        --index_;
        Fail("'" + std::string(line) + "' is not a valid floating point value");
    }
    Check(value, range);
    return value;
}

bool TLineCursor::Flag()
{
    return Int() != 0;
}

std::string TLineCursor::Text()
{
    return std::string(Next());
}

void TLineCursor::PictureName(std::string& into)
{
    const std::string_view name = Next();
    if (!name.empty() && !IsSafeRelativeName(name)) {
        --index_;
        Fail("the picture name \"" + std::string(name) + "\" leaves its folder");
    }
    into = name;
}

void TLineCursor::Text(std::string& into)
{
    into = Next();
}

TDateTime TLineCursor::Date(TRange range)
{
    return static_cast<TDateTime>(Int(range));
}

std::optional<std::string> TLineCursor::Ref()
{
    const std::string_view line = Next();
    if (line == NullReference) return std::nullopt;
    // Made in place: a key is read for every row of a keyed list.
    return std::optional<std::string>(std::in_place, line);
}

int TLineCursor::Count(int linesPerEntry, int most)
{
    const int count = Count(linesPerEntry);
    if (count > most) {
        --index_;
        Fail("count larger than " + std::to_string(most));
    }
    return count;
}

int TLineCursor::Count(int linesPerEntry)
{
    const int count = Int();
    if (count < 0) {
        --index_;
        Fail("negative count");
    }
    if (linesPerEntry < 1) linesPerEntry = 1;
    if (static_cast<long long>(count) * linesPerEntry > Remaining()) {
        --index_;
        Fail("count larger than the lines left");
    }
    return count;
}

std::optional<int> TLineCursor::CountOrNull(int linesPerEntry)
{
    if (TakeNull()) return std::nullopt;
    return Count(linesPerEntry);
}

double TLineCursor::WholeNumber(TRange range)
{
    // Only values with an exact 64-bit integer: beyond that the cast has no integer to hold it.
    return static_cast<double>(static_cast<long long>(Float(range.And(AnyWholeReal))));
}

bool TLineCursor::TakeNull()
{
    if (index_ >= lines_.Count() || lines_.Line(index_) != NullReference) return false;
    ++index_;
    return true;
}
