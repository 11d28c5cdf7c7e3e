/** @file Issues and their positions: the blocks issues live in, momentum and its effects by player, the change count, saved lines. */
#include "data/entities/issue.h"

#include <array>
#include <bit>
#include <algorithm>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/saved_keys.h"
#include "helpers/number_helpers.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "helpers/slot_blocks.h"
#include "data/entities/field_ranges.h"
#include "platform/string_list.h"
#include "platform/text.h"

namespace {

// Indexed by the scale number less one, so 4 reads "Center". The order has to match
// PositionScenario, whose place plus one is the number the parser gives.
const std::array<const char*, 7> PositionDisplay = {"Far-Left", "Left", "Center-Left", "Center",
                                                    "Center-Right", "Right", "Far-Right"};
const std::array<const char*, 7> PositionScenario = {"FAR-LEFT", "LEFT", "CENTER-LEFT", "CENTER",
                                                     "CENTER-RIGHT", "RIGHT", "FAR-RIGHT"};
// The display words run one step behind the scenario words: "EXTREMELY WEAK" shows as "Very Weak".
const std::array<const char*, 7> StrengthDisplay = {"Very Weak", "Weak", "Normal", "Strong",
                                                    "Very Strong", "Unknown", "Unknown"};
const std::array<const char*, 7> StrengthScenario = {"EXTREMELY WEAK", "VERY WEAK", "WEAK", "NORMAL",
                                                     "STRONG", "VERY STRONG", "EXTREMELY STRONG"};
const std::array<const char*, 4> WeightDisplay = {"Low", "Medium", "High", "Very High"};
const std::array<const char*, 4> WeightScenario = {"LOW", "MEDIUM", "HIGH", "VERY HIGH"};

}  // namespace

std::string GetIssueScaleText(int number, TIssueType type)
{
    // The check must come before the subtraction: 0 less one, cast to an unsigned index, would
    // read far outside the tables.
    if (number < 1 || number > 7) return "Unknown";
    return type == TIssueType::Policy ? PositionDisplay[static_cast<std::size_t>(number - 1)]
                                      : StrengthDisplay[static_cast<std::size_t>(number - 1)];
}

std::string GetIssueScaleString(int number, TIssueType type) { return GetIssueScaleText(number, type); }

// Searches both word tables in one pass. No word stands in both, so the type is not needed:
// "CENTER-RIGHT" is found at k = 4 and gives 5, "NORMAL" at k = 3 gives 4.
int ParseIssueScaleWord(const std::string& text)
{
    const std::string word = UpperCase(text);
    for (std::size_t k = 0; k < 7; ++k) {
        if (word == PositionScenario[k] || word == StrengthScenario[k]) return static_cast<int>(k) + 1;
    }
    return -1;
}

TIssueType ParseIssueType(const std::string& text)
{
    return UpperCase(text) == "ATTRIBUTE" ? TIssueType::Attribute : TIssueType::Policy;
}

std::string GetIssueProfileText(int level)
{
    // A stored weight may be 0 (see IssueWeightRange), but 0 has no word and ends here with the
    // other numbers outside the table.
    if (level < 1 || level > 4) return "Error";
    return WeightDisplay[static_cast<std::size_t>(level - 1)];
}

int ParseIssueProfileWord(const std::string& text)
{
    const std::string word = UpperCase(text);
    for (std::size_t k = 0; k < 4; ++k)
        if (word == WeightScenario[k]) return static_cast<int>(k) + 1;
    return -1;
}

int TIssueId::KeyOf(const std::string& text)
{
    // Matches the key of a default-made or cleared id, so empty ids compare equal however they
    // became empty. It also keeps 0 out of the table.
    if (text.empty()) return 0;
    // Ids are few (an issue list's worth, and whatever a saved game brings): the table only grows.
    static std::mutex guard;
    // The numbers follow the order in which texts first turn up in this run, so they mean nothing
    // in another run. That is why an issue saves its id's text and not its key.
    static std::unordered_map<std::string, int> keys;
    // Held over both the size read and the insertion; otherwise two threads with new texts could
    // give them the same number.
    const std::lock_guard lock(guard);
    // The size is read before the insertion, so the first text gets 1 and the second 2. For a text
    // already in the table try_emplace changes nothing and the old number is returned.
    const auto [it, added] = keys.try_emplace(text, static_cast<int>(keys.size()) + 1);
    return it->second;
}

TIssuePosition::TIssuePosition(int number_, TIssueType type) { SetNumber(number_, type); }

// Sets the number and its word together; writing `number` alone would leave `numberText` showing
// the old step.
void TIssuePosition::SetNumber(int number_, TIssueType type)
{
    number = number_;
    numberText = GetIssueScaleText(number_, type);
}

