/** @file The main screen's panels and map on the back buffer. */
#include "user_interface/main_window/main_screen.h"

#include <algorithm>
#include <cctype>

#include "data/activities/ad_box.h"
#include "data/activities/crusader.h"
#include "data/activities/research.h"
#include "data/activities/spies.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "helpers/edition.h"
#include "user_interface/kit/hidden_controls.h"
#include "user_interface/kit/text_fitting.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/kit/window_shapes.h"
#include "user_interface/main_window/main_panels_graph.h"
#include "user_interface/main_window/main_panels_seats.h"
#include "user_interface/main_window/main_panels_texts.h"

namespace {

// TColor values hold blue in the high byte and red in the low one: 0x0080FF is red 255, green 128,
// blue 0. The literal 0x0000FF further down is therefore pure red, not blue.
constexpr TColor White = 0xFFFFFF;
constexpr TColor LightBlue = 0xFF962D;
constexpr TColor Orange = 0x0080FF;
constexpr TColor WindowColour = 0x400000;

// The default colour and height let a table row give just left and top: {585, 56} becomes a white
// label 11 pixels high.
struct TLabelPlace {
    int left;
    int top;
    TColor colour = White;
    int height = 11;
};

/**
 * The labels' places, in the order of TMainLabel; centred labels get their left on each refresh.
 * The turns line sits under the date, and the margin line in the empty band at the foot of the
 * graph, so neither runs into the date or the leader's line.
 */
constexpr std::array<TLabelPlace, mlCount> LabelPlaces{{
    {0, 41},   {585, 56}, {0, 427},  {0, 383},                                      // date .. margin
    {539, 429}, {539, 447}, {539, 465}, {539, 483}, {539, 501},                     // names
    {637, 429}, {637, 447}, {637, 465}, {637, 483}, {637, 501},                     // shares
    {674, 429}, {674, 447}, {674, 465}, {674, 483}, {674, 501},                     // changes
    {539, 405}, {539, 521, LightBlue}, {667, 77}, {667, 144}, {667, 159}, {667, 114},  // player box
    {634, 405}, {634, 520, LightBlue}, {0, 396}, {80, 10}, {21, 582},               // locations .. footer
    {0, 0},    {0, 308, Orange, 9}, {720, 10}, {728, 496},                          // party .. column head
}};

/** A button the captions stand over. */
TControl ButtonAt(const TRect& place)
{
    // The control is a throwaway carrier of bounds, because DrawControlCaption positions its text
    // by a control while the screen keeps plain rectangles.
    TControl control;
    control.SetBounds(place.Left, place.Top, place.Width(), place.Height());
    return control;
}

/** The top of the line that closes the panels above the strip's buttons. */
constexpr int StripLineTop = BottomButtonTop - 6;

// Positions in stepButtonRects, counted from 0. The enum is unscoped so that its values index the
// array without a cast; they must follow the order of the buttons in the strip.
enum : std::size_t { stepAds = 2, stepCrusaders = 3, stepResearch = 4, stepPlayers = 7 };

// Uses the width the label has at the moment of the call, so the caption has to be set first. On
// PlayerInfoShapeRect (left 529, width 250) a label 100 wide gets left 529 + 125 - 50 = 604. The
// top is left as it was.
void CentreOn(TLabel& label, const TRect& r) { label.Left = r.Left + r.Width() / 2 - label.Width / 2; }

// Finds the first crusader whose owner name equals the name of the player's candidate and whose
// chosen flag is set: inCreation when the argument is true, active otherwise. The result still
// belongs to the game's list, so it must not be deleted or kept beyond the crusader's life.
const TCrusader* PlayerCrusader(const TGameXml& game, const TPlayer* player, bool inCreation)
{
    if (!player || !player->candidate) return nullptr;
    for (const auto& crusader : game.crusaders)
        if (crusader->owner == player->candidate->name && (inCreation ? crusader->inCreation : crusader->active))
            return crusader.get();
    return nullptr;
}

}  // namespace

