/**
 * @file TPredictionForm: what-if results on a private copy of the current player's latest poll.
 * The player picks a region on a small map, types the percentages wanted for each party (or each
 * candidate of one party in the primaries) and the undecided, and commits; the votes are spread
 * to the seats below and the seats counted again. The game is left as it was.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/entities/codes.h"
#include "platform/sinks.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/image_list.h"
#include "platform/ui/widgets.h"
#include "user_interface/kit/screen_frame.h"

struct TMainScreenState;
class TGameXml;
class TLeader;
class TParty;
class TPoliticalUnit;
class TPrediction;
class TScreenOpener;

class TPredictionForm : public TScreenForm {
public:
    static constexpr int ResultRows = 6;
    static constexpr int EntryRows = 4;
    enum Id : int {
        map_TSh, Shape2, Shape3, PoliticalUnitImageShape, MapImage,
        PoliticalUnitNameLabel, totalVotesStaticLabel, totalVotesForPoliticalUnitLabel, Label7, EligibleVotersLabel,
        CandidateStaticLabel, VoteStaticLabel, PercentStaticLabel, SeatsStaticLabel,
        resultNameLabel0, resultNameLabel1, resultNameLabel2, resultNameLabel3, resultNameLabel4, resultNameLabel5,
        resultVotesLabel0, resultVotesLabel1, resultVotesLabel2, resultVotesLabel3, resultVotesLabel4, resultVotesLabel5,
        resultPercentLabel0, resultPercentLabel1, resultPercentLabel2, resultPercentLabel3, resultPercentLabel4,
        resultPercentLabel5,
        resultSeatsLabel0, resultSeatsLabel1, resultSeatsLabel2, resultSeatsLabel3, resultSeatsLabel4, resultSeatsLabel5,
        UndecidedCandidateLabel, UndecidedVotesLabel, UndecidedPercentageLabel, UndecidedSeatsLabel, lblRemainder,
        applicationTitleLabel, Label2, Label1,
        PercentEditCandidateNameLabel0, PercentEditCandidateNameLabel1, PercentEditCandidateNameLabel2,
        PercentEditCandidateNameLabel3,
        Label4, Label3, lblSumOfPercentages, Label5, PartyNameLabel, Label6,
        // The image buttons, in hit-test order.
        TogglePrimariesButton, ResetButton, butCommitButton, closeButton, PreviousButton, NextButton, UpButton,
        DownButton,
        ControlCount
    };

    /** A copy of the current player's poll (a game must be in play), in the record's primaries mode. */
    TPredictionForm(QWidget* owner, TMainScreenState& state, TScreenOpener& opener);
    ~TPredictionForm() override;

    // Set by the opener before showing: the main window's plain map and its region pictures, each
    // region's picture by its place in the list (the list not owned). Without them the tool draws
    // no map and no region picture.
    TBitmap mapPicture;
    const TImageList* regionPictures = nullptr;
    std::map<const TPoliticalUnit*, int> pictureIndex;

    /** The four entry boxes, then the undecided box. */
    TEdit* PercentEditBox[EntryRows];
    TEdit* PercentEditBoxUndecided;

    void TogglePrimariesButtonClick();
    void ResetButtonClick();
    void PreviousButtonClick();
    void NextButtonClick();
    void UpButtonClick();
    void DownButtonClick();
    void butCommitButtonClick();
    /** The boxes' key filter: digits, one ".", backspace, delete and tab; everything else is swallowed. */
    static void PercentEditBox0KeyPress(const TEdit& box, char& key);
    /** Reads every box into the entries. */
    void PercentEditBox0KeyUp();
    void closeButtonClick() { SetModalResult(mrOk); }
    /** A click on the map at a point of the map picture. */
    void MapClick(int x, int y);

    TPoliticalUnit* SelectedRegion() const { return selected_; }
    const std::vector<double>& Entries() const { return entryPercent_; }
    double UndecidedPercentage() const { return undecided_; }
    const TPrediction& Prediction() const { return *prediction_; }
    std::string Text(int id) const { return Control(id).Caption(); }
    bool IsOn(int id) const { return !Control(id).ShowHint; }

protected:
    void ReadScreen() override;
    void DrawContent(TCanvas& canvas) override;
    void FormShow() override;
    void FormMouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void doneImageClick() override { closeButtonClick(); }

private:
    void ResetPollCopy();
    void loadEntries();
    void commitState();
    void updatePanel();
    void DrawUpDownArrows();
    int EntryCount() const;
    const TParty* ShownParty() const;
    double EntrySum() const;
    void SetRight(int id, const std::string& text, int right);

    TGameXml& game_;
    std::unique_ptr<TPrediction> prediction_;
    TPollView mode_ = TPollView::General;
    int partyIndex_ = 0;
    TPoliticalUnit* selected_ = nullptr;
    /** The parties (general) or the shown party's candidates (primaries), with the percentage wanted for each. */
    std::vector<const TParty*> entryParties_;
    std::vector<TLeader*> entryCandidates_;
    std::vector<double> entryPercent_;
    int firstEntryRow_ = 0;
    double undecided_ = 0.0;
};
