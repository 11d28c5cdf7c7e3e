// Every saving class writes, reads and writes again the same lines; damaged lines are refused.
#include <functional>

#include <gtest/gtest.h>

#include "data/entities/activities_schedule.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/poll_data.h"
#include "data/entities/relations.h"
#include "data/entities/theme.h"
#include "data/entities/vice_leader.h"
#include "helpers/saved_lines.h"
#include "platform/files.h"
#include "support/game_fixture.h"
#include "support/saved_lines_check.h"
#include "support/temp_folder.h"

namespace {

/** Reads the first lines into a fresh object, which must use them all and write them back unchanged. */
void ExpectRoundTrip(const TStringList& first, const std::function<int(const TStringList&)>& load,
                     const std::function<TStringList()>& save)
{
    EXPECT_EQ(first.Count(), load(first));
    EXPECT_EQ(first.Lines(), save().Lines());
}

std::unique_ptr<TIssue> IssueWithEverything(TGameFixture& f)
{
    auto issue = std::make_unique<TIssue>();
    issue->Assign(*f.taxes);
    issue->id = "taxes";
    issue->index = 4;
    issue->positionValue = 3.25;
    issue->locked = true;
    issue->type = 1;
    auto position = std::make_unique<TIssuePosition>(2, 1);
    position->id = "cut";
    position->description = "Cut them";
    position->fundraising = -3;
    issue->AddPositionRecord(std::move(position));
    issue->startingPosition = 3;
    issue->position = 5;
    issue->SetOrAddLeaderMomentum(f.a1, 1.5);
    issue->SetOrAddLeaderMomentum(nullptr, 2.0);  // a candidate that is gone
    issue->SetOrAddLeaderMomentumEffect(f.b1, -0.125);
    issue->weight = 2.5;
    issue->levelProgress = 61.5;
    return issue;
}

void FillLeader(TLeader& leader)
{
    int v = 1;
    for (int* field : {&leader.charisma, &leader.stamina, &leader.leadership, &leader.integrity, &leader.experience,
                       &leader.issue_familiarity, &leader.debating, &leader.debating_bonus_alt})
        *field = v++;
    leader.command_strength = 1.5;
    leader.strategic_strength = 2.5;  // written before command: a swap would show
    leader.ground_strength = 8.25;
    leader.strengthUpgrades[3] = {true, 4, 17};
    leader.funds = 12345.67;
    leader.pacName = "Friends";
    leader.nameList = std::make_unique<std::vector<std::string>>(std::vector<std::string>{"x", "y"});
    leader.home_political_unit = "L1";
    leader.sex = 1;
    leader.energy = -4;
    leader.spareSwitch = false;
}

}  // namespace

TEST(RoundTrip, Issue)
{
    TGameFixture f;
    TIssue bare;
    bare.id = "bare";
    TStringList lines = SavedLines(bare);
    EXPECT_EQ(NullReference, lines[8]);
    TIssue readBare;
    ExpectRoundTrip(lines, [&](const TStringList& l) { return readBare.Load(l, 0, f.game.parties.get()); },
                    [&] { return SavedLines(readBare); });
    EXPECT_FALSE(readBare.HasPositionList());

    auto full = IssueWithEverything(f);
    TIssue read;
    ExpectRoundTrip(SavedLines(*full), [&](const TStringList& l) { return read.Load(l, 0, f.game.parties.get()); },
                    [&] { return SavedLines(read); });
    EXPECT_EQ(f.a1, read.momentum.GetObject(0));
    EXPECT_EQ(nullptr, read.momentum.GetObject(1));
}

TEST(RoundTrip, LeaderAndViceLeader)
{
    TGameFixture f;
    FillLeader(*f.a1);
    TLeader read;
    ExpectRoundTrip(SavedLines(*f.a1), [&](const TStringList& l) { return read.Load(l, 0, f.a, &f.game); },
                    [&] { return SavedLines(read); });
    EXPECT_DOUBLE_EQ(2.5, read.strategic_strength);
    EXPECT_DOUBLE_EQ(1.5, read.command_strength);
    EXPECT_EQ(f.a, read.party);

    TLeader noNames;
    const TStringList lines = SavedLines(noNames);
    TLeader readNoNames;
    ExpectRoundTrip(lines, [&](const TStringList& l) { return readNoNames.Load(l, 0, f.a, &f.game); },
                    [&] { return SavedLines(readNoNames); });
    EXPECT_EQ(nullptr, readNoNames.nameList);

    std::unique_ptr<TViceLeader> vice = f.a1->MakeViceLeader();
    vice->spareFlag2 = true;
    vice->politicalPointsCost = 3;
    TViceLeader readVice;
    ExpectRoundTrip(SavedLines(*vice),
                    [&](const TStringList& l) { return readVice.Load(l, 0, f.a, f.a1->player); },
                    [&] { return SavedLines(readVice); });
    EXPECT_EQ(1, readVice.sex);
}

