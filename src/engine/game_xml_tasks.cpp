/** @file The tasks that run over several days: strength upgrades, regional organisation, targeting, polling, ballots.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "engine/regional_work.h"
#include "engine/money_text.h"
#include "engine/summary_tags.h"
#include "platform/conversions.h"

namespace {

/** One of the leader's eight campaign strengths, in the order of its upgrade slots. */
struct TStrengthKind {
    // A pointer to member, so that one routine can raise any of the eight fields of whichever
    // leader it is given.
    double TLeader::*strength;
    // Passed to ChangeFunds as the label of the daily cost.
    const char* category;
    // Opens the texts of the daily summary.
    const char* title;
};

// The place in this table is the slot number: UpgradeStrength uses it both here and in the
// leader's strengthUpgrades. Reordering the rows alone would make an upgrade raise the wrong
// strength.
constexpr TStrengthKind StrengthKinds[8] = {
    {&TLeader::command_strength, "Command Strength - Create", "Command Strength"},
    {&TLeader::strategic_strength, "Strategic Strength - Create", "Strategic Strength"},
    {&TLeader::ads_strength, "Ad Strength - Create", "Ad Strength"},
    {&TLeader::spin_strength, "Spin Strength - Create", "Spin Strength"},
    {&TLeader::fundraising_strength, "Fundraising Strength - Create", "Fundraising Strength"},
    {&TLeader::research_strength, "Research Strength - Create", "Research Strength"},
    {&TLeader::polling_strength, "Polling Strength - Create", "Polling Strength"},
    {&TLeader::ground_strength, "Ground Strength - Create", "Ground Strength"},
};

// Strengths are doubles but are shown as whole levels, cut off rather than rounded: 3.7 reads as
// 3.
std::string Level(double level) { return IntToStr(static_cast<std::int64_t>(std::trunc(level))); }

}  // namespace

namespace {

/**
 * The seats the day's five task sweeps have to look at, gathered in one walk for the run of
 * them: each player's seats whose entry has a flag of one of the five set. A sweep clears only
 * its own flag and sets none of the others', so no sweep misses an entry it would have found.
 */
class TTaskSeats {
public:
    // Puts itself in force for the game until it is destroyed. The former object is remembered in
    // the initialiser list, before the body replaces current_, so the objects can be nested.
    explicit TTaskSeats(TGameXml& game) : game_(game), previous_(current_)
    {
        current_ = this;
        const std::vector<std::vector<TOnBallot*>>& seatEntries = game.SeatEntries();
        // One list for each player, in the order of SeatEntries, so that Of can be asked by the
        // player's place.
        seats_.resize(seatEntries.size());
        for (std::size_t k = 0; k < seatEntries.size(); ++k) {
            TOnBallot* const* entries = seatEntries[k].data();
            // The flags are or-ed, not tested one by one: almost every entry has none set.
            for (std::size_t n = 0; n < seatEntries[k].size(); ++n)
                if (const TOnBallot* entry = entries[n];
                    entry && (entry->pollingSetUp | entry->watchlistAdded | entry->targeting | entry->strengthUpgrade |
                              entry->groundOperation))
                    seats_[k].push_back(n);
        }
    }
    // Hands back to the object that was in force before. This works only if objects go in the
    // reverse order of their making, as scoped locals do.
    ~TTaskSeats() { current_ = previous_; }
    TTaskSeats(const TTaskSeats&) = delete;
    TTaskSeats& operator=(const TTaskSeats&) = delete;

    /** The seats in force for the game, or none. */
    static const TTaskSeats* For(const TGameXml& game)
    {
        // A list gathered for another game is not given out, since its places mean nothing there.
        return current_ && &current_->game_ == &game ? current_ : nullptr;
    }
    /** The seats of the player at that place of players, or none when the player came since. */
    const std::vector<std::size_t>* Of(std::size_t player) const
    {
        // Null is not the same as an empty list: null makes ForEachEntry walk all leaves, while an
        // empty list means there is nothing to do for this player.
        return player < seats_.size() ? &seats_[player] : nullptr;
    }

private:
    const TGameXml& game_;
    TTaskSeats* previous_;
    // For each player, the places of the flagged entries among the leaves, in rising order, so the
    // sweeps keep the order of a full walk.
    std::vector<std::vector<std::size_t>> seats_;
    // One pointer shared by the whole program, set only by the constructor and the destructor.
    static inline TTaskSeats* current_ = nullptr;
};

}  // namespace

