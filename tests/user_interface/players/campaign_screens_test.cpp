/**
 * @file The advertising, crusaders, endorsers and debate-preparation screens on the small hand-built
 * world, driven through their handlers: what each shows, what each button changes in the game
 * and what it asks the main window for.
 */
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "data/activities/ad_box.h"
#include "data/activities/ad_types.h"
#include "data/activities/crusader.h"
#include "data/activities/debate.h"
#include "data/activities/endorser_offers.h"
#include "data/activities/endorsers.h"
#include "data/activities/hq.h"
#include "data/activities/news.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/relations.h"
#include "engine/ad_work.h"
#include "platform/files.h"
#include "platform/ui/fonts.h"
#include "qt_environment.h"
#include "support/recording_sink.h"
#include "support/test_world.h"
#include "user_interface/kit/hidden_controls.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/null_screen_opener.h"
#include "user_interface/players/advertising_form.h"
#include "user_interface/players/crusader_form.h"
#include "user_interface/players/debate_prep_form.h"
#include "user_interface/players/endorsers_form.h"

namespace {

/** Answers the pick dialogs from the test and records the strategy tables asked for. */
class TScriptedOpener : public TNullScreenOpener {
public:
    // The answer is whatever the test last put in the player field. It starts as null, so a test
    // that sets nothing gets no player back.
    TPlayer* PickPlayer(QWidget*, TMainScreenState&, TScreenOpener&, const std::string&) override { return player; }
    TIssue* PickIssue(QWidget*, TMainScreenState&, TScreenOpener&, const std::string&, TPoliticalUnit*, TPlayer*,
                      bool) override
    {
        return issue;
    }
    // Only the ad's address is noted; the ad itself stays as it was. A test can therefore tell
    // that the strategy table was asked for, and for which ad, without any region starting to run.
    void ChooseAdRegions(QWidget*, TMainScreenState&, TScreenOpener&, TAdCampaign& ad) override
    {
        placed.push_back(&ad);
    }

    TPlayer* player = nullptr;
    TIssue* issue = nullptr;
    // Borrowed pointers in the order of the calls. The ads belong to the player's campaign list,
    // so an entry must not be followed once its ad is removed.
    std::vector<TAdCampaign*> placed;
};

/** Records the list dialogs shown and answers each with the next scripted line, else Cancel. */
class TScriptedLists : public TListDialogPort {
public:
    // The titles pile up over the test while the lines are replaced by each call, so a test must
    // look at the lines before the next dialog opens.
    TListChoice Choose(const std::string& title, const std::string&, const TStringList& items, bool,
                       QWidget*) override
    {
        titles.push_back(title);
        lines = items.Lines();
        // This check comes first because front() on an empty vector is undefined. The default
        // choice returned here stands for Cancel, so a dialog the test did not script changes
        // nothing.
        if (picks.empty()) return {};
        const int pick = picks.front();
        picks.erase(picks.begin());
        // The 1 reports that the dialog was confirmed, and the pick is the line's index counted
        // from 0. With picks = {1} the second line is chosen.
        return {1, pick};
    }
    // Keeps the extra width and hands the rest to Choose, so wide and plain dialogs share one
    // queue of picks and one record of titles and lines.
    TListChoice ChooseWider(const std::string& title, const std::string& prompt, const TStringList& items,
                            bool showCancel, QWidget* owner, int extraWidth) override
    {
        widerBy = extraWidth;
        return Choose(title, prompt, items, showCancel, owner);
    }
    std::vector<std::string> titles;
    std::vector<std::string> lines;
    // Used up from the front, one for each dialog shown. A test that opens two dialogs needs two
    // entries in that order.
    std::vector<int> picks;
    /** How much wider than the plain dialog the last wide list asked to be. */
    int widerBy = 0;
};

// The common ground of the screen tests: a small world seen by Ann, with scripted dialogs in place
// of real ones. The list dialog port and the program folder are global, so SetUp replaces them and
// TearDown puts them back. Tests call the click handlers directly and then compare label texts,
// button states and the game's own data.
class CampaignScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetProgramFolder(std::string(HUSTINGS_PROGRAM_DIR) + "/");
        auto port = std::make_unique<TScriptedLists>();
        // The plain pointer is taken before the move, because the unique_ptr is empty afterwards.
        // The installed port owns the object, so this pointer is good only until TearDown installs
        // the previous port again.
        lists = port.get();
        previousPort = SetListDialogPort(std::move(port));
        state.game = &game();
        state.displayedPlayer = &ann();
        state.selectedRegion = world.root;
        // The tests count from these ten points. One started ad leaves 9, for example, and
        // stopping a crusader's creation brings the count back to 10.
        ann().headquarters->cpsTotal = 10;
        game().settings.currencySymbol = "$";
    }
    void TearDown() override
    {
        // Without this the next test would inherit a scripted port, and its previousPort would no
        // longer be the one that was there at the start.
        SetListDialogPort(std::move(previousPort));
        SetProgramFolder("");
    }
    TGameXml& game() { return world.game; }
    TPlayer& ann() { return *world.ann->player; }
    TPlayer* bob() { return world.bob->player; }
    int CpsLeft() { return ann().headquarters->GetRemainingCPs(); }
    // Gives an empty text when nothing was reported, since back() on an empty list is undefined. A
    // missing message then fails as a plain comparison.
    std::string LastMessage() const { return sink->messages.empty() ? std::string() : sink->messages.back().text; }

    /** Two ad types of three budget levels each, and room for five ads. */
    void GiveAdTypes()
    {
        for (const char* id : {"spot", "poster"}) {
            auto type = std::make_unique<TAdType>();
            type->id = type->name = id;
            type->base_power = 4;
            type->attack_backfire_chance = 10;
            type->max_turns_can_run = 3;
            type->description = std::string("A ") + id + ".";
            // The figures are production budget, turns to create and percent chance of high
            // success. The design test sees them as "$ 1,000", "Turns to create: 3" and "10%" for
            // LOW, and as 4 turns after one step up to MED.
            type->AddQuality("LOW", 1000, 3, 10);
            type->AddQuality("MED", 2000, 4, 20);
            type->AddQuality("HIGH", 3000, 5, 30);
            game().adTypes->Add(std::move(type));
        }
        // Eight is also the largest number of ads that the paging test makes for Ann at one time.
        game().settings.adsPerPlayer = 8;
    }
    /** A made ad of the first type localised to the unit. */
    TAdCampaign* MadeAd(TPoliticalUnit* focus)
    {
        // Takes the short way round the screen: the design is added, taken out of the design
        // state, given its issue and completed at once. The order follows an ad's life, and the
        // result is an ad that is ready but runs nowhere yet.
        TAdCampaign* ad = AddAdDesign(game(), ann(), focus);
        ad->inDesign = false;
        ad->issue = world.taxes;
        ad->CompleteProduction();
        return ad;
    }

    TTestWorld world;
    TMainScreenState state;
    TScriptedOpener opener;
    // Not owned; see SetUp for how long it may be used.
    TScriptedLists* lists = nullptr;
    std::unique_ptr<TListDialogPort> previousPort;
    // Catches messages instead of showing them and supplies the answers to yes/no questions:
    // {true} is Yes and {false} is No. The answers must be set before the click that asks.
    TScopedRecordingSink sink;
};

}  // namespace

