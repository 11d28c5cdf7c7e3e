/** @file The beginning of a turn: the block grant, coalition and other offers, interviews, the ad ban. */
#include <algorithm>

#include "data/activities/interviewer.h"
#include "data/activities/offer.h"
#include "data/entities/party.h"
#include "data/entities/relations.h"
#include "data/game/game_creation.h"
#include "engine/nominee_setup.h"
#include "main_window_fixture.h"
#include "platform/date_time.h"
#include "user_interface/main_window/screen_factory.h"

// Runs the first turn again with different grants, funds and answers, and checks the exact texts
// together with the three fields of the leader that an answer changes.
TEST_F(MainWindowTest, BlockGrantQuestionsAndWhatEachAnswerLeaves)
{
    StartGame(1);
    TPlayer* player = Player(0);
    TLeader& leader = *player->candidate;
    TParty& party = *leader.party;
    const std::string name = leader.lastname;
    // The question is stored without the leader's last name, which is put in front when it is
    // compared. The bonus is shown in the question when it is not zero.
    struct Case {
        double grant, funds, partyFunds;
        int bonus;
        bool accept;
        const char* question;
        const char* answer;
        double fundsAfter;
    };
    // Accepting replaces the funds: 0 becomes 10,000,000. Declining keeps them and adds the
    // party's: 250,000 + 1,000,000 = 1,250,000. In the last case both are 0, so the refusal leaves
    // 0 and its message leaves out the carried-over and party funds.
    const Case cases[] = {
        {10000000, 0, 0, 0, true,
         ", do you want to accept the federal block grant ($ 10,000,000)? If you accept, you will not be able to "
         "fundraise additional amounts.",
         "Your funds have been set to $ 10,000,000.", 10000000},
        {10000000, 250000, 1000000, 0, false,
         ", do you want to accept the federal block grant ($ 10,000,000)? If you accept, you will not be able to "
         "fundraise additional amounts and will not be able to spend any of your remaining funds from the primaries. "
         "If you don't accept, you can continue to use the funds you currently have ($ 250,000) and receive party "
         "funds ($ 1,000,000). You can also fundraise an unlimited amount.",
         "You have declined federal public funding. You can fundraise an unlimited amount in the general election, "
         "and can carry over any of your remaining funds from the primaries. You also receive party funds "
         "($ 1,000,000).",
         1250000},
        {5000000, 0, 0, -500, false,
         ", do you want to accept the federal block grant ($ 5,000,000)? If you accept, you will not be able to "
         "fundraise additional amounts. You also receive a highscore penalty of -500.",
         "You have declined federal public funding. You can fundraise an unlimited amount in the general election.", 0},
    };
    // The grant is offered at the beginning of the campaign's first turn: the question and the
    // answer's message come first.
    ASSERT_TRUE(BlockGrantDue(*main->session.game));
    // The date does not move, so the offer stays due and the turn can be begun again. Each case
    // resets what the answer before it changed, or the funds and flags would carry over.
    for (const Case& c : cases) {
        party.blockGrant = c.grant;
        party.funds = c.partyFunds;
        party.highscore_bonus_if_accept = c.bonus;
        leader.funds = c.funds;
        leader.mayFundraise = true;
        leader.blockGrantAccepted = false;
        messages->messages.clear();
        messages->answers = {c.accept};
        main->beginPlayerTurn();
        // Stops the test before the first two messages are read by index. More may follow them,
        // and those are not checked here.
        ASSERT_GE(messages->messages.size(), 2u);
        EXPECT_EQ(messages->messages[0].text, name + c.question);
        EXPECT_EQ(messages->messages[0].caption, "Accept Block Grant?");
        EXPECT_EQ(messages->messages[1].text, c.answer);
        EXPECT_DOUBLE_EQ(leader.funds, c.fundsAfter);
        // The right to raise funds is the reverse of the answer: accepting the grant takes it away
        // and declining leaves it.
        EXPECT_EQ(leader.mayFundraise, !c.accept);
        EXPECT_EQ(leader.blockGrantAccepted, c.accept);
    }
    // With a grant of 0 nothing is asked, and the first message is the plain statement of the
    // party's money.
    party.blockGrant = 0;
    party.funds = 0;
    leader.funds = 0;
    messages->messages.clear();
    main->beginPlayerTurn();
    ASSERT_FALSE(messages->messages.empty());
    EXPECT_EQ(messages->messages[0].text,
              "The " + party.name + " Party has $ 0 to begin with. You can also fundraise an unlimited amount.");
    EXPECT_FALSE(leader.blockGrantAccepted);
}

