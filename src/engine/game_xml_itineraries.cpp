/**
 * @file The day's schedules carried out: travel, barnstorms and rallies with their power, study, policy
 * speeches and fundraisers. Kept in one file because every slot shares the same few look-ups.
 */
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "data/activities/crusader.h"
#include "data/activities/economy.h"
#include "data/activities/research.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/election_event.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/theme.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "engine/campaign_trail.h"
#include "engine/money_text.h"
#include "engine/summary_tags.h"
#include "helpers/number_helpers.h"
#include "helpers/saved_lines.h"
#include "platform/conversions.h"
#include "platform/errors.h"
#include "platform/string_list.h"

using namespace trail;

namespace {

// A percentage, as RandomChance takes it; the same scale runs through the file, where power * 10
// turns power points into percent.
constexpr double IntuitionChance = 5.0;

/** One kind of activity: its flag and the leader's and the vice-leader's slot for it. */
struct TSlot {
    // Pointers to members let one table serve both passes of DoItineraries. The flags are tested
    // independently, so one record can carry out several activities, in the table's order.
    bool ActivityStruct::*flag;
    void (TGameXml::*leaderSlot)(TLeader*, ActivityStruct*);
    void (TGameXml::*viceSlot)(TViceLeader*, ActivityStruct*);
};

// The order in which a record's activities are carried out.
const TSlot Slots[] = {
    {&ActivityStruct::barnstorm, &TGameXml::DoLeaderBarnstorm, &TGameXml::DoViceLeaderBarnstorm},
    {&ActivityStruct::issueKnowledge, &TGameXml::DoLeaderIssueKnowledge, &TGameXml::DoViceLeaderIssueKnowledge},
    {&ActivityStruct::debatePrep, &TGameXml::DoLeaderDebatePrep, &TGameXml::DoViceLeaderDebatePrep},
    {&ActivityStruct::policySpeech, &TGameXml::DoLeaderPolicySpeech, &TGameXml::DoViceLeaderPolicySpeech},
    {&ActivityStruct::fundraiser, &TGameXml::DoLeaderFundraiser, &TGameXml::DoViceLeaderFundraiser},
    {&ActivityStruct::rally, &TGameXml::DoLeaderRally, &TGameXml::DoViceLeaderRally},
};

/**
 * Runs a campaigner's records in order and moves it along: every change of region costs travel
 * energy, first into each activity's region, then at the end of the day to where it was sent.
 * `location` is where the campaigner is; `destination` where the Move command sends it.
 */
template <typename Campaigner, typename RunSlots>
void FollowSchedule(Campaigner& campaigner, RunSlots runSlots)
{
    // A campaigner without a schedule can still be moved by its destination below.
    if (campaigner.schedule) {
        const auto& entries = campaigner.schedule->entries;
        for (std::size_t k = 0; k < entries.size(); ++k) {
            ActivityStruct& record = *entries[k];
            // The slots run before the journey is charged, so they see the energy and the location
            // from before the trip. Example: at A with records in B, B and A and a destination C,
            // travel energy is charged three times: for the first B, for A and for C.
            runSlots(record);
            // A record without a region, which study does not need, costs no travel and leaves the
            // campaigner where it was.
            if (record.politicalUnit.empty()) continue;
            if (record.politicalUnit != campaigner.location) campaigner.AddEnergy(-TravelEnergy);
            // Travel goes by the name in the record alone. The trip is charged and the location
            // changed even if the region's slot was skipped because the name was not found on the
            // map.
            campaigner.location = record.politicalUnit;
        }
    }
    // An empty destination means that the campaigner was not sent anywhere and stays at the last
    // activity's region.
    if (!campaigner.destination.empty() && campaigner.destination != campaigner.location) {
        campaigner.AddEnergy(-TravelEnergy);
        campaigner.location = campaigner.destination;
    }
    // Bringing the two into line keeps today's order from being charged again tomorrow, when
    // activities may have moved the campaigner elsewhere.
    campaigner.destination = campaigner.location;
}

template <typename Campaigner>
void EmptySchedule(Campaigner* campaigner)
{
    // Only the entries go; the schedule object stays for the next day's records.
    if (campaigner && campaigner->schedule) campaigner->schedule->entries.clear();
}

/** A 5 % chance that campaigning teaches the leader something about one of the player's themes. */
void RollTrailIntuition(TGameXml& game, TLeader& leader, TPlayer& player, const char* where)
{
    if (!RandomChance(IntuitionChance)) return;
    // An empty theme slot has nothing to learn about.
    TIssue* issue = player.themes ? player.themes->GetRandomThemeIssue() : nullptr;
    if (!issue) return;
    // The gain is permanent leader state, not a bonus for the day. Both callers roll before
    // DoBarnstormOrRally, so a point won here already counts in the intuition factor if the leader
    // campaigns on that issue for themselves.
    leader.AddIssueStrength(issue->id, 1);
    game.AddToDailySummary(&player, "You received an intuition bonus for " + issue->name + where + " (+1 to issue.)",
                           true, TSummaryTag::Achievement);
}

}  // namespace

// ---- The round's step ----------------------------------------------------------------------------

