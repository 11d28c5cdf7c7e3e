/**
 * @file The players' information screen on the small hand-built world: browsing, the sheet's lines,
 * the relations table's pages, the upgrade and spy buttons, and the vice-leader choice with the
 * charges it hands back.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../main_window/main_window_fixture.h"
#include "data/activities/hq.h"
#include "data/activities/spies.h"
#include "data/entities/relations.h"
#include "platform/files.h"
#include "platform/ui/fonts.h"
#include "qt_environment.h"
#include "support/recording_sink.h"
#include "support/test_world.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/null_screen_opener.h"
#include "user_interface/players/players_info_form.h"
#include "user_interface/kit/portrait_plates.h"

namespace {

using F = TplayersInfoForm;

// Counts platform requests and keeps their arguments, so a test can check what the sheet asked for
// without a window opening.
class TRecordingPlatform : public TNullScreenOpener {
public:
    void OpenPlatform(QWidget*, TMainScreenState&, TScreenOpener&, TPoliticalUnit* region, bool momentumPage) override
    {
        ++opened;
        shownRegion = region;
        momentum = momentumPage;
    }
    int opened = 0;
    TPoliticalUnit* shownRegion = nullptr;
    // Starts true so that the false expected in SheetLines can only come from a call that passed
    // it.
    bool momentum = true;
};

/** The sheet with its portrait in reach. */
class TPlayersInfoProbe : public TplayersInfoForm {
public:
    using TplayersInfoForm::TplayersInfoForm;
    // The picture is handed out by reference, so compare it while the form is still alive.
    const TBitmap& Portrait() const { return ImageOf(candidateImage).Picture; }
};

// Tests arrange the world first and call Open afterwards, so the first display already shows the
// arrangement. A setting changed later needs a refresh or a click before the sheet is read again.
class PlayersInfo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This setting outlives the fixture: it must be in place before a form is built, and
        // TearDown empties it again.
        SetProgramFolder(std::string(HUSTINGS_PROGRAM_DIR) + "/");
        state.game = &world.game;
        state.selectedRegion = world.root;
        // With these two figures the upgrade test expects an attribute at 2 to read "0/12" and the
        // order to use 2 command points.
        world.game.settings.upgradeTime = 4;
        world.game.settings.upgradeCommandPointsPerTime = 2;
        for (const auto& player : world.game.players) {
            player->headquarters->cpsTotal = 10;
            // The box must exist before a spy is created: the browsing test looks in ann's box for
            // the spy placed on bob.
            player->spies = std::make_unique<SpiesBox>(100);
        }
        world.game.settings.currencySymbol = "$";
        world.blue->abbreviation = "BLU";
        world.red->abbreviation = "RED";
        auto recorder = std::make_unique<TRecordingListDialogs>();
        // Taken before the move, because the dialog port owns the recorder from the next line on.
        // The bare pointer is good until TearDown puts the previous port back.
        lists = recorder.get();
        previousLists = SetListDialogPort(std::move(recorder));
    }
    void TearDown() override
    {
        SetListDialogPort(std::move(previousLists));
        SetProgramFolder("");
    }
    // Builds a fresh form on the shared world, so the viewed player and page start over while
    // changes to the world carry on. Show returns at once, and the tests then drive the form by
    // calling its click handlers directly.
    std::unique_ptr<TPlayersInfoProbe> Open()
    {
        auto form = std::make_unique<TPlayersInfoProbe>(nullptr, state, opener);
        form->Show();
        return form;
    }
    // Appends a vice-leader to blue's list, so the order of calls is the order in the choice
    // dialog. The party owns the object, and the returned pointer stays good when the list grows
    // or the ownership moves to a player, since the object itself is not moved.
    TViceLeader* AddVice(const std::string& first, int cost)
    {
        auto vice = std::make_unique<TViceLeader>();
        vice->id = first;
        vice->firstname = first;
        vice->lastname = "Vee";
        vice->party = world.blue;
        vice->politicalPointsCost = cost;
        world.blue->viceLeaders.push_back(std::move(vice));
        // The local pointer is empty after the move, so the address is read back from the last
        // entry.
        return world.blue->viceLeaders.back().get();
    }

    // Declared before the state and so destroyed after it: the state keeps bare pointers to the
    // game and to the root unit.
    TTestWorld world;
    TMainScreenState state;
    TRecordingPlatform opener;
    TRecordingListDialogs* lists = nullptr;
    std::unique_ptr<TListDialogPort> previousLists;
    TScopedRecordingSink sink;
};

}  // namespace

