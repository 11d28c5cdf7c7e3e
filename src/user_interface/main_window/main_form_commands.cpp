/** @file The leader's, the vice-leader's and a crusader's activity commands, and the money icon. */
#include <cmath>

#include "data/activities/crusader.h"
#include "data/activities/hq.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/political_unit.h"
#include "data/entities/theme.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "engine/campaign_trail.h"
#include "helpers/messages.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "platform/string_list.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/kit/window_helpers.h"
#include "user_interface/main_window/main_form.h"

namespace {

constexpr TMainButtonId activityButtons[] = {
    ToggleLeaderViceLeaderButton, MoveButton, BarnstormButton, PolicySpeechButton, IssueKnowledgeButton,
    DebatePrepButton, FundraiseButton, RallyButton, SpinActivityButton, BackButton,
};
constexpr TMainButtonId stepStripButtons[] = {
    strategyButton, LeaderActivityButton, regionalMomentumButton, platformButton, themeButton, adsButton,
    crusadersButton, pollingButton, spinButton, endorsersButton, researchButton, playersButton, recapButton, doneButton,
};

}  // namespace

TActivities* TmainForm::ActivitySchedule() const
{
    TPlayer* player = game ? game->currentPlayer : nullptr;
    if (!player) return nullptr;
    if (activityOwner == 0) return player->candidate ? player->candidate->schedule.get() : nullptr;
    if (activityOwner == 1) return player->runningMate ? player->runningMate->schedule.get() : nullptr;
    return nullptr;
}

std::string TmainForm::ActivityLocation() const
{
    TPlayer* player = game ? game->currentPlayer : nullptr;
    if (!player) return "";
    // Activities are placed where a Move sends the campaigner, else where it is.
    const auto placeOf = [](const std::string& destination, const std::string& location) {
        return destination.empty() ? location : destination;
    };
    if (activityOwner == 0)
        return player->candidate ? placeOf(player->candidate->destination, player->candidate->location) : "";
    if (activityOwner == 1)
        return player->runningMate ? placeOf(player->runningMate->destination, player->runningMate->location) : "";
    return "";
}

std::string TmainForm::RegionDisplayName(const std::string& regionName) const
{
    // A location that names no region of the map is shown as it stands.
    TPoliticalUnit* unit = game && game->root ? game->root->FindUnit(regionName) : nullptr;
    return unit ? UnitDisplayName(*unit) : regionName;
}

std::string TmainForm::ThemePowerText(int kind, TPoliticalUnit* region, TCrusader* crusader, bool rally, int* power)
{
    TPlayer* player = game ? game->currentPlayer : nullptr;
    std::string text;
    for (int slot = 0; slot < Theme::SlotCount; ++slot) {
        if (slot > 0) text += ", ";
        TIssue* issue = player && player->themes ? player->themes->GetSlotIssue(slot) : nullptr;
        TPlayer* target = player && player->themes ? player->themes->GetSlotWho(slot) : nullptr;
        // The round campaigns only on a theme with both an issue and a target; nor does the estimate.
        if (!issue || !target) continue;
        TStringList log;
        const int slotPower = game->CalcBarnstormPower(player, issue, target, kind, region, crusader, &log, rally);
        if (power) *power += slotPower;
        for (int k = 0; k < log.Count(); ++k) text += log[k];
    }
    return text;
}

double TmainForm::FundraisingEstimate(TPoliticalUnit* region, bool vice, TCrusader* crusader)
{
    TPlayer* player = game ? game->currentPlayer : nullptr;
    if (!player) return 0.0;
    return game->CalcFundraisingAmount(trail::LatestPoll(*game), player, region, vice, crusader);
}

std::string TmainForm::PickMoveTarget(TPoliticalUnit* parent)
{
    TPoliticalUnit* picked = screens->PickStrategyRegion(*this, parent);
    Repaint();
    // The day's itinerary finds the campaigner's region by its name: a pick that name does not
    // lead back to is nowhere the campaigner could go.
    TPoliticalUnit* root = game ? game->root.get() : nullptr;
    if (!picked || !root || root->FindUnit(picked->name) != picked) return "";
    return picked->name;
}

bool TmainForm::SpendCommandPoints(int points)
{
    HQ* hq = game && game->currentPlayer ? game->currentPlayer->headquarters.get() : nullptr;
    if (!hq) return false;
    hq->SpendCPs(points);
    return true;
}

