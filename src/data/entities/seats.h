/** @file TSeats: a race's seat rule and result, first past the post, proportional or by preference count. */
#pragma once

#include <experimental/propagate_const>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/entities/codes.h"
#include "helpers/number_list.h"

class TStringList;
class TElectionEvent;
class TGameXml;
class TLeader;
class TParties;
class TPercentages;
class TPoliticalUnit;

class TSeats {
public:
    explicit TSeats(TElectionEvent* race);
    ~TSeats();
    TSeats(const TSeats&) = delete;
    TSeats& operator=(const TSeats&) = delete;

    /** "FPP" or "PR" in any case; none for any other word (a scenario error). */
    static std::optional<TSeatMethod> ParseMethod(const std::string& text);

    int GetSeats(const TLeader* candidate) const;
    void SetSeats(int seatCount, TLeader* candidate);
    int GetSeatsTied(const TLeader* candidate) const;
    void SetSeatsTied(int seatCount, TLeader* candidate);
    int GetSeatsAt(int index) const;
    TLeader* GetCandidateAt(int index) const;
    int GetCandidateCount() const { return seats.Count; }
    int GetMajority() const { return MajorityOf(seatTotal); }
    /** The seats needed for a majority of that many. */
    static int MajorityOf(int seatCount) { return seatCount / 2 + 1; }
    TLeader* GetCandidateAtRank(int rank) const;
    int GetRankOfCandidate(const TLeader* candidate) const;

    void Reset();
    /**
     * Adds the other's seats and tied seats of the candidate to this one's. For sums filled from
     * a Reset by these additions alone, each candidate has one entry, put at the place it was
     * first added at: the entry is looked for at `place` first, then from the start.
     */
    void AddSeatsOf(const TSeats& other, TLeader* candidate, int place);
    /** AddSeatsOf for each of the candidates in turn, each at its place in the list. */
    void AddSeatsOfEach(const TSeats& other, const std::vector<TLeader*>& candidates);
    /** AddSeatsOfEach(unit, candidates) for each unit in turn. */
    void AddSeatsOfEachUnit(std::span<const TSeats* const> units, const std::vector<TLeader*>& candidates);
    /** Makes this what a new TSeats for that race is, keeping the storage of its lists. */
    void Renew(TElectionEvent* race);
    /** Copies the method, figures, seat lists, totals and threshold; not the race or the names. */
    void Assign(const TSeats& other);
    /** Makes this the other's equal in everything it reads, writes and saves: race, names and view too. */
    void CopyWhole(const TSeats& other);
    /** Nothing for a counted race. */
    void AllocateSeats(bool final, int decimals);
    void AllocateFirstPastThePost(bool final, int decimals);
    /**
     * AllocateSeats(false, -1) for an uncounted first-past-the-post race whose computed total
     * list holds each candidate once (the caller knows it): the same seats, found without the
     * ranks the figures keep. False, with nothing done, where FindTiedLeadersOfDistinct finds none.
     */
    bool AllocateDistinctFirstPastThePost();
    void AllocateProportional(int decimals);
    void AllocatePreferential(bool final, int decimals);
    /**
     * The candidate the preference count elects: the last-placed candidate's share goes to the
     * leader until two remain; none without candidates.
     */
    TLeader* GetPreferenceWinner(bool final, int decimals) const;

    /** The convention ballots on this delegate result: the nominee, or none without candidates. */
    TLeader* RunConventionBallots(bool& firstBallot, const TPoliticalUnit* country,
                                  const std::function<void(const std::string& line)>& report);

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, TPoliticalUnit* unit, const TParties* parties, TElectionEvent* race);
    /** Attaches a copy read without its race to the race of its unit (the root when the unit is gone). */
    void Relink(TPoliticalUnit* root, const TParties* parties);
    /** Relink with the unit of that name already found (none: the root). */
    void RelinkTo(TPoliticalUnit* root, TPoliticalUnit* unit, const TParties* parties);

    TGameXml* Game() const;

    TNumberList<int> seats;
    TNumberList<int> tiedSeats;
    std::string unitName;
    std::string partyName;
    TSeatMethod method = TSeatMethod::FirstPastThePost;
    /** Read through a const copy, the figures are const too: a shared copy is never written. */
    std::experimental::propagate_const<std::unique_ptr<TPercentages>> figures;
    TElectionEvent* race = nullptr;
    double threshold = 0.0;
    int seatTotal = 0;
    int allocated = 0;
    int remaining = 0;

private:
    void GiveAllSeats(TLeader* winner);
};

/**
 * Seats are summed over the country per party (the general races together), whatever their
 * seat methods, as the polls add them: the totals, the allocated, the remaining, the held and
 * the tied seats. The first fundamental unit's race at which one of these sums passes MaxSeats,
 * or null when none does. A scenario or saved game with such a race is refused, so every game
 * made can be saved and loaded again.
 */
const TElectionEvent* FindRaceWhereSeatSumsPass(TPoliticalUnit& root);
