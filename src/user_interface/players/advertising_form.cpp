/** @file The advertising screen: its table of controls, the ad slots, the info panel and the new-ad panel. */
#include "user_interface/players/advertising_form.h"

#include <algorithm>
#include <iterator>

#include "data/activities/ad_box.h"
#include "data/activities/ad_types.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "engine/ad_work.h"
#include "helpers/edition.h"
#include "helpers/messages.h"
#include "helpers/money.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "platform/sinks.h"
#include "platform/string_list.h"
#include "user_interface/kit/canvas_texts.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/screen_opener.h"
#include "user_interface/kit/sound_files.h"
#include "user_interface/kit/text_fitting.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/kit/work_notices.h"

namespace {

using K = TControlKind;
using F = TadvertisingForm;

/** The maximum number of turns of an ad kind that may run without a limit. */
constexpr int UnlimitedAdRuns = -1;

// Each row gives a control's id, kind, name, left, top, width and height, then a picture name and
// a hint, which the buttons fill in. Labels have zero width and height. The methods below reach
// controls by arithmetic on ids, such as adShape0 + 2 or runHaltButton0 + 3 * slot, and by loops
// from one id to another, so a control added inside such a run shifts those sums.
const TControlRow controlTable[] = {
    // The picture reaches down past the fourth ad slot, which ends at 458.
    {F::backgroundImage, K::Backdrop, "backgroundImage", 21, 38, 745, 425, nullptr, nullptr, 0},
    {F::Shape5, K::Shape, "Shape5", 34, 48, 495, 173, nullptr, nullptr, 0},
    {F::adShape0 + 0, K::Shape, "adShape0", 34, 224, 725, 57, nullptr, nullptr, 0},
    {F::adShape0 + 1, K::Shape, "adShape1", 34, 283, 725, 57, nullptr, nullptr, 0},
    {F::adShape0 + 2, K::Shape, "adShape2", 34, 342, 725, 57, nullptr, nullptr, 0},
    {F::adShape0 + 3, K::Shape, "adShape3", 34, 401, 725, 57, nullptr, nullptr, 0},
    {F::ViewAdsShape, K::Shape, "ViewAdsShape", 714, 208, 45, 16, nullptr, nullptr, 0},
    {F::adStatusLabel0 + 0, K::Label, "adStatusLabel0", 180, 229, 0, 0, nullptr, nullptr, 0},
    {F::adStatusLabel0 + 1, K::Label, "adStatusLabel1", 180, 289, 0, 0, nullptr, nullptr, 0},
    {F::adStatusLabel0 + 2, K::Label, "adStatusLabel2", 180, 347, 0, 0, nullptr, nullptr, 0},
    {F::adStatusLabel0 + 3, K::Label, "adStatusLabel3", 180, 407, 0, 0, nullptr, nullptr, 0},
    {F::SuccessLabel0 + 0, K::Label, "SuccessLabel0", 180, 245, 0, 0, nullptr, nullptr, 0},
    {F::SuccessLabel0 + 1, K::Label, "SuccessLabel1", 180, 305, 0, 0, nullptr, nullptr, 0},
    {F::SuccessLabel0 + 2, K::Label, "SuccessLabel2", 180, 363, 0, 0, nullptr, nullptr, 0},
    {F::SuccessLabel0 + 3, K::Label, "SuccessLabel3", 180, 423, 0, 0, nullptr, nullptr, 0},
    {F::broadcastBudgetLabel0 + 0, K::Label, "broadcastBudgetLabel0", 180, 261, 0, 0, nullptr, nullptr, 0},
    {F::broadcastBudgetLabel0 + 1, K::Label, "broadcastBudgetLabel1", 180, 321, 0, 0, nullptr, nullptr, 0},
    {F::broadcastBudgetLabel0 + 2, K::Label, "broadcastBudgetLabel2", 180, 379, 0, 0, nullptr, nullptr, 0},
    {F::broadcastBudgetLabel0 + 3, K::Label, "broadcastBudgetLabel3", 180, 439, 0, 0, nullptr, nullptr, 0},
    {F::powerLabel0 + 0, K::Label, "powerLabel0", 276, 245, 0, 0, nullptr, nullptr, 0},
    {F::powerLabel0 + 1, K::Label, "powerLabel1", 276, 305, 0, 0, nullptr, nullptr, 0},
    {F::powerLabel0 + 2, K::Label, "powerLabel2", 276, 363, 0, 0, nullptr, nullptr, 0},
    {F::powerLabel0 + 3, K::Label, "powerLabel3", 276, 423, 0, 0, nullptr, nullptr, 0},
    {F::issuePersonLabel0 + 0, K::Label, "issuePersonLabel0", 372, 229, 0, 0, nullptr, nullptr, 0},
    {F::issuePersonLabel0 + 1, K::Label, "issuePersonLabel1", 372, 289, 0, 0, nullptr, nullptr, 0},
    {F::issuePersonLabel0 + 2, K::Label, "issuePersonLabel2", 372, 347, 0, 0, nullptr, nullptr, 0},
    {F::issuePersonLabel0 + 3, K::Label, "issuePersonLabel3", 372, 407, 0, 0, nullptr, nullptr, 0},
    {F::adType0 + 0, K::Label, "adType0", 460, 245, 0, 0, nullptr, nullptr, 0},
    {F::adType0 + 1, K::Label, "adType1", 460, 305, 0, 0, nullptr, nullptr, 0},
    {F::adType0 + 2, K::Label, "adType2", 460, 363, 0, 0, nullptr, nullptr, 0},
    {F::adType0 + 3, K::Label, "adType3", 460, 423, 0, 0, nullptr, nullptr, 0},
    {F::LocalizationLabel0 + 0, K::Label, "LocalizationLabel0", 460, 261, 0, 0, nullptr, nullptr, 0},
    {F::LocalizationLabel0 + 1, K::Label, "LocalizationLabel1", 460, 321, 0, 0, nullptr, nullptr, 0},
    {F::LocalizationLabel0 + 2, K::Label, "LocalizationLabel2", 460, 379, 0, 0, nullptr, nullptr, 0},
    {F::LocalizationLabel0 + 3, K::Label, "LocalizationLabel3", 460, 439, 0, 0, nullptr, nullptr, 0},
    {F::issueImage0 + 0, K::Image, "issueImage0", 364, 245, 32, 32, nullptr, nullptr, 0},
    {F::issueImage0 + 1, K::Image, "issueImage1", 364, 305, 32, 32, nullptr, nullptr, 0},
    {F::issueImage0 + 2, K::Image, "issueImage2", 364, 363, 32, 32, nullptr, nullptr, 0},
    {F::issueImage0 + 3, K::Image, "issueImage3", 364, 423, 32, 32, nullptr, nullptr, 0},
    {F::personImage0 + 0, K::Image, "personImage0", 404, 245, 32, 32, nullptr, nullptr, 0},
    {F::personImage0 + 1, K::Image, "personImage1", 404, 305, 32, 32, nullptr, nullptr, 0},
    {F::personImage0 + 2, K::Image, "personImage2", 404, 363, 32, 32, nullptr, nullptr, 0},
    {F::personImage0 + 3, K::Image, "personImage3", 404, 423, 32, 32, nullptr, nullptr, 0},
    {F::PUNameLabel, K::Label, "PUNameLabel", 543, 58, 0, 0, nullptr, nullptr, 0},
    {F::adInfoLabel, K::Label, "adInfoLabel", 542, 99, 0, 0, nullptr, nullptr, 0},
    {F::adInfoProductionCostLabel, K::Label, "adInfoProductionCostLabel", 542, 115, 0, 0, nullptr, nullptr, 0},
    {F::adInfoRunningCostPerPersonLabel, K::Label, "adInfoRunningCostPerPersonLabel", 542, 131, 0, 0, nullptr, nullptr, 0},
    {F::adInfoPowerSelectedPerRunningCostLabel, K::Label, "adInfoPowerSelectedPerRunningCostLabel", 542, 147, 0, 0, nullptr, nullptr, 0},
    {F::adInfoPowerPerRunningCostLabel, K::Label, "adInfoPowerPerRunningCostLabel", 542, 163, 0, 0, nullptr, nullptr, 0},
    {F::adBlurbLabel, K::Text, "adBlurbLabel", 543, 99, 208, 82, nullptr, nullptr, 0},
    {F::helpLabel, K::Label, "helpLabel", 24, 470, 0, 0, nullptr, nullptr, 0},
    {F::daysToMakeLabel0, K::Label, "daysToMakeLabel0", 142, 61, 0, 0, nullptr, nullptr, 0},
    {F::adProducingTypeLabel, K::Label, "adProducingTypeLabel", 95, 99, 0, 0, nullptr, nullptr, 0},
    {F::productionBudgetLabel0, K::Label, "productionBudgetLabel0", 95, 138, 0, 0, nullptr, nullptr, 0},
    {F::PowerLabel, K::Label, "PowerLabel", 95, 177, 0, 0, nullptr, nullptr, 0},
    {F::ChanceHighlySuccessfulLabel, K::Label, "ChanceHighlySuccessfulLabel", 95, 204, 0, 0, nullptr, nullptr, 0},
    {F::NewIssueFocusLabel, K::Label, "NewIssueFocusLabel", 404, 61, 0, 0, nullptr, nullptr, 0},
    {F::NewPlayerFocusLabel, K::Label, "NewPlayerFocusLabel", 404, 99, 0, 0, nullptr, nullptr, 0},
    {F::AddInsightLabel, K::Label, "AddInsightLabel", 360, 138, 0, 0, nullptr, nullptr, 0},
    {F::NewPULabel, K::Label, "NewPULabel", 360, 177, 0, 0, nullptr, nullptr, 0},
    {F::newAdIssueImage, K::Image, "newAdIssueImage", 360, 53, 32, 32, nullptr, nullptr, 0},
    {F::newAdPlayerImage, K::Image, "newAdPlayerImage", 360, 91, 32, 32, nullptr, nullptr, 0},
    {F::newAdButton, K::Button, "newAdButton", 48, 53, 32, 32, "radar_disk_active", "Create an ad or delete the ad being created.", 0},
    {F::changeBudgetButton, K::Button, "changeBudgetButton", 48, 130, 32, 32, "pressing", "Change the budget of the ad, affects quality and time to make.", 0},
    {F::runHaltButton0, K::Button, "runHaltButton0", 48, 236, 32, 32, "checkmark", "Run ad.", 0},
    {F::whereButton0, K::Button, "whereButton0", 86, 236, 32, 32, "globe", "View where the ad is running.", 0},
    {F::deleteButton0, K::Button, "deleteButton0", 714, 236, 32, 32, "exit", "Delete ad.", 0},
    {F::runHaltButton1, K::Button, "runHaltButton1", 48, 296, 32, 32, "checkmark", "Run ad.", 0},
    {F::whereButton1, K::Button, "whereButton1", 86, 296, 32, 32, "globe", "View where the ad is running.", 0},
    {F::deleteButton1, K::Button, "deleteButton1", 714, 296, 32, 32, "exit", "Delete ad.", 0},
    {F::runHaltButton2, K::Button, "runHaltButton2", 48, 354, 32, 32, "checkmark", "Run ad.", 0},
    {F::whereButton2, K::Button, "whereButton2", 86, 354, 32, 32, "globe", "View where the ad is running.", 0},
    {F::deleteButton2, K::Button, "deleteButton2", 714, 354, 32, 32, "exit", "Delete ad.", 0},
    {F::runHaltButton3, K::Button, "runHaltButton3", 48, 414, 32, 32, "checkmark", "Run ad.", 0},
    {F::whereButton3, K::Button, "whereButton3", 86, 414, 32, 32, "globe", "View where the ad is running.", 0},
    {F::deleteButton3, K::Button, "deleteButton3", 714, 414, 32, 32, "exit", "Delete ad.", 0},
    {F::changeAdTypeButton, K::Button, "changeAdTypeButton", 48, 91, 32, 32, "pressing", "Change the ad being made to another ad type.", 0},
    {F::AdUpButton, K::Button, "AdUpButton", 716, 212, 20, 10, "up-arrow", "View previous group of ads.", 0},
    {F::AdDownButton, K::Button, "AdDownButton", 739, 212, 20, 10, "down-arrow", "View next group of ads.", 0},
    {F::createNowButton, K::Button, "createNowButton", 95, 53, 32, 32, "checkmark", "Start creating this ad.", 0},
    {F::adInfoButton0, K::Button, "adInfoButton0", 124, 236, 32, 32, "info", "View more ad info.", 0},
    {F::adInfoButton1, K::Button, "adInfoButton1", 124, 296, 32, 32, "info", "View more ad info.", 0},
    {F::adInfoButton2, K::Button, "adInfoButton2", 124, 354, 32, 32, "info", "View more ad info.", 0},
    {F::adInfoButton3, K::Button, "adInfoButton3", 124, 414, 32, 32, "info", "View more ad info.", 0},
    {F::ChangeIssueButton, K::Button, "ChangeIssueButton", 313, 53, 32, 32, "pressing", "Change issue.", 0},
    {F::ChangePlayerButton, K::Button, "ChangePlayerButton", 313, 91, 32, 32, "pressing", "Change player.", 0},
    {F::ChangePUButton, K::Button, "ChangePUButton", 714, 53, 32, 32, "globe_arrows", "Change political unit viewing.", 0},
    {F::InsightButton, K::Button, "InsightButton", 313, 130, 32, 32, "lightbulb_lit", "Click to use Insight with this ad.", 0},
    {F::ChangeAdButton, K::Button, "ChangeAdButton", 676, 53, 32, 32, "globe_arrows", "Change ads viewing.", 0},
    {F::DoneButton, K::Button, "DoneButton", 748, 8, 24, 24, "exit_24x24", "Close.", 0},
    {F::PowerButton, K::Button, "PowerButton", 48, 169, 32, 32, "pressing", "View Power.", 0},
    {F::HaltButton0, K::Button, "HaltButton0", 676, 236, 32, 32, "hand_stop", "Halt ad.", 0},
    {F::HaltButton1, K::Button, "HaltButton1", 676, 296, 32, 32, "hand_stop", "Halt ad.", 0},
    {F::HaltButton2, K::Button, "HaltButton2", 676, 354, 32, 32, "hand_stop", "Halt ad.", 0},
    {F::HaltButton3, K::Button, "HaltButton3", 676, 414, 32, 32, "hand_stop", "Halt ad.", 0},
};
// Checks the number of rows against the number of ids, so a forgotten or surplus row stops the
// build. It does not notice one id listed twice while another is left out.
static_assert(std::size(controlTable) == F::ControlCount);

// Colours are written with blue in the high byte, then green, then red: 0xFF0000 is blue and
// 0x0000FF is red. PanelGreen is therefore full green with 0x40 of blue and no red.
constexpr TColor White = 0xFFFFFF;
constexpr TColor Red = 0x0000FF;
constexpr TColor PanelGreen = 0x40FF00;
constexpr TColor Blue = 0xFF0000;

// The folder depends on the edition's language, so each language has its own set of button
// pictures. The result ends in a slash, ready for a picture name from the table to be appended.
std::string ButtonFolder()
{
    return ProgramFilePath(std::string("graphics/general/") + edition::Language + "/advertising/");
}

// Gives an empty string when there is no player or the player has no candidate, so captions can be
// built from the result without a check of their own.
std::string LastName(const TPlayer* player)
{
    return player && player->candidate ? player->candidate->lastname : std::string();
}

// Prefers the entry in the game's own list with the same id and falls back on the type object the
// ad points to, as when the game has no list or the id is not in it. An ad without a type gives an
// empty name.
std::string TypeName(const TGameXml& game, const TAdCampaign& ad)
{
    const TAdType* type = ad.adType && game.adTypes ? game.adTypes->FindById(ad.adType->id) : nullptr;
    if (!type) type = ad.adType;
    return type ? type->name : std::string();
}

/** The slot's controls of one kind: the first id of the kind plus the slot. */
int SlotId(int first, int slot) { return first + slot; }

// One row per kind of button and one column per slot. The run, where and delete buttons have ids
// that alternate within a slot (a step of 3 from slot to slot), while the info and halt buttons
// run on by 1. This table lets the loops over a slot's buttons ignore that difference.
constexpr int SlotButtons[][TadvertisingForm::SlotCount] = {
    {F::runHaltButton0, F::runHaltButton1, F::runHaltButton2, F::runHaltButton3},
    {F::whereButton0, F::whereButton1, F::whereButton2, F::whereButton3},
    {F::deleteButton0, F::deleteButton1, F::deleteButton2, F::deleteButton3},
    {F::adInfoButton0, F::adInfoButton1, F::adInfoButton2, F::adInfoButton3},
    {F::HaltButton0, F::HaltButton1, F::HaltButton2, F::HaltButton3},
};

}  // namespace

