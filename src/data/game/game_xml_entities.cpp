/** @file The game object's lists, look-ups and the turn-engine services the campaign entities rely on. */
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <tinyxml2.h>

#include "data/activities/ad_types.h"
#include "data/activities/crusader.h"
#include "data/activities/debate.h"
#include "data/activities/economy.h"
#include "data/activities/endorsers.h"
#include "data/activities/hq.h"
#include "data/activities/interviewer.h"
#include "data/activities/news.h"
#include "data/activities/research.h"
#include "data/activities/scenario_events.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/look_ahead.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/poll_seats.h"
#include "data/entities/relations.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "data/game/scenario_data.h"
#include "helpers/exchange_sort.h"
#include "helpers/number_helpers.h"
#include "platform/errors.h"

// The bare game (tests, and the saved-game reader, which fills it); the members' types must be complete here.
TGameXml::TGameXml()
    : pendingNewsBox(std::make_unique<TNewsBox>(this)),
      economy(std::make_unique<TEconomy>(this)),
      events(std::make_unique<TScenarioEvents>(this)),
      endorsers(std::make_unique<TEndorsersBox>(this)),
      adTypes(std::make_unique<TAdTypes>())
{
}

TGameXml::~TGameXml() = default;

TPlayer* TGameXml::getPlayer(int index) const
{
    if (index < 0 || index >= GetPlayerCount()) return nullptr;
    return players[static_cast<std::size_t>(index)].get();
}

TPlayer* TGameXml::FindPlayerByLeaderName(std::string_view leaderName) const
{
    for (const auto& player : players)
        if (player->candidate && player->candidate->name == leaderName) return player.get();
    return nullptr;
}

TIssue* TGameXml::FindIssue(std::string_view issueId) const { return FindIssueIn(issues, issueId); }

TIssue* TGameXml::GetIssue(int index) const
{
    if (index < 0 || index >= GetIssueCount()) return nullptr;
    return issues[static_cast<std::size_t>(index)].get();
}

namespace {

/**
 * Each issue's national weight and the candidates' planks on it, looked up once: the distances
 * between every two candidates are sums over the same few issues.
 */
class TPlankTable {
public:
    TPlankTable(const TGameXml& game, const std::vector<TLeader*>& leaders)
    {
        for (const auto& issue : game.issues)
            weights_.push_back(game.root ? game.root->issues->FindIssue(issue->id) : nullptr);
        planks_.reserve(leaders.size() * weights_.size());
        for (const TLeader* leader : leaders)
            for (const auto& issue : game.issues) planks_.push_back(leader->FindPlatformIssue(issue->id));
    }

    /** Sum over the game's issues of trunc(national weight x |difference of the two planks|). */
    int Distance(std::size_t a, std::size_t b) const
    {
        const std::size_t n = weights_.size();
        int sum = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const TIssue* national = weights_[k];
            const TIssue* planka = planks_[a * n + k];
            const TIssue* plankb = planks_[b * n + k];
            if (!national || !planka || !plankb) continue;
            sum += static_cast<int>(std::trunc(national->weight * std::abs(planka->position - plankb->position)));
        }
        return sum;
    }

private:
    std::vector<const TIssue*> weights_;
    std::vector<const TIssue*> planks_;
};

/**
 * Sets a candidate's distances to the others, in the players' order, as one SetPlatformDistance
 * each would: the first time, the list sorted as each Add would have left it; later, each number
 * replaced where it stands. A list in any other state takes the calls themselves.
 */
