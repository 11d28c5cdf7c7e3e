/** @file ThighscoresForm: the ten best results of finished games. */
#pragma once

#include <string>
#include <vector>

#include "data/game/high_scores.h"
#include "platform/ui/bitmap.h"
#include "user_interface/kit/screen_frame.h"

class ThighscoresForm : public TScreenForm {
public:
    enum TControlId : int { BackgroundImage, ClearButton, HistoricalButton, ControlCount };
    /** Where the rows of the table stand: the first row's top and the step from one to the next. */
    static constexpr int FirstRowTop = 51, RowSpacing = 40;
    /** Where a row's portrait stands, from the row's top. */
    static constexpr int PortraitLeft = 80, PortraitWidth = 34, PortraitHeight = 42;

    /** The table's file and the historical table; empty names take the program's own. */
    explicit ThighscoresForm(QWidget* owner, const std::string& fileName = "", const std::string& historicalFileName = "");

    void LoadHighScores();
    void AddHighScore(int score, const std::string& name, int totalSeats, int votePercent, int seats,
                      const std::string& portrait);
    void FillTable();
    void ClearButtonClick();
    void HistoricalButtonClick();

    /** The rows shown, best first. */
    const std::vector<THighScoreEntry>& Rows() const { return rows_; }
    THighScoreTable& Table() { return table_; }

protected:
    void FormShow() override;
    void DrawContent(TCanvas& canvas) override;

private:
    THighScoreTable table_;
    std::vector<THighScoreEntry> rows_;
    std::vector<TBitmap> portraits_;
};
