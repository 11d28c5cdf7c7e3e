/** @file A party's convention and the ballots that choose its nominee. */
#pragma once

#include <string>

#include "platform/date_time.h"

class TGameXml;
class TLeader;
class TParty;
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

/**
 * The convention ballots on a party's delegate result: the nominee, or null when the result has
 * no candidate. firstBallot becomes true after a first-vote majority and false after the
 * elimination rounds; it is left alone when there is a single candidate. The narrative goes to
 * every human player's summary. The turn engine's convention step calls it on the end date with
 * the delegate result of the party's primary poll for the root unit.
 */
TLeader* RunConventionBallots(TSeats& seats, bool& firstBallot, TGameXml& game);
