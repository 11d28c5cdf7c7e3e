/** @file Advertising campaigns: production, power, cost and saved lines; the player's box of them. */
#include "data/activities/ad_box.h"

#include <algorithm>

#include "data/activities/activity_links.h"
#include "data/activities/ad_types.h"
#include "data/entities/field_ranges.h"
#include "data/entities/leader.h"
#include "helpers/number_helpers.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"

namespace links = activity_links;

// Budget, turns and success chance come from the quality record; powers, run limit and the
// nationwide flag come from the kind. A null type, or a kind without that quality, leaves the
// matching fields at their defaults. The values are copies, so ChangeAdType has to set them again
// when the kind changes.
TAdCampaign::TAdCampaign(TPlayer* owner, TGameXml* gameXml, int quality, TAdType* type,
                         const std::vector<TPoliticalUnit*>& units, TPoliticalUnit* focus, bool fast)
    : fastProduction(fast), adType(type), game(gameXml), focusPlayer(owner), focusUnit(focus), qualityIndex(quality)
{
    if (const AdQualityStruct* record = type ? type->GetQuality(quality) : nullptr) {
        budget = record->budget;
        productionCountdown = record->turns_to_make;
        // Fast production saves one turn: 3 turns become 2, and 1 becomes 0. The test keeps a
        // record of 0 turns from going negative.
        if (fast && productionCountdown > 0) --productionCountdown;
        chance_highly_successful = record->chance_highly_successful;
    }
    productionTurns = productionCountdown;
    restartCountdown = productionCountdown;
    if (type) {
        basePower = type->base_power;
        attackPowerBonus = type->attack_power_bonus;
        attack_backfire_chance = type->attack_backfire_chance;
        max_turns_can_run = type->max_turns_can_run;
        nationwide = type->universal_distribution;
    }
    // A target entry of 0 means off, so a new ad runs nowhere until SetUnitRunning switches a unit
    // on.
    for (TPoliticalUnit* unit : units) {
        targetUnits.Add(0, unit);
        runCounts.Add(0, unit);
    }
}

TAdCampaign::TAdCampaign(TGameXml* gameXml) : game(gameXml) {}

TAdCampaign::~TAdCampaign() = default;

// The call that brings the countdown down to 0 also makes the result roll. A countdown already at
// 0 returns early, so a finished ad is not rolled again and keeps its state.
void TAdCampaign::AdvanceProduction(TStringList& messages)
{
    productionPaid = true;
    if (productionCountdown <= 0) return;
    --productionCountdown;
    if (productionCountdown > 0) return;
    if (!RollProduction()) {
        // The countdown is exactly 0 here, so this puts back the full production time: with a
        // restartCountdown of 3, the next roll comes three calls later.
        productionCountdown += restartCountdown;
        messages.Add("Ad production delayed.");
    } else {
        productionReady = true;
    }
}

int TAdCampaign::GetHighlySuccessfulChance() const { return GetAdsOwnHighlySuccessfulChance() + strengthChanceBonus; }

int TAdCampaign::GetAdsOwnHighlySuccessfulChance() const { return chance_highly_successful + researchChanceBonus; }

// Two separate rolls: the first may fail the production, the second picks the grade. With a chance
// of 20, an ad comes out highly successful in 0.95 * 20 = 19 % of calls. A failed first roll
// returns before state is written, so the old state stays.
bool TAdCampaign::RollProduction()
{
    if (RandomChance(5.0)) return false;
    state = RandomChance(GetHighlySuccessfulChance()) ? TAdOutcome::HighlySuccessful : TAdOutcome::Successful;
    return true;
}

// Skips the roll and with it the risk of a delay. A highly successful state is kept; any other,
// Backfired included, becomes Successful.
void TAdCampaign::CompleteProduction()
{
    productionPaid = true;
    productionCountdown = 0;
    if (state != TAdOutcome::HighlySuccessful) state = TAdOutcome::Successful;
}

// The target entries are cleared as well as the flag set, because GetTotalCost looks at the
// entries and not at stopped. Run counts are kept.
void TAdCampaign::Halt()
{
    stopped = true;
    for (int k = 0; k < targetUnits.Count; ++k) targetUnits.SetNumber(k, 0);
}

void TAdCampaign::SetUnitRunning(const TPoliticalUnit* unit, bool on)
{
    targetUnits.SetNumber(targetUnits.IndexOfObject(unit), on ? 1 : 0);
}

