/** @file A player's themes: theme points, levels and bonuses per issue and per slot, the slots' choices and saved lines. */
#include "data/entities/theme.h"

#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/saved_keys.h"
#include "data/game/game_xml.h"
#include "helpers/number_helpers.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/sinks.h"
#include "platform/string_list.h"

namespace {

constexpr int PointsPerLevel = 4;
// Two full levels, 8 / 4 = 2, which is the last index of the bonus table the constructor fills.
constexpr int MaxPoints = 8;

// Guards the slot arrays: the accessors that take a slot number check it here before indexing.
bool ValidSlot(int slot) { return slot >= 0 && slot < Theme::SlotCount; }

int NumberOf(const TNumberList<int>& list, const void* issue)
{
    const int k = list.IndexOfObject(issue);
    return k < 0 ? 0 : list.GetNumber(k);
}

// Changes an existing entry and never adds one. It relies on the constructor having given each
// issue an entry in all four lists.
void SetNumberOf(TNumberList<int>& list, const void* issue, int value)
{
    list.SetNumber(list.IndexOfObject(issue), value);
}

}  // namespace

Theme::Theme(const std::vector<std::unique_ptr<TIssue>>& issues)
{
    // The table is filled first because the loop reads the bonus of level 0 from it.
    for (int b : {0, 1, 2}) bonusTable.AddNumber(b);
    for (const auto& issue : issues) {
        themeFlags.Add(0, issue.get());
        bonuses.Add(bonusTable.GetNumber(0), issue.get());
        points.Add(0, issue.get());
        // Comes after the points entry, which calcIssueLevel reads to work out the level.
        levels.Add(calcIssueLevel(issue.get()), issue.get());
    }
}

int Theme::Points(const TIssue* issue) const { return NumberOf(points, issue); }

int Theme::calcIssueLevel(const TIssue* issue) const
{
    // Whole-number division: 3 points are level 0, 7 are level 1 and 8 are level 2.
    const int level = Points(issue) / PointsPerLevel;
    // A level of 3 or more is reported but still returned, so callers get the number as it is.
    if (level >= 3) ReportInternalError("issue level too high", "Theme::calcIssueLevel");
    return level;
}

bool Theme::SetTheme(TIssue* issue, int slot)
{
    if (!ValidSlot(slot)) return false;
    // The old issue's flag is cleared before the new one is set, so choosing the same issue again
    // leaves it flagged.
    if (TIssue* previous = slotIssues[static_cast<std::size_t>(slot)]) SetNumberOf(themeFlags, previous, 0);
    slotIssues[static_cast<std::size_t>(slot)] = issue;
    SetNumberOf(themeFlags, issue, 1);
    return true;
}

void Theme::SetSlotWho(TPlayer* player, int slot)
{
    if (ValidSlot(slot)) slotPlayers[static_cast<std::size_t>(slot)] = player;
}

TPlayer* Theme::GetSlotWho(int slot) const
{
    return ValidSlot(slot) ? slotPlayers[static_cast<std::size_t>(slot)] : nullptr;
}

bool Theme::HasSlotIssue(int slot) const { return GetSlotIssue(slot) != nullptr; }

TIssue* Theme::GetSlotIssue(int slot) const
{
    return ValidSlot(slot) ? slotIssues[static_cast<std::size_t>(slot)] : nullptr;
}

// The index belongs to themeFlags only. Compares ids, and gives -1 when no issue has that name.
int Theme::IndexOfName(const std::string& issueName) const
{
    for (int k = 0; k < themeFlags.Count; ++k) {
        const auto* issue = static_cast<const TIssue*>(themeFlags.GetObject(k));
        if (issue && issue->id == issueName) return k;
    }
    return -1;
}

bool Theme::IsThemeIssue(const std::string& issueName) const
{
    const int k = IndexOfName(issueName);
    // An unknown name and an issue that is not a theme both give false.
    return k >= 0 && themeFlags.GetNumber(k) != 0;
}

int Theme::GetIssueBonus(const std::string& issueName) const
{
    const int k = IndexOfName(issueName);
    // Goes from the index back to the issue and looks that up in bonuses, because the lists are
    // loaded separately and need not share an order.
    return k < 0 ? 0 : NumberOf(bonuses, themeFlags.GetObject(k));
}

int Theme::GetSlotBonus(int slot) const { return NumberOf(bonuses, GetSlotIssue(slot)); }
int Theme::GetSlotLevel(int slot) const { return NumberOf(levels, GetSlotIssue(slot)); }
int Theme::GetIssueLevel(const TIssue* issue) const { return NumberOf(levels, issue); }

int Theme::GetSlotLevelProgress(int slot) const
{
    const TIssue* issue = GetSlotIssue(slot);
    // Measured against the stored level: 6 points at level 1 give 2. Points added since the last
    // UpdateLevels count at once, so 4 points still at level 0 give 4.
    return Points(issue) - PointsPerLevel * GetIssueLevel(issue);
}

int Theme::GetSlotNextLevelBonus(int slot) const
{
    const int level = GetSlotLevel(slot);
    // At level 2 there is no higher level, so the bonus of the present one is returned and the
    // table is not read past its end.
    return bonusTable.GetNumber(level >= 2 ? level : level + 1);
}

