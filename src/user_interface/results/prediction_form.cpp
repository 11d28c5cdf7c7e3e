/** @file The prediction tool. */
#include "user_interface/results/prediction_form.h"

#include <cmath>
#include <iterator>

#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"
#include "engine/prediction.h"
#include "helpers/edition.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "user_interface/kit/canvas_texts.h"
#include "user_interface/kit/hidden_controls.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/map_drawer.h"
#include "user_interface/kit/text_fitting.h"
#include "user_interface/kit/window_kit.h"
#include "user_interface/kit/window_shapes.h"

namespace {

using K = TControlKind;
using F = TPredictionForm;

// Tops of the six result rows, 16 pixels apart; each row's name, votes, percent and seats labels
// share one of them.
constexpr int ResultTop[F::ResultRows] = {122, 138, 154, 170, 186, 202};
// Tops of the four entry boxes. They are 19 pixels apart, which is also the height the constructor
// gives a box, so the boxes sit edge to edge.
constexpr int EntryTop[F::EntryRows] = {291, 310, 329, 348};
// Right edges of the figure columns, which SetRight aligns to. The left positions in the control
// table for these labels hold only until updatePanel first runs.
constexpr int VotesRight = 680, PercentRight = 716, SeatsRight = 757;
constexpr TColor Header = 0xFF962D;
constexpr TColor Yellow = 0x00FFFF;

// The four labels of one result row. The argument is pasted into the enum names, so it must be a
// literal digit and not an expression. The enum numbers the same labels column by column, which is
// what lets updatePanel write resultVotesLabel0 + r.
#define RESULT_ROW(r)                                                                                        \
    {F::resultNameLabel##r, K::Text, "resultNameLabel" #r, 533, ResultTop[r], 0, 0, nullptr, nullptr, 0},     \
    {F::resultVotesLabel##r, K::Text, "resultVotesLabel" #r, 640, ResultTop[r], 0, 0, nullptr, nullptr, 0},   \
    {F::resultPercentLabel##r, K::Text, "resultPercentLabel" #r, 690, ResultTop[r], 0, 0, nullptr, nullptr, 0}, \
    {F::resultSeatsLabel##r, K::Text, "resultSeatsLabel" #r, 730, ResultTop[r], 0, 0, nullptr, nullptr, 0}

const TControlRow controlTable[] = {
    {F::map_TSh, K::Shape, "map_TSh", 23, 40, 501, 417, nullptr, nullptr, 0},
    {F::Shape2, K::Shape, "Shape2", 527, 40, 242, 225, nullptr, nullptr, 0},
    {F::Shape3, K::Shape, "Shape3", 527, 268, 242, 189, nullptr, nullptr, 0},
    {F::PoliticalUnitImageShape, K::Shape, "PoliticalUnitImageShape", 532, 44, 77, 58, nullptr, nullptr, 0},
    {F::MapImage, K::Image, "MapImage", 23, 40, 501, 381, nullptr, "Click a region to predict its vote.", 0},
    {F::PoliticalUnitNameLabel, K::Text, "PoliticalUnitNameLabel", 615, 46, 0, 0, nullptr, nullptr, 0},
    {F::totalVotesStaticLabel, K::Text, "totalVotesStaticLabel", 615, 69, 0, 0, nullptr, nullptr, 0},
    {F::totalVotesForPoliticalUnitLabel, K::Text, "totalVotesForPoliticalUnitLabel", 690, 69, 0, 0, nullptr, nullptr, 0},
    {F::Label7, K::Text, "Label7", 615, 85, 0, 0, nullptr, nullptr, 0},
    {F::EligibleVotersLabel, K::Text, "EligibleVotersLabel", 690, 85, 0, 0, nullptr, nullptr, 0},
    {F::CandidateStaticLabel, K::Text, "CandidateStaticLabel", 533, 105, 0, 0, nullptr, nullptr, 0},
    {F::VoteStaticLabel, K::Text, "VoteStaticLabel", 650, 105, 0, 0, nullptr, nullptr, 0},
    {F::PercentStaticLabel, K::Text, "PercentStaticLabel", 706, 105, 0, 0, nullptr, nullptr, 0},
    {F::SeatsStaticLabel, K::Text, "SeatsStaticLabel", 728, 105, 0, 0, nullptr, nullptr, 0},
    RESULT_ROW(0),
    RESULT_ROW(1),
    RESULT_ROW(2),
    RESULT_ROW(3),
    RESULT_ROW(4),
    RESULT_ROW(5),
    {F::UndecidedCandidateLabel, K::Text, "UndecidedCandidateLabel", 533, 220, 0, 0, nullptr, nullptr, 0},
    {F::UndecidedVotesLabel, K::Text, "UndecidedVotesLabel", 640, 220, 0, 0, nullptr, nullptr, 0},
    {F::UndecidedPercentageLabel, K::Text, "UndecidedPercentageLabel", 690, 220, 0, 0, nullptr, nullptr, 0},
    {F::UndecidedSeatsLabel, K::Text, "UndecidedSeatsLabel", 730, 220, 0, 0, nullptr, nullptr, 0},
    {F::lblRemainder, K::Text, "lblRemainder", 533, 386, 0, 0, nullptr, nullptr, 0},
    {F::applicationTitleLabel, K::Text, "applicationTitleLabel", 243, 465, 0, 0, nullptr, nullptr, 0},
    {F::Label2, K::Text, "Label2", 573, 272, 0, 0, nullptr, nullptr, 0},
    {F::Label1, K::Text, "Label1", 737, 272, 0, 0, nullptr, nullptr, 0},
    {F::PercentEditCandidateNameLabel0, K::Text, "PercentEditCandidateNameLabel0", 573, EntryTop[0] + 2, 0, 0, nullptr, nullptr, 0},
    {F::PercentEditCandidateNameLabel1, K::Text, "PercentEditCandidateNameLabel1", 573, EntryTop[1] + 2, 0, 0, nullptr, nullptr, 0},
    {F::PercentEditCandidateNameLabel2, K::Text, "PercentEditCandidateNameLabel2", 573, EntryTop[2] + 2, 0, 0, nullptr, nullptr, 0},
    {F::PercentEditCandidateNameLabel3, K::Text, "PercentEditCandidateNameLabel3", 573, EntryTop[3] + 2, 0, 0, nullptr, nullptr, 0},
    {F::Label4, K::Text, "Label4", 734, 386, 0, 0, nullptr, nullptr, 0},
    {F::Label3, K::Text, "Label3", 712, 411, 0, 0, nullptr, nullptr, 0},
    {F::lblSumOfPercentages, K::Text, "lblSumOfPercentages", 736, 425, 0, 0, nullptr, nullptr, 0},
    {F::Label5, K::Text, "Label5", 24, 13, 0, 0, nullptr, nullptr, 0},
    {F::PartyNameLabel, K::Text, "PartyNameLabel", 614, 241, 0, 0, nullptr, nullptr, 0},
    {F::Label6, K::Text, "Label6", 573, 375, 0, 0, nullptr, nullptr, 0},
    {F::TogglePrimariesButton, K::Button, "TogglePrimariesButton", 171, 426, 137, 23, "toggle-primaries",
     "Switch between the general election and the primaries.", 0},
    {F::ResetButton, K::Button, "ResetButton", 29, 426, 137, 23, "reset", "Throw the prediction away.", 0},
    {F::butCommitButton, K::Button, "butCommitButton", 533, 424, 137, 23, "commit",
     "Predict with these percentages (they must add up to 100).", 0},
    {F::closeButton, K::Button, "closeButton", 756, 13, 17, 15, "close-button", "Close.", 0},
    {F::PreviousButton, K::Button, "PreviousButton", 533, 237, 41, 25, "left-arrow", "Previous party.", 0},
    {F::NextButton, K::Button, "NextButton", 717, 237, 41, 25, "right-arrow", "Next party.", 0},
    {F::UpButton, K::Button, "UpButton", 536, 291, 26, 22, "up-arrow", "Previous four.", 0},
    {F::DownButton, K::Button, "DownButton", 536, 342, 26, 21, "down-arrow", "Next four.", 0},
};
#undef RESULT_ROW
// An id added to the enum without a row here, or a row without an id, stops the build. A row
// entered twice in place of another would still pass, because only the number of rows is compared.
static_assert(std::size(controlTable) == F::ControlCount);

std::string ButtonFolder()
{
    return ProgramFilePath(std::string("graphics/general/") + edition::Language + "/prediction/");
}

// Rounds to a whole number with halves going away from zero, so 1234.5 votes are shown as 1235.
std::string Whole(double value)
{
    return FormatNumber(std::round(value), 0);
}

std::string OneDecimal(double value)
{
    return FloatToStr(RoundToDecimals(value, 1));
}

/** A box's number: its first "." or "," read as the decimal separator, to one decimal; empty is 0. */
double BoxNumber(const TEdit& box)
{
    const std::string text = box.Text();
    if (text.empty()) return 0.0;
    double value = 0.0;
    // Text that cannot be read as a number counts as 0, so a half-typed entry does not stop the
    // sum from being worked out.
    if (!TryStrToFloat(NormaliseDecimalSeparator(text), value)) return 0.0;
    return RoundToDecimals(value, 1);
}

}  // namespace

// Keeps a reference to the game, which must therefore exist now and outlive the window, but takes
// its own copy of the poll mode, so switching to the primaries here leaves the main window's mode
// alone. The poll copy is not made yet: ReadScreen does that when the form is shown.
TPredictionForm::TPredictionForm(QWidget* owner, TMainScreenState& state, TScreenOpener& /*opener*/)
    : TScreenForm(owner, 793, 491), game_(*state.game), mode_(state.pollMode)
{
    Color = 0x400000;
    SetCursorId(crNormal);
    doneImage.ShowHint = true;  // the tool's own close button closes it
    // Creates the controls from the table, so it has to come before anything below that looks one
    // up by id or walks the list of texts.
    BuildControls(controlTable, std::size(controlTable), ButtonFolder(), 137, 32, true);
    for (const TLabel* text : texts) {
        auto* label = const_cast<TLabel*>(text);
        // SetRight and the centring of the party name read a label's Width straight after giving
        // it a caption, so the labels have to size themselves to their text.
        label->AutoSize = true;
        label->WordWrap = false;
        label->Font.Name = "Arial";
        label->Font.SetSize(8);
        label->Font.Color = clWhite;
    }
    for (int id : {map_TSh, Shape2, Shape3, PoliticalUnitImageShape}) {
        ShapeOf(id).Pen.Color = 0xFF0000;
        // Only the outlines are drawn. DrawContent puts the shapes on top of the texts, and a
        // filled shape would cover them.
        ShapeOf(id).Brush.Style = TBrushStyle::Clear;
    }
    SwitchControl(MapImage, false);  // a place: the map is drawn by the tool
    // The exceptions to the common font come after the loop above, which would otherwise set them
    // back to size 8 and white.
    LabelOf(PoliticalUnitNameLabel).Font.SetSize(12);
    LabelOf(PoliticalUnitNameLabel).Font.Color = Yellow;
    for (int id : {CandidateStaticLabel, VoteStaticLabel, PercentStaticLabel, SeatsStaticLabel, applicationTitleLabel})
        LabelOf(id).Font.Color = Header;
    LabelOf(Label5).Font.Color = 0xFEE392;
    LabelOf(Label4).Font.SetSize(18);
    LabelOf(Label3).Font.Style = fsUnderline;
    const std::pair<int, std::string> captions[] = {
        {totalVotesStaticLabel, "Population:"}, {Label7, "Eligible Voters: "}, {CandidateStaticLabel, "CANDIDATE"},
        {VoteStaticLabel, "VOTE"}, {PercentStaticLabel, "%"}, {SeatsStaticLabel, "Seats"},
        {UndecidedCandidateLabel, "Undecided"}, {Label2, "CANDIDATE"}, {Label1, "%"}, {Label6, "Undecided"},
        {Label4, "..."}, {Label3, "+      "},
        {applicationTitleLabel, "Modify National Percentages to Predict Regional Political Impact"},
        {Label5, std::string(edition::TitleSpaced) + " + Primaries - Prediction Tool"}};
    for (const auto& [id, caption] : captions) LabelOf(id).SetCaption(caption);
    KitGraphics().PlaceDoneImage(Control(closeButton), *this, 0);
    // Set after PlaceDoneImage, so that this top is the one that stays.
    Control(closeButton).Top = 13;

    const std::pair<int, void (TPredictionForm::*)()> handlers[] = {
        {TogglePrimariesButton, &F::TogglePrimariesButtonClick}, {ResetButton, &F::ResetButtonClick},
        {butCommitButton, &F::butCommitButtonClick}, {closeButton, &F::closeButtonClick},
        {PreviousButton, &F::PreviousButtonClick}, {NextButton, &F::NextButtonClick},
        {UpButton, &F::UpButtonClick}, {DownButton, &F::DownButtonClick}};
    // The handler is captured by value because the array it comes from is gone once the
    // constructor returns.
    for (const auto& [id, handler] : handlers) Control(id).OnClick = [this, handler] { (this->*handler)(); };

    TFont boxFont;
    boxFont.Name = "Arial";
    boxFont.SetSize(8);
    // Runs one step past the entry rows: steps 0 to 3 make the percentage boxes and step 4 makes
    // the undecided box at top 373.
    for (int k = 0; k <= EntryRows; ++k) {
        auto* box = new TEdit(this);  // owned by the window
        SetWidgetBounds(*box, 725, k < EntryRows ? EntryTop[k] : 373, 33, 19);
        SetWidgetFont(*box, boxFont);
        box->SetMaxLength(k == 0 ? 0 : 5);
        box->setCursor(Qt::IBeamCursor);
        // The filter is given the box itself, since it must see whether a "." is already there.
        // The key-up handler needs no box: it reads all of them again whichever one was typed in.
        box->OnKeyPress = [box](char& key) { PercentEditBox0KeyPress(*box, key); };
        box->OnKeyUp = [this] { PercentEditBox0KeyUp(); };
        if (k < EntryRows) PercentEditBox[k] = box;
        else PercentEditBoxUndecided = box;
    }
}

// Defined here and not in the header, where TPrediction is only declared: the unique_ptr needs the
// full type to delete the poll copy.
TPredictionForm::~TPredictionForm() = default;

// ReadScreen must run before the back buffer is drawn, because the drawing takes its captions,
// colours and poll from what ReadScreen sets up.
void TPredictionForm::FormShow()
{
    CentreFormOnScreen(*this);
    SetCutCornerWindowRegion(*this);
    buttonStates->setAllValues(0);
    ReadScreen();
    DrawBackBuffer();
}

// Starts the tool afresh. The party index is settled first because in the primaries ResetPollCopy
// loads that party's candidates, and the commit button and the panel come last because both read
// the loaded entries.
void TPredictionForm::ReadScreen()
{
    SwitchControl(TogglePrimariesButton, game_.primariesOn);
    // The primaries view opens on the current player's own party.
    const TPlayer* player = game_.currentPlayer;
    // Null when there is no current player or no candidate. The search below then does not run and
    // the first party is shown.
    const TParty* own = player && player->candidate ? player->candidate->party : nullptr;
    partyIndex_ = 0;
    for (int k = 0; own && game_.parties && k < game_.parties->GetCount(); ++k)
        if (game_.parties->GetParty(k) == own) partyIndex_ = k;
    ResetPollCopy();
    commitState();
    updatePanel();
}

// Null when the game has no party list, which the callers test for. The index stays within the
// list because ReadScreen takes it from there and the party arrows stop at both ends.
const TParty* TPredictionForm::ShownParty() const
{
    return game_.parties ? game_.parties->GetParty(partyIndex_) : nullptr;
}

// Counts the percentages, the one list that is filled in both modes; of the party and candidate
// lists only one is in use at a time.
int TPredictionForm::EntryCount() const
{
    return static_cast<int>(entryPercent_.size());
}

// Throws away every committed prediction by taking a new copy of the current player's poll in the
// present mode, and goes back to the whole nation. Any change of mode or party goes through here,
// so predictions do not carry over from one view to another.
void TPredictionForm::ResetPollCopy()
{
    // Dropped first, so that without a current player no old copy is left behind. The other
    // methods take an empty prediction_ to mean that there are no figures.
    prediction_.reset();
    if (TPlayer* player = game_.currentPlayer) prediction_ = std::make_unique<TPrediction>(game_, *player, mode_);
    selected_ = game_.root.get();
    loadEntries();
}

// Refills the entries with the selected region's shares from the poll copy, so percentages typed
// but not committed are lost. The shares are rounded to one decimal, as BoxNumber does with typed
// text: 33.27 is loaded as 33.3, and reading an untouched box back gives 33.3 again.
void TPredictionForm::loadEntries()
{
    entryParties_.clear();
    entryCandidates_.clear();
    entryPercent_.clear();
    undecided_ = 0.0;
    if (!prediction_) return;
    const TPollData& poll = prediction_->Poll();
    // The party or candidate list is filled in step with entryPercent_, so one index serves both.
    // updatePanel relies on this when it picks the list by mode.
    if (mode_ == TPollView::General) {
        for (int k = 0; game_.parties && k < game_.parties->GetCount(); ++k) {
            const TParty* party = game_.parties->GetParty(k);
            entryParties_.push_back(party);
            entryPercent_.push_back(RoundToDecimals(poll.GetPartyShare(party, selected_, vcTotal, -1), 1));
        }
    } else if (const TParty* party = ShownParty()) {
        for (TLeader* candidate : party->candidates) {
            entryCandidates_.push_back(candidate);
            entryPercent_.push_back(RoundToDecimals(poll.GetShare(candidate, selected_, vcTotal, -1), 1));
        }
    }
    undecided_ = RoundToDecimals(poll.GetUndecidedShare(selected_, -1), 1);
}

// Adds up all the entries and the undecided, including entries scrolled out of the four visible
// rows.
double TPredictionForm::EntrySum() const { return TPrediction::PercentSum(entryPercent_, undecided_); }

// Must follow each change of the entries or the undecided. It puts the same question to MayCommit
// as butCommitButtonClick does, so the button is on exactly when a commit would be accepted.
void TPredictionForm::commitState()
{
    SwitchControl(butCommitButton, TPrediction::MayCommit(entryPercent_, undecided_));
}

// The caption has to be set before Width is read, since the label sizes itself to its text. A text
// 30 pixels wide with its right edge at 680 starts at 650.
void TPredictionForm::SetRight(int id, const std::string& text, int right)
{
    TLabel& label = LabelOf(id);
    label.SetCaption(text);
    label.Left = right - label.Width;
}

// Writes the results, the entry rows and the totals from the poll copy and the entries. It also
// overwrites the text of the boxes, so the entries must be up to date before it is called.
void TPredictionForm::updatePanel()
{
    TLabel& name = LabelOf(PoliticalUnitNameLabel);
    const TRect panel = Control(Shape2).BoundsRect();
    // A long region name is cut to end 5 pixels inside the panel. By the table the panel's right
    // edge is 527 + 242 = 769 and the name starts at 615, which leaves 769 - 5 - 615 = 149 pixels.
    name.SetCaption(TruncateTextToWidth(selected_ ? selected_->name : std::string(), "..", panel.Right - 5 - name.Left,
                                        name.Font.Name, name.Font.Size));
    const TPoliticalUnitDescription* description = selected_ ? selected_->description.get() : nullptr;
    LabelOf(totalVotesStaticLabel).SetCaption("Population:");
    LabelOf(totalVotesForPoliticalUnitLabel).SetCaption(Whole(description ? description->population : 0.0));
    LabelOf(EligibleVotersLabel).SetCaption(Whole(description ? description->eligibleVoters : 0.0));
    LabelOf(lblSumOfPercentages).SetCaption(OneDecimal(EntrySum()) + "%");

    // Each of these may be missing: no copy, no seats record for the region, or no figures in it.
    // The rows below then show zeros.
    const TPollData* poll = prediction_ ? &prediction_->Poll() : nullptr;
    const TSeats* seats = poll ? poll->FindSeats(selected_) : nullptr;
    const TPercentages* figures = seats ? seats->figures.get() : nullptr;
    int shownSeats = 0;
    for (int r = 0; r < ResultRows; ++r) {
        // Declared afresh for each row, so a row with no party or candidate is written blank and
        // white and nothing stays from the previous view.
        std::string who, votes, percent, seatText;
        TColor colour = clWhite;
        if (mode_ == TPollView::General && game_.parties && r < game_.parties->GetCount()) {
            const TParty* party = game_.parties->GetParty(r);
            who = party->nameNoun;
            colour = static_cast<TColor>(party->mediumColour);
            votes = Whole(figures ? figures->SumPartyCandidates(party, vcTotal) : 0.0);
            percent = OneDecimal(figures ? figures->GetPartyShare(party, vcTotal, -1) : 0.0);
            // A party's seats are asked of the poll for the whole region, while a candidate's,
            // further down, come straight from the region's own seats record.
            const int n = poll ? poll->GetPartySeatsInUnit(party, selected_) : 0;
            shownSeats += n;
            seatText = FormatNumber(n, 0);
        } else if (mode_ == TPollView::Primaries && ShownParty() &&
                   r < static_cast<int>(ShownParty()->candidates.size())) {
            const TLeader* candidate = ShownParty()->candidates[static_cast<std::size_t>(r)];
            who = candidate->lastname;
            colour = candidate->party ? static_cast<TColor>(candidate->party->mediumColour) : clWhite;
            votes = Whole(figures ? figures->GetRawShare(candidate, vcTotal) : 0.0);
            percent = OneDecimal(figures ? figures->GetShare(candidate, vcTotal, -1) : 0.0);
            const int n = seats ? seats->GetSeats(candidate) : 0;
            shownSeats += n;
            seatText = FormatNumber(n, 0);
        }
        LabelOf(resultNameLabel0 + r).SetCaption(who);
        LabelOf(resultNameLabel0 + r).Font.Color = colour;
        SetRight(resultVotesLabel0 + r, votes, VotesRight);
        SetRight(resultPercentLabel0 + r, percent, PercentRight);
        SetRight(resultSeatsLabel0 + r, seatText, SeatsRight);
    }
    for (int k = 0; k < EntryRows; ++k) {
        // The four rows are a window on the entries: with firstEntryRow_ at 4, the second row
        // shows entry 5.
        const int index = firstEntryRow_ + k;
        TLabel& label = LabelOf(PercentEditCandidateNameLabel0 + k);
        if (index < EntryCount()) {
            const auto at = static_cast<std::size_t>(index);
            const bool general = mode_ == TPollView::General;
            // A candidate may have no party, in which case the name is white. In the general view
            // the entry is the party itself.
            const TParty* party = general ? entryParties_[at] : entryCandidates_[at]->party;
            label.SetCaption(general ? party->nameNoun : entryCandidates_[at]->lastname);
            label.Font.Color = party ? static_cast<TColor>(party->mediumColour) : clWhite;
            PercentEditBox[k]->SetText(FloatToStr(entryPercent_[static_cast<std::size_t>(index)]));
            PercentEditBox[k]->show();
        } else {
            label.SetCaption("");
            PercentEditBox[k]->hide();
        }
    }
    TLabel& partyName = LabelOf(PartyNameLabel);
    if (mode_ == TPollView::Primaries && ShownParty()) {
        partyName.SetCaption(ShownParty()->nameNoun);
        const TControl& previous = Control(PreviousButton);
        // Centres the name between the two party arrows. With the table's positions the middle is
        // (533 + 41 + 717) / 2 = 645, so a name 60 pixels wide starts at 615.
        partyName.Left = (previous.Left + previous.Width + Control(NextButton).Left) / 2 - partyName.Width / 2;
    } else {
        partyName.SetCaption("");
    }
    PercentEditBoxUndecided->SetText(FloatToStr(undecided_));
    SetRight(UndecidedVotesLabel, Whole(poll ? poll->GetUndecidedTotal(selected_) : 0.0), VotesRight);
    SetRight(UndecidedPercentageLabel, OneDecimal(poll ? poll->GetUndecidedShare(selected_, -1) : 0.0), PercentRight);
    // The seats not given to any row above: with 10 seats in the region and rows of 4 and 3, this
    // shows 3.
    SetRight(UndecidedSeatsLabel, FormatNumber((seats ? seats->seatTotal : 0) - shownSeats, 0), SeatsRight);
    DrawUpDownArrows();
}

// Switches the arrows by position. With six entries the down arrow is on at first (0 + 4 < 6) and
// off after one press (4 + 4 is not below 6). The party arrows work only in the primaries, since
// the general view lists the parties together.
void TPredictionForm::DrawUpDownArrows()
{
    SwitchControl(UpButton, firstEntryRow_ >= 1);
    SwitchControl(DownButton, firstEntryRow_ + EntryRows < EntryCount());
    const int parties = game_.parties ? game_.parties->GetCount() : 0;
    SwitchControl(PreviousButton, mode_ == TPollView::Primaries && partyIndex_ >= 1);
    SwitchControl(NextButton, mode_ == TPollView::Primaries && partyIndex_ < parties - 1);
}

// Paints from back to front: the region's picture, the map, the texts, then the outlines and the
// frame. Both pictures are optional and are passed over when the opener did not supply them.
void TPredictionForm::DrawContent(TCanvas& canvas)
{
    const auto at = pictureIndex.find(selected_);
    if (regionPictures && at != pictureIndex.end()) {
        TBitmap picture;
        if (regionPictures->GetBitmap(at->second, picture)) {
            const TRect place = Control(PoliticalUnitImageShape).BoundsRect();
            canvas.StretchDraw(place, picture);
        }
    }
    const TControl& mapPlace = Control(MapImage);
    if (!mapPicture.Empty() && prediction_) {
        // The colouring is done on a copy, because mapPicture must stay plain for the next drawing
        // and for the flood fill in MapClick.
        TBitmap scratch = mapPicture;
        // A record made for this drawing alone gives the map drawer this tool's mode and party,
        // without touching the main window's own record.
        TMainScreenState view;
        view.game = &game_;
        view.pollMode = mode_;
        view.displayedParty = const_cast<TParty*>(ShownParty());
        const main_map drawer(&view);
        // The regions are coloured from the private poll copy, so committed predictions show on
        // the map at once.
        drawer.FillRegions(scratch, game_, TViewingMode::Normal, &prediction_->Poll(), mode_);
        drawer.DrawOverlays(scratch, selected_, game_, std::string(), std::string(), std::string(), std::string(),
                            std::string(), std::string(), false, TViewingMode::Normal, 0, false);
        canvas.Draw(mapPlace.Left, mapPlace.Top, scratch);
    }
    for (const TLabel* text : texts) {
        // ShowHint marks a control as switched off here, as IsOn in the header reads it.
        if (text->Caption().empty() || text->ShowHint) continue;
        canvas.Font = text->Font;
        DrawOutlinedText(canvas, text->Font.Color, clBlack, text->Left, text->Top, text->Caption(), false);
    }
    DrawShapesOnBitmap(BackBufferBitmap(), shapes);
    DrawCutCornerFrame(*this, canvas);
}

// A new copy is needed because the prediction is built for one mode. What was committed in the
// other mode is lost, and the selection returns to the nation.
void TPredictionForm::TogglePrimariesButtonClick()
{
    mode_ = mode_ == TPollView::General ? TPollView::Primaries : TPollView::General;
    ResetPollCopy();
    commitState();
    updatePanel();
    ShowChanges();
}

// Keeps the mode and the shown party; only the predictions, the typed percentages and the selected
// region go back to the start.
void TPredictionForm::ResetButtonClick()
{
    selected_ = game_.root.get();
    ResetPollCopy();
    commitState();
    updatePanel();
    ShowChanges();
}

// Choosing another party also starts a new poll copy, so what was committed for the party shown
// before is dropped.
void TPredictionForm::PreviousButtonClick()
{
    if (partyIndex_ > 0) --partyIndex_;
    ResetPollCopy();
    commitState();
    updatePanel();
    ShowChanges();
}

void TPredictionForm::NextButtonClick()
{
    if (game_.parties && partyIndex_ + 1 < game_.parties->GetCount()) ++partyIndex_;
    ResetPollCopy();
    commitState();
    updatePanel();
    ShowChanges();
}

// Only the visible rows move. Percentages already typed are kept, because each key-up has stored
// them in the entries and updatePanel writes the boxes from there.
void TPredictionForm::UpButtonClick()
{
    firstEntryRow_ = std::max(0, firstEntryRow_ - EntryRows);
    updatePanel();
    ShowChanges();
}

void TPredictionForm::DownButtonClick()
{
    // No upper limit is tested here: DrawUpDownArrows switches the button off when the next page
    // would be empty.
    firstEntryRow_ += EntryRows;
    updatePanel();
    ShowChanges();
}

// Turns the percentages into votes for the selected region and applies them to the private copy.
// Commits add up: a later one for another region works on the copy as this one left it, until
// ResetPollCopy replaces it.
void TPredictionForm::butCommitButtonClick()
{
    if (!prediction_ || !selected_ || !TPrediction::MayCommit(entryPercent_, undecided_)) return;
    // The number of votes to be shared out is read before the commit changes the copy.
    const double base = prediction_->VoteBase(selected_);
    TPredictedVotes votes;
    if (mode_ == TPollView::General) {
        votes = TPrediction::PartyVotes(game_, base, entryPercent_, undecided_);
    } else if (const TParty* party = ShownParty()) {
        votes = TPrediction::CandidateVotes(*party, base, entryPercent_, undecided_);
    }
    prediction_->Commit(selected_, votes);
    // Reads the shares back from the copy, so the boxes show what it now holds and not what was
    // typed.
    loadEntries();
    commitState();
    updatePanel();
    ShowChanges();
}

void TPredictionForm::PercentEditBox0KeyPress(const TEdit& box, char& key)
{
    const bool digit = key >= '0' && key <= '9';
    const bool point = key == '.' && box.Text().find('.') == std::string::npos;
    if (digit || point || key == '\b' || key == 127 || key == '\t') return;
    // A key set to zero is dropped by the edit box. A comma ends up here too, as does a second "."
    // in the same box.
    key = 0;
}

// Does not call updatePanel, which would rewrite the box while the player is still typing in it.
// Only the sum and the commit button follow each key.
void TPredictionForm::PercentEditBox0KeyUp()
{
    for (int k = 0; k < EntryRows; ++k) {
        const int index = firstEntryRow_ + k;
        // Rows beyond the last entry have hidden boxes and are skipped, and entries on other pages
        // keep their values.
        if (index < EntryCount()) entryPercent_[static_cast<std::size_t>(index)] = BoxNumber(*PercentEditBox[k]);
    }
    undecided_ = BoxNumber(*PercentEditBoxUndecided);
    commitState();
    LabelOf(lblSumOfPercentages).SetCaption(OneDecimal(EntrySum()) + "%");
    ShowChanges();
}

// Finds the region by colour: the area around the click is flooded on a scratch map, and a region
// is hit when a point of its outline has turned red. Earlier commits stay, since the poll copy is
// not replaced, but uncommitted percentages give way to the new region's shares.
void TPredictionForm::MapClick(int x, int y)
{
    TPoliticalUnit* root = game_.root.get();
    if (!root) return;
    TPoliticalUnit* hit = nullptr;
    if (!mapPicture.Empty()) {
        // The region under the point, bounded by the map's black lines, is filled in red.
        TBitmap scratch = mapPicture;
        TCanvas& canvas = scratch.Canvas();
        canvas.Brush.Style = TBrushStyle::Solid;
        canvas.Brush.Color = clRed;
        // A click outside the picture or on a black border line floods nothing, so no region is
        // found and the whole nation is selected.
        if (x >= 0 && y >= 0 && x < scratch.Width() && y < scratch.Height() && canvas.Pixel(x, y) != clBlack)
            canvas.FloodFill(x, y, clBlack, TFillStyle::Border);
        for (const auto& region : root->subUnits) {
            const TPoliticalUnitDescription* description = region->description.get();
            if (!description) continue;
            for (const TMapPoint& p : description->outline)
                if (p.x != -1 && canvas.Pixel(p.x, p.y) == clRed) hit = region.get();
        }
    }
    selected_ = hit ? hit : root;
    loadEntries();
    commitState();
    updatePanel();
    ShowChanges();
}

void TPredictionForm::FormMouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (!IsMaximised()) TScreenForm::FormMouseDown(button, shift, x, y);
}

void TPredictionForm::FormMouseUp(TMouseButton button, TShiftState, int x, int y)
{
    // The drag is ended before anything else, so that the early return for the map cannot leave it
    // open.
    FormDragger().EndFormDrag(x, y, *this);
    const TControl& map = Control(MapImage);
    if (IsPointInRect(x, y, map.Left, map.Top, map.Width, map.Height)) {
        // The map picture starts at the corner of its place, so a release at (123, 90) in the
        // window is the point (100, 50) of a map placed at (23, 40).
        MapClick(x - map.Left, y - map.Top);
        return;
    }
    ImageButtonsMouseUp(&imageButtons, &hotSpots, x, y, false, nullptr, nullptr, button);
}
