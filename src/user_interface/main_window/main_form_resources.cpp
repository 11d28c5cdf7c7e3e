/** @file The main window's resources: cursors, picture buttons, labels, the scenario's pictures. */
#include <algorithm>
#include <iterator>

#include <QImage>

#include "data/entities/party.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "data/game/scenario_data.h"
#include "data/game/xml_dom.h"
#include "helpers/edition.h"
#include "helpers/messages.h"
#include "platform/files.h"
#include "platform/ui/screen.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/kit/window_shapes.h"
#include "user_interface/main_window/main_form.h"
#include "user_interface/main_window/main_panels_texts.h"

namespace {

/** One row of the button layout: picture, rectangle, whether it starts inactive, hover text. */
struct TButtonLayout {
    // Selects the slot in buttons, so the rows need not follow the order of the ids.
    TMainButtonId id;
    const char* name;
    // The name without its ending: star is loaded once with -on.bmp and once with -off.bmp.
    const char* picture;
    int left, top, width, height;
    // Stored in the control's ShowHint, where true means hidden or inactive.
    bool inactive;
    // Only the starting text: wirePanelHandlers replaces hints by control name, and
    // refreshMainScreenPanels rewrites those that depend on the game.
    const char* hint;
};

// Bottom row: the step buttons every 57 pixels from 66, the done button at 747; the leader's
// activity panel takes the same row when it opens (every 60 pixels from 66, back at 693), and
// the polling button stands after the map's view buttons. The command-point, energy and
// money icons stand beside their lines of the player box; the region flag sits in the map's
// top right corner, clear of the date.
constexpr int Row = 542;
// Step and activity buttons overlap on the bottom row, so their inactive marks decide which set is
// in use. Each cancel button lies 21 pixels left of its activity and 24 above it: Barnstorm at
// 186, 542 has its cancel button at 165, 518.
const TButtonLayout buttonLayout[] = {
    {adsButton, "adsButton", "radar_disk_active", 180, Row, 32, 32, false, "Advertising: create and run ads."},
    {platformButton, "platformButton", "memo", 636, Row, 32, 32, false, "Platform: your positions on the issues."},
    {fsButton, "fsButton", "fs", 0, 0, 32, 32, true, "Foot soldiers."},
    {optionsButton, "optionsButton", "options_24x24", 36, 5, 24, 24, false, "Game options, saving and loading."},
    {playersButton, "playersButton", "man", 465, Row, 32, 32, false, "Players: the parties, relations and spies."},
    {recapButton, "recapButton", "reading", 693, Row, 32, 32, false, "Turn summary: what happened today."},
    {fsViewingModeButton, "fsViewingModeButton", "foot-soldiers-viewing-mode", 30, 385, 32, 32, true, ""},
    {adViewingModeButton, "adViewingModeButton", "ad-viewing-mode", 66, 385, 32, 32, false, "Map: ads running."},
    {doneButton, "doneButton", "checkmark", 747, Row, 110, 32, false, "End your turn."},
    {regionalMomentumButton, "regionalMomentumButton", "chart_arrow", 579, Row, 32, 32, false,
     "Momentum: issues and momentum by region."},
    {endorsersButton, "endorsersButton", "thumbs_up", 351, Row, 32, 32, false, "Endorsers: seek endorsements."},
    {themeButton, "themeButton", "pointer", 522, Row, 32, 32, false, "Theme: the issues you campaign on."},
    {crusadersButton, "crusadersButton", "flag_crusader", 237, Row, 32, 32, false, "Build and direct your campaigners."},
    {pollingButton, "pollingButton", "polling", 246, 385, 32, 32, false, "Polling: buy private polls."},
    {spinButton, "spinButton", "spin", 408, Row, 32, 32, false, "Spin: work on today's news."},
    {researchButton, "researchButton", "chemistry_tube", 294, Row, 32, 32, false, "Research: look for scandals."},
    {closeButton, "closeButton", "exit_24x24", 756, 5, 24, 24, false, "Exit the game."},
    {lessTargetingPointsButton, "lessTargetingPointsButton", "left-arrow", 279, 392, 24, 20, false,
     "Fewer command points for targeting."},
    {moreTargetingPointsButton, "moreTargetingPointsButton", "right-arrow", 445, 392, 24, 20, false,
     "More command points for targeting."},
    {hareNiemeyerButton, "hareNiemeyerButton", "hn", 0, 0, 32, 32, true, ""},
    {percentagesUpButton, "percentagesUpButton", "up-arrow", 757, 428, 24, 14, false, "Scroll the parties up."},
    {percentagesDownButton, "percentagesDownButton", "down-arrow", 757, 506, 24, 14, false, "Scroll the parties down."},
    {targetedViewingModeButton, "targetedViewingModeButton", "target", 102, 385, 32, 32, true, ""},
    {helpButton, "helpButton", "question_mark_24x24", 8, 5, 24, 24, false, "Help."},
    {momentumViewingModeButton, "momentumViewingModeButton", "momentum-viewing-mode", 138, 385, 32, 32, false,
     "Map: momentum."},
    {ballotViewingModeButton, "ballotViewingModeButton", "ballot-viewing-mode", 174, 385, 32, 32, false,
     "Map: who is on the ballot."},
    {previousPartyButton, "previousPartyButton", "up-arrow", 757, 446, 24, 14, true, "The previous party's primaries."},
    {nextPartyButton, "nextPartyButton", "down-arrow", 757, 488, 24, 14, true, "The next party's primaries."},
    {strategyButton, "strategyButton", "picture_puzzle", 66, Row, 32, 32, false, "Strategy: target regions."},
    {PollModeButton, "PollModeButton", "primaries", 490, 385, 32, 32, true, "Primaries or general election polls."},
    {LeaderActivityButton, "LeaderActivityButton", "crown", 123, Row, 32, 32, false, "Your leader's activities."},
    {MainViewModeButton, "MainViewModeButton", "default-viewing-mode", 210, 385, 32, 32, true, ""},
    {cpIconButton, "cpIconButton", "star", 628, 76, 32, 32, false, "Command points: how they are used."},
    {moneyIconButton, "moneyIconButton", "money_big_dollar", 628, 144, 32, 32, false, "Campaign expenses."},
    {epIconButton, "epIconButton", "energy", 628, 110, 32, 32, false, "Energy points."},
    {regionFlagButton, "regionFlagButton", "flag", 451, 44, 64, 40, false, ""},
    {GraphButton, "GraphButton", "blank", 529, 187, 250, 211, false, "Switch the graph between votes and seats."},
    {SeatSwingButton, "SeatSwingButton", "info_20x20", 500, 424, 20, 20, false, "Seats that may change hands."},
    {WestmereButton, "WestmereButton", "info_20x20", 733, 428, 20, 20, true, "2PP"},
    {PrimariesCompletedButton, "PrimariesCompletedButton", "info_20x20", 733, 450, 20, 20, true, ""},
    {MomentumButton, "MomentumButton", "info_20x20", 733, 472, 20, 20, false, "MMT"},
    {ToggleLeaderViceLeaderButton, "ToggleLeaderViceLeaderButton", "crown", 66, Row, 32, 32, true, ""},
    {MoveButton, "MoveButton", "airplane", 126, Row, 32, 32, true, "Move to another region."},
    {BarnstormButton, "BarnstormButton", "community", 186, Row, 32, 32, true, "Barnstorm."},
    {PolicySpeechButton, "PolicySpeechButton", "pencil", 246, Row, 32, 32, true, "Policy speech."},
    {IssueKnowledgeButton, "IssueKnowledgeButton", "books", 306, Row, 32, 32, true, "Study the issues."},
    {DebatePrepButton, "DebatePrepButton", "talk", 366, Row, 32, 32, true, "Prepare for the debates."},
    {FundraiseButton, "FundraiseButton", "money_dollar", 426, Row, 32, 32, true, "Fundraise."},
    {RallyButton, "RallyButton", "community", 486, Row, 32, 32, true, "Rally."},
    {SpinActivityButton, "SpinActivityButton", "spin", 546, Row, 32, 32, true, "Click here to spin."},
    {BackButton, "BackButton", "checkmark", 693, Row, 32, 32, true, "Back to the campaign."},
    // Each cancel button stands at the upper left of its activity, clear of the count over the activity.
    {BarnstormCancelButton, "BarnstormCancelButton", "exit_orange_22x22", 165, Row - 24, 22, 22, true, ""},
    {PolicySpeechCancelButton, "PolicySpeechCancelButton", "exit_orange_22x22", 225, Row - 24, 22, 22, true, ""},
    {IssueKnowledgeCancelButton, "IssueKnowledgeCancelButton", "exit_orange_22x22", 285, Row - 24, 22, 22, true, ""},
    {DebatePrepCancelButton, "DebatePrepCancelButton", "exit_orange_22x22", 345, Row - 24, 22, 22, true, ""},
    {FundraiserCancelButton, "FundraiserCancelButton", "exit_orange_22x22", 405, Row - 24, 22, 22, true, ""},
    {RallyCancelButton, "RallyCancelButton", "exit_orange_22x22", 465, Row - 24, 22, 22, true, ""},
};
// Checks the number of rows but not their ids: a repeated id would still compile and leave another
// button without name, place or picture.
static_assert(std::size(buttonLayout) == MainButtonCount);

// Relative to the program's folder; ProgramFilePath completes it.
const char* const buttonFolder = "graphics/general/english/main/";

/** A scenario picture's path: found without regard to case and never outside its folder. */
std::string ScenarioFilePath(const std::string& folder, const std::string& name)
{
    // When nothing is found a path is still returned for the loader to try. A name that
    // IsSafeRelativeName refuses is cut to its last part, as pictures/flag.bmp would be to
    // flag.bmp, which keeps the result in the folder.
    if (auto found = ResolveInFolder(folder, name)) return *found;
    return PathJoin(folder, IsSafeRelativeName(name) ? name : ExtractFileName(name));
}

}  // namespace

