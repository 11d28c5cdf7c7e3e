/** @file The leader selection: its table, the walk through the playing parties and the writes. */
#include "user_interface/setup/select_player_form.h"

#include "data/game/scenario_data.h"
#include "data/game/xml_dom.h"
#include "helpers/edition.h"
#include "helpers/messages.h"
#include "helpers/money.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "platform/files.h"
#include "platform/text.h"
#include "user_interface/kit/canvas_texts.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/kit/party_goals.h"
#include "user_interface/kit/small_widgets.h"
#include "user_interface/kit/text_fitting.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/setup/setup_documents.h"

namespace {

using K = TControlKind;
using F = TselectPlayerForm;

// The buttons come in the order of their picture lists (and of the hit test).
const TControlRow controlTable[] = {
    {F::backgroundImage, K::Backdrop, "backgroundImage", 71, 38, 600, 531, nullptr, nullptr, 0},
    {F::partyImage, K::Image, "partyImage", 537, 85, 51, 51, nullptr, nullptr, 0},
    {F::playerImage, K::Image, "playerImage", 110, 85, 75, 87, nullptr, nullptr, 0},
    {F::partyNameLabel, K::Label, "partyNameLabel", 545, 61, 0, 0, nullptr, nullptr, 0},
    {F::candidateNameLabel, K::Label, "candidateNameLabel", 118, 61, 0, 0, nullptr, nullptr, 0},
    {F::blurbLabel, K::Text, "blurbLabel", 222, 81, 285, 100, nullptr, nullptr, 0},
    {F::GoalLabel, K::Label, "GoalLabel", 112, 205, 0, 0, nullptr, nullptr, 0},
    {F::humanComputerLabel, K::Label, "humanComputerLabel", 406, 242, 0, 0, nullptr, nullptr, 0},
    {F::fundsLabel, K::Label, "fundsLabel", 150, 469, 0, 0, nullptr, nullptr, 0},
    {F::LeadershipLabel, K::Label, "LeadershipLabel", 150, 268, 0, 0, nullptr, nullptr, 0},
    {F::IntegrityLabel, K::Label, "IntegrityLabel", 150, 304, 0, 0, nullptr, nullptr, 0},
    {F::ExperienceLabel, K::Label, "ExperienceLabel", 150, 340, 0, 0, nullptr, nullptr, 0},
    {F::IssueFamiliarityLabel, K::Label, "IssueFamiliarityLabel", 150, 376, 0, 0, nullptr, nullptr, 0},
    {F::CharismaLabel, K::Label, "CharismaLabel", 310, 268, 0, 0, nullptr, nullptr, 0},
    {F::StaminaLabel, K::Label, "StaminaLabel", 310, 304, 0, 0, nullptr, nullptr, 0},
    {F::DebatingLabel, K::Label, "DebatingLabel", 310, 340, 0, 0, nullptr, nullptr, 0},
    {F::CommandStrengthLabel, K::Label, "CommandStrengthLabel", 150, 268, 0, 0, nullptr, nullptr, 0},
    {F::StrategicStrengthLabel, K::Label, "StrategicStrengthLabel", 150, 304, 0, 0, nullptr, nullptr, 0},
    {F::AdsStrengthLabel, K::Label, "AdsStrengthLabel", 150, 340, 0, 0, nullptr, nullptr, 0},
    {F::SpinStrengthLabel, K::Label, "SpinStrengthLabel", 150, 376, 0, 0, nullptr, nullptr, 0},
    {F::FundraisingStrengthLabel, K::Label, "FundraisingStrengthLabel", 310, 268, 0, 0, nullptr, nullptr, 0},
    {F::ResearchStrengthLabel, K::Label, "ResearchStrengthLabel", 310, 304, 0, 0, nullptr, nullptr, 0},
    {F::PollingStrengthLabel, K::Label, "PollingStrengthLabel", 310, 340, 0, 0, nullptr, nullptr, 0},
    {F::GroundStrengthLabel, K::Label, "GroundStrengthLabel", 310, 376, 0, 0, nullptr, nullptr, 0},
    {F::CorruptionLabel, K::Label, "CorruptionLabel", 150, 418, 0, 0, nullptr, nullptr, 0},
    {F::ChangeLeaderLabel, K::Label, "ChangeLeaderLabel", 546, 286, 0, 0, nullptr, nullptr, 0},
    {F::ToggleLabel, K::Label, "ToggleLabel", 546, 242, 0, 0, nullptr, nullptr, 0},
    {F::ChangeViceLeaderLabel, K::Label, "ChangeViceLeaderLabel", 546, 330, 0, 0, nullptr, nullptr, 0},
    {F::ViceLeaderNameLabel, K::Label, "ViceLeaderNameLabel", 546, 360, 0, 0, nullptr, nullptr, 0},
    {F::ViceLeaderInfoLabel, K::Label, "ViceLeaderInfoLabel", 546, 374, 0, 0, nullptr, nullptr, 0},
    {F::helpLabel, K::Label, "helpLabel", 70, 576, 0, 0, nullptr, nullptr, 0},
    {F::cancelButton, K::Button, "cancelButton", 16, 170, 32, 32, "exit", "Previous.", 0},
    {F::okButton, K::Button, "okButton", 692, 170, 32, 32, "checkmark", "Next.", 0},
    {F::ChangeLeaderButton, K::Button, "ChangeLeaderButton", 506, 278, 32, 32, "info",
     "Change the leader for this party.", 0},
    {F::ChangeViceLeaderButton, K::Button, "ChangeViceLeaderButton", 506, 322, 32, 32, "info", nullptr, 0},
    {F::ViceLeaderDataButton, K::Button, "ViceLeaderDataButton", 506, 352, 32, 32, "crown", nullptr, 0},
    {F::StrategicStrengthButton, K::Button, "StrategicStrengthButton", 110, 304, 32, 32, "picture_puzzle",
     "Strategic Strength decreases time to Target.", 0},
    {F::CommandStrengthButton, K::Button, "CommandStrengthButton", 110, 268, 32, 32, "star",
     "Command Strength increases Command Points (CPs) per turn, and the ability to increase regional "
     "Organizational Strength.",
     0},
    {F::AdsStrengthButton, K::Button, "AdsStrengthButton", 110, 340, 32, 32, "radar_disk_active",
     "Ads Strength decreases time to create ads, and increases chance ad created highly successful.", 0},
    {F::SpinStrengthButton, K::Button, "SpinStrengthButton", 110, 376, 32, 32, "spin", "Spin Strength increases spin.",
     0},
    {F::FundraisingStrengthButton, K::Button, "FundraisingStrengthButton", 270, 268, 32, 32, "money_dollar",
     "Fundraising Strength increases fundraising.", 0},
    {F::ResearchStrengthButton, K::Button, "ResearchStrengthButton", 270, 304, 32, 32, "lightbulb_lit",
     "Research Strength decreases the time to research scandals and insights.", 0},
    {F::PollingStrengthButton, K::Button, "PollingStrengthButton", 270, 340, 32, 32, "quotation_two",
     "Polling Strength decreases the error in polls.", 0},
    {F::GroundStrengthButton, K::Button, "GroundStrengthButton", 270, 376, 32, 32, "people_three",
     "Ground Strength decreases time to create Footsoldiers.", 0},
    {F::CorruptionButton, K::Button, "CorruptionButton", 110, 418, 32, 32, "justice_scales",
     "Corruption increases ability for opponents to research scandals on you.", 0},
    {F::fundsButton, K::Button, "fundsButton", 110, 469, 32, 32, "money_big_dollar", "Funds available.", 0},
    {F::DoneButton, K::Button, "DoneButton", 0, 8, 24, 24, "exit_24x24", "Previous.", 0},
    {F::LeadershipButton, K::Button, "LeadershipButton", 110, 268, 32, 32, "star",
     "Leadership affects Barnstorming, Policy Speeches, Fundraising, and Command Points.", 0},
    {F::IntegrityButton, K::Button, "IntegrityButton", 110, 304, 32, 32, "justice_scales",
     "Integrity affects Barnstorming, Scandals being researched on you, and Spinning Scandals about you.", 0},
    {F::ExperienceButton, K::Button, "ExperienceButton", 110, 340, 32, 32, "trophy",
     "Experience affects Barnstorming, Spinning, Gaffes, and Backfires.", 0},
    {F::IssueFamiliarityButton, K::Button, "IssueFamiliarityButton", 110, 376, 32, 32, "books",
     "Issue Familiarity affects Barnstorming, Interviews, Debates, and Gaffes.", 0},
    {F::CharismaButton, K::Button, "CharismaButton", 270, 268, 32, 32, "thermometer",
     "Charisma affects Barnstorming, Debates, Ads, Fundraising, Speeches, and Interviews.", 0},
    {F::StaminaButton, K::Button, "StaminaButton", 270, 304, 32, 32, "energy",
     "Stamina affects how many Energy Points your candidate gets per turn.", 0},
    {F::DebatingButton, K::Button, "DebatingButton", 270, 340, 32, 32, "talk",
     "Debating affects Barnstorming, Debates, and Interviews.", 0},
    {F::ToggleButton, K::Button, "ToggleButton", 506, 234, 32, 32, "info",
     "Click to toggle between leader and campaign information.", 0},
};
// Every control id needs exactly one row: ControlCount is the last enumerator and so equals the
// number of ids before it. An id added without a row, or a row without an id, stops the build
// here.
static_assert(std::size(controlTable) == F::ControlCount);

/** One row of the two panels: its label and button, caption, where the value is, and its meter. */
struct TPanelRow {
    // This id also indexes levels_, so the reading in showPartyAndLeader and the drawing in
    // DrawContent meet at the same entry.
    F::TControlId label;
    F::TControlId button;
    const char* caption;
    // The element's name under the leader's "attributes"; it also names the field in ReadLevel's
    // message.
    const char* element;
    /** The value is the element's "general" attribute rather than its text. */
    bool general;
    // Picks the panel: true for the leader's own attributes, false for the campaign strengths and
    // corruption. switchPanels compares it with informationMode_.
    bool attributes;
};

// Rows of the two panels share places on the screen: Leadership and Command Strength both have
// their label at 150, 268 in the table above. That is why one group must be switched off whenever
// the other is on, while the values of both are read together.
const TPanelRow panelRows[] = {
    {F::LeadershipLabel, F::LeadershipButton, "Leadership: ", "leadership", false, true},
    {F::IntegrityLabel, F::IntegrityButton, "Integrity: ", "integrity", false, true},
    {F::ExperienceLabel, F::ExperienceButton, "Experience: ", "experience", false, true},
    {F::IssueFamiliarityLabel, F::IssueFamiliarityButton, "Issue Familiarity: ", "issue_familiarity", true, true},
    {F::CharismaLabel, F::CharismaButton, "Charisma: ", "charisma", false, true},
    {F::StaminaLabel, F::StaminaButton, "Stamina: ", "stamina", false, true},
    {F::DebatingLabel, F::DebatingButton, "Debating: ", "debating", true, true},
    {F::CommandStrengthLabel, F::CommandStrengthButton, "Command Strength: ", "command_strength", true, false},
    {F::StrategicStrengthLabel, F::StrategicStrengthButton, "Strategic Strength: ", "strategic_strength", true, false},
    {F::AdsStrengthLabel, F::AdsStrengthButton, "Ads Strength: ", "ads_strength", true, false},
    {F::SpinStrengthLabel, F::SpinStrengthButton, "Spin Strength: ", "spin_strength", true, false},
    {F::FundraisingStrengthLabel, F::FundraisingStrengthButton, "Fundraising Strength: ", "fundraising_strength", true,
     false},
    {F::ResearchStrengthLabel, F::ResearchStrengthButton, "Research Strength: ", "research_strength", true, false},
    {F::PollingStrengthLabel, F::PollingStrengthButton, "Polling Strength: ", "polling_strength", true, false},
    {F::GroundStrengthLabel, F::GroundStrengthButton, "Ground Strength: ", "ground_strength", true, false},
    {F::CorruptionLabel, F::CorruptionButton, "Corruption: ", "corruption", false, false},
};

// The closing slash is part of the result, and the folder depends on the edition's language
// because the button pictures differ with it.
std::string ButtonFolder() { return ProgramFilePath(std::string("graphics/general/") + edition::Language + "/select-player/"); }

/** A scenario's picture name as a path inside its folder; the empty text when it would leave it. */
std::string PictureIn(const std::string& folder, const std::string& name)
{
    // The check comes before any path is built, so a refused name never reaches the file
    // functions; PictureSized turns the empty text into a black picture.
    if (!IsSafeRelativeName(name)) return std::string();
    const std::optional<std::string> path = ResolveInFolder(folder, name);
    // When the lookup gives nothing the plain joined path is returned, and LoadPictureOrBlank
    // decides what to show for it.
    return path ? *path : PathJoin(folder, name);
}

// The result has the asked size whatever the source was. An empty path gives a black picture, and
// a loaded one of 150 by 174 asked for as 75 by 87 is stretched down to fit its image control.
TBitmap PictureSized(const std::string& path, int width, int height)
{
    TBitmap picture = path.empty() ? TBitmap(width, height, clBlack) : LoadPictureOrBlank(path, width, height);
    if (picture.Width() != width || picture.Height() != height) StretchBitmapToSize(picture, width, height);
    return picture;
}

}  // namespace

