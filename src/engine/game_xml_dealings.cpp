/** @file Offers, endorsements and withdrawals between parties, and coalitions. */
#include <cmath>
#include <cstdlib>
#include <string>

#include "data/activities/ad_box.h"
#include "data/activities/endorsers.h"
#include "data/activities/news.h"
#include "data/activities/offer.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/codes.h"
#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/relations.h"
#include "data/entities/seats.h"
#include "data/entities/theme.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "helpers/number_helpers.h"
#include "platform/date_time.h"

namespace {

// Cuts toward zero, so 7.9 becomes 7 and -7.9 becomes -7.
int Trunc(double value) { return static_cast<int>(std::trunc(value)); }

// What the leader holds of its own PIPs, floored at 0 so that a debt or missing relations reads as
// nothing to pay with.
int OwnPIPs(const TLeader* leader)
{
    if (!leader || !leader->relations) return 0;
    const int held = leader->relations->GetPIPs(leader);
    return held < 0 ? 0 : held;
}

int OfferedSum(const TOffer& offer) { return offer.pipsGiven ? offer.pipsGiven->Sum() : 0; }

/** Turns left of a leaving candidate's story: half its fame and command strength. */
int LeavingStoryTurns(const TLeader& leader) { return Trunc((leader.howWellKnown + leader.command_strength) * 0.5); }

}  // namespace

// Settles all pending offers once a round. Offers to computer players are decided here by a draw;
// offers to humans keep the state they already have, and anything other than Accepted is refused.
// The list of each leader is empty afterwards.
void TGameXml::ProcessOffers()
{
    if (!IsFirstDayOfRound()) return;
    for (const auto& owner : players) {
        TLeader* leader = owner->candidate.get();
        if (!leader || !leader->relations) continue;
        auto& offers = leader->relations->offers;
        // Each offer is resolved and destroyed; the next one then stands at the same place.
        while (!offers.empty()) {
            TOffer* offer = offers.front().get();
            const TOfferState previous = offer->state;
            // May be null. The offer then keeps its state, and even an accepted one is turned down
            // by the pointer checks in ProcessEndorsementsAndWithdrawals.
            TPlayer* receiver = offer->to ? offer->to->player : nullptr;
            if (receiver && receiver->controller != TController::Human) {
                // Stays 0 for an offerer that has left the race, unless the deal concerns a
                // vice-presidency.
                int chance = 0;
                if (!owner->outOfRace || offer->giveVicePresident || offer->askVicePresident)
                    chance = CalcOfferAcceptChance(offer->from, offer->to, offer->PIPsOffered(), offer->pipsAsked,
                                                   offer->givePact, offer->giveEndorsement, offer->askEndorsement,
                                                   offer->giveWithdrawal, offer->askWithdrawal,
                                                   offer->giveVicePresident, offer->askVicePresident);
                offer->state = RandomChance(chance) ? TOfferState::Accepted : TOfferState::Refused;
            }
            if (offer->state == TOfferState::Accepted) ProcessEndorsementsAndWithdrawals(offer, previous);
            else RefuseOffer(offer, previous);
            offers.erase(offers.begin());
        }
    }
}

// With a party, counts rounds to its race, rounded up: 10 days at 7 a round make (10 + 6) / 7 = 2.
// Without one, rounds run only up to the general election start and each day after that counts as
// a round.
int TGameXml::RoundsUntilRace(TParty* party) const
{
    // Guards the division in roundsIn against a round length below 1.
    const int perRound = daysPerRound < 1 ? 1 : daysPerRound;
    const auto roundsIn = [perRound](int days) { return days <= 0 ? 0 : (days + perRound - 1) / perRound; };
    const TElectionEvent* race = root ? root->FindRace(party) : nullptr;
    const TDateTime raceDate = race ? race->date : settings.electionDay;
    if (party) return roundsIn(DaysBetween(currentDate, raceDate));
    int toPrimariesEnd = DaysBetween(currentDate, settings.generalElectionStart);
    // Once the general campaign has begun the primaries part is 0, and the result is simply the
    // days to the race.
    if (toPrimariesEnd < 0) toPrimariesEnd = 0;
    const int toRace = DaysBetween(currentDate, raceDate);
    // With the general start 10 days off, the race 40 days off and 7 days a round, this is 2 + 40
    // - 10 = 32.
    return roundsIn(toPrimariesEnd) + toRace - toPrimariesEnd;
}

