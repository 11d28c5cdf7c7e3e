/** @file The scenario selection: its table, the scenario, the party slots and the drawing. */
#include "user_interface/setup/select_scenario_form.h"

#include <array>

#include "data/game/scenario_data.h"
#include "data/game/scenario_error.h"
#include "data/game/scenario_list.h"
#include "data/game/xml_dom.h"
#include "helpers/edition.h"
#include "helpers/messages.h"
#include "helpers/user_folders.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text.h"
#include "user_interface/kit/canvas_texts.h"
#include "user_interface/kit/hidden_controls.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/kit/small_widgets.h"
#include "user_interface/kit/text_fitting.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/setup/select_player_form.h"
#include "user_interface/setup/setup_documents.h"

namespace {

using K = TControlKind;
using F = TselectScenarioForm;

constexpr const char* playerTypeHint = "Click to change the player type.";
// The shared beginning of the three difficulty hints; the Easy button uses it as it stands.
constexpr const char* difficultyHint = "Click to change the computer player difficulty level.";
// Joined when the program starts, so the table's constant text fields cannot hold it directly. The
// Medium and Hard rows carry no hint there and the constructor fills them in.
const std::string mediumHint = std::string(difficultyHint) + " Medium is " + "+10" + " to highscore.";
const std::string hardHint = std::string(difficultyHint) + " Hard is " + "+20" + " to highscore.";

// The buttons come in the order of their picture lists (and of the hit test).
const TControlRow controlTable[] = {
    {F::backgroundImage, K::Backdrop, "backgroundImage", 71, 38, 600, 531, nullptr, nullptr, 0},
    {F::scenarioImage, K::Backdrop, "scenarioImage", 132, 57, 66, 110, nullptr, nullptr, 0},
    {F::OptionsShape, K::Shape, "OptionsShape", 465, 75, 161, 208, nullptr, nullptr, 0},
    {F::scenarioNameLabel, K::Label, "scenarioNameLabel", 205, 56, 0, 0, nullptr, nullptr, 0},
    {F::scenarioBlurbLabel, K::Text, "scenarioBlurbLabel", 205, 72, 201, 89, nullptr, nullptr, 0},
    {F::partyNameLabel0, K::Label, "partyNameLabel0", 139, 384, 0, 0, nullptr, nullptr, 0},
    {F::partyNameLabel1, K::Label, "partyNameLabel1", 259, 384, 0, 0, nullptr, nullptr, 0},
    {F::partyNameLabel2, K::Label, "partyNameLabel2", 379, 384, 0, 0, nullptr, nullptr, 0},
    {F::partyNameLabel3, K::Label, "partyNameLabel3", 499, 384, 0, 0, nullptr, nullptr, 0},
    {F::SelectedPartyLabel, K::Label, "SelectedPartyLabel", 139, 356, 0, 0, nullptr, nullptr, 0},
    {F::computerDifficultyLevelLabel, K::Label, "computerDifficultyLevelLabel", 519, 140, 0, 0, nullptr, nullptr, 0},
    {F::ComputerLabel, K::Label, "ComputerLabel", 519, 124, 0, 0, nullptr, nullptr, 0},
    {F::helpLabel, K::Label, "helpLabel", 70, 576, 0, 0, nullptr, nullptr, 0},
    {F::TimedGameLabel, K::Label, "TimedGameLabel", 519, 162, 0, 0, nullptr, nullptr, 0},
    {F::TimePerTurnLabel, K::Label, "TimePerTurnLabel", 519, 178, 0, 0, nullptr, nullptr, 0},
    {F::ChangeScenarioLabel, K::Label, "ChangeScenarioLabel", 519, 94, 0, 0, nullptr, nullptr, 0},
    {F::SpiesLabel, K::Label, "SpiesLabel", 519, 202, 0, 0, nullptr, nullptr, 0},
    {F::SpiesOnOffLabel, K::Label, "SpiesOnOffLabel", 519, 218, 0, 0, nullptr, nullptr, 0},
    {F::FogOfWarLabel, K::Label, "FogOfWarLabel", 519, 240, 0, 0, nullptr, nullptr, 0},
    {F::FogOfWarOnOffLabel, K::Label, "FogOfWarOnOffLabel", 519, 256, 0, 0, nullptr, nullptr, 0},
    {F::PrimariesLabel, K::Label, "PrimariesLabel", 519, 279, 0, 0, nullptr, nullptr, 0},
    {F::PrimariesOnOffLabel, K::Label, "PrimariesOnOffLabel", 519, 295, 0, 0, nullptr, nullptr, 0},
    {F::playerTypeLabel0, K::Text, "playerTypeLabel0", 181, 520, 0, 0, nullptr, nullptr, 0},
    {F::playerTypeLabel1, K::Text, "playerTypeLabel1", 301, 520, 0, 0, nullptr, nullptr, 0},
    {F::playerTypeLabel2, K::Text, "playerTypeLabel2", 421, 520, 0, 0, nullptr, nullptr, 0},
    {F::playerTypeLabel3, K::Text, "playerTypeLabel3", 541, 520, 0, 0, nullptr, nullptr, 0},
    {F::loadScenarioButton, K::Button, "loadScenarioButton", 477, 86, 32, 32, "globe_arrows",
     "Change the scenario selected.", 0},
    {F::okButton, K::Button, "okButton", 692, 170, 32, 32, "checkmark", "Click to select this scenario.", 0},
    {F::cancelButton, K::Button, "cancelButton", 16, 170, 32, 32, "exit", "Return to previous screen.", 0},
    {F::PrimariesButton, K::Button, "PrimariesButton", 477, 277, 32, 32, "watchlist",
     "Select whether you play the Primaries as well as the General Election.", 0},
    {F::economyButton, K::Button, "economyButton", 477, 277, 32, 32, "economy",
     "Select whether the economy affects the candidate from the incumbent party.", 0},
    {F::spiesButton, K::Button, "spiesButton", 477, 200, 32, 32, "magnifying_glass_large",
     "Select whether you can create spies to infiltrate other candidates' headquarters.", 0},
    {F::fogOfWarButton, K::Button, "fogOfWarButton", 477, 238, 32, 32, "eye",
     "If Fog of War is turned on, public polls are not always accurate.", 0},
    {F::dynamismButton, K::Button, "dynamismButton", 477, 277, 32, 32, "dynamism", nullptr, 0},
    {F::playerTypeButton0, K::Button, "playerTypeButton0", 141, 512, 32, 32, "computer", playerTypeHint, 0},
    {F::playerTypeButton1, K::Button, "playerTypeButton1", 261, 511, 32, 32, "human", playerTypeHint, 0},
    {F::playerTypeButton2, K::Button, "playerTypeButton2", 381, 511, 32, 32, "off", playerTypeHint, 0},
    {F::playerTypeButton3, K::Button, "playerTypeButton3", 501, 511, 32, 32, "human", playerTypeHint, 0},
    {F::previousPartyButton, K::Button, "previousPartyButton", 501, 352, 40, 20, "left-arrow",
     "Click for previous candidates.", 0},
    {F::nextPartyButton, K::Button, "nextPartyButton", 558, 352, 40, 20, "right-arrow", "Click for next candidates.", 0},
    {F::computerDifficultyEasyButton, K::Button, "computerDifficultyEasyButton", 477, 124, 32, 32, "difficulty-easy",
     difficultyHint, 0},
    {F::computerDifficultyMediumButton, K::Button, "computerDifficultyMediumButton", 477, 124, 32, 32,
     "difficulty-medium", nullptr, 0},
    {F::computerDifficultyHardButton, K::Button, "computerDifficultyHardButton", 477, 124, 32, 32, "difficulty-hard",
     nullptr, 0},
    {F::omniscientButton, K::Button, "omniscientButton", 477, 277, 32, 32, "omniscient",
     "'Omniscient' mode allows for review of all human players' turns, at the end of the round. Instructor option.",
     0},
    {F::previousPartyPrimariesButton, K::Button, "previousPartyPrimariesButton", 501, 352, 40, 20, "left-arrow",
     nullptr, 0},
    {F::nextPartyPrimariesButton, K::Button, "nextPartyPrimariesButton", 558, 352, 40, 20, "right-arrow", nullptr, 0},
    {F::LeaderInfoButton0, K::Button, "LeaderInfoButton0", 200, 470, 32, 32, "poll", nullptr, 0},
    {F::LeaderInfoButton1, K::Button, "LeaderInfoButton1", 320, 470, 32, 32, "poll", nullptr, 0},
    {F::LeaderInfoButton2, K::Button, "LeaderInfoButton2", 440, 470, 32, 32, "poll", nullptr, 0},
    {F::LeaderInfoButton3, K::Button, "LeaderInfoButton3", 560, 470, 32, 32, "poll", nullptr, 0},
    {F::MoreTimeButton, K::Button, "MoreTimeButton", 591, 160, 24, 14, "up-arrow", nullptr, 0},
    {F::LessTimeButton, K::Button, "LessTimeButton", 590, 177, 24, 14, "down-arrow", nullptr, 0},
    {F::TimerButton, K::Button, "TimerButton", 477, 162, 32, 32, "timer", "Select whether turns have time limits.", 0},
    {F::DoneButton, K::Button, "DoneButton", 0, 8, 24, 24, "exit_24x24", "Return to previous screen.", 0},
};
// Stops the build when a control id is added without a row or the other way round, since
// ControlCount equals the number of ids before it.
static_assert(std::size(controlTable) == F::ControlCount);

// These three arrays turn a slot from 0 to 3 into control ids. A slot is a place on the screen;
// the party in it is number firstSlot_ plus the slot.
constexpr std::array<F::TControlId, 4> partyNameLabels{F::partyNameLabel0, F::partyNameLabel1, F::partyNameLabel2,
                                                       F::partyNameLabel3};
constexpr std::array<F::TControlId, 4> playerTypeLabels{F::playerTypeLabel0, F::playerTypeLabel1,
                                                        F::playerTypeLabel2, F::playerTypeLabel3};
constexpr std::array<F::TControlId, 4> playerTypeButtons{F::playerTypeButton0, F::playerTypeButton1,
                                                         F::playerTypeButton2, F::playerTypeButton3};
// Lets the constructor and updateDifficultyDisplay treat the three level buttons in one loop.
constexpr TDifficulty Difficulties[] = {TDifficulty::Easy, TDifficulty::Medium, TDifficulty::Hard};

// The closing slash belongs to the result, as the picture names are joined on behind it.
std::string ButtonFolder() { return ProgramFilePath(std::string("graphics/general/") + edition::Language + "/select-scenario/"); }

}  // namespace

