/** @file The status panels' texts. */
#include "user_interface/main_window/main_panels_texts.h"

#include <cctype>
#include <algorithm>
#include <cmath>
#include <vector>

#include "data/activities/crusader.h"
#include "data/activities/hq.h"
#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "helpers/money.h"
#include "helpers/number_helpers.h"
#include "helpers/text_lines.h"
#include "platform/conversions.h"
#include "platform/date_time.h"
#include "user_interface/kit/main_screen_state.h"
#include "user_interface/kit/text_fitting.h"
#include "user_interface/main_window/main_panels_seats.h"

namespace {

// Turns the current game state into the short texts of the main window: title, date, player box,
// seat summary, region line, locations, footer and hover hints. Each builder reads the state it is
// given, changes nothing in it itself and returns plain strings or small text structs. Missing
// pieces such as the game, player, region or poll are met with empty or reduced texts. The
// player-related builders share one lookup for the player and one for the crusader, so they agree
// on whose data is shown. Lines with limited room are cut to a pixel width in the panel font as
// their last step.
constexpr TColor LightBlue = 0xFF962D;
// The low byte is the red channel, so 0x0000FF is pure red, not blue as it would be in web
// notation.
constexpr TColor Red = 0x0000FF;
constexpr TColor White = 0xFFFFFF;

// Measures with the panel font, so the result only fits if the text is also drawn in that font and
// size. The suffix marks a cut; the footer passes three dots instead of the default two.
std::string Truncated(const std::string& text, int width, const std::string& suffix = "..")
{
    return TruncateTextToWidth(text, suffix, width, PanelFontName, PanelFontSize);
}

/** The crusader the player is making now; none when there is none. */
const TCrusader* CrusaderOf(const TGameXml& game, const TPlayer* player, bool inCreation)
{
    if (!player || !player->candidate) return nullptr;
    // Ownership is matched by the candidate's name, not by pointer, and the first match in list
    // order wins. The flag chooses which state counts: true looks for a crusader in creation,
    // false for an active one. The callers below pass false.
    for (const auto& crusader : game.crusaders)
        if (crusader->owner == player->candidate->name && (inCreation ? crusader->inCreation : crusader->active))
            return crusader.get();
    return nullptr;
}

// The game's current player takes precedence, and the displayed player is used only when there is
// no game or no current player. The result can still be null, so callers check it.
TPlayer* CurrentPlayer(const TMainScreenState& state)
{
    if (state.game && state.game->currentPlayer) return state.game->currentPlayer;
    return state.displayedPlayer;
}

}  // namespace

std::string MakeTitleText(const std::string& applicationTitle, const std::string& scenarioName, int maxWidth)
{
    return Truncated(applicationTitle + " - " + scenarioName, maxWidth);
}

// The weekday is worked out from the same date that is printed, so the two cannot disagree.
std::string MakeDateText(const TGameXml& game)
{
    return CalendarDateText(DayOfWeek(game.currentDate), game.currentDate, true, false);
}

