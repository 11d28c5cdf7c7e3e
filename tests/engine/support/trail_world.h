/** @file The test world made ready for the campaign trail's tests. */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/entities/activities_schedule.h"
#include "data/entities/poll_data.h"
#include "data/entities/theme.h"
#include "support/test_world.h"

/** The test world with Ann ready for the trail: a news box, a poll, momentum entries and one theme. */
class TTrailWorld {
public:
    TTrailWorld()
    {
        world.GiveSchedules();
        world.OpenNewsBox();
        game().InitRegionalMomentum(world.root);
        // A poll without figures: every share is 0, so the amounts below follow from the candidate alone.
        game().pollHistory.push_back(std::make_unique<TPollData>(&game(), nullptr));
        game().settings.leaderBarnstormsWithoutPenalty = 3;
        game().settings.viceLeaderBarnstormsWithoutPenalty = 3;
        game().settings.moneyCoefficient = 1000.0;
        game().settings.fundraisingCoefficient = 1.0;
        for (TLeader* leader : {ann(), world.bob}) {
            leader->charisma = 3;
            leader->leadership = 3;
            leader->experience = 3;
        }
        // Ann campaigns on taxes for herself; her other two theme slots are empty.
        player()->themes->SetTheme(world.taxes, 0);
        player()->themes->SetSlotWho(player(), 0);
    }

    TGameXml& game() { return world.game; }
    TLeader* ann() { return world.ann; }
    TPlayer* player() { return world.ann->player; }
    template <typename Campaigner>
    ActivityStruct* Schedule(Campaigner* campaigner, bool ActivityStruct::*flag, const std::string& region = "")
    {
        ActivityStruct* record = campaigner->schedule->AddActivity();
        record->*flag = true;
        record->politicalUnit = region;
        return record;
    }
    std::vector<std::string> Summary() { return TTestWorld::SummaryLines(player()); }

    TTestWorld world;
};