void SetDistances(TLeader& leader, const std::vector<std::pair<double, void*>>& distances)
{
    TNumberList<double>& list = leader.platformDistances;
    if (list.Count == 0 && (!list.Sorted || list.Direction == TSortDirection::Ascending)) {
        std::vector<std::pair<double, void*>> order = distances;
        std::unordered_set<const void*> seen;
        bool distinct = true;
        for (const auto& entry : order) distinct = distinct && seen.insert(entry.second).second;
        if (distinct) {
            OrderOfSortedAdds(order, TSortDirection::Ascending);
            list.Sorted = false;
            for (const auto& [distance, other] : order) list.Add(distance, other);
            // In order already: a Sort would turn its runs of equal numbers once more.
            list.Sorted = true;
            list.Direction = TSortDirection::Ascending;
            return;
        }
    } else if (list.Sorted) {
        std::unordered_map<const void*, int> where;
        for (int k = list.Count - 1; k >= 0; --k) where[list.GetObject(k)] = k;
        bool allHeld = true;
        for (const auto& entry : distances) allHeld = allHeld && where.count(entry.second) > 0;
        if (allHeld) {
            for (const auto& [distance, other] : distances) list.SetNumber(where[other], distance);
            return;
        }
    }
    for (const auto& [distance, other] : distances) leader.SetPlatformDistance(static_cast<TLeader*>(other), distance);
}

}  // namespace

void TGameXml::UpdateLeaderDistances()
{
    std::vector<TLeader*> leaders;
    for (const auto& player : players)
        if (player->candidate) leaders.push_back(player->candidate.get());
    const TPlankTable planks(*this, leaders);
    std::vector<std::pair<double, void*>> distances;
    for (std::size_t a = 0; a < leaders.size(); ++a) {
        distances.clear();
        for (std::size_t b = 0; b < leaders.size(); ++b)
            if (b != a) distances.emplace_back(planks.Distance(a, b), leaders[b]);
        SetDistances(*leaders[a], distances);
    }
}

void TGameXml::ComputePollSeats(TPollData* snapshot, int error, TParty* party)
{
    ::ComputePollSeats(snapshot, root.get(), players, error, party);
}

void TGameXml::AddPollSnapshot(TParty* /*party*/)
{
    auto snapshot = std::make_unique<TPollData>(this, nullptr);
    // With a region tree the new poll replaces every copy, so only the last poll's game carries over.
    if (!pollHistory.empty()) {
        if (root) snapshot->game = pollHistory.back()->game;
        else snapshot->Assign(*pollHistory.back());
    }
    snapshot->daysSincePoll = TPollData::PublicPollDays;
    TPollData* added = snapshot.get();
    pollHistory.push_back(std::move(snapshot));
    ComputePollSeats(added, settings.fogOfWarOn ? settings.publicPollMargin : 0, nullptr);
}

void TGameXml::SaveStartOfDayValues()
{
    for (const auto& player : players) {
        if (player->candidate) player->candidate->startOfDayStamina = player->candidate->stamina;
        if (player->runningMate) player->runningMate->startOfDayStamina = player->runningMate->stamina;
    }
}

void TGameXml::SetDaysPerRound()
{
    // While the primaries run the value is worked out from the days to the general election,
    // but it is raised to 1 and never above 1, so it is 1 whatever the dates.
    daysPerRound = 1;
}

void TGameXml::AddSummaryLineForHumans(const std::string& text)
{
    for (const auto& player : players)
        if (player->controller == TController::Human) player->AddSummaryLine(text);
}

int TGameXml::CalcIssueAppeal(TPoliticalUnit* unit, TPlayer* player, TPlayer* focus, TIssue* issue) const
{
    if (!unit || !player || !focus || !issue) return 0;
    const bool campaign = player == focus;
    const TLeader* side = campaign ? player->candidate.get() : focus->candidate.get();
    if (!side) return 0;
    const TIssue* plank = side->FindPlatformIssue(issue->id);
    // A missing plank or unit entry has no appeal either way.
    if (!plank) return 0;
    if (issue->type == TIssueType::Attribute) {
        static const int campaignScore[] = {-2, -1, 0, 1, 2};
        if (plank->position < 1 || plank->position > 5) return 0;
        const int score = campaignScore[plank->position - 1];
        return campaign ? score : -score;
    }
    const TIssue* entry = unit->issues->FindIssue(issue->id);
    if (!entry) return 0;
    const int d = static_cast<int>(std::trunc(std::fabs(plank->position - entry->positionValue)));
    const int score = d == 0 ? 1 : d == 1 ? 0 : d == 2 ? -1 : -2;
    return campaign ? score : -score;
}

