/** @file Plank steps, the platform listing and theme choices. */
#include "engine/platform_work.h"

#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/theme.h"
#include "data/game/game_xml.h"
#include "helpers/number_list.h"

// Checks and applies changes to a candidate's platform and campaign themes, answering with a code
// that says why a step was refused. MovePlank and ChooseThemeSlot run their tests before they
// write, so a refusal leaves the data as it was. PlatformListing returns pointers into the unit's
// entries, which the unit goes on owning.
int LowestPlankPosition(const TIssue& /*plank*/) { return 1; }

int HighestPlankPosition(const TIssue& plank)
{
    // Attribute words run from very weak to very strong: a sixth or seventh step has no word,
    // no appeal and no place on the chart.
    return plank.type == TIssueType::Attribute ? 5 : 7;
}

TPlankMove MovePlank(const TGameXml& game, TLeader& candidate, const TIssue& entry, int delta)
{
    if (!game.currentPlayer || candidate.player != game.currentPlayer) return TPlankMove::NotOwnCandidate;
    // The entry only supplies the index; the plank that moves is the candidate's own.
    TIssue* plank = candidate.GetPlatformIssue(entry.index);
    if (!plank) return TPlankMove::NoPlank;
    if (plank->locked) return TPlankMove::Locked;
    const int next = plank->position + delta;
    if (!TPlayer::IsValidIssuePosition(next) || next < LowestPlankPosition(*plank) ||
        next > HighestPlankPosition(*plank))
        return TPlankMove::OutOfRange;
    plank->position = next;
    return TPlankMove::Moved;
}

std::vector<TIssue*> PlatformListing(const TPoliticalUnitIssues& issues, bool byProfile)
{
    TNumberList<double> keyed;
    for (const auto& entry : issues.entries) {
        if (entry->localIssue) continue;
        // Weight 3 with progress 20 gives the key 3.2, behind weight 4 with no progress.
        keyed.Add(entry->weight + 0.01 * entry->levelProgress, entry.get());
    }
    if (byProfile) keyed.Sort(TSortDirection::Descending);
    std::vector<TIssue*> listing;
    for (int i = 0; i < keyed.Count; ++i) listing.push_back(static_cast<TIssue*>(keyed.GetObject(i)));
    return listing;
}

TThemeChoice ChooseThemeSlot(Theme& theme, int slot, TIssue* issue, TPlayer* target)
{
    if (slot < 0 || slot >= Theme::SlotCount || !issue) return TThemeChoice::NoSuchSlot;
    const TIssue* held = theme.GetSlotIssue(slot);
    // The theme-wide test also finds the issue in this very slot; the exception lets the player
    // change just the target.
    if (theme.IsThemeIssue(issue->id) && !(held && held->id == issue->id)) return TThemeChoice::SameIssueTwice;
    theme.SetTheme(issue, slot);
    theme.SetSlotWho(target, slot);
    return TThemeChoice::Set;
}
