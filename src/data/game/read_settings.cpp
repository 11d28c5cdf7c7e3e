/** @file scenario.xml: the scenario's settings, and the check of preference_voting.xml. */
#include <cstddef>
#include <optional>


#include "data/activities/economy.h"
#include "data/game/game_xml.h"
#include "data/entities/field_ranges.h"
#include "data/game/scenario_data.h"
#include "data/game/scenario_readers.h"
#include "helpers/messages.h"
#include "platform/errors.h"
#include "platform/files.h"

using namespace scenario_read;

namespace {

// An absent element counts as no instead of raising an error. After trimming, only lower-case
// "yes" is accepted.
bool YesWord(const TXmlNode* root, std::string_view name)
{
    const TXmlNode* element = root->FindChild(name);
    return element && Trimmed(XmlText(element)) == "yes";
}

/** How a settings attribute is read. */
enum class TSettingKind {
    Int,        ///< a whole number
    WholeReal,  ///< a whole number kept in a real field
    Real,       ///< a number with "." or ","
    Raw,        ///< the text as it stands
};

/** One attribute of a settings element and the setting it fills. */
struct TSettingAttribute {
    const char* name;
    TSettingKind kind;
    // Just one of the three member pointers is set, the one that fits the kind; the others stay
    // null. ReadAttributes follows the pointer for the kind without testing it, so build rows
    // through the functions below, which keep the two in step.
    int TGameSettings::*intMember = nullptr;
    double TGameSettings::*realMember = nullptr;
    std::string TGameSettings::*textMember = nullptr;