void Theme::AddThemePoint(int slot)
{
    const TIssue* issue = GetSlotIssue(slot);
    if (!issue || !IsThemeIssue(issue->id)) return;
    const int p = Points(issue);
    // The test means fewer than 8 points: 7 becomes 8, and 8 stays. This keeps the level at 2 or
    // below. Levels and bonuses do not follow until UpdateLevels runs.
    if (p * 0.25 < 2.0) SetNumberOf(points, issue, p + 1);
    static_assert(MaxPoints == 2 * PointsPerLevel);
}

// Brings levels and bonuses in line with the points, and is to be called after points have
// changed.
void Theme::UpdateLevels()
{
    for (int k = 0; k < levels.Count; ++k) {
        const auto* issue = static_cast<const TIssue*>(levels.GetObject(k));
        const int level = calcIssueLevel(issue);
        levels.SetNumber(k, level);
        // The level is the index into the bonus table, so the table needs an entry for each level
        // that can be reached.
        SetNumberOf(bonuses, issue, bonusTable.GetNumber(level));
    }
}

// Draws among the slots, not the chosen issues, so the result is null when the drawn slot is
// empty.
TIssue* Theme::GetRandomThemeIssue() const { return GetSlotIssue(random(SlotCount)); }

TPlayer* Theme::GetWhoForIssue(const TIssue* issue) const
{
    // The first slot holding the issue decides. Its player may itself be null, which is returned
    // without a report; only an issue in no slot is reported.
    for (int slot = 0; slot < SlotCount; ++slot)
        if (slotIssues[static_cast<std::size_t>(slot)] == issue) return slotPlayers[static_cast<std::size_t>(slot)];
    ReportInternalError("error message", "Theme::GetWhoForIssue");
    return nullptr;
}

namespace {

using TThemeCursor = TContextCursor<const TGameXml*>;
using TThemeField = TSavedField<Theme, TThemeCursor>;

// The slots are written whole, an empty slot or focus as "NULL"; a file's slots past the third
// are read and dropped.
constexpr TThemeField ThemeFields[] = {
    TThemeField::Part(
        "bonusTable",
        [](const Theme& t, TStringList& l) {
            TLineWriter out(l);
            out.Int(t.bonusTable.Count);
            for (int k = 0; k < t.bonusTable.Count; ++k) out.Int(t.bonusTable.GetNumber(k));
        },
        [](Theme& t, TThemeCursor& in) {
            // The constructor has already filled the table, so without this the loaded numbers
            // would be added after the old ones.
            t.bonusTable.Clear();
            const int bonusCount = in.Count();
            for (int k = 0; k < bonusCount; ++k) t.bonusTable.AddNumber(in.Int());
        }),
    TThemeField::Part(
        "slotIssues",
        [](const Theme& t, TStringList& l) {
            TLineWriter out(l);
            out.Int(Theme::SlotCount);
            for (const TIssue* issue : t.slotIssues) out.Text(issue ? issue->id : std::string(NullReference));
        },
        [](Theme& t, TThemeCursor& in) {
            // Emptied first, so a slot the file does not fill, or whose line is NULL, does not
            // keep its earlier issue.
            t.slotIssues.fill(nullptr);
            const int slotTotal = in.Count();
            for (int k = 0; k < slotTotal; ++k) {
                // Read before any test, because even a dropped line must move the cursor on, or
                // the fields after it would be read from the wrong lines.
                const std::string issueName = in.Text();
                if (k < Theme::SlotCount && in.context && issueName != NullReference)
                    t.slotIssues[static_cast<std::size_t>(k)] = in.context->FindIssue(issueName);
            }
        }),
    TThemeField::Part(
        "slotPlayers",
        [](const Theme& t, TStringList& l) {
            TLineWriter out(l);
            out.Int(Theme::SlotCount);
            for (const TPlayer* player : t.slotPlayers)
                out.Text(player && player->candidate ? player->candidate->name : std::string(NullReference));
        },
        [](Theme& t, TThemeCursor& in) {
            // As with the issues, slots the file leaves out end up without a player.
            t.slotPlayers.fill(nullptr);
            const int whos = in.Count();
            for (int k = 0; k < whos; ++k) {
                // The player is saved by the candidate's name and found again by it, so the game
                // must already hold its players when this runs.
                const std::string leaderName = in.Text();
                if (k < Theme::SlotCount && in.context && leaderName != NullReference)
                    t.slotPlayers[static_cast<std::size_t>(k)] = in.context->FindPlayerByLeaderName(leaderName);
            }
        }),
    TThemeField::KeyedList<&Theme::themeFlags, saved_keys::TGameIssueId>("themeFlags"),
    TThemeField::KeyedList<&Theme::bonuses, saved_keys::TGameIssueId>("bonuses"),
    TThemeField::KeyedList<&Theme::points, saved_keys::TGameIssueId>("points"),
    TThemeField::KeyedList<&Theme::levels, saved_keys::TGameIssueId>("levels"),
};

}  // namespace

void Theme::Save(TStringList& lines) const { SaveFields(lines, *this, ThemeFields); }

// The game serves to turn the saved names back into issues and players; with a null game the slots
// stay empty. Returns the cursor's index, so the caller can read on from there.
int Theme::Load(const TStringList& lines, int i, TGameXml* game)
{
    TThemeCursor in(lines, i, game);
    LoadFields(in, *this, ThemeFields);
    return in.Index();
}