TEST_F(PlayersInfo, BrowsingReachesEveryPlayerAndTheOwnSheetHasNoSpyButton)
{
    // Being a computer player and being out of the race could each be a ground for skipping
    // somebody while browsing. Bob gets both, and one step to the right must still reach him.
    world.bob->player->controller = TController::Computer;
    world.bob->player->outOfRace = true;
    auto form = Open();
    EXPECT_EQ(form->ViewedLeader(), world.ann);
    EXPECT_FALSE(form->IsOn(F::createSpyButton)) << "spies are off, and this is the own sheet";
    EXPECT_EQ(form->Text(F::SpyHelpLabel),
              "To view spy info or make offers, select another player using the left and right arrows above.");
    EXPECT_EQ(form->Text(F::PlayerKindLabel), "Human");
    form->NextPartyOrLeaderButtonClick();
    ASSERT_EQ(form->ViewedLeader(), world.bob) << "a computer player out of the race is still shown";
    EXPECT_EQ(form->Text(F::PlayerKindLabel), "Easy");
    EXPECT_TRUE(form->IsOn(F::ComputerButton));
    EXPECT_FALSE(form->IsOn(F::HumanButton));
    world.game.settings.spiesOn = true;
    // The spy setting was changed behind the open form, so the sheet has to be refreshed by hand
    // before the button can appear.
    form->refreshPlayerInfo();
    EXPECT_TRUE(form->IsOn(F::createSpyButton));
    EXPECT_EQ(form->Text(F::SpyHelpLabel), "Click to create spy.");
    form->createSpyButtonClick();
    // The spy is counted in the box of the player who placed it, under the player spied on.
    EXPECT_EQ(world.ann->player->spies->CountAt(world.bob->player), 1);
    EXPECT_EQ(form->Text(F::spyRow0), "Spy: 1% chance of infiltration, $ 100/turn");
    form->PreviousPartyOrLeaderButtonClick();
    EXPECT_EQ(form->ViewedLeader(), world.ann);
    // Ann's box still holds the spy on bob, but the row belongs to the viewed player's sheet and
    // must go with it.
    EXPECT_FALSE(form->IsOn(F::spyRow0));
}

