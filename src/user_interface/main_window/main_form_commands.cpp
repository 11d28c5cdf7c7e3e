/** @file The leader's, the vice-leader's and a crusader's activity commands, and the money icon. */
#include <cmath>
#include <utility>

#include "data/activities/crusader.h"
#include "data/activities/hq.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/political_unit.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "engine/activity_commands.h"
#include "engine/campaign_trail.h"
#include "engine/crusader_work.h"
#include "helpers/messages.h"
#include "helpers/money.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "user_interface/kit/load_form.h"
#include "user_interface/kit/sound_files.h"
#include "user_interface/main_window/main_form.h"

namespace {

// These buttons and stepStripButtons take turns: UpdateActivityButtonStates sets ShowHint to true
// on whichever group does not fit the current panel state. In this code a true ShowHint goes with
// a button that is unavailable, not merely with a tooltip. BackButton is listed here but has no
// entry in panelCommands, so while the panel is shown no campaigner restriction applies to it.
constexpr TMainButtonId activityButtons[] = {
    ToggleLeaderViceLeaderButton, MoveButton, BarnstormButton, PolicySpeechButton, IssueKnowledgeButton,
    DebatePrepButton, FundraiseButton, RallyButton, SpinActivityButton, BackButton,
};
/** The panel's buttons of the commands a campaigner may or may not use. */
constexpr std::pair<TMainButtonId, TPanelCommand> panelCommands[] = {
    {ToggleLeaderViceLeaderButton, TPanelCommand::SwitchCampaigner}, {MoveButton, TPanelCommand::Move},
    {BarnstormButton, TPanelCommand::Barnstorm},       {PolicySpeechButton, TPanelCommand::PolicySpeech},
    {IssueKnowledgeButton, TPanelCommand::IssueKnowledge}, {DebatePrepButton, TPanelCommand::DebatePrep},
    {FundraiseButton, TPanelCommand::Fundraiser},      {RallyButton, TPanelCommand::Rally},
    {SpinActivityButton, TPanelCommand::Spin},
};
// The strip's buttons get ShowHint set to true while the activity panel is shown and false once it
// is hidden, the reverse of activityButtons.
constexpr TMainButtonId stepStripButtons[] = {
    strategyButton, LeaderActivityButton, regionalMomentumButton, platformButton, themeButton, adsButton,
    crusadersButton, pollingButton, spinButton, endorsersButton, researchButton, playersButton, recapButton, doneButton,
};

}  // namespace

// Returns the schedule that belongs to the campaigner named by state.activityOwner. The pointer is
// borrowed from the candidate or running mate, which keeps ownership, so callers must not delete
// it. Null means there is no current player, no such campaigner, or a crusader is selected;
// crusaders are handled through ToggleCrusaderActivity instead, so callers must test for null
// first.
TActivities* TmainForm::ActivitySchedule() const
{
    TPlayer* player = CurrentPlayer();
    if (!player) return nullptr;
    if (state.activityOwner == TCampaignerKind::Leader)
        return player->candidate ? player->candidate->schedule.get() : nullptr;
    if (state.activityOwner == TCampaignerKind::ViceLeader)
        return player->runningMate ? player->runningMate->schedule.get() : nullptr;
    return nullptr;
}

// Gives the region name under which a new activity is entered. With location "Ohio" and
// destination "Texas" the result is "Texas"; with an empty destination it is "Ohio". The result is
// empty for a crusader, whose region comes from CrusaderRegionName, and when the player or
// campaigner is absent.
std::string TmainForm::ActivityLocation() const
{
    TPlayer* player = CurrentPlayer();
    if (!player) return "";
    // Activities are placed where a Move sends the campaigner, else where it is.
    const auto placeOf = [](const std::string& destination, const std::string& location) {
        return destination.empty() ? location : destination;
    };
    if (state.activityOwner == TCampaignerKind::Leader)
        return player->candidate ? placeOf(player->candidate->destination, player->candidate->location) : "";
    if (state.activityOwner == TCampaignerKind::ViceLeader)
        return player->runningMate ? placeOf(player->runningMate->destination, player->runningMate->location) : "";
    return "";
}

