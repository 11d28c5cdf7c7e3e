/** @file Conventions: saved lines, and the ballots that choose a party's nominee. */
#include "data/activities/convention.h"

#include <vector>

#include "data/entities/field_ranges.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/relations.h"
#include "data/entities/seats.h"
#include "helpers/number_helpers.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/conversions.h"
#include "platform/string_list.h"

namespace {

using TConventionField = TSavedField<TConvention>;

// Save and Load share this table, so the order of entries is the order of the saved lines.
constexpr TConventionField ConventionFields[] = {
    TConventionField::Date("startDate", &TConvention::startDate, DateRange),
    TConventionField::Date("endDate", &TConvention::endDate, DateRange),
    TConventionField::Date("nominationDate", &TConvention::nominationDate, DateRange),
    TConventionField::Text("location", &TConvention::location),
    TConventionField::Text("politicalUnit", &TConvention::politicalUnit),
};

}  // namespace

void TConvention::Save(TStringList& lines) const
{
    SaveFields(lines, *this, ConventionFields);
}

// Returns the index after the convention's last line, so the caller can go on reading from there.
int TConvention::Load(const TStringList& lines, int i)
{
    TLineCursor in(lines, i);
    LoadFields(in, *this, ConventionFields);
    return in.Index();
}

namespace {

std::string Last(const TLeader* leader)
{
    return leader ? leader->lastname : std::string();
}

/** The finalist an eliminated candidate leans to: the nearer platform, then the better relation, then top. */
TLeader* ChooseFinalist(const TLeader* candidate, TLeader* top, TLeader* second)
{
    // A smaller distance means a nearer platform. Only an exact tie falls through to the
    // relations.
    const double toTop = candidate->GetPlatformDistance(top);
    const double toSecond = candidate->GetPlatformDistance(second);
    if (toTop < toSecond) return top;
    if (toSecond < toTop) return second;
    // Relations are kept towards players, so each finalist's player is looked up. A candidate
    // without relations scores 0 for both, which leaves the choice with top.
    const int relationTop = candidate->relations ? candidate->relations->GetRelation(top->player) : 0;
    const int relationSecond = candidate->relations ? candidate->relations->GetRelation(second->player) : 0;
    return relationSecond > relationTop ? second : top;
}

}  // namespace