    static constexpr TSettingAttribute Int(const char* name, int TGameSettings::*member)
    {
        return {name, TSettingKind::Int, member};
    }
    // The text is read as a whole number and then widened: "250" is stored as 250.0. Use Real
    // instead for a figure that may have decimals.
    static constexpr TSettingAttribute WholeReal(const char* name, double TGameSettings::*member)
    {
        return {name, TSettingKind::WholeReal, nullptr, member};
    }
    static constexpr TSettingAttribute Real(const char* name, double TGameSettings::*member)
    {
        return {name, TSettingKind::Real, nullptr, member};
    }
    static constexpr TSettingAttribute Raw(const char* name, std::string TGameSettings::*member)
    {
        return {name, TSettingKind::Raw, nullptr, nullptr, member};
    }
};

using TS = TSettingAttribute;

/** Reads the element's attributes in the table's order into the settings. */
template <std::size_t N>
void ReadAttributes(TGameSettings& settings, const TXmlNode* element, const TPlace& place,
                    const TSettingAttribute (&table)[N])
{
    // The table's length is deduced from the array, so a new setting needs only a new row. The .*
    // operator applies to the settings object with the pointer held in the row: for the row "lock"
    // the value goes to settings.lockMargin.
    for (const auto& a : table) {
        switch (a.kind) {
        case TSettingKind::Int: settings.*a.intMember = StrictIntAttr(element, a.name, place); break;
        case TSettingKind::WholeReal: settings.*a.realMember = StrictIntAttr(element, a.name, place); break;
        // The one kind that is given a range here; the whole-number kinds go through StrictIntAttr
        // without one.
        case TSettingKind::Real: settings.*a.realMember = RealAttr(element, a.name, place, FigureRange); break;
        case TSettingKind::Raw: settings.*a.textMember = Raw(element, a.name, place); break;
        }
    }
}

// Raw rows, so the words for a seat are kept as the file spells them.
constexpr TS SeatSettings[] = {
    TS::Raw("what_called", &TGameSettings::seatWord),
    TS::Raw("what_called_abbreviation", &TGameSettings::seatWordAbbreviation),
};

constexpr TS SeatFundsSettings[] = {
    TS::Real("transfer_increment", &TGameSettings::seatFundsTransferIncrement),
    TS::Real("max_can_transfer", &TGameSettings::seatFundsMaximumTransfer),
    TS::Real("chance_candidate_uses", &TGameSettings::chanceCandidateUsesSeatFunds),
    TS::Real("chance_increase_candidate_strength", &TGameSettings::chanceSeatFundsRaiseCandidateStrength),
};

// Margins are whole numbers, while the costs may have decimals. The poll element's day is not a
// row because it must first be parsed into a weekday.
constexpr TS PollSettings[] = {
    TS::Int("public_plus_minus", &TGameSettings::publicPollMargin),
    TS::Int("private_plus_minus", &TGameSettings::privatePollMargin),
    TS::Int("initial_seat_plus_minus", &TGameSettings::initialSeatMargin),
    TS::Real("cost_seat", &TGameSettings::pollCostPerSeat),
    TS::Real("cost_national", &TGameSettings::pollCostNational),
};

constexpr TS MarginSettings[] = {
    TS::Int("lock", &TGameSettings::lockMargin),
    TS::Int("edge", &TGameSettings::edgeMargin),
    TS::Int("tie", &TGameSettings::tieMargin),
};

// The cost is held in a real field but must be written as a whole number. The same attribute names
// return in the tables below without a clash, because each table is read from its own element.
constexpr TS TargetingSettings[] = {
    TS::Int("turns_to_create", &TGameSettings::targetingTurnsToCreate),
    TS::Int("cps_per_turn_to_create", &TGameSettings::targetingCommandPointsPerTurnToCreate),
    TS::WholeReal("cost_per_turn", &TGameSettings::targetingCostPerTurn),
};

constexpr TS OrganisationSettings[] = {
    TS::Int("cps_per_turn_to_create", &TGameSettings::organisationCommandPointsPerTurnToCreate),
    TS::WholeReal("cost_per_turn_to_create", &TGameSettings::organisationCostPerTurnToCreate),
    TS::WholeReal("cost_per_turn", &TGameSettings::organisationCostPerTurn),
};

constexpr TS GroundSettings[] = {
    TS::Int("turns_to_create", &TGameSettings::groundTurnsToCreate),
    TS::Int("cps_per_turn_to_create", &TGameSettings::groundCommandPointsPerTurnToCreate),
    TS::WholeReal("cost_per_turn", &TGameSettings::groundCostPerTurn),
};

// Unlike the costs of targeting, organisation and ground, the two costs here may have decimals.
constexpr TS AttributeSettings[] = {
    TS::Int("upgrade_time", &TGameSettings::upgradeTime),
    TS::Real("upgrade_cost_per_time", &TGameSettings::upgradeCostPerTime),
    TS::Int("upgrade_cps_per_time", &TGameSettings::upgradeCommandPointsPerTime),
    TS::Real("maintain_cost", &TGameSettings::maintainCost),
};

constexpr TS BarnstormSettings[] = {
    TS::Int("times_leader_without_penalty", &TGameSettings::leaderBarnstormsWithoutPenalty),
    TS::Int("times_vice_leader_without_penalty", &TGameSettings::viceLeaderBarnstormsWithoutPenalty),
    TS::Int("times_crusader_without_penalty", &TGameSettings::crusaderBarnstormsWithoutPenalty),
    TS::Real("cost_crusader", &TGameSettings::crusaderBarnstormCost),
};

// Mixes whole numbers and plain text; the kind of each row decides how it is read, so the rows may
// stand in any order.
constexpr TS CrusaderSettings[] = {
    TS::Int("turns_to_create", &TGameSettings::crusaderTurnsToCreate),
    TS::Int("cps_per_turn_to_create", &TGameSettings::crusaderCommandPointsPerTurnToCreate),
    TS::Raw("name", &TGameSettings::crusaderName),
    TS::Raw("name_abbrev", &TGameSettings::crusaderAbbreviation),
};

constexpr TS MomentumSettings[] = {
    TS::Int("chance_decay_per_day", &TGameSettings::momentumDecayChancePerDay),
    TS::Int("required_for_big_mo", &TGameSettings::momentumForBigMo),
    TS::Int("required_for_med_mo", &TGameSettings::momentumForMediumMo),
};

// The chance and the cost per turn may have decimals here, whereas the momentum table's daily
// chance must be whole.
constexpr TS SpySettings[] = {
    TS::Real("chance_caught_per_day", &TGameSettings::spyCaughtChancePerDay),
    TS::Int("increases_spinning_percentage", &TGameSettings::spySpinningIncrease),
    TS::Int("if_caught_relations_cost", &TGameSettings::spyRelationsCostWhenCaught),
    TS::Real("cost_per_turn", &TGameSettings::spyCostPerTurn),
};

}  // namespace

