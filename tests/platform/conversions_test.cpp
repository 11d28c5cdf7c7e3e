/** @file Text and number conversions: integers, reals by the settings' separator, and the general and grouped number texts. */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/conversions.h"
#include "platform/errors.h"

TEST(StrToInt, AcceptsDecimalWithSignAndBlanks)
{
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int, so the
    // literal would take a wider type before the minus applied. The next value up, 2147483648,
    // belongs to the rejected texts below.
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"0", 0}, {"42", 42}, {"-7", -7}, {"+3", 3}, {"  12 ", 12}, {"2147483647", 2147483647},
                 {"-2147483648", -2147483647 - 1}, {"007", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToInt(c.text), c.value);
    }
}

TEST(StrToInt, RejectsWhatIsNoInteger)
{
    for (const char* text : {"", " ", "abc", "1.5", "0x10", "12a", "--1", "+", "2147483648", "1 2"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(StrToInt(text), EConvertError);
        // No text in the list reads as 99, so finding it unchanged shows that a failed try leaves
        // the caller's variable alone.
        int value = 99;
        EXPECT_FALSE(TryStrToInt(text, value));
        EXPECT_EQ(value, 99);
    }
    // The loop above already requires the throw for "abc"; this call is repeated to check the
    // message, which quotes the rejected text.
    try {
        StrToInt("abc");
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "'abc' is not a valid integer value");
    }
}

TEST(StrToFloat, FollowsTheSettingsSeparator)
{
    TFormatSettings comma;
    comma.DecimalSeparator = ',';
    EXPECT_DOUBLE_EQ(StrToFloat("3.5"), 3.5);
    EXPECT_DOUBLE_EQ(StrToFloat(" -0.25 "), -0.25);
    EXPECT_DOUBLE_EQ(StrToFloat("1E-5"), 1e-5);
    EXPECT_DOUBLE_EQ(StrToFloat("1.5e20"), 1.5e20);
    EXPECT_DOUBLE_EQ(StrToFloat(".5"), 0.5);
    EXPECT_DOUBLE_EQ(StrToFloat("3,5", comma), 3.5);
    // Each separator excludes the other: a point is refused under comma settings just as a comma
    // is under the default ones.
    EXPECT_THROW(StrToFloat("3,5"), EConvertError);
    EXPECT_THROW(StrToFloat("3.5", comma), EConvertError);
    for (const char* text : {"", "x", "1.2.3", "1e", "e5", "."}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(StrToFloat(text), EConvertError);
    }
}

TEST(FloatToStr, GeneralFormWithFifteenDigits)
{
    // The cases sit on both sides of the switch to exponent form: 0.0001 stays plain while 1e-5
    // does not, and 123456789012345 fills the fifteen digits while 1e15 would need a sixteenth.
    struct Case {
        double value;
        const char* text;
    } cases[] = {{0, "0"},           {2.5, "2.5"},     {-3, "-3"},          {0.1, "0.1"},
                 {1234.5, "1234.5"}, {1.0 / 3, "0.333333333333333"},        {1e-5, "1E-5"},
                 {1.5e20, "1.5E20"}, {0.0001, "0.0001"}, {123456789012345.0, "123456789012345"},
                 {1e15, "1E15"},     {12.345, "12.345"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FloatToStr(c.value), c.text);
    }
    TFormatSettings comma;
    comma.DecimalSeparator = ',';
    EXPECT_EQ(FloatToStr(2.5, comma), "2,5");
}

TEST(FloatToStr, ReadsBackExactlyEnoughForSavedGames)
{
    // Fifteen digits need not restore a double bit for bit, as with 1.0 / 7, so the value is
    // compared within a relative 1e-14. The second text must still equal the first, or a number
    // would drift each time it was saved and loaded. The tolerance uses fabs because -4.2e-7 would
    // otherwise make it negative.
    for (double v : {0.1, 12.3, 1.0 / 7, 99.99, -4.2e-7, 65000000.5}) {
        SCOPED_TRACE(v);
        const double back = StrToFloat(FloatToStr(v));
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-14);
        EXPECT_EQ(FloatToStr(back), FloatToStr(v));
    }
}

TEST(FormatFloat, GroupsAndRoundsHalfAwayFromZero)
{
    // Rounding comes before grouping and the sign: 999.96 carries to 1,000.0 and gains a
    // separator, and -0.004 becomes a zero without its minus. 2.5 gives 3, where rounding half to
    // even would give 2. A pattern without a comma, such as 0.0, leaves 1234.6 ungrouped.
    struct Case {
        const char* pattern;
        double value;
        const char* text;
    } cases[] = {{"#,##0.00", 1234567.891, "1,234,567.89"},
                 {"#,##0.0", 999.96, "1,000.0"},
                 {"#,##0.0", -1234.5, "-1,234.5"},
                 {"#,##0.00", 0.004, "0.00"},
                 {"#,##0.00", -0.004, "0.00"},
                 {"#,##0.00", 0.125, "0.13"},
                 {"#,##0.00", 0.005, "0.01"},
                 {"#,##0", 2.5, "3"},
                 {"#,##0", -2.5, "-3"},
                 {"#,##0", 999999.5, "1,000,000"},
                 {"#,##0", 0, "0"},
                 {"0.0", 1234.56, "1234.6"},
                 {"#,##0", 123, "123"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + c.text);
        EXPECT_EQ(FormatFloat(c.pattern, c.value), c.text);
    }
}
