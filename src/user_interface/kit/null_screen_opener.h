/**
 * @file The opener that shows nothing: what the screens' review pictures are built with, and what
 * a test derives from to script or record only the screens it is about. It sits beside the
 * interface, not in the tests, because the registry's review games need it too; there is one.
 */
#pragma once

#include "user_interface/kit/screen_opener.h"

/**
 * Opens no screen: nothing is picked, chosen, loaded or charged, the options close at once and
 * the selections go back.
 */
class TNullScreenOpener : public TScreenOpener {
public:
    void PreferentialViewChanged(QWidget*, TMainScreenState&, TScreenOpener&) override {}
    void OpenPlatform(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit*, bool) override {}
    void OpenAdvertising(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit*) override {}
    void OpenEndorsers(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit*) override {}
    void OpenResearch(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit*) override {}
    void OpenRegion(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit*, TPoliticalUnit*,
                    const std::vector<TPoliticalUnit*>*) override
    {
    }
    void OpenStrategy(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit*) override {}
    TPoliticalUnit* PickStrategyRegion(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit*) override
    {
        return nullptr;
    }
    void ChooseAdRegions(QWidget*, TMainScreenState&, TScreenOpener&, TAdCampaign&) override {}
    void OpenPolling(QWidget*, TMainScreenState&, TScreenOpener&) override {}
    void OpenThemes(QWidget*, TMainScreenState&, TScreenOpener&) override {}
    void OpenCrusaders(QWidget*, TMainScreenState&, TScreenOpener&) override {}
    void OpenDebatePrep(QWidget*, TMainScreenState&, TScreenOpener&) override {}
    TPlayersScreenResult OpenPlayersInfo(QWidget*, TMainScreenState&, TScreenOpener&) override { return {}; }
    void OpenSpin(QWidget*, TMainScreenState&, TScreenOpener&, int) override {}
    void OpenGraphs(QWidget*, TMainScreenState&, TScreenOpener&) override {}
    void OpenPrediction(QWidget*, TMainScreenState&, TScreenOpener&) override {}
    void OpenSpectrum(QWidget*, TMainScreenState&, TScreenOpener&, TIssue*, TPoliticalUnit*) override {}
    void OpenTurnSummary(QWidget*, TMainScreenState&, TScreenOpener&) override {}
    void OpenElectionNight(QWidget*, TMainScreenState&, TScreenOpener&) override {}
    void OpenWinner(QWidget*, TMainScreenState&, TScreenOpener&, const TNightResult&) override {}
    void OpenHighScores(QWidget*, TMainScreenState&, TScreenOpener&, const TNightResult*) override {}
    TPlayer* PickPlayer(QWidget*, TMainScreenState&, TScreenOpener&, const std::string&) override { return nullptr; }
    TIssue* PickIssue(QWidget*, TMainScreenState&, TScreenOpener&, const std::string&, TPoliticalUnit*, TPlayer*,
                      bool) override
    {
        return nullptr;
    }
    TIssue* PickSpeechIssue(QWidget*, TMainScreenState&, TScreenOpener&, TPlayer*) override { return nullptr; }
    TOptionsResult OpenOptions(QWidget*, TMainScreenState&, TScreenOpener&) override { return orClosed; }
    void OpenAbout(QWidget*, TMainScreenState&, TScreenOpener&) override {}
    TSelectionResult OpenScenarioSelection(TselectScenarioForm&) override { return TSelectionResult::WentBack; }
    TSelectionResult OpenLeaderSelection(TselectPlayerForm&) override { return TSelectionResult::WentBack; }
    bool LoadSavedGame(QWidget*) override { return false; }
    void OpenHelp(const std::string&) override {}
};
