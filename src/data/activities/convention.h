/** @file A party's convention and the ballots that choose its nominee. */
#pragma once

#include <functional>
#include <string>

#include "platform/date_time.h"

class TLeader;
class TParty;
class TPoliticalUnit;
class TSeats;
class TStringList;

/** Dates and place of a party's convention. */
class TConvention {
public:
    explicit TConvention(TParty* owner = nullptr) : party(owner) {}

    void Save(TStringList& lines) const;
    /** Reads the lines of Save; the party stays as constructed. */
    int Load(const TStringList& lines, int i);

    TDateTime startDate = 0;
    TDateTime endDate = 0;
    TDateTime nominationDate = 0;
    TParty* party = nullptr;
    std::string politicalUnit;
    std::string location;
};

/** Where the ballots' narrative goes, a line at a time. */
using TBallotReport = std::function<void(const std::string& line)>;

/**
 * The convention ballots on a party's delegate result: the nominee, or null when the result has
 * no candidate. firstBallot becomes true after a first-vote majority and false after the
 * elimination rounds; it is left alone when there is a single candidate. The narrative goes to
 * the report; its last line names the country (the root unit). The turn engine's convention
 * step calls it on the end date with the delegate result of the party's primary poll for the
 * root unit, and reports to every human player's summary.
 */
TLeader* RunConventionBallots(TSeats& seats, bool& firstBallot, const TPoliticalUnit* country,
                              const TBallotReport& report);