// BuildControls has to run before the captions, fonts and handlers are set, since those reach the
// controls by id. Nothing about a party is read here; that waits for FormShow, when the scenario
// has been handed over.
TselectPlayerForm::TselectPlayerForm(QWidget* owner) : TScreenForm(owner, 740, 600)
{
    Color = RGBColour(0, 0, 64);
    HelpContext = 300;
    Title = "Leader & Party Information";
    TabInset = 50;
    SetCursorId(crNormal);
    doneImage.ShowHint = true;  // the screen's own DoneButton closes it
    BuildControls(controlTable, std::size(controlTable), ButtonFolder(), 137, 32, true,
                  TTextStyle{"Arial", 8, clWhite});
    LabelOf(blurbLabel).Font.Color = clWhite;
    LabelOf(ChangeLeaderLabel).SetCaption("Click to change leader.");
    LabelOf(ToggleLabel).SetCaption("Click to toggle info.");
    hintLabel = &LabelOf(helpLabel);

    Control(okButton).OnClick = [this] { okButtonClick(); };
    Control(cancelButton).OnClick = [this] { cancelButtonClick(); };
    // Both exits share one handler, which steps back a single party and closes the window just
    // when no playing party comes before it.
    Control(DoneButton).OnClick = [this] { cancelButtonClick(); };
    Control(ChangeLeaderButton).OnClick = [this] { ChangeLeaderButtonClick(); };
    Control(ToggleButton).OnClick = [this] { ToggleButtonClick(); };

    // The timer is only prepared here. FormShow and restartTyping start it.
    blurbTimer_.SetInterval(30);
    blurbTimer_.OnTimer = [this] { blurbTimerTimer(); };
    // informationMode_ starts as true, so the leader's attributes and the funds are on and the
    // campaign strengths are off before the first showing.
    switchPanels();
}

