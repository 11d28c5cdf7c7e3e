/** @file The saved-line writer, cursor and field tables: every kind of value, ranges, counts, nesting and their errors. */
#include <functional>
#include <optional>
#include <typeindex>

#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "helpers/number_helpers.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/conversions.h"
#include "platform/string_list.h"

// Runs the saved-line writer, the reading cursor and the field tables over string lists held in
// memory. A writer appends one line per value and a cursor walks the list by index, so values must
// be read in the order they were written. SaveFields and LoadFields put a table over the two, so
// one list of entries sets the order for both directions, and the lines saved back can be compared
// with the lines read. Bad input must raise ESavedGameError, whose text starts with the line
// counted from 1 and, inside a table, the field's name.
TEST(SavedLines, EveryKindOfValueRoundTrips)
{
    TStringList lines;
    TLineWriter out(lines);
    const std::string key = "Labour";
    out.Int(-12);
    out.Float(12.5);
    // A third needs sixteen digits to read back as the same double, so the expected line is longer
    // than the one for 12.5.
    out.Float(1.0 / 3);
    out.Flag(true);
    out.Text("Sunday, September 1st, 2024");
    // Only the whole day is kept: 45536.75 is written as 45536, and the cursor gives 45536 back.
    out.Date(45536.75);
    out.Ref(&key);
    // A null pointer and an empty optional both become the line NULL, so after loading the two
    // cannot be told apart: each reads as nullopt.
    out.Ref(nullptr);
    out.Ref(std::optional<std::string>());
    EXPECT_EQ(lines.Text(), "-12\n12.5\n0.3333333333333333\n1\nSunday, September 1st, 2024\n45536\nLabour\nNULL\nNULL\n");

    TLineCursor in(lines, 0);
    EXPECT_EQ(in.Int(), -12);
    EXPECT_EQ(in.Float(), 12.5);
    EXPECT_EQ(in.Float(), 1.0 / 3);
    EXPECT_TRUE(in.Flag());
    EXPECT_EQ(in.Text(), "Sunday, September 1st, 2024");
    EXPECT_EQ(in.Date(), 45536);
    EXPECT_EQ(in.Ref(), "Labour");
    EXPECT_EQ(in.Ref(), std::nullopt);
    EXPECT_EQ(in.Ref(), std::nullopt);
    // Nine values were written and nine read, so the cursor stands one past the last line. A
    // further read has to throw rather than give an empty text.
    EXPECT_EQ(in.Index(), 9);
    EXPECT_THROW(in.Text(), ESavedGameError);
}

TEST(SavedLines, ReadsWhatOtherLocalesWrote)
{
    // A decimal comma counts as a point, and blanks around a whole number are ignored.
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
    // A cursor may start at the end of the list, index 5 of five lines, where nothing is left to
    // read. One further is refused at once, in the constructor.
    EXPECT_THROW(TLineCursor(lines, 6), ESavedGameError);
    EXPECT_NO_THROW(TLineCursor(lines, 5));
}

TEST(SavedLines, NestedLoadersAndAbsentListsMoveTheOneCursor)
{
    // The lines in turn: an absent list, a count of 2, its two entries, a number with a fraction,
    // an integer and one more absent value. Each call below must use up exactly its own lines, or
    // the following ones read the wrong text.
    const TStringList lines({"NULL", "2", "a", "b", "1500.75", "7", "NULL"});
    TLineCursor in(lines, 0);
    EXPECT_EQ(in.CountOrNull(), std::nullopt);
    EXPECT_EQ(in.CountOrNull(), 2);
    // A nested loader reads its own lines and hands back the next index.
    in.Nested([](const TStringList& all, int at) {
        EXPECT_EQ(all[at], "a");
        return at + 2;
    });
    // The fraction is dropped and not rounded: 1500.75 gives 1500, where rounding would give 1501.
    EXPECT_EQ(in.WholeNumber(), 1500.0);
    // TakeNull moves on only when the line is NULL. Here it sees 7, answers false and leaves the
    // line for Int.
    EXPECT_FALSE(in.TakeNull());
    EXPECT_EQ(in.Int(), 7);
    EXPECT_TRUE(in.TakeNull());
    EXPECT_FALSE(in.TakeNull());  // the end of the file is no "NULL"
    EXPECT_EQ(in.Index(), 7);

    // With seven lines, index 7 is the end and 8 lies outside. The index a nested loader hands
    // back is checked too, so a loader returning -1 cannot move the cursor off the list.
    EXPECT_THROW(in.Seek(8), ESavedGameError);
    EXPECT_THROW(in.Nested([](const TStringList&, int) { return -1; }), ESavedGameError);
    // 1e300 is a valid double but too large for WholeNumber. The refusal leaves the cursor where
    // it was, as a bad text does.
    const TStringList huge({"1e300"});
    TLineCursor tooLarge(huge, 0);
    EXPECT_THROW(tooLarge.WholeNumber(), ESavedGameError);
    EXPECT_EQ(tooLarge.Index(), 0);
}

