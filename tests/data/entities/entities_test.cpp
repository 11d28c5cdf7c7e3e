// Candidates, vice-leaders, schedules, parties, players, the region tree, relations, themes, speeches
// and the game object's look-ups and race descriptions.
#include <gtest/gtest.h>

#include "data/entities/activities_schedule.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/poll_data.h"
#include "data/entities/relations.h"
#include "data/entities/theme.h"
#include "data/entities/vice_leader.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "support/game_fixture.h"
#include "support/recording_sink.h"
#include "support/scripted_draws.h"
#include "support/temp_folder.h"

namespace {

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// ---- Candidates and vice-leaders ----------------------------------------------------------------

TEST(Leader, ProgressRulesAsATable)
{
    struct Case {
        const char* name;
        int level, progress, draw;
        int expectedProgress;
        bool maximum;
    };
    const Case cases[] = {
        {"pinned at the top level", 5, 95, ChanceYes, 101, true},
        {"not pinned below level 5", 4, 120, ChanceYes, 125, false},
        {"fifteen points when the chance fails", 2, 10, ChanceNo, 25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLeader leader;
        leader.issue_familiarity = c.level;
        leader.issueFamiliarityProgress = c.progress;
        TScriptedDraws draws({c.draw});
        const std::string text = leader.AddIssueFamiliarityProgress();
        EXPECT_EQ(c.expectedProgress, leader.issueFamiliarityProgress);
        EXPECT_EQ(c.maximum, EndsWith(text, " Issue Familiarity is now at the maximum."));
        EXPECT_EQ(0u, text.find("Issue Familiarity progress increased by "));
    }
    TLeader known;
    known.howWellKnown = 5;
    known.howWellKnownProgress = 99;
    EXPECT_EQ("", known.AddHowWellKnownProgress(10));
    EXPECT_EQ(100, known.howWellKnownProgress);
    EXPECT_EQ(5, known.howWellKnown);
    known.howWellKnown = 3;
    known.howWellKnownProgress = 90;
    EXPECT_EQ("How Well Known increased to 4!", known.AddHowWellKnownProgress(15));
    EXPECT_EQ(0, known.howWellKnownProgress);
    EXPECT_EQ("How Well Known Progress Points increased 5 points to 5!", known.AddHowWellKnownProgress(5));

    TViceLeader vice;
    vice.lastname = "Vance";
    vice.debating = 5;
    vice.debatingProgress = 98;
    TScriptedDraws draws({ChanceYes});
    const std::string text = vice.AddDebatingSkillProgress();
    EXPECT_EQ(101, vice.debatingProgress);
    EXPECT_EQ(0u, text.find("Vance Debating Skill progress increased by 5 to 101/120."));
    EXPECT_TRUE(EndsWith(text, " Debating Skill is now at the maximum."));
    vice.energy = 3;
    vice.AddEnergy(-10);
    EXPECT_EQ(0, vice.energy);
}

TEST(Leader, AttributeByNameAndItsErrorPath)
{
    TScopedRecordingSink sink;
    TLeader leader;
    leader.integrity = 2;
    EXPECT_EQ(2, leader.GetAttributeStrengthByName("integrity"));
    EXPECT_EQ(4, leader.GetAttributeStrengthByName("charm"));
    ASSERT_EQ(1u, sink->messages.size());
    EXPECT_EQ("Error in Leader::GetAttributeStrength", sink->messages[0].text);
    EXPECT_EQ(6, ParseLeaderLevelWord("very high"));
    EXPECT_EQ(4, ParseLeaderLevelWord("nonsense"));
    EXPECT_EQ(0, ParseGenderWord("male"));
    EXPECT_EQ(1, ParseGenderWord("Female"));
}

TEST(Leader, SpendingIsBookedByCategoryAndListedInOrder)
{
    TGameFixture f;
    TPlayer* player = f.a1->player;
    f.a1->ChangeFunds(500, "Rally");
    EXPECT_EQ(0, player->expenses.Count());
    EXPECT_DOUBLE_EQ(500.0, f.a1->fundsChangeThisRound);
    f.a1->ChangeFunds(-100, "Rally");
    f.a1->ChangeFunds(-250, "Rally");
    f.a1->ChangeFunds(-20.5, "miscellaneous");
    f.a1->ChangeFunds(-7, "Ads - Run");
    ASSERT_EQ(3, player->expenses.Count());
    EXPECT_EQ("Rally=-350", player->expenses[0]);
    const TStringList& text = player->GetFundsChangesText();
    EXPECT_EQ((std::vector<std::string>{"Ads - Run: $ 7", "miscellaneous: $ 20", "Rally: $ 350"}), text.Lines());
}

TEST(Leader, PlatformDistancesStayAscendingAndReplaceInPlace)
{
    TLeader leader, b, c, d;
    leader.SetPlatformDistance(&b, 5);
    leader.SetPlatformDistance(&c, 2);
    EXPECT_EQ(&c, leader.GetNearestLeaderAt(0));
    EXPECT_EQ(1, leader.SetPlatformDistance(&b, 1));  // replaced where it stands
    EXPECT_EQ(&b, leader.GetNearestLeaderAt(1));
    leader.SetPlatformDistance(&d, 3);
    EXPECT_EQ(&b, leader.GetNearestLeaderAt(0));
    EXPECT_EQ(&c, leader.GetNearestLeaderAt(1));
    EXPECT_EQ(&d, leader.GetNearestLeaderAt(2));
    EXPECT_DOUBLE_EQ(0.0, leader.GetPlatformDistance(&leader));
}

TEST(Leader, RunningMateKeepsTheCandidatesSex)
{
    TGameFixture f;
    f.a2->sex = 1;
    f.a2->home_political_unit = "L2";
    f.a2->debatingProgress = 40;
    std::unique_ptr<TViceLeader> vice = f.a2->MakeViceLeader();
    EXPECT_EQ(1, vice->sex);
    EXPECT_EQ("A2", vice->id);
    EXPECT_EQ(f.l2, vice->homeUnit);
    EXPECT_EQ(3, vice->visits.Count);
    EXPECT_EQ(10, vice->issueFamiliarityProgress);
    EXPECT_EQ(40, vice->debatingProgress);
    // Built from a list with aggregates, only the leaves get visit entries.
    TViceLeader fromList({f.root, f.r1, f.l1, f.l3});
    EXPECT_EQ(2, fromList.visits.Count);
}

// ---- Schedules ----------------------------------------------------------------------------------

TEST(Schedule, TakingBackTheLastOfAKind)
{
    TGameFixture f;
    TPlayer* player = f.a1->player;
    TActivities schedule(player);
    schedule.AddActivity()->barnstorm = true;
    ActivityStruct* second = schedule.AddActivity();
    second->barnstorm = true;
    second->politicalUnit = "L2";
    schedule.AddActivity()->rally = true;
    EXPECT_EQ("L2", schedule.GetLastBarnstormUnitName());
    f.l2->description->displayName = "Second Leaf";
    EXPECT_EQ("Second Leaf", schedule.GetLastBarnstormUnitName());
    schedule.RemoveLastBarnstorm();
    ASSERT_EQ(2, schedule.GetCount());
    EXPECT_TRUE(schedule.GetActivity(1)->rally);
    EXPECT_EQ(1, schedule.CountBarnstorms());

    player->policySpeeches->SetAvailable(f.taxes, false);
    player->policySpeeches->SetAvailable(f.health, false);
    ActivityStruct* speech = schedule.AddActivity();
    speech->policySpeech = true;
    speech->issue = "taxes";
    speech->target = "B1";
    EXPECT_EQ("B-ist/taxes name", schedule.GetLastPolicySpeechText());
    speech->target = "Nobody";
    EXPECT_EQ("/taxes name", schedule.GetLastPolicySpeechText());
    schedule.RemoveLastRally();
    EXPECT_FALSE(player->policySpeeches->IsIssueAvailable("taxes"));
    schedule.RemoveLastPolicySpeech();
    EXPECT_TRUE(player->policySpeeches->IsIssueAvailable("taxes"));
    EXPECT_FALSE(player->policySpeeches->IsIssueAvailable("health"));
    EXPECT_EQ("", schedule.GetLastPolicySpeechText());
}

// ---- Parties ------------------------------------------------------------------------------------

TEST(Party, StepsWrapAroundAndActiveLeaders)
{
    TGameFixture f;
    EXPECT_EQ(f.a, f.game.parties->GetNextParty(f.b));
    EXPECT_EQ(f.b, f.game.parties->GetPreviousParty(f.a));
    TParty stranger(&f.game);
    EXPECT_EQ(nullptr, f.game.parties->GetNextParty(&stranger));
    f.a1->player->outOfRace = true;
    EXPECT_EQ(f.a2, f.a->GetFirstActiveLeader());
    f.a2->player->outOfRace = true;
    EXPECT_EQ(f.a1, f.a->GetFirstActiveLeader());
    EXPECT_EQ(0, f.a->CountActiveLeaders());
    EXPECT_EQ(f.b1, f.game.parties->FindLeaderByName("B1"));
    EXPECT_EQ(nullptr, f.game.parties->FindByName("a"));
}

TEST(Party, CalendarLeavesOutPastRacesAndGroupsSameDays)
{
    TGameFixture f;
    auto primary = std::make_unique<TElectionEvent>(f.l3, TRaceType::Primary);
    primary->party = f.a;
    primary->date = 20;
    f.l3->AddRace(std::move(primary));
    f.game.currentDate = 15;
    f.a->BuildElectionCalendar(f.root);
    ASSERT_EQ(2, f.a->GetElectionScheduleCount());  // L1 votes on day 10, before today
    EXPECT_EQ(20, f.a->GetCalendarDateAt(0));
    EXPECT_EQ(0, f.a->GetSameDayGroupStart(f.l3));
    EXPECT_EQ(0, f.a->GetSameDayGroupStart(f.l2));
    EXPECT_EQ(-1, f.a->GetSameDayGroupStart(f.l1));
}

TEST(Party, PoolRejectsADuplicateId)
{
    TGameFixture f;
    auto first = std::make_unique<TViceLeader>();
    first->id = "V";
    auto again = std::make_unique<TViceLeader>();
    again->id = "V";
    EXPECT_TRUE(f.a->AddViceLeader(std::move(first)));
    EXPECT_FALSE(f.a->AddViceLeader(std::move(again)));
    EXPECT_EQ(1u, f.a->viceLeaders.size());
    EXPECT_EQ(nullptr, f.a->GetPreviousPollData());
}

// ---- Players ------------------------------------------------------------------------------------

TEST(Player, SpinPointsGoalsSummaryAndCredits)
{
    TGameFixture f;
    TPlayer& player = *f.a1->player;
    int story = 0;
    player.AddStorySpinPoints(&story, 5);
    player.AddStorySpinPoints(&story, -5);
    EXPECT_EQ(0, player.spinPoints.Count);
    player.SetStorySpinPoints(&story, 3);
    EXPECT_EQ(0, player.spinPoints.Count);

    player.AddGoal({"seats", "12", ""});
    player.AddGoal({"seats", "-1", ""});
    player.AddGoal({"percentage", "40", ""});
    EXPECT_EQ(12, player.GetSeatsGoal());
    player.goals.clear();
    player.AddGoal({"seats", "-1", ""});
    EXPECT_EQ(-1, player.GetSeatsGoal());
    EXPECT_EQ("", player.GetGoal(5).kind);

    EXPECT_EQ(0, player.AddSummaryLine("hello"));
    player.controller = 1;
    EXPECT_EQ(-1, player.AddSummaryLine("ignored"));
    EXPECT_EQ(1, player.turnSummary.Count());

    player.SetAdCredit("tv", true);
    player.SetAdCredit("tv", true);
    player.SetAdCredit("radio", false);
    player.SetAdCredit("tv", false);
    EXPECT_EQ(1u, player.adCredits.size());
    EXPECT_EQ(nullptr, player.GetPreviousGeneralPoll());
}

TEST(Player, PollHistorySideFileNamesStayInsideTheFolderAndApart)
{
    TGameFixture f;
    TTempFolder folder;
    const std::string save = folder / "game.sav";
    EXPECT_EQ(save + "_A1_poll_data_history", f.a1->player->PollHistoryFileName(save));
    f.a2->name = "../../etc/x:y";
    const std::string unsafe = f.a2->player->PollHistoryFileName(save);
    EXPECT_EQ(save + "_" + "______etc_x_y" + "_poll_data_history", unsafe);
    EXPECT_EQ(std::string::npos, unsafe.find(".."));
    f.b1->name = "A1";
    EXPECT_EQ(save + "_A1_2_poll_data_history", f.b1->player->PollHistoryFileName(save));
}

// ---- Region tree --------------------------------------------------------------------------------

TEST(RegionTree, FindingLeavesAndKinds)
{
    TGameFixture f;
    TPoliticalUnit* deep = f.l1->parent->FindSubUnitByName("L1");
    EXPECT_EQ(deep, f.root->FindUnit("L1"));
    EXPECT_EQ(f.root, f.root->FindUnit("Nation"));
    EXPECT_EQ(nullptr, f.root->FindUnit("l1"));
    ASSERT_EQ(3, f.root->GetLeafUnitCount());
    EXPECT_EQ(f.l1, f.root->GetLeafUnit(0));
    EXPECT_EQ(f.l2, f.root->GetLeafUnit(1));
    EXPECT_EQ(f.l3, f.root->GetLeafUnit(2));
    EXPECT_EQ(0, f.l1->GetLeafUnitCount());
    f.l1->kind = static_cast<TUnitKind>(2);
    EXPECT_EQ("unknown", f.l1->GetKindText());
    EXPECT_EQ("abstract", f.r1->GetKindText());
    TStringList lines;
    f.root->ListLeafUnits(lines);
    EXPECT_EQ("Region One | L2: fundamental", lines[1]);
}

TEST(RegionTree, LeavesAddedAfterTheFirstWalkAreCounted)
{
    TGameFixture f;
    ASSERT_EQ(3, f.root->GetLeafUnitCount());
    ASSERT_EQ(2, f.r1->GetLeafUnitCount());
    // A new leaf in a region, and a leaf that becomes a region by taking a sub-unit.
    TPoliticalUnit* l4 = f.r1->AddSubUnit(std::make_unique<TPoliticalUnit>(&f.game, "L4", nullptr));
    TPoliticalUnit* l5 = f.l3->AddSubUnit(std::make_unique<TPoliticalUnit>(&f.game, "L5", nullptr));
    EXPECT_EQ(std::vector<TPoliticalUnit*>({f.l1, f.l2, l4}),
              std::vector<TPoliticalUnit*>({f.r1->GetLeafUnit(0), f.r1->GetLeafUnit(1), f.r1->GetLeafUnit(2)}));
    ASSERT_EQ(4, f.root->GetLeafUnitCount());
    EXPECT_EQ(l4, f.root->GetLeafUnit(2));
    EXPECT_EQ(l5, f.root->GetLeafUnit(3));
    EXPECT_EQ(1, f.l3->GetLeafUnitCount());
}

TEST(RegionTree, IssueTableSteppingAndWeightedDraws)
{
    TGameFixture f;
    TPoliticalUnitIssues& table = *f.l1->issues;
    EXPECT_EQ("taxes", table.GetNextIssue("leadership")->id);
    EXPECT_EQ("leadership", table.GetPreviousIssue("taxes")->id);
    EXPECT_EQ("health", table.GetNextIssue("nonsense")->id);
    EXPECT_DOUBLE_EQ(4.0, table.GetWeightedPosition(true));

    TScopedRecordingSink sink;
    TPoliticalUnitIssues light(nullptr);
    for (double weight : {0.5, 0.9}) {
        auto issue = std::make_unique<TIssue>();
        issue->weight = weight;
        light.AddIssue(std::move(issue));
    }
    EXPECT_EQ(nullptr, light.GetRandomWeightedIssue());
    ASSERT_EQ(1u, sink->messages.size());
    EXPECT_EQ("error in TPoliticalUnitIssues::GetRandomWeightedIssue ()", sink->messages[0].text);
    light.GetIssue(1)->weight = 2.9;  // running sums 0, 2
    TScriptedDraws draws({1});
    EXPECT_EQ(light.GetIssue(1), light.GetRandomWeightedIssue());
}

TEST(RegionTree, MomentumDecayCrossesZero)
{
    TGameFixture f;
    TIssue* entry = f.l1->issues->GetIssue(0);
    entry->SetOrAddLeaderMomentum(f.a1, 0.5);
    entry->SetOrAddLeaderMomentum(f.a2, 0.0);
    entry->SetOrAddLeaderMomentum(f.b1, -2.0);
    f.l1->issues->DecayIssueMomentum();
    EXPECT_DOUBLE_EQ(-0.5, entry->GetLeaderMomentum(f.a1));
    EXPECT_DOUBLE_EQ(0.0, entry->GetLeaderMomentum(f.a2));
    EXPECT_DOUBLE_EQ(-1.0, entry->GetLeaderMomentum(f.b1));
}

TEST(RegionTree, AggregateMomentumIsPopulationWeighted)
{
    TGameFixture f;
    f.l1->description->population = 1000;
    f.l2->description->population = 3000;
    f.r1->description->population = 4000;
    for (TPoliticalUnit* leaf : {f.l1, f.l2})
        for (const auto& entry : leaf->issues->entries)
            for (TLeader* leader : {f.a1, f.a2, f.b1}) entry->SetOrAddLeaderMomentum(leader, 0.0);
    f.l1->issues->GetIssue(0)->SetOrAddLeaderMomentum(f.a1, 4.0);
    f.l2->issues->GetIssue(0)->SetOrAddLeaderMomentum(f.a1, 8.0);
    f.r1->issues->GetIssue(0)->weight = 2.0;
    f.r1->issues->RecalcPlayerIssueValues(f.game.GetPlayerCount());
    EXPECT_DOUBLE_EQ(7.0, f.r1->issues->GetIssue(0)->GetLeaderMomentum(f.a1));
    EXPECT_DOUBLE_EQ(14.0, f.r1->issues->GetLocalMomentum(f.a1));
    EXPECT_DOUBLE_EQ(4.0, f.l1->issues->GetLocalMomentum(f.a1));

    f.r1->description->population = 0;  // no NaN from an empty region
    f.r1->issues->RecalcPlayerIssueValues(f.game.GetPlayerCount());
    EXPECT_DOUBLE_EQ(0.0, f.r1->issues->GetLocalMomentum(f.a1));
}

// ---- Relations ----------------------------------------------------------------------------------

TEST(Relations, BandsClampingAndWords)
{
    struct Case {
        int value;
        const char* text;
    };
    for (const Case& c : {Case{12, "Very Bad"}, Case{13, "Bad"}, Case{62, "Normal"}, Case{87, "Good"},
                          Case{88, "Very Good"}}) {
        EXPECT_EQ(c.text, TRelations::RelationText(c.value)) << c.value;
    }
    TGameFixture f;
    TRelations& relations = *f.a1->relations;
    TPlayer* b = f.b1->player;
    relations.relation.SetNumber(relations.relation.IndexOfObject(b), 130);  // as an old save may hold
    EXPECT_EQ(100, relations.GetRelation(b));
    relations.relation.SetNumber(relations.relation.IndexOfObject(b), -7);
    EXPECT_EQ(1, relations.GetRelation(b));
    relations.SetRelation(b, 90);
    relations.AddRelation(b, 40);
    EXPECT_EQ(100, relations.relation.GetNumber(relations.relation.IndexOfObject(b)));
    TPlayer stranger(&f.game);
    EXPECT_EQ(1, relations.GetRelation(&stranger));
    EXPECT_TRUE(relations.IsInCoalition(&stranger));
    EXPECT_EQ(-1, relations.GetCoalitionOffer(&stranger));

    TScriptedDraws draws({0, 24});
    EXPECT_EQ(63, TRelations::RandomRelationFromText("GoOd"));
    EXPECT_EQ(87, TRelations::RandomRelationFromText("good"));
    EXPECT_EQ(50, TRelations::RandomRelationFromText("splendid"));
}

TEST(Relations, PactsExpireTogetherAndTheRestCountDownOnce)
{
    TGameFixture f;
    TRelations& relations = *f.a1->relations;
    relations.AddPact(f.a2);
    relations.AddPact(f.b1);
    relations.AddPact(f.a1);
    relations.AddPact(f.a2);
    EXPECT_EQ(3u, relations.pacts.size());
    relations.pacts[0].turnsLeft = 1;
    relations.pacts[1].turnsLeft = 1;
    relations.pacts[2].turnsLeft = 5;
    relations.TickPacts();
    ASSERT_EQ(1u, relations.pacts.size());
    EXPECT_EQ(4, relations.pacts[0].turnsLeft);
    EXPECT_EQ("NA (4 Turns)", relations.GetPactText(f.a1));
    const TStringList& summary = f.a1->player->turnSummary;
    ASSERT_EQ(2, summary.Count());
    EXPECT_EQ("Non-Aggression Pact with LastA2 has expired.", summary[0]);
    EXPECT_EQ("Non-Aggression Pact with LastB1 has expired.", summary[1]);
}

TEST(Relations, PipsAndCoalitionTexts)
{
    TGameFixture f;
    TRelations& relations = *f.a1->relations;
    EXPECT_EQ(0, relations.GetPIPs(nullptr));
    relations.AddPIPs(f.a1, 5);
    relations.AddPIPs(f.b1, 2);
    relations.AddPIPs(f.a1, 1);
    EXPECT_EQ(8, relations.GetPIPs(nullptr));
    EXPECT_EQ(6, relations.GetPIPs(f.a1));
    EXPECT_EQ(-1, relations.GetPIPs(f.a2));
    relations.SetCoalitionOffer(f.b1->player, -1);
    EXPECT_EQ("Withdrawing ...", relations.getChangeInCoalition_AS(f.b1->player));
    TScopedRecordingSink sink;
    relations.SetCoalitionOffer(f.b1->player, 7);
    EXPECT_EQ("", relations.getChangeInCoalition_AS(f.b1->player));
    ASSERT_EQ(1u, sink->messages.size());
    EXPECT_EQ("error in Player::getChangeInCoalition_AS ()", sink->messages[0].caption);
}

// ---- Themes and speeches ------------------------------------------------------------------------

TEST(Themes, PointsLevelsBonusesAndSlots)
{
    TGameFixture f;
    Theme theme(f.game.issues);
    theme.SetTheme(f.taxes, 0);
    theme.SetTheme(f.health, 1);
    theme.SetTheme(f.taxes, 2);
    theme.SetSlotWho(f.a1->player, 0);
    theme.SetSlotWho(f.b1->player, 2);
    EXPECT_EQ(f.a1->player, theme.GetWhoForIssue(f.taxes));  // the lower slot answers

    struct Case {
        int points, level, bonus, nextBonus;
    };
    for (const Case& c : {Case{3, 0, 0, 1}, Case{4, 1, 1, 2}, Case{7, 1, 1, 2}, Case{8, 2, 2, 2}}) {
        SCOPED_TRACE(c.points);
        theme.points.SetNumber(0, c.points);
        theme.UpdateLevels();
        EXPECT_EQ(c.level, theme.GetSlotLevel(0));
        EXPECT_EQ(c.bonus, theme.GetIssueBonus("taxes"));
        EXPECT_EQ(c.nextBonus, theme.GetSlotNextLevelBonus(0));
    }
    theme.points.SetNumber(0, 7);
    theme.AddThemePoint(0);
    EXPECT_EQ(8, theme.points.GetNumber(0));
    theme.AddThemePoint(0);
    EXPECT_EQ(8, theme.points.GetNumber(0));
    theme.points.SetNumber(0, 6);
    theme.UpdateLevels();
    EXPECT_EQ(2, theme.GetSlotLevelProgress(0));

    theme.SetTheme(f.leadership, 0);  // taxes still holds slot 2
    theme.SetTheme(f.leadership, 2);
    EXPECT_FALSE(theme.IsThemeIssue("taxes"));
    EXPECT_TRUE(theme.IsThemeIssue("leadership"));
    EXPECT_EQ(6, theme.points.GetNumber(0));
    theme.AddThemePoint(0);
    EXPECT_EQ(1, theme.points.GetNumber(2));

    TScopedRecordingSink sink;
    EXPECT_EQ(nullptr, theme.GetWhoForIssue(f.taxes));
    EXPECT_EQ("Theme::GetWhoForIssue", sink->messages.at(0).caption);
}

TEST(Speeches, AvailabilityByName)
{
    TGameFixture f;
    PolicySpeechesBox box(f.game.issues);
    EXPECT_TRUE(box.IsIssueAvailable("health"));
    EXPECT_FALSE(box.IsIssueAvailable("health name"));
    for (const auto& issue : f.game.issues) box.SetAvailable(issue.get(), false);
    EXPECT_FALSE(box.AnyAvailable());
    EXPECT_FALSE(box.IsIssueAvailable("taxes"));
    box.ResetAll();
    EXPECT_TRUE(box.AnyAvailable());
}

// ---- The game object's services ------------------------------------------------------------------

TEST(GameServices, LookUpsThatMissGiveNone)
{
    TGameFixture f;
    EXPECT_EQ(f.a2->player, f.game.FindPlayerByLeaderName("A2"));
    EXPECT_EQ(nullptr, f.game.FindPlayerByLeaderName("a2"));
    EXPECT_EQ(nullptr, f.game.getPlayer(-1));
    EXPECT_EQ(nullptr, f.game.getPlayer(3));
    EXPECT_EQ(nullptr, f.game.GetIssue(3));
    EXPECT_EQ(f.health, f.game.FindIssue("health"));
    EXPECT_EQ(nullptr, f.game.FindIssue("Health"));
}

TEST(GameServices, LeaderDistancesAndIssueAppeal)
{
    TGameFixture f;
    f.a1->FindPlatformIssue("taxes")->position = 1;
    f.b1->FindPlatformIssue("taxes")->position = 7;
    f.root->issues->FindIssue("taxes")->weight = 1.5;
    f.game.UpdateLeaderDistances();
    EXPECT_DOUBLE_EQ(9.0, f.a1->GetPlatformDistance(f.b1));
    EXPECT_DOUBLE_EQ(0.0, f.a2->GetPlatformDistance(f.b1) - 4.0);
    EXPECT_EQ(f.a2, f.a1->GetNearestLeaderAt(0));

    struct Case {
        const char* issue;
        int position;
        bool attack;
        int expected;
    };
    const Case cases[] = {{"taxes", 4, false, 1}, {"taxes", 5, false, 0}, {"taxes", 6, false, -1},
                          {"taxes", 1, false, -2}, {"taxes", 4, true, -1}, {"taxes", 7, true, 2},
                          {"leadership", 1, false, -2}, {"leadership", 5, false, 2}, {"leadership", 5, true, -2},
                          {"leadership", 7, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.issue) + " " + std::to_string(c.position) + (c.attack ? " attack" : ""));
        TLeader* side = c.attack ? f.b1 : f.a1;
        side->FindPlatformIssue(c.issue)->position = c.position;
        TPlayer* focus = c.attack ? f.b1->player : f.a1->player;
        EXPECT_EQ(c.expected, f.game.CalcIssueAppeal(f.l1, f.a1->player, focus, f.game.FindIssue(c.issue)));
    }
    f.l1->issues->entries.clear();
    EXPECT_EQ(0, f.game.CalcIssueAppeal(f.l1, f.a1->player, f.a1->player, f.taxes));
}

TEST(GameServices, RaceDescriptionsAsATable)
{
    TGameFixture f;  // tie 2, edge 5
    struct Case {
        double lead;
        bool counted;
        int marginClass;
        const char* text;
    };
    const Case cases[] = {{20.0, false, 4, "This is Ann country."}, {11.0, false, 3, "Ann solid."},
                          {5.0, false, 1, "Ann edge."},           {5.5, false, 2, "Ann ahead."},
                          {2.0, false, 0, "Ann vs. Bob tie!"},     {2.0, true, 1, "Ann edge."},
                          {0.0, true, 0, "Ann vs. Bob tie!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lead);
        int marginClass = -1;
        std::string text;
        f.game.GetRaceDescription(c.lead, "Ann", "Bob", marginClass, text, c.counted);
        EXPECT_EQ(c.marginClass, marginClass);
        EXPECT_EQ(c.text, text);
    }
}

TEST(GameServices, BrowsingCandidatesSeatsAndHumans)
{
    TGameFixture f;
    EXPECT_EQ(f.a1, f.game.GetNextLeaderInParty(f.a2));
    EXPECT_EQ(f.b1, f.game.GetNextLeaderInParty(f.b1));
    EXPECT_EQ(f.b1, f.game.GetNextLeaderAcrossParties(f.a2));
    EXPECT_EQ(f.b1, f.game.GetPreviousLeaderAcrossParties(f.a1));
    f.game.currentPlayer = f.a2->player;
    EXPECT_EQ(f.a2, f.game.GetNextLeaderToShow(f.b1));  // own party shows the own candidate
    EXPECT_EQ(f.b1, f.game.GetNextLeaderToShow(f.a2));

    TGameFixture::General(f.l1)->incumbentParty = "B";
    TGameFixture::General(f.l3)->incumbentParty = "B";
    EXPECT_EQ(2, f.game.CountIncumbentSeats(f.root, f.b));
    EXPECT_EQ(0, f.game.CountIncumbentSeats(f.root, f.a));
    TPollData none(&f.game, nullptr);
    EXPECT_EQ("B -2", f.game.GetSeatSwingText(f.root, &none, f.b));
    EXPECT_EQ("A +-", f.game.GetSeatSwingText(f.root, &none, f.a));

    EXPECT_TRUE(f.game.HasHumanAfter(f.a1->player));
    EXPECT_FALSE(f.game.HasHumanAfter(f.b1->player));
    f.a2->player->remote = true;
    f.b1->player->controller = 1;
    EXPECT_FALSE(f.game.HasHumanAfter(f.a1->player));
    EXPECT_FALSE(f.game.HasSeveralHumans());
    f.game.turnContinuationFlagOne = true;
    EXPECT_TRUE(f.game.HasSeveralHumans());
}

TEST(GameServices, StartOfDayValuesAndViceLeaderCollection)
{
    TGameFixture f;
    f.a1->stamina = 7;
    auto mate = std::make_unique<TViceLeader>();
    mate->stamina = 3;
    TViceLeader* running = mate.get();
    f.a1->player->SetRunningMate(std::move(mate));
    auto pooled = std::make_unique<TViceLeader>();
    pooled->id = "P";
    TViceLeader* inPool = pooled.get();
    f.b->AddViceLeader(std::move(pooled));
    f.game.SaveStartOfDayValues();
    EXPECT_EQ(7, f.a1->startOfDayStamina);
    EXPECT_EQ(3, running->startOfDayStamina);
    std::vector<TViceLeader*> all;
    f.game.CollectViceLeaders(all);
    EXPECT_EQ((std::vector<TViceLeader*>{inPool, running}), all);
    EXPECT_EQ(f.a1->player, running->player);
}

TEST(GameServices, PreferenceFlowsAreReadOnceFirstMatchWinning)
{
    TGameXml game;
    game.ReadVoterFlows(R"(<pv><parties>
        <p id="X"><voter_flow><p id="Y" percentage="12,5"/><p id="Y" percentage="99"/><p percentage="5"/></voter_flow></p>
        <p id="X"><voter_flow><p id="Z" percentage="40"/></voter_flow></p>
        <p><voter_flow><p id="Z" percentage="7"/></voter_flow></p>
    </parties></pv>)");
    EXPECT_DOUBLE_EQ(12.5, game.GetVoterFlow("X", "Y"));
    EXPECT_DOUBLE_EQ(0.0, game.GetVoterFlow("X", "Z"));  // a second element for X is not read
    EXPECT_DOUBLE_EQ(0.0, game.GetVoterFlow("Y", "X"));
    EXPECT_THROW(game.ReadVoterFlows(R"(<pv><parties><p id="Q"><voter_flow><p id="R" percentage="lots"/>)"
                                     R"(</voter_flow></p></parties></pv>)"),
                 EConvertError);
}

TEST(GameServices, RegionalIssueCentresArePopulationWeighted)
{
    TGameFixture f;
    f.l1->description->population = 1000;
    f.l2->description->population = 3000;
    f.l1->issues->GetIssue(0)->weight = 1.0;
    f.l2->issues->GetIssue(0)->weight = 3.0;
    f.l2->issues->GetIssue(0)->levelProgress = 10.0;
    f.r1->description->population = 4000;
    f.root->description->population = 0;  // an empty nation keeps its values
    f.root->issues->GetIssue(0)->weight = 9.0;
    f.game.UpdateRegionalIssueCentres();
    EXPECT_DOUBLE_EQ(2.5, f.r1->issues->GetIssue(0)->weight);
    EXPECT_DOUBLE_EQ((50.0 * 1000 + 10.0 * 3000) / 4000, f.r1->issues->GetIssue(0)->levelProgress);
    EXPECT_DOUBLE_EQ(9.0, f.root->issues->GetIssue(0)->weight);
}

TEST(GameServices, NegativePercentMovesNothing)
{
    TGameFixture f;
    f.AddBlock(f.l1, f.a1, vcCommitted, 100);
    f.l1->people->total = 100;
    EXPECT_DOUBLE_EQ(0.0, f.l1->ShiftSupport(f.a1, f.a1, vcLeaning, vcCommitted, -50.0, nullptr, false, nullptr));
    EXPECT_DOUBLE_EQ(100.0, f.l1->people->SumFor(f.a1, vcCommitted, nullptr));
    EXPECT_DOUBLE_EQ(100.0, f.l1->ShiftSupport(f.a1, f.a1, vcLeaning, vcCommitted, 250.0, nullptr, false, nullptr));
    EXPECT_DOUBLE_EQ(0.0, f.l1->people->SumFor(f.a1, vcCommitted, nullptr));
}