// Moves every task that takes several days on by one day, so a second call on the same day would
// advance, and charge for, a second day. The order of the steps decides the order of their summary
// lines and who is served first when funds run short.
void TGameXml::ProgressCreationTasks()
{
    GiveThemeBonus();
    CompleteResearch();
    CompleteCrusaderCreation();
    ProgressAdProduction();
    ProgressEndorsementAttempts();
    ProgressSpies();
    UpgradeCommandStrength();
    UpgradeStrategicStrength();
    UpgradeAdStrength();
    UpgradeSpinStrength();
    UpgradeFundraisingStrength();
    UpgradeResearchStrength();
    UpgradePollingStrength();
    UpgradeGroundStrength();
    {
        // Five sweeps over every player's entries in every seat, one after the other.
        const TTaskSeats seats(*this);
        // The sweeps take no argument for the gathered seats; they find them through
        // TTaskSeats::For while the object above is alive. Called outside this block, they give
        // the same result by walking all leaves.
        ProgressPolling();
        ClearWatchlistAddedFlags();
        ProgressTargeting();
        UpgradeOrganizationalStrength();
        UpgradeFootsoldiers();
    }
    // Stands outside the block because ballot drives have a flag of their own, which is not among
    // the five gathered.
    ProgressBallotAccess();
}

namespace {

/** The shared shape of the eight strength upgrades. */
void UpgradeStrength(TGameXml& game, int slot)
{
    const TStrengthKind& kind = StrengthKinds[slot];
    for (const auto& player : game.players) {
        TLeader* leader = player->candidate.get();
        if (player->outOfRace || !leader) continue;
        TStrengthUpgrade& upgrade = leader->strengthUpgrades[static_cast<std::size_t>(slot)];
        if (!upgrade.inProgress) continue;
        // A reference into the leader, so the increase below changes the strength itself.
        double& strength = leader->*kind.strength;
        // The points are added before the funds are looked at, so the progress also moves on a day
        // without money; that day brings neither a charge nor a summary line.
        upgrade.progress += upgrade.pointsPerDay;
        // Higher levels take longer: with an upgradeTime of 10, going from level 2 to 3 needs 30
        // points.
        const int needed = static_cast<int>(std::trunc(game.settings.upgradeTime * (strength + 1)));
        // Reaching the number needed is still a working day; only going past it completes the
        // upgrade. With 30 needed and 10 points a day, the summary shows 10, 20 and 30, and the
        // level rises on the fourth day without a charge.
        if (upgrade.progress <= needed) {
            if (leader->funds <= 0.0) continue;
            // The cost follows the points put in per day, so faster work costs more each day.
            const double cost = upgrade.pointsPerDay * game.settings.upgradeCostPerTime;
            leader->ChangeFunds(-cost, kind.category);
            game.AddToDailySummary(player.get(),
                                   std::string(kind.title) + " to level " + Level(strength + 1) + " is " +
                                       IntToStr(upgrade.progress) + "/" + IntToStr(needed) + "." + " (cost " +
                                       MoneyText(game, cost) + ")",
                                   true, TSummaryTag::Progress);
        } else {
            // Points beyond the number needed are dropped and not carried over to the next level.
            // The daily points are reset too, so a new upgrade has to set them again.
            upgrade.progress = 0;
            strength += 1.0;
            upgrade.inProgress = false;
            upgrade.pointsPerDay = 0;
            game.AddToDailySummary(player.get(),
                                   std::string(kind.title) + " level increased to " + Level(strength) + "!", true,
                                   TSummaryTag::Achievement);
        }
    }
}

/**
 * Runs the action on the player's ballot entry in every leaf where the entry's flag is set, for
 * every player in the race. The flag is tested here, in the loop: most entries have nothing to do.
 */
template <bool TOnBallot::*Flag, typename Action>
void ForEachEntry(TGameXml& game, Action&& action)
{
    // Without a map there are no leaves to pair with the entries.
    if (!game.root) return;
    // The actions move entries' progress, levels and flags, funds and summaries, never which
    // entry is a player's, nor the seats: both lists are read once.
    const std::vector<std::vector<TOnBallot*>>& seatEntries = game.SeatEntries();
    // Entry n of a player belongs to leaf n of this list; the loops below rely on the two having
    // the same order and length.
    const std::vector<TPoliticalUnit*>& leaves = game.root->LeafUnits();
    TPoliticalUnit* const* leaf = leaves.data();
    const std::size_t count = leaves.size();
    for (std::size_t k = 0; k < game.players.size(); ++k) {
        TPlayer& player = *game.players[k];
        TLeader* leader = player.candidate.get();
        if (player.outOfRace || !leader) continue;
        // Indexed by the player's place, so SeatEntries must follow the order of players,
        // including those skipped above.
        TOnBallot* const* entries = seatEntries[k].data();
        const TTaskSeats* gathered = TTaskSeats::For(game);
        // Uses the gathered seats when they are in force and know this player, and falls back to
        // all leaves otherwise.
        if (const std::vector<std::size_t>* seats = gathered ? gathered->Of(k) : nullptr) {
            // The flag is tested again because the list holds entries with any of the five flags,
            // and an earlier sweep may have cleared one since.
            for (const std::size_t n : *seats)
                if (TOnBallot* entry = entries[n]; entry && entry->*Flag) action(player, *leader, *leaf[n], *entry);
            continue;
        }
        // The full walk, for a sweep called on its own. An empty place in the list means that the
        // player has no entry in that leaf.
        for (std::size_t n = 0; n < count; ++n)
            if (TOnBallot* entry = entries[n]; entry && entry->*Flag) action(player, *leader, *leaf[n], *entry);
    }
}

// Takes the name from the description, which is what the summaries show, and not the unit's own
// name.
std::string RegionName(const TPoliticalUnit& region) { return region.description->name; }

}  // namespace

