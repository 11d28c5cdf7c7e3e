/** @file TIssue and TIssuePosition: one issue or personal attribute in one place of the model, and the scale words. */
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "helpers/number_list.h"

class TStringList;
class TParties;
class TLeader;

/** The display word of a scale step: position words when isPosition is non-zero, strength words otherwise. */
std::string GetIssueScaleText(int number, int isPosition);
std::string GetIssueScaleString(int number, int isPosition);
/** A scenario position or strength word (any case) to 1..7; -1 for any other text. */
int ParseIssueScaleWord(const std::string& text);
/** 0 for "ATTRIBUTE" in any case, 1 (policy) for anything else. */
int ParseIssueType(const std::string& text);
/** "Low", "Medium", "High", "Very High" for 1..4, "Error" otherwise. */
std::string GetIssueProfileText(int level);
/** "LOW".."VERY HIGH" in any case to 1..4; -1 otherwise. */
int ParseIssueProfileWord(const std::string& text);

/** A named position a platform plank can take. */
class TIssuePosition {
public:
    TIssuePosition(int number, int isPosition);
    /** Empty texts, for Load. */
    TIssuePosition() = default;

    void SetNumber(int number, int isPosition);
    void Assign(const TIssuePosition& other);
    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i);

    std::string id;
    std::string numberText;
    int number = 0;
    std::string description;
    int fundraising = 0;
};

/** One issue of the campaign (type 1, policy) or personal attribute (type 0), as one owner keeps it. */
class TIssue {
public:
    TIssue() { NoteChange(); }
    ~TIssue() { NoteChange(); }
    TIssue(const TIssue&) = delete;
    TIssue& operator=(const TIssue&) = delete;

    /** A candidate's attribute strength is used unchanged as the attribute's plank position. */
    static int StrengthToLevel(int strength) { return strength; }

    /** Copies all but index, locked, starting position and level progress. */
    void Assign(const TIssue& other);

    void AddPositionRecord(std::unique_ptr<TIssuePosition> record);
    int GetPositionCount() const;
    TIssuePosition* GetPositionRecord(int index) const;
    TIssuePosition* FindPositionRecord(const std::string& positionId) const;
    bool HasPositionList() const { return hasPositions; }

    int GetMomentumCount() const { return momentum.Count; }
    double GetMomentumAt(int index) const;
    void SetMomentumAt(int index, double value);
    double GetLeaderMomentum(const TLeader* leader) const;
    void SetLeaderMomentum(const TLeader* leader, double value);
    int SetOrAddLeaderMomentum(TLeader* leader, double value);

    int GetMomentumEffectCount() const { return weightedMomentum.Count; }
    double GetMomentumEffectAt(int index) const;
    void SetMomentumEffectAt(int index, double value);
    double GetLeaderMomentumEffect(const TLeader* leader) const;
    void SetLeaderMomentumEffect(const TLeader* leader, double value);
    int SetOrAddLeaderMomentumEffect(TLeader* leader, double value);

    /** Writes go through here so that the change count moves. */
    void SetWeight(double value);

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, const TParties* parties);

    /**
     * Moves on whenever any issue's momentum, effect or weight is written, or an issue is made,
     * loaded or dropped: values worked out from them are good while it stays where it was.
     */
    static std::uint64_t ChangeCount() { return changes.load(std::memory_order_relaxed); }
    static void NoteChange() { changes.fetch_add(1, std::memory_order_relaxed); }

    std::string id;
    std::string name;
    int index = 0;
    double positionValue = 0.0;
    bool locked = false;
    bool scandalsApply = false;
    bool localIssue = false;
    int type = 0;
    std::vector<std::unique_ptr<TIssuePosition>> positions;
    bool hasPositions = false;
    int startingPosition = 0;
    int position = 0;
    TNumberList<double> momentum;
    TNumberList<double> weightedMomentum;
    double weight = 0.0;
    double levelProgress = 50.0;

private:
    static std::atomic<std::uint64_t> changes;
};