// Builds the controls, their fixed look and their handlers, none of which depend on a game. What
// the game decides is filled in later by ReadScreen, so the members for the game and the player
// are not used here.
TadvertisingForm::TadvertisingForm(QWidget* owner, TMainScreenState& state, TScreenOpener& opener)
    : TScreenForm(owner, 792, 500), state_(state), opener_(opener)
{
    Color = 0x400000;
    Title = "Advertisements";
    doneImage.ShowHint = true;  // the screen's own DoneButton closes it
    // Must come before the lines below, since LabelOf, ShapeOf and Control look up the controls
    // that this call creates. White set here is the starting text colour, and the lines after it
    // override it for single labels.
    BuildControls(controlTable, std::size(controlTable), ButtonFolder(), 137, 32, true,
                  TTextStyle{"MS Sans Serif", 8, White});
    for (int id : {daysToMakeLabel0, adProducingTypeLabel, productionBudgetLabel0, PowerLabel,
                   ChanceHighlySuccessfulLabel, NewIssueFocusLabel, NewPlayerFocusLabel, AddInsightLabel, NewPULabel})
        LabelOf(id).Font.Color = PanelGreen;
    TLabel& blurb = LabelOf(adBlurbLabel);
    blurb.Font.Name = "Arial";
    blurb.Font.SetSize(8);
    blurb.Font.Color = White;
    LabelOf(helpLabel).Font.Name = "Arial";
    LabelOf(helpLabel).Font.Color = 0x80FF80;
    // Button hints appear in the help label at the bottom of the screen, so that label gets no
    // caption from UpdateTexts.
    hintLabel = &LabelOf(helpLabel);
    KitGraphics().PlaceBottomLabel(LabelOf(helpLabel), *this, 0);
    // Set again after PlaceBottomLabel, so the label keeps this green whatever that call does to
    // its font.
    LabelOf(helpLabel).Font.Color = 0x80FF80;
    KitGraphics().PlaceDoneButton(Control(DoneButton), *this, 0);
    LabelOf(adInfoLabel).SetCaption("Ad Info");
    // Relies on the shape ids being consecutive: Shape5, the four slot frames, then ViewAdsShape.
    // A clear brush leaves only the blue outline, so the background picture stays visible inside
    // the frames.
    for (int id = Shape5; id <= ViewAdsShape; ++id) {
        ShapeOf(id).Pen.Color = Blue;
        ShapeOf(id).Brush.Style = TBrushStyle::Clear;
    }
    for (int slot = 0; slot < SlotCount; ++slot) {
        // The ids of run, where and delete alternate, hence the factor 3: for slot 2 this is
        // runHaltButton0 + 6, which is runHaltButton2. The info and halt buttons are consecutive
        // and take the plain slot. Each lambda copies its slot number, so the handler keeps it
        // after the loop has moved on.
        Control(runHaltButton0 + 3 * slot).OnClick = [this, slot] { runningLabel0Click(slot); };
        Control(whereButton0 + 3 * slot).OnClick = [this, slot] { whereAdBroadcastLabel0Click(slot); };
        Control(deleteButton0 + 3 * slot).OnClick = [this, slot] { deleteLabel0Click(slot); };
        Control(adInfoButton0 + slot).OnClick = [this, slot] { adInfoButtonClick(slot); };
        Control(HaltButton0 + slot).OnClick = [this, slot] { HaltButton0Click(slot); };
        for (const auto& kind : SlotButtons) Control(kind[slot]).Tag = slot;
    }
    // The buttons that belong to no slot share one signature without arguments, so a table of id
    // and member pointer is enough to connect them. A new button of this sort needs a row here as
    // well as one in controlTable.
    const std::pair<int, void (TadvertisingForm::*)()> handlers[] = {
        {AdUpButton, &F::AdUpButtonClick},
        {AdDownButton, &F::AdDownButtonClick},
        {ChangePUButton, &F::ChangePUButtonClick},
        {ChangeAdButton, &F::ChangeAdButtonClick},
        {DoneButton, &F::DoneButtonClick},
        {newAdButton, &F::newAdButtonClick},
        {createNowButton, &F::createNowButtonClick},
        {changeBudgetButton, &F::changeBudgetButtonClick},
        {changeAdTypeButton, &F::changeAdTypeButtonClick},
        {ChangeIssueButton, &F::ChangeIssueButtonClick},
        {ChangePlayerButton, &F::ChangePlayerButtonClick},
        {InsightButton, &F::InsightButtonClick},
        {PowerButton, &F::PowerButtonClick},
    };
    // The member pointer is captured by value because the handlers array is gone once the
    // constructor returns, while the lambdas live on in the buttons.
    for (const auto& [id, handler] : handlers) Control(id).OnClick = [this, handler] { (this->*handler)(); };
}