// The step grows with the time: 15 seconds below two minutes, 30 below five, 60 below ten and 300
// from there on. So 105 becomes 120 and then 150, and 600 becomes 900.
int MoreTimePerTurn(int s)
{
    // From an hour upward the next step wraps round to 0, which TimePerTurnText shows as "Off".
    if (s >= 3600) return 0;
    if (s >= 600) return s + 300;
    if (s >= 300) return s + 60;
    if (s >= 120) return s + 30;
    return s + 15;
}

// Undoes MoreTimePerTurn step by step, which is why its limits lie one second higher. At 600 it
// takes off 60 and gives 540, and going up from 540 adds 60 again; with a limit of 600 it would
// drop to 300 instead.
int LessTimePerTurn(int s)
{
    // Going down from "Off" wraps round to a full hour, the counterpart of the wrap in
    // MoreTimePerTurn.
    if (s <= 0) return 3600;
    if (s >= 601) return s - 300;
    if (s >= 301) return s - 60;
    if (s >= 121) return s - 30;
    return s - 15;
}

// Gives minutes and seconds with two digits each: 90 becomes "01:30" and 3600 becomes "60:00", as
// hours are not split off. Zero and below mean that there is no limit.
std::string TimePerTurnText(int seconds)
{
    if (seconds <= 0) return "Off";
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    const int minutes = seconds / 60;
    return two(minutes) + ":" + two(seconds - 60 * minutes);
}

