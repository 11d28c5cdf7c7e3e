/** @file The scenario selection: defaults, player types, paging, options, the checks on OK. */
#include <array>

#include "data/game/scenario_data.h"
#include "data/game/xml_dom.h"
#include "helpers/edition.h"
#include "platform/ui/fonts.h"
#include "platform/ui/image_list.h"
#include "setup_fixture.h"
#include "user_interface/kit/null_screen_opener.h"
#include "user_interface/setup/select_player_form.h"
#include "user_interface/setup/select_scenario_form.h"
#include "user_interface/setup/setup_documents.h"

namespace {

using F = TselectScenarioForm;

/** Answers the leader selection as told and records how many players it was shown with. */
class TScriptedLeaders : public TNullScreenOpener {
public:
    TSelectionResult OpenLeaderSelection(TselectPlayerForm& form) override
    {
        // One entry is added for each opening, so the length of the list tells how often OK got
        // past its checks, and each entry tells with how many players.
        shownWith.push_back(form.playerCount);
        return leaderResult;
    }
    std::vector<int> shownWith;
    // Chosen lets the scenario selection close with 1; a test sets WentBack to see it stay open.
    TSelectionResult leaderResult = TSelectionResult::Chosen;
};

/** The selection with its own scripted opener, which is built first. */
class TTestSelection : public TScriptedLeaders, public TselectScenarioForm {
public:
    // Bases are built in the order they are declared, so the opener part already exists when the
    // form receives a reference to it. Swapping the two bases would hand over an object that is
    // not yet constructed.
    TTestSelection() : TselectScenarioForm(nullptr, static_cast<TScriptedLeaders&>(*this)) {}
    using TselectScenarioForm::FormKeyPress;
};

// Gives one string per party in document order, the status and the leaders_selected text, such as
// "human/1" or "off/0". It reads the document and not the labels, so it checks what the buttons
// really wrote. The form must still have a scenario, which is no longer so after Cancel.
std::vector<std::string> Statuses(const TselectScenarioForm& form)
{
    std::vector<std::string> statuses;
    for (TXmlNode* party : ScenarioParties(form.Scenario()->GetPartiesRoot())) {
        statuses.push_back(PartyStatus(party) + "/" + ChildText(party, "leaders_selected"));
    }
    return statuses;
}

// Shown has two forms: a list of default words writes a new scenario first, while a path opens one
// that already exists. Neither clears the recorded messages, so a test can check what loading
// reported; a test that counts later messages on a scenario that may report something has to clear
// them itself.
class ScenarioSelectionTest : public SetupTest {
protected:
    /** The selection shown on a scenario whose parties default to the given words. */
    std::unique_ptr<TTestSelection> Shown(const std::vector<std::string>& defaults)
    {
        const std::string folder = WriteScenario("S" + std::to_string(++made), defaults);
        return Shown(folder);
    }
    std::unique_ptr<TTestSelection> Shown(const std::string& folder)
    {
        auto form = std::make_unique<TTestSelection>();
        // Set before Show, so that the form opens on this scenario and not on one it picks by
        // itself.
        form->SetScenarioFolder(folder);
        form->Show();
        return form;
    }
    int made = 0;
};

}  // namespace

TEST_F(ScenarioSelectionTest, FirstPartyIsHumanEvenWhenOffByDefaultAndWordsCompareExactly)
{
    auto form = Shown(scenario);
    ASSERT_NE(form->Scenario(), nullptr);
    EXPECT_EQ(Statuses(*form), (std::vector<std::string>{"human/1", "computer/1", "computer/1", "off/0", "computer/1"}));
    // The counters must agree with the statuses above: one human and three computers make four
    // parties in play, and the party that is off counts in neither.
    EXPECT_EQ(form->Humans(), 1);
    EXPECT_EQ(form->Computers(), 3);
    EXPECT_EQ(form->PartiesInPlay(), 4);
    // The folder appears as a "scenariopath" element of the scenario document.
    EXPECT_EQ(ChildText(form->Scenario()->GetScenarioRoot(), "scenariopath"), scenario);
    EXPECT_EQ(form->LabelAt(F::scenarioNameLabel).Caption(), "Tiny Test");
    EXPECT_EQ(form->GraphicsFolder(), std::string("graphics/scenario-specific/") + edition::Identifier + "/");
}

