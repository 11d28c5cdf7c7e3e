/**
 * @file TPolSpectrumForm: where every candidate of the game stands on one issue of a unit, or
 * overall, on the large spectrum chart, with the centre of the main window's selected region as
 * the white bar and the candidates' names below, sixteen players to a page.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "user_interface/kit/screen_frame.h"

struct TMainScreenState;
class TIssue;
class TLeader;
class TPoliticalUnitIssues;

class TPolSpectrumForm : public TScreenForm {
public:
    enum Id : int {
        SpectrumImage, Border3, Shape1,
        candidateNameTableLabel0, candidateNameTableLabel1, candidateNameTableLabel2, candidateNameTableLabel3,
        candidateNameTableLabel4, candidateNameTableLabel5, candidateNameTableLabel6, candidateNameTableLabel7,
        candidateNameTableLabel8, candidateNameTableLabel9, candidateNameTableLabel10, candidateNameTableLabel11,
        candidateNameTableLabel12, candidateNameTableLabel13, candidateNameTableLabel14, candidateNameTableLabel15,
        // The image buttons, in the order of their pictures and of the hit test.
        PreviousPlayersButton, NextPlayersButton, PreviousIssueButton, NextIssueButton, OverallPlankPositionsButton,
        ControlCount
    };
    static constexpr int PlayersPerPage = 16;

    TPolSpectrumForm(QWidget* owner, TMainScreenState& state);

    // Set by the opener before showing (not owned).
    TIssue* currentIssue = nullptr;
    TPoliticalUnitIssues* issueList = nullptr;

    void PreviousPlayersButtonClick();
    void NextPlayersButtonClick();
    void PreviousIssueButtonClick();
    void NextIssueButtonClick();
    void OverallPlankPositionsButtonClick();

    // What the window shows, for its checks.
    bool IsOn(int id) const { return !Control(id).ShowHint; }
    const std::vector<const TLeader*>& Candidates() const { return candidates_; }
    std::string NameText(int slot) const { return Control(candidateNameTableLabel0 + slot).Caption(); }
    TColor NameColour(int slot) const { return LabelOf(candidateNameTableLabel0 + slot).Font.Color; }
    /** The chart's steps and scale words, and the white bar's position, as the next drawing takes them. */
    int Steps() const;
    std::vector<std::string> ScaleWords() const;
    double Centre() const;

protected:
    void FormShow() override;
    void ReadScreen() override;
    void DrawContent(TCanvas& canvas) override;

private:
    void Update();
    void ShowChanges() override;

    TMainScreenState& state_;
    int firstPlayer_ = 0;
    bool overall_ = false;
    std::vector<const TLeader*> candidates_;
};
