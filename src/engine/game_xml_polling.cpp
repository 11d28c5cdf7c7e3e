/** @file The day's polls: the weekly public poll and its headline, private polls, and every player's poll history. */
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "data/activities/news.h"
#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"
#include "engine/regional_work.h"

namespace {

/**
 * The aggregates directly below the root, then the root. A leaf directly below the root is left
 * out: it has no leaves of its own, so summing it would wipe the figures just polled there.
 */
std::vector<TPoliticalUnit*> RolledUpUnits(TPoliticalUnit* root)
{
    std::vector<TPoliticalUnit*> units{root};
    for (const auto& sub : root->subUnits)
        if (!sub->subUnits.empty()) units.push_back(sub.get());
    return units;
}

void ClearAggregates(TPollData& poll, TPoliticalUnit* root)
{
    for (TPoliticalUnit* unit : RolledUpUnits(root)) poll.ClearUnit(unit);
}

/** Every aggregate summed afresh (the poll has just been cleared), remembered for the players' polls. */
void RollUpAggregates(TPollData& poll, TPoliticalUnit* root) { poll.RollUpUnits(RolledUpUnits(root), root); }

/** A region whose every sub-unit is a seat: rolling it up from its seats is its tally. */
bool RollsUpAsTallied(const TPoliticalUnit& region)
{
    for (const auto& sub : region.subUnits)
        if (sub->kind != TUnitKind::Fundamental || !sub->subUnits.empty()) return false;
    return true;
}

bool KeepsLastTwo(const TPlayer& player) { return player.outOfRace || player.controller != TController::Human; }

/** Appends a copy of the poll to the history; a computer's or a retired player's history keeps its last two. */
void AddToHistory(std::vector<std::unique_ptr<TPollData>>& history, std::unique_ptr<TPollData> copy,
                  const TPlayer& player)
{
    history.push_back(std::move(copy));
    if (KeepsLastTwo(player))
        while (history.size() > 2) history.erase(history.begin());
}

/**
 * A copy of the player's poll for the history: it shares the poll's race copies, and whichever
 * side writes one later takes its own first (a computer polls a few seats a day out of a whole
 * country). When the history is about to let its oldest entry go, that entry becomes the copy,
 * and the race copies it alone held are the poll's for its next writes.
 */
std::unique_ptr<TPollData> HistoryCopy(std::vector<std::unique_ptr<TPollData>>& history, TPollData& poll,
                                       TGameXml* game, TPlayer& player)
{
    std::unique_ptr<TPollData> copy;
    if (KeepsLastTwo(player) && history.size() >= 2 && poll.hasCopies && history.front() &&
        history.front()->owner == &player) {
        copy = std::move(history.front());
        history.erase(history.begin());
    } else {
        copy = std::make_unique<TPollData>(game, &player);
    }
    copy->ShareFrom(poll);
    return copy;
}

/** For each of the unit's sub-units, whether RollsUpAsTallied holds: the same for every poll of the day. */
std::vector<char> SubUnitsTallied(const TPoliticalUnit& unit)
{
    std::vector<char> tallied;
    tallied.reserve(unit.subUnits.size());
    for (const auto& sub : unit.subUnits) tallied.push_back(RollsUpAsTallied(*sub));
    return tallied;
}

/**
 * The unit's sums from its sub-units', each aggregate tallied first. A region just rolled up
 * from its seats (regionsRolledUp, for the root's regions) already holds what its tally gives;
 * `tallied`, when given, is SubUnitsTallied of the unit.
 */
void TallyUnit(TPollData* poll, TPoliticalUnit* unit, bool regionsRolledUp, const std::vector<char>* tallied = nullptr)
{
    if (!poll || !unit || unit->subUnits.empty()) return;
    std::vector<const TPoliticalUnit*> parts;
    std::vector<char> recount;
    parts.reserve(unit->subUnits.size());
    recount.reserve(unit->subUnits.size());
    bool anyRecount = false;
    for (std::size_t k = 0; k < unit->subUnits.size(); ++k) {
        const TPoliticalUnit& sub = *unit->subUnits[k];
        parts.push_back(&sub);
        const bool asTallied = regionsRolledUp && (tallied ? (*tallied)[k] != 0 : RollsUpAsTallied(sub));
        recount.push_back(!sub.subUnits.empty() && !asTallied);
        anyRecount = anyRecount || recount.back();
    }
    const auto sum = [&](TSeats& total) {
        total.seatTotal = 0;
        total.Reset();
        total.figures->Clear();
        bool added = false;
        for (std::size_t k = 0; k < parts.size(); ++k) {
            TPoliticalUnit* sub = unit->subUnits[k].get();
            if (recount[k]) TallyUnit(poll, sub, false);
            const TSeats* part = poll->FindSeats(sub);
            if (!part) continue;
            added = true;
            total.figures->AddRawFrom(*part->figures);
            total.seatTotal += part->seatTotal;
            total.allocated += part->allocated;
            total.remaining += part->remaining;
            for (int s = 0; s < part->seats.Count; ++s) {
                auto* leader = static_cast<TLeader*>(part->seats.GetObject(s));
                total.SetSeats(total.GetSeats(leader) + part->seats.GetNumber(s), leader);
            }
            for (int s = 0; s < part->tiedSeats.Count; ++s) {
                auto* leader = static_cast<TLeader*>(part->tiedSeats.GetObject(s));
                total.SetSeatsTied(total.GetSeatsTied(leader) + part->tiedSeats.GetNumber(s), leader);
            }
        }
        // One recomputation after the sums gives what one after each of them would.
        if (added) total.figures->Recompute(total.figures->mode);
    };
    // A sub-unit tallied on the way is written as the unit is: only a tally of standing parts is remembered.
    if (!anyRecount) {
        poll->TallyInto(unit, parts, sum);
        return;
    }
    if (TSeats* total = poll->EditSeats(unit)) sum(*total);
}

}  // namespace