TEST_F(ScenarioSelectionTest, CyclingASlotThreeTimesRestoresItsTypeAndTheCounters)
{
    auto form = Shown(scenario);
    // With three player types, three clicks come full circle, whichever type a slot starts with.
    // The four slots of the first page start as human, computer, computer and off, so every type
    // is a starting point.
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        const std::vector<std::string> before = Statuses(*form);
        const int humans = form->Humans(), computers = form->Computers(), inPlay = form->PartiesInPlay();
        form->playerTypeButtonClick(slot);
        // Without this check, a button that did nothing would also pass the comparison after three
        // clicks.
        EXPECT_NE(Statuses(*form), before);
        form->playerTypeButtonClick(slot);
        form->playerTypeButtonClick(slot);
        EXPECT_EQ(Statuses(*form), before);
        EXPECT_EQ(form->Humans(), humans);
        EXPECT_EQ(form->Computers(), computers);
        EXPECT_EQ(form->PartiesInPlay(), inPlay);
    }
    // human -> computer -> off -> human on slot 0
    form->playerTypeButtonClick(0);
    EXPECT_EQ(Statuses(*form)[0], "computer/1");
    form->playerTypeButtonClick(0);
    EXPECT_EQ(Statuses(*form)[0], "off/0");
    // Human to computer leaves the number in play at four; only the step to off lowers it to
    // three, and that step also sets leaders_selected to 0.
    EXPECT_EQ(form->PartiesInPlay(), 3);
}

TEST_F(ScenarioSelectionTest, FivePartiesPageFourAtATimeAndLongNamesAreCut)
{
    auto form = Shown(scenario);
    EXPECT_TRUE(form->IsSwitchedOn(F::nextPartyButton));
    EXPECT_FALSE(form->IsSwitchedOn(F::previousPartyButton));
    const TLabel& second = form->LabelAt(F::partyNameLabel1);
    EXPECT_TRUE(second.Caption().ends_with(".."));
    // Measured in the label's own font with the two dots included, so the shortened name as a
    // whole must fit into 115 pixels.
    EXPECT_LE(MeasureText(second.Font, second.Caption()).width(), 115);
    EXPECT_EQ(form->LabelAt(F::partyNameLabel0).Caption(), "Party A");

    form->nextPartyButtonClick();
    // Five parties fill one page of four and leave one: the second page starts at party 4, and its
    // other three slots have neither a name nor a type button.
    EXPECT_EQ(form->FirstSlot(), 4);
    EXPECT_EQ(form->LabelAt(F::partyNameLabel0).Caption(), "Party E");
    for (F::TControlId id : {F::partyNameLabel1, F::partyNameLabel2, F::partyNameLabel3}) {
        EXPECT_EQ(form->LabelAt(id).Caption(), "");
    }
    EXPECT_TRUE(form->IsSwitchedOn(F::playerTypeButton0));
    for (F::TControlId id : {F::playerTypeButton1, F::playerTypeButton2, F::playerTypeButton3}) {
        EXPECT_FALSE(form->IsSwitchedOn(id));
    }
    EXPECT_FALSE(form->IsSwitchedOn(F::nextPartyButton));
    // Slot 0 now changes the fifth party.
    form->playerTypeButtonClick(0);
    // The party changed is the slot plus FirstSlot, here 0 + 4. It began as computer, so a single
    // click turns it off.
    EXPECT_EQ(Statuses(*form)[4], "off/0");
    form->previousPartyButtonClick();
    EXPECT_EQ(form->LabelAt(F::partyNameLabel0).Caption(), "Party A");
}

TEST_F(ScenarioSelectionTest, EachSlotShowsItsPlayerTypeIconAloneOverItsButton)
{
    // The buttons' own pictures are computer, human, off and human; the parties here are human,
    // computer, computer and off, so no slot's type matches its button's picture.
    auto form = Shown(scenario);
    TImageList icons(137, 32);
    // The order of the names fixes the indexes used below: computer is 0, human 1 and off 2.
    KitGraphics().LoadImageList(icons, 137, 32, {"computer", "human", "off"},
                                std::string("graphics/general/") + edition::Language + "/select-scenario/", true,
                                "-on.bmp");
    const std::array<F::TControlId, 4> buttons{F::playerTypeButton0, F::playerTypeButton1, F::playerTypeButton2,
                                               F::playerTypeButton3};
    // The icons for human, computer, computer and off, in terms of the list loaded above.
    const std::array<int, 4> icon{1, 0, 0, 2};
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        SCOPED_TRACE(k);
        TControl& button = form->ControlAt(buttons[k]);
        const QRect place(button.Left, button.Top, button.Width, button.Height);
        form->DrawBackBuffer();
        // Copied out before the button is hidden, because the next drawing replaces the back
        // buffer.
        const QImage shown = form->BackBuffer().Image().copy(place);
        // What the slot should show: the screen without the slot, and the icon on it.
        button.ShowHint = true;
        form->DrawBackBuffer();
        TBitmap expected = form->BackBuffer();
        // Put back before the next slot is examined, so that the screen is complete again for its
        // drawing.
        button.ShowHint = false;
        icons.Draw(expected.Canvas(), button.Left, button.Top, icon[k]);
        // Compares the pixels of the button's rectangle, so any remnant of the button's own
        // picture around or beneath the icon makes the two differ.
        EXPECT_TRUE(shown == expected.Image().copy(place)) << "the slot shows more than its icon";
    }
}