// The list is built anew at each call and is empty without a scenario. The nodes belong to the
// scenario's document, so the pointers must not outlive it.
std::vector<TXmlNode*> TselectPlayerForm::parties() const
{
    return scenario ? ScenarioParties(scenario->GetPartiesRoot()) : std::vector<TXmlNode*>{};
}

// Gives null when currentParty_ lies outside the list, as it does after the last party was
// confirmed. Callers have to test for that before they use the node.
TXmlNode* TselectPlayerForm::party() const
{
    const std::vector<TXmlNode*> all = parties();
    return currentParty_ >= 0 && currentParty_ < static_cast<int>(all.size())
               ? all[static_cast<std::size_t>(currentParty_)]
               : nullptr;
}

// Starts the walk afresh at each showing: it clears the choice, moves to the first playing party
// and fills the labels before the base class shows the screen. Choices already written into the
// document are not undone here.
void TselectPlayerForm::FormShow()
{
    TBitmap background = PictureSized(ProgramFilePath(graphicsFolder + "select-player.bmp"), 600, 531);
    ImageOf(backgroundImage).Picture = background;
    // The symbol is kept for the whole showing and put before each party's funds by
    // showPartyAndLeader.
    currency_ = scenario ? ChildText(scenario->GetScenarioRoot(), "currency_symbol") : std::string();
    chosenLeader_ = 0;
    viceLeaderId_.clear();
    currentParty_ = 0;
    for (F::TControlId id : {ChangeLeaderButton, ChangeLeaderLabel, cancelButton, okButton}) SwitchControl(id, true);
    // The vice-leader controls stay off during the showing, yet findViceLeader still settles on
    // one and okButtonClick writes its id.
    for (F::TControlId id : {ChangeViceLeaderButton, ChangeViceLeaderLabel, ViceLeaderNameLabel, ViceLeaderDataButton,
                             ViceLeaderInfoLabel}) {
        SwitchControl(id, false);
    }
    const std::vector<TXmlNode*> all = parties();
    // The bounds test stands before the status test, so the index is valid when it is used. With
    // the statuses off, human, computer the walk starts at 1; with every party off it stops at the
    // list's size.
    while (currentParty_ < static_cast<int>(all.size()) && PartyStatus(all[static_cast<std::size_t>(currentParty_)]) == "off") {
        ++currentParty_;
    }
    blurbCount_ = 0;
    // This can already end the dialog: with no playing party the index equals the count, and the
    // result becomes Chosen before anything is drawn.
    showCurrentParty();
    TScreenForm::FormShow();
    KitGraphics().PlaceDoneButton(Control(DoneButton), *this, 50);
    KitGraphics().PlaceBottomLabel(LabelOf(helpLabel), *this, 50);
    DrawBackBuffer();
    // A result set by showCurrentParty means there is no party to describe, so the typing is not
    // started.
    if (ModalResult() == mrNone) blurbTimer_.SetEnabled(true);
}