// The result is relative to the program's folder and ends in a slash, so a caller appends a file
// name and passes the whole to ProgramFilePath.
std::string BackgroundImagesFolder(const std::string& backgroundImages)
{
    const std::string fallback = edition::DefaultScenarioGraphicsFolder;
    const std::string name = Trim(backgroundImages);
    // The name comes from the scenario: a plain folder name only, never a way out of the folder.
    if (name.empty() || !IsSafeRelativeName(name)) return fallback;
    const std::string folder = "graphics/scenario-specific/" + name + "/";
    // The presence of ads.bmp stands for the whole set of pictures. A folder without it is passed
    // over in favour of the edition's default.
    return FileExists(ProgramFilePath(folder + "ads.bmp")) ? folder : fallback;
}

TselectScenarioForm::TselectScenarioForm(QWidget* owner, TScreenOpener& opener)
    : TScreenForm(owner, 740, 600), opener_(opener)
{
    Color = RGBColour(0, 0, 64);
    HelpContext = 200;
    Title = "Select Scenario & Parties";
    TabInset = 50;
    SetCursorId(crNormal);
    doneImage.ShowHint = true;  // the screen's own DoneButton closes it
    // Builds the controls from the table. Everything below reaches them by id, so it has to come
    // after this call.
    BuildControls(controlTable, std::size(controlTable), ButtonFolder(), 137, 32, true,
                  TTextStyle{"MS Sans Serif", 8, clWhite});
    for (F::TControlId id : partyNameLabels) LabelOf(id).Font.Name = "Arial";
    for (F::TControlId id : playerTypeLabels) {
        LabelOf(id).Font.Name = "Arial";
        LabelOf(id).Font.Color = clWhite;
    }
    LabelOf(scenarioBlurbLabel).Font.Color = clWhite;
    LabelOf(ChangeScenarioLabel).SetCaption("Change Scenario");
    LabelOf(ComputerLabel).SetCaption("Computer Difficulty:");
    LabelOf(TimedGameLabel).SetCaption("Timed Game:");
    LabelOf(SpiesLabel).SetCaption("Spies:");
    LabelOf(FogOfWarLabel).SetCaption("Fog of War:");
    LabelOf(PrimariesLabel).SetCaption("Primaries:");
    // The table leaves these two hints empty because their texts are joined at run time.
    Control(computerDifficultyMediumButton).Hint = mediumHint;
    Control(computerDifficultyHardButton).Hint = hardHint;
    ShapeOf(OptionsShape).Pen.Color = clBlue;
    ShapeOf(OptionsShape).Brush.Style = TBrushStyle::Clear;
    hintLabel = &LabelOf(helpLabel);

    Control(loadScenarioButton).OnClick = [this] { loadScenarioButtonClick(); };
    Control(okButton).OnClick = [this] { okButtonClick(); };
    Control(cancelButton).OnClick = [this] { cancelButtonClick(); };
    // The frame's corner button and the cancel button act alike, and both drop the scenario.
    Control(DoneButton).OnClick = [this] { cancelButtonClick(); };
    Control(spiesButton).OnClick = [this] { spiesButtonClick(); };
    Control(fogOfWarButton).OnClick = [this] { fogOfWarButtonClick(); };
    // The slot number is captured by value, so each button keeps its own k after the loop has
    // ended.
    for (int k = 0; k < 4; ++k) Control(playerTypeButtons[k]).OnClick = [this, k] { playerTypeButtonClick(k); };
    Control(previousPartyButton).OnClick = [this] { previousPartyButtonClick(); };
    Control(nextPartyButton).OnClick = [this] { nextPartyButtonClick(); };
    // The three buttons lie on the same spot and one at a time is on, so a single handler serves
    // them all.
    for (TDifficulty level : Difficulties)
        Control(DifficultyButton(level)).OnClick = [this] { computerDifficultyHardButtonClick(); };
    Control(MoreTimeButton).OnClick = [this] { MoreTimeButtonClick(); };
    Control(LessTimeButton).OnClick = [this] { LessTimeButtonClick(); };
    Control(TimerButton).OnClick = [this] { TimerButtonClick(); };

    // Several of these share a place with controls that are in use: economy, dynamism and
    // omniscient lie on the primaries button, and the primaries arrows on the ordinary ones. Left
    // on, they would cover them or take their clicks.
    for (F::TControlId id : {economyButton, dynamismButton, omniscientButton, previousPartyPrimariesButton,
                             nextPartyPrimariesButton, LeaderInfoButton0, LeaderInfoButton1, LeaderInfoButton2,
                             LeaderInfoButton3}) {
        SwitchControl(id, false);
    }
    // The order of the names fixes the icon numbers that DrawContent uses: 0 for computer, 1 for
    // human and 2 for off.
    KitGraphics().LoadImageList(typeIcons_, 137, 32, {"computer", "human", "off"}, ButtonFolder(), true, "-on.bmp");
    // A slot's picture is the icon of its party's player type, not the button's own picture.
    for (F::TControlId id : playerTypeButtons) selfDrawnButtons.push_back(&Control(id));

    // Just prepared here; FormShow and loadScenarioButtonClick start it once a scenario has been
    // loaded.
    blurbTimer_.SetInterval(30);
    blurbTimer_.OnTimer = [this] { scenarioBlurbTimerTimer(); };
}

