/** @file The region screen's texts. */
#include "user_interface/regions/region_texts.h"

#include <algorithm>
#include <cmath>

#include "data/activities/ad_box.h"
#include "data/activities/hq.h"
#include "data/activities/research.h"
#include "data/entities/election_event.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"
#include "engine/regional_work.h"
#include "helpers/money.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"

namespace {

// Turns one region of the model into the region screen's texts: the rows for parties, leaders and
// undecided voters, the single lines about races, scandals, highscores and research, and the hints
// with their costs. The TRegionTexts methods read its game, player, region and primaries flag and
// change nothing. Most answer an empty text or a blank row when a part they need is absent, so the
// screen can call them without testing first. Shares and changes go through the same rounding
// helpers, which keeps the rows alike.
constexpr TColor White = 0xFFFFFF;
constexpr TColor Grey = 0x808080;
// Red sits in the lowest byte of a TColor, so this is not the usual web order of red, green, blue.
constexpr TColor Red = 0x0000FF;

/** A share or a difference shown as a whole signed number ("+-" for none). */
std::string SignedWhole(double value)
{
    return SignedNumberText(RoundToDecimals(value, 0));
}

std::string Join(const std::vector<std::string>& parts, const std::string& separator)
{
    std::string text;
    // The separator depends on the text so far, not on the position: an empty first part leaves no
    // separator in front of the second.
    for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
    return text;
}

TLeader* FirstLeader(const TParty* party)
{
    // Null for a missing party as well as for one without leaders, so callers need a single test.
    return party && party->GetLeaderCount() > 0 ? party->GetLeader(0) : nullptr;
}

/** The share as a whole percentage, and its change since the previous poll to one decimal. */
void SetShareAndChange(TRegionRow& row, double share, double before)
{
    // The share is rounded first and truncated after, so truncation only changes the type: 34.6
    // becomes 35 and reads 35%.
    row.text[TRegionRow::Share] = IntToStr(static_cast<int>(std::trunc(RoundToDecimals(share, 0)))) + "%";
    // Both shares are rounded to one decimal before the subtraction, and SignedWhole then shows
    // whole points: 34.26 after 33.14 is 34.3 - 33.1 = 1.2, shown as a gain of 1. A change of 0.3
    // therefore reads as none.
    row.text[TRegionRow::Change] =
        SignedWhole(RoundToDecimals(RoundToDecimals(share, 1) - RoundToDecimals(before, 1), 1));
}

/** The ads the owner runs in the region, and how far its platform stands from the region's. */
void SetAdsAndPlatform(TRegionRow& row, TGameXml& game, const TPoliticalUnit& region, TPlayer* owner)
{
    // A missing owner, or one without campaigns, counts as 0 ads and is shown in grey.
    const int ads = owner && owner->adCampaigns ? owner->adCampaigns->GetUnitPower(owner, &region) : 0;
    row.text[TRegionRow::Ads] = IntToStr(ads);
    row.colour[TRegionRow::Ads] = ads != 0 ? White : Grey;
    // Without an owner or regional issues the platform text stays blank, since a 0 would read as
    // perfect agreement.
    if (owner && region.issues) {
        const double distance =
            std::fabs(game.GetLeaderSpectrumPosition(owner) - region.issues->GetWeightedPosition(true));
        row.text[TRegionRow::Platform] = FloatToStr(RoundToDecimals(distance, 1));
    }
    row.colour[TRegionRow::Platform] = White;
}

}  // namespace

std::string RegionName(const TPoliticalUnit& unit)
{
    // The description's name wins; a missing description or an empty name in it falls back to the
    // unit's own.
    return unit.description && !unit.description->name.empty() ? unit.description->name : unit.name;
}

std::string RegionAbbreviation(const TPoliticalUnit& unit)
{
    // There is no fallback here: a unit without a description has an empty abbreviation, and
    // NameLine compares these texts.
    return unit.description ? unit.description->abbreviation : std::string();
}

