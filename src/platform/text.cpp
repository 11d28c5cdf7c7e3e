/** @file Small text functions over UTF-8 std::string. */
#include "platform/text.h"

#include <cstdint>

// Case mapping, trimming, comparison, replacing and splitting of byte strings, and the decoding of
// file bytes into UTF-8. Case work touches only the ASCII letters, so the bytes of multi-byte
// characters pass through unchanged and a text keeps its length. DecodeTextFile picks among the
// decoders by byte-order mark and then by IsValidUtf8. The UTF-16 and Windows-1252 decoders turn
// their input into code points and hand each that needs encoding to AppendUtf8. The functions
// share no changing state and return new strings.
std::string UpperCase(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return result;
}

std::string LowerCase(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return result;
}

std::string TrimLeft(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) ++start;
    return std::string(text.substr(start));
}

std::string TrimRight(std::string_view text)
{
    // One past the last byte kept; a text of blanks alone brings it down to 0 and gives an empty
    // string.
    std::size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1])) --end;
    return std::string(text.substr(0, end));
}

std::string Trim(std::string_view text)
{
    return TrimLeft(TrimRight(text));
}

namespace {
char Fold(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

// Orders by the first differing byte after folding, then by length: "Ab" against "abc" agrees for
// two bytes and gives -1 as the shorter.
int CompareText(std::string_view a, std::string_view b)
{
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned, since a signed char would put the bytes from 0x80 up before the
        // ASCII ones.
        const auto ca = static_cast<unsigned char>(Fold(a[i]));
        const auto cb = static_cast<unsigned char>(Fold(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool SameText(std::string_view a, std::string_view b)
{
    // Folding never changes a length, so texts of unequal size are told apart without reading
    // them.
    return a.size() == b.size() && CompareText(a, b) == 0;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    // An empty pattern would be found at every position without moving pos on, and the loop would
    // not end.
    if (from.empty()) return std::string(text);
    std::string result;
    std::size_t pos = 0;
    while (true) {
        const std::size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos) break;
        result.append(text.substr(pos, hit - pos));
        result.append(to);
        // The search goes on behind the match in the source, so inserted text is not searched
        // again: "aaa" with "aa" replaced by "a" gives "aa".
        pos = hit + from.size();
    }
    result.append(text.substr(pos));
    return result;
}

// Gives one piece more than there are separators, empty ones included: "a,,b" gives "a", "" and
// "b", and an empty text gives one empty piece.
std::vector<std::string> SplitText(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t pos = 0;
    while (true) {
        const std::size_t hit = text.find(separator, pos);
        if (hit == std::string_view::npos) {
            pieces.emplace_back(text.substr(pos));
            return pieces;
        }
        pieces.emplace_back(text.substr(pos, hit - pos));
        pos = hit + 1;
    }
}

namespace {

// Writes one code point in one to four bytes, for example 0x20AC as E2 82 AC. It does not check
// for surrogates or values past 0x10FFFF; callers must replace those first.
void AppendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// Windows-1252 code points for 0x80..0x9F; 0 marks the five unassigned bytes.
constexpr std::uint16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    std::string out;
    // Counts whole 16-bit units; an odd last byte is dropped.
    const std::size_t n = bytes.size() / 2;
    auto unit = [&](std::size_t i) -> std::uint32_t {
        const auto a = static_cast<unsigned char>(bytes[2 * i]);
        const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t code = unit(i);
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < n) {
            const std::uint32_t low = unit(i + 1);
            if (low >= 0xDC00 && low < 0xE000) {
                // Each half of a pair carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
                // 0x1F600. The extra step of i skips the half already used.
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            } else {
                // Only the high half is replaced; i stays put, so the unit after it is decoded in
                // its own right.
                code = 0xFFFD;
            }
        } else if (code >= 0xD800 && code < 0xE000) {
            // A low half without a high one before it, or a high half as the last unit.
            code = 0xFFFD;
        }
        AppendUtf8(out, code);
    }
    return out;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out.push_back(ch);
        } else if (c < 0xA0) {
            const std::uint16_t code = kCp1252High[c - 0x80];
            AppendUtf8(out, code ? code : 0xFFFD);
        } else {
            // From 0xA0 up the byte equals its code point, so 0xE9 becomes C3 A9.
            AppendUtf8(out, c);
        }
    }
    return out;
}

bool IsValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        int follow = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            follow = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            follow = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            follow = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // The last following byte stands at i + follow, so this keeps the loop below within the
        // text and rejects a sequence cut off at the end.
        if (i + static_cast<std::size_t>(follow) >= bytes.size()) return false;
        for (int k = 1; k <= follow; ++k) {
            const auto f = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((f & 0xC0) != 0x80) return false;
            code = code << 6 | (f & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr std::uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // The smallest value allowed depends on the length: C0 AF decodes to 0x2F with one
        // following byte, below 0x80, and is refused.
        if (code < kMin[follow] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) return false;
        i += static_cast<std::size_t>(follow) + 1;
    }
    return true;
}

// The order matters: marks are tested first, then UTF-8, which has rules that bytes can break.
// Windows-1252 comes last because its decoder accepts any bytes.
std::string DecodeTextFile(std::string_view bytes)
{
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return std::string(bytes.substr(3));
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") return Utf16ToUtf8(bytes.substr(2), false);
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF") return Utf16ToUtf8(bytes.substr(2), true);
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return Cp1252ToUtf8(bytes);
}
