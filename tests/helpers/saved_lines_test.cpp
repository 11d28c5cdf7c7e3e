#include <functional>
#include <typeindex>

#include <gtest/gtest.h>

#include "helpers/saved_lines.h"
#include "platform/string_list.h"

TEST(SavedLines, EveryKindOfValueRoundTrips)
{
    TStringList lines;
    TLineWriter out(lines);
    const std::string key = "Labour";
    out.Int(-12);
    out.Float(12.5);
    out.Float(1.0 / 3);
    out.Flag(true);
    out.Text("Sunday, September 1st, 2024");
    out.Date(45536.75);
    out.Ref(&key);
    out.Ref(nullptr);
    out.Ref(std::optional<std::string>());
    EXPECT_EQ(lines.Text(), "-12\n12.5\n0.333333333333333\n1\nSunday, September 1st, 2024\n45536\nLabour\nNULL\nNULL\n");

    TLineCursor in(lines, 0);
    EXPECT_EQ(in.Int(), -12);
    EXPECT_EQ(in.Float(), 12.5);
    EXPECT_NEAR(in.Float(), 1.0 / 3, 1e-15);
    EXPECT_TRUE(in.Flag());
    EXPECT_EQ(in.Text(), "Sunday, September 1st, 2024");
    EXPECT_EQ(in.Date(), 45536);
    EXPECT_EQ(in.Ref(), "Labour");
    EXPECT_EQ(in.Ref(), std::nullopt);
    EXPECT_EQ(in.Ref(), std::nullopt);
    EXPECT_EQ(in.Index(), 9);
    EXPECT_THROW(in.Text(), ESavedGameError);
}

TEST(SavedLines, ReadsWhatOtherLocalesWrote)
{
    const TStringList lines({"12,5", "7", " 3 "});
    TLineCursor in(lines, 0);
    EXPECT_EQ(in.Float(), 12.5);
    EXPECT_TRUE(in.Flag());  // any non-zero value is set
    EXPECT_EQ(in.Int(), 3);
}

TEST(SavedLines, BadValuesAndCountsFailWithTheirLine)
{
    const TStringList lines({"x", "-1", "5", "a", "b"});
    TLineCursor in(lines, 0);
    try {
        in.Int();
        FAIL();
    } catch (const ESavedGameError& error) {
        EXPECT_STREQ(error.what(), "saved game line 1: 'x' is not a valid integer value");
    }
    EXPECT_EQ(in.Index(), 0);
    TLineCursor negative(lines, 1);
    EXPECT_THROW(negative.Count(), ESavedGameError);
    TLineCursor tooMany(lines, 2);
    EXPECT_THROW(tooMany.Count(), ESavedGameError);  // 5 entries, 2 lines left
    TLineCursor enough(lines, 2);
    EXPECT_THROW(enough.Count(1), ESavedGameError);
    EXPECT_THROW(TLineCursor(lines, 6), ESavedGameError);
    EXPECT_NO_THROW(TLineCursor(lines, 5));
}

TEST(SavedLines, AnErrorPassedOnWithContextKeepsItsKind)
{
    const struct {
        const char* name;
        std::function<void()> raise;
        std::type_index kind;
        const char* message;
    } cases[] = {
        {"saved game", [] { throw ESavedGameError("line 7 is no number"); }, typeid(ESavedGameError), "Step::line 7 is no number"},
        {"list index", [] { throw EListError("List index out of bounds (5)"); }, typeid(EListError), "Step::List index out of bounds (5)"},
        // Not listed itself: it goes on as the nearest kind listed.
        {"conversion", [] { throw EConvertError("'x' is not a valid integer value"); }, typeid(EPlatformError), "Step::'x' is not a valid integer value"},
        {"none listed", [] { throw std::runtime_error("plain"); }, typeid(std::runtime_error), "plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            try {
                c.raise();
            } catch (const std::exception&) {
                RethrowWithContext<ESavedGameError, EListError, EPlatformError>("Step::");
            }
        } catch (const std::exception& error) {
            EXPECT_EQ(std::type_index(typeid(error)), c.kind);
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}
