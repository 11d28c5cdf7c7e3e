/**
 * @file The figures of a few seeded days, pinned by a digest of the saved lines: a change to the count, the
 * polls or the way numbers are written shows up here, even where a save and reload agree. The
 * first day's electoral strategies are in the lines too: a change to them moves the digest.
 */
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/saved_game_file.h"
#include "support/scenario_folder.h"
#include "platform/files.h"
#include "platform/random_source.h"
#include "platform/string_list.h"

namespace {

/** FNV-1a over every line and its line end; lines naming the temporary folder count as one mark. */
std::uint64_t Digest(const TStringList& lines, const std::string& temporary,
                     std::uint64_t hash = 14695981039346656037ull)
{
    for (const std::string& line : lines.Lines()) {
        const std::string_view text = line.find(temporary) == std::string::npos ? std::string_view(line) : "*";
        for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        hash = (hash ^ '\n') * 1099511628211ull;
    }
    return hash;
}

struct TDigestCase {
    const char* name;
    bool fogOfWar;
    bool primaries;
    std::uint64_t expected;
};

class FiguresDigest : public ::testing::TestWithParam<TDigestCase> {};

TEST_P(FiguresDigest, SeededDaysGiveTheSameLines)
{
    const TDigestCase& c = GetParam();
    TScopedRecordingSink sink;
    TScenarioFolder scenario;
    if (c.fogOfWar) scenario.Edit("scenario.xml", "<fogofwar_on>0</fogofwar_on>", "<fogofwar_on>1</fogofwar_on>");
    if (c.primaries) {
        scenario.Edit("scenario.xml", "<primaries_on>0</primaries_on>", "<primaries_on>1</primaries_on>");
        scenario.Edit("scenario.xml", "<inter_party_coefficient>",
                      "<primaries><start_date>08/01/2031</start_date></primaries>"
                      "<intra_party_coefficient>1,25</intra_party_coefficient><inter_party_coefficient>");
        scenario.Edit("scenario.xml", "<energy_points>2</energy_points>",
                      "<energy_points>2</energy_points><primaries><p id=\"UP\"><d><date>08/20/2031</date>"
                      "<language>english</language><percent_to_qualify>5</percent_to_qualify></d></p></primaries>");
    }
    Randomize(20311);
    auto game = scenario.Create();
    ASSERT_NE(game, nullptr) << (sink->messages.empty() ? "" : sink->messages.front().text);
    game->SetupFirstDay();
    // Three days of momentum, recount and polls (with the polling error when the fog is on).
    for (int day = 0; day < 3; ++day) {
        game->root->DoMomentumEffects(1.0 + day * 0.5);
        game->root->CalcRacePercentages();
        game->root->CalcRaceSeats();
        game->AddPollSnapshot(nullptr);
        if (game->primariesOn)
            for (const auto& party : game->parties->parties) party->TakePoll(game->settings.publicPollMargin);
    }

    const std::string saveFile = scenario.temp.MakeDir("saves") + "/pinned.sav";
    TStringList lines;
    game->SaveGame(lines);
    ASSERT_TRUE(WriteFilesAtomic(MakePollHistoryFiles(*game, saveFile)));
    std::uint64_t digest = Digest(lines, scenario.temp.Path());
    for (const auto& player : game->players) {
        TStringList side;
        side.LoadFromFile(player->PollHistoryFileName(saveFile));
        digest = Digest(side, scenario.temp.Path(), digest);
    }
    EXPECT_EQ(digest, c.expected) << "0x" << std::hex << digest;
}

INSTANTIATE_TEST_SUITE_P(Days, FiguresDigest,
                         ::testing::Values(TDigestCase{"Plain", false, false, 0x0b864ac3e8618303},
                                           TDigestCase{"FogOfWar", true, false, 0xe94fc69000846d7b},
                                           TDigestCase{"Primaries", true, true, 0xf3f6b5bc9e5c19c7}),
                         [](const ::testing::TestParamInfo<TDigestCase>& param) { return std::string(param.param.name); });

}  // namespace
