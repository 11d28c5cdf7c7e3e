/** @file The research screen. */
#include "user_interface/regions/research_form.h"

#include <iterator>
#include <vector>

#include "data/activities/research.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "engine/regional_work.h"
#include "engine/research_work.h"
#include "helpers/edition.h"
#include "helpers/messages.h"
#include "platform/conversions.h"
#include "platform/files.h"
#include "platform/string_list.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/screen_opener.h"
#include "user_interface/kit/text_fitting.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/kit/work_notices.h"

namespace {

using K = TControlKind;
using F = TresearchForm;

// Tops of the three scandal rows, 62 pixels apart. A row's text lines start at +0, +15 and +30 and
// its portrait is 42 high, so the last row ends at 204 + 42 = 246, inside the scandals frame,
// whose bottom edge is at 48 + 206 = 254.
constexpr int RowTop[F::ScandalRows] = {80, 142, 204};
// Left edge of the leak buttons. refreshResearch also measures from it how wide a row's text may
// be, so moving it moves the cut of the text as well.
constexpr int LeakLeft = 614;

// One scandal row's three labels. The row number is pasted into the ids and the names, so r must
// be a literal digit. The labels stand here row by row, while the enum groups them by kind (all
// three "who" ids, then the damage ids, then the release ids); each entry carries its own id.
#define SCANDAL_ROW(r)                                                                                          \
    {F::scandalWhoIssueLabel##r, K::Label, "scandalWhoIssueLabel" #r, 384, RowTop[r], 0, 0, nullptr, nullptr, 0}, \
    {F::scandalDamageLabel##r, K::Label, "scandalDamageLabel" #r, 384, RowTop[r] + 15, 0, 0, nullptr, nullptr, 0}, \
    {F::scandalReleaseLabel##r, K::Label, "scandalReleaseLabel" #r, 384, RowTop[r] + 30, 0, 0, nullptr, nullptr, 0}

// Places are in form pixels. The sizes of 0, 0 are for labels; the pictures, shapes and buttons
// give theirs. The pictures with no file name here are filled by the constructor or painted over
// in DrawContent.
const TControlRow controlTable[] = {
    {F::backgroundImage, K::Backdrop, "backgroundImage", 20, 37, 636, 253, nullptr, nullptr, 0},
    {F::beginShape, K::Shape, "beginShape", 30, 48, 260, 150, nullptr, nullptr, 0},
    {F::scandalsShape, K::Shape, "scandalsShape", 300, 48, 356, 206, nullptr, nullptr, 0},
    {F::researchLabel, K::Label, "researchLabel", 80, 56, 0, 0, nullptr, nullptr, 0},
    {F::issueWhoResearchingLabel, K::Label, "issueWhoResearchingLabel", 80, 74, 0, 0, nullptr, nullptr, 0},
    {F::chanceResearchLabel, K::Label, "chanceResearchLabel", 80, 92, 0, 0, nullptr, nullptr, 0},
    {F::CPLabel, K::Label, "CPLabel", 80, 110, 0, 0, nullptr, nullptr, 0},
    {F::InsightsLabel, K::Label, "InsightsLabel", 80, 168, 0, 0, nullptr, nullptr, 0},
    {F::PUNameLabel, K::Label, "PUNameLabel", 80, 222, 0, 0, nullptr, nullptr, 0},
    {F::scandalsLabel, K::Label, "scandalsLabel", 310, 54, 0, 0, nullptr, nullptr, 0},
    {F::NoScandalsLabel, K::Label, "NoScandalsLabel", 310, 84, 0, 0, nullptr, nullptr, 0},
    SCANDAL_ROW(0),
    SCANDAL_ROW(1),
    SCANDAL_ROW(2),
    {F::helpLabel, K::Label, "helpLabel", 24, 296, 0, 0, nullptr, nullptr, 0},
    {F::cpImage, K::Image, "cpImage", 40, 100, 32, 32, nullptr, nullptr, 0},
    {F::issueButton, K::Image, "issueButton", 200, 130, 32, 32, nullptr, nullptr, 0},
    {F::playerButton, K::Image, "playerButton", 240, 126, 34, 42, nullptr, nullptr, 0},
    {F::issueImage0, K::Image, "issueImage0", 308, RowTop[0] + 4, 32, 32, nullptr, nullptr, 0},
    {F::issueImage1, K::Image, "issueImage1", 308, RowTop[1] + 4, 32, 32, nullptr, nullptr, 0},
    {F::issueImage2, K::Image, "issueImage2", 308, RowTop[2] + 4, 32, 32, nullptr, nullptr, 0},
    {F::playerImage0, K::Image, "playerImage0", 344, RowTop[0], 34, 42, nullptr, nullptr, 0},
    {F::playerImage1, K::Image, "playerImage1", 344, RowTop[1], 34, 42, nullptr, nullptr, 0},
    {F::playerImage2, K::Image, "playerImage2", 344, RowTop[2], 34, 42, nullptr, nullptr, 0},
    {F::beginResearchButton, K::Button, "beginResearchButton", 40, 56, 32, 32, "chemistry_tube",
     "Research new Insight or Scandal.", 0},
    {F::leakButton0, K::Button, "leakButton0", LeakLeft, RowTop[0] + 4, 32, 32, "leak", "Leak this scandal.", 0},
    {F::leakButton1, K::Button, "leakButton1", LeakLeft, RowTop[1] + 4, 32, 32, "leak", "Leak this scandal.", 0},
    {F::leakButton2, K::Button, "leakButton2", LeakLeft, RowTop[2] + 4, 32, 32, "leak", "Leak this scandal.", 0},
    {F::InsightsButton, K::Button, "InsightsButton", 40, 158, 32, 32, "lightbulb_lit",
     "View Insights created for this political unit.", 0},
    {F::DoneButton, K::Button, "DoneButton", 632, 8, 24, 24, "exit_24x24", "Close.", 0},
    {F::ChangePUButton, K::Button, "ChangePUButton", 40, 212, 32, 32, "globe", "Change political unit viewing.", 0},
    {F::ChangeBreakthroughsButton, K::Button, "ChangeBreakthroughsButton", 250, 212, 32, 32, "globe",
     "Change breakthroughs viewing.", 0},
};
#undef SCANDAL_ROW
// ControlCount stands last in the enum and so equals the number of ids; adding an id without a
// table entry, or the reverse, stops the build. Only the count is checked, not that each id occurs
// once.
static_assert(std::size(controlTable) == F::ControlCount);

constexpr TColor TextColour = 0xFFFFFF;

// Ends with "/", because file names such as "cp.bmp" are appended to it directly. The folder
// depends on the edition's language.
std::string ButtonFolder()
{
    return ProgramFilePath(std::string("graphics/general/") + edition::Language + "/research/");
}

// First and last name with a space between; empty for a null player or one without a candidate, so
// callers need no test of their own.
std::string CandidateName(const TPlayer* player)
{
    const TLeader* leader = player ? player->candidate.get() : nullptr;
    return leader ? leader->firstname + " " + leader->lastname : std::string();
}

}  // namespace

// Builds the controls and wires the clicks, but reads no research: the opener sets the region only
// after construction, so everything that depends on it waits for ReadScreen. The state's game is
// dereferenced here and must not be null.
TresearchForm::TresearchForm(QWidget* owner, TMainScreenState& state, TScreenOpener& opener)
    : TScreenForm(owner, 676, 320), state_(state), opener_(opener), game_(*state.game)
{
    Color = 0x400000;
    Title = "Research";
    doneImage.ShowHint = true;  // the screen's own DoneButton closes it
    BuildControls(controlTable, std::size(controlTable), ButtonFolder(), 110, 32, true,
                  TTextStyle{"Arial", 8, TextColour});
    for (int id : {researchLabel, scandalsLabel, PUNameLabel}) LabelOf(id).Font.Style = fsBold;
    LabelOf(scandalsLabel).SetCaption("Scandals");
    for (int id : {beginShape, scandalsShape}) {
        ShapeOf(id).Pen.Color = 0xFF962D;
        ShapeOf(id).Brush.Style = TBrushStyle::Clear;
    }
    hintLabel = &LabelOf(helpLabel);
    KitGraphics().PlaceBottomLabel(LabelOf(helpLabel), *this, 0);
    KitGraphics().PlaceDoneButton(Control(DoneButton), *this, 0);
    ImageOf(cpImage).Picture = LoadPictureOrBlank(ButtonFolder() + "cp.bmp", 32, 32);
    ImageOf(cpImage).Transparent = true;
    // The scenario's picture is taken as covering the whole 676 x 320 form. Only the 636 x 253
    // part at (20, 37) is cut out, the same rectangle backgroundImage has in the table, so the
    // cut-out lies where it was in the full picture. Without a folder or a file the backdrop is
    // switched off.
    const std::string background = state.graphicsFolder + "research.bmp";
    if (!state.graphicsFolder.empty() && FileExists(background)) {
        const TBitmap full = LoadPictureOrBlank(background, 676, 320);
        TBitmap inside(636, 253, clBlack);
        inside.Canvas().CopyRect(Rect(0, 0, 636, 253), full.Image(), Bounds(20, 37, 636, 253));
        ImageOf(backgroundImage).Picture = inside;
    } else {
        SwitchControl(backgroundImage, false);
    }
    for (int id : {issueButton, playerButton, issueImage0, issueImage1, issueImage2, playerImage0, playerImage1,
                   playerImage2})
        SwitchControl(id, false);  // places only: the screen draws the pictures itself

    Control(beginResearchButton).OnClick = [this] { beginResearchButtonClick(); };
    // Adding r to leakButton0 works only while the three leak ids stay consecutive in the enum.
    // The lambda takes r by value, since the click comes long after the loop has ended.
    for (int r = 0; r < ScandalRows; ++r) {
        Control(leakButton0 + r).Tag = r;
        Control(leakButton0 + r).OnClick = [this, r] { scandalReleaseLabel0Click(r); };
    }
    Control(InsightsButton).OnClick = [this] { InsightsButtonClick(); };
    Control(DoneButton).OnClick = [this] { DoneButtonClick(); };
    Control(ChangePUButton).OnClick = [this] { ChangePUButtonClick(); };
    Control(ChangeBreakthroughsButton).OnClick = [this] { ChangeBreakthroughsButtonClick(); };
}

// Fetches the player and the research that the other methods use. Either can be null, in which
// case the screen shows empty texts. A region the opener left unset becomes the root unit, so the
// starting of research can use the region without a test.
void TresearchForm::ReadScreen()
{
    player_ = game_.currentPlayer;
    research_ = player_ ? player_->research.get() : nullptr;
    if (!region) region = game_.root.get();
    refreshResearch();
}

// Called after every action that may alter the research or the region; the texts are brought up to
// date before the base class does its part.
void TresearchForm::ShowChanges()
{
    refreshResearch();
    TScreenForm::ShowChanges();
}

// Sets each changing text and switch again from the model, also when there is nothing to show, so
// nothing stays behind from the region viewed before. It changes no research and can be called at
// any time after ReadScreen.
void TresearchForm::refreshResearch()
{
    const TBreakthrough* running = research_ && research_->IsResearching(region)
                                       ? research_->findBreakthroughBeingResearched(region)
                                       : nullptr;
    LabelOf(researchLabel).SetCaption(!running ? "" : running->IsScandal() ? "Researching ... Scandal" : "Researching ... Insight");
    std::string who;
    if (running) {
        // Gives "issue / candidate" for a project with a target and the issue alone otherwise;
        // insights are started without a target.
        who = running->issue ? running->issue->name : std::string();
        if (running->target) who += " / " + CandidateName(running->target);
    }
    LabelOf(issueWhoResearchingLabel).SetCaption(who);
    LabelOf(chanceResearchLabel).SetCaption(running ? IntToStr(running->chance) + "% chance of completion" : "");
    LabelOf(CPLabel).SetCaption(running ? IntToStr(research_->cpsPerDay) + " CP/Day" : "");
    SwitchControl(cpImage, running != nullptr);
    LabelOf(InsightsLabel).SetCaption(IntToStr(research_ ? research_->CountInsights(region) : 0) + " Insights.");
    TLabel& name = LabelOf(PUNameLabel);
    // The name may run up to 10 pixels before the breakthroughs button: with the table's places,
    // 250 - 10 - 80 = 160 pixels. Longer names are cut and end in " ...".
    name.SetCaption(TruncateTextToWidth(region ? region->name : std::string(), " ...",
                                        Control(ChangeBreakthroughsButton).Left - 10 - name.Left, name.Font));

    // All rows are cleared first, because the region may have fewer scandals than the one shown
    // before. Each kind of label has consecutive ids, so id + r reaches the same label in row r.
    for (int r = 0; r < ScandalRows; ++r) {
        for (int id : {scandalWhoIssueLabel0, scandalDamageLabel0, scandalReleaseLabel0}) LabelOf(id + r).SetCaption("");
        SwitchControl(leakButton0 + r, false);
    }
    int row = 0;
    // Two numbers run side by side: k is the project's index in the player's research, row its
    // place on the screen. With scandals at projects 1 and 4, row 0 shows project 1 and row 1
    // project 4. Scandals beyond the third are not shown.
    for (const int k : FoundScandals()) {
        if (row >= ScandalRows) break;
        const TBreakthrough& project = *research_->GetProject(k);
        TLabel& whoLabel = LabelOf(scandalWhoIssueLabel0 + row);
        // Room from the label's left edge to 5 pixels before the leak button: 614 - 5 - 384 = 225
        // pixels with the table's places. The damage line below uses the same limit, as it starts
        // at the same left edge.
        const int limit = LeakLeft - 5 - whoLabel.Left;
        whoLabel.SetCaption(TruncateTextToWidth(
            game_.GetAttackingText(project.target, project.issue ? project.issue->name : std::string()), "..", limit,
            whoLabel.Font.Name, whoLabel.Font.Size));
        TLabel& damage = LabelOf(scandalDamageLabel0 + row);
        damage.SetCaption(TruncateTextToWidth("Damage: " + research_->GetDamageString(k), "..", limit,
                                              damage.Font.Name, damage.Font.Size));
        LabelOf(scandalReleaseLabel0 + row)
            .SetCaption(project.useState == TResearchUse::Used       ? "Leaking"
                        : project.useState == TResearchUse::UsedByAd ? "Used by ad"
                                                                     : "Not used");
        // Only a scandal already leaking loses its button; one used by an ad can still be leaked.
        SwitchControl(leakButton0 + row, project.useState != TResearchUse::Used);
        ++row;
    }
    LabelOf(NoScandalsLabel).SetCaption(row == 0 ? "No scandals researched yet." : "");
}

// Project indexes, not rows. The texts and the pictures both go through this list, which keeps a
// row's portrait beside its own text. The first argument picks scandals; InsightsButtonClick
// passes false for insights.
std::vector<int> TresearchForm::FoundScandals() const
{
    return research_ ? research_->FoundInUnit(true, region) : std::vector<int>();
}

// Paints the issue icons and portraits at the places of controls that are switched off but keep
// their Left and Top. It repeats the row walk of refreshResearch, so a change to the order or the
// limit of rows must be made in both.
void TresearchForm::DrawContent(TCanvas& canvas)
{
    const TImageList* icons = KitGraphics().iconList;
    auto drawIssue = [&](const TIssue* issue, int id) {
        if (issue && icons) icons->Draw(canvas, Control(id).Left, Control(id).Top, issue->index, true);
    };
    auto drawPlayer = [&](const TPlayer* player, int id) {
        if (player)
            game_.DrawPlayerGraphicSimple(TPlayerGraphic::SmallPortrait, player, canvas.Image(), Control(id).Left,
                                          Control(id).Top, false);
    };
    if (research_ && research_->IsResearching(region)) {
        const TBreakthrough* running = research_->findBreakthroughBeingResearched(region);
        drawIssue(running->issue, issueButton);
        // An insight has no target, so the player's own portrait is shown for it; a scandal shows
        // the opponent's.
        drawPlayer(running->target ? running->target : player_, playerButton);
    }
    int row = 0;
    for (const int k : FoundScandals()) {
        if (row >= ScandalRows) break;
        const TBreakthrough& project = *research_->GetProject(k);
        drawIssue(project.issue, issueImage0 + row);
        drawPlayer(project.target, playerImage0 + row);
        ++row;
    }
}

// Either stops the running project or starts a new one, never both in one click. After a stop the
// screen returns with the region free, and a second click opens the choice of kind.
void TresearchForm::beginResearchButtonClick()
{
    if (!player_ || !research_) return;
    if (research_->IsResearching(region)) {
        if (AskYesNo("Are you sure you want to stop this research and start researching something else?"))
            StopResearch(game_, *player_, region);
        ShowChanges();
        return;
    }
    // Asked before any list opens, so a player who may not start is told at once. The notices are
    // shown whatever the answer, and only then does a refusal end the click.
    const TWorkResult<bool> affordable = MayStartResearch(game_, *player_);
    ShowNotices(affordable);
    if (!affordable.result) return;
    TStringList kinds;
    kinds.Add("Insight (gives extra Power on Ad)");
    kinds.Add("Scandal (creates negative local or national News Story)");
    const TListChoice kind = ChooseFromList("Select Research", "Select:", kinds, true, this);
    if (!kind.Chosen()) return;
    // Index 0 is the insight because it was added to the list first; the order of the two Add
    // calls and this test belong together.
    if (kind.index == 0) startInsight();
    else startScandal();
    ShowChanges();
}

TIssue* TresearchForm::chooseIssue(const std::string& prompt)
{
    // The main window's issue choice, the viewed region's heaviest first.
    return opener_.PickIssue(this, state_, opener_, prompt, region, player_, false);
}

// A null issue means nothing was picked, and nothing is started. The message about localized ads
// appears only for a unit without sub-units and names its parent; it informs and offers no way
// back.
void TresearchForm::startInsight()
{
    TIssue* issue = chooseIssue("Select an issue to research an insight about:");
    if (!issue) return;
    if (region->GetSubUnitCount() == 0)
        ShowMessageForm("Once completed, this Insight can be used when creating ads localized to " +
                        (region->parent ? region->parent->name : std::string()) + ".");
    StartResearch(game_, *player_, issue, nullptr, TResearchKind::Insight, region);
}

// Asks for the opponent, then for the issue, and starts the project only when both are chosen;
// leaving at any step changes nothing. Each list of names is filled in the order of its vector, so
// the chosen index is also the index of the player or issue.
void TresearchForm::startScandal()
{
    const std::vector<TPlayer*> opponents = ScandalOpponents(game_, *player_);
    TStringList names;
    for (const TPlayer* opponent : opponents) names.Add(CandidateName(opponent));
    const TListChoice who = ChooseFromList("Pick an Opponent", "Select an opponent to research scandal on:", names,
                                           true, this);
    if (!who.Chosen() || who.index >= static_cast<int>(opponents.size())) return;
    TPlayer* opponent = opponents[static_cast<std::size_t>(who.index)];
    // Checked before the issue is asked for: with no local candidate of that opponent in the
    // region, the notices are shown and the choice ends here.
    const TWorkResult<bool> local = HasLocalCandidate(*region, *opponent);
    ShowNotices(local);
    if (!local.result) return;
    const std::vector<TIssue*> issues = ScandalIssues(game_);
    TStringList issueNames;
    for (const TIssue* issue : issues) issueNames.Add(issue->name);
    const TListChoice what = ChooseFromList("Pick an Issue to look for a Scandal",
                                            "Select an issue to research a scandal about:", issueNames, true, this);
    if (!what.Chosen() || what.index >= static_cast<int>(issues.size())) return;
    StartResearch(game_, *player_, issues[static_cast<std::size_t>(what.index)], opponent, TResearchKind::Scandal,
                  region);
}

// The row is the scandal's place on the screen, not a project index, so GetScandal must count the
// region's scandals in the same order as FoundScandals lists them. The refresh afterwards shows
// the scandal's new state.
void TresearchForm::scandalReleaseLabel0Click(int row)
{
    if (!player_ || !research_) return;
    ShowNotices(LeakScandal(*player_, research_->GetScandal(row, region)));
    ShowChanges();
}

// Only lists the insights found in the viewed region; the choice is ignored. Without research or
// insights the list holds a single line saying so.
void TresearchForm::InsightsButtonClick()
{
    TStringList items;
    for (const int k : research_ ? research_->FoundInUnit(false, region) : std::vector<int>()) {
        const TBreakthrough& project = *research_->GetProject(k);
        items.Add("Insight on " + (project.issue ? project.issue->name : std::string()));
    }
    if (items.Empty()) items.Add("None. Research an Insight first.");
    ChooseFromList("Insights Available", "To use an Insight, create an Ad with the Insight.", items, false, this);
}

// Changes only the region viewed. Later clicks on research, leak and insights then act in the new
// region, as they all read the same field.
void TresearchForm::ChangePUButtonClick()
{
    TPoliticalUnit* root = game_.root.get();
    if (!root) return;
    const std::vector<TPoliticalUnit*> units = UnitsToPick(*root, TUnitChoice::NationAndSeats);
    TStringList names;
    for (const TPoliticalUnit* unit : units) names.Add(unit->name);
    const TListChoice choice = ChooseFromList("List of Political Units", "Select political unit:", names, true, this);
    if (!choice.Chosen() || choice.index >= static_cast<int>(units.size())) return;
    region = units[static_cast<std::size_t>(choice.index)];
    ShowChanges();
}

void TresearchForm::ChangeBreakthroughsButtonClick()
{
    if (!research_ || research_->GetProjectCount() == 0) {
        ShowMessageForm("No research yet. Create an Insight or Scandal first.");
        return;
    }
    // Lists every project of the player, in all regions and of both kinds, by the name of its
    // unit, so a unit with two projects appears twice. A project without a unit still gets an
    // empty line; skipping it would shift the later lines away from their project indexes.
    TStringList names;
    for (int k = 0; k < research_->GetProjectCount(); ++k) {
        const TPoliticalUnit* unit = research_->GetProject(k)->unit;
        names.Add(unit ? unit->name : std::string());
    }
    const TListChoice choice = ChooseFromList("List of Breakthroughs", "Select breakthrough:", names, true, this);
    if (!choice.Chosen() || choice.index >= research_->GetProjectCount()) return;
    // Picking a project without a unit leaves the viewed region as it was, so the region never
    // becomes null here.
    if (TPoliticalUnit* unit = research_->GetProject(choice.index)->unit) region = unit;
    ShowChanges();
}