bool TAdCampaign::IsUnitRunning(const TPoliticalUnit* unit) const
{
    // A unit that is not a target has a negative index and counts as not running, so GetUnitPower
    // can ask about the root or any other unit without checking first.
    const int entry = targetUnits.IndexOfObject(unit);
    return entry >= 0 && targetUnits.GetNumber(entry) != 0;
}

void TAdCampaign::IncrementUnitRuns(const TPoliticalUnit* unit)
{
    const int entry = runCounts.IndexOfObject(unit);
    if (entry >= 0) runCounts.SetNumber(entry, runCounts.GetNumber(entry) + 1);
}

int TAdCampaign::GetUnitRuns(const TPoliticalUnit* unit) const
{
    return runCounts.GetNumber(runCounts.IndexOfObject(unit));
}

// Adds up the parts and applies the floor at the end. For a player other than the focus player, a
// base of 5, an attack bonus of 2 and a highly successful result give 5 + 2 + 3 = 10 before the
// extra, local and issue parts.
int TAdCampaign::GetPower(const TPlayer* player, const TPoliticalUnit* unit) const
{
    int power = basePower;
    if (player != focusPlayer) power += attackPowerBonus;
    if (state == TAdOutcome::Successful) power += 1;
    else if (state == TAdOutcome::HighlySuccessful) power += 3;
    power += extraPower;
    // The leaf test comes first, so a leaf gets the constituency bonus and not the region one as
    // well. A focus on the root, which has no parent, or no focus at all adds nothing.
    if (focusUnit && links::IsLeafUnit(focusUnit)) power += links::BonusLocalizedConstituency(game);
    else if (focusUnit && links::UnitParent(focusUnit)) power += links::BonusLocalizedRegion(game);
    power += GetIssueBonus(player, unit);
    // Tested last, so a negative issue bonus can first be offset by the other parts.
    if (state == TAdOutcome::Backfired || power < 0) return 0;
    return power;
}

int TAdCampaign::GetIssueBonus(const TPlayer* player, const TPoliticalUnit* unit) const
{
    int bonus = links::ThemeIssueBonus(player, issue);
    bonus += links::CalcIssueAppeal(game, unit, player, focusPlayer, issue);
    // A strength of 4 adds 4 for the focus player and takes 4 off for everyone else. Without a
    // focus leader or an issue this part is skipped.
    if (const TLeader* focusLeader = links::PlayerLeader(focusPlayer); focusLeader && issue) {
        const int strength = focusLeader->GetIssueStrength(links::IssueKey(issue).value_or(std::string()));
        bonus += player == focusPlayer ? strength : -strength;
    }
    return bonus;
}

// The loop also finds out whether the ad runs at all, which the nationwide case needs even though
// it drops the sum. Three running units at 200 each cost 600; a nationwide ad with a root price of
// 500 costs 500 however many units are on.
double TAdCampaign::GetTotalCost() const
{
    if (!adType) return 0.0;
    double cost = 0.0;
    bool running = false;
    for (int k = 0; k < targetUnits.Count; ++k)
        if (targetUnits.GetNumber(k) != 0) {
            running = true;
            cost += adType->GetCostInUnit(static_cast<const TPoliticalUnit*>(targetUnits.GetObject(k)));
        }
    // A nationwide ad is bought at one national price, but only on a day it runs somewhere: one
    // switched on nowhere is not on the air and costs nothing.
    if (nationwide) return running ? adType->GetCostInUnit(links::RootUnit(game)) : 0.0;
    return cost;
}