// For text shown to the player only. Lookups such as trail::NamedRegion and the schedule entries
// work with the raw region name, so the result must not be passed back as a key.
std::string TmainForm::RegionDisplayName(const std::string& regionName) const
{
    // A location that names no region of the map is shown as it stands.
    TPoliticalUnit* unit = session.game && session.game->root ? session.game->root->FindUnit(regionName) : nullptr;
    return unit ? UnitDisplayName(*unit) : regionName;
}

// One call to CalcBarnstormPowerAllSlots yields both the text and the total. The total is added to
// *power rather than assigned, so the caller must initialise it: starting at 0, a total of 12
// gives 12, but starting at 5 it gives 17. A null power skips the sum. A game must be loaded,
// because session.game is used unchecked.
std::string TmainForm::ThemePowerText(TCampaignerKind kind, TPoliticalUnit* region, TCrusader* crusader, bool rally,
                                      int* power)
{
    std::string text;
    const int total = session.game->CalcBarnstormPowerAllSlots(CurrentPlayer(), region, kind, crusader, rally, &text);
    if (power) *power += total;
    return text;
}

// Computes a forecast from the latest poll for use in messages. A leader passes vice as false and
// no crusader, a vice-leader passes vice as true, and a crusader passes itself with vice as false.
// Without a current player the result is 0.
double TmainForm::FundraisingEstimate(TPoliticalUnit* region, bool vice, TCrusader* crusader)
{
    TPlayer* player = CurrentPlayer();
    if (!player) return 0.0;
    return session.game->CalcFundraisingAmount(trail::LatestPoll(*session.game), player, region, vice, crusader);
}

// Lets the user pick a region and returns its raw name. An empty result covers both a cancelled
// pick and one that cannot be used, so the caller only has to test for empty.
std::string TmainForm::PickMoveTarget(TPoliticalUnit* parent)
{
    TPoliticalUnit* picked = screens->PickStrategyRegion(this, state, *screens, parent);
    Repaint();
    // The day's itinerary finds the campaigner's region by its name: a pick that name does not
    // lead back to is nowhere the campaigner could go.
    TPoliticalUnit* root = session.game ? session.game->root.get() : nullptr;
    // Pointers are compared, not names: if two units share a name, FindUnit leads to just one of
    // them, and picking the other is refused.
    if (!picked || !root || root->FindUnit(picked->name) != picked) return "";
    return picked->name;
}

// Checks the limit before anything is scheduled and tells the user when it is reached, so a caller
// simply returns on false. The refusal text must begin with a space because the limit is put
// directly in front of it: a limit of 3 gives "3 is max. number of ...". Without a game nothing is
// refused.
bool TmainForm::ActivityAllowed(const TActivities& schedule, TActivityKind kind, const std::string& refusal)
{
    if (!session.game || WithinActivityLimit(*session.game, schedule, kind)) return true;
    ShowMessageForm(std::to_string(ActivityLimit(*session.game)) + refusal);
    return false;
}

// Works in passes whose order matters. The first two lines set every listed button from
// activityPanelShown alone; the later ones only turn ShowHint on, so they can take a button away
// but never give one back. Run it after changing activityPanelShown or activityOwner, since it
// reads both.
void TmainForm::UpdateActivityButtonStates()
{
    for (TMainButtonId id : stepStripButtons) Button(id).control.ShowHint = state.activityPanelShown;
    for (TMainButtonId id : activityButtons) Button(id).control.ShowHint = !state.activityPanelShown;
    const bool runningMate = CurrentPlayer() && CurrentPlayer()->runningMate;
    // While the panel is hidden these buttons already have ShowHint set to true, so the check per
    // campaigner matters only when it is shown.
    if (state.activityPanelShown)
        for (const auto& [id, command] : panelCommands)
            if (!CampaignerMayUse(state.activityOwner, command, runningMate)) Button(id).control.ShowHint = true;
    // Comes last so that it overrides whatever CampaignerMayUse allowed for the toggle button.
    if (!ViceLeaderActivityReachable) Button(ToggleLeaderViceLeaderButton).control.ShowHint = true;
}

