/** @file The game's saved lines: every part of the game in its fixed order, and the rebuilding after reading. */
#include <filesystem>
#include <system_error>

#include "data/activities/ad_box.h"
#include "data/activities/endorser_offers.h"
#include "data/activities/spies.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/entity_lines.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/relations.h"
#include "data/entities/theme.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "helpers/saved_lines.h"
#include "helpers/user_folders.h"
#include "platform/string_list.h"

namespace {

constexpr const char* ActivitiesKeyword = "ACTIVITIES";
constexpr const char* DebateFocusKeyword = "NEXT_DEBATE_WHO_FOCUS";

const std::string* LeaderNameOf(const TPlayer* player)
{
    return player && player->candidate ? &player->candidate->name : nullptr;
}

/** A count, then (number, unit name) per entry. */
void SaveUnitNumbers(TLineWriter& out, const TNumberList<int>& list)
{
    out.Int(list.Count);
    for (int k = 0; k < list.Count; ++k) {
        out.Int(list.GetNumber(k));
        const auto* unit = static_cast<const TPoliticalUnit*>(list.GetObject(k));
        out.Ref(unit ? &unit->name : nullptr);
    }
}

/** A name that matches no unit keeps its number without a unit. */
void LoadUnitNumbers(TEntityReader& in, TNumberList<int>& list, TPoliticalUnit* root)
{
    list.Clear();
    const int count = in.Count(2);
    for (int k = 0; k < count; ++k) {
        const int number = in.Int();
        const std::string unitName = in.Text();
        list.Add(number, root ? root->FindUnit(unitName) : nullptr);
    }
}

template <typename T, typename Load>
void LoadList(TEntityReader& in, std::vector<std::unique_ptr<T>>& list, Load load)
{
    list.clear();
    const int count = in.Count();
    for (int k = 0; k < count; ++k) {
        auto item = std::make_unique<T>();
        in.Nested([&](const TStringList& l, int at) { return load(*item, l, at); });
        list.push_back(std::move(item));
    }
}

template <typename T>
void SaveList(TLineWriter& out, TStringList& lines, const std::vector<std::unique_ptr<T>>& list)
{
    out.Int(static_cast<int>(list.size()));
    for (const auto& item : list) item->Save(lines);
}

/** The per-player sections repeat the number of players; any other count is a damaged file. */
void ExpectPlayerCount(TEntityReader& in, int players)
{
    if (in.Int() != players) in.Fail("the count differs from the number of players");
}

bool IsStrictlyInside(const std::filesystem::path& folder, const std::string& base)
{
    if (base.empty()) return false;
    std::error_code error;
    const std::filesystem::path root = std::filesystem::canonical(base, error);
    if (error) return false;
    const std::filesystem::path relative = folder.lexically_relative(root);
    if (relative.empty() || relative == ".") return false;
    const std::string first = relative.begin()->string();
    return first != ".." && first != ".";
}

/**
 * A saved game chooses the folder that scenario files and pictures are read from, so only a
 * folder below the shipped scenarios or the user's scenarios is accepted.
 */
bool IsAllowedScenarioFolder(const std::string& folder)
{
    if (folder.empty()) return false;
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(folder, error);
    if (error || !std::filesystem::is_directory(resolved, error)) return false;
    return IsStrictlyInside(resolved, GetScenariosFolder()) || IsStrictlyInside(resolved, GetUserScenariosFolder());
}

}  // namespace

