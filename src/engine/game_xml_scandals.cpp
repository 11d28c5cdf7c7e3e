/** @file Released scandals: national ones break at once, local ones fight it out region by region. */
#include <cmath>
#include <string>

#include "data/activities/news.h"
#include "data/activities/research.h"
#include "data/entities/election_event.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "engine/summary_tags.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"

namespace {


// Falls back to an empty name for a null player or one without a candidate, so the messages below
// need no checks of their own.
std::string LastName(const TPlayer* player)
{
    return player && player->candidate ? player->candidate->lastname : std::string();
}

std::string UnitName(const TPoliticalUnit* unit) { return unit ? unit->name : std::string(); }

/** Low 3, Medium 6, High 9; a damage level out of the scale counts as Medium. */
int ScandalStrength(int damage)
{
    if (damage == 0) return 3;
    if (damage == 2) return 9;
    return 6;
}

// Chance that a national scandal also costs its target issue strength: damage 0 gives 0, damage 2
// gives 80, and anything else gives 40, matching the Medium fallback of ScandalStrength.
int StickChance(int damage)
{
    if (damage == 0) return 0;
    if (damage == 2) return 80;
    return 40;
}

}  // namespace

// Spends the scandal projects whose use state is Used. One aimed at the root unit takes effect
// here in full, while one aimed at another unit is only queued in scandals, where
// ProcessLocalScandals picks it up.
void TGameXml::ProcessScandals()
{
    for (const auto& each : players) {
        TPlayer* player = each.get();
        TResearch* research = player->research.get();
        if (!research) continue;
        for (int k = 0; k < research->GetProjectCount(); ++k) {
            TBreakthrough* project = research->GetProject(k);
            // Null slots, other kinds of project and scandals not yet used stay in the box
            // untouched.
            if (!project || !project->IsScandal() || project->useState != TResearchUse::Used) continue;
            const int strength = ScandalStrength(project->damage);
            TPlayer* target = project->target;
            TIssue* issue = project->issue;
            TPoliticalUnit* unit = project->unit;
            // A scandal about nobody, or about nothing, has no story to tell; it is spent all the same.
            if (target && issue && unit == root.get()) {
                // The strength of 3, 6 or 9 serves twice: as the loss in relations between the two
                // players and as the strength of the news story below.
                ChangeRelations(-strength, player, target);
                AddToDailySummary(nullptr, "", false, TSummaryTag::More);
                AddToDailySummary(nullptr, "Scandal on " + LastName(target) + "!", false, TSummaryTag::Alert);
                TLeader* leader = target->candidate.get();
                // The roll comes first, so it is made even when there is no leader. An issue
                // strength of 1 or less is left alone, which keeps a scandal from pushing it below
                // that.
                if (RandomChance(StickChance(project->damage)) && leader && leader->GetIssueStrength(issue->id) > 1) {
                    leader->AddIssueStrength(issue->id, -1);
                    AddToDailySummary(nullptr,
                                      "Scandal on " + LastName(target) + " sticks! (-1 to " + issue->name + ".)", false,
                                      TSummaryTag::Alert);
                }
                AddToDailySummary(nullptr, "", false, TSummaryTag::More);
                if (currentNewsBox)
                    currentNewsBox->AddStory(target, issue, strength, -1, LastName(target) + " Scandal!!!",
                                             TStoryKind::Scandal);
                AiAdoptThemeIssue(issue);
                ReplenishPolicySpeeches(issue);
            } else if (target && issue && unit) {
                // No relations, issue strength or news story change at this point; a local scandal
                // reaches the news only if its power gets to 9.
                scandals.push_back(std::make_unique<TScandal>(issue, target, unit, strength));
                AddToDailySummary(nullptr, "", false, TSummaryTag::More);
                AddToDailySummary(nullptr,
                                  "Local scandal on " + LastName(target) + " in " + UnitName(unit) + "!" +
                                      " Can help spin scandal by viewing that district.",
                                  false, TSummaryTag::Alert);
            }
            // Handled either way: the project goes once.
            research->DeleteProject(k);
            // The next project has moved into slot k, so the index steps back to avoid skipping
            // it.
            --k;
        }
    }
}

