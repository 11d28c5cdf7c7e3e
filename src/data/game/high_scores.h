/** @file THighScoreTable: the best results of finished games, kept in the high-score file. */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
}

/** One result as the file keeps it; numbers are whole. */
struct THighScoreEntry {
    std::string name;
    std::string image;
    int seats = 0;
    int maxSeats = 0;
    int percent = 0;
    int score = 0;
};

/**
 * The table reads the file before every change and writes it whole after, through a temporary
 * file, so the file is the only lasting state. A file that cannot be read is reported and left
 * alone: only an explicit Clear or Historical replaces it.
 */
class THighScoreTable {
public:
    static constexpr int RowsShown = 10;

    /** The file, and the built-in historical table that a missing file starts from. */
    THighScoreTable(std::string fileName, std::string historicalFileName);
    ~THighScoreTable();
    THighScoreTable(const THighScoreTable&) = delete;
    THighScoreTable& operator=(const THighScoreTable&) = delete;

    /** The documents folder's "highscore.xml" (empty when there is no folder). */
    static std::string DefaultFileName();
    /** The historical table shipped beside the program. */
    static std::string DefaultHistoricalFileName();
    /** The score of a result that the historical table and the table's own rule give: never below 0. */
    static int CalcHighScore(int seats, int total, int percent);

    /**
     * Reads the file; installs the historical table when there is none. False, with "Error
     * reading highscore.xml" shown, when the file cannot be read: the table then has no entries.
     */
    bool LoadHighScores();
    /** Replaces the table by the empty one or the historical one (scores recomputed) and saves it. */
    bool LoadHistoricalHighScores(bool history);
    /**
     * Inserts a result after every entry with an equal or higher score, keeps the ten best and
     * saves the table. An unreadable file is left untouched and nothing is added (false).
     */
    bool AddHighScore(int score, const std::string& name, int maxSeats, int percent, int seats,
                      const std::string& portrait);
    /** The entries in table order, best first. */
    std::vector<THighScoreEntry> Entries() const;
    /** The last load failed. */
    bool Unreadable() const { return unreadable_; }

private:
    bool Save();

    std::string fileName_;
    std::string historicalFileName_;
    std::unique_ptr<tinyxml2::XMLDocument> document_;
    bool unreadable_ = false;
};