// The number passed by each of these eight is the row in StrengthKinds and the slot in the
// leader's upgrades.
void TGameXml::UpgradeCommandStrength() { UpgradeStrength(*this, 0); }
void TGameXml::UpgradeStrategicStrength() { UpgradeStrength(*this, 1); }
void TGameXml::UpgradeAdStrength() { UpgradeStrength(*this, 2); }
void TGameXml::UpgradeSpinStrength() { UpgradeStrength(*this, 3); }
void TGameXml::UpgradeFundraisingStrength() { UpgradeStrength(*this, 4); }
void TGameXml::UpgradeResearchStrength() { UpgradeStrength(*this, 5); }
void TGameXml::UpgradePollingStrength() { UpgradeStrength(*this, 6); }
void TGameXml::UpgradeGroundStrength() { UpgradeStrength(*this, 7); }

// Adds one turn to each organisation upgrade under way, in each region separately. With 4 turns
// needed, the sweep reports 1/4 to 4/4 and the fifth one raises the level. Turns also count when
// the leader has no funds, but are then neither charged nor reported.
void TGameXml::UpgradeOrganizationalStrength()
{
    ForEachEntry<&TOnBallot::strengthUpgrade>(
        *this, [this](TPlayer& player, TLeader& leader, TPoliticalUnit& region, TOnBallot& entry) {
        ++entry.strengthUpgradeProgress;
        // Worked out from the current strength each day; it is not stored with the entry, so a
        // change of strength halfway also changes the turns needed.
        const int needed = OrganisationUpgradeTurns(entry.strength);
        if (entry.strengthUpgradeProgress <= needed) {
            if (leader.funds <= 0.0) return;
            leader.ChangeFunds(-settings.organisationCostPerTurnToCreate, "Organizational Strength - Create");
            AddToDailySummary(&player,
                              "Organizational Strength to level " + IntToStr(entry.strength + 1) + " is " +
                                  IntToStr(entry.strengthUpgradeProgress) + "/" + IntToStr(needed) + " in " +
                                  RegionName(region) + "." + " (cost " +
                                  MoneyText(*this, settings.organisationCostPerTurnToCreate) + ")",
                              true, TSummaryTag::Progress);
        } else {
            entry.strengthUpgradeProgress = 0;
            ++entry.strength;
            // Clearing the flag ends the task, and the next sweep passes this entry over.
            entry.strengthUpgrade = false;
            AddToDailySummary(&player,
                              "Organizational Strength level increased to " + IntToStr(entry.strength) + " in " +
                                  RegionName(region) + ".",
                              true, TSummaryTag::Achievement);
        }
    });
}