TEST(RoundTrip, ScheduleSpeechesThemeAndRelations)
{
    TGameFixture f;
    TActivities empty(nullptr);
    EXPECT_EQ(std::vector<std::string>{"0"}, SavedLines(empty).Lines());
    TActivities schedule(f.a1->player);
    ActivityStruct* speech = schedule.AddActivity();
    speech->policySpeech = true;
    speech->issue = "health";
    speech->target = "B1";
    schedule.AddActivity()->fundraiser = true;
    TActivities readSchedule(f.a1->player);
    ExpectRoundTrip(SavedLines(schedule), [&](const TStringList& l) { return readSchedule.Load(l, 0); },
                    [&] { return SavedLines(readSchedule); });

    PolicySpeechesBox speeches(f.game.issues);
    speeches.SetAvailable(f.health, false);
    speeches.usesBreakthrough = true;
    PolicySpeechesBox readSpeeches;
    ExpectRoundTrip(SavedLines(speeches), [&](const TStringList& l) { return readSpeeches.Load(l, 0, &f.game); },
                    [&] { return SavedLines(readSpeeches); });

    Theme theme(f.game.issues);
    theme.SetTheme(f.taxes, 0);
    theme.SetTheme(f.leadership, 2);  // slot 1 stays empty: written as "NULL"
    theme.SetSlotWho(f.b1->player, 0);
    theme.points.SetNumber(0, 5);
    theme.UpdateLevels();
    Theme readTheme;
    ExpectRoundTrip(SavedLines(theme), [&](const TStringList& l) { return readTheme.Load(l, 0, &f.game); },
                    [&] { return SavedLines(readTheme); });
    EXPECT_EQ(f.b1->player, readTheme.GetSlotWho(0));
    EXPECT_EQ(nullptr, readTheme.GetSlotIssue(1));

    TRelations& relations = *f.a1->relations;
    const TStringList withoutPips = SavedLines(relations);
    TRelations readPlain(f.a1);
    ExpectRoundTrip(withoutPips, [&](const TStringList& l) { return readPlain.Load(l, 0, f.game.parties.get(), f.a1); },
                    [&] { return SavedLines(readPlain); });
    EXPECT_EQ(nullptr, readPlain.pips);
    relations.SetCoalitionResponse(f.a2->player, 2);
    relations.SetCoalitionResponse(f.b1->player, 3);
    relations.AddPact(f.b1);
    relations.AddPIPs(f.a1, 4);
    relations.SetRelation(f.b1->player, 77);
    TRelations read(f.a1);
    ExpectRoundTrip(SavedLines(relations), [&](const TStringList& l) { return read.Load(l, 0, f.game.parties.get(), f.a1); },
                    [&] { return SavedLines(read); });
    EXPECT_EQ(2, read.GetCoalitionResponse(f.a2->player));
    EXPECT_EQ(3, read.GetCoalitionResponse(f.b1->player));
    EXPECT_EQ(77, read.GetRelation(f.b1->player));
    EXPECT_TRUE(read.HasPactWith(f.b1));
}

