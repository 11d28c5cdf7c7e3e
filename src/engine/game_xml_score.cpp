/** @file The final score of a player, its party goals, and the rating words of a score. */
#include <optional>
#include <vector>

#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/relations.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"
#include "engine/government.h"
#include "engine/score_rating.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "platform/string_list.h"

namespace {

/**
 * The nation's figures over every seat: its general race's, or, where the seats mix methods (one
 * national race per method), the sum of those races'.
 */
class TNationalFigures {
public:
    // Races tied to a party are left out. A single general race is read in place, so the figures
    // follow that race and must not outlive it. With several, figures_ points at this object's own
    // sum_, so the object has to stay where it is while the pointer is in use.
    explicit TNationalFigures(const TPoliticalUnit& root)
    {
        std::vector<const TElectionEvent*> general;
        for (int k = 0; k < root.GetRaceCount(); ++k) {
            const TElectionEvent* race = root.GetRace(k);
            if (race && !race->party && race->type == TRaceType::General) general.push_back(race);
        }
        if (general.size() == 1) {
            figures_ = general.front()->seats->figures.get();
            return;
        }
        if (general.empty()) return;
        for (const TElectionEvent* race : general) sum_.AddRawFrom(*race->seats->figures);
        // Shares have to be worked out again from the summed raw figures, because percentages of
        // races of different size do not add up: 60% of 100 votes and 20% of 300 make 120 of 400,
        // which is 30%.
        sum_.Recompute(TFiguresMode::Plain);
        figures_ = &sum_;
    }
    /** None without a general race. */
    const TPercentages* Get() const { return figures_; }

private:
    TPercentages sum_{nullptr};
    const TPercentages* figures_ = nullptr;
};

/** Where a player's result is read: the counted general races of every seat, or a poll of them. */
struct TResultSource {
    // The three members are borrowed, so the game, the poll and the TNationalFigures behind
    // national must outlive this object. A non-null poll takes precedence over the counted result
    // in both methods.
    const TGameXml& game;
    const TPollData* poll;
    const TPercentages* national;

    int Seats(const TLeader* leader) const
    {
        if (poll) return poll->GetSeatsInUnit(leader, game.root.get());
        return game.root ? game.root->CountGeneralSeats(leader) : 0;
    }
    // A poll is asked for the share of the leader's party, the counted figures for that of the
    // leader. Either way the answer is 0 when there is nothing to read.
    double Share(const TLeader* leader) const
    {
        if (poll) return leader ? poll->GetPartyShare(leader->party, game.root.get(), vcTotal, -1) : 0.0;
        return national ? national->GetShare(leader, vcTotal, -1) : 0.0;
    }
};

// A null list means the caller wants only the number, so CalculateScore can call this without
// checking.
void AddLine(TStringList* lines, double value, const std::string& text)
{
    if (lines) lines->Add(SignedNumberText(value) + text);
}

}  // namespace

// True only if at least one goal is set and all the set ones are met; the first miss ends the
// search. When a poll is asked for but the player has none, the counted result is used instead.
bool TGameXml::IsPartyGoalReached(TPlayer* player, bool usePoll, bool primariesPoll,
                                  const TGovernment* government) const
{
    if (!player || !player->candidate || !root) return false;
    const TLeader* leader = player->candidate.get();
    const TPollData* poll = nullptr;
    if (usePoll) poll = primariesPoll ? player->primaryPoll.get() : player->generalPoll.get();
    const TNationalFigures national(*root);
    const TResultSource result{*this, poll, national.Get()};
    // Settled at most once per call and only if a government goal needs it, then shared by the
    // remaining goals. A government passed in by the caller makes it unnecessary.
    std::optional<TGovernment> settled;
    bool any = false;
    for (const PlayerGoal& goal : player->goals) {
        if (!IsGoalSet(goal)) continue;
        any = true;
        if (IsGovernmentGoal(goal)) {
            // Without election night's settlement, the same result is settled here.
            if (!government && !settled) {
                std::vector<TLeader*> candidates;
                // Players who have left the race take no part in forming the government.
                for (const auto& p : players)
                    if (p && !p->outOfRace && p->candidate) candidates.push_back(p->candidate.get());
                settled = government::Settle(*this, candidates, [&](const TLeader* c) { return result.Seats(c); },
                                             root->GetGeneralMajority());
            }
            if (!government::GovernmentGoalReached(goal, player, government ? *government : *settled)) return false;
            continue;
        }
        // A percentage that is no whole number cannot be met.
        int wanted = 0;
        if (!TryStrToInt(goal.value, wanted)) return false;
        // Any other kind that gets this far is compared as a number of seats. Reaching the target
        // exactly is enough: a wanted 40 is met by 40.0 and missed by 39.9.
        if (goal.kind == TGoalKind::Percentage) {
            const double share = poll ? poll->GetShare(leader, root.get(), vcTotal, -1)
                                      : (national.Get() ? national.Get()->GetShare(leader, vcTotal, -1) : 0.0);
            if (share < wanted) return false;
        } else if (result.Seats(leader) < wanted) {
            return false;
        }
    }
    return any;
}

