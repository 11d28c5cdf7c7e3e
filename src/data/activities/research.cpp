/** @file Research projects, breakthroughs, the daily roll, unit coverage and released scandals. */
#include "data/activities/research.h"

#include "data/activities/activity_links.h"
#include "helpers/number_helpers.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/sinks.h"
#include "platform/string_list.h"

namespace links = activity_links;

namespace {

/** A found insight into the named issue that a query about the unit counts. */
bool IsFoundInsightOn(const TBreakthrough& project, std::string_view issueName, const TPoliticalUnit* unit)
{
    // The issue is matched by key here, not by pointer as in CountUnusedBreakthroughs.
    // CountInsightsForIssue and both marking methods share this test, so they agree on which
    // insights belong to an issue.
    return project.status == TResearchStatus::Found && !project.IsScandal() &&
           links::IssueHasKey(project.issue, issueName) && TResearch::CoversUnit(project, unit);
}

}  // namespace

// status is left at its default, BeingResearched. useState has to be set because its default is
// Used, which would keep the find out of CountUnusedBreakthroughs.
TBreakthrough::TBreakthrough(TIssue* projectIssue, TPlayer* projectTarget, TResearchKind projectKind,
                             TPoliticalUnit* projectUnit)
    : kind(projectKind),
      chance(1),
      issue(projectIssue),
      target(projectKind == TResearchKind::Scandal ? projectTarget : nullptr),
      unit(projectUnit),
      useState(TResearchUse::Available)
{
}

void TBreakthrough::AddChance(int delta)
{
    // Clamping comes after the sum, so 98 + 5 ends at 100 and 2 - 5 at 0, and the result can go to
    // RandomChance as it stands.
    chance += delta;
    if (chance > 100) chance = 100;
    if (chance < 0) chance = 0;
}

void TBreakthrough::SetFound()
{
    status = TResearchStatus::Found;
    if (!IsScandal()) return;
    // Two separate rolls, the second overriding the first: High comes to 5%, and Medium to 25% of
    // the other 95%, which is 23.75%.
    damage = RandomChance(25.0) ? 1 : random(0);
    if (RandomChance(5.0)) damage = 2;
}

namespace {

using TResearchCursor = TContextCursor<const TGameXml*>;
using TBreakthroughField = TSavedField<TBreakthrough, TResearchCursor>;
using TScandalField = TSavedField<TScandal, TResearchCursor>;

// The order is the file format. TResearch::Load passes the number of entries, 9, to Count, so a
// new entry has to change it there too. Issue, target and unit are saved as references and looked
// up through the game, which must already hold them when Load runs.
constexpr TBreakthroughField BreakthroughFields[] = {
    TBreakthroughField::Code<&TBreakthrough::kind>("kind"),
    TBreakthroughField::Code<&TBreakthrough::status>("status"),
    TBreakthroughField::Int("initialChance", &TBreakthrough::initialChance),
    TBreakthroughField::Int("chance", &TBreakthrough::chance),
    TBreakthroughField::Int("damage", &TBreakthrough::damage),
    TBreakthroughField::Ref<&TBreakthrough::issue, links::TIssueById>("issue"),
    TBreakthroughField::Ref<&TBreakthrough::target, links::TPlayerByName>("target"),
    TBreakthroughField::Ref<&TBreakthrough::unit, links::TUnitByName>("unit"),
    TBreakthroughField::Code<&TBreakthrough::useState>("useState"),
};

constexpr TScandalField ScandalFields[] = {
    TScandalField::Ref<&TScandal::unit, links::TUnitByName>("unit"),
    TScandalField::Int("power", &TScandal::power),
    TScandalField::Ref<&TScandal::issue, links::TIssueById>("issue"),
    TScandalField::Ref<&TScandal::target, links::TPlayerByName>("target"),
    TScandalField::Flag("national", &TScandal::national),
    TScandalField::Int("daysDeclining", &TScandal::daysDeclining),
};

}  // namespace

void TBreakthrough::Save(TStringList& lines) const { SaveFields(lines, *this, BreakthroughFields); }

int TBreakthrough::Load(const TStringList& lines, int i, TGameXml* game)
{
    TResearchCursor in(lines, i, game);
    LoadFields(in, *this, BreakthroughFields);
    return in.Index();
}

