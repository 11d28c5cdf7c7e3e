/** @file Fitting text into a width. */
#include "user_interface/kit/text_fitting.h"

#include <algorithm>

#include <QFontMetrics>

#include "platform/string_list.h"
#include "platform/text.h"
#include "platform/ui/widgets.h"
#include "platform/utf8.h"

// Fits text to a pixel width, by cutting it or by breaking it into lines, and measures in the real
// font instead of counting characters. The text is first split into UTF-8 characters, so a cut
// falls between characters and not inside one. The overloads that take a font name, or a TFont for
// wrapping, just build a font and pass the work on. WrapTextToLines borrows a canvas for measuring
// and puts its font back, while the list box path goes through WrapLinesToWidth.
std::string TruncateTextToWidth(const std::string& text, const std::string& suffix, int maxWidth,
                                const std::string& fontName, int fontSize)
{
    TFont font;
    font.Name = fontName;
    font.SetSize(fontSize);
    return TruncateTextToWidth(text, suffix, maxWidth, font);
}

std::string TruncateTextToWidth(const std::string& text, const std::string& suffix, int maxWidth, const TFont& font)
{
    if (MeasureText(font, text).width() <= maxWidth) return text;
    std::vector<std::string> characters = Utf8Characters(text);
    std::string cut = text;
    // Drops one character at a time and measures with the suffix included. When even the suffix
    // alone is too wide, the characters run out and the bare suffix is returned, wider than
    // maxWidth.
    while (!characters.empty()) {
        characters.pop_back();
        cut.clear();
        for (const std::string& c : characters) cut += c;
        if (MeasureText(font, cut + suffix).width() <= maxWidth) break;
    }
    return cut + suffix;
}

void WrapTextToLines(const std::string& text, TStringList& lines, int maxWidth, const std::string& fontName,
                     int fontSize, TCanvas& canvas)
{
    // The loop below would add nothing for an empty text, so its one empty line is added here.
    if (text.empty()) {
        lines.Add("");
        return;
    }
    const std::string savedName = canvas.Font.Name;
    const int savedSize = canvas.Font.Size;
    const int savedHeight = canvas.Font.Height;
    canvas.Font.Name = fontName;
    canvas.Font.SetSize(fontSize);
    const std::vector<std::string> characters = Utf8Characters(text);
    std::string line;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        line += characters[i];
        // Filled just at a blank, with the word that follows; inside a word it stays empty and the
        // line's own width decides.
        std::string lookAhead;
        if (characters[i] == " ") {
            for (std::size_t j = i + 1; j < characters.size() && characters[j] != " "; ++j) lookAhead += characters[j];
        }
        const int width = canvas.TextWidth(line);
        // The trailing blank counts towards the width. With 10-pixel characters and maxWidth 50,
        // "ab cdef" gives 30 for "ab " and 40 for "cdef", 70 in all, so the line closes after the
        // blank.
        if (width > maxWidth || width + canvas.TextWidth(lookAhead) > maxWidth || i + 1 == characters.size()) {
            lines.Add(line);
            line.clear();
        }
    }
    canvas.Font.Name = savedName;
    canvas.Font.Size = savedSize;
    canvas.Font.Height = savedHeight;
}

std::vector<std::string> WrapLinesToWidth(const TStringList& source, int limit, const TFont& font)
{
    return WrapLinesToWidth(source, limit, MakeQFont(font));
}

std::vector<std::string> WrapLinesToWidth(const TStringList& source, int limit, const QFont& font)
{
    const QFontMetrics metrics(font);
    auto width = [&](const std::string& s) { return metrics.horizontalAdvance(QString::fromStdString(s)); };
    auto join = [](const std::vector<std::string>& chars, std::size_t count) {
        std::string s;
        for (std::size_t i = 0; i < count; ++i) s += chars[i];
        return s;
    };
    std::vector<std::string> items;
    for (int n = 0; n < source.Count(); ++n) {
        std::string rest = source[n];
        if (rest.empty()) {
            items.emplace_back();
            continue;
        }
        while (!rest.empty()) {
            const std::vector<std::string> chars = Utf8Characters(rest);
            std::size_t length = chars.size();
            if (width(rest) > limit) {
                // Cut back to a blank that makes the piece fit.
                std::size_t cut = length;
                bool fitted = false;
                // Goes back from blank to blank; the first one whose left part fits gives the
                // longest piece that ends at a word.
                while (cut > 0) {
                    if (chars[cut - 1] != " ") {
                        --cut;
                        continue;
                    }
                    --cut;  // drop the blank itself
                    if (width(join(chars, cut)) <= limit) {
                        fitted = true;
                        break;
                    }
                }
                // A continuation starts with four blanks, so a cut among them can fit and yet hold
                // no text. Taking it would leave the same remainder again and the loop would not
                // end.
                if (fitted && cut > 0 && !Trim(join(chars, cut)).empty()) {
                    length = cut;
                } else {
                    // A word wider than the line: break it after its last character that fits,
                    // taking at least its first character so every piece makes progress.
                    std::size_t firstWord = 0;
                    while (firstWord < chars.size() && chars[firstWord] == " ") ++firstWord;
                    length = std::min(chars.size(), firstWord + 1);
                    while (length < chars.size() && width(join(chars, length + 1)) <= limit) ++length;
                }
            }
            const std::string piece = join(chars, length);
            items.push_back(piece);
            if (length >= chars.size()) break;
            std::string remainder;
            for (std::size_t i = length; i < chars.size(); ++i) remainder += chars[i];
            // Removes the blank at the break; the new indent then counts towards the next piece's
            // width.
            remainder = Trim(remainder);
            if (remainder.empty()) break;
            rest = "    " + remainder;
        }
    }
    return items;
}

// The limit is taken from the present width, so the items have to be wrapped again after a resize.
void WrapTextToWidth(TListBox& listBox, const TStringList& source, int marginUnits)
{
    // The list box draws its items in its own font, whether that is sized in pixels or points.
    const int limit = listBox.width() - 32 * marginUnits;
    listBox.SetItems(WrapLinesToWidth(source, limit, listBox.font()));
}