// Adds up the party goal, the difficulty bonus, four terms for seats and share, the bonuses for
// beaten candidates and the block grant. Each part that counts also goes to lines when a list is
// given, and the total comes last. Without a candidate, a party or a root unit the score is 0.
double TGameXml::CalculateScore(TPlayer* player, bool projected, TStringList* lines,
                                const TGovernment* government) const
{
    double score = 0.0;
    TLeader* leader = player ? player->candidate.get() : nullptr;
    TParty* party = leader ? leader->party : nullptr;
    if (!leader || !party || !root) {
        if (lines) lines->Add("Total: " + FloatToStr(score));
        return score;
    }

    // Election night scores the counted result; only the campaign-time preview reads the poll.
    if (IsPartyGoalReached(player, projected, false, government)) {
        score += 50.0;
        AddLine(lines, 50.0, " for reaching party goal");
    }
    // Only a human facing at least one computer player earns this, and difficulties other than
    // Medium and Hard add nothing.
    if (HasComputerPlayer() && player->controller == TController::Human &&
        (settings.computerDifficulty == TDifficulty::Medium || settings.computerDifficulty == TDifficulty::Hard)) {
        const bool medium = settings.computerDifficulty == TDifficulty::Medium;
        const double bonus = medium ? 10.0 : 20.0;
        score += bonus;
        AddLine(lines, bonus,
                medium ? " for Computer Player on Medium mode" : " for Computer Player on Hard mode");
    }

    const int total = root->GetGeneralSeatTotal();
    const TNationalFigures national(*root);
    const TResultSource result{*this, projected ? player->generalPoll.get() : nullptr, national.Get()};
    int seats = result.Seats(leader);
    double share = result.Share(leader);
    if (leader->relations && leader->relations->HasCoalition()) {
        std::vector<TPlayer*> partners;
        leader->relations->ListCoalitionPartners(partners);
        // Partners are measured against the player's own seats, not the growing sum. With 40 own
        // seats, a partner with 30 is added to make 70, yet one with 45 is still left out because
        // 45 exceeds 40.
        const int own = seats;
        for (const TPlayer* partner : partners) {
            const TLeader* other = partner ? partner->candidate.get() : nullptr;
            if (!other) continue;
            const int theirs = result.Seats(other);
            // A bigger partner leads the coalition: its result is not this player's.
            if (theirs > own) continue;
            seats += theirs;
            share += result.Share(other);
        }
    }

    // The first poll in the history is the starting point for the change terms. Without any
    // history both bases stay 0, so the whole result counts as gain.
    int baseSeats = 0;
    double baseShare = 0.0;
    if (!pollHistory.empty()) {
        const TPollData& baseline = *pollHistory.front();
        baseSeats = baseline.GetSeatsInUnit(leader, root.get());
        baseShare = baseline.GetPartyShare(party, root.get(), vcTotal, -1);
    }

    // Without seats to win the seat terms are worth nothing rather than a division by zero.
    const double a = total > 0 ? RoundToDecimals(25.0 * seats / total, 1) : 0.0;
    const double b = RoundToDecimals(25.0 * share * 0.01, 1);
    // The change terms turn negative when the player has lost ground since the baseline.
    const double c = total > 0 ? RoundToDecimals(25.0 * (100.0 * (seats - baseSeats) / total) * 0.01, 1) : 0.0;
    const double d = RoundToDecimals(25.0 * (share - baseShare) * 0.01, 1);
    score += a + b + c + d;
    AddLine(lines, a, " for " + settings.seatWord + "s");
    AddLine(lines, b, " for percentage");
    AddLine(lines, c, " for change in " + settings.seatWord + "s");
    AddLine(lines, d, " for change in percentage");

    // Goes through the leaf units one by one. Winning a unit earns the bonuses of the rival
    // parties' entries on its ballot; not winning it costs the bonus of the own party's entry.
    // Rivals worth 5 and 3 on a ballot bring 8, while losing with an own entry worth 5 takes off
    // 5.
    double defeated = 0.0;
    double ownDefeated = 0.0;
    for (int k = 0; k < root->GetLeafUnitCount(); ++k) {
        TPoliticalUnit* leaf = root->GetLeafUnit(k);
        const TElectionEvent* local = leaf->FindRace(nullptr);
        if (!local) continue;
        bool wins = false;
        // A projection goes by the party ranked first in the general poll, the counted result by
        // the candidate ranked first in the race.
        if (projected)
            wins = player->generalPoll && player->generalPoll->GetPartyAtRank(1, leaf) == party;
        else
            wins = local->seats->GetCandidateAtRank(1) == leader;
        if (wins) {
            for (const auto& other : players) {
                // The player's own entry must not count among the defeated, so it is turned into a
                // null rival here, as is a player without a candidate.
                const TLeader* rival = other.get() == player ? nullptr : other->candidate.get();
                const TOnBallot* entry = rival && rival->party ? local->ballot->FindPartyEntry(*rival->party) : nullptr;
                if (entry) defeated += entry->highScoreBonus;
            }
        } else if (const TOnBallot* entry = local->ballot->FindPartyEntry(*party)) {
            ownDefeated -= entry->highScoreBonus;
        }
    }
    if (defeated != 0.0) {
        score += defeated;
        AddLine(lines, defeated, " for defeating specific candidates");
    }
    if (ownDefeated != 0.0) {
        score += ownDefeated;
        AddLine(lines, ownDefeated, " for own specific candidates being defeated");
    }
    // The bonus may also be negative, in which case accepting the grant lowers the score.
    if (leader->blockGrantAccepted && party->highscore_bonus_if_accept != 0) {
        score += party->highscore_bonus_if_accept;
        AddLine(lines, party->highscore_bonus_if_accept, " for accepting federal block grant");
    }

    // The floor applies only to the finished sum, so the single lines can add up to less than the
    // printed total.
    if (score < 0.0) score = 0.0;
    if (lines) lines->Add("Total: " + FloatToStr(score));
    return score;
}

// The floors run from high to low and the first one reached decides: 95 misses 110 and 100 but
// passes 90, giving index 2. Anything under 15 gets index 11. The indexes match the twelve words
// in GetScoreRatingWord, so both tables must change together.
int GetScoreRatingIndex(int score)
{
    static const int floors[] = {110, 100, 90, 70, 60, 50, 40, 30, 25, 20, 15};
    for (int k = 0; k < 11; ++k)
        if (score >= floors[k]) return k;
    return 11;
}

// An index outside 0 to 11 yields "Unknown" instead of reading past the table.
std::string GetScoreRatingWord(int index)
{
    static const char* const words[] = {"Glorious", "Supreme", "Phenomenal", "Masterful", "Great",       "Tricky",
                                        "Slick",    "Average", "Meagre",     "Bumbling",  "Incompetent", "Disasterous"};
    return index >= 0 && index < 12 ? words[index] : "Unknown";
}

// With the article, index 4 becomes "the Great"; without it, just "Great".
std::string GetScoreRatingTitle(int index, bool withArticle)
{
    return (withArticle ? "the " : "") + GetScoreRatingWord(index);
}