// DoneButtonClick and createNowButtonClick clear designedAd_ after ending a design, so this does
// not end the same design a second time.
TadvertisingForm::~TadvertisingForm()
{
    // However the window closes, a design goes into production as any other ad.
    if (designedAd_) EndAdDesign(*designedAd_);
}

// Takes the game and player from the shared screen state and starts with no design, the first page
// and an empty info panel. The order matters: CollectShownAds needs the player and the viewed
// unit, and UpdateTexts needs the finished list.
void TadvertisingForm::ReadScreen()
{
    game_ = state_.game;
    player_ = game_ ? game_->currentPlayer : nullptr;
    TImage& background = ImageOf(backgroundImage);
    background.Picture = LoadPictureOrBlank(state_.graphicsFolder + "ads.bmp", background.Width, background.Height);
    // A unit that is already set is kept, so the screen can be opened on a given region. Without
    // one it shows the root unit.
    if (!viewedUnit && game_) viewedUnit = game_->root.get();
    designedAd_ = nullptr;
    firstAd_ = 0;
    // infoSlot_ has three kinds of value: 0 and up is the slot whose costs are shown, -1 is an
    // empty panel, and -2 shows the description of the designed ad's type.
    infoSlot_ = -1;
    CollectShownAds();
    UpdateTexts();
}

