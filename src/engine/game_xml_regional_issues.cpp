/** @file How much the issues matter in each region, day by day, and how a position on an issue scores there. */
#include <cmath>
#include <cstdlib>
#include <vector>

#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/look_ahead.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"

void TGameXml::AddIssueLevelProgress(TIssue* entry, int amount)
{
    if (!entry) return;
    entry->levelProgress += std::abs(amount);
    if (entry->levelProgress <= 100.0) return;
    if (entry->weight < 4.0) {
        entry->SetWeight(entry->weight + 1.0);
        entry->levelProgress -= 100.0;
    } else {
        entry->levelProgress = 100.0;
    }
}

void TGameXml::DecayRegionalIssueLevels()
{
    if (!root) return;
    const std::vector<TPoliticalUnit*>& leaves = root->LeafUnits();
    for (std::size_t k = 0; k < leaves.size(); ++k) {
        AskForIssueTablesAhead(leaves, k, TIssueReads::Values);
        for (const auto& entry : leaves[k]->issues->entries) {
            entry->levelProgress -= 0.05;
            if (entry->levelProgress >= 0.0) continue;
            // Level 1 is the floor: an issue never stops mattering altogether.
            if (entry->weight <= 1.0) {
                entry->levelProgress = 0.0;
            } else {
                entry->SetWeight(entry->weight - 1.0);
                entry->levelProgress += 100.0;
            }
        }
    }
}

void TGameXml::DriftRegionalIssuePositions()
{
    if (!root) return;
    const std::vector<TPoliticalUnit*>& leaves = root->LeafUnits();
    for (std::size_t k = 0; k < leaves.size(); ++k) {
        AskForIssueTablesAhead(leaves, k, TIssueReads::Momentum);
        leaves[k]->issues->DecayIssueMomentum();
    }
}

namespace {

/** One step toward the region's centre, within the scale. */
double AdjustTowardCentre(double position, double centre)
{
    if (centre < 4.0 && position > 1.0) return position - 1.0;
    if (centre > 4.0 && position < 7.0) return position + 1.0;
    return position;
}

/** The -2..+2 score of a position d steps from where the region stands (campaigning for oneself). */
int PolicyScore(int d) { return d == 0 ? 1 : d == 1 ? 0 : d == 2 ? -1 : -2; }

/** The score of boasting of an attribute at that level; 0 off the scale. */
int AttributeScore(int position) { return position >= 1 && position <= 5 ? position - 3 : 0; }

}  // namespace

double TGameXml::GetPartyRegionalPosition(TParty* party, TPoliticalUnit* region, TIssue* issue, bool weighted) const
{
    if (!party || !region) return 0.0;
    auto positionOn = [&](const TIssue& regional) {
        const TIssue* plank = party->FindIssue(regional.id);
        const double national = plank ? plank->positionValue : 4.0;
        return region == root.get() ? national : AdjustTowardCentre(national, regional.positionValue);
    };
    if (issue) {
        const TIssue* regional = region->issues->FindIssue(issue->id);
        if (!regional) {
            const TIssue* plank = party->FindIssue(issue->id);
            return plank ? plank->positionValue : 4.0;
        }
        return positionOn(*regional);
    }
    double sum = 0.0;
    double weights = 0.0;
    for (const auto& entry : region->issues->entries) {
        const double w = weighted ? std::trunc(entry->weight) : 1.0;
        sum += w * positionOn(*entry);
        weights += w;
    }
    // A region whose issues all weigh nothing sits at the centre of the scale.
    return weights > 0.0 ? sum / weights : 4.0;
}

int TGameXml::CalcIssuePlatformScore(TPoliticalUnit* unit, TPlayer* player, TPlayer* who, TIssue* issue) const
{
    if (!unit || !player || !who || !issue) return 0;
    const bool campaign = player == who;
    const TLeader* side = who->candidate.get();
    const TIssue* plank = side ? side->FindPlatformIssue(issue->id) : nullptr;
    if (!plank) return 0;
    int score = 0;
    if (issue->type == TIssueType::Attribute) {
        score = AttributeScore(plank->position);
    } else {
        TParty* party = player->candidate ? player->candidate->party : nullptr;
        const double regional = GetPartyRegionalPosition(party, unit, issue, false);
        score = PolicyScore(static_cast<int>(std::trunc(std::fabs(plank->position - regional))));
    }
    return campaign ? score : -score;
}

int TGameXml::CalcIssuePositionScore(TPoliticalUnit* unit, TPlayer* player, TPlayer* who, TIssue* issue) const
{
    if (!player) return 0;
    if (!who) who = player;
    const TParty* own = player->candidate ? player->candidate->party : nullptr;
    const TParty* other = who->candidate ? who->candidate->party : nullptr;
    // Within an open primary the candidates are judged against their own party's line.
    if (own && own == other && !own->nominationSettled && primariesOn)
        return CalcIssuePlatformScore(unit, player, who, issue);
    return CalcIssueAppeal(unit, player, who, issue);
}

int TGameXml::CalcIssueStrengthScore(TPlayer* player, TPlayer* who, TIssue* issue) const
{
    if (!player || !issue) return 0;
    if (!who || who == player) return player->candidate ? player->candidate->GetIssueStrength(issue->id) : 0;
    return who->candidate ? -who->candidate->GetIssueStrength(issue->id) : 0;
}
