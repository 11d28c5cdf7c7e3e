/** @file The computer players' eleven daily tasks and the leader's schedulers. */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "data/activities/ad_box.h"
#include "data/activities/ad_types.h"
#include "data/activities/crusader.h"
#include "data/activities/debate.h"
#include "data/activities/electoral_strategy.h"
#include "data/activities/endorser_offers.h"
#include "data/activities/endorsers.h"
#include "data/activities/hq.h"
#include "data/activities/news.h"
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
#include "data/entities/relations.h"
#include "data/entities/theme.h"
#include "data/game/game_xml.h"
#include "engine/computer_player_support.h"
#include "engine/regional_work.h"
#include "engine/research_work.h"
#include "helpers/number_helpers.h"
#include "platform/date_time.h"
#include "platform/string_list.h"

namespace {

// Lets a computer player act for itself: spin a story, watch and target regions, fill the leader's
// day, create and send crusaders, launch ads, start scandal research and court endorsers. A task
// first tests whether it may act, often with a random draw, and then changes the game's objects
// directly. The CPs of the headquarters are shared, so what one step spends is gone for the steps
// after it. Tasks that walk the strategy's ranks take the ballot entries from the running TAiDay
// through DayOf, falling back on a local one. The leader's schedulers add to one activity
// schedule, and their order sets who gets scarce CPs.
constexpr int HighQuality = 2;
// Compared with >, so a player holding four ads still gets a fifth from AiTaskAds, and one holding
// five gets none.
constexpr int MaxAdsBeforeANewOne = 4;
constexpr int WatchedRegionCount = 5;
constexpr int TargetedRegionReach = 20;
constexpr int SkillProgressToPractise = 25;
constexpr int FullSpinPower = 100;
constexpr int FriendlyRelation = 75;
constexpr int CertainEndorsement = 95;

/** The story's score for the player's spin doctors; 0 leaves it alone. */
int SpinScore(TPlayer& player, const TNewsStory& story)
{
    // Scores run from 0 to 3: a rival's story is worth at most 1, the player's own at least 1. A
    // story without a player is left alone.
    if (!story.player) return 0;
    if (story.player != &player) {
        const TRelations* relations = ai::RelationsOf(player);
        // Without relations the rival counts as barely known, at 1, which makes the draw below a
        // 49 in 100 chance.
        const int relation = relations ? relations->GetRelation(story.player) : 1;
        if (relation >= FriendlyRelation || !player.generalPoll) return 0;
        const TLeader* rival = player.generalPoll->GetBestRival(nullptr, player.candidate.get());
        if (!rival) return 0;
        // The conditional covers the whole "or": a story about the best rival always scores 1, one
        // about another player only if the draw succeeds. At relation 20 the draw is made with 30,
        // and from 50 upwards its argument is zero or less.
        return rival->player == story.player || RandomChance(50 - relation) ? 1 : 0;
    }
    int score = 1;
    // Four or more turns left earn the extra point outright; below that the chance falls by 25 a
    // turn, so three turns give 75 and one gives 25.
    if (story.turnsLeft >= 4 || RandomChance(story.turnsLeft * 25)) ++score;
    if (story.kind == TStoryKind::Scandal) ++score;
    return score;
}

// Gives null when the leader has no schedule. The schedulers call it only once the other
// conditions hold, because the activity is in the schedule from then on, and they spend CPs only
// after it succeeded.
ActivityStruct* NewActivity(TLeader& leader) { return leader.schedule ? leader.schedule->AddActivity() : nullptr; }

// Looks the issue up by id in the country's own list, so the weight is the national one whichever
// issue object is passed. An issue the country does not list weighs 0.
double NationalWeight(const TGameXml& game, const TIssue* issue)
{
    if (!issue || !game.root || !game.root->issues) return 0.0;
    const TIssue* entry = game.root->issues->FindIssue(issue->id);
    return entry ? entry->weight : 0.0;
}

}  // namespace

// ---- Spin, regions and the leader's day ------------------------------------------------------------