void TmainForm::loadCursors()
{
    // Files are tied to cursor ids here; buildImageButtons later gives crClickable to every
    // picture button.
    LoadCursorFromFile(crNormal, ProgramFilePath("graphics/cursors/neon_arrow_off.cur"));
    LoadCursorFromFile(crClickable, ProgramFilePath("graphics/cursors/neon_arrow_on2.cur"));
    LoadCursorFromFile(crBusy, ProgramFilePath("graphics/cursors/to_neon.cur"));
    SetCursorId(crNormal);
}

// Fills the button slots from the layout table and loads their pictures. The slots must already
// exist, as the constructor's resize ensures, and buttons must not be resized afterwards, because
// buttonControls_ keeps the addresses of the controls inside it.
void TmainForm::buildImageButtons()
{
    std::vector<std::string> pictures;
    buttonControls_.Clear();
    for (const TButtonLayout& row : buttonLayout) {
        TMainButton& button = Button(row.id);
        button.picture = row.picture;
        button.control.Name = row.name;
        button.control.SetBounds(row.left, row.top, row.width, row.height);
        button.control.ShowHint = row.inactive;
        button.control.Hint = row.hint;
        button.control.Cursor = crClickable;
        button.control.Tag = row.id;
        // Pictures and controls are added in the same pass, so entry k of the on and off lists
        // belongs to control k of buttonControls_.
        pictures.push_back(row.picture);
        buttonControls_.Add(&button.control);
    }
    // One state for each button. Until this exists, the panels' drawButtons callback draws nothing
    // and FormMouseMove ignores the buttons.
    buttonStates = std::make_unique<HOBBintArray>(MainButtonCount);
    // Every picture shares one cell size, wide enough for the done button, which is 110 by 32.
    onPictures = TImageList(125, 32);
    offPictures = TImageList(125, 32);
    KitGraphics().LoadImageList(onPictures, 125, 32, pictures, ProgramFilePath(buttonFolder), true, "-on.bmp");
    KitGraphics().LoadImageList(offPictures, 125, 32, pictures, ProgramFilePath(buttonFolder), true, "-off.bmp");
    wireButtonHandlers();
}

