/** @file A main window over the shipped scenario, with scripted screens, a recorded rotation and a temporary documents folder. */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/game/game_xml.h"
#include "data/game/scenario_data.h"
#include "engine/turn_summary.h"
#include "fakes.h"
#include "platform/files.h"
#include "platform/string_list.h"
#include "support/recording_sink.h"
#include "support/temp_folder.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/kit/options_result.h"
#include "main_form_test_access.h"

/**
 * Notes what each list dialog was given and answers with the next scripted line (OK), or Cancel
 * once the script is used up, so no test waits on a dialog.
 */
class TRecordingListDialogs : public TListDialogPort {
public:
    struct TShown {
        std::string title;
        std::string prompt;
        std::vector<std::string> items;
        bool showCancel = false;
        /** How much wider than the plain dialog it was asked to be. */
        int widerBy = 0;
    };
    std::vector<TShown> shown;
    std::vector<int> picks;
    TListChoice Choose(const std::string& title, const std::string& prompt, const TStringList& items, bool showCancel,
                       QWidget*) override
    {
        shown.push_back({title, prompt, items.Lines(), showCancel});
        if (picks.empty()) return {};
        const int index = picks.front();
        picks.erase(picks.begin());
        return {1, index};
    }
    TListChoice ChooseWider(const std::string& title, const std::string& prompt, const TStringList& items,
                            bool showCancel, QWidget* owner, int extraWidth) override
    {
        const TListChoice choice = Choose(title, prompt, items, showCancel, owner);
        shown.back().widerBy = extraWidth;
        return choice;
    }
};

/** Screens that record their openings; the start screen sets up the shipped scenario once, then says exit. */
class TScriptedScreens : public TScreenFactory {
public:
    using TScreenFactory::TScreenFactory;
    int humans = 2;
    int startScreens = 0;
    int electionNights = 0;
    int turnSummaries = 0;
    int playersScreens = 0;
    std::vector<TOptionsResult> optionsResults;
    TPlayersScreenResult playersResult;
    TPoliticalUnit* advertisingRegion = nullptr;
    /** The other screens asked for, by name, in order. */
    std::vector<std::string> opened;

    void RunIntro() override {}
    TStartScreenResult RunStartScreen() override
    {
        if (startScreens++ > 0) return {};
        return StartShippedScenario(DefaultScenarioName, humans);
    }
    TOptionsResult OpenOptions(QWidget*, TMainScreenState&, TScreenOpener&) override
    {
        if (optionsResults.empty()) return orClosed;
        const TOptionsResult result = optionsResults.front();
        optionsResults.erase(optionsResults.begin());
        return result;
    }
    void OpenElectionNight(QWidget*, TMainScreenState&, TScreenOpener&) override { ++electionNights; }
    /** Called as each turn summary opens, with the main window beneath it. */
    std::function<void(TMainFormTestAccess&)> onTurnSummary;
    void OpenTurnSummary(QWidget*, TMainScreenState& state, TScreenOpener&) override
    {
        ++turnSummaries;
        if (onTurnSummary) onTurnSummary(static_cast<TMainFormTestAccess&>(Window()));
        if (state.game && state.game->currentPlayer) summaries.push_back(TurnSummaryLines(*state.game->currentPlayer));
    }
    /** What each turn summary would have shown. */
    std::vector<std::vector<std::string>> summaries;
    void OpenSpin(QWidget*, TMainScreenState&, TScreenOpener&, int index) override
    {
        opened.push_back("spin " + std::to_string(index));
    }
    void OpenResearch(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit*) override
    {
        opened.push_back("research");
    }
    void OpenGraphs(QWidget*, TMainScreenState&, TScreenOpener&) override { opened.push_back("graphs"); }
    void OpenPrediction(QWidget*, TMainScreenState&, TScreenOpener&) override { opened.push_back("prediction"); }
    TPlayersScreenResult OpenPlayersInfo(QWidget*, TMainScreenState&, TScreenOpener&) override
    {
        ++playersScreens;
        return playersResult;
    }
    void OpenAdvertising(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit* region) override
    {
        advertisingRegion = region;
    }
    // The region family's screens are modal windows: a test only notes that one was asked for.
    void OpenPolling(QWidget*, TMainScreenState&, TScreenOpener&) override { opened.push_back("polling"); }
    void OpenStrategy(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit*) override
    {
        opened.push_back("strategy");
    }
    void OpenRegion(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit*, TPoliticalUnit*,
                    const std::vector<TPoliticalUnit*>*) override
    {
        opened.push_back("region");
    }
    // So are the crusaders, endorsers and debate-preparation screens.
    void OpenCrusaders(QWidget*, TMainScreenState&, TScreenOpener&) override { opened.push_back("crusaders"); }
    void OpenEndorsers(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit*) override
    {
        opened.push_back("endorsers");
    }
    void OpenDebatePrep(QWidget*, TMainScreenState&, TScreenOpener&) override { opened.push_back("debate prep"); }
};

/** The program's rotation, noting each call and whether the hand-over marker was up meanwhile. */
class TRecordingRounds : public TRoundDriver {
public:
    explicit TRecordingRounds(TMainFormTestAccess* main) : main_(main) {}
    void NextPlayer(TGameXml& game, TPoliticalUnit* region) override
    {
        markerShown.push_back(!main_->nextPlayerShape.ShowHint);
        TRoundDriver::NextPlayer(game, region);
    }
    std::vector<bool> markerShown;

private:
    TMainFormTestAccess* main_;
};

/** True when the back buffer already shows what the window would compose from the game now. */
inline bool ScreenIsCurrent(TMainFormTestAccess& main)
{
    const QImage shown = main.BackBuffer().Image().copy();
    main.RedrawMap();
    main.refreshPanels();
    main.renderMainScreen();
    return shown == main.BackBuffer().Image();
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFolder(std::string(HUSTINGS_PROGRAM_DIR) + "/");
        SetDocumentsFolder(documents.Path());
        main = std::make_unique<TMainFormTestAccess>();
        auto scripted = std::make_unique<TScriptedScreens>(*main);
        screens = scripted.get();
        main->UseScreens(std::move(scripted));
        auto recording = std::make_unique<TRecordingRounds>(main.get());
        rounds = recording.get();
        main->session.rounds = std::move(recording);
        auto dialogs = std::make_unique<TRecordingListDialogs>();
        lists = dialogs.get();
        previousLists_ = SetListDialogPort(std::move(dialogs));
        ASSERT_TRUE(main->FormCreate());
    }
    void TearDown() override
    {
        main.reset();
        SetListDialogPort(std::move(previousLists_));
        SetDocumentsFolder(std::nullopt);
        SetProgramFolder("");
    }

    /** A new game of the shipped scenario with this many human parties, its first turn begun. */
    void StartGame(int humans)
    {
        screens->humans = humans;
        main->readOptionsFile();
        main->runStartScreen();
        ASSERT_TRUE(main->session.game);
        messages->messages.clear();
    }
    TPlayer* Player(int index) const { return main->session.game->getPlayer(index); }
    bool Shown(const std::string& text) const
    {
        for (const auto& m : messages->messages)
            if (m.text == text) return true;
        return false;
    }

    TTempFolder documents;
    TScopedRecordingSink messages;
    TScopedSoundRecorder sounds;
    TScopedWebRecorder web;
    std::unique_ptr<TMainFormTestAccess> main;
    TScriptedScreens* screens = nullptr;
    TRecordingRounds* rounds = nullptr;
    TRecordingListDialogs* lists = nullptr;

private:
    std::unique_ptr<TListDialogPort> previousLists_;
};
