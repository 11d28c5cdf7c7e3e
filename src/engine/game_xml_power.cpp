/** @file The power activity: how ground operations, funds, ads, scandals and news push a candidate's standing. */
#include <cstdlib>

#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "helpers/number_helpers.h"

double TGameXml::DoPowerActivity(TPoliticalUnit* region, int power, TIssue* issue, TPlayer* payer, TPlayer* target,
                                 double cost, int /*unused*/)
{
    if (!issue) issue = GetIssue(random(GetIssueCount()));
    if (payer && payer->candidate) payer->candidate->ChangeFunds(-cost, "miscellaneous");
    TPlayer* subject = target ? target : payer;
    int sign = subject == payer ? 1 : -1;
    if (!payer) {
        sign = power < 1 ? -1 : 1;
        power = std::abs(power);
    }
    if (payer && payer->controller == TController::Human) {
        if (settings.computerDifficulty == TDifficulty::Hard && power != 1) --power;
        if (settings.computerDifficulty == TDifficulty::Easy) ++power;
    }
    TIssue* entry = region && issue ? region->issues->FindIssue(issue->id) : nullptr;
    PushIssueMomentum(entry, subject ? subject->candidate.get() : nullptr, power, sign);
    return 0.0;
}

void TGameXml::PushIssueMomentum(TIssue* entry, TLeader* leader, int power, int sign)
{
    // The first roll is made whatever the power, and with or without an entry to move.
    do {
        if (RandomChance(power * 10.0) && entry && leader) {
            entry->AddLeaderMomentum(leader, sign);
            AddIssueLevelProgress(entry, sign);
        }
        power -= 10;
    } while (power > 0);
}