// Reads the general race and the general polls whatever the primaries flag says. The game must be
// set once party, player and region are, because the platform column reads it. A null entry is
// allowed and leaves the ground text and the stars at their defaults.
TRegionRow TRegionTexts::PartyRow(TParty* party, const TOnBallot* entry) const
{
    TRegionRow row;
    if (!party || !player || !region) return row;
    const TElectionEvent* race = region->FindRace(nullptr);
    const bool onBallot = race && race->ballot->IsPartyOnBallot(party);
    const TColor base = onBallot ? White : Grey;
    // Every column starts in the ballot colour; the lines below override single columns.
    row.colour.fill(base);
    row.text[TRegionRow::Name] = party->abbreviation;
    row.colour[TRegionRow::Name] = onBallot ? static_cast<TColor>(party->mediumColour) : Grey;

    // A player without a poll yet reads 0 %.
    const double share = player->generalPoll ? player->generalPoll->GetPartyShare(party, region, vcTotal, -1) : 0.0;
    const TPollData* previous = player->GetPreviousGeneralPoll();
    // With no previous poll the share is compared with itself, so the change is none rather than
    // the whole share.
    SetShareAndChange(row, share, previous ? previous->GetPartyShare(party, region, vcTotal, -1) : share);

    // Rounded before the sign is tested, so a tiny loss such as -0.04 counts as 0 and stays white.
    const double momentum = RoundToDecimals(PartyRegionalMomentum(*region, *party), 1);
    row.text[TRegionRow::Momentum] = SignedWhole(momentum);
    row.colour[TRegionRow::Momentum] = momentum >= 0.0 ? White : Red;

    // The player's own party shows its own leader's strengths; another party its first leader's.
    TLeader* leader = party == (player->candidate ? player->candidate->party : nullptr) ? player->candidate.get()
                                                                                         : FirstLeader(party);
    if (entry) {
        row.text[TRegionRow::Targeted] = entry->targeted ? "Y" : "N";
        row.colour[TRegionRow::Targeted] = onBallot && entry->targeted ? White : Grey;
        const TFootsoldiers ground = RegionFootsoldiers(*entry, *region, party);
        row.text[TRegionRow::Ground] = "x " + IntToStr(ground.count) + " = " + IntToStr(ground.power) + " Power";
        row.colour[TRegionRow::Ground] = ground.count != 0 ? White : Grey;
        row.filledStars = entry->GetStrength();
        // Targeting adds one star to the leader's command strength and the sum is cut to a whole
        // number: 1 + 2.7 gives 3 stars. A party without a leader counts as strength 0.
        row.stars = static_cast<int>(std::trunc((entry->targeted ? 1 : 0) + (leader ? leader->command_strength : 0.0)));
    } else {
        row.text[TRegionRow::Targeted] = "N";
        row.colour[TRegionRow::Targeted] = Grey;
    }
    // A party without leaders has no owner, which gives 0 ads and a blank platform.
    SetAdsAndPlatform(row, *game, *region, FirstLeader(party) ? FirstLeader(party)->player : nullptr);
    return row;
}

// The primaries counterpart of PartyRow: it uses the race of the leader's own party, the primary
// poll and the region's local momentum for this one leader. A leader off the ballot keeps grey for
// share, momentum and ground, where PartyRow colours the last two regardless of the ballot. The
// game must be set here too.
TRegionRow TRegionTexts::LeaderRow(TLeader* leader, const TOnBallot* entry) const
{
    TRegionRow row;
    if (!leader || !player || !region) return row;
    const TParty* party = leader->party;
    const TElectionEvent* race = region->FindRace(party);
    const bool onBallot = race && race->ballot->IsCandidateOnBallot(leader);
    row.colour.fill(onBallot ? White : Grey);
    row.text[TRegionRow::Name] = leader->lastname;
    row.colour[TRegionRow::Name] = onBallot ? static_cast<TColor>(leader->mediumColour) : Grey;
    const double share = player->primaryPoll ? player->primaryPoll->GetShare(leader, region, vcTotal, -1) : 0.0;
    const TPollData* previous = player->GetPreviousPrimaryPoll();
    SetShareAndChange(row, share, previous ? previous->GetShare(leader, region, vcTotal, -1) : share);
    const double momentum =
        RoundToDecimals(region->issues ? region->issues->GetLocalMomentum(leader) : 0.0, 1);
    row.text[TRegionRow::Momentum] = SignedWhole(momentum);
    if (onBallot) row.colour[TRegionRow::Momentum] = momentum >= 0.0 ? White : Red;
    if (entry) {
        row.text[TRegionRow::Targeted] = entry->targeted ? "Y" : "N";
        row.colour[TRegionRow::Targeted] = onBallot && entry->targeted ? White : Grey;
        // No party is passed for the footsoldiers, unlike in PartyRow.
        const TFootsoldiers ground = RegionFootsoldiers(*entry, *region, nullptr);
        row.text[TRegionRow::Ground] = "x " + IntToStr(ground.count) + " = " + IntToStr(ground.power) + " Power";
        if (onBallot) row.colour[TRegionRow::Ground] = ground.count != 0 ? White : Grey;
        row.filledStars = entry->GetStrength();
        row.stars = static_cast<int>(std::trunc((entry->targeted ? 1 : 0) + leader->command_strength));
    } else {
        row.text[TRegionRow::Targeted] = "N";
        row.colour[TRegionRow::Targeted] = Grey;
    }
    SetAdsAndPlatform(row, *game, *region, leader->player);
    return row;
}

