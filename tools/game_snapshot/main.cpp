// A seeded game among computer players, saved as the game saves it, for comparing two builds:
// the same scenario and seed must give the same files, byte for byte, whatever was changed in how
// the game is computed.
//
//   hustings_game_snapshot --program <folder> --scenario <name> --out <folder> [--seed 1] [--rounds 10]
//
// The scenario is <program>/scenarios/<name> (a saved game names its scenario under the program's
// scenarios folder). Every candidate is read as the computer's; the game is made, saved on its
// first day into <out>/first_day/, played for the rounds and saved into <out>/round_<rounds>/,
// each save with its side files. <out>/messages.txt holds every message the game gave, in order.
// The exit status is 0 when everything was written, 1 when the game could not be made or saved.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "data/game/saved_game_file.h"
#include "platform/files.h"
#include "platform/random_source.h"
#include "platform/sinks.h"

namespace {

class TKeepingSink : public TMessageSink {
public:
    explicit TKeepingSink(std::vector<std::string>& kept) : kept_(kept) {}
    int PlainMessage(const std::string& text, const std::string& caption, TMessageButtons) override
    {
        kept_.push_back(caption + ": " + text);
        return mrOk;
    }
    void GameMessage(const std::string& text, const std::string& title) override { kept_.push_back(title + ": " + text); }
    bool GameQuestion(const std::string& text, const std::string& title) override
    {
        kept_.push_back(title + ": " + text);
        return false;
    }

private:
    std::vector<std::string>& kept_;
};


bool Save(const TGameXml& game, const std::string& folder)
{
    std::filesystem::create_directories(folder);
    return WriteSavedGameFile(game, folder + "/game.sav");
}

int Run(const std::string& program, const std::string& name, const std::string& out, int seed, int rounds)
{
    std::vector<std::string> messages;
    SetMessageSink(std::make_unique<TKeepingSink>(messages));
    SetProgramFolder(program + "/");
    std::filesystem::create_directories(out);
    const auto writeMessages = [&] {
        std::ofstream file(out + "/messages.txt", std::ios::binary);
        for (const std::string& message : messages) file << message << "\n";
    };
    Randomize(static_cast<std::uint32_t>(seed));
    std::unique_ptr<TGameXml> game;
    try {
        game = CreateComputerGameFromFolder(program + "/scenarios/" + name);
    } catch (const std::exception& error) {
        messages.push_back(std::string("the scenario could not be read: ") + error.what());
    }
    if (!game) {
        writeMessages();
        std::cerr << name << ": no game was made (see messages.txt)\n";
        return 1;
    }
    game->SetupFirstDay();
    bool saved = Save(*game, out + "/first_day");
    for (int round = 0; round < rounds; ++round) {
        // As the turn flow runs a round nobody takes a turn in.
        game->currentPlayerIndex = game->GetPlayerCount();
        game->ProcessEndOfRoundServer();
        game->currentPlayerIndex = -1;
    }
    saved = Save(*game, out + "/round_" + std::to_string(rounds)) && saved;
    writeMessages();
    if (!saved) std::cerr << name << ": a save failed\n";
    return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string program;
    std::string scenario;
    std::string out;
    int seed = 1;
    int rounds = 10;
    for (int k = 1; k + 1 < argc; k += 2) {
        const std::string option = argv[k];
        const std::string value = argv[k + 1];
        if (option == "--program") program = value;
        else if (option == "--scenario") scenario = value;
        else if (option == "--out") out = value;
        else if (option == "--seed") seed = std::stoi(value);
        else if (option == "--rounds") rounds = std::stoi(value);
        else {
            std::cerr << "unknown option " << option << "\n";
            return 2;
        }
    }
    if (program.empty() || scenario.empty() || out.empty() || argc % 2 == 0) {
        std::cerr << "usage: hustings_game_snapshot --program <folder> --scenario <name> --out <folder>"
                     " [--seed 1] [--rounds 10]\n";
        return 2;
    }
    return Run(program, scenario, out, seed, rounds);
}
