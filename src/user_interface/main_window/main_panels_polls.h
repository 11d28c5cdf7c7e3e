/**
 * @file The poll rows panel: four rows of parties (or of the displayed party's candidates) with
 * their share and its change or local momentum, a row for the undecided, and in the primaries
 * the label of the region's race.
 */
#pragma once

#include <array>
#include <string>

#include "helpers/number_helpers.h"
#include "helpers/number_list.h"

class TLeader;
class TParty;
struct TMainScreenState;

inline constexpr int PollRowCount = 4;

struct TPollRow {
    bool filled = false;
    std::string name;
    std::string share;
    std::string change;
    TColor nameColour = 0xFFFFFF;
    TColor shareColour = 0xFFFFFF;
    TColor changeColour = 0xFFFFFF;
    /** The frame's pen: the entry's medium colour. */
    TColor frameColour = 0;
};

struct TPollRows {
    std::array<TPollRow, PollRowCount> rows;
    std::string undecidedShare;
    std::string undecidedChange;
    /** "MMT" over the momentum column, else "%s". */
    std::string columnHeader;
    /** In the primaries: the displayed party's race in the region ("... Primary - mm/dd/yyyy, FPP"). */
    std::string primariesLabel;
};

/** Every party with its share in the region, largest first (ties keep the game's order). */
void SortPartiesByShare(const TMainScreenState& state, TNumberList<double>& list);
/** The displayed party's candidates the same way. */
void SortCandidatesByShare(const TMainScreenState& state, TNumberList<double>& list);

/** The primaries label of the displayed party's race in the selected region. */
std::string MakePrimariesLabel(const TMainScreenState& state);

/**
 * The rows from the sorted lists. Rows past the end stay empty; entries off the region's ballot,
 * and candidates out of the race, are grey. With the momentum column on, the undecided row has
 * no change. While the shown poll is the player's national private poll, each row's change is
 * followed by the public poll's figure in brackets.
 */
TPollRows MakePollRows(const TMainScreenState& state, const TNumberList<double>& partiesByShare,
                       const TNumberList<double>& candidatesByShare);

/** Which of the rows' arrows and the party arrows may be clicked. */
struct TRowButtons {
    bool up = false;
    bool down = false;
    bool previousParty = false;
    bool nextParty = false;
};
/**
 * Four rows show at a time: up while the first row is not the first entry, down while entries
 * lie beyond the four shown; in the primaries the party arrows walk the list of parties holding
 * primaries (index: the displayed party's place in it).
 */
TRowButtons MakeRowButtons(const TMainScreenState& state, int primariesPartyIndex, int primariesPartyCount);