// Undecided voters have no ballot entry, ads or platform, so only the name, share and change are
// filled. The primaries flag picks the current and the previous poll together, so that a primary
// poll is never compared with a general one.
TRegionRow TRegionTexts::UndecidedRow() const
{
    TRegionRow row;
    if (!player || !region) return row;
    row.colour.fill(White);
    row.text[TRegionRow::Name] = "UND";
    const TPollData* poll = primaries ? player->primaryPoll.get() : player->generalPoll.get();
    const TPollData* previous = primaries ? player->GetPreviousPrimaryPoll() : player->GetPreviousGeneralPoll();
    const double share = poll ? poll->GetUndecidedShare(region, -1) : 0.0;
    const double before = previous ? previous->GetUndecidedShare(region, -1) : share;
    row.text[TRegionRow::Share] = IntToStr(static_cast<int>(std::trunc(RoundToDecimals(share, 0)))) + "%";
    row.text[TRegionRow::Change] =
        SignedWhole(RoundToDecimals(RoundToDecimals(share, 1) - RoundToDecimals(before, 1), 1));
    return row;
}

std::string TRegionTexts::NameLine(const TParty* shownParty) const
{
    if (!region) return "";
    std::string text = RegionName(*region);
    const TPoliticalUnit* parent = region->parent;
    // The parent is named only if it has a parent itself, so the nation is never added, and only
    // if its abbreviation differs from the region's.
    if (parent && parent->parent && RegionAbbreviation(*region) != RegionAbbreviation(*parent))
        text += " (" + RegionAbbreviation(*parent) + ")";
    if (!primaries) return text;
    const TParty* party = player && player->candidate ? player->candidate->party : nullptr;
    const std::string name = shownParty ? shownParty->name : party ? party->name : std::string();
    const TElectionEvent* race = party ? region->FindRace(party) : nullptr;
    // A party without a race of its own may be handed the general race, so the type is tested as
    // well as null.
    if (!race || race->type == TRaceType::General) return text + " - " + name + " No Primaries";
    const std::string kind = race->type == TRaceType::Primary ? "Primary" : "Caucuses";
    // A counted race needs no rules any more, so the text ends here.
    if (race->counted) return text + " - " + name + " " + kind + " Finished!";
    std::string quote;
    // Only primaries are called open or closed; for caucuses this stays empty.
    if (race->type == TRaceType::Primary) quote = race->closed ? "\"Closed\" " : "\"Open\" ";
    // A closed proportional primary with a threshold of 15 ends in: "Closed" Primary, PR, 15%
    // threshold. A race without seats reads FPP and gets no threshold.
    text += " - " + name + " " + quote + kind + ", " +
            (race->seats && race->seats->method == TSeatMethod::Proportional ? "PR" : "FPP");
    if (race->seats && race->seats->threshold > 0) text += ", " + FloatToStr(race->seats->threshold) + "% threshold";
    return text;
}

std::string TRegionTexts::LeadText() const
{
    if (!player || !region || !player->generalPoll) return "";
    // Truncated toward zero, so 0.9 reads 0% without a plus and -2.7 reads -2%. This is the
    // candidate's lead in the general poll, also in the primaries view.
    const int lead = static_cast<int>(std::trunc(player->generalPoll->GetLeadOverRival(player->candidate.get(), region)));
    return (lead > 0 ? "+" : "") + IntToStr(lead) + "%" + (preferences ? ", Preferences" : "");
}