// Reads the amount out of the announcement and compares it with the leader's actual funds, then
// builds the same scenario with no person in it and expects the same sum for that party.
TEST_F(MainWindowTest, APersonStartsWithWhatTheMessageAnnouncesAndAComputerOfThePartyAlike)
{
    // The shipped scenario, its first party played by a person: its first turn tells what it has.
    screens->humans = 1;
    main->readOptionsFile();
    main->runStartScreen();
    ASSERT_TRUE(main->session.game);
    const TLeader& person = *Player(0)->candidate;
    const TParty& party = *person.party;
    const std::string lead = "The " + party.name + " Party has ";
    const std::string tail = " to begin with. You can also fundraise an unlimited amount.";
    // Stays empty when no message has the expected form, which the check after the loop turns into
    // a failure.
    std::string figure;
    // A message counts when it has both the opening and the ending and is longer than the two
    // together, so the cut between them holds at least one character.
    for (const auto& m : messages->messages)
        if (m.text.rfind(lead, 0) == 0 && m.text.size() > lead.size() + tail.size() &&
            m.text.compare(m.text.size() - tail.size(), tail.size(), tail) == 0)
            figure = m.text.substr(lead.size(), m.text.size() - lead.size() - tail.size());
    // An empty figure fails here, before the two characters in front of the number are cut off.
    ASSERT_EQ(figure.rfind("$ ", 0), 0u) << figure;
    std::string digits;
    // The commas have to go because std::stod stops at the first one: "10,000,000" would be read
    // as 10, while "10000000" gives the full amount.
    for (const char c : figure.substr(2))
        if (c != ',') digits += c;
    EXPECT_DOUBLE_EQ(person.funds, std::stod(digits)) << figure;
    // Rules out the case in which both sides agree merely because everything is zero.
    EXPECT_GT(person.funds, 0.0);

    // The same party in the computer's hands starts with as much.
    TStartScreenResult computers = StartShippedScenario(DefaultScenarioName, 0);
    ASSERT_TRUE(computers.scenario);
    const std::unique_ptr<TGameXml> game = CreateGameFromScenario(std::move(computers.scenario));
    ASSERT_TRUE(game);
    // Counts the matching players, since the loop would pass without comparing anything if the
    // party were not in the game.
    int found = 0;
    for (const auto& player : game->players) {
        // Matched by party id, because the two games hold separate objects and their pointers can
        // never be equal.
        if (player->candidate->party->id != party.id) continue;
        ++found;
        EXPECT_DOUBLE_EQ(player->candidate->funds, person.funds);
    }
    EXPECT_EQ(found, 1);
}

// Two parties offer a coalition on the same turn. The first offer is asked about and names the
// other; accepting it makes the second refused by a message, with no question.
TEST_F(MainWindowTest, TwoCoalitionOffersInOneTurn)
{
    StartGame(1);
    TGameXml& game = *main->session.game;
    TPlayer* me = Player(0);
    TPlayer* first = Player(1);
    TPlayer* second = Player(2);
    // An offer is kept in the relations of the party that makes it, with the receiver as the key.
    // That is why the checks at the end read the other parties' relations.
    first->candidate->relations->SetCoalitionOffer(me, 1);
    second->candidate->relations->SetCoalitionOffer(me, 1);
    // A later day: no block grant is asked first.
    game.currentDate = IncDay(game.settings.startDate, 1);
    // One reply is enough, since the second offer is settled without asking.
    messages->answers = {true};
    main->beginPlayerTurn();
    ASSERT_GE(messages->messages.size(), 2u);
    EXPECT_EQ(messages->messages[0].text,
              "The " + first->candidate->party->name +
                  " party has offered to enter into a formal coalition with us. Should we accept? (Note another party "
                  "is also making a coalition offer to us this turn: " + second->candidate->party->name + ")");
    EXPECT_EQ(messages->messages[1].text, "We must refuse the " + second->candidate->party->name +
                                              " party coalition offer because we are already in a coalition with "
                                              "another party.");
    // The coalition must be recorded on both sides, not just with the one who accepted.
    EXPECT_TRUE(me->candidate->relations->IsInCoalition(first));
    EXPECT_TRUE(first->candidate->relations->IsInCoalition(me));
    // The accepted offer leaves a response of 1 and is itself cleared to 0. The refused one is
    // cleared as well, but its response stays 0.
    EXPECT_EQ(first->candidate->relations->GetCoalitionResponse(me), 1);
    EXPECT_EQ(first->candidate->relations->GetCoalitionOffer(me), 0);
    EXPECT_EQ(second->candidate->relations->GetCoalitionOffer(me), 0);
    EXPECT_EQ(second->candidate->relations->GetCoalitionResponse(me), 0);
}

