/** @file Candidates, vice-leaders, schedules, parties, ballots, players, the region tree, relations, themes and speeches. */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/entities/activities_schedule.h"
#include "data/entities/issue.h"
#include "data/entities/percentages.h"
#include "data/entities/people.h"
#include "data/entities/seats.h"
#include "data/entities/party_name_index.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/poll_data.h"
#include "data/entities/relations.h"
#include "data/entities/theme.h"
#include "data/entities/unit_name_index.h"
#include "data/entities/vice_leader.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "support/recording_sink.h"
#include "support/scripted_draws.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

namespace {

// The caller gets true for an empty end, since every text ends with nothing. Used below for
// messages whose last sentence matters and whose middle may vary.
bool EndsWith(const std::string& text, const std::string& end)
{
    // The size test must come first: the sizes are unsigned, so subtracting a longer end from a
    // shorter text would wrap to a huge position and compare would throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// ---- Candidates and vice-leaders ----------------------------------------------------------------

TEST(Leader, ProgressRulesAsATable)
{
    // One row is a starting level and progress, the scripted outcome of the chance draw, and the
    // progress and closing sentence that must follow.
    struct Case {
        const char* name;
        int level, progress, draw;
        int expectedProgress;
        bool maximum;
    };
    // At level 4 a ChanceYes adds 5 points, 120 to 125, with no ceiling at 101. At level 5 the
    // same 5 points would take 95 to 100, yet the progress is set to 101, the value that marks the
    // maximum. A ChanceNo adds 15, so 10 becomes 25.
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
        // The scripted draw has to be in place before the call below, which takes its chance from
        // it; each row gets a fresh script, so no draw is left over from the row before.
        TScriptedDraws draws({c.draw});
        const std::string text = leader.AddIssueFamiliarityProgress();
        EXPECT_EQ(c.expectedProgress, leader.issueFamiliarityProgress);
        // Comparing with the flag checks both ways: the sentence must be there at the maximum and
        // must be missing in the other rows.
        EXPECT_EQ(c.maximum, EndsWith(text, " Issue Familiarity is now at the maximum."));
        // A find result of 0 means the text starts with these words, while the points and totals
        // after them are left unchecked.
        EXPECT_EQ(0u, text.find("Issue Familiarity progress increased by "));
    }
    // How well known a leader is follows other rules than issue familiarity. At level 5 the
    // progress stops at 100, so 99 plus 10 gives 100, the level stays and the returned text is
    // empty.
    TLeader known;
    known.howWellKnown = 5;
    known.howWellKnownProgress = 99;
    EXPECT_EQ("", known.AddHowWellKnownProgress(10));
    EXPECT_EQ(100, known.howWellKnownProgress);
    EXPECT_EQ(5, known.howWellKnown);
    // Below the top a full bar raises the level and starts again from 0. Here 90 plus 15 passes
    // 100, the level goes from 3 to 4, and the 5 points left over are dropped, not carried on.
    known.howWellKnown = 3;
    known.howWellKnownProgress = 90;
    EXPECT_EQ("How Well Known increased to 4!", known.AddHowWellKnownProgress(15));
    EXPECT_EQ(0, known.howWellKnownProgress);
    EXPECT_EQ("How Well Known Progress Points increased 5 points to 5!", known.AddHowWellKnownProgress(5));

    TViceLeader vice;
    vice.lastname = "Vance";
    vice.debating = 5;
    // 98 plus the 5 points of a ChanceYes would be 103, but at level 5 the skill is held at 101.
    // The message still names the 5 points of the step and gives the held value, 101.
    vice.debatingProgress = 98;
    TScriptedDraws draws({ChanceYes});
    const std::string text = vice.AddDebatingSkillProgress();
    EXPECT_EQ(101, vice.debatingProgress);
    EXPECT_EQ(0u, text.find("Vance Debating Skill progress increased by 5 to 101/120."));
    EXPECT_TRUE(EndsWith(text, " Debating Skill is now at the maximum."));
    // Energy has a floor: 3 less 10 ends at 0, not at -7.
    vice.energy = 3;
    vice.AddEnergy(-10);
    EXPECT_EQ(0, vice.energy);
}

TEST(Leader, AttributeByNameAndItsErrorPath)
{
    // The sink must exist before the lookup that fails, so that the error it reports is recorded
    // here and can be counted.
    TScopedRecordingSink sink;
    TLeader leader;
    leader.integrity = 2;
    EXPECT_EQ(2, leader.GetAttributeStrengthByName("integrity"));
    // A name that is no attribute reads as 4 and reports one error. The lookup of integrity above
    // must report none, which the count of one message proves.
    EXPECT_EQ(4, leader.GetAttributeStrengthByName("charm"));
    // ASSERT stops the test when no message came, because the next line reads the first one.
    ASSERT_EQ(1u, sink->messages.size());
    EXPECT_EQ("Error in Leader::GetAttributeStrength", sink->messages[0].text);
    EXPECT_EQ(6, ParseLeaderLevelWord("very high"));
    // An unknown word falls back to 4 here too, the same value that an unknown attribute name
    // gives.
    EXPECT_EQ(4, ParseLeaderLevelWord("nonsense"));
    EXPECT_EQ(0, ParseGenderWord("male"));
    // The capital letter is deliberate: the gender words are read without regard to case.
    EXPECT_EQ(1, ParseGenderWord("Female"));
}

TEST(Leader, SpendingIsBookedByCategoryAndListedInOrder)
{
    TTestWorld world;
    TPlayer* player = world.ann->player;
    // Income moves the round's total but opens no expense line, so the list must still be empty
    // after it, although the same category is charged next.
    world.ann->ChangeFunds(500, "Rally");
    EXPECT_EQ(0, player->expenses.Count());
    EXPECT_DOUBLE_EQ(500.0, world.ann->fundsChangeThisRound);
    world.ann->ChangeFunds(-100, "Rally");
    // The second charge for a category is added to the line already there, so the four charges
    // below end as three lines.
    world.ann->ChangeFunds(-250, "Rally");
    world.ann->ChangeFunds(-20.5, "miscellaneous");
    world.ann->ChangeFunds(-7, "Ads - Run");
    ASSERT_EQ(3, player->expenses.Count());
    // Charges are stored with their minus sign: -100 and -250 make -350, on the line opened first.
    EXPECT_EQ("Rally=-350", player->expenses[0]);
    const TStringList& text = player->GetFundsChangesText();
    // The listing differs from the stored lines: the sign is gone, cents are cut off, so 20.5
    // shows as 20, and the order is alphabetical without regard to case, which puts miscellaneous
    // before Rally.
    EXPECT_EQ((std::vector<std::string>{"Ads - Run: $ 7", "miscellaneous: $ 20", "Rally: $ 350"}), text.Lines());
}

TEST(Leader, RunningSumsRoundAsTheirTextReadsBack)
{
    // Each sum is the stored text read back plus the charge rounded to 15 digits, so a charge
    // that does not fit in 15 digits, or a sum past them, must come out as the text route gives.
    struct TCase {
        const char* stored;  // the line already there (as a saved game may hold it), or none
        std::vector<double> charges;
    };
    // Charges in a row are booked one after the other on the same line. For the stored -12,75 the
    // comma is read as the decimal point, so a charge of -0.1 must leave -12.85.
    const std::vector<TCase> cases = {
        {nullptr, {-0.1, -0.2, -0.3}},
        {nullptr, {-1.0 / 3, -2.0 / 3, -1e-7, -123456789.123456789}},
        {nullptr, {-1e-5, -3e-6}},                  // written with an exponent
        {nullptr, {-9.99999999999999e14, -0.5}},    // sum grows past 15 digits
        {nullptr, {-4.5e15, -1.25}},
        {nullptr, {-999999999999999.0, -1.0, -2.0}},  // whole sums past 15 digits
        {"Ground Ops=-350", {-25.0, -0.25, -1e20}},
        {"Ground Ops=-0.0000000000000001", {-0.50000000000000044}},  // the charge's own rounding shows
        {"Ground Ops=-12,75", {-0.1}},              // another decimal separator
        {"ground ops=-1.5E3", {-0.7, -1e-9}},       // exponent, name in other case
        {"Ground Ops=  -3.25 ", {-1.0 / 7}},
        {nullptr, {-250.0, -500.0, -0.5, -250.0, -0.5}},  // whole sums, then not, then whole again
        {nullptr, {-1.0 / 3, -4e-16}},  // the sum read back, not the sum as made, takes the next charge
        {"Ground Ops=-0.1", {-3.0, -4.0, -1e15}},
    };
    for (const TCase& c : cases) {
        TTestWorld world;
        TPlayer* player = world.ann->player;
        // This text is the test's own model of the expense line. It starts as the stored line or
        // empty, and is moved on by the text route beside every charge.
        std::string line = c.stored ? c.stored : "";
        if (c.stored) player->expenses.Add(line);
        for (double charge : c.charges) {
            world.ann->ChangeFunds(charge, "Ground Ops");
            // The first charge is written as it reads. Later ones take the number after the equals
            // sign, add the charge after its own trip through text, and write the sum: -350 and
            // -25 give -375. The model writes the category as charged, so a stored line in lower
            // case must come out as Ground Ops.
            line = line.empty() ? "Ground Ops=" + FloatToStr(charge)
                                : "Ground Ops=" + FloatToStr(StrToFloatAnySeparator(line.substr(line.find('=') + 1)) +
                                                             StrToFloatAnySeparator(FloatToStr(charge)));
            // The count is checked after every charge, since a category matched wrongly, such as
            // one in other case, would open a second line and leave the first one untouched.
            ASSERT_EQ(1, player->expenses.Count());
            EXPECT_EQ(line, player->expenses[0]) << (c.stored ? c.stored : "new") << " after " << charge;
        }
        // A run of charges booked at once comes to the same line.
        TTestWorld batch;
        TPlayer* booked = batch.ann->player;
        if (c.stored) booked->expenses.Add(c.stored);
        booked->AddFundsChanges("Ground Ops", c.charges);
        EXPECT_EQ(player->expenses.Lines(), booked->expenses.Lines()) << (c.stored ? c.stored : "new") << ", booked at once";
    }
}

TEST(Leader, ThePolicyMeanLeavesOutAttributesAndIsSummedInSinglePrecision)
{
    // A row gives the positions of the platform's two policies, of its attribute honesty, and of
    // one more policy when the last number is not 0.
    struct Case {
        const char* what;
        int taxes;
        int health;
        int honesty;
        int extraPolicy;  // 0: none
        double mean;
    };
    // In the first row (2 + 5) / 2 is 3.5, while counting honesty would give 8 / 3. In the second,
    // 10 / 3 must be divided as a float and then widened, which differs from the double quotient
    // in the later digits.
    const Case cases[] = {
        {"the attribute is left out", 2, 5, 1, 0, 3.5},
        {"single precision", 2, 5, 7, 3, static_cast<double>(10.0f / 3.0f)},
        {"all at the centre", 4, 4, 4, 4, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TTestWorld world;
        world.ann->FindPlatformIssue("taxes")->position = c.taxes;
        world.ann->FindPlatformIssue("health")->position = c.health;
        world.ann->FindPlatformIssue("honesty")->position = c.honesty;
        if (c.extraPolicy != 0) {
            // The extra plank gets an id of its own and the type Policy, without which it would
            // not count. The platform takes over ownership, so the pointer must not be used after
            // the move.
            auto plank = std::make_unique<TIssue>();
            plank->id = "trade";
            plank->type = TIssueType::Policy;
            plank->position = c.extraPolicy;
            world.ann->AddPlatformIssue(std::move(plank));
        }
        // The comparison is exact on purpose: a tolerance would hide the difference between a
        // float and a double sum.
        EXPECT_EQ(world.ann->GetPolicyMeanPosition(), c.mean);
    }
    // With nothing but an attribute there is no policy to average, and the mean is NaN, the same
    // as for a platform with no issues. A caller has to allow for that.
    TLeader attributesOnly;
    auto plank = std::make_unique<TIssue>();
    plank->type = TIssueType::Attribute;
    plank->position = 3;
    attributesOnly.AddPlatformIssue(std::move(plank));
    // NaN is not equal even to itself, so it can be found by isnan but not by an equality check.
    EXPECT_TRUE(std::isnan(attributesOnly.GetPolicyMeanPosition()));
    EXPECT_TRUE(std::isnan(TLeader().GetPolicyMeanPosition()));
}

TEST(Leader, IssueMomentumStaysWithinTheCapBothWays)
{
    // The range is -2 to 2: 1.5 plus 1 stops at 2, and -1.5 less 1 stops at -2. The flag is true
    // just for the upper end, so -2 does not count as being at the cap.
    const struct {
        double start;
        double amount;
        double after;
        bool atCap;
    } cases[] = {
        {0, 1, 1, false},    {1.5, 1, 2, true},    {2, 1, 2, true},       {-1.5, -1, -2, false},
        {-2, 3, 1, false},   {0.5, 0.25, 0.75, false}, {1.9, 0, 1.9, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.amount);
        TTestWorld world;
        TIssue* entry = TTestWorld::SetRegionalIssue(world.n1, "taxes", 2.0, 4.0, {world.ann});
        // The start value is set directly so that the addition on the next line is the one step
        // being measured.
        entry->SetLeaderMomentum(world.ann, c.start);
        entry->AddLeaderMomentum(world.ann, c.amount);
        EXPECT_DOUBLE_EQ(entry->GetLeaderMomentum(world.ann), c.after);
        EXPECT_EQ(TIssue::AtMomentumCap(entry->GetLeaderMomentum(world.ann)), c.atCap);
    }
    // The check is for equality, not for being at or above: 3 lies past the cap, and is not
    // recognised as the cap.
    EXPECT_FALSE(TIssue::AtMomentumCap(3.0)) << "only the cap itself reads as the top";
}

TEST(Leader, PlatformDistancesStayAscendingAndReplaceInPlace)
{
    // Four bare leaders are enough, since the distance list refers to leaders by pointer; they
    // live to the end of the test, as the list does.
    TLeader leader, b, c, d;
    leader.SetPlatformDistance(&b, 5);
    leader.SetPlatformDistance(&c, 2);
    // The distances were given as 5 and then 2, so the nearest is the one set second.
    EXPECT_EQ(&c, leader.GetNearestLeaderAt(0));
    // The return value is the place of the entry. b keeps place 1 although its new distance of 1
    // is now less than c's 2, so right after a replacement the list may be out of order.
    EXPECT_EQ(1, leader.SetPlatformDistance(&b, 1));  // replaced where it stands
    EXPECT_EQ(&b, leader.GetNearestLeaderAt(1));
    // Adding a new leader brings the order back: b at 1, c at 2, d at 3.
    leader.SetPlatformDistance(&d, 3);
    EXPECT_EQ(&b, leader.GetNearestLeaderAt(0));
    EXPECT_EQ(&c, leader.GetNearestLeaderAt(1));
    EXPECT_EQ(&d, leader.GetNearestLeaderAt(2));
    // A leader's distance to itself reads as 0, although no such distance was ever set.
    EXPECT_DOUBLE_EQ(0.0, leader.GetPlatformDistance(&leader));
}

TEST(Leader, RunningMateKeepsTheCandidatesSex)
{
    TTestWorld world;
    // The candidate's sex, home and debating progress are set before the running mate is made,
    // because the checks below expect them to be carried over by that call.
    world.cy->sex = 1;
    world.cy->home_political_unit = "N2";
    world.cy->debatingProgress = 40;
    std::unique_ptr<TViceLeader> vice = world.cy->MakeViceLeader();
    EXPECT_EQ(1, vice->sex);
    EXPECT_EQ("Cy Cole", vice->id);
    // The candidate holds the home as a name, N2, while the running mate holds a pointer to the
    // unit, so the name has been looked up in the tree.
    EXPECT_EQ(world.n2, vice->homeUnit);
    // The full world has three leaves, N1, N2 and South, and there is a visit entry for each of
    // them.
    EXPECT_EQ(3, vice->visits.Count);
    EXPECT_EQ(10, vice->issueFamiliarityProgress);
    EXPECT_EQ(40, vice->debatingProgress);
    // Built from a list with aggregates, only the leaves get visit entries.
    TViceLeader fromList({world.root, world.north, world.n1, world.south});
    // Of the four units in the list, the root and North have sub-units and get no entry; N1 and
    // South remain.
    EXPECT_EQ(2, fromList.visits.Count);
}

// ---- Schedules ----------------------------------------------------------------------------------

TEST(Schedule, TakingBackTheLastOfAKind)
{
    TTestWorld world;
    TPlayer* player = world.ann->player;
    TActivities schedule(player);
    // AddActivity returns a pointer to the new entry, and the flag set through it decides what
    // kind of activity it is. The schedule is now a barnstorm, a barnstorm in N2 and a rally.
    schedule.AddActivity()->barnstorm = true;
    ActivityStruct* second = schedule.AddActivity();
    second->barnstorm = true;
    second->politicalUnit = "N2";
    schedule.AddActivity()->rally = true;
    // Without a display name the unit's own name is given; once one is set, it is preferred, as
    // the next two lines show.
    EXPECT_EQ("N2", schedule.GetLastBarnstormUnitName());
    world.n2->description->displayName = "North Two";
    EXPECT_EQ("North Two", schedule.GetLastBarnstormUnitName());
    // The last barnstorm is not the last entry. Removing it from the middle moves the rally from
    // place 2 to place 1 and leaves the first barnstorm alone.
    schedule.RemoveLastBarnstorm();
    ASSERT_EQ(2, schedule.GetCount());
    EXPECT_TRUE(schedule.GetActivity(1)->rally);
    EXPECT_EQ(1, schedule.CountBarnstorms());

    // Two issues are marked as used, though just one gets a speech below. Taking the speech back
    // must free its own issue and leave the other one used.
    player->policySpeeches->SetAvailable(world.taxes, false);
    player->policySpeeches->SetAvailable(world.health, false);
    ActivityStruct* speech = schedule.AddActivity();
    speech->policySpeech = true;
    speech->issue = "taxes";
    // The text is built from the target's party and the issue's display name: Bob Baker stands for
    // Red, and taxes reads as Taxation.
    speech->target = "Bob Baker";
    EXPECT_EQ("Red/Taxation", schedule.GetLastPolicySpeechText());
    // A target that is no known leader leaves the party part empty, but the slash and the issue
    // stay.
    speech->target = "Nobody";
    EXPECT_EQ("/Taxation", schedule.GetLastPolicySpeechText());
    // Removing an activity of another kind must not give the issue back; that is tied to removing
    // the speech.
    schedule.RemoveLastRally();
    EXPECT_FALSE(player->policySpeeches->IsIssueAvailable("taxes"));
    schedule.RemoveLastPolicySpeech();
    EXPECT_TRUE(player->policySpeeches->IsIssueAvailable("taxes"));
    EXPECT_FALSE(player->policySpeeches->IsIssueAvailable("health"));
    // With no speech left the text is empty, so asking again after the last removal is allowed.
    EXPECT_EQ("", schedule.GetLastPolicySpeechText());
}

// ---- Parties ------------------------------------------------------------------------------------

TEST(Party, StepsWrapAroundAndActiveLeaders)
{
    TTestWorld world;
    // Blue stands first and Red last, so both steps go over an end of the list.
    EXPECT_EQ(world.blue, world.game.parties->GetNextParty(world.red));
    EXPECT_EQ(world.red, world.game.parties->GetPreviousParty(world.blue));
    // A party that was never added has no place in the list to step from, and the answer is null.
    TParty stranger(&world.game);
    EXPECT_EQ(nullptr, world.game.parties->GetNextParty(&stranger));
    world.ann->player->outOfRace = true;
    // Ann comes first in the party, so with her out of the race the next candidate answers.
    EXPECT_EQ(world.cy, world.blue->GetFirstActiveLeader());
    world.cy->player->outOfRace = true;
    // With nobody left the first leader is returned all the same, not null. A caller who needs to
    // know whether the party still has a candidate must use the count, which is 0.
    EXPECT_EQ(world.ann, world.blue->GetFirstActiveLeader());
    EXPECT_EQ(0, world.blue->CountActiveLeaders());
    EXPECT_EQ(world.bob, world.game.parties->FindLeaderByName("Bob Baker"));
    // Parties are found by id, in exact case: the id is blue, so the capitalised word finds
    // nothing.
    EXPECT_EQ(nullptr, world.game.parties->FindByName("Blue"));
}

TEST(Party, CalendarLeavesOutPastRacesAndGroupsSameDays)
{
    TTestWorld world;
    // Blue gets a primary in South on day 20, the same day as its primary in N2, so that the
    // calendar has two races to group.
    auto primary = std::make_unique<TElectionEvent>(world.south, TRaceType::Primary);
    primary->party = world.blue;
    primary->date = 20;
    world.south->AddRace(std::move(primary));
    world.game.currentDate = 15;
    // The calendar is built from the races and the current date as they stand, so both must be set
    // before this call.
    world.blue->BuildElectionCalendar(world.root);
    ASSERT_EQ(2, world.blue->GetElectionScheduleCount());  // N1 votes on day 10, before today
    EXPECT_EQ(20, world.blue->GetCalendarDateAt(0));
    // South and N2 vote on the same day, so both give the place where that day begins, 0,
    // whichever of them is listed first.
    EXPECT_EQ(0, world.blue->GetSameDayGroupStart(world.south));
    EXPECT_EQ(0, world.blue->GetSameDayGroupStart(world.n2));
    // A unit whose race was left out of the calendar has no group, which is told by -1.
    EXPECT_EQ(-1, world.blue->GetSameDayGroupStart(world.n1));
}

TEST(Party, PoolRejectsADuplicateId)
{
    TTestWorld world;
    auto first = std::make_unique<TViceLeader>();
    first->id = "V";
    auto again = std::make_unique<TViceLeader>();
    again->id = "V";
    // The pool takes ownership of what it accepts. The second candidate has the same id and is
    // refused with false, which leaves the pool at one entry.
    EXPECT_TRUE(world.blue->AddViceLeader(std::move(first)));
    EXPECT_FALSE(world.blue->AddViceLeader(std::move(again)));
    EXPECT_EQ(1u, world.blue->viceLeaders.size());
    // No poll has been taken in this world, so there is no previous one to return.
    EXPECT_EQ(nullptr, world.blue->GetPreviousPollData());
}

// ---- Ballots ------------------------------------------------------------------------------------

TEST(Ballot, AFindIsTheFirstMatchingEntryAfterEveryKindOfChange)
{
    // Each step changes the ballot, or a text that is looked up, in one of the ways a game does;
    // then every text, asked twice, must give what a search from the first entry gives.
    TParty red(nullptr);
    TParty blue(nullptr);
    red.id = "red";
    blue.id = "blue";
    TBallot ballot(nullptr);
    // Both parties and ballot are made without a game. The lambda fills the remaining texts of an
    // entry with empty strings, since a find depends on the candidate's name and the party's id
    // alone.
    const auto add = [&](TParty* party, const std::string& name) {
        ballot.AddEntry(party, name, true, "", "", "", "", "", "", "");
    };
    // The starting ballot has Red with no candidate at place 0 and Blue with Ann at place 1.
    add(&red, "");
    add(&blue, "Ann");
    TLeader annLeader;
    TLeader bobLeader;
    // These are references to the leaders' own names. Assigning to them renames the leader without
    // the ballot being told, which is the case the fourth step is about.
    std::string& ann = annLeader.name;
    std::string& bob = bobLeader.name;
    ann = "Ann";
    bob = "Bob";
    // The yardstick is a plain walk: the first entry whose candidate has the text as a name, or
    // whose party has it as an id. An entry may have no party, so that pointer is tested before
    // its id is read.
    const auto search = [&](const std::string& text) -> TOnBallot* {
        for (const auto& entry : ballot.entries)
            if (entry->candidateName == text || (entry->party && entry->party->id == text)) return entry.get();
        return nullptr;
    };
    // The steps build on each other and their order matters. Ann is found at place 1, then at 0
    // once that entry takes her name, then at 1 again after it becomes Zed. Renamed to red, she
    // matches the party at 0. Bob is missing, then found at place 2, then at 1.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"as made", [] {}},
        {"a nominee's name carried over to an earlier entry",
         [&] { ballot.SetCandidateName(*ballot.entries[0], "Ann"); }},
        {"the found entry renamed away", [&] { ballot.SetCandidateName(*ballot.entries[0], "Zed"); }},
        {"the leader renamed to another entry's text", [&] { ann = "red"; }},
        {"an entry added for a text that was missing", [&] { add(nullptr, "Bob"); }},
        {"an earlier entry takes the added one's name",
         [&] { ballot.SetCandidateName(*ballot.entries[1], "Bob"); }},
    };
    for (const auto& [what, change] : steps) {
        SCOPED_TRACE(what);
        change();
        // The loop goes over pointers, not copies, so the strings asked about are the very ones
        // the steps change, and a kept answer for an older content of the same string would show
        // up.
        for (const std::string* text : {&ann, &bob, &red.id, &blue.id}) {
            SCOPED_TRACE(*text);
            EXPECT_EQ(ballot.FindEntry(*text), search(*text));
            EXPECT_EQ(ballot.FindEntry(*text), search(*text));
            EXPECT_EQ(ballot.FindEntry(std::string(*text)), search(*text)) << "a copy of the text";
        }
        // The same finds asked by the leader or the party itself, twice each.
        for (int twice = 0; twice < 2; ++twice) {
            // A find by the leader or party object must agree with the find by its text, also when
            // the text has changed since the object was last asked about.
            EXPECT_EQ(ballot.FindCandidateEntry(annLeader), search(ann));
            EXPECT_EQ(ballot.FindCandidateEntry(bobLeader), search(bob));
            EXPECT_EQ(ballot.FindPartyEntry(red), search(red.id));
            EXPECT_EQ(ballot.FindPartyEntry(blue), search(blue.id));
        }
    }
}

// A ballot of many parties, added one by one as a large country's races are read: past the kept
// finds' room, with parties that share a slot, a name that is another party's id and a repeated
// name, every find after every add is the search from the first entry.
TEST(Ballot, FindsAfterEachOfManyAddsAreTheSearch)
{
    std::vector<std::unique_ptr<TParty>> parties;
    for (int k = 0; k < 20; ++k) {
        parties.push_back(std::make_unique<TParty>(nullptr));
        parties.back()->id = "p" + std::to_string(k);
        // Eight of the twenty parties end up with the number 4: the seven whose k is a multiple of
        // 3, and the fourth, which has it by its own k. The number alone can therefore not tell
        // them apart.
        parties.back()->index = k % 3 == 0 ? 4 : k;
    }
    std::vector<std::unique_ptr<TLeader>> leaders;
    // Two leaders share the name Ann, two have names that are party ids, p7 and p0, and one has no
    // name, which matches the first entry without a candidate.
    for (const char* name : {"", "Ann", "p7", "Bob", "Cy", "Ann", "p0"}) {
        leaders.push_back(std::make_unique<TLeader>());
        leaders.back()->name = name;
    }
    TBallot ballot(nullptr);
    const auto search = [&](const std::string& text) -> TOnBallot* {
        for (const auto& entry : ballot.entries)
            if (entry->candidateName == text || (entry->party && entry->party->id == text)) return entry.get();
        return nullptr;
    };
    for (int k = 0; k < 30; ++k) {
        // Multiplying by 7 mixes the order: k = 3 gives 21 % 20, party p1. Each fifth entry has no
        // party, and as a result p3, p8, p13 and p18 never stand on the ballot, so their finds
        // must go on giving null.
        TParty* party = k % 5 == 4 ? nullptr : parties[static_cast<std::size_t>((k * 7) % 20)].get();
        const std::string& name = leaders[static_cast<std::size_t>(k % 7)]->name;
        ballot.AddEntry(party, name, true, "", "", "", "", "", "", "");
        SCOPED_TRACE(k);
        // Every party and leader is asked after every add, also those not yet on the ballot, so a
        // kept "not found" has to give way once the entry arrives.
        for (const auto& each : parties) ASSERT_EQ(ballot.FindPartyEntry(*each), search(each->id)) << each->id;
        for (const auto& each : leaders) ASSERT_EQ(ballot.FindCandidateEntry(*each), search(each->name)) << each->name;
    }
}

TEST(Ballot, KeptRaceAndEntryFindsAreTheWalksAfterEveryKindOfChange)
{
    // Units keep their races' finds and ballots their entries' finds as their lists change; after
    // each kind of change every find, by party or by candidate, must be what a walk from the
    // first race or entry gives. Teal's number shares blue's slot; gold stands nowhere.
    TTestWorld world;
    TParty* teal = nullptr;
    {
        auto party = std::make_unique<TParty>(&world.game);
        party->id = "teal";
        // The plain pointer is taken before the party is moved into the list, which owns it from
        // then on.
        teal = party.get();
        world.game.parties->AddParty(std::move(party));
        teal->index = world.blue->index + 8;
    }
    TParty gold(nullptr);
    gold.id = "gold";
    gold.index = 3;
    TPoliticalUnit* const units[] = {world.root, world.north, world.n1, world.n2, world.south};
    const TParty* const parties[] = {world.blue, world.red, teal, &gold};
    // Null is among the parties asked for: a race with no party is a general race.
    const TParty* const racesOf[] = {nullptr, world.blue, world.red, teal, &gold};
    // The race gets its party before it is added, so the unit sees the finished race and not one
    // that changes afterwards.
    const auto race = [](TPoliticalUnit* unit, TParty* party, TRaceType type) {
        auto added = std::make_unique<TElectionEvent>(unit, type);
        added->party = party;
        return unit->AddRace(std::move(added));
    };
    const auto add = [](TElectionEvent* to, TParty* party, const std::string& name) {
        to->ballot->AddEntry(party, name, true, "", "", "", "", "", "", "");
    };
    // This reference points into N1's race for Blue. Several steps use it, so the step that reads
    // the whole of N1 back comes last, and nothing uses the reference after that.
    TBallot& n1Primary = *world.n1->FindRace(world.blue)->ballot;
    // The steps add up, one change on top of the other. A second race or a repeated name must not
    // take over from the first one, while a swap, a removal or a rename of an earlier entry must
    // change the answer.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"as made", [] {}},
        {"a race of a party whose number shares a slot", [&] { race(world.n1, teal, TRaceType::Caucus); }},
        {"a second race of a party", [&] { race(world.n2, world.blue, TRaceType::Caucus); }},
        {"a general race after a primary", [&] { race(world.n2, nullptr, TRaceType::General); }},
        {"entries swapped",
         [&] {
             TTestWorld::General(world.n1)->ballot->SwapEntries(0, 1);
             n1Primary.SwapEntries(0, 1);
         }},
        {"an entry removed", [&] { world.n2->FindRace(world.blue)->ballot->RemoveEntry(0); }},
        {"an entry of a party whose number shares a slot", [&] { add(TTestWorld::General(world.n1), teal, ""); }},
        {"an entry named after a party's id",
         [&] {
             // An entry can answer to a party's id through its candidate's name. Naming the first
             // entry red makes it a match for the party Red ahead of any later entry that has Red
             // as its party.
             TBallot& ballot = *TTestWorld::General(world.n2)->ballot;
             ballot.SetCandidateName(*ballot.entries[0], world.red->id);
         }},
        {"a candidate renamed to another's name",
         [&] { n1Primary.SetCandidateName(*n1Primary.entries[1], n1Primary.entries[0]->candidateName); }},
        {"a leader renamed to another's name", [&] { world.cy->name = world.bob->name; }},
        {"more names than are kept",
         [&] {
             // Nine extra names go beyond what a ballot keeps, and the last entry takes Cy's
             // current name with no party, so it can be found by name alone.
             for (int k = 0; k < 9; ++k) add(TTestWorld::General(world.south), world.red, "Extra " + std::to_string(k));
             add(TTestWorld::General(world.south), nullptr, world.cy->name);
         }},
        {"a ballot read back",
         [&] {
             // The ballot is saved and then loaded into itself, so the entries it kept finds for
             // are replaced by new ones with the same texts.
             TStringList lines;
             n1Primary.Save(lines);
             n1Primary.Load(lines, 0, world.game.parties.get());
         }},
        {"a unit read back",
         [&] {
             TStringList lines;
             world.n1->Save(lines);
             world.n1->Load(lines, 0, world.north, &world.game, world.game.parties.get());
         }},
    };
    for (const auto& [what, change] : steps) {
        SCOPED_TRACE(what);
        change();
        for (TPoliticalUnit* unit : units) {
            SCOPED_TRACE(unit->name);
            for (const TParty* party : racesOf) {
                // The walk takes the first race of the party and ignores later ones, which matters
                // for N2, where Blue has two races after the third step.
                const TElectionEvent* walked = nullptr;
                for (const auto& each : unit->races)
                    if (!walked && each->party == party) walked = each.get();
                EXPECT_EQ(unit->FindRace(party), walked) << (party ? party->id : "no party");
            }
            for (const auto& each : unit->races) {
                const TBallot& ballot = *each->ballot;
                // As in the tests above, this walk is the yardstick, here made anew for every
                // ballot of every unit.
                const auto walk = [&](const std::string& text) -> TOnBallot* {
                    for (const auto& entry : ballot.entries)
                        if (entry->candidateName == text || (entry->party && entry->party->id == text))
                            return entry.get();
                    return nullptr;
                };
                for (const TParty* party : parties) {
                    EXPECT_EQ(ballot.FindPartyEntry(*party), walk(party->id)) << party->id;
                    EXPECT_EQ(ballot.FindEntry(party->id), walk(party->id)) << party->id;
                }
                // The leaders are asked by object and by name. After Cy has been renamed to Bob's
                // name, both must lead to the same entry.
                for (const TLeader* leader : {world.ann, world.cy, world.bob}) {
                    EXPECT_EQ(ballot.FindCandidateEntry(*leader), walk(leader->name)) << leader->name;
                    EXPECT_EQ(ballot.FindEntry(leader->name), walk(leader->name)) << leader->name;
                }
            }
        }
    }
}

