/** @file The high-score file: the historical start, insertion in order, clearing, and a damaged file. */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game/high_scores.h"
#include "platform/files.h"
#include "support/recording_sink.h"
#include "support/temp_folder.h"

namespace {

const std::string Historical =
    std::string(HUSTINGS_SOURCE_DIR) + "/assets/text/specific/Hustings - General Election/historical_highscores.xml";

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
    for (const THighScoreEntry& entry : entries)
        EXPECT_EQ(entry.score, THighScoreTable::CalcHighScore(entry.seats, entry.maxSeats, entry.percent)) << entry.name;
    for (std::size_t k = 1; k < entries.size(); ++k) EXPECT_GE(entries[k - 1].score, entries[k].score);
    EXPECT_TRUE(FileExists(folder / "highscore.xml"));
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
    ASSERT_TRUE(table.LoadHistoricalHighScores(false));
    for (int score : {50, 70, 50, 20})
        ASSERT_TRUE(table.AddHighScore(score, "P" + std::to_string(score), 75, 54, 53, "p.bmp"));
    EXPECT_EQ(Scores(table), (std::vector<int>{70, 50, 50, 20}));
    // An equal score goes after the one already there; the lowest result is kept at the end.
    EXPECT_TRUE(table.AddHighScore(50, "Later", 75, 54, 53, "p.bmp"));
    EXPECT_TRUE(table.AddHighScore(5, "Lowest", 75, 54, 53, "p.bmp"));
    EXPECT_EQ(table.Entries()[3].name, "Later");
    EXPECT_EQ(table.Entries().back().name, "Lowest");
    for (int score : {90, 80, 60, 40, 30, 10}) table.AddHighScore(score, "Q", 75, 54, 53, "q.bmp");
    // The file keeps the ten best: the 10 and the 5 fell off the end.
    EXPECT_EQ(Scores(table), (std::vector<int>{90, 80, 70, 60, 50, 50, 50, 40, 30, 20}));
    THighScoreTable reread(folder / "highscore.xml", "");
    ASSERT_TRUE(reread.LoadHighScores());
    EXPECT_EQ(Scores(reread), Scores(table));
    // A result below a full table's ten is not kept.
    EXPECT_TRUE(table.AddHighScore(1, "Too low", 75, 54, 53, "p.bmp"));
    EXPECT_EQ(Scores(table).back(), 20);
    const THighScoreEntry first = table.Entries()[0];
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
    ASSERT_TRUE(table.LoadHistoricalHighScores(false));
    THighScoreTable reread(folder / "highscore.xml", Historical);
    ASSERT_TRUE(reread.LoadHighScores());
    EXPECT_TRUE(reread.Entries().empty());
    ASSERT_TRUE(reread.AddHighScore(3, "Only", 75, 10, 5, "p.bmp"));
    EXPECT_EQ(Scores(reread), std::vector<int>{3});
}

TEST(HighScoresTest, AnUnreadableFileIsReportedAndNeverOverwritten)
{
    TScopedRecordingSink sink;
    TTempFolder folder;
    const std::string damaged = "<highscores><highscore><player name=\"A\"/>";
    const std::string path = folder.Write("highscore.xml", damaged);
    THighScoreTable table(path, Historical);
    EXPECT_FALSE(table.LoadHighScores());
    EXPECT_TRUE(table.Entries().empty());
    EXPECT_FALSE(table.AddHighScore(80, "Lost", 75, 54, 53, "p.bmp"));
    EXPECT_EQ(ReadFileBytes(path).value_or(""), damaged);
    ASSERT_FALSE(sink->messages.empty());
    EXPECT_EQ(sink->messages[0].text, "Error reading highscore.xml");
    // Only an explicit choice replaces it.
    EXPECT_TRUE(table.LoadHistoricalHighScores(true));
    EXPECT_EQ(table.Entries().size(), 10u);
}

TEST(HighScoresTest, AFileThatCannotBeWrittenIsReportedInASystemBox)
{
    TScopedRecordingSink sink;
    TTempFolder folder;
    THighScoreTable table(folder / "missing/highscore.xml", "");
    EXPECT_FALSE(table.LoadHistoricalHighScores(false));
    ASSERT_EQ(sink->messages.size(), 1u);
    EXPECT_EQ(sink->messages[0].kind, TRecordedMessage::Kind::Plain);
    EXPECT_EQ(sink->messages[0].text, "Unable to write to specified highscores file.");
    EXPECT_EQ(sink->messages[0].caption, "File Error");
}

}  // namespace