// Starting value for the chance that the player gives up its own run; despite the name, a higher
// result means more willing. It grows as the player's seats fall behind the declared seats of the
// leader in first place.
double TGameXml::GetRefusalBase(TPlayer* player) const
{
    // Far below the usual terms, for cases with no poll, no rival, or a player who is itself in
    // first place.
    constexpr double Unreachable = -1000.0;
    if (!player || !player->candidate || !player->primaryPoll) return Unreachable;
    const TPollData& poll = *player->primaryPoll;
    const TSeats* national = poll.FindSeats(nullptr);
    if (!national) return Unreachable;
    TLeader* first = national->GetCandidateAtRank(1);
    TLeader* second = national->GetCandidateAtRank(2);
    if (!first || first == player->candidate.get() || !second) return Unreachable;
    const int d = poll.GetDeclaredSeats(first, nullptr);
    const int s = poll.GetSeatsInUnit(player->candidate.get(), nullptr);
    // With s = 20 and d = 79 the share is 20 / 80, so base starts at 75; without momentum the
    // halving below yields 32.5. The + 1 avoids a division by zero when no seats are declared.
    double base = 100.0 - static_cast<double>(s) / (d + 1) * 100.0;
    // Runs before the halving, so a momentum of 2 takes 20 here and 10 from the result.
    if (root) base -= 10.0 * root->issues->GetLocalMomentum(player->candidate.get());
    base = 0.5 * base - 5.0;
    // While the first-placed leader has no declared seats, the player has little reason to give
    // up, so the value is capped at -50.
    if (d < 1 && base > -50.0) base = -50.0;
    return base;
}