// ---- Players ------------------------------------------------------------------------------------

TEST(Player, SpinPointsGoalsSummaryAndCredits)
{
    TTestWorld world;
    TPlayer& player = *world.ann->player;
    // The number has no meaning; its address serves as the key of a story.
    int story = 0;
    player.AddStorySpinPoints(&story, 5);
    player.AddStorySpinPoints(&story, -5);
    // 5 and -5 cancel out, and an entry that comes to 0 is removed, not kept at 0.
    EXPECT_EQ(0, player.spinPoints.Count);
    // Setting points changes an entry that exists and adds none, in contrast to the adding call
    // above.
    player.SetStorySpinPoints(&story, 3);
    EXPECT_EQ(0, player.spinPoints.Count);

    player.AddGoal({TGoalKind::Seats, "12", ""});
    player.AddGoal({TGoalKind::Seats, "-1", ""});
    player.AddGoal({TGoalKind::Percentage, "40", ""});
    // The seats goal is 12, not the -1 beside it, and the percentage goal of 40 is not taken for
    // seats although it is the larger number.
    EXPECT_EQ(12, player.GetSeatsGoal());
    player.goals.clear();
    player.AddGoal({TGoalKind::Seats, "-1", ""});
    // When -1 is the single seats goal it is returned as it is.
    EXPECT_EQ(-1, player.GetSeatsGoal());
    // There is one goal, so place 5 is out of range; the answer is a goal with an empty value.
    EXPECT_EQ("", player.GetGoal(5).value);

    // The return value is the place of the new line. For a player run by the computer nothing is
    // stored and the answer is -1, so the summary stays at one line.
    EXPECT_EQ(0, player.AddSummaryLine("hello"));
    player.controller = TController::Computer;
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
    TTestWorld world;
    TTempFolder folder;
    const std::string save = folder / "game.sav";
    EXPECT_EQ(save + "_Ann Able_poll_data_history", world.ann->player->PollHistoryFileName(save));
    // Every character that could lead out of the folder is replaced by one underscore: the six of
    // ../../ become six underscores, and the later slash and the colon one each.
    world.cy->name = "../../etc/x:y";
    const std::string unsafe = world.cy->player->PollHistoryFileName(save);
    EXPECT_EQ(save + "_" + "______etc_x_y" + "_poll_data_history", unsafe);
    EXPECT_EQ(std::string::npos, unsafe.find(".."));
    // Two players now share a name, which would give them the same file. The later player gets _2
    // after the name, so neither overwrites the other's history.
    world.bob->name = "Ann Able";
    EXPECT_EQ(save + "_Ann Able_2_poll_data_history", world.bob->player->PollHistoryFileName(save));
}

