/** @file The game's saved lines: every part of the game in its fixed order, and the rebuilding after reading. */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string_view>
#include <system_error>

#include "data/activities/activity_links.h"
#include "data/activities/ad_box.h"
#include "data/activities/ad_types.h"
#include "data/activities/crusader.h"
#include "data/activities/debate.h"
#include "data/activities/economy.h"
#include "data/activities/endorser_offers.h"
#include "data/activities/endorsers.h"
#include "data/activities/interviewer.h"
#include "data/activities/news.h"
#include "data/activities/research.h"
#include "data/activities/scenario_events.h"
#include "data/activities/spies.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/election_event.h"
#include "data/entities/field_ranges.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/party_name_index.h"
#include "data/entities/player.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/relations.h"
#include "data/entities/seats.h"
#include "data/entities/theme.h"
#include "data/entities/unit_name_index.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_settings.h"
#include "data/game/game_xml.h"
#include "data/game/scenario_list.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "helpers/user_folders.h"
#include "platform/files.h"
#include "platform/string_list.h"

namespace {

// Stands before a vice-leader's schedule in the file. A vice-leader without one has the NULL
// reference in this place, which is how LoadGame knows whether schedule lines follow.
constexpr const char* ActivitiesKeyword = "ACTIVITIES";
// Stands before the name a vice-leader's debate focus is saved under; the NULL reference takes its
// place when there is no focus, and then no name follows.
constexpr const char* DebateFocusKeyword = "NEXT_DEBATE_WHO_FOCUS";
/** Heads the lines added after the spin points; a file written before them ends without it. */
constexpr const char* TrackingPollDatesKeyword = "TRACKING_POLL_SETUP_DATES";

/** Every ballot entry of the tree in one fixed order: units depth first from the root, their races, their entries. */
void CollectBallotEntries(const TPoliticalUnit& unit, std::vector<TOnBallot*>& entries)
{
    // The set-up dates at the end of the file name an entry only by its place in this walk.
    // SaveGame and LoadGame must therefore walk alike, and a change of order here would move the
    // dates of existing files to other entries. Races without a ballot take up no place.
    for (const auto& race : unit.races)
        if (race && race->ballot)
            for (const auto& entry : race->ballot->entries) entries.push_back(entry.get());
    for (const auto& sub : unit.subUnits) CollectBallotEntries(*sub, entries);
}

// Points at the candidate's own name without copying it, so the result holds only as long as the
// candidate does. Null covers both no player and a player without a candidate, which callers save
// as no reference.
const std::string* LeaderNameOf(const TPlayer* player)
{
    return player && player->candidate ? &player->candidate->name : nullptr;
}

// Reads what SaveList writes: a count, then each item's own lines. The old items go first, and a
// new one joins the list only once its lines are read, so a loader never sees its own item in the
// list. Items are built without arguments; the news and poll histories, whose items are built with
// the game, have loops of their own.
template <typename T, typename Load>
void LoadList(TLineCursor& in, std::vector<std::unique_ptr<T>>& list, Load load)
{
    list.clear();
    const int count = in.Count();
    for (int k = 0; k < count; ++k) {
        auto item = std::make_unique<T>();
        in.Nested([&](const TStringList& l, int at) { return load(*item, l, at); });
        list.push_back(std::move(item));
    }
}

// Writes the count ahead of the items because the items carry no end mark; LoadList and the
// hand-written loops in the game's table depend on it. Every pointer in the list must be set.
template <typename T>
void SaveList(TStringList& lines, const std::vector<std::unique_ptr<T>>& list)
{
    TLineWriter(lines).Int(static_cast<int>(list.size()));
    for (const auto& item : list) item->Save(lines);
}

/** A file whose seats add up past what a country can have is damaged (see FindRaceWhereSeatSumsPass). */
void ExpectSeatSumsWithin(TLineCursor& in, TPoliticalUnit& root)
{
    // Summed over the whole tree, since each figure may be acceptable alone while the total is
    // not.
    if (FindRaceWhereSeatSumsPass(root)) in.Fail("the seats add up to more than a country can have");
}

/**
 * The players' pictures are kept side by side in one strip as tall as the first player's party
 * picture: a file whose strip would be larger than any table of players needs is damaged.
 */
void ExpectPictureStripWithin(TLineCursor& in, const std::vector<std::unique_ptr<TPlayer>>& players)
{
    // Only the first player's sizes are measured and taken for every player. With 4 players and
    // widths of 100, 80, 40, 60 and 20, the strip is 4 * 300 = 1200 wide; at a party picture
    // height of 150 that makes 180000 pixels to hold against the limit. Without players there is
    // no strip to measure.
    if (players.empty()) return;
    const TPlayer& first = *players.front();
    const std::int64_t width = static_cast<std::int64_t>(players.size()) *
                               (first.flagPictureWidth + first.candidatePictureWidth + first.smallCandidatePictureWidth +
                                first.partyPictureWidth + first.runningMateFlagWidth);
    if (width * first.partyPictureHeight > MaxPictureStripPixels) in.Fail("the players' pictures are too large");
}

/** The per-player sections repeat the number of players; any other count is a damaged file. */
void ExpectPlayerCount(TLineCursor& in, int players)
{
    // The number was already settled by the players' section. Checking it again at the head of
    // each later section catches a file that has slipped out of step before its lines are read
    // into the wrong objects.
    if (in.Int() != players) in.Fail("the count differs from the number of players");
}

// Tells whether a folder lies below the base, the base itself not counting. The folder must
// already be resolved by the caller; only the base is resolved here. An empty base, or one that
// cannot be resolved, contains nothing.
bool IsStrictlyInside(const std::filesystem::path& folder, const std::string& base)
{
    if (base.empty()) return false;
    std::error_code error;
    const std::filesystem::path root = std::filesystem::canonical(base, error);
    if (error) return false;
    // This compares the paths as text, without looking at the disk, which is why both sides have
    // to be canonical. Below /game/scenarios, /game/scenarios/Solvenna gives "Solvenna" and
    // passes; /game/other gives "../other" and is refused by its first part; the base itself gives
    // "." and is refused too. Paths with no common root give an empty result.
    const std::filesystem::path relative = folder.lexically_relative(root);
    if (relative.empty() || relative == ".") return false;
    const std::string first = relative.begin()->string();
    return first != ".." && first != ".";
}

/**
 * A saved game chooses the folder that scenario files and pictures are read from, so only a
 * folder below the shipped scenarios or the user's scenarios is accepted, and (as the scenario
 * list and game creation have it) not a link.
 */
bool IsAllowedScenarioFolder(const std::string& folder)
{
    // The link test has to use the path as it was named: canonical() below follows links, so
    // afterwards the link could no longer be seen.
    if (folder.empty() || IsScenarioFolderLink(folder)) return false;
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(folder, error);
    // canonical() reports an error for a path that does not exist, so a missing folder is refused
    // here together with one that is a plain file.
    if (error || !std::filesystem::is_directory(resolved, error)) return false;
    return IsStrictlyInside(resolved, GetScenariosFolder()) || IsStrictlyInside(resolved, GetUserScenariosFolder());
}

/** The last part of a folder's path ("Solvenna" of ".../scenarios/Solvenna/"). */
std::string ScenarioFolderName(const std::string& folder)
{
    // Trailing slashes are taken off first, because the part after a final slash would be empty. A
    // path of nothing but slashes ends as an empty name, which the scenarioFolder row allows for
    // in its message.
    std::string path = NormalisePath(folder);
    while (!path.empty() && path.back() == '/') path.pop_back();
    return ExtractFileName(path);
}

/**
 * The scenario folder a saved game is read with: the one it names, when that is allowed. A save
 * names its folder by its whole path, so one made before the program was moved or installed
 * again names a folder of the old place; then the folder of the same name is looked for among
 * the shipped scenarios, then among the user's. Empty when neither has it.
 */
std::string FindSavedScenarioFolder(const std::string& named)
{
    // An allowed folder is returned exactly as the file spells it, while one found again by name
    // further down is normalised and given a closing slash.
    if (IsAllowedScenarioFolder(named)) return named;
    const std::string name = ScenarioFolderName(named);
    // From here on only the last part of the saved path counts, and it has to pass as a plain
    // relative name before it is joined to a scenarios folder.
    if (!IsSafeRelativeName(name)) return {};
    // The order decides when both places hold a folder of the same name: the shipped one wins. A
    // scenarios folder that is not set is passed over.
    for (const std::string& scenarios : {GetScenariosFolder(), GetUserScenariosFolder()}) {
        if (scenarios.empty()) continue;
        const std::optional<std::string> found = ResolveInFolder(scenarios, name);
        // A folder found by name goes through the same test as a named one, so this way round
        // cannot let in a link or a place outside the two scenarios folders.
        if (found && IsAllowedScenarioFolder(*found)) return NormalisePath(*found) + "/";
    }
    return {};
}

using TGameField = TSavedField<TGameXml>;
using TSettingsField = TSavedField<TGameSettings>;
using TNamesField = TSavedField<TGameSettings::PoliticalNamesStruct>;

// Four text lines in this order, written and read as one part by the politicalNames row of the
// settings. The order is the file's layout, so rows cannot be swapped without making earlier saves
// unreadable in the right fields.
constexpr TNamesField PoliticalNamesFields[] = {
    TNamesField::Text("position", &TGameSettings::PoliticalNamesStruct::position),
    TNamesField::Text("institution", &TGameSettings::PoliticalNamesStruct::institution),
    TNamesField::Text("appointedBy", &TGameSettings::PoliticalNamesStruct::appointedBy),
    TNamesField::Text("fourth", &TGameSettings::PoliticalNamesStruct::fourth),
};

/** Runs a nested loader on the object just made for it. */
template <typename T, typename Load>
void LoadNested(TLineCursor& in, std::unique_ptr<T>& object, std::unique_ptr<T> made, Load load)
{
    // The new object takes its owner's place, and the old one is destroyed, before any line is
    // read. A loader that is also handed the game therefore finds the new object there, half
    // filled, and a load that stops midway leaves it so.
    object = std::move(made);
    in.Nested([&](const TStringList& l, int at) { return load(*object, l, at); });
}

/** The settings' lines, each written where the game's table below places it. */
constexpr TSettingsField SettingsFields[] = {
    TSettingsField::Int("leaderBarnstormsWithoutPenalty", &TGameSettings::leaderBarnstormsWithoutPenalty),
    TSettingsField::Int("viceLeaderBarnstormsWithoutPenalty", &TGameSettings::viceLeaderBarnstormsWithoutPenalty),
    TSettingsField::Int("crusaderBarnstormsWithoutPenalty", &TGameSettings::crusaderBarnstormsWithoutPenalty),
    TSettingsField::Float("crusaderBarnstormCost", &TGameSettings::crusaderBarnstormCost, FigureRange),
    TSettingsField::Int("adsPerPlayer", &TGameSettings::adsPerPlayer),
    TSettingsField::Int("adBanDays", &TGameSettings::adBanDays),
    TSettingsField::Int("bonusLocalizedRegion", &TGameSettings::bonusLocalizedRegion),
    TSettingsField::Int("bonusLocalizedConstituency", &TGameSettings::bonusLocalizedConstituency),
    TSettingsField::Int("highlySuccessfulMultiple", &TGameSettings::highlySuccessfulMultiple),
    TSettingsField::Int("highlySuccessfulInsightBonus", &TGameSettings::highlySuccessfulInsightBonus),
    TSettingsField::Int("upgradeTime", &TGameSettings::upgradeTime),
    TSettingsField::Float("upgradeCostPerTime", &TGameSettings::upgradeCostPerTime, FigureRange),
    TSettingsField::Int("upgradeCommandPointsPerTime", &TGameSettings::upgradeCommandPointsPerTime),
    TSettingsField::Float("maintainCost", &TGameSettings::maintainCost, FigureRange),
    TSettingsField::Int("baseCommandPoints", &TGameSettings::baseCommandPoints),
    TSettingsField::Int("commandPointsPerCommandStrength", &TGameSettings::commandPointsPerCommandStrength),
    TSettingsField::Int("crusaderTurnsToCreate", &TGameSettings::crusaderTurnsToCreate),
    TSettingsField::Int("crusaderCommandPointsPerTurnToCreate", &TGameSettings::crusaderCommandPointsPerTurnToCreate),
    TSettingsField::Text("crusaderName", &TGameSettings::crusaderName),
    TSettingsField::Text("crusaderAbbreviation", &TGameSettings::crusaderAbbreviation),
    TSettingsField::Text("currencySymbol", &TGameSettings::currencySymbol),
    TSettingsField::Int("pollWeekday", &TGameSettings::pollWeekday),
    TSettingsField::Text("electionNightText", &TGameSettings::electionNightText),
    TSettingsField::Int("debateEnergyPoints", &TGameSettings::debateEnergyPoints),
    TSettingsField::Float("moneyCoefficient", &TGameSettings::moneyCoefficient, FigureRange),
    TSettingsField::Float("fundraisingCoefficient", &TGameSettings::fundraisingCoefficient, FigureRange),
    TSettingsField::Date("startDate", &TGameSettings::startDate, DateRange),
    TSettingsField::Date("electionDay", &TGameSettings::electionDay, DateRange),
    TSettingsField::Date("generalElectionStart", &TGameSettings::generalElectionStart, DateRange),
    TSettingsField::Flag("frenchDebate", &TGameSettings::frenchDebate),
    TSettingsField::Text("seatWord", &TGameSettings::seatWord),
    TSettingsField::Text("seatWordAbbreviation", &TGameSettings::seatWordAbbreviation),
    TSettingsField::Text("electionName", &TGameSettings::electionName),
    TSettingsField::Flag("economyOn", &TGameSettings::economyOn),
    TSettingsField::Flag("spiesOn", &TGameSettings::spiesOn),
    TSettingsField::Flag("fogOfWarOn", &TGameSettings::fogOfWarOn),
    TSettingsField::Flag("dynamismOn", &TGameSettings::dynamismOn),
    TSettingsField::Flag("regionalismOn", &TGameSettings::regionalismOn),
    TSettingsField::Flag("coalitionOffersOn", &TGameSettings::coalitionOffersOn),
    TSettingsField::Flag("endorsementOffersOn", &TGameSettings::endorsementOffersOn),
    TSettingsField::Flag("nonAggressionOffersOn", &TGameSettings::nonAggressionOffersOn),
    TSettingsField::Flag("viceLeaderOffersOn", &TGameSettings::viceLeaderOffersOn),
    TSettingsField::Flag("randomEventsOn", &TGameSettings::randomEventsOn),
    TSettingsField::Flag("preferences", &TGameSettings::preferences),
    TSettingsField::Code<&TGameSettings::pacStatus>("pacStatus"),
    TSettingsField::Code<&TGameSettings::computerDifficulty>("computerDifficulty"),
    TSettingsField::Int("groundTurnsToCreate", &TGameSettings::groundTurnsToCreate),
    TSettingsField::Int("groundCommandPointsPerTurnToCreate", &TGameSettings::groundCommandPointsPerTurnToCreate),
    TSettingsField::Float("groundCostPerTurn", &TGameSettings::groundCostPerTurn, FigureRange),
    TSettingsField::Float("gotvPercentagePerPoint", &TGameSettings::gotvPercentagePerPoint, FigureRange),
    TSettingsField::Int("momentumDecayChancePerDay", &TGameSettings::momentumDecayChancePerDay),
    TSettingsField::Int("momentumForBigMo", &TGameSettings::momentumForBigMo),
    TSettingsField::Int("momentumForMediumMo", &TGameSettings::momentumForMediumMo),
    TSettingsField::Text("initialHeadline", &TGameSettings::initialHeadline),
    TSettingsField::Int("scandalExhaustChancePerDay", &TGameSettings::scandalExhaustChancePerDay),
    TSettingsField::Int("organisationCommandPointsPerTurnToCreate",
                        &TGameSettings::organisationCommandPointsPerTurnToCreate),
    TSettingsField::Float("organisationCostPerTurnToCreate", &TGameSettings::organisationCostPerTurnToCreate,
                          FigureRange),
    TSettingsField::Float("organisationCostPerTurn", &TGameSettings::organisationCostPerTurn, FigureRange),
    TSettingsField::Float("universalAlienated", &TGameSettings::universalAlienated, FigureRange),
    TSettingsField::Part(
        "politicalNames",
        [](const TGameSettings& s, TStringList& l) { SaveFields(l, s.politicalNames, PoliticalNamesFields); },
        [](TGameSettings& s, TLineCursor& in) { LoadFields(in, s.politicalNames, PoliticalNamesFields); }),
    TSettingsField::Int("initialSeatMargin", &TGameSettings::initialSeatMargin),
    TSettingsField::Float("pollCostPerSeat", &TGameSettings::pollCostPerSeat, FigureRange),
    TSettingsField::Float("pollCostNational", &TGameSettings::pollCostNational, FigureRange),
    TSettingsField::Int("publicPollMargin", &TGameSettings::publicPollMargin),
    TSettingsField::Int("privatePollMargin", &TGameSettings::privatePollMargin),
    TSettingsField::Int("lockMargin", &TGameSettings::lockMargin),
    TSettingsField::Int("edgeMargin", &TGameSettings::edgeMargin),
    TSettingsField::Int("tieMargin", &TGameSettings::tieMargin),
    TSettingsField::Text("scenarioName", &TGameSettings::scenarioName),
    TSettingsField::Float("seatFundsTransferIncrement", &TGameSettings::seatFundsTransferIncrement, FigureRange),
    TSettingsField::Float("seatFundsMaximumTransfer", &TGameSettings::seatFundsMaximumTransfer, FigureRange),
    TSettingsField::Float("chanceCandidateUsesSeatFunds", &TGameSettings::chanceCandidateUsesSeatFunds, FigureRange),
    TSettingsField::Float("chanceSeatFundsRaiseCandidateStrength",
                          &TGameSettings::chanceSeatFundsRaiseCandidateStrength, FigureRange),
    TSettingsField::Float("spyCaughtChancePerDay", &TGameSettings::spyCaughtChancePerDay, FigureRange),
    TSettingsField::Int("spySpinningIncrease", &TGameSettings::spySpinningIncrease),
    TSettingsField::Int("spyRelationsCostWhenCaught", &TGameSettings::spyRelationsCostWhenCaught),
    TSettingsField::Float("spyCostPerTurn", &TGameSettings::spyCostPerTurn, FigureRange),
    TSettingsField::Int("targetingTurnsToCreate", &TGameSettings::targetingTurnsToCreate),
    TSettingsField::Int("targetingCommandPointsPerTurnToCreate", &TGameSettings::targetingCommandPointsPerTurnToCreate),
    TSettingsField::Float("targetingCostPerTurn", &TGameSettings::targetingCostPerTurn, FigureRange),
    TSettingsField::Flag("showSeatSwing", &TGameSettings::showSeatSwing),
};

/** A setting's name as a template argument. */
template <std::size_t N>
struct TSettingName {
    // The array is public and held by value because a class type can be a template argument only
    // when its members can be compared at compile time; a plain string literal cannot be one. N
    // counts the closing zero, so "crusaderName" gives N = 13.
    char text[N];
    // Takes the literal by reference to its array so that N is deduced, and copies the closing
    // zero along, which lets text be read later as an ordinary C string.
    consteval TSettingName(const char (&name)[N]) { std::copy_n(name, N, text); }
};

/** The settings' row of that name; a name that is none stops the build. */
consteval std::size_t SettingIndex(std::string_view name)
{
    // Walks the rows at compile time and gives the position of the name: "adBanDays" is the sixth
    // row, so 5. The order of the settings' rows is free for this reason; what fixes the file's
    // layout is the order of the game's table.
    for (std::size_t k = 0; k < std::size(SettingsFields); ++k)
        if (name == SettingsFields[k].name) return k;
    // Reaching a throw while a constant is being worked out is not allowed, so a misspelt name
    // becomes a compile error instead of a wrong row at run time.
    throw "no setting of that name";
}

// A table of a single row, because SaveFields and LoadFields work on tables. Being a variable
// template, it has static storage, so the lambdas in Setting can use it without capturing
// anything.
template <std::size_t K>
constexpr TSettingsField SettingRow[] = {SettingsFields[K]};

/** A row of the game's table that writes and reads one setting, through the game's settings. */
template <TSettingName name>
constexpr TGameField Setting()
{
    // Being a compile-time constant, k can pick the SettingRow inside both lambdas without a
    // capture. Saving and loading thus go through the same row and cannot drift apart.
    constexpr std::size_t k = SettingIndex(name.text);
    return TGameField::Part(
        SettingsFields[k].name, [](const TGameXml& g, TStringList& l) { SaveFields(l, g.settings, SettingRow<k>); },
        [](TGameXml& g, TLineCursor& in) { LoadFields(in, g.settings, SettingRow<k>); });
}

/**
 * The game's own fields, after the sections of the parties, the units, the players and the
 * issues. Each part between the plain fields writes and reads its own lines.
 */
constexpr TGameField GameFields[] = {
    Setting<"leaderBarnstormsWithoutPenalty">(),
    Setting<"viceLeaderBarnstormsWithoutPenalty">(),
    Setting<"crusaderBarnstormsWithoutPenalty">(),
    Setting<"crusaderBarnstormCost">(),
    TGameField::Part(
        "adTypes",
        [](const TGameXml& g, TStringList& l) { g.adTypes ? g.adTypes->Save(l) : TAdTypes().Save(l); },
        [](TGameXml& g, TLineCursor& in) {
            // The ad types are read against the unit tree, which LoadGame has finished before it
            // reaches this table. Saving writes a blank TAdTypes when the game has none, so the
            // lines are there to be read in either case.
            LoadNested(in, g.adTypes, std::make_unique<TAdTypes>(),
                       [&](TAdTypes& a, const TStringList& l, int at) { return a.Load(l, at, g.root.get()); });
        }),
    Setting<"adsPerPlayer">(),
    Setting<"adBanDays">(),
    Setting<"bonusLocalizedRegion">(),
    Setting<"bonusLocalizedConstituency">(),
    Setting<"highlySuccessfulMultiple">(),
    Setting<"highlySuccessfulInsightBonus">(),
    Setting<"upgradeTime">(),
    Setting<"upgradeCostPerTime">(),
    Setting<"upgradeCommandPointsPerTime">(),
    Setting<"maintainCost">(),
    Setting<"baseCommandPoints">(),
    Setting<"commandPointsPerCommandStrength">(),
    TGameField::Part(
        "crusaders", [](const TGameXml& g, TStringList& l) { SaveList(l, g.crusaders); },
        [](TGameXml& g, TLineCursor& in) {
            // Crusaders are resolved against the tree as well, so this row too depends on the
            // units' section coming before the game's own fields.
            LoadList(in, g.crusaders,
                     [&](TCrusader& c, const TStringList& l, int at) { return c.Load(l, at, g.root.get()); });
        }),
    Setting<"crusaderTurnsToCreate">(),
    Setting<"crusaderCommandPointsPerTurnToCreate">(),
    Setting<"crusaderName">(),
    Setting<"crusaderAbbreviation">(),
    Setting<"currencySymbol">(),
    TGameField::Int("currentPlayerIndex", &TGameXml::currentPlayerIndex),
    TGameField::Int("daysPerRound", &TGameXml::daysPerRound),
    TGameField::Int("dayWithinRound", &TGameXml::dayWithinRound),
    Setting<"pollWeekday">(),
    Setting<"electionNightText">(),
    TGameField::Part(
        "leaderDebates", [](const TGameXml& g, TStringList& l) { SaveList(l, g.leaderDebates); },
        [](TGameXml& g, TLineCursor& in) {
            LoadList(in, g.leaderDebates, [](TDebate& d, const TStringList& l, int at) { return d.Load(l, at); });
        }),
    TGameField::Part(
        "viceLeaderDebates", [](const TGameXml& g, TStringList& l) { SaveList(l, g.viceLeaderDebates); },
        [](TGameXml& g, TLineCursor& in) {
            LoadList(in, g.viceLeaderDebates, [](TDebate& d, const TStringList& l, int at) { return d.Load(l, at); });
        }),
    Setting<"debateEnergyPoints">(),
    TGameField::Flag("reservedFlagOne", &TGameXml::reservedFlagOne),
    TGameField::Flag("reservedFlagTwo", &TGameXml::reservedFlagTwo),
    TGameField::Part(
        "economy", [](const TGameXml& g, TStringList& l) { g.economy ? g.economy->Save(l) : TEconomy().Save(l); },
        [](TGameXml& g, TLineCursor& in) {
            LoadNested(in, g.economy, std::make_unique<TEconomy>(&g),
                       [](TEconomy& e, const TStringList& l, int at) { return e.Load(l, at); });
        }),
    TGameField::Part(
        "endorsers",
        [](const TGameXml& g, TStringList& l) { g.endorsers ? g.endorsers->Save(l) : TEndorsersBox(nullptr).Save(l); },
        [](TGameXml& g, TLineCursor& in) {
            LoadNested(in, g.endorsers, std::make_unique<TEndorsersBox>(&g),
                       [&](TEndorsersBox& e, const TStringList& l, int at) {
                           // Needs the parties as well as the game; both are complete by now,
                           // since the parties are the first section of the file.
                           return e.Load(l, at, g.parties.get(), &g);
                       });
        }),
    TGameField::Flag("newEndorsers", &TGameXml::newEndorsers),
    TGameField::Part(
        "endorserOffers",
        [](const TGameXml& g, TStringList& l) {
            // No count is written here: there is one box for each player, in the players' order,
            // and a blank box for a player without offers. With three players, exactly three boxes
            // follow.
            for (const auto& player : g.players) {
                if (player->endorserOffers) player->endorserOffers->Save(l);
                else EndorserOfferBox().Save(l);
            }
        },
        [](TGameXml& g, TLineCursor& in) {
            // Runs over the players already read, which is what tells how many boxes to expect.
            // The row also comes after the endorsers, so the game passed to each box holds them by
            // then.
            for (const auto& player : g.players)
                LoadNested(in, player->endorserOffers, std::make_unique<EndorserOfferBox>(),
                           [&](EndorserOfferBox& o, const TStringList& l, int at) { return o.Load(l, at, &g); });
        }),
    TGameField::Part(
        "events",
        [](const TGameXml& g, TStringList& l) { g.events ? g.events->Save(l) : TScenarioEvents(nullptr).Save(l); },
        [](TGameXml& g, TLineCursor& in) {
            // The events get the whole game to read against. In this row's place that means
            // parties, units, players, issues and the rows above are filled in, while the dates
            // and switches further down still are not.
            LoadNested(in, g.events, std::make_unique<TScenarioEvents>(&g),
                       [&](TScenarioEvents& e, const TStringList& l, int at) { return e.Load(l, at, &g); });
        }),
    Setting<"moneyCoefficient">(),
    Setting<"fundraisingCoefficient">(),
    TGameField::Float("intraPartyCoefficient", &TGameXml::intraPartyCoefficient, FigureRange),
    TGameField::Float("interPartyCoefficient", &TGameXml::interPartyCoefficient, FigureRange),
    Setting<"startDate">(),
    Setting<"electionDay">(),
    TGameField::Date("currentDate", &TGameXml::currentDate, DateRange),
    Setting<"generalElectionStart">(),
    Setting<"frenchDebate">(),
    Setting<"seatWord">(),
    Setting<"seatWordAbbreviation">(),
    Setting<"electionName">(),
    Setting<"economyOn">(),
    Setting<"spiesOn">(),
    Setting<"fogOfWarOn">(),
    TGameField::Flag("primariesOn", &TGameXml::primariesOn),
    Setting<"dynamismOn">(),
    Setting<"regionalismOn">(),
    Setting<"coalitionOffersOn">(),
    Setting<"endorsementOffersOn">(),
    Setting<"nonAggressionOffersOn">(),
    Setting<"viceLeaderOffersOn">(),
    Setting<"randomEventsOn">(),
    TGameField::Flag("turnContinuationFlagOne", &TGameXml::turnContinuationFlagOne),
    Setting<"preferences">(),
    Setting<"pacStatus">(),
    TGameField::Flag("reservedFlagThree", &TGameXml::reservedFlagThree),
    Setting<"computerDifficulty">(),
    Setting<"groundTurnsToCreate">(),
    Setting<"groundCommandPointsPerTurnToCreate">(),
    Setting<"groundCostPerTurn">(),
    Setting<"gotvPercentagePerPoint">(),
    TGameField::Part(
        "interviewers", [](const TGameXml& g, TStringList& l) { SaveList(l, g.interviewers); },
        [](TGameXml& g, TLineCursor& in) {
            LoadList(in, g.interviewers, [](TInterviewer& t, const TStringList& l, int at) { return t.Load(l, at); });
        }),
    Setting<"momentumDecayChancePerDay">(),
    Setting<"momentumForBigMo">(),
    Setting<"momentumForMediumMo">(),
    TGameField::Flag("creationFlag", &TGameXml::creationFlag),
    TGameField::Flag("graphicsFlag", &TGameXml::graphicsFlag),
    TGameField::Flag("firstDayOfRound", &TGameXml::firstDayOfRound),
    TGameField::Part(
        "newsHistory", [](const TGameXml& g, TStringList& l) { SaveList(l, g.newsHistory); },
        [](TGameXml& g, TLineCursor& in) {
            // LoadList does not fit here because each box is built with the game. Unlike there, a
            // box joins the history before its lines are read, so while it loads it is already the
            // last one in the game's list.
            g.newsHistory.clear();
            const int count = in.Count();
            for (int k = 0; k < count; ++k) {
                TNewsBox* box = g.newsHistory.emplace_back(std::make_unique<TNewsBox>(&g)).get();
                in.Nested([&](const TStringList& l, int at) { return box->Load(l, at, &g); });
            }
        }),
    TGameField::Part(
        "integerArray",
        [](const TGameXml& g, TStringList& l) { g.integerArray ? g.integerArray->Save(l) : HOBBintArray(64).Save(l); },
        [](TGameXml& g, TLineCursor& in) {
            LoadNested(in, g.integerArray, std::make_unique<HOBBintArray>(),
                       [](HOBBintArray& a, const TStringList& l, int at) { return a.Load(l, at); });
        }),
    // The position of today's box in the news history; -1 or out of range reads as the latest.
    TGameField::Part(
        "currentNewsBox",
        [](const TGameXml& g, TStringList& l) {
            // Stays -1 when there is no current box or when it is not one of the history's, since
            // the comparison is by address.
            int current = -1;
            for (std::size_t k = 0; k < g.newsHistory.size(); ++k)
                if (g.newsHistory[k].get() == g.currentNewsBox) current = static_cast<int>(k);
            TLineWriter(l).Int(current);
        },
        [](TGameXml& g, TLineCursor& in) {
            const int current = in.Int();
            // With no history there is nothing to point at, and currentNewsBox keeps the null that
            // LoadGame gave it at the start. This row must stay after newsHistory, whose boxes it
            // points into.
            if (g.newsHistory.empty()) return;
            const bool inRange = current >= 0 && current < static_cast<int>(g.newsHistory.size());
            // With five boxes, a saved 2 gives the third, while -1 or 7 gives the fifth and
            // latest. The pointer does not own the box; the history does.
            g.currentNewsBox =
                inRange ? g.newsHistory[static_cast<std::size_t>(current)].get() : g.newsHistory.back().get();
        }),
    TGameField::Part(
        "pendingNewsBox",
        [](const TGameXml& g, TStringList& l) { g.pendingNewsBox ? g.pendingNewsBox->Save(l) : TNewsBox().Save(l); },
        [](TGameXml& g, TLineCursor& in) {
            // The pending box is an object of its own outside the history, so its full lines are
            // saved here and not a position, as for the current box.
            LoadNested(in, g.pendingNewsBox, std::make_unique<TNewsBox>(&g),
                       [&](TNewsBox& b, const TStringList& l, int at) { return b.Load(l, at, &g); });
        }),
    TGameField::Int("nextStoryNumber", &TGameXml::nextStoryNumber),
    Setting<"initialHeadline">(),
    Setting<"scandalExhaustChancePerDay">(),
    TGameField::Flag("turnContinuationFlagTwo", &TGameXml::turnContinuationFlagTwo),
    Setting<"organisationCommandPointsPerTurnToCreate">(),
    Setting<"organisationCostPerTurnToCreate">(),
    Setting<"organisationCostPerTurn">(),
    Setting<"universalAlienated">(),
    Setting<"politicalNames">(),
    Setting<"initialSeatMargin">(),
    Setting<"pollCostPerSeat">(),
    Setting<"pollCostNational">(),
    TGameField::Part(
        "pollHistory", [](const TGameXml& g, TStringList& l) { SaveList(l, g.pollHistory); },
        [](TGameXml& g, TLineCursor& in) {
            // Written out instead of using LoadList because a poll is built with the game and
            // needs a further step between reading and storing.
            g.pollHistory.clear();
            const int count = in.Count();
            for (int k = 0; k < count; ++k) {
                auto poll = std::make_unique<TPollData>(&g, nullptr);
                in.Nested([&](const TStringList& l, int at) { return poll->Load(l, at, g.parties.get()); });
                // Ties the poll to this game's units and parties once its lines are read, and
                // before it enters the history, so the list holds only polls that have been
                // through this step.
                poll->Relink(g.root.get(), g.parties.get());
                g.pollHistory.push_back(std::move(poll));
            }
        }),
    Setting<"publicPollMargin">(),
    Setting<"privatePollMargin">(),
    TGameField::Int("reservedInteger", &TGameXml::reservedInteger),
    Setting<"lockMargin">(),
    Setting<"edgeMargin">(),
    Setting<"tieMargin">(),
    TGameField::Part(
        "scandals", [](const TGameXml& g, TStringList& l) { SaveList(l, g.scandals); },
        [](TGameXml& g, TLineCursor& in) {
            // Scandals are read against the whole game, which by this row includes the news
            // history and the polls.
            LoadList(in, g.scandals, [&](TScandal& s, const TStringList& l, int at) { return s.Load(l, at, &g); });
        }),
    Setting<"scenarioName">(),
    TGameField::Part(
        "scenarioFolder", [](const TGameXml& g, TStringList& l) { TLineWriter(l).Text(g.scenarioFolder); },
        [](TGameXml& g, TLineCursor& in) {
            // The path is kept apart from the field because the two can differ: a save from a
            // moved program names its old place, and the game then takes the folder found by name.
            // The saved path is still needed for the message when neither place has it.
            const std::string named = in.Text();
            g.scenarioFolder = FindSavedScenarioFolder(named);
            if (g.scenarioFolder.empty()) {
                const std::string name = ScenarioFolderName(named);
                // The first text is the reason in the file's terms, the second the one that names
                // the scenario. When the saved path yields no folder name, the scenario's title is
                // used; the scenarioName row stands just above this one, so that title has already
                // been read.
                in.Fail("the scenario folder is not one of the program's or the user's scenarios",
                        "The scenario \"" + (name.empty() ? g.settings.scenarioName : name) +
                            "\" is in neither the scenarios folder nor the user_scenarios folder.");
            }
        }),
    Setting<"seatFundsTransferIncrement">(),
    Setting<"seatFundsMaximumTransfer">(),
    Setting<"chanceCandidateUsesSeatFunds">(),
    Setting<"chanceSeatFundsRaiseCandidateStrength">(),
    Setting<"spyCaughtChancePerDay">(),
    Setting<"spySpinningIncrease">(),
    Setting<"spyRelationsCostWhenCaught">(),
    Setting<"spyCostPerTurn">(),
    Setting<"targetingTurnsToCreate">(),
    Setting<"targetingCommandPointsPerTurnToCreate">(),
    Setting<"targetingCostPerTurn">(),
    Setting<"showSeatSwing">(),
};

}  // namespace

