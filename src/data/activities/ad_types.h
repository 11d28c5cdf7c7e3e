/** @file Advertisement kinds: their qualities, powers and broadcast costs. */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "helpers/number_list.h"

class TPoliticalUnit;
class TStringList;

/** One production quality of an ad kind ("LOW", "MED" or "HIGH"). */
struct AdQualityStruct {
    std::string name;
    int budget = 0;
    int turns_to_make = 0;
    int chance_highly_successful = 0;
};

/** A kind of advertisement a player can buy. */
class TAdType {
public:
    TAdType() = default;
    TAdType(const TAdType&) = delete;
    TAdType& operator=(const TAdType&) = delete;

    /** Appends a quality and returns its index. */
    int AddQuality(const std::string& qualityName, int budget, int turnsToMake, int chanceHighlySuccessful);
    /** The first quality whose name in upper case equals the text (the text is not converted). */
    AdQualityStruct* FindQuality(std::string_view qualityName) const;
    /** 0 "LOW", 1 "MED", 2 "HIGH"; null for any other index or a missing quality. */
    AdQualityStruct* GetQuality(int index) const;
    int QualityCount() const { return static_cast<int>(qualities.size()); }

    /** What broadcasting in the unit costs per turn: by population, the root's own price, or an override. */
    double GetCostInUnit(const TPoliticalUnit* unit) const;

    void Save(TStringList& lines) const;
    /** Reads the lines of Save into this fresh kind; cost entries find their units below root. */
    int Load(const TStringList& lines, int i, TPoliticalUnit* root);

    std::vector<std::unique_ptr<AdQualityStruct>> qualities;
    std::string id;
    std::string name;
    std::string description;
    bool universal_distribution = false;
    int base_power = 0;
    int attack_backfire_chance = 0;
    int attack_power_bonus = 0;
    int max_turns_can_run = 0;
    /** Cost overrides keyed by TPoliticalUnit. */
    TNumberList<double> broadcastCosts;
    double broadcast_cost_default = 0.0;
    double population = 0.0;
    double broadcast_cost_universal_political_unit = 0.0;
};

/** The game's ad kinds, in file order. */
class TAdTypes {
public:
    TAdTypes() = default;
    TAdTypes(const TAdTypes&) = delete;
    TAdTypes& operator=(const TAdTypes&) = delete;

    /** Takes ownership and appends. */
    void Add(std::unique_ptr<TAdType> kind);
    int Count() const { return static_cast<int>(kinds_.size()); }
    /** Null outside 0..Count-1. */
    TAdType* Get(int index) const;
    /** Exact, case-sensitive match of the id. */
    TAdType* FindById(std::string_view id) const;
    /** The kind after the given one, wrapping; the first when the given one is not listed; null when empty. */
    TAdType* GetNext(const TAdType* kind) const;
    /** The quality's chance, at most 100; 0 for no kind or no such quality. */
    int GetHighlySuccessfulChance(const TAdType* kind, int qualityIndex) const;

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, TPoliticalUnit* root);

private:
    std::vector<std::unique_ptr<TAdType>> kinds_;
};