// An offer still in the player's own list when the turn begins is reported as not considered, its
// stake is returned and the list is emptied.
TEST_F(MainWindowTest, AnUnansweredOfferIsReportedAndItsPipsComeBack)
{
    StartGame(1);
    TPlayer* me = Player(0);
    TLeader* mine = me->candidate.get();
    TLeader* theirs = Player(1)->candidate.get();
    auto staked = std::make_unique<TNumberList<int>>();
    // Stakes 12 on the other leader; this is the amount that has to come back.
    staked->Add(12, theirs);
    mine->relations->AddPIPs(theirs, 3);
    // Read after the 3 are added and before the turn begins, so the later difference is the
    // returned stake alone. A balance of 3, for instance, must end at 15.
    const int before = mine->relations->GetPIPs(theirs);
    // The offer takes over the staked list, and the relations take over the offer. It is placed in
    // the list directly, without any reply from the other side.
    mine->relations->offers.push_back(std::make_unique<TOffer>(mine, theirs, std::move(staked), 0, false, false, false, false, false, false, false, false));
    // One day past the start, so that no block grant question takes the place of the first
    // message.
    main->session.game->currentDate = IncDay(main->session.game->settings.startDate, 1);
    main->beginPlayerTurn();
    ASSERT_GE(messages->messages.size(), 1u);
    const std::string& text = messages->messages[0].text;
    // Searching from position 0 makes this a test of how the text begins. The wording between the
    // name and the ending is left open.
    EXPECT_EQ(text.rfind(mine->lastname + "'s ", 0), 0u) << text;
    EXPECT_NE(text.find(" was not considered."), std::string::npos) << text;
    EXPECT_EQ(mine->relations->GetPIPs(theirs), before + 12);
    EXPECT_TRUE(mine->relations->offers.empty());
}

TEST_F(MainWindowTest, InterviewQuestionWords)
{
    StartGame(1);
    TPlayer* player = Player(0);
    // The test owns the interviewer and the player gets a bare pointer to it, so the object must
    // outlive every turn begun below.
    auto interviewer = std::make_unique<TInterviewer>();
    interviewer->name = "Dana Quill";
    struct Case {
        int contentiousness, visibility;
        const char* criticality;
        const char* profile;
    };
    // Contentiousness 1 reads "Easy" and 3 "Hard"; visibility 0 reads "Low" and 2 "High". The last
    // case uses 4 and -1, which have no word, and expects blanks in the sentence.
    const Case cases[] = {{1, 0, "Easy", "Low"}, {3, 2, "Hard", "High"}, {4, -1, "", ""}};
    for (const Case& c : cases) {
        interviewer->contentiousness = c.contentiousness;
        interviewer->visibility = c.visibility;
        player->interviewer = interviewer.get();
        // Set again for every case, so that each turn starts with an interview waiting whatever
        // the previous answer did.
        player->interviewPending = true;
        player->interviewScore = 40;
        messages->messages.clear();
        messages->answers = {true};
        main->beginPlayerTurn();
        // The question is looked for among all the messages, as others may come before it. The
        // flag catches a turn in which it was not asked, when the text check would never run.
        bool asked = false;
        for (const auto& m : messages->messages)
            if (m.kind == TRecordedMessage::Kind::Question && m.text.rfind("You have been offered", 0) == 0) {
                asked = true;
                EXPECT_EQ(m.text, std::string("You have been offered an interview with Dana Quill. Criticality: ") +
                                      c.criticality + ". Profile: " + c.profile +
                                      ". Chance of Success: 40. Takes 5 EPs. Accept?");
            }
        EXPECT_TRUE(asked);
        EXPECT_TRUE(player->interviewAccepted);
    }
    // Taken off the player before the interviewer is destroyed at the end of the test, so the game
    // is not left with a dangling pointer.
    player->interviewer = nullptr;
    player->interviewPending = false;
}

