/** @file The start screen's quotation. */
#include "user_interface/setup/start_text.h"

#include "helpers/text_lines.h"
#include "platform/conversions.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/sinks.h"
#include "platform/string_list.h"

namespace {

/** The counter's number: 0 when the file is missing, empty or holds no number. */
int ReadCounter(const std::string& counterFile)
{
    TStringList lines;
    try {
        lines.LoadFromFile(counterFile);
    } catch (const std::exception&) {
        // Unreadable (even a folder in its place): start again from the first quotation.
        return 0;
    }
    // With comments and blank lines gone, the first line left is the one that should hold the
    // number.
    CleanTextLines(lines);
    int number = 0;
    // A negative number also counts as 0, since the number picks a quotation.
    if (lines.Count() == 0 || !TryStrToInt(lines[0], number) || number < 0) return 0;
    return number;
}

bool WriteCounter(const std::string& counterFile, int number)
{
    return WriteFileAtomic(counterFile, std::to_string(number) + "\n");
}

}  // namespace

TStartQuotation ChooseStartQuotation(const std::string& counterFile, const std::string& quotationFile)
{
    int n = 0;
    if (!counterFile.empty()) {
        // A failure here is not reported, because the write further down meets it again and
        // reports it.
        if (!FileExists(counterFile)) WriteCounter(counterFile, 0);
        n = ReadCounter(counterFile);
    }

    TStringList text;
    try {
        text.LoadFromFile(quotationFile);
    } catch (const std::exception&) {
        // No text means no separators, which gives number 0 and no lines.
        text.Clear();
    }
    CleanTextLines(text);
    int separators = 0;
    for (const std::string& line : text.Lines()) {
        if (line == "@") ++separators;
    }

    TStartQuotation quotation;
    // The file may have become shorter since the counter was written: with 3 quotations, a counter
    // of 7 shows 0 and writes 1, while 2 shows the last and writes 0.
    if (n >= separators) n = 0;
    quotation.number = n;
    const int next = n + 1 >= separators ? 0 : n + 1;
    if (!counterFile.empty()) {
        if (WriteCounter(counterFile, next)) {
            quotation.written = next;
        } else {
            MessageSink().PlainMessage("Cannot write file.", "", TMessageButtons::Ok);
        }
    }

    int passed = 0;
    for (const std::string& line : text.Lines()) {
        if (line == "@") {
            if (++passed > n) break;
            continue;
        }
        // For number 1, these are the lines between the first and second "@".
        if (passed == n) quotation.lines.push_back(line);
    }
    return quotation;
}

TQuotationScroll::TQuotationScroll(int stripHeight, int textHeight) : stripHeight_(stripHeight), textHeight_(textHeight)
{
}

bool TQuotationScroll::Step()
{
    // With a strip of 36, tick 36 completes the rise and already scrolls by one. A text of 100
    // ends at tick 135, when the scroll reaches 100.
    if (rise_ < stripHeight_) ++rise_;
    if (rise_ >= stripHeight_) ++scroll_;
    return stripHeight_ + textHeight_ > rise_ + scroll_;
}