void TGameXml::aiSpinNews(TPlayer* player)
{
    if (!player || !player->candidate || !IsFirstDayOfRound() || !currentNewsBox) return;
    if (currentNewsBox->Count() == 0 || ai::RemainingCPs(*player) <= 0) return;
    std::vector<std::pair<TNewsStory*, int>> scored;
    for (int k = 0; k < currentNewsBox->Count(); ++k) {
        // Each story is scored once, before sorting. SpinScore draws at random, so scoring inside
        // the comparison would give the sort an inconsistent order.
        TNewsStory* story = currentNewsBox->GetStory(k);
        if (story && story->spinnable) scored.emplace_back(story, SpinScore(*player, *story));
    }
    if (scored.empty()) return;
    // The stable sort keeps stories of equal score in the order of the news box, so the earlier
    // one wins a tie.
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    TNewsStory* story = scored.front().first;
    const int cpsPerTurn =
        player->headquarters
            ? player->headquarters->GetCPsPerTurn(settings.computerDifficulty, settings.commandPointsPerCommandStrength)
            : 0;
    // The best score is also the number of points wanted, cut to a turn's CPs: a score of 3 with 2
    // CPs per turn gives 2 points. If the best score is 0, the loop below does nothing.
    const int points = std::min(scored.front().second, cpsPerTurn);
    for (int k = 0; k < points; ++k) {
        player->AddStorySpinPoints(story, 1);
        // Points go in one at a time so that the spin power can be read after each, and no more
        // are added once it has reached the full value.
        if (GetSpinPower(player, story) >= FullSpinPower) break;
    }
}

void TGameXml::AiTaskSelectRegions(TPlayer* player)
{
    if (!player || ai::RemainingCPs(*player) <= 0) return;
    TElectoralStrategy* strategy = ai::ActiveStrategy(*player);
    if (!strategy) return;
    // Must live as long as the entries are used: DayOf may hand this local day back, and the
    // reference below then points into it.
    TAiDay own(*this, *player);
    const std::vector<TOnBallot*>& entries = ai::DayOf(*this, *player, own).EntriesByRank(*strategy);
    // Both marks are cleared at every rank before any is set, since IsWatched accepts either one;
    // otherwise regions that fell out of the top ranks would stay watched.
    for (TOnBallot* entry : entries) {
        if (entry) {
            entry->watchlist = false;
            entry->watchlistAdded = false;
        }
    }
    // A rank without an entry still uses up its place, so fewer than five regions may end up
    // watched.
    for (std::size_t rank = 0; rank < static_cast<std::size_t>(WatchedRegionCount) && rank < entries.size(); ++rank)
        if (TOnBallot* entry = entries[rank]) entry->watchlist = true;
}

void TGameXml::AiTaskScheduleLeader(TPlayer* player)
{
    TLeader* leader = player ? player->candidate.get() : nullptr;
    if (!leader || ai::RemainingCPs(*player) <= 0 || AiRestsToday(leader)) return;
    // Each scheduler checks the CPs again, so the order is a priority. With 3 CPs, a fundraiser
    // and a barnstorm leave 1: too little for the speech, which needs 2, but enough for issue
    // knowledge. The barnstorm also follows the fundraiser in setting the leader's destination, so
    // its region is the one that stands.
    AiScheduleFundraiser(leader);
    AiScheduleBarnstorm(leader);
    AiSchedulePolicySpeech(leader);
    AiScheduleIssueKnowledge(leader);
    AiScheduleDebatePrep(leader);
}

// The lower the energy, the likelier the rest: 59 gives a chance of 80, 60 gives 40, 80 gives 25,
// and from 95 the leader never rests. A missing leader counts as resting.
bool TGameXml::AiRestsToday(TLeader* leader)
{
    if (!leader) return true;
    if (leader->energy < 60) return RandomChance(80);
    if (leader->energy < 80) return RandomChance(40);
    if (leader->energy < 95) return RandomChance(25);
    return false;
}

void TGameXml::AiScheduleFundraiser(TLeader* leader)
{
    TPlayer* player = leader ? leader->player : nullptr;
    if (!player || !ai::CanAfford(*player, 1)) return;
    // A fundraiser is held when funds are below the leader's threshold, or otherwise on a 5 in 100
    // draw. With a strength of 5 and a coefficient of 1 the threshold is 5000, and funds of
    // exactly 5000 already depend on the draw.
    if (!(leader->funds < leader->fundraising_strength * 1000.0 * settings.moneyCoefficient) && !RandomChance(5))
        return;
    TPoliticalUnit* region = PickTargetRegion(player);
    // The region is settled first, so that no activity without a place is left in the schedule.
    ActivityStruct* activity = region ? NewActivity(*leader) : nullptr;
    if (!activity) return;
    player->headquarters->SpendCPs(1);
    activity->fundraiser = true;
    activity->politicalUnit = region->name;
    leader->destination = region->name;
}

