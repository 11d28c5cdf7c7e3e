/** @file TIssue and TIssuePosition: one issue or personal attribute in one place of the model, and the scale words. */
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "data/entities/codes.h"
#include "helpers/number_list.h"

class TStringList;
class TParties;
class TLeader;

/** The display word of a scale step: position words for a policy issue, strength words for an attribute. */
std::string GetIssueScaleText(int number, TIssueType type);
std::string GetIssueScaleString(int number, TIssueType type);
/** A scenario position or strength word (any case) to 1..7; -1 for any other text. */
int ParseIssueScaleWord(const std::string& text);
/** An attribute for "ATTRIBUTE" in any case, a policy issue for anything else. */
TIssueType ParseIssueType(const std::string& text);
/** "Low", "Medium", "High", "Very High" for 1..4, "Error" otherwise. */
std::string GetIssueProfileText(int level);
/** "LOW".."VERY HIGH" in any case to 1..4; -1 otherwise. */
int ParseIssueProfileWord(const std::string& text);

/**
 * An issue's id: its text, and a number that every id of the same text shares (given when the
 * text is set), so that two ids compare as numbers. Every way of setting the text sets the
 * number with it; the text is never written any other way.
 */
class TIssueId {
public:
    TIssueId() = default;
    explicit TIssueId(std::string text) { *this = std::move(text); }
    explicit TIssueId(const char* text) { *this = std::string(text); }
    TIssueId(const TIssueId&) = default;
    TIssueId& operator=(const TIssueId&) = default;
    /** The id moved from is left empty, so that its number still matches its text. */
    TIssueId(TIssueId&& other) noexcept : key_(other.key_), text_(std::move(other.text_)) { other.Clear(); }
    TIssueId& operator=(TIssueId&& other) noexcept
    {
        if (this != &other) {
            key_ = other.key_;
            text_ = std::move(other.text_);
            other.Clear();
        }
        return *this;
    }
    TIssueId& operator=(std::string text)
    {
        text_ = std::move(text);
        key_ = KeyOf(text_);
        return *this;
    }
    TIssueId& operator=(const char* text) { return *this = std::string(text); }
    TIssueId& operator=(std::string_view text) { return *this = std::string(text); }

    /** The same for every id of the same text, and for no other text (the empty text's is 0). */
    int Key() const { return key_; }
    const std::string& Text() const { return text_; }
    operator const std::string&() const { return text_; }
    operator std::string_view() const { return text_; }
    bool empty() const { return text_.empty(); }
    std::size_t size() const { return text_.size(); }
    const char* c_str() const { return text_.c_str(); }
    const char* data() const { return text_.data(); }

    friend bool operator==(const TIssueId& a, const TIssueId& b) { return a.key_ == b.key_; }
    friend bool operator==(const TIssueId& a, const std::string& b) { return a.text_ == b; }
    friend bool operator==(const TIssueId& a, std::string_view b) { return a.text_ == b; }
    friend bool operator==(const TIssueId& a, const char* b) { return a.text_ == b; }
    friend std::string operator+(const TIssueId& a, std::string_view b) { return a.text_ + std::string(b); }
    friend std::string operator+(std::string_view a, const TIssueId& b) { return std::string(a) + b.text_; }
    friend std::ostream& operator<<(std::ostream& out, const TIssueId& id) { return out << id.text_; }

    /** The number of a text: the one it was given before, or the next one. */
    static int KeyOf(const std::string& text);

private:
    void Clear()
    {
        text_.clear();
        key_ = 0;
    }

    int key_ = 0;
    std::string text_;
};

/** A named position a platform plank can take. */
class TIssuePosition {
public:
    TIssuePosition(int number, TIssueType type);
    /** Empty texts, for Load. */
    TIssuePosition() = default;

    void SetNumber(int number, TIssueType type);
    void Assign(const TIssuePosition& other);
    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i);

    std::string id;
    std::string numberText;
    int number = 0;
    std::string description;
    int fundraising = 0;
};

/**
 * An issue's position records. Every seat keeps each issue with the same records, so the copies
 * share one list; a list still held by another issue is copied before it is written.
 */
class TIssuePositions {
public:
    using TList = std::vector<std::unique_ptr<TIssuePosition>>;

