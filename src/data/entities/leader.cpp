/** @file Candidates: attributes and progress, funds, platform planks and distances, unit visits and bonuses, races won, saved lines. */
#include "data/entities/leader.h"

#include <cmath>

#include "data/entities/activities_schedule.h"
#include "data/entities/election_event.h"
#include "data/entities/field_ranges.h"
#include "data/entities/issue.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/relations.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "helpers/number_helpers.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/conversions.h"
#include "platform/sinks.h"
#include "platform/string_list.h"
#include "platform/text.h"

int ParseLeaderLevelWord(const std::string& word)
{
    // The position in this list fixes the number, since the loop returns k + 1: "LOW" stands at
    // index 2 and gives 3. Inserting or reordering words changes the level of each word after the
    // change, and the loop bound of 7 must follow the length.
    static const char* const words[] = {"EXTREMELY LOW", "VERY LOW", "LOW", "MEDIUM",
                                        "HIGH", "VERY HIGH", "EXTREMELY HIGH"};
    const std::string upper = UpperCase(word);
    for (int k = 0; k < 7; ++k)
        if (upper == words[k]) return k + 1;
    // The same number as "MEDIUM", so a caller cannot tell an unknown or empty word from a real
    // medium level.
    return 4;
}

int ParseGenderWord(const std::string& word) { return UpperCase(word) == "MALE" ? 0 : 1; }

// Level 3 needs 80, level 4 needs 100.
int SkillProgressNeeded(int level) { return (level + 1) * 20; }

// Only progress is changed; the level comes in by value, so reaching the needed amount does not
// raise it here. At level 3 with progress 70, a gain of 5 gives 75 and the text ends in "75/80".
std::string AddSkillProgress(int level, int& progress, const std::string& skillWords)
{
    const int points = RandomChance(80.0) ? 5 : 15;
    progress += points;
    bool maximum = false;
    // From level 5 on, progress is pinned at 101 once it reaches 100, so repeated calls cannot
    // make it grow: 101 + 15 = 116 goes back to 101, and the maximum sentence is added each time.
    // Below level 5 nothing is capped: 95 + 15 at level 4 stays 110.
    if (level >= 5 && progress >= 100) {
        progress = 101;
        maximum = true;
    }
    std::string text = skillWords + " progress increased by " + IntToStr(points) + " to " + IntToStr(progress) +
                       "/" + IntToStr(SkillProgressNeeded(level)) + ".";
    if (maximum) text += " " + skillWords + " is now at the maximum.";
    return text;
}

// Both lists keep raw pointers as keys beside a number that starts at 0. The units and issues stay
// owned elsewhere and must outlive the lookups made through these lists. With a null root no
// visits are entered, and GetUnitVisits then finds no unit.
TLeader::TLeader(TPoliticalUnit* root, const std::vector<std::unique_ptr<TIssue>>& issues, int /*index*/)
    : reservedCells(std::make_unique<HOBBintArray>(4))
{
    if (root) {
        visits.ReserveStorage(root->GetLeafUnitCount());
        for (int k = 0; k < root->GetLeafUnitCount(); ++k) visits.Add(0, root->GetLeafUnit(k));
    }
    for (const auto& issue : issues) issueNumbers.Add(0, issue.get());
}

// Defined here and not in the header, because the unique_ptr members point to types the header
// only declares; destroying them needs the full types included above. A candidate made this way
// has a null reservedCells until Load fills it, which Save allows for.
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
    // An unmatched name keeps -1, which drops into the default case of GetAttributeStrength: the
    // error is reported and 4 comes back.
    int k = -1;
    if (upper == "LEADERSHIP") k = 0;
    else if (upper == "INTEGRITY") k = 1;
    else if (upper == "EXPERIENCE") k = 2;
    else if (upper == "ISSUE FAMILIARITY" || upper == "ISSUE_FAMILIARITY") k = 3;
    return GetAttributeStrength(k);
}

std::string TLeader::AddIssueFamiliarityProgress()
{
    // The progress field is passed by reference and updated in place, while issue_familiarity
    // itself stays as it was.
    return AddSkillProgress(issue_familiarity, issueFamiliarityProgress, "Issue Familiarity");
}

std::string TLeader::AddDebatingSkillProgress()
{
    return AddSkillProgress(debating, debatingProgress, "Debating Skill");
}

