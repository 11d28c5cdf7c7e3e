/** @file The high-score window. */
#include "user_interface/results/highscores_form.h"

#include <optional>

#include "platform/ui/canvas.h"

#include "helpers/edition.h"
#include "helpers/messages.h"
#include "helpers/user_folders.h"
#include "platform/files.h"
#include "user_interface/kit/window_kit.h"

namespace {

using K = TControlKind;
using F = ThighscoresForm;

std::string HighScoresFolder() { return std::string("graphics/general/") + edition::Language + "/highscores/"; }

const TControlRow controlTable[] = {
    {F::BackgroundImage, K::Backdrop, "BackgroundImage", 21, 38, 537, 438, nullptr, nullptr, 0},
    // The ten rows fill the picture, so the two buttons stand side by side in the bottom strip,
    // their right end under the picture's.
    {F::ClearButton, K::Button, "ClearButton", 378, 482, 85, 23, "clear", "Clear the high scores.", 0},
    {F::HistoricalButton, K::Button, "HistoricalButton", 473, 482, 85, 23, "historical",
     "Load the high scores from history.", 0},
};
static_assert(std::size(controlTable) == F::ControlCount);

/** A portrait's folder and its name inside it. */
struct TPortraitPlace {
    std::string folder;
    std::string name;
};

/**
 * Where a portrait named in the table is looked for: a name relative to the program's folder (the
 * historical table's), or a whole path into it or into the user's scenarios (election night names
 * the scenario folder's whole path). None for a name that would leave them: the file is one the
 * user can edit, and a picture is never read from anywhere else.
 */
std::optional<TPortraitPlace> PortraitPlace(const std::string& portrait)
{
    const std::string name = NormalisePath(portrait);
    if (name.empty() || name.front() != '/') {
        if (!IsSafeRelativeName(name)) return std::nullopt;
        return TPortraitPlace{ProgramFolder(), name};
    }
    auto inside = [&](std::string folder) -> std::optional<TPortraitPlace> {
        folder = NormalisePath(folder);
        if (folder.empty()) return std::nullopt;
        if (folder.back() != '/') folder.push_back('/');
        if (name.rfind(folder, 0) != 0 || !IsSafeRelativeName(name.substr(folder.size()))) return std::nullopt;
        return TPortraitPlace{folder, name.substr(folder.size())};
    };
    if (auto place = inside(ProgramFolder())) return place;
    return inside(GetUserScenariosFolder());
}

void SetFont(TCanvas& canvas, TColor colour, unsigned style = 0)
{
    canvas.Font.Name = "Arial";
    canvas.Font.SetHeight(13);
    canvas.Font.Color = colour;
    canvas.Font.Style = style;
    canvas.Brush.Style = TBrushStyle::Clear;
}

}  // namespace

ThighscoresForm::ThighscoresForm(QWidget* owner, const std::string& fileName, const std::string& historicalFileName)
    : TScreenForm(owner, 583, 510),
      table_(fileName.empty() ? THighScoreTable::DefaultFileName() : fileName,
             historicalFileName.empty() ? THighScoreTable::DefaultHistoricalFileName() : historicalFileName)
{
    Color = clBlack;
    HelpContext = 1300;
    Title = "High Scores";
    BuildControls(controlTable, std::size(controlTable), ProgramFilePath(HighScoresFolder()), 85, 23, true);
    const std::string background = ProgramFilePath(HighScoresFolder() + "highscores.bmp");
    if (FileExists(background)) ImageOf(BackgroundImage).Picture = LoadPictureOrBlank(background, 537, 438);
    Control(ClearButton).OnClick = [this] { ClearButtonClick(); };
    Control(HistoricalButton).OnClick = [this] { HistoricalButtonClick(); };
}

void ThighscoresForm::LoadHighScores() { table_.LoadHighScores(); }

void ThighscoresForm::AddHighScore(int score, const std::string& name, int totalSeats, int votePercent, int seats,
                                   const std::string& portrait)
{
    table_.AddHighScore(score, name, totalSeats, votePercent, seats, portrait);
}

void ThighscoresForm::FillTable()
{
    rows_.clear();
    portraits_.clear();
    std::vector<THighScoreEntry> entries = table_.Entries();
    for (std::size_t k = 0; k < entries.size() && k < THighScoreTable::RowsShown; ++k) {
        rows_.push_back(entries[k]);
        // Only a regular file inside the picture folders is read, as a picture; a missing one
        // leaves the row without a portrait, and a name outside them draws the blank picture.
        TBitmap portrait;
        if (!entries[k].image.empty()) {
            const std::optional<TPortraitPlace> place = PortraitPlace(entries[k].image);
            const std::optional<std::string> path = place ? ResolveInFolder(place->folder, place->name) : std::nullopt;
            if (!place) portrait = TBitmap(PortraitWidth, PortraitHeight, clWhite);
            else if (path && FileExists(*path)) portrait.LoadFromFile(*path);
        }
        portraits_.push_back(portrait);
    }
}

void ThighscoresForm::FormShow()
{
    LoadHighScores();
    FillTable();
    TScreenForm::FormShow();
}

void ThighscoresForm::ClearButtonClick()
{
    if (rows_.empty() || rows_[0].score != 0) {
        if (AskYesNo("Are you sure you want to reset the high scores?")) table_.LoadHistoricalHighScores(false);
    }
    LoadHighScores();
    FillTable();
    DrawBackBuffer();
    Repaint();
}

void ThighscoresForm::HistoricalButtonClick()
{
    if (AskYesNo("Load high scores from history? (Note: this will remove any existing high scores.)"))
        table_.LoadHistoricalHighScores(true);
    LoadHighScores();
    FillTable();
    DrawBackBuffer();
    Repaint();
}

void ThighscoresForm::DrawContent(TCanvas& canvas)
{
    if (rows_.empty()) {
        SetFont(canvas, clWhite);
        canvas.TextOut(32, 51, "No high scores yet.");
        return;
    }
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        const THighScoreEntry& row = rows_[k];
        const int top = FirstRowTop + static_cast<int>(k) * RowSpacing;
        if (!portraits_[k].Empty()) canvas.StretchDraw(Bounds(PortraitLeft, top, PortraitWidth, PortraitHeight), portraits_[k]);
        SetFont(canvas, clAqua, fsBold);
        canvas.TextOut(128, top, std::to_string(k + 1) + ".");
        SetFont(canvas, clWhite, fsBold);
        canvas.TextOut(168, top, row.name);
        canvas.TextOut(392, top, "Score:");
        canvas.TextOut(392 + canvas.TextWidth("Score:") + 9, top, std::to_string(row.score));
        SetFont(canvas, clLime);
        canvas.TextOut(168, top + 16, "Seats: " + std::to_string(row.seats) + "/" + std::to_string(row.maxSeats));
        canvas.TextOut(280, top + 16, "Popularity: " + std::to_string(row.percent) + "%");
    }
}
