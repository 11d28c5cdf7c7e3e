/** @file String lists: edits and indexes, names and values, sorting, files and line ends, objects, lists that keep only text. */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/string_list.h"
#include "platform/text.h"
#include "support/temp_folder.h"

TEST(StringList, EditsAndChecksIndexes)
{
    TStringList list;
    EXPECT_EQ(list.Add("b"), 0);
    list.Add("c");
    list.Insert(0, "a");
    list.Insert(3, "d");
    EXPECT_EQ(list.Text(), "a\nb\nc\nd\n");
    list.Delete(1);
    EXPECT_EQ(list[1], "c");
    EXPECT_EQ(list.IndexOf("D"), 2);
    EXPECT_EQ(list.IndexOf("x"), -1);
    EXPECT_THROW(list[3], EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
    EXPECT_THROW(list.Insert(5, "x"), EListError);
    try {
        (void)list[7];
    } catch (const EListError& error) {
        EXPECT_STREQ(error.what(), "List index out of bounds (7)");
    }
}

TEST(StringList, NameValueAccess)
{
    TStringList list;
    list.Add("Rally=-350");
    list.Add("plain line");
    list.SetValue("travel", "-20");
    list.SetValue("RALLY", "-400");
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0], "RALLY=-400");
    EXPECT_EQ(list.Values("Travel"), "-20");
    EXPECT_EQ(list.Values("missing"), "");
    EXPECT_EQ(list.Names(1), "plain line");
    EXPECT_EQ(list.ValueFromIndex(1), "");
    EXPECT_EQ(list.IndexOfName("plain line"), -1);
}

TEST(StringList, SortsWithoutRegardToCaseAndKeepsObjects)
{
    int a = 0, b = 0, c = 0, d = 0;
    TStringList list;
    list.AddObject("Travel", &a);
    list.AddObject("miscellaneous", &b);
    list.AddObject("Rally", &c);
    list.AddObject("advertising", &d);
    list.Sort();
    EXPECT_EQ(list.Text(), "advertising\nmiscellaneous\nRally\nTravel\n");
    EXPECT_EQ(list.Objects(1), &b);
    EXPECT_EQ(list.IndexOfObject(&a), 3);
}

TEST(StringList, FilesRoundTripAndLineEnds)
{
    TTempFolder folder;
    TStringList list;
    list.SetText("one\r\ntwo\rthree\nPl\xC3\xA4ne");
    EXPECT_EQ(list.Count(), 4);
    const std::string path = folder / "lines.txt";
    list.SaveToFile(path);
    TStringList back;
    back.LoadFromFile(path);
    EXPECT_EQ(back.Lines(), list.Lines());
    EXPECT_THROW(back.LoadFromFile(folder / "missing.txt"), EFOpenError);
    EXPECT_THROW(list.SaveToFile(folder / "no-such-folder/x.txt"), EFCreateError);
    // An empty last line survives the trip; a trailing line end adds none.
    TStringList trailing;
    trailing.SetText("a\n\n");
    EXPECT_EQ(trailing.Count(), 2);
}

TEST(StringList, TextSplitsAtEveryKindOfLineEnd)
{
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"\n\n", {"", ""}},
        {"one\ntwo", {"one", "two"}},
        {"a\r\nb\rc\n", {"a", "b", "c"}},
        {"\r\n\r", {"", ""}},
        {"a\r", {"a"}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TStringList list;
        list.Add("left over");
        list.SetText(c.text);
        EXPECT_EQ(c.lines, list.Lines());
    }
}