// Writes the sections one after another with nothing to name them, so the order here is the file
// format and LoadGame has to follow it step by step. A missing part is mostly written as a blank
// object of its type, which keeps the number and order of parts the same. Only the game's own
// fields are reported to fieldLines.
void TGameXml::SaveGame(TStringList& lines, TFieldLines* fieldLines) const
{
    TLineWriter out(lines);
    const TParties emptyParties(nullptr);
    (parties ? *parties : emptyParties).Save(lines);
    // The root is never left out, as LoadGame reads a unit here without asking whether one
    // follows.
    if (root) root->Save(lines);
    else TPoliticalUnit(nullptr, nullptr).Save(lines);

    // The same number is written again ahead of the two later sections for each player, where
    // LoadGame checks it against this one.
    out.Int(GetPlayerCount());
    for (const auto& player : players) player->Save(lines);

    SaveList(lines, issues);

    // The campaign objects of each player, which the player's own lines leave out.
    out.Int(GetPlayerCount());
    // Five parts for each player in a fixed order: ads, research, themes, spies, policy speeches.
    // There is no mark for an absent part, so a blank one is written in its place; leaving it out
    // would shift everything after it.
    for (const auto& player : players) {
        if (player->adCampaigns) player->adCampaigns->Save(lines);
        else AdBox(nullptr).Save(lines);
        if (player->research) player->research->Save(lines);
        else TResearch().Save(lines);
        if (player->themes) player->themes->Save(lines);
        else Theme().Save(lines);
        if (player->spies) player->spies->Save(lines);
        else SpiesBox().Save(lines);
        if (player->policySpeeches) player->policySpeeches->Save(lines);
        else PolicySpeechesBox().Save(lines);
    }

    // What each candidate holds beside its own lines.
    out.Int(GetPlayerCount());
    for (const auto& player : players) {
        const TLeader* leader = player->candidate.get();
        // The five values written in this branch answer one for one to those below: schedule,
        // relations, two empty lists given by a count of 0, and no debate focus.
        if (!leader) {
            // Only a bare player has no candidate; its lines are the empty ones.
            TActivities(nullptr).Save(lines);
            TRelations(nullptr).Save(lines);
            out.Int(0);
            out.Int(0);
            out.Text(NullReference);
            continue;
        }
        if (leader->schedule) leader->schedule->Save(lines);
        else TActivities(player.get()).Save(lines);
        // The constructor wants a leader it may change, hence the cast; the blank relations are
        // written and dropped within this line.
        if (leader->relations) leader->relations->Save(lines);
        else TRelations(const_cast<TLeader*>(leader)).Save(lines);
        WriteKeyedList<activity_links::TUnitByName>(out, leader->visits);
        WriteKeyedList<activity_links::TUnitByName>(out, leader->percentageBonuses);
        out.Ref(LeaderNameOf(leader->debateFocus));
    }

    std::vector<TViceLeader*> vices;
    // No names are written for the vice-leaders. They are matched by position alone, so LoadGame
    // has to collect them again in the same order from the parts it has read by then.
    CollectViceLeaders(vices);
    out.Int(static_cast<int>(vices.size()));
    for (const TViceLeader* vice : vices) {
        // Here a missing schedule is marked by NULL instead of being written blank, so that
        // loading can leave such a vice-leader without one.
        if (vice->schedule) {
            out.Text(ActivitiesKeyword);
            vice->schedule->Save(lines);
        } else {
            out.Text(NullReference);
        }
        WriteKeyedList<activity_links::TUnitByName>(out, vice->visits);
        WriteKeyedList<activity_links::TUnitByName>(out, vice->percentageBonuses);
        // Two lines when there is a focus, the keyword and the name, but only one when there is
        // none; LoadGame branches on the first.
        if (const std::string* focus = LeaderNameOf(vice->debateFocus)) {
            out.Text(DebateFocusKeyword);
            out.Text(*focus);
        } else {
            out.Text(NullReference);
        }
        out.Ref(vice->homeUnit ? &vice->homeUnit->name : nullptr);
    }

    // The game's own fields.
    SaveFields(lines, *this, GameFields, fieldLines);

    // Spin points per story of the news history, per player.
    for (const auto& box : newsHistory)
        for (int s = 0; s < box->Count(); ++s)
            for (const auto& player : players) out.Int(player->GetStorySpinPoints(box->GetStory(s)));

    // The day each tracking poll was set up, for the entries that have one: the keyword, the
    // count, then per entry its place in the tree's order of ballot entries and the day.
    std::vector<TOnBallot*> entries;
    // Without a tree the list stays empty, and the section then consists of the keyword and a
    // count of 0.
    if (root) CollectBallotEntries(*root, entries);
    std::vector<int> dated;
    // A day number of 0 stands for a date that was not set. What is kept is the place among all
    // entries, not among the dated ones: with days on entries 2 and 5, the section reads keyword,
    // count 2, then 2 and its day, then 5 and its day.
    for (int k = 0; k < static_cast<int>(entries.size()); ++k)
        if (DayNumber(entries[static_cast<std::size_t>(k)]->pollingDate) != 0) dated.push_back(k);
    out.Text(TrackingPollDatesKeyword);
    out.Int(static_cast<int>(dated.size()));
    for (int k : dated) {
        out.Int(k);
        out.Date(entries[static_cast<std::size_t>(k)]->pollingDate);
    }
}

