/**
 * @file Plays one whole campaign among computer players and says whether it was sound.
 *
 *   hustings_campaign_run <scenario folder> <seed> [<save folder>]
 *
 * A save folder given keeps the middle day's save and the game's lines after the last round
 * (final.lines), for comparing two builds' campaigns.
 * One line on standard output: the seed, the rounds, each player's score, the night's ticks, and
 * "ok" or the faults. The exit status is 0 for a sound campaign, 1 for one with faults, 2 for
 * wrong arguments. The soak script runs it under the sanitizers for many seeds.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/campaign_run.h"

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s <scenario folder> <seed> [<save folder>]\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const unsigned long seed = std::strtoul(argv[2], &end, 10);
    if (!end || *end != '\0') {
        std::fprintf(stderr, "the seed must be a whole number: %s\n", argv[2]);
        return 2;
    }
    TCampaignOptions options;
    options.scenarioFolder = argv[1];
    options.seed = static_cast<std::uint32_t>(seed);
    std::string temp;
    if (argc == 4) {
        options.saveFolder = argv[3];
    } else {
        std::string pattern = (std::filesystem::temp_directory_path() / "hustings-campaign-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            return 2;
        }
        temp = options.saveFolder = pattern;
    }

    const TCampaignResult result = RunComputerCampaign(options);
    if (temp.empty()) {
        std::ofstream final(options.saveFolder + "/final.lines");
        for (const std::string& line : result.finalLines) final << line << '\n';
        for (const std::string& file : result.finalSideFiles) final << file << '\n';
    } else {
        std::error_code ignored;
        std::filesystem::remove_all(temp, ignored);
    }
    std::string line = "seed " + std::to_string(seed) + ": ";
    if (!result.created) {
        line += "no game";
        for (const std::string& message : result.messages) line += "; " + message;
        std::printf("%s\n", line.c_str());
        return 1;
    }
    line += std::to_string(result.rounds) + " rounds, scores";
    for (const auto& player : result.players) line += " " + std::to_string(static_cast<int>(player.score));
    line += ", " + std::to_string(result.nightTicks) + " night ticks" + (result.electionCalled ? ", called" : ", hung");
    const bool sound = result.Sound();
    line += sound ? ": ok" : ": FAILED";
    std::printf("%s\n", line.c_str());
    for (const std::string& fault : result.faults) std::printf("  %s\n", fault.c_str());
    return sound ? 0 : 1;
}