// At most one level is gained per call, however many points are given. The returned text is the
// report for the player, and it is empty once nothing more can be gained.
std::string TLeader::AddHowWellKnownProgress(int points)
{
    howWellKnownProgress += points;
    if (howWellKnownProgress < 100)
        return "How Well Known Progress Points increased " + IntToStr(points) + " points to " +
               IntToStr(howWellKnownProgress) + "!";
    if (howWellKnown < 5) {
        ++howWellKnown;
        // Points above 100 are dropped, not carried over: 95 + 20 = 115 raises the level by one
        // and restarts progress at 0.
        howWellKnownProgress = 0;
        return "How Well Known increased to " + IntToStr(howWellKnown) + "!";
    }
    // At level 5 or above the progress rests at 100, so a later call with positive points comes
    // back to this branch and again returns an empty text.
    howWellKnownProgress = 100;
    return "";
}

void TLeader::ChangeFunds(double amount, std::string_view category)
{
    // The balance and the round's change move in every case, before the booking below is
    // considered.
    ChangeFundsUnbooked(amount);
    // Income is never booked here, and a candidate without a player still pays but leaves no
    // expense line. The amount is handed over with its minus sign.
    if (amount < 0.0 && player) player->AddFundsChange(amount, category);
}

// Issues are matched by id, not by pointer. An unknown key gives 0, the same as an issue with no
// strength yet, and of several entries with one id the first counts.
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
        // The loop goes on after a match, so each entry with this id gets the amount; an unknown
        // key changes nothing.
        if (issue && issue->id == issueKey) issueNumbers.SetNumber(k, issueNumbers.GetNumber(k) + amount);
    }
}

// The platform keeps ownership, so the returned pointer is good only until the plank is removed,
// as Load does when it clears the platform.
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

// Takes ownership. The plank must not be null, since FindPlatformIssue and the mean positions
// dereference each entry unchecked. Ids are not compared either: with two planks of one id,
// FindPlatformIssue returns the earlier.
void TLeader::AddPlatformIssue(std::unique_ptr<TIssue> issue) { platform.push_back(std::move(issue)); }

// Attribute planks count here, unlike in GetPolicyMeanPosition. Policy planks at 3 and 6 with an
// attribute at 6 give 5.0 here and 4.5 there.
double TLeader::GetAveragePlatformPosition() const
{
    if (platform.empty()) return 4.0;
    double sum = 0.0;
    for (const auto& issue : platform) sum += issue->position;
    return sum / static_cast<double>(platform.size());
}

double TLeader::GetPolicyMeanPosition() const
{
    float sum = 0.0f;
    int planks = 0;
    for (const auto& plank : platform) {
        if (plank->type == TIssueType::Attribute) continue;
        sum += static_cast<float>(plank->position);
        ++planks;
    }
    // NaN compares unequal even to itself, so a caller has to test for it with std::isnan and not
    // with ==.
    return planks > 0 ? static_cast<double>(sum / static_cast<float>(planks)) : NAN;
}

double TLeader::GetPlatformDistance(const TLeader* other) const
{
    const int k = platformDistances.IndexOfObject(other);
    // A leader with no entry reads as 0.0, just like one with an identical platform.
    return k < 0 ? 0.0 : platformDistances.GetNumber(k);
}

int TLeader::SetPlatformDistance(TLeader* other, double distance)
{
    // Sorting comes before the lookup, because k is a position in the list: sorting afterwards
    // could move the entries and leave k pointing at another leader.
    if (!platformDistances.Sorted) platformDistances.Sort(TSortDirection::Ascending);
    const int k = platformDistances.IndexOfObject(other);
    if (k >= 0) {
        platformDistances.SetNumber(k, distance);
        return k;
    }
    return platformDistances.Add(distance, other);
}

// Reads by position and relies on the ascending order requested in SetPlatformDistance, by which
// lower indexes mean closer leaders.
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
    // -1 marks a unit that is not in the list, as distinct from 0 for a listed unit without
    // visits.
    return k < 0 ? -1 : visits.GetNumber(k);
}

void TLeader::SetAllUnitVisits(int n)
{
    for (int k = 0; k < visits.Count; ++k) visits.SetNumber(k, n);
}

void TLeader::AddUnitVisits(const TPoliticalUnit* unit, int n)
{
    const int k = visits.IndexOfObject(unit);
    // A unit missing from the list is ignored and not added, so the list keeps the leaves it was
    // built with.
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
    // The vector is made at the first win and dropped again by ClearWonRaces, so null means no
    // wins. The races in it are not owned, and one added twice is counted twice.
    if (!racesWon) racesWon = std::make_unique<std::vector<TElectionEvent*>>();
    racesWon->push_back(race);
}

TElectionEvent* TLeader::GetWonRace(int index) const
{
    if (!racesWon || index < 0 || index >= static_cast<int>(racesWon->size())) return nullptr;
    return (*racesWon)[static_cast<std::size_t>(index)];
}

