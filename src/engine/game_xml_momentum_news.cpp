/** @file National momentum, and the news it makes once a campaign surges or collapses. */
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "data/activities/news.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "engine/summary_tags.h"
#include "helpers/distinct.h"
#include "helpers/number_list.h"

namespace {

/** Local momentum as GetLocalMomentum gives it: the leader's first entry, 0 without one. */
double LocalMomentumOf(const TNumberList<double>& list, const TLeader* leader)
{
    if (!list.HasObjects()) return 0.0;
    for (const auto& entry : list.Entries())
        if (entry.object == leader) return entry.number;
    return 0.0;
}

/** The leader's sum over the seats of local momentum times population, in seat order. */
double SumNationalMomentum(TPoliticalUnit& root, const TLeader* leader)
{
    double sum = 0.0;
    const int leaves = root.GetLeafUnitCount();
    for (int k = 0; k < leaves; ++k) {
        const TPoliticalUnit* leaf = root.GetLeafUnit(k);
        sum += LocalMomentumOf(leaf->issues->localMomentum, leader) * leaf->description->population;
    }
    return sum;
}

/** SumNationalMomentum for every leader at once, in one walk over the seats. */
void SumNationalMomentum(TPoliticalUnit& root, const std::vector<const TLeader*>& leaders, std::vector<double>& sums)
{
    sums.assign(leaders.size(), 0.0);
    // Most seats' lists hold the players' leaders in player order: each figure is read at its
    // place, without a search; the sums take the same terms in the same order.
    const bool distinct = Distinct(leaders);
    const std::size_t n = leaders.size();
    const TLeader* const* wanted = leaders.data();
    double* out = sums.data();
    for (const TPoliticalUnit* leaf : root.LeafUnits()) {
        const TNumberList<double>& list = leaf->issues->localMomentum;
        const double population = leaf->description->population;
        const auto entries = list.Entries();
        std::size_t placed = 0;
        if (distinct && list.HasObjects() && entries.size() >= n)
            while (placed < n && entries[placed].object == wanted[placed]) ++placed;
        if (placed == n && n > 0) {
            for (std::size_t i = 0; i < n; ++i) out[i] += entries[i].number * population;
            continue;
        }
        for (std::size_t i = 0; i < n; ++i) out[i] += LocalMomentumOf(list, wanted[i]) * population;
    }
}

/** The seats the sums were made over, in their order, with their populations. */
template <typename Kept>
void NoteSeats(TPoliticalUnit& root, Kept& kept)
{
    const std::vector<TPoliticalUnit*>& leaves = root.LeafUnits();
    kept.seats.assign(leaves.begin(), leaves.end());
    kept.populations.resize(leaves.size());
    for (std::size_t k = 0; k < leaves.size(); ++k) kept.populations[k] = leaves[k]->description->population;
}

/** Whether the same seats, with the same populations, are there and no seat's table changed after the kept count. */
template <typename Kept>
bool SeatsUnchangedSince(TPoliticalUnit& root, const Kept& kept)
{
    const std::vector<TPoliticalUnit*>& leaves = root.LeafUnits();
    if (kept.seats.size() != leaves.size()) return false;
    for (std::size_t k = 0; k < leaves.size(); ++k) {
        const TPoliticalUnit* leaf = leaves[k];
        if (leaf != kept.seats[k] || leaf->issues->TableChangedAt() > kept.issueChanges ||
            std::bit_cast<std::uint64_t>(leaf->description->population) != std::bit_cast<std::uint64_t>(kept.populations[k]))
            return false;
    }
    return true;
}

}  // namespace

