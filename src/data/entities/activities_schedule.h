/** @file TActivities: the activities a candidate or vice-leader has planned for the day. */
#pragma once

#include <memory>
#include <string>
#include <vector>

class TStringList;
class TPlayer;

/** One planned activity; its maker sets exactly one kind flag. */
struct ActivityStruct {
    bool issueKnowledge = false;
    bool debatePrep = false;
    bool policySpeech = false;
    /** Key of the speech's issue. */
    std::string issue;
    /** Name of the candidate of the player the speech is about. */
    std::string target;
    bool barnstorm = false;
    bool fundraiser = false;
    bool rally = false;
    /** Name of the unit of a barnstorm, fundraiser or rally. */
    std::string politicalUnit;
};

class TActivities {
public:
    explicit TActivities(TPlayer* owner_) : owner(owner_) {}

    /** Appends an empty record for the caller to fill. */
    ActivityStruct* AddActivity();
    int GetCount() const { return static_cast<int>(entries.size()); }
    ActivityStruct* GetActivity(int index) const;

    int CountIssueKnowledge() const;
    int CountDebatePrep() const;
    int CountPolicySpeeches() const;
    int CountBarnstorms() const;
    int CountFundraisers() const;
    int CountRallies() const;

    void RemoveLastIssueKnowledge();
    void RemoveLastDebatePrep();
    /** Also makes the speech's issue available again in the owner's policy speeches. */
    void RemoveLastPolicySpeech();
    void RemoveLastBarnstorm();
    void RemoveLastFundraiser();
    void RemoveLastRally();

    /** The display name of the last barnstorm's unit; empty when there is none. */
    std::string GetLastBarnstormUnitName() const;
    /** "<party noun>/<issue name>" of the last policy speech; empty when there is none. */
    std::string GetLastPolicySpeechText() const;

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i);

    std::vector<std::unique_ptr<ActivityStruct>> entries;
    TPlayer* owner = nullptr;

private:
    int Count(bool ActivityStruct::*flag) const;
    int LastIndex(bool ActivityStruct::*flag) const;
    void RemoveLast(bool ActivityStruct::*flag);
};