// ---- Region tree --------------------------------------------------------------------------------

TEST(RegionTree, FindingLeavesAndKinds)
{
    TTestWorld world;
    TPoliticalUnit* deep = world.n1->parent->FindSubUnitByName("N1");
    EXPECT_EQ(deep, world.root->FindUnit("N1"));
    EXPECT_EQ(world.root, world.root->FindUnit("Nation"));
    // Names are matched in exact case, so n1 is not N1.
    EXPECT_EQ(nullptr, world.root->FindUnit("n1"));
    ASSERT_EQ(3, world.root->GetLeafUnitCount());
    // The leaves come in tree order: those of the first region before the second, where South is
    // itself a leaf.
    EXPECT_EQ(world.n1, world.root->GetLeafUnit(0));
    EXPECT_EQ(world.n2, world.root->GetLeafUnit(1));
    EXPECT_EQ(world.south, world.root->GetLeafUnit(2));
    // A leaf does not count itself: the number is of the leaves below a unit.
    EXPECT_EQ(0, world.n1->GetLeafUnitCount());
    // The number is cast to a kind that has no word of its own, and the text must fall back
    // instead of failing.
    world.n1->kind = static_cast<TUnitKind>(2);
    EXPECT_EQ("unknown", world.n1->GetKindText());
    EXPECT_EQ("abstract", world.north->GetKindText());
    TStringList lines;
    world.root->ListLeafUnits(lines);
    EXPECT_EQ("Northern Region | N2: fundamental", lines[1]);
}

