/** @file Which issues a player may still give a policy speech on, and their saved lines. */
#include "data/entities/policy_speeches.h"

#include "data/entities/issue.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"

PolicySpeechesBox::PolicySpeechesBox(const std::vector<std::unique_ptr<TIssue>>& issues)
{
    for (const auto& issue : issues) availability.Add(1, issue.get());
}

bool PolicySpeechesBox::IsIssueAvailable(const std::string& issueName) const
{
    for (int k = 0; k < availability.Count; ++k) {
        const auto* issue = static_cast<const TIssue*>(availability.GetObject(k));
        if (issue && issue->id == issueName && availability.GetNumber(k) != 0) return true;
    }
    return false;
}

bool PolicySpeechesBox::AnyAvailable() const { return availability.IndexOfNumber(1) >= 0; }

void PolicySpeechesBox::SetAvailable(const TIssue* issue, bool available)
{
    const int k = availability.IndexOfObject(issue);
    if (k >= 0) availability.SetNumber(k, available ? 1 : 0);
}

void PolicySpeechesBox::ResetAll()
{
    for (int k = 0; k < availability.Count; ++k) availability.SetNumber(k, 1);
}

void PolicySpeechesBox::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    out.Int(availability.Count);
    for (int k = 0; k < availability.Count; ++k) {
        out.Int(availability.GetNumber(k));
        const auto* issue = static_cast<const TIssue*>(availability.GetObject(k));
        out.Text(issue ? issue->id : std::string());
    }
    out.Flag(usesBreakthrough);
}

int PolicySpeechesBox::Load(const TStringList& lines, int i, const std::vector<std::unique_ptr<TIssue>>& issues)
{
    TLineCursor in(lines, i);
    const int count = in.Count(2);
    availability.Clear();
    for (int k = 0; k < count; ++k) {
        const int value = in.Int();
        const std::string issueName = in.Text();
        availability.Add(value, FindIssueIn(issues, issueName));
    }
    usesBreakthrough = in.Flag();
    return in.Index();
}