void TGameXml::SaveGame(TStringList& lines, const std::string& saveFileName, std::vector<TFileContents>* sideFiles) const
{
    TLineWriter out(lines);
    const TParties emptyParties(nullptr);
    (parties ? *parties : emptyParties).Save(lines);
    if (root) root->Save(lines);
    else TPoliticalUnit(nullptr, nullptr).Save(lines);

    out.Int(GetPlayerCount());
    std::vector<TFileContents> unwanted;
    std::vector<TFileContents>& histories = sideFiles ? *sideFiles : unwanted;
    for (const auto& player : players) player->Save(lines, saveFileName, histories);

    SaveList(out, lines, issues);

    // The campaign objects of each player, which the player's own lines leave out.
    out.Int(GetPlayerCount());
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
        if (leader->relations) leader->relations->Save(lines);
        else TRelations(const_cast<TLeader*>(leader)).Save(lines);
        SaveUnitNumbers(out, leader->visits);
        SaveUnitNumbers(out, leader->percentageBonuses);
        out.Ref(LeaderNameOf(leader->debateFocus));
    }

    std::vector<TViceLeader*> vices;
    CollectViceLeaders(vices);
    out.Int(static_cast<int>(vices.size()));
    for (const TViceLeader* vice : vices) {
        if (vice->schedule) {
            out.Text(ActivitiesKeyword);
            vice->schedule->Save(lines);
        } else {
            out.Text(NullReference);
        }
        SaveUnitNumbers(out, vice->visits);
        SaveUnitNumbers(out, vice->percentageBonuses);
        if (const std::string* focus = LeaderNameOf(vice->debateFocus)) {
            out.Text(DebateFocusKeyword);
            out.Text(*focus);
        } else {
            out.Text(NullReference);
        }
        out.Ref(vice->homeUnit ? &vice->homeUnit->name : nullptr);
    }

    // The game's own fields.
    out.Int(leaderBarnstormsWithoutPenalty);
    out.Int(viceLeaderBarnstormsWithoutPenalty);
    out.Int(crusaderBarnstormsWithoutPenalty);
    out.Float(crusaderBarnstormCost);
    if (adTypes) adTypes->Save(lines);
    else TAdTypes().Save(lines);
    out.Int(adsPerPlayer);
    out.Int(adBanDays);
    out.Int(bonusLocalizedRegion);
    out.Int(bonusLocalizedConstituency);
    out.Int(highlySuccessfulMultiple);
    out.Int(highlySuccessfulInsightBonus);
    out.Int(upgradeTime);
    out.Float(upgradeCostPerTime);
    out.Int(upgradeCommandPointsPerTime);
    out.Float(maintainCost);
    out.Int(baseCommandPoints);
    out.Int(commandPointsPerCommandStrength);
    SaveList(out, lines, crusaders);
    out.Int(crusaderTurnsToCreate);
    out.Int(crusaderCommandPointsPerTurnToCreate);
    out.Text(crusaderName);
    out.Text(crusaderAbbreviation);
    out.Text(currencySymbol);
    out.Int(currentPlayerIndex);
    out.Int(daysPerRound);
    out.Int(dayWithinRound);
    out.Int(pollWeekday);
    out.Text(electionNightText);
    SaveList(out, lines, leaderDebates);
    SaveList(out, lines, viceLeaderDebates);
    out.Int(debateEnergyPoints);
    out.Flag(reservedFlagOne);
    out.Flag(reservedFlagTwo);
    if (economy) economy->Save(lines);
    else TEconomy().Save(lines);
    if (endorsers) endorsers->Save(lines);
    else TEndorsersBox(nullptr).Save(lines);
    out.Flag(newEndorsers);
    for (const auto& player : players) {
        if (player->endorserOffers) player->endorserOffers->Save(lines);
        else EndorserOfferBox().Save(lines);
    }
    if (events) events->Save(lines);
    else TScenarioEvents(nullptr).Save(lines);
    out.Float(moneyCoefficient);
    out.Float(fundraisingCoefficient);
    out.Float(intraPartyCoefficient);
    out.Float(interPartyCoefficient);
    out.Date(startDate);
    out.Date(electionDay);
    out.Date(currentDate);
    out.Date(generalElectionStart);
    out.Flag(frenchDebate);
    out.Text(seatWord);
    out.Text(seatWordAbbreviation);
    out.Text(electionName);
    for (bool flag : {economyOn, spiesOn, fogOfWarOn, primariesOn, dynamismOn, regionalismOn, coalitionOffersOn,
                      endorsementOffersOn, nonAggressionOffersOn, viceLeaderOffersOn, randomEventsOn,
                      turnContinuationFlagOne, preferences})
        out.Flag(flag);
    out.Int(pacStatus);
    out.Flag(reservedFlagThree);
    out.Int(computerDifficulty);
    out.Int(groundTurnsToCreate);
    out.Int(groundCommandPointsPerTurnToCreate);
    out.Float(groundCostPerTurn);
    out.Float(gotvPercentagePerPoint);
    SaveList(out, lines, interviewers);
    out.Int(momentumDecayChancePerDay);
    out.Int(momentumForBigMo);
    out.Int(momentumForMediumMo);
    out.Flag(creationFlag);
    out.Flag(graphicsFlag);
    out.Flag(firstDayOfRound);
    SaveList(out, lines, newsHistory);
    if (integerArray) integerArray->Save(lines);
    else HOBBintArray(64).Save(lines);
    int currentBox = -1;
    for (std::size_t k = 0; k < newsHistory.size(); ++k)
        if (newsHistory[k].get() == currentNewsBox) currentBox = static_cast<int>(k);
    out.Int(currentBox);
    if (pendingNewsBox) pendingNewsBox->Save(lines);
    else TNewsBox().Save(lines);
    out.Int(nextStoryNumber);
    out.Text(initialHeadline);
    out.Int(scandalExhaustChancePerDay);
    out.Flag(turnContinuationFlagTwo);
    out.Int(organisationCommandPointsPerTurnToCreate);
    out.Float(organisationCostPerTurnToCreate);
    out.Float(organisationCostPerTurn);
    out.Float(universalAlienated);
    out.Text(politicalNames.position);
    out.Text(politicalNames.institution);
    out.Text(politicalNames.appointedBy);
    out.Text(politicalNames.fourth);
    out.Int(initialSeatMargin);
    out.Float(pollCostPerSeat);
    out.Float(pollCostNational);
    SaveList(out, lines, pollHistory);
    out.Int(publicPollMargin);
    out.Int(privatePollMargin);
    out.Int(reservedInteger);
    out.Int(lockMargin);
    out.Int(edgeMargin);
    out.Int(tieMargin);
    SaveList(out, lines, scandals);
    out.Text(scenarioName);
    out.Text(scenarioFolder);
    out.Float(seatFundsTransferIncrement);
    out.Float(seatFundsMaximumTransfer);
    out.Float(chanceCandidateUsesSeatFunds);
    out.Float(chanceSeatFundsRaiseCandidateStrength);
    out.Float(spyCaughtChancePerDay);
    out.Int(spySpinningIncrease);
    out.Int(spyRelationsCostWhenCaught);
    out.Float(spyCostPerTurn);
    out.Int(targetingTurnsToCreate);
    out.Int(targetingCommandPointsPerTurnToCreate);
    out.Float(targetingCostPerTurn);
    out.Flag(showSeatSwing);

    // Spin points per story of the news history, per player.
    for (const auto& box : newsHistory)
        for (int s = 0; s < box->Count(); ++s)
            for (const auto& player : players) out.Int(player->GetStorySpinPoints(box->GetStory(s)));
}

