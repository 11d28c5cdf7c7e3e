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
    double TLeader::*strength;
    const char* category;
    const char* title;
};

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

std::string Level(double level) { return IntToStr(static_cast<std::int64_t>(std::trunc(level))); }

}  // namespace

namespace {

/**
 * Each player's entry in every seat, found once for the day's run of task sweeps. The sweeps
 * move entries' progress, levels and flags, funds and summaries, never which entry is a
 * player's; a player whose candidate, party or nomination differs from the table's is looked
 * up afresh.
 */
class TEntryTable {
public:
    explicit TEntryTable(TGameXml& game) : game_(game), previous_(current_) { current_ = this; }
    ~TEntryTable() { current_ = previous_; }
    TEntryTable(const TEntryTable&) = delete;
    TEntryTable& operator=(const TEntryTable&) = delete;

    /** The table in force for the game, or none. */
    static TEntryTable* For(const TGameXml& game) { return current_ && &current_->game_ == &game ? current_ : nullptr; }

    /** The player's entries, one per leaf of the root (null where it has none). */
    const std::vector<TOnBallot*>& Entries(TPlayer& player)
    {
        const TLeader* leader = player.candidate.get();
        const TParty* party = leader ? leader->party : nullptr;
        const int leaves = game_.root->GetLeafUnitCount();
        for (const auto& row : rows_)
            if (row->player == &player) {
                if (row->leader == leader && row->party == party && row->settled == Settled(party) &&
                    static_cast<int>(row->entries.size()) == leaves)
                    return row->entries;
                Fill(*row);
                return row->entries;
            }
        rows_.push_back(std::make_unique<TRow>());
        rows_.back()->player = &player;
        Fill(*rows_.back());
        return rows_.back()->entries;
    }

private:
    struct TRow {
        TPlayer* player = nullptr;
        const TLeader* leader = nullptr;
        const TParty* party = nullptr;
        bool settled = false;
        std::vector<TOnBallot*> entries;
    };

    static bool Settled(const TParty* party) { return party && party->nominationSettled; }

    void Fill(TRow& row)
    {
        row.leader = row.player->candidate.get();
        row.party = row.leader ? row.leader->party : nullptr;
        row.settled = Settled(row.party);
        const std::vector<TPoliticalUnit*>& leaves = game_.root->LeafUnits();
        row.entries.resize(leaves.size());
        for (std::size_t k = 0; k < leaves.size(); ++k) {
            TPoliticalUnit* leaf = leaves[k];
            // GetOnBallot's answer for a nominee, the party looked at once: its general ballot entry.
            const TBallot* ballot = row.settled && leaf ? leaf->GetGeneralBallot() : nullptr;
            row.entries[k] = row.settled ? (ballot ? ballot->FindPartyEntry(*row.party) : nullptr)
                                         : game_.GetOnBallot(row.player, leaf);
        }
    }

    TGameXml& game_;
    TEntryTable* previous_;
    std::vector<std::unique_ptr<TRow>> rows_;
    static inline TEntryTable* current_ = nullptr;
};

}  // namespace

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
        TEntryTable table(*this);
        ProgressPolling();
        ClearWatchlistAddedFlags();
        ProgressTargeting();
        UpgradeOrganizationalStrength();
        UpgradeFootsoldiers();
    }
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
        double& strength = leader->*kind.strength;
        upgrade.progress += upgrade.pointsPerDay;
        const int needed = static_cast<int>(std::trunc(game.settings.upgradeTime * (strength + 1)));
        if (upgrade.progress <= needed) {
            if (leader->funds <= 0.0) continue;
            const double cost = upgrade.pointsPerDay * game.settings.upgradeCostPerTime;
            leader->ChangeFunds(-cost, kind.category);
            game.AddToDailySummary(player.get(),
                                   std::string(kind.title) + " to level " + Level(strength + 1) + " is " +
                                       IntToStr(upgrade.progress) + "/" + IntToStr(needed) + "." + " (cost " +
                                       MoneyText(game, cost) + ")",
                                   true, TSummaryTag::Progress);
        } else {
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
template <typename Action>
void ForEachEntry(TGameXml& game, bool TOnBallot::*flag, Action&& action)
{
    if (!game.root) return;
    for (const auto& player : game.players) {
        TLeader* leader = player->candidate.get();
        if (player->outOfRace || !leader) continue;
        const std::vector<TPoliticalUnit*>& leaves = game.root->LeafUnits();
        if (TEntryTable* table = TEntryTable::For(game)) {
            const std::vector<TOnBallot*>& entries = table->Entries(*player);
            const std::size_t count = std::min(entries.size(), leaves.size());
            for (std::size_t k = 0; k < count; ++k)
                if (TOnBallot* entry = entries[k]; entry && entry->*flag)
                    action(*player, *leader, *leaves[k], *entry);
            continue;
        }
        for (TPoliticalUnit* leaf : leaves)
            if (TOnBallot* entry = game.GetOnBallot(player.get(), leaf); entry && entry->*flag)
                action(*player, *leader, *leaf, *entry);
    }
}

std::string RegionName(const TPoliticalUnit& region) { return region.description->name; }

}  // namespace

