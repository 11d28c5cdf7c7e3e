/** @file A new game from a scenario's documents: the readers in order, the links and the release order. */
#include <optional>


#include "data/activities/ad_types.h"
#include "data/activities/crusader.h"
#include "data/activities/debate.h"
#include "data/activities/economy.h"
#include "data/activities/endorsers.h"
#include "data/activities/interviewer.h"
#include "data/activities/news.h"
#include "data/activities/research.h"
#include "data/activities/scenario_events.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/party_name_index.h"
#include "data/entities/people.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/unit_name_index.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "data/game/scenario_data.h"
#include "data/game/scenario_error.h"
#include "data/game/scenario_readers.h"
#include "helpers/messages.h"
#include "platform/errors.h"
#include "platform/text.h"

TGameXml::TGameXml(std::unique_ptr<TScenarioData> scenario, bool creation) : TGameXml()
{
    scenarioData = std::move(scenario);
    if (!scenarioData) throw EScenarioError("", "", "", "no scenario was given");
    scenario_read::ResetPictureReports();
    turnContinuationFlagOne = false;
    turnContinuationFlagTwo = false;
    reservedFlagOne = false;
    reservedFlagTwo = false;

    parties = std::make_unique<TParties>(this, 101, 101);
    events = std::make_unique<TScenarioEvents>(this);
    currentPlayer = nullptr;
    currentPlayerIndex = -1;
    adTypes = std::make_unique<TAdTypes>();
    auto todaysNews = std::make_unique<TNewsBox>(this);
    pendingNewsBox = std::make_unique<TNewsBox>(this);
    economy = std::make_unique<TEconomy>(this);
    currentNewsBox = todaysNews.get();
    newsHistory.push_back(std::move(todaysNews));
    integerArray = std::make_unique<HOBBintArray>(64);
    newEndorsers = false;
    bitmap = QImage();
    complete = false;
    creationFlag = creation;
    graphicsFlag = true;
    nextStoryNumber = 0;

    ReadScenarioSettings();
    ReadParties();
    ReadIssues();
    // The units' ballots and figures and the relations name parties and candidates for every
    // unit: they are looked up by name once the parties, then their candidates, are read.
    std::optional<TPartyNameIndex> partyNames;
    partyNames.emplace(parties.get());
    ReadPoliticalUnits();
    // The largest documents are read once: their trees go as soon as they are read, so that the
    // game's peak holds one of them at most.
    scenarioData->Release(TScenarioData::PoliticalUnits);
    // So do the readers after it name units; the tree is read by now.
    const TUnitNameIndex unitNames(root.get());
    ReadLeadersAndPlayers(issues);
    partyNames.reset();
    partyNames.emplace(parties.get());
    ReadPercentages();
    scenarioData->Release(TScenarioData::Percentages);
    // The momentum lists take their room once the figures' tree has gone; nothing read before
    // reads them.
    InitRegionalMomentum(root.get());
    ReadRelations();
    scenarioData->Release(TScenarioData::Relations);
    // The preference flows are read from the file's own bytes (ReadPreferenceVoting).
    scenarioData->Release(TScenarioData::PreferenceVoting);
    ReadEvents();
    ReadDebates();
    ReadInterviewers();
    ReadAds();
    endorsers = std::make_unique<TEndorsersBox>(ReadEndorsers(), this);
    LinkPartyConventionsAndIssues();
    ReadEndorserStances();

    scandals.clear();
    ClearLeaderCrusaders();
    MarkCrusadersAsEndorsers();
    MarkLeadersAsEndorsers();
    MarkViceLeadersAsEndorsers();
    currentPlayer = getPlayer(0);
    LoadPlayerGraphics();
    complete = true;
}

TGameXml::TOrderedRelease::~TOrderedRelease()
{
    // The game's own order: documents, parties, players, debates, interviewers, events, the
    // region tree, ads, news, economy, crusaders, polls, the cell array, the strip, endorsers,
    // scandals, issues, the preference-voting check.
    TGameXml& g = *game;
    g.scenarioData.reset();
    g.parties.reset();
    g.currentPlayer = nullptr;
    g.players.clear();
    g.leaderDebates.clear();
    g.viceLeaderDebates.clear();
    g.interviewers.clear();
    g.events.reset();
    g.root.reset();
    g.adTypes.reset();
    g.currentNewsBox = nullptr;
    g.roundNewsBox.reset();
    g.newsHistory.clear();
    g.pendingNewsBox.reset();
    g.economy.reset();
    g.crusaders.clear();
    g.pollHistory.clear();
    g.integerArray.reset();
    g.bitmap = QImage();
    g.endorsers.reset();
    g.scandals.clear();
    g.issues.clear();
}