// Opens the panel for the leader, whoever was active before. The state is set first because the
// button update below reads it. BackButtonClick later clears activityPanelShown but leaves
// activityPanelUsed set.
void TmainForm::LeaderActivityButtonClick()
{
    state.activityPanelUsed = true;
    state.activityPanelShown = true;
    state.activityOwner = TCampaignerKind::Leader;
    UpdateActivityButtonStates();
    refreshPanels();
    renderMainScreen();
    Repaint();
}

// Closes the panel and hands control back to the leader. Besides the button itself, the crusader
// branches of Barnstorm and Fundraise and the Spin command end through here.
void TmainForm::BackButtonClick()
{
    // Must be read before activityOwner is reset on the next line; otherwise the crusaders screen
    // would not reopen at the end.
    const bool crusader = state.activityOwner == TCampaignerKind::Crusader;
    state.activityOwner = TCampaignerKind::Leader;
    state.activityPanelShown = false;
    UpdateActivityButtonStates();
    panels.DrawOwnerPortrait();
    ShowChanges();
    if (crusader) crusadersButtonClick();
}

// Any owner other than the leader switches to the leader, so a crusader would go there too, not to
// the vice-leader.
void TmainForm::ToggleLeaderViceLeaderButtonClick()
{
    state.activityOwner =
        state.activityOwner != TCampaignerKind::Leader ? TCampaignerKind::Leader : TCampaignerKind::ViceLeader;
    panels.DrawOwnerPortrait();
    ShowChanges();
}

// Records a new destination for the active campaigner or the selected crusader. For a leader or
// vice-leader, activities scheduled afterwards use that destination, because ActivityLocation
// prefers it to the current location.
void TmainForm::MoveButtonClick()
{
    if (!session.game) return;
    // Passing the root offers the pick from the top of the map. An empty name leaves the
    // destination untouched and plays no sound.
    const std::string name = PickMoveTarget(session.game->root.get());
    if (name.empty()) return;
    TPlayer* player = session.game->currentPlayer;
    // The campaigner travels there when the day's itinerary is carried out.
    if (state.activityOwner != TCampaignerKind::Crusader && player)
        MoveCampaigner(*player, state.activityOwner == TCampaignerKind::ViceLeader, name);
    if (state.activityOwner == TCampaignerKind::Crusader && state.selectedCrusader)
        MoveCrusader(*state.selectedCrusader, name);
    PlaySoundFile("sounds/jet.wav", sndAsync, session.soundOption != 0);
    // The route to the new place is drawn on the map at once.
    ShowChanges();
}

// Has two separate paths. A crusader's barnstorming is switched by a toggle and the panel then
// closes; a leader's or vice-leader's is added to the day's schedule, up to the limit, and the
// panel stays open.
void TmainForm::BarnstormButtonClick()
{
    if (state.activityOwner == TCampaignerKind::Crusader) {
        if (!state.selectedCrusader) return;
        // The message appears only when the toggle returns true. The panel closes either way.
        if (ToggleCrusaderActivity(*state.selectedCrusader, TCrusaderActivity::Barnstorming)) {
            const std::string where = CrusaderRegionName();
            ShowMessageForm(session.game->settings.crusaderName + " " + state.selectedCrusader->name +
                            " Barnstorming in " + RegionDisplayName(where) + ", takes 1 " +
                            session.game->settings.crusaderName + " point." + " " +
                            ThemePowerText(TCampaignerKind::Crusader, trail::NamedRegion(*session.game, where),
                                           state.selectedCrusader, false));
        }
        // activityOwner is still Crusader at this point, which is what makes BackButtonClick
        // reopen the crusaders screen.
        BackButtonClick();
        return;
    }
    TActivities* schedule = ActivitySchedule();
    if (!schedule) return;
    TPlayer* player = session.game->currentPlayer;
    if (!player || !ActivityAllowed(*schedule, TActivityKind::Barnstorm, " is max. number of times can Barnstorm in a turn!"))
        return;
    refreshPanels();
    ActivityStruct* entry =
        ScheduleActivity(*session.game, *player, *schedule, TActivityKind::Barnstorm, ActivityLocation());
    // A null entry means nothing was scheduled, so no cost or power is announced.
    if (!entry) return;
    // The points spent and the count over the button show behind the message.
    ShowChanges();
    ShowMessageForm(
        std::string(state.activityOwner == TCampaignerKind::Leader ? "Leader" : "Vice-Leader") + " Barnstorming in " +
        RegionDisplayName(entry->politicalUnit) + ", takes 1 CP, 10 EPs." + " " +
        ThemePowerText(state.activityOwner, trail::NamedRegion(*session.game, entry->politicalUnit), nullptr, false));
}

