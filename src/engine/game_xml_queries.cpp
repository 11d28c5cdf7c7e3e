/** @file Questions the turn flow and the screens ask of the game: days left, who is human, the latest poll. */

#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/game/game_xml.h"
#include "engine/engine_host.h"
#include "platform/date_time.h"

namespace {

// Answers read-only questions from the game's state: how far off election day is, which players
// are people, what the newest poll is and where a candidate's platform lies on the policy scale.
// Day counts are plain differences of day numbers, and the two ad counts take the ban days off
// them. The queries change nothing in the game, though asking for a poll that does not exist
// brings up an error box.
constexpr double CentreOfTheSpectrum = 4.0;

/** -1 and -2 mean that ads are never banned, so nothing is taken off. */
int AdBanDaysOff(int banDays) { return banDays == -1 || banDays == -2 ? 0 : banDays; }

}  // namespace

int TGameXml::GetDaysUntilElection(TDateTime date) const
{
    // A date with day number 0 counts as not given, and the length of the whole campaign comes
    // back: start on day 100, election on day 160, result 60.
    if (DayNumber(date) == 0) return DayNumber(settings.electionDay) - DayNumber(settings.startDate);
    return DayNumber(settings.electionDay) - DayNumber(date);
}

int TGameXml::DaysFromToday() const { return DayNumber(settings.electionDay) - DayNumber(currentDate); }

// With 10 days to go and a ban of 3 this gives 7. Nothing clamps it, so within the ban it falls to
// zero or below.
int TGameXml::GetAdDaysLeft() const { return DaysFromToday() - AdBanDaysOff(settings.adBanDays); }

int TGameXml::GetAdPeriodFrom(TDateTime date) const
{
    return GetDaysUntilElection(date) - AdBanDaysOff(settings.adBanDays);
}

bool TGameXml::HasComputerPlayer() const
{
    for (const auto& player : players)
        if (player->controller == TController::Computer) return true;
    return false;
}

int TGameXml::CountHumanPlayers() const
{
    int n = 0;
    for (const auto& player : players)
        if (player->controller == TController::Human) ++n;
    return n;
}

bool TGameXml::IsFirstHumanPlayer(const TPlayer* player) const
{
    for (const auto& each : players)
        if (each->controller == TController::Human) return each.get() == player;
    return false;
}

bool TGameXml::IsLastHumanOfRound(const TPlayer* player) const
{
    if (!player) return true;
    // The scan starts after the player's own index, so that index must match the player's place in
    // the list.
    for (int k = player->index + 1; k < GetPlayerCount(); ++k)
        if (IsLocalHuman(getPlayer(k))) return false;
    return true;
}

TPollData* TGameXml::getLatestPublicPoll() const
{
    if (pollHistory.empty()) {
        Host().ShowErrorBox("No poll data", "TGameXml::getLatestPublicPoll");
        return nullptr;
    }
    return pollHistory.back().get();
}

// The nation's weights average the candidate's positions. Weights 3 and 1 with positions 2 and 6
// give (6 + 6) / 4 = 3. An issue the platform lacks is left out of both sums, so it does not pull
// the mean.
double TGameXml::GetLeaderSpectrumPosition(TPlayer* player) const
{
    const TLeader* leader = player ? player->candidate.get() : nullptr;
    if (!leader || !root || !root->issues) return CentreOfTheSpectrum;
    double weighted = 0.0;
    double weights = 0.0;
    for (const auto& entry : root->issues->entries) {
        if (entry->type != TIssueType::Policy) continue;
        const TIssue* plank = leader->FindPlatformIssue(entry->id);
        if (!plank) continue;
        weighted += entry->weight * plank->position;
        weights += entry->weight;
    }
    // Without any weight the mean is undefined; the centre is what every caller can place.
    return weights == 0.0 ? CentreOfTheSpectrum : weighted / weights;
}
