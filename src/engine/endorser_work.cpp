/** @file The endorsers orders of a human player. */
#include "engine/endorser_work.h"

#include <algorithm>
#include <memory>

#include "data/activities/endorser_offers.h"
#include "data/activities/endorsers.h"
#include "data/activities/hq.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/relations.h"
#include "data/game/game_xml.h"
#include "helpers/number_helpers.h"
#include "helpers/number_list.h"

namespace {

/** The player's own PIPs; a leader missing from its own list holds none. */
int OwnPips(const TLeader& leader)
{
    // The clamp turns a negative answer into 0, so callers can simply test for at least one PIP. A
    // result of 1 or more also proves that relations exists, which OfferEndorserPip relies on when
    // it deducts the PIP without a check of its own.
    return leader.relations ? std::max(leader.relations->GetPIPs(&leader), 0) : 0;
}

// The pointer is borrowed: the endorser's offers list owns the offer. Null means this leader has
// made none yet.
TEndorsementOffer* OfferOf(const TLeader& leader, TEndorser& endorser)
{
    const int index = endorser.IndexOfOffer(&leader);
    return index < 0 ? nullptr : endorser.offers[static_cast<std::size_t>(index)].get();
}

// A unit missing from the list counts as 0, so the products in EndorsementEffect come out as 0 for
// it.
int NumberFor(const TNumberList<int>& list, const TPoliticalUnit* unit)
{
    const int k = list.IndexOfObject(unit);
    return k < 0 ? 0 : list.GetNumber(k);
}

}  // namespace

int EndorserScore(const TPlayer& player, const TEndorser& endorser)
{
    if (!player.endorserOffers) return -1;
    const TNumberList<int>& scores = player.endorserOffers->progress;
    const int entry = scores.IndexOfObject(&endorser);
    return entry < 0 ? -1 : scores.GetNumber(entry);
}

bool EndorserScoreAtCap(const TPlayer& player, const TEndorser& endorser)
{
    // Reaching the cap exactly counts: 95 is at the cap, 94 is not. A player without an entry
    // scores -1 and so is below it.
    return EndorserScore(player, endorser) >= EndorserStandingCap;
}

int OfferedEndorserPips(const TLeader& leader, const TEndorser& endorser)
{
    // The cast only lets this read share OfferOf with the two orders that change the offer;
    // nothing is modified here.
    const TEndorsementOffer* offer = OfferOf(leader, const_cast<TEndorser&>(endorser));
    return offer && offer->pips ? offer->pips->Sum() : 0;
}

int EndorserInfluenceCps(const TPlayer& player, const TEndorser& endorser)
{
    return player.endorserOffers ? std::max(player.endorserOffers->GetInfluenceCPs(&endorser), 0) : 0;
}

TWorkResult<bool> MayCourtEndorser(const TEndorser& endorser)
{
    if (!endorser.HasEndorsed()) return TWorkResult<bool>(true);
    return TWorkResult<bool>(false, "This endorser has already endorsed someone!");
}

TWorkResult<bool> OfferEndorserPip(TPlayer& player, TEndorser& endorser)
{
    TLeader* leader = player.candidate.get();
    // Refusal comes before any change, so a refused order leaves the endorser, the leader and the
    // score as they were.
    if (!leader || OwnPips(*leader) < 1) return TWorkResult<bool>(false, "No PIPs left!");
    TEndorsementOffer* offer = OfferOf(*leader, endorser);
    if (!offer) {
        // A first offer starts with the leader at 0 PIPs, so that the increment below serves new
        // and existing offers alike.
        auto pips = std::make_unique<TNumberList<int>>();
        pips->Add(0, leader);
        endorser.offers.push_back(std::make_unique<TEndorsementOffer>(leader, &endorser, std::move(pips)));
        offer = endorser.offers.back().get();
    }
    if (!offer->pips) offer->pips = std::make_unique<TNumberList<int>>();
    int entry = offer->pips->IndexOfObject(leader);
    if (entry < 0) entry = offer->pips->Add(0, leader);
    // The PIP moves from the leader to the offer, and both lines must stay together: with 5 PIPs
    // held and 2 offered, the order leaves 4 and 3.
    offer->pips->SetNumber(entry, offer->pips->GetNumber(entry) + 1);
    leader->relations->AddPIPs(leader, -1);
    if (player.endorserOffers) player.endorserOffers->ChangeOffer(&endorser, true, endorser.pp_effect);
    return TWorkResult<bool>(true);
}

