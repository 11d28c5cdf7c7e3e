/** @file The state of the economy, drifting toward weighted targets. */
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class TGameXml;
class TStringList;

/** A level the economy can move toward. */
struct TEconomyTarget {
    int value = 0;
    int weight = 0;
    /** 1 slow, 2 normal, 3 fast. */
    int speed = 2;
};

/** The economy's level, stepping rarely toward a target drawn by weight. */
class TEconomy {
public:
    explicit TEconomy(TGameXml* gameXml = nullptr) : game(gameXml) {}
    ~TEconomy();
    TEconomy(const TEconomy&) = delete;
    TEconomy& operator=(const TEconomy&) = delete;

    /** "slow" 1, "normal" 2, "fast" 3 in any case; any other word reads as normal. */
    static int ParseSpeed(std::string_view word);
    void AddTarget(std::unique_ptr<TEconomyTarget> target);
    int GetTargetCount() const { return targets ? static_cast<int>(targets->size()) : 0; }
    TEconomyTarget* GetTarget(int index) const;
    /** Draws the current target by weight; a target of weight 0 is never drawn. */
    void PickState();
    /** Removes the current target from the pool when the value has reached it. */
    void RemoveReachedTarget();
    void DailyStep();
    int GetCurrentTargetIndex() const;

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i);

    TGameXml* game = nullptr;
    int step = 0;
    int totalWeight = 0;
    /** Absent until the first target is added. */
    std::optional<std::vector<std::unique_ptr<TEconomyTarget>>> targets;
    TEconomyTarget* currentTarget = nullptr;
    int value = 3;
};
