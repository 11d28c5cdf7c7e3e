/**
 * @file The research screen and the spin screen on the small hand-built world: what a click on each
 * button asks, spends and shows, the rows they list and the spin page's masthead and outline.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/activities/crusader.h"
#include "data/activities/hq.h"
#include "data/activities/news.h"
#include "data/activities/research.h"
#include "engine/research_work.h"
#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/ui/fonts.h"
#include "qt_environment.h"
#include "support/recording_sink.h"
#include "support/test_world.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/null_screen_opener.h"
#include "user_interface/regions/research_form.h"
#include "user_interface/regions/spin_meisters_form.h"

namespace {

/** Answers each list dialog with the next scripted line (Cancel when the script is used up), noting what it showed. */
class TScriptedLists : public TListDialogPort {
public:
    // The title and the item lines are kept as they stood when the dialog was asked for, so a test
    // can check them after the form has moved on.
    struct TShown {
        std::string title;
        std::vector<std::string> items;
    };
    std::vector<TShown> shown;
    // Zero-based rows, used up from the front: {1, 1, 0} answers three dialogs in turn. A test
    // sets them before the click that opens the lists.
    std::vector<int> picks;
    TListChoice Choose(const std::string& title, const std::string&, const TStringList& items, bool,
                       QWidget*) override
    {
        // The dialog is recorded before the script is looked at, so a cancelled list still counts
        // in `shown`.
        shown.push_back({title, items.Lines()});
        if (picks.empty()) return {};
        const int index = picks.front();
        picks.erase(picks.begin());
        // The first value marks the list as accepted and the second is the row. The row is not
        // checked against the number of items, so a script has to fit the list it answers.
        return {1, index};
    }
};

/** The main window's issue choice, answered from the test. */
class TIssuePicks : public TNullScreenOpener {
public:
    // Keeps the unit and the score flag it was called with, then returns whatever `issue` holds at
    // that moment. While `issue` is null, the form gets no issue back.
    TIssue* PickIssue(QWidget*, TMainScreenState&, TScreenOpener&, const std::string&, TPoliticalUnit* unit, TPlayer*,
                      bool showScore) override
    {
        askedIn = unit;
        askedForScore = showScore;
        return issue;
    }
    TIssue* issue = nullptr;
    TPoliticalUnit* askedIn = nullptr;
    // Starts as true so that a later check for false also proves that the form really asked; an
    // untouched flag would fail it.
    bool askedForScore = true;
};

class ScreensOnTheWorld : public ::testing::Test {
protected:
    // The program folder and the list port are global settings, so both are set before a test
    // opens a form, and TearDown puts them back. Every leader's player gets 10 CPs, enough for the
    // clicks here to have something to spend.
    void SetUp() override
    {
        SetProgramFolder(std::string(HUSTINGS_PROGRAM_DIR) + "/");
        state.game = &world.game;
        world.GiveCampaign();
        for (TLeader* leader : {world.ann, world.cy, world.bob}) leader->player->headquarters->cpsTotal = 10;
        auto port = std::make_unique<TScriptedLists>();
        // The raw pointer is taken before the port is moved away. From then on the global setting
        // owns the object, and `lists` may be used until TearDown swaps the old port back in.
        lists = port.get();
        previous_ = SetListDialogPort(std::move(port));
    }
    void TearDown() override
    {
        // Ends the life of the scripted port unless the caller keeps what is returned, so `lists`
        // must not be touched after this.
        SetListDialogPort(std::move(previous_));
        SetProgramFolder("");
    }
    TPlayer& ann() { return *world.ann->player; }
    TPlayer& bob() { return *world.bob->player; }
    int UsedCPs() { return ann().headquarters->cpsUsed; }
    // Looks for an exact match of the whole text among all messages recorded so far, in whatever
    // order they came.
    bool Shown(const std::string& text) const
    {
        for (const auto& m : sink->messages)
            if (m.text == text) return true;
        return false;
    }

    TTestWorld world;
    TMainScreenState state;
    TIssuePicks opener;
    TScopedRecordingSink sink;
    TScriptedLists* lists = nullptr;

private:
    std::unique_ptr<TListDialogPort> previous_;
};

// ---- Research ------------------------------------------------------------------------------------

class Research : public ScreensOnTheWorld {
protected:
    // The region is set between construction and Show, because the form has to know which unit it
    // is about when it first fills its texts. The issue picker is set to answer Taxation for each
    // form opened here.
    std::unique_ptr<TresearchForm> Open(TPoliticalUnit* region)
    {
        opener.issue = world.taxes;
        auto form = std::make_unique<TresearchForm>(nullptr, state, opener);
        form->region = region;
        form->Show();
        return form;
    }
};