/**
 * The strip's buttons stand only a few pixels below the line that closes the panels above them:
 * too little for a caption. A caption over a strip button is lifted to end above that line, in
 * the panel, rather than be drawn across it.
 */
TControl StripCaptionPlace(const TRect& button)
{
    // Only the copy's top moves; the button stays where it is. For a button whose top is
    // BottomButtonTop, the minimum picks BottomButtonTop - 5, so the caption ends at
    // BottomButtonTop - 7, one pixel above the line at BottomButtonTop - 6. A button that stands
    // higher than that keeps its own top.
    TControl control = ButtonAt(button);
    // A caption above a control ends 2 pixels above its top.
    control.Top = std::min(control.Top, StripLineTop + 1);
    return control;
}

// --- The screen -------------------------------------------------------------------------------

TMainScreen::TMainScreen(TMainScreenState& shared) : state(shared), applicationTitle(edition::TitleDashed)
{
    // Has to run before anything calls Label(), which indexes labels_ without a bounds check.
    BuildLabels();
    portrait = TBitmap(PortraitRect.Width(), PortraitRect.Height(), WindowColour);
    activityButtonActive.fill(true);
}

// Appends one label per table row, so a label's index in labels_ equals its TMainLabel value. A
// new enumerator needs its row at the same position in LabelPlaces, or the later labels take each
// other's places. Calling this a second time would append duplicates.
void TMainScreen::BuildLabels()
{
    for (const TLabelPlace& place : LabelPlaces) {
        auto label = std::make_unique<TLabel>();
        label->Font.Name = "Arial";
        label->Font.SetHeight(place.height);
        label->Font.Color = place.colour;
        label->Left = place.left;
        label->Top = place.top;
        labels_.push_back(std::move(label));
    }
    // Set once here, because UpdateLabels refreshes the share and change of the undecided row but
    // not its name.
    Label(mlNameUndecided).SetCaption("Undecided:");
    for (int row = 0; row < PollRowCount; ++row) {
        auto frame = std::make_unique<TShape>();
        // Frames share the 18-pixel step of the name labels and start one pixel above them: row 2
        // gets top 428 + 36 = 464, and its name stands at 465. They end at 629, short of the share
        // column at 637.
        frame->SetBounds(535, 428 + 18 * row, 94, 16);
        frame->Brush.Style = TBrushStyle::Clear;
        frame->ShowHint = true;
        rowFrames_.push_back(std::move(frame));
    }
}

// Needs to come before SetUpPlayerScreen, whose map clicks work from baseMap. The 800 by 600 and
// map-sized arguments give the dimensions of the blank picture used when a file can't be loaded.
void TMainScreen::LoadPictures(const std::string& scenarioFolder)
{
    background = LoadPictureOrBlank(ProgramFilePath("graphics/general/main-background.bmp"), 800, 600);
    graphBackground = LoadPictureOrBlank(ProgramFilePath("graphics/general/graph-background.bmp"), 800, 600);
    baseMap = LoadPictureOrBlank(scenarioFolder + "/map.bmp", MainMapRect.Width(), MainMapRect.Height());
    // Starting as a copy gives the renderer a map to show before the first click or redraw;
    // baseMap stays as the source for later drawing.
    mapPicture = baseMap;
}

