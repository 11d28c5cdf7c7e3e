/** @file The leader selection: the walk over the playing parties, the leader change, the panels. */
#include "data/game/scenario_data.h"
#include "data/game/xml_dom.h"
#include "setup_fixture.h"
#include "user_interface/kit/null_screen_opener.h"
#include "user_interface/setup/select_player_form.h"
#include "user_interface/setup/select_scenario_form.h"
#include "user_interface/setup/setup_documents.h"

namespace {

using P = TselectPlayerForm;

// Drives the leader selection the way a player would, by calling its button handlers, and checks
// the labels, the modal result and what is written to the scenario document. Shown writes a small
// scenario, lets a scenario selection load it and takes the leader selection from there. That
// scenario selection stays in the fixture because Leaders reads the parties back from its
// document. Calling Shown again replaces it, so a test should then work only with the newest form.
class LeaderSelectionTest : public SetupTest {
protected:
    /** The leader selection on a scenario whose parties default to the given words, shown. */
    TselectPlayerForm& Shown(const std::vector<std::string>& defaults, const std::string& grant = "1000")
    {
        selection = std::make_unique<TselectScenarioForm>(nullptr, opener);
        // The counter gives each scenario its own folder, L1, L2 and so on, so a test that calls
        // Shown twice does not write over its first scenario.
        selection->SetScenarioFolder(WriteScenario("L" + std::to_string(++made), defaults, grant));
        selection->Show();
        TselectPlayerForm& leaders = selection->PrepareLeaderSelection();
        leaders.Show();
        // Drops whatever was reported while loading and showing, so the tests count only the
        // messages their own steps cause.
        messages->messages.clear();
        return leaders;
    }
    std::vector<TXmlNode*> Leaders(int party) const
    {
        // The party is a zero-based position in document order and must exist. The nodes belong to
        // the document, so they are fetched again when needed.
        return PartyLeaders(ScenarioParties(selection->Scenario()->GetPartiesRoot())[static_cast<std::size_t>(party)]);
    }
    // Declared before the selection that refers to it, and therefore destroyed after it.
    TNullScreenOpener opener;
    std::unique_ptr<TselectScenarioForm> selection;
    int made = 0;
};

}  // namespace

TEST_F(LeaderSelectionTest, WalkSkipsPartiesThatAreOffBothWays)
{
    // The middle party is off, so OK goes from 0 straight to 2 and Back returns from 2 to 0. OK on
    // the last playing party closes the form with 1.
    TselectPlayerForm& leaders = Shown({"yes", "no", "yes"});
    EXPECT_EQ(leaders.CurrentParty(), 0);
    leaders.okButtonClick();
    EXPECT_EQ(leaders.CurrentParty(), 2);
    EXPECT_EQ(leaders.LabelAt(P::humanComputerLabel).Caption(), "Computer");
    leaders.backButtonClick();
    EXPECT_EQ(leaders.CurrentParty(), 0);
    EXPECT_EQ(leaders.LabelAt(P::humanComputerLabel).Caption(), "Human");
    EXPECT_EQ(leaders.ModalResult(), 0);
    leaders.okButtonClick();
    leaders.okButtonClick();
    EXPECT_EQ(leaders.ModalResult(), 1);

    TselectPlayerForm& again = Shown({"yes", "yes"});
    again.cancelButtonClick();
    EXPECT_EQ(again.ModalResult(), 2);
}

TEST_F(LeaderSelectionTest, OkWritesTheChosenLeaderAndOffForTheOthers)
{
    TselectPlayerForm& leaders = Shown({"yes", "yes"});
    // Each answer is the dialog's result and the chosen row: 1 accepts and 2 cancels, so this
    // picks the third leader, Cy Cedar.
    listDialog->answers = {{1, 2}};
    leaders.ChangeLeaderButtonClick();
    EXPECT_EQ(listDialog->lastItems, (std::vector<std::string>{"Ann Alder", "Ben Birch", "Cy Cedar"}));
    EXPECT_EQ(leaders.ChosenLeader(), 2);
    EXPECT_EQ(leaders.LabelAt(P::candidateNameLabel).Caption(), "Ms. Cy Cedar");
    // OK writes the current party's choice before moving on, which is why the first party can be
    // checked while the form is still open.
    leaders.okButtonClick();
    const std::vector<TXmlNode*> first = Leaders(0);
    EXPECT_EQ(ChildText(first[0], "status"), "off");
    EXPECT_EQ(ChildText(first[1], "status"), "off");
    const TXmlNode* chosen = first[2]->FindChild("status");
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(XmlText(chosen), "human");
    // The preferred vice-leader of the leader shown first stays with the change.
    EXPECT_EQ(XmlText(chosen->FindAttribute("vice_leader_id")), "V2");
    // The second party's default leader.
    leaders.okButtonClick();
    EXPECT_EQ(ChildText(Leaders(1)[0], "status"), "computer");
    EXPECT_EQ(leaders.ModalResult(), 1);
}