void TGameXml::DoItineraries()
{
    // An exception ends the whole step: campaigners not yet reached do nothing, and schedules not
    // yet emptied keep their entries.
    try {
        // Every candidate's day is finished before the first running mate's begins. The order
        // matters because the two share the candidate's funds and the ballot entry's fundraising
        // potential: a candidate's spending can leave too little for the running mate's rally.
        for (const auto& player : players) {
            TLeader* leader = player->candidate.get();
            // Being out of the race skips the travel as well as the activities.
            if (player->outOfRace || !leader) continue;
            FollowSchedule(*leader, [&](ActivityStruct& record) {
                for (const TSlot& slot : Slots)
                    if (record.*slot.flag) (this->*slot.leaderSlot)(leader, &record);
            });
        }
        // Emptying is a separate loop without the outOfRace test, so records of players who have
        // left the race are discarded too.
        for (const auto& player : players) EmptySchedule(player->candidate.get());
        for (const auto& player : players) {
            TViceLeader* vice = player->runningMate.get();
            if (player->outOfRace || !vice) continue;
            FollowSchedule(*vice, [&](ActivityStruct& record) {
                for (const TSlot& slot : Slots)
                    if (record.*slot.flag) (this->*slot.viceSlot)(vice, &record);
            });
        }
        for (const auto& player : players) EmptySchedule(player->runningMate.get());
    } catch (const EPlatformError&) {
        RethrowWithContext<ESavedGameError, EListError, EConvertError, EFOpenError, EFCreateError, EPlatformError>(
            "TGameXml::DoItineraries () ");
    } catch (const std::exception& error) {
        // Anything else becomes the round's own kind of error, which the round reports.
        throw EPlatformError(std::string("TGameXml::DoItineraries () ") + error.what());
    }
}

// ---- Barnstorms and rallies ----------------------------------------------------------------------
// A record whose region is not on the map has nowhere to campaign: its slot is skipped.

void TGameXml::DoLeaderBarnstorm(TLeader* leader, ActivityStruct* record)
{
    TPlayer* player = leader ? leader->player : nullptr;
    TPoliticalUnit* region = record ? NamedRegion(*this, record->politicalUnit) : nullptr;
    if (!player || !region) return;
    leader->AddEnergy(-CampaignEnergy);
    // The visit is booked before DoBarnstormOrRally, whose power calculation compares
    // GetUnitVisits with the limit, so the current visit takes part in that comparison. Moving
    // this line below the call would delay the penalty by one visit.
    leader->AddUnitVisits(region, 1);
    leader->daysOffTheTrail = 0;
    RollTrailIntuition(*this, *leader, *player, " from barnstorming!");
    DoBarnstormOrRally(player, TCampaignerKind::Leader, region, nullptr, record, false);
}

void TGameXml::DoViceLeaderBarnstorm(TViceLeader* vice, ActivityStruct* record)
{
    TPlayer* player = vice ? vice->player : nullptr;
    TPoliticalUnit* region = record ? NamedRegion(*this, record->politicalUnit) : nullptr;
    if (!player || !region) return;
    // Unlike the candidate's version there is no day counter to reset and no RollTrailIntuition.
    vice->AddEnergy(-CampaignEnergy);
    vice->AddUnitVisits(region, 1);
    DoBarnstormOrRally(player, TCampaignerKind::ViceLeader, region, nullptr, record, false);
}

void TGameXml::DoLeaderRally(TLeader* leader, ActivityStruct* record)
{
    TPlayer* player = leader ? leader->player : nullptr;
    TPoliticalUnit* region = record ? NamedRegion(*this, record->politicalUnit) : nullptr;
    if (!player || !region) return;
    // The price is set from the power before today's visit is booked and before the intuition
    // roll. DoBarnstormOrRally works the power out again afterwards, so the power that is priced
    // and the power that is used can differ.
    const int power = CalcBarnstormPowerAllSlots(player, region, TCampaignerKind::Leader, nullptr, true);
    // Example: power 10 in a region of 4,000,000 people gives 10 * 20 + 10 * 4,000,000 * 0.0000005
    // = 220, so the rally costs 1,100.
    const double cost = CalcRallyPower(power, region) * 5.0;
    // A campaign without money cannot hire the hall; the rally quietly does not happen.
    if (leader->funds <= 0.0) return;
    // Everything from here on happens only once the funds check has passed, so a rally that is not
    // held takes no energy, books no visit and leaves daysOffTheTrail alone.
    leader->ChangeFunds(-cost, "Rally");
    leader->AddEnergy(-CampaignEnergy);
    leader->AddUnitVisits(region, 1);
    leader->daysOffTheTrail = 0;
    RollTrailIntuition(*this, *leader, *player, " from rally!");
    DoBarnstormOrRally(player, TCampaignerKind::Leader, region, nullptr, record, true);
}