TEST_F(ScenarioSelectionTest, OkChecksRefuseInOrderAndWriteTheOptionsOnlyPastTheCounts)
{
    // One party more than the 64 allowed; the second case has exactly 64 and must be accepted.
    std::vector<std::string> many(65, "yes");
    struct Case {
        std::vector<std::string> defaults;
        // Slots clicked once each before OK. Clicking slot 0 turns the human into a computer,
        // which leaves two parties in play but no human.
        std::vector<int> slotsToCycle;
        const char* message;  // null: accepted
        bool optionsWritten;
    };
    // The cases follow the order of the checks: too many players, too few parties, no human. The
    // options are written between the second and the third, so a selection without a human is
    // refused although its options are already in the document.
    const Case cases[] = {
        {many, {}, "Maximum number of players allowed is 64. Please turn some players to the 'off' state.", false},
        {std::vector<std::string>(64, "yes"), {}, nullptr, true},
        {{"yes"}, {}, "You need at least two parties selected!", false},
        {{"yes", "yes"}, {0}, "You need at least one human player selected!", true},
        {{"yes", "no"}, {}, "You need at least two parties selected!", false},
        {{"yes", "yes"}, {}, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message ? c.message : "accepted");
        auto form = Shown(c.defaults);
        for (int slot : c.slotsToCycle) form->playerTypeButtonClick(slot);
        // Only messages that come from OK itself may count below.
        messages->messages.clear();
        form->okButtonClick();
        TXmlNode* root = form->Scenario()->GetScenarioRoot();
        // The timed_game element stands for all the options: the written scenario has none, so
        // finding it shows that OK got as far as writing them.
        EXPECT_EQ(root->FindChild("timed_game") != nullptr, c.optionsWritten);
        if (c.message) {
            ASSERT_EQ(messages->messages.size(), 1U);
            EXPECT_EQ(messages->messages[0].text, c.message);
            EXPECT_EQ(messages->messages[0].caption, "Message");
            // A refusal never reaches the leader selection and leaves the form open, with a modal
            // result of 0.
            EXPECT_TRUE(form->shownWith.empty());
            EXPECT_EQ(form->ModalResult(), 0);
            EXPECT_TRUE(form->BlurbTyping());
        } else {
            EXPECT_TRUE(messages->messages.empty());
            // In both accepted cases all parties are in play, so the player count equals the
            // number of default words, 64 or 2.
            EXPECT_EQ(form->shownWith, std::vector<int>{static_cast<int>(c.defaults.size())});
            EXPECT_EQ(form->ModalResult(), 1);
        }
    }
}

TEST_F(ScenarioSelectionTest, BackFromTheLeadersKeepsTheScreenAndItsSettingsAndSpaceActsAsOk)
{
    auto form = Shown(scenario);
    // Makes the scripted leader selection answer as if the player had pressed Back, so OK writes
    // its options but the form does not close.
    form->leaderResult = TSelectionResult::WentBack;
    form->MoreTimeButtonClick();
    form->spiesButtonClick();
    // A named variable, because the handler takes the key by reference.
    char space = ' ';
    form->FormKeyPress(space);
    EXPECT_EQ(form->shownWith.size(), 1U);
    EXPECT_EQ(form->ModalResult(), 0);
    EXPECT_EQ(form->SecondsPerTurn(), 15);
    EXPECT_EQ(form->Spies(), 0);
    EXPECT_TRUE(form->BlurbTyping());
    TXmlNode* root = form->Scenario()->GetScenarioRoot();
    // Two values come from the clicks above: spies went to 0 and the time per turn from off to 15
    // seconds. The others were not touched, and they too must be written.
    const std::pair<const char*, const char*> written[] = {
        {"regionalism_on", "1"}, {"primaries_on", "0"}, {"economy_on", "1"},          {"spies_on", "0"},
        {"fogofwar_on", "1"},    {"dynamism_on", "0"},  {"computer_difficulty", "1"}, {"timed_game", "15"},
    };
    for (const auto& [name, value] : written) EXPECT_EQ(ChildText(root, name), value) << name;
    // A second OK overwrites the same elements instead of adding more.
    form->fogOfWarButtonClick();
    form->FormKeyPress(space);
    EXPECT_EQ(ChildText(root, "fogofwar_on"), "0");
    // Counts the elements as well as reading the text, since an appended duplicate could go
    // unnoticed when only the first match is read.
    EXPECT_EQ(ChildrenNamed(root, "fogofwar_on").size(), 1U);
}