// The world starts with three players, and the two added here make five, one more than a page of
// four. The first page holds players 0 to 3 and the second holds player 4 alone.
TEST_F(PlayersInfo, TheRelationsTablePagesByFourAndShowsTheOwnRowGrey)
{
    world.AddCandidate(world.red, "Dee", "Dunn");
    world.AddCandidate(world.red, "Eve", "East");
    ASSERT_EQ(world.game.GetPlayerCount(), 5);
    // Set on ann's side towards bob, because the table shows the viewed leader's own relations.
    world.ann->relations->SetRelation(world.bob->player, 20);
    auto form = Open();
    EXPECT_EQ(form->Text(F::RelationsTitleLabel), "Relations");
    EXPECT_EQ(form->Text(F::relationName0), "BLU");
    EXPECT_EQ(form->TextColour(F::relationName0), 0x808080u);
    EXPECT_EQ(form->Text(F::relationValue0), "") << "the own row shows only the abbreviation";
    // Controls of one column are numbered in sequence, so adding 2 to the first gives the third
    // row, where bob stands.
    EXPECT_EQ(form->Text(F::relationName0 + 2), "RED");
    EXPECT_EQ(form->Text(F::relationValue0 + 2), "20");
    EXPECT_EQ(form->Text(F::relationText0 + 2), "(" + TRelations::RelationText(20) + ")");
    EXPECT_FALSE(form->IsOn(F::RelationsUpButton));
    ASSERT_TRUE(form->IsOn(F::RelationsDownButton));
    form->RelationsDownButtonClick();
    // The first row counts players, not pages: one page down moves it from 0 to 4.
    EXPECT_EQ(form->RelationsFirstRow(), 4);
    EXPECT_EQ(form->Text(F::relationName0), "RED") << "the fifth player alone";
    EXPECT_EQ(form->Text(F::relationName0 + 1), "");
    EXPECT_TRUE(form->IsOn(F::RelationsUpButton));
    EXPECT_FALSE(form->IsOn(F::RelationsDownButton));
    EXPECT_FALSE(form->IsOn(F::PreviousPartyRelationsButton)) << "no primaries";
}

TEST_F(PlayersInfo, SheetLines)
{
    struct Case {
        int energy;
        TColor colour;
    };
    // The two values sit on either side of the colour change: 49 still gets the warning colour, 50
    // already the plain one.
    for (const Case c : {Case{49, 0x0000FF}, Case{50, 0xFFFFFF}}) {
        world.ann->energy = c.energy;
        auto form = Open();
        EXPECT_EQ(form->Text(F::EnergyLabel), std::to_string(c.energy) + "/100");
        EXPECT_EQ(form->TextColour(F::EnergyLabel), c.colour);
    }
    auto form = Open();
    EXPECT_EQ(form->Text(F::ScoreLabel), "Highscore: 0");
    EXPECT_EQ(form->Text(F::NameLabel), "Ann Able");
    EXPECT_EQ(form->Text(F::PlatformLabel), "Platform: Centrist");
    form->ToggleButtonClick();
    // The name label doubles as the heading of the campaign attributes, so its text tells which of
    // the two views is showing.
    EXPECT_EQ(form->Text(F::NameLabel), "Campaign Attributes");
    EXPECT_TRUE(form->IsOn(F::CommandStrengthButton));
    EXPECT_FALSE(form->IsOn(F::LeadershipButton));
    form->PlatformButtonClick();
    EXPECT_EQ(opener.opened, 1);
    EXPECT_EQ(opener.shownRegion, world.root) << "the platform of the region the main screen shows";
    EXPECT_FALSE(opener.momentum);
}

// Which branch a name takes depends on the fonts at hand, so the expectation is measured at run
// time and not fixed for either name.
TEST_F(PlayersInfo, ALongNameStandsWholeWhereThePlainFaceFitsAndIsCutOnlyBeyond)
{
    world.ann->title = "Prime Minister";
    world.ann->firstname = "Conrad";
    for (const char* last : {"Ashby", "Ashby-Wetherington-Montgomery"}) {
        SCOPED_TRACE(last);
        world.ann->lastname = last;
        auto form = Open();
        const std::string whole = std::string("Prime Minister Conrad ") + last;
        const auto& name = static_cast<const TLabel&>(form->ControlAt(F::NameLabel));
        // The space runs from the label's left edge to the attribute buttons, less a gap of 4
        // pixels.
        const int room = form->ControlAt(F::LeadershipButton).Left - name.Left - 4;
        TFont plain = name.Font;
        // Dropping the bold style gives the plain face, the last one tried before the name is cut.
        plain.Style = 0;
        // Whatever is drawn stops short of the attributes' column, in the face it is drawn in.
        EXPECT_LE(MeasureText(name.Font, name.Caption()).width(), room);
        if (MeasureText(plain, whole).width() <= room)
            EXPECT_EQ(name.Caption(), whole);
        else
            EXPECT_EQ(name.Caption().substr(name.Caption().size() - 3), "...");
    }
    world.ann->title = "";
    world.ann->firstname = "Ann";
    world.ann->lastname = "Able";
    // The temporary form lives until the end of this statement, which is as long as the reference
    // to its label is used.
    EXPECT_EQ(static_cast<const TLabel&>(Open()->ControlAt(F::NameLabel)).Font.Style, fsBold) << "a short name in bold";
}