// Builds the chance in percent that a computer receiver agrees. A request that the receiver
// endorse or withdraw is judged on its own and returns early; otherwise each part of the offer
// adds or subtracts points, then fixed vetoes and a clamp apply.
int TGameXml::CalcOfferAcceptChance(TLeader* offering, TLeader* receiving, int pipsOffered, int pipsRequested,
                                    unsigned char pactOffered, unsigned char endorsementOffered,
                                    unsigned char endorsementRequested, unsigned char withdrawalOffered,
                                    unsigned char withdrawalRequested, unsigned char viceLeadershipOffered,
                                    unsigned char viceLeadershipRequested)
{
    if (!offering || !receiving || !offering->player || !receiving->player) return 0;
    TPlayer* offerer = offering->player;
    TPlayer* receiver = receiving->player;
    // A receiver without relations counts as having the worst opinion of the offerer.
    const int rel = receiving->relations ? receiving->relations->GetRelation(offerer) : TRelations::MinRelation;
    const int dist = CalcPlatformDistancePercent(offering, receiving);
    const bool sameParty = offering->party == receiving->party;

    if (endorsementRequested || withdrawalRequested) {
        // Example for an endorsement: base 32.5, Medium takes 10, a net 3 PIPs add 15, a relation
        // of 60 takes 15 and a distance of 10 takes 10, leaving 12.5. Within one party that
        // returns 12.
        double c = GetRefusalBase(receiver);
        if (settings.computerDifficulty == TDifficulty::Hard) c -= 25;
        else if (settings.computerDifficulty == TDifficulty::Medium) c -= 10;
        c += 5 * (pipsOffered - pipsRequested);
        // Asking for both follows this stricter branch. Backing someone costs half the gap to a
        // relation of 90 plus the platform distance; withdrawing alone costs only a quarter of
        // that gap.
        if (endorsementRequested) {
            c -= (90 - rel) / 2;
            c -= dist;
            if (!sameParty) c -= 5 * receiving->command_strength;
        } else {
            c -= (90 - rel) / 4;
        }
        // Returned as it stands, without the clamp to -100..100 used for the other offers.
        return Trunc(c);
    }

    // The reference race: the general election between parties, the party's primaries within one.
    TPollData* poll = sameParty ? receiver->primaryPoll.get() : receiver->generalPoll.get();
    const TSeats* national = poll ? poll->FindSeats(nullptr) : nullptr;
    // Rank 0 stands for no poll to read; it counts as neither first place nor as worse than third
    // in the tests below.
    const int rankR = national ? national->GetRankOfCandidate(receiving) : 0;
    const int rankO = national ? national->GetRankOfCandidate(offering) : 0;
    const int gap = national && national->figures ? std::abs(Trunc(national->figures->GetHowMuchAhead(receiving, -1)))
                                                  : 0;
    const int rounds = RoundsUntilRace(sameParty ? receiving->party : nullptr);
    // The receiver isn't first and the gap is too wide for the time left. With 3 rounds the limit
    // is 8: a gap of 18 halves to 9 and is out of reach, while 17 halves to 8 and is not.
    const bool outOfReach = rankR != 1 && rounds + 5 < gap / 2;

    const bool anyFlag = pactOffered || endorsementOffered || withdrawalOffered || viceLeadershipOffered ||
                         viceLeadershipRequested;
    // Each PIP weighs 5 points, so 3 offered against 1 requested is worth 10.
    double c = 5 * pipsOffered - 5 * pipsRequested;
    // A net gift of PIPs with nothing else attached is certain to be taken; no later term applies,
    // since no flag is set.
    if (pipsOffered > pipsRequested && !anyFlag) c = 100;
    if (pactOffered) {
        // A receiver still in contention dislikes being bound: 45 off, softened by relations, so a
        // relation of 40 gives -35. One in third place or lower, or out of reach, loses only 10.
        if (rankR < 3 && !outOfReach) {
            c -= 45;
            c += rel / 4;
        } else {
            c -= 10;
        }
    }
    // Platform distance weighs four times as much here. With a distance of 10, a relation of 40
    // and no PIPs requested, the part comes to -40 + 10 + 50 = 20.
    if (endorsementOffered) {
        c -= 4 * dist;
        c += rel / 4;
        if (pipsRequested == 0) c += 50;
    }
    if (withdrawalOffered) {
        c += 25;
        if (pipsRequested == 0) c += 100;
    }
    if (viceLeadershipOffered) {
        // Accepting this makes the receiver the offerer's running mate, which appeals only if the
        // offerer is in first place.
        if (rankO != 1) {
            c -= 100;
        } else {
            c += 50;
            c += rel / 4;
            c -= dist;
            if (!sameParty) c -= 20 * receiving->command_strength;
        }
    }
    // Here the offerer would join the receiver's ticket.
    if (viceLeadershipRequested) {
        if (!sameParty) {
            c -= 25;
            c -= 4 * dist;
        } else if (rankO == 1) {
            c += 75;
        } else if (rankO <= rankR) {
            // Ranks 2 and 3 cost nothing, ranks 2 and 4 cost 25. Equal ranks, as when both are 0,
            // turn the term into a gain of 25.
            c -= (std::abs(rankO - rankR) - 1) * 25;
        } else {
            c += 25;
        }
        c += rel / 4;
    }
    // The only leader of a party won't leave it without a candidate. These vetoes follow the sums
    // because they must override them.
    if (viceLeadershipOffered && receiving->party && receiving->party->candidates.size() == 1) c = 0;
    // The receiver's ticket has no free place.
    if (viceLeadershipRequested && receiver->runningMate) c = 0;
    // The offerer's own running mate would be displaced, so the vice-leadership is not on offer.
    if (viceLeadershipOffered && offerer->runningMate) c = 0;
    // An exit that asks for nothing is accepted outright. Excluding the vice-leadership flags
    // keeps this from undoing the vetoes above.
    if (withdrawalOffered && !pactOffered && !viceLeadershipOffered && !viceLeadershipRequested &&
        pipsRequested == 0)
        c = 100;
    if (c < -100) c = -100;
    if (c > 100) c = 100;
    return Trunc(c);
}