// RethrowWithContext works on the exception being handled, so it is called inside a catch block.
// Its template arguments are the kinds it can raise again with the prefix before the message.
// EListError is listed and keeps its type, EConvertError is not and comes out as EPlatformError,
// and a runtime_error, which fits none of them, passes through with its type and text unchanged.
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
            // Applied to a reference to a polymorphic class, typeid gives the type of the object
            // actually thrown, so catching by the base class loses nothing.
            EXPECT_EQ(std::type_index(typeid(error)), c.kind);
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(SavedLines, NumbersReadAndWriteAsTheGeneralConversionsDo)
{
    // The writer and the reader take short cuts for plain numbers. A text is the one FloatToStr
    // gives wherever that reads back as the number; every number reads back as itself; every
    // reading is the one the general conversion gives.
    const double values[] = {0.0, -0.0, 0.1, -2.5, 1.0 / 3, 1e-5, 0.0001, 1.5e20, 1e15, 1e14, 99999999999999.9,
                             123456789012345678.0, 5e-324, -1.7976931348623157e308, 65536.0, 12.3456789012345678,
                             0.1 + 0.2, 62064.96 + 7e-11, 1.0 / 3e7};
    std::vector<double> all(std::begin(values), std::end(values));
    // Saved figures are mostly whole or rounded to one or two places: those near the ends of the
    // writer's short cut for them, and a sweep over every size.
    for (const double edge : {9999999999999.99, 9999999999999.9, 999999999999.99, 1e13, 1e13 - 1, 0.01, 0.05, 0.1,
                              0.29, 1.15, 2.675, 1.005, 4503599627370497.0, 9007199254740993.0})
        for (const double sign : {1.0, -1.0}) all.push_back(sign * edge);
    // The seed is fixed, so each run draws the same numbers and a failure can be repeated.
    std::mt19937_64 draw(7);
    for (int k = 0; k < 30000; ++k) {
        const auto scale = static_cast<int>(draw() % 16);
        // The remainder is taken by the power plus one, so the draw runs from 0 to 10^scale with
        // both ends possible. The largest, 10^15, is below 2^53 and so converts to double exactly.
        const auto whole = static_cast<std::int64_t>(draw() % static_cast<std::uint64_t>(std::pow(10.0, scale) + 1));
        const double divisor[] = {1.0, 10.0, 100.0, 1000.0};
        // The divisor sets the decimal places and odd k makes the number negative: for k = 3 a
        // whole of 1234 gives -1.234, for k = 2 it gives 12.34.
        all.push_back((k % 2 ? -1.0 : 1.0) * static_cast<double>(whole) / divisor[k % 4]);
    }
    for (const double value : all) {
        SCOPED_TRACE(FloatToStr(value));
        TStringList lines;
        TLineWriter(lines).Float(value);
        double fifteen = 0;
        if (TryStrToFloat(FloatToStr(value), fifteen) && fifteen == value) {
            EXPECT_EQ(lines[0], FloatToStr(value));
        }
        const double read = TLineCursor(lines, 0).Float();
        EXPECT_EQ(read, value) << lines[0];
    }
    TStringList ints;
    // INT64_MIN has no positive counterpart in 64 bits, so a writer that simply negated it before
    // taking the digits would overflow. Both temporary writers append to the same list, which puts
    // the second number at index 1.
    TLineWriter(ints).Int(INT64_MIN);
    TLineWriter(ints).Int(0);
    EXPECT_EQ(ints[0], IntToStr(INT64_MIN));
    EXPECT_EQ(ints[1], "0");

    const char* texts[] = {"1.5",  "-2",  "1,5",   " 3",  "+4",   "1e5",  "1E-5", "1.",  ".5", "-.5", "1e",
                           "--1",  "1.2.3", "1e+5", "abc", "",    "1e400", "-0",  "1-2", "e5", "5e-324", "0x10",
                           "inf",  "nan",  "1.5 ", "2.5E+3", "-0.0", "007.50", "123456789012345", "1234567890123456",
                           "0.000000000000001", "9007199254740993", "999999999999999.9", "-1.-2", "1..5"};
    std::vector<std::string> decimals(std::begin(texts), std::end(texts));
    // Decimals of every length about the reader's fifteen-digit short cut, the point anywhere.
    std::mt19937_64 write(11);
    for (int k = 0; k < 20000; ++k) {
        std::string text = k % 3 == 0 ? "-" : "";
        // Lengths run from 1 to 18 digits, so texts fall on both sides of fifteen.
        const int length = 1 + static_cast<int>(write() % 18);
        const int point = static_cast<int>(write() % static_cast<std::uint64_t>(length + 1));
        for (int d = 0; d < length; ++d) {
            // A point drawn as 0 or as the full length is never written, so these texts neither
            // start nor end with one. Length 5 with point 2 gives a text such as 12.345.
            if (d == point && d > 0) text += '.';
            text += static_cast<char>('0' + write() % 10);
        }
        decimals.push_back(text);
    }
    for (const std::string& text : decimals) {
        SCOPED_TRACE(text);
        double expected = 0;
        // The general conversion decides both whether a text is valid and what it is worth, so the
        // texts above need no expected results of their own. A decimal comma is normalised first,
        // as the cursor accepts one.
        const bool valid = TryStrToFloat(NormaliseDecimalSeparator(text), expected);
        TStringList lines;
        lines.Add(text);
        TLineCursor in(lines, 0);
        if (valid) {
            const double read = in.Float();
            // The bytes are compared because == treats -0 and 0 as equal: a reader that lost the
            // sign of "-0" would pass otherwise.
            EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0);
        } else {
            EXPECT_THROW(in.Float(), ESavedGameError);
        }
    }
}