void TGameXml::AiScheduleBarnstorm(TLeader* leader)
{
    TPlayer* player = leader ? leader->player : nullptr;
    if (!player || !ai::CanAfford(*player, 1)) return;
    TPoliticalUnit* region = PickTargetRegion(player);
    ActivityStruct* activity = region ? NewActivity(*leader) : nullptr;
    if (!activity) return;
    player->headquarters->SpendCPs(1);
    activity->barnstorm = true;
    activity->politicalUnit = region->name;
    leader->destination = region->name;
}

void TGameXml::AiSchedulePolicySpeech(TLeader* leader)
{
    TPlayer* player = leader ? leader->player : nullptr;
    if (!player || !root || !ai::CanAfford(*player, 2) || !player->policySpeeches) return;
    if (!player->policySpeeches->AnyAvailable() || !RandomChance(leader->command_strength * 10.0)) return;
    const TIssue* drawn = root->issues->GetRandomWeightedIssue();
    if (!drawn) return;
    const int count = GetIssueCount();
    if (count == 0) return;
    // The issue was drawn from the country's weighted list, while the walk below uses positions in
    // the game's list, so it is matched by id. Without a match the position stays 0.
    int at = 0;
    for (int k = 0; k < count; ++k)
        if (GetIssue(k)->id == drawn->id) at = k;
    const TIssue* chosen = nullptr;
    // Starts at the issue after the drawn one and wraps round: with 5 issues and position 3 it
    // tries 4, 0, 1, 2, 3 and then 4 again. The first issue with a speech available ends the walk,
    // and the bound ends it if there is none.
    for (int tried = 1; tried <= count + 1 && !chosen; ++tried) {
        const TIssue* issue = GetIssue((at + tried) % count);
        if (player->policySpeeches->IsIssueAvailable(issue->id)) chosen = issue;
    }
    ActivityStruct* activity = chosen ? NewActivity(*leader) : nullptr;
    if (!activity) return;
    player->headquarters->SpendCPs(2);
    activity->policySpeech = true;
    activity->issue = chosen->id;
    activity->target = leader->name;
}

void TGameXml::AiScheduleIssueKnowledge(TLeader* leader)
{
    TPlayer* player = leader ? leader->player : nullptr;
    // Practice stops once progress reaches 25; at 24 one more session is still scheduled. It needs
    // no region, so the leader's destination is left as it was.
    if (!player || !ai::CanAfford(*player, 1) || leader->issueFamiliarityProgress >= SkillProgressToPractise) return;
    ActivityStruct* activity = NewActivity(*leader);
    if (!activity) return;
    player->headquarters->SpendCPs(1);
    activity->issueKnowledge = true;
}

void TGameXml::AiScheduleDebatePrep(TLeader* leader)
{
    TPlayer* player = leader ? leader->player : nullptr;
    // Preparing makes sense only while a leader debate lies ahead, so this test stands before any
    // CP is spent.
    if (!player || CountUpcomingLeaderDebates() <= 0 || !ai::CanAfford(*player, 1)) return;
    if (leader->debatingProgress >= SkillProgressToPractise) return;
    ActivityStruct* activity = NewActivity(*leader);
    if (!activity) return;
    player->headquarters->SpendCPs(1);
    activity->debatePrep = true;
}

void TGameXml::AiTaskEmpty(TPlayer* /*player*/) {}

// ---- Crusaders -----------------------------------------------------------------------------------

void TGameXml::AiTaskCrusaderTargets(TPlayer* player)
{
    for (int k = 0; k < GetPlayerCrusaderCount(player); ++k) {
        TCrusader* crusader = GetPlayerCrusader(player, k);
        crusader->activity = TCrusaderActivity::Barnstorming;
        // When no target region is found, the crusader keeps the work region it had, though its
        // activity has already been set.
        if (TPoliticalUnit* region = PickTargetRegion(player)) crusader->workUnit = region->name;
    }
}