TEST(RoundTrip, RegionTreeWithRacesFiguresSeatsAndAnEmptyLeaf)
{
    TGameFixture f;
    f.AddStandardVoters();
    f.l3->people->blocks.clear();  // a leaf without voters writes "0" blocks, like an aggregate's none
    f.root->CalcRacePercentages();
    f.root->CalcRaceSeats();
    TGameFixture::General(f.l1)->counted = true;
    TGameFixture::General(f.l1)->seats->threshold = 2.5;
    TOnBallot* entry = TGameFixture::General(f.l2)->ballot->GetEntry(0);
    entry->targeted = true;
    entry->groundLevel = 3;
    entry->highScoreBonus = 1.5;
    f.l2->description->AddMapPoint({3, 4});
    f.l2->description->AddDescriptionLine("Capital city");

    TPoliticalUnit read(&f.game, nullptr);
    ExpectRoundTrip(SavedLines(*f.root),
                    [&](const TStringList& l) { return read.Load(l, 0, nullptr, &f.game, f.game.parties.get()); },
                    [&] { return SavedLines(read); });
    TPoliticalUnit* l3 = read.FindUnit("L3");
    ASSERT_NE(nullptr, l3);
    ASSERT_NE(nullptr, l3->people);
    EXPECT_EQ(0, l3->people->GetPersonCount());
    EXPECT_EQ(nullptr, read.people);
    EXPECT_EQ(3, read.GetLeafUnitCount());
    EXPECT_EQ(f.a, read.FindUnit("L1")->FindRace(f.a)->party);
    EXPECT_TRUE(read.FindUnit("L1")->FindRace(nullptr)->counted);
    EXPECT_EQ(9, read.FindUnit("L1")->people->GetPersonCount());
}

TEST(RoundTrip, PollSnapshots)
{
    TGameFixture f;
    TPollData empty(&f.game, nullptr);
    const TStringList lines = SavedLines(empty);
    EXPECT_EQ((std::vector<std::string>{"NULL", "0"}), lines.Lines());
    TPollData readEmpty(&f.game, nullptr);
    ExpectRoundTrip(lines, [&](const TStringList& l) { return readEmpty.Load(l, 0, f.game.parties.get()); },
                    [&] { return SavedLines(readEmpty); });
    EXPECT_FALSE(readEmpty.HasCopies());

    f.AddStandardVoters();
    f.root->CalcRacePercentages();
    f.root->CalcRaceSeats();
    TPollData poll(&f.game, nullptr);
    f.game.ComputePollSeats(&poll, 0, f.a);
    poll.tag = 1;
    TPollData read(&f.game, nullptr);
    ExpectRoundTrip(SavedLines(poll), [&](const TStringList& l) { return read.Load(l, 0, f.game.parties.get()); },
                    [&] { return SavedLines(read); });
    read.Relink(f.root, f.game.parties.get());
    EXPECT_EQ(f.l1->FindRace(f.a), read.FindSeats(f.l1)->race);
    EXPECT_EQ(f.root->FindRace(f.a), read.FindSeats(nullptr)->race);
}

TEST(RoundTrip, WholeCampaignOfPartiesTreeAndPlayers)
{
    TGameFixture f;
    TTempFolder folder;
    f.AddStandardVoters();
    f.root->CalcRacePercentages();
    f.root->CalcRaceSeats();
    f.a->funds = 1234.56;
    f.a->picture = QImage(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) SetPixelColour(f.a->picture, x, y, 0x010203 * (x + 1) + 0x100000 * y);
    f.a->AddIssue(IssueWithEverything(f));
    f.a->AddRegionalUnit("R1");
    f.a->TakePoll(0);
    f.a1->issueNumbers.SetNumber(1, 7);
    FillLeader(*f.b1);
    auto vice = std::make_unique<TViceLeader>();
    vice->id = "Mate";
    vice->lastname = "Mate";
    f.a1->player->SetRunningMate(std::move(vice));
    f.a1->player->AddGoal({"seats", "2", "3"});
    f.a1->ChangeFunds(-50, "Polling");
    f.a1->player->AddSummaryLine("A line");
    f.a2->player->spareTexts[7] = "seven";
    for (int k = 0; k < 8; ++k) {
        f.a1->player->generalPollHistory.push_back(std::make_unique<TPollData>(&f.game, f.a1->player));
        f.a1->player->generalPollHistory.back()->tag = k;
    }
    f.b1->name = "A1";  // two candidates of one name keep separate side files

    auto saveAll = [](TGameXml& game, const std::string& file) {
        TStringList lines;
        game.parties->Save(lines);
        game.root->Save(lines);
        std::vector<TFileContents> sideFiles;
        for (const auto& player : game.players) player->Save(lines, file, sideFiles);
        EXPECT_TRUE(WriteFilesAtomic(sideFiles));
        return lines;
    };
    const std::string firstFile = folder / "first.sav";
    const TStringList first = saveAll(f.game, firstFile);

    // Read as the saved game does: parties, tree, then the players, who take their candidates.
    TGameXml game;
    game.parties = std::make_unique<TParties>(&game);
    int i = game.parties->Load(first, 0, &game);
    game.root = std::make_unique<TPoliticalUnit>(&game, nullptr);
    i = game.root->Load(first, i, nullptr, &game, game.parties.get());
    for (int k = 0; k < 3; ++k) {
        game.players.push_back(std::make_unique<TPlayer>(&game));
        i = game.players.back()->Load(first, i, game.parties.get(), game.root.get(), &game, firstFile);
    }
    EXPECT_EQ(first.Count(), i);
    game.parties->FixUpAfterLoad(game.root.get());
    for (const auto& player : game.players) player->FixUpAfterLoad(game.root.get(), game.parties.get());

    const std::string secondFile = folder / "second.sav";
    EXPECT_EQ(first.Lines(), saveAll(game, secondFile).Lines());
    for (const auto& player : game.players) {
        TStringList a, b;
        a.LoadFromFile(player->PollHistoryFileName(firstFile));
        b.LoadFromFile(player->PollHistoryFileName(secondFile));
        EXPECT_EQ(a.Lines(), b.Lines());
    }
    TPlayer* a1 = game.getPlayer(0);
    ASSERT_EQ(5u, a1->generalPollHistory.size());
    EXPECT_EQ(3, a1->generalPollHistory.front()->tag);
    EXPECT_EQ(a1, a1->candidate->player);
    ASSERT_NE(nullptr, a1->runningMate);
    EXPECT_EQ(a1, a1->runningMate->player);
    EXPECT_EQ(nullptr, game.getPlayer(1)->runningMate);
    EXPECT_EQ("", a1->goals[0].out_of);
    const TParty* a = game.parties->GetParty(0);
    EXPECT_DOUBLE_EQ(1234.56, a->funds);
    EXPECT_EQ(f.a->picture, a->picture);
    EXPECT_EQ(1, a->GetIssueCount());
    EXPECT_EQ(game.root->FindUnit("R1"), a->regionalUnits.at(0));
    EXPECT_EQ(7, a->candidates[0]->issueNumbers.GetNumber(1));
    EXPECT_EQ(a->candidates[0]->FindPlatformIssue("health"), a->candidates[0]->issueNumbers.GetObject(1));
    EXPECT_EQ(game.root->FindRace(f.game.parties->GetParty(0) ? a : nullptr),
              a->GetLatestPollData()->FindSeats(nullptr)->race);
}