TEST(StringList, FilesReadAsTheirDecodedText)
{
    // Plain UTF-8 is read in place, everything else decoded first: the lines must be the same
    // as those of the decoded text either way.
    TTempFolder folder;
    const std::string cases[] = {
        "one\ntwo\r\nPl\xC3\xA4ne",              // plain UTF-8
        "\xEF\xBB\xBFone\nPl\xC3\xA4ne\n",         // with its byte-order mark
        "Pl\xE4" "ne\r\nF\xFC\xDF" "e\r",            // Windows-1252
        std::string("\xFF\xFE" "A\0\n\0\xE4\0", 8), // UTF-16, little end first
        "",
        "\n\n\r",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes);
        const std::string path = folder / "lines.txt";
        ASSERT_TRUE(WriteFileAtomic(path, bytes));
        TStringList read;
        read.LoadFromFile(path);
        TStringList decoded;
        decoded.SetText(DecodeTextFile(bytes));
        EXPECT_EQ(decoded.Lines(), read.Lines());
        // Kept as text, the file gives the same lines through Line.
        TStringList text;
        text.LoadTextFromFile(path);
        EXPECT_TRUE(text.KeepsOnlyText());
        std::vector<std::string> lines;
        for (int k = 0; k < text.Count(); ++k) lines.emplace_back(text.Line(k));
        EXPECT_EQ(decoded.Lines(), lines);
    }
    TStringList text;
    EXPECT_THROW(text.LoadTextFromFile(folder / "missing.txt"), EFOpenError);
}

TEST(StringList, AFileKeptAsTextGivesEachLineInAnyOrderOfReading)
{
    // Lines of every length, empty ones and every kind of line end, over many marks' worth of
    // lines; the last line has no end.
    TTempFolder folder;
    std::vector<std::string> expected;
    std::string bytes;
    const char* const ends[] = {"\n", "\r\n", "\r"};
    for (int k = 0; k < 1000; ++k) {
        const std::string letters(static_cast<std::size_t>(k % 13), static_cast<char>('a' + k % 26));
        expected.push_back(k % 7 == 0 ? std::string() : letters + std::to_string(k));
        bytes += expected.back();
        // A lone "\r" before an empty line would make one "\r\n" end with that line's "\n".
        if (k < 999) bytes += (k + 1) % 7 == 0 ? ends[k % 2] : ends[k % 3];
    }
    const std::string path = folder / "lines.txt";
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    const int n = static_cast<int>(expected.size());
    const struct {
        const char* name;
        std::function<int(int)> order;
    } orders[] = {
        {"first to last", [](int k) { return k; }},
        {"last to first", [n](int k) { return n - 1 - k; }},
        {"leaps", [n](int k) { return k * 389 % n; }},
        {"each line twice", [](int k) { return k / 2; }},
        {"back one line now and then", [](int k) { return k % 5 == 4 ? k - 3 : k; }},
    };
    for (const auto& o : orders) {
        SCOPED_TRACE(o.name);
        TStringList text;
        text.LoadTextFromFile(path);
        ASSERT_EQ(text.Count(), n);
        for (int k = 0; k < n; ++k) {
            const int line = o.order(k);
            ASSERT_EQ(text.Line(line), expected[static_cast<std::size_t>(line)]) << line;
        }
        EXPECT_THROW(text.Line(n), EListError);
        EXPECT_THROW(text.Line(-1), EListError);
        // Lines added after the file's are read as well.
        text.Add("added");
        EXPECT_EQ(text.Line(n), "added");
        EXPECT_EQ(text.Line(0), expected[0]);
    }
    // A list that keeps its lines gives the same through Line.
    TStringList kept;
    kept.LoadFromFile(path);
    for (int k = 0; k < n; ++k) ASSERT_EQ(kept.Line(k), expected[static_cast<std::size_t>(k)]);
}

TEST(StringList, ObjectsSetLateLineUpWithTheirLines)
{
    // Lines added without objects get their object slots only when a first object arrives.
    int a = 0, b = 0;
    TStringList list;
    list.Add("one");
    list.Add("two");
    EXPECT_EQ(list.Objects(1), nullptr);
    EXPECT_EQ(list.IndexOfObject(nullptr), 0);
    EXPECT_EQ(list.IndexOfObject(&a), -1);
    list.AddObject("three", &a);
    list.Insert(0, "zero");
    list.SetObject(2, &b);
    EXPECT_EQ(list.Objects(0), nullptr);
    EXPECT_EQ(list.Objects(2), &b);
    EXPECT_EQ(list.Objects(3), &a);
    list.Delete(1);
    list.Exchange(0, 2);
    EXPECT_EQ(list[0], "three");
    EXPECT_EQ(list.Objects(0), &a);
    EXPECT_EQ(list.IndexOfObject(&b), 1);
    EXPECT_EQ(list.IndexOfObject(nullptr), 2);

    TStringList plain;
    plain.Add("b");
    plain.Add("A");
    plain.Sort();
    plain.SetObject(1, &a);
    EXPECT_EQ(plain[0], "A");
    EXPECT_EQ(plain.Objects(0), nullptr);
    EXPECT_EQ(plain.Objects(1), &a);
}

