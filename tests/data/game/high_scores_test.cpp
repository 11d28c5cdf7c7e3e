/** @file The high-score file: the historical start, insertion in order, clearing, and a damaged file. */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "data/game/high_scores.h"
#include "platform/files.h"
#include "support/recording_sink.h"
#include "support/temp_folder.h"

namespace {

// Exercises the high-score table against real files in temporary folders. A table is given the
// path of its own file and that of the historical table; loading installs the historical one when
// the file does not exist yet, and each added score is put in order and written back. Most tests
// therefore open a second table on the same path to prove that the file, and not only memory,
// holds the result. The later ones damage the file, let two processes write it at once, and make
// writing impossible.
const std::string Historical =
    std::string(HUSTINGS_SOURCE_DIR) + "/assets/text/specific/Hustings - General Election/historical_highscores.xml";

// Keeps the table's own order, so a comparison checks the ranking as well as the values.
std::vector<int> Scores(const THighScoreTable& table)
{
    std::vector<int> scores;
    for (const THighScoreEntry& entry : table.Entries()) scores.push_back(entry.score);
    return scores;
}

TEST(HighScoresTest, TheScoreRule)
{
    struct Case {
        int seats, total, percent, score;
    };
    // 75 of 150 seats at 50 percent gives 25, half of 50, but the rule is more than that product:
    // 53 of 75 at 54 percent would give only about 38, and 56 is expected. A total of 0 seats
    // gives 0 instead of a division by zero.
    for (const Case& c : {Case{53, 75, 54, 56}, Case{75, 150, 50, 25}, Case{0, 75, 10, 0}, Case{10, 0, 50, 0},
                          Case{75, 75, 100, 180}})
        EXPECT_EQ(THighScoreTable::CalcHighScore(c.seats, c.total, c.percent), c.score) << c.seats << "/" << c.total;
}

TEST(HighScoresTest, WithoutAFileTheHistoricalTableIsInstalledWithItsScoresRecomputed)
{
    TScopedRecordingSink sink;
    TTempFolder folder;
    THighScoreTable table(folder / "highscore.xml", Historical);
    ASSERT_TRUE(table.LoadHighScores());
    const std::vector<THighScoreEntry> entries = table.Entries();
    ASSERT_EQ(entries.size(), 10u);
    // Scores follow from the seats and the percentage of each entry, whatever the historical file
    // states.
    for (const THighScoreEntry& entry : entries)
        EXPECT_EQ(entry.score, THighScoreTable::CalcHighScore(entry.seats, entry.maxSeats, entry.percent)) << entry.name;
    for (std::size_t k = 1; k < entries.size(); ++k) EXPECT_GE(entries[k - 1].score, entries[k].score);
    EXPECT_TRUE(FileExists(folder / "highscore.xml"));
    // No historical path is given, so these entries can only come from the file the first load
    // wrote.
    THighScoreTable again(folder / "highscore.xml", "");
    ASSERT_TRUE(again.LoadHighScores());
    EXPECT_EQ(Scores(again), Scores(table));
    EXPECT_TRUE(sink->messages.empty());
}

TEST(HighScoresTest, ResultsGoInOrderAndTheTenBestLead)
{
    TScopedRecordingSink sink;
    TTempFolder folder;
    THighScoreTable table(folder / "highscore.xml", "");
    // With false the table starts empty and its file is written, so the scores below are the only
    // ones.
    ASSERT_TRUE(table.LoadHistoricalHighScores(false));
    for (int score : {50, 70, 50, 20})
        ASSERT_TRUE(table.AddHighScore(score, "P" + std::to_string(score), 75, 54, 53, "p.bmp"));
    EXPECT_EQ(Scores(table), (std::vector<int>{70, 50, 50, 20}));
    // An equal score goes after the one already there; the lowest result is kept at the end.
    EXPECT_TRUE(table.AddHighScore(50, "Later", 75, 54, 53, "p.bmp"));
    EXPECT_TRUE(table.AddHighScore(5, "Lowest", 75, 54, 53, "p.bmp"));
    // Index 3 is behind 70 and the two earlier 50s.
    EXPECT_EQ(table.Entries()[3].name, "Later");
    EXPECT_EQ(table.Entries().back().name, "Lowest");
    for (int score : {90, 80, 60, 40, 30, 10}) table.AddHighScore(score, "Q", 75, 54, 53, "q.bmp");
    // The file keeps the ten best: the 10 and the 5 fell off the end.
    EXPECT_EQ(Scores(table), (std::vector<int>{90, 80, 70, 60, 50, 50, 50, 40, 30, 20}));
    // A fresh object shows that the ten were cut in the file too.
    THighScoreTable reread(folder / "highscore.xml", "");
    ASSERT_TRUE(reread.LoadHighScores());
    EXPECT_EQ(Scores(reread), Scores(table));
    // A result below a full table's ten is not kept.
    EXPECT_TRUE(table.AddHighScore(1, "Too low", 75, 54, 53, "p.bmp"));
    EXPECT_EQ(Scores(table).back(), 20);
    const THighScoreEntry first = table.Entries()[0];
    // AddHighScore takes total seats, percentage and won seats in that order (75, 54, 53), unlike
    // CalcHighScore, which takes the won seats first. Swapping the first and last would still
    // compile.
    EXPECT_EQ(first.seats, 53);
    EXPECT_EQ(first.maxSeats, 75);
    EXPECT_EQ(first.percent, 54);
    EXPECT_EQ(first.image, "q.bmp");
}

TEST(HighScoresTest, AScoreAboveTheHistoricalTableComesFirst)
{
    TScopedRecordingSink sink;
    TTempFolder folder;
    THighScoreTable table(folder / "highscore.xml", Historical);
    // No load comes first: adding to a table whose file does not exist installs the historical
    // entries itself, otherwise Top would stand alone.
    ASSERT_TRUE(table.AddHighScore(500, "Top", 75, 54, 53, "p.bmp"));
    // It pushes the lowest historical entry out of the ten.
    ASSERT_EQ(table.Entries().size(), 10u);
    EXPECT_EQ(table.Entries()[0].name, "Top");
}

TEST(HighScoresTest, ClearingLeavesAnEmptyTable)
{
    TScopedRecordingSink sink;
    TTempFolder folder;
    THighScoreTable table(folder / "highscore.xml", Historical);
    ASSERT_TRUE(table.LoadHighScores());
    // With false the historical entries are left out even though their path is known.
    ASSERT_TRUE(table.LoadHistoricalHighScores(false));
    THighScoreTable reread(folder / "highscore.xml", Historical);
    // An empty table that has a file counts as a table, so the historical one is not installed
    // again.
    ASSERT_TRUE(reread.LoadHighScores());
    EXPECT_TRUE(reread.Entries().empty());
    ASSERT_TRUE(reread.AddHighScore(3, "Only", 75, 10, 5, "p.bmp"));
    EXPECT_EQ(Scores(reread), std::vector<int>{3});
}

std::vector<std::string> Names(const THighScoreTable& table)
{
    std::vector<std::string> names;
    for (const THighScoreEntry& entry : table.Entries()) names.push_back(entry.name);
    return names;
}

/** A table of three entries (Ada 90, Bo 70, Cy 50) as the game writes it. */
std::string ThreeEntryTable()
{
    TScopedRecordingSink sink;
    TTempFolder scratch;
    THighScoreTable table(scratch / "highscore.xml", "");
    table.LoadHistoricalHighScores(false);
    table.AddHighScore(90, "Ada", 75, 54, 53, "a.bmp");
    table.AddHighScore(70, "Bo", 75, 50, 40, "b.bmp");
    table.AddHighScore(50, "Cy", 75, 45, 30, "c.bmp");
    return ReadFileBytes(scratch / "highscore.xml").value_or("");
}

TEST(HighScoresTest, ADamagedFileIsKeptAsideAndItsWholeEntriesCarryTheNewScore)
{
    const std::string whole = ThreeEntryTable();
    // The start of Cy's entry: the first opening tag after Bo's name. The closing bracket in the
    // search text keeps it from matching the outer highscores tag.
    const std::size_t third = whole.find("<highscore>", whole.find("\"Bo\""));
    ASSERT_NE(third, std::string::npos);
    struct Case {
        const char* name;
        std::string bytes;
        bool earlierKept;  // a file kept aside before is already there
        std::vector<std::string> shown;
    };
    // An entry counts only when it is complete. The cut 30 characters into Cy's entry loses it,
    // and so does the one that leaves just the first 5 characters of its end tag. An entry without
    // a score is skipped, but the whole ones after it are still read.
    const Case cases[] = {
        {"empty", "", false, {}},
        {"cut short in the third entry", whole.substr(0, third + 30), false, {"Ada", "Bo"}},
        {"cut short in the last end tag", whole.substr(0, whole.rfind("</highscore>") + 5), false, {"Ada", "Bo"}},
        {"an entry without its score, then garbage",
         "<highscores><highscore><player name=\"X\"/></highscore>" + whole.substr(whole.find("<highscore>")) +
             "\x01\xff<<",
         false,
         {"Ada", "Bo", "Cy"}},
        {"garbage", "\x89PNG\r\n\x1a\n not a table <highscore", false, {}},
        {"cut short, with a file kept aside before", whole.substr(0, third + 30), true, {"Ada", "Bo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TScopedRecordingSink sink;
        TTempFolder folder;
        const std::string path = folder.Write("highscore.xml", c.bytes);
        if (c.earlierKept) folder.Write("highscore-damaged-1.xml", "kept before");
        // The copy takes the first free number, so a file kept earlier is not overwritten.
        const std::string kept = folder / (c.earlierKept ? "highscore-damaged-2.xml" : "highscore-damaged-1.xml");
        // The historical path is given, yet none of its entries may appear: a damaged file is not
        // treated like an absent one.
        THighScoreTable table(path, Historical);

        // Loading still succeeds, since a usable table results; the damage is reported through the
        // two messages.
        EXPECT_TRUE(table.LoadHighScores());
        EXPECT_EQ(Names(table), c.shown);
        ASSERT_EQ(sink->messages.size(), 2u);
        EXPECT_EQ(sink->messages[0].text, "Error reading highscore.xml");
        EXPECT_EQ(sink->messages[1].kind, TRecordedMessage::Kind::Game);
        EXPECT_EQ(sink->messages[1].text, "The damaged high-score file is kept as " + kept +
                                              "; a new table holds the scores that could still be read from it.");
        // The copy must match byte for byte, including what could not be read.
        EXPECT_EQ(ReadFileBytes(kept).value_or("(missing)"), c.bytes);
        if (c.earlierKept) {
            EXPECT_EQ(ReadFileBytes(folder / "highscore-damaged-1.xml").value_or(""), "kept before");
        }

        // The new score joins the entries read, in a new table that reads cleanly.
        EXPECT_TRUE(table.AddHighScore(60, "New", 75, 52, 45, "n.bmp"));
        std::vector<std::string> expected = c.shown;
        // New has 60 points, so it belongs before Cy with 50, or at the end where Cy was lost:
        // Ada, Bo, New. With nothing read it stands alone.
        auto place = expected.begin();
        while (place != expected.end() && *place != "Cy") ++place;
        expected.insert(place, "New");
        // Drops the two damage messages, so the last check sees only what the second reading
        // reports.
        sink->messages.clear();
        THighScoreTable reread(path, Historical);
        EXPECT_TRUE(reread.LoadHighScores());
        EXPECT_EQ(Names(reread), expected);
        EXPECT_TRUE(sink->messages.empty());
        EXPECT_EQ(ReadFileBytes(kept).value_or("(missing)"), c.bytes);
    }
}

/**
 * Runs `part` in a forked child that waits until every copy of the start pipe's writing end is
 * closed; the child's exit code is part's result.
 */
pid_t StartChild(const int (&start)[2], const std::function<bool()>& part)
{
    // Both processes go on from here. The parent returns at once with the child's id, or with -1
    // if there is no child.
    const pid_t child = fork();
    if (child != 0) return child;
    // The child inherits a copy of the writing end. If it kept this open, its own read below would
    // wait forever.
    close(start[1]);
    char go = 0;
    // No byte is sent: read returns 0 once the last writing end is closed, and a negative result
    // means the wait failed.
    const bool waited = read(start[0], &go, 1) >= 0;
    // Leaves without running destructors or exit handlers, so the child does not clean up objects,
    // such as the temporary folder, that the parent still uses.
    _exit(waited && part() ? 0 : 1);
}

TEST(HighScoresTest, TwoCopiesAddingAtOnceKeepTheTenBestOfBoth)
{
    TScopedRecordingSink sink;
    // Short races, many of them: every score a copy adds could be lost, not only the last few.
    constexpr int Rounds = 8;
    // A shuffled 0 to 7, so that new scores land at the front, middle and end of the table.
    constexpr int Order[] = {3, 7, 0, 5, 1, 6, 2, 4};
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TTempFolder folder;
        const std::string path = folder / "highscore.xml";
        ASSERT_TRUE(THighScoreTable(path, "").LoadHistoricalHighScores(false));
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        std::vector<pid_t> children;
        for (int copy = 0; copy < 2; ++copy) {
            children.push_back(StartChild(start, [&, copy] {
                THighScoreTable table(path, "");
                bool added = true;
                // Copy 0 adds the even scores 0 to 14 and copy 1 the odd ones 1 to 15, so all
                // sixteen differ and the ten best must be 15 down to 6. The add stands before &&,
                // so one failure does not skip the remaining adds.
                for (int k : Order) added = table.AddHighScore(2 * k + copy, std::to_string(copy), 75, 50, 40, "") && added;
                return added;
            }));
            ASSERT_GT(children.back(), 0);
        }
        close(start[0]);
        close(start[1]);  // both start at once
        // Both children must have finished before the file is read; each reports through its exit
        // code, because a failed check inside a child would not reach this process.
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy reported a failed add";
        }
        THighScoreTable after(path, "");
        ASSERT_TRUE(after.LoadHighScores());
        ASSERT_EQ(Scores(after), (std::vector<int>{15, 14, 13, 12, 11, 10, 9, 8, 7, 6}));
    }
}

TEST(HighScoresTest, AFileThatCannotBeWrittenIsReportedInASystemBox)
{
    TScopedRecordingSink sink;
    TTempFolder folder;
    // The folder named in the path does not exist, so the file cannot be created.
    THighScoreTable table(folder / "missing/highscore.xml", "");
    EXPECT_FALSE(table.LoadHistoricalHighScores(false));
    ASSERT_EQ(sink->messages.size(), 1u);
    EXPECT_EQ(sink->messages[0].kind, TRecordedMessage::Kind::Plain);
    EXPECT_EQ(sink->messages[0].text, "Unable to write to specified highscores file.");
    EXPECT_EQ(sink->messages[0].caption, "File Error");
}

}  // namespace
