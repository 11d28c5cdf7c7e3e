/** @file Players: goals, summary lines, polls, money raised and spent, spin points, the running mate and saved lines. */
#include "data/entities/player.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "data/activities/ad_box.h"
#include "data/activities/electoral_strategy.h"
#include "data/activities/endorser_offers.h"
#include "data/activities/hq.h"
#include "data/activities/interviewer.h"
#include "data/activities/research.h"
#include "data/activities/spies.h"
#include "data/entities/field_ranges.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/policy_speeches.h"
#include "data/entities/political_unit.h"
#include "data/entities/poll_data.h"
#include "data/entities/theme.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "helpers/money.h"
#include "helpers/number_helpers.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/conversions.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/string_list.h"

namespace {

/** Only the last few snapshots of each history go to the side file. */
constexpr int SavedHistoryLength = 5;

std::string SafeFileNamePart(const std::string& text)
{
    std::string safe;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        const bool bad = u < 32 || u == 127 || c == '/' || c == '\\' || c == '<' || c == '>' || c == ':' ||
                         c == '"' || c == '|' || c == '?' || c == '*';
        safe += bad ? '_' : c;
    }
    for (std::size_t at = safe.find(".."); at != std::string::npos; at = safe.find("..")) safe.replace(at, 2, "__");
    return safe;
}

/**
 * A side file's name must fit the folder's 255 bytes with the writer's temporary suffix
 * (".keep-XXXXXX", the longer of its two) on it.
 */
constexpr std::size_t LongestHistoryFileName = 255 - 12;
constexpr std::string_view HistoryFileEnding = "_poll_data_history";
/** "_" and the index, whatever int it is. */
constexpr std::size_t IndexRoom = 12;
/** However long the save's own name, a cut candidate name keeps this much of itself. */
constexpr std::size_t LeastNameRoom = 64;

/** The text cut to at most `room` bytes, never inside a UTF-8 character. */
std::string CutAtCharacter(std::string text, std::size_t room)
{
    if (text.size() <= room) return text;
    std::size_t cut = room;
    for (int back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++back) --cut;
    text.resize(cut);
    return text;
}

/** The side file under the whole names, as every side file was named while its name fit. */
std::string WholeHistoryFileName(const TPlayer& player, const std::string& saveFileName)
{
    const std::string name = SafeFileNamePart(player.candidate ? player.candidate->name : std::string());
    bool shared = false;
    if (player.game) {
        for (const auto& other : player.game->players) {
            if (other.get() == &player || other->index >= player.index || !other->candidate) continue;
            shared = shared || SafeFileNamePart(other->candidate->name) == name;
        }
    }
    return saveFileName + "_" + name + (shared ? "_" + IntToStr(player.index) : std::string()) +
           std::string(HistoryFileEnding);
}

std::filesystem::file_type KindOfFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::symlink_status(NormalisePath(path), error).type();
}

/** The last polls of a history, the oldest first, after their count. */
void SaveHistory(TStringList& lines, const std::vector<std::unique_ptr<TPollData>>& history)
{
    TLineWriter out(lines);
    const int count = static_cast<int>(history.size());
    const int first = count > SavedHistoryLength ? count - SavedHistoryLength : 0;
    out.Int(count - first);
    for (int k = first; k < count; ++k) history[static_cast<std::size_t>(k)]->Save(lines);
}

void LoadHistory(TLineCursor& in, std::vector<std::unique_ptr<TPollData>>& history, TGameXml* game,
                 TPlayer* owner, const TParties* parties)
{
    history.clear();
    const int count = in.Count();
    for (int k = 0; k < count; ++k) {
        auto poll = std::make_unique<TPollData>(game, owner);
        in.Nested([&](const TStringList& l, int at) { return poll->Load(l, at, parties); });
        history.push_back(std::move(poll));
    }
}

TPollData* PreviousOf(const std::vector<std::unique_ptr<TPollData>>& history)
{
    if (history.empty()) return nullptr;
    if (history.size() == 1) return history.front().get();
    return history[history.size() - 2].get();
}

}  // namespace