// Follows one ad from a broken-off choice through the design panel to production. The point to
// keep is when the command point is paid: at the start of the design, not on a cancelled pick and
// not again on confirming.
TEST_F(CampaignScreens, AnAdIsDesignedInThePanelAndGoesIntoProduction)
{
    GiveAdTypes();
    TadvertisingForm screen(nullptr, state, opener);
    screen.viewedUnit = world.n1;
    screen.Show();
    EXPECT_FALSE(screen.IsOn(TadvertisingForm::createNowButton));

    // A person but no issue: nothing is left behind and nothing is paid.
    opener.player = bob();
    // The opener's issue is still null here, so the second of the two picks fails. The screen must
    // undo or hold back the ad and its price until both picks have succeeded.
    screen.newAdButtonClick();
    EXPECT_EQ(ann().adCampaigns->Count(), 0);
    EXPECT_EQ(CpsLeft(), 10);

    // The player picked is still Bob, Ann's opponent, which is why the ad becomes an attack and
    // the label below reads "Attacking Baker".
    opener.issue = world.taxes;
    screen.newAdButtonClick();
    TAdCampaign* ad = screen.DesignedAd();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(CpsLeft(), 9);
    // InfoSlot tells what the info panel holds: -2 is the ad type's description, and -1, seen
    // after a deletion in a later test, is nothing.
    EXPECT_EQ(screen.InfoSlot(), -2) << "the type's description shows";
    EXPECT_EQ(screen.Text(TadvertisingForm::adBlurbLabel), "A spot.");
    EXPECT_EQ(screen.Text(TadvertisingForm::NewPlayerFocusLabel), "Attacking Baker");
    EXPECT_EQ(screen.Text(TadvertisingForm::daysToMakeLabel0), "Turns to create: 3");
    EXPECT_EQ(screen.Text(TadvertisingForm::productionBudgetLabel0), "Production budget: $ 1,000");
    // The 10% is the LOW level's chance, Ann's strength in ads adds 0%, and the sum is 10%. The
    // backfire figure is the type's attack_backfire_chance of 10.
    EXPECT_EQ(screen.Text(TadvertisingForm::ChanceHighlySuccessfulLabel),
              "Chance highly successful: 10% + 0% (Able Ads Strength) = 10%, Backfire 10%");
    EXPECT_EQ(screen.Text(TadvertisingForm::NewPULabel), "Localized to: N1");
    EXPECT_EQ(screen.Text(TadvertisingForm::adProducingTypeLabel), "spot");
    for (int id : {TadvertisingForm::createNowButton, TadvertisingForm::changeAdTypeButton,
                   TadvertisingForm::PowerButton, TadvertisingForm::InsightButton})
        EXPECT_TRUE(screen.IsOn(id)) << id;

    // One click moves the design from LOW to MED, so the turns go from 3 to 4. The later status
    // "Turns to make: 4" rests on this step.
    screen.changeBudgetButtonClick();
    EXPECT_EQ(screen.Text(TadvertisingForm::daysToMakeLabel0), "Turns to create: 4");
    screen.PowerButtonClick();
    EXPECT_EQ(lists->titles.back(), "Ad Power");
    ASSERT_EQ(lists->lines.size(), 7u);
    // The +4 is the base_power that GiveAdTypes sets.
    EXPECT_EQ(lists->lines[0], "Ad Type: +4");
    EXPECT_EQ(lists->lines[1], "If Successful: +1");

    // The new-ad button now offers only to stop; No keeps the design.
    sink->answers = {false};
    // While a design is open the same button asks whether to stop it. The scripted answer is No,
    // so the same ad object must still be the design afterwards.
    screen.newAdButtonClick();
    EXPECT_EQ(screen.DesignedAd(), ad);
    screen.createNowButtonClick();
    EXPECT_EQ(screen.DesignedAd(), nullptr);
    EXPECT_FALSE(ad->inDesign);
    EXPECT_EQ(CpsLeft(), 9) << "nothing more is paid on confirming";
    EXPECT_EQ(screen.Text(TadvertisingForm::adStatusLabel0), "Turns to make: 4");
    // Once confirmed, the ad is no longer a design and takes the first slot of the list, which is
    // why the labels of slot 0 now describe it.
    EXPECT_EQ(screen.Text(TadvertisingForm::issuePersonLabel0), "Taxation / Attacking Baker - spot");
}