TEST_F(Research, WhileAProjectRunsTheBeginButtonOnlyOffersToStopIt)
{
    // The project is started through the engine and not through the form, so the form meets
    // research that is already running when it opens.
    ASSERT_TRUE(StartResearch(world.game, ann(), world.health, nullptr, TResearchKind::Insight, world.n1));
    auto form = Open(world.north);  // the insight of N1 runs for its parent too
    EXPECT_EQ(form->Text(TresearchForm::researchLabel), "Researching ... Insight");
    EXPECT_EQ(form->Text(TresearchForm::chanceResearchLabel), "1% chance of completion");
    EXPECT_TRUE(form->IsOn(TresearchForm::cpImage));
    // The first click is answered No: the project goes on and its CP stays spent. The second is
    // answered Yes: the project ends and the used count falls from 1 back to 0.
    sink->answers = {false};
    form->beginResearchButtonClick();
    EXPECT_TRUE(ann().research->IsResearching(world.north));
    EXPECT_EQ(UsedCPs(), 1);
    sink->answers = {true};
    form->beginResearchButtonClick();
    EXPECT_FALSE(ann().research->IsResearching(world.north));
    EXPECT_EQ(UsedCPs(), 0);
    // No list was opened by either click, so the button did not go on to offer a new project after
    // stopping the old one.
    EXPECT_TRUE(lists->shown.empty());
    EXPECT_EQ(form->Text(TresearchForm::researchLabel), "");
    EXPECT_FALSE(form->IsOn(TresearchForm::cpImage));
}

TEST_F(Research, AScandalIsStartedOnAChosenOpponentAndIssue)
{
    world.taxes->scandalsApply = true;
    world.health->scandalsApply = true;
    // Both issues allow scandals, but Health care is now a local issue and Taxation is not. That
    // leaves Taxation as the single row in the third list, which is why the last pick is 0.
    world.health->localIssue = true;
    auto form = Open(world.n1);
    lists->picks = {1, 1, 0};  // a scandal, on Bob, about the one issue offered
    form->beginResearchButtonClick();
    ASSERT_EQ(lists->shown.size(), 3u);
    EXPECT_EQ(lists->shown[1].title, "Pick an Opponent");
    // Ann is missing from the list because she is the one researching. Row 1 is therefore Bob, the
    // target checked below.
    EXPECT_EQ(lists->shown[1].items, (std::vector<std::string>{"Cy Cole", "Bob Baker"}));
    EXPECT_EQ(lists->shown[2].items, std::vector<std::string>{"Taxation"});
    ASSERT_EQ(ann().research->GetProjectCount(), 1);
    const TBreakthrough& project = *ann().research->GetProject(0);
    EXPECT_EQ(project.kind, TResearchKind::Scandal);
    EXPECT_EQ(project.target, &bob());
    EXPECT_EQ(project.unit, world.n1);
    EXPECT_EQ(UsedCPs(), 1);
    EXPECT_EQ(form->Text(TresearchForm::issueWhoResearchingLabel), "Taxation / Bob Baker");
}

TEST_F(Research, RefusalsAndCancelsSpendNothing)
{
    // The refusal text is built from the party's abbreviation, so a fixed one is set here to make
    // the message predictable.
    world.red->abbreviation = "RED";
    TTestWorld::GeneralEntry(world.south, world.red)->onBallot = false;
    auto form = Open(world.south);
    // Two picks are enough, since the refusal comes right after the opponent is chosen and before
    // an issue list would open.
    lists->picks = {1, 1};  // a scandal on Bob, who has no candidate in South
    form->beginResearchButtonClick();
    EXPECT_TRUE(Shown("The RED do not have a local candidate to research a scandal on! Pick another district or party."));
    lists->picks = {};  // the kind's list cancelled
    form->beginResearchButtonClick();
    EXPECT_EQ(UsedCPs(), 0);
    EXPECT_EQ(ann().research->GetProjectCount(), 0);
    // Both attempts above left no project behind, so this button has nothing to change and answers
    // with a message instead.
    form->ChangeBreakthroughsButtonClick();
    EXPECT_TRUE(Shown("No research yet. Create an Insight or Scandal first."));
}

TEST_F(Research, AnInsightInASeatNamesTheRegionItWillServe)
{
    auto form = Open(world.n2);
    // Row 0 of the first list is the insight, as row 1 is the scandal in the tests above. The
    // issue then comes from the opener and not from a list.
    lists->picks = {0};
    form->beginResearchButtonClick();
    EXPECT_TRUE(Shown("Once completed, this Insight can be used when creating ads localized to North."));
    ASSERT_EQ(ann().research->GetProjectCount(), 1);
    EXPECT_EQ(ann().research->GetProject(0)->kind, TResearchKind::Insight);
    EXPECT_EQ(UsedCPs(), 1);
    EXPECT_EQ(opener.askedIn, world.n2) << "the issues are weighed in the seat viewed";
    EXPECT_FALSE(opener.askedForScore);
}