void TGameXml::DoViceLeaderRally(TViceLeader* vice, ActivityStruct* record)
{
    TPlayer* player = vice ? vice->player : nullptr;
    TLeader* leader = player ? player->candidate.get() : nullptr;
    TPoliticalUnit* region = record ? NamedRegion(*this, record->politicalUnit) : nullptr;
    // A leader found here implies a player, so this one test covers a missing running mate, player
    // or candidate.
    if (!leader || !region) return;
    const int power = CalcBarnstormPowerAllSlots(player, region, TCampaignerKind::ViceLeader, nullptr, true);
    const double cost = CalcRallyPower(power, region) * 5.0;
    // The running mate's rallies are paid for by the party's candidate.
    if (leader->funds <= 0.0) return;
    leader->ChangeFunds(-cost, "Rally");
    vice->AddEnergy(-CampaignEnergy);
    vice->AddUnitVisits(region, 1);
    DoBarnstormOrRally(player, TCampaignerKind::ViceLeader, region, nullptr, record, true);
}

// ---- Issue knowledge and debate preparation ------------------------------------------------------
// The work is charged even when the skill is already at its best.

void TGameXml::DoLeaderIssueKnowledge(TLeader* leader, ActivityStruct* /*record*/)
{
    // Study needs no region, so the record is not looked at and may be null. The progress call
    // both changes the skill and returns the line for the summary, so it must be made exactly
    // once.
    if (!leader) return;
    const std::string text = leader->AddIssueFamiliarityProgress();
    leader->AddEnergy(-StudyEnergy);
    AddToDailySummary(leader->player, text, true, TSummaryTag::Progress);
}

void TGameXml::DoViceLeaderIssueKnowledge(TViceLeader* vice, ActivityStruct* /*record*/)
{
    if (!vice) return;
    const std::string text = vice->AddIssueFamiliarityProgress();
    vice->AddEnergy(-StudyEnergy);
    AddToDailySummary(vice->player, text, true, TSummaryTag::Progress);
}

void TGameXml::DoLeaderDebatePrep(TLeader* leader, ActivityStruct* /*record*/)
{
    if (!leader) return;
    const std::string text = leader->AddDebatingSkillProgress();
    leader->AddEnergy(-StudyEnergy);
    AddToDailySummary(leader->player, text, true, TSummaryTag::Progress);
}

void TGameXml::DoViceLeaderDebatePrep(TViceLeader* vice, ActivityStruct* /*record*/)
{
    if (!vice) return;
    const std::string text = vice->AddDebatingSkillProgress();
    vice->AddEnergy(-StudyEnergy);
    AddToDailySummary(vice->player, text, true, TSummaryTag::Progress);
}

// ---- Fundraisers ---------------------------------------------------------------------------------

double TGameXml::CalcFundraisingAmount(TPollData* poll, TPlayer* player, TPoliticalUnit* region, bool vice,
                                       TCrusader* crusader)
{
    // The two look-ups are allowed to fail here; the condition below decides whether there is
    // enough to work with, and otherwise the amount stays 0.
    TLeader* leader = player ? player->candidate.get() : nullptr;
    const TViceLeader* runningMate = player ? player->runningMate.get() : nullptr;
    TOnBallot* entry = leader && region ? GetOnBallot(player, region) : nullptr;
    double a = 0.0;
    // Without a poll to go by, a region or a ballot entry there, nobody gives anything; the spread
    // is still drawn so the day's draws keep their order.
    if (poll && entry && root && (!vice || runningMate)) {
        const double share = poll->GetShare(leader, root.get(), vcTotal, -1);
        // Builds a score first and turns it into money below. Example: share 30, national support
        // 25, fundraising strength 3, charisma 4 and ballot strength 2 give 60 + 25 + 9 + 4 + 10 =
        // 108.
        a = 2.0 * share + 1.0 * GetNationalSupport(player) + 3.0 * leader->fundraising_strength;
        // A crusader's own ability comes in at the end through fundraisingPower, so no charisma is
        // added for one.
        if (!crusader) a += vice ? runningMate->charisma : leader->charisma;
        a += 5.0 * entry->strength;
        const int leaves = root->GetLeafUnitCount();
        // The region is measured against the average leaf unit of the whole country, so a region
        // with twice the average population doubles the score: 108 becomes 216. The check on
        // leaves prevents a division by zero.
        const double average = leaves > 0 ? root->description->population / leaves : 0.0;
        // A country without population has no average region to compare with.
        a = average > 0.0 ? region->description->population / average * a : 0.0;
        // The potential acts as a percentage, which is how repeated fundraisers in one region dry
        // up. Continuing the example, a potential of 50 turns 216 into 108, the next step makes it
        // 2.16, and coefficients of 1000 and 1 make it 2,160.
        a = entry->fundraisingPotential * 0.01 * a;
        a = a * 0.02;
        a = a * settings.moneyCoefficient * settings.fundraisingCoefficient;
    }
    // The toss picks the direction and the second draw the size, bounded by a tenth of the amount:
    // for 2,160 the bound is 216. Two separate statements fix the order of the draws; inside one
    // expression the compiler could choose it.
    const int toss = random(2);
    const int spread = random(static_cast<int>(std::trunc(a * 0.1)));
    a = toss != 0 ? a - spread : a + spread;
    if (vice)
        a = a * 0.5;
    else if (crusader)
        a = a * 0.1 * (crusader->fundraisingPower + 1);
    // Runs after the halving or the crusader's factor. A crusader with fundraisingPower 4 brings
    // 0.1 * 5, or half the full amount. The floor means a fundraiser cannot cost money through
    // this result.
    return a < 0.0 ? 0.0 : a;
}

