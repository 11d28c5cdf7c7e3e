/** @file The endorsers screen: the table of endorsers and candidates, the selection and the offers. */
#include "user_interface/players/endorsers_form.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "data/activities/crusader.h"
#include "data/activities/endorsers.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/relations.h"
#include "data/game/game_xml.h"
#include "engine/endorser_work.h"
#include "helpers/edition.h"
#include "helpers/messages.h"
#include "helpers/money.h"
#include "helpers/number_helpers.h"
#include "helpers/text_lines.h"
#include "platform/conversions.h"
#include "platform/date_time.h"
#include "platform/ui/fonts.h"
#include "user_interface/kit/hidden_controls.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/screen_opener.h"
#include "user_interface/kit/shared_texts.h"
#include "user_interface/kit/text_fitting.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/kit/work_notices.h"

namespace {

using K = TControlKind;
using F = TendorsersForm;

// The ids of a family run upwards from its first one, and grid cells are numbered row by row, four
// to a row. So playerImage0 + 6 is row 1, column 2, placed at 340, 386. The code reaches cells by
// this arithmetic, which means the enum must keep a family's ids together. Rows of a family share
// their left edges, and NameLine relies on that when it measures row 0 for whichever row it fills.
const TControlRow controlTable[] = {
    {F::currentEndorserShape, K::Shape, "currentEndorserShape", 22, 94, 621, 111, nullptr, nullptr, 0},
    {F::endorserShape0 + 0, K::Shape, "endorserShape0", 22, 206, 621, 108, nullptr, nullptr, 0},
    {F::endorserShape0 + 1, K::Shape, "endorserShape1", 22, 315, 621, 108, nullptr, nullptr, 0},
    {F::endorserShape0 + 2, K::Shape, "endorserShape2", 22, 424, 621, 108, nullptr, nullptr, 0},
    {F::Shape1, K::Shape, "Shape1", 22, 39, 335, 54, nullptr, nullptr, 0},
    {F::Shape2, K::Shape, "Shape2", 356, 39, 287, 54, nullptr, nullptr, 0},
    {F::endorserHighlightShape0 + 0, K::Shape, "endorserHighlightShape0", 24, 274, 618, 39, nullptr, nullptr, 0},
    {F::endorserHighlightShape0 + 1, K::Shape, "endorserHighlightShape1", 24, 383, 618, 39, nullptr, nullptr, 0},
    {F::endorserHighlightShape0 + 2, K::Shape, "endorserHighlightShape2", 24, 493, 618, 39, nullptr, nullptr, 0},
    {F::OfferedPIPsSelector, K::Shape, "OfferedPIPsSelector", 446, 128, 42, 42, nullptr, nullptr, 0},
    {F::CPSelector, K::Shape, "CPSelector", 523, 128, 42, 42, nullptr, nullptr, 0},
    {F::CandidateSelector0 + 0, K::Shape, "CandidateSelector0", 103, 134, 113, 18, nullptr, nullptr, 0},
    {F::CandidateSelector0 + 1, K::Shape, "CandidateSelector1", 103, 150, 113, 18, nullptr, nullptr, 0},
    {F::CandidateSelector0 + 2, K::Shape, "CandidateSelector2", 103, 166, 113, 18, nullptr, nullptr, 0},
    {F::CandidateSelector0 + 3, K::Shape, "CandidateSelector3", 103, 182, 113, 18, nullptr, nullptr, 0},
    {F::endorserIssueButton0 + 0, K::Image, "endorserIssueButton0", 32, 219, 32, 32, nullptr, nullptr, 0},
    {F::endorserIssueButton0 + 1, K::Image, "endorserIssueButton1", 32, 328, 32, 32, nullptr, nullptr, 0},
    {F::endorserIssueButton0 + 2, K::Image, "endorserIssueButton2", 32, 439, 32, 32, nullptr, nullptr, 0},
    {F::currentEndorserButton, K::Image, "currentEndorserButton", 32, 143, 32, 32, nullptr, nullptr, 0},
    {F::playerImage0 + 0, K::Image, "playerImage00", 36, 277, 32, 32, nullptr, "Party score for this endorser, and party position. If General, position is an average, weighted to issue profiles.", 0},
    {F::playerImage0 + 1, K::Image, "playerImage01", 188, 277, 32, 32, nullptr, "Party score for this endorser, and party position. If General, position is an average, weighted to issue profiles.", 0},
    {F::playerImage0 + 2, K::Image, "playerImage02", 340, 277, 32, 32, nullptr, "Party score for this endorser, and party position. If General, position is an average, weighted to issue profiles.", 0},
    {F::playerImage0 + 3, K::Image, "playerImage03", 492, 277, 32, 32, nullptr, "Party score for this endorser, and party position. If General, position is an average, weighted to issue profiles.", 0},
    {F::playerImage0 + 4, K::Image, "playerImage10", 36, 386, 32, 32, nullptr, "Party score for this endorser, and party position. If General, position is an average, weighted to issue profiles.", 0},
    {F::playerImage0 + 5, K::Image, "playerImage11", 188, 386, 32, 32, nullptr, "Party score for this endorser, and party position. If General, position is an average, weighted to issue profiles.", 0},
    {F::playerImage0 + 6, K::Image, "playerImage12", 340, 386, 32, 32, nullptr, "Party score for this endorser, and party position. If General, position is an average, weighted to issue profiles.", 0},
    {F::playerImage0 + 7, K::Image, "playerImage13", 492, 386, 32, 32, nullptr, "Party score for this endorser, and party position. If General, position is an average, weighted to issue profiles.", 0},
    {F::playerImage0 + 8, K::Image, "playerImage20", 36, 496, 32, 32, nullptr, "Party score for this endorser, and party position. If General, position is an average, weighted to issue profiles.", 0},
    {F::playerImage0 + 9, K::Image, "playerImage21", 188, 496, 32, 32, nullptr, "Party score for this endorser, and party position. If General, position is an average, weighted to issue profiles.", 0},
    {F::playerImage0 + 10, K::Image, "playerImage22", 340, 496, 32, 32, nullptr, "Party score for this endorser, and party position. If General, position is an average, weighted to issue profiles.", 0},
    {F::playerImage0 + 11, K::Image, "playerImage23", 492, 496, 32, 32, nullptr, "Party score for this endorser, and party position. If General, position is an average, weighted to issue profiles.", 0},
    {F::PIPOfferImage, K::Image, "PIPOfferImage", 451, 133, 33, 33, nullptr, "Offer Political Influence Points to selected endorser.", 0},
    {F::CPImage, K::Image, "CPImage", 528, 133, 33, 33, nullptr, "Offer Command Points to selected endorser.", 0},
    {F::endorserNameLabel0 + 0, K::Label, "endorserNameLabel0", 78, 218, 0, 0, nullptr, nullptr, 0},
    {F::endorserNameLabel0 + 1, K::Label, "endorserNameLabel1", 78, 328, 0, 0, nullptr, nullptr, 0},
    {F::endorserNameLabel0 + 2, K::Label, "endorserNameLabel2", 78, 438, 0, 0, nullptr, nullptr, 0},
    {F::issueLabel0 + 0, K::Label, "issueLabel0", 78, 234, 0, 0, nullptr, nullptr, 0},
    {F::issueLabel0 + 1, K::Label, "issueLabel1", 78, 344, 0, 0, nullptr, nullptr, 0},
    {F::issueLabel0 + 2, K::Label, "issueLabel2", 78, 454, 0, 0, nullptr, nullptr, 0},
    {F::regionalPercentageBonusesLabel0 + 0, K::Label, "regionalPercentageBonusesLabel0", 78, 250, 0, 0, nullptr, nullptr, 0},
    {F::regionalPercentageBonusesLabel0 + 1, K::Label, "regionalPercentageBonusesLabel1", 78, 360, 0, 0, nullptr, nullptr, 0},
    {F::regionalPercentageBonusesLabel0 + 2, K::Label, "regionalPercentageBonusesLabel2", 78, 470, 0, 0, nullptr, nullptr, 0},
    {F::endorserScoreLabel0 + 0, K::Label, "endorserScoreLabel00", 78, 278, 0, 0, nullptr, nullptr, 0},
    {F::endorserScoreLabel0 + 1, K::Label, "endorserScoreLabel01", 230, 278, 0, 0, nullptr, nullptr, 0},
    {F::endorserScoreLabel0 + 2, K::Label, "endorserScoreLabel02", 382, 278, 0, 0, nullptr, nullptr, 0},
    {F::endorserScoreLabel0 + 3, K::Label, "endorserScoreLabel03", 534, 278, 0, 0, nullptr, nullptr, 0},
    {F::endorserScoreLabel0 + 4, K::Label, "endorserScoreLabel10", 78, 388, 0, 0, nullptr, nullptr, 0},
    {F::endorserScoreLabel0 + 5, K::Label, "endorserScoreLabel11", 230, 388, 0, 0, nullptr, nullptr, 0},
    {F::endorserScoreLabel0 + 6, K::Label, "endorserScoreLabel12", 382, 388, 0, 0, nullptr, nullptr, 0},
    {F::endorserScoreLabel0 + 7, K::Label, "endorserScoreLabel13", 534, 388, 0, 0, nullptr, nullptr, 0},
    {F::endorserScoreLabel0 + 8, K::Label, "endorserScoreLabel20", 78, 498, 0, 0, nullptr, nullptr, 0},
    {F::endorserScoreLabel0 + 9, K::Label, "endorserScoreLabel21", 230, 498, 0, 0, nullptr, nullptr, 0},
    {F::endorserScoreLabel0 + 10, K::Label, "endorserScoreLabel22", 382, 498, 0, 0, nullptr, nullptr, 0},
    {F::endorserScoreLabel0 + 11, K::Label, "endorserScoreLabel23", 534, 498, 0, 0, nullptr, nullptr, 0},
    {F::playerPositionLabel0 + 0, K::Label, "playerPositionLabel00", 78, 292, 0, 0, nullptr, nullptr, 0},
    {F::playerPositionLabel0 + 1, K::Label, "playerPositionLabel01", 230, 292, 0, 0, nullptr, nullptr, 0},
    {F::playerPositionLabel0 + 2, K::Label, "playerPositionLabel02", 382, 292, 0, 0, nullptr, nullptr, 0},
    {F::playerPositionLabel0 + 3, K::Label, "playerPositionLabel03", 534, 292, 0, 0, nullptr, nullptr, 0},
    {F::playerPositionLabel0 + 4, K::Label, "playerPositionLabel10", 78, 402, 0, 0, nullptr, nullptr, 0},
    {F::playerPositionLabel0 + 5, K::Label, "playerPositionLabel11", 230, 402, 0, 0, nullptr, nullptr, 0},
    {F::playerPositionLabel0 + 6, K::Label, "playerPositionLabel12", 382, 402, 0, 0, nullptr, nullptr, 0},
    {F::playerPositionLabel0 + 7, K::Label, "playerPositionLabel13", 534, 402, 0, 0, nullptr, nullptr, 0},
    {F::playerPositionLabel0 + 8, K::Label, "playerPositionLabel20", 78, 512, 0, 0, nullptr, nullptr, 0},
    {F::playerPositionLabel0 + 9, K::Label, "playerPositionLabel21", 230, 512, 0, 0, nullptr, nullptr, 0},
    {F::playerPositionLabel0 + 10, K::Label, "playerPositionLabel22", 382, 512, 0, 0, nullptr, nullptr, 0},
    {F::playerPositionLabel0 + 11, K::Label, "playerPositionLabel23", 534, 512, 0, 0, nullptr, nullptr, 0},
    {F::whichEndorserOfferingLabel, K::Label, "whichEndorserOfferingLabel", 29, 99, 0, 0, nullptr, nullptr, 0},
    {F::CandidateStaticLabel, K::Label, "CandidateStaticLabel", 107, 118, 0, 0, nullptr, nullptr, 0},
    {F::VoteStaticLabel, K::Label, "VoteStaticLabel", 244, 118, 0, 0, nullptr, nullptr, 0},
    {F::candidateNameTableLabel0 + 0, K::Label, "candidateNameTableLabel0", 107, 136, 0, 0, nullptr, nullptr, 0},
    {F::candidateNameTableLabel0 + 1, K::Label, "candidateNameTableLabel1", 107, 152, 0, 0, nullptr, nullptr, 0},
    {F::candidateNameTableLabel0 + 2, K::Label, "candidateNameTableLabel2", 107, 168, 0, 0, nullptr, nullptr, 0},
    {F::candidateNameTableLabel0 + 3, K::Label, "candidateNameTableLabel3", 107, 184, 0, 0, nullptr, nullptr, 0},
    {F::PIPsTableLabel0 + 0, K::Label, "PIPsTableLabel0", 302, 136, 0, 0, nullptr, nullptr, 0},
    {F::PIPsTableLabel0 + 1, K::Label, "PIPsTableLabel1", 302, 152, 0, 0, nullptr, nullptr, 0},
    {F::PIPsTableLabel0 + 2, K::Label, "PIPsTableLabel2", 302, 168, 0, 0, nullptr, nullptr, 0},
    {F::PIPsTableLabel0 + 3, K::Label, "PIPsTableLabel3", 302, 184, 0, 0, nullptr, nullptr, 0},
    {F::TotalPIPsOfferedLabelBkGround, K::Label, "TotalPIPsOfferedLabelBkGround", 475, 152, 0, 0, nullptr, nullptr, 0},
    {F::TotalPIPsOfferedLabel, K::Label, "TotalPIPsOfferedLabel", 474, 151, 0, 0, nullptr, nullptr, 0},
    {F::CPLabelBkGround, K::Label, "CPLabelBkGround", 552, 152, 0, 0, nullptr, nullptr, 0},
    {F::CPLabel, K::Label, "CPLabel", 551, 152, 0, 0, nullptr, nullptr, 0},
    {F::viewOtherEndorsersLabel, K::Label, "viewOtherEndorsersLabel", 130, 61, 0, 0, nullptr, nullptr, 0},
    {F::viewOtherPlayersLabel, K::Label, "viewOtherPlayersLabel", 453, 61, 0, 0, nullptr, nullptr, 0},
    {F::endorserHintLabel, K::Label, "endorserHintLabel", 24, 548, 0, 0, nullptr, nullptr, 0},
    {F::helpLabel, K::Label, "helpLabel", 24, 548, 0, 0, nullptr, nullptr, 0},
    {F::influenceButton0 + 0, K::Button, "influenceButton0", 524, 217, 110, 23, "influence", "Try to influence this endorser. The first candidate who has 100 gets the endorsement.", 0},
    {F::influenceButton0 + 1, K::Button, "influenceButton1", 524, 327, 110, 23, "influence", "Try to influence this endorser. The first candidate who has 100 gets the endorsement.", 0},
    {F::influenceButton0 + 2, K::Button, "influenceButton2", 524, 437, 110, 23, "influence", "Try to influence this endorser. The first candidate who has 100 gets the endorsement.", 0},
    {F::upButton, K::Button, "upButton", 532, 57, 24, 14, "up-arrow", nullptr, 0},
    {F::downButton, K::Button, "downButton", 531, 71, 24, 14, "down-arrow", nullptr, 0},
    {F::upEndorsersButton, K::Button, "upEndorsersButton", 222, 57, 24, 14, "up-arrow", nullptr, 0},
    {F::downEndorsersButton, K::Button, "downEndorsersButton", 221, 71, 24, 14, "down-arrow", nullptr, 0},
    {F::detailsButton0 + 0, K::Button, "detailsButton0", 524, 243, 110, 23, "details", "View details on this endorser.", 0},
    {F::detailsButton0 + 1, K::Button, "detailsButton1", 524, 353, 110, 23, "details", "View details on this endorser.", 0},
    {F::detailsButton0 + 2, K::Button, "detailsButton2", 524, 463, 110, 23, "details", "View details on this endorser.", 0},
};
// Stops the build when a control is added to the enum without a table row, or the other way round.
// It compares counts and nothing else, so a doubled id that hides a missing one would still pass.
static_assert(std::size(controlTable) == F::ControlCount);

// A TColor holds blue in its high byte, then green, then red, the reverse of the usual web order.
// Highlight is therefore blue FF, green 96, red 2D, a light blue and not an orange.
constexpr TColor Lime = 0x00FF00;
constexpr TColor Highlight = 0xFF962D;
constexpr TColor Blue = 0xFF0000;

std::string ButtonFolder()
{
    // The closing slash is needed because picture file names are appended to the result directly.
    // The folder changes with the edition's language, for the button pictures and the two offer
    // pictures alike.
    return ProgramFilePath(std::string("graphics/general/") + edition::Language + "/endorsers/");
}

}  // namespace