// Rebuilds the list for the viewed unit from nothing, so it has to be called again after the unit
// changes or a design becomes an ordinary ad. Without a game, a player or a box of ads the list
// stays empty.
void TadvertisingForm::CollectShownAds()
{
    shownAds_.clear();
    // The leading :: picks the free function from the engine. Without it the name would mean this
    // method, which takes no arguments.
    if (game_ && player_ && player_->adCampaigns)
        shownAds_ = ::CollectShownAds(*game_, *player_->adCampaigns, viewedUnit);
}

// The one way from a slot on screen to an ad. With firstAd_ at 4, slot 1 gives the ad at index 5.
// The result is null for a slot past the end of the list and for an ad still in design, so callers
// must check it before use.
TAdCampaign* TadvertisingForm::SlotAd(int slot) const
{
    const int index = firstAd_ + slot;
    if (slot < 0 || slot >= SlotCount || index < 0 || index >= static_cast<int>(shownAds_.size())) return nullptr;
    TAdCampaign* ad = shownAds_[static_cast<std::size_t>(index)];
    return ad->inDesign ? nullptr : ad;
}

// The handlers call this after changing something. Captions and switches are brought up to date
// first, so the base class works with the new state and not the previous one.
void TadvertisingForm::ShowChanges()
{
    UpdateTexts();
    TScreenForm::ShowChanges();
}