TEST(RegionTree, TheSeatsOfAUnitAreEverySeatsWhateverMethodsTheyMixAndAOneSeatRegionIsItsOwn)
{
    TTestWorld world;
    // N2 now has five seats filled in proportion, while N1 and South keep one each. The seats of
    // the upper units are out of date until they are counted anew by the next call.
    TTestWorld::MakeProportional(world.n2, 5, 5.0);
    world.root->CalcRaceSeats();
    // The nation's first general race holds only the seats of its method.
    ASSERT_EQ(TTestWorld::General(world.root)->seats->seatTotal, 2);
    EXPECT_EQ(world.root->GetGeneralSeatTotal(), 7);
    // A majority of 7 seats is 4, more than half of them. The first race of the nation alone, with
    // its 2 seats, would give a wrong threshold.
    EXPECT_EQ(world.root->GetGeneralMajority(), 4);
    EXPECT_EQ(world.north->GetGeneralSeatTotal(), 6);
    EXPECT_EQ(world.south->GetGeneralSeatTotal(), 1);
    TTestWorld::General(world.n1)->seats->SetSeats(1, world.ann);
    TTestWorld::General(world.n2)->seats->SetSeats(3, world.ann);
    TTestWorld::General(world.n2)->seats->SetSeats(2, world.bob);
    TTestWorld::General(world.south)->seats->SetSeats(1, world.bob);
    // Ann has 1 in N1 and 3 in N2; Bob has 2 in N2 and 1 in South. Together they make up the 7
    // seats.
    EXPECT_EQ(world.root->CountGeneralSeats(world.ann), 4);
    EXPECT_EQ(world.root->CountGeneralSeats(world.bob), 3);

    // Off-year: every seat's race; South, with no sub-units, by its own.
    EXPECT_FALSE(world.south->IsGeneralOffYear());
    TTestWorld::General(world.south)->offYear = true;
    EXPECT_TRUE(world.south->IsGeneralOffYear());
    // One off-year seat is not enough: the nation still has the seats of the North voting as
    // usual.
    EXPECT_FALSE(world.root->IsGeneralOffYear());
    TTestWorld::General(world.n1)->offYear = true;
    // With N1 alone off-year the North is not; it becomes so once N2 follows.
    EXPECT_FALSE(world.north->IsGeneralOffYear());
    TTestWorld::General(world.n2)->offYear = true;
    EXPECT_TRUE(world.north->IsGeneralOffYear());

    // Red stands in no seat of the North, though the North's own race lists every party.
    for (TPoliticalUnit* leaf : {world.n1, world.n2}) TTestWorld::GeneralEntry(leaf, world.red)->onBallot = false;
    ASSERT_TRUE(TTestWorld::General(world.north)->ballot->IsPartyOnBallot(world.red));
    EXPECT_FALSE(world.north->IsPartyOnAnyGeneralBallot(world.red));
    EXPECT_TRUE(world.north->IsPartyOnAnyGeneralBallot(world.blue));
    // Red still stands in South, so the nation as a whole has it on a ballot, although the North
    // does not.
    EXPECT_TRUE(world.root->IsPartyOnAnyGeneralBallot(world.red));
    EXPECT_TRUE(world.south->IsPartyOnAnyGeneralBallot(world.red));
    EXPECT_FALSE(world.south->IsPartyOnAnyGeneralBallot(nullptr));
}