// Only a leader or vice-leader can hold a rally. The flow matches Barnstorm's schedule path, with
// an attendance estimate put in front of the message.
void TmainForm::RallyButtonClick()
{
    if (state.activityOwner == TCampaignerKind::Crusader) return;
    TActivities* schedule = ActivitySchedule();
    if (!schedule) return;
    TPlayer* player = session.game->currentPlayer;
    if (!player || !ActivityAllowed(*schedule, TActivityKind::Rally, " is max. number of times can hold Rally in a turn!"))
        return;
    refreshPanels();
    ActivityStruct* entry =
        ScheduleActivity(*session.game, *player, *schedule, TActivityKind::Rally, ActivityLocation());
    if (!entry) return;
    ShowChanges();
    TPoliticalUnit* region = trail::NamedRegion(*session.game, entry->politicalUnit);
    // Starts at 0 because ThemePowerText adds to it. It is filled while the text below is built,
    // so that text must be built before CalcRallyPower uses the value.
    int power = 0;
    const std::string text = std::string(state.activityOwner == TCampaignerKind::Leader ? "Leader" : "Vice-Leader") +
                             " Rally in " + RegionDisplayName(entry->politicalUnit) + ", takes 2 CP, 10 EPs." + " " +
                             ThemePowerText(state.activityOwner, region, nullptr, true, &power);
    // Drops the fraction so that attendance is never rounded up: 1234.9 is shown as 1234 people.
    const double attendance = std::trunc(session.game->CalcRallyPower(power, region));
    ShowMessageForm("Est. Rally Attendance: " + FormatNumber(attendance, 0) + ". " + text);
}

