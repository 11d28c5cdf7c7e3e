/** @file Every saving class writes, reads and writes again the same lines; damaged lines are refused. */
#include <functional>

#include <gtest/gtest.h>

#include "data/entities/activities_schedule.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/poll_data.h"
#include "data/entities/relations.h"
#include "data/entities/theme.h"
#include "data/entities/vice_leader.h"
#include "data/game/saved_game_file.h"
#include "helpers/saved_lines.h"
#include "platform/files.h"
#include "support/saved_lines_check.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

namespace {

/** Reads the first lines into a fresh object, which must use them all and write them back unchanged. */
void ExpectRoundTrip(const TStringList& first, const std::function<int(const TStringList&)>& load,
                     const std::function<TStringList()>& save)
{
    // Load returns the index of the first line it has not read. Started at 0, that index equals
    // the number of lines used, so a reader that stops early or runs past the end fails here.
    EXPECT_EQ(first.Count(), load(first));
    // Comparing the written lines, not the objects, covers each field that is saved without naming
    // it. It only finds a misplaced field if its value differs from its neighbours', which is why
    // the helpers below use distinct values.
    EXPECT_EQ(first.Lines(), save().Lines());
}

// Starts from a copy of the world's taxes issue, then overwrites fields and adds a position and
// momentum entries. The caller owns the result: the Issue test keeps it, while the campaign test
// hands it over to a party.
std::unique_ptr<TIssue> IssueWithEverything(TTestWorld& world)
{
    auto issue = std::make_unique<TIssue>();
    issue->Assign(*world.taxes);
    issue->id = "taxes";
    issue->index = 4;
    issue->positionValue = 3.25;
    issue->locked = true;
    issue->type = TIssueType::Policy;
    auto position = std::make_unique<TIssuePosition>(2, TIssueType::Policy);
    position->id = "cut";
    position->description = "Cut them";
    position->fundraising = -3;
    issue->AddPositionRecord(std::move(position));
    issue->startingPosition = 3;
    issue->position = 5;
    // Ann's entry goes in before the one without a leader. The Issue test relies on this order
    // when it expects Ann at index 0 and null at index 1.
    issue->SetOrAddLeaderMomentum(world.ann, 1.5);
    issue->SetOrAddLeaderMomentum(nullptr, 2.0);  // a candidate that is gone
    // Fractions such as -0.125, 1.5 and 3.25 are exact in binary, so their text form need not lose
    // anything.
    issue->SetOrAddLeaderMomentumEffect(world.bob, -0.125);
    issue->weight = 2.5;
    issue->levelProgress = 61.5;
    return issue;
}

// Gives neighbouring fields different values, so that two lines read in the wrong order change the
// second write. Fields left equal would hide such a swap.
void FillLeader(TLeader& leader)
{
    int v = 1;
    // Numbers the eight fields in list order: charisma gets 1, stamina 2, and so on up to 8 for
    // debating_bonus_alt.
    for (int* field : {&leader.charisma, &leader.stamina, &leader.leadership, &leader.integrity, &leader.experience,
                       &leader.issue_familiarity, &leader.debating, &leader.debating_bonus_alt})
        *field = v++;
    leader.command_strength = 1.5;
    leader.strategic_strength = 2.5;  // written before command: a swap would show
    leader.ground_strength = 8.25;
    leader.strengthUpgrades[3] = {true, 4, 17};
    leader.funds = 12345.67;
    leader.pacName = "Friends";
    // The list is held by pointer and may be absent. This fills it; the leader test also covers a
    // leader whose pointer is null.
    leader.nameList = std::make_unique<std::vector<std::string>>(std::vector<std::string>{"x", "y"});
    leader.home_political_unit = "N1";
    leader.sex = 1;
    leader.energy = -4;
    leader.spareSwitch = false;
}

}  // namespace

TEST(RoundTrip, Issue)
{
    TTestWorld world;
    TIssue bare;
    bare.id = "bare";
    TStringList lines = SavedLines(bare);
    // Index 8 is the ninth line of a bare issue and must hold the written form of a missing
    // reference. A line added or removed before it moves it and fails this check.
    EXPECT_EQ(NullReference, lines[8]);
    TIssue readBare;
    ExpectRoundTrip(lines, [&](const TStringList& l) { return readBare.Load(l, 0, world.game.parties.get()); },
                    [&] { return SavedLines(readBare); });
    // A missing position list must still be missing after the read, not come back as an empty one.
    EXPECT_FALSE(readBare.HasPositionList());

    auto full = IssueWithEverything(world);
    TIssue read;
    ExpectRoundTrip(SavedLines(*full), [&](const TStringList& l) { return read.Load(l, 0, world.game.parties.get()); },
                    [&] { return SavedLines(read); });
    // Compares addresses: Load was given the world's own parties, so the saved leader must be
    // found again as the same object, not as a copy.
    EXPECT_EQ(world.ann, read.momentum.GetObject(0));
    EXPECT_EQ(nullptr, read.momentum.GetObject(1));
}