// Does the work that doesn't depend on the game: builds the controls, styles them and connects the
// clicks. Captions that come from the game wait for ReadScreen, so game_ and player_ must not be
// used here.
TendorsersForm::TendorsersForm(QWidget* owner, TMainScreenState& state, TScreenOpener& /*opener*/)
    : TScreenForm(owner, 665, 574), state_(state)
{
    Color = 0x800000;
    // This must precede the styling below, which looks up the controls made here. The style passed
    // in is the starting point for the texts, and the following lines override it for single
    // labels.
    BuildControls(controlTable, std::size(controlTable), ButtonFolder(), 110, 23, true,
                  TTextStyle{"Arial", 8, 0xFFFFFF});
    for (int r = 0; r < RowCount; ++r)
        for (int id : {endorserNameLabel0, issueLabel0, regionalPercentageBonusesLabel0})
            LabelOf(id + r).Font.Color = 0xFEE392;
    // Scores and positions have one label per cell, so a single running index covers the grid
    // without splitting it into row and column: 3 rows of 4 give 0 to 11.
    for (int k = 0; k < RowCount * CellCount; ++k) {
        LabelOf(endorserScoreLabel0 + k).Font.Color = 0xFFFF80;
        LabelOf(playerPositionLabel0 + k).Font.Color = 0xFFFF80;
    }
    for (int r = 0; r < RowCount; ++r) LabelOf(endorserNameLabel0 + r).Font.Style = fsBold;
    for (int id : {CandidateStaticLabel, VoteStaticLabel}) LabelOf(id).Font.Color = Highlight;
    LabelOf(CandidateStaticLabel).SetCaption("LEADER");
    LabelOf(VoteStaticLabel).SetCaption("PIPs REMAINING");
    // The two counts are each written twice, a black copy beneath a white one shifted by a pixel,
    // to stay readable on the offer pictures. Both copies need the same font and the same caption,
    // or the shadow no longer matches.
    for (int id : {TotalPIPsOfferedLabelBkGround, CPLabelBkGround}) LabelOf(id).Font.Color = clBlack;
    for (int id : {TotalPIPsOfferedLabelBkGround, TotalPIPsOfferedLabel, CPLabelBkGround, CPLabel}) {
        LabelOf(id).Font.Name = "MS Sans Serif";
        LabelOf(id).Font.Style = fsBold;
    }
    // Walks the ids from the selected endorser's panel through the last row's panel, which works
    // because they are consecutive. An id inserted between them in the enum would be styled as a
    // panel too.
    for (int id = currentEndorserShape; id <= endorserShape0 + RowCount - 1; ++id) {
        ShapeOf(id).Pen.Color = Blue;
        ShapeOf(id).Brush.Color = 0x400000;
    }
    // These two are outlines around the paging buttons; the clear brush keeps them from covering
    // what lies inside.
    for (int id : {Shape1, Shape2}) {
        ShapeOf(id).Pen.Color = Blue;
        ShapeOf(id).Brush.Style = TBrushStyle::Clear;
    }
    // The opposite of the outlines above: a filled band with no border behind the candidates of a
    // row. Its right edge also limits the last column's text in UpdatePlayerColumns.
    for (int r = 0; r < RowCount; ++r) {
        ShapeOf(endorserHighlightShape0 + r).Pen.Style = TPenStyle::Clear;
        ShapeOf(endorserHighlightShape0 + r).Brush.Color = clNavy;
    }
    for (int id : {OfferedPIPsSelector, CPSelector}) {
        ShapeOf(id).Pen.Color = Lime;
        ShapeOf(id).Pen.Width = 2;
        ShapeOf(id).Brush.Style = TBrushStyle::Clear;
    }
    // Green outlines around the four lines of the leader table. RefreshTable shows or hides them
    // together, depending on whether there are endorsers to list.
    for (int k = 0; k < 4; ++k) {
        ShapeOf(CandidateSelector0 + k).Pen.Color = Lime;
        ShapeOf(CandidateSelector0 + k).Brush.Style = TBrushStyle::Clear;
    }
    ImageOf(PIPOfferImage).Picture = LoadPictureOrBlank(ButtonFolder() + "pip_offer.bmp", 33, 33);
    ImageOf(CPImage).Picture = LoadPictureOrBlank(ButtonFolder() + "cp_offer.bmp", 33, 33);
    for (int id : {PIPOfferImage, CPImage}) {
        ImageOf(id).Cursor = crClickable;
        // The crown and the star stand on fuchsia, their see-through colour.
        ImageOf(id).Picture.Transparent = true;
        ImageOf(id).Picture.SetTransparentColor(clFuchsia);
    }
    LabelOf(viewOtherEndorsersLabel).SetCaption("View endorsers:");
    LabelOf(viewOtherPlayersLabel).SetCaption("View players:");
    LabelOf(endorserHintLabel)
        .SetCaption("Endorsement scores go up faster if the candidate's position is closer to the endorser's position.");
    // The help label is placed first, since the lines after it copy its position and colour to the
    // other hint label. Both hintLabel and defaultHint point at members of this form, so they are
    // valid as long as the form is.
    hintLabel = &LabelOf(helpLabel);
    KitGraphics().PlaceBottomLabel(LabelOf(helpLabel), *this, 0);
    TLabel& hint = LabelOf(endorserHintLabel);
    hint.Left = LabelOf(helpLabel).Left;
    hint.Top = LabelOf(helpLabel).Top;
    hint.Font.Color = LabelOf(helpLabel).Font.Color;
    // The standing hint and the hover hints share one place in the bottom band. Drawn both, they
    // lie over each other; so the standing hint is the band's text whenever nothing is hovered.
    standingHint_.Hint = hint.Caption();
    defaultHint = &standingHint_;
    // The label stays off from here on. It serves as the source of the text that standingHint_
    // shows through the help label.
    SwitchControl(endorserHintLabel, false);
    SwitchControl(OfferedPIPsSelector, false);
    // The row is captured by value, so each handler keeps its own number after the loop has ended.
    // It is a row on the page, not an index into available_; the handlers add firstEndorser_ when
    // clicked, which keeps them right after paging.
    for (int r = 0; r < RowCount; ++r) {
        Control(influenceButton0 + r).OnClick = [this, r] { influenceButtonClick(r); };
        Control(detailsButton0 + r).OnClick = [this, r] { detailsButtonClick(r); };
        Control(influenceButton0 + r).Tag = r;
        Control(detailsButton0 + r).Tag = r;
    }
    Control(upButton).OnClick = [this] { upButtonClick(); };
    Control(downButton).OnClick = [this] { downButtonClick(); };
    Control(upEndorsersButton).OnClick = [this] { upEndorsersButtonClick(); };
    Control(downEndorsersButton).OnClick = [this] { downEndorsersButtonClick(); };
}