TResearch::~TResearch() = default;

TBreakthrough* TResearch::GetProject(int index) const
{
    if (index < 0 || index >= GetProjectCount()) return nullptr;
    return projects[static_cast<std::size_t>(index)].get();
}

TBreakthrough* TResearch::StartProject(TIssue* issue, TPlayer* target, TResearchKind kind, TPoliticalUnit* unit)
{
    // The book owns the project. Each one is held by its own pointer, so the returned address
    // stays valid while the list grows, until the project is deleted or Load replaces the book.
    projects.push_back(std::make_unique<TBreakthrough>(issue, target, kind, unit));
    // This value belongs to the whole book, so it is reset even when other projects are still
    // being researched.
    cpsPerDay = 1;
    return projects.back().get();
}

TBreakthrough* TResearch::AddFoundBreakthrough(TIssue* issue, TPlayer* target, TResearchKind kind,
                                               TPoliticalUnit* unit)
{
    auto project = std::make_unique<TBreakthrough>(issue, target, kind, unit);
    // Research is skipped, but a scandal still gets its damage roll. cpsPerDay is left alone,
    // unlike in StartProject.
    project->SetFound();
    projects.push_back(std::move(project));
    return projects.back().get();
}

// For insights, coverage runs upward and sideways but not downward. Take counties A and B in a
// state that lies in a nation: an insight in A counts for A, for the state and for B, while one in
// the state does not count for A. A scandal counts for its own unit alone. A null unit asks about
// the whole book.
bool TResearch::CoversUnit(const TBreakthrough& project, const TPoliticalUnit* unit)
{
    if (!unit) return true;
    if (project.unit == unit) return true;
    if (project.IsScandal()) return false;
    const TPoliticalUnit* projectParent = links::UnitParent(project.unit);
    if (project.unit && projectParent == unit) return true;
    const TPoliticalUnit* unitParent = links::UnitParent(unit);
    // Siblings share insights only if their parent has a parent itself. Without this test two
    // states directly under the nation would share theirs as well.
    if (!unitParent || !links::UnitParent(unitParent)) return false;
    return project.unit && projectParent == unitParent;
}

bool TResearch::IsResearching(const TPoliticalUnit* unit) const
{
    // The same test as in findBreakthroughBeingResearched, so a true answer means that call finds
    // a project and reports no error.
    for (const auto& project : projects)
        if (project->status == TResearchStatus::BeingResearched && CoversUnit(*project, unit)) return true;
    return false;
}

TBreakthrough* TResearch::findBreakthroughBeingResearched(const TPoliticalUnit* unit) const
{
    for (const auto& project : projects)
        if (project->status == TResearchStatus::BeingResearched && CoversUnit(*project, unit)) return project.get();
    // Having no project is treated as a caller's mistake, so ask IsResearching first where it can
    // happen normally.
    ReportInternalError("error in TResearch::findBreakthroughBeingResearched", "error");
    return nullptr;
}

TIssue* TResearch::GetProjectIssue(const TPoliticalUnit* unit) const
{
    const TBreakthrough* project = findBreakthroughBeingResearched(unit);
    return project ? project->issue : nullptr;
}

TPlayer* TResearch::GetProjectTarget(const TPoliticalUnit* unit) const
{
    // Null can mean no project at all or an insight, whose target the constructor drops.
    const TBreakthrough* project = findBreakthroughBeingResearched(unit);
    return project ? project->target : nullptr;
}

int TResearch::GetProjectChance(const TPoliticalUnit* unit) const
{
    const TBreakthrough* project = findBreakthroughBeingResearched(unit);
    return project ? project->chance : 0;
}

void TResearch::StopProject(const TPoliticalUnit* unit)
{
    // Only the first covering project is stopped, and for an insight that may be one in a sibling
    // unit. It stays in the book, so the indexes of the others do not move.
    if (TBreakthrough* project = findBreakthroughBeingResearched(unit)) project->status = TResearchStatus::Stopped;
}