TPlayer::TPlayer(TGameXml* game_, int /*unused1*/, int /*unused2*/, int baseCommandPoints,
                 TDifficulty /*computerDifficulty*/, int /*daysPerRound*/,
                 const std::vector<std::unique_ptr<TIssue>>& issues)
    : game(game_)
{
    TPoliticalUnit* root = game ? game->root.get() : nullptr;
    research = std::make_unique<TResearch>();
    themes = std::make_unique<Theme>(issues);
    adCampaigns = std::make_unique<AdBox>(game);
    spinScreenCells = std::make_unique<HOBBintArray>(3);
    strategy1 = std::make_unique<TElectoralStrategy>(root);
    strategy2 = std::make_unique<TElectoralStrategy>(root);
    spies = std::make_unique<SpiesBox>(game ? static_cast<int>(game->spyCostPerTurn) : 0);
    headquarters = std::make_unique<HQ>(this, root ? root->GetLeafUnitCount() : 0, baseCommandPoints, game);
    policySpeeches = std::make_unique<PolicySpeechesBox>(issues);
    generalPoll = std::make_unique<TPollData>(game, this);
    primaryPoll = std::make_unique<TPollData>(game, this);
}

TPlayer::TPlayer(TGameXml* game_) : game(game_) {}

TPlayer::~TPlayer() = default;

PlayerGoal TPlayer::GetGoal(int i) const
{
    if (i < 0 || i >= GetGoalCount()) return {};
    return goals[static_cast<std::size_t>(i)];
}

bool IsGovernmentGoal(const PlayerGoal& goal)
{
    return goal.kind == "majority_government" || goal.kind == "minority_government" ||
           goal.kind == "official_opposition";
}

bool IsGoalSet(const PlayerGoal& goal)
{
    if (IsGovernmentGoal(goal)) return goal.value != "0";
    if (goal.kind == "percentage") return goal.value != "-1";
    int seats = 0;
    if (goal.kind == "seats") return goal.value != "-1" && TryStrToInt(goal.value, seats);
    return false;
}

int TPlayer::GetSeatsGoal() const
{
    int result = -1;
    for (const auto& goal : goals) {
        int value = 0;
        if (goal.kind == "seats" && goal.value != "-1" && TryStrToInt(goal.value, value)) result = value;
    }
    return result;
}

int TPlayer::AddSummaryLine(const std::string& text)
{
    if (controller != TController::Human) return -1;
    return turnSummary.Add(text);
}

void TPlayer::UpdatePrimaryPoll(int errorMargin)
{
    if (candidate && candidate->party && primaryPoll) candidate->party->ComputePoll(primaryPoll.get(), errorMargin);
}

TPollData* TPlayer::GetPreviousGeneralPoll() const { return PreviousOf(generalPollHistory); }
TPollData* TPlayer::GetPreviousPrimaryPoll() const { return PreviousOf(primaryPollHistory); }

void TPlayer::AddFundsRaised(double amount)
{
    fundsRaised += amount;
    fundsRaisedThisRound += amount;
}

namespace {

/*
 * An expense is kept as text, the amount written to 15 digits as FloatToStr writes it, and the
 * running sum is read back from that text. These give the same numbers without building the
 * text wherever the text is plain digits (no exponent, not a special value), and without any
 * text for whole amounts; anything else is written as text and read back, so every figure rounds
 * exactly as its text does.
 */

/** A whole number below 10^15 fits in 15 digits: written as its digits, read back as itself. */
bool IsSmallWhole(double value)
{
    return std::fabs(value) < 1e15 && value == std::trunc(value);
}

struct TPlainDigits {
    char text[64];
    std::size_t size = 0;
    bool plain = false;

