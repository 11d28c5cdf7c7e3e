/** @file The what-if result. */
#include "engine/prediction.h"

#include "data/entities/codes.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"
#include "helpers/number_helpers.h"

namespace {

/** The region's own support for the candidate: committed and leaning, or the undecided leaning to it. */
double Support(const TPercentages* figures, const TLeader* candidate, bool undecided)
{
    // A unit without figures counts as no support, so Spread gives it nothing while its parent has
    // some to go by.
    return figures ? figures->GetRawShare(candidate, undecided ? vcUndecided : vcTotal) : 0.0;
}

// Empties only the units at the bottom of the tree. The levels above keep their old figures until
// Recount builds them again from below.
void ClearLeaves(TPollData& poll, TPoliticalUnit* unit)
{
    if (unit->GetSubUnitCount() == 0) {
        if (TPercentages* figures = poll.EditPercentages(unit)) figures->Clear();
        return;
    }
    for (const auto& sub : unit->subUnits) ClearLeaves(poll, sub.get());
}

}  // namespace

double TPrediction::PercentSum(const std::vector<double>& percent, double undecidedPercent)
{
    double sum = undecidedPercent;
    for (const double p : percent) sum += p;
    return sum;
}

bool TPrediction::MayCommit(const std::vector<double>& percent, double undecidedPercent)
{
    // Rounding first lets sums that miss 100 by a binary fraction pass: 99.96 rounds to 100.0 and
    // is accepted, 99.94 rounds to 99.9 and is refused.
    return RoundToDecimals(PercentSum(percent, undecidedPercent), 1) == 100.0;
}

TPrediction::TPrediction(TGameXml& game, TPlayer& player, TPollView mode)
    : game_(game), player_(player), mode_(mode), copy_(std::make_unique<TPollData>(&game, &player))
{
    const TPollData* source = mode == TPollView::Primaries ? player.primaryPoll.get() : player.generalPoll.get();
    if (source) copy_->Assign(*source);
}

// Defined here because the header only declares TPollData, and unique_ptr needs the complete type
// to delete it.
TPrediction::~TPrediction() = default;

double TPrediction::VoteBase(const TPoliticalUnit* region) const
{
    const TPercentages* figures = copy_->GetPercentages(region);
    return figures ? figures->columnSum : 0.0;
}

TPredictedVotes TPrediction::PartyVotes(const TGameXml& game, double voteBase, const std::vector<double>& partyPercent,
                                        double undecidedPercent)
{
    TPredictedVotes votes;
    const int parties = game.parties ? game.parties->GetCount() : 0;
    if (parties == 0) return votes;
    // With a base of 2000, 30 percent undecided and 3 parties, each party's part is 200, or 100
    // for each of two candidates. The division counts parties without candidates too, so their
    // part goes to nobody.
    const double undecidedPerParty = voteBase * undecidedPercent * 0.01 / parties;
    for (int j = 0; j < parties; ++j) {
        const TParty* party = game.parties->GetParty(j);
        const auto n = static_cast<double>(party->candidates.size());
        if (n == 0) continue;
        // A party beyond the end of the list counts as 0 percent, but its candidates still receive
        // their undecided part.
        const double percent = j < static_cast<int>(partyPercent.size()) ? partyPercent[static_cast<std::size_t>(j)] : 0;
        for (TLeader* candidate : party->candidates) {
            votes.candidates.push_back(candidate);
            votes.decided.push_back(voteBase * percent * 0.01 / n);
            votes.undecided.push_back(undecidedPerParty / n);
        }
    }
    return votes;
}

TPredictedVotes TPrediction::CandidateVotes(const TParty& party, double voteBase,
                                            const std::vector<double>& candidatePercent, double undecidedPercent)
{
    TPredictedVotes votes;
    const auto n = static_cast<double>(party.candidates.size());
    if (n == 0) return votes;
    for (std::size_t i = 0; i < party.candidates.size(); ++i) {
        votes.candidates.push_back(party.candidates[i]);
        votes.decided.push_back(voteBase * (i < candidatePercent.size() ? candidatePercent[i] : 0.0) * 0.01);
        votes.undecided.push_back(voteBase * undecidedPercent * 0.01 / n);
    }
    return votes;
}