void TGameXml::SetMutualRelations(TLeader* a, TLeader* b, int value)
{
    if (!a || !b) return;
    if (a->relations) a->relations->SetRelation(b->player, value);
    if (b->relations) b->relations->SetRelation(a->player, value);
}

void TGameXml::CollectViceLeaders(std::vector<TViceLeader*>& list) const
{
    if (parties)
        for (const auto& party : parties->parties)
            for (const auto& vice : party->viceLeaders) list.push_back(vice.get());
    for (const auto& player : players)
        if (player->runningMate) list.push_back(player->runningMate.get());
}

namespace {

// True when no two entries of the table share an id. Ids compare by their numbers, which equal
// texts share.
bool HasDistinctIds(const TPoliticalUnitIssues& table)
{
    const auto& entries = table.entries;
    for (std::size_t j = 1; j < entries.size(); ++j)
        for (std::size_t i = 0; i < j; ++i)
            if (entries[i]->id.Key() == entries[j]->id.Key()) return false;
    return true;
}

// True when the leaf holds the region's issues in the region's order (the region's ids being
// distinct).
bool HoldsSameIssuesInOrder(const TPoliticalUnitIssues& leaf, const TPoliticalUnitIssues& region)
{
    if (leaf.entries.size() != region.entries.size()) return false;
    for (std::size_t j = 0; j < region.entries.size(); ++j)
        if (leaf.entries[j]->id.Key() != region.entries[j]->id.Key()) return false;
    return true;
}

// Adds each leaf's weight and level progress, times its population, to the sums of the table's
// entries (whose ids are distinct), leaf by leaf in their order; with `Also`, the same terms go
// to a second pair of sums, of a table holding the same issues in the same order, in the same
// reading of the leaves. Each leaf is read by place for as long as its entries' ids are the
// table's, in order: there the entry at a place is the one a find by id gives, as no earlier
// entry of the leaf holds that id. From the first other id on, its entries are found by id.
template <bool Also>
void AddLeafSumsTo(const TPoliticalUnitIssues& table, const std::vector<TPoliticalUnit*>& leaves, double* weights,
                   double* progress, double* alsoWeights, double* alsoProgress)
{
    const std::size_t count = table.entries.size();
    thread_local std::vector<int> keys;
    keys.clear();
    for (const auto& entry : table.entries) keys.push_back(entry->id.Key());
    const int* key = keys.data();
    for (std::size_t at = 0; at < leaves.size(); ++at) {
        AskForIssueTablesAhead(leaves, at, TIssueReads::Values);
        const TPoliticalUnit* leaf = leaves[at];
        const double leafPopulation = leaf->description->population;
        const TPoliticalUnitIssues& leafTable = *leaf->issues;
        const std::unique_ptr<TIssue>* own = leafTable.entries.data();
        const std::size_t byPlace = std::min(count, leafTable.entries.size());
        const auto add = [&](std::size_t j, const TIssue& leafEntry) {
            const double weight = leafEntry.weight * leafPopulation;
            const double level = leafEntry.levelProgress * leafPopulation;
            weights[j] += weight;
            progress[j] += level;
            if constexpr (Also) {
                alsoWeights[j] += weight;
                alsoProgress[j] += level;
            }
        };
        std::size_t j = 0;
        for (; j < byPlace; ++j) {
            const TIssue& leafEntry = *own[j];
            if (leafEntry.id.Key() != key[j]) break;
            add(j, leafEntry);
        }
        for (; j < count; ++j)
            if (const TIssue* leafEntry = leafTable.FindIssue(table.entries[j]->id)) add(j, *leafEntry);
    }
}

void AddLeafSums(const TPoliticalUnitIssues& table, const std::vector<TPoliticalUnit*>& leaves,
                 std::vector<double>& weights, std::vector<double>& progress,
                 std::vector<double>* alsoWeights = nullptr, std::vector<double>* alsoProgress = nullptr)
{
    if (alsoWeights)
        AddLeafSumsTo<true>(table, leaves, weights.data(), progress.data(), alsoWeights->data(), alsoProgress->data());
    else
        AddLeafSumsTo<false>(table, leaves, weights.data(), progress.data(), nullptr, nullptr);
}

/**
 * Whether the unit's centres are worked out at all: a unit without population keeps its values
 * (the mean would divide by zero).
 */
bool HasCentres(TPoliticalUnit& unit) { return unit.description->population > 0.0 && unit.GetLeafUnitCount() > 0; }

/** The unit's means of its leaves' weights and level progress, from its sums. */
void WriteCentres(TPoliticalUnit& unit, const std::vector<double>& weights, const std::vector<double>& progress)
{
    const double population = unit.description->population;
    for (std::size_t j = 0; j < unit.issues->entries.size(); ++j) {
        TIssue* entry = unit.issues->entries[j].get();
        entry->SetWeight(weights[j] / population);
        entry->levelProgress = progress[j] / population;
    }
}

/** The unit's centres worked out and written. */
void UpdateCentres(TPoliticalUnit& unit, std::vector<double>& weights, std::vector<double>& progress)
{
    if (!HasCentres(unit)) return;
    const double population = unit.description->population;
    const TPoliticalUnitIssues& table = *unit.issues;
    if (!HasDistinctIds(table)) {
        // A repeated id: each entry is worked out and written in turn, as a later entry of the
        // same id may read what an earlier one wrote when the unit is its own leaf.
        for (const auto& entry : table.entries) {
            double weight = 0.0;
            double level = 0.0;
            for (int k = 0; k < unit.GetLeafUnitCount(); ++k) {
                const TPoliticalUnit* leaf = unit.GetLeafUnit(k);
                const TIssue* leafEntry = leaf->issues->FindIssue(entry->id);  // by the id's number
                if (!leafEntry) continue;
                weight += leafEntry->weight * leaf->description->population;
                level += leafEntry->levelProgress * leaf->description->population;
            }
            entry->SetWeight(weight / population);
            entry->levelProgress = level / population;
        }
        return;
    }
    weights.assign(table.entries.size(), 0.0);
    progress.assign(table.entries.size(), 0.0);
    AddLeafSums(table, unit.LeafUnits(), weights, progress);
    WriteCentres(unit, weights, progress);
}

}  // namespace