// Defaulted here because destroying the owned scenario needs the complete TScenarioData, which
// this file includes.
TselectScenarioForm::~TselectScenarioForm() = default;

// Hands the scenario over to the caller. scenario_ is null afterwards, so parties() turns empty
// and the player types can no longer be changed here.
std::unique_ptr<TScenarioData> TselectScenarioForm::TakeScenario() { return std::move(scenario_); }

// Built anew at each call and empty without a scenario. The nodes belong to the document, so
// pointers from before a reload or a cancel must not be kept.
std::vector<TXmlNode*> TselectScenarioForm::parties() const
{
    return scenario_ ? ScenarioParties(scenario_->GetPartiesRoot()) : std::vector<TXmlNode*>{};
}

// Null for an index outside the list, which happens for the unused slots on the last page, so
// callers can pass firstSlot_ plus a slot unchecked.
TXmlNode* TselectScenarioForm::partyAt(int index) const
{
    const std::vector<TXmlNode*> all = parties();
    return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)] : nullptr;
}

// Each showing rebuilds the list, puts the options back to their defaults and loads the first
// scenario that can be read. The option values are set before the loading because updateLabels
// turns them into words.
void TselectScenarioForm::FormShow()
{
    buildScenarioList();
    TScreenForm::FormShow();
    KitGraphics().PlaceDoneButton(Control(DoneButton), *this, 50);
    KitGraphics().PlaceBottomLabel(LabelOf(helpLabel), *this, 50);
    // The options at every showing: the general election only, every switch at its default.
    primariesOn_ = 0;
    SwitchControl(PrimariesButton, PrimariesReachable);
    SwitchControl(PrimariesLabel, PrimariesReachable);
    SwitchControl(PrimariesOnOffLabel, PrimariesReachable);
    ShapeOf(OptionsShape).Height = 208;
    // The options are kept as 1 for on and 0 for off, the form that updateOptionWords compares
    // with.
    economy_ = 1;
    spies_ = 1;
    fogOfWar_ = 1;
    omniscient_ = 0;
    dynamism_ = 0;
    // The first scenario that can be read; one that cannot is reported and left out.
    bool selected = false;
    // Each failure shortens both lists by their first entry, so the loop ends with a readable
    // scenario or with nothing left. If the first of three folders fails, the second moves to
    // index 0 and is tried next.
    while (!selected && folders_.Count() > 0) {
        // buildScenarioList has put the last chosen scenario at index 0, so that one is tried
        // before the others.
        folder_ = folders_[0];
        selected = selectCurrentScenario();
        if (!selected) {
            folders_.Delete(0);
            names_.Delete(0);
        }
    }
    if (!selected) {
        // An emptied folder_ keeps the next buildScenarioList from putting an unreadable scenario
        // at the front again.
        folder_.clear();
        resetPlayers();
        updateLabels();
        ShowMessageForm("No scenarios found.");
    }
    // Must wait for the loading, because the background's folder name comes out of the scenario.
    setGraphicsFolder();
    // With no scenario there is no introduction to type.
    blurbTimer_.SetEnabled(selected);
    ShowChanges();
}

