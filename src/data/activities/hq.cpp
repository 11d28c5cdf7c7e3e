/** @file Headquarters: command points per turn, spending, targeting and saved lines. */
#include "data/activities/hq.h"

#include "data/activities/activity_links.h"
#include "data/entities/leader.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"

namespace links = activity_links;

// Works out a player's command points per turn from the leader's attributes and keeps account of
// those spent. The per-turn figure is only returned, not stored in cpsTotal, and spending moves
// cpsUsed alone, so the remainder is the difference of the two. Player and game are not saved;
// Load takes them from its caller.
HQ::HQ(TPlayer* owner, int leafUnits, int baseCPsPerTurn, TGameXml* gameXml)
    : baseCPs(baseCPsPerTurn), leafUnitCount(leafUnits), player(owner), game(gameXml)
{
}

HQ::HQ(TPlayer* owner) : player(owner) {}

int HQ::GetCPsPerTurn(std::optional<TDifficulty> /*kind*/, double n) const
{
    const TLeader* leader = links::PlayerLeader(player);
    int cps = 0;
    if (leader) {
        // Truncated before the whole numbers are added: n 1.5 and strength 3 give 4, and with
        // leadership 2, base 5 and morale 1 the result is 12.
        cps = static_cast<int>(n * leader->command_strength);
        cps += leader->leadership;
    }
    cps += baseCPs + moraleBonus;
    return cps < 1 ? 1 : cps;
}

// The minimum of 1 applies before the factor, so factor 3 gives at least 3.
int HQ::GetScaledCPsPerTurn(std::optional<TDifficulty> kind, int factor, double n) const
{
    return factor * GetCPsPerTurn(kind, n);
}

// With 10 in total and 7 used, asking for 3 gives 3; asking for 5 gives 3 with partial use and 0
// without.
int HQ::GetAffordableCPs(int asked, bool partialAllowed) const
{
    if (cpsTotal - cpsUsed - asked >= 0) return asked;
    return partialAllowed ? cpsTotal - cpsUsed : 0;
}

// Does not check the budget; a caller that must stay within it asks GetAffordableCPs first.
int HQ::SpendCPs(int amount, int /*flag*/)
{
    cpsUsed += amount;
    return amount;
}

int HQ::RefundCPs(int amount)
{
    cpsUsed -= amount;
    return amount;
}

int HQ::GetTargetingPoints() const
{
    const TLeader* leader = links::PlayerLeader(player);
    const double strength = leader ? leader->command_strength : 0.0;
    // The sum is truncated as a whole: strength 4.7 with 2 targeting CPs gives 24.
    return static_cast<int>(strength * 1.0 + 10.0 * targetingCPs);
}

namespace {

using THQField = TSavedField<HQ>;

constexpr THQField HQFields[] = {
    THQField::Int("cpsTotal", &HQ::cpsTotal),
    THQField::Int("cpsUsed", &HQ::cpsUsed),
    THQField::Int("baseCPs", &HQ::baseCPs),
    THQField::Int("targetingCPs", &HQ::targetingCPs),
    THQField::Int("moraleBonus", &HQ::moraleBonus),
    THQField::Int("leafUnitCount", &HQ::leafUnitCount),
};

}  // namespace

void HQ::Save(TStringList& lines) const
{
    SaveFields(lines, *this, HQFields);
}

int HQ::Load(const TStringList& lines, int i, TPlayer* owner, TGameXml* gameXml)
{
    player = owner;
    game = gameXml;
    TLineCursor in(lines, i);
    LoadFields(in, *this, HQFields);
    return in.Index();
}
