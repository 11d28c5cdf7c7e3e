/** @file The seat-swing report on the selected region. */
#include <vector>

#include "data/entities/election_event.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"
#include "platform/string_list.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/main_window/main_form.h"

namespace {

/** The region itself when it is a leaf, else every leaf under it in tree order. */
std::vector<TPoliticalUnit*> ReportRegions(TPoliticalUnit& region)
{
    std::vector<TPoliticalUnit*> list;
    // For a region without sub-units the list holds the region itself, so callers can loop over
    // the result in both cases.
    if (region.GetSubUnitCount() == 0) {
        list.push_back(&region);
        return list;
    }
    for (int i = 0; i < region.GetLeafUnitCount(); ++i) list.push_back(region.GetLeafUnit(i));
    return list;
}

/** A general race with seats at stake this time. */
const TElectionEvent* ContestedRace(const TPoliticalUnit& unit)
{
    const TElectionEvent* race = unit.FindRace(nullptr);
    // Off-year races, races without seat data and those with a seat total of zero or less all
    // count as not contested and give nullptr.
    if (!race || race->offYear || !race->seats || race->seats->seatTotal <= 0) return nullptr;
    return race;
}

}  // namespace

// Builds the report from the current player's general poll for the selected region, or for the
// whole nation when none is selected. The list comes back empty when there is no region or no
// poll.
TStringList TmainForm::SeatSwingReport()
{
    TStringList lines;
    TPlayer* player = CurrentPlayer();
    TPoliticalUnit* region =
        state.selectedRegion ? state.selectedRegion : (session.game ? session.game->root.get() : nullptr);
    TPollData* poll = player ? player->generalPoll.get() : nullptr;
    // A poll comes from CurrentPlayer, which needs a game, so past this line session.game is not
    // null.
    if (!region || !poll) return lines;
    // Plurals are made by adding an s: the word seat gives seats in the headings.
    const std::string w = session.game->settings.seatWord;
    const std::vector<TPoliticalUnit*> regions = ReportRegions(*region);
    const int parties = session.game->parties->GetCount();

    lines.Add("Projected swing in " + w + "s:");
    for (int p = 0; p < parties; ++p)
        lines.Add(session.game->GetSeatSwingText(region, poll, session.game->parties->GetParty(p)));
    lines.Add("");
    lines.Add("Regions projected to pick up:");
    for (int p = 0; p < parties; ++p) {
        const TParty* party = session.game->parties->GetParty(p);
        lines.Add("");
        lines.Add(party->nameNoun + ":");
        bool any = false;
        for (TPoliticalUnit* unit : regions) {
            const TElectionEvent* race = ContestedRace(*unit);
            // A region is listed under a party that ranks first, does not hold the race already
            // and leads by more than a tie. If A holds the race and B leads clearly, it appears
            // under B alone.
            if (!race || race->incumbentParty == party->id ||
                poll->GetPollMargin(unit, TPollView::General, nullptr) == TMarginClass::Tie ||
                poll->GetPartyAtRank(1, unit) != party)
                continue;
            lines.Add(UnitDisplayName(*unit));
            any = true;
        }
        // Keeps a party without gains from showing a bare heading.
        if (!any) lines.Add("none");
    }
    lines.Add("");
    lines.Add("Too Close to Call:");
    lines.Add("");
    for (TPoliticalUnit* unit : regions) {
        const TElectionEvent* race = ContestedRace(*unit);
        if (!race || poll->GetPollMargin(unit, TPollView::General, nullptr) != TMarginClass::Tie) continue;
        const TParty* incumbent = session.game->parties->FindByName(race->incumbentParty);
        const TParty* leader = poll->GetPartyAtRank(1, unit);
        // A tied race is listed only when someone other than the incumbent is ahead; one whose
        // incumbent party is not found is left out. If no leader is found, the brackets stay
        // empty.
        if (!incumbent || leader == incumbent) continue;
        lines.Add(UnitDisplayName(*unit) + " (" + (leader ? leader->nameNoun : std::string()) + ")");
    }
    lines.Add("");
    lines.Add(w + "s won last election (normalized): ");
    for (int p = 0; p < parties; ++p) {
        const TParty* party = session.game->parties->GetParty(p);
        lines.Add(party->abbreviation + " " + std::to_string(session.game->CountIncumbentSeats(region, party)));
    }
    lines.Add("");
    lines.Add("Projected " + w + "s:");
    for (int p = 0; p < parties; ++p) {
        const TParty* party = session.game->parties->GetParty(p);
        const int led = poll->CountSeatsLed(party, region, TMarginClass::Edge, true);
        lines.Add(party->abbreviation + " " + std::to_string(led));
    }
    // Ties are asked for with no party given, so they get a single line of their own after the
    // parties.
    lines.Add("Too Close to Call " + std::to_string(poll->CountSeatsLed(nullptr, region, TMarginClass::Tie, false)));
    lines.Add("");
    return lines;
}

// Shows the report in a list dialog, with the poll mode set to the general election meanwhile.
void TmainForm::SeatSwingButtonClick()
{
    if (!session.game) return;
    // The report always speaks of the general election; the panels' mode comes back afterwards.
    const TPollView view = state.pollMode;
    // The mode stays changed while the dialog is open and is put back on the last line. An early
    // return added in between would leave the main screen in the general view.
    state.pollMode = TPollView::General;
    const TStringList lines = SeatSwingReport();
    // The same fallback as in SeatSwingReport, so the title names the region the lines describe.
    TPoliticalUnit* region = state.selectedRegion ? state.selectedRegion : session.game->root.get();
    ChooseFromList(session.game->settings.seatWord + " Swing Info: " + UnitDisplayName(*region), "", lines, false,
                   this);
    state.pollMode = view;
}