// Shows the party at currentParty_, or ends the dialog when the index has left the list at either
// end. It is the common step of FormShow, okButtonClick and backButtonClick.
void TselectPlayerForm::showCurrentParty()
{
    const std::vector<TXmlNode*> all = parties();
    const int count = static_cast<int>(all.size());
    // This test must come first, because the loop below uses the index without checking for a
    // negative one.
    if (currentParty_ < 0) {
        finish(TSelectionResult::WentBack);
        return;
    }
    while (currentParty_ < count && PartyStatus(all[static_cast<std::size_t>(currentParty_)]) == "off") ++currentParty_;
    // Running past the last party means that the walk is complete, which also covers an empty
    // list.
    if (currentParty_ >= count) {
        finish(TSelectionResult::Chosen);
        return;
    }
    // Each party starts with its first leader. The vice-leader id has to be emptied too, as
    // findViceLeader keeps an id that is already there and would carry the last party's into this
    // one.
    chosenLeader_ = 0;
    viceLeaderId_.clear();
    Control(DoneButton).Hint = "Previous.";
    Control(fundsButton).Hint = "Funds available.";
    showPartyAndLeader();
}

// The modal result holds the TSelectionResult as an integer, so whoever opened the dialog reads
// the outcome from there.
void TselectPlayerForm::finish(TSelectionResult result) { SetModalResult(static_cast<int>(result)); }