TEST(RegionTree, TheNameIndexFindsTheUnitTheWalkFindsFirst)
{
    TTestWorld world;
    // Names used twice: a deeper unit that the walk meets before a shallower one, and the reverse.
    TPoliticalUnit* deepSouth = world.n1->AddSubUnit(std::make_unique<TPoliticalUnit>(&world.game, "South", world.n1));
    world.south->AddSubUnit(std::make_unique<TPoliticalUnit>(&world.game, "N2", world.south));
    world.n2->AddSubUnit(std::make_unique<TPoliticalUnit>(&world.game, "Deep", world.n2));
    world.south->AddSubUnit(std::make_unique<TPoliticalUnit>(&world.game, "Deep", world.south));
    const std::vector<std::string> names = {"Nation", "North", "N1", "N2", "South", "Deep", "Nowhere", ""};
    std::vector<TPoliticalUnit*> walked;
    // The answers are collected before the index exists, so they come from the walk and can serve
    // as the yardstick. The last two names match no unit and must stay null with the index too.
    for (const std::string& name : names) walked.push_back(world.root->FindUnit(name));
    EXPECT_EQ(world.south, walked[4]);
    EXPECT_NE(deepSouth, walked[4]);
    {
        // The index is in use while this object lives, hence the inner block. The finds below are
        // the same calls as before, now answered with its help.
        const TUnitNameIndex index(world.root);
        for (std::size_t k = 0; k < names.size(); ++k) EXPECT_EQ(walked[k], world.root->FindUnit(names[k])) << names[k];
        // A unit added while the index lives is found all the same.
        TPoliticalUnit* added = world.south->AddSubUnit(std::make_unique<TPoliticalUnit>(&world.game, "Late", world.south));
        EXPECT_EQ(added, world.root->FindUnit("Late"));
    }
    // When the block ends the index is gone, and asking for the one of this root gives null.
    EXPECT_EQ(nullptr, TUnitNameIndex::For(world.root));
}

TEST(RegionTree, FindsAskedAgainAndAgainAnswerAsTheWalkAfterTheTreeChanges)
{
    TTestWorld world;
    TPoliticalUnit* deep = world.n2->AddSubUnit(std::make_unique<TPoliticalUnit>(&world.game, "Deep", world.n2));
    // The same finds are repeated ten times, so that any answer kept from earlier calls comes into
    // play. Misses are repeated too, and North must not find South, which lies outside it.
    const auto expectFinds = [&](TPoliticalUnit* deepFound) {
        for (int pass = 0; pass < 10; ++pass) {
            EXPECT_EQ(world.root, world.root->FindUnit("Nation")) << pass;
            EXPECT_EQ(world.n1, world.root->FindUnit("N1")) << pass;
            EXPECT_EQ(deepFound, world.root->FindUnit("Deep")) << pass;
            EXPECT_EQ(nullptr, world.root->FindUnit("Nowhere")) << pass;
            EXPECT_EQ(world.n1, world.north->FindUnit("N1")) << pass;
            EXPECT_EQ(nullptr, world.north->FindUnit("South")) << pass;
        }
    };
    expectFinds(deep);
    // A unit of the same name added nearer the top is the one the walk meets first from now on.
    TPoliticalUnit* shallow = world.root->AddSubUnit(std::make_unique<TPoliticalUnit>(&world.game, "Deep", world.root));
    expectFinds(shallow);
}

// The index answers as the searches do, the first of a name included, and stops answering once
// a party or a candidate is added or read.
TEST(Parties, NameIndexAnswersAsTheSearchesDo)
{
    TTestWorld world;
    // The twin joins Red, which comes after Blue, so the first Ann Able by party order remains the
    // one in Blue.
    TLeader* twin = world.AddCandidate(world.red, "Ann", "Able");  // a second "Ann Able", in the later party
    const std::vector<std::string> ids = {"blue", "red", "green", ""};
    const std::vector<std::string> names = {"Ann Able", "Cy Cole", "Bob Baker", "Nobody", ""};
    std::vector<TParty*> parties;
    std::vector<TLeader*> leaders;
    // As with the units, the searches are made before the index, and the party green is not there
    // yet, so its answer is null.
    for (const std::string& id : ids) parties.push_back(world.game.parties->FindByName(id));
    for (const std::string& name : names) leaders.push_back(world.game.parties->FindLeaderByName(name));
    EXPECT_EQ(world.ann, leaders[0]);
    {
        const TPartyNameIndex index(world.game.parties.get());
        ASSERT_EQ(&index, TPartyNameIndex::For(world.game.parties.get()));
        for (std::size_t k = 0; k < ids.size(); ++k)
            EXPECT_EQ(parties[k], world.game.parties->FindByName(ids[k])) << ids[k];
        for (std::size_t k = 0; k < names.size(); ++k)
            EXPECT_EQ(leaders[k], world.game.parties->FindLeaderByName(names[k])) << names[k];
        auto green = std::make_unique<TParty>(&world.game);
        green->id = "green";
        // The pointer is kept because the list takes over the party on the next line.
        TParty* added = green.get();
        world.game.parties->AddParty(std::move(green));
        // Green was asked about above and not found, so a stale answer would give null here. The
        // index withdraws at the addition, before its own block ends, and the search takes over.
        EXPECT_EQ(added, world.game.parties->FindByName("green"));
        EXPECT_EQ(nullptr, TPartyNameIndex::For(world.game.parties.get()));
    }
    EXPECT_EQ(nullptr, TPartyNameIndex::For(world.game.parties.get()));
    EXPECT_NE(twin, world.game.parties->FindLeaderByName("Ann Able"));
}

TEST(RegionTree, LeavesAddedAfterTheFirstWalkAreCounted)
{
    TTestWorld world;
    // The counts are asked first so that the leaf lists have been made once before the tree
    // changes.
    ASSERT_EQ(3, world.root->GetLeafUnitCount());
    ASSERT_EQ(2, world.north->GetLeafUnitCount());
    // A new leaf in a region, and a leaf that becomes a region by taking a sub-unit.
    TPoliticalUnit* n3 = world.north->AddSubUnit(std::make_unique<TPoliticalUnit>(&world.game, "N3", nullptr));
    TPoliticalUnit* s1 = world.south->AddSubUnit(std::make_unique<TPoliticalUnit>(&world.game, "S1", nullptr));
    EXPECT_EQ(std::vector<TPoliticalUnit*>({world.n1, world.n2, n3}),
              std::vector<TPoliticalUnit*>(
                  {world.north->GetLeafUnit(0), world.north->GetLeafUnit(1), world.north->GetLeafUnit(2)}));
    // The nation gains N3, and S1 takes the place of South, which is no longer a leaf: 3 + 1 is 4.
    // The order stays that of the tree, with N3 before S1.
    ASSERT_EQ(4, world.root->GetLeafUnitCount());
    EXPECT_EQ(n3, world.root->GetLeafUnit(2));
    EXPECT_EQ(s1, world.root->GetLeafUnit(3));
    EXPECT_EQ(1, world.south->GetLeafUnitCount());
}