void TGameXml::AiTaskCrusaders(TPlayer* player)
{
    TLeader* leader = player ? player->candidate.get() : nullptr;
    // One creation at a time: while a crusader is being made, no other is considered. Having CPs
    // left also implies a headquarters, which the spending at the end relies on.
    if (!leader || !root || GetCrusaderInCreation(player) || ai::RemainingCPs(*player) <= 0) return;
    const int leaves = root->GetLeafUnitCount();
    if (leaves == 0) return;
    // The chance is half the share of regions where the leader is on the ballot, divided by the
    // crusaders already active. On the ballot in 40 of 50 regions gives 40, and with two crusaders
    // 20. The 50.0 keeps the division from being cut to whole numbers.
    double chance = 50.0 * CountRegionsOnBallot(leader, primariesOn) / leaves;
    const int active = GetPlayerCrusaderCount(player);
    if (active > 0) chance /= active;
    if (!RandomChance(chance)) return;
    TStringList idle;
    ListPlayerCrusaders(player, idle);
    const int daysLeft = DaysFromToday();
    const TCrusader* best = nullptr;
    int bestValue = 0;
    for (int k = 0; k < idle.Count(); ++k) {
        const auto* crusader = static_cast<const TCrusader*>(idle.Objects(k));
        const int remaining = daysLeft - crusader->turnsToMake;
        // A value of -1 means no limit, so such a crusader lasts for all the days left after its
        // creation.
        const int lasts = crusader->lastsForDays == -1 ? remaining : crusader->lastsForDays;
        // Value is power times usable days. With 30 days left and 5 turns to make, 25 remain:
        // power 3 lasting 10 days is worth 30, while power 2 without limit is worth 50 and wins.
        const int value = crusader->barnstormingPower * std::min(lasts, remaining);
        if (!best || value > bestValue) {
            best = crusader;
            bestValue = value;
        }
    }
    // The CPs are spent only if the creation really started.
    if (best && StartCrusaderCreation(player, best->id))
        player->headquarters->SpendCPs(settings.crusaderCommandPointsPerTurnToCreate);
}

int TGameXml::CountRegionsOnBallot(TLeader* leader, bool primaries)
{
    const TParty* party = leader ? leader->party : nullptr;
    if (!party || !root) return 0;
    int count = 0;
    // The player's own entries are these same ones (its primary entry before the nomination is
    // settled, its party's general entry after): counted over the day's where they cover every seat.
    TPlayer* player = leader->player;
    TElectoralStrategy* strategy = player ? ai::ActiveStrategy(*player) : nullptr;
    // The day's entries are usable only for the player's own candidate and when the ballot asked
    // for is the one its phase uses: primaries before the nomination is settled, the general
    // election after.
    if (strategy && player->candidate.get() == leader && primaries != party->nominationSettled) {
        TAiDay own(*this, *player);
        TAiDay& day = ai::DayOf(*this, *player, own);
        // A fresh local day would first have to find all its entries, which saves nothing over the
        // direct count below, so only the running day is used.
        if (&day != &own && day.HoldsEverySeat(*strategy)) {
            for (const TOnBallot* entry : day.EntriesByRank(*strategy))
                if (entry && entry->onBallot) ++count;
            return count;
        }
    }
    for (int k = 0; k < root->GetLeafUnitCount(); ++k) {
        const TElectionEvent* race = root->GetLeafUnit(k)->FindRace(primaries ? party : nullptr);
        if (!race) continue;
        // A primary ballot lists the party's candidates one by one, so the leader's own entry counts there.
        const TOnBallot* entry =
            primaries ? race->ballot->FindCandidateEntry(*leader) : race->ballot->FindPartyEntry(*party);
        if (entry && entry->onBallot) ++count;
    }
    return count;
}

// ---- Ads, targeting, footsoldiers and research ---------------------------------------------------