double TGameXml::GetNationalSupport(TPlayer* player) const
{
    if (!player || !player->candidate || !root) return 0.0;
    const double population = root->description->population;
    // A country without population has no national figure to weigh by.
    if (population <= 0.0) return 0.0;
    // Each player's sum is asked for several times a day (news, funds, morale). The local momentum
    // lists are written only where the issue values are worked out (which moves that count) or
    // with a note of their table's change; the seats and their populations are kept beside the
    // sums. So every player's sum is made in one walk over the seats and kept while the values
    // are not worked out again and no seat's table changed: campaigning moves the issues' count
    // all day without touching these lists.
    const TLeader* leader = player->candidate.get();
    TNationalSums& kept = nationalSums;
    const std::uint64_t changes = TIssue::ChangeCount();
    const std::uint64_t workedOut = TPoliticalUnitIssues::ValuesWorkedOutCount();
    bool fresh = kept.known && kept.valuesWorkedOut == workedOut && kept.root == root.get() &&
                 kept.leaders.size() == players.size();
    for (std::size_t i = 0; i < players.size() && fresh; ++i) fresh = kept.leaders[i] == players[i]->candidate.get();
    if (fresh && kept.issueChanges != changes) fresh = SeatsUnchangedSince(*root, kept);
    if (!fresh) {
        kept.leaders.clear();
        for (const auto& each : players) kept.leaders.push_back(each->candidate.get());
        kept.sums.assign(players.size(), 0.0);
        kept.summed.assign(players.size(), false);
        kept.seats.clear();
        kept.populations.clear();
        kept.known = true;
        kept.valuesWorkedOut = workedOut;
        kept.root = root.get();
    }
    kept.issueChanges = changes;
    for (std::size_t i = 0; i < kept.leaders.size(); ++i) {
        if (kept.leaders[i] != leader) continue;
        if (!kept.summed[i]) {
            SumNationalMomentum(*root, kept.leaders, kept.sums);
            kept.summed.assign(kept.leaders.size(), true);
            NoteSeats(*root, kept);
        }
        return kept.sums[i] / population;
    }
    // A leader no player has.
    return SumNationalMomentum(*root, leader) / population;
}

namespace {

/** One kind of momentum news: when it is due, its story and, for the big ones, the lines to every player. */
struct TMomentumStory {
    /** Set once the player has had this news. */
    bool TPlayer::*reported;
    int turns;
    int spin;
    const char* headline;
    const char* ownLine;
    const char* othersLine;
};

void ReportMomentumNews(TGameXml& game, const TMomentumStory& kind, bool (*due)(double m, double big, double medium))
{
    for (const auto& player : game.players) {
        TLeader* leader = player->candidate.get();
        if (player->outOfRace || !leader) continue;
        const double m = game.GetNationalSupport(player.get());
        bool& reported = (*player).*kind.reported;
        if (!due(m, game.settings.momentumForBigMo, game.settings.momentumForMediumMo) || reported) continue;
        reported = true;
        game.ScheduleInterview(player.get(), TCampaignerKind::Leader);
        if (game.currentNewsBox)
            game.currentNewsBox->AddStory(player.get(), game.FindIssue("leadership"), kind.turns, kind.spin,
                                          leader->lastname + kind.headline, TStoryKind::General);
        if (!kind.ownLine) continue;
        for (const auto& each : game.players)
            game.AddToDailySummary(each.get(), each == player ? kind.ownLine : leader->lastname + kind.othersLine, true,
                                   TSummaryTag::None);
    }
}

}  // namespace

void TGameXml::ReportBigMomentum()
{
    ReportMomentumNews(*this,
                       {&TPlayer::bigMomentumReported, 5, 1, " has the Big Mo'!", "We have the Big Mo' (Big Momentum)!",
                        " has achieved Big Mo' (Big Momentum)."},
                       [](double m, double big, double) { return m >= big; });
}

void TGameXml::ReportCollapse()
{
    ReportMomentumNews(
        *this,
        {&TPlayer::collapseReported, 5, -1, " campaign in collapse!",
         "Our campaign is in collapse (Big Negative Momentum)!", "'s campaign is in collapse (Big Negative Momentum)."},
        [](double m, double big, double) { return m <= -big; });
}

void TGameXml::ReportMomentum()
{
    ReportMomentumNews(*this, {&TPlayer::momentumReported, 3, 1, " has momentum!", nullptr, nullptr},
                       [](double m, double big, double medium) { return m >= medium && !(m >= big); });
}

void TGameXml::ReportNegativeMomentum()
{
    ReportMomentumNews(*this, {&TPlayer::negativeMomentumReported, 3, -1, " has negative momentum", nullptr, nullptr},
                       [](double m, double big, double medium) { return m <= -medium && !(m <= -big); });
}