TEST_F(ScenarioSelectionTest, DifficultyCyclesOnlyWithAComputerPlayer)
{
    // The vector type is spelled out because two bare string literals in braces could also be
    // taken as the iterator pair of a std::string, which would make the call to Shown ambiguous.
    auto form = Shown(std::vector<std::string>{"no", "no"});
    form->playerTypeButtonClick(1);  // off -> human: two people, no computer
    EXPECT_EQ(form->LabelAt(F::computerDifficultyLevelLabel).Caption(), "not applicable");
    form->computerDifficultyHardButtonClick();
    ASSERT_EQ(messages->messages.size(), 1U) << messages->messages[0].text;
    EXPECT_EQ(messages->messages[0].text, "Set a player to Computer type first.");
    // The refused click must leave the level as it was, not merely show a message.
    EXPECT_EQ(form->Difficulty(), TDifficulty::Medium);
    EXPECT_TRUE(form->IsSwitchedOn(F::computerDifficultyMediumButton));

    form->playerTypeButtonClick(1);  // human -> computer
    // The same handler is called each time: starting at Medium it goes to Hard, then to Easy, and
    // back to Medium, so the checks after the loop see Medium again.
    for (const char* level : {"Hard", "Easy", "Medium"}) {
        form->computerDifficultyHardButtonClick();
        EXPECT_EQ(form->LabelAt(F::computerDifficultyLevelLabel).Caption(), level);
    }
    EXPECT_EQ(form->LabelAt(F::helpLabel).Caption(),
              "Click to change the computer player difficulty level. Medium is +10 to highscore.");
    EXPECT_TRUE(form->IsSwitchedOn(F::computerDifficultyMediumButton));
    EXPECT_FALSE(form->IsSwitchedOn(F::computerDifficultyHardButton));
}

TEST(TimePerTurn, MoreAndLessStepThroughTheValuesAndWrapAtAnHour)
{
    // The walk starts and ends at 0, so the loop lets a list of one element pass and stops at the
    // next 0.
    std::vector<int> up{0};
    while (up.size() == 1 || up.back() != 0) up.push_back(MoreTimePerTurn(up.back()));
    // The steps widen as the time grows: 15 seconds up to 2 minutes, 30 up to 5 minutes, 60 up to
    // 10 minutes and 300 up to the hour, after which the value returns to 0.
    const std::vector<int> expected{0,   15,  30,  45,  60,   75,   90,   105,  120,  150,  180,  210,  240,  270,
                                    300, 360, 420, 480, 540,  600,  900,  1200, 1500, 1800, 2100, 2400, 2700, 3000,
                                    3300, 3600, 0};
    EXPECT_EQ(up, expected);
    std::vector<int> down{0};
    while (down.size() == 1 || down.back() != 0) down.push_back(LessTimePerTurn(down.back()));
    // Stepping down must visit the same values in reverse, so from 0 the first step leads to 3600
    // and each Less undoes a More.
    EXPECT_EQ(down, std::vector<int>(expected.rbegin(), expected.rend()));
    // The text is minutes and seconds without hours: 150 is 2 minutes and 30 seconds, a full hour
    // reads "60:00", and 0 reads "Off".
    const std::pair<int, const char*> labels[] = {{0, "Off"}, {15, "00:15"}, {300, "05:00"}, {3600, "60:00"}, {150, "02:30"}};
    for (const auto& [seconds, text] : labels) EXPECT_EQ(TimePerTurnText(seconds), text);
}