    std::size_t size() const { return list_ ? list_->size() : 0; }
    bool empty() const { return size() == 0; }
    TList::const_iterator begin() const { return Read().begin(); }
    TList::const_iterator end() const { return Read().end(); }
    const TIssuePosition* operator[](std::size_t k) const { return Read()[k].get(); }
    /** Record k to be written: the list is this issue's own from now on. */
    TIssuePosition* Writable(std::size_t k)
    {
        Own();
        return (*list_)[k].get();
    }
    void clear() { list_.reset(); }
    void reserve(std::size_t n)
    {
        Own();
        list_->reserve(n);
    }
    void push_back(std::unique_ptr<TIssuePosition> record)
    {
        Own();
        list_->push_back(std::move(record));
    }
    /** Whether the two hold one list between them. */
    bool Shares(const TIssuePositions& other) const { return list_ && list_ == other.list_; }

private:
    const TList& Read() const
    {
        static const TList none;
        return list_ ? *list_ : none;
    }
    void Own();

    std::shared_ptr<TList> list_;
};

/**
 * What a seat's or region's table learns of the writes to its entries, so that a daily sweep can
 * pass by an entry, or a whole table, that nothing wrote since the sweep last read it. The sets
 * hold an entry a bit, by its place in the table.
 */
struct TEntryWrites {
    /** The change count of the latest write to any entry's momentum, effects or weight. */
    std::uint64_t lastAt = 0;
    /** Every entry written after the count `writtenSince` is in `written`. */
    std::uint64_t written = 0;
    std::uint64_t writtenSince = 0;
    /**
     * Every entry whose momentum may hold a number other than 0: a clear bit is an entry the
     * decay found 0 (of either sign) at every place, and not written since.
     */
    std::uint64_t unsettled = 0;
    /** More entries than bits: only lastAt is kept, and the sweeps read every entry. */
    bool wide = false;
    /** An entry that reported here was let go: the table's entries are to report again. */
    bool lost = false;

    static constexpr int Places = 64;
};

/**
 * Calls f for each place of a set of a table's entries below `count`, in entry order. Always
 * inline: a look ahead passes an f that only asks for memory, which the compiler would otherwise
 * take for no work and drop.
 */
template <typename F>
[[gnu::always_inline]] inline void ForEachWritten(std::uint64_t set, int count, F&& f)
{
    for (; set; set &= set - 1) {
        const int j = std::countr_zero(set);
        if (j >= count) return;
        f(j);
    }
}

/** One issue of the campaign's policy or one personal attribute, as one owner keeps it. */
class TIssue {
public:
    TIssue()
    {
        NoteMomentumChange();
        NoteEffectChange();
    }
    ~TIssue()
    {
        NoteChange();
        if (writesTo) writesTo->lost = true;
    }
    TIssue(const TIssue&) = delete;
    TIssue& operator=(const TIssue&) = delete;

    // Issues live in blocks of their own, one after another in the order they are made: a seat's
    // table, made in one go, is one run of memory that the daily sweeps read straight through.
    static void* operator new(std::size_t size);
    static void operator delete(void* at) noexcept;

    /** A candidate's attribute strength is used unchanged as the attribute's plank position. */
    static int StrengthToLevel(int strength) { return strength; }

    /** Copies all but index, locked, starting position and level progress. */
    void Assign(const TIssue& other);

    void AddPositionRecord(std::unique_ptr<TIssuePosition> record);
    int GetPositionCount() const;
    const TIssuePosition* GetPositionRecord(int index) const;
    /** The record to be written (the issue's list becomes its own). */
    TIssuePosition* GetPositionRecord(int index);
    const TIssuePosition* FindPositionRecord(const std::string& positionId) const;
    /**
     * The record of a step of the scale (a plank's position): the first whose number it is, none
     * when the issue lists no such position. Records may be fewer than the steps and in any order,
     * so a step is never looked up by its place in the list.
     */
    const TIssuePosition* FindPositionRecordByNumber(int number) const;
    bool HasPositionList() const { return hasPositions; }

    int GetMomentumCount() const { return momentum.Count; }
    double GetMomentumAt(int index) const;
    void SetMomentumAt(int index, double value);
    double GetLeaderMomentum(const TLeader* leader) const;
    void SetLeaderMomentum(const TLeader* leader, double value);
    /** A leader's momentum on an issue stays within -MomentumCap..MomentumCap. */
    static constexpr double MomentumCap = 2.0;
    /** Adds to the leader's momentum, kept within the cap both ways. */
    void AddLeaderMomentum(const TLeader* leader, double amount);
    /** Whether a momentum stands at the top of its range (a figure past it, which no step makes, does not). */
    static bool AtMomentumCap(double value) { return value == MomentumCap; }
    int SetOrAddLeaderMomentum(TLeader* leader, double value);

