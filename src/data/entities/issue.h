/** @file TIssue and TIssuePosition: one issue or personal attribute in one place of the model, and the scale words. */
#pragma once

#include <algorithm>
#include <array>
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
    TIssue()
    {
        NoteMomentumChange();
        NoteEffectChange();
    }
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
    /** Moves the count on; the count it moved to. */
    static std::uint64_t NoteChange() { return changes.fetch_add(1, std::memory_order_relaxed) + 1; }
    /**
     * The change count just after this issue's momentum list last changed, and after its weight
     * or effect list did: a value worked out from the issue at a count at or past both is still
     * good. Making, loading or copying the issue, or adding an entry, changes every place of the
     * list; a write that leaves a number as it was (the same bits) moves neither.
     */
    std::uint64_t MomentumChangedAt() const { return momentumChangedAt; }
    std::uint64_t EffectChangedAt() const { return effectChangedAt; }
    /** The same for one place of the momentum list (past the first few, the list's last change). */
    std::uint64_t MomentumChangedAt(int place) const
    {
        if (place < 0 || place >= TrackedPlaces) return momentumChangedAt;
        return std::max(momentumListChangedAt, momentumPlaceChangedAt[static_cast<std::size_t>(place)]);
    }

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
    static constexpr int TrackedPlaces = 8;

    /** The whole momentum list changed. */
    void NoteMomentumChange() { momentumListChangedAt = momentumChangedAt = NoteChange(); }
    /** The number at one place of the momentum list changed. */
    void NoteMomentumChange(int place)
    {
        if (place < 0 || place >= TrackedPlaces) return NoteMomentumChange();
        momentumPlaceChangedAt[static_cast<std::size_t>(place)] = momentumChangedAt = NoteChange();
    }
    void NoteEffectChange() { effectChangedAt = NoteChange(); }

    static std::atomic<std::uint64_t> changes;
    std::uint64_t momentumChangedAt = 0;
    std::uint64_t momentumListChangedAt = 0;
    std::uint64_t effectChangedAt = 0;
    std::array<std::uint64_t, TrackedPlaces> momentumPlaceChangedAt{};
};
