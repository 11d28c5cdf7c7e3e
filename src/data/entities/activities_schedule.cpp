/** @file A day's planned activities: adding them, counting and taking back the last of each kind, and their saved lines. */
#include "data/entities/activities_schedule.h"

#include <iterator>

#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"

// Holds one candidate's planned activities in the order they were added, each record marked by a
// flag for its kind. The counting and removing methods for each kind pass a pointer to that flag
// to the shared Count, LastIndex and RemoveLast, so one loop serves them all. Taking back a policy
// speech goes its own way, because the owner's policy speeches must be updated too. Records hold
// issues, targets and units as text, looked up through the owner's game only when needed, so
// loading needs no game.
ActivityStruct* TActivities::AddActivity()
{
    entries.push_back(std::make_unique<ActivityStruct>());
    return entries.back().get();
}

ActivityStruct* TActivities::GetActivity(int index) const
{
    if (index < 0 || index >= GetCount()) return nullptr;
    return entries[static_cast<std::size_t>(index)].get();
}

int TActivities::Count(bool ActivityStruct::*flag) const
{
    int n = 0;
    for (const auto& entry : entries)
        if ((*entry).*flag) ++n;
    return n;
}

// Searches backwards, so the latest record of the kind wins; -1 means there is none. With a rally,
// a barnstorm and a rally planned, the rally flag gives 2, and RemoveLast then leaves the first
// rally and the barnstorm.
int TActivities::LastIndex(bool ActivityStruct::*flag) const
{
    for (int k = GetCount() - 1; k >= 0; --k)
        if ((*entries[static_cast<std::size_t>(k)]).*flag) return k;
    return -1;
}

void TActivities::RemoveLast(bool ActivityStruct::*flag)
{
    const int k = LastIndex(flag);
    // Only the matching record goes; records of other kinds added after it stay and move down by
    // one index.
    if (k >= 0) entries.erase(entries.begin() + k);
}

int TActivities::CountIssueKnowledge() const { return Count(&ActivityStruct::issueKnowledge); }
int TActivities::CountDebatePrep() const { return Count(&ActivityStruct::debatePrep); }
int TActivities::CountPolicySpeeches() const { return Count(&ActivityStruct::policySpeech); }
int TActivities::CountBarnstorms() const { return Count(&ActivityStruct::barnstorm); }
int TActivities::CountFundraisers() const { return Count(&ActivityStruct::fundraiser); }
int TActivities::CountRallies() const { return Count(&ActivityStruct::rally); }

void TActivities::RemoveLastIssueKnowledge() { RemoveLast(&ActivityStruct::issueKnowledge); }
void TActivities::RemoveLastDebatePrep() { RemoveLast(&ActivityStruct::debatePrep); }
void TActivities::RemoveLastBarnstorm() { RemoveLast(&ActivityStruct::barnstorm); }
void TActivities::RemoveLastFundraiser() { RemoveLast(&ActivityStruct::fundraiser); }
void TActivities::RemoveLastRally() { RemoveLast(&ActivityStruct::rally); }

// RemoveLast is not used here because the record's issue must be read before the record is erased.
void TActivities::RemoveLastPolicySpeech()
{
    const int k = LastIndex(&ActivityStruct::policySpeech);
    if (k < 0) return;
    // Without an owner, game, speech list or matching issue nothing is made available again, but
    // the record is still removed.
    if (owner && owner->game && owner->policySpeeches) {
        if (TIssue* issue = owner->game->FindIssue(entries[static_cast<std::size_t>(k)]->issue))
            owner->policySpeeches->SetAvailable(issue, true);
    }
    entries.erase(entries.begin() + k);
}

std::string TActivities::GetLastBarnstormUnitName() const
{
    const int k = LastIndex(&ActivityStruct::barnstorm);
    // The checks run left to right, so each pointer is tested before the next is reached through
    // it, and a missing link gives an empty name.
    if (k < 0 || !owner || !owner->game || !owner->game->root) return "";
    const TPoliticalUnit* unit = owner->game->root->FindUnit(entries[static_cast<std::size_t>(k)]->politicalUnit);
    return unit ? unit->description->GetDisplayName() : "";
}

// The slash is there whenever a speech exists, so a speech whose target and issue are both unknown
// gives "/", while no speech at all gives an empty text.
std::string TActivities::GetLastPolicySpeechText() const
{
    const int k = LastIndex(&ActivityStruct::policySpeech);
    if (k < 0 || !owner || !owner->game) return "";
    const ActivityStruct& entry = *entries[static_cast<std::size_t>(k)];
    // A target or issue that cannot be found leaves its part of the text empty.
    std::string noun;
    if (const TPlayer* target = owner->game->FindPlayerByLeaderName(entry.target))
        if (target->candidate && target->candidate->party) noun = target->candidate->party->nameNoun;
    const TIssue* issue = owner->game->FindIssue(entry.issue);
    return noun + "/" + (issue ? issue->name : std::string());
}

namespace {

using TActivityField = TSavedField<ActivityStruct>;

// The rows fix the order of a record's saved lines, so moving one changes how existing saves are
// read. Load takes its row count from this table, so it follows when a row is added.
constexpr TActivityField ActivityFields[] = {
    TActivityField::Flag("issueKnowledge", &ActivityStruct::issueKnowledge),
    TActivityField::Flag("debatePrep", &ActivityStruct::debatePrep),
    TActivityField::Flag("policySpeech", &ActivityStruct::policySpeech),
    TActivityField::Text("issue", &ActivityStruct::issue),
    TActivityField::Text("target", &ActivityStruct::target),
    TActivityField::Flag("barnstorm", &ActivityStruct::barnstorm),
    TActivityField::Flag("fundraiser", &ActivityStruct::fundraiser),
    TActivityField::Flag("rally", &ActivityStruct::rally),
    TActivityField::Text("politicalUnit", &ActivityStruct::politicalUnit),
};

}  // namespace

// The count comes first so that Load knows how many records follow; two activities give the count
// and then two sets of nine fields. The owner is not written and must come from the constructor.
void TActivities::Save(TStringList& lines) const
{
    TLineWriter(lines).Int(GetCount());
    for (const auto& entry : entries) SaveFields(lines, *entry, ActivityFields);
}

int TActivities::Load(const TStringList& lines, int i)
{
    TLineCursor in(lines, i);
    const int count = in.Count(static_cast<int>(std::size(ActivityFields)));
    // Loading replaces the day's plan instead of adding to it, and pointers from AddActivity or
    // GetActivity are no longer valid after this.
    entries.clear();
    for (int k = 0; k < count; ++k) {
        auto entry = std::make_unique<ActivityStruct>();
        // Every record reads through the same cursor, which moves on as fields are taken, so the
        // index returned at the end is where the caller's next data begins.
        LoadFields(in, *entry, ActivityFields);
        entries.push_back(std::move(entry));
    }
    return in.Index();
}