int TLeader::GetWonRaceCount() const { return racesWon ? static_cast<int>(racesWon->size()) : 0; }

// The candidate is left unchanged and the caller owns the result. Without a party or game there is
// no root, which leaves the running mate with an empty leaf list and a null home unit.
std::unique_ptr<TViceLeader> TLeader::MakeViceLeader() const
{
    std::vector<TPoliticalUnit*> leaves;
    TPoliticalUnit* root = party && party->game ? party->game->root.get() : nullptr;
    if (root) {
        for (int k = 0; k < root->GetLeafUnitCount(); ++k) leaves.push_back(root->GetLeafUnit(k));
    }
    auto vice = std::make_unique<TViceLeader>(leaves);
    vice->party = party;
    // The candidate's name serves as the running mate's id.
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
    // The candidate stores its home as text, the running mate as a pointer, so the text is looked
    // up in the unit tree here.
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

namespace {

using TLeaderField = TSavedField<TLeader>;

// Save and Load both walk these tables, so the order of entries is the order of the saved lines.
// Moving, adding or removing one makes existing saves read into the wrong fields.
constexpr TLeaderField LeaderAttributeFields[] = {
    TLeaderField::Int("charisma", &TLeader::charisma),
    TLeaderField::Int("stamina", &TLeader::stamina),
    TLeaderField::Int("leadership", &TLeader::leadership),
    TLeaderField::Int("integrity", &TLeader::integrity),
    TLeaderField::Int("experience", &TLeader::experience),
    TLeaderField::Int("issue_familiarity", &TLeader::issue_familiarity),
    TLeaderField::Int("debating", &TLeader::debating),
    TLeaderField::Int("debating_bonus_alt", &TLeader::debating_bonus_alt),
    TLeaderField::Int("startOfDayStamina", &TLeader::startOfDayStamina),
    TLeaderField::Int("issueFamiliarityProgress", &TLeader::issueFamiliarityProgress),
    TLeaderField::Int("debatingProgress", &TLeader::debatingProgress),
};

/** Strategic before command, in the saved order. */
constexpr TLeaderField LeaderStrengthFields[] = {
    TLeaderField::Int("daysOffTheTrail", &TLeader::daysOffTheTrail),
    TLeaderField::Float("strategic_strength", &TLeader::strategic_strength, FigureRange),
    TLeaderField::Float("command_strength", &TLeader::command_strength, FigureRange),
    TLeaderField::Float("ads_strength", &TLeader::ads_strength, FigureRange),
    TLeaderField::Float("spin_strength", &TLeader::spin_strength, FigureRange),
    TLeaderField::Float("fundraising_strength", &TLeader::fundraising_strength, FigureRange),
    TLeaderField::Float("research_strength", &TLeader::research_strength, FigureRange),
    TLeaderField::Float("polling_strength", &TLeader::polling_strength, FigureRange),
    TLeaderField::Float("ground_strength", &TLeader::ground_strength, FigureRange),
    TLeaderField::Float("corruption", &TLeader::corruption, FigureRange),
    TLeaderField::Float("pacAmount", &TLeader::pacAmount, FigureRange),
    TLeaderField::Text("pacName", &TLeader::pacName),
    TLeaderField::Text("pacType", &TLeader::pacType),
};

constexpr TLeaderField LeaderStandingFields[] = {
    TLeaderField::Int("mediumColour", &TLeader::mediumColour),
    TLeaderField::Int("lightColour", &TLeader::lightColour),
    TLeaderField::Int("darkColour", &TLeader::darkColour),
    TLeaderField::Flag("nominee", &TLeader::nominee),
    TLeaderField::Flag("nominationHandled", &TLeader::nominationHandled),
    TLeaderField::Flag("nominationLocked", &TLeader::nominationLocked),
    TLeaderField::Flag("nominationNotice", &TLeader::nominationNotice),
    TLeaderField::Float("funds", &TLeader::funds, FigureRange),
    TLeaderField::Float("startingFunds", &TLeader::startingFunds, FigureRange),
    TLeaderField::Float("fundsChangeThisRound", &TLeader::fundsChangeThisRound, FigureRange),
    TLeaderField::Flag("mayFundraise", &TLeader::mayFundraise),
    TLeaderField::Flag("blockGrantAccepted", &TLeader::blockGrantAccepted),
    TLeaderField::PictureName("image_large", &TLeader::image_large),
    TLeaderField::PictureName("image_small", &TLeader::image_small),
    TLeaderField::Int("howWellKnown", &TLeader::howWellKnown),
    TLeaderField::Int("howWellKnownProgress", &TLeader::howWellKnownProgress),
    TLeaderField::Text("location", &TLeader::location),
    TLeaderField::Text("destination", &TLeader::destination),
    TLeaderField::Text("home_political_unit", &TLeader::home_political_unit),
    TLeaderField::Flag("spareFlag", &TLeader::spareFlag),
};

constexpr TLeaderField LeaderPersonFields[] = {
    // The names the candidate may be given, or "NULL" for none; a name read twice is kept once.
    TLeaderField::Part(
        "nameList",
        [](const TLeader& leader, TStringList& l) {
            TLineWriter out(l);
            // No list and an empty list are saved differently: the null word for the first, a
            // count of 0 for the second.
            if (!leader.nameList) {
                out.Text(NullReference);
                return;
            }
            out.Int(static_cast<int>(leader.nameList->size()));
            for (const auto& entry : *leader.nameList) out.Text(entry);
        },
        [](TLeader& leader, TLineCursor& in) {
            // Dropped before the null test, so that a saved null also clears a list the candidate
            // already had.
            leader.nameList.reset();
            if (in.TakeNull()) return;
            const int count = in.Count();
            leader.nameList = std::make_unique<std::vector<std::string>>();
            for (int k = 0; k < count; ++k) {
                std::string entry = in.Text();
                // The entry has already been taken from the cursor, so skipping it keeps the
                // reading in step with the count. Three saved entries "A", "" and "A" leave one
                // name, and the next save writes a count of 1.
                if (entry.empty()) continue;
                bool present = false;
                for (const auto& existing : *leader.nameList) present = present || existing == entry;
                if (!present) leader.nameList->push_back(std::move(entry));
            }
        }),
    TLeaderField::Text("spareText", &TLeader::spareText),
    TLeaderField::Text("name", &TLeader::name),
    TLeaderField::Code<&TLeader::computerControlled>("computerControlled"),
    TLeaderField::Text("firstname", &TLeader::firstname),
    TLeaderField::Text("lastname", &TLeader::lastname),
    TLeaderField::Text("title", &TLeader::title),
    TLeaderField::Int("spareNumber", &TLeader::spareNumber),
    TLeaderField::Int("sex", &TLeader::sex),
    TLeaderField::Int("energy", &TLeader::energy),
    TLeaderField::Flag("spareSwitch", &TLeader::spareSwitch),
    TLeaderField::Int("spareCounter", &TLeader::spareCounter),
    TLeaderField::Int("seats_display_position_primaries", &TLeader::seats_display_position_primaries),
};

}  // namespace

// The sequence must mirror Load step by step. Unit visits, issue numbers, platform planks,
// bonuses, distances and won races are not written here.
void TLeader::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    SaveFields(lines, *this, LeaderAttributeFields);
    // A candidate without cells writes a fresh array of 4, because Load reads an array at this
    // place unconditionally.
    if (reservedCells) reservedCells->Save(lines);
    else HOBBintArray(4).Save(lines);
    SaveFields(lines, *this, LeaderStrengthFields);
    // No count is written: the fixed array size of 8 tells Load how many to read, three values
    // each, 24 in all. Changing the size shifts everything after it.
    for (const auto& upgrade : strengthUpgrades) {
        out.Flag(upgrade.inProgress);
        out.Int(upgrade.pointsPerDay);
        out.Int(upgrade.progress);
    }
    SaveFields(lines, *this, LeaderStandingFields);
    SaveFields(lines, *this, LeaderPersonFields);
}

int TLeader::Load(const TStringList& lines, int i, TParty* party_, TGameXml* /*game*/)
{
    party = party_;
    TLineCursor in(lines, i);
    LoadFields(in, *this, LeaderAttributeFields);
    reservedCells = std::make_unique<HOBBintArray>();
    // The array reads its own lines from the current position and returns an index, through which
    // the cursor can go on behind them.
    in.Nested([&](const TStringList& l, int at) { return reservedCells->Load(l, at); });
    LoadFields(in, *this, LeaderStrengthFields);
    for (auto& upgrade : strengthUpgrades) {
        upgrade.inProgress = in.Flag();
        upgrade.pointsPerDay = in.Int();
        upgrade.progress = in.Int();
    }
    LoadFields(in, *this, LeaderStandingFields);
    LoadFields(in, *this, LeaderPersonFields);
    // Planks are not among the lines read above, so old ones are discarded here. Add the loaded
    // planks after this call, since earlier ones would be lost.
    platform.clear();
    // Tells the caller where to go on reading.
    return in.Index();
}