int TGameXml::LoadGame(const TStringList& lines, int index, const std::string& saveFileName)
{
    complete = false;
    currentPlayer = nullptr;
    currentNewsBox = nullptr;
    TEntityReader in(lines, index);

    parties = std::make_unique<TParties>(this);
    in.Nested([&](const TStringList& l, int at) { return parties->Load(l, at, this); });
    TParties* const theParties = parties.get();

    root = std::make_unique<TPoliticalUnit>(this, nullptr);
    in.Nested([&](const TStringList& l, int at) { return root->Load(l, at, nullptr, this, theParties); });
    TPoliticalUnit* const theRoot = root.get();

    // Each player joins the list before the next one is read: a side file's name depends on the
    // players before it.
    players.clear();
    const int playerCount = in.Count();
    for (int k = 0; k < playerCount; ++k) {
        TPlayer* player = players.emplace_back(std::make_unique<TPlayer>(this)).get();
        in.Nested([&](const TStringList& l, int at) {
            return player->Load(l, at, theParties, theRoot, this, saveFileName);
        });
        player->FixUpAfterLoad(theRoot, theParties);
    }

    LoadList(in, issues, [&](TIssue& issue, const TStringList& l, int at) { return issue.Load(l, at, theParties); });

    ExpectPlayerCount(in, playerCount);
    for (const auto& player : players) {
        player->adCampaigns = std::make_unique<AdBox>(this);
        in.Nested([&](const TStringList& l, int at) { return player->adCampaigns->Load(l, at, this); });
        player->research = std::make_unique<TResearch>();
        in.Nested([&](const TStringList& l, int at) { return player->research->Load(l, at, this); });
        player->themes = std::make_unique<Theme>();
        in.Nested([&](const TStringList& l, int at) { return player->themes->Load(l, at, this); });
        player->spies = std::make_unique<SpiesBox>();
        in.Nested([&](const TStringList& l, int at) { return player->spies->Load(l, at, this); });
        player->policySpeeches = std::make_unique<PolicySpeechesBox>();
        in.Nested([&](const TStringList& l, int at) { return player->policySpeeches->Load(l, at, this); });
    }

    ExpectPlayerCount(in, playerCount);
    for (const auto& player : players) {
        TLeader* leader = player->candidate.get();
        if (!leader) in.Fail("a player without a candidate");
        leader->schedule = std::make_unique<TActivities>(player.get());
        in.Nested([&](const TStringList& l, int at) { return leader->schedule->Load(l, at); });
        leader->relations = std::make_unique<TRelations>(leader);
        in.Nested([&](const TStringList& l, int at) { return leader->relations->Load(l, at, theParties, leader); });
        LoadUnitNumbers(in, leader->visits, theRoot);
        LoadUnitNumbers(in, leader->percentageBonuses, theRoot);
        const std::string focus = in.Text();
        leader->debateFocus = focus == NullReference ? nullptr : FindPlayerByLeaderName(focus);
    }

    std::vector<TViceLeader*> vices;
    CollectViceLeaders(vices);
    if (in.Int() != static_cast<int>(vices.size())) in.Fail("the count differs from the number of vice-leaders");
    for (TViceLeader* vice : vices) {
        const std::string schedule = in.Text();
        if (schedule == ActivitiesKeyword) {
            vice->schedule = std::make_unique<TActivities>(vice->player);
            in.Nested([&](const TStringList& l, int at) { return vice->schedule->Load(l, at); });
        } else if (schedule != NullReference) {
            in.Fail("'" + schedule + "' where a schedule or NULL belongs");
        }
        LoadUnitNumbers(in, vice->visits, theRoot);
        LoadUnitNumbers(in, vice->percentageBonuses, theRoot);
        const std::string focusKeyword = in.Text();
        if (focusKeyword == DebateFocusKeyword) {
            const std::string focus = in.Text();
            vice->debateFocus = focus == NullReference ? nullptr : FindPlayerByLeaderName(focus);
        } else if (focusKeyword != NullReference) {
            in.Fail("'" + focusKeyword + "' where a debate focus or NULL belongs");
        }
        const std::string home = in.Text();
        vice->homeUnit = home == NullReference ? nullptr : theRoot->FindUnit(home);
    }

    // The game's own fields.
    leaderBarnstormsWithoutPenalty = in.Int();
    viceLeaderBarnstormsWithoutPenalty = in.Int();
    crusaderBarnstormsWithoutPenalty = in.Int();
    crusaderBarnstormCost = in.Float();
    adTypes = std::make_unique<TAdTypes>();
    in.Nested([&](const TStringList& l, int at) { return adTypes->Load(l, at, theRoot); });
    adsPerPlayer = in.Int();
    adBanDays = in.Int();
    bonusLocalizedRegion = in.Int();
    bonusLocalizedConstituency = in.Int();
    highlySuccessfulMultiple = in.Int();
    highlySuccessfulInsightBonus = in.Int();
    upgradeTime = in.Int();
    upgradeCostPerTime = in.Float();
    upgradeCommandPointsPerTime = in.Int();
    maintainCost = in.Float();
    baseCommandPoints = in.Int();
    commandPointsPerCommandStrength = in.Int();
    LoadList(in, crusaders, [&](TCrusader& c, const TStringList& l, int at) { return c.Load(l, at, theRoot); });
    crusaderTurnsToCreate = in.Int();
    crusaderCommandPointsPerTurnToCreate = in.Int();
    crusaderName = in.Text();
    crusaderAbbreviation = in.Text();
    currencySymbol = in.Text();
    currentPlayerIndex = in.Int();
    daysPerRound = in.Int();
    dayWithinRound = in.Int();
    pollWeekday = in.Int();
    electionNightText = in.Text();
    LoadList(in, leaderDebates, [](TDebate& d, const TStringList& l, int at) { return d.Load(l, at); });
    LoadList(in, viceLeaderDebates, [](TDebate& d, const TStringList& l, int at) { return d.Load(l, at); });
    debateEnergyPoints = in.Int();
    reservedFlagOne = in.Flag();
    reservedFlagTwo = in.Flag();
    economy = std::make_unique<TEconomy>(this);
    in.Nested([&](const TStringList& l, int at) { return economy->Load(l, at); });
    endorsers = std::make_unique<TEndorsersBox>(this);
    in.Nested([&](const TStringList& l, int at) { return endorsers->Load(l, at, theParties, this); });
    newEndorsers = in.Flag();
    for (const auto& player : players) {
        player->endorserOffers = std::make_unique<EndorserOfferBox>();
        in.Nested([&](const TStringList& l, int at) { return player->endorserOffers->Load(l, at, this); });
    }
    events = std::make_unique<TScenarioEvents>(this);
    in.Nested([&](const TStringList& l, int at) { return events->Load(l, at, this); });
    moneyCoefficient = in.Float();
    fundraisingCoefficient = in.Float();
    intraPartyCoefficient = in.Float();
    interPartyCoefficient = in.Float();
    startDate = in.Date();
    electionDay = in.Date();
    currentDate = in.Date();
    generalElectionStart = in.Date();
    frenchDebate = in.Flag();
    seatWord = in.Text();
    seatWordAbbreviation = in.Text();
    electionName = in.Text();
    for (bool* flag : {&economyOn, &spiesOn, &fogOfWarOn, &primariesOn, &dynamismOn, &regionalismOn,
                       &coalitionOffersOn, &endorsementOffersOn, &nonAggressionOffersOn, &viceLeaderOffersOn,
                       &randomEventsOn, &turnContinuationFlagOne, &preferences})
        *flag = in.Flag();
    pacStatus = in.Int();
    reservedFlagThree = in.Flag();
    computerDifficulty = in.Int();
    groundTurnsToCreate = in.Int();
    groundCommandPointsPerTurnToCreate = in.Int();
    groundCostPerTurn = in.Float();
    gotvPercentagePerPoint = in.Float();
    LoadList(in, interviewers, [](TInterviewer& t, const TStringList& l, int at) { return t.Load(l, at); });
    momentumDecayChancePerDay = in.Int();
    momentumForBigMo = in.Int();
    momentumForMediumMo = in.Int();
    creationFlag = in.Flag();
    graphicsFlag = in.Flag();
    firstDayOfRound = in.Flag();
    newsHistory.clear();
    const int boxCount = in.Count();
    for (int k = 0; k < boxCount; ++k) {
        TNewsBox* box = newsHistory.emplace_back(std::make_unique<TNewsBox>(this)).get();
        in.Nested([&](const TStringList& l, int at) { return box->Load(l, at, this); });
    }
    integerArray = std::make_unique<HOBBintArray>();
    in.Nested([&](const TStringList& l, int at) { return integerArray->Load(l, at); });
    const int currentBox = in.Int();
    if (!newsHistory.empty()) {
        const bool inRange = currentBox >= 0 && currentBox < static_cast<int>(newsHistory.size());
        currentNewsBox = inRange ? newsHistory[static_cast<std::size_t>(currentBox)].get() : newsHistory.back().get();
    }
    pendingNewsBox = std::make_unique<TNewsBox>(this);
    in.Nested([&](const TStringList& l, int at) { return pendingNewsBox->Load(l, at, this); });
    nextStoryNumber = in.Int();
    initialHeadline = in.Text();
    scandalExhaustChancePerDay = in.Int();
    turnContinuationFlagTwo = in.Flag();
    organisationCommandPointsPerTurnToCreate = in.Int();
    organisationCostPerTurnToCreate = in.Float();
    organisationCostPerTurn = in.Float();
    universalAlienated = in.Float();
    politicalNames.position = in.Text();
    politicalNames.institution = in.Text();
    politicalNames.appointedBy = in.Text();
    politicalNames.fourth = in.Text();
    initialSeatMargin = in.Int();
    pollCostPerSeat = in.Float();
    pollCostNational = in.Float();
    pollHistory.clear();
    const int pollCount = in.Count();
    for (int k = 0; k < pollCount; ++k) {
        auto poll = std::make_unique<TPollData>(this, nullptr);
        in.Nested([&](const TStringList& l, int at) { return poll->Load(l, at, theParties); });
        poll->Relink(theRoot, theParties);
        pollHistory.push_back(std::move(poll));
    }
    publicPollMargin = in.Int();
    privatePollMargin = in.Int();
    reservedInteger = in.Int();
    lockMargin = in.Int();
    edgeMargin = in.Int();
    tieMargin = in.Int();
    LoadList(in, scandals, [&](TScandal& s, const TStringList& l, int at) { return s.Load(l, at, this); });
    scenarioName = in.Text();
    scenarioFolder = in.Text();
    if (!IsAllowedScenarioFolder(scenarioFolder))
        in.Fail("the scenario folder is not one of the program's or the user's scenarios");
    seatFundsTransferIncrement = in.Float();
    seatFundsMaximumTransfer = in.Float();
    chanceCandidateUsesSeatFunds = in.Float();
    chanceSeatFundsRaiseCandidateStrength = in.Float();
    spyCaughtChancePerDay = in.Float();
    spySpinningIncrease = in.Int();
    spyRelationsCostWhenCaught = in.Int();
    spyCostPerTurn = in.Float();
    targetingTurnsToCreate = in.Int();
    targetingCommandPointsPerTurnToCreate = in.Int();
    targetingCostPerTurn = in.Float();
    showSeatSwing = in.Flag();

    voterFlows.clear();
    ReadPreferenceVoting();

    for (const auto& box : newsHistory) {
        for (int s = 0; s < box->Count(); ++s) {
            for (const auto& player : players) {
                const int points = in.Int();
                if (points > 0) player->AddStorySpinPoints(box->GetStory(s), points);
            }
        }
    }

    if (currentPlayerIndex < 0 || currentPlayerIndex >= GetPlayerCount()) currentPlayerIndex = -1;
    currentPlayer = getPlayer(currentPlayerIndex);
    parties->FixUpAfterLoad(theRoot);
    UpdateLeaderDistances();
    root->CalcRacePercentages();
    root->CalcRaceSeats();
    LoadPlayerGraphics();
    complete = true;
    return in.Index();
}