// Changes seats in place: the eliminated candidates' delegates move to the two finalists, and the
// caller sees the final counts. Without any ranked candidate it returns null and leaves
// firstBallot alone. The report callback receives the messages in the order the convention
// unfolds.
TLeader* RunConventionBallots(TSeats& seats, bool& firstBallot, const TPoliticalUnit* country,
                              const TBallotReport& report)
{
    // Reads the seats at the time of the call, so messages built after a SetSeats show the new
    // count.
    const auto delegates = [&](const TLeader* leader) { return IntToStr(seats.GetSeats(leader)); };

    const int majority = seats.GetMajority();
    TLeader* top = seats.GetCandidateAtRank(1);
    if (!top) return nullptr;
    const TParty* party = top->party;
    const std::string partyName = party ? party->nameNoun : std::string();
    TLeader* winner = top;
    TLeader* loser = nullptr;

    // Reaching the majority figure exactly is enough. loser then stays null and the closing
    // message names the winner alone.
    if (seats.GetSeats(top) >= majority) {
        firstBallot = true;
    } else {
        TLeader* second = seats.GetCandidateAtRank(2);
        // With a single candidate there is nobody to run against, so it wins without a report and
        // firstBallot keeps the caller's value.
        if (!second) return top;
        report("For the " + partyName + " party convention, no one has an absolute majority of votes on the first vote!");
        // Shuffles only the order of the two names in the message; who wins is not affected.
        const std::string names =
            random(2) != 0 ? Last(top) + " and " + Last(second) : Last(second) + " and " + Last(top);
        report("All candidates are eliminated except for " + names +
               ". There is a struggle for the remaining voters' allegiances ...");

        // Gathered before any delegates move. With a party, its whole candidate list is used, so
        // candidates without delegates are included too.
        std::vector<TLeader*> others;
        if (party) {
            for (TLeader* candidate : party->candidates)
                if (candidate && candidate != top && candidate != second) others.push_back(candidate);
        } else {
            for (int k = 0; k < seats.GetCandidateCount(); ++k)
                if (TLeader* candidate = seats.GetCandidateAt(k); candidate && candidate != top && candidate != second)
                    others.push_back(candidate);
        }
        // Done in its own loop because the next one skips candidates who hold no delegates, and
        // they must leave the race as well.
        for (TLeader* candidate : others)
            if (candidate->player) candidate->player->outOfRace = true;

        // Of the two finalists, the one listed first in the result takes the odd delegate of a split.
        const int topIndex = seats.seats.IndexOfObject(top);
        const int secondIndex = seats.seats.IndexOfObject(second);
        // Settled once, before the counts change, so the same finalist gets the odd delegate of
        // every split.
        TLeader* firstListed = topIndex <= secondIndex ? top : second;
        TLeader* otherListed = firstListed == top ? second : top;

        // Remembered between rounds so that each message gives the gain from one candidate alone,
        // not the running total.
        int topBefore = seats.GetSeats(top);
        int secondBefore = seats.GetSeats(second);
        for (TLeader* candidate : others) {
            const int held = seats.GetSeats(candidate);
            // A candidate without delegates has nothing to hand over and gets no message.
            if (held <= 0) continue;
            TLeader* finalist = ChooseFinalist(candidate, top, second);
            std::string line;
            // The decision the ballot leaves open: an endorser hands over all its delegates, a
            // candidate who withdraws frees them to both finalists alike.
            if (candidate->GetPlatformDistance(finalist) <= 1.0) {
                line = Last(candidate) + " endorses " + Last(finalist) + ". ";
                // All delegates go to one finalist: with 10 held, the chosen one gains 10 and the
                // other 0.
                seats.SetSeats(seats.GetSeats(finalist) + held, finalist);
            } else {
                line = Last(candidate) + " withdraws from race. ";
                // The first listed takes the larger half: 7 delegates split into 7 - 3 = 4 and 3.
                // Subtracting the rounded half keeps the total unchanged.
                seats.SetSeats(seats.GetSeats(firstListed) + held - held / 2, firstListed);
                seats.SetSeats(seats.GetSeats(otherListed) + held / 2, otherListed);
            }
            // Emptied after the transfer, so no delegate is counted twice.
            seats.SetSeats(0, candidate);
            const int topNow = seats.GetSeats(top);
            const int secondNow = seats.GetSeats(second);
            line += Last(top) + " gains " + IntToStr(topNow - topBefore) + " Delegates. " + Last(second) + " gains " +
                    IntToStr(secondNow - secondBefore) + " Delegates.";
            report(line);
            topBefore = topNow;
            secondBefore = secondNow;
            report("Current results for " + partyName + " Convention: " + Last(top) + " - " + delegates(top) +
                   " Delegates" + ", " + Last(second) + " - " + delegates(second) + " Delegates.");
        }

        // Ranked afresh, because the transfers may have put the second finalist ahead.
        top = seats.GetCandidateAtRank(1);
        second = seats.GetCandidateAtRank(2);
        if (!second) return top;
        winner = top;
        loser = second;
        // A tie is settled by a coin toss that moves one delegate: 50 to 50 becomes 51 to 49, so
        // the total stays the same and the final figures show a clear winner.
        if (seats.GetSeats(top) == seats.GetSeats(second)) {
            const int tied = seats.GetSeats(top);
            if (random(2) == 0) {
                seats.SetSeats(tied + 1, top);
                seats.SetSeats(tied - 1, second);
            } else {
                seats.SetSeats(tied - 1, top);
                seats.SetSeats(tied + 1, second);
                // top and second keep their old order when second wins the toss, so from here on
                // winner and loser must be used instead.
                winner = second;
                loser = top;
            }
        }
        firstBallot = false;
    }

    std::string final = "Final Results For " + partyName + " Convention: " + Last(winner) + " - " + delegates(winner) +
                        " Delegates";
    if (firstBallot) final += " with a majority!";
    else if (loser) final += ", " + Last(loser) + " - " + delegates(loser) + " Delegates";
    report(final);
    // Stays empty when there is no country or it has no description; the closing message is still
    // sent, without a country name.
    const std::string nation =
        country && country->description ? country->description->GetDisplayName() : std::string();
    report(winner->firstname + " " + winner->lastname + " has won the " + partyName + " party convention! " +
           Last(winner) + " is the " + partyName + " party nominee for President of " + nation + "!");
    return winner;
}