void TGameXml::AiTaskAds(TPlayer* player)
{
    if (!player || !player->adCampaigns || !player->themes || !root || !adTypes) return;
    if (!IsFirstDayOfRound() || !AiSpendingOnPace(player, 0.0f)) return;
    if (player->adCampaigns->Count() > MaxAdsBeforeANewOne || adTypes->Count() == 0) return;
    TAdType* type = adTypes->Get(random(adTypes->Count()));
    TIssue* issue = player->themes->GetRandomThemeIssue();
    // An empty theme slot gives the ad nothing to be about.
    if (!type || !issue) return;
    std::vector<TPoliticalUnit*> units;
    root->CollectUnits(units);
    TAdCampaign* ad = player->adCampaigns->AddAd(player, type, HighQuality, units, root.get(), false);
    ad->issue = issue;
    ad->focusPlayer = player->themes->GetWhoForIssue(issue);
    TResearch* research = player->research.get();
    // The ad covers the whole country, so only unused breakthroughs on its issue that reach the
    // root unit and have no target can serve it. Without one the ad stands as it is.
    if (!research || research->CountUnusedBreakthroughs(issue, nullptr, root.get()) == 0) return;
    ad->usesBreakthrough = true;
    // Only the insights the ad draws on are spent; a found scandal on the issue stays in hand.
    for (const auto& project : research->projects)
        if (!project->IsScandal() && project->status == TResearchStatus::Found &&
            project->useState == TResearchUse::Available && project->issue == issue && !project->target &&
            TResearch::CoversUnit(*project, root.get()))
            research->SetUseState(project.get(), TResearchUse::Used);
}

void TGameXml::AiTaskTargeting(TPlayer* player)
{
    const int cost = settings.targetingCommandPointsPerTurnToCreate;
    TElectoralStrategy* strategy = player ? ai::ActiveStrategy(*player) : nullptr;
    if (!strategy || !player->candidate || !player->headquarters || ai::RemainingCPs(*player) < cost) return;
    // A region counts as busy both while its targeting is being set up and once it is in force.
    const auto busy = [&](TOnBallot* entry) { return entry && (entry->targeted || entry->targeting); };
    TAiDay own(*this, *player);
    const std::vector<TOnBallot*>& entries = ai::DayOf(*this, *player, own).EntriesByRank(*strategy);
    const int count = static_cast<int>(entries.size());
    int busyCount = 0;
    bool started = false;
    const int reach = std::min(count, TargetedRegionReach);
    for (int rank = 0; rank < reach; ++rank) {
        TOnBallot* entry = entries[static_cast<std::size_t>(rank)];
        // At most one region is started per call, the best ranked free one. It is not added to the
        // busy count, so it weighs in from the next call on.
        if (busy(entry)) {
            ++busyCount;
        } else if (entry && !started) {
            // The player's own order: the CPs were checked above, and the entry is neither targeted nor targeting.
            StartTargeting(*this, *player, *entry);
            started = true;
        }
    }
    // Beyond the reach, nothing is started: the busy ones are only counted.
    for (int rank = reach; rank < count; ++rank) busyCount += busy(entries[static_cast<std::size_t>(rank)]) ? 1 : 0;
    // More than 20 busy regions cannot all fit in the first 20 ranks, so at least one lies beyond
    // them and the loop below finds it. It drops only the worst ranked one per call; a surplus of
    // three takes three calls.
    if (busyCount <= TargetedRegionReach) return;
    for (int rank = count - 1; rank >= TargetedRegionReach; --rank) {
        TOnBallot* entry = entries[static_cast<std::size_t>(rank)];
        if (!busy(entry)) continue;
        // Dropped outright, both marks and without a refund, unlike the player's cancel.
        entry->targeting = false;
        entry->targeted = false;
        return;
    }
}

void TGameXml::AiTaskRegionalUpgrade(TPlayer* player)
{
    const int cost = settings.groundCommandPointsPerTurnToCreate;
    if (!player || !player->candidate || !player->headquarters || ai::RemainingCPs(*player) < cost) return;
    // PickTargetRegion may find nothing; the entry is tested afterwards, and without one no
    // operation is started.
    TOnBallot* entry = GetOnBallot(player, PickTargetRegion(player));
    if (entry) StartGroundOperation(*this, *player, *entry);
}