void TMainScreen::DrawOwnerPortrait()
{
    // A fresh bitmap wipes the previous campaigner's picture, so the early return below leaves a
    // plain plate rather than somebody else's portrait.
    portrait = TBitmap(PortraitRect.Width(), PortraitRect.Height(), WindowColour);
    const TPlayer* player = state.displayedPlayer;
    if (!state.game || !player || !player->candidate) return;
    if (state.activityOwner == TCampaignerKind::ViceLeader) {
        // A player may have no running mate. That case, an empty image name and a file that fails
        // to load all end in the same drawn plate in the party's style.
        const TViceLeader* vice = player->runningMate.get();
        TBitmap picture;
        if (vice && !vice->image_large.empty() &&
            picture.LoadFromFile(state.game->scenarioFolder + "party_images/candidates/" + vice->image_large)) {
            portrait.Canvas().Draw(0, 0, picture);
        } else {
            DrawViceLeaderPlate(player->candidate->party, portrait);
        }
    } else if (state.activityOwner == TCampaignerKind::Crusader) {
        const TLeader& leader = *player->candidate;
        // During the primaries rivals can share a party, so the leader's own colour is used;
        // afterwards it is the party's, or 0 (black) for a leader without a party.
        const int colour = state.InPrimaries() ? leader.mediumColour : leader.party ? leader.party->mediumColour : 0;
        DrawCrusaderPlate(state.game->settings.crusaderName, static_cast<TColor>(colour), portrait);
    } else {
        state.game->DrawPlayerGraphicSimple(TPlayerGraphic::LargePortrait, player, portrait.Image(), 0, 0, false);
    }
}

// Order matters here: the displayed player is chosen first because the portrait, the candidate
// lookup and the panels all read it. The map clicks then settle the selected region, and the
// single refresh at the end builds the panels from that final state.
void TMainScreen::SetUpPlayerScreen()
{
    if (!state.game) return;
    // Falls back to the first player when the game has no current one. A party that is already
    // displayed is kept; it is filled in from the candidate only when none is set.
    state.displayedPlayer = state.game->currentPlayer ? state.game->currentPlayer : state.game->getPlayer(0);
    if (state.displayedPlayer && state.displayedPlayer->candidate && !state.displayedParty)
        state.displayedParty = state.displayedPlayer->candidate->party;
    state.activityPanelShown = false;
    stepVisited.fill(false);
    DrawOwnerPortrait();
    // The change flags stay set through the two clicks below, so the one refresh after them
    // builds the sorted lists, the graph and the seat bar; a refresh before the clicks only built
    // what that refresh builds again, unseen.
    state.regionChanged = state.partyChanged = true;
    // Two clicks by the program: at the leader's region, then on the empty corner for the nation.
    // Neither counts as a second click, so no screen opens while a player's screen is set up.
    const TLeader* leader = state.Candidate();
    // A missing leader, root, region or region description isn't an error: the first click then
    // goes to a default TMapPoint. Points passed to MapImageMouseUp are relative to the map
    // picture, not to the window.
    const TPoliticalUnit* at = leader && state.game->root ? state.game->root->FindUnit(leader->location) : nullptr;
    const TMapPoint p = at && at->description ? at->description->GetMapPoint(0) : TMapPoint{};
    MapImageMouseUp(state, baseMap, mapPicture, drawer, p.x, p.y, true);
    // Only the second click's hint is kept, since the nation is what ends up selected.
    mapHint = MapImageMouseUp(state, baseMap, mapPicture, drawer, 0, 0, true).mapHint;
    RefreshPanels();
}