// Reads what SaveGame wrote, starting at the given index, and returns the index after the last
// line it used. Each section may lean on the ones before it: units on parties, players on both,
// and the later sections on all three, so the objects have to be built in this order.
int TGameXml::LoadGame(const TStringList& lines, int index)
{
    // The flag is set again only by the last step, so a load that stops partway leaves the game
    // marked as incomplete. The two pointers are cleared because the players and news boxes they
    // point to are about to be replaced.
    complete = false;
    currentPlayer = nullptr;
    currentNewsBox = nullptr;
    TLineCursor in(lines, index);

    parties = std::make_unique<TParties>(this);
    in.Nested([&](const TStringList& l, int at) { return parties->Load(l, at, this); });
    // The party index below and the unit index further on are not mentioned again after they are
    // made. They are locals so that they last until this method returns, while the remaining
    // sections look names up.
    TParties* const theParties = parties.get();
    // The rest of the file names parties and candidates for every unit; the parties are read by now.
    const TPartyNameIndex partyNames(theParties);

    root = std::make_unique<TPoliticalUnit>(this, nullptr);
    // The parent is null because this is the top of the tree; the parties are passed on since the
    // units' races refer to them.
    in.Nested([&](const TStringList& l, int at) { return root->Load(l, at, nullptr, this, theParties); });
    TPoliticalUnit* const theRoot = root.get();
    ExpectSeatSumsWithin(in, *theRoot);
    // The rest of the file names units by name thousands of times; the tree is read by now.
    const TUnitNameIndex unitNames(theRoot);

    players.clear();
    const int playerCount = in.Count();
    for (int k = 0; k < playerCount; ++k) {
        // The player is in the game's list before its own lines are read, so the game passed to
        // its Load already counts it.
        TPlayer* player = players.emplace_back(std::make_unique<TPlayer>(this)).get();
        in.Nested([&](const TStringList& l, int at) {
            return player->Load(l, at, theParties, theRoot, this);
        });
        // Done for each player straight after its lines, as the tree and the parties it needs are
        // complete, and before any later section touches the player.
        player->FixUpAfterLoad(theRoot, theParties);
    }

    // Has to wait until all players are read, because the strip's width depends on how many there
    // are as well as on the first one's sizes.
    ExpectPictureStripWithin(in, players);
    LoadList(in, issues, [&](TIssue& issue, const TStringList& l, int at) { return issue.Load(l, at, theParties); });

    ExpectPlayerCount(in, playerCount);
    for (const auto& player : players) {
        // All five parts are made afresh and read whether or not the player had them when saved,
        // since blank ones were written for those missing. After loading, each player therefore
        // has all of them.
        player->adCampaigns = std::make_unique<AdBox>(this);
        in.Nested([&](const TStringList& l, int at) { return player->adCampaigns->Load(l, at, this); });
        player->research = std::make_unique<TResearch>();
        in.Nested([&](const TStringList& l, int at) { return player->research->Load(l, at, this); });
        player->themes = std::make_unique<Theme>();
        in.Nested([&](const TStringList& l, int at) { return player->themes->Load(l, at, this); });
        player->spies = std::make_unique<SpiesBox>();
        in.Nested([&](const TStringList& l, int at) { return player->spies->Load(l, at, this); });
        player->policySpeeches = std::make_unique<PolicySpeechesBox>();
        // The speeches are read against the list of issues, which is why the issues have their
        // section before this one.
        in.Nested([&](const TStringList& l, int at) { return player->policySpeeches->Load(l, at, issues); });
    }

    ExpectPlayerCount(in, playerCount);
    for (const auto& player : players) {
        TLeader* leader = player->candidate.get();
        // The lines below use the candidate without a further test, so they count on Fail not
        // coming back.
        if (!leader) in.Fail("a player without a candidate");
        leader->schedule = std::make_unique<TActivities>(player.get());
        in.Nested([&](const TStringList& l, int at) { return leader->schedule->Load(l, at); });
        leader->relations = std::make_unique<TRelations>(leader);
        in.Nested([&](const TStringList& l, int at) { return leader->relations->Load(l, at, theParties, leader); });
        // Both lists are keyed by a unit's name in the file and by the unit itself in memory, so
        // the names are looked up in the tree just read.
        ReadKeyedList<activity_links::TUnitByName>(in, leader->visits, AnyInt, theRoot);
        ReadKeyedList<activity_links::TUnitByName>(in, leader->percentageBonuses, AnyInt, theRoot);
        const std::string focus = in.Text();
        // A focus may name a player further down the list. That works because all players and
        // their candidates were read in an earlier section, not in this loop.
        leader->debateFocus = focus == NullReference ? nullptr : FindPlayerByLeaderName(focus);
    }

    std::vector<TViceLeader*> vices;
    CollectViceLeaders(vices);
    // Since vice-leaders are matched by position, a different number would hand schedules and
    // visits to the wrong ones; the file is refused instead.
    if (in.Int() != static_cast<int>(vices.size())) in.Fail("the count differs from the number of vice-leaders");
    for (TViceLeader* vice : vices) {
        const std::string schedule = in.Text();
        // Only the keyword is followed by schedule lines. NULL leaves the vice-leader's schedule
        // as it is, and any other text shows that the lines are out of step.
        if (schedule == ActivitiesKeyword) {
            vice->schedule = std::make_unique<TActivities>(vice->player);
            in.Nested([&](const TStringList& l, int at) { return vice->schedule->Load(l, at); });
        } else if (schedule != NullReference) {
            in.Fail("'" + schedule + "' where a schedule or NULL belongs");
        }
        ReadKeyedList<activity_links::TUnitByName>(in, vice->visits, AnyInt, theRoot);
        ReadKeyedList<activity_links::TUnitByName>(in, vice->percentageBonuses, AnyInt, theRoot);
        const std::string focusKeyword = in.Text();
        // After the keyword comes a name. A NULL there is accepted as no focus too, although
        // SaveGame itself writes the keyword only when it has a name.
        if (focusKeyword == DebateFocusKeyword) {
            const std::string focus = in.Text();
            vice->debateFocus = focus == NullReference ? nullptr : FindPlayerByLeaderName(focus);
        } else if (focusKeyword != NullReference) {
            in.Fail("'" + focusKeyword + "' where a debate focus or NULL belongs");
        }
        const std::string home = in.Text();
        // The home is kept as a pointer into the tree, found by the saved name.
        vice->homeUnit = home == NullReference ? nullptr : theRoot->FindUnit(home);
    }

    // The game's own fields.
    LoadFields(in, *this, GameFields);

    // No row of the table saves the voter flows, so those of a game loaded earlier are emptied
    // here. The call below comes after the table so that the settings and the scenario folder are
    // already this game's.
    settings.voterFlows.clear();
    ReadPreferenceVoting();

    // One number for each story and player, without a count, so the history and the players must
    // be loaded and walked in the order SaveGame used. Boxes with 3 and 1 stories and 4 players
    // make 4 * 4 = 16 numbers.
    for (const auto& box : newsHistory) {
        for (int s = 0; s < box->Count(); ++s) {
            for (const auto& player : players) {
                const int points = in.Int();
                // Each number is read whatever it is, to keep in step, but only one above 0 is
                // entered with the player.
                if (points > 0) player->AddStorySpinPoints(box->GetStory(s), points);
            }
        }
    }

    // A file may end here, without the set-up dates; the dates then stay empty.
    if (in.Index() < lines.Count()) {
        const std::string keyword = in.Text();
        if (keyword != TrackingPollDatesKeyword)
            in.Fail("'" + keyword + "' where the tracking-poll set-up dates belong");
        std::vector<TOnBallot*> entries;
        CollectBallotEntries(*theRoot, entries);
        // The 2 answers to the two values each entry has, its place and its day.
        const int count = in.Count(2);
        for (int k = 0; k < count; ++k) {
            const int at = in.Int();
            // The place is used directly as an index, so a file whose tree has fewer entries than
            // its dates suppose must be stopped here.
            if (at < 0 || at >= static_cast<int>(entries.size())) in.Fail("no ballot entry " + std::to_string(at));
            entries[static_cast<std::size_t>(at)]->pollingDate = in.Date(DateRange);
        }
    }

    // With three players, 0 to 2 are kept and anything else becomes -1. This has to wait for the
    // table, where the index is read, and comes before the player is looked up by it.
    if (currentPlayerIndex < 0 || currentPlayerIndex >= GetPlayerCount()) currentPlayerIndex = -1;
    currentPlayer = getPlayer(currentPlayerIndex);
    // None of the steps from here on takes a line from the file. They run once every section is
    // in, the percentages before the seats.
    parties->FixUpAfterLoad(theRoot);
    UpdateLeaderDistances();
    root->CalcRacePercentages();
    root->CalcRaceSeats();
    LoadPlayerGraphics();
    // Set last, after the graphics, so that the flag vouches for every step above.
    complete = true;
    return in.Index();
}