TEST(RoundTrip, LeaderAndViceLeader)
{
    TTestWorld world;
    FillLeader(*world.ann);
    TLeader read;
    ExpectRoundTrip(SavedLines(*world.ann),
                    [&](const TStringList& l) { return read.Load(l, 0, world.blue, &world.game); },
                    [&] { return SavedLines(read); });
    // Checks the two strengths by value as well, so that a mix-up is reported by field name and
    // not just as differing lines.
    EXPECT_DOUBLE_EQ(2.5, read.strategic_strength);
    EXPECT_DOUBLE_EQ(1.5, read.command_strength);
    EXPECT_EQ(world.blue, read.party);

    // A leader with nothing filled in, for the case where no name list exists. The pointer must
    // still be null after reading.
    TLeader noNames;
    const TStringList lines = SavedLines(noNames);
    TLeader readNoNames;
    ExpectRoundTrip(lines, [&](const TStringList& l) { return readNoNames.Load(l, 0, world.blue, &world.game); },
                    [&] { return SavedLines(readNoNames); });
    EXPECT_EQ(nullptr, readNoNames.nameList);

    // Made after FillLeader has run, so the vice leader takes over Ann's filled values; the sex of
    // 1 expected at the end comes from there by way of the saved lines.
    std::unique_ptr<TViceLeader> vice = world.ann->MakeViceLeader();
    vice->spareFlag2 = true;
    vice->politicalPointsCost = 3;
    TViceLeader readVice;
    ExpectRoundTrip(SavedLines(*vice),
                    [&](const TStringList& l) { return readVice.Load(l, 0, world.blue, world.ann->player); },
                    [&] { return SavedLines(readVice); });
    EXPECT_EQ(1, readVice.sex);
}

TEST(RoundTrip, ScheduleSpeechesThemeAndRelations)
{
    TTestWorld world;
    TActivities empty(nullptr);
    // A schedule without activities is just its count, a single "0" line.
    EXPECT_EQ(std::vector<std::string>{"0"}, SavedLines(empty).Lines());
    TActivities schedule(world.ann->player);
    // The schedule keeps the activity and gives out a plain pointer for filling it in. Two
    // activities are added, one with texts and one with only a flag, so that a record read too
    // long or too short disturbs the next.
    ActivityStruct* speech = schedule.AddActivity();
    speech->policySpeech = true;
    speech->issue = "health";
    speech->target = "Bob Baker";
    schedule.AddActivity()->fundraiser = true;
    TActivities readSchedule(world.ann->player);
    ExpectRoundTrip(SavedLines(schedule), [&](const TStringList& l) { return readSchedule.Load(l, 0); },
                    [&] { return SavedLines(readSchedule); });

    PolicySpeechesBox speeches(world.game.issues);
    // Turning one issue off makes the availability entries differ, so that losing or resetting
    // them shows.
    speeches.SetAvailable(world.health, false);
    speeches.usesBreakthrough = true;
    // Built without issues: the read object gets them only through Load.
    PolicySpeechesBox readSpeeches;
    ExpectRoundTrip(
        SavedLines(speeches), [&](const TStringList& l) { return readSpeeches.Load(l, 0, world.game.issues); },
        [&] { return SavedLines(readSpeeches); });

    Theme theme(world.game.issues);
    theme.SetTheme(world.taxes, 0);
    theme.SetTheme(world.honesty, 2);  // slot 1 stays empty: written as "NULL"
    theme.SetSlotWho(world.bob->player, 0);
    theme.points.SetNumber(0, 5);
    // Called last, once the slots, the target and the points are in place, so that the levels
    // saved belong to the final theme.
    theme.UpdateLevels();
    Theme readTheme;
    ExpectRoundTrip(SavedLines(theme), [&](const TStringList& l) { return readTheme.Load(l, 0, &world.game); },
                    [&] { return SavedLines(readTheme); });
    EXPECT_EQ(world.bob->player, readTheme.GetSlotWho(0));
    EXPECT_EQ(nullptr, readTheme.GetSlotIssue(1));

    TRelations& relations = *world.ann->relations;
    // Taken before AddPIPs is called below, so these lines cover the case where pips is null. The
    // second pass covers the case where it exists.
    const TStringList withoutPips = SavedLines(relations);
    TRelations readPlain(world.ann);
    ExpectRoundTrip(withoutPips,
                    [&](const TStringList& l) { return readPlain.Load(l, 0, world.game.parties.get(), world.ann); },
                    [&] { return SavedLines(readPlain); });
    EXPECT_EQ(nullptr, readPlain.pips);
    // Cy and Bob get different responses, 2 and 3, so that an answer filed under the wrong player
    // is noticed.
    relations.SetCoalitionResponse(world.cy->player, 2);
    relations.SetCoalitionResponse(world.bob->player, 3);
    relations.AddPact(world.bob);
    relations.AddPIPs(world.ann, 4);
    // Set after the pact and the PIPs, so that neither call can replace the 77 expected at the
    // end.
    relations.SetRelation(world.bob->player, 77);
    TRelations read(world.ann);
    ExpectRoundTrip(SavedLines(relations),
                    [&](const TStringList& l) { return read.Load(l, 0, world.game.parties.get(), world.ann); },
                    [&] { return SavedLines(read); });
    EXPECT_EQ(2, read.GetCoalitionResponse(world.cy->player));
    EXPECT_EQ(3, read.GetCoalitionResponse(world.bob->player));
    EXPECT_EQ(77, read.GetRelation(world.bob->player));
    EXPECT_TRUE(read.HasPactWith(world.bob));
}