void TmainForm::RefundCommandPoints(int points)
{
    if (HQ* hq = game && game->currentPlayer ? game->currentPlayer->headquarters.get() : nullptr) hq->RefundCPs(points);
}

bool TmainForm::WithinActivityLimit(int scheduled, const std::string& refusal)
{
    const int limit = 3 * (game ? game->daysPerRound : 1);
    if (scheduled < limit) return true;
    ShowMessageForm(std::to_string(limit) + refusal);
    return false;
}

void TmainForm::UpdateActivityButtonStates()
{
    for (TMainButtonId id : stepStripButtons) Button(id).control.ShowHint = activityPanelShown;
    for (TMainButtonId id : activityButtons) Button(id).control.ShowHint = !activityPanelShown;
    const bool noViceLeader = !game || !game->currentPlayer || !game->currentPlayer->runningMate;
    if (activityPanelShown && activityOwner == 0) {
        Button(SpinActivityButton).control.ShowHint = true;
        if (noViceLeader) Button(ToggleLeaderViceLeaderButton).control.ShowHint = true;
    }
    if (activityPanelShown && activityOwner == 1) Button(SpinActivityButton).control.ShowHint = true;
    if (activityPanelShown && activityOwner == 2)
        for (TMainButtonId id : {ToggleLeaderViceLeaderButton, PolicySpeechButton, IssueKnowledgeButton,
                                 DebatePrepButton, RallyButton})
            Button(id).control.ShowHint = true;
    // The vice-leader's own panel is never offered.
    Button(ToggleLeaderViceLeaderButton).control.ShowHint = true;
}

void TmainForm::LeaderActivityButtonClick()
{
    activityPanelUsed = true;
    activityPanelShown = true;
    activityOwner = 0;
    UpdateActivityButtonStates();
    refreshPanels();
    renderMainScreen();
    Repaint();
}

void TmainForm::BackButtonClick()
{
    const bool crusader = activityOwner == 2;
    activityOwner = 0;
    activityPanelShown = false;
    UpdateActivityButtonStates();
    refreshPanels();
    renderMainScreen();
    Repaint();
    if (crusader) crusadersButtonClick();
}

void TmainForm::ToggleLeaderViceLeaderButtonClick()
{
    activityOwner = activityOwner != 0 ? 0 : 1;
    refreshPanels();
}

void TmainForm::MoveButtonClick()
{
    if (!game) return;
    const std::string name = PickMoveTarget(game->root.get());
    if (name.empty()) return;
    TPlayer* player = game->currentPlayer;
    // The campaigner travels there when the day's itinerary is carried out.
    if (activityOwner == 0 && player && player->candidate) player->candidate->destination = name;
    if (activityOwner == 1 && player && player->runningMate) player->runningMate->destination = name;
    if (activityOwner == 2 && selectedCrusader) selectedCrusader->workUnit = name;
    PlaySoundFile("sounds/jet.wav", sndAsync, soundOption != 0);
    refreshPanels();
    renderMainScreen();
    Repaint();
}

void TmainForm::BarnstormButtonClick()
{
    if (activityOwner == 2) {
        if (!selectedCrusader) return;
        if (selectedCrusader->activity != TCrusaderActivity::Barnstorming) {
            selectedCrusader->activity = TCrusaderActivity::Barnstorming;
            const std::string where = CrusaderRegionName();
            ShowMessageForm(game->crusaderName + " " + selectedCrusader->name + " Barnstorming in " +
                            RegionDisplayName(where) + ", takes 1 " + game->crusaderName + " point." + " " +
                            ThemePowerText(trail::CrusaderKind, trail::NamedRegion(*game, where), selectedCrusader,
                                           false));
        } else {
            selectedCrusader->activity = TCrusaderActivity::Resting;
        }
        BackButtonClick();
        return;
    }
    TActivities* schedule = ActivitySchedule();
    if (!schedule) return;
    if (!WithinActivityLimit(schedule->CountBarnstorms(), " is max. number of times can Barnstorm in a turn!")) return;
    refreshPanels();
    SpendCommandPoints(1);
    ActivityStruct* entry = schedule->AddActivity();
    entry->barnstorm = true;
    entry->politicalUnit = ActivityLocation();
    ShowMessageForm(std::string(activityOwner == 0 ? "Leader" : "Vice-Leader") + " Barnstorming in " +
                    RegionDisplayName(entry->politicalUnit) + ", takes 1 CP, 10 EPs." + " " +
                    ThemePowerText(activityOwner, trail::NamedRegion(*game, entry->politicalUnit), nullptr, false));
    refreshPanels();
}