namespace {

using TAdField = TSavedField<TAdCampaign>;

// Save and Load both walk this table, so its order is the order of the lines. Moving, adding or
// removing an entry changes the layout, and lines saved before would be read into the wrong
// fields.
constexpr TAdField AdSetUpFields[] = {
    TAdField::Int("productionCountdown", &TAdCampaign::productionCountdown),
    TAdField::Int("productionTurns", &TAdCampaign::productionTurns),
    TAdField::Int("restartCountdown", &TAdCampaign::restartCountdown),
    TAdField::Flag("fastProduction", &TAdCampaign::fastProduction),
    TAdField::Int("basePower", &TAdCampaign::basePower),
    TAdField::Int("attackPowerBonus", &TAdCampaign::attackPowerBonus),
    TAdField::Int("extraPower", &TAdCampaign::extraPower),
    TAdField::Flag("usesBreakthrough", &TAdCampaign::usesBreakthrough),
};

// Kept apart from AdSetUpFields because the budget and the two unit lists are written between
// them.
constexpr TAdField AdProgressFields[] = {
    TAdField::Flag("inDesign", &TAdCampaign::inDesign),
    TAdField::Flag("productionPaid", &TAdCampaign::productionPaid),
    TAdField::Flag("stopped", &TAdCampaign::stopped),
    TAdField::Flag("productionReady", &TAdCampaign::productionReady),
    TAdField::Code<&TAdCampaign::state>("state"),
    TAdField::Int("chance_highly_successful", &TAdCampaign::chance_highly_successful),
    TAdField::Int("strengthChanceBonus", &TAdCampaign::strengthChanceBonus),
    TAdField::Int("researchChanceBonus", &TAdCampaign::researchChanceBonus),
    TAdField::Int("attack_backfire_chance", &TAdCampaign::attack_backfire_chance),
    TAdField::Int("max_turns_can_run", &TAdCampaign::max_turns_can_run),
};

}  // namespace

void TAdCampaign::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    SaveFields(lines, *this, AdSetUpFields);
    out.Float(budget);
    WriteKeyedList<links::TUnitByName>(out, targetUnits);
    WriteKeyedList<links::TUnitByName>(out, runCounts);
    SaveFields(lines, *this, AdProgressFields);
    // A campaign without a kind writes a blank one, so the number and order of lines stay as Load
    // expects. It therefore comes back with an empty kind, not a null one.
    if (adType) adType->Save(lines);
    else TAdType().Save(lines);
    out.Ref(links::IssueKey(issue));
    out.Ref(links::PlayerKey(focusPlayer));
    out.Ref(links::UnitKey(focusUnit));
    out.Int(qualityIndex);
    out.Flag(nationwide);
}

// Must read in exactly the order Save writes. Units, issue and player are saved as keys and looked
// up through the game, so those objects must exist before campaigns are loaded. The returned index
// is where the caller goes on reading.
int TAdCampaign::Load(const TStringList& lines, int i, TGameXml* gameXml)
{
    game = gameXml;
    TPoliticalUnit* root = links::RootUnit(game);
    TLineCursor in(lines, i);
    LoadFields(in, *this, AdSetUpFields);
    budget = in.WholeNumber(FigureRange);
    ReadKeyedList<links::TUnitByName>(in, targetUnits, AnyInt, root);
    ReadKeyedList<links::TUnitByName>(in, runCounts, AnyInt, root);
    LoadFields(in, *this, AdProgressFields);
    ownedAdType_ = std::make_unique<TAdType>();
    in.Nested([&](const TStringList& all, int at) { return ownedAdType_->Load(all, at, root); });
    // adType borrows the copy held by ownedAdType_, so it stays valid as long as the campaign
    // does, unless Load runs again.
    adType = ownedAdType_.get();
    issue = links::FindIssue(game, in.Ref());
    focusPlayer = links::FindPlayerByLeaderName(game, in.Ref());
    focusUnit = links::FindUnit(root, in.Ref());
    qualityIndex = in.Int();
    nationwide = in.Flag();
    return in.Index();
}

AdBox::AdBox(TGameXml* gameXml) : game(gameXml) {}

AdBox::~AdBox() = default;

// The box owns the campaign. The returned pointer survives later additions, since the vector moves
// only the owning pointers, but it dies with DeleteAd, RemoveAd, Load or the box itself.
TAdCampaign* AdBox::AddAd(TPlayer* owner, TAdType* type, int qualityIndex,
                          const std::vector<TPoliticalUnit*>& targetUnits, TPoliticalUnit* focusUnit, bool fast)
{
    ads_.push_back(std::make_unique<TAdCampaign>(owner, game, qualityIndex, type, targetUnits, focusUnit, fast));
    return ads_.back().get();
}

// Production starts over with the new kind's full time, while state, targets, run counts and issue
// are left as they are. The chance is taken from the caller, not from the quality record.
void AdBox::ChangeAdType(TAdCampaign* campaign, TAdType* type, int chance)
{
    if (!campaign || !type) return;
    campaign->adType = type;
    // If the new kind lacks this quality, the old budget and countdowns stay, though everything
    // below still changes.
    if (const AdQualityStruct* record = type->GetQuality(campaign->qualityIndex)) {
        campaign->budget = record->budget;
        int countdown = record->turns_to_make;
        if (campaign->fastProduction && countdown > 0) --countdown;
        campaign->productionCountdown = countdown;
        campaign->productionTurns = countdown;
        campaign->restartCountdown = countdown;
    }
    campaign->nationwide = type->universal_distribution;
    campaign->basePower = type->base_power;
    campaign->max_turns_can_run = type->max_turns_can_run;
    campaign->attack_backfire_chance = type->attack_backfire_chance;
    campaign->attackPowerBonus = type->attack_power_bonus;
    campaign->chance_highly_successful = chance;
}