TEST(RoundTrip, RegionTreeWithRacesFiguresSeatsAndAnEmptyLeaf)
{
    TTestWorld world;
    world.AddStandardVoters();
    world.south->people->blocks.clear();  // a leaf without voters writes "0" blocks, like an aggregate's none
    // Runs after South has lost its voters, so the saved percentages and seats describe the tree
    // as it is written.
    world.root->CalcRacePercentages();
    world.root->CalcRaceSeats();
    TTestWorld::General(world.n1)->counted = true;
    TTestWorld::General(world.n1)->seats->threshold = 2.5;
    TOnBallot* entry = TTestWorld::General(world.n2)->ballot->GetEntry(0);
    entry->targeted = true;
    entry->groundLevel = 3;
    entry->highScoreBonus = 1.5;
    world.n2->description->AddMapPoint({3, 4});
    world.n2->description->AddDescriptionLine("Capital city");

    // The tree read here is a root, so it is built and loaded without a parent, but with the
    // world's parties for its races to refer to.
    TPoliticalUnit read(&world.game, nullptr);
    ExpectRoundTrip(SavedLines(*world.root),
                    [&](const TStringList& l) {
                        return read.Load(l, 0, nullptr, &world.game, world.game.parties.get());
                    },
                    [&] { return SavedLines(read); });
    TPoliticalUnit* south = read.FindUnit("South");
    ASSERT_NE(nullptr, south);
    // An empty leaf and an aggregate write the same "0" blocks but must load differently: South
    // keeps a people object that counts 0, while the root has none. Load therefore has to tell
    // them apart by something other than that line.
    ASSERT_NE(nullptr, south->people);
    EXPECT_EQ(0, south->people->GetPersonCount());
    EXPECT_EQ(nullptr, read.people);
    EXPECT_EQ(3, read.GetLeafUnitCount());
    EXPECT_EQ(world.blue, read.FindUnit("N1")->FindRace(world.blue)->party);
    // The race looked up with no party must carry the counted flag that was set on N1's general
    // race before saving.
    EXPECT_TRUE(read.FindUnit("N1")->FindRace(nullptr)->counted);
    EXPECT_EQ(9, read.FindUnit("N1")->people->GetPersonCount());
}

