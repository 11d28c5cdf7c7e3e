/** @file The debates and interviewers of scenario.xml. */
#include "data/activities/debate.h"
#include "data/activities/interviewer.h"
#include "data/entities/issue.h"
#include "data/entities/party.h"
#include "data/game/game_xml.h"
#include "data/game/scenario_data.h"
#include "data/game/scenario_readers.h"
#include "platform/text.h"

using namespace scenario_read;

namespace {

// Reads the fields that primary and general debates share. The flag french is only ever raised
// here, never lowered, so one debate with language 1 marks the whole game and later debates in
// other languages leave the mark.
std::unique_ptr<TDebate> ReadDebate(const TXmlNode* element, bool primary, bool& french, const TPlace& at)
{
    auto debate = std::make_unique<TDebate>();
    debate->date = Date(element, "date", at);
    debate->language = TDebate::ParseLanguage(Trim(Text(element, "language", at)));
    if (debate->language == 1) french = true;
    debate->percentToQualify = LenientInt(element, "percent_to_qualify", at);
    debate->primary = primary;
    return debate;
}

}  // namespace

void TGameXml::ReadDebates()
{
    const TPlace at{"scenario.xml", "debates"};
    // Cleared before the early return below, so a scenario without debates ends with false and not
    // with a value from before.
    settings.frenchDebate = false;
    const TXmlNode* debates = scenarioData->GetScenarioRoot()->FindChild("debates");
    if (!debates) return;
    // Read only when there is a debates element; without one the setting keeps its earlier value.
    settings.debateEnergyPoints = StrictIntText(debates, "energy_points", at);
    const TXmlNode* primaries = debates->FindChild("primaries");
    // With primaries off their debates are not even read, so a French debate among them does not
    // raise the French flag.
    if (primariesOn && primaries) {
        for (int k = 0; k < primaries->GetChildCount(); ++k) {
            const TXmlNode* partyElement = primaries->GetChild(k);
            TParty* party = parties->FindByName(Raw(partyElement, "id", at.Sub("primaries")));
            // A party that is not in the game is passed over without an error, and so are its
            // debates, whose fields are then not checked.
            if (!party) continue;
            for (int d = 0; d < partyElement->GetChildCount(); ++d) {
                const TPlace debateAt = at.Sub("primaries / party " + party->id + " / debate " + std::to_string(d + 1));
                // The debate is handed over to the party, while those of the general election go
                // to the game's own lists.
                party->AddDebate(ReadDebate(partyElement->GetChild(d), true, settings.frenchDebate, debateAt));
            }
        }
    }
    if (const TXmlNode* general = debates->FindChild("general_election")) {
        for (int k = 0; k < general->GetChildCount(); ++k) {
            const TXmlNode* element = general->GetChild(k);
            const TPlace debateAt = at.Sub("general_election / debate " + std::to_string(k + 1));
            // Only general debates have a type. Type 1 goes to the vice leaders' list, and
            // whatever else ParseType returns goes to the leaders' list.
            const int viceLeaders = TDebate::ParseType(Trim(Text(element, "type", debateAt)));
            auto debate = ReadDebate(element, false, settings.frenchDebate, debateAt);
            (viceLeaders == 1 ? viceLeaderDebates : leaderDebates).push_back(std::move(debate));
        }
    }
}

// Adds to the interviewers already held, in file order. The element is optional, but once an
// interviewer is listed its four attributes are all read.
void TGameXml::ReadInterviewers()
{
    const TPlace at{"scenario.xml", "interviewers"};
    const TXmlNode* list = scenarioData->GetScenarioRoot()->FindChild("interviewers");
    if (!list) return;
    for (int k = 0; k < list->GetChildCount(); ++k) {
        const TXmlNode* element = list->GetChild(k);
        // The position, counted from 1, names the interviewer in errors, so even a missing name
        // can be reported.
        const TPlace interviewerAt = at.Sub("interviewer " + std::to_string(k + 1));
        auto interviewer = std::make_unique<TInterviewer>();
        interviewer->name = Raw(element, "name", interviewerAt);
        // The words are trimmed before parsing, so blanks around them do not matter; the name
        // above is kept exactly as written.
        interviewer->stance = ParseIssueScaleWord(Trim(Raw(element, "stance", interviewerAt)));
        interviewer->visibility = TInterviewer::ParseVisibility(Trim(Raw(element, "visibility", interviewerAt)));
        interviewer->contentiousness =
            TInterviewer::ParseContentiousness(Trim(Raw(element, "contentiousness", interviewerAt)));
        interviewers.push_back(std::move(interviewer));
    }
}
