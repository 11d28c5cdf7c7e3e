/**
 * @file TendorsersForm: the endorsers available in one political unit, three at a time, each
 * with its status, issue and favoured position, what its endorsement gives and four candidates'
 * scores and positions; the selected endorser with the PIP table, and the PIP and CP offers.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/endorser_work.h"
#include "user_interface/kit/screen_frame.h"

class TEndorser;
class TGameXml;
class TLeader;
class TPlayer;
class TScreenOpener;
class TPoliticalUnit;
struct TMainScreenState;

class TendorsersForm : public TScreenForm {
public:
    static constexpr int RowCount = 3;
    static constexpr int CellCount = 4;

    enum Id : int {
        currentEndorserShape, endorserShape0, Shape1 = endorserShape0 + RowCount, Shape2, endorserHighlightShape0,
        OfferedPIPsSelector = endorserHighlightShape0 + RowCount, CPSelector, CandidateSelector0,
        endorserIssueButton0 = CandidateSelector0 + 4, currentEndorserButton = endorserIssueButton0 + RowCount,
        playerImage0, PIPOfferImage = playerImage0 + RowCount * CellCount, CPImage,
        endorserNameLabel0, issueLabel0 = endorserNameLabel0 + RowCount,
        regionalPercentageBonusesLabel0 = issueLabel0 + RowCount,
        endorserScoreLabel0 = regionalPercentageBonusesLabel0 + RowCount,
        playerPositionLabel0 = endorserScoreLabel0 + RowCount * CellCount,
        whichEndorserOfferingLabel = playerPositionLabel0 + RowCount * CellCount, CandidateStaticLabel,
        VoteStaticLabel, candidateNameTableLabel0, PIPsTableLabel0 = candidateNameTableLabel0 + 4,
        TotalPIPsOfferedLabelBkGround = PIPsTableLabel0 + 4, TotalPIPsOfferedLabel, CPLabelBkGround, CPLabel,
        viewOtherEndorsersLabel, viewOtherPlayersLabel, endorserHintLabel, helpLabel,
        // The image buttons, in the order of their pictures and of the hit test.
        influenceButton0, upButton = influenceButton0 + RowCount, downButton, upEndorsersButton, downEndorsersButton,
        detailsButton0, ControlCount = detailsButton0 + RowCount
    };

    TendorsersForm(QWidget* owner, TMainScreenState& state, TScreenOpener& opener);

    /** Set by the opener before showing; the nation when none is set. */
    TPoliticalUnit* viewedUnit = nullptr;

    void influenceButtonClick(int row);
    void detailsButtonClick(int row);
    void CPImageMouseUp(TMouseButton button);
    void PIPOfferImageMouseUp(TMouseButton button);
    void upButtonClick();
    void downButtonClick();
    void upEndorsersButtonClick();
    void downEndorsersButtonClick();

    const std::vector<TEndorser*>& AvailableEndorsers() const { return available_; }
    TEndorser* SelectedEndorser() const { return selected_; }
    /** The row whose frame is highlighted: the one showing the endorser last clicked, -1 when off the page. */
    int HighlightedRow() const;
    std::string Text(int id) const { return Control(id).Caption(); }
    const TLabel& LabelAt(int id) const { return LabelOf(id); }
    const TControl& ControlAt(int id) const { return Control(id); }
    bool IsOn(int id) const { return !Control(id).ShowHint; }

protected:
    void ReadScreen() override;
    void DrawContent(TCanvas& canvas) override;
    void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void UpdateTableLabels();
    void BuildScoreLists();
    void RefreshTable();
    void UpdatePlayerColumns(int row, int index);
    void ShowChanges() override;
    std::string NameLine(const TEndorser& endorser) const;
    std::string IssueLine(const TEndorser& endorser) const;
    std::string EffectsLine(const TEndorser& endorser) const;
    void DrawIssueIcon(TCanvas& canvas, const TEndorser& endorser, int id) const;

    TMainScreenState& state_;
    TGameXml* game_ = nullptr;
    TPlayer* player_ = nullptr;
    TLeader* ownLeader_ = nullptr;
    bool built_ = false;
    /** Carries the standing hint shown in the bottom band while nothing is hovered. */
    TControl standingHint_;
    std::vector<TEndorser*> available_;
    std::vector<std::vector<TEndorserStanding>> scoreLists_;
    /** The PIPs offered to each endorser since the window opened: only these can be taken back. */
    std::map<const TEndorser*, int> offeredThisOpening_;
    TEndorser* selected_ = nullptr;
    int firstEndorser_ = 0;
    int firstCandidate_ = 0;
    /** The endorser whose row was last clicked; its frame is highlighted while it is on the page. */
    const TEndorser* framed_ = nullptr;
};