void TmainForm::RallyButtonClick()
{
    if (activityOwner == 2) return;
    TActivities* schedule = ActivitySchedule();
    if (!schedule) return;
    if (!WithinActivityLimit(schedule->CountRallies(), " is max. number of times can hold Rally in a turn!")) return;
    refreshPanels();
    SpendCommandPoints(2);
    ActivityStruct* entry = schedule->AddActivity();
    entry->rally = true;
    entry->politicalUnit = ActivityLocation();
    TPoliticalUnit* region = trail::NamedRegion(*game, entry->politicalUnit);
    int power = 0;
    const std::string text = std::string(activityOwner == 0 ? "Leader" : "Vice-Leader") + " Rally in " +
                             RegionDisplayName(entry->politicalUnit) + ", takes 2 CP, 10 EPs." + " " +
                             ThemePowerText(activityOwner, region, nullptr, true, &power);
    const double attendance = std::trunc(game->CalcRallyPower(power, region));
    ShowMessageForm("Est. Rally Attendance: " + FormatNumber(attendance, 0) + ". " + text);
    refreshPanels();
}

void TmainForm::FundraiseButtonClick()
{
    TPlayer* player = game ? game->currentPlayer : nullptr;
    if (!player || !player->candidate) return;
    if (!player->candidate->mayFundraise) {
        ShowMessageForm("Because you accepted a federal block grant, you cannot fundraise!");
        return;
    }
    if (activityOwner == 2) {
        if (!selectedCrusader) return;
        if (selectedCrusader->activity != TCrusaderActivity::Fundraising) {
            selectedCrusader->activity = TCrusaderActivity::Fundraising;
            const std::string where = CrusaderRegionName();
            const double estimate =
                FundraisingEstimate(trail::NamedRegion(*game, where), false, selectedCrusader);
            ShowMessageForm(game->crusaderName + " " + selectedCrusader->name + " Fundraising in " +
                            RegionDisplayName(where) + ", takes 1 " + game->crusaderName + " point." + " " +
                            "Estimate will raise: " + game->currencySymbol + FormatNumber(estimate, 0) + " " +
                            "(Fundraising determined by " + game->crusaderName +
                            " Fundraising Power, national percentage, national momentum, Fundraising Strength, " +
                            "regional Organizational Strength, and regional population.)");
        } else {
            selectedCrusader->activity = TCrusaderActivity::Resting;
        }
        BackButtonClick();
        refreshPanels();
        return;
    }
    TActivities* schedule = ActivitySchedule();
    if (!schedule) return;
    if (!WithinActivityLimit(schedule->CountFundraisers(), " is max. number of Fundraisers can do in a turn!")) return;
    SpendCommandPoints(1);
    ActivityStruct* entry = schedule->AddActivity();
    entry->fundraiser = true;
    entry->politicalUnit = ActivityLocation();
    const double estimate =
        FundraisingEstimate(trail::NamedRegion(*game, entry->politicalUnit), activityOwner == 1, nullptr);
    ShowMessageForm("Fundraising in " + RegionDisplayName(entry->politicalUnit) + ", takes 1 CP, 10 EPs. " +
                    "Estimate will raise: " + game->currencySymbol + FormatNumber(estimate, 0) + " " +
                    "(Fundraising determined by national percentage, national momentum, Fundraising Strength, " +
                    "Charisma, regional Organizational Strength, and regional population.)");
    refreshPanels();
}

void TmainForm::IssueKnowledgeButtonClick()
{
    if (activityOwner == 2) return;
    TActivities* schedule = ActivitySchedule();
    if (!schedule) return;
    if (!WithinActivityLimit(schedule->CountIssueKnowledge(),
                             " is max. number of times can Work on Issue Knowledge in a turn!"))
        return;
    SpendCommandPoints(1);
    schedule->AddActivity()->issueKnowledge = true;
    ShowMessageForm(std::string(activityOwner == 0 ? "Leader" : "Vice-Leader") +
                    " working on Issue Knowledge, takes 1 CP, 5 EPs.");
    refreshPanels();
}

