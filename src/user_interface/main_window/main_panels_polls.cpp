/** @file The poll rows panel. */
#include "user_interface/main_window/main_panels_polls.h"

#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"
#include "engine/regional_work.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "platform/date_time.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/text_fitting.h"
#include "user_interface/main_window/main_panels_texts.h"

namespace {

// Builds the texts and colours of the percentages panel without drawing anything. The two Sort
// functions fill a list of shares, each carrying a pointer to its party or candidate; MakePollRows
// takes the rows on view from that list and works out ballot, change and public figure for each.
// The list must have been filled for the mode the state is in, since that mode alone decides
// whether a pointer is read as a candidate or a party. MakeRowButtons works from the same
// first-row fields.
constexpr TColor White = 0xFFFFFF;
constexpr TColor Grey = 0x808080;
/** The room for a row's name: frame left + frame width - name left. */
constexpr int RowNameWidth = 535 + 94 - 539;

std::string ShareText(double share) { return FloatToStr(share) + "%"; }

/**
 * Whether the entry stands on the ballot as the panel asks it (every sub-unit, or only the first).
 * A region that is one seat is asked about its own races.
 */
bool OnBallot(const TMainScreenState& state, const TParty* party, const TLeader* candidate, bool firstOnly)
{
    const TPoliticalUnit* region = state.Region();
    // For the whole nation no ballot is looked at: every entry counts as standing.
    if (region == state.Root()) return true;
    const int count = region->GetSubUnitCount();
    const auto asked = [&](int k) { return count == 0 ? region : region->GetSubUnit(k); };
    if (state.InPrimaries()) {
        // In the primaries only the first sub-unit's race is asked, or the region's own when it
        // has none, so firstOnly makes no difference here.
        const TElectionEvent* race = asked(0)->FindRace(candidate ? candidate->party : nullptr);
        return race && race->ballot && race->ballot->IsCandidateOnBallot(candidate);
    }
    // One race that lists the party is enough. A party on the ballot in the second sub-unit only
    // passes the full check but fails with firstOnly, which gives a white name beside a grey
    // change.
    for (int k = 0; k < (firstOnly || count == 0 ? 1 : count); ++k) {
        const TElectionEvent* race = asked(k)->FindRace(nullptr);
        if (race && race->ballot && race->ballot->IsPartyOnBallot(party)) return true;
    }
    return false;
}

/**
 * The public poll to show beside the shown one: while the player's latest poll is the national
 * private poll it ordered, and the screen shows that poll (its general poll, or its primary poll
 * for its own party), the poll published the same day. None otherwise.
 */
const TPollData* PublicPollBeside(const TMainScreenState& state, const TPollData* shown)
{
    TPlayer* owner = state.CurrentPlayer() ? state.CurrentPlayer() : state.displayedPlayer;
    if (!shown || !owner || !state.game || !owner->privateNationalPollShown) return nullptr;
    // The polls are compared by address, not by content: only the very poll object the owner holds
    // gets a public figure beside it.
    if (shown == owner->generalPoll.get()) return state.game->getLatestPublicPoll();
    const TParty* party = owner->candidate ? owner->candidate->party : nullptr;
    if (party && shown == owner->primaryPoll.get()) return party->GetLatestPollData();
    return nullptr;
}

/**
 * The public figure in brackets after the text, when there is a public poll to show. It goes
 * without its "%", so a change and the figure fit in the room before the view buttons.
 */
std::string WithPublicFigure(const std::string& text, const TPollData* published, double share)
{
    if (!published) return text;
    // "+1" with a share of 42 becomes "+1 (42)"; an empty text becomes "(42)", without the leading
    // space.
    return text + (text.empty() ? "(" : " (") + FloatToStr(share) + ")";
}

}  // namespace

void SortPartiesByShare(const TMainScreenState& state, TNumberList<double>& list)
{
    // Emptied before the checks, so a return without parties leaves no entries of an earlier call
    // behind.
    list.Clear();
    const TPollData* poll = GetDisplayedPoll(state);
    if (!state.game || !state.game->parties) return;
    // Without a poll every party still enters the list with a share of 0, so the panel can show
    // its name.
    for (const auto& party : state.game->parties->parties)
        list.Add(poll ? poll->GetPartyShare(party.get(), state.Region(), vcTotal, 1) : 0.0, party.get());
    list.Sort(TSortDirection::Descending);
}

void SortCandidatesByShare(const TMainScreenState& state, TNumberList<double>& list)
{
    list.Clear();
    const TPollData* poll = GetDisplayedPoll(state);
    if (!state.displayedParty) return;
    // Candidates out of the race are listed too; MakePollRows turns them grey instead of leaving
    // them out.
    for (TLeader* candidate : state.displayedParty->candidates)
        list.Add(poll ? poll->GetShare(candidate, state.Region(), vcTotal, 1) : 0.0, candidate);
    list.Sort(TSortDirection::Descending);
}

std::string MakePrimariesLabel(const TMainScreenState& state)
{
    const TParty* party = state.displayedParty;
    const TPoliticalUnit* region = state.Region();
    if (!party || !region) return std::string();
    if (region == state.Root()) return party->name + " Primaries";
    const TElectionEvent* race = region->FindRace(party);
    if (!race) return party->name + " " + "No Primaries";
    const std::string kind = race->type == TRaceType::Primary ? "Primary" : "Caucuses";
    // Once the race is counted, its date and seat method are dropped from the label.
    if (race->counted) return party->name + " " + kind + " Finished!";
    // A race without seats reads as PR, like every method other than first past the post.
    const std::string method = race->seats && race->seats->method == TSeatMethod::FirstPastThePost ? "FPP" : "PR";
    return party->name + " " + kind + " - " + DateToStr(race->date) + ", " + method;
}