namespace {

/** Books a fundraiser's takings to the candidate, reports them and may make the news. */
void BookFundraiser(TGameXml& game, TPlayer& player, TLeader& leader, const std::string& speaker, double amount)
{
    // The money goes to the candidate whoever spoke; only the reports carry the speaker's name.
    leader.ChangeFunds(amount, "miscellaneous");
    game.AddToDailySummary(&player, speaker + " fundraising brought in " + MoneyText(game, amount) + ".", true,
                           TSummaryTag::Activity);
    // The candidate's fundraising strength serves both as the percent chance of a story and,
    // truncated, as its level: strength 4 gives a 4 % chance of a level 4 story. With nothing
    // raised the test stops early and no chance is drawn.
    if (amount != 0.0 && RandomChance(leader.fundraising_strength))
        AddStory(game, &player, nullptr, static_cast<int>(std::trunc(leader.fundraising_strength)), 1,
                 speaker + " Fundraiser!");
    player.AddFundsRaised(amount);
}

}  // namespace

void TGameXml::DoLeaderFundraiser(TLeader* leader, ActivityStruct* record)
{
    TPlayer* player = leader ? leader->player : nullptr;
    TPoliticalUnit* region = record ? NamedRegion(*this, record->politicalUnit) : nullptr;
    if (!player || !region) return;
    leader->AddEnergy(-CampaignEnergy);
    // The amount must be worked out before the potential is lowered below, or the fundraiser would
    // suffer from its own wear. The energy is spent even when the amount comes to zero.
    const double amount = CalcFundraisingAmount(LatestPoll(*this), player, region, false, nullptr);
    BookFundraiser(*this, *player, *leader, leader->lastname, amount);
    if (TOnBallot* entry = GetOnBallot(player, region)) {
        int& potential = entry->fundraisingPotential;
        potential -= random(100);
        // The floor of 1 keeps a worn-out region at one percent instead of nothing or a negative
        // yield. Example: potential 40 less a draw of 55 would be -15 and becomes 1.
        if (potential < 1) potential = 1;
    }
}

void TGameXml::DoViceLeaderFundraiser(TViceLeader* vice, ActivityStruct* record)
{
    TPlayer* player = vice ? vice->player : nullptr;
    TLeader* leader = player ? player->candidate.get() : nullptr;
    TPoliticalUnit* region = record ? NamedRegion(*this, record->politicalUnit) : nullptr;
    if (!leader || !region) return;
    vice->AddEnergy(-CampaignEnergy);
    const double amount = CalcFundraisingAmount(LatestPoll(*this), player, region, true, nullptr);
    BookFundraiser(*this, *player, *leader, vice->lastname, amount);
    if (TOnBallot* entry = GetOnBallot(player, region)) {
        int& potential = entry->fundraisingPotential;
        // A running mate wears the region out half as fast. Example: potential 40 and a draw of 55
        // leave 12.5, which is cut to 12.
        potential = static_cast<int>(std::trunc(potential - random(100) * 0.5));
        if (potential < 1) potential = 1;
    }
}

// ---- Barnstorming power and its resolution -------------------------------------------------------