// Copies field by field, and TIssuePositions::Own relies on it to duplicate records: a field added
// to the class but not here would be lost when a shared list is split.
void TIssuePosition::Assign(const TIssuePosition& other)
{
    id = other.id;
    numberText = other.numberText;
    number = other.number;
    description = other.description;
    fundraising = other.fundraising;
}

namespace {

using TIssuePositionField = TSavedField<TIssuePosition>;

// The order here is the order of the saved lines. The word is saved beside the number and read
// back as it was, not worked out again. TIssue's loader counts five lines to a record, so a change
// in the number of fields must be made there too.
constexpr TIssuePositionField PositionFields[] = {
    TIssuePositionField::Text("id", &TIssuePosition::id),
    TIssuePositionField::Text("numberText", &TIssuePosition::numberText),
    TIssuePositionField::Text("description", &TIssuePosition::description),
    TIssuePositionField::Int("number", &TIssuePosition::number),
    TIssuePositionField::Int("fundraising", &TIssuePosition::fundraising),
};

}  // namespace

void TIssuePosition::Save(TStringList& lines) const
{
    SaveFields(lines, *this, PositionFields);
}

int TIssuePosition::Load(const TStringList& lines, int i)
{
    TLineCursor in(lines, i);
    LoadFields(in, *this, PositionFields);
    // The index after the record's last line, from which the issue's loader reads the next record.
    return in.Index();
}

// Makes the list safe to write: creates it when there is none, keeps it when this is its sole
// holder, and otherwise replaces it with a deep copy.
void TIssuePositions::Own()
{
    if (!list_) {
        list_ = std::make_shared<TList>();
        return;
    }
    if (list_.use_count() == 1) return;
    auto copy = std::make_shared<TList>();
    copy->reserve(list_->size());
    // The records are held by unique_ptr, so the list cannot be copied whole; each record is made
    // anew. Pointers taken earlier still lead to the old records, not to this issue's new ones.
    for (const auto& record : *list_) {
        auto own = std::make_unique<TIssuePosition>();
        own->Assign(*record);
        copy->push_back(std::move(own));
    }
    // Gives up this holder's share of the old list, which stays unchanged for the other issues.
    list_ = std::move(copy);
}

// NoteChange returns the value after its step, so the first change is 1 and 0 stays free to mean
// "never" in the counts kept by each issue.
std::atomic<std::uint64_t> TIssue::changes{0};

namespace {

// Each issue on whole cache lines: a sweep that reads an issue's first lines reads no other's.
auto& IssueBlocks() { return SlotBlocksOf<TIssue, (sizeof(TIssue) + 63) / 64 * 64>(); }

}  // namespace

// Slots are the object's size rounded up to whole 64-byte lines: an object of 100 bytes would take
// 128.
void* TIssue::operator new(std::size_t size) { return IssueBlocks().Take(size); }

// Returns the slot to the blocks it was taken from, so this has to stay paired with the operator
// new above.
void TIssue::operator delete(void* at) noexcept { IssueBlocks().Give(at); }

namespace {

/**
 * A write of the very bits a number holds changes nothing (-0 over 0 is a change). Such a write
 * still moves the change count, as every write does, but not the issue's own counts.
 */
bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

/** Sets entry k when it holds other bits; whether it did. */
bool SetIfChanged(TNumberList<double>& list, int k, double value)
{
    // A search that misses gives k = -1, which stops here: the setters built on this ignore a
    // leader who is not in the list.
    if (k < 0 || k >= list.Count || SameBits(list.GetNumber(k), value)) return false;
    list.SetNumber(k, value);
    return true;
}

}  // namespace

void TIssue::SetWeight(double value)
{
    // With the same bits just the shared count moves: effectChangedAt stays, the table is not
    // told, and values worked out from this issue remain good.
    if (SameBits(weight, value)) {
        NoteChange();
        return;
    }
    weight = value;
    // The weight has no count of its own; it shares the effect list's, since results worked out
    // from either go stale together.
    NoteEffectChange();
}

void TIssue::Assign(const TIssue& other)
{
    // Without this, copying an issue onto itself would drop its own position list in the clear
    // below.
    if (&other == this) return;
    // Both counts move without comparing old and new numbers, so a copy counts as a change even
    // when it brings equal values. The table link is not copied: this issue goes on reporting to
    // its own table.
    NoteMomentumChange();
    NoteEffectChange();
    positions.clear();
    hasPositions = false;
    id = other.id;
    name = other.name;
    type = other.type;
    scandalsApply = other.scandalsApply;
    localIssue = other.localIssue;
    // The records are never written once listed, so the copy shares them.
    positions = other.positions;
    // Worked out from the records, not copied: a source whose list is present but empty gives a
    // copy without a list, which is saved as "NULL" and not as a count of 0.
    hasPositions = !positions.empty();
    positionValue = other.positionValue;
    position = other.position;
    weight = other.weight;
    momentum.Assign(other.momentum);
    weightedMomentum.Assign(other.weightedMomentum);
}