int TGameXml::GetPollError(TPlayer* player) const
{
    if (!settings.fogOfWarOn) return 0;
    if (!player || !player->candidate) return settings.initialSeatMargin;
    return PollErrorAt(player->candidate->polling_strength);
}

int TGameXml::PollErrorAt(double pollingStrength) const
{
    const int error = static_cast<int>(std::trunc(settings.initialSeatMargin - pollingStrength));
    return error < 0 ? 0 : error;
}

std::string TGameXml::GetWeekdayName(int day) const
{
    static const char* const names[] = {"Sunday",   "Monday", "Tuesday",  "Wednesday",
                                        "Thursday", "Friday", "Saturday", "Sunday"};
    return day >= 0 && day <= 7 ? names[day] : "Unknown";
}

void TGameXml::RunDailyPolling()
{
    if (!root) return;
    const bool publicPollDay = DayOfWeek(currentDate) - 1 == settings.pollWeekday;

    if (publicPollDay) {
        // Each poll starts as a copy of the one before, so it covers the same races.
        if (TPollData* latest = getLatestPublicPoll()) {
            auto snapshot = std::make_unique<TPollData>(this, nullptr);
            snapshot->ShareFrom(*latest);
            snapshot->TakePlacesFrom(*latest);
            TPollData& poll = *snapshot;
            pollHistory.push_back(std::move(snapshot));
            ClearAggregates(poll, root.get());
            for (TPoliticalUnit* leaf : root->LeafUnits()) {
                if (const TElectionEvent* race = leaf->FindRace(nullptr))
                    poll.StoreBlurredCopy(leaf, *race, GetPollError(nullptr));
            }
            RollUpAggregates(poll, root.get());
            ReportPollLeads();
        }
        if (parties)
            for (const auto& party : parties->parties) {
                TPollData* latest = party->nominationSettled ? nullptr : party->GetLatestPollData();
                if (!latest) continue;
                auto snapshot = std::make_unique<TPollData>(this, nullptr);
                snapshot->ShareFrom(*latest);
                snapshot->TakePlacesFrom(*latest);
                TPollData& poll = *snapshot;
                party->AddPollData(std::move(snapshot));
                ClearAggregates(poll, root.get());
                for (TPoliticalUnit* leaf : root->LeafUnits()) {
                    if (const TElectionEvent* race = leaf->FindRace(party.get()))
                        poll.StoreBlurredCopy(leaf, *race, GetPollError(nullptr));
                }
                RollUpAggregates(poll, root.get());
            }
    }

    // The polls rolled up below: their regions of seats need no second tally today.
    std::vector<const TPollData*> rolledUp;
    const TPollData* latestPublic = pollHistory.empty() ? nullptr : pollHistory.back().get();
    // An ordered national private poll is taken with the public poll, at the private poll error.
    const int privateError = settings.fogOfWarOn ? std::max(0, settings.privatePollMargin) : 0;
    // Where each seat's copy stands in the published poll, for every player's poll that copies it.
    std::vector<std::size_t> publishedPlaces;
    if (publicPollDay && latestPublic) {
        publishedPlaces.reserve(root->LeafUnits().size());
        for (TPoliticalUnit* leaf : root->LeafUnits()) publishedPlaces.push_back(latestPublic->PlaceIn(leaf));
    }
    for (const auto& player : players) {
        TLeader* leader = player->candidate.get();
        if (player->outOfRace || !leader || !player->generalPoll) continue;
        TParty* party = leader->party;
        const bool primaryOpen = party && !party->nominationSettled && player->primaryPoll;
        const bool nationalPoll = publicPollDay && player->privateNationalPollOrdered;
        if (nationalPoll) leader->ChangeFunds(-settings.pollCostNational, "Polling");
        // GetOnBallot, with what holds for the whole sweep looked at once: a nominee's entry is
        // its party's on each seat's general ballot.
        const bool settled = party && party->nominationSettled;
        const auto entryOf = [&](TPoliticalUnit* leaf) -> TOnBallot* {
            if (!settled) return GetOnBallot(player.get(), leaf);
            const TBallot* ballot = leaf ? leaf->GetGeneralBallot() : nullptr;
            return ballot ? ballot->FindPartyEntry(*party) : nullptr;
        };
        for (int pass = 0; pass < (primaryOpen ? 2 : 1); ++pass) {
            TPollData& poll = pass == 0 ? *player->generalPoll : *player->primaryPoll;
            const TParty* raceParty = pass == 0 ? nullptr : party;
            const TPollData* published = pass == 0 ? latestPublic : party->GetLatestPollData();
            const std::vector<TPoliticalUnit*>& leaves = root->LeafUnits();
            for (std::size_t k = 0; k < leaves.size(); ++k) {
                TPoliticalUnit* leaf = leaves[k];
                TOnBallot* entry = entryOf(leaf);
                if (entry && entry->pollingActive) {
                    leader->ChangeFunds(-settings.pollCostPerSeat, "Polling");
                    if (const TElectionEvent* race = leaf->FindRace(raceParty))
                        poll.StoreBlurredCopy(leaf, *race, GetPollError(player.get()));
                } else if (nationalPoll) {
                    if (const TElectionEvent* race = leaf->FindRace(raceParty))
                        poll.StoreBlurredCopy(leaf, *race, privateError);
                } else if (publicPollDay && published) {
                    if (published == latestPublic && k < publishedPlaces.size())
                        poll.StorePlainCopy(leaf, *published, publishedPlaces[k]);
                    else
                        poll.StorePlainCopy(leaf, *published);
                }
            }
            // A player's poll mostly stands still from one day to the next: it remembers its sums,
            // and where it holds the published poll's copies it takes that poll's sums.
            poll.RollUpUnits(RolledUpUnits(root.get()), root.get(), published);
            rolledUp.push_back(&poll);
        }
        // One order buys one poll; it stays the player's latest until the next public poll.
        if (publicPollDay) {
            player->privateNationalPollShown = nationalPoll;
            player->privateNationalPollOrdered = false;
        }
    }

    const std::vector<char> tallied = SubUnitsTallied(*root);
    const auto tally = [&](TPollData* poll) {
        const bool rolled = std::find(rolledUp.begin(), rolledUp.end(), poll) != rolledUp.end();
        TallyUnit(poll, root.get(), rolled, &tallied);
    };
    for (const auto& player : players) {
        TParty* party = player->candidate ? player->candidate->party : nullptr;
        if (player->generalPoll) {
            auto copy = HistoryCopy(player->generalPollHistory, *player->generalPoll, this, *player);
            tally(player->generalPoll.get());
            AddToHistory(player->generalPollHistory, std::move(copy), *player);
        }
        if (party && !party->nominationSettled && player->primaryPoll) {
            auto copy = HistoryCopy(player->primaryPollHistory, *player->primaryPoll, this, *player);
            tally(player->primaryPoll.get());
            AddToHistory(player->primaryPollHistory, std::move(copy), *player);
        }
    }
}