// Marks the offer refused and credits the offered PIPs back to the offerer. Each call credits them
// again, so an offer must pass through here only once.
void TGameXml::RefuseOffer(TOffer* offer, TOfferState /*previousStatus*/)
{
    if (!offer) return;
    offer->state = TOfferState::Refused;
    if (offer->pipsGiven && offer->from && offer->from->relations)
        offer->from->relations->AddPIPs(offer->from, offer->pipsGiven->Sum());
}

namespace {

/** The leaving candidate's voters: a share to the one it backs, the rest by closeness, the remainder to the nearest. */
void MoveLeavingVoters(TGameXml& game, TLeader* leaving, TLeader* backed, double backedPercent)
{
    TPoliticalUnit* root = game.root.get();
    if (!root || !leaving) return;
    // Set only when the backed leader is of the same party; it is then handed to the closeness
    // transfer as the common party.
    TParty* common = backed && backed->party == leaving->party ? leaving->party : nullptr;
    // Support stays in its own voter column: each column is moved separately, from committed
    // through alienated.
    for (int column = vcCommitted; column <= vcAlienated; ++column) {
        // The backed leader's share has to go first, because the closeness transfer below is asked
        // for all that is left.
        if (backed && backedPercent > 0.0)
            root->ShiftSupport(backed, leaving, column, column, backedPercent, nullptr, false, nullptr);
        game.TransferVotersByCloseness(root, leaving, 100.0, column, column, false, common);
        root->ShiftSupport(nullptr, leaving, column, column, 100.0, nullptr, false, nullptr);
    }
}

/** The leaver's own endorser record, if the scenario lists the leader as one. */
void ResetLeaderEndorser(TGameXml& game, const TLeader* leaving, TPlayer* leaningTo)
{
    if (!game.endorsers || !leaving) return;
    for (int k = 0; k < game.endorsers->GetCount(); ++k) {
        TEndorser* endorser = game.endorsers->Get(k);
        // An endorser is recognised as the leader by its id matching the leader's name. It becomes
        // Open again, leaning to the given player, or to none after a plain withdrawal.
        if (endorser && endorser->id == leaving->name) endorser->SetStatus(TEndorserStatus::Open, leaningTo);
    }
}

/** The candidate leaves the race; its declared seats follow the one it backs within a party. */
void LeaveRace(TGameXml& game, TLeader* leaving, TLeader* backed, TPlayer* endorserLeansTo)
{
    // Expects a leader with a player. The callers move the voters before calling this.
    leaving->player->outOfRace = true;
    const bool sameParty = backed && backed->party == leaving->party;
    // Null when the backed leader is from another party: delegates are not handed across parties
    // through an endorsement.
    game.TransferDelegates(game.root.get(), leaving, sameParty ? backed : nullptr);
    ResetLeaderEndorser(game, leaving, endorserLeansTo);
}

/** The leader becomes the other player's running mate and leaves the race. */
void BecomeViceLeader(TGameXml& game, TLeader* joining, TLeader* top)
{
    TPlayer* player = top->player;
    // Must come before ChooseViceLeader, which is given only the player and so depends on the
    // running mate being in place.
    player->SetRunningMate(joining->MakeViceLeader());
    // Joining the ticket brings the top leader 50 percent directly, against 30 for an endorsement.
    MoveLeavingVoters(game, joining, top, 50.0);
    // The running mate gets its schedule, its bonuses and its story there.
    game.ChooseViceLeader(player);
    LeaveRace(game, joining, top, player);
}

void EndorseAndLeave(TGameXml& game, TLeader* leaving, TLeader* endorsed)
{
    // The party gains the leaver as a vice leader, made while its data still stands as before the
    // exit.
    if (leaving->party) leaving->party->AddViceLeader(leaving->MakeViceLeader());
    MoveLeavingVoters(game, leaving, endorsed, 30.0);
    const std::string headline = leaving->lastname + " Endorses " + endorsed->lastname + ", Withdraws from Race";
    // The story is filed under the endorsed player with a value of 1, where a plain withdrawal
    // uses the leaver and -1. Without a news box the summary line is still written.
    if (game.currentNewsBox)
        game.currentNewsBox->AddStory(endorsed->player, nullptr, LeavingStoryTurns(*leaving), 1, headline, TStoryKind::General);
    game.AddSummaryLineForHumans(headline);
    LeaveRace(game, leaving, endorsed, endorsed->player);
}

void WithdrawFromRace(TGameXml& game, TLeader* leaving)
{
    if (leaving->party) leaving->party->AddViceLeader(leaving->MakeViceLeader());
    // With nobody backed the direct share is skipped, and voters move by closeness without a
    // common party.
    MoveLeavingVoters(game, leaving, nullptr, 0.0);
    const std::string headline = leaving->lastname + " Withdraws from Race";
    if (game.currentNewsBox)
        game.currentNewsBox->AddStory(leaving->player, nullptr, LeavingStoryTurns(*leaving), -1, headline, TStoryKind::General);
    game.AddSummaryLineForHumans(headline);
    LeaveRace(game, leaving, nullptr, nullptr);
}

/** Themes aimed at the other player go back to the player itself; ads about it stop everywhere. */
void StandDownAgainst(TGameXml& game, TPlayer* player, TPlayer* other)
{
    if (player->themes)
        for (int slot = 0; slot < Theme::SlotCount; ++slot)
            if (player->themes->GetSlotWho(slot) == other) player->themes->SetSlotWho(player, slot);
    if (!player->adCampaigns || !game.root) return;
    for (int k = 0; k < player->adCampaigns->Count(); ++k) {
        const TAdCampaign* ad = player->adCampaigns->GetAd(k);
        // Compared by pointer, so only ads focused on this very player are stopped; the player's
        // other ads go on.
        if (!ad || ad->focusPlayer != other) continue;
        for (int leaf = 0; leaf < game.root->GetLeafUnitCount(); ++leaf)
            game.SetAdRunningInUnit(player, k, game.root->GetLeafUnit(leaf), false);
    }
}

}  // namespace