TPollRows MakePollRows(const TMainScreenState& state, const TNumberList<double>& partiesByShare,
                       const TNumberList<double>& candidatesByShare)
{
    TPollRows panel;
    const bool primaries = state.InPrimaries();
    const TPollData* poll = GetDisplayedPoll(state);
    const TPollData* previous = GetPreviousDisplayedPoll(state);
    const TPollData* published = PublicPollBeside(state, poll);
    const TPoliticalUnit* region = state.Region();
    if (primaries) panel.primariesLabel = MakePrimariesLabel(state);
    const TNumberList<double>& list = primaries ? candidatesByShare : partiesByShare;
    const int first = primaries ? state.firstCandidateRow : state.firstPartyRow;

    for (int i = 0; i < PollRowCount; ++i) {
        const int index = first + i;
        // Rows outside the list keep filled at false. With 6 entries and a first row of 4, rows 0
        // and 1 show entries 4 and 5, and rows 2 and 3 stay empty.
        if (index < 0 || index >= list.Count) continue;
        TPollRow& row = panel.rows[static_cast<std::size_t>(i)];
        row.filled = true;
        const TLeader* candidate = primaries ? static_cast<const TLeader*>(list.GetObject(index)) : nullptr;
        const TParty* party = primaries ? nullptr : static_cast<const TParty*>(list.GetObject(index));
        const bool outOfRace = candidate && candidate->player && candidate->player->outOfRace;
        // Name and share go by all the region's sub-units, the change only by the first one, so
        // the two can differ in colour within one row.
        const bool shown = !outOfRace && OnBallot(state, party, candidate, false);
        const bool changeShown = !outOfRace && OnBallot(state, party, candidate, true);

        row.name = TruncateTextToWidth(primaries ? candidate->lastname : party->name, "..", RowNameWidth,
                                       PanelFontName, PanelFontSize);
        row.nameColour = row.shareColour = shown ? White : Grey;
        // A poll that is not there counts as a share of 0, so without a previous poll the change
        // equals the whole share.
        auto shareIn = [&](const TPollData* p) {
            if (!p) return 0.0;
            return primaries ? p->GetShare(candidate, region, vcTotal, 1) : p->GetPartyShare(party, region, vcTotal, 1);
        };
        row.share = ShareText(shareIn(poll));
        row.frameColour = static_cast<TColor>(primaries ? candidate->mediumColour : party->mediumColour);

        double change = 0.0;
        if (state.momentumColumn) {
            // A party has no momentum of its own here: its first leader's stands for it, and
            // without a leader or regional issues the value is 0.
            const TLeader* mover = primaries ? candidate : (party->GetLeaderCount() > 0 ? party->GetLeader(0) : nullptr);
            change = mover && region->issues ? RoundToDecimals(region->issues->GetLocalMomentum(mover), 1) : 0.0;
        } else {
            // The difference is rounded, not the shares; this also drops the tail a subtraction of
            // doubles can leave, so 41.5 minus 40.2 gives 1.3.
            change = RoundToDecimals(shareIn(poll) - shareIn(previous), 1);
        }
        row.change = WithPublicFigure(SignedNumberText(change), published, shareIn(published));
        row.changeColour = changeShown ? White : Grey;
    }

    const double undecided = poll ? poll->GetUndecidedShare(region, 1) : 0.0;
    panel.undecidedShare = ShareText(undecided);
    if (!state.momentumColumn) {
        const double before = previous ? previous->GetUndecidedShare(region, 1) : 0.0;
        panel.undecidedChange = SignedNumberText(RoundToDecimals(undecided - before, 1));
    }
    // With the momentum column on, the change is still empty here, and a public figure then stands
    // alone in its brackets.
    panel.undecidedChange = WithPublicFigure(panel.undecidedChange, published,
                                             published ? published->GetUndecidedShare(region, 1) : 0.0);
    panel.columnHeader = state.momentumColumn ? "MMT" : "%s";
    return panel;
}

TRowButtons MakeRowButtons(const TMainScreenState& state, int primariesPartyIndex, int primariesPartyCount)
{
    TRowButtons buttons;
    if (!state.InPrimaries()) {
        const int parties = state.game && state.game->parties ? state.game->parties->GetCount() : 0;
        buttons.up = state.firstPartyRow != 0;
        // With 9 parties and a first row of 4, 4 + 4 is below 9 and down is on; with 8 parties it
        // is off, as the last one is already in view.
        buttons.down = state.firstPartyRow + PollRowCount < parties;
        return buttons;
    }
    const int candidates = state.displayedParty ? state.displayedParty->GetLeaderCount() : 0;
    buttons.previousParty = primariesPartyIndex >= 1;
    // An index of -1 with a count of 0 turns both party arrows off.
    buttons.nextParty = primariesPartyIndex < primariesPartyCount - 1;
    buttons.up = state.firstCandidateRow != 0;
    buttons.down = state.firstCandidateRow + PollRowCount < candidates;
    return buttons;
}