// Refills the whole screen from the current party and chosenLeader_. It reads the document without
// changing it, so it can run again after a toggle or another choice of leader; the writing is left
// to okButtonClick.
void TselectPlayerForm::showPartyAndLeader()
{
    TXmlNode* current = party();
    if (!current) return;
    const std::vector<TXmlNode*> leaders = PartyLeaders(current);
    // A party without leaders, or with fewer than the index asks for, leaves leaderNode_ null. The
    // code below and findViceLeader test for that before they call its methods.
    leaderNode_ = chosenLeader_ < static_cast<int>(leaders.size()) ? leaders[static_cast<std::size_t>(chosenLeader_)]
                                                                   : nullptr;
    TLabel& name = LabelOf(partyNameLabel);
    // The name may run up to five pixels before 663. With Left at the table's 545 that leaves 113
    // pixels, and a longer name is cut and ends in two dots.
    name.SetCaption(TruncateTextToWidth(ChildText(current, "name"), "..", 663 - name.Left - 5, name.Font.Name,
                                        name.Font.Size));
    ImageOf(partyImage).Picture =
        PictureSized(PictureIn(PathJoin(folder, "party_images"), ChildText(current, "picture")), 51, 51);
    ImageOf(playerImage).Picture = PictureSized(
        PictureIn(PathJoin(folder, "party_images/candidates"), ChildText(leaderNode_, "image_large")), 75, 87);

    const std::string title = ChildText(leaderNode_, "title");
    // The word "none" in the document stands for no title and is not shown.
    LabelOf(candidateNameLabel).SetCaption((title == "none" ? std::string() : title) + " " +
                                           ChildText(leaderNode_, "firstname") + " " +
                                           ChildText(leaderNode_, "lastname"));
    LabelOf(blurbLabel).SetCaption(ChildText(leaderNode_, "generalelection_description"));

    const TXmlNode* attributes = leaderNode_ ? leaderNode_->FindChild("attributes") : nullptr;
    const std::string who = ChildText(leaderNode_, "firstname") + " " + ChildText(leaderNode_, "lastname");
    // All rows are read, including those of the panel that is switched off, so levels_ is complete
    // for both and a bad value in the hidden panel is reported as well.
    for (const TPanelRow& row : panelRows) {
        const TXmlNode* element = attributes ? attributes->FindChild(row.element) : nullptr;
        // Some elements keep their number in an attribute, as in debating general="3", others as
        // their text. Reading the wrong one would lose the value, so the row's flag decides.
        const std::string value = row.general ? XmlText(element ? element->FindAttribute("general") : nullptr)
                                              : XmlText(element);
        LabelOf(row.label).SetCaption(row.caption + value);
        // The leader's name and the element together form the key by which ReadLevel remembers a
        // report, so the same fault in two leaders of different names is reported for each.
        levels_[row.label] = ReadLevel(value, who + ", " + row.element);
    }
    int french = 0;
    // This has to follow the loop, because it adds to the caption that the loop has just set. A
    // missing, unreadable or zero bonus leaves the plain debating value.
    if (attributes && TryStrToInt(Trim(ChildText(attributes, "debating_bonus_alt")), french) && french != 0) {
        LabelOf(DebatingLabel).SetCaption(LabelOf(DebatingLabel).Caption() + " (French: " + SignedNumberText(french) + ")");
    }

    LabelOf(fundsLabel).SetCaption("Funds: " + MoneyText(currency_, PartyShownFunds(current)));

    const std::string goal = scenario ? ReadPartyGoal(current->FindChild("goals"), scenario->GetScenarioRoot())
                                      : std::string();
    // The presence of a "goals" element decides whether the line appears at all; without one the
    // label is emptied so that the previous party's goal does not stay.
    LabelOf(GoalLabel).SetCaption(current->FindChild("goals") ? "Party goal for this election: " + goal : std::string());
    const std::string status = PartyStatus(current);
    // Any status other than "human" or "computer" reads as "Off".
    LabelOf(humanComputerLabel).SetCaption(status == "human" ? "Human" : status == "computer" ? "Computer" : "Off");
    // Comes after leaderNode_ is set, since the preferred vice leader is taken from that node.
    findViceLeader();
}