// Fills folders_ and names_ as a pair with the same index for the same scenario. Any insertion or
// deletion must be made in both, or a name in the list would load a different folder.
void TselectScenarioForm::buildScenarioList()
{
    folders_.Clear();
    names_.Clear();
    try {
        BuildScenarioList(folders_, GetScenarioListFileName());
    } catch (const EPlatformError&) {
        // Without the list file the folders beside the program and the user's own still count.
        AddScenarioFolders(GetScenariosFolder(), folders_);
        const std::string user = GetUserScenariosFolder();
        if (!user.empty()) AddScenarioFolders(user, folders_);
    }
    GetScenarioDisplayName(folders_, names_);
    // The scenario chosen last comes first.
    if (folder_.empty()) return;
    // The old entry is taken out first so that the scenario does not appear twice. With A, B, C
    // listed and C chosen last, the order becomes C, A, B; a folder that is no longer listed is
    // still put in front.
    const int current = folders_.IndexOf(folder_);
    if (current >= 0) {
        folders_.Delete(current);
        names_.Delete(current);
    }
    TStringList one;
    one.Add(folder_);
    TStringList name;
    // The name lookup works on whole lists, so the single folder goes through a list of one.
    GetScenarioDisplayName(one, name);
    folders_.Insert(0, folder_);
    // Without a display name the folder itself is shown, which keeps the two lists equally long.
    names_.Insert(0, name.Count() > 0 ? name[0] : folder_);
}

// Lets the player pick another scenario. One that cannot be loaded is taken off the list and the
// earlier one is loaded again.
void TselectScenarioForm::loadScenarioButtonClick()
{
    if (folders_.Count() == 0) return;
    const TListChoice choice = ChooseFromList("Load Scenario", "Select a scenario:", names_, true, this);
    // Cancelling leaves the loaded scenario and the chosen player types as they are.
    if (!choice.Chosen() || choice.index >= folders_.Count()) return;
    // Kept because folder_ must already hold the new folder when selectCurrentScenario runs.
    const std::string previous = folder_;
    folder_ = folders_[choice.index];
    if (!selectCurrentScenario()) {
        // The failed scenario is not offered again until the next showing rebuilds the list.
        folders_.Delete(choice.index);
        names_.Delete(choice.index);
        folder_ = previous;
        // The attempt above has already dropped the earlier scenario, so it has to be read from
        // its folder again. Its parties then start from their default player types, not from the
        // ones set before.
        if (!folder_.empty()) selectCurrentScenario();
    }
    setGraphicsFolder();
    blurbTimer_.SetEnabled(scenario_ != nullptr);
    ShowChanges();
}

// Loads the scenario in folder_ and brings slots, labels and picture in line with it. On failure
// it shows the message itself, leaves the screen with empty slots and returns false, so the caller
// just decides what to try next.
bool TselectScenarioForm::selectCurrentScenario()
{
    // Goes back to the first page, since the new scenario may have fewer parties than the page
    // shown now.
    firstSlot_ = 0;
    try {
        loadScenario();
    } catch (const EPlatformError& error) {
        scenario_.reset();
        ShowMessageForm(std::string("Error: ") + error.what(), "Error loading scenario");
        // With scenario_ null this empties the slots and counts, so nothing of the earlier
        // scenario's parties remains on the screen.
        resetPlayers();
        updateLabels();
        return false;
    }
    // Comes before updateLabels, which reads the slot names and the number of computer players
    // that are set here.
    resetPlayers();
    blurbCount_ = 0;
    updateLabels();
    ImageOf(scenarioImage).Picture = LoadPictureOrBlank(PathJoin(folder_, "scenario.bmp"), 66, 110);
    return true;
}

