/**
 * @file TPlatformMomentumForm: one candidate's platform as one political unit sees it — per
 * issue the plank's position and what it is worth there, the issue's profile and, in the
 * momentum view, the candidate's momentum on it — nine issues to a page. The own candidate's
 * planks are moved here, a step at a time; the player steps through the other candidates, picks
 * another unit and opens the spectrum window for an issue.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/ui/image_list.h"
#include "user_interface/kit/screen_frame.h"

struct TMainScreenState;
class TGameXml;
class TImageList;
class TIssue;
class TLeader;
class TParty;
class TPoliticalUnit;
class TScreenOpener;

class TPlatformMomentumForm : public TScreenForm {
public:
    static constexpr int Rows = 9;
    enum Id : int {
        rowShape0 = 0,
        // Drawn in this order: each row's labels, then the header's.
        issueName0 = rowShape0 + Rows,
        position0 = issueName0 + Rows,
        positionDescription0 = position0 + Rows,
        positionDescription2_0 = positionDescription0 + Rows,
        MomentumLabel0 = positionDescription2_0 + Rows,
        helpLabel = MomentumLabel0 + Rows,
        PUInfoLabel1, PUInfoLabel2, PartyInfoLabel1, IssueAndProfileTitleLabel, PositionTitleLabel,
        DescriptionTitleLabel, ProfileProgressTitleLabel, MomentumTitleLabel, MomentumTotalLabel,
        regionFlagImage, playerImage,
        // The image buttons, in the order of their pictures and of the hit test.
        issueButton0,
        ListingModeButton = issueButton0 + Rows,
        PreviousIssuesButton, NextIssuesButton, PreviousIssuesOffButton, NextIssuesOffButton, DoneButton,
        ChangePUButton, MomentumButton, PreviousPartyOrLeaderButton, NextPartyOrLeaderButton,
        // The plank arrows: nine left, then nine right.
        decreasePPButton0,
        increasePPButton0 = decreasePPButton0 + Rows,
        ControlCount = increasePPButton0 + Rows
    };

    /** Not owned: the main window's record and the opener of the spectrum window. */
    TPlatformMomentumForm(QWidget* owner, TMainScreenState& state, TScreenOpener& opener);

    // Set by the opener before showing.
    TPoliticalUnit* unit = nullptr;
    bool momentumMode = false;
    /** The issues' pictures, by issue index (not owned); none takes the main window's. */
    const TImageList* issuePictures = nullptr;

    void decreasePPButton0Click(int row) { changePlankLeft0Click(row); }
    void increasePPButton0Click(int row) { changePlankRight0Click(row); }
    void changePlankLeft0Click(int row);
    void changePlankRight0Click(int row);
    void issueButton0Click(int row);
    void ListingModeButtonClick();
    void PreviousIssuesButtonClick();
    void NextIssuesButtonClick();
    void MomentumButtonClick();
    void NextPartyOrLeaderButtonClick();
    void PreviousPartyOrLeaderButtonClick();
    void ChangePUButtonClick();
    void DoneButtonClick();

    void refreshPlatformLabels();
    void drawPlatform() { DrawBackBuffer(); }

    // What the screen shows, for its checks.
    std::string Text(int id) const { return Control(id).Caption(); }
    TColor TextColour(int id) const { return Control(id).Font.Color; }
    const std::string& Hint(int id) const { return Control(id).Hint; }
    bool IsOn(int id) const { return !Control(id).ShowHint; }
    const TControl& ControlAt(int id) const { return Control(id); }
    const std::vector<TIssue*>& Listing() const { return listing_; }
    int FirstRow() const { return firstRow_; }
    int ListingMode() const { return listingMode_; }
    TLeader* ViewedCandidate() const { return candidate_; }
    TPoliticalUnit* ShownUnit() const { return unit; }
    /** Where the page indicator's mark is drawn (its top), or -1 when there is none. */
    int PageMarkTop() const;

protected:
    void ReadScreen() override;
    void DrawContent(TCanvas& canvas) override;

private:
    void ShowChanges() override;
    void BuildListing();
    void MovePlankOfRow(int row, int delta);
    void FillHeader();
    void FillRow(int row, TIssue& entry);
    void SetPlankButtons();
    void RenewFlag();
    void RenewCandidatePicture();
    bool InPrimaries() const;
    bool AtRoot() const;
    TIssue* EntryAt(int row) const;
    void DrawRowChart(TCanvas& canvas, int row, TIssue& entry);
    void DrawOverallChart(TCanvas& canvas);
    void DrawPageIndicator(TCanvas& canvas);
    void DrawProfiles(TCanvas& canvas, int row, const TIssue& entry);

    TMainScreenState& state_;
    TScreenOpener& opener_;
    TGameXml* game_ = nullptr;
    TLeader* candidate_ = nullptr;
    TParty* party_ = nullptr;
    std::vector<TIssue*> listing_;
    int firstRow_ = 0;
    int listingMode_ = 1;
    bool partyBrowsing_ = false;
    TImageList plankArrows_;
};