void TadvertisingForm::UpdateTexts()
{
    TLabel& name = LabelOf(PUNameLabel);
    // The unit's name is cut to 126 pixels with the label's own font, as the change buttons stand
    // at the right of the same panel and a long name would run beneath them.
    name.SetCaption(TruncateTextToWidth(UnitDisplayName(viewedUnit), " ...", 126, name.Font.Name, name.Font.Size));
    UpdatePaging();
    ShowNewAdPanel();
    // Clears the text labels of the four slots, from the status to the localization labels, which
    // have consecutive ids ending just before issueImage0. ShowAdSlots skips an empty slot without
    // touching its labels, so old text would stay there otherwise. The colour is reset too,
    // because a backfired ad turns its result label red.
    for (int id = adStatusLabel0; id < issueImage0; ++id) {
        LabelOf(id).SetCaption("");
        LabelOf(id).Font.Color = White;
    }
    ShowAdSlots();
    ShowAdCosts();
}

void TadvertisingForm::UpdatePaging()
{
    // A design in the list is never shown in a slot, so only the others are paged through.
    const auto n = static_cast<int>(
        std::count_if(shownAds_.begin(), shownAds_.end(), [](const TAdCampaign* ad) { return !ad->inDesign; }));
    // With 6 ads in the list, the first page has firstAd_ 0: 0 + 4 < 6 turns the down arrow on. On
    // the next page firstAd_ is 4, and 4 + 4 < 6 fails, so only the up arrow is on.
    SwitchControl(AdUpButton, firstAd_ != 0);
    SwitchControl(AdDownButton, firstAd_ + SlotCount < n);
    // Reads back the two switches just set, so it has to follow them. The frame around the arrows
    // disappears when neither arrow is on.
    SwitchControl(ViewAdsShape, IsOn(AdUpButton) || IsOn(AdDownButton));
}

// Blanks the panel's captions first and fills them again only when a design exists. That way the
// early return leaves an empty panel, with nothing left over from a design that has just been
// ended or dropped.
void TadvertisingForm::ShowNewAdPanel()
{
    const int panelLabels[] = {NewIssueFocusLabel, NewPlayerFocusLabel, PowerLabel, daysToMakeLabel0,
                               productionBudgetLabel0, ChanceHighlySuccessfulLabel, AddInsightLabel, NewPULabel,
                               adProducingTypeLabel};
    for (int id : panelLabels) LabelOf(id).SetCaption("");
    TAdCampaign* ad = designedAd_;
    const bool designing = ad != nullptr;
    // With a single ad type there is nothing to choose, so the button for changing it stays off
    // and the type's name is left out of the panel.
    const bool severalTypes = game_ && game_->adTypes && game_->adTypes->Count() > 1;
    for (int id : {changeBudgetButton, ChangeIssueButton, ChangePlayerButton, InsightButton, createNowButton,
                   PowerButton, newAdIssueImage, newAdPlayerImage})
        SwitchControl(id, designing);
    SwitchControl(changeAdTypeButton, designing && severalTypes);
    if (!ad || !game_ || !player_) return;
    LabelOf(NewIssueFocusLabel).SetCaption(ad->issue ? ad->issue->name : std::string());
    // An ad aimed at someone other than the current player is an attack. This adds "Attacking"
    // before the name and the backfire chance to the odds line further down.
    const bool attack = ad->focusPlayer != player_;
    LabelOf(NewPlayerFocusLabel).SetCaption((attack ? "Attacking " : "") + LastName(ad->focusPlayer));
    LabelOf(PowerLabel).SetCaption("Power: " + IntToStr(ad->GetPower(player_, viewedUnit)));
    LabelOf(daysToMakeLabel0).SetCaption("Turns to create: " + IntToStr(ad->productionCountdown));
    LabelOf(productionBudgetLabel0)
        .SetCaption("Production budget: " + MoneyText(game_->settings.currencySymbol, ad->budget));
    const int strength = ad->strengthChanceBonus;
    // Gives the ad's own chance, the bonus from the player's ad strength and the total, for
    // example "20% + 5% (... Ads Strength) = 25%". The total comes from GetHighlySuccessfulChance
    // and is not added up here, so any rule applied there shows in the last number.
    std::string odds = "Chance highly successful: " + IntToStr(ad->GetAdsOwnHighlySuccessfulChance()) + "% + " +
                       IntToStr(strength) + "% (" +
                       LastName(player_) + " Ads Strength) = " + IntToStr(ad->GetHighlySuccessfulChance()) + "%";
    if (attack) odds += ", Backfire " + IntToStr(ad->attack_backfire_chance) + "%";
    LabelOf(ChanceHighlySuccessfulLabel).SetCaption(odds);
    // Once the design uses an insight, the label says so in place of the number still available.
    LabelOf(AddInsightLabel)
        .SetCaption(ad->usesBreakthrough ? std::string("Using Insight")
                                         : "Insights Available: " + IntToStr(AdInsightsAvailable(*player_, *ad)));
    TLabel& place = LabelOf(NewPULabel);
    // The prefix is part of the text being measured, so "Localized to: " and the unit's name share
    // the 160 pixels.
    place.SetCaption(
        TruncateTextToWidth("Localized to: " + UnitDisplayName(ad->focusUnit), "...", 160, place.Font.Name, place.Font.Size));
    if (severalTypes) LabelOf(adProducingTypeLabel).SetCaption(TypeName(*game_, *ad));
}

