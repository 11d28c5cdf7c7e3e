/** @file The start screen's quotation choice, its counter file and the scroll's counters. */
#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/recording_sink.h"
#include "support/temp_folder.h"
#include "user_interface/setup/start_text.h"

namespace {

// A line with @ closes a quotation, which makes three, numbered 0 to 2. The comment and the blank
// line are skipped, and the text after the last @ does not count as a fourth.
const char* const threeQuotations = "// a comment\n\nfirst line\n  first, second line  \n@\nsecond\n@\nthird\n@\nnever shown\n";

// Gives a missing file a text of its own, so that it cannot be mistaken for an empty one.
std::string Counter(const std::string& path)
{
    const auto bytes = ReadFileBytes(path);
    return bytes ? *bytes : std::string("(missing)");
}

}  // namespace

TEST(StartQuotation, CounterChoosesTheQuotationAndLeavesTheNextNumber)
{
    struct Case {
        const char* counter;  // null: no counter file
        const char* quotations;
        int shown;
        const char* written;
    };
    // The stored number is shown and the next one written, wrapping at the end: 2 of three
    // quotations leaves 0. A number out of range, such as 7, or an unreadable one counts as 0 and
    // leaves 1. With a single quotation, closed by @ or not, the next number is 0 again.
    const Case cases[] = {
        {nullptr, threeQuotations, 0, "1\n"},
        {"2", threeQuotations, 2, "0\n"},
        {"7", threeQuotations, 0, "1\n"},
        {"// kept\n1\n", threeQuotations, 1, "2\n"},
        {"abc", threeQuotations, 0, "1\n"},
        {"", threeQuotations, 0, "1\n"},
        {"0", "only\n@\n", 0, "0\n"},
        {"3", "no separator\nat all\n", 0, "0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter ? c.counter : "(missing)");
        TTempFolder folder;
        const std::string counter = folder / "quotation_number.kzv";
        // A null counter leaves the file absent, which is a different case from the row that
        // writes an empty file.
        if (c.counter) folder.Write("quotation_number.kzv", c.counter);
        const std::string quotations = folder.Write("start_text.kzv", c.quotations);
        const TStartQuotation chosen = ChooseStartQuotation(counter, quotations);
        EXPECT_EQ(chosen.number, c.shown);
        EXPECT_EQ(Counter(counter), c.written);
    }
}

// The calls share one counter file and so depend on their order: they show 0, 1, 2 and then 0
// again.
TEST(StartQuotation, QuotationLinesAreTrimmedAndSuccessiveStartsCycle)
{
    TTempFolder folder;
    const std::string counter = folder / "quotation_number.kzv";
    const std::string quotations = folder.Write("start_text.kzv", threeQuotations);
    EXPECT_EQ(ChooseStartQuotation(counter, quotations).lines,
              (std::vector<std::string>{"first line", "first, second line"}));
    EXPECT_EQ(ChooseStartQuotation(counter, quotations).lines, std::vector<std::string>{"second"});
    EXPECT_EQ(ChooseStartQuotation(counter, quotations).lines, std::vector<std::string>{"third"});
    EXPECT_EQ(ChooseStartQuotation(counter, quotations).number, 0);
    // Text without any @ is taken whole as one quotation.
    const TStartQuotation whole = ChooseStartQuotation("", folder.Write("plain.kzv", "one\ntwo\n"));
    EXPECT_EQ(whole.lines, (std::vector<std::string>{"one", "two"}));
}

TEST(StartQuotation, NoDocumentsFolderOrQuotationFileStillShowsAQuotation)
{
    TScopedRecordingSink messages;
    TTempFolder folder;
    // Without a documents folder nothing is read or written anywhere.
    const TStartQuotation withoutCounter = ChooseStartQuotation("", folder.Write("start_text.kzv", threeQuotations));
    EXPECT_EQ(withoutCounter.number, 0);
    // -1 marks that no next number was stored, as opposed to a stored 0.
    EXPECT_EQ(withoutCounter.written, -1);
    // Without a quotation file the quotation is empty and the counter stays usable.
    const TStartQuotation empty = ChooseStartQuotation(folder / "quotation_number.kzv", folder / "missing.kzv");
    EXPECT_TRUE(empty.lines.empty());
    // With no quotations to count through, the next number stays 0.
    EXPECT_EQ(Counter(folder / "quotation_number.kzv"), "0\n");
    EXPECT_TRUE(messages->messages.empty());
}

TEST(StartQuotation, ACounterThatCannotBeWrittenIsReportedAndTheQuotationStays)
{
    TScopedRecordingSink messages;
    TTempFolder folder;
    // Opening a folder for writing as a file fails, which forces the error without changing
    // permissions.
    folder.MakeDir("quotation_number.kzv");  // a folder where the file should be
    const TStartQuotation chosen =
        ChooseStartQuotation(folder / "quotation_number.kzv", folder.Write("start_text.kzv", threeQuotations));
    // The counter cannot be read either, so quotation 0 with its two lines is chosen.
    EXPECT_EQ(chosen.lines.size(), 2U);
    ASSERT_EQ(messages->messages.size(), 1U);
    EXPECT_EQ(messages->messages[0].text, "Cannot write file.");
    EXPECT_EQ(messages->messages[0].caption, "");
}

// The tick count is strip + max(text, 1) - 1: 36 + 50 - 1 = 85, 36 + 13 - 1 = 48, and an empty
// text counts as height 1, giving 36.
TEST(QuotationScroll, RisesThroughTheStripThenScrollsUntilTheTextHasLeft)
{
    struct Case {
        int strip, text, ticks;
    };
    // An empty quotation still rises for the strip's height; a long one scrolls through.
    for (const Case c : {Case{36, 0, 36}, Case{36, 50, 85}, Case{36, 13, 48}}) {
        TQuotationScroll scroll(c.strip, c.text);
        // Starts at 1 because the Step that returns false ends the loop uncounted, yet is a tick
        // too.
        int ticks = 1;
        while (scroll.Step()) {
            ++ticks;
            ASSERT_LE(scroll.Rise(), c.strip);
            // Ends the test if Step keeps returning true, which would otherwise loop for ever.
            ASSERT_LT(ticks, 1000);
        }
        EXPECT_EQ(ticks, c.ticks) << c.text;
        EXPECT_EQ(scroll.Rise(), c.strip);
        // The rise stops at the strip's height and the scroll takes over: for a text of 50 the
        // counters end at 36 and 50, one more in sum than the 85 ticks.
        EXPECT_EQ(scroll.Rise() + scroll.Scroll(), c.strip + std::max(c.text, 1));
    }
}
