/** @file Money that moves every day: background fundraising, upkeep of the regional organisation, transferred funds. */
#include <cmath>
#include <utility>
#include <vector>

#include "data/activities/hq.h"
#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/theme.h"
#include "data/game/game_xml.h"
#include "engine/money_text.h"
#include "engine/summary_tags.h"
#include "helpers/number_helpers.h"

namespace {

/** The amount with its random spread of up to a tenth; nothing below 0. */
double WithSpread(double amount)
{
    if (amount < 0.0) amount = 0.0;
    return amount + random(static_cast<int>(std::trunc(0.1 * amount)));
}

}  // namespace

double TGameXml::AddFundraisingFunds(TPlayer* player, bool book)
{
    TLeader* leader = player ? player->candidate.get() : nullptr;
    if (!leader || !leader->mayFundraise) return 0.0;
    const TPollData* latest = getLatestPublicPoll();
    const double share = latest ? latest->GetShare(leader, root.get(), vcTotal, -1) : 0.0;
    const double amount =
        WithSpread((2.0 * share + 3.0 * GetNationalSupport(player) + 1.0 * leader->fundraising_strength) *
                   settings.fundraisingCoefficient);
    if (book) {
        leader->ChangeFunds(amount, "miscellaneous");
        ReportBackgroundFundraising(player, amount);
        player->AddFundsRaised(amount);
    }
    return amount;
}

void TGameXml::AddBackgroundFundraising(bool book)
{
    for (const auto& player : players)
        if (!player->outOfRace) AddFundraisingFunds(player.get(), book);
}

void TGameXml::ReportBackgroundFundraising(TPlayer* player, double amount)
{
    AddToDailySummary(player, MoneyText(*this, amount) + " in background fundraising.", true, TSummaryTag::Progress);
}

void TGameXml::ReportUnusedCpFundraising(TPlayer* player, int amount)
{
    if (!player) return;
    TStringList& summary = player->dailySummary;
    if (!summary.Empty() && summary[summary.Count() - 1].empty()) summary.Delete(summary.Count() - 1);
    AddToDailySummary(player, MoneyText(*this, amount) + " in fundraising from unused CPs.", true,
                      TSummaryTag::Progress);
}

void TGameXml::DoUnusedCpFundraising()
{
    if (!IsLastDayOfRound()) return;
    for (const auto& player : players) {
        TLeader* leader = player->candidate.get();
        if (player->outOfRace || !leader || !leader->mayFundraise || !player->headquarters) continue;
        const int unused = player->headquarters->cpsTotal - player->headquarters->cpsUsed;
        const TPollData* latest = getLatestPublicPoll();
        const double share = latest ? latest->GetShare(leader, root.get(), vcTotal, -1) : 0.0;
        // Unused command points weigh the candidate's own strength more than background fundraising does.
        const double base = 2.0 * share + 1.0 * GetNationalSupport(player.get()) + 3.0 * leader->fundraising_strength;
        const double amount = WithSpread(base * settings.fundraisingCoefficient * unused / 3.0);
        if (amount <= 0.0) continue;
        leader->ChangeFunds(amount, "miscellaneous");
        ReportUnusedCpFundraising(player.get(), static_cast<int>(std::trunc(amount)));
        player->AddFundsRaised(amount);
    }
}

void TGameXml::ClearFundsChanges()
{
    for (const auto& player : players) player->expenses.Clear();
}

namespace {

/** Every leaf (outer) and every player in the race (inner) with its ballot entry there. */
template <typename Action>
void ForEachLeafAndPlayer(TGameXml& game, Action action)
{
    if (!game.root) return;
    // Who is in the race, and where each one's entry is, holds for the whole walk: no action
    // moves a player out of the race, settles a nomination or changes a ballot.
    const std::vector<std::vector<TOnBallot*>>& seatEntries = game.SeatEntries();
    struct TInRace {
        TPlayer* player;
        TOnBallot* const* entries;
    };
    std::vector<TInRace> inRace;
    inRace.reserve(game.players.size());
    for (std::size_t k = 0; k < game.players.size(); ++k) {
        TPlayer* player = game.players[k].get();
        if (!player->outOfRace && player->candidate) inRace.push_back({player, seatEntries[k].data()});
    }
    const std::vector<TPoliticalUnit*>& leaves = game.root->LeafUnits();
    TPoliticalUnit* const* leaf = leaves.data();
    const std::size_t count = leaves.size();
    const TInRace* const first = inRace.data();
    const TInRace* const last = first + inRace.size();
    for (std::size_t n = 0; n < count; ++n)
        for (const TInRace* each = first; each != last; ++each)
            if (TOnBallot* entry = each->entries[n]) action(*leaf[n], *each->player, *entry);
}

/**
 * Every player in the race (outer) and each of the player's ballot entries, seat by seat
 * (inner): for the upkeep that touches only the player's own funds, books and entries and draws
 * nothing, so that which player comes first does not show.
 */
template <typename Action>
void ForEachPlayerEntry(TGameXml& game, Action action)
{
    if (!game.root) return;
    const std::vector<std::vector<TOnBallot*>>& seatEntries = game.SeatEntries();
    const std::size_t count = game.root->LeafUnits().size();
    for (std::size_t k = 0; k < game.players.size(); ++k) {
        TPlayer& player = *game.players[k];
        if (player.outOfRace || !player.candidate) continue;
        TOnBallot* const* entries = seatEntries[k].data();
        for (std::size_t n = 0; n < count; ++n)
            if (TOnBallot* entry = entries[n]) action(player, *entry);
    }
}

/** Upkeep is paid only while there is money: it never runs a campaign into debt. */
void ChargeUpkeep(TLeader& leader, double amount, const char* category)
{
    if (leader.funds > 0.0 && amount != 0.0) leader.ChangeFunds(-amount, category);
}

/**
 * A step's upkeep of one category, charged seat by seat as ChargeUpkeep does, with each player's
 * expense line written once at the end: a line per charge cost more than the charge.
 */
class TUpkeepBook {
public:
    explicit TUpkeepBook(const char* category_) : category(category_) {}
    TUpkeepBook(const TUpkeepBook&) = delete;
    TUpkeepBook& operator=(const TUpkeepBook&) = delete;
    ~TUpkeepBook()
    {
        for (auto& [player, amounts] : booked) player->AddFundsChanges(category, amounts);
    }

