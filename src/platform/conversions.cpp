/** @file Strict conversions between text and numbers, and number formatting. */
#include "platform/conversions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/errors.h"
#include "platform/text.h"

namespace {

[[noreturn]] void ThrowInteger(std::string_view text)
{
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

[[noreturn]] void ThrowFloat(std::string_view text)
{
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

// Shared by StrToInt, StrToInt64 and TryStrToInt; the narrower callers apply the 32-bit range to
// the result. `value` is written only on success.
bool ParseInt64(std::string_view text, std::int64_t& value)
{
    const std::string trimmed = Trim(text);
    std::string_view s = trimmed;
    if (s.empty()) return false;
    bool negative = false;
    // Takes one sign at most: in "+-5" the second sign reaches the digit loop and is refused
    // there.
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    // A sign with nothing after it is not a number.
    if (s.empty()) return false;
    std::uint64_t magnitude = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, since an unsigned overflow would wrap unnoticed. With
        // 1844674407370955161 read so far, a next digit of 5 just fits in 64 bits and a 6 is
        // refused.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return false;
        magnitude = magnitude * 10 + digit;
    }
    // The negative side reaches one further than the positive: 9223372036854775808 passes only
    // with a minus sign.
    const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) return false;
    // Negates while still unsigned, because the lowest 64-bit value has no positive counterpart
    // that a signed negation could start from.
    value = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

// Rewrites a real in the settings' form to the plain "." form that from_chars reads, or fails.
bool NormaliseReal(std::string_view text, const TFormatSettings& settings, std::string& out)
{
    const std::string trimmed = Trim(text);
    std::string_view s = trimmed;
    out.clear();
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        // A plus sign is accepted but not copied, as from_chars does not read a leading "+".
        if (s[i] == '-') out.push_back('-');
        ++i;
    }
    // Counts digits on both sides of the separator, so "5." and ".5" pass while a lone separator
    // or sign fails. Words such as "inf" and "nan", which from_chars would take, fail here too.
    int mantissaDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        out.push_back(s[i++]);
        ++mantissaDigits;
    }
    // Only the settings' separator is recognised. When that is a comma, "1.5" stops at the point
    // and the final check refuses it.
    if (i < s.size() && s[i] == settings.DecimalSeparator) {
        out.push_back('.');
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            out.push_back(s[i++]);
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        out.push_back('e');
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) out.push_back(s[i++]);
        int exponentDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            out.push_back(s[i++]);
            ++exponentDigits;
        }
        // Without this check from_chars would read "1e" as 1 and leave the "e" behind.
        if (exponentDigits == 0) return false;
    }
    // Text left over, such as a thousands separator or a unit, makes the whole conversion fail.
    return i == s.size();
}

// The value as 15 significant decimal digits: value = 0.digits x 10^exponent.
struct TDecimal {
    bool negative = false;
    std::string digits;  // 15 digits, or empty for zero
    // Counts the digits before the decimal point: 3 for 125 (0.125 x 10^3), -2 for 0.00125 (0.125
    // x 10^-2).
    int exponent = 0;
};

// Gives FormatFloat decimal digits to round instead of a binary value. The sign is kept apart, and
// zero returns early with no digits.
TDecimal ToDecimal(double value)
{
    TDecimal d;
    d.negative = std::signbit(value);
    if (value == 0 || !std::isfinite(value)) return d;
    char buffer[64];
    // One digit before the point and 14 after it make the 15. 1234.5 becomes
    // "1.23450000000000e+03", and fabs keeps a minus sign out of the digits.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    for (std::size_t k = 0; k < e; ++k)
        if (text[k] != '.') d.digits.push_back(text[k]);
    int exponent = 0;
    // Steps over a "+" in the exponent, which from_chars would not accept; a "-" is left for it to
    // read.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    // Moving the point in front of the first digit raises the exponent by one: 1.2345 x 10^3 is
    // 0.12345 x 10^4.
    d.exponent = exponent + 1;
    return d;
}

}  // namespace

int StrToInt(std::string_view text)
{
    std::int64_t value = 0;
    // Checks the range on the 64-bit value, before the cast could cut it. The error quotes the
    // text as given, blanks included.
    if (!ParseInt64(text, value) || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        ThrowInteger(text);
    return static_cast<int>(value);
}

std::int64_t StrToInt64(std::string_view text)
{
    std::int64_t value = 0;
    if (!ParseInt64(text, value)) ThrowInteger(text);
    return value;
}

bool TryStrToInt(std::string_view text, int& value)
{
    std::int64_t wide = 0;
    if (!ParseInt64(text, wide) || wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(wide);
    return true;
}

int StrToIntDef(std::string_view text, int fallback)
{
    int value = 0;
    return TryStrToInt(text, value) ? value : fallback;
}

bool TryStrToFloat(std::string_view text, double& value, const TFormatSettings& settings)
{
    std::string plain;
    if (!NormaliseReal(text, settings, plain)) return false;
    double result = 0;
    const auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), result);
    // Refuses a real beyond the range of a double, such as "1e999"; `value` keeps its old content
    // on every failure.
    if (ec != std::errc() || ptr != plain.data() + plain.size() || !std::isfinite(result)) return false;
    value = result;
    return true;
}

