/** @file Spies a player plants in rivals' headquarters. */
#pragma once

#include <memory>
#include <string>
#include <vector>

class TGameXml;
class TPlayer;
class TStringList;

/** One spy at a rival's headquarters. */
class TSpy {
public:
    /** An empty spy for Load. */
    TSpy() = default;
    TSpy(double costPerTurn, TPlayer* spyTarget);

    /** The chance rises (by 1 from 1, else by 2), then is rolled; true when the spy is in. */
    bool TryInfiltrate();

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, TGameXml* game);

    int infiltrations = 0;
    double costPerTurn = 0.0;
    TPlayer* target = nullptr;
    int chance = 1;
    bool infiltrated = false;
};

/** A player's spies, in creation order. */
class SpiesBox {
public:
    /** An empty box for Load. */
    SpiesBox() = default;
    explicit SpiesBox(int spyCostPerTurn);
    ~SpiesBox();
    SpiesBox(const SpiesBox&) = delete;
    SpiesBox& operator=(const SpiesBox&) = delete;

    static constexpr int MaxSpiesPerTarget = 3;

    int GetSpyCount() const { return static_cast<int>(spies.size()); }
    /** Null outside 0..count-1. */
    TSpy* GetSpy(int index) const;
    int CountAt(const TPlayer* target) const;
    /** Adds a spy unless three are already at the target; true when added. */
    bool AddSpy(TPlayer* target);
    void RemoveSpy(int index);
    bool HasPendingSpyAt(const TPlayer* target) const;
    int IndexOfPendingSpyAt(const TPlayer* target) const;
    bool HasPendingSpy() const;
    TSpy* LastPendingSpy() const;
    /** Rolls the spy at the index; the success text, else empty. */
    std::string ProcessSpy(int index);

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, TGameXml* game);

    int costPerTurn = 0;
    std::vector<std::unique_ptr<TSpy>> spies;
};