void TGameXml::ReportPollLeads()
{
    if (pollHistory.size() < 2 || !root || !currentNewsBox) return;
    const TPollData& latest = *pollHistory.back();
    const TPollData& previous = *pollHistory[pollHistory.size() - 2];
    TParty* a = latest.GetPartyAtRank(1, root.get());
    const TParty* p = previous.GetPartyAtRank(1, root.get());
    const TParty* b = latest.GetPartyAtRank(2, root.get());
    // A poll with a single party in it has nobody to lead.
    if (!a || !b) return;
    const double d =
        latest.GetPartyShare(a, root.get(), vcTotal, -1) - latest.GetPartyShare(b, root.get(), vcTotal, -1);
    std::string headline;
    int spin = 0;
    if (a != p && d >= 2.0) {
        headline = a->nameNoun + " Takes Lead in Polls!";
        spin = 1;
    } else if (d <= 2.0) {
        headline = a->nameNoun + " And " + b->nameNoun + " Even In Polls";
    } else if (d > 16.0) {
        headline = a->nameNoun + " Have Commanding Lead In Polls";
    } else if (d > 8.0) {
        headline = a->nameNoun + " Comfortably Ahead Of " + b->nameNoun + " In Polls";
    } else {
        headline = a->nameNoun + " Ahead Of " + b->nameNoun + " In Polls";
    }
    const TPollData* partyPoll = a->GetLatestPollData();
    TLeader* leading = partyPoll ? partyPoll->GetCandidateAtRank(root.get()) : nullptr;
    if (!leading && a->GetLeaderCount() > 0) leading = a->GetLeader(0);
    currentNewsBox->AddStory(leading ? leading->player : nullptr, FindIssue("leadership"), 3, spin, headline, TStoryKind::General);
}

