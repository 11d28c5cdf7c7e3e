/** @file National momentum, and the news it makes once a campaign surges or collapses. */
#include <string>

#include "data/activities/news.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "engine/campaign_values.h"

double TGameXml::GetNationalSupport(TPlayer* player) const
{
    if (!player || !player->candidate || !root) return 0.0;
    const double population = root->description->population;
    // A country without population has no national figure to weigh by.
    if (population <= 0.0) return 0.0;
    double sum = 0.0;
    for (int k = 0; k < root->GetLeafUnitCount(); ++k) {
        const TPoliticalUnit* leaf = root->GetLeafUnit(k);
        sum += leaf->issues->GetLocalMomentum(player->candidate.get()) * leaf->description->population;
    }
    return sum / population;
}

namespace {

constexpr int Untagged = -1;

/** One kind of momentum news: when it is due, its story and, for the big ones, the lines to every player. */
struct TMomentumStory {
    TMomentumNews news;
    int turns;
    int spin;
    const char* headline;
    const char* ownLine;
    const char* othersLine;
};

void ReportMomentumNews(TGameXml& game, const TMomentumStory& kind, bool (*due)(double m, double big, double medium))
{
    for (const auto& player : game.players) {
        TLeader* leader = player->candidate.get();
        if (player->outOfRace || !leader) continue;
        const double m = game.GetNationalSupport(player.get());
        bool& reported = MomentumNewsReported(*player, kind.news);
        if (!due(m, game.momentumForBigMo, game.momentumForMediumMo) || reported) continue;
        reported = true;
        game.ScheduleInterview(player.get(), 0);
        if (game.currentNewsBox)
            game.currentNewsBox->AddStory(player.get(), game.FindIssue("leadership"), kind.turns, kind.spin,
                                          leader->lastname + kind.headline, TStoryKind::General);
        if (!kind.ownLine) continue;
        for (const auto& each : game.players)
            game.AddToDailySummary(each.get(), each == player ? kind.ownLine : leader->lastname + kind.othersLine, true,
                                   Untagged);
    }
}

}  // namespace

void TGameXml::ReportBigMomentum()
{
    ReportMomentumNews(*this,
                       {TMomentumNews::Big, 5, 1, " has the Big Mo'!", "We have the Big Mo' (Big Momentum)!",
                        " has achieved Big Mo' (Big Momentum)."},
                       [](double m, double big, double) { return m >= big; });
}

void TGameXml::ReportCollapse()
{
    ReportMomentumNews(
        *this,
        {TMomentumNews::Collapse, 5, -1, " campaign in collapse!",
         "Our campaign is in collapse (Big Negative Momentum)!", "'s campaign is in collapse (Big Negative Momentum)."},
        [](double m, double big, double) { return m <= -big; });
}

void TGameXml::ReportMomentum()
{
    ReportMomentumNews(*this, {TMomentumNews::Rising, 3, 1, " has momentum!", nullptr, nullptr},
                       [](double m, double big, double medium) { return m >= medium && !(m >= big); });
}

void TGameXml::ReportNegativeMomentum()
{
    ReportMomentumNews(*this, {TMomentumNews::Falling, 3, -1, " has negative momentum", nullptr, nullptr},
                       [](double m, double big, double medium) { return m <= -medium && !(m <= -big); });
}