// Takes over the record. If the list is shared, the append first splits it off, so the other
// issues do not gain the record.
void TIssue::AddPositionRecord(std::unique_ptr<TIssuePosition> record)
{
    hasPositions = true;
    positions.push_back(std::move(record));
}

int TIssue::GetPositionCount() const { return static_cast<int>(positions.size()); }

const TIssuePosition* TIssue::GetPositionRecord(int index_) const
{
    if (index_ < 0 || index_ >= GetPositionCount()) return nullptr;
    return positions[static_cast<std::size_t>(index_)];
}

// Overload resolution picks this one on any non-const issue, even for a mere read, and it then
// copies a shared list. Read through a const reference to keep the sharing.
TIssuePosition* TIssue::GetPositionRecord(int index_)
{
    if (index_ < 0 || index_ >= GetPositionCount()) return nullptr;
    return positions.Writable(static_cast<std::size_t>(index_));
}

// Scans in list order, so the first of two records with the same id wins. The record found may be
// shared with other issues, hence const.
const TIssuePosition* TIssue::FindPositionRecord(const std::string& positionId) const
{
    for (const auto& record : positions)
        if (record->id == positionId) return record.get();
    return nullptr;
}

const TIssuePosition* TIssue::FindPositionRecordByNumber(int number) const
{
    for (const auto& record : positions)
        if (record->number == number) return record.get();
    return nullptr;
}

double TIssue::GetMomentumAt(int i) const { return i < 0 || i >= momentum.Count ? 0.0 : momentum.GetNumber(i); }
void TIssue::SetMomentumAt(int i, double value)
{
    // A change at places 0 to 7 is noted for that place alone; at place 9, say, it counts as a
    // change of the whole list.
    if (SetIfChanged(momentum, i, value)) NoteMomentumChange(i);
    else NoteChange();
}

double TIssue::GetLeaderMomentum(const TLeader* leader) const
{
    const int k = momentum.IndexOfObject(leader);
    return k < 0 ? 0.0 : momentum.GetNumber(k);
}

void TIssue::SetLeaderMomentum(const TLeader* leader, double value)
{
    const int k = momentum.IndexOfObject(leader);
    // For a leader who is not listed k is -1: nothing is stored and just the shared count moves.
    // SetOrAddLeaderMomentum is the one that adds.
    if (SetIfChanged(momentum, k, value)) NoteMomentumChange(k);
    else NoteChange();
}

void TIssue::AddLeaderMomentum(const TLeader* leader, double amount)
{
    // One search for the read and the write: nothing between them moves the leader's place.
    const int k = momentum.IndexOfObject(leader);
    // With the cap at 2.0, 1.8 plus 0.5 gives 2.0, and -1.9 less 0.3 gives -2.0. A further gain at
    // 2.0 yields the same bits, so the issue's own counts stay put. For an unlisted leader the sum
    // starts from 0 but is then dropped.
    const double value = AddAndClamp(k < 0 ? 0.0 : momentum.GetNumber(k), amount, -MomentumCap, MomentumCap);
    if (SetIfChanged(momentum, k, value)) NoteMomentumChange(k);
    else NoteChange();
}

int TIssue::SetOrAddLeaderMomentum(TLeader* leader, double value)
{
    const int k = momentum.IndexOfObject(leader);
    if (k >= 0) {
        if (SetIfChanged(momentum, k, value)) NoteMomentumChange(k);
        else NoteChange();
        return k;
    }
    // Noted without a place, so values kept for any place of the list count as stale once an entry
    // is added.
    NoteMomentumChange();
    return momentum.Add(value, leader);
}

double TIssue::GetMomentumEffectAt(int i) const
{
    return i < 0 || i >= weightedMomentum.Count ? 0.0 : weightedMomentum.GetNumber(i);
}
void TIssue::SetMomentumEffectAt(int i, double value)
{
    // Effects have no counts by place, unlike momentum: one changed number marks the whole effect
    // list as changed.
    if (SetIfChanged(weightedMomentum, i, value)) NoteEffectChange();
    else NoteChange();
}

double TIssue::GetLeaderMomentumEffect(const TLeader* leader) const
{
    const int k = weightedMomentum.IndexOfObject(leader);
    return k < 0 ? 0.0 : weightedMomentum.GetNumber(k);
}