TEST(RoundTrip, PollSnapshots)
{
    TTestWorld world;
    TPollData empty(&world.game, nullptr);
    const TStringList lines = SavedLines(empty);
    // An empty poll is two lines, a missing reference and a count of zero.
    EXPECT_EQ((std::vector<std::string>{"NULL", "0"}), lines.Lines());
    TPollData readEmpty(&world.game, nullptr);
    ExpectRoundTrip(lines, [&](const TStringList& l) { return readEmpty.Load(l, 0, world.game.parties.get()); },
                    [&] { return SavedLines(readEmpty); });
    EXPECT_FALSE(readEmpty.HasCopies());

    world.AddStandardVoters();
    world.root->CalcRacePercentages();
    world.root->CalcRaceSeats();
    TPollData poll(&world.game, nullptr);
    world.game.ComputePollSeats(&poll, 0, world.blue);
    poll.daysSincePoll = 1;
    TPollData read(&world.game, nullptr);
    ExpectRoundTrip(SavedLines(poll), [&](const TStringList& l) { return read.Load(l, 0, world.game.parties.get()); },
                    [&] { return SavedLines(read); });
    // Load was given the parties but not the tree, so the link from each seat entry to its race is
    // made in this second step. The two checks below depend on it.
    read.Relink(world.root, world.game.parties.get());
    EXPECT_EQ(world.n1->FindRace(world.blue), read.FindSeats(world.n1)->race);
    // Asking for the seats of no unit gives the entry for the whole tree, whose race is the
    // root's.
    EXPECT_EQ(world.root->FindRace(world.blue), read.FindSeats(nullptr)->race);
}

TEST(RoundTrip, WholeCampaignOfPartiesTreeAndPlayers)
{
    TTestWorld world;
    TTempFolder folder;
    world.AddStandardVoters();
    world.root->CalcRacePercentages();
    world.root->CalcRaceSeats();
    world.blue->funds = 1234.56;
    world.blue->picture = QImage(3, 2, QImage::Format_RGB32);
    // All six pixels differ, so mixed-up rows or columns show. The pixel at x 0, y 0 is 0x010203,
    // and the one at x 2, y 1 is 0x030609 + 0x100000 = 0x130609.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) SetPixelColour(world.blue->picture, x, y, 0x010203 * (x + 1) + 0x100000 * y);
    world.blue->AddIssue(IssueWithEverything(world));
    // Given by name here. After loading and the fix-up it must be a pointer to the unit of that
    // name in the new tree.
    world.blue->AddRegionalUnit("North");
    world.blue->TakePoll(0);
    world.ann->issueNumbers.SetNumber(1, 7);
    FillLeader(*world.bob);
    auto vice = std::make_unique<TViceLeader>();
    vice->id = "Mate";
    vice->lastname = "Mate";
    world.ann->player->SetRunningMate(std::move(vice));
    world.ann->player->AddGoal({TGoalKind::Seats, "2", "3"});
    world.ann->ChangeFunds(-50, "Polling");
    world.ann->player->AddSummaryLine("A line");
    world.cy->player->spareTexts[7] = "seven";
    // Adds eight polls numbered 0 to 7, oldest first, which is more than the history keeps. Only
    // the last five, 3 to 7, are expected back.
    for (int k = 0; k < 8; ++k) {
        world.ann->player->generalPollHistory.push_back(std::make_unique<TPollData>(&world.game, world.ann->player));
        world.ann->player->generalPollHistory.back()->daysSincePoll = k;
    }
    world.bob->name = "Ann Able";  // two candidates of one name keep separate side files

    // Collects parties, tree and players into one list in the order the loader needs, and writes
    // the poll histories to files of their own, named after the given file. It serves both the
    // original world and the game read back, so the two results can be compared.
    auto saveAll = [](TGameXml& game, const std::string& file) {
        TStringList lines;
        game.parties->Save(lines);
        game.root->Save(lines);
        for (const auto& player : game.players) player->Save(lines);
        EXPECT_TRUE(WriteFilesAtomic(MakePollHistoryFiles(game, file)));
        return lines;
    };
    const std::string firstFile = folder / "first.sav";
    const TStringList first = saveAll(world.game, firstFile);

    // Read as the saved game does: parties, tree, then the players, who take their candidates.
    TGameXml game;
    game.parties = std::make_unique<TParties>(&game);
    // Each Load returns the index where the next one starts, so i must be passed along unbroken
    // from parties to tree to players.
    int i = game.parties->Load(first, 0, &game);
    game.root = std::make_unique<TPoliticalUnit>(&game, nullptr);
    i = game.root->Load(first, i, nullptr, &game, game.parties.get());
    // The players come last because they look up their candidates in the loaded parties. With two
    // candidates of one name, each player must still end up with its own, or the second save would
    // differ.
    for (int k = 0; k < 3; ++k) {
        game.players.push_back(std::make_unique<TPlayer>(&game));
        i = game.players.back()->Load(first, i, game.parties.get(), game.root.get(), &game);
    }
    EXPECT_EQ(first.Count(), i);
    // Read before the fix-ups, so that the polls from the side files are already in place when
    // pointers into the new tree are set.
    EXPECT_TRUE(ReadPollHistoryFiles(game, firstFile).empty());
    game.parties->FixUpAfterLoad(game.root.get());
    for (const auto& player : game.players) player->FixUpAfterLoad(game.root.get(), game.parties.get());

    const std::string secondFile = folder / "second.sav";
    // The second save is made from the loaded objects alone, so whatever was lost or altered in
    // reading appears as a differing line.
    EXPECT_EQ(first.Lines(), saveAll(game, secondFile).Lines());
    for (const auto& player : game.players) {
        TStringList a, b;
        a.LoadFromFile(player->PollHistoryFileName(firstFile));
        b.LoadFromFile(player->PollHistoryFileName(secondFile));
        // Equal side files also show that the history is cut down by the time the first file is
        // written: eight polls there and five in the second would not match.
        EXPECT_EQ(a.Lines(), b.Lines());
    }
    TPlayer* a1 = game.getPlayer(0);
    ASSERT_EQ(5u, a1->generalPollHistory.size());
    // The front is poll 3, because 0, 1 and 2 were dropped from the old end.
    EXPECT_EQ(3, a1->generalPollHistory.front()->daysSincePoll);
    EXPECT_EQ(a1, a1->candidate->player);
    ASSERT_NE(nullptr, a1->runningMate);
    // The mate was made with no player, so its link back to the player must be set up again for
    // the loaded one.
    EXPECT_EQ(a1, a1->runningMate->player);
    EXPECT_EQ(nullptr, game.getPlayer(1)->runningMate);
    // The goal comes back with an empty out_of, so code that needs this text must not count on the
    // saved file for it.
    EXPECT_EQ("", a1->goals[0].out_of);
    const TParty* a = game.parties->GetParty(0);
    EXPECT_DOUBLE_EQ(1234.56, a->funds);
    // QImage compares size and pixels, so two separate pictures with the same content are equal.
    EXPECT_EQ(world.blue->picture, a->picture);
    EXPECT_EQ(1, a->GetIssueCount());
    EXPECT_EQ(game.root->FindUnit("North"), a->regionalUnits.at(0));
    EXPECT_EQ(7, a->candidates[0]->issueNumbers.GetNumber(1));
    // The number 7 must still be tied to an issue of the loaded candidate's own platform, not to
    // one in the original world.
    EXPECT_EQ(a->candidates[0]->FindPlatformIssue("health"), a->candidates[0]->issueNumbers.GetObject(1));
    EXPECT_EQ(game.root->FindRace(world.game.parties->GetParty(0) ? a : nullptr),
              a->GetLatestPollData()->FindSeats(nullptr)->race);
}