// Takes the current game, player and leader from the shared state and fills the screen. The
// pointers are null when there is no game, and the methods called from here check for that or have
// no endorsers to work on.
void TendorsersForm::ReadScreen()
{
    game_ = state_.game;
    player_ = game_ ? game_->currentPlayer : nullptr;
    ownLeader_ = player_ ? player_->candidate.get() : nullptr;
    // The player columns go back to the first page at each read, because the current player may
    // have changed. The endorser page, the selection and the frame are left as they were.
    firstCandidate_ = 0;
    // Puts the standing hint in the band before anything has been hovered. A text already there is
    // kept.
    if (LabelOf(helpLabel).Caption().empty()) LabelOf(helpLabel).SetCaption(standingHint_.Hint);
    // A unit set before the read is kept and narrows the list to that unit; without one the whole
    // country is shown.
    if (!viewedUnit && game_) viewedUnit = game_->root.get();
    // The endorsers are listed once, for the life of the window.
    if (!built_ && game_ && game_->endorsers) {
        // The flag is set only once a game with endorsers is there, so an earlier read without
        // them leaves the next one free to try. Without it each read would append the same
        // endorsers to available_ again. It also means that changing viewedUnit after the first
        // listing alters neither the title nor the rows.
        built_ = true;
        TNumberList<int> list;
        if (viewedUnit == game_->root.get()) {
            Title = "National and Regional Endorsers";
            game_->endorsers->GetAvailable(&list);
        } else {
            Title = "Endorsers for " + UnitDisplayName(viewedUnit);
            game_->endorsers->GetAvailableInUnit(viewedUnit ? viewedUnit->name : std::string(), &list);
        }
        // Bare pointers are kept, and selected_ and framed_ are later taken from them. The
        // endorsers must therefore stay at their addresses for as long as the window uses them.
        for (int k = 0; k < list.Count; ++k) available_.push_back(static_cast<TEndorser*>(list.GetObject(k)));
    }
    // The order matters. RefreshTable reads the score lists by index, so they have to be built
    // before it, and with no endorsers it blanks the leader table that UpdateTableLabels has just
    // filled.
    UpdateTableLabels();
    BuildScoreLists();
    RefreshTable();
}

