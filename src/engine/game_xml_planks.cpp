/** @file Plank changes and how far apart the candidates' platforms are. */
#include <cmath>
#include <cstdlib>

#include "data/activities/news.h"
#include "data/entities/election_event.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"
#include "engine/summary_tags.h"
#include "helpers/number_helpers.h"

namespace {

/** Sum over the issues of trunc(national weight x |difference of the two planks|). */
int WeightedDistance(const TPoliticalUnit* root, const std::vector<std::string>& issueIds, const TLeader& a,
                     const TLeader& b)
{
    // A null root leaves every issue without a weight, so the sum stays 0.
    int sum = 0;
    for (const std::string& id : issueIds) {
        const TIssue* national = root ? root->issues->FindIssue(id) : nullptr;
        const TIssue* planka = a.FindPlatformIssue(id);
        const TIssue* plankb = b.FindPlatformIssue(id);
        // An issue missing from the root's list or from either platform adds nothing.
        if (!national || !planka || !plankb) continue;
        // Truncation is per issue, before adding: two issues at weight 0.6 and one step apart give
        // 0 + 0, not 1.
        sum += static_cast<int>(std::trunc(national->weight * std::abs(planka->position - plankb->position)));
    }
    return sum;
}

}  // namespace

// Measures over the game's own issue list, whereas FindFarthestPlatformRival walks the root's
// entries. A null leader gives 0, the same result as identical platforms.
int TGameXml::CalcPlatformDistance(const TLeader* leader, const TLeader* other) const
{
    if (!leader || !other) return 0;
    std::vector<std::string> ids;
    for (const auto& issue : issues) ids.push_back(issue->id);
    return WeightedDistance(root.get(), ids, *leader, *other);
}

// Scales the distance by 24 per issue: with 10 issues the scale is 240, so a distance of 60 gives
// 25. The cast to double keeps the division from truncating before the multiplication by 100.
int TGameXml::CalcPlatformDistancePercent(const TLeader* leader, const TLeader* other) const
{
    const int scale = GetIssueCount() * 24;
    if (scale == 0) return 0;
    return static_cast<int>(std::trunc(static_cast<double>(CalcPlatformDistance(leader, other)) / scale * 100.0));
}

// Returns a player index, not a distance. 0 also stands for "no rival found", so a caller must
// check that the player at that index is someone else and has a candidate, as LoseBaseSupport
// does.
int TGameXml::FindFarthestPlatformRival(TPlayer* player, int /*unused*/) const
{
    if (!player || !player->candidate || !root) return 0;
    std::vector<std::string> ids;
    for (const auto& entry : root->issues->entries) ids.push_back(entry->id);
    int best = -1;
    int farthest = 0;
    for (int k = 0; k < GetPlayerCount(); ++k) {
        const TPlayer* other = getPlayer(k);
        if (other == player || !other->candidate) continue;
        const int distance = WeightedDistance(root.get(), ids, *player->candidate, *other->candidate);
        // The first eligible player is taken even at distance 0; after that only a strictly
        // greater distance replaces it, so ties go to the lowest index.
        if (best < 0 || distance > farthest) {
            best = k;
            farthest = distance;
        }
    }
    return best < 0 ? 0 : best;
}

