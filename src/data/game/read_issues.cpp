/** @file issues.xml: the game's issues, and the issue records every region and platform copies. */
#include "data/activities/research.h"
#include "data/entities/issue.h"
#include "data/game/game_xml.h"
#include "data/game/scenario_data.h"
#include "data/game/scenario_readers.h"
#include "platform/text.h"

using namespace scenario_read;

namespace scenario_read {

// Builds TIssue records from XML elements and fills the game's own issue list from them.
// NewIssueFrom reads one element, with positions for a policy issue; ReadIssues then sets weight,
// flags and starting value, and gives an attribute issue its numbered steps through
// AddStrengthPositions. The optional TIssuePositionsRead is a cache shared between calls: it keeps
// position lists by element and by step count, so that repeated reads reuse the records instead of
// making them again. ReadIssues passes no cache, as it reads each element once.
std::unique_ptr<TIssue> NewIssueFrom(const TXmlNode* element, const TPlace& place, TIssuePositionsRead* read)
{
    auto issue = std::make_unique<TIssue>();
    issue->id = Raw(element, "id", place);
    const TPlace at = place.Sub("issue " + issue->id);
    issue->name = Text(element, "name", at);
    issue->type = ParseIssueType(Trimmed(Text(element, "type", at)));
    if (issue->type == TIssueType::Policy) {
        // A policy issue without this element keeps hasPositions as constructed and never touches
        // the cache.
        if (const TXmlNode* positions = element->FindChild("positions")) {
            issue->hasPositions = true;
            if (read) {
                if (const auto made = read->byElement.find(element); made != read->byElement.end()) {
                    issue->positions = made->second;
                    return issue;
                }
            }
            // Every seat's copy of the issue shares these records: no room beyond them.
            issue->positions.reserve(static_cast<std::size_t>(positions->GetChildCount()));
            for (int k = 0; k < positions->GetChildCount(); ++k) {
                const TXmlNode* child = positions->GetChild(k);
                auto record = std::make_unique<TIssuePosition>(ParseIssueScaleWord(Trimmed(Text(child, "name", at))),
                                                               TIssueType::Policy);
                record->id = Raw(child, "id", at);
                const TPlace recordAt = at.Sub("position " + record->id);
                record->description = Text(child, "description", recordAt);
                record->fundraising = LenientInt(child, "fundraising", recordAt);
                issue->AddPositionRecord(std::move(record));
            }
            // Stored only after the last record is added, because a later hit returns the list as
            // it stands.
            if (read) read->byElement.emplace(element, issue->positions);
        }
    }
    return issue;
}

void AddStrengthPositions(TIssue& issue, int count, TIssuePositionsRead* read)
{
    // The cache holds whole lists, so it serves only an issue that has no positions yet; otherwise
    // the steps are appended to what is there.
    if (read && count > 0 && issue.positions.empty()) {
        if (const auto made = read->strengths.find(count); made != read->strengths.end()) {
            issue.positions = made->second;
            issue.hasPositions = true;
            return;
        }
        // Without a cache this call takes the plain path below, and its result is then kept for
        // the next issue with the same count.
        AddStrengthPositions(issue, count);
        read->strengths.emplace(count, issue.positions);
        return;
    }
    issue.positions.reserve(issue.positions.size() + static_cast<std::size_t>(count));
    // Steps start at 1: a count of 7 gives records 1 to 7, and a count of 0 gives none.
    for (int n = 1; n <= count; ++n) {
        auto record = std::make_unique<TIssuePosition>(n, TIssueType::Attribute);
        record->id = GetIssueScaleText(n, TIssueType::Attribute);
        record->description = record->id;
        record->fundraising = 0;
        issue.AddPositionRecord(std::move(record));
    }
}

const TXmlNode* FindIssueElement(const TXmlNode* issuesRoot, const std::string& id)
{
    return issuesRoot ? issuesRoot->FindChildWithAttribute("", "id", id) : nullptr;
}

// An absent element leaves its flag unchanged; a present one must hold an integer, and any value
// but 0 sets the flag.
void ReadIssueFlags(TIssue& issue, const TXmlNode* element, const TPlace& at)
{
    if (const TXmlNode* scandals = element->FindChild("scandals_apply"))
        issue.scandalsApply = StrictIntOf(scandals, "scandals_apply", at) != 0;
    if (const TXmlNode* local = element->FindChild("local_issue"))
        issue.localIssue = StrictIntOf(local, "local_issue", at) != 0;
}

}  // namespace scenario_read

void TGameXml::ReadIssues()
{
    const TPlace at{"issues.xml", ""};
    const TXmlNode* root = scenarioData->GetIssuesRoot();
    // The loop below uses root unchecked, so it relies on Fail not returning.
    if (!root) at.Fail("", "the file holds no element");
    for (int k = 0; k < root->GetChildCount(); ++k) {
        const TXmlNode* element = root->GetChild(k);
        auto issue = NewIssueFrom(element, at);
        const TPlace issueAt = at.Sub("issue " + issue->id);
        issue->SetWeight(2.0);
        ReadIssueFlags(*issue, element, issueAt);
        // Applies to policy issues; the attribute branch below replaces it with 5.
        issue->positionValue = 4.0;
        if (issue->type == TIssueType::Attribute) {
            // Candidates' values are looked up by the attribute issue's id, so only four ids work.
            const std::string upper = UpperCase(issue->id);
            if (upper != "LEADERSHIP" && upper != "INTEGRITY" && upper != "EXPERIENCE" && upper != "ISSUE_FAMILIARITY" &&
                upper != "ISSUE FAMILIARITY")
                issueAt.Fail("id", "the attribute issue \"" + issue->id +
                                  "\" must be one of leadership, integrity, experience, issue_familiarity");
            issue->positionValue = 5.0;
            issue->locked = true;
            AddStrengthPositions(*issue, 7);
        }
        // Taken before the push, so it equals the issue's slot in the list, starting at 0.
        issue->index = static_cast<int>(issues.size());
        issues.push_back(std::move(issue));
    }
    // Every player's three starting campaign themes are the first three issues.
    if (issues.size() < 3) at.Fail("", "a scenario needs at least three issues");
}