// Reads the scenario into a local object and moves it into scenario_ as the last step. Whatever
// throws on the way leaves scenario_ null, so the form never holds a half-prepared one.
void TselectScenarioForm::loadScenario()
{
    // Releases the old document before the new one is read, so the two are not in memory together.
    scenario_.reset();
    auto scenario = std::make_unique<TScenarioData>(folder_);
    TXmlNode* root = scenario->GetScenarioRoot();
    if (!root) throw EScenarioError("scenario.xml", "", "", "the file has no root element");
    // Adds the scenario's folder to the document in memory as a "scenariopath" element, so code
    // that is given just the document can find the folder. The root takes over ownership with the
    // move, and path is empty after it.
    auto path = std::make_unique<TXmlNode>(root);
    path->SetName("scenariopath");
    XmlSetText(path.get(), folder_);
    root->AddChild(std::move(path));
    // These texts are copies that survive a later failed load, which is why updateLabels and
    // setGraphicsFolder look at scenario_ before they use them.
    name_ = ChildText(root, "name");
    primariesIntroduction_ = ChildText(root, "primaries_introduction");
    generalIntroduction_ = ChildText(root, "generalelection_introduction");
    backgroundImages_ = ChildText(root, "background_images");
    scenario_ = std::move(scenario);
}

// Without a scenario the empty name leads BackgroundImagesFolder to the default pictures, so the
// screen has a background in either case.
void TselectScenarioForm::setGraphicsFolder()
{
    graphicsFolder_ = BackgroundImagesFolder(scenario_ ? backgroundImages_ : std::string());
    TBitmap picture = LoadPictureOrBlank(ProgramFilePath(graphicsFolder_ + "select-scenario.bmp"), 600, 531);
    StretchBitmapToSize(picture, 600, 531);
    ImageOf(backgroundImage).Picture = picture;
}

// Rebuilds everything that depends on the party list, and the order matters: the counts must be
// zero before setDefaultPartyPlayers adds to them, and loadPartyPictures must fill slotNames_
// before updatePagingButtons counts it.
void TselectScenarioForm::resetPlayers()
{
    slotNames_.Clear();
    slotPictures_.Clear();
    humans_ = 0;
    computers_ = 0;
    partiesInPlay_ = 0;
    setDefaultPartyPlayers();
    loadPartyPictures();
    updatePagingButtons();
}

// Writes a status and a number of selected leaders into each party and counts the kinds. With
// defaults of yes, no, yes the parties become human, off, computer, which gives one human, one
// computer and two in play.
void TselectScenarioForm::setDefaultPartyPlayers()
{
    for (TXmlNode* party : parties()) {
        const std::string defaultOn = ChildText(party, "default_on");
        std::string status = "off";
        // Two spellings mean on by default; any other text, or none, leaves the party off.
        if (defaultOn == "yes" || defaultOn == "1") {
            status = "computer";
            ++computers_;
            ++partiesInPlay_;
        }
        // The first party is always a person's, whether or not it plays by default.
        if (humans_ == 0) {
            // A party that was on has been counted as a computer above and is taken out of that
            // count, while its place among the parties in play stays. One that was off has not
            // been counted and is added now.
            if (status == "computer") {
                if (computers_ > 0) --computers_;
            } else {
                ++partiesInPlay_;
            }
            status = "human";
            ++humans_;
        }
        // Replaces any status the file came with, so the rest of the setup sees the values chosen
        // on this screen.
        SetChildText(party, "status", status);
        SetChildText(party, "leaders_selected", status == "off" ? "0" : "1");
    }
    SwitchControl(previousPartyPrimariesButton, PrimariesReachable && primariesOn_ == 1);
    SwitchControl(nextPartyPrimariesButton, PrimariesReachable && primariesOn_ == 1);
}

// Adds one name, one path and one picture for each party, in the order of parties(). DrawContent
// and updateLabels rely on the same index leading to the same party in each list.
void TselectScenarioForm::loadPartyPictures()
{
    partyPictures_.Clear();
    partyPictures_.SetSize(101, 101);
    for (TXmlNode* party : parties()) {
        const std::string picture = ChildText(party, "picture");
        slotNames_.Add(ChildText(party, "name"));
        slotPictures_.Add(PathJoin(folder_, "party_images/" + picture));
        // A picture name from the scenario stays inside the scenario's folder: one that would
        // leave it is never opened, and the slot shows the blank picture.
        TBitmap bitmap(101, 101, clBlack);
        if (IsSafeRelativeName(picture)) {
            const std::optional<std::string> path = ResolveInFolder(PathJoin(folder_, "party_images"), picture);
            bitmap = LoadPictureOrBlank(path ? *path : slotPictures_[slotPictures_.Count() - 1], 101, 101);
        }
        // The list holds pictures of 101 by 101, so one of another size is stretched before it is
        // added.
        if (bitmap.Width() != 101 || bitmap.Height() != 101) StretchBitmapToSize(bitmap, 101, 101);
        // The blank picture is added too; skipping it would shift the pictures of all later
        // parties by one slot.
        partyPictures_.Add(bitmap);
    }
}