// A design belongs to the unit being viewed and to the open screen. Both ways of leaving it are
// tried in turn, and in both the ad has to lose its inDesign mark, or the game would keep a design
// that no screen is editing.
TEST_F(CampaignScreens, AnotherUnitOrClosingEndsTheDesign)
{
    GiveAdTypes();
    opener.player = &ann();
    opener.issue = world.health;
    {
        TadvertisingForm screen(nullptr, state, opener);
        screen.Show();
        screen.newAdButtonClick();
        ASSERT_NE(screen.DesignedAd(), nullptr);
        lists->picks = {1};  // the nation's first sub-unit, North
        screen.ChangePUButtonClick();
        EXPECT_EQ(screen.viewedUnit, world.north);
        EXPECT_EQ(screen.DesignedAd(), nullptr);
        // The ad is still first in the campaign list: leaving the unit ends the design but does
        // not delete the ad. That is why the second design is found at index 1 below.
        EXPECT_FALSE(ann().adCampaigns->GetAd(0)->inDesign);
        screen.newAdButtonClick();
        ASSERT_NE(screen.DesignedAd(), nullptr);
        screen.DoneButtonClick();
    }
    // Checked after the screen is destroyed. The ad belongs to the player and outlives the form
    // that designed it.
    EXPECT_FALSE(ann().adCampaigns->GetAd(1)->inDesign);
}

TEST_F(CampaignScreens, EveryAdSlotsFrameLiesInsideTheScreensPicture)
{
    // The picture's real size is what the frames are measured against, so this test points the
    // state at a scenario's graphics before the form is built.
    state.graphicsFolder = ScenarioGraphicsFolder("Solvenna");
    TadvertisingForm screen(nullptr, state, opener);
    screen.Show();
    const TImage* background = nullptr;
    std::vector<TRect> frames;
    // The controls are found by name here, not by id. The rfind call with position 0 is a "starts
    // with" test, so adShape followed by any ending counts as a frame.
    for (const TControl* control : screen.AllControls()) {
        if (control->Name == "backgroundImage") background = dynamic_cast<const TImage*>(control);
        if (control->Name.rfind("adShape", 0) == 0) frames.push_back(control->BoundsRect());
    }
    ASSERT_NE(background, nullptr);
    // Four frames, one for each ad slot on a page. The count also keeps the loop below from
    // passing on an empty list if the controls are renamed.
    ASSERT_EQ(frames.size(), 4u);
    // The shipped picture as drawn; its last row and column are its border line.
    const TRect picture = Bounds(background->Left, background->Top, background->Picture.Width(),
                                 background->Picture.Height());
    // The comparisons are strict, so a frame that merely touches the picture's edge fails as well.
    for (std::size_t k = 0; k < frames.size(); ++k) {
        EXPECT_GT(frames[k].Left, picture.Left) << k;
        EXPECT_GT(frames[k].Top, picture.Top) << k;
        EXPECT_LT(frames[k].Right, picture.Right) << k;
        EXPECT_LT(frames[k].Bottom, picture.Bottom) << k;
    }
}

TEST_F(CampaignScreens, TheAdListPagesByFourAndLeavesTheDesignOut)
{
    GiveAdTypes();
    struct Case {
        int made;
        bool designing;
        bool down;
    };
    // A design is never shown in a slot, so the pages count the made ads alone.
    const Case cases[] = {{4, false, false}, {5, false, true}, {5, true, true}, {8, false, true}};
    // One world serves all the cases, so each begins by removing the ads of the one before, its
    // design included. Four ads fill one page and need no arrow, while five or eight need a second
    // page. Five with a design still page as five.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.made) + (c.designing ? " and a design" : ""));
        while (ann().adCampaigns->Count() > 0) ann().adCampaigns->RemoveAd(ann().adCampaigns->GetAd(0));
        for (int k = 0; k < c.made; ++k) MadeAd(world.root);
        TadvertisingForm screen(nullptr, state, opener);
        screen.Show();
        if (c.designing) {
            opener.player = &ann();
            opener.issue = world.taxes;
            screen.newAdButtonClick();
        }
        EXPECT_FALSE(screen.IsOn(TadvertisingForm::AdUpButton));
        EXPECT_EQ(screen.IsOn(TadvertisingForm::AdDownButton), c.down);
        EXPECT_EQ(screen.IsOn(TadvertisingForm::ViewAdsShape), c.down);
        // Only five ads leave exactly one on the second page. That makes the check below possible:
        // the first slot is filled, the second is empty and there is no further page.
        if (c.made != 5) continue;
        EXPECT_EQ(screen.FirstAd(), 0);
        screen.AdDownButtonClick();
        EXPECT_EQ(screen.FirstAd(), 4);  // the second page starts with the fifth ad
        EXPECT_TRUE(screen.IsOn(TadvertisingForm::AdUpButton));
        EXPECT_FALSE(screen.IsOn(TadvertisingForm::AdDownButton));
        EXPECT_TRUE(screen.IsOn(TadvertisingForm::runHaltButton0));
        EXPECT_FALSE(screen.IsOn(TadvertisingForm::runHaltButton1));
    }
}