TEST_F(ScenarioSelectionTest, TheTimerButtonSwitchesTimingOnAndOff)
{
    auto form = Shown(scenario);
    EXPECT_FALSE(form->IsSwitchedOn(F::MoreTimeButton));
    form->TimerButtonClick();
    EXPECT_EQ(form->LabelAt(F::TimePerTurnLabel).Caption(), "00:15");
    EXPECT_TRUE(form->IsSwitchedOn(F::LessTimeButton));
    form->TimerButtonClick();
    EXPECT_EQ(form->LabelAt(F::TimePerTurnLabel).Caption(), "Off");
    // From Off, one step down wraps round to the longest time, 3600 seconds.
    form->LessTimeButtonClick();
    EXPECT_EQ(form->LabelAt(F::TimePerTurnLabel).Caption(), "60:00");
}

TEST_F(ScenarioSelectionTest, ABrokenUserScenarioIsReportedAndLeftOutAndTheNextOneIsShown)
{
    const std::string folder = WriteScenario("Broken", {"yes", "yes"});
    // Replaces one document of an otherwise complete scenario with XML whose elements are never
    // closed, so that reading it has to fail.
    scenarios.Write("Broken/parties.xml", "<parties><party>");
    auto form = Shown(folder);
    ASSERT_EQ(messages->messages.size(), 1U);
    EXPECT_NE(messages->messages[0].text.find("parties.xml"), std::string::npos) << messages->messages[0].text;
    // An index of -1 means the folder is gone from the list, so paging through the scenarios
    // cannot come back to it.
    EXPECT_EQ(form->ScenarioFolders().IndexOf(folder), -1);
    ASSERT_NE(form->Scenario(), nullptr);  // the shipped scenario instead
    EXPECT_NE(form->ScenarioFolder(), folder);
}

TEST_F(ScenarioSelectionTest, CancelForgetsTheDocumentsAndTheDialogsCancelKeepsTheScenario)
{
    auto form = Shown(scenario);
    // Changes a status first, so that a reload of the scenario would show up as a return to the
    // defaults.
    form->playerTypeButtonClick(1);
    const std::vector<std::string> statuses = Statuses(*form);
    // The 2 is the dialog's cancel; the row number that comes with it must be ignored.
    listDialog->answers = {{2, 0}};
    form->loadScenarioButtonClick();
    EXPECT_EQ(Statuses(*form), statuses);
    form->cancelButtonClick();
    EXPECT_EQ(form->ModalResult(), 2);
    EXPECT_EQ(form->Scenario(), nullptr);
}

// A party picture named outside the scenario's folder is never opened: its slot shows the blank
// picture, though a file of that name lies beside the scenario.
TEST_F(ScenarioSelectionTest, APartyPictureFromOutsideTheFolderShowsBlank)
{
    const std::string folder = WriteScenario("Outside", {"yes", "yes"});
    const std::string parties = scenarios / "Outside/parties.xml";
    std::string text = *ReadFileBytes(parties);
    // Replaces only the first match, the picture of party 0, and leaves party 1 with its own for
    // comparison. The 24 is the length of the text searched for: 9 for the opening tag, 5 for the
    // name and 10 for the closing tag.
    text.replace(text.find("<picture>p.bmp</picture>"), 24, "<picture>../../x.bmp</picture>");
    scenarios.Write("Outside/parties.xml", text);
    // Lime differs from both the black and the red expected below, so it would be noticed if this
    // picture were drawn.
    TBitmap(101, 101, clLime).SaveToFile(scenarios / "x.bmp");
    auto form = Shown(folder);
    form->DrawBackBuffer();
    const TControl& outside = form->ControlAt(F::partyNameLabel0);
    const TControl& inside = form->ControlAt(F::partyNameLabel1);
    const QImage shown = form->BackBuffer().Image();
    // The picture starts 16 pixels below the top of the name label, and 50 is the middle of its
    // 101 pixels, so the sample lies well away from any edge.
    EXPECT_EQ(shown.pixel(outside.Left + 50, outside.Top + 16 + 50), QColor(Qt::black).rgb());
    // The red picture from inside the folder shows that the sampled spot really lies on a party
    // picture, so the black one above is not just background.
    EXPECT_EQ(shown.pixel(inside.Left + 50, inside.Top + 16 + 50), QColor(Qt::red).rgb());
    for (const auto& message : messages->messages) EXPECT_EQ(message.text.find("x.bmp"), std::string::npos) << message.text;
}
