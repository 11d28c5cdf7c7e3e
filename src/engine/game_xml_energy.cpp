/** @file Energy points outside the day's activities: rest, stamina, unused command points and overspending. */
#include "data/activities/hq.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "engine/summary_tags.h"
#include "platform/conversions.h"

namespace {

// Adjusts the energy of each player's leader and running mate: rest for an empty schedule, a gain
// from stamina, leftover command points turned into energy, and a charge for overspent ones. Each
// method walks the players on its own and changes energy at once, so the order of calls matters:
// what one adds shrinks the room below 100 that the next may fill. Gains are reported in the
// player's daily summary, while the overspend charge is applied without a line there.
constexpr int MaxGainedEnergy = 100;
constexpr int HomeRestBonus = 2;

/** A gain lowered so that it does not carry the energy past 100. */
int CappedGain(int gain, int energy)
{
    // With energy 95 a gain of 10 becomes 5. Energy already above 100 gives a negative result (104
    // gives -4), so callers must drop any result that is not above zero instead of adding it.
    if (energy + gain > MaxGainedEnergy) gain = MaxGainedEnergy - energy;
    return gain;
}

// A missing schedule counts as an empty one, so its owner rests too.
bool NothingScheduled(const TActivities* schedule) { return !schedule || schedule->GetCount() == 0; }


}  // namespace

void TGameXml::RestIdleLeaders()
{
    for (const auto& player : players) {
        TLeader* leader = player->candidate.get();
        if (!leader || !NothingScheduled(leader->schedule.get())) continue;
        const bool home = leader->location == leader->home_political_unit;
        // Bonus and stamina are capped as one sum: at home with stamina 7 and energy 60 the gain
        // is 9, but with energy 95 it is 5.
        const int gain = CappedGain((home ? HomeRestBonus : 0) + leader->startOfDayStamina, leader->energy);
        if (gain <= 0) continue;
        // The text quotes the energy before the gain, so it has to be built before AddEnergy runs.
        const std::string text = "Your leader had no activities scheduled, and so rested. +" + IntToStr(gain) +
                                 " extra Energy Points (" + IntToStr(leader->energy) + " to " +
                                 IntToStr(leader->energy + gain) + (home ? ", +2 bonus for being in home state" : "") +
                                 ").";
        AddToDailySummary(player.get(), text, true, TSummaryTag::Activity);
        leader->AddEnergy(gain);
    }
}

void TGameXml::RestIdleViceLeaders()
{
    for (const auto& player : players) {
        TViceLeader* vice = player->runningMate.get();
        if (!vice || !NothingScheduled(vice->schedule.get())) continue;
        // The running mate's home is held as a unit, so its name is compared with the location.
        // Without a home unit there is no bonus, but the rest still counts.
        const bool home = vice->homeUnit && vice->location == vice->homeUnit->name;
        const int gain = CappedGain((home ? HomeRestBonus : 0) + vice->startOfDayStamina, vice->energy);
        if (gain <= 0) continue;
        const std::string text = vice->lastname + " had no activities scheduled, and so rested. +" + IntToStr(gain) +
                                 " Energy Points (" + IntToStr(vice->energy) + " to " + IntToStr(vice->energy + gain) +
                                 (home ? ", +2 bonus for being in home state" : "") + ").";
        AddToDailySummary(player.get(), text, true, TSummaryTag::Activity);
        vice->AddEnergy(gain);
    }
}

void TGameXml::ApplyCpOverspendPenalty()
{
    for (const auto& player : players) {
        const HQ* hq = player->headquarters.get();
        if (!hq || !player->candidate || hq->GetOverspentCPs() == 0) continue;
        // Each overspent point costs 10 energy, so 3 of them take 30. Only the candidate pays, not
        // the running mate.
        player->candidate->AddEnergy(-10 * hq->GetOverspentCPs());
    }
}

void TGameXml::AddStaminaEnergy()
{
    for (const auto& player : players) {
        if (TLeader* leader = player->candidate.get()) {
            // Five points for each point of stamina: stamina 6 gives 30, cut to 20 when the energy
            // is already 80. Leader and running mate are handled apart, so a player with only one
            // of them still gains.
            const int gain = CappedGain(leader->startOfDayStamina * 5, leader->energy);
            if (gain > 0) {
                AddToDailySummary(player.get(),
                                  "+" + IntToStr(gain) + " Energy Points from Stamina (" + IntToStr(leader->energy) +
                                      " to " + IntToStr(leader->energy + gain) + ").",
                                  true, TSummaryTag::Progress);
                leader->AddEnergy(gain);
            }
        }
        if (TViceLeader* vice = player->runningMate.get()) {
            const int gain = CappedGain(vice->startOfDayStamina * 5, vice->energy);
            if (gain > 0) {
                AddToDailySummary(player.get(),
                                  vice->lastname + " +" + IntToStr(gain) + " Energy Points from Stamina (" +
                                      IntToStr(vice->energy) + " to " + IntToStr(vice->energy + gain) + ").",
                                  true, TSummaryTag::Progress);
                vice->AddEnergy(gain);
            }
        }
    }
}

void TGameXml::AddUnusedCpEnergy()
{
    for (const auto& player : players) {
        TLeader* leader = player->candidate.get();
        HQ* hq = player->headquarters.get();
        // A leader already at 100 keeps the command points unused, since converting them could add
        // nothing.
        if (player->outOfRace || !leader || !hq || leader->energy >= MaxGainedEnergy) continue;
        const int unused = hq->cpsTotal - hq->cpsUsed;
        if (unused <= 0) continue;
        int converted = 0;
        int gain = 0;
        // Each converted CP gives a day's stamina; a leader without stamina converts them all for nothing.
        while (converted < unused && leader->energy < MaxGainedEnergy) {
            // Stamina is added in whole steps, so the last step may overshoot and is trimmed
            // below. From energy 88 with stamina 7 and 5 unused points, two steps reach 102; that
            // is cut to 100, the gain drops from 14 to 12, and 3 points stay unused.
            leader->AddEnergy(leader->startOfDayStamina);
            gain += leader->startOfDayStamina;
            ++converted;
        }
        // Booked before the gain is tested, so points converted for no gain are still spent.
        hq->cpsUsed += converted;
        if (leader->energy > MaxGainedEnergy) {
            gain -= leader->energy - MaxGainedEnergy;
            leader->energy = MaxGainedEnergy;
        }
        if (gain <= 0) continue;
        // The energy has already changed here, so the old value is found by taking the trimmed
        // gain off again: 100 - 12 = 88.
        const std::string text = "+" + IntToStr(gain) + " Energy Points from unused CPs (" +
                                 IntToStr(leader->energy - gain) + " to " + IntToStr(leader->energy) + ").";
        AddToDailySummary(player.get(), text, true, TSummaryTag::Progress);
    }
}