// Two finished ads, one for the nation and one for North, are viewed first from the nation and
// then from North. The unit in view decides what a click on a slot does and how its status and
// power are worded.
TEST_F(CampaignScreens, TheSlotsTellTheStatusAndTheButtonsActOnTheAd)
{
    GiveAdTypes();
    TAdCampaign* national = MadeAd(world.root);
    TAdCampaign* regional = MadeAd(world.north);
    TadvertisingForm screen(nullptr, state, opener);
    screen.Show();
    EXPECT_EQ(screen.Text(TadvertisingForm::adStatusLabel0), "Click checkmark to left to start running.");
    EXPECT_EQ(screen.Text(TadvertisingForm::powerLabel0).substr(0, 7), "Power: ");
    EXPECT_NE(screen.Text(TadvertisingForm::powerLabel0).find(" approx."), std::string::npos);
    EXPECT_EQ(screen.Text(TadvertisingForm::SuccessLabel0), "Successful");
    EXPECT_EQ(screen.Text(TadvertisingForm::LocalizationLabel0), "Localized: The Nation");

    // A localised ad seen from the nation is placed in the strategy table.
    screen.runningLabel0Click(0);
    ASSERT_EQ(opener.placed.size(), 1u);
    EXPECT_EQ(opener.placed[0], national);

    lists->picks = {1};
    screen.ChangePUButtonClick();  // North: its own ad and the nation's
    ASSERT_EQ(screen.ShownAds().size(), 2u);
    // In North the same click starts the ad in that unit directly. The status reads turn 1 of 3
    // because no turn has been completed and the type allows three.
    screen.runningLabel0Click(0);
    EXPECT_TRUE(national->IsUnitRunning(world.north));
    EXPECT_EQ(screen.Text(TadvertisingForm::adStatusLabel0), "Running (turn 1/3)");
    EXPECT_EQ(screen.Text(TadvertisingForm::powerLabel0).find(" approx."), std::string::npos);
    // This ad runs in N2 but not in North, the unit in view. The slot therefore gives a count of
    // regions instead of a turn.
    regional->SetUnitRunning(world.n2, true);
    screen.adInfoButtonClick(1);
    // The ids of a row's controls follow one another, so the first slot's id plus the slot number
    // addresses the same label in another slot.
    EXPECT_EQ(screen.Text(TadvertisingForm::adStatusLabel0 + 1), "Running in 1 region");
    EXPECT_EQ(screen.Text(TadvertisingForm::adInfoProductionCostLabel), "Production cost: $ 1,000");
    screen.HaltButton0Click(1);
    EXPECT_EQ(screen.Text(TadvertisingForm::adStatusLabel0 + 1), "Status: Halted");
    // The outcome is set directly on the ad, which the screen does not notice by itself. The click
    // that follows makes the slot's labels read it again.
    regional->state = TAdOutcome::Backfired;
    screen.HaltButton0Click(1);
    EXPECT_EQ(screen.Text(TadvertisingForm::SuccessLabel0 + 1), "Backfired");
    EXPECT_EQ(screen.TextColour(TadvertisingForm::SuccessLabel0 + 1), static_cast<TColor>(0x0000FF));

    // Deleting the ad whose cost is shown clears the panel.
    sink->answers = {true};
    // The panel was opened for slot 1 above and this deletes the same slot's ad. If the panel kept
    // its slot number, it would refer to an ad that is gone.
    screen.deleteLabel0Click(1);
    EXPECT_EQ(ann().adCampaigns->Count(), 1);
    EXPECT_EQ(screen.InfoSlot(), -1);
    EXPECT_FALSE(screen.IsOn(TadvertisingForm::adInfoProductionCostLabel));

    // The ad runs in North at this point, yet the list comes up empty. After N1 is started the
    // list names N1 alone, so the viewed unit itself is not among the lines.
    screen.whereAdBroadcastLabel0Click(0);
    EXPECT_EQ(lists->lines, (std::vector<std::string>{}));
    national->SetUnitRunning(world.n1, true);
    screen.whereAdBroadcastLabel0Click(0);
    EXPECT_EQ(lists->lines, (std::vector<std::string>{"N1"}));
}

// An ad kind without a limit on its turns (-1) shows the turn it runs in and no count.
TEST_F(CampaignScreens, AnAdWithoutALimitShowsItsTurnAlone)
{
    GiveAdTypes();
    TAdCampaign* ad = MadeAd(world.root);
    ad->max_turns_can_run = -1;
    ad->SetUnitRunning(world.north, true);
    // One completed run is recorded, so the turn shown is that count plus one: 2. With a limit of
    // 3 the text would carry "/3" after it.
    ad->IncrementUnitRuns(world.north);
    lists->picks = {1};
    TadvertisingForm screen(nullptr, state, opener);
    screen.Show();
    screen.ChangePUButtonClick();  // North
    EXPECT_EQ(screen.Text(TadvertisingForm::adStatusLabel0), "Running (turn 2)");
}