// The refusal check stands ahead of the split, so it binds crusaders as well as campaigners. The
// estimate is only shown in the message; nothing here adds money to the player's funds.
void TmainForm::FundraiseButtonClick()
{
    TPlayer* player = CurrentPlayer();
    if (!player || !player->candidate) return;
    // An empty string means fundraising is permitted; any other text is the reason shown to the
    // user.
    if (const std::string refusal = FundraisingRefusal(*player); !refusal.empty()) {
        ShowMessageForm(refusal);
        return;
    }
    if (state.activityOwner == TCampaignerKind::Crusader) {
        if (!state.selectedCrusader) return;
        if (ToggleCrusaderActivity(*state.selectedCrusader, TCrusaderActivity::Fundraising)) {
            const std::string where = CrusaderRegionName();
            const double estimate =
                FundraisingEstimate(trail::NamedRegion(*session.game, where), false, state.selectedCrusader);
            ShowMessageForm(session.game->settings.crusaderName + " " + state.selectedCrusader->name +
                            " Fundraising in " + RegionDisplayName(where) + ", takes 1 " +
                            session.game->settings.crusaderName + " point." + " " +
                            "Estimate will raise: " + MoneyText(session.game->settings.currencySymbol, estimate) + " " +
                            "(Fundraising determined by " + session.game->settings.crusaderName +
                            " Fundraising Power, national percentage, national momentum, Fundraising Strength, " +
                            "regional Organizational Strength, and regional population.)");
        }
        BackButtonClick();
        refreshPanels();
        return;
    }
    TActivities* schedule = ActivitySchedule();
    if (!schedule) return;
    if (!ActivityAllowed(*schedule, TActivityKind::Fundraiser, " is max. number of Fundraisers can do in a turn!")) return;
    ActivityStruct* entry =
        ScheduleActivity(*session.game, *player, *schedule, TActivityKind::Fundraiser, ActivityLocation());
    if (!entry) return;
    ShowChanges();
    // The region is taken from the new entry, so the estimate and the message speak of the same
    // place.
    const double estimate = FundraisingEstimate(trail::NamedRegion(*session.game, entry->politicalUnit),
                                                state.activityOwner == TCampaignerKind::ViceLeader, nullptr);
    ShowMessageForm("Fundraising in " + RegionDisplayName(entry->politicalUnit) + ", takes 1 CP, 10 EPs. " +
                    "Estimate will raise: " + MoneyText(session.game->settings.currencySymbol, estimate) + " " +
                    "(Fundraising determined by national percentage, national momentum, Fundraising Strength, " +
                    "Charisma, regional Organizational Strength, and regional population.)");
}

// Unlike Barnstorm, Rally and Fundraiser, this activity is scheduled without a region, so
// ActivityLocation plays no part.
void TmainForm::IssueKnowledgeButtonClick()
{
    if (state.activityOwner == TCampaignerKind::Crusader) return;
    TActivities* schedule = ActivitySchedule();
    TPlayer* player = CurrentPlayer();
    if (!schedule || !player) return;
    if (!ActivityAllowed(*schedule, TActivityKind::IssueKnowledge,
                         " is max. number of times can Work on Issue Knowledge in a turn!"))
        return;
    if (!ScheduleActivity(*session.game, *player, *schedule, TActivityKind::IssueKnowledge)) return;
    ShowChanges();
    ShowMessageForm(std::string(state.activityOwner == TCampaignerKind::Leader ? "Leader" : "Vice-Leader") +
                    " working on Issue Knowledge, takes 1 CP, 5 EPs.");
}

// Needs two choices, a player to focus on and then an issue. The limit is checked before either
// picker opens, so the user is not asked to choose for a speech that would be refused. Cancelling
// either picker leaves the schedule unchanged.
void TmainForm::PolicySpeechButtonClick()
{
    if (state.activityOwner == TCampaignerKind::Crusader) return;
    TActivities* schedule = ActivitySchedule();
    TPlayer* player = CurrentPlayer();
    if (!schedule || !player) return;
    if (!ActivityAllowed(*schedule, TActivityKind::PolicySpeech, " is max. number of Policy Speeches can make in a turn!"))
        return;
    TPlayer* target = screens->PickPlayer(this, state, *screens, "Select a player to focus policy speech on:");
    // The issue picker needs the chosen player, so it is skipped when the first pick was
    // cancelled.
    TIssue* issue = target ? screens->PickSpeechIssue(this, state, *screens, target) : nullptr;
    if (!target || !issue) return;
    if (!SchedulePolicySpeech(*session.game, *player, *schedule, *target, *issue)) return;
    ShowChanges();
    const bool vice = state.activityOwner == TCampaignerKind::ViceLeader;
    TGameXml& game = *session.game;
    // The speech power is turned into a percentage by multiplying by ten: a power of 4 reads as
    // 40%. The backfire chance is printed as returned, and it applies only if the speech makes the
    // news.
    ShowMessageForm(std::string(vice ? "Vice-Leader" : "Leader") + " giving policy speech, takes 2 CPs, 10 EPs." +
                    " Chance makes news: " + IntToStr(game.CalcPolicySpeechPower(player, vice, issue) * 10) + "%," +
                    " backfires if makes news: " + IntToStr(game.GetPolicySpeechBackfireChance(player, vice, target)) +
                    "%");
}