void TGameXml::TallyUnitVotesAndSeats(TPollData* poll, TPoliticalUnit* unit) { TallyUnit(poll, unit, false); }

namespace {

/** What a seat's allocation gives, per candidate, and in all. */
struct TSeatCounts {
    std::vector<std::pair<TLeader*, int>> seats;
    std::vector<std::pair<TLeader*, int>> tied;
    int allocated = 0;
    int remaining = 0;
    bool operator==(const TSeatCounts&) const = default;
};

TSeatCounts CountsOf(const TSeats& result)
{
    TSeatCounts counts;
    for (int k = 0; k < result.seats.Count; ++k)
        counts.seats.emplace_back(static_cast<TLeader*>(result.seats.GetObject(k)), result.seats.GetNumber(k));
    for (int k = 0; k < result.tiedSeats.Count; ++k)
        counts.tied.emplace_back(static_cast<TLeader*>(result.tiedSeats.GetObject(k)), result.tiedSeats.GetNumber(k));
    counts.allocated = result.allocated;
    counts.remaining = result.remaining;
    return counts;
}

/**
 * Adds (sign 1) or takes away (sign -1) a seat's counts in a unit above it; a candidate the seat
 * gives nothing keeps its entry as it is.
 */
void AddCounts(TSeats& total, const TSeatCounts& counts, int sign)
{
    for (const auto& [leader, n] : counts.seats)
        if (n != 0) total.SetSeats(total.GetSeats(leader) + sign * n, leader);
    for (const auto& [leader, n] : counts.tied)
        if (n != 0) total.SetSeatsTied(total.GetSeatsTied(leader) + sign * n, leader);
    total.allocated += sign * counts.allocated;
    total.remaining += sign * counts.remaining;
}

/**
 * Whether the unit's votes are the sums of its seats' votes, as every daily poll makes them. The
 * opening poll's regions hold their own races' results instead, and their seats are not their
 * seats' sums either: a view leaves such a unit as it is. No view changes a vote, so turning a
 * view on and off judges each unit the same way.
 */
bool SumsItsSeats(const TPollData& poll, TPoliticalUnit* unit)
{
    const TSeats* own = poll.FindSeats(unit);
    if (!own || !own->figures) return false;
    std::vector<std::pair<const void*, double>> sums;
    for (int k = 0; k < own->figures->rawTotal.Count; ++k) sums.emplace_back(own->figures->rawTotal.GetObject(k), 0.0);
    double scale = 0.0;
    const std::vector<TPoliticalUnit*> leaves = unit->LeafUnits();
    for (TPoliticalUnit* leaf : leaves) {
        const TSeats* seat = poll.FindSeats(leaf);
        if (!seat || !seat->figures) continue;
        const TNumberList<double>& votes = seat->figures->rawTotal;
        for (int k = 0; k < votes.Count; ++k) {
            const void* candidate = votes.GetObject(k);
            const double n = votes.GetNumber(k);
            scale += std::fabs(n);
            auto it = std::find_if(sums.begin(), sums.end(), [&](const auto& e) { return e.first == candidate; });
            if (it != sums.end())
                it->second += n;
            else if (n != 0.0)
                return false;
        }
    }
    // The sums may be taken region by region or seat by seat: they agree to rounding only. A saved
    // game keeps each figure to a tenth of a voter, so one read back may differ from its seats' sum
    // by half a tenth for the unit and for each seat; a poll's own race result differs by far more.
    const double tolerance = 1e-9 * std::max(1.0, scale) + 0.05 * static_cast<double>(leaves.size() + 1);
    for (int k = 0; k < own->figures->rawTotal.Count; ++k)
        if (std::fabs(own->figures->rawTotal.GetNumber(k) - sums[static_cast<std::size_t>(k)].second) > tolerance)
            return false;
    return true;
}

}  // namespace

