/** @file Spinning the day's news stories: command points, crusaders and spies, settled once a day. */
#include <cmath>
#include <string>

#include "data/activities/crusader.h"
#include "data/activities/news.h"
#include "data/activities/spies.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/game/game_xml.h"
#include "engine/summary_tags.h"
#include "engine/crusader_work.h"
#include "helpers/number_helpers.h"

namespace {

std::string LastName(const TPlayer& player) { return player.candidate ? player.candidate->lastname : std::string(); }

// Shared by direct spins and spy spins, so both are reported in the same words.
std::string SpunText(const TPlayer& player, const TNewsStory& story)
{
    return LastName(player) + " successfully spun story \"" + story.headline + "\"";
}

/**
 * A successful spin moves the story: its own player pushes it up, a rival pushes it down. Rivals
 * beyond the day's limit get through only now and then. False when the rival spin did not land.
 */
bool ApplySpin(TNewsStory& story, const TPlayer* player, int& rivalSpins, int rivalLimit)
{
    if (story.player == player) {
        // Judged by the spin before it changes. A player cuts short its own scandal or badly
        // running story and prolongs a good one: a story at -1 with 3 turns left goes to 0 with 2.
        const int direction = story.spin < 0 || story.kind == TStoryKind::Scandal ? -1 : 1;
        story.spin += 1;
        story.turnsLeft += direction;
        return true;
    }
    // The reverse for a rival: a story running well loses a turn, while one at 0 or below gains
    // one. From 2 with 3 turns left it goes to 1 with 2.
    const int direction = story.spin > 0 ? -1 : 1;
    // The chance is drawn only once the limit is reached. A refused spin leaves the story and the
    // count as they were.
    if (rivalSpins >= rivalLimit && !RandomChance(20.0)) return false;
    ++rivalSpins;
    story.spin -= 1;
    story.turnsLeft += direction;
    return true;
}

// The story is matched by id, and a crusader doing anything but spinning does not count even if an
// id is still stored.
bool SpinsStory(const TCrusader& crusader, const TNewsStory& story)
{
    return crusader.activity == TCrusaderActivity::Spinning && crusader.spunStory == story.id;
}

}  // namespace

int TGameXml::CountCrusadersSpinningStory(TPlayer* player, TNewsStory* story)
{
    if (!story) return 0;
    int n = 0;
    for (int k = 0; k < GetPlayerCrusaderCount(player); ++k)
        if (SpinsStory(*GetPlayerCrusader(player, k), *story)) ++n;
    return n;
}

// Success chance in percent, capped at 100, from the player's points, the crusaders on the story
// and, for a rival of the story's player, its spies there.
int TGameXml::GetSpinPower(TPlayer* player, TNewsStory* story)
{
    if (!player || !story) return 0;
    const int spiesTerm =
        story->player && player != story->player && player->spies ? player->spies->CountAt(story->player) : 0;
    int points = player->GetStorySpinPoints(story);
    if (points > 0) {
        const double strength = player->candidate ? player->candidate->spin_strength : 0.0;
        // A spin strength of 3 is neutral; above it points gain, below it they lose. Two points
        // with strength 4.5 make 3.5, cut to 3 and worth 75, while with strength 1 nothing is
        // left.
        points = static_cast<int>(std::trunc(points + strength - 3.0));
    }
    int power = points > 0 ? 25 * points : 0;
    for (int k = 0; k < GetPlayerCrusaderCount(player); ++k) {
        const TCrusader* crusader = GetPlayerCrusader(player, k);
        if (SpinsStory(*crusader, *story)) power += CrusaderSpinBonus(*crusader);
    }
    power += settings.spySpinningIncrease * spiesTerm;
    return power > 100 ? 100 : power;
}

