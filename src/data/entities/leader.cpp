#include "data/entities/leader.h"

#include "data/entities/activities_schedule.h"
#include "data/entities/election_event.h"
#include "data/entities/entity_lines.h"
#include "data/entities/field_ranges.h"
#include "data/entities/issue.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/relations.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "platform/sinks.h"
#include "platform/text.h"

int ParseLeaderLevelWord(const std::string& word)
{
    static const char* const words[] = {"EXTREMELY LOW", "VERY LOW", "LOW", "MEDIUM",
                                        "HIGH", "VERY HIGH", "EXTREMELY HIGH"};
    const std::string upper = UpperCase(word);
    for (int k = 0; k < 7; ++k)
        if (upper == words[k]) return k + 1;
    return 4;
}

int ParseGenderWord(const std::string& word) { return UpperCase(word) == "MALE" ? 0 : 1; }

std::string AddSkillProgress(int level, int& progress, const std::string& skillWords)
{
    const int points = RandomChance(80.0) ? 5 : 15;
    progress += points;
    bool maximum = false;
    if (level >= 5 && progress >= 100) {
        progress = 101;
        maximum = true;
    }
    std::string text = skillWords + " progress increased by " + IntToStr(points) + " to " + IntToStr(progress) +
                       "/" + IntToStr((level + 1) * 20) + ".";
    if (maximum) text += " " + skillWords + " is now at the maximum.";
    return text;
}

TLeader::TLeader(TPoliticalUnit* root, const std::vector<std::unique_ptr<TIssue>>& issues, int /*index*/)
    : reservedCells(std::make_unique<HOBBintArray>(4))
{
    if (root) {
        for (int k = 0; k < root->GetLeafUnitCount(); ++k) visits.Add(0, root->GetLeafUnit(k));
    }
    for (const auto& issue : issues) issueNumbers.Add(0, issue.get());
}

TLeader::TLeader() = default;
TLeader::~TLeader() = default;

int TLeader::GetAttributeStrength(int attributeIndex) const
{
    switch (attributeIndex) {
    case 0: return leadership;
    case 1: return integrity;
    case 2: return experience;
    case 3: return issue_familiarity;
    default: ReportInternalError("Error in Leader::GetAttributeStrength", "Error"); return 4;
    }
}

int TLeader::GetAttributeStrengthByName(const std::string& attributeName) const
{
    const std::string upper = UpperCase(attributeName);
    int k = -1;
    if (upper == "LEADERSHIP") k = 0;
    else if (upper == "INTEGRITY") k = 1;
    else if (upper == "EXPERIENCE") k = 2;
    else if (upper == "ISSUE FAMILIARITY" || upper == "ISSUE_FAMILIARITY") k = 3;
    return GetAttributeStrength(k);
}

std::string TLeader::AddIssueFamiliarityProgress()
{
    return AddSkillProgress(issue_familiarity, issueFamiliarityProgress, "Issue Familiarity");
}

std::string TLeader::AddDebatingSkillProgress()
{
    return AddSkillProgress(debating, debatingProgress, "Debating Skill");
}

std::string TLeader::AddHowWellKnownProgress(int points)
{
    howWellKnownProgress += points;
    if (howWellKnownProgress < 100)
        return "How Well Known Progress Points increased " + IntToStr(points) + " points to " +
               IntToStr(howWellKnownProgress) + "!";
    if (howWellKnown < 5) {
        ++howWellKnown;
        howWellKnownProgress = 0;
        return "How Well Known increased to " + IntToStr(howWellKnown) + "!";
    }
    howWellKnownProgress = 100;
    return "";
}

void TLeader::ChangeFunds(double amount, const std::string& category)
{
    funds += amount;
    fundsChangeThisRound += amount;
    if (amount < 0.0 && player) player->AddFundsChange(FloatToStr(amount), category);
}

int TLeader::GetIssueStrength(const std::string& issueKey) const
{
    for (int k = 0; k < issueNumbers.Count; ++k) {
        const auto* issue = static_cast<const TIssue*>(issueNumbers.GetObject(k));
        if (issue && issue->id == issueKey) return issueNumbers.GetNumber(k);
    }
    return 0;
}

void TLeader::AddIssueStrength(const std::string& issueKey, int amount)
{
    for (int k = 0; k < issueNumbers.Count; ++k) {
        const auto* issue = static_cast<const TIssue*>(issueNumbers.GetObject(k));
        if (issue && issue->id == issueKey) issueNumbers.SetNumber(k, issueNumbers.GetNumber(k) + amount);
    }
}

TIssue* TLeader::GetPlatformIssue(int index) const
{
    if (index < 0 || index >= GetPlatformCount()) return nullptr;
    return platform[static_cast<std::size_t>(index)].get();
}