// Runs in a fixed order: the sorted lists and seat summary feed UpdateLabels, and the graph reads
// a caption that UpdateLabels sets. Labels are refreshed on every call, while the lists, summary,
// graph and seat bar are rebuilt only when a change flag is set.
void TMainScreen::RefreshPanels()
{
    if (!state.game) return;
    const TCachedView view{state.pollMode, state.graphMode, state.completedPrimariesView, state.preferentialView,
                           state.displayedParty};
    // Code that switches the poll mode, graph mode or displayed party need not raise a flag
    // itself: a difference from the last view counts as a party change. A new setting that affects
    // the cached pictures has to be added to TCachedView, or they would go stale.
    if (!(view == cachedView_)) state.partyChanged = true;
    cachedView_ = view;
    const bool changed = state.regionChanged || state.partyChanged;
    if (changed) {
        SortPartiesByShare(state, partiesByShare);
        SortCandidatesByShare(state, candidatesByShare);
        // Counting every constituency's leader is the slow part of the region line; the polls
        // change only between turns, and a new turn sets up the screen with both flags set.
        TColor colour = White;
        // The summary also chooses the region line's colour through the second argument, so both
        // are renewed together and hold until the next change.
        seatSummary = MakeSeatSummaryText(state, colour);
        Label(mlRegion).Font.Color = colour;
    }
    UpdateLabels();
    if (changed) {
        // Must stay after UpdateLabels, which writes the days-left caption passed here; earlier,
        // the graph would carry the previous turn's text.
        graphImage = MakeMainGraph(state, graphBackground, Label(mlDaysLeft).Caption());
        seatsImage = MakeSeatsImage(background, state, candidatesByShare);
    }
    // Cleared last, once everything depending on the flags has been rebuilt.
    state.regionChanged = state.partyChanged = false;
}

// Requires a game, which RefreshPanels has checked. It changes captions, colours and positions but
// draws nothing; RenderMainScreen paints the result.
void TMainScreen::UpdateLabels()
{
    TGameXml& game = *state.game;
    // The title starts at 80 and the remaining time at 720, which leaves 620 pixels after a gap of
    // 20.
    Label(mlApplicationTitle).SetCaption(MakeTitleText(applicationTitle, game.settings.scenarioName, 720 - 80 - 20));
    Label(mlDate).SetCaption(MakeDateText(game));
    CentreOn(Label(mlDate), PlayerInfoShapeRect);
    Label(mlDaysLeft).SetCaption(MakeDaysLeftText(game));

    const TPlayerBoxTexts box = MakePlayerBoxTexts(state);
    Label(mlLeaderName).SetCaption(box.leaderName);
    TLabel& second = Label(mlViceLeaderName);
    // The name may run up to 2 pixels before the location beside it: 634 - 539 - 2 = 93 pixels
    // with the table's places.
    second.SetCaption(TruncateTextToWidth(box.secondName, "..", Label(mlWhereViceLeader).Left - second.Left - 2,
                                          PanelFontName, PanelFontSize));
    // In this class ShowHint on a label means that the render loop skips it. The caption is still
    // kept up to date and can be read through Label().
    second.ShowHint = true;
    Label(mlWhereViceLeader).ShowHint = true;
    Label(mlEnergy).SetCaption(box.energy.text);
    Label(mlEnergy).Font.Color = box.energy.colour;
    Label(mlMoney).SetCaption(box.money);
    Label(mlMoneyChange).SetCaption(box.moneyChange);
    Label(mlCp).SetCaption(box.commandPoints.text);
    Label(mlCp).Font.Color = box.commandPoints.colour;
    Label(mlHighscore).SetCaption("");
    CentreOn(Label(mlHighscore), PortraitRect);

    const TColouredText morale = MakeHqMoraleText(state.displayedPlayer);
    moraleText = morale.text;
    moraleColour = morale.colour;

    pollRows = MakePollRows(state, partiesByShare, candidatesByShare);
    for (int i = 0; i < PollRowCount; ++i) {
        const TPollRow& row = pollRows.rows[static_cast<std::size_t>(i)];
        // Relies on the enumerators of each column being consecutive. Names count from 0 but
        // shares and changes from 1, so i = 2 pairs mlName2 with mlShare3 and mlChange3.
        TLabel& name = Label(static_cast<TMainLabel>(mlName0 + i));
        TLabel& share = Label(static_cast<TMainLabel>(mlShare1 + i));
        TLabel& change = Label(static_cast<TMainLabel>(mlChange1 + i));
        name.SetCaption(row.name);
        share.SetCaption(row.share);
        change.SetCaption(row.change);
        name.Font.Color = row.nameColour;
        share.Font.Color = row.shareColour;
        change.Font.Color = row.changeColour;
        TShape& frame = *rowFrames_[static_cast<std::size_t>(i)];
        frame.ShowHint = !row.filled;
        frame.Pen.Color = row.frameColour;
    }
    Label(mlShareUndecided).SetCaption(pollRows.undecidedShare);
    Label(mlChangeUndecided).SetCaption(pollRows.undecidedChange);
    Label(mlMomentumOrPercentages).SetCaption(pollRows.columnHeader);
    Label(mlPartyName).SetCaption(pollRows.primariesLabel);
    Label(mlPartyName).ShowHint = true;

    // Comes after MakePollRows because it needs this refresh's primaries label; the seat summary
    // is the cached one from RefreshPanels.
    Label(mlRegion).SetCaption(MakeRegionLineText(state, pollRows.primariesLabel, seatSummary));
    CentreOn(Label(mlRegion), MainMapRect);
    Label(mlHowMuchAhead).SetCaption(MakePollMarginText(state));
    CentreOn(Label(mlHowMuchAhead), GraphShapeRect);
    Label(mlWhereLeader).SetCaption(MakeLeaderLocationText(state));
    Label(mlWhereViceLeader).SetCaption(MakeSecondLocationText(state));
    Label(mlTimeRemaining).SetCaption(timedGame ? timeRemaining : std::string());
}