// Fills the upper panel: what has been offered to the selected endorser, and the points left to
// each of the player's leaders. It works from selected_, which may be on another page than the one
// shown below.
void TendorsersForm::UpdateTableLabels()
{
    // Without a selection both counts are 0, which also turns the two green frames off further
    // down.
    const int offered = selected_ && ownLeader_ ? OfferedEndorserPips(*ownLeader_, *selected_) : 0;
    const int cps = selected_ && player_ ? EndorserInfluenceCps(*player_, *selected_) : 0;
    for (int id : {TotalPIPsOfferedLabelBkGround, TotalPIPsOfferedLabel}) LabelOf(id).SetCaption(IntToStr(offered));
    for (int id : {CPLabelBkGround, CPLabel}) LabelOf(id).SetCaption(IntToStr(cps));
    // A green frame marks an offer picture as used as soon as one point is on it.
    SwitchControl(OfferedPIPsSelector, offered >= 1);
    SwitchControl(CPSelector, cps >= 1);
    // The four lines are cleared first because the list may have fewer entries; otherwise names
    // from an earlier fill would remain in the unused lines.
    for (int k = 0; k < 4; ++k) {
        LabelOf(candidateNameTableLabel0 + k).SetCaption("");
        LabelOf(PIPsTableLabel0 + k).SetCaption("");
    }
    // Any missing link, from the leader to the relations to the list, gives null, and the loop
    // below then leaves the four lines blank.
    const TNumberList<int>* pips = ownLeader_ && ownLeader_->relations ? ownLeader_->relations->pips.get() : nullptr;
    const TLabel& heading = LabelOf(VoteStaticLabel);
    // Only the first four entries have a line to stand on. An entry without a leader still shows
    // its count, beside an empty name.
    for (int k = 0; pips && k < 4 && k < pips->Count; ++k) {
        const auto* leader = static_cast<const TLeader*>(pips->GetObject(k));
        LabelOf(candidateNameTableLabel0 + k).SetCaption(leader ? leader->lastname : std::string());
        TLabel& count = LabelOf(PIPsTableLabel0 + k);
        // The caption is set before the width is read, because the left edge is worked out from
        // it. With the heading at 244 and, say, 90 wide, a count 12 wide starts at 244 + 90 - 12 =
        // 322, which replaces the 302 from the table.
        count.SetCaption(IntToStr(pips->GetNumber(k)));
        // The counts stand right-aligned under their heading.
        count.Left = heading.Left + heading.Width - count.Width;
    }
    // The offer pictures and their counts make sense only for a selected endorser. Switching the
    // pictures off also stops their clicks, since FormMouseUp skips a picture that isn't on.
    const bool showOffers = selected_ != nullptr;
    for (int id : {PIPOfferImage, CPImage, TotalPIPsOfferedLabelBkGround, TotalPIPsOfferedLabel, CPLabelBkGround,
                   CPLabel})
        SwitchControl(id, showOffers);
    // The frames are only switched off here, not on: a selection alone isn't enough, as they also
    // need a count of at least 1, which was decided above.
    if (!showOffers) {
        SwitchControl(OfferedPIPsSelector, false);
        SwitchControl(CPSelector, false);
    }
}