// Carries out an accepted offer: first the checks, then PIPs, relations and pact, and last the
// exits from the race. A failed check hands over to RefuseOffer, so the state can end as Refused
// although the caller saw Accepted.
void TGameXml::ProcessEndorsementsAndWithdrawals(TOffer* offer, TOfferState previousStatus)
{
    if (!offer) return;
    TLeader* o = offer->from;
    TLeader* r = offer->to;
    // Everything used further down is checked at once, so no deal stops halfway with only some of
    // its parts applied.
    if (!o || !r || !o->player || !r->player || !o->relations || !r->relations) {
        RefuseOffer(offer, previousStatus);
        return;
    }
    // A deal that cannot be honoured in full is refused: the receiver never pays PIPs it lacks,
    // and a running mate is never displaced.
    const bool cannotPay = offer->pipsAsked > OwnPIPs(r);
    // Giving the vice-presidency puts r on o's ticket, asking for it puts o on r's; only the
    // ticket being joined must have a free place.
    const bool mateTaken = (offer->giveVicePresident && o->player->runningMate) ||
                           (offer->askVicePresident && r->player->runningMate);
    if (cannotPay || mateTaken) {
        RefuseOffer(offer, previousStatus);
        return;
    }

    const int offered = OfferedSum(*offer);
    if (offer->pipsAsked > 0 || offer->pipsGiven) {
        if (offer->pipsAsked > 0) {
            // Relations hold PIPs per leader: o gains PIPs of r, while r's stock of its own falls.
            // Asking for 4 moves 4 from one table to the other.
            o->relations->AddPIPs(r, offer->pipsAsked);
            r->relations->AddPIPs(r, -offer->pipsAsked);
        }
        // The receiver gets the offerer's PIPs. The offerer isn't charged at this point; only a
        // refusal changes its stock, by crediting them back.
        r->relations->AddPIPs(o, offered);
    }
    // Goodwill comes from offered PIPs alone: 3 offered raise both relations by 15, and requested
    // ones add nothing.
    ChangeRelations(5 * offered, o->player, r->player);

    // A pact is entered on both sides, and both stop campaigning against the other.
    if (offer->givePact) {
        o->relations->AddPact(r);
        r->relations->AddPact(o);
        StandDownAgainst(*this, o->player, r->player);
        StandDownAgainst(*this, r->player, o->player);
    }
    // The first leader passed is the one who joins and leaves the race, so the order of r and o
    // decides who drops out.
    if (offer->giveVicePresident) BecomeViceLeader(*this, r, o);
    if (offer->askVicePresident) {
        BecomeViceLeader(*this, o, r);
        // A human who joins a computer party's ticket takes that party over at the next rotation.
        if (IsLocalHuman(o->player) && r->player->controller != TController::Human)
            r->player->takeOver = true;
    }
    // The give flags make the offerer leave, the ask flags the receiver.
    if (offer->giveEndorsement) EndorseAndLeave(*this, o, r);
    if (offer->askEndorsement) EndorseAndLeave(*this, r, o);
    if (offer->giveWithdrawal) WithdrawFromRace(*this, o);
    if (offer->askWithdrawal) WithdrawFromRace(*this, r);
    offer->state = TOfferState::Accepted;
}