TEST(RegionTree, IssueTableSteppingAndWeightedDraws)
{
    TTestWorld world;
    TPoliticalUnitIssues& table = *world.n1->issues;
    // Stepping wraps at both ends: after honesty, the last, comes taxes, the first, and the other
    // way round.
    EXPECT_EQ("taxes", table.GetNextIssue("honesty")->id);
    EXPECT_EQ("honesty", table.GetPreviousIssue("taxes")->id);
    // An unknown id is treated as if the first issue were the current one, so the next is the
    // second, health.
    EXPECT_EQ("health", table.GetNextIssue("nonsense")->id);
    EXPECT_DOUBLE_EQ(4.0, table.GetWeightedPosition(true));

    TScopedRecordingSink sink;
    // The weights count as whole numbers in the draw, so 0.5 and 0.9 are worth nothing. With a
    // total of 0 there is nothing to draw from: the answer is null and one error is reported.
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
    // A draw of 1 is not below the first running sum, 0, but is below the second, 2, so the second
    // issue is chosen.
    TScriptedDraws draws({1});
    EXPECT_EQ(light.GetIssue(1), light.GetRandomWeightedIssue());
}

TEST(RegionTree, AFindByTheIdsNumberIsTheFindByItsTextAfterEveryKindOfChange)
{
    // Each step changes a table, or an id in it, in one of the ways a game or a test does; then
    // every id asked by its number must give what a search of the texts from the first entry
    // gives, in the table, in a copy of it and in the table saved and loaded back.
    TTestWorld world;
    TPoliticalUnitIssues& table = *world.n1->issues;
    // A reference to the live list lets the steps change it from outside, without any call on the
    // table that could tell it so.
    auto& entries = table.entries;
    const TIssueId economy("economy");
    const TIssueId taxes = world.taxes->id;
    const TIssueId health = world.health->id;
    const TIssueId honesty = world.honesty->id;
    const TIssueId empty;
    // This id starts empty and later receives the one moved out of an entry, so the list of ids
    // asked for changes along with the steps.
    TIssueId taken;
    // The steps depend on their order: the swap of places 0 and 3 needs the entry added before it.
    // The text "taxes" is put together at run time so that the id is made from a new string and
    // not from a ready one.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"as made", [] {}},
        {"an entry added that repeats an id",
         [&] { TTestWorld::AddRegionalIssue(world.n1, "health", TIssueType::Policy, 1.0, 4.0, {}); }},
        {"entries reordered", [&] { std::swap(entries[0], entries[3]); }},
        {"an entry removed", [&] { entries.erase(entries.begin()); }},
        {"an id rewritten to a text no entry had", [&] { entries[1]->id = "economy"; }},
        {"an id rewritten to the text of a later entry", [&] { entries[0]->id = std::string("tax") + "es"; }},
        {"two entries' ids swapped", [&] { std::swap(entries[0]->id, entries[1]->id); }},
        {"an id moved out of its entry", [&] { taken = std::move(entries[1]->id); }},
        {"an id copied over another", [&] { entries[0]->id = taken; }},
        {"every entry removed", [&] { entries.clear(); }},
    };
    // The yardstick compares texts from the first entry on, so with a repeated id the earlier
    // entry wins.
    const auto search = [](const TPoliticalUnitIssues& issues, const std::string& text) -> TIssue* {
        for (const auto& entry : issues.entries)
            if (entry->id.Text() == text) return entry.get();
        return nullptr;
    };
    for (const auto& [what, change] : steps) {
        SCOPED_TRACE(what);
        change();
        // The copy is rebuilt after each step from the entries as they now are, in the same order,
        // because the order decides which of two equal ids is found.
        TPoliticalUnitIssues copy(nullptr);
        for (const auto& entry : entries) {
            auto twin = std::make_unique<TIssue>();
            twin->Assign(*entry);
            copy.AddIssue(std::move(twin));
        }
        TStringList lines;
        table.Save(lines);
        TPoliticalUnitIssues loaded(nullptr);
        loaded.Load(lines, 0, nullptr);
        for (const TPoliticalUnitIssues* issues : {&table, &copy, &loaded}) {
            // Pointers are used so that the moved id is read as it stands after the step, and so
            // that the same id objects are asked again from step to step.
            for (const TIssueId* id : std::initializer_list<const TIssueId*>{&economy, &taxes, &health, &honesty, &empty, &taken}) {
                SCOPED_TRACE(id->Text());
                EXPECT_EQ(search(*issues, *id), issues->FindIssue(*id));
                EXPECT_EQ(search(*issues, *id), issues->FindIssue(id->Text()));
                EXPECT_EQ(search(*issues, *id), issues->FindIssue(TIssueId(id->Text()))) << "an id made afresh";
            }
        }
    }
}

TEST(RegionTree, MomentumDecayCrossesZero)
{
    TTestWorld world;
    TIssue* entry = world.n1->issues->GetIssue(0);
    // Decay takes one whole point towards zero and does not stop there: 0.5 becomes -0.5, and -2
    // becomes -1. A momentum of exactly 0 has no direction and stays.
    entry->SetOrAddLeaderMomentum(world.ann, 0.5);
    entry->SetOrAddLeaderMomentum(world.cy, 0.0);
    entry->SetOrAddLeaderMomentum(world.bob, -2.0);
    world.n1->issues->DecayIssueMomentum();
    EXPECT_DOUBLE_EQ(-0.5, entry->GetLeaderMomentum(world.ann));
    EXPECT_DOUBLE_EQ(0.0, entry->GetLeaderMomentum(world.cy));
    EXPECT_DOUBLE_EQ(-1.0, entry->GetLeaderMomentum(world.bob));
}

TEST(RegionTree, AggregateMomentumIsPopulationWeighted)
{
    TTestWorld world;
    world.n1->description->population = 1000;
    world.n2->description->population = 3000;
    world.north->description->population = 4000;
    // All leaders get an entry of 0 on all issues of both leaves, so that the two values set next
    // are the sole source of momentum in the region.
    for (TPoliticalUnit* leaf : {world.n1, world.n2})
        for (const auto& entry : leaf->issues->entries)
            for (TLeader* leader : {world.ann, world.cy, world.bob}) entry->SetOrAddLeaderMomentum(leader, 0.0);
    world.n1->issues->GetIssue(0)->SetOrAddLeaderMomentum(world.ann, 4.0);
    world.n2->issues->GetIssue(0)->SetOrAddLeaderMomentum(world.ann, 8.0);
    world.north->issues->GetIssue(0)->weight = 2.0;
    world.north->issues->RecalcPlayerIssueValues(world.game.GetPlayerCount());
    // The mean by population is (1000 * 4 + 3000 * 8) / 4000 = 7. The plain mean of the leaves
    // would be 6.
    EXPECT_DOUBLE_EQ(7.0, world.north->issues->GetIssue(0)->GetLeaderMomentum(world.ann));
    // Local momentum multiplies by the issue's weight, 7 * 2 = 14, and the other issues add 0.
    EXPECT_DOUBLE_EQ(14.0, world.north->issues->GetLocalMomentum(world.ann));
    EXPECT_DOUBLE_EQ(4.0, world.n1->issues->GetLocalMomentum(world.ann));

    world.north->description->population = 0;  // no NaN from an empty region
    world.north->issues->RecalcPlayerIssueValues(world.game.GetPlayerCount());
    EXPECT_DOUBLE_EQ(0.0, world.north->issues->GetLocalMomentum(world.ann));
}

// ---- Relations ----------------------------------------------------------------------------------

TEST(Relations, BandsClampingAndWords)
{
    struct Case {
        int value;
        const char* text;
    };
    // The values sit on the edges of the bands: 12 is the last Very Bad and 13 the first Bad, 87
    // the last Good and 88 the first Very Good.
    for (const Case& c : {Case{12, "Very Bad"}, Case{13, "Bad"}, Case{62, "Normal"}, Case{87, "Good"},
                          Case{88, "Very Good"}}) {
        EXPECT_EQ(c.text, TRelations::RelationText(c.value)) << c.value;
    }
    TTestWorld world;
    TRelations& relations = *world.ann->relations;
    TPlayer* b = world.bob->player;
    // The number is written straight into the list, past the setter, to show that reading limits
    // it to the scale of 1 to 100 at both ends.
    relations.relation.SetNumber(relations.relation.IndexOfObject(b), 130);  // past the top of the scale
    EXPECT_EQ(100, relations.GetRelation(b));
    relations.relation.SetNumber(relations.relation.IndexOfObject(b), -7);
    EXPECT_EQ(1, relations.GetRelation(b));
    relations.SetRelation(b, 90);
    relations.AddRelation(b, 40);
    // Here the stored number itself is read. 90 plus 40 is limited to 100 before it is written,
    // not just when it is read.
    EXPECT_EQ(100, relations.relation.GetNumber(relations.relation.IndexOfObject(b)));
    // A player without an entry reads the defaults: relation 1, in the coalition, and -1 for no
    // offer. Being counted as in the coalition is easy to overlook.
    TPlayer stranger(&world.game);
    EXPECT_EQ(1, relations.GetRelation(&stranger));
    EXPECT_TRUE(relations.IsInCoalition(&stranger));
    EXPECT_EQ(-1, relations.GetCoalitionOffer(&stranger));

    // Good covers the 25 values from 63 to 87, so draws of 0 and 24 give its two ends. The word is
    // read without regard to case.
    TScriptedDraws draws({0, 24});
    EXPECT_EQ(63, TRelations::RandomRelationFromText("GoOd"));
    EXPECT_EQ(87, TRelations::RandomRelationFromText("good"));
    // An unknown word gives 50, the middle of the scale.
    EXPECT_EQ(50, TRelations::RandomRelationFromText("splendid"));
}