    explicit TPlainDigits(double value)
    {
        if (!std::isfinite(value)) return;
        if (IsSmallWhole(value)) {  // every zero is written "0"
            size = static_cast<std::size_t>(
                std::to_chars(text, text + sizeof text, static_cast<std::int64_t>(value)).ptr - text);
            plain = true;
            return;
        }
        const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
        size = static_cast<std::size_t>(result.ptr - text);
        plain = std::string_view(text, size).find('e') == std::string_view::npos;
    }
};

/** What reading FloatToStr(value) back gives: the value rounded to 15 digits. */
double RoundedAsWritten(double value)
{
    if (IsSmallWhole(value)) return value == 0.0 ? 0.0 : value;
    const TPlainDigits digits(value);
    if (!digits.plain) return StrToFloatAnySeparator(FloatToStr(value));
    double result = 0.0;
    std::from_chars(digits.text, digits.text + digits.size, result);
    return result;
}

/** StrToFloatAnySeparator for a text of the shape [-]digits[.digits], read as it would be. */
double ReadAmount(std::string_view text)
{
    std::size_t i = text.empty() || text[0] != '-' ? 0 : 1;
    int digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++digits;
    double result = 0.0;
    if (digits == 0 || i != text.size() ||
        std::from_chars(text.data(), text.data() + text.size(), result).ptr != text.data() + text.size() ||
        !std::isfinite(result))
        return StrToFloatAnySeparator(text);
    return result;
}

/** FloatToStr(value), written straight after the category. */
std::string ExpenseLine(std::string_view category, double value)
{
    const TPlainDigits digits(value);
    std::string line;
    line.reserve(category.size() + 1 + digits.size);
    line.append(category);
    line.push_back('=');
    if (!digits.plain) return line + FloatToStr(value);
    const char separator = DefaultFormatSettings().DecimalSeparator;
    for (std::size_t k = 0; k < digits.size; ++k) line.push_back(digits.text[k] == '.' ? separator : digits.text[k]);
    return line;
}

}  // namespace

void TPlayer::AddFundsChange(double amount, std::string_view category)
{
    const int k = expenses.IndexOfName(category);
    if (k < 0) {
        expenses.Add(ExpenseLine(category, amount));
        return;
    }
    const std::string& line = expenses[k];
    const std::string_view value = std::string_view(line).substr(line.find(expenses.NameValueSeparator) + 1);
    expenses.SetString(k, ExpenseLine(category, ReadAmount(value) + RoundedAsWritten(amount)));
}

const TStringList& TPlayer::GetFundsChangesText()
{
    expenses.Sort();
    expenseLines.Clear();
    const std::string symbol = game ? game->currencySymbol : std::string();
    for (int k = 0; k < expenses.Count(); ++k) {
        const double amount = StrToFloatAnySeparator(expenses.ValueFromIndex(k));
        expenseLines.Add(expenses.Names(k) + ": " + MoneyText(symbol, std::fabs(std::trunc(amount))));
    }
    return expenseLines;
}

int TPlayer::GetStorySpinPoints(const void* story) const
{
    const int k = spinPoints.IndexOfObject(story);
    return k < 0 ? 0 : spinPoints.GetNumber(k);
}

void TPlayer::SetStorySpinPoints(const void* story, int points)
{
    const int k = spinPoints.IndexOfObject(story);
    if (k < 0) return;
    if (points == 0) spinPoints.Delete(k);
    else spinPoints.SetNumber(k, points);
}

void TPlayer::AddStorySpinPoints(void* story, int points)
{
    const int k = spinPoints.IndexOfObject(story);
    if (k < 0) spinPoints.Add(points, story);
    else SetStorySpinPoints(story, spinPoints.GetNumber(k) + points);
}

void TPlayer::SetAdCredit(const std::string& adTypeId, bool add)
{
    if (add) {
        adCredits.push_back(adTypeId);
        return;
    }
    for (auto it = adCredits.begin(); it != adCredits.end(); ++it) {
        if (*it == adTypeId) {
            adCredits.erase(it);
            return;
        }
    }
}

void TPlayer::SetRunningMate(std::unique_ptr<TViceLeader> vice)
{
    runningMate = std::move(vice);
    if (runningMate) runningMate->player = this;
}

