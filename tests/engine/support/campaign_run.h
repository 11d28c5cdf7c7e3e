/**
 * @file A whole campaign among computer players, run headless: the first day, every round to
 * election day through the turn flow, the final scores and ratings, and election night counted to
 * its end. What must hold on every day is checked between the rounds. The campaign test and the
 * soak program both run campaigns through here.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TElectionNight;
class TGameXml;

struct TCampaignOptions {
    /** A scenario folder inside a folder named "scenarios" (saved games only name such folders). */
    std::string scenarioFolder;
    std::uint32_t seed = 1;
    /**
     * Where the saves go; empty: no save is made. The game on the middle day of the campaign is
     * saved there, read back into a new game and saved again, and the two must be the same.
     */
    std::string saveFolder;
    /** Called last, with the game after its final round and the night counted to its end. */
    std::function<void(TGameXml&, TElectionNight&)> atTheEnd;
};

/** One player's end of the campaign. */
struct TCampaignPlayer {
    std::string name;
    double score = 0.0;
    /** Of the score's whole part, 0 .. 11. */
    int rating = 0;
    /** The score's last line, "Total: <score>". */
    std::string totalLine;
};

struct TCampaignResult {
    bool created = false;
    /** The rounds the turn flow processed. */
    int rounds = 0;
    /** The campaign's days, first day and election day included. */
    int days = 0;
    /** Everything that broke what must hold, each once, naming the day it was first seen on. */
    std::vector<std::string> faults;
    /** The game's messages (a missing picture, a scenario error) in the order they came. */
    std::vector<std::string> messages;
    std::vector<TCampaignPlayer> players;
    /** Election night: ticks to the end of the count, and whether a government was called. */
    int nightTicks = 0;
    bool electionCalled = false;
    /** The night's closing messages. */
    std::vector<std::string> nightMessages;
    /** The saved game's lines and side files after the last round, for comparing runs. */
    std::vector<std::string> finalLines;
    std::vector<std::string> finalSideFiles;

    bool Sound() const { return created && faults.empty(); }
};

/**
 * The scenario's game with every candidate read as the computer's, as the set-up screens leave it
 * when no party is a person's: each starts with the money a computer candidate is given. None
 * (and the error's message) when the scenario cannot be read.
 */
std::unique_ptr<TGameXml> CreateComputerGame(const std::string& scenarioFolder);

/**
 * Plays the scenario with every player a computer from the seed, as the turn flow runs a game
 * nobody takes a turn in. Never throws: an exception from the engine ends the campaign as a fault.
 */
TCampaignResult RunComputerCampaign(const TCampaignOptions& options);

/**
 * What must hold of a game between rounds: funds and figures finite, relations within 1..100,
 * PIPs not below 0, each race's shares summing to its column sum and its seats to its seat total.
 * Each fault is one line; none when everything holds.
 */
std::vector<std::string> CampaignStateFaults(const TGameXml& game);