// Works like the organisation upgrade, but with a fixed number of turns and cost at every level.
void TGameXml::UpgradeFootsoldiers()
{
    ForEachEntry<&TOnBallot::groundOperation>(
        *this, [this](TPlayer& player, TLeader& leader, TPoliticalUnit& region, TOnBallot& entry) {
        ++entry.groundProgress;
        if (entry.groundProgress <= settings.groundTurnsToCreate) {
            if (leader.funds <= 0.0) return;
            leader.ChangeFunds(-settings.groundCostPerTurn, "Footsoldiers - Create");
            AddToDailySummary(&player,
                              "Footsoldiers to " + IntToStr(entry.groundLevel + 1) + " is " +
                                  IntToStr(entry.groundProgress) + "/" + IntToStr(settings.groundTurnsToCreate) +
                                  " in " + RegionName(region) + "." + " (cost " +
                                  MoneyText(*this, settings.groundCostPerTurn) + ")",
                              true, TSummaryTag::Progress);
        } else {
            entry.groundProgress = 0;
            // At the highest level the work still ends and is reported, but the level stays where
            // it is.
            if (entry.groundLevel < MaxFootsoldierLevel) ++entry.groundLevel;
            entry.groundOperation = false;
            AddToDailySummary(
                &player, "Footsoldiers increased to " + IntToStr(entry.groundLevel) + " in " + RegionName(region) + ".",
                true, TSummaryTag::Achievement);
        }
    });
}

// Counts turns without any charge. Unlike the upgrades it has no levels: completion sets targeted
// and ends the task.
void TGameXml::ProgressTargeting()
{
    ForEachEntry<&TOnBallot::targeting>(
        *this, [this](TPlayer& player, TLeader&, TPoliticalUnit& region, TOnBallot& entry) {
        ++entry.targetingProgress;
        if (entry.targetingProgress <= settings.targetingTurnsToCreate) {
            AddToDailySummary(&player,
                              "Targeting is " + IntToStr(entry.targetingProgress) + "/" +
                                  IntToStr(settings.targetingTurnsToCreate) + " in " + RegionName(region) + ".",
                              true, TSummaryTag::Progress);
        } else {
            // Progress is left one short of the full number, not at zero: with 5 turns it stays at
            // 4. Should the flag be set again from there, the next sweep reports 5/5 and the one
            // after completes.
            entry.targetingProgress = settings.targetingTurnsToCreate - 1;
            entry.targeted = true;
            entry.targeting = false;
            AddToDailySummary(&player, RegionName(region) + " targeted!", true, TSummaryTag::Achievement);
        }
    });
}

// Sets up regional polling free of charge. Progress equal to RegionalSetUpTurns is still reported
// as under way, and the next turn makes polling active.
void TGameXml::ProgressPolling()
{
    ForEachEntry<&TOnBallot::pollingSetUp>(
        *this, [this](TPlayer& player, TLeader&, TPoliticalUnit& region, TOnBallot& entry) {
        ++entry.pollingProgress;
        if (entry.pollingProgress <= RegionalSetUpTurns) {
            AddToDailySummary(&player,
                              "Polling is " + IntToStr(entry.pollingProgress) + "/" + IntToStr(RegionalSetUpTurns) +
                                  " in " + RegionName(region) + ".",
                              true, TSummaryTag::Progress);
        } else {
            // Back to zero, so that a later set-up starts from the beginning.
            entry.pollingProgress = 0;
            entry.pollingActive = true;
            entry.pollingSetUp = false;
            AddToDailySummary(
                &player, RegionName(region) + " polling complete! Now tracking results on a turn by turn basis ...",
                true, TSummaryTag::Achievement);
        }
    });
}