TPlayerBoxTexts MakePlayerBoxTexts(const TMainScreenState& state)
{
    TPlayerBoxTexts texts;
    const TPlayer* player = CurrentPlayer(state);
    // Without a game, player or candidate the default texts are returned, so the code below may
    // use all three freely.
    if (!state.game || !player || !player->candidate) return texts;
    const TLeader& leader = *player->candidate;
    const TViceLeader* vice = player->runningMate.get();
    texts.leaderName = leader.firstname + " " + leader.lastname;
    // The running mate is optional; without one the second name keeps its default unless a
    // crusader fills it next.
    if (vice) texts.secondName = vice->firstname + " " + vice->lastname;
    // An active crusader's name replaces the running mate's while the crusader is the one
    // campaigning. If none is found, the name set above stays.
    if (state.activityOwner == TCampaignerKind::Crusader)
        if (const TCrusader* crusader = CrusaderOf(*state.game, player, false)) texts.secondName = crusader->name;

    // The leader's energy is the starting value, which the branches below replace for other
    // campaigners. The warning colour starts strictly below 50: 49 is red, 50 is white.
    texts.energy = {std::to_string(leader.energy) + "/100", leader.energy < 50 ? Red : White};
    // When the vice leader is campaigning but no running mate exists, neither branch applies and
    // the leader's energy remains.
    if (state.activityOwner == TCampaignerKind::ViceLeader && vice)
        texts.energy = {std::to_string(vice->energy) + "/100", vice->energy < 50 ? Red : White};
    else if (state.activityOwner == TCampaignerKind::Crusader)
        texts.energy.text = "n/a";

    const std::string& currency = state.game->settings.currencySymbol;
    texts.money = MoneyText(currency, leader.funds);
    texts.moneyChange = SignedMoneyText(currency, leader.fundsChangeThisRound);
    // A player without a headquarters keeps the default command point text.
    if (const HQ* hq = player->headquarters.get()) {
        const std::string figures = std::to_string(hq->GetRemainingCPs()) + "/" + std::to_string(hq->cpsTotal);
        // Any overspending at all, not just a large one, switches the same figures to the red
        // warning that energy points are being lost.
        texts.commandPoints = hq->GetOverspentCPs() == 0 ? TColouredText{figures + " available", White}
                                                         : TColouredText{figures + " *losing EPs", Red};
    }
    return texts;
}

// Builds the summary from left to right: seats in play if some are off-year, the total, the
// majority for the root region, then the leader with the lead or "Tie!". The colour is an output
// and is set to white before any return, so the caller gets a valid value even with an empty text.
std::string MakeSeatSummaryText(const TMainScreenState& state, TColor& colour)
{
    colour = White;
    TPoliticalUnit* region = state.Region();
    const TPollData* poll = GetDisplayedPoll(state);
    if (!state.game || !region) return std::string();
    std::string text;
    // Off-year races are not contested now, so they are taken off the general total. With 100
    // seats and 67 off-year, the text starts with 33 in play; with no off-year races the whole
    // part is left out.
    const int offYear = region->CountLeafRacesByOffYear(true, nullptr);
    if (offYear != 0) {
        text += state.game->settings.seatWord +
                "s in play: " + std::to_string(region->GetGeneralSeatTotal() - offYear) + " - ";
    }
    // A missing poll or missing seat record counts as a total of 0, and the majority then falls
    // back to 0 / 2 + 1 = 1.
    const TSeats* seats = poll ? poll->FindSeats(region) : nullptr;
    const int total = seats ? seats->seatTotal : 0;
    text += "Total = " + std::to_string(total);
    // A majority is shown only for the root region; smaller regions show just their total.
    if (region == state.Root()) text += ", Majority = " + std::to_string(seats ? seats->GetMajority() : total / 2 + 1);
    // This return must come before the rest, because everything below dereferences the poll.
    if (!poll) return text + ", Tie!";

    text += ", ";
    // In primaries the contest is between leaders, not parties, so this branch always returns and
    // the party count below is never reached.
    if (state.InPrimaries()) {
        std::vector<TLeader*> leaders;
        poll->ListLeadersBySeats(leaders, region);
        // Only a single, non-null leader can be named; an empty list or several leaders level on
        // seats is reported as a tie.
        if (leaders.size() != 1 || !leaders.front()) return text + "Tie!";
        const TLeader* second = seats ? seats->GetCandidateAtRank(2) : nullptr;
        // The lead is the leader's seats minus those of the candidate at rank 2. With no such
        // candidate, the leader's whole count is the lead.
        const int lead = poll->CountSeatsWon(leaders.front(), region, TMarginClass::Edge, true, false) -
                         (second ? poll->CountSeatsWon(second, region, TMarginClass::Edge, true, false) : 0);
        return text + leaders.front()->lastname + " " + SignedNumberText(lead);
    }
    // The parties leading in the most seats, and the party at seat rank 2, as the poll ranks them.
    const TSeatTally tally(poll, region);
    // Holds each party with the number of seats it leads in; the highest number is tracked
    // alongside to detect a tie.
    TNumberList<int> ranking;
    int most = 0;
    for (const auto& party : state.game->parties->parties) {
        const int led = tally.CountLed(party.get(), TMarginClass::Edge, true);
        ranking.Add(led, party.get());
        most = std::max(most, led);
    }
    std::vector<const TParty*> leaders;
    // Collects the parties that reach the highest count. Counts of 55, 55 and 40 give two leaders
    // and so a tie, and if several parties all lead in 0 seats that is a tie as well.
    for (int k = 0; k < ranking.Count; ++k)
        if (ranking.GetNumber(k) == most) leaders.push_back(static_cast<const TParty*>(ranking.GetObject(k)));
    if (leaders.size() != 1) return text + "Tie!";
    // Past the tie check exactly one party has the highest count, so after sorting it is at index
    // 0 and index 1 is a runner-up. Counts of 40, 55 and 30 become 55, 40, 30 and give a lead of
    // 15. Parties level for second place have equal counts, so which of them comes first does not
    // alter the lead.
    ranking.Sort(TSortDirection::Descending);
    // The list hands back untyped pointers; the cast holds because only parties were added above.
    // With a single party there is no second and its full count is the lead.
    const auto* second = static_cast<const TParty*>(ranking.Count > 1 ? ranking.GetObject(1) : nullptr);
    const int lead = tally.CountLed(leaders.front(), TMarginClass::Edge, true) -
                     (second ? tally.CountLed(second, TMarginClass::Edge, true) : 0);
    return text + leaders.front()->abbreviation + " " + SignedNumberText(lead);
}