// An arrow is on when there are parties in its direction. With six parties the first page has just
// the next arrow, as 6 is more than 4, and the page from 4 on has just the previous one, as 6 is
// not more than 8.
void TselectScenarioForm::updatePagingButtons()
{
    SwitchControl(previousPartyButton, firstSlot_ > 0);
    SwitchControl(nextPartyButton, slotNames_.Count() > firstSlot_ + 4);
    SwitchControl(previousPartyPrimariesButton, PrimariesReachable && primariesOn_ == 1);
    SwitchControl(nextPartyPrimariesButton, PrimariesReachable && primariesOn_ == 1);
}

void TselectScenarioForm::updateLabels()
{
    // name_ may still hold an earlier scenario's name after a failed load, so the caption depends
    // on scenario_.
    LabelOf(scenarioNameLabel).SetCaption(scenario_ ? name_ : std::string());
    updateDifficultyDisplay();
    updateOptionWords();
    // The distance between two neighbouring slots less a gap of five: with the table's 259 and 139
    // that is 115 pixels for a name.
    const int nameWidth = LabelOf(partyNameLabel1).Left - LabelOf(partyNameLabel0).Left - 5;
    for (int k = 0; k < 4; ++k) {
        const int index = firstSlot_ + k;
        TLabel& label = LabelOf(partyNameLabels[static_cast<std::size_t>(k)]);
        if (index < slotNames_.Count()) {
            label.SetCaption(TruncateTextToWidth(slotNames_[index], "..", nameWidth, label.Font.Name, label.Font.Size));
            SwitchControl(playerTypeButtons[static_cast<std::size_t>(k)], true);
        } else {
            label.SetCaption("");
            // Switching the button off also marks the slot as unused for DrawContent, which then
            // draws neither icon nor word there.
            SwitchControl(playerTypeButtons[static_cast<std::size_t>(k)], false);
        }
    }
    LabelOf(scenarioBlurbLabel).SetCaption(scenario_ ? generalIntroduction_ : std::string());
    LabelOf(SelectedPartyLabel).SetCaption("");
    for (F::TControlId id : {LeaderInfoButton0, LeaderInfoButton1, LeaderInfoButton2, LeaderInfoButton3}) {
        SwitchControl(id, false);
    }
    updateTimeDisplay();
}

// Hard leaves the switch and meets the last return, so the function gives a button for any value.
TselectScenarioForm::TControlId TselectScenarioForm::DifficultyButton(TDifficulty difficulty)
{
    switch (difficulty) {
    case TDifficulty::Easy: return computerDifficultyEasyButton;
    case TDifficulty::Medium: return computerDifficultyMediumButton;
    case TDifficulty::Hard: break;
    }
    return computerDifficultyHardButton;
}

void TselectScenarioForm::updateDifficultyDisplay()
{
    // The current level's button stays on without computer players too, so its click can say why
    // nothing changes.
    for (TDifficulty level : Difficulties) SwitchControl(DifficultyButton(level), level == difficulty_);
    // The level matters just while a computer plays, so with none the label says that it does not
    // apply and difficulty_ keeps its value for later.
    if (computers_ > 0) {
        SwitchControl(computerDifficultyLevelLabel, true);
        SwitchControl(OptionsShape, true);
        LabelOf(computerDifficultyLevelLabel)
            .SetCaption(difficulty_ == TDifficulty::Easy     ? "Easy"
                        : difficulty_ == TDifficulty::Medium ? "Medium"
                                                             : "Hard");
    } else {
        LabelOf(computerDifficultyLevelLabel).SetCaption("not applicable");
    }
}

void TselectScenarioForm::updateOptionWords()
{
    LabelOf(SpiesOnOffLabel).SetCaption(spies_ == 1 ? "On" : "Off");
    LabelOf(FogOfWarOnOffLabel).SetCaption(fogOfWar_ == 1 ? "On" : "Off");
    LabelOf(PrimariesOnOffLabel).SetCaption(primariesOn_ == 1 ? "On" : "Off");
}

void TselectScenarioForm::updateTimeDisplay()
{
    // The arrows are on just while a limit is set. At 0 the label reads "Off" and both disappear.
    SwitchControl(MoreTimeButton, seconds_ > 0);
    SwitchControl(LessTimeButton, seconds_ > 0);
    LabelOf(TimePerTurnLabel).SetCaption(TimePerTurnText(seconds_));
}