namespace {

/** The crusaders fixture: six of Ann's crusaders at work, one spinning a story of today's paper. */
class CrusaderScreen : public CampaignScreens {
protected:
    // The base SetUp runs first because it installs the dialogs and the state. The data below is
    // then shaped so that each row shows a different wording, and the seventh crusader is left
    // inactive as the only one still to be created.
    void SetUp() override
    {
        CampaignScreens::SetUp();
        game().settings.crusaderName = "Crusader";
        game().settings.crusaderCommandPointsPerTurnToCreate = 1;
        TNewsBox* box = world.OpenNewsBox();
        TNewsStory* story = box->AddStory(&ann(), world.taxes, 3, 0, "Able Shines", TStoryKind::General);
        // The crusader refers to the story by this id, not by a pointer. A later test changes the
        // text to "gone" to see what happens when the lookup finds nothing.
        story->id = "s1";
        for (int k = 0; k < 7; ++k) {
            TStringList leaves;
            world.root->AddLeafNamesToList(leaves);
            auto made = std::make_unique<TCrusader>(leaves);
            made->id = "c" + std::to_string(k);
            made->name = "Cru Number" + std::to_string(k);
            made->owner = world.ann->name;
            made->homeUnit = world.south;
            made->active = k < 6;
            made->spinPower = 3;
            // A value of -1 means no limit and leaves the points out of the name line; the others
            // show "4 Surrogate Points left".
            made->daysLeft = k == 0 ? -1 : 4;
            // The plain pointer is kept before the move hands the crusader to the game. The game
            // owns it from then on.
            crusaders.push_back(made.get());
            game().crusaders.push_back(std::move(made));
        }
        crusaders[0]->activity = TCrusaderActivity::Spinning;
        crusaders[0]->spunStory = "s1";
        crusaders[1]->activity = TCrusaderActivity::Fundraising;
        crusaders[1]->workUnit = "N2";
        crusaders[2]->activity = TCrusaderActivity::Resting;
        crusaders[2]->workUnit = "Atlantis";
        // This bonus gives the crusader a second line in the creation list, which the creation
        // test picks.
        crusaders[6]->unitBonuses.Add("N1=1");
        crusaders[6]->politicalPointsCost = 2;
        // Two points match the cost set above, so creating the crusader takes the balance to
        // exactly 0 and tests the boundary.
        world.ann->relations->AddPIPs(world.ann, 2);
    }
    std::vector<TCrusader*> crusaders;
};

}  // namespace

TEST_F(CrusaderScreen, RowsPageByFiveAndTellEachCrusadersWork)
{
    TcrusaderForm screen(nullptr, state, opener);
    screen.Show();
    EXPECT_EQ(screen.Text(TcrusaderForm::crusaderActivityLabel0), "Spinning +15%, \"Able Shines\"");
    EXPECT_EQ(screen.Text(TcrusaderForm::crusaderNameLabel0), "Cru Number0 (0/0/3)") << "unlimited: no points text";
    EXPECT_EQ(screen.Text(TcrusaderForm::crusaderActivityLabel0 + 1), "Fundraising in N2");
    EXPECT_EQ(screen.Text(TcrusaderForm::crusaderNameLabel0 + 1), "Cru Number1 (0/0/3) - 4 Surrogate Points left");
    EXPECT_EQ(screen.Text(TcrusaderForm::crusaderActivityLabel0 + 2), "Resting in South")
        << "a location the map does not hold: the home region";
    EXPECT_TRUE(screen.IsOn(TcrusaderForm::NextButton));
    EXPECT_FALSE(screen.IsOn(TcrusaderForm::PreviousButton));
    EXPECT_TRUE(screen.IsOn(TcrusaderForm::PreviousOffButton));

    // The id now matches no story. The click switches the crusader to automatic and also renews
    // the row, so both effects show in the one label.
    crusaders[0]->spunStory = "gone";
    screen.AutomaticButton0Click(0);
    EXPECT_TRUE(crusaders[0]->automatic);
    EXPECT_EQ(screen.Text(TcrusaderForm::crusaderActivityLabel0), "Automatic - Spinning +15%, \"\"")
        << "a story no longer in the paper leaves its headline out";

    // Six crusaders are active and a page holds five, so the second page has crusaders[5] in its
    // first row and nothing in the second.
    screen.NextButtonClick();
    EXPECT_EQ(screen.Text(TcrusaderForm::crusaderNameLabel0).substr(0, 11), "Cru Number5");
    EXPECT_FALSE(screen.IsOn(TcrusaderForm::CrusaderButton0 + 1));
    EXPECT_FALSE(screen.IsOn(TcrusaderForm::NextButton));
    EXPECT_TRUE(screen.IsOn(TcrusaderForm::PreviousButton));

    // The handler takes the row on the page, not the place in the whole list: row 0 here is
    // crusaders[5]. The form leaves its choice in selectedCrusader and in the shared state.
    screen.CrusaderButton0Click(0);
    EXPECT_EQ(screen.selectedCrusader, crusaders[5]);
    EXPECT_EQ(state.activityOwner, TCampaignerKind::Crusader);
    EXPECT_EQ(screen.ModalResult(), 1);
}

TEST_F(CrusaderScreen, ALongNameIsCutToItsRowInTheBoldFaceItIsDrawnIn)
{
    crusaders[0]->name = "Wilhelmina Montgomery-Fairweather Hastings-Beaumont";
    TcrusaderForm screen(nullptr, state, opener);
    screen.Show();
    SaveReviewPicture(screen.BackBuffer().Image(), "crusaders_long_name");
    const TLabel& name = screen.LabelAt(TcrusaderForm::crusaderNameLabel0);
    const TControl& frame = screen.ControlAt(TcrusaderForm::crusaderShape0);
    ASSERT_EQ(name.Font.Style, fsBold);
    EXPECT_EQ(name.Caption().substr(name.Caption().size() - 2), "..");
    // The text is measured with the label's own font, since bold letters are wider than plain
    // ones. Its right end must stay at least two pixels inside the frame.
    EXPECT_LE(name.Left + MeasureText(name.Font, name.Caption()).width(), frame.Left + frame.Width - 2);
}