// Rebuilds the standings so that scoreLists_[k] belongs to available_[k]. UpdatePlayerColumns and
// DrawContent use one index for both, so the two must keep the same length and order. With no
// endorsers the loop doesn't run and game_ isn't touched, which lets a read without a game pass.
void TendorsersForm::BuildScoreLists()
{
    scoreLists_.clear();
    for (const TEndorser* endorser : available_) scoreLists_.push_back(EndorserStandings(*game_, *endorser));
}

// Builds the first line of a row from the name, the reach, the status and the favoured leader,
// then cuts it to fit in front of the buttons.
std::string TendorsersForm::NameLine(const TEndorser& e) const
{
    std::string line = e.name.empty() ? std::string("Endorser") : e.name;
    const TPoliticalUnit* root = game_->root.get();
    // The reach is judged by the first unit alone: it must be the root. An endorser with no units,
    // or with the root further down its list, counts as regional.
    const bool national = e.unitsAffected.Count() > 0 && root && e.unitsAffected[0] == root->name;
    line += national ? " (" + UnitDisplayName(root) + ")" : std::string(" (regional)");
    line += ": " + TEndorser::GetStatusText(e.status);
    if (e.favouredPlayer && e.favouredPlayer->candidate) line += " " + e.favouredPlayer->candidate->lastname;
    // The three cases exclude each other. An endorsement made is closed with an exclamation mark,
    // a leaning or decided endorser shows the signed number stored for that status, and the
    // remaining statuses add nothing. The advice about the cap appears only in the second case and
    // only for the current player's own score.
    if (e.status == TEndorserStatus::Endorsed) {
        line += "!";
    } else if (e.status == TEndorserStatus::Leaning || e.status == TEndorserStatus::Decided) {
        line += " (" + SignedNumberText(StoredValue(e.status)) + ")";
        if (player_ && EndorserScoreAtCap(*player_, e))
            line += ", Use PIPs or CPs > " + IntToStr(EndorserStandingCap) + "!";
    }
    const TLabel& label = LabelOf(endorserNameLabel0);
    // Measured on row 0 for every row, as the rows share their left edges. With the table's
    // positions this is 524 - 78 - 8 = 438 pixels, the 8 being the gap kept before the button.
    const int room = Control(influenceButton0).Left - label.Left - 8;
    return TruncateTextToWidth(line, ".. ", room, label.Font);
}

