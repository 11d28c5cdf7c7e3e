/** @file A player's headquarters: command points per turn, spending and targeting. */
#pragma once

#include <optional>

#include "data/entities/codes.h"

class TGameXml;
class TPlayer;
class TStringList;

/** Holds a player's command points (CPs), the currency of campaign actions. */
class HQ {
public:
    HQ(TPlayer* owner, int leafUnits, int baseCPs, TGameXml* gameXml);
    /** An empty headquarters for Load. */
    explicit HQ(TPlayer* owner);

    /**
     * trunc(n x command strength) + leadership + base CPs + morale bonus, at least 1. The callers
     * pass the computer difficulty of a computer player and none for a person; it has no effect.
     */
    int GetCPsPerTurn(std::optional<TDifficulty> kind, double n) const;
    int GetScaledCPsPerTurn(std::optional<TDifficulty> kind, int factor, double n) const;
    /** asked when it fits; else what remains with partial use, or 0. */
    int GetAffordableCPs(int asked, bool partialAllowed) const;
    /** The flag is ignored. */
    int SpendCPs(int amount, int flag = 0);
    int RefundCPs(int amount);
    int GetRemainingCPs() const { return cpsTotal - cpsUsed; }
    /** The CPs spent beyond the turn's total, 0 within it; the leader pays for each in energy. */
    int GetOverspentCPs() const { return cpsUsed > cpsTotal ? cpsUsed - cpsTotal : 0; }
    int GetMoraleBonus() const { return moraleBonus; }
    int GetTargetingCPs() const { return targetingCPs; }
    void AddTargetingCPs(int amount) { targetingCPs += amount; }
    /** trunc(command strength + 10 x targeting CPs). */
    int GetTargetingPoints() const;
    int GetUsedTargetingPoints() const { return 0; }
    int GetFreeTargetingPoints() const { return GetTargetingPoints() - GetUsedTargetingPoints(); }

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, TPlayer* owner, TGameXml* gameXml);

    int cpsTotal = 0;
    int cpsUsed = 0;
    int baseCPs = 0;
    int targetingCPs = 0;
    int moraleBonus = 0;
    int leafUnitCount = 0;
    TPlayer* player = nullptr;
    TGameXml* game = nullptr;
};