void TPrediction::Commit(TPoliticalUnit* region, const TPredictedVotes& votes)
{
    if (!region || !copy_->GetPercentages(region)) return;
    // The new votes go into a second copy, because Spread still needs the old support in copy_ to
    // work out the proportions.
    TPollData after(&game_, &player_);
    after.Assign(*copy_);
    // Cleared once, ahead of the loop: clearing between candidates would wipe the votes already
    // spread.
    ClearLeaves(after, region);
    for (std::size_t k = 0; k < votes.candidates.size(); ++k) {
        Spread(*copy_, after, region, votes.candidates[k], votes.decided[k], false);
        Spread(*copy_, after, region, votes.candidates[k], votes.undecided[k], true);
    }
    copy_->Assign(after);
    // Counted from the root rather than the region, since the totals of every level above the
    // region include it.
    if (game_.root) Recount(game_.root.get());
}

// Splits the value among the sub-units and recurses until it reaches the leaves, the only units
// written. With 300 votes and own support of 60, parts supporting the candidate with 40 and 20
// receive 200 and 100.
void TPrediction::Spread(const TPollData& before, TPollData& after, TPoliticalUnit* unit, TLeader* candidate,
                         double value, bool undecided) const
{
    if (unit->GetSubUnitCount() == 0) {
        if (TPercentages* figures = after.EditPercentages(unit))
            figures->AddVotes(value, candidate, undecided ? vcUndecided : vcLeaning, true, -1, true);
        return;
    }
    const double own = Support(before.GetPercentages(unit), candidate, undecided);
    // Read from copy_, not from the parameter; the two agree because Commit passes copy_ as the
    // poll before.
    const double base = VoteBase(unit);
    const double subUnits = unit->GetSubUnitCount();
    for (const auto& sub : unit->subUnits) {
        double share = 0.0;
        if (own != 0.0) {
            // Where the candidate had no support here, the parts' sizes decide instead: 50 votes
            // over a base of 500 give 30 and 20 to parts of 300 and 200.
            share = value * Support(before.GetPercentages(sub.get()), candidate, undecided) / own;
        } else if (base != 0.0) {
            const TPercentages* figures = before.GetPercentages(sub.get());
            share = value * (figures ? figures->columnSum : 0.0) / base;
        } else {
            // A region without any support shares alike among its parts.
            share = value / subUnits;
        }
        Spread(before, after, sub.get(), candidate, share, undecided);
    }
}

// Works from the bottom up: a leaf allocates its own seats, and each unit above becomes the sum of
// its parts, which must therefore be recounted before they are added.
void TPrediction::Recount(TPoliticalUnit* unit)
{
    TSeats* seats = copy_->EditSeats(unit);
    if (unit->GetSubUnitCount() == 0) {
        if (seats) seats->AllocateSeats(false, -1);
        return;
    }
    // The sums below add to what is there, so the old totals have to go first or they would be
    // counted twice.
    copy_->ClearUnit(unit);
    for (const auto& sub : unit->subUnits) {
        Recount(sub.get());
        const TSeats* part = copy_->FindSeats(sub.get());
        if (!seats || !part) continue;
        seats->seatTotal += part->seatTotal;
        seats->allocated += part->allocated;
        seats->remaining += part->remaining;
        for (int k = 0; k < part->GetCandidateCount(); ++k) {
            TLeader* candidate = part->GetCandidateAt(k);
            // The same candidate can turn up in several parts, so each part's seats are added to
            // those already gathered.
            seats->SetSeats(seats->GetSeats(candidate) + part->GetSeats(candidate), candidate);
            seats->SetSeatsTied(seats->GetSeatsTied(candidate) + part->GetSeatsTied(candidate), candidate);
        }
        // VoteBase and Spread read these summed figures at this level when the next Commit is
        // made.
        seats->figures->AddFrom(*part->figures);
    }
}
