/** @file The winner's message. */
#include "user_interface/results/winner_form.h"

#include "platform/ui/canvas.h"

#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "engine/score_rating.h"
#include "helpers/edition.h"
#include "user_interface/kit/sound_files.h"
#include "user_interface/kit/window_kit.h"

namespace {

// Tells a player whether they will govern and how their score rates on a ladder of titles.
// setResult stores the outcome and must come before the window is shown; ReadScreen then turns it
// into the two message lines, FormShow loads the winner picture, and DrawContent paints from those
// fields.
constexpr int PanelLeft = TwinnerForm::LadderLeft, PanelTop = TwinnerForm::LadderTop;
constexpr int PanelWidth = TwinnerForm::LadderWidth, PanelHeight = TwinnerForm::LadderHeight;
/** The player's rating, and the worse ones under it: a light navy that reads on the dark ladder. */
constexpr TColor RatingColour = 0xFFFF00, WorseRatingColour = 0xEBAA96;
constexpr int LeadInTop = 128, LeadInHeight = 41;

// Also clears the brush, so that text drawn afterwards lets the picture behind it show through.
void SetFont(TCanvas& canvas, int pixels, TColor colour, unsigned style)
{
    canvas.Font.Name = "Times New Roman";
    canvas.Font.SetHeight(pixels);
    canvas.Font.Color = colour;
    canvas.Font.Style = style;
    canvas.Brush.Style = TBrushStyle::Clear;
}

// With left = 38, width = 577 and text 200 pixels wide, the text starts at 38 + 288 - 100 = 226.
void Centred(TCanvas& canvas, int left, int width, int top, const std::string& text)
{
    canvas.TextOut(left + width / 2 - canvas.TextWidth(text) / 2, top, text);
}

}  // namespace

// The game is held by reference and must outlive the window.
TwinnerForm::TwinnerForm(QWidget* owner, const TGameXml& game, std::string graphicsFolder)
    : TScreenForm(owner, 652, 511), game_(game), graphicsFolder_(std::move(graphicsFolder))
{
    Color = 0x510000;
    HelpContext = 2800;
    PaintInside = false;
    ladder_ = LoadPictureOrBlank(ProgramFilePath(std::string("graphics/general/") + edition::Language +
                                                 "/winner/ladder.bmp"),
                                 PanelWidth, PanelHeight);
}

// Writes no text itself. The seats and the vote percentage are ignored.
void TwinnerForm::setResult(int score, bool female, const std::string& name, int /*seats*/, int /*votePercent*/,
                            bool governs)
{
    governs_ = governs;
    female_ = female;
    name_ = name;
    ratingIndex_ = GetScoreRatingIndex(score);
}

void TwinnerForm::ReadScreen() { showResultText(female_, governs_, name_); }

void TwinnerForm::showResultText(bool female, bool governs, const std::string& name)
{
    Title = governs ? "Victory!" : "";
    const std::string office = game_.settings.politicalNames.position;
    // A game without a root or a description gives an empty nation name.
    const std::string nation = game_.root && game_.root->description ? game_.root->description->name : std::string();
    if (governs) {
        line1_ = name + ", you are the next " + office + " of " + nation + ".";
        line2_ = "Rule well, " + std::string(female ? "Ms." : "Mr.") + " " + office + ".";
    } else {
        line1_ = name + ", your party will not be a part of the next government.";
        line2_.clear();
    }
}

void TwinnerForm::FormShow()
{
    // The file name is appended directly, so the folder must end with a separator.
    winner_ = LoadPictureOrBlank(graphicsFolder_ + "winner.bmp");
    TScreenForm::FormShow();
    // The cheer is for a governing player, and sndAsync lets the window carry on while it plays.
    if (governs_) PlaySoundFile("sounds/cheer.wav", sndAsync, WindowOptions().sound);
}

void TwinnerForm::DrawContent(TCanvas& canvas)
{
    SetFont(canvas, 16, clWhite, 0);
    Centred(canvas, 38, 577, 72, line1_);
    SetFont(canvas, 16, clWhite, fsBold);
    Centred(canvas, 37, 577, 93, line2_);
    SetFont(canvas, 16, clWhite, 0);
    Centred(canvas, 60, 513, LeadInTop, "Future historians, when looking back upon your performance in this election,");
    Centred(canvas, 60, 513, LeadInTop + 19, "judged it to be ...");

    // The ladder: the background picture, the player's rating highlighted, the better ones hidden.
    canvas.Draw(PanelLeft, PanelTop, ladder_);
    SetFont(canvas, 16, clWhite, fsBold);
    // Index 0 is the top row. With a rating of 4, rows 11 up to 4 are drawn and rows 0 to 3 stay
    // without a word. The player's row comes last, so its highlight lies over the row beneath.
    for (int k = RatingCount - 1; k >= ratingIndex_; --k) {
        const std::string word = GetScoreRatingTitle(k, true);
        const int width = canvas.TextWidth(word);
        const int left = PanelLeft + PanelWidth / 2 - width / 2;
        // Row 4 starts at 168 + 2 + 4 * 23 = 262.
        const int top = PanelTop + 2 + k * LadderRowHeight;
        if (k == ratingIndex_) {
            const int height = canvas.TextHeight(word);
            canvas.Brush.Style = TBrushStyle::Solid;
            canvas.Brush.Color = 0x800000;
            canvas.Pen.Color = 0x800000;
            canvas.RoundRect(left - 44, top - 2, left + width + 44, top + height + 2, 40, height + 4);
            // The highlight needed a solid brush; clearing it again keeps the word from getting a
            // filled box.
            canvas.Brush.Style = TBrushStyle::Clear;
        }
        canvas.Font.Color = k == ratingIndex_ ? RatingColour : WorseRatingColour;
        canvas.TextOut(left, top, word);
    }

    if (winner_.Empty()) return;
    const int labelBottom = LeadInTop + LeadInHeight;
    int left = 404;
    // A picture wider than 100 pixels keeps its centre at 454: one 160 wide moves left by 30 to
    // 374. Narrower ones start at 404.
    if (winner_.Width() > 100) left -= (winner_.Width() - 100) / 2;
    // Centres the picture between the lead-in text and 30 pixels above the bottom. With a client
    // height of 511, the middle is 169 + 312 / 2 = 325, so a picture 200 high starts at 225.
    const int top = labelBottom + (ClientHeight() - 30 - labelBottom) / 2 - winner_.Height() / 2;
    canvas.Draw(left, top, winner_);
}