TEST_F(CrusaderScreen, CreateStartsFromABonusLineAndStopsAtOnce)
{
    TcrusaderForm screen(nullptr, state, opener);
    screen.Show();
    lists->picks = {1};  // the bonus line under the only crusader to create
    screen.CreateButtonClick();
    EXPECT_EQ(lists->titles.back(), "Available Crusaders");
    EXPECT_EQ(lists->widerBy, 150) << "wide enough for the powers after each name";
    EXPECT_EQ(game().GetCrusaderInCreation(&ann()), crusaders[6]);
    EXPECT_EQ(screen.Text(TcrusaderForm::createCrusaderLabel), "Creating Crusader Cru Number6 ...");
    EXPECT_EQ(screen.Text(TcrusaderForm::crusadersCPLabel), "1/0 ... (1 CP/turn)");
    EXPECT_EQ(world.ann->relations->GetPIPs(world.ann), 0) << "exactly the PIPs it costs";
    EXPECT_EQ(CpsLeft(), 9);

    // The same button stops a creation in progress. Both prices come back in full: the 2 PIPs and
    // the 1 command point.
    screen.CreateButtonClick();
    EXPECT_EQ(game().GetCrusaderInCreation(&ann()), nullptr);
    EXPECT_EQ(world.ann->relations->GetPIPs(world.ann), 2);
    EXPECT_EQ(CpsLeft(), 10);
    EXPECT_EQ(screen.Text(TcrusaderForm::createCrusaderLabel), "");

    // With the last inactive crusader made active there is nothing to offer, so the screen reports
    // that instead.
    crusaders[6]->active = true;
    screen.CreateButtonClick();
    EXPECT_EQ(LastMessage(), "There are no available Crusaders.");
}

namespace {

/** Endorsers: a national general one, a regional one on taxes in N1, and one that has endorsed Bob. */
class EndorserScreen : public CampaignScreens {
protected:
    // Builds three endorsers whose differences drive the texts in the table. The order of the
    // steps matters: the offer boxes are made from the new endorsers box, so they must be replaced
    // after it, and the Endorsed status is set on an endorser of that new box.
    void SetUp() override
    {
        CampaignScreens::SetUp();
        std::vector<std::unique_ptr<TEndorser>> list;
        for (const char* name : {"Union", "Paper", "Guild"}) {
            auto endorser = std::make_unique<TEndorser>();
            endorser->id = endorser->name = name;
            endorser->description = std::string("The ") + name + ".";
            endorser->pp_effect = 5;
            endorser->favouredPosition = 4;
            list.push_back(std::move(endorser));
        }
        list[0]->unitsAffected.Add("Nation");
        list[0]->national = true;
        list[0]->monetary_bonus = 5000;
        list[1]->unitsAffected.Add("N1");
        list[1]->issue = world.taxes;
        list[1]->footsoldiers.Add(10, world.n1);
        // Ten footsoldiers at a 50 percent chance give the expected 5, shown in the table as
        // "Ground Ops (5.0)".
        list[1]->footsoldierChance.Add(50, world.n1);
        list[2]->unitsAffected.Add("N1");
        game().endorsers = std::make_unique<TEndorsersBox>(std::move(list), &game());
        for (const auto& player : game().players)
            player->endorserOffers = std::make_unique<EndorserOfferBox>(game().endorsers.get());
        game().endorsers->Get(2)->SetStatus(TEndorserStatus::Endorsed, bob());
        world.ann->relations->AddPIPs(world.ann, 4);
    }
    // The index follows the order of the names in the list: 0 is Union, 1 is Paper and 2 is Guild.
    TEndorser* Endorser(int k) { return game().endorsers->Get(k); }
};

}  // namespace

TEST_F(EndorserScreen, TheTableNamesEachEndorsersStandingAndEffects)
{
    {
        TendorsersForm screen(nullptr, state, opener);
        screen.Show();
        EXPECT_EQ(screen.Title, "National and Regional Endorsers");
        ASSERT_EQ(screen.AvailableEndorsers().size(), 3u);
        EXPECT_EQ(screen.Text(TendorsersForm::endorserNameLabel0), "Union (The Nation): open");
        EXPECT_EQ(screen.Text(TendorsersForm::regionalPercentageBonusesLabel0),
                  "Endorsement gives ... Financial ($ 5,000)");
        EXPECT_EQ(screen.Text(TendorsersForm::issueLabel0 + 1).substr(0, 11), "Taxation - ");
        EXPECT_EQ(screen.Text(TendorsersForm::regionalPercentageBonusesLabel0 + 1),
                  "Endorsement gives ... Ground Ops (5.0) ");
        EXPECT_EQ(screen.Text(TendorsersForm::regionalPercentageBonusesLabel0 + 2), "Endorsed Baker!");
        // An endorser that has made its choice keeps its row but loses the button for influencing
        // it.
        EXPECT_FALSE(screen.IsOn(TendorsersForm::influenceButton0 + 2));
    }
    struct Case {
        TEndorserStatus status;
        int score;
        const char* line;
    };
    // The call to spend more than 95 appears for the leaning endorser with a score of 95. An open
    // one with the same score does not get it, and neither does the decided one at 94.
    const Case cases[] = {
        {TEndorserStatus::Leaning, 95, "Paper (regional): leaning Able (+1), Use PIPs or CPs > 95!"},
        {TEndorserStatus::Decided, 94, "Paper (regional): decided Able (+2)"},
        {TEndorserStatus::Open, 95, "Paper (regional): open Able"},
    };
    // Each case builds a fresh form, because the status and score are changed in the data
    // beforehand. Paper is in row 0 here since Union, the national endorser, drops out of N1's
    // list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Endorser(1)->status = c.status;
        Endorser(1)->favouredPlayer = &ann();
        ann().endorserOffers->SetProgress(Endorser(1), c.score);
        state.selectedRegion = world.n1;
        TendorsersForm screen(nullptr, state, opener);
        screen.viewedUnit = world.n1;
        screen.Show();
        EXPECT_EQ(screen.Title, "Endorsers for N1");
        ASSERT_EQ(screen.AvailableEndorsers().size(), 2u) << "the national endorser stays out of a unit's list";
        EXPECT_EQ(screen.Text(TendorsersForm::endorserNameLabel0), c.line);
    }
}