// Issue and target must be the same pointers as the project's, null included. Insights made by the
// constructor carry no target, so counting them takes a null target. A null in the project is no
// wildcard here, as it is in IndexOfUsableBreakthrough.
int TResearch::CountUnusedBreakthroughs(const TIssue* issue, const TPlayer* target, const TPoliticalUnit* unit) const
{
    int count = 0;
    for (const auto& project : projects)
        if (project->status == TResearchStatus::Found && project->useState == TResearchUse::Available &&
            project->issue == issue && project->target == target && CoversUnit(*project, unit))
            ++count;
    return count;
}

int TResearch::CountInsights(const TPoliticalUnit* unit) const
{
    int count = 0;
    for (const auto& project : projects)
        if (project->status == TResearchStatus::Found && !project->IsScandal() && CoversUnit(*project, unit)) ++count;
    return count;
}

int TResearch::CountInsightsForIssue(std::string_view issueName, const TPoliticalUnit* unit) const
{
    int count = 0;
    for (const auto& project : projects)
        if (IsFoundInsightOn(*project, issueName, unit)) ++count;
    return count;
}

int TResearch::CountInsightsInProgress(const TPoliticalUnit* unit) const
{
    int count = 0;
    for (const auto& project : projects)
        if (project->status == TResearchStatus::BeingResearched && !project->IsScandal() && CoversUnit(*project, unit))
            ++count;
    return count;
}

int TResearch::CountScandals(const TPoliticalUnit* unit) const
{
    int count = 0;
    for (const auto& project : projects)
        if (project->status == TResearchStatus::Found && project->IsScandal() && CoversUnit(*project, unit)) ++count;
    return count;
}

int TResearch::CountScandalsInProgress(const TPoliticalUnit* unit) const
{
    int count = 0;
    for (const auto& project : projects)
        if (project->status == TResearchStatus::BeingResearched && project->IsScandal() && CoversUnit(*project, unit))
            ++count;
    return count;
}

bool TResearch::HasUsedScandal(const TPoliticalUnit* unit) const
{
    for (const auto& project : projects)
        if (project->IsScandal() && project->useState == TResearchUse::Used && CoversUnit(*project, unit)) return true;
    return false;
}

int TResearch::CountScandalsNotInProgress() const
{
    int count = 0;
    // Stopped scandals count here as well as found ones, in whatever unit.
    for (const auto& project : projects)
        if (project->IsScandal() && project->status != TResearchStatus::BeingResearched) ++count;
    return count;
}

TBreakthrough* TResearch::GetScandal(int n, const TPoliticalUnit* unit) const
{
    // n counts from 0 over the projects that CountScandals counts for the same unit. With found
    // scandals at indexes 1 and 4, n = 1 returns project 4; a negative n or one too large gives
    // null.
    int seen = 0;
    for (const auto& project : projects)
        if (project->status == TResearchStatus::Found && project->IsScandal() && CoversUnit(*project, unit)) {
            if (seen == n) return project.get();
            ++seen;
        }
    return nullptr;
}

std::vector<int> TResearch::FoundInUnit(bool scandals, const TPoliticalUnit* unit) const
{
    std::vector<int> found;
    for (int k = 0; k < GetProjectCount(); ++k) {
        const TBreakthrough& project = *projects[static_cast<std::size_t>(k)];
        // The unit is compared directly, not through CoversUnit, so a null unit picks projects
        // without a unit instead of all. The results are indexes for GetProject and go stale once
        // a project is deleted.
        if (project.status == TResearchStatus::Found && project.IsScandal() == scandals && project.unit == unit) found.push_back(k);
    }
    return found;
}

bool TResearch::IsScandal(int index) const
{
    const TBreakthrough* project = GetProject(index);
    return project && project->IsScandal();
}

bool TResearch::IsBeingResearched(int index) const
{
    const TBreakthrough* project = GetProject(index);
    return project && project->status == TResearchStatus::BeingResearched;
}