TEST_F(Research, ALongRegionNameIsCutBeforeTheGlobeInTheBoldFaceItIsDrawnIn)
{
    // Long enough not to fit before the button, so the label has to be cut.
    world.north->name = "Northern Uplands and Lowlands of Greater Westmere";
    auto form = Open(world.north);
    const TLabel& name = form->LabelAt(TresearchForm::PUNameLabel);
    // The width measured below uses this label's own font. Bold letters are wider, so a cut worked
    // out in the plain face could run past the limit.
    ASSERT_EQ(name.Font.Style, fsBold);
    // The cut leaves a space and three dots as the last four characters. The line below allows the
    // text to reach no nearer than 10 pixels to the button's left edge.
    EXPECT_EQ(name.Caption().substr(name.Caption().size() - 4), " ...");
    EXPECT_LE(name.Left + MeasureText(name.Font, name.Caption()).width(),
              form->ControlAt(TresearchForm::ChangeBreakthroughsButton).Left - 10);
}

TEST_F(Research, AtMostThreeFoundScandalsAreListedAndALeakingOneHasNoLeakButton)
{
    auto form = Open(world.south);
    EXPECT_EQ(form->Text(TresearchForm::NoScandalsLabel), "No scandals researched yet.");
    // Four scandals for three rows. They become projects 0 to 3 in this order, and the first three
    // fill the rows.
    const TResearchUse states[] = {TResearchUse::Used, TResearchUse::UsedByAd, TResearchUse::Available,
                                   TResearchUse::Available};
    for (TResearchUse state : states)
        ann().research->AddFoundBreakthrough(world.taxes, &bob(), TResearchKind::Scandal,
                                             world.south)->useState = state;
    // The scandals were added behind the form's back after it was shown, so it has to be told to
    // read them again.
    form->refreshResearch();
    EXPECT_EQ(form->Text(TresearchForm::NoScandalsLabel), "");
    const char* texts[] = {"Leaking", "Used by ad", "Not used"};
    for (int row = 0; row < TresearchForm::ScandalRows; ++row) {
        EXPECT_EQ(form->Text(TresearchForm::scandalReleaseLabel0 + row), texts[row]);
        EXPECT_EQ(form->Text(TresearchForm::scandalWhoIssueLabel0 + row), "Taxation / Attacking Baker");
        // Row 0 is already leaking and has no button. Row 1 is used by an ad and can still be
        // leaked, as can the unused row 2.
        EXPECT_EQ(form->IsOn(TresearchForm::leakButton0 + row), row != 0);
    }
    // The argument is the row, and row 1 stands for project 1. The click turns its state from
    // UsedByAd to Used, which takes its leak button away.
    form->scandalReleaseLabel0Click(1);
    EXPECT_EQ(ann().research->GetProject(1)->useState, TResearchUse::Used);
    EXPECT_FALSE(form->IsOn(TresearchForm::leakButton1));
    // The fourth scandal has no row and keeps its state.
    EXPECT_EQ(ann().research->GetProject(3)->useState, TResearchUse::Available);
}

// ---- Spin ----------------------------------------------------------------------------------------

class Spin : public ScreensOnTheWorld {
protected:
    // The index picks the news box to show and is set before Show. Index 0 is the oldest box, so
    // with two boxes the latest is index 1.
    std::unique_ptr<TspinMeistersForm> Open(int index)
    {
        auto page = std::make_unique<TspinMeistersForm>(nullptr, state, opener);
        page->newsBoxIndex = index;
        page->Show();
        return page;
    }
};