// Every player's entry read and written through the relations, in a list of many players with
// one listed twice, and after the lists change from outside: the entry is the first that holds
// the player, as a search of the list finds it, and a player not listed reads its default.
TEST(Relations, ManyPairsSetAndGetTheFirstEntryOfEachPlayer)
{
    TTestWorld world;
    std::vector<std::unique_ptr<TPlayer>> owned;
    std::vector<TPlayer*> players;
    for (int k = 0; k < 60; ++k) {
        owned.push_back(std::make_unique<TPlayer>(&world.game));
        players.push_back(owned.back().get());
    }
    // The player at place 17 is entered again at place 60, which makes 61 entries for 60 players.
    players.push_back(players[17]);
    TRelations relations(world.ann, players);
    TPlayer late(&world.game);
    TPlayer stranger(&world.game);
    // The value -2 asks for the pattern k % 97 + 1, with k the first place of the player; other
    // numbers would be expected as they are. For the repeated player this checks place 17 both
    // times.
    const auto expectFirstEntries = [&](const TNumberList<int>& list, int expected) {
        for (TPlayer* player : players) {
            const int k = list.IndexOfObject(player);
            ASSERT_EQ(list.GetNumber(k), expected == -2 ? k % 97 + 1 : expected);
        }
    };
    // The second pass runs the same checks after the list has been lengthened directly at the end
    // of the first.
    for (const char* when : {"as made", "after an entry is added from outside"}) {
        SCOPED_TRACE(when);
        // The loop stops one short of the end: the last place repeats a player, and setting it
        // would overwrite the value of place 17.
        for (std::size_t k = 0; k + 1 < players.size(); ++k) {
            const int value = static_cast<int>(k) % 97 + 1;
            relations.SetRelation(players[k], value);
            relations.SetCoalitionOffer(players[k], value);
            relations.SetCoalitionResponse(players[k], value);
            relations.SetInCoalition(players[k], k % 2 == 0);
            relations.SetWorkableMinority(players[k], k % 3 == 0);
        }
        expectFirstEntries(relations.relation, -2);
        expectFirstEntries(relations.coalitionOffer, -2);
        expectFirstEntries(relations.coalitionResponse, -2);
        EXPECT_EQ(relations.relation.GetNumber(60), 50) << "the second entry of a player is left as it was";
        for (std::size_t k = 0; k + 1 < players.size(); ++k) {
            ASSERT_EQ(relations.GetRelation(players[k]), static_cast<int>(k) % 97 + 1);
            ASSERT_EQ(relations.GetCoalitionOffer(players[k]), static_cast<int>(k) % 97 + 1);
            ASSERT_EQ(relations.GetCoalitionResponse(players[k]), static_cast<int>(k) % 97 + 1);
            ASSERT_EQ(relations.IsInCoalition(players[k]), k % 2 == 0);
            ASSERT_EQ(relations.IsWorkableMinority(players[k]), k % 3 == 0);
        }
        relations.AddRelation(players[40], 5);
        // The player at place 40 was set to 41, so 5 more make 46.
        EXPECT_EQ(relations.GetRelation(players[40]), 46);
        EXPECT_EQ(relations.GetRelation(&stranger), 1);
        EXPECT_EQ(relations.GetCoalitionOffer(&stranger), -1);
        EXPECT_TRUE(relations.IsWorkableMinority(&stranger));
        // This entry is added to the list itself, not through the relations, and must be found by
        // the next read.
        relations.relation.Add(33, &late);
        EXPECT_EQ(relations.GetRelation(&late), 33);
    }
    // A list emptied and refilled in the same storage with other players.
    relations.relation.Clear();
    // The list is refilled in reverse, with place 3 given to the late player, who therefore reads
    // 4. The number at each place is one more than the place.
    for (int k = 0; k < 61; ++k) relations.relation.Add(k + 1, k == 3 ? &late : players[static_cast<std::size_t>(60 - k)]);
    EXPECT_EQ(relations.GetRelation(&late), 4);
    // The last element is the player listed twice, who now stands at place 0 as well as further
    // on, and the first place counts.
    EXPECT_EQ(relations.GetRelation(players[60]), 1) << "the player listed twice, first at the front now";
    EXPECT_EQ(relations.GetRelation(players[0]), 61);
}

TEST(Relations, PactsExpireTogetherAndTheRestCountDownOnce)
{
    TTestWorld world;
    TRelations& relations = *world.ann->relations;
    relations.AddPact(world.cy);
    relations.AddPact(world.bob);
    relations.AddPact(world.ann);
    relations.AddPact(world.cy);
    // A second pact with Cy is not added, so four calls make three pacts.
    EXPECT_EQ(3u, relations.pacts.size());
    // Two pacts next to each other run out in the same turn. A loop that removes one and then
    // steps on would pass over its neighbour, or count the third one down twice.
    relations.pacts[0].turnsLeft = 1;
    relations.pacts[1].turnsLeft = 1;
    relations.pacts[2].turnsLeft = 5;
    relations.TickPacts();
    ASSERT_EQ(1u, relations.pacts.size());
    // The remaining pact has gone from 5 to 4, one step for one turn.
    EXPECT_EQ(4, relations.pacts[0].turnsLeft);
    EXPECT_EQ("NA (4 Turns)", relations.GetPactText(world.ann));
    const TStringList& summary = world.ann->player->turnSummary;
    ASSERT_EQ(2, summary.Count());
    EXPECT_EQ("Non-Aggression Pact with Cole has expired.", summary[0]);
    EXPECT_EQ("Non-Aggression Pact with Baker has expired.", summary[1]);
}

TEST(Relations, PipsAndCoalitionTexts)
{
    TTestWorld world;
    TRelations& relations = *world.ann->relations;
    // Null asks for the sum over all leaders, which is 0 while there are no entries.
    EXPECT_EQ(0, relations.GetPIPs(nullptr));
    relations.AddPIPs(world.ann, 5);
    relations.AddPIPs(world.bob, 2);
    relations.AddPIPs(world.ann, 1);
    // 5, 2 and 1 make 8, and Ann's two additions are joined into 6.
    EXPECT_EQ(8, relations.GetPIPs(nullptr));
    EXPECT_EQ(6, relations.GetPIPs(world.ann));
    // A leader without an entry gives -1, which is different from an entry of 0.
    EXPECT_EQ(-1, relations.GetPIPs(world.cy));
    relations.SetCoalitionOffer(world.bob->player, -1);
    EXPECT_EQ("Withdrawing ...", relations.getChangeInCoalition_AS(world.bob->player));
    TScopedRecordingSink sink;
    // The offer 7 has no text of its own: the answer is empty and one error is reported. The sink
    // is set up just before, so that the withdrawal above would not be counted.
    relations.SetCoalitionOffer(world.bob->player, 7);
    EXPECT_EQ("", relations.getChangeInCoalition_AS(world.bob->player));
    ASSERT_EQ(1u, sink->messages.size());
    EXPECT_EQ("error in Player::getChangeInCoalition_AS ()", sink->messages[0].caption);
}

// ---- Themes and speeches ------------------------------------------------------------------------

TEST(Themes, PointsLevelsBonusesAndSlots)
{
    TTestWorld world;
    Theme theme(world.game.issues);
    // One issue may hold more than one slot: taxes has slots 0 and 2, health slot 1.
    theme.SetTheme(world.taxes, 0);
    theme.SetTheme(world.health, 1);
    theme.SetTheme(world.taxes, 2);
    theme.SetSlotWho(world.ann->player, 0);
    theme.SetSlotWho(world.bob->player, 2);
    EXPECT_EQ(world.ann->player, theme.GetWhoForIssue(world.taxes));  // the lower slot answers

    struct Case {
        int points, level, bonus, nextBonus;
    };
    // A level takes 4 points, so 3 is still level 0 and 7 still level 1. Level 2, at 8 points, is
    // the top, and there the bonus of the next level is the same as the current one.
    for (const Case& c : {Case{3, 0, 0, 1}, Case{4, 1, 1, 2}, Case{7, 1, 1, 2}, Case{8, 2, 2, 2}}) {
        SCOPED_TRACE(c.points);
        theme.points.SetNumber(0, c.points);
        // The points were written directly into the list, so the levels must be brought up to date
        // before they are read.
        theme.UpdateLevels();
        EXPECT_EQ(c.level, theme.GetSlotLevel(0));
        EXPECT_EQ(c.bonus, theme.GetIssueBonus("taxes"));
        EXPECT_EQ(c.nextBonus, theme.GetSlotNextLevelBonus(0));
    }
    // From 7 one point leads to 8, and a further one changes nothing, because 8 is the limit.
    theme.points.SetNumber(0, 7);
    theme.AddThemePoint(0);
    EXPECT_EQ(8, theme.points.GetNumber(0));
    theme.AddThemePoint(0);
    EXPECT_EQ(8, theme.points.GetNumber(0));
    theme.points.SetNumber(0, 6);
    theme.UpdateLevels();
    // The progress counts from the start of the current level: 6 points are 2 past the 4 that
    // level 1 takes.
    EXPECT_EQ(2, theme.GetSlotLevelProgress(0));

    theme.SetTheme(world.honesty, 0);  // taxes still holds slot 2
    theme.SetTheme(world.honesty, 2);
    // An issue is a theme as long as some slot holds it, so taxes drops out when its second slot
    // is given to honesty as well.
    EXPECT_FALSE(theme.IsThemeIssue("taxes"));
    EXPECT_TRUE(theme.IsThemeIssue("honesty"));
    // Points belong to the slot and not to the issue: slot 0 keeps its 6 when its theme changes.
    EXPECT_EQ(6, theme.points.GetNumber(0));
    theme.AddThemePoint(0);
    EXPECT_EQ(1, theme.points.GetNumber(2));

    TScopedRecordingSink sink;
    // No slot holds taxes any more, so there is nobody to name: the answer is null, with an error
    // whose caption names the method.
    EXPECT_EQ(nullptr, theme.GetWhoForIssue(world.taxes));
    EXPECT_EQ("Theme::GetWhoForIssue", sink->messages.at(0).caption);
}

