/**
 * @file TresearchForm: the current player's research in one region — the project running there
 * with its chance, the insights and scandals found there, leaking a found scandal, and the
 * choice of the region viewed.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/sinks.h"
#include "user_interface/kit/screen_frame.h"

struct TMainScreenState;
class TGameXml;
class TIssue;
class TPlayer;
class TPoliticalUnit;
class TResearch;
class TScreenOpener;

class TresearchForm : public TScreenForm {
public:
    static constexpr int ScandalRows = 3;
    enum Id : int {
        backgroundImage, beginShape, scandalsShape, researchLabel, issueWhoResearchingLabel, chanceResearchLabel,
        CPLabel, InsightsLabel, PUNameLabel, scandalsLabel, NoScandalsLabel, scandalWhoIssueLabel0,
        scandalWhoIssueLabel1, scandalWhoIssueLabel2, scandalDamageLabel0, scandalDamageLabel1, scandalDamageLabel2,
        scandalReleaseLabel0, scandalReleaseLabel1, scandalReleaseLabel2, helpLabel, cpImage, issueButton,
        playerButton, issueImage0, issueImage1, issueImage2, playerImage0, playerImage1, playerImage2,
        // The image buttons, in the order of their pictures.
        beginResearchButton, leakButton0, leakButton1, leakButton2, InsightsButton, DoneButton, ChangePUButton,
        ChangeBreakthroughsButton,
        ControlCount
    };

    /** The game's current player's research (a game must be in play); the region viewed is set before showing. */
    TresearchForm(QWidget* owner, TMainScreenState& state, TScreenOpener& opener);

    /** Set by the opener: the region viewed first (the nation from the main window). */
    TPoliticalUnit* region = nullptr;

    void beginResearchButtonClick();
    void scandalReleaseLabel0Click(int row);
    void InsightsButtonClick();
    void ChangePUButtonClick();
    void ChangeBreakthroughsButtonClick();
    void DoneButtonClick() { SetModalResult(mrOk); }
    void refreshResearch();

    std::string Text(int id) const { return Control(id).Caption(); }
    const TLabel& LabelAt(int id) const { return LabelOf(id); }
    const TControl& ControlAt(int id) const { return Control(id); }
    bool IsOn(int id) const { return !Control(id).ShowHint; }

protected:
    void ReadScreen() override;
    void DrawContent(TCanvas& canvas) override;

private:
    void startInsight();
    void startScandal();
    TIssue* chooseIssue(const std::string& prompt);
    void ShowChanges() override;
    /** The viewed region's found scandals, as indexes into the player's research. */
    std::vector<int> FoundScandals() const;

    TMainScreenState& state_;
    TScreenOpener& opener_;
    TGameXml& game_;
    TPlayer* player_ = nullptr;
    TResearch* research_ = nullptr;
};