void TmainForm::PolicySpeechButtonClick()
{
    if (activityOwner == 2) return;
    TActivities* schedule = ActivitySchedule();
    TPlayer* player = game ? game->currentPlayer : nullptr;
    if (!schedule || !player) return;
    if (!WithinActivityLimit(schedule->CountPolicySpeeches(), " is max. number of Policy Speeches can make in a turn!"))
        return;
    TPlayer* target = screens->PickSpeechTarget(*this);
    TIssue* issue = target ? screens->PickSpeechIssue(*this, target) : nullptr;
    if (!target || !issue) return;
    SpendCommandPoints(2);
    ActivityStruct* entry = schedule->AddActivity();
    entry->policySpeech = true;
    entry->target = target->candidate ? target->candidate->name : std::string();
    entry->issue = issue->id;
    if (player->policySpeeches) player->policySpeeches->SetAvailable(issue, false);
    const bool vice = activityOwner == 1;
    ShowMessageForm(std::string(vice ? "Vice-Leader" : "Leader") + " giving policy speech, takes 2 CPs, 10 EPs." +
                    " Chance makes news: " + IntToStr(game->CalcPolicySpeechPower(player, vice, issue) * 10) + "%," +
                    " backfires if makes news: " + IntToStr(game->GetPolicySpeechBackfireChance(player, vice, target)) +
                    "%");
    refreshPanels();
}

void TmainForm::DebatePrepButtonClick()
{
    screens->RunDebatePrep(*this);
    refreshPanels();
}

void TmainForm::SpinActivityButtonClick()
{
    screens->RunSpinScreen(*this, 0);
    BackButtonClick();
    refreshPanels();
}

void TmainForm::CancelActivity(int scheduled, const std::string& question, void (TActivities::*remove)(),
                               int points)
{
    TActivities* schedule = ActivitySchedule();
    if (activityOwner != 2 && schedule && scheduled > 0 && AskYesNo(question)) {
        (schedule->*remove)();
        RefundCommandPoints(points);
    }
    refreshPanels();
    renderMainScreen();
}

void TmainForm::BarnstormCancelButtonClick()
{
    TActivities* s = ActivitySchedule();
    if (!s) return;
    CancelActivity(s->CountBarnstorms(),
                   "This will cancel a Barnstorming activity for " + RegionDisplayName(s->GetLastBarnstormUnitName()) +
                       ". Are you sure?",
                   &TActivities::RemoveLastBarnstorm, 1);
}

void TmainForm::RallyCancelButtonClick()
{
    if (TActivities* s = ActivitySchedule())
        CancelActivity(s->CountRallies(), "This will cancel a Rally. Are you sure?", &TActivities::RemoveLastRally, 2);
}

void TmainForm::FundraiserCancelButtonClick()
{
    if (TActivities* s = ActivitySchedule())
        CancelActivity(s->CountFundraisers(), "This will cancel a Fundraiser. Are you sure?",
                       &TActivities::RemoveLastFundraiser, 1);
}

void TmainForm::PolicySpeechCancelButtonClick()
{
    if (TActivities* s = ActivitySchedule())
        CancelActivity(s->CountPolicySpeeches(),
                       "This will cancel a Policy Speech on " + s->GetLastPolicySpeechText() + ". Are you sure?",
                       &TActivities::RemoveLastPolicySpeech, 2);
}

void TmainForm::IssueKnowledgeCancelButtonClick()
{
    if (TActivities* s = ActivitySchedule())
        CancelActivity(s->CountIssueKnowledge(), "This will cancel a Working on Issue Knowledge activity. Are you sure?",
                       &TActivities::RemoveLastIssueKnowledge, 1);
}

void TmainForm::DebatePrepCancelButtonClick()
{
    if (TActivities* s = ActivitySchedule())
        CancelActivity(s->CountDebatePrep(), "This will cancel a Debate Prep. activity. Are you sure?",
                       &TActivities::RemoveLastDebatePrep, 1);
}

std::string TmainForm::CrusaderRegionName() const
{
    if (!selectedCrusader) return std::string();
    if (!selectedCrusader->workUnit.empty()) return selectedCrusader->workUnit;
    return selectedCrusader->homeUnit ? selectedCrusader->homeUnit->name : std::string();
}

void TmainForm::moneyIconButtonClick()
{
    TPlayer* player = game ? game->currentPlayer : nullptr;
    if (!player) return;
    ChooseFromList("New campaign expenses:", "", player->GetFundsChangesText(), false, this);
}