void TIssue::SetLeaderMomentumEffect(const TLeader* leader, double value)
{
    if (SetIfChanged(weightedMomentum, weightedMomentum.IndexOfObject(leader), value)) NoteEffectChange();
    else NoteChange();
}

int TIssue::SetOrAddLeaderMomentumEffect(TLeader* leader, double value)
{
    const int k = weightedMomentum.IndexOfObject(leader);
    if (k >= 0) {
        if (SetIfChanged(weightedMomentum, k, value)) NoteEffectChange();
        else NoteChange();
        return k;
    }
    NoteEffectChange();
    return weightedMomentum.Add(value, leader);
}

// Adds to both lists in one call, so a leader new to both gets an entry in each. Nothing is
// searched, so a leader already present would be listed twice.
void TIssue::AppendLeaderMomentumAndEffect(TLeader* leader, double value, double effect)
{
    NoteMomentumChange();
    momentum.Add(value, leader);
    NoteEffectChange();
    weightedMomentum.Add(effect, leader);
}

namespace {

using TIssueCursor = TContextCursor<const TParties*>;
using TIssueField = TSavedField<TIssue, TIssueCursor>;

// One table drives both Save and Load, which keeps the two in step. Its order is the order of the
// lines, so moving, adding or removing a field changes the saved format.
constexpr TIssueField IssueFields[] = {
    TIssueField::Part(
        "id", [](const TIssue& issue, TStringList& l) { TLineWriter(l).Text(issue.id.Text()); },
        [](TIssue& issue, TIssueCursor& in) { issue.id = in.Text(); }),
    TIssueField::Text("name", &TIssue::name),
    TIssueField::Int("index", &TIssue::index),
    TIssueField::Float("positionValue", &TIssue::positionValue, FigureRange),
    TIssueField::Flag("locked", &TIssue::locked),
    TIssueField::Flag("scandalsApply", &TIssue::scandalsApply),
    TIssueField::Flag("localIssue", &TIssue::localIssue),
    TIssueField::Code<&TIssue::type>("type"),
    // The position records, or "NULL" for an issue without a list.
    TIssueField::Part(
        "positions",
        [](const TIssue& issue, TStringList& l) {
            TLineWriter out(l);
            // Keeps "no list" apart from "a list with no records", which is written as a count of
            // 0.
            if (!issue.hasPositions) {
                out.Text(NullReference);
                return;
            }
            out.Int(issue.GetPositionCount());
            for (const auto& record : issue.positions) record->Save(l);
        },
        [](TIssue& issue, TIssueCursor& in) {
            // Load may run on an issue that already has records; they are dropped first so that
            // the read ones do not pile up behind them.
            issue.positions.clear();
            issue.hasPositions = false;
            if (in.TakeNull()) return;
            // The 5 is the number of lines one record takes, one for each entry of PositionFields.
            const int count = in.Count(5);
            issue.hasPositions = true;
            for (int k = 0; k < count; ++k) {
                auto record = std::make_unique<TIssuePosition>();
                // Hands the current line to the record's loader and moves the cursor to the index
                // it returns, ready for the next record.
                in.Nested([&](const TStringList& l, int at) { return record->Load(l, at); });
                issue.positions.push_back(std::move(record));
            }
        }),
    TIssueField::Int("startingPosition", &TIssue::startingPosition, IssuePositionRange),
    TIssueField::Int("position", &TIssue::position, IssuePositionRange),
    TIssueField::KeyedList<&TIssue::momentum, saved_keys::TCandidateName>("momentum", FigureRange),
    TIssueField::KeyedList<&TIssue::weightedMomentum, saved_keys::TCandidateName>("weightedMomentum", FigureRange),
    TIssueField::Float("weight", &TIssue::weight, IssueWeightRange),
    TIssueField::Float("levelProgress", &TIssue::levelProgress, FigureRange),
};

}  // namespace

void TIssue::Save(TStringList& lines) const { SaveFields(lines, *this, IssueFields); }

int TIssue::Load(const TStringList& lines, int i, const TParties* parties)
{
    // Noted before reading, so the old values already count as stale if a damaged line breaks off
    // the load halfway.
    NoteMomentumChange();
    NoteEffectChange();
    TIssueCursor in(lines, i, parties);
    LoadFields(in, *this, IssueFields);
    return in.Index();
}

// Compares texts, not keys: turning the searched text into a key would take the lock and add
// unknown texts to the table for good. The list keeps ownership of the issue returned.
TIssue* FindIssueIn(const std::vector<std::unique_ptr<TIssue>>& issues, std::string_view issueId)
{
    for (const auto& issue : issues)
        if (issue->id == issueId) return issue.get();
    return nullptr;
}