TEST(StringList, AListKeepingOnlyItsTextWritesWhatItsLinesWould)
{
    // Lines before the switch, views, lines with other ends inside them, empty lines: the text
    // and the count are those of a list that kept every line.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {""},
        {"", ""},
        {"one", "-12.5", "NULL"},
        {"a\r\nb", "c\rd", "tail\n"},
        {std::string(40, 'x'), "short", std::string(300, 'y')},
    };
    for (const auto& lines : cases) {
        for (std::size_t before = 0; before <= lines.size(); ++before) {
            SCOPED_TRACE(testing::Message() << lines.size() << " lines, " << before << " before the switch");
            TStringList kept;
            TStringList text;
            for (std::size_t k = 0; k < lines.size(); ++k) {
                if (k == before) text.KeepOnlyText();
                kept.Add(lines[k]);
                const int index = k % 2 ? text.Append(lines[k]) : text.AddObject(lines[k], nullptr);
                EXPECT_EQ(index, static_cast<int>(k));
            }
            text.KeepOnlyText();
            EXPECT_TRUE(text.KeepsOnlyText());
            EXPECT_EQ(text.Count(), kept.Count());
            EXPECT_EQ(text.Empty(), kept.Empty());
            EXPECT_EQ(text.Text(), kept.Text());
            EXPECT_EQ(text.TakeText(), kept.Text());
            // Taken, the list is empty and still keeps only its text for what comes next.
            EXPECT_EQ(text.Count(), 0);
            EXPECT_EQ(text.Text(), "");
            text.Add("again");
            EXPECT_EQ(text.Text(), "again\n");
        }
    }
    TStringList plain;
    plain.Add("a");
    EXPECT_EQ(plain.TakeText(), "a\n");
    EXPECT_EQ(plain.Count(), 0);
    EXPECT_FALSE(plain.KeepsOnlyText());
}

TEST(StringList, AListKeepingOnlyItsTextRefusesToReadOrChangeALine)
{
    // Nothing may quietly read an empty list where lines were written: each raises instead.
    int object = 0;
    const std::function<void(TStringList&)> uses[] = {
        [](TStringList& l) { (void)l[0]; },
        [](TStringList& l) { l.SetString(0, "x"); },
        [](TStringList& l) { l.Insert(0, "x"); },
        [](TStringList& l) { l.Delete(0); },
        [](TStringList& l) { l.Exchange(0, 1); },
        [](TStringList& l) { (void)l.Objects(0); },
        [&](TStringList& l) { l.SetObject(0, &object); },
        [&](TStringList& l) { l.AddObject("x", &object); },
        [](TStringList& l) { (void)l.IndexOf("one"); },
        [](TStringList& l) { (void)l.IndexOfObject(nullptr); },
        [](TStringList& l) { (void)l.IndexOfName("one"); },
        [](TStringList& l) { (void)l.Values("one"); },
        [](TStringList& l) { (void)l.Names(0); },
        [](TStringList& l) { l.SetValue("one", "1"); },
        [](TStringList& l) { l.Sort(); },
        [](TStringList& l) { l.SetText("x"); },
        [](TStringList& l) { (void)l.Lines(); },
    };
    for (std::size_t k = 0; k < std::size(uses); ++k) {
        SCOPED_TRACE(k);
        TStringList list;
        list.Add("one=1");
        list.KeepOnlyText();
        list.Add("two=2");
        EXPECT_THROW(uses[k](list), EListError);
        EXPECT_EQ(list.Text(), "one=1\ntwo=2\n");
    }
}