TEST(RoundTrip, DamagedLinesAreRefused)
{
    TTestWorld world;
    struct Case {
        const char* name;
        std::function<void()> load;
    };
    TStringList schedule({"-1"});
    // Announces five activities but has only one line after the count.
    TStringList tooMany({"5", "1"});
    TParty party(&world.game);
    party.picture = QImage(2, 2, QImage::Format_RGB32);
    TStringList picture = SavedLines(party);
    TStringList issue = SavedLines(*world.taxes);
    // Cuts off the final line, so the reader runs out of input on the last value.
    issue.Delete(issue.Count() - 1);
    const Case cases[] = {
        {"negative count", [&] { TActivities(nullptr).Load(schedule, 0); }},
        {"count beyond the file", [&] { TActivities(nullptr).Load(tooMany, 0); }},
        {"missing last line", [&] { TIssue().Load(issue, 0, nullptr); }},
        {"huge picture", [&] {
             // Works on a copy, which leaves the shared picture lines as they were.
             TStringList lines = picture;
             // Finds the picture's size by its two neighbouring "2" lines and changes only the
             // first, so a 2 by 2 picture claims a side of 100000 while its pixel data stays the
             // same.
             for (int k = 0; k < lines.Count(); ++k)
                 if (lines[k] == "2" && lines[k + 1] == "2") {
                     lines.SetString(k, "100000");
                     break;
                 }
             TParty(&world.game).Load(lines, 0);
         }},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure message, since all cases share one check.
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.load(), ESavedGameError);
    }
}

