/** @file The first day of a new game: starting bonuses, the first count and polls, strategies and command points. */
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/game/game_xml.h"

void TGameXml::SetupFirstDay()
{
    SetDaysPerRound();
    for (const auto& player : players) {
        if (player->runningMate) {
            player->runningMateChosen = true;
            ApplyViceLeaderPercentageBonuses(player.get());
        }
        if (!primariesOn) ApplyLeaderPercentageBonuses(player.get());
    }
    SaveStartOfDayValues();
    if (root) {
        root->CalcRacePercentages();
        root->CalcRaceSeats();
    }
    AddPollSnapshot(nullptr);
    if (primariesOn && parties)
        for (const auto& party : parties->parties) party->TakePoll(settings.fogOfWarOn ? settings.publicPollMargin : 0);
    if (!pollHistory.empty()) {
        TPollData& latest = *pollHistory.back();
        for (const auto& player : players) {
            // Each player's first poll shares the day's copies until it writes one of its own (as
            // the next poll day's snapshots do): a copy each would hold every candidate in every
            // seat once a player, the square of the parties.
            player->generalPoll->ShareFrom(latest);
            // The history's first entries share the polls' copies, as every later entry does:
            // a copy is written only after the side that writes it has taken its own.
            auto general = std::make_unique<TPollData>(this, player.get());
            general->ShareFrom(*player->generalPoll);
            player->generalPollHistory.push_back(std::move(general));

            TPollData* partyPoll = primariesOn && player->candidate && player->candidate->party
                                       ? player->candidate->party->GetLatestPollData()
                                       : nullptr;
            player->primaryPoll->ShareFrom(partyPoll ? *partyPoll : latest);
            auto primary = std::make_unique<TPollData>(this, player.get());
            primary->ShareFrom(*player->primaryPoll);
            player->primaryPollHistory.push_back(std::move(primary));
        }
    }
    UpdateElectoralStrategies();
    SetCommandPoints();
    currentPlayerIndex = -1;
}