std::string TendorsersForm::IssueLine(const TEndorser& e) const
{
    std::string line = e.issue ? e.issue->name : std::string("General");
    line += " - " + GetIdeologyName(e.favouredPosition);
    // The date is given only while the endorsement is still open and falls no later than election
    // day; the day itself counts. Comparing day numbers keeps the time of day out of it.
    if (e.hasEndDate && !e.HasEndorsed() && DayNumber(e.endDate) <= DayNumber(game_->settings.electionDay))
        line += " - Endorses by " + CalendarDateText(0, e.endDate, true, false);
    return line;
}

// Says whom the endorser chose or, while that is open, what an endorsement would bring, worked out
// for the viewed unit. When no effect is worth naming, the opening words stand alone.
std::string TendorsersForm::EffectsLine(const TEndorser& e) const
{
    if (e.HasEndorsed()) {
        const TPlayer* winner = e.endorsedPlayer;
        return "Endorsed " + (winner && winner->candidate ? winner->candidate->lastname : std::string()) + "!";
    }
    const TEndorsementEffect effect = EndorsementEffect(*game_, e, viewedUnit);
    std::vector<std::string> parts;
    // Truncation drops amounts below one whole unit of money, so 0.75 and -0.75 are both left out
    // while 1.2 is listed. The line below it marks momentum as an estimate for an endorser without
    // an issue.
    if (std::trunc(effect.money) != 0)
        parts.push_back("Financial (" + MoneyText(game_->settings.currencySymbol, effect.money) + ")");
    if (effect.momentum != 0)
        parts.push_back("Momentum (" + SignedNumberText(effect.momentum) + (e.issue ? "" : " est.") + ")");
    if (effect.groundOps != 0) parts.push_back("Ground Ops (" + FormatNumber(effect.groundOps, 1) + ") ");
    if (effect.potentialSurrogate) parts.push_back("Potential Surrogate ");
    std::string line = "Endorsement gives ... ";
    for (std::size_t k = 0; k < parts.size(); ++k) line += (k > 0 ? ", " : "") + parts[k];
    return line;
}

// Redraws the texts and switches for the current page. It blanks the rows first and then fills
// those that have an endorser, so a short last page carries nothing over from the page before.
void TendorsersForm::RefreshTable()
{
    const int count = static_cast<int>(available_.size());
    const int players = game_ ? game_->GetPlayerCount() : 0;
    // Up is on away from the first page, and down while players remain beyond this one. With 5
    // players the first page has 5 > 0 + 4 and offers down; after the click 5 > 4 + 4 fails, so
    // down goes off and up comes on. The click handlers rely on this, as going down has no limit
    // of its own.
    SwitchControl(upButton, count > 0 && firstCandidate_ != 0);
    SwitchControl(downButton, count > 0 && players > firstCandidate_ + CellCount);
    // The heading is derived from the two buttons, so it must be set after them; it disappears
    // when there is nothing to page through.
    SwitchControl(viewOtherPlayersLabel, IsOn(upButton) || IsOn(downButton));
    SwitchControl(upEndorsersButton, count > 0 && firstEndorser_ != 0 && count >= RowCount);
    // With 7 endorsers the pages start at 0, 3 and 6. At 3 the test is 6 < 7 and down stays on; at
    // 6 it is 9 < 7, so paging ends there with one row filled.
    SwitchControl(downEndorsersButton, count > 0 && firstEndorser_ + RowCount < count);
    SwitchControl(viewOtherEndorsersLabel, IsOn(upEndorsersButton) || IsOn(downEndorsersButton));
    // The frame follows its endorser through the pages and goes while that one is off the page.
    const int framedRow = HighlightedRow();
    for (int r = 0; r < RowCount; ++r) {
        // Colour and width are set on all three rows, including those without the frame, so that a
        // row framed earlier gets its plain outline back.
        ShapeOf(endorserShape0 + r).Pen.Color = r == framedRow ? Highlight : Blue;
        ShapeOf(endorserShape0 + r).Pen.Width = r == framedRow ? 2 : 1;
    }
    for (int r = 0; r < RowCount; ++r) {
        for (int id : {endorserNameLabel0, issueLabel0, regionalPercentageBonusesLabel0}) LabelOf(id + r).SetCaption("");
        for (int c = 0; c < CellCount; ++c) {
            LabelOf(endorserScoreLabel0 + r * CellCount + c).SetCaption("");
            LabelOf(playerPositionLabel0 + r * CellCount + c).SetCaption("");
        }
        SwitchControl(influenceButton0 + r, false);
        SwitchControl(detailsButton0 + r, false);
    }
    for (int k = 0; k < 4; ++k) SwitchControl(CandidateSelector0 + k, count > 0);
    for (int id : {CandidateStaticLabel, VoteStaticLabel}) SwitchControl(id, count > 0);
    // Nothing to list: the leader table filled by UpdateTableLabels is cleared as well, and the
    // rows stay blank and their buttons off from the loop above.
    if (count == 0) {
        for (int k = 0; k < 4; ++k) {
            LabelOf(candidateNameTableLabel0 + k).SetCaption("");
            LabelOf(PIPsTableLabel0 + k).SetCaption("");
        }
        LabelOf(whichEndorserOfferingLabel).SetCaption("");
        return;
    }
    for (int r = 0; r < RowCount; ++r) {
        const int k = firstEndorser_ + r;
        // On a short last page the remaining rows stay as they were blanked, with both buttons
        // off.
        if (k >= count) continue;
        const TEndorser& e = *available_[static_cast<std::size_t>(k)];
        // An endorser who has already endorsed can't be courted, so the influence button goes. The
        // details button depends on the description, where the word "none" stands for having
        // nothing to show.
        SwitchControl(influenceButton0 + r, !e.HasEndorsed());
        SwitchControl(detailsButton0 + r, e.description != "none");
        LabelOf(endorserNameLabel0 + r).SetCaption(NameLine(e));
        LabelOf(issueLabel0 + r).SetCaption(IssueLine(e));
        LabelOf(regionalPercentageBonusesLabel0 + r).SetCaption(EffectsLine(e));
        UpdatePlayerColumns(r, k);
    }
    LabelOf(whichEndorserOfferingLabel)
        .SetCaption(selected_ ? (selected_->issue ? selected_->issue->name : std::string("General")) + " - " +
                                    selected_->name
                              : std::string());
}