// Blanks around the number are ignored, so " 4 " gives 4, while "4.5" or an empty text gives 0 and
// a message.
int TselectPlayerForm::ReadLevel(const std::string& text, const std::string& field)
{
    int value = 0;
    if (TryStrToInt(Trim(text), value)) return value;
    // insert reports true just the first time a key goes in. The same values are read again at
    // each toggle and return to a party, and without this the message would come up every time.
    // The set is never emptied, so one report lasts for the form's lifetime.
    if (reported_.insert(field).second) {
        ShowMessageForm("Error: parties.xml, leader " + field + ": \"" + text + "\" is not a whole number.");
    }
    return 0;
}

// The label id is used as the index directly, so it must be a real control id. Entries of labels
// that are in neither panel stay 0.
int TselectPlayerForm::LevelOf(TControlId label) const { return levels_[label]; }

// Settles viceLeaderNode_ in rising order of precedence: the last entry of the party's pool, the
// pool entry with the wanted id, and then a leader of the party with that id. With no pool and no
// matching leader the node stays null.
void TselectPlayerForm::findViceLeader()
{
    TXmlNode* current = party();
    // Just an empty id is filled, from the first entry in the leader's own "viceleaders". An id
    // already held stays until showCurrentParty clears it.
    if (viceLeaderId_.empty() && leaderNode_) {
        const TXmlNode* preferred = leaderNode_->FindChild("viceleaders");
        const TXmlNode* first = preferred ? preferred->GetChild(0) : nullptr;
        viceLeaderId_ = first ? XmlText(first->FindAttribute("id")) : std::string();
    }
    viceLeaderPool_ = current ? current->FindChild("viceleaders") : nullptr;
    viceLeaderNode_ = nullptr;
    if (viceLeaderPool_ && viceLeaderPool_->GetChildCount() > 0) {
        viceLeaderNode_ = viceLeaderPool_->FindChildWithAttribute("", "id", viceLeaderId_);
        // An id that the pool does not know falls back to the pool's last entry, so a party with a
        // filled pool always ends up with a vice leader.
        if (!viceLeaderNode_) viceLeaderNode_ = viceLeaderPool_->GetChild(viceLeaderPool_->GetChildCount() - 1);
    }
    for (TXmlNode* leader : PartyLeaders(current)) {
        // A party's own leader wins over the pool entry found above. The test for an empty id
        // keeps leaders without an id from matching when no vice leader is wanted.
        if (XmlText(leader->FindAttribute("id")) == viceLeaderId_ && !viceLeaderId_.empty()) viceLeaderNode_ = leader;
    }
}

