/** @file Text helpers: case and blanks, and files decoded by their byte-order mark. */
#include <gtest/gtest.h>

#include "platform/text.h"

// Checks the text helpers on short literals: first the string helpers, then the decoding of whole
// files to UTF-8. The tests share no state and touch no disk, since the files are byte strings
// passed straight in.
TEST(Text, CaseAndBlanks)
{
    EXPECT_EQ(UpperCase("very strong é"), "VERY STRONG é");
    EXPECT_EQ(LowerCase("Inherit"), "inherit");
    EXPECT_EQ(Trim("\t  alpha \r\n"), "alpha");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
    EXPECT_TRUE(SameText("Party_images", "party_IMAGES"));
    EXPECT_FALSE(SameText("abc", "abcd"));
    // By byte value "R" (0x52) sorts before "m" (0x6D); this line and the next need an order that
    // ignores case.
    EXPECT_LT(CompareText("miscellaneous", "Rally"), 0);
    EXPECT_GT(CompareText("Travel", "miscellaneous"), 0);
    EXPECT_EQ(SplitText("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(ReplaceAll("a\\b\\c", "\\", "/"), "a/b/c");
}

TEST(Text, DecodesFilesByTheirSignature)
{
    EXPECT_EQ(DecodeTextFile("\xEF\xBB\xBFPl\xC3\xA4ne"), "Pl\xC3\xA4ne");
    // The length of 6 keeps the zero bytes, and the literal is split because "\xFEA" would read as
    // one escape.
    EXPECT_EQ(DecodeTextFile(std::string("\xFF\xFE" "A\0\xE4\0", 6)), "A\xC3\xA4");
    EXPECT_EQ(DecodeTextFile(std::string("\xFE\xFF\0A\0\xE4", 6)), "A\xC3\xA4");
    EXPECT_EQ(DecodeTextFile("caf\xC3\xA9"), "caf\xC3\xA9");
    // Not UTF-8: read as Windows-1252.
    EXPECT_EQ(DecodeTextFile("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_FALSE(IsValidUtf8("\xC3"));
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));  // overlong
    EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x97\xB3"));
}