// Makes watchlistAdded last only until the next daily run. Nothing is charged or reported, and
// entries of players out of the race keep the flag because ForEachEntry passes them over.
void TGameXml::ClearWatchlistAddedFlags()
{
    ForEachEntry<&TOnBallot::watchlistAdded>(
        *this, [](TPlayer&, TLeader&, TPoliticalUnit&, TOnBallot& entry) { entry.watchlistAdded = false; });
}

namespace {

// Idle means that no drive is under way, which lets the callers skip the entry without a summary
// line.
enum class TDriveDay { Idle, Progressed, Completed };

/** One day of a ballot drive. */
TDriveDay AdvanceBallotDrive(TOnBallot& entry)
{
    if (!entry.ballotDrive) return TDriveDay::Idle;
    ++entry.ballotProgress;
    // Completes on the day the number is reached, unlike the tasks above, which need one turn
    // more. With 5 points required the fifth day puts the entry on the ballot.
    if (entry.ballotProgress < entry.pointsRequired) return TDriveDay::Progressed;
    entry.onBallot = true;
    entry.ballotDrive = false;
    // Once completed the entry shows 0 progress, so callers must go by the returned value and not
    // by the count.
    entry.ballotProgress = 0;
    return TDriveDay::Completed;
}

}  // namespace

// Runs two separate kinds of drive: each candidate's own in the primaries, and each party's for
// the general ballot. The first kind belongs to one player; the second is shared by all players of
// the party.
void TGameXml::ProgressBallotAccess()
{
    if (!root) return;
    if (primariesOn)
        for (const auto& player : players) {
            TLeader* leader = player->candidate.get();
            if (player->outOfRace || !leader || !leader->party) continue;
            for (TPoliticalUnit* leaf : root->LeafUnits()) {
                const TElectionEvent* primary = leaf->FindRace(leader->party);
                // A leaf without a race for the party, or without an entry for this leader, counts
                // as idle.
                TOnBallot* entry = primary ? primary->ballot->FindCandidateEntry(*leader) : nullptr;
                const TDriveDay day = entry ? AdvanceBallotDrive(*entry) : TDriveDay::Idle;
                if (day == TDriveDay::Idle) continue;
                if (day == TDriveDay::Completed)
                    AddToDailySummary(player.get(), "On ballot in " + RegionName(*leaf) + "!", true,
                                      TSummaryTag::Achievement);
                else
                    AddToDailySummary(player.get(),
                                      "Ballot progress is " + IntToStr(entry->ballotProgress) + "/" +
                                          IntToStr(entry->pointsRequired) + " for " + RegionName(*leaf) + ".",
                                      true, TSummaryTag::Progress);
            }
        }
    if (!parties) return;
    for (const auto& owned : parties->parties) {
        const TParty* party = owned.get();
        const int partyIndex = party->index;
        for (TPoliticalUnit* leaf : root->LeafUnits()) {
            const TBallot* general = leaf->GetGeneralBallot();
            TOnBallot* entry = general ? general->FindPartyEntry(*party, partyIndex) : nullptr;
            // The entry is the party's, so it is advanced here once for each party and leaf. Doing
            // it inside the loop over the candidates would add a day for each of them.
            const TDriveDay day = entry ? AdvanceBallotDrive(*entry) : TDriveDay::Idle;
            if (day == TDriveDay::Idle) continue;
            const bool completed = day == TDriveDay::Completed;
            // Built after the drive has advanced, so the count includes today. The numbers are
            // used only while the drive goes on, as completion has already set them back.
            const std::string text = completed
                                         ? "Party is on ballot in " + RegionName(*leaf) + "!"
                                         : "Party ballot progress is " + IntToStr(entry->ballotProgress) + "/" +
                                               IntToStr(entry->pointsRequired) + " for " + RegionName(*leaf) + ".";
            // Each candidate led by a player hears the same news; the others have no summary to
            // write to.
            for (TLeader* leader : party->candidates)
                if (leader->player)
                    AddToDailySummary(leader->player, text, true,
                                      completed ? TSummaryTag::Achievement : TSummaryTag::Progress);
        }
    }
}