void TMainScreen::DrawResearchCaption(TBitmap& backBuffer) const
{
    const TPlayer* player = state.displayedPlayer;
    if (!player || !player->research) return;
    // -1 means that no project of the kind is running, which keeps it apart from a running project
    // with a chance of 0, shown as "0%".
    int insight = -1, scandal = -1;
    for (const auto& project : player->research->projects) {
        if (project->status != TResearchStatus::BeingResearched) continue;
        // The reference picks which of the two maxima this project may raise, so each kind shows
        // its best running chance.
        int& best = project->IsScandal() ? scandal : insight;
        best = std::max(best, project->chance);
    }
    if (insight < 0 && scandal < 0) return;
    TCanvas& canvas = backBuffer.Canvas();
    // The canvas is shared with whatever is drawn next, so the font and brush style changed here
    // are put back at the end.
    const TFont font = canvas.Font;
    const TBrushStyle style = canvas.Brush.Style;
    canvas.Font.Name = "Times New Roman";
    canvas.Font.SetSize(7);
    canvas.Brush.Style = TBrushStyle::Clear;
    const TRect& button = stepButtonRects[stepResearch];
    const int left = button.Left, width = button.Width();
    // Normally 12 pixels above the button, but raised further when the text's height would carry
    // it past the line that closes the panels.
    const int top = std::min(button.Top - 12, StripLineTop - canvas.TextHeight("0%"));
    const std::string insightText = std::to_string(insight) + "%";
    const std::string scandalText = std::to_string(scandal) + "%";
    if (insight >= 0 && scandal >= 0) {
        canvas.Font.Color = White;
        // With both kinds present the texts spread 8 pixels beyond the button's sides. For a
        // button at left 200, width 60, the insight starts at 192 and the scandal, in red, ends at
        // 268.
        canvas.TextOut(left - 8, top, insightText);
        canvas.Font.Color = 0x0000FF;
        canvas.TextOut(left + width + 8 - canvas.TextWidth(scandalText), top, scandalText);
    } else {
        const std::string& text = insight >= 0 ? insightText : scandalText;
        canvas.Font.Color = insight >= 0 ? White : 0x0000FF;
        canvas.TextOut(left + width / 2 - canvas.TextWidth(text) / 2, top, text);
    }
    canvas.Font = font;
    canvas.Brush.Style = style;
}