// Runs one day of each queued scandal: apply its damage, take it national if it is strong enough,
// then let the players on the unit's ballot roll against each other to decide whether it grows or
// shrinks.
void TGameXml::ProcessLocalScandals()
{
    for (int k = 0; k < static_cast<int>(scandals.size()); ++k) {
        TScandal& scandal = *scandals[static_cast<std::size_t>(k)];
        TPlayer* target = scandal.target;
        // A scandal is dropped without a message once its target has left the race. Later code
        // relies on this check, because it uses target and unit without testing them.
        if (!target || target->outOfRace || !scandal.unit) {
            scandals.erase(scandals.begin() + k);
            --k;
            continue;
        }
        // The damage uses the power the scandal had before today's contest: at power 6 it applies
        // -6, and only then moves to 7 or 5.
        DoPowerActivity(scandal.unit, -scandal.power, scandal.issue, nullptr, target, 0.0);
        const std::string where = "Local scandal in " + UnitName(scandal.unit) + " on " + LastName(target);
        // The flag lets a scandal go national just once, even if its power drops and climbs back
        // to 9. As the test precedes the contest, a rise from 8 to 9 today makes news on the next
        // call.
        if (scandal.power >= 9 && !scandal.national) {
            scandal.national = true;
            if (currentNewsBox)
                currentNewsBox->AddStory(target, scandal.issue, 3, -1, LastName(target) + " Scandal!!!", TStoryKind::Scandal);
            AiAdoptThemeIssue(scandal.issue);
            ReplenishPolicySpeeches(scandal.issue);
            AddToDailySummary(nullptr, where + " causes national news story!", false, TSummaryTag::Alert);
        }
        // Starting at -1 lets even a roll of 0 take the lead. If nobody is on the unit's ballot,
        // winner stays null, which counts as a loss for the target and feeds the scandal.
        int best = -1;
        TPlayer* winner = nullptr;
        for (const auto& each : players) {
            TOnBallot* entry = GetOnBallot(each.get(), scandal.unit);
            if (!entry) continue;
            int range = entry->GetStrength();
            if (entry->spinScandal) {
                const double spin = each->candidate ? each->candidate->spin_strength : 0.0;
                // Spin help widens the range of the roll by the candidate's spin strength, with
                // fractions cut off: strength 7 with spin 2.5 gives 9.
                range = static_cast<int>(std::trunc(range + spin));
                // The help is spent on this one contest, whether or not the roll wins.
                entry->spinScandal = false;
            }
            const int roll = random(range);
            // The target wins ties wherever it stands in the player list; between two other
            // players the earlier one keeps the lead.
            if (roll > best || (roll == best && each.get() == target)) {
                best = roll;
                winner = each.get();
            }
        }
        if (winner != target) {
            scandal.power += 1;
            // Growth restarts the count, so only an unbroken run of declining days can reach the
            // limit of three.
            scandal.daysDeclining = 0;
            AddToDailySummary(nullptr, where + " increased to Power " + IntToStr(scandal.power) + ".", false,
                              TSummaryTag::More);
        } else {
            scandal.power -= 1;
            scandal.daysDeclining += 1;
            AddToDailySummary(nullptr, where + " decreased to Power " + IntToStr(scandal.power) + ".", false,
                              TSummaryTag::More);
        }
        // Three declines in a row end a scandal however strong it still is: from power 9 it goes
        // to 8, 7 and 6, and is then set to 0.
        if (scandal.daysDeclining == 3) scandal.power = 0;
        if (scandal.power <= 0) {
            AddToDailySummary(nullptr, where + " exhausted itself.", false, TSummaryTag::More);
            // The scandal reference dies with its entry, so nothing may use it after this. The
            // message above is built from where, which is a separate string.
            scandals.erase(scandals.begin() + k);
            --k;
        }
    }
}
