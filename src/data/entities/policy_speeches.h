/** @file PolicySpeechesBox: which issues a player still has a policy speech on. */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "helpers/number_list.h"

class TStringList;
class TIssue;

class PolicySpeechesBox {
public:
    explicit PolicySpeechesBox(const std::vector<std::unique_ptr<TIssue>>& issues);
    /** An empty list, for Load. */
    PolicySpeechesBox() = default;

    bool IsIssueAvailable(const std::string& issueName) const;
    bool AnyAvailable() const;
    void SetAvailable(const TIssue* issue, bool available);
    void ResetAll();

    void Save(TStringList& lines) const;
    /** The issues are found again among the game's, by id. */
    int Load(const TStringList& lines, int i, const std::vector<std::unique_ptr<TIssue>>& issues);

    /** 1 available, 0 used; keyed by issue. */
    TNumberList<int> availability;
    bool usesBreakthrough = false;
};