// ---- Coalitions -------------------------------------------------------------------------------

namespace {

// The codes match the headlines in ResolveCoalitionOffer: 1 is a coalition formed, 2 a refusal, 3
// a withdrawal. Leaving costs more than refusing, and other codes change nothing.
int CoalitionRelationChange(int event)
{
    switch (event) {
    case 1: return 10;
    case 2: return -10;
    case 3: return -25;
    default: return 0;
    }
}

std::string PartyAbbreviation(const TPlayer* player)
{
    return player && player->candidate && player->candidate->party ? player->candidate->party->abbreviation
                                                                   : std::string();
}

std::string LastName(const TPlayer* player) { return player && player->candidate ? player->candidate->lastname : ""; }

}  // namespace

// Handles the responses stored between players still in the race, each once: relations change, a
// story is written and the response is cleared.
void TGameXml::ProcessCoalitions()
{
    for (const auto& a : players) {
        if (a->outOfRace || !a->candidate || !a->candidate->relations) continue;
        TRelations& relations = *a->candidate->relations;
        for (const auto& b : players) {
            if (b->outOfRace) continue;
            const int event = relations.GetCoalitionResponse(b.get());
            // Zero means nothing is pending.
            if (event <= 0) continue;
            ChangeRelations(CoalitionRelationChange(event), a.get(), b.get());
            // Reads the stored response again for its headline, so it must run before the reset
            // below.
            ResolveCoalitionOffer(a.get(), b.get());
            relations.SetCoalitionResponse(b.get(), 0);
        }
    }
}

void TGameXml::ResolveCoalitionOffer(TPlayer* first, TPlayer* second)
{
    // Without a news box there is no story, but ProcessCoalitions has already changed relations
    // and still clears the response.
    if (!first || !second || !first->candidate || !first->candidate->relations || !currentNewsBox) return;
    // Abbreviations ABC and XYZ give "ABC-XYZ Coalition!", which also ends the withdrawal
    // headline.
    const std::string pair = PartyAbbreviation(first) + "-" + PartyAbbreviation(second) + " Coalition!";
    std::string headline;
    switch (first->candidate->relations->GetCoalitionResponse(second)) {
    case 1: headline = pair; break;
    // The second player refuses what the first proposed, so its name leads; in a withdrawal the
    // first player is the one leaving.
    case 2: headline = LastName(second) + " Refuses " + LastName(first) + " Coalition Offer"; break;
    case 3: headline = LastName(first) + " Withdraws From " + pair; break;
    default: return;
    }
    currentNewsBox->AddStory(first, nullptr, 3, 0, headline, TStoryKind::General);
}