void TGameXml::RecountPollsInView(TPlayer* player, bool preferential)
{
    TPoliticalUnit* nation = root.get();
    if (!player || !nation) return;
    const int leaves = nation->GetLeafUnitCount();
    // A view recounts each seat, and carries only what that changes up to the units above it that
    // are their seats' sums: a region's and the nation's figures stay as the poll made them, and
    // the opening poll's regions, which hold their own races' results, keep their seats too, so
    // no count goes below nothing and turning a view off gives back exactly what was shown before.
    const auto recount = [&](TPollData* poll) {
        if (!poll) return;
        std::vector<TPoliticalUnit*> units;
        nation->CollectUnits(units);
        std::vector<const TPoliticalUnit*> summed;
        for (TPoliticalUnit* unit : units)
            if (!unit->subUnits.empty() && SumsItsSeats(*poll, unit)) summed.push_back(unit);
        for (int k = 0; k < leaves; ++k) {
            TPoliticalUnit* leaf = nation->GetLeafUnit(k);
            TSeats* seats = poll->EditSeats(leaf);
            if (!seats || !seats->figures) continue;
            const TSeatCounts before = CountsOf(*seats);
            seats->figures->Recompute(preferential ? TFiguresMode::Preferential : TFiguresMode::Plain);
            seats->AllocateSeats(false, -1);
            const TSeatCounts after = CountsOf(*seats);
            if (after == before) continue;
            for (TPoliticalUnit* unit = leaf->parent; unit; unit = unit->parent) {
                if (std::find(summed.begin(), summed.end(), unit) == summed.end()) continue;
                TSeats* total = poll->EditSeats(unit);
                AddCounts(*total, before, -1);
                AddCounts(*total, after, 1);
            }
        }
    };
    recount(player->generalPoll.get());
    for (const auto& poll : player->generalPollHistory) recount(poll.get());
}