// Joins the parts in a fixed order, for example "Name (Display name) - primaries label - seat
// summary, Preferences". The seat summary comes in ready-made, so the caller has to build it for
// the same state.
std::string MakeRegionLineText(const TMainScreenState& state, const std::string& primariesLabel,
                               const std::string& seatSummary)
{
    const TPoliticalUnit* region = state.Region();
    if (!region) return std::string();
    std::string text = region->name;
    const std::string display = UnitDisplayName(*region);
    // The display name is added only where it differs, so a region is not shown as "Name (Name)".
    if (display != region->name) text += " (" + display + ")";
    if (state.InPrimaries()) text += " - " + primariesLabel;
    text += " - " + seatSummary;
    if (state.preferentialView) text += ", Preferences";
    return text;
}

std::string MakePollMarginText(const TMainScreenState& state)
{
    const TPollData* poll = GetDisplayedPoll(state);
    std::string text;
    // The text is delivered through the pointer argument, and the returned margin is not needed
    // here. Without a poll or region the text stays empty.
    if (poll && state.Region()) poll->GetPollMargin(state.Region(), state.pollMode, &text);
    return text;
}

namespace {

// The lookup only adds to the name: if the unit is not found, the bare name is still returned. A
// unit "North" under a parent abbreviated "AB" becomes "North (AB)".
std::string UnitWithParent(TGameXml& game, const std::string& name)
{
    std::string text = name;
    const TPoliticalUnit* unit = game.root ? game.root->FindUnit(name) : nullptr;
    const TPoliticalUnit* parent = unit ? unit->parent : nullptr;
    // A parent carrying the same name as the unit would add nothing, and one without a description
    // has no abbreviation to show, so both are skipped.
    if (parent && parent->name != name && parent->description)
        text += " (" + parent->description->abbreviation + ")";
    return text;
}

}  // namespace

std::string MakeLeaderLocationText(const TMainScreenState& state)
{
    // The line starts at 634 and must end inside the player panel's frame (right edge 779).
    const TPlayer* player = CurrentPlayer(state);
    if (!state.game || !player || !player->candidate) return std::string();
    const TLeader& leader = *player->candidate;
    // Equal location and destination mean the leader is not travelling. The destination can be
    // printed in both cases, since at rest it is also the location.
    const std::string prefix = leader.location == leader.destination ? "... is in " : "-> ";
    return Truncated(prefix + UnitWithParent(*state.game, leader.destination), LeaderLocationWidth);
}