TWorkResult<bool> TakeBackEndorserPip(TPlayer& player, TEndorser& endorser, int offeredSinceOpening)
{
    TLeader* leader = player.candidate.get();
    if (!leader || OfferedEndorserPips(*leader, endorser) < 1) return TWorkResult<bool>(false, "No PIPs to remove!");
    // Holding an offered PIP is not enough. With 3 on the offer but none added since the screen
    // opened, the order is refused, because the earlier ones are committed.
    if (offeredSinceOpening < 1) return TWorkResult<bool>(false, "Can't remove PIPs offered to this endorser!");
    // The offer stays on the endorser, also when it holds no PIP any more.
    TEndorsementOffer* offer = OfferOf(*leader, endorser);
    const int entry = offer->pips->IndexOfObject(leader);
    offer->pips->SetNumber(entry, offer->pips->GetNumber(entry) - 1);
    leader->relations->AddPIPs(leader, 1);
    // This mirrors the call in OfferEndorserPip with the same pp_effect, so a change to one needs
    // the same change in the other.
    if (player.endorserOffers) player.endorserOffers->ChangeOffer(&endorser, false, endorser.pp_effect);
    return TWorkResult<bool>(true);
}

TWorkResult<bool> BookEndorserCp(TPlayer& player, TEndorser& endorser)
{
    if (EndorserInfluenceCps(player, endorser) >= 1)
        return TWorkResult<bool>(false,
                                 "You have reached the maximum number of CPs you can offer this endorser per turn!");
    if (!player.headquarters || player.headquarters->GetAffordableCPs(1, false) == 0)
        return TWorkResult<bool>(false, "Not enough CPs!");
    player.headquarters->SpendCPs(1);
    if (player.endorserOffers) player.endorserOffers->ChangeInfluenceCPs(&endorser, true);
    return TWorkResult<bool>(true);
}

bool ReturnEndorserCp(TPlayer& player, TEndorser& endorser)
{
    // A count of at least 1 also proves that endorserOffers exists, since EndorserInfluenceCps
    // gives 0 without it; the unguarded call below depends on that.
    if (EndorserInfluenceCps(player, endorser) < 1) return false;
    if (player.headquarters) player.headquarters->RefundCPs(1);
    player.endorserOffers->ChangeInfluenceCPs(&endorser, false);
    return true;
}

std::vector<TEndorserStanding> EndorserStandings(const TGameXml& game, const TEndorser& endorser)
{
    TNumberList<int> scores;
    for (int k = 0; k < game.GetPlayerCount(); ++k) {
        const TPlayer* player = game.getPlayer(k);
        if (!player || !player->candidate) continue;
        // A player without an entry is still listed, with -1, and therefore sorts below those with
        // a score of 0 or more.
        scores.Add(EndorserScore(*player, endorser), player->candidate.get());
    }
    scores.Sort(TSortDirection::Descending);
    std::vector<TEndorserStanding> standings;
    for (int k = 0; k < scores.Count; ++k)
        standings.push_back({scores.GetNumber(k), static_cast<TLeader*>(scores.GetObject(k))});
    return standings;
}

TEndorsementEffect EndorsementEffect(const TGameXml& game, const TEndorser& endorser, const TPoliticalUnit* viewed)
{
    TEndorsementEffect effect;
    effect.money = endorser.monetary_bonus;
    effect.potentialSurrogate = endorser.crusader;
    if (viewed && endorser.AffectsUnit(viewed->name)) effect.unit = viewed;
    else if (endorser.unitsAffected.Count() > 0 && game.root)
        effect.unit = game.root->FindUnit(endorser.unitsAffected[0]);
    // Money and the surrogate flag are already filled in, so an early return here drops only the
    // regional parts.
    const TPoliticalUnit* unit = effect.unit;
    if (!unit || !unit->issues) return effect;
    // Without the issue in the unit's profile the momentum counts for nothing there.
    double weight = 0.0;
    if (!endorser.issue) weight = unit->issues->GetAverageWeight();
    else if (const TIssue* entry = unit->issues->FindIssue(endorser.issue->id)) weight = entry->weight;
    // With a momentum of 4 and a weight of 1.2 the product is 4.8, which rounds to 5.
    effect.momentum = static_cast<int>(RoundToDecimals(NumberFor(endorser.momentum, unit) * weight, 0));
    // The chance is a percentage: 200 footsoldiers at 40 percent give 200 * 40 * 0.01 = 80.
    effect.groundOps = NumberFor(endorser.footsoldiers, unit) * NumberFor(endorser.footsoldierChance, unit) * 0.01;
    return effect;
}