void TadvertisingForm::ShowAdSlots()
{
    TPoliticalUnit* root = game_ ? game_->root.get() : nullptr;
    const bool severalTypes = game_ && game_->adTypes && game_->adTypes->Count() > 1;
    for (int slot = 0; slot < SlotCount; ++slot) {
        TAdCampaign* ad = SlotAd(slot);
        // An empty slot has its buttons and both pictures turned off before the loop moves on.
        // DrawContent later checks the issue picture's switch, so this also decides whether the
        // slot's icons are painted.
        for (const auto& kind : SlotButtons) SwitchControl(kind[slot], ad != nullptr);
        SwitchControl(SlotId(issueImage0, slot), ad != nullptr);
        SwitchControl(SlotId(personImage0, slot), ad != nullptr);
        if (!ad || !game_ || !player_) continue;
        std::string about = game_->GetAttackingText(ad->focusPlayer, ad->issue ? ad->issue->name : std::string());
        if (AdInTheme(*player_, *ad)) about += " - In Theme";
        if (severalTypes) about += " - " + TypeName(*game_, *ad);
        LabelOf(SlotId(issuePersonLabel0, slot)).SetCaption(about);
        // Power and broadcast budget are shown once the countdown has fallen below 1. Until then
        // those two labels keep the blank set by UpdateTexts.
        const bool made = ad->productionCountdown < 1;
        if (made) {
            // Power is worked out for the viewed unit. When that is the root, the figure stands
            // for the whole map and is marked "approx.".
            LabelOf(SlotId(powerLabel0, slot))
                .SetCaption("Power: " + IntToStr(ad->GetPower(player_, viewedUnit)) +
                            (viewedUnit == root ? " approx." : ""));
            LabelOf(SlotId(broadcastBudgetLabel0, slot))
                .SetCaption("Broadcast budget: " + MoneyText(game_->settings.currencySymbol, ad->GetTotalCost()) +
                            " / turn");
        }
        // The outcome is shown only for a countdown of exactly 0. A countdown below 0 still counts
        // as made above, but leaves this label blank.
        if (ad->productionCountdown == 0) {
            TLabel& result = LabelOf(SlotId(SuccessLabel0, slot));
            result.SetCaption(ad->state == TAdOutcome::HighlySuccessful ? "Highly Successful"
                              : ad->state == TAdOutcome::Backfired      ? "Backfired"
                                                                        : "Successful");
            result.Font.Color = ad->state == TAdOutcome::Backfired ? Red : White;
        }
        std::string status;
        // Counts where the ad is running as seen from the viewed unit. It is used when the ad does
        // not run in the viewed unit itself, as when the root is on show and the ad runs in 3
        // regions: "Running in 3 regions".
        const int runningIn = AdRunningSeatCount(*ad, viewedUnit);
        // The first matching case wins, so the order matters. A halted ad reads "Halted" even
        // while it is still being made or has running regions, and an ad that is running never
        // reaches the test for the run limit. The last case is an ad that is made, idle and still
        // allowed to run.
        if (ad->stopped) {
            status = "Status: Halted";
        } else if (!made) {
            status = "Turns to make: " + IntToStr(ad->productionCountdown);
        } else if (ad->IsUnitRunning(viewedUnit)) {
            // An ad without a limit has no count of turns to run against.
            status = "Running (turn " + IntToStr(ad->GetUnitRuns(viewedUnit) + 1) +
                     (ad->max_turns_can_run == UnlimitedAdRuns ? std::string() : "/" + IntToStr(ad->max_turns_can_run)) +
                     ")";
        } else if (runningIn > 0) {
            status = "Running in " + IntToStr(runningIn) + " region" + (runningIn > 1 ? "s" : "");
        } else if (AdAtRunLimit(*game_, *ad, viewedUnit)) {
            status = "Run max. times in this political unit.";
        } else {
            status = "Click checkmark to left to start running.";
        }
        LabelOf(SlotId(adStatusLabel0, slot)).SetCaption(status);
        LabelOf(SlotId(adType0, slot)).SetCaption(TypeName(*game_, *ad));
        LabelOf(SlotId(LocalizationLabel0, slot)).SetCaption("Localized: " + UnitDisplayName(ad->focusUnit));
    }
}

// Shows one of two things in the same area, chosen by infoSlot_: the cost lines of the ad in a
// slot, or the description of the designed ad's type. The captions are emptied first, so a slot
// without an ad shows no old cost.
void TadvertisingForm::ShowAdCosts()
{
    // With the designed ad's type on show, its description takes the panel's place.
    const bool lines = infoSlot_ >= 0;
    for (int id = adInfoLabel; id <= adInfoPowerPerRunningCostLabel; ++id) SwitchControl(id, lines);
    for (int id = adInfoProductionCostLabel; id <= adInfoPowerPerRunningCostLabel; ++id) LabelOf(id).SetCaption("");
    if (const TAdCampaign* ad = lines ? SlotAd(infoSlot_) : nullptr; ad && game_)
        LabelOf(adInfoProductionCostLabel)
            .SetCaption("Production cost: " + MoneyText(game_->settings.currencySymbol, ad->budget));
    TLabel& blurb = LabelOf(adBlurbLabel);
    const TAdType* type = designedAd_ ? designedAd_->adType : nullptr;
    // The description needs both -2 and a design with a type. If either is absent the caption is
    // empty, and DrawContent then paints nothing.
    blurb.SetCaption(infoSlot_ == -2 && type ? type->description : std::string());
}

// Looks for the ad's issue among the game's issues by id, and uses its position there as the index
// of its picture. The icon list must therefore be in the same order as the game's issues. An issue
// beyond the last icon is not drawn.
void TadvertisingForm::DrawIssueIcon(TCanvas& canvas, const TAdCampaign& ad, int id) const
{
    const TImageList* icons = KitGraphics().iconList;
    if (!icons || !ad.issue || !game_) return;
    for (int k = 0; k < game_->GetIssueCount(); ++k)
        if (game_->GetIssue(k) && game_->GetIssue(k)->id == ad.issue->id && k < icons->Count()) icons->Draw(canvas, Control(id).Left, Control(id).Top, k);
}

// Paints straight into the form's back buffer and takes no canvas, since DrawPlayerGraphicSimple
// works on an image. The image control serves only as the position.
void TadvertisingForm::DrawPerson(const TAdCampaign& ad, int id)
{
    if (!game_ || !ad.focusPlayer) return;
    game_->DrawPlayerGraphicSimple(TPlayerGraphic::SmallPortrait, ad.focusPlayer, BackBufferBitmap().Image(),
                                   Control(id).Left, Control(id).Top, false);
}