// Scheduling is left to the dialog. The panel stays open for the same campaigner afterwards,
// unlike after Spin.
void TmainForm::DebatePrepButtonClick()
{
    screens->OpenDebatePrep(this, state, *screens);
    ShowChanges();
}

// Closing the dialog also closes the activity panel and makes the leader the owner again, whatever
// was done in it.
void TmainForm::SpinActivityButtonClick()
{
    screens->OpenSpin(this, state, *screens, 0);
    BackButtonClick();
    refreshPanels();
}

// Shared by all the cancel buttons. It removes only the most recent activity of the kind, so
// clearing three takes three confirmed clicks. The display is refreshed even when nothing was
// cancelled.
void TmainForm::CancelActivity(TActivityKind kind, const std::string& question)
{
    TActivities* schedule = ActivitySchedule();
    TPlayer* player = CurrentPlayer();
    // AskYesNo stands last in the condition so that the question appears only when there is
    // something to cancel: with a count of 0 the user sees no prompt.
    if (state.activityOwner != TCampaignerKind::Crusader && schedule && player && ScheduledCount(*schedule, kind) > 0 &&
        AskYesNo(question))
        CancelLastActivity(*player, *schedule, kind);
    ShowChanges();
}

// The question names the last barnstorm's region because that is the one CancelActivity removes.
// The text is built before the count is checked, and is simply not shown if there is none.
void TmainForm::BarnstormCancelButtonClick()
{
    TActivities* s = ActivitySchedule();
    if (!s) return;
    CancelActivity(TActivityKind::Barnstorm, "This will cancel a Barnstorming activity for " +
                                                 RegionDisplayName(s->GetLastBarnstormUnitName()) + ". Are you sure?");
}

void TmainForm::RallyCancelButtonClick()
{
    if (ActivitySchedule()) CancelActivity(TActivityKind::Rally, "This will cancel a Rally. Are you sure?");
}

void TmainForm::FundraiserCancelButtonClick()
{
    if (ActivitySchedule()) CancelActivity(TActivityKind::Fundraiser, "This will cancel a Fundraiser. Are you sure?");
}

// As with Barnstorm, the question describes the last speech, so the schedule is needed here to
// build the text and not just as a test.
void TmainForm::PolicySpeechCancelButtonClick()
{
    if (TActivities* s = ActivitySchedule())
        CancelActivity(TActivityKind::PolicySpeech,
                       "This will cancel a Policy Speech on " + s->GetLastPolicySpeechText() + ". Are you sure?");
}

void TmainForm::IssueKnowledgeCancelButtonClick()
{
    if (ActivitySchedule())
        CancelActivity(TActivityKind::IssueKnowledge,
                       "This will cancel a Working on Issue Knowledge activity. Are you sure?");
}

// Cancels straight from the schedule, without going through the debate prep dialog that
// DebatePrepButtonClick opens.
void TmainForm::DebatePrepCancelButtonClick()
{
    if (ActivitySchedule())
        CancelActivity(TActivityKind::DebatePrep, "This will cancel a Debate Prep. activity. Are you sure?");
}

// Returns the raw name of the region CrusaderWorkRegion finds for the selected crusader, or an
// empty string without a crusader, game or region. Callers put it through RegionDisplayName for
// messages and trail::NamedRegion for calculations.
std::string TmainForm::CrusaderRegionName() const
{
    const TPoliticalUnit* region =
        state.selectedCrusader && session.game ? CrusaderWorkRegion(*session.game, *state.selectedCrusader) : nullptr;
    return region ? region->name : std::string();
}

// Uses the list dialog purely for display: its result is ignored, so picking a line changes
// nothing here.
void TmainForm::moneyIconButtonClick()
{
    TPlayer* player = CurrentPlayer();
    if (!player) return;
    ChooseFromList("New campaign expenses:", "", player->GetFundsChangesText(), false, this);
}