bool TResearch::ProgressProject(TStringList& messages, int corruption, TBreakthrough* project, int researchStrength)
{
    if (!project || project->status != TResearchStatus::BeingResearched) return false;
    // The roll comes before the increase, so today's progress first counts at the next roll.
    if (RandomChance(project->chance)) {
        project->SetFound();
        messages.Add("Research breakthrough for " + links::UnitDisplayName(project->unit) + "!");
        return true;
    }
    if (project->IsScandal()) {
        // A scandal gains at most 1 a day. Corruption 3 adds nothing either way: strength 2 gives
        // 20% there, 45% at corruption 4, and 20 - 25 = -5 at corruption 2.
        if (RandomChance(10 * researchStrength + 25 * (corruption - 3))) project->AddChance(1);
    } else {
        // An insight gains without a roll: strength 2 adds 3 points a day.
        project->AddChance(researchStrength + 1);
    }
    return false;
}

// Only insights back an ad: a found scandal on the same issue keeps its own use state.
void TResearch::MarkBreakthroughsUsed(std::string_view issueName, const TPoliticalUnit* unit)
{
    // Marks every match, not just the first; a null unit reaches the issue's insights everywhere.
    for (const auto& project : projects)
        if (IsFoundInsightOn(*project, issueName, unit)) project->useState = TResearchUse::Used;
}

void TResearch::MarkBreakthroughsUnused(std::string_view issueName, const TPoliticalUnit* unit)
{
    // This is no exact undo: all matching insights become available, including those already used
    // before the last MarkBreakthroughsUsed.
    for (const auto& project : projects)
        if (IsFoundInsightOn(*project, issueName, unit)) project->useState = TResearchUse::Available;
}

std::string TResearch::GetDamageString(int index) const
{
    const TBreakthrough* project = GetProject(index);
    // The -1 sends a bad index to the error text. An insight is not rejected: its damage starts at
    // 0 and reads as Low, so check IsScandal first.
    switch (project ? project->damage : -1) {
    case 0: return "Low";
    case 1: return "Medium";
    case 2: return "High";
    default: return "error in TResearch::GetDamageString";
    }
}

void TResearch::SetUseState(TBreakthrough* project, TResearchUse state)
{
    if (project) project->useState = state;
}

int TResearch::IndexOfUsableBreakthrough(const TIssue* issue, const TPlayer* target) const
{
    for (int k = 0; k < GetProjectCount(); ++k) {
        const TBreakthrough* project = GetProject(k);
        // A null issue or target in the project fits any request, so an insight without a target
        // matches on its issue alone.
        if (project->status == TResearchStatus::Found && (!project->issue || project->issue == issue) &&
            (!project->target || project->target == target))
            return k;
    }
    return -1;
}

void TResearch::DeleteProject(int index)
{
    if (index < 0 || index >= GetProjectCount()) return;
    // Destroys the project, so pointers to it dangle, and the projects after it move down one
    // index.
    projects.erase(projects.begin() + index);
}

void TResearch::ConsumeBreakthrough(const TIssue* issue, const TPlayer* target)
{
    // Relies on DeleteProject ignoring -1, so nothing happens when no breakthrough fits.
    DeleteProject(IndexOfUsableBreakthrough(issue, target));
}

void TResearch::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    out.Int(GetProjectCount());
    for (const auto& project : projects) project->Save(lines);
    out.Int(cpsPerDay);
}

int TResearch::Load(const TStringList& lines, int i, TGameXml* game)
{
    projects.clear();
    TLineCursor in(lines, i);
    const int count = in.Count(9);
    for (int k = 0; k < count; ++k) {
        auto project = std::make_unique<TBreakthrough>();
        // Each project reads the shared lines from its own start and returns the index at which
        // this cursor goes on.
        in.Nested([&](const TStringList& all, int at) { return project->Load(all, at, game); });
        projects.push_back(std::move(project));
    }
    cpsPerDay = in.Int();
    return in.Index();
}

TScandal::TScandal(TIssue* scandalIssue, TPlayer* scandalTarget, TPoliticalUnit* scandalUnit, int scandalPower)
    : unit(scandalUnit), power(scandalPower), issue(scandalIssue), target(scandalTarget)
{
}

void TScandal::Save(TStringList& lines) const { SaveFields(lines, *this, ScandalFields); }

int TScandal::Load(const TStringList& lines, int i, TGameXml* game)
{
    TResearchCursor in(lines, i, game);
    LoadFields(in, *this, ScandalFields);
    return in.Index();
}