void TselectScenarioForm::previousPartyButtonClick()
{
    // Pages move by the four slots on the screen, and the lower bound keeps the first slot from
    // going below 0.
    firstSlot_ = std::max(0, firstSlot_ - 4);
    updatePagingButtons();
    updateLabels();
    ShowChanges();
}

void TselectScenarioForm::nextPartyButtonClick()
{
    // The same test as for the arrow itself, so a page without a single party cannot be reached.
    if (slotNames_.Count() > firstSlot_ + 4) firstSlot_ += 4;
    updatePagingButtons();
    updateLabels();
    ShowChanges();
}

void TselectScenarioForm::playerTypeButtonClick(int slot) { cyclePlayerType(slot); }

// Takes the party in this slot one step along the round human, computer, off and back to human.
// The document and the three counts change together, since the counts are not worked out again
// from the document.
void TselectScenarioForm::cyclePlayerType(int slot)
{
    TXmlNode* party = partyAt(firstSlot_ + slot);
    // A slot without a party has nothing to change.
    if (!party) return;
    const std::string status = PartyStatus(party);
    const int selected = XmlInt(party->FindChild("leaders_selected"));
    if (status == "human") {
        // The party stays in play with the same number of selected leaders, so just the two kinds
        // of player are counted anew.
        --humans_;
        ++computers_;
        SetChildText(party, "status", "computer");
    } else if (status == "computer") {
        --computers_;
        SetChildText(party, "leaders_selected", std::to_string(selected - 1));
        // Going off takes one from the selected leaders, and the party leaves the game when that
        // brings it to none: 1 becomes 0 and partiesInPlay_ drops by one.
        if (selected - 1 == 0) --partiesInPlay_;
        SetChildText(party, "status", "off");
    } else {
        ++humans_;
        SetChildText(party, "leaders_selected", std::to_string(selected + 1));
        // The way back in: 0 selected leaders become 1, and at that point the party counts as in
        // play again.
        if (selected + 1 == 1) ++partiesInPlay_;
        SetChildText(party, "status", "human");
    }
    // The number of computer players may have just reached or left 0, which decides whether the
    // difficulty label applies.
    updateDifficultyDisplay();
    ShowChanges();
}

void TselectScenarioForm::cancelButtonClick()
{
    blurbTimer_.SetEnabled(false);
    // The scenario is given up along with the changes made to it, so TakeScenario has nothing to
    // hand over after a cancel.
    scenario_.reset();
    finish(TSelectionResult::WentBack);
}

// The result is passed as the modal result's integer, so the opener can tell a choice from a step
// back.
void TselectScenarioForm::finish(TSelectionResult result) { SetModalResult(static_cast<int>(result)); }

void TselectScenarioForm::scenarioBlurbTimerTimer()
{
    // The count is the progress of the typed introduction, which DrawContent passes on at the
    // redraw below.
    ++blurbCount_;
    DrawBackBuffer();
}


void TselectScenarioForm::FormKeyPress(char& key)
{
    // The space bar stands for the button that accepts the scenario.
    if (key == ' ') okButtonClick();
}

void TselectScenarioForm::DrawContent(TCanvas& canvas)
{
    // The typed introduction stops its own timer once the whole text shows.
    DrawLabelText(canvas, LabelOf(scenarioBlurbLabel), blurbCount_, &blurbTimer_);
    for (int k = 0; k < 4; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        TLabel& word = LabelOf(playerTypeLabels[slot]);
        const TControl& button = Control(playerTypeButtons[slot]);
        // ShowHint set means that the button is switched off, as updateLabels does for an unused
        // slot. The word is emptied so that the type from the page before does not stay.
        if (button.ShowHint) {
            word.SetCaption("");
            continue;
        }
        // Read from the document at each drawing, so a click on a type button needs nothing more
        // than a redraw to show its effect.
        const std::string status = PartyStatus(partyAt(firstSlot_ + k));
        // The numbers follow the order in which typeIcons_ was loaded; any status that is neither
        // computer nor human gets the icon for off.
        const int icon = status == "computer" ? 0 : status == "human" ? 1 : 2;
        word.SetCaption(icon == 0 ? "Computer" : icon == 1 ? "Human" : "Off");
        DrawLabelOnCanvas(canvas, word);
        typeIcons_.Draw(canvas, button.Left, button.Top, icon);
    }
    for (int k = 0; k < 4; ++k) {
        const int index = firstSlot_ + k;
        // Parties fill the slots from the left, so once one slot has no picture the rest have none
        // either.
        if (index >= partyPictures_.Count()) break;
        const TLabel& label = LabelOf(partyNameLabels[static_cast<std::size_t>(k)]);
        // The picture goes 16 pixels below the top of its party's name and takes its left edge
        // from it, so moving the label moves both.
        partyPictures_.Draw(canvas, label.Left, label.Top + 16, index);
    }
}
