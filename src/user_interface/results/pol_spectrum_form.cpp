/** @file The political-spectrum window. */
#include "user_interface/results/pol_spectrum_form.h"

#include <cmath>
#include <iterator>

#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "engine/platform_work.h"
#include "helpers/edition.h"
#include "user_interface/kit/canvas_texts.h"
#include "user_interface/kit/colour_contrast.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/spectrum_chart.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/kit/window_shapes.h"

namespace {

using K = TControlKind;
using F = TPolSpectrumForm;

// Shows where a page of candidates stands on a political scale, either for one issue or for their
// overall position. Update sets the buttons and fills the name labels and candidates_ from the
// current page, and DrawContent then paints those names and hands candidates_ to the chart. The
// click handlers change only firstPlayer_, currentIssue or overall_ and then call ShowChanges,
// which runs Update before the base class's part. Steps, ScaleWords and Centre work out the scale
// from the same issue and overall_ flag, so they agree within one drawing.
const TControlRow controlTable[] = {
    {F::SpectrumImage, K::Text, "SpectrumImage", 25, 41, 520, 306, nullptr, nullptr, 0},
    {F::Border3, K::Shape, "Border3", 24, 40, 522, 308, nullptr, nullptr, 0},
    {F::Shape1, K::Shape, "Shape1", 24, 350, 522, 114, nullptr, nullptr, 0},
    {F::candidateNameTableLabel0, K::Text, "candidateNameTableLabel0", 84, 374, 0, 0, nullptr, nullptr, 0},
    {F::candidateNameTableLabel1, K::Text, "candidateNameTableLabel1", 84, 390, 0, 0, nullptr, nullptr, 0},
    {F::candidateNameTableLabel2, K::Text, "candidateNameTableLabel2", 84, 406, 0, 0, nullptr, nullptr, 0},
    {F::candidateNameTableLabel3, K::Text, "candidateNameTableLabel3", 84, 422, 0, 0, nullptr, nullptr, 0},
    {F::candidateNameTableLabel4, K::Text, "candidateNameTableLabel4", 196, 374, 0, 0, nullptr, nullptr, 0},
    {F::candidateNameTableLabel5, K::Text, "candidateNameTableLabel5", 196, 390, 0, 0, nullptr, nullptr, 0},
    {F::candidateNameTableLabel6, K::Text, "candidateNameTableLabel6", 196, 406, 0, 0, nullptr, nullptr, 0},
    {F::candidateNameTableLabel7, K::Text, "candidateNameTableLabel7", 196, 422, 0, 0, nullptr, nullptr, 0},
    {F::candidateNameTableLabel8, K::Text, "candidateNameTableLabel8", 300, 374, 0, 0, nullptr, nullptr, 0},
    {F::candidateNameTableLabel9, K::Text, "candidateNameTableLabel9", 300, 390, 0, 0, nullptr, nullptr, 0},
    {F::candidateNameTableLabel10, K::Text, "candidateNameTableLabel10", 300, 406, 0, 0, nullptr, nullptr, 0},
    {F::candidateNameTableLabel11, K::Text, "candidateNameTableLabel11", 300, 422, 0, 0, nullptr, nullptr, 0},
    {F::candidateNameTableLabel12, K::Text, "candidateNameTableLabel12", 404, 374, 0, 0, nullptr, nullptr, 0},
    {F::candidateNameTableLabel13, K::Text, "candidateNameTableLabel13", 404, 390, 0, 0, nullptr, nullptr, 0},
    {F::candidateNameTableLabel14, K::Text, "candidateNameTableLabel14", 404, 406, 0, 0, nullptr, nullptr, 0},
    {F::candidateNameTableLabel15, K::Text, "candidateNameTableLabel15", 404, 422, 0, 0, nullptr, nullptr, 0},
    {F::PreviousPlayersButton, K::Button, "PreviousPlayersButton", 40, 376, 24, 14, "previous-players", nullptr, 0},
    {F::NextPlayersButton, K::Button, "NextPlayersButton", 40, 417, 24, 14, "next-players", nullptr, 0},
    {F::PreviousIssueButton, K::Button, "PreviousIssueButton", 33, 438, 24, 20, "previous-issue", nullptr, 0},
    {F::NextIssueButton, K::Button, "NextIssueButton", 498, 438, 24, 20, "next-issue", nullptr, 0},
    {F::OverallPlankPositionsButton, K::Button, "OverallPlankPositionsButton", 503, 355, 32, 32, "overall", nullptr,
     0},
};
// Compares the number of rows with the number of ids, so a control added to only one of the two
// stops the build.
static_assert(std::size(controlTable) == F::ControlCount);

// Must match the size of the SpectrumImage row, 520 by 306, because the chart is drawn at this
// size and placed at that control's corner.
constexpr int ChartWidth = 520;
constexpr int ChartHeight = 306;

std::string ButtonFolder()
{
    return ProgramFilePath(std::string("graphics/general/") + edition::Language + "/spectrum/");
}

}  // namespace