double StrToFloat(std::string_view text, const TFormatSettings& settings)
{
    double value = 0;
    if (!TryStrToFloat(text, value, settings)) ThrowFloat(text);
    return value;
}

std::string IntToStr(std::int64_t value)
{
    return std::to_string(value);
}

std::string FloatToStr(double value, const TFormatSettings& settings)
{
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // Also catches negative zero, which to_chars would write as "-0".
    if (value == 0) return "0";
    char buffer[64];
    // Fifteen significant digits hide the binary remainder, so the sum of 0.1 and 0.2 reads "0.3";
    // the general form drops trailing zeros.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // "1.5e+20" becomes "1.5E20", "1e-05" becomes "1E-5".
    const std::size_t e = text.find('e');
    if (e != std::string::npos) {
        std::string mantissa = text.substr(0, e);
        std::string exponent = text.substr(e + 1);
        bool negative = false;
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
            negative = exponent[0] == '-';
            exponent.erase(0, 1);
        }
        while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
        text = mantissa + "E" + (negative ? "-" : "") + exponent;
    }
    // Runs last, on the finished text; the exponent holds no point, so only the mantissa changes.
    for (char& c : text)
        if (c == '.') c = settings.DecimalSeparator;
    return text;
}

std::string FormatFloat(std::string_view pattern, double value, const TFormatSettings& settings)
{
    const std::size_t point = pattern.find('.');
    // Looks for the comma only before the point; with no point, substr takes the whole pattern.
    const bool grouping = pattern.substr(0, point).find(',') != std::string_view::npos;
    int decimals = 0;
    if (point != std::string_view::npos)
        for (std::size_t k = point + 1; k < pattern.size() && (pattern[k] == '0' || pattern[k] == '#'); ++k) ++decimals;

    TDecimal d = ToDecimal(value);
    // Round half away from zero at the last decimal shown, on the 15-digit decimal form, so a
    // value written as 0.125 rounds like 0.125 and not like its binary neighbour.
    std::string digits = d.digits;
    // A copy, because a carry past the first digit makes the number one place longer.
    int exponent = d.exponent;
    if (!digits.empty()) {
        // 1234.5 with two decimals keeps 4 + 2 = 6 digits.
        const int keep = exponent + decimals;  // digits that remain
        // The value is below a tenth of the last place shown, so it rounds to zero: 0.001 with one
        // decimal gives keep = -1.
        if (keep < 0) {
            digits.clear();
        } else if (keep < static_cast<int>(digits.size())) {
            // keep may be 0, when the first digit alone decides: 0.5 without decimals rounds up to
            // 1 through the insert below.
            const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
            digits.resize(static_cast<std::size_t>(keep));
            if (up) {
                int k = keep - 1;
                while (k >= 0 && digits[static_cast<std::size_t>(k)] == '9') digits[static_cast<std::size_t>(k--)] = '0';
                if (k >= 0) {
                    ++digits[static_cast<std::size_t>(k)];
                } else {
                    // Every kept digit was a 9, or none was kept. 9.995 with two decimals turns
                    // 999 into 000, then 1000 with exponent 2, which prints as 10.00.
                    digits.insert(digits.begin(), '1');
                    ++exponent;
                }
            }
        }
    }
    // Positions outside the digits read as zero. This supplies the zero after the point in 0.05,
    // whose fraction starts at position -1, and the tail of numbers longer than 15 digits.
    auto digitAt = [&](int position) -> char {  // position 0 is the first digit after "0."
        if (position < 0 || position >= static_cast<int>(digits.size())) return '0';
        return digits[static_cast<std::size_t>(position)];
    };
    std::string integerPart;
    for (int k = 0; k < exponent; ++k) integerPart.push_back(digitAt(k));
    if (integerPart.empty()) integerPart = "0";
    std::string fraction;
    for (int k = 0; k < decimals; ++k) fraction.push_back(digitAt(exponent + k));

    std::string grouped;
    if (grouping) {
        const int n = static_cast<int>(integerPart.size());
        for (int k = 0; k < n; ++k) {
            // Counts the digits still to come: 1234567 gets separators before k = 1 and k = 4. The
            // k > 0 test keeps 123456 from starting with one.
            if (k > 0 && (n - k) % 3 == 0) grouped.push_back(settings.ThousandSeparator);
            grouped.push_back(integerPart[static_cast<std::size_t>(k)]);
        }
    } else {
        grouped = integerPart;
    }
    // Judged after rounding, so -0.004 with two decimals gives "0.00" without a minus sign.
    const bool nonZero = (integerPart + fraction).find_first_not_of('0') != std::string::npos;
    std::string text = (d.negative && nonZero) ? "-" : "";
    text += grouped;
    if (decimals > 0) {
        text.push_back(settings.DecimalSeparator);
        text += fraction;
    }
    return text;
}
