/** @file scenario.xml: the scenario's settings, and the check of preference_voting.xml. */
#include <optional>

#include <tinyxml2.h>

#include "data/game/game_xml.h"
#include "data/game/scenario_data.h"
#include "data/game/scenario_readers.h"
#include "helpers/messages.h"
#include "platform/errors.h"
#include "platform/files.h"

using namespace scenario_read;

namespace {

bool YesWord(const TXmlNode* root, std::string_view name)
{
    const TXmlNode* element = root->FindChild(name);
    return element && Trimmed(XmlText(element)) == "yes";
}

}  // namespace

void TGameXml::ReadScenarioSettings()
{
    const TPlace at{"scenario.xml", ""};
    const TXmlNode* root = scenarioData->GetScenarioRoot();
    if (!root) at.Fail("", "the file holds no element");

    scenarioName = Text(root, "name", at);
    // The folder the documents came from is the one we trust; the element the selection screen
    // writes is only needed when the documents were not read from a folder.
    if (!scenarioData->Folder().empty()) scenarioFolder = scenarioData->Folder();
    else if (const TXmlNode* path = root->FindChild("scenariopath")) scenarioFolder = NormalisePath(XmlText(path));
    if (!scenarioFolder.empty() && scenarioFolder.back() != '/') scenarioFolder += '/';

    const TXmlNode* seat = Child(root, "seat_or_equivalent", at);
    seatWord = Raw(seat, "what_called", at);
    seatWordAbbreviation = Raw(seat, "what_called_abbreviation", at);
    electionName = Text(root, "name_of_election", at);
    preferences = YesWord(root, "preferences");
    showSeatSwing = YesWord(root, "show_seat_swing_info");

    const TXmlNode* seatFunds = Child(root, "seat_funds", at);
    seatFundsTransferIncrement = RealAttr(seatFunds, "transfer_increment", at);
    seatFundsMaximumTransfer = RealAttr(seatFunds, "max_can_transfer", at);
    chanceCandidateUsesSeatFunds = RealAttr(seatFunds, "chance_candidate_uses", at);
    chanceSeatFundsRaiseCandidateStrength = RealAttr(seatFunds, "chance_increase_candidate_strength", at);
    commandPointsPerCommandStrength = StrictIntText(root, "cp_per_command_strength", at);

    regionalismOn = LenientInt(root, "regionalism_on", at) != 0;
    economyOn = LenientInt(root, "economy_on", at) != 0;
    spiesOn = LenientInt(root, "spies_on", at) != 0;
    fogOfWarOn = LenientInt(root, "fogofwar_on", at) != 0;
    primariesOn = LenientInt(root, "primaries_on", at) != 0;
    dynamismOn = LenientInt(root, "dynamism_on", at) != 0;
    computerDifficulty = LenientInt(root, "computer_difficulty", at);

    const TXmlNode* office = Child(root, "leader", at);
    const TPlace officeAt = at.Sub("leader");
    politicalNames.position = Text(office, "position", officeAt);
    politicalNames.institution = Text(office, "institution", officeAt);
    politicalNames.appointedBy = Text(office, "appointed_by", officeAt);
    politicalNames.fourth.clear();
    currencySymbol = Text(root, "currency_symbol", at);
    baseCommandPoints = LenientInt(root, "base_cp", at);

    const TXmlNode* advertising = Child(root, "advertising", at);
    const TPlace adAt = at.Sub("advertising");
    adsPerPlayer = LenientInt(advertising, "max_per_player", adAt);
    pacStatus = Trimmed(Raw(Child(advertising, "pac", adAt), "status", adAt.Sub("pac"))) == "on" ? 1 : 0;
    adBanDays = LenientInt(advertising, "ban_days_before_election", adAt);
    bonusLocalizedRegion = LenientInt(advertising, "bonus_localized_region", adAt);
    bonusLocalizedConstituency = LenientInt(advertising, "bonus_localized_constituency", adAt);
    highlySuccessfulMultiple = LenientInt(advertising, "ads_strength_highly_successful_multiple", adAt);
    highlySuccessfulInsightBonus = LenientInt(advertising, "ad_highly_successful_insight_bonus", adAt);

    moneyCoefficient = LenientInt(root, "money_coefficient", at);
    fundraisingCoefficient = LenientInt(root, "fundraising_coefficient", at);
    if (primariesOn) {
        intraPartyCoefficient = FreeReal(root, "intra_party_coefficient", at);
        interPartyCoefficient = FreeReal(root, "inter_party_coefficient", at);
    } else {
        intraPartyCoefficient = 1.0;
        const TXmlNode* inter = root->FindChild("inter_party_coefficient");
        interPartyCoefficient = inter ? FreeRealOf(inter, "inter_party_coefficient", at) : 1.0;
    }

    const TXmlNode* economyElement = Child(root, "economy", at);
    const TPlace economyAt = at.Sub("economy");
    economy->value = LenientInt(economyElement, "initial", economyAt);
    const TXmlNode* targets = Child(economyElement, "targets", economyAt);
    for (int k = 0; k < targets->GetChildCount(); ++k) {
        const TXmlNode* element = targets->GetChild(k);
        const TPlace targetAt = economyAt.Sub("target " + std::to_string(k + 1));
        auto target = std::make_unique<TEconomyTarget>();
        target->value = StrictIntAttr(element, "economy_target", targetAt);
        target->weight = StrictIntAttr(element, "chance", targetAt);
        target->speed = TEconomy::ParseSpeed(Trimmed(Raw(element, "speed", targetAt)));
        economy->AddTarget(std::move(target));
    }

    SetDaysPerRound();
    if (primariesOn) startDate = Date(Child(root, "primaries", at), "start_date", at.Sub("primaries"));
    const TXmlNode* general = Child(root, "general_election", at);
    const TPlace generalAt = at.Sub("general_election");
    generalElectionStart = Date(general, "start_date", generalAt);
    if (!primariesOn) startDate = generalElectionStart;
    electionDay = Date(general, "end_date", generalAt);
    currentDate = startDate;

    const TXmlNode* poll = Child(root, "poll", at);
    pollWeekday = ParsePollWeekday(Raw(poll, "day", at));
    publicPollMargin = StrictIntAttr(poll, "public_plus_minus", at);
    privatePollMargin = StrictIntAttr(poll, "private_plus_minus", at);
    initialSeatMargin = StrictIntAttr(poll, "initial_seat_plus_minus", at);
    pollCostPerSeat = RealAttr(poll, "cost_seat", at);
    pollCostNational = RealAttr(poll, "cost_national", at);

    const TXmlNode* margins = Child(root, "poll_percent_difference", at);
    lockMargin = StrictIntAttr(margins, "lock", at);
    edgeMargin = StrictIntAttr(margins, "edge", at);
    tieMargin = StrictIntAttr(margins, "tie", at);

    const TXmlNode* targeted = Child(root, "targeted", at);
    targetingTurnsToCreate = StrictIntAttr(targeted, "turns_to_create", at);
    targetingCommandPointsPerTurnToCreate = StrictIntAttr(targeted, "cps_per_turn_to_create", at);
    targetingCostPerTurn = StrictIntAttr(targeted, "cost_per_turn", at);

    const TXmlNode* organisation = Child(root, "organizational_strength", at);
    organisationCommandPointsPerTurnToCreate = StrictIntAttr(organisation, "cps_per_turn_to_create", at);
    organisationCostPerTurnToCreate = StrictIntAttr(organisation, "cost_per_turn_to_create", at);
    organisationCostPerTurn = StrictIntAttr(organisation, "cost_per_turn", at);

    const TXmlNode* ground = Child(root, "ground", at);
    groundTurnsToCreate = StrictIntAttr(ground, "turns_to_create", at);
    groundCommandPointsPerTurnToCreate = StrictIntAttr(ground, "cps_per_turn_to_create", at);
    groundCostPerTurn = StrictIntAttr(ground, "cost_per_turn", at);
    gotvPercentagePerPoint = FreeReal(root, "gotv_percentage_per_point", at);

    const TXmlNode* attributes = Child(root, "campaign_attributes", at);
    upgradeTime = StrictIntAttr(attributes, "upgrade_time", at);
    upgradeCostPerTime = RealAttr(attributes, "upgrade_cost_per_time", at);
    upgradeCommandPointsPerTime = StrictIntAttr(attributes, "upgrade_cps_per_time", at);
    maintainCost = RealAttr(attributes, "maintain_cost", at);

    const TXmlNode* barnstorm = Child(root, "barnstorm", at);
    leaderBarnstormsWithoutPenalty = StrictIntAttr(barnstorm, "times_leader_without_penalty", at);
    viceLeaderBarnstormsWithoutPenalty = StrictIntAttr(barnstorm, "times_vice_leader_without_penalty", at);
    crusaderBarnstormsWithoutPenalty = StrictIntAttr(barnstorm, "times_crusader_without_penalty", at);
    crusaderBarnstormCost = RealAttr(barnstorm, "cost_crusader", at);

    const TXmlNode* crusader = Child(root, "crusader", at);
    crusaderTurnsToCreate = StrictIntAttr(crusader, "turns_to_create", at);
    crusaderCommandPointsPerTurnToCreate = StrictIntAttr(crusader, "cps_per_turn_to_create", at);
    crusaderName = Raw(crusader, "name", at);
    crusaderAbbreviation = Raw(crusader, "name_abbrev", at);

    const TXmlNode* momentum = Child(root, "momentum", at);
    momentumDecayChancePerDay = StrictIntAttr(momentum, "chance_decay_per_day", at);
    momentumForBigMo = StrictIntAttr(momentum, "required_for_big_mo", at);
    momentumForMediumMo = StrictIntAttr(momentum, "required_for_med_mo", at);

    initialHeadline = Text(root, "initial_headline", at);
    scandalExhaustChancePerDay = StrictIntText(root, "chance_scandal_exhausts_itself_per_day", at);

    const TXmlNode* spy = Child(root, "spy", at);
    spyCaughtChancePerDay = RealAttr(spy, "chance_caught_per_day", at);
    spySpinningIncrease = StrictIntAttr(spy, "increases_spinning_percentage", at);
    spyRelationsCostWhenCaught = StrictIntAttr(spy, "if_caught_relations_cost", at);
    spyCostPerTurn = RealAttr(spy, "cost_per_turn", at);

    ReadPreferenceVoting();
    reservedFlagOne = false;
}

void TGameXml::ReadPreferenceVoting()
{
    preferenceVotingDocument.reset();
    preferenceVotingDocument = std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
    const std::optional<std::string> file = ResolveInFolder(scenarioFolder, "preference_voting.xml");
    const std::string path = file ? *file : PathJoin(scenarioFolder, "preference_voting.xml");
    if (preferenceVotingDocument->LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
        ShowMessageForm("Error reading preference_voting.xml", "Error");
        return;
    }
    // The flows are read once here instead of at every count.
    const std::optional<std::string> bytes = ReadFileBytes(path);
    try {
        if (bytes) ReadVoterFlows(*bytes);
    } catch (const EConvertError& error) {
        throw EScenarioError("preference_voting.xml", "", "percentage", error.what());
    }
}
