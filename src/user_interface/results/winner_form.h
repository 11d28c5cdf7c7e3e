/** @file TwinnerForm: what the result means for a player, and the rating of the score. */
#pragma once

#include <array>
#include <string>

#include "platform/ui/bitmap.h"
#include "user_interface/kit/screen_frame.h"

class TGameXml;

class TwinnerForm : public TScreenForm {
public:
    static constexpr int RatingCount = 12;
    /** The ladder's picture (left, top, width, height) and the step from one rating word to the next. */
    static constexpr int LadderLeft = 68, LadderTop = 168, LadderWidth = 321, LadderHeight = 281;
    static constexpr int LadderRowHeight = 23;

    /** The graphics folder holds the winner picture. */
    TwinnerForm(QWidget* owner, const TGameXml& game, std::string graphicsFolder);

    /** The result shown; its lines are written from the game when the window is shown. */
    void setResult(int score, bool female, const std::string& name, int seats, int votePercent, bool governs);
    void showResultText(bool female, bool governs, const std::string& name);
    void Image2Click() { doneImageClick(); }

    int RatingIndex() const { return ratingIndex_; }
    const std::string& Line1() const { return line1_; }
    const std::string& Line2() const { return line2_; }
    /** Shown from the worst rating up to the player's. */
    bool RatingShown(int index) const { return index >= ratingIndex_; }

protected:
    void ReadScreen() override;
    void FormShow() override;
    void DrawContent(TCanvas& canvas) override;

private:
    const TGameXml& game_;
    std::string graphicsFolder_;
    TBitmap ladder_;
    TBitmap winner_;
    int ratingIndex_ = RatingCount - 1;
    bool governs_ = false;
    bool female_ = false;
    std::string name_;
    std::string line1_;
    std::string line2_;
};