TEST_F(PlayersInfo, UpgradesAreOrderedFromTheOwnCampaignSheetOnly)
{
    world.ann->command_strength = 2;
    auto form = Open();
    form->ToggleButtonClick();
    form->StrengthButtonClick(csCommand);
    // The level is still 2 and no progress has been made: ordering only sets the plan and ties up
    // the command points.
    EXPECT_EQ(form->Text(F::CommandStrengthLabel), "Command Strength: 2 (0/12 x1)");
    EXPECT_TRUE(form->IsOn(F::CommandStrengthCancelButton));
    EXPECT_EQ(world.ann->player->headquarters->cpsUsed, 2);
    form->StrengthCancelButtonClick(csCommand);
    EXPECT_FALSE(form->IsOn(F::CommandStrengthCancelButton));
    // Cancelling gives back the 2 points tied up by the order.
    EXPECT_EQ(world.ann->player->headquarters->cpsUsed, 0);
    form->NextPartyOrLeaderButtonClick();
    // Emptied so that the first message found below is the refusal and not something said earlier.
    sink->messages.clear();
    form->StrengthButtonClick(csCommand);
    ASSERT_FALSE(sink->messages.empty());
    EXPECT_EQ(sink->messages[0].text, "Cannot upgrade for another player!");
    // Refusing must leave bob's plan untouched, not only show a message.
    EXPECT_EQ(world.bob->strengthUpgrades[csCommand].pointsPerDay, 0);
}

TEST_F(PlayersInfo, AChosenViceLeaderIsShownItsChargesHandedBackAndClosingAsksFirst)
{
    world.game.primariesOn = true;
    world.blue->nominationSettled = true;
    world.ann->nominationLocked = true;
    // Four points cover either vice-leader, at 1 or 3, so the cost cannot stand in the way of the
    // choice.
    world.ann->relations->AddPIPs(world.ann, 4);
    AddVice("Cheap", 1);
    TViceLeader* dear = AddVice("Dear", 3);
    auto form = Open();
    ASSERT_TRUE(form->IsOn(F::ChangeViceLeaderButton));
    // The answer is scripted before the click, because the recording dialog replies at once. Index
    // 1 is the second entry, "Dear Vee".
    lists->picks = {1};
    form->ChangeViceLeaderButtonClick();
    ASSERT_EQ(lists->shown.size(), 1u);
    EXPECT_EQ(lists->shown[0].title, "Available Vice-Presidents");
    EXPECT_EQ(lists->shown[0].items, (std::vector<std::string>{"Cheap Vee", "Dear Vee"})) << "no None once nominated";
    // The very object added above now belongs to the player: ownership has moved and no copy was
    // made.
    EXPECT_EQ(world.ann->player->runningMate.get(), dear);
    EXPECT_TRUE(form->ViceLeaderView());
    EXPECT_EQ(form->Text(F::NameLabel), "Dear Vee");
    // Without a portrait of its own the vice-leader shows the main screen's plate.
    TBitmap plate(75, 87, 0x400000);
    // The expected picture is drawn by the same routine on a blank plate and compared as a whole
    // image.
    DrawViceLeaderPlate(world.blue, plate);
    EXPECT_EQ(form->Portrait().Image(), plate.Image());
    // The form only reports the 3 points Dear costs; ann's 4 are still there two checks further
    // down.
    EXPECT_EQ(form->pipsToCharge, 3);
    EXPECT_EQ(form->energyToDeduct, 0);
    EXPECT_EQ(world.ann->relations->GetPIPs(world.ann), 4) << "the main window charges, once";

    sink->answers = {false};
    form->DoneButtonClick();
    // A result of 0 means the form has not been closed, so the test can go on using it.
    EXPECT_EQ(form->ModalResult(), 0) << "No keeps the window open";
    EXPECT_EQ(sink->messages.back().text, "By closing this form, you will make your Veep selection. Are you sure?");
    // Browsing to a player without a vice-leader leaves the vice-leader view for good.
    form->NextPartyOrLeaderButtonClick();
    EXPECT_FALSE(form->ViceLeaderView());
    form->PreviousPartyOrLeaderButtonClick();
    EXPECT_FALSE(form->ViceLeaderView());
    sink->answers = {true};
    form->DoneButtonClick();
    // The choice goes through although the sheet no longer shows the vice-leader at this point.
    EXPECT_EQ(form->ModalResult(), 1);
}