// Paints what changes with the ads: issue icons, portraits and the type description. The issue and
// portrait controls hold no picture of their own here and just mark the place.
void TadvertisingForm::DrawContent(TCanvas& canvas)
{
    if (designedAd_) {
        DrawIssueIcon(canvas, *designedAd_, newAdIssueImage);
        DrawPerson(*designedAd_, newAdPlayerImage);
    }
    for (int slot = 0; slot < SlotCount; ++slot) {
        const TAdCampaign* ad = SlotAd(slot);
        if (!ad || !IsOn(SlotId(issueImage0, slot))) continue;
        DrawIssueIcon(canvas, *ad, SlotId(issueImage0, slot));
        DrawPerson(*ad, SlotId(personImage0, slot));
    }
    const TLabel& blurb = LabelOf(adBlurbLabel);
    if (infoSlot_ == -2 && !blurb.Caption().empty())
        DrawLabelText(canvas, blurb, static_cast<int>(blurb.Caption().size()), nullptr);
}

// ---- The slots -------------------------------------------------------------------------------

void TadvertisingForm::runningLabel0Click(int slot)
{
    TAdCampaign* ad = SlotAd(slot);
    if (!ad || !game_) return;
    // RunAd decides whether the ad can start and reports through its notices. With the result
    // ChooseRegions the player has to pick the regions, so a further screen opens after the
    // notices have been shown. The texts are refreshed last, to include what was chosen there.
    const TWorkResult<TAdRun> run = RunAd(*game_, *ad, viewedUnit);
    ShowNotices(run);
    if (run.result == TAdRun::ChooseRegions) opener_.ChooseAdRegions(this, state_, opener_, *ad);
    ShowChanges();
}

void TadvertisingForm::whereAdBroadcastLabel0Click(int slot)
{
    const TAdCampaign* ad = SlotAd(slot);
    if (!ad || !game_) return;
    TStringList names;
    for (const std::string& name : AdRunningUnitNames(*game_, *ad)) names.Add(name);
    // The list is for reading only, so its result is ignored.
    ChooseFromList("List of Political Units", "Political units where ad running:", names, false, this);
    ShowChanges();
}

void TadvertisingForm::deleteLabel0Click(int slot)
{
    TAdCampaign* ad = SlotAd(slot);
    if (!ad || !player_) return;
    if (AskYesNo(DeleteAdQuestion)) {
        DeleteAd(*player_, *ad);
        // The list keeps its own pointers, so the deleted ad has to be taken out of it as well.
        // The search compares pointers and does not look into the ad. Later ads move up by one
        // slot.
        shownAds_.erase(std::remove(shownAds_.begin(), shownAds_.end(), ad), shownAds_.end());
        // After the ads have moved up, the remembered slot may hold another ad, so the cost panel
        // is emptied. The value -2 is kept, because the designed ad is not affected by the
        // deletion.
        if (infoSlot_ >= 0) infoSlot_ = -1;
    }
    ShowChanges();
}

void TadvertisingForm::HaltButton0Click(int slot)
{
    // One button both halts and resumes. ToggleAdHalt works out which it is from the ad.
    if (TAdCampaign* ad = SlotAd(slot)) ShowNotices(ToggleAdHalt(*ad));
    ShowChanges();
}

void TadvertisingForm::adInfoButtonClick(int slot)
{
    infoSlot_ = slot;
    ShowChanges();
}

void TadvertisingForm::AdUpButtonClick()
{
    // Goes back one page but not below the first ad. The info panel is cleared because its slot
    // number would now point to a different ad.
    firstAd_ = std::max(0, firstAd_ - SlotCount);
    infoSlot_ = -1;
    ShowChanges();
}

void TadvertisingForm::AdDownButtonClick()
{
    // Has no upper limit of its own: UpdatePaging turns the arrow on only while ads remain beyond
    // this page, and SlotAd returns null past the end of the list.
    firstAd_ += SlotCount;
    infoSlot_ = -1;
    ShowChanges();
}

// Moves the screen to another unit. A design belongs to the unit it was begun in, so it goes into
// production when the unit changes, but choosing the same unit again leaves it open. Ending it
// comes before CollectShownAds, so the new list is built from its state after that.
void TadvertisingForm::ViewUnit(TPoliticalUnit* unit)
{
    if (designedAd_ && unit != viewedUnit) {
        EndAdDesign(*designedAd_);
        designedAd_ = nullptr;
    }
    viewedUnit = unit;
    CollectShownAds();
    firstAd_ = 0;
    // A design that survived, because the unit stayed the same, gets its type description back.
    // Otherwise the panel is empty.
    infoSlot_ = designedAd_ ? -2 : -1;
    buttonStates->setAllValues(0);
    ShowChanges();
}

void TadvertisingForm::ChangePUButtonClick()
{
    TPoliticalUnit* root = game_ ? game_->root.get() : nullptr;
    if (!root) return;
    // The root comes first and its sub-units follow, so list entry 0 is the root and entry k + 1
    // is sub-unit k. The names are added in the same order, which lets the chosen index be used on
    // this vector directly.
    std::vector<TPoliticalUnit*> units{root};
    for (int k = 0; k < root->GetSubUnitCount(); ++k) units.push_back(root->GetSubUnit(k));
    TStringList names;
    for (const TPoliticalUnit* unit : units) names.Add(UnitDisplayName(unit));
    const TListChoice choice = ChooseFromList("List of Political Units",
                                              "Select political unit (ads, ads being made, ads running):", names, true,
                                              this);
    if (choice.Chosen() && choice.index < static_cast<int>(units.size()))
        ViewUnit(units[static_cast<std::size_t>(choice.index)]);
}