void TmainForm::buildShapeList() {}

// Registers the window's own labels for DrawLabelsOnBitmap. The list holds addresses of members,
// and setUpMainScreenPanels later removes the date, player name and help labels, which the panels
// draw.
void TmainForm::buildLabelList()
{
    // Clearing first keeps a second call from listing a label twice.
    labels.Clear();
    auto place = [this](TLabel& label, const char* name, int left, int top) {
        label.Name = name;
        label.Font.Name = "Arial";
        label.Font.SetHeight(11);
        label.Font.Color = clWhite;
        label.Left = left;
        label.Top = top;
        labels.Add(&label);
    };
    place(applicationTitleLabel, "applicationTitleLabel", 80, 10);
    place(dateLabel, "dateLabel", 543, 44);
    place(playerNameLabel, "LeaderNameLabel", 543, 60);
    // In the title strip, its right edge placed by the close button as the time is written.
    place(TimeRemainingLabel, "TimeRemainingLabel", 0, 10);
    place(helpLabel, "displayHelpLabel", 21, 580);
    // The window's caption must be set by now; FormCreate calls setTitles earlier.
    applicationTitleLabel.SetCaption(Caption());
}

// FormCreate places the close button from the client width after this call: at 800 wide it stands
// at 800 - 20 - 24 = 756.
void TmainForm::fitWindowToScreen()
{
    // Both measures must be within the limit. A screen of 1024 by 600 is wider than 800, so it
    // gets the centred window with cut corners.
    if (ScreenWidth() <= 800 && ScreenHeight() <= 600) {
        Maximise();
        return;
    }
    CentreFormOnScreen(*this);
    SetClientSize(800, 600);
    SetCutCornerWindowRegion(*this);
}