// Finds the framed endorser on the page by comparing pointers, so the frame survives paging
// without a stored row number. Returns -1 when nothing is framed or the endorser is on another
// page, a value that matches no row in RefreshTable.
int TendorsersForm::HighlightedRow() const
{
    for (int r = 0; r < RowCount; ++r) {
        const std::size_t k = static_cast<std::size_t>(firstEndorser_ + r);
        if (framed_ && k < available_.size() && available_[k] == framed_) return r;
    }
    return -1;
}

// Writes the names, scores and positions of one row. row selects the labels on the page, index the
// endorser in available_ and scoreLists_; they differ as soon as the page isn't the first. Cells
// past the end of the standings keep the blank captions from RefreshTable.
void TendorsersForm::UpdatePlayerColumns(int row, int index)
{
    const std::vector<TEndorserStanding>& list = scoreLists_[static_cast<std::size_t>(index)];
    const TEndorser& e = *available_[static_cast<std::size_t>(index)];
    const TShape& band = ShapeOf(endorserHighlightShape0 + row);
    for (int c = 0; c < CellCount; ++c) {
        const int j = firstCandidate_ + c;
        if (j >= static_cast<int>(list.size())) continue;
        const TEndorserStanding& s = list[static_cast<std::size_t>(j)];
        TLabel& score = LabelOf(endorserScoreLabel0 + row * CellCount + c);
        const std::string tail = ": " + IntToStr(s.score);
        // A text may run up to the next portrait or, in the last column, to the end of the band.
        // By the table that is 188 for the first column and 24 + 618 = 642 for the last.
        const int right = c + 1 < CellCount ? Control(playerImage0 + row * CellCount + c + 1).Left : band.Left + band.Width;
        // The width of the score is taken off the room beforehand, so only the name is shortened
        // and the number stays whole. In the first column that leaves 188 - 78 - 8 = 102 pixels
        // less the score's own width.
        const int room = right - MeasureText(score.Font, IntToStr(s.score) + ": ").width() - 8 - score.Left;
        score.SetCaption(TruncateTextToWidth(s.leader->lastname, ".. ", room, score.Font) + tail);
        std::string position;
        // For an endorser with an issue the leader's stand on that very issue is shown, or nothing
        // if the leader has no such plank. Otherwise it is the leader's overall position, named by
        // its nearest whole number and followed by the finer value: 2.4 takes the name for 2 and
        // adds (2.4).
        if (e.issue) {
            const TIssue* plank = s.leader->FindPlatformIssue(e.issue->id);
            position = plank ? GetIdeologyName(static_cast<int>(plank->position)) : std::string();
        } else if (s.leader->player) {
            const double p = game_->GetLeaderSpectrumPosition(s.leader->player);
            position = GetIdeologyName(static_cast<int>(RoundToDecimals(p, 0))) + " (" + FormatNumber(p, 1) + ")";
        }
        LabelOf(playerPositionLabel0 + row * CellCount + c).SetCaption(position);
    }
}

// Icons are stored in the order of the game's issues, so the endorser's issue is looked up by id
// and its place in that list picks the icon. An endorser without an issue gets none, nor does an
// issue whose place lies past the end of the icon list.
void TendorsersForm::DrawIssueIcon(TCanvas& canvas, const TEndorser& endorser, int id) const
{
    const TImageList* icons = KitGraphics().iconList;
    if (!icons || !endorser.issue || !game_) return;
    for (int k = 0; k < game_->GetIssueCount(); ++k)
        if (game_->GetIssue(k) && game_->GetIssue(k)->id == endorser.issue->id && k < icons->Count())
            icons->Draw(canvas, Control(id).Left, Control(id).Top, k);
}

// Draws the pictures that change with the page: issue icons and portraits. It uses the same page
// offsets as RefreshTable, so both must change together or faces and names would stop matching.
void TendorsersForm::DrawContent(TCanvas& canvas)
{
    const int count = static_cast<int>(available_.size());
    for (int r = 0; r < RowCount; ++r) {
        const int k = firstEndorser_ + r;
        if (k >= count) continue;
        DrawIssueIcon(canvas, *available_[static_cast<std::size_t>(k)], endorserIssueButton0 + r);
        const std::vector<TEndorserStanding>& list = scoreLists_[static_cast<std::size_t>(k)];
        for (int c = 0; c < CellCount; ++c) {
            const int j = firstCandidate_ + c;
            // A leader without a player has no portrait to draw; the name and score in that cell
            // are still shown as text.
            if (j >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(j)].leader->player) continue;
            const TControl& place = Control(playerImage0 + r * CellCount + c);
            // The portraits go straight to the back buffer's image, while the icons go through the
            // canvas passed in.
            game_->DrawPlayerGraphicSimple(TPlayerGraphic::SmallPortrait,
                                           list[static_cast<std::size_t>(j)].leader->player,
                                           BackBufferBitmap().Image(), place.Left, place.Top, false);
        }
    }
    // The selected endorser's icon is drawn in the upper panel even when its row is on another
    // page.
    if (selected_) DrawIssueIcon(canvas, *selected_, currentEndorserButton);
}