// Fills the settings, the economy and the starting date from scenario.xml, then checks the
// preference file. The order matters in three places: primariesOn is read before the coefficients
// and dates that depend on it, the folder before the preference file is sought in it, and both
// start dates before the current date. The scenario data and the economy object must already
// exist.
void TGameXml::ReadScenarioSettings()
{
    const TPlace at{"scenario.xml", ""};
    const TXmlNode* root = scenarioData->GetScenarioRoot();
    if (!root) at.Fail("", "the file holds no element");

    settings.scenarioName = Text(root, "name", at);
    // The folder the documents came from is the one we trust; the element the selection screen
    // writes is only needed when the documents were not read from a folder.
    if (!scenarioData->Folder().empty()) scenarioFolder = scenarioData->Folder();
    else if (const TXmlNode* path = root->FindChild("scenariopath")) scenarioFolder = NormalisePath(XmlText(path));
    // Gives the folder one closing slash, so "scenarios/x" becomes "scenarios/x/" and a folder
    // that has one is unchanged. An empty folder stays empty, since a lone slash would mean the
    // root of the file system.
    if (!scenarioFolder.empty() && scenarioFolder.back() != '/') scenarioFolder += '/';

    ReadAttributes(settings, Child(root, "seat_or_equivalent", at), at, SeatSettings);
    settings.electionName = Text(root, "name_of_election", at);
    // This switch and the next are yes-words that may be left out, unlike the numeric switches
    // further down, where any number but 0 means on.
    settings.preferences = YesWord(root, "preferences");
    settings.showSeatSwing = YesWord(root, "show_seat_swing_info");

    ReadAttributes(settings, Child(root, "seat_funds", at), at, SeatFundsSettings);
    settings.commandPointsPerCommandStrength = StrictIntText(root, "cp_per_command_strength", at);

    settings.regionalismOn = LenientInt(root, "regionalism_on", at) != 0;
    settings.economyOn = LenientInt(root, "economy_on", at) != 0;
    settings.spiesOn = LenientInt(root, "spies_on", at) != 0;
    settings.fogOfWarOn = LenientInt(root, "fogofwar_on", at) != 0;
    // Kept on the game itself and not in the settings. It decides below which coefficients and
    // start date are used, and later whether primaries and caucuses are read into the units, so it
    // must be set before those steps.
    primariesOn = LenientInt(root, "primaries_on", at) != 0;
    settings.dynamismOn = LenientInt(root, "dynamism_on", at) != 0;
    settings.computerDifficulty = LenientCode<TDifficulty>(root, "computer_difficulty", at);

    const TXmlNode* office = Child(root, "leader", at);
    const TPlace officeAt = at.Sub("leader");
    settings.politicalNames.position = Text(office, "position", officeAt);
    settings.politicalNames.institution = Text(office, "institution", officeAt);
    settings.politicalNames.appointedBy = Text(office, "appointed_by", officeAt);
    // No element of scenario.xml fills this name, so it is emptied to leave no earlier value
    // behind.
    settings.politicalNames.fourth.clear();
    settings.currencySymbol = Text(root, "currency_symbol", at);
    settings.baseCommandPoints = LenientInt(root, "base_cp", at);

    const TXmlNode* advertising = Child(root, "advertising", at);
    const TPlace adAt = at.Sub("advertising");
    settings.adsPerPlayer = LenientInt(advertising, "max_per_player", adAt);
    // Only lower-case "on", with or without spaces around it, switches this on; any other word
    // gives Off and no error.
    settings.pacStatus = Trimmed(Raw(Child(advertising, "pac", adAt), "status", adAt.Sub("pac"))) == "on" ? TPacStatus::On : TPacStatus::Off;
    settings.adBanDays = LenientInt(advertising, "ban_days_before_election", adAt);
    settings.bonusLocalizedRegion = LenientInt(advertising, "bonus_localized_region", adAt);
    settings.bonusLocalizedConstituency = LenientInt(advertising, "bonus_localized_constituency", adAt);
    settings.highlySuccessfulMultiple = LenientInt(advertising, "ads_strength_highly_successful_multiple", adAt);
    settings.highlySuccessfulInsightBonus = LenientInt(advertising, "ad_highly_successful_insight_bonus", adAt);

    settings.moneyCoefficient = LenientInt(root, "money_coefficient", at);
    settings.fundraisingCoefficient = LenientInt(root, "fundraising_coefficient", at);
    // With primaries on, both coefficients are read from the file. With them off, the intra-party
    // one is fixed at 1.0 whatever the file says, and the inter-party one is read if present and
    // is 1.0 otherwise.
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
    // Targets are added in the file's order, and an empty targets element adds none. Errors count
    // them from one, so the first child is reported as "target 1".
    for (int k = 0; k < targets->GetChildCount(); ++k) {
        const TXmlNode* element = targets->GetChild(k);
        const TPlace targetAt = economyAt.Sub("target " + std::to_string(k + 1));
        auto target = std::make_unique<TEconomyTarget>();
        target->value = StrictIntAttr(element, "economy_target", targetAt);
        // The weight has a range of its own, DrawWeightRange, while the value above is read
        // without one.
        target->weight = StrictIntAttr(element, "chance", targetAt, DrawWeightRange);
        target->speed = TEconomy::ParseSpeed(Trimmed(Raw(element, "speed", targetAt)));
        // The economy owns the target from here on; it is complete by then, so an attribute that
        // fails to read leaves no half-filled target in the list.
        economy->AddTarget(std::move(target));
    }

    SetDaysPerRound();
    // The game starts with the primaries when they are on and with the general election campaign
    // when they are off; the primaries element is not looked up in the second case.
    if (primariesOn) settings.startDate = Date(Child(root, "primaries", at), "start_date", at.Sub("primaries"));
    const TXmlNode* general = Child(root, "general_election", at);
    const TPlace generalAt = at.Sub("general_election");
    settings.generalElectionStart = Date(general, "start_date", generalAt);
    // Must follow the reading of generalElectionStart, which it copies.
    if (!primariesOn) settings.startDate = settings.generalElectionStart;
    settings.electionDay = Date(general, "end_date", generalAt);
    // Set only once startDate has its final value from one of the two branches above; moved
    // higher, the game could open on an unset day.
    currentDate = settings.startDate;

    const TXmlNode* poll = Child(root, "poll", at);
    // Read apart from the table because the day's text is converted to a weekday first.
    settings.pollWeekday = ParsePollWeekday(Raw(poll, "day", at));
    ReadAttributes(settings, poll, at, PollSettings);
    ReadAttributes(settings, Child(root, "poll_percent_difference", at), at, MarginSettings);
    ReadAttributes(settings, Child(root, "targeted", at), at, TargetingSettings);
    ReadAttributes(settings, Child(root, "organizational_strength", at), at, OrganisationSettings);
    ReadAttributes(settings, Child(root, "ground", at), at, GroundSettings);
    settings.gotvPercentagePerPoint = FreeReal(root, "gotv_percentage_per_point", at);
    ReadAttributes(settings, Child(root, "campaign_attributes", at), at, AttributeSettings);
    ReadAttributes(settings, Child(root, "barnstorm", at), at, BarnstormSettings);
    ReadAttributes(settings, Child(root, "crusader", at), at, CrusaderSettings);
    ReadAttributes(settings, Child(root, "momentum", at), at, MomentumSettings);

    settings.initialHeadline = Text(root, "initial_headline", at);
    settings.scandalExhaustChancePerDay = StrictIntText(root, "chance_scandal_exhausts_itself_per_day", at);

    ReadAttributes(settings, Child(root, "spy", at), at, SpySettings);

    // Looks in scenarioFolder, so it can only run after the folder has been settled above.
    ReadPreferenceVoting();
    reservedFlagOne = false;
}