    int GetMomentumEffectCount() const { return weightedMomentum.Count; }
    double GetMomentumEffectAt(int index) const;
    void SetMomentumEffectAt(int index, double value);
    double GetLeaderMomentumEffect(const TLeader* leader) const;
    void SetLeaderMomentumEffect(const TLeader* leader, double value);
    int SetOrAddLeaderMomentumEffect(TLeader* leader, double value);
    /**
     * Appends a leader's momentum and effect to lists the caller knows do not hold the leader,
     * as SetOrAddLeaderMomentum and SetOrAddLeaderMomentumEffect would add them, without searching.
     */
    void AppendLeaderMomentumAndEffect(TLeader* leader, double value, double effect);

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
    /**
     * Whether the momentum list held nothing to decay (every number 0) when the decay last read
     * it, and has not changed since: the decay then passes the issue by without reading it.
     */
    bool MomentumStillSinceRead() const { return momentumStillAt == momentumChangedAt; }
    /** The decay found nothing to move in the momentum list as it is now. */
    void NoteMomentumStill() { momentumStillAt = momentumChangedAt; }
    /** The table's record that this issue's writes are to reach, as its entry at `place`; none for no table. */
    void ReportWritesTo(TEntryWrites* table, int place)
    {
        writesTo = table;
        writeBit = place >= 0 && place < TEntryWrites::Places ? std::uint64_t{1} << place : 0;
    }
    /** The same for one place of the momentum list (past the first few, the list's last change). */
    std::uint64_t MomentumChangedAt(int place) const
    {
        if (place < 0 || place >= TrackedPlaces) return momentumChangedAt;
        return std::max(momentumListChangedAt, momentumPlaceChangedAt[static_cast<std::size_t>(place)]);
    }

    // The daily sweeps over every seat read the id, weight, level progress, position and the
    // momentum of each entry, then its change counts and effects: they come first, in that order.
    TIssueId id;
    double weight = 0.0;
    double levelProgress = 50.0;
    double positionValue = 0.0;
    TNumberList<double> momentum;

private:
    std::uint64_t momentumChangedAt = 0;
    std::uint64_t momentumListChangedAt = 0;
    std::uint64_t effectChangedAt = 0;
    // The momentum change count when the decay last found the list still; 0, never a change
    // count, while it has not.
    std::uint64_t momentumStillAt = 0;
    TEntryWrites* writesTo = nullptr;
    std::uint64_t writeBit = 0;

public:
    TNumberList<double> weightedMomentum;

private:
    static constexpr int TrackedPlaces = 8;
    // Read with the effect list by the recalculation of an issue that changed: the same lines.
    std::array<std::uint64_t, TrackedPlaces> momentumPlaceChangedAt{};

public:
    std::string name;
    int index = 0;
    bool locked = false;
    bool scandalsApply = false;
    bool localIssue = false;
    TIssueType type = TIssueType::Attribute;
    TIssuePositions positions;
    bool hasPositions = false;
    int startingPosition = 0;
    int position = 0;

private:
    /** The whole momentum list changed. */
    void NoteMomentumChange()
    {
        momentumListChangedAt = momentumChangedAt = NoteChange();
        TellTable(momentumChangedAt, true);
    }
    /** The number at one place of the momentum list changed. */
    void NoteMomentumChange(int place)
    {
        if (place < 0 || place >= TrackedPlaces) return NoteMomentumChange();
        momentumPlaceChangedAt[static_cast<std::size_t>(place)] = momentumChangedAt = NoteChange();
        TellTable(momentumChangedAt, true);
    }
    void NoteEffectChange()
    {
        effectChangedAt = NoteChange();
        TellTable(effectChangedAt, false);
    }
    void TellTable(std::uint64_t at, bool momentumWritten)
    {
        if (!writesTo) return;
        writesTo->lastAt = at;
        writesTo->written |= writeBit;
        if (momentumWritten) writesTo->unsettled |= writeBit;
    }

    static std::atomic<std::uint64_t> changes;
};

/** The first issue of the list with that id (exact); none when absent. */
TIssue* FindIssueIn(const std::vector<std::unique_ptr<TIssue>>& issues, std::string_view issueId);