// The graphics object is given the addresses of the window's picture lists. The loaders below
// assign new lists to the same members, so those pointers stay valid from game to game.
void TmainForm::createGraphics()
{
    graphics = std::make_unique<MainGraphics>(&issuePictures, this);
    graphics->regionPictures = &regionPictures;
    graphics->backgroundPicture = std::make_unique<TBitmap>(LoadPictureOrBlank(ProgramFilePath("graphics/general/background.bmp")));
    graphics->framePicture = std::make_unique<TBitmap>(LoadPictureOrBlank(ProgramFilePath("graphics/general/frame.bmp")));
    // The kit uses this object from here on; the destructor withdraws it if it is still the one
    // installed, so the kit is not left pointing at freed memory.
    SetKitGraphics(graphics.get());
    resetMapFlags();
    backgroundPicture = LoadPictureOrBlank(ProgramFilePath("graphics/general/main-background.bmp"), 800, 600);
}

namespace {

std::string ApplicationTitle()
{
    return std::string(edition::TitleDashed) + " - Version " + edition::ProgramVersion;
}

}  // namespace

// Sets the plain title on the window and in the title strip. Once a game is on, updateTitleLabel
// changes only the strip.
void TmainForm::setTitles()
{
    SetCaption(ApplicationTitle());
    applicationTitleLabel.SetCaption(ApplicationTitle());
}

// Fits the title and scenario name into the room left in the title strip, or shows the plain title
// when there is no game.
void TmainForm::updateTitleLabel()
{
    if (!session.game || buttons.size() < static_cast<std::size_t>(MainButtonCount)) {
        applicationTitleLabel.SetCaption(ApplicationTitle());
        return;
    }
    // The strip runs up to the close button; in a timed game it stops short of the clock.
    int right = Button(closeButton).control.Left - 20;
    // preparePlayerScreen writes the clock before calling this, so its Left is current. With the
    // close button at 756 the limit is 736; a clock at 700 lowers it to 690, which leaves 690 - 80
    // = 610 pixels for the text.
    if (session.timedGame) right = std::min(right, TimeRemainingLabel.Left - 10);
    applicationTitleLabel.SetCaption(
        MakeTitleText(ApplicationTitle(), session.game->settings.scenarioName, right - applicationTitleLabel.Left));
}

// Both measures must reach the minimum, so 1024 by 580 is refused. On false, FormShow closes the
// window before any options are read or the start screen is run.
bool TmainForm::checkScreenSize()
{
    if (ScreenWidth() >= 800 && ScreenHeight() >= 600) return true;
    ShowMessageForm(std::string(edition::TitleDashed) +
                    " requires screen resolution be set at 800x600 or above. You can change this setting by "
                    "right-clicking on your Desktop, then clicking Properties, clicking Settings, and then changing "
                    "the resolution.");
    return false;
}

void TmainForm::showIntro()
{
    screens->RunIntro();
}