TEST_F(LeaderSelectionTest, ChoosingTheSameLeaderOrCancellingChangesNothing)
{
    TselectPlayerForm& leaders = Shown({"yes", "yes"});
    // Five ticks advance the blurb to 5. Were the leader set again, the blurb would start over, so
    // the unchanged count shows that neither answer did so.
    for (int tick = 0; tick < 5; ++tick) leaders.blurbTimerTimer();
    listDialog->answers = {{1, 0}, {2, 1}};
    leaders.ChangeLeaderButtonClick();
    leaders.ChangeLeaderButtonClick();
    EXPECT_EQ(leaders.ChosenLeader(), 0);
    EXPECT_EQ(leaders.BlurbCount(), 5);
}

TEST_F(LeaderSelectionTest, PanelsShowNamesGoalsFundsAndLevels)
{
    TselectPlayerForm& leaders = Shown({"yes", "yes"});
    // The blank that separates title and name stays even when no title precedes it; compare "Ms.
    // Cy Cedar".
    EXPECT_EQ(leaders.LabelAt(P::candidateNameLabel).Caption(), " Ann Alder");
    EXPECT_EQ(leaders.LabelAt(P::fundsLabel).Caption(), "Funds: $ 1,000");
    EXPECT_EQ(leaders.LabelAt(P::GoalLabel).Caption(),
              "Party goal for this election: Win a Majority, with at least 30% Nationally and 20 out of 60 Seats");
    EXPECT_EQ(leaders.LabelAt(P::LeadershipLabel).Caption(), "Leadership: 3");
    EXPECT_EQ(leaders.LabelAt(P::DebatingLabel).Caption(), "Debating: 2");
    EXPECT_EQ(leaders.LevelOf(P::CharismaLabel), 5);
    // The labels form two groups that ToggleButtonClick swaps: the form opens in information mode
    // with leadership and funds on, while command strength and corruption wait for the other mode.
    EXPECT_TRUE(leaders.IsSwitchedOn(P::LeadershipLabel));
    EXPECT_FALSE(leaders.IsSwitchedOn(P::CommandStrengthLabel));

    listDialog->answers = {{1, 1}};
    leaders.ChangeLeaderButtonClick();
    EXPECT_EQ(leaders.LabelAt(P::DebatingLabel).Caption(), "Debating: 2 (French: +1)");

    leaders.ToggleButtonClick();
    EXPECT_FALSE(leaders.InformationMode());
    EXPECT_FALSE(leaders.IsSwitchedOn(P::fundsLabel));
    EXPECT_TRUE(leaders.IsSwitchedOn(P::CorruptionLabel));
    EXPECT_EQ(leaders.LabelAt(P::GroundStrengthLabel).Caption(), "Ground Strength: 6");
    leaders.ToggleButtonClick();
    EXPECT_TRUE(leaders.IsSwitchedOn(P::fundsLabel));
    EXPECT_FALSE(leaders.IsSwitchedOn(P::CorruptionLabel));
    // Returning to information mode must bring back the chosen leader's text, language suffix
    // included, and not that of the leader shown first.
    EXPECT_EQ(leaders.LabelAt(P::DebatingLabel).Caption(), "Debating: 2 (French: +1)");
    EXPECT_TRUE(messages->messages.empty());

    // A larger block grant is shown instead of the funds.
    TselectPlayerForm& granted = Shown({"yes", "yes"}, "1001");
    // One above the default grant of 1000, so the label can change only by following the grant.
    EXPECT_EQ(granted.LabelAt(P::fundsLabel).Caption(), "Funds: $ 1,001");
}

TEST_F(LeaderSelectionTest, AnAttributeThatIsNoNumberCountsAsZeroAndIsReportedOnce)
{
    TselectPlayerForm& leaders = Shown({"yes", "yes"});
    listDialog->answers = {{1, 2}};
    leaders.ChangeLeaderButtonClick();
    EXPECT_EQ(leaders.LevelOf(P::LeadershipLabel), 0);
    EXPECT_EQ(leaders.LabelAt(P::DebatingLabel).Caption(), "Debating: 2 (French: -2)");
    // Two toggles show the attributes again and end in the starting mode; the faulty value is met
    // once more but must not be reported a second time.
    leaders.ToggleButtonClick();
    leaders.ToggleButtonClick();
    ASSERT_EQ(messages->messages.size(), 1U);
    EXPECT_NE(messages->messages[0].text.find("leadership"), std::string::npos);
}