TEST(RoundTrip, DamagedLinesAreRefused)
{
    TGameFixture f;
    struct Case {
        const char* name;
        std::function<void()> load;
    };
    TStringList schedule({"-1"});
    TStringList tooMany({"5", "1"});
    TParty party(&f.game);
    party.picture = QImage(2, 2, QImage::Format_RGB32);
    TStringList picture = SavedLines(party);
    TStringList issue = SavedLines(*f.taxes);
    issue.Delete(issue.Count() - 1);
    const Case cases[] = {
        {"negative count", [&] { TActivities(nullptr).Load(schedule, 0); }},
        {"count beyond the file", [&] { TActivities(nullptr).Load(tooMany, 0); }},
        {"missing last line", [&] { TIssue().Load(issue, 0, nullptr); }},
        {"huge picture", [&] {
             TStringList lines = picture;
             for (int k = 0; k < lines.Count(); ++k)
                 if (lines[k] == "2" && lines[k + 1] == "2") {
                     lines.SetString(k, "100000");
                     break;
                 }
             TParty(&f.game).Load(lines, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.load(), ESavedGameError);
    }
}

TEST(RoundTrip, PlayerWithoutItsSideFileOrCandidateIsRefused)
{
    TGameFixture f;
    TTempFolder folder;
    const std::string file = folder / "x.sav";
    TStringList lines;
    f.game.parties->Save(lines);
    const int playerLines = lines.Count();
    std::vector<TFileContents> sideFiles;
    f.a1->player->Save(lines, file, sideFiles);
    ASSERT_TRUE(WriteFilesAtomic(sideFiles));

    // The fixture's candidates belong to their players already: none can be taken.
    TPlayer orphan(&f.game);
    EXPECT_THROW(orphan.Load(lines, playerLines, f.game.parties.get(), f.root, &f.game, file), ESavedGameError);

    TGameXml game;
    game.parties = std::make_unique<TParties>(&game);
    game.parties->Load(lines, 0, &game);
    TPlayer player(&game);
    ASSERT_TRUE(DeleteFile(f.a1->player->PollHistoryFileName(file)));
    EXPECT_THROW(player.Load(lines, playerLines, game.parties.get(), f.root, &game, file), ESavedGameError);
}