// The state is held by reference and read again at each update and drawing, so it must outlive the
// window.
TPolSpectrumForm::TPolSpectrumForm(QWidget* owner, TMainScreenState& state)
    : TScreenForm(owner, 571, 499), state_(state)
{
    Color = 0x400000;
    Title = "Political Spectrum";
    BuildControls(controlTable, std::size(controlTable), ButtonFolder(), 125, 32, true);
    for (int id : {Border3, Shape1}) {
        ShapeOf(id).Pen.Color = 0xFF0000;
        // Only the outlines of the two frames are wanted; a filled shape could cover the chart and
        // the names inside them.
        ShapeOf(id).Brush.Style = TBrushStyle::Clear;
    }
    for (int k = 0; k < PlayersPerPage; ++k) {
        // Adding k to the first label's id works only while the label ids follow one another in
        // the enum and there are at least PlayersPerPage of them.
        TLabel& label = LabelOf(candidateNameTableLabel0 + k);
        label.Font.Name = "Arial";
        label.Font.SetSize(8);
    }
    const std::pair<int, void (F::*)()> handlers[] = {
        {PreviousPlayersButton, &F::PreviousPlayersButtonClick},
        {NextPlayersButton, &F::NextPlayersButtonClick},
        {PreviousIssueButton, &F::PreviousIssueButtonClick},
        {NextIssueButton, &F::NextIssueButtonClick},
        {OverallPlankPositionsButton, &F::OverallPlankPositionsButtonClick},
    };
    // The handler is captured by value because the array is gone once the constructor returns,
    // while the click functions live on with the controls.
    for (const auto& [id, handler] : handlers) Control(id).OnClick = [this, handler] { (this->*handler)(); };
}

// Each opening starts on a single issue, and the flag is cleared before the base class shows the
// window. The page of players and the issue are left as they were.
void TPolSpectrumForm::FormShow()
{
    overall_ = false;
    TScreenForm::FormShow();
}

void TPolSpectrumForm::ReadScreen() { Update(); }

// Brings the buttons, the labels and candidates_ into line with the present page, issue and mode.
// It draws nothing itself and copes with a missing game, issue or issue list.
void TPolSpectrumForm::Update()
{
    const TGameXml* game = state_.game;
    const int players = game ? game->GetPlayerCount() : 0;
    const int index = currentIssue ? currentIssue->index : 0;
    const int issues = issueList ? issueList->GetIssueCount() : 0;
    SwitchControl(PreviousPlayersButton, firstPlayer_ != 0);
    // On when at least one player lies beyond this page. With 16 to a page and firstPlayer_ at 0,
    // 17 players give 16 <= 16 and turn it on, while 16 players give 16 <= 15 and leave it off.
    SwitchControl(NextPlayersButton, firstPlayer_ + PlayersPerPage <= players - 1);
    // Stepping through issues means nothing in the overall view, so both issue buttons go off
    // there, as they do at the ends of the list. The 0 used as index without an issue is harmless,
    // since currentIssue is tested too.
    SwitchControl(PreviousIssueButton, currentIssue && index >= 1 && !overall_);
    SwitchControl(NextIssueButton, currentIssue && index < issues - 1 && !overall_);
    SwitchControl(OverallPlankPositionsButton, true);

    candidates_.clear();
    for (int k = 0; k < PlayersPerPage; ++k) {
        TLabel& label = LabelOf(candidateNameTableLabel0 + k);
        // The range test comes first, so a null game is never used: it gives 0 players, and no k
        // passes.
        const TPlayer* player = firstPlayer_ + k < players ? game->getPlayer(firstPlayer_ + k) : nullptr;
        const TLeader* candidate = player ? player->candidate.get() : nullptr;
        // An unused slot must be emptied, or the name from the previous page would stay. A player
        // without a candidate leaves a gap among the labels but none in candidates_, so positions
        // in the two need not match.
        if (!candidate) {
            label.SetCaption("");
            continue;
        }
        candidates_.push_back(candidate);
        label.SetCaption(candidate->lastname);
        // The candidate's colour, or its light form where a dark colour would vanish into the window's.
        label.Font.Color = ReadableColour(static_cast<TColor>(candidate->mediumColour),
                                          static_cast<TColor>(candidate->lightColour), Color);
    }
}

// Update has to come first, so that the base class works with the new page and issue and not with
// the old ones.
void TPolSpectrumForm::ShowChanges()
{
    Update();
    TScreenForm::ShowChanges();
}