// Writes the choice for the current party into the document, then moves on to the next playing
// party or ends the dialog. The writing must come first, because showCurrentParty resets
// chosenLeader_ and the vice leader.
void TselectPlayerForm::okButtonClick()
{
    // Stopped before anything else, so no tick redraws a dialog that is ending; restartTyping
    // starts it again if another party follows.
    blurbTimer_.SetEnabled(false);
    TXmlNode* current = party();
    if (!current) {
        finish(TSelectionResult::Chosen);
        return;
    }
    const std::string status = PartyStatus(current);
    const std::vector<TXmlNode*> leaders = PartyLeaders(current);
    for (std::size_t i = 0; i < leaders.size(); ++i) {
        // A leader without a "status" element gets one, so after this loop each leader of the
        // party carries a status.
        TXmlNode* leaderStatus = FindOrAddChild(leaders[i], "status");
        if (static_cast<int>(i) == chosenLeader_) {
            // The chosen leader takes over the party's status. In a computer party of three
            // leaders with index 1 chosen, the leaders end as off, computer, off.
            XmlSetText(leaderStatus, status);
            // Without a vice-leader pool the id is empty and the game's reader falls back.
            leaderStatus->AddAttribute("vice_leader_id",
                                       viceLeaderNode_ ? XmlText(viceLeaderNode_->FindAttribute("id")) : std::string());
        } else {
            // Also clears an earlier choice, as when the player went back to this party and
            // confirmed a different leader.
            XmlSetText(leaderStatus, "off");
        }
    }
    const std::vector<TXmlNode*> all = parties();
    ++currentParty_;
    // Parties that are off are passed over. With human, off, computer the index goes from 0 to 2,
    // and the next confirmation takes it to 3, the list's size, which ends the walk.
    while (currentParty_ < static_cast<int>(all.size()) && PartyStatus(all[static_cast<std::size_t>(currentParty_)]) == "off") {
        ++currentParty_;
    }
    if (currentParty_ >= static_cast<int>(all.size())) {
        finish(TSelectionResult::Chosen);
        return;
    }
    showCurrentParty();
    restartTyping();
}