std::string TRegionTexts::InfoLine() const
{
    // Without a headquarters there are no CPs to show, so the funds are left out as well.
    if (!player || !player->headquarters || !game) return "";
    const HQ& hq = *player->headquarters;
    return IntToStr(hq.GetRemainingCPs()) + "/" + IntToStr(hq.cpsTotal) + " CPs Available, " +
           MoneyText(game->settings.currencySymbol, player->candidate ? player->candidate->funds : 0.0);
}

std::string TRegionTexts::GainText() const
{
    if (primaries || !player || !region || !player->generalPoll) return "";
    const TParty* first = player->generalPoll->GetPartyAtRank(1, region);
    const TElectionEvent* race = region->FindRace(nullptr);
    // The leading party gains the region only if it is not the incumbent. With no general race
    // there is no incumbent to compare with, so the leader is still named.
    if (!first || (race && first->id == race->incumbentParty)) return "";
    return "Gain: " + first->abbreviation;
}

std::string TRegionTexts::LocalScandals(bool spinning) const
{
    if (!game || !region) return "";
    std::vector<std::string> parts;
    for (const auto& scandal : game->scandals) {
        // Only scandals tied to exactly this region count; those of its parent or sub-units are
        // passed over.
        if (scandal->unit != region) continue;
        const TParty* party = scandal->target && scandal->target->candidate ? scandal->target->candidate->party : nullptr;
        // A scandal without a target party still gets its part, with nothing before the comma.
        parts.push_back((party ? party->abbreviation : std::string()) + ", Level: " + IntToStr(scandal->power));
    }
    if (parts.empty()) return "";
    return "Scandals: " + Join(parts, ", ") + (spinning ? " (spinning)" : "");
}

std::string TRegionTexts::HighscoreBonuses() const
{
    if (primaries || !game || !region || !game->parties) return "";
    const TElectionEvent* race = region->FindRace(nullptr);
    const TParty* own = player && player->candidate ? player->candidate->party : nullptr;
    std::vector<std::string> parts;
    for (const auto& party : game->parties->parties) {
        // The player's own party is left out because HighscorePenalties reports it.
        if (party.get() == own || !race) continue;
        const TOnBallot* entry = race->ballot->FindEntry(party->id);
        // The unrounded bonus is tested, so a small one such as 0.3 is still listed although it is
        // shown as a whole number.
        if (entry && entry->highScoreBonus != 0.0) parts.push_back(party->name + " " + SignedWhole(entry->highScoreBonus));
    }
    return parts.empty() ? "" : "Highscore bonus (if defeat this candidate): " + Join(parts, ", ");
}

std::string TRegionTexts::HighscorePenalties() const
{
    if (primaries || !region || !player || !player->candidate || !player->candidate->party) return "";
    const TElectionEvent* race = region->FindRace(nullptr);
    const TParty& own = *player->candidate->party;
    const TOnBallot* entry = race ? race->ballot->FindEntry(own.id) : nullptr;
    if (!entry || entry->highScoreBonus == 0.0) return "";
    // The same ballot bonus that counts for beating a rival is turned round for the player's own
    // candidate: a bonus of 3 is shown as -3.
    return "Highscore penalty (if own candidate defeated): " + own.name + " " + SignedWhole(-entry->highScoreBonus);
}

std::string TRegionTexts::Positions(int firstRow) const
{
    if (primaries || !game || !region) return "";
    const TElectionEvent* race = region->FindRace(nullptr);
    if (!race) return "";
    std::vector<std::string> parts;
    const int count = static_cast<int>(game->players.size());
    // Shows the players of one page of four rows. With six players and firstRow 4 it covers
    // indexes 4 and 5. Players who are skipped are not replaced from the next page, so the texts
    // stay in step with the rows.
    for (int i = std::max(0, firstRow); i < std::min(count, firstRow + 4); ++i) {
        const TPlayer& p = *game->players[static_cast<std::size_t>(i)];
        const TParty* party = p.candidate ? p.candidate->party : nullptr;
        if (!party || !race->ballot->IsPartyOnBallot(party)) continue;
        const TOnBallot* entry = race->ballot->FindEntry(party->id);
        if (entry && !entry->position.empty()) parts.push_back(party->name + " is " + entry->position);
    }
    return Join(parts, ", ");
}