TDebate* TGameXml::GetLeaderDebate(int index) const
{
    if (index < 0 || index >= static_cast<int>(leaderDebates.size())) return nullptr;
    return leaderDebates[static_cast<std::size_t>(index)].get();
}

TDebate* TGameXml::GetViceLeaderDebate(int index) const
{
    if (index < 0 || index >= static_cast<int>(viceLeaderDebates.size())) return nullptr;
    return viceLeaderDebates[static_cast<std::size_t>(index)].get();
}

int TGameXml::ParsePollWeekday(const std::string& text)
{
    static const char* const days[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    const std::string word = UpperCase(Trim(text));
    for (int k = 0; k < 7; ++k)
        if (word == days[k]) return k;
    return 0;
}

// ---- Links between endorsers, crusaders, candidates and vice-leaders -------------------------

void TGameXml::ClearLeaderCrusaders()
{
    for (const auto& crusader : crusaders) {
        for (const auto& player : players) {
            if (player->candidate && player->candidate->name == crusader->id) {
                crusader->owner.clear();
                break;
            }
        }
    }
}

void TGameXml::MarkCrusadersAsEndorsers()
{
    if (!endorsers) return;
    for (int k = 0; k < endorsers->GetCount(); ++k) {
        TEndorser* endorser = endorsers->Get(k);
        for (const auto& crusader : crusaders) {
            if (crusader->id != endorser->id) continue;
            if (TPlayer* player = FindPlayerByLeaderName(crusader->owner))
                endorser->SetStatus(TEndorserStatus::Endorsed, player);
            break;
        }
    }
}

void TGameXml::MarkLeadersAsEndorsers()
{
    if (!endorsers) return;
    for (int k = 0; k < endorsers->GetCount(); ++k) {
        TEndorser* endorser = endorsers->Get(k);
        for (const auto& player : players)
            if (player->candidate && player->candidate->name == endorser->id)
                endorser->SetStatus(TEndorserStatus::Endorsed, player.get());
    }
}

void TGameXml::MarkViceLeadersAsEndorsers()
{
    if (!endorsers) return;
    for (int k = 0; k < endorsers->GetCount(); ++k) {
        TEndorser* endorser = endorsers->Get(k);
        // A vice-leader is known by its id: it has no other name.
        for (const auto& player : players)
            if (player->runningMate && player->runningMate->id == endorser->id)
                endorser->SetStatus(TEndorserStatus::Endorsed, player.get());
    }
}

// ---- The factory ---------------------------------------------------------------------------------

namespace {

void ReportCreationError(const std::string& text) { ShowMessageForm("Error: " + text, "Error on game creation"); }

}  // namespace

std::unique_ptr<TGameXml> CreateGameFromScenario(std::unique_ptr<TScenarioData> scenario)
{
    try {
        return std::make_unique<TGameXml>(std::move(scenario), false);
    } catch (const EPlatformError& error) {
        ReportCreationError(error.what());
    } catch (const std::exception& error) {
        ReportCreationError(error.what());
    }
    return nullptr;
}

namespace {

/** The folder's documents, or null once a missing or malformed file is reported. */
std::unique_ptr<TScenarioData> ReadScenarioFolder(const std::string& folder)
{
    try {
        return std::make_unique<TScenarioData>(folder);
    } catch (const EPlatformError& error) {
        ReportCreationError(error.what());
        return nullptr;
    }
}

}  // namespace

std::unique_ptr<TGameXml> CreateGameFromFolder(const std::string& folder)
{
    std::unique_ptr<TScenarioData> scenario = ReadScenarioFolder(folder);
    return scenario ? CreateGameFromScenario(std::move(scenario)) : nullptr;
}

std::unique_ptr<TGameXml> CreateComputerGameFromFolder(const std::string& folder)
{
    std::unique_ptr<TScenarioData> scenario = ReadScenarioFolder(folder);
    if (!scenario) return nullptr;
    TXmlNode* parties = scenario->GetPartiesRoot();
    for (int i = 0; parties && i < parties->GetChildCount(); ++i) {
        TXmlNode* leaders = parties->GetChild(i)->FindChild("leaders");
        for (int k = 0; leaders && k < leaders->GetChildCount(); ++k)
            if (TXmlNode* status = leaders->GetChild(k)->FindChild("status"); status && Trim(XmlText(status)) != "off")
                XmlSetText(status, "computer");
    }
    return CreateGameFromScenario(std::move(scenario));
}