// Moves to the playing party before this one and writes nothing. What was confirmed earlier stays
// in the document, but the screen starts again from that party's first leader.
void TselectPlayerForm::backButtonClick()
{
    blurbTimer_.SetEnabled(false);
    const std::vector<TXmlNode*> all = parties();
    --currentParty_;
    while (currentParty_ >= 0 && PartyStatus(all[static_cast<std::size_t>(currentParty_)]) == "off") --currentParty_;
    // No playing party comes before this one, so the step back leaves the dialog altogether.
    if (currentParty_ < 0) {
        finish(TSelectionResult::WentBack);
        return;
    }
    showCurrentParty();
    restartTyping();
}

void TselectPlayerForm::ChangeLeaderButtonClick()
{
    TStringList names;
    // The names are added in the order of PartyLeaders, so the chosen row can serve directly as
    // chosenLeader_.
    for (TXmlNode* leader : PartyLeaders(party())) {
        names.Add(ChildText(leader, "firstname") + " " + ChildText(leader, "lastname"));
    }
    const TListChoice choice = ChooseFromList("Select Player", "Select player for party:", names, true, this);
    // Cancelling or picking the leader already shown changes nothing, and the typed description
    // goes on undisturbed.
    if (!choice.Chosen() || choice.index == chosenLeader_ || choice.index >= names.Count()) return;
    chosenLeader_ = choice.index;
    showPartyAndLeader();
    blurbTimer_.SetEnabled(false);
    restartTyping();
}

// Swaps the panels without touching blurbCount_ or the timer, so the description keeps its
// progress.
void TselectPlayerForm::ToggleButtonClick()
{
    informationMode_ = !informationMode_;
    switchPanels();
    showPartyAndLeader();
    ShowChanges();
}

void TselectPlayerForm::switchPanels()
{
    for (const TPanelRow& row : panelRows) {
        // A row is on when its flag and the mode agree: attribute rows while informationMode_ is
        // true, the others while it is false.
        SwitchControl(row.label, row.attributes == informationMode_);
        SwitchControl(row.button, row.attributes == informationMode_);
    }
    // Funds have no row in the table of panels and are switched here together with the leader's
    // attributes.
    SwitchControl(fundsLabel, informationMode_);
    SwitchControl(fundsButton, informationMode_);
}

void TselectPlayerForm::blurbTimerTimer()
{
    // The count is how far the description has been typed; DrawContent hands it to the text
    // drawing at the redraw that follows.
    ++blurbCount_;
    DrawBackBuffer();
}

// Types the description from its start. The count goes back to 0 before the redraw, as the screen
// would otherwise flash the old progress for one drawing, and the timer is enabled again because
// it may have stopped at the end of the last text.
void TselectPlayerForm::restartTyping()
{
    blurbCount_ = 0;
    ShowChanges();
    blurbTimer_.SetEnabled(true);
}


void TselectPlayerForm::FormKeyPress(char& key)
{
    // The space bar does the same as the "Next." button, including the writing into the document.
    if (key == ' ') okButtonClick();
}

void TselectPlayerForm::DrawContent(TCanvas& canvas)
{
    // The timer is passed along with the count so that the drawing can stop it when the text is
    // complete.
    DrawLabelText(canvas, LabelOf(blurbLabel), blurbCount_, &blurbTimer_);
    for (const TPanelRow& row : panelRows) {
        const TLabel& label = LabelOf(row.label);
        // ShowHint set marks a control that is switched off, the same test as in IsSwitchedOn.
        // Without this line the hidden panel's meters would be painted over the shown ones, as
        // both use the same places.
        if (label.ShowHint) continue;
        // The meter sits five pixels below its label. The last argument is true for corruption
        // alone, which sets that meter apart from the strengths.
        DrawLevelMeter(BackBufferBitmap(), label.Left, label.Top + label.Height + 5, levels_[row.label],
                       row.label == CorruptionLabel);
    }
}