void TGameXml::UpdateRegionalIssueCentres()
{
    if (!root) return;
    // Each region of the root, then the root. The root's sums take its leaves in their order,
    // which is its regions' leaves one region after another: where it is, the root adds each
    // region's leaves just after the region's own sums, while they are still at hand, and
    // after the region wrote its centres, which no later region's writes reach (a region
    // writes only its own table, and no leaf lies in two regions).
    TPoliticalUnit& nation = *root;
    const TPoliticalUnitIssues& nationTable = *nation.issues;
    bool alongside = HasCentres(nation) && HasDistinctIds(nationTable);
    std::vector<double> nationWeights(alongside ? nationTable.entries.size() : 0, 0.0);
    std::vector<double> nationProgress(nationWeights.size(), 0.0);
    std::vector<double> weights;
    std::vector<double> progress;
    const std::vector<TPoliticalUnit*>& nationLeaves = nation.LeafUnits();
    std::size_t at = 0;
    for (const auto& sub : nation.subUnits) {
        if (!alongside) {
            UpdateCentres(*sub, weights, progress);
            continue;
        }
        const std::vector<TPoliticalUnit*>& leaves = sub->LeafUnits();
        alongside = at + leaves.size() <= nationLeaves.size() &&
                    std::equal(leaves.begin(), leaves.end(), nationLeaves.begin() + static_cast<std::ptrdiff_t>(at));
        // A region of the root's issues in the root's order, which is not its own leaf (its
        // centres then never reach what the root reads), takes both sums in one reading.
        const TPoliticalUnitIssues& table = *sub->issues;
        if (alongside && sub->kind == TUnitKind::Aggregate && HasCentres(*sub) && HasDistinctIds(table) &&
            HoldsSameIssuesInOrder(table, nationTable)) {
            weights.assign(table.entries.size(), 0.0);
            progress.assign(table.entries.size(), 0.0);
            AddLeafSums(table, leaves, weights, progress, &nationWeights, &nationProgress);
            WriteCentres(*sub, weights, progress);
        } else {
            UpdateCentres(*sub, weights, progress);
            if (alongside) AddLeafSums(nationTable, leaves, nationWeights, nationProgress);
        }
        at += leaves.size();
    }
    if (alongside && at == nationLeaves.size()) WriteCentres(nation, nationWeights, nationProgress);
    else UpdateCentres(nation, weights, progress);
}