void TadvertisingForm::ChangeAdButtonClick()
{
    // A missing player or box is treated like an empty box and gives the same message.
    const AdBox* box = player_ ? player_->adCampaigns.get() : nullptr;
    if (!box || box->Count() == 0) {
        ShowMessageForm("No ads yet. Create an ad first.");
        return;
    }
    TStringList names;
    for (int k = 0; k < box->Count(); ++k) names.Add(UnitDisplayName(box->GetAd(k)->focusUnit));
    const TListChoice choice = ChooseFromList("List of Ads", "Select ad:", names, true, this);
    // The entries are in the order of the box, so the index leads straight to the ad. The choice
    // opens the unit that ad is localized to, starting at its first page; it does not scroll to
    // the ad itself.
    if (choice.Chosen() && choice.index < box->Count()) ViewUnit(box->GetAd(choice.index)->focusUnit);
}

void TadvertisingForm::DoneButtonClick()
{
    if (designedAd_) {
        EndAdDesign(*designedAd_);
        // Cleared so that the destructor does not end the design again when the window is
        // destroyed.
        designedAd_ = nullptr;
    }
    SetModalResult(mrOk);
}

// ---- The new-ad panel ------------------------------------------------------------------------

void TadvertisingForm::newAdButtonClick()
{
    // The button has two uses: with a design open it offers to drop it, otherwise it starts a new
    // one. designedAd_ is set only by CreateAd, which is reached with a game and a player present,
    // and ReadScreen clears it whenever it loads those two. Handlers that have checked designedAd_
    // can therefore use *game_ and *player_.
    if (designedAd_) {
        if (AskYesNo("Are you sure you want to stop this ad production? (There is no cost to stop this ad "
                     "production at this point.)")) {
            // Taken out of the list first, so no pointer to the design remains there when
            // StopAdDesign removes it.
            shownAds_.erase(std::remove(shownAds_.begin(), shownAds_.end(), designedAd_), shownAds_.end());
            StopAdDesign(*player_, *designedAd_);
            designedAd_ = nullptr;
            infoSlot_ = -1;
        }
    } else if (game_ && player_) {
        // The reason for refusing is shown to the player, and an empty text means a new ad is
        // allowed.
        if (const std::string refusal = NewAdRefusal(*game_, *player_); !refusal.empty()) ShowMessageForm(refusal);
        else CreateAd();
    }
    ShowChanges();
}

void TadvertisingForm::CreateAd()
{
    // The ad is added before the player has chosen anything, so leaving this method early must
    // undo that. designedAd_ stays null while the two choices are open and is set only once the
    // design has truly begun.
    TAdCampaign* ad = AddAdDesign(*game_, *player_, viewedUnit);
    if (!ad) return;
    TPlayer* focus = opener_.PickPlayer(this, state_, opener_, "Select a player to focus ad on:");
    TIssue* issue =
        focus ? opener_.PickIssue(this, state_, opener_, "Select an issue to focus ad on:", viewedUnit, focus, true)
              : nullptr;
    // Cancelling the first choice skips the second, since the issue list depends on the chosen
    // player. Cancelling either one discards the ad added above.
    if (!focus || !issue) {
        DiscardAdDesign(*player_, *ad);
        infoSlot_ = -1;
        return;
    }
    BeginAdDesign(*game_, *player_, *ad, issue, focus);
    // An ad that still needs turns to make opens with the description of its type. One with a
    // countdown of 0 leaves the info panel empty.
    infoSlot_ = ad->productionCountdown > 0 ? -2 : -1;
    designedAd_ = ad;
    PlaySoundFile("sounds/ads.wav", sndAsync, WindowOptions().sound);
}

void TadvertisingForm::createNowButtonClick()
{
    if (!designedAd_) return;
    EndAdDesign(*designedAd_);
    designedAd_ = nullptr;
    infoSlot_ = -1;
    // Collected after the design has ended, because SlotAd hides ads in design. The ad can then
    // take its place in a slot.
    CollectShownAds();
    ShowChanges();
}

void TadvertisingForm::changeBudgetButtonClick()
{
    if (designedAd_) StepAdBudget(*designedAd_);
    ShowChanges();
}

void TadvertisingForm::changeAdTypeButtonClick()
{
    if (!designedAd_) return;
    // Steps the design on to another type rather than asking for one. The info panel then switches
    // to the description, so the player sees what the new type is.
    StepAdType(*game_, *player_, *designedAd_);
    infoSlot_ = -2;
    ShowChanges();
}

void TadvertisingForm::ChangeIssueButtonClick()
{
    if (!designedAd_) return;
    // Cancelling returns null and leaves the present issue as it is. The list is drawn up for the
    // viewed unit and the player the ad is aimed at.
    if (TIssue* issue =
            opener_.PickIssue(this, state_, opener_, "Select an issue to focus ad on:", viewedUnit,
                              designedAd_->focusPlayer, true))
        ChangeAdIssue(*game_, *player_, *designedAd_, issue);
    ShowChanges();
}

void TadvertisingForm::ChangePlayerButtonClick()
{
    if (!designedAd_) return;
    // Cancelling keeps the present focus. Choosing the current player makes the ad a positive one,
    // and choosing another makes it an attack, which ShowNewAdPanel then reflects.
    if (TPlayer* focus = opener_.PickPlayer(this, state_, opener_, "Select a player to focus ad on:"))
        ChangeAdFocus(*player_, *designedAd_, focus);
    ShowChanges();
}

void TadvertisingForm::InsightButtonClick()
{
    // The same button turns insight on and off for the design, and the notices tell the player the
    // result.
    if (designedAd_) ShowNotices(ToggleAdInsight(*game_, *player_, *designedAd_));
    ShowChanges();
}

void TadvertisingForm::PowerButtonClick()
{
    if (!designedAd_ || !game_ || !player_) return;
    TStringList lines;
    // Lists the parts that make up the power in the viewed unit, one per line with its sign.
    // Nothing is changed here, so the screen is not refreshed afterwards.
    for (const TAdPowerPart& part : AdPowerBreakdown(*game_, *player_, *designedAd_, viewedUnit))
        lines.Add(part.name + ": " + SignedNumberText(part.value));
    ChooseFromList("Ad Power", "Ad Power:", lines, false, this);
}