TEST_F(EndorserScreen, ALongNameLineIsCutBeforeTheButtonsInTheBoldFaceItIsDrawnIn)
{
    Endorser(0)->name = "The Amalgamated Brotherhood of Hauliers, Dockers and Warehouse Workers";
    TendorsersForm screen(nullptr, state, opener);
    screen.Show();
    SaveReviewPicture(screen.BackBuffer().Image(), "endorsers_long_name");
    const TLabel& line = screen.LabelAt(TendorsersForm::endorserNameLabel0);
    ASSERT_EQ(line.Font.Style, fsBold);
    EXPECT_EQ(line.Caption().substr(line.Caption().size() - 3), ".. ");
    // The cut line must end at least eight pixels before the influence button, measured in the
    // label's own bold font.
    EXPECT_LE(line.Left + MeasureText(line.Font, line.Caption()).width(),
              screen.ControlAt(TendorsersForm::influenceButton0).Left - 8);
}

// Offers take effect on the click, with no confirming step. A right click takes a PIP back, but
// only one given since this form was opened. The inner block closes the first form so that the
// second starts with nothing of its own to take back.
TEST_F(EndorserScreen, OffersAreMadeAtOnceAndOnlyThisOpeningsPipsComeBack)
{
    {
        TendorsersForm screen(nullptr, state, opener);
        screen.Show();
        EXPECT_FALSE(screen.IsOn(TendorsersForm::PIPOfferImage)) << "nothing to offer to before a selection";
        screen.influenceButtonClick(0);
        ASSERT_EQ(screen.SelectedEndorser(), Endorser(0));
        EXPECT_TRUE(screen.IsOn(TendorsersForm::PIPOfferImage));
        screen.PIPOfferImageMouseUp(TMouseButton::Left);
        screen.PIPOfferImageMouseUp(TMouseButton::Left);
        EXPECT_EQ(screen.Text(TendorsersForm::TotalPIPsOfferedLabel), "2");
        // Two PIPs bring the progress to 10, so each is worth 5 with this endorser.
        EXPECT_EQ(ann().endorserOffers->GetProgress(Endorser(0)), 10);
        screen.PIPOfferImageMouseUp(TMouseButton::Right);
        EXPECT_EQ(screen.Text(TendorsersForm::TotalPIPsOfferedLabel), "1");
        screen.CPImageMouseUp(TMouseButton::Left);
        // The middle button must do nothing: the label stays at 1 and only one command point has
        // gone.
        screen.CPImageMouseUp(TMouseButton::Middle);
        EXPECT_EQ(screen.Text(TendorsersForm::CPLabel), "1");
        EXPECT_EQ(CpsLeft(), 9);

        // An endorser that has endorsed cannot be chosen, but the frame moves to its row.
        screen.influenceButtonClick(2);
        EXPECT_EQ(LastMessage(), "This endorser has already endorsed someone!");
        EXPECT_EQ(screen.SelectedEndorser(), Endorser(0));
        EXPECT_EQ(screen.HighlightedRow(), 2);
    }
    TendorsersForm reopened(nullptr, state, opener);
    reopened.Show();
    reopened.influenceButtonClick(0);
    // The offer of the first opening is still counted, but it can no longer be withdrawn. Ann had
    // 4 PIPs and keeps 3.
    EXPECT_EQ(reopened.Text(TendorsersForm::TotalPIPsOfferedLabel), "1");
    reopened.PIPOfferImageMouseUp(TMouseButton::Right);
    EXPECT_EQ(LastMessage(), "Can't remove PIPs offered to this endorser!");
    EXPECT_EQ(world.ann->relations->GetPIPs(world.ann), 3);
}

// The highlight belongs to an endorser, not to a row. HighlightedRow is checked together with the
// drawn pixels, so a frame left behind on the wrong row after paging is caught too.
TEST_F(EndorserScreen, TheHighlightedFrameFollowsItsEndorserThroughThePages)
{
    std::vector<std::unique_ptr<TEndorser>> list;
    for (const char* name : {"Union", "Paper", "Guild", "Forum", "Club"}) {
        auto endorser = std::make_unique<TEndorser>();
        endorser->id = endorser->name = name;
        endorser->unitsAffected.Add("Nation");
        list.push_back(std::move(endorser));
    }
    // Replacing the endorsers box makes the offer boxes from SetUp refer to the old one, so each
    // player's box is built again here.
    game().endorsers = std::make_unique<TEndorsersBox>(std::move(list), &game());
    for (const auto& player : game().players)
        player->endorserOffers = std::make_unique<EndorserOfferBox>(game().endorsers.get());
    TendorsersForm screen(nullptr, state, opener);
    screen.Show();
    const auto framed = [&](int row) {
        // The frame's left side, drawn two pixels wide when highlighted.
        const TControl& frame = screen.ControlAt(TendorsersForm::endorserShape0 + row);
        const int y = frame.Top + frame.Height / 2;
        // Looks at three pixels across the left side at half height; one in the highlight colour
        // is enough. Paging must repaint the back buffer before this can give the right answer.
        for (int x = frame.Left - 1; x <= frame.Left + 1; ++x)
            if (screen.BackBuffer().Pixel(x, y) == TColor(0xFF962D)) return true;
        return false;
    };
    screen.influenceButtonClick(1);
    ASSERT_EQ(screen.SelectedEndorser(), Endorser(1));
    EXPECT_TRUE(framed(1));

    screen.downEndorsersButtonClick();
    EXPECT_EQ(screen.Text(TendorsersForm::whichEndorserOfferingLabel), "General - Paper");
    EXPECT_EQ(screen.HighlightedRow(), -1) << "the framed endorser is not on this page";
    for (int r = 0; r < TendorsersForm::RowCount; ++r) EXPECT_FALSE(framed(r)) << "row " << r;

    // Row 0 of the second page is Forum, the fourth name, as a page holds three. Selecting it
    // moves the highlight away from Paper.
    screen.influenceButtonClick(0);
    screen.upEndorsersButtonClick();
    EXPECT_EQ(screen.HighlightedRow(), -1) << "the frame went with Forum to the second page";
    screen.downEndorsersButtonClick();
    EXPECT_TRUE(framed(0));
    EXPECT_FALSE(framed(1));
}

