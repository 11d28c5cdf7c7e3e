/** @file The crusaders orders of a human player. */
#include "engine/crusader_work.h"

#include <algorithm>

#include "data/activities/crusader.h"
#include "data/activities/hq.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/relations.h"
#include "data/game/game_xml.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "platform/string_list.h"

namespace {

// Carries out a player's orders for creating, stopping and switching crusaders, and answers what
// the crusaders screen shows about them. A creation is paid from two purses: PIPs held in the
// leader's relations and CPs held by the headquarters. Starting checks the PIPs, starts the
// creation and then checks the CPs, so a shortage at the last step has to undo the start. Stopping
// uses the same CP setting, so the refund matches the charge.
int PlayerPips(TPlayer& player)
{
    TLeader* leader = player.candidate.get();
    if (!leader || !leader->relations) return 0;
    // A leader without an entry in its own list holds no PIPs.
    return std::max(leader->relations->GetPIPs(leader), 0);
}

// An id the map does not know is shown as it is, so a bonus line never loses its region.
std::string UnitDisplayName(const TGameXml& game, const std::string& id)
{
    const TPoliticalUnit* unit = game.root ? game.root->FindUnit(id) : nullptr;
    return unit ? ::UnitDisplayName(*unit) : id;
}

}  // namespace

std::string CrusaderLastName(const TCrusader& crusader)
{
    // Takes what follows the last space, so a name of three words gives the third, and a name
    // without a space is returned whole.
    const std::size_t space = crusader.name.find_last_of(' ');
    return space == std::string::npos ? crusader.name : crusader.name.substr(space + 1);
}

std::vector<TCrusaderLine> CrusaderCreationLines(const TGameXml& game, TPlayer& player)
{
    std::vector<TCrusaderLine> lines;
    TStringList available;
    game.ListPlayerCrusaders(&player, available);
    for (int k = 0; k < available.Count(); ++k) {
        auto* crusader = static_cast<TCrusader*>(available.Objects(k));
        // Here -1 stands for unlimited points and must not be printed as a number.
        const std::string points = crusader->daysLeft == -1 ? std::string("unl.") : IntToStr(crusader->daysLeft);
        lines.push_back({crusader->name + "   (" + IntToStr(crusader->barnstormingPower) + "/" +
                             IntToStr(crusader->fundraisingPower) + "/" + IntToStr(crusader->spinPower) + ")" +
                             "   PIPs : " + IntToStr(crusader->politicalPointsCost) +
                             "   Turns To Make : " + IntToStr(crusader->turnsToMake) + "   " +
                             game.settings.crusaderName + " Points : " + points,
                         crusader});
        // Bonus lines carry the same crusader pointer, so choosing one selects the crusader it
        // belongs to.
        for (const TCrusaderUnitBonus& line : crusader->GetUnitBonuses())
            lines.push_back({"  " + UnitDisplayName(game, line.unitName) + " Barnstorming " +
                                 SignedNumberText(line.bonus),
                             crusader});
    }
    return lines;
}

TWorkResult<TCrusaderCreation> StartCreatingCrusader(TGameXml& game, TPlayer& player, TCrusader& crusader)
{
    using Creation = TWorkResult<TCrusaderCreation>;
    // A cost equal to the PIPs held is accepted: 3 against 3 leaves 0. The start runs only after
    // that test, and its own refusal is reported with the same message.
    if (PlayerPips(player) - crusader.politicalPointsCost < 0 || !game.StartCrusaderCreation(&player, crusader.id))
        return Creation(TCrusaderCreation::TooFewPips,
                        "Insufficient Political Influence Points to create " + CrusaderLastName(crusader));
    const int cps = game.settings.crusaderCommandPointsPerTurnToCreate;
    // A cost of zero needs no headquarters, so both the test and the spending are skipped.
    if (cps > 0 && (!player.headquarters || player.headquarters->GetAffordableCPs(cps, false) == 0)) {
        game.StopCrusader(&player, crusader.id);
        return Creation(TCrusaderCreation::NotEnoughCps, "Not enough CPs!");
    }
    if (cps > 0) player.headquarters->SpendCPs(cps);
    return Creation(TCrusaderCreation::Started);
}

void StopCreatingCrusader(TGameXml& game, TPlayer& player)
{
    TCrusader* crusader = game.GetCrusaderInCreation(&player);
    // Leaving here keeps the refund below from giving CPs for a creation that never ran.
    if (!crusader) return;
    game.StopCrusader(&player, crusader->id);
    if (player.headquarters && game.settings.crusaderCommandPointsPerTurnToCreate > 0)
        player.headquarters->RefundCPs(game.settings.crusaderCommandPointsPerTurnToCreate);
}

void ToggleCrusaderAutomatic(TCrusader& crusader) { crusader.automatic = !crusader.automatic; }

TPoliticalUnit* CrusaderWorkRegion(const TGameXml& game, const TCrusader& crusader)
{
    if (crusader.workUnit.empty()) return crusader.homeUnit;
    return game.root ? game.root->FindUnit(crusader.workUnit) : nullptr;
}

TPoliticalUnit* CrusaderShownRegion(const TGameXml& game, const TCrusader& crusader)
{
    TPoliticalUnit* region = CrusaderWorkRegion(game, crusader);
    return region ? region : crusader.homeUnit;
}

// A spin power of 3 adds 15 points.
int CrusaderSpinBonus(const TCrusader& crusader) { return 5 * crusader.spinPower; }