TIssue* TLeader::FindPlatformIssue(const std::string& issueKey) const
{
    for (const auto& issue : platform)
        if (issue->id == issueKey) return issue.get();
    return nullptr;
}

void TLeader::AddPlatformIssue(std::unique_ptr<TIssue> issue) { platform.push_back(std::move(issue)); }

double TLeader::GetAveragePlatformPosition() const
{
    if (platform.empty()) return 4.0;
    double sum = 0.0;
    for (const auto& issue : platform) sum += issue->position;
    return sum / static_cast<double>(platform.size());
}

double TLeader::GetPlatformDistance(const TLeader* other) const
{
    const int k = platformDistances.IndexOfObject(other);
    return k < 0 ? 0.0 : platformDistances.GetNumber(k);
}

int TLeader::SetPlatformDistance(TLeader* other, double distance)
{
    if (!platformDistances.Sorted) platformDistances.Sort(0);
    const int k = platformDistances.IndexOfObject(other);
    if (k >= 0) {
        platformDistances.SetNumber(k, distance);
        return k;
    }
    return platformDistances.Add(distance, other);
}

TLeader* TLeader::GetNearestLeaderAt(int index) const
{
    return static_cast<TLeader*>(platformDistances.GetObject(index));
}

double TLeader::GetPlatformDistanceAt(int index) const
{
    return index < 0 || index >= platformDistances.Count ? 0.0 : platformDistances.GetNumber(index);
}

int TLeader::GetUnitVisits(const TPoliticalUnit* unit) const
{
    const int k = visits.IndexOfObject(unit);
    return k < 0 ? -1 : visits.GetNumber(k);
}

void TLeader::SetAllUnitVisits(int n)
{
    for (int k = 0; k < visits.Count; ++k) visits.SetNumber(k, n);
}

void TLeader::AddUnitVisits(const TPoliticalUnit* unit, int n)
{
    const int k = visits.IndexOfObject(unit);
    if (k >= 0) visits.SetNumber(k, visits.GetNumber(k) + n);
}

TPoliticalUnit* TLeader::GetUnitPercentageBonusAt(int index, int& bonus) const
{
    bonus = index < 0 || index >= percentageBonuses.Count ? 0 : percentageBonuses.GetNumber(index);
    return static_cast<TPoliticalUnit*>(percentageBonuses.GetObject(index));
}

void TLeader::AddUnitPercentageBonus(int bonus, TPoliticalUnit* unit) { percentageBonuses.Add(bonus, unit); }

void TLeader::AddWonRace(TElectionEvent* race)
{
    if (!racesWon) racesWon = std::make_unique<std::vector<TElectionEvent*>>();
    racesWon->push_back(race);
}

TElectionEvent* TLeader::GetWonRace(int index) const
{
    if (!racesWon || index < 0 || index >= static_cast<int>(racesWon->size())) return nullptr;
    return (*racesWon)[static_cast<std::size_t>(index)];
}

int TLeader::GetWonRaceCount() const { return racesWon ? static_cast<int>(racesWon->size()) : 0; }

std::unique_ptr<TViceLeader> TLeader::MakeViceLeader() const
{
    std::vector<TPoliticalUnit*> leaves;
    TPoliticalUnit* root = party && party->game ? party->game->root.get() : nullptr;
    if (root) {
        for (int k = 0; k < root->GetLeafUnitCount(); ++k) leaves.push_back(root->GetLeafUnit(k));
    }
    auto vice = std::make_unique<TViceLeader>(leaves);
    vice->party = party;
    vice->id = name;
    vice->title = title;
    vice->firstname = firstname;
    vice->lastname = lastname;
    vice->leadership = leadership;
    vice->integrity = integrity;
    vice->experience = experience;
    vice->issue_familiarity = issue_familiarity;
    vice->charisma = charisma;
    vice->stamina = stamina;
    vice->debating = debating;
    vice->debatingProgress = debatingProgress;
    vice->homeUnit = root ? root->FindUnit(home_political_unit) : nullptr;
    vice->location = location;
    vice->destination = destination;
    vice->image_large = image_large;
    vice->image_small = image_small;
    vice->howWellKnown = howWellKnown;
    vice->energy = energy;
    vice->politicalPointsCost = 1;
    // A running mate is the same person as the candidate taken from the pool, sex included.
    vice->sex = sex;
    return vice;
}