TEST_F(EndorserScreen, TheBottomBandShowsOneHintAtATimeAndTheOfferIconsTheirOwnShape)
{
    TendorsersForm screen(nullptr, state, opener);
    screen.Show();
    screen.influenceButtonClick(0);
    ASSERT_TRUE(screen.IsOn(TendorsersForm::PIPOfferImage));
    const TLabel& band = screen.LabelAt(TendorsersForm::helpLabel);
    EXPECT_EQ(band.Caption(),
              "Endorsement scores go up faster if the candidate's position is closer to the endorser's position.")
        << "nothing hovered: the standing hint";
    const TControl& influence = screen.ControlAt(TendorsersForm::influenceButton0);
    // The middle of the button is used so that the move event surely falls on it and brings up its
    // hint.
    const QPoint over(influence.Left + influence.Width / 2, influence.Top + influence.Height / 2);
    QMouseEvent move(QEvent::MouseMove, QPointF(over), QPointF(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&screen, &move);
    ASSERT_EQ(band.Caption(), influence.Hint);

    // Every white pixel of the band belongs to the hovered hint drawn alone: no second text.
    const TBitmap& back = screen.BackBuffer();
    // A reference picture of the same size, with the band's label drawn at the same place on
    // black. Comparing pixel by pixel then shows any white that the label alone would not produce.
    TBitmap alone(back.Width(), back.Height(), clBlack);
    DrawLabelOnCanvas(alone.Canvas(), band);
    int white = 0;
    for (int y = band.Top; y < band.Top + band.Height; ++y)
        for (int x = 0; x < back.Width(); ++x) {
            if (back.Pixel(x, y) != clWhite) continue;
            ++white;
            ASSERT_EQ(alone.Pixel(x, y), clWhite) << "a second hint at " << x << "," << y;
        }
    // Without this the loop would also pass on a band with no text at all.
    EXPECT_GT(white, 0);

    // The crown and the star leave their fuchsia ground out.
    for (int id : {TendorsersForm::PIPOfferImage, TendorsersForm::CPImage}) {
        const TControl& icon = screen.ControlAt(id);
        int fuchsia = 0;
        for (int y = icon.Top; y < icon.Top + icon.Height; ++y)
            for (int x = icon.Left; x < icon.Left + icon.Width; ++x) fuchsia += back.Pixel(x, y) == clFuchsia ? 1 : 0;
        // Fuchsia is the icons' background colour. A single such pixel left in the area would mean
        // the icon was drawn as a full rectangle.
        EXPECT_EQ(fuchsia, 0) << id;
    }
}

// Runs the same steps for the leader and the running mate. Only the leader has a debate, so the
// running mate's screen must cope with none left and still allow preparations.
TEST_F(CampaignScreens, DebatePreparationShowsTheNextDebateAndBooksPreparations)
{
    // Day 40000 is 6 July 2009 when days are counted from 30 December 1899, which gives the text
    // 07/06/2009. The debate has the same date, hence "in 0 days".
    game().currentDate = 40000;
    game().daysPerRound = 1;
    world.GiveSchedules();
    TTestWorld::AddRunningMate(world.ann);
    auto today = std::make_unique<TDebate>();
    today->date = 40000;
    game().leaderDebates.push_back(std::move(today));
    for (const TCampaignerKind owner : {TCampaignerKind::Leader, TCampaignerKind::ViceLeader}) {
        SCOPED_TRACE(static_cast<int>(owner));
        state.activityOwner = owner;
        TDebatePrepForm screen(nullptr, state, opener);
        screen.Show();
        const bool vice = owner == TCampaignerKind::ViceLeader;
        EXPECT_EQ(screen.Title, vice ? "Vance Debate Prep." : "Ann Able Debate Prep.");
        EXPECT_EQ(screen.Text(TDebatePrepForm::NextDebateLabel),
                  vice ? "No debates left." : "Next debate: 07/06/2009 (in 0 days)");
        EXPECT_EQ(screen.Text(TDebatePrepForm::DebateScoreLabel).empty(), vice);
        EXPECT_FALSE(screen.IsOn(TDebatePrepForm::DebatePrepCancelButton));
        // Two bookings show as "x2". Cancelling one leaves a single booking, which is worded "Yes"
        // instead of "x1".
        screen.DebatePrepButtonClick();
        screen.DebatePrepButtonClick();
        EXPECT_EQ(screen.PrepCaption(), "x2");
        EXPECT_TRUE(screen.IsOn(TDebatePrepForm::DebatePrepCancelButton));
        sink->answers = {true};
        screen.DebatePrepCancelButtonClick();
        EXPECT_EQ(screen.PrepCaption(), "Yes");
    }
    // Each of the two campaigners keeps one preparation, so 10 - 2 = 8. The cancelled ones have
    // given their points back.
    EXPECT_EQ(CpsLeft(), 8);

    state.activityOwner = TCampaignerKind::Leader;
    TDebatePrepForm screen(nullptr, state, opener);
    screen.Show();
    // The second line of the list is Bob. The choice is stored with Ann as a pointer to the
    // player, and the label shows his full name.
    lists->picks = {1};
    screen.WhoFocusButtonClick();
    EXPECT_EQ(lists->titles.back(), "Who focus");
    EXPECT_EQ(world.ann->debateFocus, bob());
    EXPECT_EQ(screen.Text(TDebatePrepForm::WhoFocusLabel), "Who focus on: Bob Baker");
}
