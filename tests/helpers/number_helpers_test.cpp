/** @file The number helpers: chances, clamping, rounding, number texts, both decimal separators, colours and bar widths. */
#include <gtest/gtest.h>

#include "helpers/number_helpers.h"
#include "platform/errors.h"
#include "support/scripted_draws.h"

// Pins the exact results of the small number helpers, above all at their edges: limits that are
// just met or missed, reversed bounds, negative decimals and a zero scale. The helpers are called
// directly with fixed values; the two tests of random numbers queue their draws first, so their
// results are fixed too.
TEST(NumberHelpers, RandomChanceComparesAHundredthOfAPercent)
{
    // The chance is scaled by 100 and passes when the draw is below it: 50 becomes 5000, so 4999
    // passes and 5000 does not. At 0.01 only a draw of 0 passes.
    struct Case {
        double p;
        int draw;
        bool result;
    } cases[] = {{50, 4999, true}, {50, 5000, false}, {0, 0, false},       {100, 9999, true},
                 {0.01, 0, true},  {0.01, 1, false},  {-5, 0, false},      {150, 9999, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p << " " << c.draw);
        TScriptedDraws draws({c.draw});
        EXPECT_EQ(RandomChance(c.p), c.result);
    }
}

TEST(NumberHelpers, RandomBelowOneDrawsNothing)
{
    // Two draws are queued for four calls. The last two calls reduce 17 to their range: 17 mod 5
    // is 2 and 17 mod 10 is 7.
    TScriptedDraws draws({17, 17});
    EXPECT_EQ(random(0), 0);
    EXPECT_EQ(random(-3), 0);
    EXPECT_EQ(random(5), 2);  // the first scripted draw is still there
    EXPECT_EQ(random(10), 7);
}

TEST(NumberHelpers, Clamping)
{
    EXPECT_EQ(AddAndClamp(90, 20, 0, 100), 100);
    EXPECT_EQ(AddAndClamp(5, -10, 0, 100), 0);
    EXPECT_EQ(AddAndClamp(5, 0, 10, 0), 0);  // lower bound first, so min > max gives max
    // Here the bounds come first and the value last, unlike in AddAndClamp.
    EXPECT_EQ(ClampInt(0, 10, 11), 10);
    EXPECT_EQ(ClampInt(0, 10, -1), 0);
    EXPECT_EQ(AbsDifference(2, 5.5), 3.5);
}

TEST(NumberHelpers, RoundToDecimalsTruncatesTowardZero)
{
    // A half is added after scaling and the fraction then cut off, so negatives lean upwards:
    // -1.24 becomes -12.4, then -11.9, then -11, giving -1.1. Negative decimals count as 0.
    struct Case {
        double value;
        int decimals;
        double result;
    } cases[] = {{0.125, 2, 0.13},  {-1.26, 1, -1.2},   {-1.24, 1, -1.1},  {7.77, -3, 8},
                 {2.5, 0, 3},       {12.345, 1, 12.3},  {0, 3, 0},
                 // Above the 32-bit range once scaled: national totals must not wrap.
                 {312456789.26, 1, 312456789.3}, {5e9, 2, 5e9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.decimals);
        EXPECT_DOUBLE_EQ(RoundToDecimals(c.value, c.decimals), c.result);
    }
}

TEST(NumberHelpers, NumberTexts)
{
    EXPECT_EQ(FormatNumber(1234567.891, 2), "1,234,567.89");
    EXPECT_EQ(FormatNumber(999.96, 1), "1,000.0");
    EXPECT_EQ(FormatNumber(-1234.5, 1), "-1,234.5");
    EXPECT_EQ(FormatNumber(0.004, 2), "0.00");
    EXPECT_EQ(FormatNumber(1500, 0), "1,500");
    EXPECT_EQ(FormatNumber(1500, -1), "1,500");

    struct Case {
        double value;
        const char* text;
    } signedCases[] = {{0, "+-"}, {2.5, "+2.5"}, {-3, "-3"}, {0.1, "+0.1"}, {1234.5, "+1234.5"}, {-0.5, "-0.5"}};
    for (const Case& c : signedCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SignedNumberText(c.value), c.text);
    }
}

TEST(NumberHelpers, EitherDecimalSeparatorReads)
{
    EXPECT_EQ(NormaliseDecimalSeparator("3,5"), "3.5");
    // With a point present as well, the comma is left alone and the text comes back unchanged.
    EXPECT_EQ(NormaliseDecimalSeparator("1.234,5"), "1.234,5");
    EXPECT_EQ(NormaliseDecimalSeparator("12"), "12");
    EXPECT_DOUBLE_EQ(StrToFloatAnySeparator("60,5"), 60.5);
    EXPECT_DOUBLE_EQ(StrToFloatAnySeparator(" 60.5 "), 60.5);
    EXPECT_THROW(StrToFloatAnySeparator("sixty"), EConvertError);
}

TEST(NumberHelpers, AdjustColourPerChannel)
{
    EXPECT_EQ(AdjustColour(0x0000FF, true, 50), 0x0000FFu);
    // Each channel changes by its own share: 0x64 is 100, 51/255 of it is 20, and 80 is 0x50. A
    // channel of 0 therefore stays 0, and lightening stops at 255.
    EXPECT_EQ(AdjustColour(0x646464, false, 51), 0x505050u);
    EXPECT_EQ(AdjustColour(0x000000, true, 200), 0u);
    EXPECT_EQ(AdjustColour(0x102030, true, 255), 0x204060u);
    EXPECT_EQ(AdjustColour(0x102030, false, 255), 0u);
    // c x (1/255) x amount in that order: 35 darkened by 153 gives 13, not 14.
    EXPECT_EQ(AdjustColour(35, false, 153), 13u);
}

TEST(NumberHelpers, BarWidth)
{
    EXPECT_EQ(BarWidth(200, 50, 25), 99);
    // A value of 0 still gets a bar 2 wide.
    EXPECT_EQ(BarWidth(200, 50, 0), 2);
    EXPECT_EQ(BarWidth(200, 0, 10), 2);  // no scale: no division by zero
}
