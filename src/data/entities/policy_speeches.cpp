/** @file Which issues a player may still give a policy speech on, and their saved lines. */
#include "data/entities/policy_speeches.h"

#include "data/entities/issue.h"
#include "data/entities/saved_keys.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"

// Each entry pairs the number 1 with a plain pointer to the issue, which stays owned by the
// caller's vector, so the issues must outlive this box.
PolicySpeechesBox::PolicySpeechesBox(const std::vector<std::unique_ptr<TIssue>>& issues)
{
    for (const auto& issue : issues) availability.Add(1, issue.get());
}

// Matches the text against each issue's id, despite the parameter's name. Entries without an issue
// are skipped, and an id that is not listed gives false.
bool PolicySpeechesBox::IsIssueAvailable(const std::string& issueName) const
{
    for (int k = 0; k < availability.Count; ++k) {
        const auto* issue = static_cast<const TIssue*>(availability.GetObject(k));
        if (issue && issue->id == issueName && availability.GetNumber(k) != 0) return true;
    }
    return false;
}

// Looks for the number 1 itself, so an empty list gives false.
bool PolicySpeechesBox::AnyAvailable() const { return availability.IndexOfNumber(1) >= 0; }

// Finds the entry by the issue's address, not its id; an issue outside the list changes nothing.
void PolicySpeechesBox::SetAvailable(const TIssue* issue, bool available)
{
    const int k = availability.IndexOfObject(issue);
    if (k >= 0) availability.SetNumber(k, available ? 1 : 0);
}

// Leaves usesBreakthrough as it is.
void PolicySpeechesBox::ResetAll()
{
    for (int k = 0; k < availability.Count; ++k) availability.SetNumber(k, 1);
}

namespace {

using TSpeechesCursor = TContextCursor<const saved_keys::TListedIssueId::TIssues*>;
using TSpeechesField = TSavedField<PolicySpeechesBox, TSpeechesCursor>;

/** Each of the game's issues with 1 while a speech on it may still be given. */
constexpr TSpeechesField SpeechesFields[] = {
    TSpeechesField::KeyedList<&PolicySpeechesBox::availability, saved_keys::TListedIssueId>("availability", AnyInt),
    TSpeechesField::Flag("usesBreakthrough", &PolicySpeechesBox::usesBreakthrough),
};

}  // namespace

void PolicySpeechesBox::Save(TStringList& lines) const { SaveFields(lines, *this, SpeechesFields); }

// Goes through the same field table as Save, so both keep one line order. The cursor carries the
// issues for the id lookup, and the returned index lets the caller read on from there.
int PolicySpeechesBox::Load(const TStringList& lines, int i, const std::vector<std::unique_ptr<TIssue>>& issues)
{
    TSpeechesCursor in(lines, i, &issues);
    LoadFields(in, *this, SpeechesFields);
    return in.Index();
}