// Reads the file's bytes once, checks them as XML and loads the voter flows from them. A missing
// file, or flows that ReadVoterFlows reports as unread, only brings a message and loading goes on;
// a file that is there but cannot be read, or a percentage that cannot be converted, stops the
// load with a scenario error.
void TGameXml::ReadPreferenceVoting()
{
    const std::optional<std::string> file = ResolveInFolder(scenarioFolder, "preference_voting.xml");
    // When the folder lookup finds nothing, the plain joined path is used, so the read below still
    // has a name to try and an error has one to show.
    const std::string path = file ? *file : PathJoin(scenarioFolder, "preference_voting.xml");
    TFileReadError readError = TFileReadError::None;
    const std::optional<std::string> bytes = ReadFileBytes(path, DefaultFileSizeLimit, &readError);
    // Only absence is tolerated. Another failure, such as a file over the size limit, must not
    // pass for a scenario without the file.
    if (!bytes && readError != TFileReadError::Missing)
        throw EScenarioError(path, "", "", FileReadErrorText(readError));
    // The bytes tinyxml2 is given meet the scenario reader's rules first (no entity declarations
    // among them), whichever of the two reads the file first.
    if (bytes) TXmlDom::Check(path, *bytes);
    // The flows are read once here instead of at every count.
    bool read = false;
    try {
        // With no bytes the flows are not attempted and read stays false, which leads to the
        // message at the end.
        read = bytes && ReadVoterFlows(*bytes);
    } catch (const EConvertError& error) {
        // Rethrown as a scenario error so that the player is told the file and the field, not just
        // the text that failed to convert.
        throw EScenarioError("preference_voting.xml", "", "percentage", error.what());
    }
    if (!read) ShowMessageForm("Error reading preference_voting.xml", "Error");
}