TEST(Speeches, AvailabilityByName)
{
    TTestWorld world;
    PolicySpeechesBox box(world.game.issues);
    EXPECT_TRUE(box.IsIssueAvailable("health"));
    // Issues are looked up by id; a text that is no id reads as not available, with no way to tell
    // it from an issue already used.
    EXPECT_FALSE(box.IsIssueAvailable("Health care"));
    // Every issue of the game is used up first, so that the reset below has to bring all of them
    // back.
    for (const auto& issue : world.game.issues) box.SetAvailable(issue.get(), false);
    EXPECT_FALSE(box.AnyAvailable());
    EXPECT_FALSE(box.IsIssueAvailable("taxes"));
    box.ResetAll();
    EXPECT_TRUE(box.AnyAvailable());
}

TEST(Percentages, ValuesByPlaceTheMarginInWordsAndTheVoterFlows)
{
    TTestWorld world;  // tie 2, edge 5; red's voters flow 60 % to blue
    TPercentages& figures = *TTestWorld::General(world.n1)->seats->figures;
    // The figures are emptied so that the votes of the test world do not mix with the two entries
    // made here.
    figures.Clear();
    figures.AddVotes(60.0, world.ann, vcCommitted, true, 2, false);  // the total follows
    figures.AddVotes(40.0, world.bob, vcCommitted, true, 2, true);
    EXPECT_EQ(60.0, figures.GetValueAt(0, vcTotal));
    EXPECT_EQ(40.0, figures.GetValueAt(1, vcTotal));
    // There are two entries, so place 2 is just past the end. It reads as 0, and so does -1, with
    // no need for the caller to check the range.
    EXPECT_EQ(0.0, figures.GetValueAt(2, vcTotal));
    EXPECT_EQ(0.0, figures.GetValueAt(-1, vcTotal));
    // The lead is 60 to 40, far beyond the edge of 5, and the text uses the leader's last name.
    EXPECT_EQ("This is Able country.", figures.GetMarginText());
    EXPECT_EQ(60.0, figures.ReadVoterFlow("red", "blue"));
    // Flows have a direction: Red's voters going to Blue says nothing about the way back, and a
    // missing flow reads as 0.
    EXPECT_EQ(0.0, figures.ReadVoterFlow("blue", "red"));
}

TEST(Seats, SeatsByPlaceAreNoneOutOfRange)
{
    TTestWorld world;
    TSeats& seats = *TTestWorld::General(world.n1)->seats;
    seats.Reset();
    seats.SetSeats(1, world.ann);
    EXPECT_EQ(1, seats.GetSeatsAt(0));
    // The count is the first place past the end, so it must give 0 seats, as -1 does.
    EXPECT_EQ(0, seats.GetSeatsAt(seats.seats.Count));
    EXPECT_EQ(0, seats.GetSeatsAt(-1));
}

TEST(Party, PollHistoryByIndexIsNoneOutOfRange)
{
    TTestWorld world;
    // An empty history gives null even for place 0, so the latest poll must not be taken for
    // granted.
    EXPECT_EQ(nullptr, world.blue->GetPollData(0));
    world.blue->AddPollData(std::make_unique<TPollData>(&world.game, nullptr));
    world.blue->AddPollData(std::make_unique<TPollData>(&world.game, nullptr));
    // The party owns the polls it is given and hands out the plain pointer, the same object that
    // its list holds.
    EXPECT_EQ(world.blue->pollHistory[1].get(), world.blue->GetPollData(1));
    EXPECT_EQ(nullptr, world.blue->GetPollData(2));
    EXPECT_EQ(nullptr, world.blue->GetPollData(-1));
}

TEST(Relations, APactFoundAndRemovedAndAPendingCoalitionOffer)
{
    TTestWorld world;
    TRelations& relations = *world.ann->relations;
    EXPECT_EQ(nullptr, relations.GetPact(world.bob));
    relations.AddPact(world.bob);
    ASSERT_NE(nullptr, relations.GetPact(world.bob));
    // A new pact starts with the full number of turns.
    EXPECT_EQ(TRelations::PactTurns, relations.GetPact(world.bob)->turnsLeft);
    relations.RemovePact(world.cy);  // no pact with Cy: nothing goes
    EXPECT_TRUE(relations.HasPactWith(world.bob));
    relations.RemovePact(world.bob);
    EXPECT_FALSE(relations.HasPactWith(world.bob));
    EXPECT_EQ(nullptr, relations.GetPact(world.bob));

    EXPECT_FALSE(relations.HasPendingCoalitionOffer());
    relations.SetCoalitionOffer(world.bob->player, -1);  // withdrawing is not an offer
    EXPECT_FALSE(relations.HasPendingCoalitionOffer());
    relations.SetCoalitionOffer(world.bob->player, 1);
    EXPECT_TRUE(relations.HasPendingCoalitionOffer());
}

TEST(RegionTree, SubUnitsListedWithTheirKinds)
{
    TTestWorld world;
    TStringList list;
    world.root->ListSubUnits(list);
    // Just the units directly below the nation are listed, North and South, without the leaves of
    // the North.
    ASSERT_EQ(2, list.Count());
    EXPECT_EQ("Northern Region: " + world.north->GetKindText(), list[0]);
    EXPECT_EQ(world.south->description->name + ": " + world.south->GetKindText(), list[1]);
}

TEST(RegionTree, MomentumMovesACandidatesOwnVotersOnly)
{
    TTestWorld world;
    // The voters must be added before the totals are read, since the momentum calls below move
    // people from one group to another.
    world.AddStandardVoters();
    const auto committed = [&](TLeader* leader) { return world.n1->people->SumFor(leader, vcCommitted, nullptr); };
    const auto total = [&](TLeader* leader) { return world.n1->people->GetTotalFor(leader); };
    const double annTotal = total(world.ann);
    const double bobCommitted = committed(world.bob);
    TNumberList<double> falling;
    falling.Add(-4.0, world.ann);
    world.n1->ApplyNegativeMomentum(falling);
    EXPECT_LT(committed(world.ann), 300.0);
    // Negative momentum costs Ann committed voters but not supporters: they stay hers in a weaker
    // group. The sum is compared with a small tolerance because it is put together from changed
    // parts.
    EXPECT_NEAR(annTotal, total(world.ann), 1e-9);
    // Bob is not in the list of falling leaders, so his number must be exactly the same and no
    // tolerance is allowed.
    EXPECT_EQ(bobCommitted, committed(world.bob));

    // The value is read after the fall, so the rise is measured from there and not from the first
    // number.
    const double before = committed(world.ann);
    TNumberList<double> rising;
    rising.Add(4.0, world.ann);
    world.n1->ApplyPositiveMomentum(rising);
    EXPECT_GT(committed(world.ann), before);
    EXPECT_EQ(bobCommitted, committed(world.bob));
}

TEST(Issue, ScaleWordsStrengthLevelsAndMomentumEffects)
{
    // The scale runs from 1 to 7. Over that range the two functions must give the same words for
    // both types of issue, and a whole strength must be its own level.
    for (int number = 1; number <= 7; ++number) {
        EXPECT_EQ(GetIssueScaleText(number, TIssueType::Policy), GetIssueScaleString(number, TIssueType::Policy));
        EXPECT_EQ(GetIssueScaleText(number, TIssueType::Attribute), GetIssueScaleString(number, TIssueType::Attribute));
        EXPECT_EQ(number, TIssue::StrengthToLevel(number));
    }
    TTestWorld world;
    TIssue* entry = TTestWorld::SetRegionalIssue(world.n1, "taxes", 2.0, 4.0, {world.ann, world.bob});
    // Bob's entry is created here with 0, since the plain setter on the next line changes an entry
    // but does not create one.
    entry->SetOrAddLeaderMomentumEffect(world.bob, 0.0);
    entry->SetLeaderMomentumEffect(world.bob, 1.5);
    entry->SetLeaderMomentumEffect(world.ann, 2.0);  // Ann has no effect entry: nothing is set
    EXPECT_EQ(1.5, entry->GetLeaderMomentumEffect(world.bob));
    // A leader without an entry reads as 0, which looks the same as an entry of 0.
    EXPECT_EQ(0.0, entry->GetLeaderMomentumEffect(world.ann));
}

TEST(Player, ThePrimaryPollIsThePartysPollOfItsOwnPrimaries)
{
    TTestWorld world;
    world.AddStandardVoters();
    TPlayer& player = *world.ann->player;
    player.UpdatePrimaryPoll(0);  // no primary poll yet: nothing to fill
    player.primaryPoll = std::make_unique<TPollData>(&world.game, &player);
    // The same call as above fills the poll now that the player has one.
    player.UpdatePrimaryPoll(0);
    TPollData expected(&world.game, nullptr);
    // The yardstick is a second poll computed by Ann's party itself, with the same argument that
    // the player's update was given.
    world.blue->ComputePoll(&expected, 0);
    std::string text, expectedText;
    const TMarginClass margin = player.primaryPoll->GetPollMargin(world.n1, TPollView::Primaries, &text);
    EXPECT_EQ(expected.GetPollMargin(world.n1, TPollView::Primaries, &expectedText), margin);
    // Both the class of the margin and its wording are compared, since two polls can fall in the
    // same class with different figures.
    EXPECT_EQ(expectedText, text);
}