std::string TPlayer::PollHistoryFileName(const std::string& saveFileName) const
{
    const std::string whole = WholeHistoryFileName(*this, saveFileName);
    const std::string save = ExtractFileName(saveFileName);
    if (ExtractFileName(whole).size() <= LongestHistoryFileName) return whole;
    // Too long for the folder: the save's name and the candidate's are cut. The index always
    // follows a cut name, since the players a cut name could meet are not all known at load.
    const std::size_t names = LongestHistoryFileName - 1 - IndexRoom - HistoryFileEnding.size();
    const std::string savePart = CutAtCharacter(save, names - LeastNameRoom);
    const std::string name = SafeFileNamePart(candidate ? candidate->name : std::string());
    return saveFileName.substr(0, saveFileName.size() - save.size()) + savePart + "_" +
           CutAtCharacter(name, names - savePart.size()) + "_" + IntToStr(index) + std::string(HistoryFileEnding);
}

namespace {

using TPlayerField = TSavedField<TPlayer>;

/** Who plays the player and how, after its headquarters. */
constexpr TPlayerField PlayerControlFields[] = {
    TPlayerField::Int("settingValue", &TPlayer::settingValue),
    TPlayerField::Int("index", &TPlayer::index),
    TPlayerField::Enum<&TPlayer::controller>("controller", ControllerRange),
    TPlayerField::Flag("fastForward", &TPlayer::fastForward),
    TPlayerField::Flag("fastForwardEnded", &TPlayer::fastForwardEnded),
    TPlayerField::Flag("takeOver", &TPlayer::takeOver),
    TPlayerField::Flag("remote", &TPlayer::remote),
    TPlayerField::Flag("computerMayMove", &TPlayer::computerMayMove),
    TPlayerField::Flag("outOfRace", &TPlayer::outOfRace),
};

}  // namespace

void TPlayer::Save(TStringList& lines, const std::string& saveFileName, std::vector<TFileContents>& sideFiles) const
{
    TLineWriter out(lines);
    out.Int(static_cast<int>(adCredits.size()));
    for (const auto& credit : adCredits) out.Text(credit);
    out.Int(spareCounter1);
    out.Int(spareCounter2);
    out.Float(fundsRaised);
    out.Float(fundsRaisedThisRound);
    out.Int(expenses.Count());
    for (int k = 0; k < expenses.Count(); ++k) out.Text(expenses[k]);
    out.Int(expenseLines.Count());
    for (int k = 0; k < expenseLines.Count(); ++k) out.Text(expenseLines[k]);
    out.Int(GetGoalCount());
    for (const auto& goal : goals) {
        out.Text(goal.kind);
        out.Text(goal.value);
    }
    out.Flag(interviewPending);
    out.Flag(interviewViceLeader);
    if (interviewer) interviewer->Save(lines);
    else out.Text(NullReference);
    out.Int(interviewScore);
    out.Flag(interviewAccepted);
    if (candidate) out.Text(candidate->name);
    else out.Text(NullReference);
    if (spinScreenCells) spinScreenCells->Save(lines);
    else HOBBintArray(3).Save(lines);
    for (bool flag : {bigMomentumReported, collapseReported, momentumReported, negativeMomentumReported})
        out.Flag(flag);
    out.Flag(outOfMoneyReported);
    for (int n : spareNumbers) out.Int(n);
    for (int n : {flagPictureWidth, flagPictureHeight, candidatePictureWidth, candidatePictureHeight,
                  smallCandidatePictureWidth, smallCandidatePictureHeight, partyPictureWidth, partyPictureHeight,
                  runningMateFlagWidth, runningMateFlagHeight})
        out.Int(n);
    out.Int(turnSummary.Count());
    for (int k = 0; k < turnSummary.Count(); ++k) out.Text(turnSummary[k]);
    for (const TPollData* poll : {generalPoll.get(), primaryPoll.get()}) {
        if (poll) poll->Save(lines);
        else TPollData(game, nullptr).Save(lines);
    }
    out.Flag(privateNationalPollOrdered);
    out.Flag(privateNationalPollShown);
    out.Int(spareNumber);
    for (const TElectoralStrategy* strategy : {strategy1.get(), strategy2.get()}) {
        if (strategy) strategy->Save(lines);
        else TElectoralStrategy().Save(lines);
    }
    out.Int(goalStatus);
    out.Int(majorityStatus);
    out.Int(static_cast<int>(spareTexts.size()));
    for (const auto& text : spareTexts) out.Text(text);
    out.Int(dailySummary.Count());
    for (int k = 0; k < dailySummary.Count(); ++k) out.Text(dailySummary[k]);
    if (runningMate) runningMate->Save(lines);
    else out.Text(NullReference);
    out.Flag(runningMateChosen);
    if (headquarters) headquarters->Save(lines);
    else HQ(const_cast<TPlayer*>(this)).Save(lines);
    SaveFields(lines, *this, PlayerControlFields);

    // A history runs to hundreds of thousands of lines, written once: only their text is kept.
    TStringList pollLines;
    pollLines.KeepOnlyText();
    SaveHistory(pollLines, primaryPollHistory);
    SaveHistory(pollLines, generalPollHistory);
    sideFiles.push_back({PollHistoryFileName(saveFileName), pollLines.TakeText()});
}