TEST_F(Spin, OnlyTheLatestPageIsSpunAndItsFourthStoryIsNotShown)
{
    // Two days: yesterday's box, then today's with four stories.
    TNewsBox& yesterday = *world.game.currentNewsBox;
    yesterday.AddStory(&bob(), world.taxes, 3, -1, "Baker Slips", TStoryKind::General);
    TNewsBox& today = *world.OpenNewsBox();
    world.game.currentDate = world.game.settings.startDate + 1;
    for (const char* headline : {"One", "Two", "Three", "Four"}) today.AddStory(&bob(), world.health, 2, -1, headline, TStoryKind::General);

    auto old = Open(0);
    EXPECT_EQ(old->Text(TspinMeistersForm::volumeNumberLabel), "Volume 1, Number 1");
    // A page that is not the latest offers no button to add CPs and leaves the CP text blank,
    // where the latest page reads "0 CP".
    EXPECT_FALSE(old->IsOn(TspinMeistersForm::increaseCPButton0));
    EXPECT_EQ(old->Text(TspinMeistersForm::CPLabel0), "");
    EXPECT_TRUE(old->IsOn(TspinMeistersForm::NextNewsBoxButton));
    EXPECT_FALSE(old->IsOn(TspinMeistersForm::PreviousNewsBoxButton));

    old->NextNewsBoxButtonClick();
    EXPECT_EQ(old->Text(TspinMeistersForm::volumeNumberLabel), "Volume 1, Number 1");
    EXPECT_EQ(old->Text(TspinMeistersForm::headlineLabel2), "Three");
    EXPECT_TRUE(old->IsOn(TspinMeistersForm::increaseCPButton2));
    EXPECT_EQ(old->Text(TspinMeistersForm::CPLabel2), "0 CP");
    // Row 2 is the third story, "Three". One click moves one CP from headquarters to that story,
    // and the opposite click below gives it back.
    old->increaseCPLabel0Click(2);
    EXPECT_EQ(ann().headquarters->cpsUsed, 1);
    EXPECT_EQ(ann().GetStorySpinPoints(today.GetStory(2)), 1);
    old->decreaseCPLabel0Click(2);
    EXPECT_EQ(ann().headquarters->cpsUsed, 0);
}

TEST_F(Spin, TheCPTextCountsPointsCrusadersAndPower)
{
    TNewsStory& story = *world.game.currentNewsBox->AddStory(&bob(), world.taxes, 3, -1, "Baker Slips", TStoryKind::General);
    world.ann->spin_strength = 3.0;
    ann().AddStorySpinPoints(&story, 2);
    // The crusader below is tied to its leader by name, so the name must not be empty or the match
    // would mean nothing.
    if (world.ann->name.empty()) world.ann->name = "Ann Able";
    auto crusader = std::make_unique<TCrusader>();
    crusader->owner = world.ann->name;
    crusader->active = true;
    crusader->activity = TCrusaderActivity::Spinning;
    crusader->spinPower = 2;
    // The link to the story is its id, not a pointer. Owner, active flag, activity and this id are
    // all set so that the crusader counts for this story.
    crusader->spunStory = story.id;
    world.game.crusaders.push_back(std::move(crusader));
    auto page = Open(0);
    // "2 CP" are the points added above. "1 SP" counts the one crusader and not its spinPower of
    // 2, which together with the leader's spin strength belongs to the percentage.
    EXPECT_EQ(page->Text(TspinMeistersForm::CPLabel0), "2 CP, 1 SP, 60% spin");
}

TEST_F(Spin, ALongHeadlineShrinksButNeverBelowThreePoints)
{
    TNewsBox& box = *world.game.currentNewsBox;
    box.AddStory(&bob(), world.taxes, 3, -1, "Short", TStoryKind::General);
    box.AddStory(&bob(), world.taxes, 3, -1, std::string(60, 'W'), TStoryKind::General);
    // No ordinary size could fit 2000 wide letters on the page, so this headline drives the
    // shrinking to its floor of 3. The 60 letters of the second headline stop earlier, somewhere
    // from 4 to 23.
    box.AddStory(&bob(), world.taxes, 3, -1, std::string(2000, 'W'), TStoryKind::General);
    auto page = Open(0);
    EXPECT_EQ(page->FontSize(TspinMeistersForm::headlineLabel0), 48);
    const int shrunk = page->FontSize(TspinMeistersForm::headlineLabel1);
    EXPECT_LT(shrunk, 24);
    EXPECT_GE(shrunk, 4);
    EXPECT_EQ(page->FontSize(TspinMeistersForm::headlineLabel2), 3);
}

TEST_F(Spin, ThePageIsTornOffBelowItsLastStory)
{
    auto empty = Open(0);
    const std::vector<QPoint>& outline = empty->Outline();
    ASSERT_GE(outline.size(), 4u);
    EXPECT_LE(outline.size(), 500u);
    // With no stories the torn edge lies at height 100 and runs from right to left: each point is
    // 20 pixels further left, and the height swings between 100 and 115 to form the teeth. The
    // last point is at the left edge.
    EXPECT_EQ(outline[2], QPoint(735, 100));
    EXPECT_EQ(outline[3], QPoint(715, 115));
    EXPECT_EQ(outline[4], QPoint(695, 100));
    EXPECT_EQ(outline.back(), QPoint(0, 100));

    // A story takes up room, so the tear of a newly opened page must start lower than 100.
    world.game.currentNewsBox->AddStory(&bob(), world.taxes, 3, -1, "Baker Slips", TStoryKind::General);
    auto one = Open(0);
    EXPECT_GT(one->Outline()[2].y(), 100);
}

}  // namespace