// Fills issuePictures so that picture i belongs to child i of the issues node. A null root leaves
// the list empty.
void TmainForm::loadIssueImages(TXmlNode* issuesRoot)
{
    issuePictures.Clear();
    for (int i = 0; issuesRoot && i < issuesRoot->GetChildCount(); ++i) {
        TXmlNode* issue = issuesRoot->GetChild(i);
        TXmlNode* picture = issue->FindChild("picture");
        // An issue without a picture node gets one with a default name counted from zero, so the
        // third issue receives issue2.bmp. The node is added to the scenario's own tree, where
        // later readers will find it too.
        if (!picture) {
            auto added = std::make_unique<TXmlNode>(issue);
            added->SetName("picture");
            XmlSetText(added.get(), "issue" + std::to_string(i) + ".bmp");
            issue->AddChild(std::move(added));
            // Ownership has passed to the issue, so the node is looked up again and not reached
            // through the emptied pointer.
            picture = issue->FindChild("picture");
        }
        // The subfolder's name is appended directly, so scenarioFolder must end with a separator.
        const std::string path = ScenarioFilePath(session.scenarioFolder + "issue_images/", XmlText(picture));
        // The first picture is requested as 0 by 0 and its measures become the cell size; the rest
        // are requested at that size so that they fit the list.
        const TBitmap image =
            LoadPictureOrBlank(path, i == 0 ? 0 : issuePictures.Width(), i == 0 ? 0 : issuePictures.Height());
        if (i == 0) issuePictures = TImageList(image.Width(), image.Height());
        // The top left pixel names the mask colour, so a picture must not use that colour in a
        // part meant to be seen.
        issuePictures.AddMasked(image, image.Pixel(0, 0));
    }
}

// Loads one flag for each direct sub-unit of the root, then the nation's, and records each
// region's place in regionPictureIndex for refreshMainScreenPanels.
void TmainForm::loadRegionImages()
{
    // List and index are cleared together and before the check for a game, so no address of a
    // former game's region stays behind as a key.
    regionPictures.Clear();
    regionPictureIndex.clear();
    if (!session.game || !session.game->root) return;
    const std::string folder = session.scenarioFolder + "region_images/";
    TPoliticalUnit& root = *session.game->root;
    for (int i = 0; i < root.GetSubUnitCount(); ++i) {
        TPoliticalUnit* unit = root.GetSubUnit(i);
        const TBitmap image = LoadPictureOrBlank(ScenarioFilePath(folder, (unit->description ? unit->description->logo : std::string())), i == 0 ? 0 : regionPictures.Width(),
                                                 i == 0 ? 0 : regionPictures.Height());
        // As with the issues, the first picture fixes the cell size for those that follow.
        if (i == 0) regionPictures = TImageList(image.Width(), image.Height());
        regionPictures.AddMasked(image, image.Pixel(0, 0));
        regionPictureIndex[unit] = i;
    }
    const TBitmap nation = LoadPictureOrBlank(ScenarioFilePath(folder, (root.description ? root.description->logo : std::string())), regionPictures.Width(),
                                              regionPictures.Height());
    // Without sub-units the list still has no width, so the nation's own picture sets the size.
    if (regionPictures.Width() == 0) regionPictures = TImageList(nation.Width(), nation.Height());
    // Added without a mask, unlike the regions' flags, so no colour is dropped from it.
    regionPictures.Add(nation);
    // The nation comes last: with 50 sub-units they take places 0 to 49 and the root takes 50.
    regionPictureIndex[&root] = root.GetSubUnitCount();
}

// Must run before preparePlayerScreen, which passes baseMap on to the panels; renderMainScreen
// draws mapPicture at 21, 40.
void TmainForm::loadMap()
{
    mapPicture = LoadPictureOrBlank(ScenarioFilePath(session.scenarioFolder, "map.bmp"), 501, 381);
    baseMap = mapPicture;
}

// Called when the window is created and again for each new game, so flags set during one game do
// not carry over into the next.
void TmainForm::resetMapFlags()
{
    panels.drawer.twoParty = 0;
    panels.drawer.thirdFlag = 0;
}

// The view is checked right after the list is rebuilt, since the party on display may no longer be
// in it.
void TmainForm::buildPrimariesPartyList()
{
    session.BuildPrimariesPartyList();
    keepViewToPrimariesParties();
}

// Falls back to the general polls when the displayed party is not among those choosing. An empty
// list or a null party ends the same way, because neither can be found.
void TmainForm::keepViewToPrimariesParties()
{
    const std::vector<TParty*>& parties = session.primariesParties;
    if (std::find(parties.begin(), parties.end(), state.displayedParty) == parties.end()) {
        state.pollMode = TPollView::General;
        state.completedPrimariesView = false;
    }
}

// state.graphicsFolder must be set first, as ShowNewGame does, and must end with a separator,
// because the file name is appended directly.
void TmainForm::loadCapitolImage()
{
    capitolPicture = LoadPictureOrBlank(state.graphicsFolder + "main-lower-left.bmp");
}