// Settles each plank moved since its last settlement with up to two draws: first for lost base
// support, then, only if that misses, for a negative story alone.
void TGameXml::ProcessPlankChanges()
{
    for (const auto& player : players) {
        TLeader* leader = player->candidate.get();
        if (!leader) continue;
        for (const auto& plank : leader->platform) {
            if (plank->position == plank->startingPosition) continue;
            const int d = std::abs(plank->position - plank->startingPosition);
            TIssue* issue = FindIssue(plank->id);
            // The chance grows by 20 for each step moved, whatever the issue's weight: a two-step
            // change passes 40.
            if (RandomChance(d * 20.0)) {
                AddToDailySummary(player.get(),
                                  "Your plank position change has alienated some of your supporters! (Lose national "
                                  "percentage, negative news story.)",
                                  true, TSummaryTag::Alert);
                if (currentNewsBox)
                    currentNewsBox->AddStory(
                        player.get(), issue, 2, -1,
                        leader->lastname + " Loses Base Support On " + plank->name + " Issue Due To Position Switch!",
                        TStoryKind::General);
                // The rival is chosen from current positions, so the changed plank already counts
                // in who gains.
                LoseBaseSupport(player.get());
            } else {
                const TIssue* national = root ? root->issues->FindIssue(plank->id) : nullptr;
                const double weight = national ? national->weight : 0.0;
                // Here the national weight matters: weight 1.5 and one step pass 30. An issue
                // without a national entry passes 0.
                if (RandomChance(std::trunc(weight * d * 20.0))) {
                    AddToDailySummary(player.get(), "Your plank position change has caused a negative news story.",
                                      true, TSummaryTag::Alert);
                    if (currentNewsBox)
                        currentNewsBox->AddStory(player.get(), issue, 3, -1,
                                                 leader->lastname + " Flip-Flops On " + plank->name + " Issue!", TStoryKind::General);
                } else {
                    AddToDailySummary(player.get(),
                                      "We have gotten away with changing our " + plank->name + " plank position!", true,
                                      TSummaryTag::More);
                }
            }
            // The new position becomes the baseline whatever the outcome, so one change is not
            // judged again on the next call.
            plank->startingPosition = plank->position;
        }
    }
}

// In each leaf unit with a general race, takes support from the player's candidate and splits it
// at random between the farthest rival's leaning and undecided support and the candidate's own
// alienated voters.
void TGameXml::LoseBaseSupport(TPlayer* player)
{
    TLeader* leader = player ? player->candidate.get() : nullptr;
    if (!leader || !root) return;
    // The rival depends only on the platforms. A player with no rival loses nothing to anyone.
    TPlayer* rivalPlayer = getPlayer(FindFarthestPlatformRival(player));
    // Rejects the index 0 fallback: when no rival exists, player 0 is either this player or has no
    // candidate.
    TLeader* rival = rivalPlayer && rivalPlayer != player ? rivalPlayer->candidate.get() : nullptr;
    if (!rival) return;
    const double coefficient = rival->party == leader->party ? intraPartyCoefficient : interPartyCoefficient;
    for (int k = 0; k < root->GetLeafUnitCount(); ++k) {
        TPoliticalUnit* leaf = root->GetLeafUnit(k);
        const TElectionEvent* general = leaf->FindRace(nullptr);
        if (!general) continue;
        const TPercentages& figures = *general->seats->figures;
        const double committed = figures.GetShare(leader, vcCommitted, -1);
        const double leaning = figures.GetShare(leader, vcLeaning, -1);
        // Committed support is the source unless it is below 2 and leaning is larger: committed
        // 1.2 with leaning 5 draws on leaning.
        const int source = committed < 2.0 && leaning > committed ? vcLeaning : vcCommitted;
        const double share = source == vcCommitted ? committed : leaning;
        int loss = std::abs(static_cast<int>(std::trunc(share)) -
                            static_cast<int>(std::trunc(AddAndClamp(share, -2.0, 0.0, 100.0))));
        // Lowers a loss that is not a multiple of 3 by one, once: 2 becomes 1, and 1 becomes 0.
        if (loss % 3 != 0) loss -= 1;
        // Up to three pieces, each a whole share of the loss (integer division).
        auto shift = [&](TLeader* to, int toKind, int pieces, double factor) {
            // The integer division comes before the factor, so a loss smaller than the divisor
            // gives 0 and no shift is made.
            const double amount = (loss / pieces) * factor;
            if (amount != 0.0) leaf->ShiftSupport(to, leader, toKind, source, amount, nullptr, false, nullptr);
        };
        int remaining = 3;
        // If random(3) yields 2, r1 is 1 and two parts remain; if random(2) then yields 1, r2 is 1
        // and the last part goes to alienated. A first draw of 0 uses all three at once.
        const int r1 = remaining - random(remaining);
        shift(rival, vcLeaning, r1, coefficient);
        remaining -= r1;
        // Goes on to the next leaf once the parts are used up; continuing would let the divisor in
        // shift become 0.
        if (remaining == 0) continue;
        const int r2 = remaining - random(remaining);
        shift(rival, vcUndecided, r2, coefficient);
        remaining -= r2;
        if (remaining == 0) continue;
        shift(leader, vcAlienated, remaining, intraPartyCoefficient);
    }
}