void TLeader::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    for (int v : {charisma, stamina, leadership, integrity, experience, issue_familiarity, debating, debating_bonus_alt})
        out.Int(v);
    out.Int(startOfDayStamina);
    out.Int(issueFamiliarityProgress);
    out.Int(debatingProgress);
    if (reservedCells) reservedCells->Save(lines);
    else HOBBintArray(4).Save(lines);
    out.Int(daysOffTheTrail);
    // Strategic before command: the order saved games have always had.
    for (double v : {strategic_strength, command_strength, ads_strength, spin_strength, fundraising_strength,
                     research_strength, polling_strength, ground_strength, corruption, pacAmount})
        out.Float(v);
    out.Text(pacName);
    out.Text(pacType);
    for (const auto& upgrade : strengthUpgrades) {
        out.Flag(upgrade.inProgress);
        out.Int(upgrade.pointsPerDay);
        out.Int(upgrade.progress);
    }
    out.Int(mediumColour);
    out.Int(lightColour);
    out.Int(darkColour);
    out.Flag(nominee);
    out.Flag(generalSetupDone);
    out.Flag(nominationLocked);
    out.Flag(lockedByHuman);
    out.Float(funds);
    out.Float(startingFunds);
    out.Float(fundsChangeThisRound);
    out.Flag(mayFundraise);
    out.Flag(blockGrantAccepted);
    out.Text(image_large);
    out.Text(image_small);
    out.Int(howWellKnown);
    out.Int(howWellKnownProgress);
    out.Text(location);
    out.Text(destination);
    out.Text(home_political_unit);
    out.Flag(spareFlag);
    if (!nameList) {
        out.Text(NullReference);
    } else {
        out.Int(static_cast<int>(nameList->size()));
        for (const auto& entry : *nameList) out.Text(entry);
    }
    out.Text(spareText);
    out.Text(name);
    out.Int(computerControlled);
    out.Text(firstname);
    out.Text(lastname);
    out.Text(title);
    out.Int(spareNumber);
    out.Int(sex);
    out.Int(energy);
    out.Flag(spareSwitch);
    out.Int(spareCounter);
    out.Int(seats_display_position_primaries);
}

int TLeader::Load(const TStringList& lines, int i, TParty* party_, TGameXml* /*game*/)
{
    party = party_;
    TEntityReader in(lines, i);
    for (int* v : {&charisma, &stamina, &leadership, &integrity, &experience, &issue_familiarity, &debating,
                   &debating_bonus_alt})
        *v = in.Int();
    startOfDayStamina = in.Int();
    issueFamiliarityProgress = in.Int();
    debatingProgress = in.Int();
    reservedCells = std::make_unique<HOBBintArray>();
    in.Nested([&](const TStringList& l, int at) { return reservedCells->Load(l, at); });
    daysOffTheTrail = in.Int();
    for (double* v : {&strategic_strength, &command_strength, &ads_strength, &spin_strength, &fundraising_strength,
                      &research_strength, &polling_strength, &ground_strength, &corruption, &pacAmount})
        *v = in.Float(FigureRange);
    pacName = in.Text();
    pacType = in.Text();
    for (auto& upgrade : strengthUpgrades) {
        upgrade.inProgress = in.Flag();
        upgrade.pointsPerDay = in.Int();
        upgrade.progress = in.Int();
    }
    mediumColour = in.Int();
    lightColour = in.Int();
    darkColour = in.Int();
    nominee = in.Flag();
    generalSetupDone = in.Flag();
    nominationLocked = in.Flag();
    lockedByHuman = in.Flag();
    funds = in.Float(FigureRange);
    startingFunds = in.Float(FigureRange);
    fundsChangeThisRound = in.Float(FigureRange);
    mayFundraise = in.Flag();
    blockGrantAccepted = in.Flag();
    image_large = in.Text();
    image_small = in.Text();
    howWellKnown = in.Int();
    howWellKnownProgress = in.Int();
    location = in.Text();
    destination = in.Text();
    home_political_unit = in.Text();
    spareFlag = in.Flag();
    nameList.reset();
    if (!in.TakeNull()) {
        const int count = in.Count();
        nameList = std::make_unique<std::vector<std::string>>();
        for (int k = 0; k < count; ++k) {
            std::string entry = in.Text();
            if (entry.empty()) continue;
            bool present = false;
            for (const auto& existing : *nameList) present = present || existing == entry;
            if (!present) nameList->push_back(std::move(entry));
        }
    }
    spareText = in.Text();
    name = in.Text();
    computerControlled = in.Int();
    firstname = in.Text();
    lastname = in.Text();
    title = in.Text();
    spareNumber = in.Int();
    sex = in.Int();
    energy = in.Int();
    spareSwitch = in.Flag();
    spareCounter = in.Int();
    seats_display_position_primaries = in.Int();
    platform.clear();
    return in.Index();
}