void AdBox::DeleteAd(int index)
{
    if (index < 0 || index >= Count()) return;
    // Later campaigns move down by one, so a loop that deletes by index should run from the end.
    ads_.erase(ads_.begin() + index);
}

void AdBox::RemoveAd(TAdCampaign* campaign)
{
    // Matches by address, so a null or foreign pointer finds nothing. After a match the caller's
    // pointer must not be used again.
    const auto it = std::find_if(ads_.begin(), ads_.end(), [&](const auto& ad) { return ad.get() == campaign; });
    if (it != ads_.end()) ads_.erase(it);
}

void AdBox::ProcessTurn(TStringList& messages)
{
    for (const auto& ad : ads_) ad->AdvanceProduction(messages);
}

TAdCampaign* AdBox::GetAd(int index) const
{
    if (index < 0 || index >= Count()) return nullptr;
    return ads_[static_cast<std::size_t>(index)].get();
}

bool AdBox::AnyInProduction() const
{
    return std::any_of(ads_.begin(), ads_.end(), [](const auto& ad) { return ad->productionCountdown > 0; });
}

// A null unit counts every campaign in production. Otherwise focusUnit must be that very unit; a
// focus on its parent or on a unit below it does not count.
int AdBox::CountInProduction(const TPoliticalUnit* unit) const
{
    int count = 0;
    for (const auto& ad : ads_)
        if (ad->productionCountdown > 0 && (!unit || ad->focusUnit == unit)) ++count;
    return count;
}

// Uses the same test as CountInProduction, so it returns null exactly when that count is 0;
// otherwise the earliest created match.
TAdCampaign* AdBox::FirstInProduction(const TPoliticalUnit* unit) const
{
    for (const auto& ad : ads_)
        if (ad->productionCountdown > 0 && (!unit || ad->focusUnit == unit)) return ad.get();
    return nullptr;
}

// Looks at the unit's own entry alone: a broadcast in the root is not counted for units below it,
// though GetUnitPower does add its power there.
int AdBox::CountRunningInUnit(const TPoliticalUnit* unit) const
{
    int count = 0;
    for (const auto& ad : ads_)
        if (!ad->stopped && ad->IsUnitRunning(unit)) ++count;
    return count;
}

// An ad with power 6 that runs both in the unit and in the root adds 12 there. Asked about the
// root itself it adds 6, because the second test leaves the root out. The root broadcast is also
// weighed with the local unit, so issue appeal is that of the unit asked about.
int AdBox::GetUnitPower(const TPlayer* player, const TPoliticalUnit* unit) const
{
    const TPoliticalUnit* root = links::RootUnit(game);
    int power = 0;
    for (const auto& ad : ads_) {
        if (ad->stopped) continue;
        if (ad->IsUnitRunning(unit)) power += ad->GetPower(player, unit);
        // A national broadcast reaches every unit on top of any local one.
        if (unit != root && ad->IsUnitRunning(root)) power += ad->GetPower(player, unit);
    }
    return power;
}

void AdBox::Save(TStringList& lines) const
{
    TLineWriter(lines).Int(Count());
    for (const auto& ad : ads_) ad->Save(lines);
}

// The minimum of 39 lines is 8 set-up fields, the budget, 2 list counts, 10 progress fields, 13
// lines for the kind, and 5 for issue, player, unit, quality and nationwide. It has to follow any
// change to the saved fields.
int AdBox::Load(const TStringList& lines, int i, TGameXml* gameXml)
{
    game = gameXml;
    // Destroys the campaigns held so far, so pointers from AddAd or GetAd end here.
    ads_.clear();
    TLineCursor in(lines, i);
    // A campaign takes at least thirty-nine lines.
    const int count = in.Count(39);
    for (int k = 0; k < count; ++k) {
        auto ad = std::make_unique<TAdCampaign>(game);
        in.Nested([&](const TStringList& all, int at) { return ad->Load(all, at, game); });
        ads_.push_back(std::move(ad));
    }
    return in.Index();
}