int TPlayer::Load(const TStringList& lines, int i, TParties* parties, TPoliticalUnit* root, TGameXml* game_,
                  const std::string& saveFileName)
{
    game = game_;
    TLineCursor in(lines, i);
    adCredits.clear();
    const int credits = in.Count();
    for (int k = 0; k < credits; ++k) adCredits.push_back(in.Text());
    spareCounter1 = in.Int();
    spareCounter2 = in.Int();
    fundsRaised = in.Float(FigureRange);
    fundsRaisedThisRound = in.Float(FigureRange);
    expenses.Clear();
    const int expenseCount = in.Count();
    for (int k = 0; k < expenseCount; ++k) expenses.Add(in.Text());
    expenseLines.Clear();
    const int expenseLineCount = in.Count();
    for (int k = 0; k < expenseLineCount; ++k) expenseLines.Add(in.Text());
    goals.clear();
    const int goalCount = in.Count(2);
    for (int k = 0; k < goalCount; ++k) {
        PlayerGoal goal;
        goal.kind = in.Text();
        goal.value = in.Text();
        goals.push_back(std::move(goal));
    }
    interviewPending = in.Flag();
    interviewViceLeader = in.Flag();
    interviewer = nullptr;
    loadedInterviewer.reset();
    if (!in.TakeNull()) {
        loadedInterviewer = std::make_unique<TInterviewer>();
        in.Nested([&](const TStringList& l, int at) { return loadedInterviewer->Load(l, at); });
        interviewer = loadedInterviewer.get();
    }
    interviewScore = in.Int();
    interviewAccepted = in.Flag();
    candidate.reset();
    if (!in.TakeNull()) {
        const std::string leaderName = in.Text();
        // The first candidate of that name that no player has taken yet (names can repeat).
        std::unique_ptr<TLeader> owned;
        if (parties) {
            for (const auto& party : parties->parties) {
                for (const auto& loaded : party->loadedLeaders) {
                    if (loaded->name != leaderName) continue;
                    owned = party->TakeLoadedLeader(loaded.get());
                    break;
                }
                if (owned) break;
            }
        }
        // A player whose candidate is missing (or already taken by another player) cannot be played.
        if (!owned) in.Fail("no candidate named \"" + leaderName + "\" for a player");
        candidate = std::move(owned);
        candidate->player = this;
    }
    spinScreenCells = std::make_unique<HOBBintArray>();
    in.Nested([&](const TStringList& l, int at) { return spinScreenCells->Load(l, at); });
    for (bool* flag : {&bigMomentumReported, &collapseReported, &momentumReported, &negativeMomentumReported})
        *flag = in.Flag();
    outOfMoneyReported = in.Flag();
    for (int& n : spareNumbers) n = in.Int();
    for (int* n : {&flagPictureWidth, &flagPictureHeight, &candidatePictureWidth, &candidatePictureHeight,
                   &smallCandidatePictureWidth, &smallCandidatePictureHeight, &partyPictureWidth, &partyPictureHeight,
                   &runningMateFlagWidth, &runningMateFlagHeight})
        *n = in.Int(PictureSideRange);
    turnSummary.Clear();
    const int summaryCount = in.Count();
    for (int k = 0; k < summaryCount; ++k) turnSummary.Add(in.Text());
    generalPoll = std::make_unique<TPollData>(game, this);
    in.Nested([&](const TStringList& l, int at) { return generalPoll->Load(l, at, parties); });
    primaryPoll = std::make_unique<TPollData>(game, this);
    in.Nested([&](const TStringList& l, int at) { return primaryPoll->Load(l, at, parties); });
    privateNationalPollOrdered = in.Flag();
    privateNationalPollShown = in.Flag();
    spareNumber = in.Int();
    strategy1 = std::make_unique<TElectoralStrategy>();
    in.Nested([&](const TStringList& l, int at) { return strategy1->Load(l, at, root); });
    strategy2 = std::make_unique<TElectoralStrategy>();
    in.Nested([&](const TStringList& l, int at) { return strategy2->Load(l, at, root); });
    goalStatus = in.Int();
    majorityStatus = in.Int();
    const int textCount = in.Count();
    for (int k = 0; k < textCount; ++k) {
        std::string text = in.Text();
        if (k < static_cast<int>(spareTexts.size())) spareTexts[static_cast<std::size_t>(k)] = std::move(text);
    }
    dailySummary.Clear();
    const int dailyCount = in.Count();
    for (int k = 0; k < dailyCount; ++k) dailySummary.Add(in.Text());
    runningMate.reset();
    if (!in.TakeNull()) {
        auto vice = std::make_unique<TViceLeader>();
        TParty* party = candidate ? candidate->party : nullptr;
        in.Nested([&](const TStringList& l, int at) { return vice->Load(l, at, party, this); });
        SetRunningMate(std::move(vice));
    }
    runningMateChosen = in.Flag();
    headquarters = std::make_unique<HQ>(this);
    in.Nested([&](const TStringList& l, int at) { return headquarters->Load(l, at, this, game); });
    LoadFields(in, *this, PlayerControlFields);
    endorserOffers.reset();
    spinPoints.Clear();

    // The histories live in their own file beside the save; it is read once the index is known,
    // since the index tells two players with the same candidate name apart. A save copied
    // without it still loads, with both histories empty; one that is there must be whole.
    std::string historyFile = PollHistoryFileName(saveFileName);
    pollHistoryMissing = KindOfFile(historyFile) == std::filesystem::file_type::not_found;
    // A save whose whole names fitted once, though not the writer's longest temporary name, has
    // its file under them.
    const std::string whole = WholeHistoryFileName(*this, saveFileName);
    if (pollHistoryMissing && whole != historyFile) {
        const auto kind = KindOfFile(whole);
        pollHistoryMissing = kind == std::filesystem::file_type::not_found || kind == std::filesystem::file_type::none;
        if (!pollHistoryMissing) historyFile = whole;
    }
    primaryPollHistory.clear();
    generalPollHistory.clear();
    if (pollHistoryMissing) return in.Index();
    std::string damage;
    try {
        TStringList file;
        file.LoadTextFromFile(historyFile, SavedGameFileSizeLimit);
        TLineCursor history(file, 0);
        LoadHistory(history, primaryPollHistory, game, this, parties);
        LoadHistory(history, generalPollHistory, game, this, parties);
    } catch (const EPlatformError& failure) {
        damage = failure.what();
    }
    if (!damage.empty())
        in.Fail("poll history: " + damage,
                "The poll history file \"" + ExtractFileName(historyFile) + "\" beside it cannot be read.");
    return in.Index();
}

void TPlayer::FixUpAfterLoad(TPoliticalUnit* root, TParties* parties)
{
    if (generalPoll) generalPoll->Relink(root, parties);
    if (primaryPoll) primaryPoll->Relink(root, parties);
    for (const auto& poll : primaryPollHistory) poll->Relink(root, parties);
    for (const auto& poll : generalPollHistory) poll->Relink(root, parties);
}