std::string MakeSecondLocationText(const TMainScreenState& state)
{
    const TPlayer* player = CurrentPlayer(state);
    if (!state.game || !player || !player->runningMate) return std::string();
    std::string text = "... is in " + player->runningMate->location;
    // For a crusader the line is replaced by the name of the home unit alone, without the "is in"
    // wording. It becomes empty when there is no active crusader or no home unit.
    if (state.activityOwner == TCampaignerKind::Crusader) {
        const TCrusader* crusader = CrusaderOf(*state.game, player, false);
        text = crusader && crusader->homeUnit ? crusader->homeUnit->name : std::string();
    }
    return Truncated(text, 300);
}

std::string MakeFooterText(const std::string& morale, const std::string& hover, int maxWidth)
{
    std::string text = morale;
    // The separator appears only between two non-empty parts, so a lone morale or hover text has
    // no stray dash.
    if (!morale.empty() && !hover.empty()) text += " - ";
    text += hover;
    return Truncated(text, maxWidth, "...");
}

// Both ends of the range are included, one mark per step. Value 2 from 1 to 5 with fill "+" gives
// "[++---]". A value below the range gives only dashes, one above it a full bar, and a range whose
// start exceeds its end gives "[]".
std::string MakeLevelBar(int value, int from, int to, const std::string& fill)
{
    std::string bar = "[";
    for (int step = from; step <= to; ++step) bar += step <= value ? fill : std::string("-");
    return bar + "]";
}

std::string GetRegionDescription(const TMainScreenState& state)
{
    const TPoliticalUnit* region = state.Region();
    if (!region || !region->description) return std::string();
    const TPoliticalUnitDescription& d = *region->description;
    std::string text;
    // The nickname brings its own separator, so leaving it out does not leave a leading slash.
    if (!d.nickname.empty()) text += d.nickname + " / ";
    text += "Population: " + FormatNumber(d.population, 0) + " / ";
    // Both labels refer to the same year field: for the root region it is read as the founding,
    // for the others as the entry into the union.
    text += region == state.Root() ? "Date of founding: " : "Date of entry into the union: ";
    text += std::to_string(d.yearOfEntry) + " / Motto: " + d.motto + ".";
    return text;
}

