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
 * file, so the file is the only lasting state. Each read, change and write holds the lock of the
 * file (a lock file beside it), so two copies of the game adding scores lose none of each other's.
 * A file that cannot be read whole is never written over: it is kept aside under a new name beside
 * it, the player is told that name, and a new table starts from the entries it still holds whole.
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
     * Reads the file; installs the historical table when there is none. A file that cannot be read
     * whole shows "Error reading highscore.xml", is kept aside (KeptAsideName) and replaced by a new
     * table of the entries it still holds whole, and the player is told the kept file's name. False
     * when the table could not be read or written: the entries read are then shown, nothing written.
     */
    bool LoadHighScores();
    /** Replaces the table by the empty one or the historical one (scores recomputed) and saves it. */
    bool LoadHistoricalHighScores(bool history);
    /**
     * Inserts a result after every entry with an equal or higher score, keeps the ten best and
     * saves the table. A damaged file is first kept aside as LoadHighScores does; false (nothing
     * written) only when it could not be kept aside or the table could not be written.
     */
    bool AddHighScore(int score, const std::string& name, int maxSeats, int percent, int seats,
                      const std::string& portrait);
    /** The entries in table order, best first. */
    std::vector<THighScoreEntry> Entries() const;
    /** The last load found a damaged file that could not be kept aside, so nothing was written. */
    bool Unreadable() const { return unreadable_; }
    /** The lock file beside the table's file. */
    std::string LockFileName() const;
    /**
     * The first name not yet taken of the file's name with "-damaged-1", "-damaged-2", ... before
     * its extension ("highscore-damaged-1.xml"): where a damaged file is kept.
     */
    std::string KeptAsideName() const;

private:
    // The unlocked steps; the public operations take the lock once around them.
    bool Load();
    bool Install(bool history);
    bool KeepDamagedFileAside(const std::string& bytes);
    bool Save();

    std::string fileName_;
    std::string historicalFileName_;
    std::unique_ptr<tinyxml2::XMLDocument> document_;
    bool unreadable_ = false;
};