bool TGameXml::HasHumanAfter(const TPlayer* player) const
{
    if (turnContinuationFlagOne && !turnContinuationFlagTwo) return true;
    if (!player) return false;
    for (int k = player->index + 1; k < GetPlayerCount(); ++k)
        if (IsLocalHuman(getPlayer(k))) return true;
    return false;
}

bool TGameXml::HasSeveralHumans() const
{
    if (turnContinuationFlagOne && !turnContinuationFlagTwo) return true;
    int humans = 0;
    for (const auto& player : players)
        if (IsLocalHuman(player.get())) ++humans;
    return humans > 1;
}

void TGameXml::SetCommandPoints()
{
    for (const auto& player : players) {
        if (!player->headquarters) continue;
        const std::optional<TDifficulty> kind =
            player->controller == TController::Computer ? std::optional(settings.computerDifficulty) : std::nullopt;
        const int cps =
            player->headquarters->GetScaledCPsPerTurn(kind, daysPerRound, settings.commandPointsPerCommandStrength);
        player->headquarters->cpsTotal = cps < 1 ? 1 : cps;
    }
}

void TGameXml::InitHqRegionCounts()
{
    const int leaves = root ? root->GetLeafUnitCount() : 0;
    for (const auto& player : players)
        if (player->headquarters) player->headquarters->leafUnitCount = leaves;
}

double TGameXml::GetVoterFlow(const std::string& givingParty, const std::string& receivingParty) const
{
    return settings.voterFlows.Flow(givingParty, receivingParty);
}

void TGameXml::AddVoterFlow(const std::string& givingParty, const std::string& receivingParty, double percentage)
{
    settings.voterFlows.emplace(std::make_pair(givingParty, receivingParty), percentage);
}

bool TGameXml::ReadVoterFlows(std::string_view xmlText)
{
    tinyxml2::XMLDocument document;
    if (document.Parse(xmlText.data(), xmlText.size()) != tinyxml2::XML_SUCCESS) return false;
    const tinyxml2::XMLElement* top = document.RootElement();
    const tinyxml2::XMLElement* partiesElement = top ? top->FirstChildElement("parties") : nullptr;
    if (!partiesElement) return true;
    std::vector<std::string> seen;
    for (const auto* giving = partiesElement->FirstChildElement(); giving; giving = giving->NextSiblingElement()) {
        const char* givingId = giving->Attribute("id");
        if (!givingId) continue;
        // Only the first element of a giving party counts.
        if (std::find(seen.begin(), seen.end(), givingId) != seen.end()) continue;
        seen.emplace_back(givingId);
        const tinyxml2::XMLElement* flow = giving->FirstChildElement("voter_flow");
        if (!flow) continue;
        for (const auto* receiving = flow->FirstChildElement(); receiving; receiving = receiving->NextSiblingElement()) {
            const char* receivingId = receiving->Attribute("id");
            const char* percentage = receiving->Attribute("percentage");
            if (!receivingId || !percentage) continue;
            double value = 0.0;
            try {
                value = StrToFloatAnySeparator(percentage);
            } catch (const EConvertError&) {
                throw EConvertError(std::string("preference_voting.xml: party \"") + givingId +
                                    "\": voter_flow percentage \"" + percentage + "\" is not a number");
            }
            AddVoterFlow(givingId, receivingId, value);
        }
    }
    return true;
}