namespace {

/** Adds a factor to the power and logs it with its label, when there is a log. */
void AddFactor(int& power, TStringList* log, const char* label, int value)
{
    // The power changes with or without a log, so asking for the workings cannot alter the result.
    power += value;
    if (log) log->Add(label + SignedNumberText(value));
}

/** Too many visits to one region wear the welcome out: the power falls to a third (toward zero). */
void ApplyRepeatVisits(int& power, TStringList* log, bool tooMany)
{
    if (!tooMany) return;
    const int before = power;
    // Integer division gives 8 / 3 = 2 and -8 / 3 = -2, so a negative power is pulled up toward
    // zero. The log receives the difference, not the new power, in line with the other factors; a
    // power of 0 does not change and is not logged.
    power /= 3;
    if (log && power != before) log->Add(", Barnstormed too many times in region: " + SignedNumberText(power - before));
}

/**
 * CalcBarnstormPower, with whether the campaigner has been to the region too often kept in
 * tooManyVisits once worked out: a barnstorm weighs every theme slot on one region, and the
 * visits are looked up in long lists that nothing between the slots changes.
 */
int BarnstormPower(TGameXml& game, TPlayer* player, TIssue* issue, TPlayer* campaignerTarget, TCampaignerKind kind,
                   TPoliticalUnit* region, TCrusader* crusader, TStringList* log, bool doubling,
                   std::optional<bool>& tooManyVisits)
{
    const TGameSettings& settings = game.settings;
    // Without a log the workings are not written out: the round asks for the power alone.
    TStringList* lines = log;
    TLeader* leader = player ? player->candidate.get() : nullptr;
    // Leaves tooManyVisits unset, so a slot that cannot be worked out does not settle the question
    // for the next one.
    if (!leader || !issue || !region) return 0;
    const TOnBallot* entry = game.GetOnBallot(player, region);
    // A party that is not on the region's ballot campaigns there without organisation; it is not
    // kept from campaigning.
    const int organisation = entry ? entry->GetStrength() : 0;

    // A crusader uses a shorter sum: own power, organisation and regional bonus, then the
    // repeat-visit cut. Target, themes, economy, momentum and the doubling flag play no part.
    if (kind == TCampaignerKind::Crusader && crusader) {
        int power = crusader->barnstormingPower;
        if (lines) lines->Add(issue->name + " (" + crusader->name + ": " + IntToStr(power));
        AddFactor(power, lines, ", Organizational Strength: ", organisation);
        if (const int bonus = crusader->GetUnitBonus(region); bonus != 0)
            AddFactor(power, lines, ", Regional Bonus: ", bonus);
        // Looked up only on the first slot that gets this far. The cached answer belongs to one
        // campaigner and one region, so an optional must not be shared between calls that differ
        // in either.
        if (!tooManyVisits)
            tooManyVisits = crusader->GetTimesBarnstormed(region->name) >= settings.crusaderBarnstormsWithoutPenalty;
        ApplyRepeatVisits(power, lines, *tooManyVisits);
        if (lines) lines->Add(") Power = " + IntToStr(power));
        return power;
    }
    const TViceLeader* vice = player->runningMate.get();
    // Also catches the crusader kind when no crusader was passed, since the branch above did not
    // take it.
    if (kind != TCampaignerKind::Leader && (kind != TCampaignerKind::ViceLeader || !vice)) return 0;

    const bool self = campaignerTarget == player;
    const bool asLeader = kind == TCampaignerKind::Leader;
    // A candidate starts one point ahead of a running mate, who also gets no intuition and no
    // issue position factor.
    int power = asLeader ? 1 : 0;
    if (lines) lines->Add(" (Starting: " + SignedNumberText(power));
    if (asLeader) {
        const TLeader* rival = campaignerTarget ? campaignerTarget->candidate.get() : nullptr;
        // Campaigning for oneself adds one's own strength on the issue; attacking subtracts the
        // rival's. A rival with strength 4 costs 4 points, so attacks pay best where the rival is
        // weak.
        const int intuition = self    ? leader->GetIssueStrength(issue->id)
                              : rival ? -rival->GetIssueStrength(issue->id)
                                      : 0;
        AddFactor(power, lines, ", Intuition: ", intuition);
    }
    // Charisma helps only when campaigning for oneself, and 3 is neutral: charisma 5 adds 2,
    // charisma 1 takes 2 away. An attack logs a plain 0.
    AddFactor(power, lines, ", Charisma: ", self ? (asLeader ? leader->charisma : vice->charisma) - 3 : 0);
    AddFactor(power, lines, ", Theme: ", player->themes ? player->themes->GetIssueBonus(issue->id) : 0);
    int economyFactor = 0;
    if (settings.economyOn && game.economy) {
        const bool incumbent = leader->party && leader->party->incumbent;
        // The value 3 is neutral here too. At 5 the incumbent party gains 2 and everyone else
        // loses 2; at 1 it is the other way round.
        economyFactor = incumbent ? game.economy->value - 3 : 3 - game.economy->value;
    }
    AddFactor(power, lines, ", Economy: ", economyFactor);
    if (asLeader)
        AddFactor(power, lines, ", Issue Position: ", game.CalcIssuePositionScore(region, player, campaignerTarget, issue));
    // A running mate rides on the candidate's momentum, never its own.
    int momentum = static_cast<int>(std::trunc(region->issues->GetLocalMomentum(leader)));
    // A rally doubles only favourable momentum: 2 becomes 4, while -2 stays -2. Momentum was
    // truncated first, so 0.9 counts as 0 and has nothing to double. Organisation below is doubled
    // without such a test.
    if (doubling && momentum >= 1) momentum *= 2;
    AddFactor(power, lines, ", Momentum: ", momentum);
    AddFactor(power, lines, ", Organizational Strength: ", doubling ? 2 * organisation : organisation);
    if (!tooManyVisits)
        tooManyVisits = asLeader ? leader->GetUnitVisits(region) >= settings.leaderBarnstormsWithoutPenalty
                                 : vice->GetUnitVisits(region) >= settings.viceLeaderBarnstormsWithoutPenalty;
    // Must come after all factors, since it cuts the whole sum. Example for a candidate's rally:
    // start 1, intuition 2, charisma 1, theme 1, economy 0, position 2, momentum 1 doubled to 2
    // and organisation 3 doubled to 6 make 15; with too many visits 5 remain.
    ApplyRepeatVisits(power, lines, *tooManyVisits);
    if (lines) {
        lines->Add(")");
        // The total is known only now but belongs in front of the workings. Inserting at index 0
        // relies on the log holding just this calculation, which is why CalcBarnstormPowerAllSlots
        // makes a new one for each slot.
        lines->Insert(0, issue->name + " Power = " + IntToStr(power));
    }
    return power;
}

}  // namespace

int TGameXml::CalcBarnstormPower(TPlayer* player, TIssue* issue, TPlayer* campaignerTarget, TCampaignerKind kind,
                                 TPoliticalUnit* region, TCrusader* crusader, TStringList* log, bool doubling)
{
    // Starts out empty, so every call through this method looks the visits up itself; only
    // DoBarnstormOrRally keeps the answer across slots.
    std::optional<bool> tooManyVisits;
    return BarnstormPower(*this, player, issue, campaignerTarget, kind, region, crusader, log, doubling, tooManyVisits);
}