void TGameXml::UpgradeCommandStrength() { UpgradeStrength(*this, 0); }
void TGameXml::UpgradeStrategicStrength() { UpgradeStrength(*this, 1); }
void TGameXml::UpgradeAdStrength() { UpgradeStrength(*this, 2); }
void TGameXml::UpgradeSpinStrength() { UpgradeStrength(*this, 3); }
void TGameXml::UpgradeFundraisingStrength() { UpgradeStrength(*this, 4); }
void TGameXml::UpgradeResearchStrength() { UpgradeStrength(*this, 5); }
void TGameXml::UpgradePollingStrength() { UpgradeStrength(*this, 6); }
void TGameXml::UpgradeGroundStrength() { UpgradeStrength(*this, 7); }

void TGameXml::UpgradeOrganizationalStrength()
{
    ForEachEntry(*this, &TOnBallot::strengthUpgrade,
                 [this](TPlayer& player, TLeader& leader, TPoliticalUnit& region, TOnBallot& entry) {
        ++entry.strengthUpgradeProgress;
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
            entry.strengthUpgrade = false;
            AddToDailySummary(&player,
                              "Organizational Strength level increased to " + IntToStr(entry.strength) + " in " +
                                  RegionName(region) + ".",
                              true, TSummaryTag::Achievement);
        }
    });
}

void TGameXml::UpgradeFootsoldiers()
{
    ForEachEntry(*this, &TOnBallot::groundOperation,
                 [this](TPlayer& player, TLeader& leader, TPoliticalUnit& region, TOnBallot& entry) {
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
            if (entry.groundLevel < MaxFootsoldierLevel) ++entry.groundLevel;
            entry.groundOperation = false;
            AddToDailySummary(
                &player, "Footsoldiers increased to " + IntToStr(entry.groundLevel) + " in " + RegionName(region) + ".",
                true, TSummaryTag::Achievement);
        }
    });
}

void TGameXml::ProgressTargeting()
{
    ForEachEntry(*this, &TOnBallot::targeting,
                 [this](TPlayer& player, TLeader&, TPoliticalUnit& region, TOnBallot& entry) {
        ++entry.targetingProgress;
        if (entry.targetingProgress <= settings.targetingTurnsToCreate) {
            AddToDailySummary(&player,
                              "Targeting is " + IntToStr(entry.targetingProgress) + "/" +
                                  IntToStr(settings.targetingTurnsToCreate) + " in " + RegionName(region) + ".",
                              true, TSummaryTag::Progress);
        } else {
            entry.targetingProgress = settings.targetingTurnsToCreate - 1;
            entry.targeted = true;
            entry.targeting = false;
            AddToDailySummary(&player, RegionName(region) + " targeted!", true, TSummaryTag::Achievement);
        }
    });
}

void TGameXml::ProgressPolling()
{
    ForEachEntry(*this, &TOnBallot::pollingSetUp,
                 [this](TPlayer& player, TLeader&, TPoliticalUnit& region, TOnBallot& entry) {
        ++entry.pollingProgress;
        if (entry.pollingProgress <= RegionalSetUpTurns) {
            AddToDailySummary(&player,
                              "Polling is " + IntToStr(entry.pollingProgress) + "/" + IntToStr(RegionalSetUpTurns) +
                                  " in " + RegionName(region) + ".",
                              true, TSummaryTag::Progress);
        } else {
            entry.pollingProgress = 0;
            entry.pollingActive = true;
            entry.pollingSetUp = false;
            AddToDailySummary(
                &player, RegionName(region) + " polling complete! Now tracking results on a turn by turn basis ...",
                true, TSummaryTag::Achievement);
        }
    });
}

void TGameXml::ClearWatchlistAddedFlags()
{
    ForEachEntry(*this, &TOnBallot::watchlistAdded,
                 [](TPlayer&, TLeader&, TPoliticalUnit&, TOnBallot& entry) { entry.watchlistAdded = false; });
}

namespace {

enum class TDriveDay { Idle, Progressed, Completed };

/** One day of a ballot drive. */
TDriveDay AdvanceBallotDrive(TOnBallot& entry)
{
    if (!entry.ballotDrive) return TDriveDay::Idle;
    ++entry.ballotProgress;
    if (entry.ballotProgress < entry.pointsRequired) return TDriveDay::Progressed;
    entry.onBallot = true;
    entry.ballotDrive = false;
    entry.ballotProgress = 0;
    return TDriveDay::Completed;
}

}  // namespace

void TGameXml::ProgressBallotAccess()
{
    if (!root) return;
    if (primariesOn)
        for (const auto& player : players) {
            TLeader* leader = player->candidate.get();
            if (player->outOfRace || !leader || !leader->party) continue;
            for (TPoliticalUnit* leaf : root->LeafUnits()) {
                const TElectionEvent* primary = leaf->FindRace(leader->party);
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
    for (const auto& party : parties->parties) {
        for (TPoliticalUnit* leaf : root->LeafUnits()) {
            const TElectionEvent* general = leaf->FindRace(nullptr);
            TOnBallot* entry = general ? general->ballot->FindPartyEntry(*party) : nullptr;
            const TDriveDay day = entry ? AdvanceBallotDrive(*entry) : TDriveDay::Idle;
            if (day == TDriveDay::Idle) continue;
            const bool completed = day == TDriveDay::Completed;
            const std::string text = completed
                                         ? "Party is on ballot in " + RegionName(*leaf) + "!"
                                         : "Party ballot progress is " + IntToStr(entry->ballotProgress) + "/" +
                                               IntToStr(entry->pointsRequired) + " for " + RegionName(*leaf) + ".";
            for (TLeader* leader : party->candidates)
                if (leader->player)
                    AddToDailySummary(leader->player, text, true,
                                      completed ? TSummaryTag::Achievement : TSummaryTag::Progress);
        }
    }
}