TEST_F(MainWindowTest, AdBanNoteOnTheDayItBegins)
{
    StartGame(1);
    TGameXml& game = *main->session.game;
    const std::string later = "Note: government regulations forbid ads from being run from this point on in the "
                              "campaign. Any ads sets to run will be turned off.";
    const std::string always = "Note: government regulations forbid ads from being run in the campaign.";
    struct Case {
        int ban;
        TDateTime day;
        // Null means that neither note may appear on that day.
        const std::string* note;
    };
    // A ban of -2 is told on the first day and not on the second, and -1 is never told. A ban of 3
    // is told exactly three days before the election; two days before, it is no longer repeated.
    const Case cases[] = {
        {-1, game.settings.startDate, nullptr},
        {-2, game.settings.startDate, &always},
        {-2, IncDay(game.settings.startDate, 1), nullptr},
        {3, IncDay(game.settings.electionDay, -3), &later},
        {3, IncDay(game.settings.electionDay, -2), nullptr},
    };
    for (const Case& c : cases) {
        game.settings.adBanDays = c.ban;
        game.currentDate = c.day;
        messages->messages.clear();
        main->beginPlayerTurn();
        // Compares whether either note appeared with whether one was expected, so a wrong note on
        // a silent day fails too. The next check settles which of the two it was.
        EXPECT_EQ(Shown(later) || Shown(always), c.note != nullptr) << c.ban;
        if (c.note) {
            EXPECT_TRUE(Shown(*c.note)) << c.ban;
        }
    }
}

TEST_F(MainWindowTest, EachTurnsSummaryReportsThatDayAndNoEarlierOne)
{
    StartGame(1);
    const int days = 5;
    for (int day = 0; day < days; ++day) main->doneButtonClick();
    // One summary for the opening turn and one for each of the five presses makes six. It stops
    // the test here because the list is indexed below.
    ASSERT_EQ(screens->summaries.size(), static_cast<std::size_t>(days + 1));
    // Counts the lines that begin with the given text; a match further inside a line does not
    // count.
    const auto count = [](const std::vector<std::string>& lines, const std::string& head) {
        int n = 0;
        for (const std::string& line : lines) n += line.rfind(head, 0) == 0 ? 1 : 0;
        return n;
    };
    // The party goal belongs to the opening summary alone, and the loop below expects none in the
    // later ones.
    EXPECT_EQ(count(screens->summaries[0], "Your party goal is: "), 1);
    std::vector<std::string> headers;
    for (int turn = 1; turn <= days; ++turn) {
        const std::vector<std::string>& lines = screens->summaries[static_cast<std::size_t>(turn)];
        SCOPED_TRACE(turn);
        EXPECT_EQ(count(lines, "Your party goal is: "), 0);
        ASSERT_EQ(count(lines, "Summary for : "), 1);
        for (const std::string& line : lines)
            if (line.rfind("Summary for : ", 0) == 0) headers.push_back(line);
    }
    // One day each, each a different day.
    std::sort(headers.begin(), headers.end());
    // After sorting, equal headers stand next to each other. std::unique returns the end unchanged
    // only when there are no such neighbours, so a repeated day fails.
    EXPECT_EQ(std::unique(headers.begin(), headers.end()), headers.end());
}

TEST_F(MainWindowTest, TheGraphsAndPredictionHandlersOpenTheirScreens)
{
    // Neither has a button on the main screen; the handlers are what one would call.
    StartGame(1);
    // Clears what starting the game may have opened, so that the list compared below holds just
    // these two screens in the order of the calls.
    screens->opened.clear();
    main->graphsButtonClick();
    main->PredictionToolButtonClick();
    EXPECT_EQ(screens->opened, (std::vector<std::string>{"graphs", "prediction"}));
}