int TGameXml::CalcBarnstormPowerAllSlots(TPlayer* player, TPoliticalUnit* region, TCampaignerKind kind,
                                         TCrusader* crusader, bool doubling, std::string* workings)
{
    int power = 0;
    for (int slot = 0; slot < Theme::SlotCount; ++slot) {
        // The separator is written before the slot is examined, so an unused slot still leaves its
        // comma and the later ones keep their place in the text.
        if (workings && slot > 0) *workings += ", ";
        TIssue* issue = player && player->themes ? player->themes->GetSlotIssue(slot) : nullptr;
        TPlayer* target = player && player->themes ? player->themes->GetSlotWho(slot) : nullptr;
        // The round campaigns only on a theme with both an issue and a target.
        if (!issue || !target) continue;
        TStringList log;
        power += CalcBarnstormPower(player, issue, target, kind, region, crusader, workings ? &log : nullptr, doubling);
        // Without workings the log was not handed on and is empty, so the loop body, which
        // dereferences the pointer, does not run.
        for (int k = 0; k < log.Count(); ++k) *workings += log[k];
    }
    return power;
}

double TGameXml::CalcRallyPower(int power, TPoliticalUnit* region) const
{
    // Without a region only the flat part of 20 per power point remains.
    const double population = region && region->description ? region->description->population : 0.0;
    return power * 20.0 + power * population * 0.0000005;
}

void TGameXml::DoBarnstormOrRally(TPlayer* player, TCampaignerKind kind, TPoliticalUnit* region, TCrusader* crusader,
                                  ActivityStruct* record, bool rally)
{
    if (!player || !region) return;
    bool anySuccess = false;
    // The slots' successes move momentum and write news, never the campaigner's visits.
    std::optional<bool> tooManyVisits;
    for (int slot = 0; slot < Theme::SlotCount; ++slot) {
        TIssue* issue = player->themes ? player->themes->GetSlotIssue(slot) : nullptr;
        TPlayer* target = player->themes ? player->themes->GetSlotWho(slot) : nullptr;
        // A theme slot without an issue or a target has nothing to campaign on.
        if (!issue || !target) continue;
        // Power is worked out once per slot and then held for all of that slot's tries. A later
        // slot reads whatever momentum the earlier successes have left.
        const int power =
            BarnstormPower(*this, player, issue, target, kind, region, crusader, nullptr, rally, tooManyVisits);
        // Each 100 percent is one try, so strong campaigners can succeed several times on one
        // theme. Power 12 starts at 120 and tries at 120, then at 20, and stops at -80. A power of
        // zero or less gets no try.
        for (int chance = power * 10; chance > 0; chance -= 100) {
            if (!RandomChance(chance)) continue;
            anySuccess = true;
            // The momentum is applied while the arguments are evaluated, so the report describes a
            // change already made.
            ReportBarnstormsByRegion(region, player, crusader, kind, issue,
                                     ApplyBarnstormMomentum(player, target, issue, region));
        }
    }
    // Reported once for the whole event, and also when no theme slot could be used. The calls that
    // follow are made once per barnstorm or rally as well, not once per slot.
    ReportBarnstormFailure(region, player, kind, crusader, anySuccess);
    barnStorm(player, record, kind, crusader);
    RollGaffe(player, kind, crusader, anySuccess);
    RollPie(player, kind, crusader);
    RollProtesters(player, kind, crusader);
    RollInsight(player, kind, crusader);
    RollIntuition(player, kind, crusader);
}

std::string TGameXml::ApplyBarnstormMomentum(TPlayer* player, TPlayer* campaignerTarget, TIssue* issue,
                                             TPoliticalUnit* region)
{
    // Momentum is kept on the region's own entry for the issue, not on the theme's issue object
    // that the caller passes in.
    TIssue* entry = region && issue ? region->issues->FindIssue(issue->id) : nullptr;
    const TLeader* subject = campaignerTarget ? campaignerTarget->candidate.get() : nullptr;
    // Without the region's entry for the issue, or a candidate to move, the success moves nothing.
    if (!entry || !subject) return std::string();
    const int sign = campaignerTarget == player ? 1 : -1;
    const double before = entry->GetLeaderMomentum(subject);
    // One success moves momentum by a whole step, up for oneself and down for a rival, within -2
    // to 2. Example: 1.5 can rise only to 2.0; with an issue weight of 3 that is 0.5 * 3 = 1.5,
    // reported as +1.
    const double after = AddAndClamp(before, sign, -2.0, 2.0);
    entry->SetLeaderMomentum(subject, after);
    // Stands before the early return on purpose of order: the issue's level progresses even when
    // momentum is already at its limit and there is nothing to report.
    AddIssueLevelProgress(entry, sign);
    if (after == before) return std::string();
    const int points = static_cast<int>(std::trunc((after - before) * entry->weight));
    // Only the plus sign is added by hand, since IntToStr writes the minus itself. The leading
    // space lets the text follow directly on the caller's exclamation mark.
    return (sign > 0 ? " +" : " ") + IntToStr(points) + " to " + subject->lastname + "'s momentum";
}