TEST(RoundTrip, PlayerWithoutItsCandidateOrWithADamagedSideFileIsRefused)
{
    TTestWorld world;
    TTempFolder folder;
    const std::string file = folder / "x.sav";
    TStringList lines;
    world.game.parties->Save(lines);
    // Only the parties have been saved so far, so their line count is also the index at which the
    // player's lines begin.
    const int playerLines = lines.Count();
    world.ann->player->Save(lines);
    ASSERT_TRUE(WriteFilesAtomic(MakePollHistoryFiles(world.game, file)));

    // The world's candidates belong to their players already: none can be taken.
    TPlayer orphan(&world.game);
    EXPECT_THROW(orphan.Load(lines, playerLines, world.game.parties.get(), world.root, &world.game), ESavedGameError);

    // Each load takes its candidate from parties of its own.
    const auto load = [&] {
        TGameXml game;
        game.parties = std::make_unique<TParties>(&game);
        game.parties->Load(lines, 0, &game);
        TPlayer player(&game);
        player.Load(lines, playerLines, game.parties.get(), world.root, &game);
        // An exception from the side file leaves the lambda, which lets the caller below expect
        // it.
        ReadPollHistoryFile(player, file);
        // Returns plain values, since the player and its game are gone once the lambda ends.
        return std::make_pair(player.pollHistoryMissing, player.generalPollHistory.size());
    };
    const std::string side = world.ann->player->PollHistoryFileName(file);
    // The undamaged case comes first and proves that the later results come from the changed side
    // file.
    EXPECT_EQ(load(), std::make_pair(false, world.ann->player->generalPollHistory.size()));
    // A side file that is there must be whole; one that is not there gives empty histories.
    ASSERT_TRUE(WriteFileAtomic(side, "1\n"));
    EXPECT_THROW(load(), ESavedGameRefusal);
    ASSERT_TRUE(DeleteFile(side));
    // A missing file is not an error: the flag is set and the history has size 0.
    EXPECT_EQ(load(), std::make_pair(true, std::size_t{0}));
}

TEST(RoundTrip, APlayersNamedFieldsStandOnTheLinesOfTheSpareNumbersTheyFill)
{
    TTestWorld world;
    TTempFolder folder;
    TPlayer& player = *world.ann->player;
    const auto lines = [&] {
        TStringList out;
        player.Save(out);
        return out;
    };
    // The lines before any change, which every later save is compared with. A field that was
    // already on would move no line and fail the check in lineOf.
    const TStringList plain = lines();
    // The one line a change moves, which must read "1".
    const auto lineOf = [&](const std::function<void(bool)>& set) {
        set(true);
        const TStringList changed = lines();
        set(false);
        // Stays -1 until a difference is found, so a second difference is reported in the loop and
        // none at all after it.
        int line = -1;
        for (int k = 0; k < plain.Count(); ++k)
            if (plain[k] != changed[k]) {
                EXPECT_EQ(line, -1) << "a second line moved at " << k;
                EXPECT_EQ(changed[k], "1");
                line = k;
            }
        EXPECT_GE(line, 0);
        return line;
    };
    // The anchor for the offsets below. If this flag is on line m, collapse is on m + 1, the next
    // two flags on m + 2 and m + 3, out of money on m + 4 and spareNumbers[0] on m + 5.
    const int momentum = lineOf([&](bool on) { player.bigMomentumReported = on; });
    const int firstSpare = lineOf([&](bool on) { player.spareNumbers[0] = on ? 1 : 0; });
    const int sixthSpare = lineOf([&](bool on) { player.spareNumber = on ? 1 : 0; });
    // The four momentum flags, then the spare numbers 1 to 3 of which the first is the out-of-money one.
    EXPECT_EQ(lineOf([&](bool on) { player.collapseReported = on; }), momentum + 1);
    EXPECT_EQ(lineOf([&](bool on) { player.momentumReported = on; }), momentum + 2);
    EXPECT_EQ(lineOf([&](bool on) { player.negativeMomentumReported = on; }), momentum + 3);
    EXPECT_EQ(lineOf([&](bool on) { player.outOfMoneyReported = on; }), momentum + 4);
    EXPECT_EQ(firstSpare, momentum + 5);
    // The spare numbers 4 to 6: the national poll ordered, its poll shown, and one still spare.
    EXPECT_EQ(lineOf([&](bool on) { player.privateNationalPollOrdered = on; }), sixthSpare - 2);
    // Counted back from spareNumber, the last of its three lines: ordered is two lines before it
    // and shown is one. Moving any of them would make existing saves load into the wrong field.
    EXPECT_EQ(lineOf([&](bool on) { player.privateNationalPollShown = on; }), sixthSpare - 1);
}