// The fallback for a player who put neither points nor crusaders on the story. Each infiltrated
// spy at the story's player rolls separately, so several can succeed on one story.
void TGameXml::DoSpySpin(TNewsStory* story, TPlayer* player, int& rivalSpins)
{
    SpiesBox* spies = player ? player->spies.get() : nullptr;
    if (!story || !spies || !story->player) return;
    bool eligible = false;
    bool succeeded = false;
    for (int k = 0; k < spies->GetSpyCount(); ++k) {
        const TSpy* spy = spies->GetSpy(k);
        if (!spy || spy->target != story->player || !spy->infiltrated) continue;
        eligible = true;
        if (!RandomChance(settings.spySpinningIncrease)) continue;
        succeeded = true;
        AddToDailySummary(player, "Our spy has helped us successfully spin!", true, TSummaryTag::More);
        // The count of rival spins is shared with the direct ones on this story, so an earlier
        // direct spin by a rival already uses up one of the two.
        ApplySpin(*story, player, rivalSpins, 2);
        AddToDailySummary(nullptr, SpunText(*player, *story), false, TSummaryTag::More);
    }
    // A player with no infiltrated spy there hears nothing; this message is for attempts that all
    // failed.
    if (eligible && !succeeded)
        AddToDailySummary(player,
                          std::string("Our ") + (spies->GetSpyCount() == 1 ? "spy's" : "spies'") +
                              " spin attempts for story \"" + story->headline + "\" were unsuccessful.",
                          true, TSummaryTag::More);
}

// Settles all stories in the box for the day. Points and crusader assignments on a spinnable story
// are used up whatever the outcome, and the box ages once at the end.
void TGameXml::ProcessSpinning()
{
    TNewsBox* box = currentNewsBox;
    if (!box) return;
    for (int s = 0; s < box->Count(); ++s) {
        TNewsStory* story = box->GetStory(s);
        if (story->spinnable) {
            // Counted per story across all players, so rivals earlier in the player list use up
            // the limit first.
            int rivalSpins = 0;
            for (const auto& each : players) {
                TPlayer* player = each.get();
                if (player->outOfRace) continue;
                const int points = player->GetStorySpinPoints(story);
                if (points > 0 || CountCrusadersSpinningStory(player, story) > 0) {
                    // Has to be read before the crusaders are released and the points cleared,
                    // because both feed into it.
                    const int power = GetSpinPower(player, story);
                    // Spinning against someone can sour relations whether or not the spin works: 3
                    // points give a 60% chance, while crusaders alone give none.
                    if (story->player && story->player != player && RandomChance(points * 20.0))
                        ChangeRelations(-1, story->player, player);
                    const bool success = RandomChance(power);
                    if (success) ApplySpin(*story, player, rivalSpins, 1);
                    // A crusader's spinning assignment lasts one day, whatever came of it.
                    for (int k = 0; k < GetPlayerCrusaderCount(player); ++k) {
                        TCrusader* crusader = GetPlayerCrusader(player, k);
                        if (!SpinsStory(*crusader, *story)) continue;
                        crusader->activity = TCrusaderActivity::Resting;
                        crusader->spunStory.clear();
                        crusader->daysLeft -= 1;
                    }
                    if (success) AddToDailySummary(player, SpunText(*player, *story), true, TSummaryTag::More);
                } else {
                    DoSpySpin(story, player, rivalSpins);
                }
                player->SetStorySpinPoints(story, 0);
            }
        }
        box->ClampSpin(s);
        // An ordinary story can be spun only on its first pass through here. A scandal stays open
        // from day to day until the exhaustion roll closes it.
        if (story->kind != TStoryKind::Scandal) {
            story->spinnable = false;
        } else if (story->spinnable && RandomChance(settings.scandalExhaustChancePerDay)) {
            story->spinnable = false;
            if (story->player)
                AddToDailySummary(nullptr,
                                  "The " + LastName(*story->player) +
                                      " scandal has exhausted itself - no more spinning on this story.",
                                  false, TSummaryTag::Alert);
        }
    }
    // Comes after the loop so that today's changes to the turns left are in place before the
    // stories age.
    box->AgeStories();
}