TEST(SavedLines, ARangedReadTakesBothEndsAndRefusesPastThem)
{
    // Both ends belong to the range: 1 and 7 are accepted, 0 and 8 refused. The other cases sit at
    // the edges of wider ranges, such as 2147483647 against 2147483648 for AnyInt, or 1e309, which
    // is beyond a double.
    const TRange positions{1, 7};
    const struct {
        const char* text;
        TRange range;
        bool real;
        bool accepted;
    } cases[] = {
        {"1", positions, false, true},        {"7", positions, false, true},
        {"0", positions, false, false},       {"8", positions, false, false},
        {"-2147483648", positions, false, false}, {"2147483647", AnyInt, false, true},
        {"2147483648", AnyInt, false, false}, {"1.5", {1.5, 2}, true, true},
        {"1,49", {1.5, 2}, true, false},      {"2.0000001", {1.5, 2}, true, false},
        {"1e308", AnyReal, true, true},       {"1e309", AnyReal, true, false},
        {"9007199254740992", AnyWholeReal, true, true}, {"1e19", AnyWholeReal, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TStringList lines({"0", c.text});
        TLineCursor in(lines, 1);
        if (c.accepted) {
            EXPECT_NO_THROW(c.real ? in.Float(c.range) : in.Int(c.range));
            EXPECT_EQ(in.Index(), 2);
        } else {
            try {
                c.real ? in.Float(c.range) : in.Int(c.range);
                ADD_FAILURE() << "accepted";
            } catch (const ESavedGameError& error) {
                // Searching backwards from position 0 can match only at the very start, so a
                // result of 0 means the message begins with this text. The rest of the wording is
                // left open.
                EXPECT_EQ(std::string(error.what()).rfind("saved game line 2: ", 0), 0u) << error.what();
            }
            EXPECT_EQ(in.Index(), 1);  // the failure names the value's own line
        }
    }
    const TStringList counts({"3", "a", "b", "c"});
    EXPECT_EQ(TLineCursor(counts, 0).Count(1, 3), 3);
    // Three lines follow the count in both calls, so only the upper limit of 2 can refuse it here.
    EXPECT_THROW(TLineCursor(counts, 0).Count(1, 2), ESavedGameError);
}

namespace {

struct TRangedOwner {
    int position = 0;
    double figure = 0;
};

// The order of the entries is the order of the lines: position first, then figure. The range
// belongs to the entry, so LoadFields applies it without help from the owner.
constexpr TSavedField<TRangedOwner> RangedFields[] = {
    TSavedField<TRangedOwner>::Int("position", &TRangedOwner::position, {1, 7}),
    TSavedField<TRangedOwner>::Float("figure", &TRangedOwner::figure, {0, 1e15}),
};

}  // namespace

TEST(SavedLines, AFieldTableReadsEachNumberWithinItsRange)
{
    const struct {
        std::vector<std::string> lines;
        bool accepted;
    } cases[] = {
        {{"7", "1E15"}, true}, {{"1", "0"}, true}, {{"8", "0"}, false}, {{"1", "1.1e15"}, false}, {{"1", "-1"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines[0] + " " + c.lines[1]);
        const TStringList lines(c.lines);
        TLineCursor in(lines, 0);
        TRangedOwner owner;
        if (c.accepted) {
            LoadFields(in, owner, RangedFields);
            TStringList back;
            SaveFields(back, owner, RangedFields);
            // Accepted lines must come back letter for letter, so they are spelled as the writer
            // spells them, 1E15 with a capital E. Refused lines are never saved back and may use
            // either form.
            EXPECT_EQ(back.Lines(), lines.Lines());
        } else {
            EXPECT_THROW(LoadFields(in, owner, RangedFields), ESavedGameError);
        }
    }
}

namespace {

enum class TShade : int { Light = 0, Dark = 1 };
// Lists the codes a saved shade may have. The argument is unnamed, as only its type matters. A
// saved 2 is not in the list, so loading it fails on the shade field.
constexpr TStoredValues<TShade> StoredValues(TShade) { return {TShade::Light, TShade::Dark}; }

struct TInnerOwner {
    int count = 0;
};

// Takes three lines when saved: shade, inner.count and tail. The tail has no table entry of its
// own and is handled inside the part named inner.
struct TOuterOwner {
    TShade shade = TShade::Light;
    TInnerOwner inner;
    int tail = 0;
};

constexpr TSavedField<TInnerOwner> InnerFields[] = {
    TSavedField<TInnerOwner>::Int("count", &TInnerOwner::count, {0, 9}),
};

/** A code, then a part that reads a table of its own and one line more. */
constexpr TSavedField<TOuterOwner> OuterFields[] = {
    TSavedField<TOuterOwner>::Code<&TOuterOwner::shade>("shade"),
    TSavedField<TOuterOwner>::Part(
        "inner",
        [](const TOuterOwner& o, TStringList& l) {
            // The loading function below must take the same lines in the same order: a count of 3
            // and a tail of 4 are written as 3, then 4.
            SaveFields(l, o.inner, InnerFields);
            TLineWriter(l).Int(o.tail);
        },
        [](TOuterOwner& o, TLineCursor& in) {
            LoadFields(in, o.inner, InnerFields);
            // This read comes after the inner table has finished, so a failure is reported under
            // the part's name, inner, and no longer under count.
            o.tail = in.Int();
        }),
};

}  // namespace

TEST(SavedLines, AFailureInAFieldTableNamesTheFieldBeingRead)
{
    const struct {
        std::vector<std::string> lines;
        /** The start of the error; empty when the lines read. */
        std::string error;
    } cases[] = {
        {{"1", "3", "4", "5"}, ""},
        {{"2", "3", "4", "5"}, "saved game line 1 (shade): "},
        {{"1", "10", "4", "5"}, "saved game line 2 (count): "},
        {{"1", "3", "x", "5"}, "saved game line 3 (inner): "},
        // Past the table the cursor names no field.
        {{"1", "3", "4", "y"}, "saved game line 4: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines[0] + " " + c.lines[1] + " " + c.lines[2] + " " + c.lines[3]);
        const TStringList lines(c.lines);
        TLineCursor in(lines, 0);
        TOuterOwner owner;
        try {
            LoadFields(in, owner, OuterFields);
            // The table covers three lines and the fourth is read here on its own. A bad one, such
            // as y, must give an error without a field name, which shows that the last name was
            // cleared.
            in.Int();
            // Reached only when nothing was thrown, so a case that expects an error fails here.
            EXPECT_EQ(c.error, "");
            EXPECT_EQ(owner.shade, TShade::Dark);
            TStringList back;
            SaveFields(back, owner, OuterFields);
            // The fourth line belongs to no field, so it is added by hand before the lists are
            // compared.
            back.Add(c.lines[3]);
            EXPECT_EQ(back.Lines(), lines.Lines());
        } catch (const ESavedGameError& error) {
            // Stops a case that should have loaded. Without it the check below would pass, since
            // every message starts with an empty text.
            ASSERT_NE(c.error, "") << error.what();
            EXPECT_EQ(std::string(error.what()).rfind(c.error, 0), 0u) << error.what();
        }
    }
}

namespace {

struct TNamed {
    std::string name;
};

/** Written empty for none, found again among the context's names. */
struct TNamedByName {
    // Returns a pointer that outlives the call: to the object's own name, or for a null object to
    // a static empty string.
    static const std::string* Key(const TNamed* named)
    {
        static const std::string none;
        return named ? &named->name : &none;
    }
    // Gives null for an absent name and for one nobody has, and the first match otherwise. The
    // result points into the vector, so the vector must not grow or go away while a list still
    // holds it.
    static TNamed* Find(std::vector<TNamed>* all, const std::optional<std::string>& name)
    {
        for (TNamed& named : *all)
            if (name && named.name == *name) return &named;
        return nullptr;
    }
};

// scores is always there, while shares is a pointer so that a list saved as NULL stays apart from
// an empty one saved as 0.
struct TListOwner {
    TNumberList<int> scores;
    std::unique_ptr<TNumberList<double>> shares;
};

using TListCursor = TContextCursor<std::vector<TNamed>*>;
using TListField = TSavedField<TListOwner, TListCursor>;

// A keyed list takes a count line, then two lines per entry, the number and its owner's name.
// Scores must lie from 0 to 100; shares are given no range here.
constexpr TListField ListFields[] = {
    TListField::KeyedList<&TListOwner::scores, TNamedByName>("scores", {0, 100}),
    TListField::KeyedList<&TListOwner::shares, TNamedByName>("shares"),
};

}  // namespace

// An unknown name does not fail the load: zed becomes a null owner, its 5 is kept, and the list
// saves back with an empty name. A count of 3 with only three lines after it fails on the count
// line itself, as three entries need six.
TEST(SavedLines, AKeyedListFindsEachNumbersOwnerAgainAndKeepsAnUnknownOneUnderNone)
{
    // The loaded lists hold pointers to these elements, so the vector is declared outside the loop
    // and stays unchanged while the cases run.
    std::vector<TNamed> names{{"ann"}, {"bob"}};
    const struct {
        std::vector<std::string> lines;
        /** The owners read, by name ("-" for none), scores then shares; or the start of the error. */
        std::vector<std::string> owners;
        std::string error;
        /** What the list saves back when it is not the lines read. */
        std::vector<std::string> saved;
    } cases[] = {
        {{"2", "5", "ann", "7", "", "NULL"}, {"ann", "-"}, "", {}},
        {{"1", "100", "bob", "2", "0.5", "ann", "1.5", "bob"}, {"bob", "ann", "bob"}, "", {}},
        {{"1", "5", "zed", "0"}, {"-"}, "", {"1", "5", "", "0"}},
        {{"1", "101", "ann", "NULL"}, {}, "saved game line 2 (scores): ", {}},
        {{"3", "5", "ann", "NULL"}, {}, "saved game line 1 (scores): ", {}},
        {{"0", "1", "x", "ann"}, {}, "saved game line 3 (shares): ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines[0] + " " + c.lines[1] + " " + c.lines[2]);
        const TStringList lines(c.lines);
        TListCursor in(lines, 0, &names);
        TListOwner owner;
        try {
            LoadFields(in, owner, ListFields);
            EXPECT_EQ(c.error, "");
            std::vector<std::string> owners;
            // The list hands its objects back as void pointers. The cast is right because
            // TNamedByName::Find supplied them as TNamed.
            auto name = [](void* object) { return object ? static_cast<TNamed*>(object)->name : std::string("-"); };
            for (int k = 0; k < owner.scores.Count; ++k) owners.push_back(name(owner.scores.GetObject(k)));
            if (owner.shares)
                for (int k = 0; k < owner.shares->Count; ++k) owners.push_back(name(owner.shares->GetObject(k)));
            EXPECT_EQ(owners, c.owners);
            TStringList back;
            SaveFields(back, owner, ListFields);
            EXPECT_EQ(back.Lines(), c.saved.empty() ? lines.Lines() : TStringList(c.saved).Lines());
        } catch (const ESavedGameError& error) {
            ASSERT_NE(c.error, "") << error.what();
            EXPECT_EQ(std::string(error.what()).rfind(c.error, 0), 0u) << error.what();
        }
    }
}