namespace {

std::string LowerCase(std::string text)
{
    // The cast to unsigned char is required because tolower is undefined for negative values other
    // than EOF, which a signed char gives for non-ASCII bytes.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// Fills the hints whose wording depends on the game settings, the player or who is campaigning;
// the fixed ones are in StaticHints. Without a game all hints keep their defaults.
TGameHints MakeGameHints(const TMainScreenState& state)
{
    TGameHints hints;
    if (!state.game) return hints;
    const TGameXml& game = *state.game;
    hints.regionFlag = GetRegionDescription(state);
    hints.crusaders = game.settings.crusaderName + "s. Will campaign for you.";
    hints.players = game.settings.spiesOn ? "Players Info. Check player information, and plant spies."
                                 : "Players Info. Check player information.";
    hints.portrait = "Go get 'em, " + game.settings.politicalNames.position + "-To-Be!";
    const TPlayer* player = CurrentPlayer(state);
    hints.leaderActivity =
        "Click for " + (player && player->candidate ? player->candidate->lastname : std::string()) + "'s activities. ";
    hints.seatSwing = "Projected " + LowerCase(game.settings.seatWord) + " swing info for general election.";

    // A crusader takes this branch too: the speech, issue, debate and rally hints set here stay in
    // place for it, while the others are overwritten further down.
    if (state.activityOwner == TCampaignerKind::ViceLeader || state.activityOwner == TCampaignerKind::Crusader) {
        hints.move = "Click here and then click on the map to move your VP. This affects where your VP barnstorms or "
                     "fundraises, if you select either activity. Takes 2 EPs from VP.";
        hints.barnstorm = "Click here to barnstorm with your VP. Barnstorming influences voters in the region your VP "
                          "barnstorms.";
        hints.policySpeech = "Click here for your VP to give a policy speech. Policy speeches can create positive news "
                             "stories.";
        hints.issueKnowledge = "Click here for your VP to work on issue knowledge. Issue Knowledge helps with "
                               "Barnstorming, Interviews, Debates, and Gaffes.";
        hints.debatePrep = "Click here for your VP to do debate prep. Debate prep helps with Barnstorming, Debates, "
                           "and Interviews.";
        hints.fundraise = "Click here for your VP to fundraise.";
        hints.rally = "Click here to hold rally for your VP. Rallies influence voters in the region you hold the rally.";
    } else {
        hints.move = "Click here and then click on the map to move your leader. This affects where your leader "
                     "barnstorms or fundraises, if you select either activity. Takes 2 EPs.";
        hints.barnstorm = "Click here to barnstorm with your leader. Barnstorming influences voters in the region you "
                          "barnstorm.";
        hints.policySpeech = "Click here for your leader to give a policy speech. Policy speeches can create positive "
                             "news stories.";
        hints.issueKnowledge = "Click here for your leader to work on issue knowledge. Issue Knowledge helps with "
                               "Barnstorming, Interviews, Debates, and Gaffes.";
        hints.debatePrep = "Click here for your leader to do debate prep. Debate prep helps with Barnstorming, "
                           "Debates, and Interviews.";
        hints.fundraise = "Click here for your leader to fundraise.";
        hints.rally = "Click here to hold rally for your leader. Rallies influence voters in the region you hold the "
                      "rally.";
    }
    // Must come after the choice above, since it overwrites the move, barnstorm and fundraise
    // hints with the crusader's own wording. The spin hint is set only here and keeps its default
    // for other campaigners.
    if (state.activityOwner == TCampaignerKind::Crusader) {
        const std::string c = LowerCase(game.settings.crusaderName);
        hints.move = "Click here and then click on the map to move your " + c +
                     ". This affects where barnstorms or fundraises, if you select either activity.";
        hints.barnstorm = "Click here to barnstorm with your " + c + ". Barnstorming influences voters in the region your " +
                          c + " barnstorms." + " Only one activity per turn.";
        hints.fundraise = "Click here to fundraise with your " + c + "." + " Only one activity per turn.";
        hints.spinActivity = "Click here to spin with your " + c + "." + " Only one activity per turn.";
    }
    return hints;
}

// Pairs control names with hints that do not depend on the game state. The list is built once, on
// the first call, and then shared, so the returned reference stays valid between calls and must
// not be used for texts that change during play.
const std::vector<TStaticHint>& StaticHints()
{
    static const std::vector<TStaticHint> hints = {
        {"backgroundImage", "Press the F1 key at any time for help."},
        {"regionalMomentumButton",
         "Regional momentum. Positive momentum gains you undecided voters, negative loses your own voters."},
        {"fsViewingModeButton", "Click to remain / not remain in Foot Soldier viewing mode once mouse moves off button."},
        {"adViewingModeButton", "Click to remain / not remain in Ad viewing mode once mouse moves off button."},
        {"targetedViewingModeButton",
         "Click to remain / not remain in Targeted viewing mode once mouse moves off button."},
        {"optionsButton", "Game options."},
        {"recapButton", "Recap. What happened last turn."},
        {"cpIconButton", "How many Command Points you have remaining / have available this turn. Unused CPs make "
                         "money. Click to view CP usage details."},
        {"epIconButton", "How many Energy Points you have left. If this goes too low, you might start making gaffes."},
        {"lessTargetingPointsButton",
         "Decrease targeting points available. To target a seat, click the 'Seats' button."},
        {"moreTargetingPointsButton",
         "Increase targeting points available. Uses a CP. To target a seat, click the 'Seats' button."},
        {"adsButton", "Ads."},
        {"pollingButton", "Private polling can give you a leg up on your competitors."},
        {"spinButton", "Spin. Spinning news articles is crucial to winning the election."},
        {"researchButton", "Research. You can research insights into issues, or try to find scandals on your opponents."},
        {"platformButton", "Platform. Your platform can give you bonuses/penalties on issues."},
        {"endorsersButton", "Endorsers. Can give your campaign a momentum bonus, footsoldiers, or cash."},
        {"themeButton", "Theme. Pick issues for your campaign theme in response to changes in issue profiles. You will "
                        "get bonuses on issues in theme."},
        {"strategyButton", "Strategy. Selecting the optimal strategy for victory is crucial to any campaign."},
        {"helpButton", "Click for Help."},
    };
    return hints;
}
