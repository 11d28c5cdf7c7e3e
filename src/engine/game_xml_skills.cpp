/** @file Issue familiarity and debating skill, which fade without practice. */
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/game/game_xml.h"
#include "engine/summary_tags.h"
#include "platform/conversions.h"

namespace {

/** A day's decay of a practised skill, with its warnings. */
void DecaySkill(TGameXml& game, TPlayer& player, int& level, int& progress, const char* decreased, const char* reminder)
{
    // Level and progress are references into the leader, so the changes here are already in place
    // when the caller tests for a rise.
    --progress;
    if (progress < 0) {
        --level;
        // A lost level leaves the player ten points short of regaining it, so the drop is not
        // undone by the caller's test on the same day.
        progress = SkillProgressNeeded(level) - 10;
        if (level >= 1) {
            game.AddToDailySummary(&player, decreased, true, TSummaryTag::Alert);
        } else {
            // Level 1 is the floor, reached silently.
            level = 1;
            // A player resting at level 1 with no progress passes through here day after day
            // without any message.
            progress = 0;
        }
        return;
    }
    // The reminder repeats daily while progress is between 0 and 4, the last days before a level
    // is lost.
    if (progress < 5) game.AddToDailySummary(&player, reminder, true, TSummaryTag::Alert);
}

// Expects the level after the rise: 4 gives " (3 to 4)".
std::string Rise(int level) { return " (" + IntToStr(level - 1) + " to " + IntToStr(level) + ")"; }

}  // namespace

// Applies the day's decay, then turns enough progress into one new level at most, and finally
// copies the level to the platform.
void TGameXml::DriftIssueFamiliarity()
{
    for (const auto& player : players) {
        TLeader* leader = player->candidate.get();
        if (player->outOfRace || !leader) continue;
        int& level = leader->issue_familiarity;
        int& progress = leader->issueFamiliarityProgress;
        DecaySkill(*this, *player, level, progress, "Your Issue Familiarity has decreased.",
                   "You are becoming out of touch with the issues. You should do Issue Knowledge soon.");
        // Progress beyond what was needed is lost, as the new level starts at 10.
        if (progress >= SkillProgressNeeded(level)) {
            ++level;
            progress = 10;
            if (level <= 7) {
                AddToDailySummary(player.get(), "Your Issue Familiarity has increased!" + Rise(level), true,
                                  TSummaryTag::Achievement);
            } else {
                // Level 7 is the top: a rise to 8 is taken back without a message and progress is
                // set to 160.
                level = 7;
                progress = 160;
            }
        }
        // The platform's entry follows the level, and is never judged a plank change.
        TIssue* plank = leader->FindPlatformIssue("issue_familiarity");
        if (plank && plank->position != level) {
            plank->position = level;
            plank->startingPosition = level;
        }
    }
}

// Works like DriftIssueFamiliarity, but tops out at level 5 and has no platform entry to update.
void TGameXml::DriftDebatingSkill()
{
    for (const auto& player : players) {
        TLeader* leader = player->candidate.get();
        if (player->outOfRace || !leader) continue;
        int& level = leader->debating;
        int& progress = leader->debatingProgress;
        DecaySkill(*this, *player, level, progress, "Your Debating Skill has decreased.",
                   "You are losing your debating skill. You should do Debating Skill soon.");
        if (progress < SkillProgressNeeded(level)) continue;
        if (level >= 5) {
            // At the top level, surplus progress is cut back to the amount needed, so it cannot be
            // stored up against later decay.
            progress = SkillProgressNeeded(level);
            continue;
        }
        ++level;
        progress = 10;
        AddToDailySummary(player.get(), "Your Debating Skill has increased!" + Rise(level), true,
                          TSummaryTag::Achievement);
    }
}

// Meant to run once a day, since each call takes another point of progress from both skills.
void TGameXml::DriftLeaderSkills()
{
    DriftIssueFamiliarity();
    DriftDebatingSkill();
}
