/** @file Research projects (insights and scandals), their breakthroughs and released scandals. */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/entities/codes.h"

class TGameXml;
class TIssue;
class TPlayer;
class TPoliticalUnit;
class TStringList;

/** One research project and, once found, its breakthrough. */
class TBreakthrough {
public:
    /** An empty project for Load. */
    TBreakthrough() = default;
    /** A project being researched; the target is kept only for a scandal. */
    TBreakthrough(TIssue* projectIssue, TPlayer* projectTarget, TResearchKind projectKind, TPoliticalUnit* projectUnit);

    /** chance + delta, kept within 0..100. */
    void AddChance(int delta);
    /** Found; a scandal's damage is rolled. */
    void SetFound();
    bool IsScandal() const { return kind == TResearchKind::Scandal; }

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, TGameXml* game);

    TResearchKind kind = TResearchKind::Insight;
    TResearchStatus status = TResearchStatus::BeingResearched;
    int initialChance = 1;
    int chance = 0;
    /** Scandals: 0 Low, 1 Medium, 2 High. */
    int damage = 0;
    TIssue* issue = nullptr;
    TPlayer* target = nullptr;
    TPoliticalUnit* unit = nullptr;
    TResearchUse useState = TResearchUse::Used;
};

/** A player's book of research projects. */
class TResearch {
public:
    TResearch() = default;
    ~TResearch();
    TResearch(const TResearch&) = delete;
    TResearch& operator=(const TResearch&) = delete;

    int GetProjectCount() const { return static_cast<int>(projects.size()); }
    /** Null outside 0..count-1. */
    TBreakthrough* GetProject(int index) const;
    TBreakthrough* StartProject(TIssue* issue, TPlayer* target, TResearchKind kind, TPoliticalUnit* unit);
    TBreakthrough* AddFoundBreakthrough(TIssue* issue, TPlayer* target, TResearchKind kind, TPoliticalUnit* unit);
    bool IsResearching(const TPoliticalUnit* unit) const;
    /** The first project being researched that covers the unit; reports an internal error when none. */
    TBreakthrough* findBreakthroughBeingResearched(const TPoliticalUnit* unit) const;
    TIssue* GetProjectIssue(const TPoliticalUnit* unit) const;
    TPlayer* GetProjectTarget(const TPoliticalUnit* unit) const;
    int GetProjectChance(const TPoliticalUnit* unit) const;
    void StopProject(const TPoliticalUnit* unit);
    int CountUnusedBreakthroughs(const TIssue* issue, const TPlayer* target, const TPoliticalUnit* unit) const;
    int CountInsights(const TPoliticalUnit* unit) const;
    int CountInsightsForIssue(std::string_view issueName, const TPoliticalUnit* unit) const;
    int CountInsightsInProgress(const TPoliticalUnit* unit) const;
    int CountScandals(const TPoliticalUnit* unit) const;
    int CountScandalsInProgress(const TPoliticalUnit* unit) const;
    bool HasUsedScandal(const TPoliticalUnit* unit) const;
    int CountScandalsNotInProgress() const;
    TBreakthrough* GetScandal(int n, const TPoliticalUnit* unit) const;
    /**
     * The indexes of the found scandals (or insights) researched in the unit itself, in project
     * order: the research screen's lists, which leave out the finds of the units around it.
     */
    std::vector<int> FoundInUnit(bool scandals, const TPoliticalUnit* unit) const;
    bool IsScandal(int index) const;
    bool IsBeingResearched(int index) const;
    /**
     * The daily roll of a project being researched; true when it was found now. Appends
     * "Research breakthrough for <unit>!" to messages on success.
     */
    bool ProgressProject(TStringList& messages, int corruption, TBreakthrough* project, int researchStrength);
    void MarkBreakthroughsUsed(std::string_view issueName, const TPoliticalUnit* unit);
    void MarkBreakthroughsUnused(std::string_view issueName, const TPoliticalUnit* unit);
    std::string GetDamageString(int index) const;
    void SetUseState(TBreakthrough* project, TResearchUse state);
    /** The first found project whose issue and target are null or the given ones; -1 when none. */
    int IndexOfUsableBreakthrough(const TIssue* issue, const TPlayer* target) const;
    void DeleteProject(int index);
    void ConsumeBreakthrough(const TIssue* issue, const TPlayer* target);
    /** Whether a query about the unit counts the project. */
    static bool CoversUnit(const TBreakthrough& project, const TPoliticalUnit* unit);

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, TGameXml* game);

    std::vector<std::unique_ptr<TBreakthrough>> projects;
    int cpsPerDay = 1;
};

/** A released local scandal in play. */
class TScandal {
public:
    /** An empty scandal for Load. */
    TScandal() = default;
    TScandal(TIssue* scandalIssue, TPlayer* scandalTarget, TPoliticalUnit* scandalUnit, int scandalPower);

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, TGameXml* game);

    TPoliticalUnit* unit = nullptr;
    /** 3, 6 or 9 when made. */
    int power = 0;
    TIssue* issue = nullptr;
    TPlayer* target = nullptr;
    bool national = false;
    int daysDeclining = 0;
};