// Captions follow whichever strip is showing: progress of crusader, advertisement, research and
// spies over the step buttons, or planned activities over the activity buttons.
void TMainScreen::DrawButtonCaptions(TBitmap& backBuffer) const
{
    const TPlayer* player = state.displayedPlayer;
    if (!player || !state.game) return;
    if (!state.activityPanelShown) {
        if (const TCrusader* crusader = PlayerCrusader(*state.game, player, true))
            DrawControlCaption(backBuffer, StripCaptionPlace(stepButtonRects[stepCrusaders]),
                               std::to_string(crusader->creationTurns) + "/" + std::to_string(crusader->turnsToMake) +
                                   " ...",
                               true);
        if (const AdBox* ads = player->adCampaigns.get()) {
            const int inProduction = ads->CountInProduction(nullptr);
            if (inProduction == 1) {
                const TAdCampaign* ad = ads->FirstInProduction(nullptr);
                DrawControlCaption(backBuffer, StripCaptionPlace(stepButtonRects[stepAds]),
                                   std::to_string(ad->productionTurns - ad->productionCountdown + 1) + "/" +
                                       std::to_string(ad->productionTurns) + " ...",
                                   true);
            } else if (inProduction > 1) {
                DrawControlCaption(backBuffer, StripCaptionPlace(stepButtonRects[stepAds]), "x " + std::to_string(inProduction) + " ...", true);
            }
        }
        DrawResearchCaption(backBuffer);
        if (const SpiesBox* spies = player->spies.get()) {
            int chance = -1;
            // There is no break, so with several spies still to infiltrate, the last one in the
            // list supplies the chance, not the highest.
            for (int k = 0; k < spies->GetSpyCount(); ++k)
                if (const TSpy* spy = spies->GetSpy(k); spy && !spy->infiltrated && spy->chance >= 0) chance = spy->chance;
            if (chance >= 0) DrawControlCaption(backBuffer, StripCaptionPlace(stepButtonRects[stepPlayers]), std::to_string(chance) + "%", true);
        }
        return;
    }
    // Stays null when a crusader's activities are shown, or when the chosen campaigner is missing,
    // and then no captions are drawn.
    const TActivities* schedule = nullptr;
    if (state.activityOwner == TCampaignerKind::Leader && player->candidate)
        schedule = player->candidate->schedule.get();
    if (state.activityOwner == TCampaignerKind::ViceLeader && player->runningMate)
        schedule = player->runningMate->schedule.get();
    if (!schedule) return;
    // Barnstorm, policy speech, issue knowledge, debate preparation, fundraiser and rally stand third to eighth.
    const std::array<int, 6> counts{schedule->CountBarnstorms(),   schedule->CountPolicySpeeches(),
                                    schedule->CountIssueKnowledge(), schedule->CountDebatePrep(),
                                    schedule->CountFundraisers(),  schedule->CountRallies()};
    // The counts start at the third button, hence k + 2: three rallies (k = 5) put "x3" over
    // activityButtonRects[7], and a single one reads "Yes".
    for (std::size_t k = 0; k < counts.size(); ++k)
        if (counts[k] > 0)
            DrawControlCaption(backBuffer, StripCaptionPlace(activityButtonRects[k + 2]),
                               counts[k] == 1 ? "Yes" : "x" + std::to_string(counts[k]), true);
}