void TGameXml::AiTaskResearch(TPlayer* player)
{
    TResearch* research = player ? player->research.get() : nullptr;
    // A project already running for the whole country blocks a new one.
    if (!research || !root || research->IsResearching(root.get())) return;
    const int cost = ResearchCost(*this, *player);
    if (!ai::CanAfford(*player, cost)) return;
    TPlayer* rival = AiPickRival(player);
    // If the rival picked is out of the race, the task ends for this call without picking another.
    if (!rival || rival->outOfRace) return;
    const std::vector<TIssue*> open = ScandalIssues(*this);
    if (open.empty()) return;
    StartResearch(*this, *player, open[static_cast<std::size_t>(random(static_cast<int>(open.size())))], rival,
                  TResearchKind::Scandal, root.get());
}

// ---- Endorsers -----------------------------------------------------------------------------------

void TGameXml::AiTaskEndorsers(TPlayer* player)
{
    TLeader* leader = player ? player->candidate.get() : nullptr;
    EndorserOfferBox* box = player ? player->endorserOffers.get() : nullptr;
    if (!leader || !box || !endorsers || !root) return;
    // Keeps the remainder below from dividing by zero when the round length is unset. With 7 days
    // per round the task passes on every seventh day number.
    const int perRound = daysPerRound < 1 ? 1 : daysPerRound;
    if (DayNumber(currentDate) % perRound != 0 || !RandomChance(leader->command_strength * 30.0)) return;
    // PIPs and CPs are judged apart: either is enough to court an endorser, and with both the
    // offer and the influence are raised together.
    const bool hasPip = leader->relations && leader->relations->GetPIPs(leader) > 0;
    const bool hasCp = ai::RemainingCPs(*player) > 0;
    if (!hasPip && !hasCp) return;
    const auto affectsTargetedRegion = [&](const TEndorser& endorser) {
        for (int k = 0; k < endorser.unitsAffected.Count(); ++k) {
            const TOnBallot* entry = GetOnBallot(player, root->FindUnit(endorser.unitsAffected[k]));
            if (entry && entry->targeted) return true;
        }
        return false;
    };
    TEndorser* courted = nullptr;
    int smallestGap = 0;
    for (int k = 0; k < endorsers->GetCount(); ++k) {
        TEndorser* endorser = endorsers->Get(k);
        if (!endorser || endorser->HasEndorsed() || endorser->status == TEndorserStatus::Endorsed) continue;
        if (DayNumber(endorser->startDate) >= DayNumber(currentDate)) continue;
        // A regional endorser matters only if one of its regions is already targeted; regions
        // still being set up do not count.
        if (!endorser->national && !affectsTargetedRegion(*endorser)) continue;
        const int own = box->GetProgress(endorser);
        bool rivalled = false;
        int top = 0;
        for (const auto& other : players) {
            if (other.get() == player || other->outOfRace || !other->endorserOffers) continue;
            const int standing = other->endorserOffers->GetProgress(endorser);
            // The first rival sets the mark whatever its standing, and later ones only raise it.
            if (!rivalled || standing > top) top = standing;
            rivalled = true;
        }
        // Alone in the race, nobody else is courting the endorser.
        if (!rivalled) continue;
        const int gap = top - own;
        if (gap < 0 && own < CertainEndorsement) continue;
        // The closest race wins: 40 against a rival's 45 is a gap of 5 and beats 10 against 30, a
        // gap of 20. On equal gaps the earlier endorser stays.
        if (!courted || gap < smallestGap) {
            courted = endorser;
            smallestGap = gap;
        }
    }
    if (!courted) return;
    if (hasPip) {
        leader->relations->AddPIPs(leader, -1);
        box->ChangeOffer(courted, true, courted->pp_effect);
    }
    if (hasCp) {
        player->headquarters->SpendCPs(1);
        box->ChangeInfluenceCPs(courted, true);
    }
}

// ---- A new issue in the news ---------------------------------------------------------------------

void TGameXml::AiAdoptThemeIssue(TIssue* issue)
{
    if (!issue) return;
    const double weight = NationalWeight(*this, issue);
    for (const auto& player : players) {
        Theme* themes = player->themes.get();
        if (player->controller != TController::Computer || !themes || themes->IsThemeIssue(issue->id)) continue;
        if (!RandomChance(60.0)) continue;
        for (int slot = 0; slot < Theme::SlotCount; ++slot) {
            const TIssue* current = themes->GetSlotIssue(slot);
            if (!current || !(NationalWeight(*this, current) < weight)) continue;
            themes->SetTheme(issue, slot);
            // Without this stop the issue would go into every lighter slot.
            break;
        }
    }
}