    void Charge(TLeader& leader, double amount)
    {
        if (leader.funds > 0.0 && amount != 0.0) Pay(leader, amount);
    }

private:
    void Pay(TLeader& leader, double amount)
    {
        leader.ChangeFundsUnbooked(-amount);
        if (-amount < 0.0 && leader.player) AmountsOf(leader.player).push_back(-amount);
    }

    std::vector<double>& AmountsOf(TPlayer* player)
    {
        for (auto& [each, amounts] : booked)
            if (each == player) return amounts;
        booked.emplace_back(player, std::vector<double>());
        return booked.back().second;
    }

    const char* category;
    std::vector<std::pair<TPlayer*, std::vector<double>>> booked;
};

}  // namespace

double TGameXml::OrganisationUpkeep(int level) const { return level * settings.organisationCostPerTurn; }

double TGameXml::GroundOpsUpkeep(int level) const { return level * settings.groundCostPerTurn; }

void TGameXml::ChargeOrganizationUpkeep()
{
    TUpkeepBook book("Organizational Strength");
    ForEachPlayerEntry(*this, [this, &book](TPlayer& player, TOnBallot& entry) {
        book.Charge(*player.candidate, OrganisationUpkeep(entry.strength));
    });
}

void TGameXml::ChargeTargetingUpkeep()
{
    TUpkeepBook book("Targeted Districts");
    ForEachPlayerEntry(*this, [this, &book](TPlayer& player, TOnBallot& entry) {
        if (entry.targeted || entry.targeting) book.Charge(*player.candidate, settings.targetingCostPerTurn);
    });
}

void TGameXml::ChargeGroundOpsUpkeep()
{
    ForEachLeafAndPlayer(*this, [this](TPoliticalUnit& leaf, TPlayer& player, TOnBallot& entry) {
        ChargeUpkeep(*player.candidate, GroundOpsUpkeep(entry.groundLevel), "Ground Ops");
        const int power = entry.groundLevel * entry.strength;
        if (power == 0 || !player.themes) return;
        // An empty theme slot gives the footsoldiers nothing to campaign on that day.
        TIssue* issue = player.themes->GetRandomThemeIssue();
        if (!issue) return;
        DoPowerActivity(&leaf, power, issue, &player, player.themes->GetWhoForIssue(issue), 0.0, 0);
    });
}

void TGameXml::ApplyFundsEffects()
{
    // Without an increment the funds cannot be counted out in units.
    const double increment = settings.seatFundsTransferIncrement;
    if (increment <= 0.0) return;
    ForEachLeafAndPlayer(*this, [this, increment](TPoliticalUnit& leaf, TPlayer& player, TOnBallot& entry) {
        // The money in hand is spent; the running total of transfers stays as it is, so the
        // transfer limit cannot be topped up again by spending.
        double& funds = entry.candidateFunds;
        if (funds == 0.0 || funds < increment) return;
        const int units = static_cast<int>(std::trunc(funds / settings.seatFundsTransferIncrement));
        if (!RandomChance(units * settings.chanceCandidateUsesSeatFunds)) return;
        funds -= settings.seatFundsTransferIncrement;
        TPlayer* target = &player;
        if (random(2) == 1 && player.generalPoll) {
            // With no rival left in the region's poll, the money is spent on the candidate's own standing.
            const TLeader* rival = player.generalPoll->GetBestRival(&leaf, player.candidate.get());
            if (rival && rival->player) target = rival->player;
        }
        DoPowerActivity(&leaf, entry.GetStrength(), nullptr, &player, target, 0.0, 0);
        if (RandomChance(settings.chanceSeatFundsRaiseCandidateStrength)) {
            ++entry.strength;
            AddToDailySummary(&player,
                              "Funds caused increase in our Candidate's Strength in " + leaf.description->name + "!",
                              true, TSummaryTag::Achievement);
        }
    });
}

void TGameXml::RecoverRegionalValues()
{
    ForEachPlayerEntry(*this, [](TPlayer&, TOnBallot& entry) {
        int& potential = entry.fundraisingPotential;
        potential = potential + 5 > 100 ? 100 : potential + 5;
    });
}

void TGameXml::StartOfRoundResets()
{
    ResetRoundFundsRaised();
    AddBackgroundFundraising(true);
}

void TGameXml::ResetLeaderRoundCounters()
{
    for (const auto& player : players)
        if (player->candidate) player->candidate->fundsChangeThisRound = 0.0;
}