// Joins finished and running insight research. One found insight on issue A and a running project
// on issue B at 20 percent read "1 Insight (A) (B -> 20%)"; without a found one it reads
// "Researching Insight (B -> 20%)".
std::string TRegionTexts::InsightLine() const
{
    if (!player || !player->research || !region) return "";
    const TResearch& research = *player->research;
    const int found = research.CountInsights(region);
    const int searching = research.CountInsightsInProgress(region);
    std::string text;
    if (found >= 1) {
        std::string issue;
        for (const auto& project : research.projects)
            if (project->status == TResearchStatus::Found && !project->IsScandal() &&
                TResearch::CoversUnit(*project, region)) {
                // Only the first matching issue is named; further ones are covered by the dots
                // added when more than one is found.
                issue = project->issue ? project->issue->name : std::string();
                break;
            }
        text = IntToStr(found) + " Insight" + (found == 1 ? "" : "s") + " (" + issue + (found > 1 ? ", ..." : "") + ")";
    }
    if (searching >= 1) {
        const TIssue* issue = research.GetProjectIssue(region);
        // The words are left out after a found insight, because the text already names it and only
        // the bracket is added.
        text += std::string(found == 0 ? "Researching Insight" : "") + " (" + (issue ? issue->name : std::string()) +
                " -> " + IntToStr(research.GetProjectChance(region)) + "%" + ")";
    }
    return text;
}

std::string TRegionTexts::ScandalLine() const
{
    if (!player || !player->research || !region) return "";
    const TResearch& research = *player->research;
    const int found = research.CountScandals(region);
    const int searching = research.CountScandalsInProgress(region);
    if (found == 0 && searching == 0) return "";
    // Reached with no scandal ready too, as long as one is being searched for: that reads "0
    // Scandals ready (->)".
    std::string text = IntToStr(found) + " Scandal" + (found == 1 ? "" : "s") + " ready";
    if (found > 0)
        text += research.HasUsedScandal(region) ? " (leaking)" : " (click Research button to leak scandal)";
    if (searching > 0) text += " (->)";
    return text;
}

std::string TargetingHint(const TGameXml& game)
{
    return "Target region. Org. Strength increases by 1, and creating Org. Strength, Footsoldiers, Polling, and Ads "
           "takes less time. Costs " +
           MoneyText(game.settings.currencySymbol, game.settings.targetingCostPerTurn) + " per turn targeted.";
}

std::string PollingHint(const TGameXml& game, double pollingStrength)
{
    // Only the margin with polling depends on the given strength; the margin without polling is a
    // fixed setting.
    const int error = game.PollErrorAt(pollingStrength);
    return "Start tracking polling for this region. Without polling, polls are ± " +
           IntToStr(game.settings.initialSeatMargin) + "%. With, polls are ± " + IntToStr(error) + "%. Also gives a " +
           FloatToStr(pollingStrength) + "% chance per turn of an Insight.";
}

std::string StrengthTitleHint(const TGameXml& game, int level)
{
    return "Organizational Strength. Affects Footsoldiers and Barnstorming Power, GOTV, and Fundraising. Cost of your "
           "Org. Strength is " +
           MoneyText(game.settings.currencySymbol, game.OrganisationUpkeep(level)) + " per turn.";
}

std::string OrgStrengthHint(const TGameXml& game, int level)
{
    return "Increase Organizational Strength for this region. Increases Footsoldiers and Barnstorming Power, GOTV, and "
           "Fundraising. Costs " +
           MoneyText(game.settings.currencySymbol, game.OrganisationUpkeep(level + 1)) + " for next level per turn.";
}

std::string GroundHint(const TGameXml& game, int footsoldierLevel)
{
    return "Create Footsoldiers for this region. Also increases Get Out The Vote by " +
           FloatToStr(game.settings.gotvPercentagePerPoint) +
           "% x Org. Strength x momentum on election day. Costs " +
           MoneyText(game.settings.currencySymbol, game.GroundOpsUpkeep(footsoldierLevel + 1)) +
           " for next level per turn.";
}
