/** @file The spin screen's orders. */
#include "engine/spin_work.h"

#include "data/activities/crusader.h"
#include "data/activities/hq.h"
#include "data/activities/news.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/relations.h"
#include "data/game/game_xml.h"
#include "helpers/int_array.h"

int SpinPointsOnBox(const TPlayer& player, const TNewsBox& box)
{
    // Counts only this player's points, not those of others on the same stories. SpinStory holds
    // this sum against the cap during primaries.
    int sum = 0;
    for (int k = 0; k < box.Count(); ++k) sum += player.GetStorySpinPoints(box.GetStory(k));
    return sum;
}

void MarkSpinCells(TPlayer& player, const TNewsBox& box, int rows)
{
    if (!player.spinScreenCells) return;
    // Stops at the shorter of the two, so neither a short box nor a short grid is overrun.
    for (int r = 0; r < rows && r < box.Count(); ++r) {
        const TNewsStory* story = box.GetStory(r);
        // Rows the player has already put points on keep the cell value they have.
        if (player.GetStorySpinPoints(story) != 0) continue;
        // The cell becomes 0 only for the player's own story with negative spin. An own story at
        // -2 gives 0; one at 0 or above, or another player's story, gives 1.
        player.spinScreenCells->setValue(r, story->player == &player && story->spin < 0 ? 0 : 1);
    }
}

TWorkResult<TSpinOrder> SpinStory(TGameXml& game, TPlayer& player, const TNewsBox& box, TNewsStory& story,
                                  TCrusader* crusader)
{
    using Order = TWorkResult<TSpinOrder>;
    // A crusader's spin costs no CPs and skips every test below. Assigning a new story replaces
    // the one it was spinning.
    if (crusader) {
        crusader->activity = TCrusaderActivity::Spinning;
        crusader->spunStory = story.id;
        return Order(TSpinOrder::CrusaderSpins);
    }
    HQ* hq = player.headquarters.get();
    // The cap applies only while primaries are on. With 5 CPs per turn, 4 points on the box still
    // allow one more and 5 do not.
    if (game.primariesOn && hq &&
        SpinPointsOnBox(player, box) >= hq->GetCPsPerTurn(std::nullopt, game.settings.commandPointsPerCommandStrength))
        return Order(TSpinOrder::CapReached,
                     "You have reached the maximum number of CPs you can use to spin per turn!");
    if (!hq || hq->GetAffordableCPs(1, false) == 0 || !story.spinnable)
        return Order(TSpinOrder::NotEnoughCPs, "Not enough CPs!");
    // Must come before the next line, which dereferences the story's player.
    if (!story.player) return Order(TSpinOrder::NoPlayer);
    const TLeader* other = story.player->candidate.get();
    const TRelations* relations = player.candidate ? player.candidate->relations.get() : nullptr;
    if (relations && other && relations->HasPactWith(other))
        return Order(TSpinOrder::Pact, "You are in a Non-Aggression Pact with " + other->firstname + " " +
                                           other->lastname + ". Please select a different story to spin.");
    if (game.GetSpinPower(&player, &story) >= 100)
        return Order(TSpinOrder::FullPower, "Already at 100% chance of success!");
    // One CP buys one point, and TakeBackSpin reverses the same pair. Both follow the last
    // refusal, so a refused order costs nothing.
    hq->SpendCPs(1);
    player.AddStorySpinPoints(&story, 1);
    return Order(TSpinOrder::Spun);
}

void TakeBackSpin(TPlayer& player, TNewsStory& story, TCrusader* crusader)
{
    if (crusader) {
        // A crusader busy with another story is left alone. Its own CPs-free spin ends here
        // without a refund.
        if (crusader->spunStory == story.id) {
            crusader->activity = TCrusaderActivity::Resting;
            crusader->spunStory.clear();
        }
        return;
    }
    // Requiring a point above 0 keeps the count from going negative and prevents refunds for spin
    // that was never bought.
    if (player.GetStorySpinPoints(&story) <= 0 || !story.spinnable || !player.headquarters) return;
    player.headquarters->RefundCPs(1);
    player.AddStorySpinPoints(&story, -1);
}