// Paints from back to front, so the order of the calls decides what covers what. It uses the
// pictures and captions left by the last refresh and computes only the footer, button captions and
// strip anew.
void TMainScreen::RenderMainScreen(TBitmap& backBuffer, bool withBackground) const
{
    if (backBuffer.Width() != 800 || backBuffer.Height() != 600) backBuffer = TBitmap(800, 600, WindowColour);
    TCanvas& canvas = backBuffer.Canvas();
    // The footer is composed at drawing time so that a new hover text shows without RefreshPanels.
    // The cast is well defined because BuildLabels created the label as a non-const object.
    TLabel& footer = const_cast<TLabel&>(Label(mlDisplayHelp));
    footer.SetCaption(MakeFooterText(moraleText, state.helpText, backBuffer.Width()));
    // Without the background, the buffer's old content stays wherever no panel is painted over it.
    if (withBackground) {
        canvas.Brush.Style = TBrushStyle::Solid;
        canvas.Brush.Color = WindowColour;
        canvas.FloodFill(0, 0, clFuchsia, TFillStyle::Surface);
        if (!background.Empty()) canvas.Draw(0, 0, background);
    }
    canvas.Draw(PortraitRect.Left, PortraitRect.Top, portrait);
    if (!mapPicture.Empty()) canvas.Draw(MainMapRect.Left, MainMapRect.Top, mapPicture);
    if (!seatsImage.Empty()) canvas.Draw(SeatsImageRect.Left, SeatsImageRect.Top, seatsImage);
    for (const auto& frame : rowFrames_) DrawShapeOnCanvas(canvas, *frame);
    // Shifted by one pixel each way so the graph lies inside the left and top edge of its shape.
    if (!graphImage.Empty()) canvas.Draw(GraphShapeRect.Left + 1, GraphShapeRect.Top + 1, graphImage);
    if (drawButtons) drawButtons(backBuffer);
    for (const auto& label : labels_)
        if (!label->ShowHint) DrawLabelOnCanvas(canvas, *label);
    // Without a game the panels above are still painted, but captions, strip, corner frame and
    // region picture are left out.
    if (!state.game) return;
    DrawButtonCaptions(backBuffer);
    const std::vector<TStripButton> buttons =
        state.activityPanelShown ? ActivityButtons(activityButtonRects, activityButtonActive)
                                 : StepButtons(stepButtonRects, stepVisited);
    DrawStepStrip(canvas, buttons, StepStripHeader(state), !state.activityPanelShown);
    if (!maximized) DrawCutCornerFrame(backBuffer.Width(), backBuffer.Height(), canvas);
    if (!regionFlag.Empty()) canvas.Draw(regionFlagRect.Left, regionFlagRect.Top, regionFlag);
}

// Takes window coordinates and subtracts the map's corner before handing them on. A click outside
// the map, or without a game, returns an empty result and changes nothing.
TMapClickResult TMainScreen::ClickAt(int x, int y)
{
    if (!state.game || !IsPointInMap(x, y)) return {};
    TMapClickResult result =
        MapImageMouseUp(state, baseMap, mapPicture, drawer, x - MainMapRect.Left, y - MainMapRect.Top);
    mapHint = result.mapHint;
    // Follows the map click so that the panels show the selection it made.
    RefreshPanels();
    return result;
}

void TMainScreen::RedrawMap()
{
    if (!state.game) return;
    // The leading :: is needed: inside the class the plain name finds this member, which takes no
    // arguments, and the call would not compile.
    mapHint = ::RedrawMap(state, baseMap, mapPicture, drawer).mapHint;
    RefreshPanels();
}

std::array<bool, 6> CancelButtonsActive(const TMainScreenState& state)
{
    // Value-initialised to false, so each early return reports that nothing can be cancelled.
    std::array<bool, 6> active{};
    const TPlayer* player = state.displayedPlayer;
    if (!state.activityPanelShown || !player) return active;
    const TActivities* schedule = nullptr;
    if (state.activityOwner == TCampaignerKind::Leader && player->candidate)
        schedule = player->candidate->schedule.get();
    if (state.activityOwner == TCampaignerKind::ViceLeader && player->runningMate)
        schedule = player->runningMate->schedule.get();
    if (!schedule) return active;
    // Keeps the same order and choice of schedule as the counts in DrawButtonCaptions, so a cancel
    // button is active where a "Yes" or "x2" caption stands. Change the two together.
    active = {schedule->CountBarnstorms() > 0,    schedule->CountPolicySpeeches() > 0,
              schedule->CountIssueKnowledge() > 0, schedule->CountDebatePrep() > 0,
              schedule->CountFundraisers() > 0,   schedule->CountRallies() > 0};
    return active;
}