// Blue is given no vice-leaders here, so there is nobody to change to: a message must come in
// place of the list.
TEST_F(PlayersInfo, AViceLeaderListOfNoneOtherIsRefused)
{
    world.game.primariesOn = true;
    world.ann->nominationLocked = true;
    auto form = Open();
    form->ChangeViceLeaderButtonClick();
    ASSERT_FALSE(sink->messages.empty());
    EXPECT_EQ(sink->messages.back().text,
              "You cannot change your Veep because you only have 1 Veep from which to choose.");
    EXPECT_TRUE(lists->shown.empty());
}

namespace {

class PlayersInfoOnTheMainWindow : public MainWindowTest {};

}  // namespace

// Covers the other half of the hand-over: what the main window does with the charges the players'
// screen returns.
TEST_F(PlayersInfoOnTheMainWindow, AFirstViceLeaderIsAnnouncedAndItsChargeKeptForThePlayerWhoChose)
{
    struct TChoosingScreens : TScriptedScreens {
        using TScriptedScreens::TScriptedScreens;
        // Plays a player who chooses at once: the first vice-leader leaves the party's list for
        // the player, and fixed charges of 2 points and 50 energy are returned.
        TPlayersScreenResult OpenPlayersInfo(QWidget*, TMainScreenState& state, TScreenOpener&) override
        {
            TPlayer* player = state.game->currentPlayer;
            TParty* party = player->candidate->party;
            if (!party->viceLeaders.empty()) {
                player->runningMate = party->RemoveViceLeader(party->viceLeaders.front().get());
                player->runningMate->player = player;
            }
            return {2, 50};
        }
    };
    auto choosing = std::make_unique<TChoosingScreens>(*main);
    // The fixture's pointer must follow the new screens, and it is taken before the move hands
    // them to the main window.
    screens = choosing.get();
    main->UseScreens(std::move(choosing));
    StartGame(2);
    TPlayer* player = main->session.game->currentPlayer;
    // Drops whatever running mate the start of the game left and clears the flag, so that the
    // choice below counts as a first one.
    player->runningMate.reset();
    player->runningMateChosen = false;
    // With an empty list the scripted screen would choose nobody, and the checks below would fail
    // for the wrong reason.
    ASSERT_FALSE(player->candidate->party->viceLeaders.empty());
    main->playersButtonClick();
    ASSERT_NE(player->runningMate, nullptr);
    EXPECT_TRUE(player->runningMateChosen) << "the choice is announced and made final";
    // Checked before the entry is read, because indexing the map would itself add a missing
    // player.
    ASSERT_EQ(main->session.pendingCharges.count(player), 1u);
    EXPECT_EQ(main->session.pendingCharges[player].pips, 2);
    EXPECT_EQ(main->session.pendingCharges[player].energy, 50);
    EXPECT_EQ(main->session.pendingCharges.size(), 1u) << "no other player is charged";
}