void TPolSpectrumForm::PreviousPlayersButtonClick()
{
    // Stops at 0, so a step back from a start smaller than a full page cannot give a negative
    // player index.
    firstPlayer_ = std::max(0, firstPlayer_ - PlayersPerPage);
    ShowChanges();
}

void TPolSpectrumForm::NextPlayersButtonClick()
{
    // There is no upper limit here; Update keeps the button off when no further player follows. A
    // start past the end would only give empty labels.
    firstPlayer_ += PlayersPerPage;
    ShowChanges();
}

void TPolSpectrumForm::PreviousIssueButtonClick()
{
    if (issueList && currentIssue)
        if (TIssue* previous = issueList->GetPreviousIssue(currentIssue->id)) currentIssue = previous;
    ShowChanges();
}

void TPolSpectrumForm::NextIssueButtonClick()
{
    if (issueList && currentIssue)
        if (TIssue* next = issueList->GetNextIssue(currentIssue->id)) currentIssue = next;
    ShowChanges();
}

void TPolSpectrumForm::OverallPlankPositionsButtonClick()
{
    overall_ = !overall_;
    ShowChanges();
}

// The number of positions on the scale: 7 in the overall view or without an issue, otherwise the
// highest position the issue itself has.
int TPolSpectrumForm::Steps() const
{
    if (overall_) return 7;
    return currentIssue ? HighestPlankPosition(*currentIssue) : 7;
}

std::vector<std::string> TPolSpectrumForm::ScaleWords() const
{
    const TIssueType type = overall_ || !currentIssue ? TIssueType::Policy : currentIssue->type;
    std::vector<std::string> words;
    // Positions count from 1, so words[0] belongs to position 1 and there are exactly Steps()
    // words, the number the chart is told to expect.
    for (int i = 1; i <= Steps(); ++i) words.push_back(GetIssueScaleText(i, type));
    return words;
}

// Gives NAN when there is no region, when it has no issues, or when the current issue is not among
// them. NAN never compares equal, even to itself, so a caller has to test for it with std::isnan.
double TPolSpectrumForm::Centre() const
{
    // The white bar is the main window's selected region, whichever unit the issues came from.
    const TPoliticalUnit* region = state_.Region();
    const TPoliticalUnitIssues* centres = region ? region->issues.get() : nullptr;
    if (!centres) return NAN;
    if (overall_) return centres->GetWeightedPosition(false);
    // The region has its own entry for the issue, found by id; currentIssue may belong to another
    // unit, and its position would then be that unit's.
    const TIssue* entry = currentIssue ? centres->FindIssue(currentIssue->id) : nullptr;
    return entry ? entry->positionValue : NAN;
}

void TPolSpectrumForm::DrawContent(TCanvas& canvas)
{
    for (int k = 0; k < PlayersPerPage; ++k) {
        const TLabel& label = LabelOf(candidateNameTableLabel0 + k);
        // Update marks unused slots with an empty caption, and they are passed over here.
        if (label.Caption().empty()) continue;
        canvas.Brush.Style = TBrushStyle::Clear;
        DrawShadowedText(canvas, label.Font.Color, clBlack, label.Font.Name, label.Font.Size, label.Left, label.Top,
                         label.Caption(), false);
    }
    if (state_.game) {
        // The chart gets a bitmap of its own, so its coordinates start at 0,0 wherever
        // SpectrumImage stands in the window.
        TBitmap work(ChartWidth, ChartHeight, clWhite);
        work.Canvas().Font.Name = "MS Sans Serif";
        work.Canvas().Font.SetSize(8);
        // The style keeps only a pointer to this vector, so it must stay alive and unchanged until
        // the chart has been drawn.
        const std::vector<std::string> words = ScaleWords();
        // An index of -1 goes to the chart when there is no single issue to plot, in the overall
        // view or before an issue is chosen.
        const int index = overall_ || !currentIssue ? -1 : currentIssue->index;
        // The scale is smaller than its bitmap, 470 by 251 inside 520 by 306, which leaves room
        // around it.
        const TSpectrumStyle style{.width = ChartWidth - 50,
                                   .height = ChartHeight - 55,
                                   .steps = Steps(),
                                   .labels = &words,
                                   .textColour = 0xFFFF80,
                                   .arrowSize = 12,
                                   .leftColour = 0xFF0000,
                                   .rightColour = 0x0000FF,
                                   .centre = Centre()};
        DrawSpectrumWindowGraph(*state_.game, work.Canvas(), ChartWidth, ChartHeight, style, candidates_, index);
        work.Transparent = true;
        const TControl& place = Control(SpectrumImage);
        canvas.Draw(place.Left, place.Top, work);
    }
    // Drawn last, so that neither the names nor the chart can paint over the window's frame.
    DrawCutCornerFrame(*this, canvas);
}