void TGameXml::ReportBarnstormsByRegion(TPoliticalUnit* region, TPlayer* player, TCrusader* crusader,
                                        TCampaignerKind kind, TIssue* issue, const std::string& momentumText)
{
    if (!region || !player || !issue) return;
    AddToDailySummary(player,
                      "Successful barnstorming for " + GetBarnstormCampaignerName(player, kind, crusader) + " on " +
                          issue->name + " in " + region->description->GetDisplayName() + "!" + momentumText,
                      true, TSummaryTag::Activity);
}

void TGameXml::ReportBarnstormFailure(TPoliticalUnit* region, TPlayer* player, TCampaignerKind kind,
                                      TCrusader* crusader, bool anySuccess)
{
    // A single success in any slot silences this report.
    if (anySuccess || !region || !player) return;
    std::string name;
    if (kind == TCampaignerKind::Crusader && crusader)
        name = settings.crusaderName + " " + crusader->name;
    else if (kind == TCampaignerKind::ViceLeader && player->runningMate)
        name = player->runningMate->lastname;
    else if (kind == TCampaignerKind::Leader && player->candidate)
        name = player->candidate->lastname;
    const std::string place = region->description->GetDisplayName();
    AddToDailySummary(player, "Barnstorming wasn't successful for " + name + " in " + place + ".", true,
                      TSummaryTag::Activity);
}

std::string TGameXml::GetBarnstormCampaignerName(TPlayer* player, TCampaignerKind kind, TCrusader* crusader) const
{
    const TLeader* leader = player ? player->candidate.get() : nullptr;
    if (kind == TCampaignerKind::Leader) return leader ? leader->lastname : std::string();
    if (kind == TCampaignerKind::ViceLeader)
        return player && player->runningMate ? player->runningMate->lastname : std::string();
    if (kind == TCampaignerKind::Crusader && crusader) {
        // The abbreviation is only for crusaders. Without a party the brackets stay and are empty.
        const std::string party = leader && leader->party ? leader->party->abbreviation : std::string();
        return settings.crusaderName + " " + crusader->name + " (" + party + ")";
    }
    return std::string();
}

// ---- Policy speeches -----------------------------------------------------------------------------

namespace {

/** How much the issue weighs nationally (1..4); an issue the country does not weigh counts as least. */
double NationalLevel(const TGameXml& game, const TIssue* issue)
{
    const TIssue* entry = game.root && issue ? game.root->issues->FindIssue(issue->id) : nullptr;
    // The fallback of 1.0 adds nothing to a speech's power, because CalcPolicySpeechPower
    // subtracts 1 from this value.
    return entry ? entry->weight : 1.0;
}

/** The speaker's figures: the candidate's or the running mate's. */
struct TSpeaker {
    TPlayer* player;
    // This is the candidate even when the running mate speaks, so lasting gains and losses on an
    // issue land on the candidate.
    TLeader* leader;
    // A reference to the name held by the leader or running mate, who must outlive the speaker;
    // both callers build it just for the call to GiveSpeech.
    const std::string& lastName;
    int sex;
    bool vice;
};

}  // namespace

int TGameXml::CalcPolicySpeechPower(TPlayer* player, bool vice, TIssue* issue) const
{
    const TLeader* leader = player ? player->candidate.get() : nullptr;
    const TViceLeader* runningMate = player ? player->runningMate.get() : nullptr;
    if (!leader || !issue || (vice && !runningMate)) return 0;
    // The party's spin doctors are the candidate's, whoever gives the speech.
    int power = static_cast<int>(
        std::trunc(NationalLevel(*this, issue) - 1.0 + std::trunc(leader->spin_strength)));
    // Leadership and charisma count from 3, so weak speakers lower the power. Example: weight 3.5
    // and spin strength 2.7 give 2.5 + 2, cut to 4; leadership 4 and charisma 5 add 1 and 2, for a
    // power of 7.
    power += vice ? (runningMate->leadership - 3) + (runningMate->charisma - 3)
                  : (leader->leadership - 3) + (leader->charisma - 3);
    return power < 0 ? 0 : power;
}

int TGameXml::GetPolicySpeechBackfireChance(TPlayer* player, bool vice, TPlayer* target) const
{
    const TLeader* leader = player ? player->candidate.get() : nullptr;
    const TViceLeader* runningMate = player ? player->runningMate.get() : nullptr;
    if (!leader || (vice && !runningMate)) return 0;
    const int experience = vice ? runningMate->experience : leader->experience;
    // Experience 5 gives 5 percent and experience 3 gives 15; each missing point adds 5. Speaking
    // against another player doubles it, so the same speaker risks 30 percent on an attack.
    const int chance = (5 - experience) * 5 + 5;
    return target != player ? 2 * chance : chance;
}