// Every click handler that alters the page, the selection or an offer ends here. The texts and
// scores are worked out afresh in the same order as in ReadScreen, and the base class comes last
// so that it finds them up to date.
void TendorsersForm::ShowChanges()
{
    UpdateTableLabels();
    BuildScoreLists();
    RefreshTable();
    TScreenForm::ShowChanges();
}

// Asks whether the endorser may be courted, shows what the answer has to say, and selects the
// endorser only if it is allowed. After a refusal the upper panel keeps the earlier selection
// while the frame moves to the row clicked, so the two can differ.
void TendorsersForm::influenceButtonClick(int row)
{
    const int k = firstEndorser_ + row;
    if (k >= static_cast<int>(available_.size())) return;
    TEndorser* e = available_[static_cast<std::size_t>(k)];
    const TWorkResult<bool> courted = MayCourtEndorser(*e);
    ShowNotices(courted);
    if (courted.result) selected_ = e;
    // The frame marks the endorser clicked, whether or not the selection changed.
    framed_ = e;
    ShowChanges();
}

// Puts the whole description into one message: the text, then in brackets the units affected and,
// for a possible surrogate, the costs and powers. The bracket opened here is closed in the last
// line, after both parts.
void TendorsersForm::detailsButtonClick(int row)
{
    const int k = firstEndorser_ + row;
    if (k >= static_cast<int>(available_.size()) || !game_) return;
    const TEndorser& e = *available_[static_cast<std::size_t>(k)];
    std::string text = e.description + " (";
    for (int u = 0; u < e.unitsAffected.Count(); ++u) {
        // A unit that can't be found in the tree is still listed, under the name it was stored
        // with. The bonus lines below do the same.
        const TPoliticalUnit* unit = game_->root ? game_->root->FindUnit(e.unitsAffected[u]) : nullptr;
        text += (u > 0 ? ", " : "") + (unit ? UnitDisplayName(unit) : e.unitsAffected[u]);
    }
    if (e.crusader) {
        // The surrogate is found under the endorser's own id. If there is no match, the message
        // simply ends after the units.
        if (const TCrusader* c = game_->FindCrusader(e.id)) {
            text += " .. Potential Surrogate: PIPs cost " + IntToStr(c->politicalPointsCost) + ", Barnstorming " +
                    IntToStr(c->barnstormingPower) + ", Fundraising " + IntToStr(c->fundraisingPower) + ", Spinning " +
                    IntToStr(c->spinPower);
            for (const TCrusaderUnitBonus& line : c->GetUnitBonuses()) {
                const TPoliticalUnit* unit = game_->root ? game_->root->FindUnit(line.unitName) : nullptr;
                text += ", " + (unit ? UnitDisplayName(unit) : line.unitName) + " Barnstorming " +
                        SignedNumberText(line.bonus);
            }
        }
    }
    ShowMessageForm(text + ")");
}

// The left button books a command point for the selected endorser and shows any notices; the right
// one gives it back without a notice. Another button changes nothing.
void TendorsersForm::CPImageMouseUp(TMouseButton button)
{
    if (!selected_ || !player_) return;
    if (button == TMouseButton::Left) ShowNotices(BookEndorserCp(*player_, *selected_));
    else if (button == TMouseButton::Right) ReturnEndorserCp(*player_, *selected_);
    ShowChanges();
}

// The left button offers one point and, unlike on the command point picture, any other button
// takes one back.
void TendorsersForm::PIPOfferImageMouseUp(TMouseButton button)
{
    if (!selected_ || !player_) return;
    // The first use for an endorser creates the entry at 0. As the count is kept per endorser,
    // selecting another one and coming back doesn't lose it. The reference allows the branches
    // below to change the stored number directly.
    int& sinceOpening = offeredThisOpening_[selected_];
    if (button == TMouseButton::Left) {
        const TWorkResult<bool> offered = OfferEndorserPip(*player_, *selected_);
        ShowNotices(offered);
        // The count moves only when the engine accepted the step. Two accepted offers make it 2
        // and one accepted return makes it 1; a refusal leaves it alone, so it doesn't drift from
        // what was really offered.
        if (offered.result) ++sinceOpening;
    } else {
        const TWorkResult<bool> takenBack = TakeBackEndorserPip(*player_, *selected_, sinceOpening);
        ShowNotices(takenBack);
        if (takenBack.result) --sinceOpening;
    }
    ShowChanges();
}

// Handles the offer pictures here because their handlers need to know which button was released.
void TendorsersForm::FormMouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // The two offer pictures take any mouse button; everything else is the frame's.
    for (int id : {PIPOfferImage, CPImage}) {
        const TControl& image = Control(id);
        // A picture that is switched off is passed over, so a click on its place goes to the frame
        // as if it weren't there.
        if (!IsOn(id) || !IsPointInRect(x, y, image.Left, image.Top, image.Width, image.Height)) continue;
        // The early return bypasses the base class, so the drag has to be ended here. It is done
        // before the handler, which may show notices, so the window isn't still being dragged
        // meanwhile.
        FormDragger().EndFormDrag(x, y, *this);
        if (id == PIPOfferImage) PIPOfferImageMouseUp(button);
        else CPImageMouseUp(button);
        return;
    }
    TScreenForm::FormMouseUp(button, shift, x, y);
}

// Goes back one page of players, stopping at 0. The page is shared by all rows, so the three
// endorsers move together.
void TendorsersForm::upButtonClick()
{
    firstCandidate_ = std::max(0, firstCandidate_ - CellCount);
    ShowChanges();
}

// Sets no upper limit itself: RefreshTable turns the button off on the last page, and cells past
// the end of the standings are skipped.
void TendorsersForm::downButtonClick()
{
    firstCandidate_ += CellCount;
    ShowChanges();
}

// Moves the page only. The selection and the frame belong to endorsers, not rows, so offers can
// still be made to a selected endorser who is out of view.
void TendorsersForm::upEndorsersButtonClick()
{
    firstEndorser_ = std::max(0, firstEndorser_ - RowCount);
    ShowChanges();
}

// Like the player pages, this depends on the button being off when no further endorsers follow; a
// partly filled last page is normal.
void TendorsersForm::downEndorsersButtonClick()
{
    firstEndorser_ += RowCount;
    ShowChanges();
}