namespace {

void GiveSpeech(TGameXml& game, const TSpeaker& speaker, ActivityStruct& record)
{
    TPlayer* player = speaker.player;
    TLeader& leader = *speaker.leader;
    // Both are found by the names in the record before anything is charged, so a speech that
    // cannot be given costs no energy and leaves its availability untouched.
    TIssue* issue = game.FindIssue(record.issue);
    TPlayer* target = game.FindPlayerByLeaderName(record.target);
    // A speech on an issue, or at a candidate, that is no longer in the game is not given.
    if (!issue || !target || !target->candidate) return;
    if (speaker.vice) {
        if (player->runningMate) player->runningMate->AddEnergy(-CampaignEnergy);
    } else {
        leader.AddEnergy(-CampaignEnergy);
        leader.daysOffTheTrail = 0;
        // The flag has to be read before it is cleared just below. Only the candidate's own speech
        // uses up a breakthrough; one by the running mate leaves the flag standing.
        if (player->policySpeeches && player->policySpeeches->usesBreakthrough && player->research)
            player->research->ConsumeBreakthrough(issue, target);
        if (player->policySpeeches) player->policySpeeches->usesBreakthrough = false;
    }
    // The issue is spent whether or not the speech succeeds, until ReplenishPolicySpeeches makes
    // it available again.
    if (player->policySpeeches) player->policySpeeches->SetAvailable(issue, false);

    const std::string& name = speaker.lastName;
    const int power = game.CalcPolicySpeechPower(player, speaker.vice, issue);
    const int level = static_cast<int>(std::trunc(NationalLevel(game, issue)));
    // The first of two gates: power 7 gives a 70 percent chance of being noticed at all. Only a
    // noticed speech can backfire, so a speaker without power runs no such risk.
    if (!RandomChance(power * 10.0)) {
        game.AddToDailySummary(player,
                               name + "'s policy speech on the " + issue->name + " issue did not make the news.", true,
                               TSummaryTag::Activity);
    } else if (RandomChance(game.GetPolicySpeechBackfireChance(player, speaker.vice, target))) {
        game.AddToDailySummary(player, name + "'s policy speech on the " + issue->name + " issue has backfired!", false,
                               TSummaryTag::Alert);
        // The penalty falls on the candidate's issue strength even when the running mate gave the
        // speech.
        leader.AddIssueStrength(issue->id, -1);
        game.AddToDailySummary(
            player,
            leader.lastname + " receives permanent issue penalty from policy speech on the " + issue->name + " issue.",
            false, TSummaryTag::Alert);
        AddStory(game, player, issue, level, -1, name + " speech backfires!");
    } else {
        // The same chance is rolled a second time to decide whether the news has an effect. With
        // power 4, 40 percent of speeches are noticed, and of those that do not backfire 60
        // percent bring a story without spin.
        const bool quiet = !RandomChance(power * 10.0);
        // Independent of the quiet roll, so a speech whose story has no effect can still leave a
        // permanent bonus.
        if (RandomChance(10.0)) {
            leader.AddIssueStrength(issue->id, 1);
            game.AddToDailySummary(player,
                                   leader.lastname + " receives permanent issue bonus from policy speech on the " +
                                       issue->name + " issue.",
                                   false, TSummaryTag::Alert);
        }
        const std::string& rival = target->candidate->lastname;
        const std::string country = game.root ? game.root->description->name : std::string();
        const std::string& topic = issue->name;
        const bool attack = target != player;
        const std::vector<std::string> headlines =
            attack ? std::vector<std::string>{name + " Blasts " + rival + " In Campaign Speech!",
                                              name + " Rips " + rival + "'s Position on " + topic + "!",
                                              name + " Says " + rival + "'s " + topic + " Position Dangerous for " +
                                                  country}
                   : std::vector<std::string>{name + " Gives Stirring Speech!",
                                              name + " Talks To Packed Audience About " + topic,
                                              name + " Puts Forward Vision For " + topic,
                                              name + " Says " + (speaker.sex == 1 ? "Her " : "His ") + topic +
                                                  " Position Best For " + country};
        // The draw is bounded by the size of the chosen list, so headlines can be added to either
        // list without changing anything here.
        const std::string& headline = headlines[static_cast<std::size_t>(random(static_cast<int>(headlines.size())))];
        const int spin = quiet ? 0 : attack ? -1 : 1;
        // The story is filed under the target: an attack puts negative spin on the rival, while a
        // speech for oneself has the player as target and positive spin.
        AddStory(game, target, issue, level < 0 ? 0 : level, spin, headline);
        game.AddToDailySummary(player, name + "'s policy speech on the " + topic + " issue made the news!", true,
                               TSummaryTag::Activity);
    }
    // Stands outside the branches, so an attack sours relations even if it went unnoticed or
    // backfired.
    if (target != player) game.ChangeRelations(-1, player, target);
}

}  // namespace

void TGameXml::DoLeaderPolicySpeech(TLeader* leader, ActivityStruct* record)
{
    if (!leader || !leader->player || !record) return;
    GiveSpeech(*this, TSpeaker{leader->player, leader, leader->lastname, leader->sex, false}, *record);
}

void TGameXml::DoViceLeaderPolicySpeech(TViceLeader* vice, ActivityStruct* record)
{
    TPlayer* player = vice ? vice->player : nullptr;
    // GiveSpeech dereferences the candidate without a test of its own, so the running mate's
    // speech needs one here.
    if (!player || !player->candidate || !record) return;
    GiveSpeech(*this, TSpeaker{player, player->candidate.get(), vice->lastname, vice->sex, true}, *record);
}

void TGameXml::ReplenishPolicySpeeches(TIssue* issue)
{
    // Goes through every player, including those out of the race, and undoes for this issue what
    // GiveSpeech marked as used.
    for (const auto& player : players)
        if (player->policySpeeches) player->policySpeeches->SetAvailable(issue, true);
}
