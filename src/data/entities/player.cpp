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

/** The last polls of a history, the oldest first, as they are now. */
std::vector<TPollSave> TakeHistory(const std::vector<std::unique_ptr<TPollData>>& history)
{
    const int count = static_cast<int>(history.size());
    const int first = count > SavedHistoryLength ? count - SavedHistoryLength : 0;
    std::vector<TPollSave> taken;
    taken.reserve(static_cast<std::size_t>(count - first));
    for (int k = first; k < count; ++k) taken.push_back(history[static_cast<std::size_t>(k)]->TakeSave());
    return taken;
}

/** A history's polls after their count. */
void SaveHistory(TStringList& lines, const std::vector<TPollSave>& history)
{
    TLineWriter(lines).Int(static_cast<std::int64_t>(history.size()));
    for (const TPollSave& poll : history) poll.Save(lines);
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
    spies = std::make_unique<SpiesBox>(game ? static_cast<int>(game->settings.spyCostPerTurn) : 0);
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

namespace {

constexpr std::pair<TGoalKind, const char*> GoalKindNames[] = {
    {TGoalKind::MajorityGovernment, "majority_government"},
    {TGoalKind::MinorityGovernment, "minority_government"},
    {TGoalKind::OfficialOpposition, "official_opposition"},
    {TGoalKind::Percentage, "percentage"},
    {TGoalKind::Seats, "seats"},
};

}  // namespace

const char* GoalKindName(TGoalKind kind)
{
    for (const auto& [k, name] : GoalKindNames)
        if (k == kind) return name;
    return "";
}

std::optional<TGoalKind> GoalKindNamed(std::string_view name)
{
    for (const auto& [kind, n] : GoalKindNames)
        if (name == n) return kind;
    return std::nullopt;
}

bool IsGovernmentGoal(const PlayerGoal& goal)
{
    return goal.kind == TGoalKind::MajorityGovernment || goal.kind == TGoalKind::MinorityGovernment ||
           goal.kind == TGoalKind::OfficialOpposition;
}

bool IsGoalSet(const PlayerGoal& goal)
{
    if (IsGovernmentGoal(goal)) return goal.value != "0";
    if (goal.kind == TGoalKind::Percentage) return goal.value != "-1";
    int seats = 0;
    return goal.value != "-1" && TryStrToInt(goal.value, seats);
}

int TPlayer::GetSeatsGoal() const
{
    int result = -1;
    for (const auto& goal : goals) {
        int value = 0;
        if (goal.kind == TGoalKind::Seats && goal.value != "-1" && TryStrToInt(goal.value, value)) result = value;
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

void TPlayer::AddFundsChanges(std::string_view category, const std::vector<double>& amounts)
{
    if (amounts.empty()) return;
    // The running sum as the line would hold it after each amount: a whole number reads back as
    // itself, anything else goes through the text as AddFundsChange would.
    const auto asRead = [this, category](double sum) {
        if (IsSmallWhole(sum)) return sum == 0.0 ? 0.0 : sum;
        const std::string line = ExpenseLine(category, sum);
        return ReadAmount(std::string_view(line).substr(line.find(expenses.NameValueSeparator) + 1));
    };
    int k = expenses.IndexOfName(category);
    std::size_t next = 0;
    double sum = 0.0;
    if (k < 0) {
        sum = amounts[next++];
    } else {
        const std::string& line = expenses[k];
        sum = ReadAmount(std::string_view(line).substr(line.find(expenses.NameValueSeparator) + 1)) +
              RoundedAsWritten(amounts[next++]);
    }
    for (; next < amounts.size(); ++next) sum = asRead(sum) + RoundedAsWritten(amounts[next]);
    if (k < 0)
        expenses.Add(ExpenseLine(category, sum));
    else
        expenses.SetString(k, ExpenseLine(category, sum));
}

const TStringList& TPlayer::GetFundsChangesText()
{
    expenses.Sort();
    expenseLines.Clear();
    const std::string symbol = game ? game->settings.currencySymbol : std::string();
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

/** What a player's references are found in on load. */
struct TPlayerContext {
    TParties* parties;
    TPoliticalUnit* root;
};
using TPlayerCursor = TContextCursor<TPlayerContext>;
using TPlayerField = TSavedField<TPlayer, TPlayerCursor>;

/** A list of texts as a vector: the count, then one line each. */
template <std::vector<std::string> TPlayer::*member>
constexpr TPlayerField TextVector(const char* name)
{
    return TPlayerField::Part(
        name,
        [](const TPlayer& p, TStringList& l) {
            TLineWriter out(l);
            out.Int(static_cast<int>((p.*member).size()));
            for (const auto& text : p.*member) out.Text(text);
        },
        [](TPlayer& p, TPlayerCursor& in) {
            (p.*member).clear();
            const int count = in.Count();
            for (int k = 0; k < count; ++k) (p.*member).push_back(in.Text());
        });
}

/** A poll of the player's own, read against the parties. */
template <std::unique_ptr<TPollData> TPlayer::*member>
constexpr TPlayerField PollPart(const char* name)
{
    return TPlayerField::Part(
        name,
        [](const TPlayer& p, TStringList& l) {
            if (p.*member) (p.*member)->Save(l);
            else TPollData(p.game, nullptr).Save(l);
        },
        [](TPlayer& p, TPlayerCursor& in) {
            p.*member = std::make_unique<TPollData>(p.game, &p);
            in.Nested([&](const TStringList& l, int at) { return (p.*member)->Load(l, at, in.context.parties); });
        });
}

/** A strategy of the player's, read against the unit tree. */
template <std::unique_ptr<TElectoralStrategy> TPlayer::*member>
constexpr TPlayerField StrategyPart(const char* name)
{
    return TPlayerField::Part(
        name,
        [](const TPlayer& p, TStringList& l) {
            if (p.*member) (p.*member)->Save(l);
            else TElectoralStrategy().Save(l);
        },
        [](TPlayer& p, TPlayerCursor& in) {
            p.*member = std::make_unique<TElectoralStrategy>();
            in.Nested([&](const TStringList& l, int at) { return (p.*member)->Load(l, at, in.context.root); });
        });
}

/** The first candidate of the saved name that no player has taken yet (names can repeat). */
void LoadCandidate(TPlayer& p, TPlayerCursor& in)
{
    p.candidate.reset();
    if (in.TakeNull()) return;
    const std::string leaderName = in.Text();
    std::unique_ptr<TLeader> owned;
    if (TParties* parties = in.context.parties) {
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
    p.candidate = std::move(owned);
    p.candidate->player = &p;
}

/**
 * The player's lines in the file's order: money and goals, the interview, the candidate, the
 * reports, the pictures, the polls, the strategies, the running mate, the headquarters, and who
 * plays the player and how. Its poll histories go to a side file of their own.
 */
constexpr TPlayerField PlayerFields[] = {
    TextVector<&TPlayer::adCredits>("adCredits"),
    TPlayerField::Int("spareCounter1", &TPlayer::spareCounter1),
    TPlayerField::Int("spareCounter2", &TPlayer::spareCounter2),
    TPlayerField::Float("fundsRaised", &TPlayer::fundsRaised, FigureRange),
    TPlayerField::Float("fundsRaisedThisRound", &TPlayer::fundsRaisedThisRound, FigureRange),
    TPlayerField::TextList<&TPlayer::expenses>("expenses"),
    TPlayerField::TextList<&TPlayer::expenseLines>("expenseLines"),
    TPlayerField::Part(
        "goals",
        [](const TPlayer& p, TStringList& l) {
            TLineWriter out(l);
            out.Int(p.GetGoalCount());
            for (const auto& goal : p.goals) {
                out.Text(GoalKindName(goal.kind));
                out.Text(goal.value);
            }
        },
        [](TPlayer& p, TPlayerCursor& in) {
            p.goals.clear();
            const int count = in.Count(2);
            for (int k = 0; k < count; ++k) {
                const std::optional<TGoalKind> kind = GoalKindNamed(in.Text());
                PlayerGoal goal;
                goal.value = in.Text();
                // A record of no goal kind asks for nothing; it is not kept.
                if (!kind) continue;
                goal.kind = *kind;
                p.goals.push_back(std::move(goal));
            }
        }),
    TPlayerField::Flag("interviewPending", &TPlayer::interviewPending),
    TPlayerField::Flag("interviewViceLeader", &TPlayer::interviewViceLeader),
    TPlayerField::Part(
        "interviewer",
        [](const TPlayer& p, TStringList& l) {
            if (p.interviewer) p.interviewer->Save(l);
            else TLineWriter(l).Text(NullReference);
        },
        [](TPlayer& p, TPlayerCursor& in) {
            p.interviewer = nullptr;
            p.loadedInterviewer.reset();
            if (in.TakeNull()) return;
            p.loadedInterviewer = std::make_unique<TInterviewer>();
            in.Nested([&](const TStringList& l, int at) { return p.loadedInterviewer->Load(l, at); });
            p.interviewer = p.loadedInterviewer.get();
        }),
    TPlayerField::Int("interviewScore", &TPlayer::interviewScore),
    TPlayerField::Flag("interviewAccepted", &TPlayer::interviewAccepted),
    TPlayerField::Part(
        "candidate",
        [](const TPlayer& p, TStringList& l) { TLineWriter(l).Text(p.candidate ? p.candidate->name : NullReference); },
        LoadCandidate),
    TPlayerField::Part(
        "spinScreenCells",
        [](const TPlayer& p, TStringList& l) {
            if (p.spinScreenCells) p.spinScreenCells->Save(l);
            else HOBBintArray(3).Save(l);
        },
        [](TPlayer& p, TPlayerCursor& in) {
            p.spinScreenCells = std::make_unique<HOBBintArray>();
            in.Nested([&](const TStringList& l, int at) { return p.spinScreenCells->Load(l, at); });
        }),
    TPlayerField::Flag("bigMomentumReported", &TPlayer::bigMomentumReported),
    TPlayerField::Flag("collapseReported", &TPlayer::collapseReported),
    TPlayerField::Flag("momentumReported", &TPlayer::momentumReported),
    TPlayerField::Flag("negativeMomentumReported", &TPlayer::negativeMomentumReported),
    TPlayerField::Flag("outOfMoneyReported", &TPlayer::outOfMoneyReported),
    TPlayerField::Part(
        "spareNumbers",
        [](const TPlayer& p, TStringList& l) {
            TLineWriter out(l);
            for (int n : p.spareNumbers) out.Int(n);
        },
        [](TPlayer& p, TPlayerCursor& in) {
            for (int& n : p.spareNumbers) n = in.Int();
        }),
    TPlayerField::Int("flagPictureWidth", &TPlayer::flagPictureWidth, PictureSideRange),
    TPlayerField::Int("flagPictureHeight", &TPlayer::flagPictureHeight, PictureSideRange),
    TPlayerField::Int("candidatePictureWidth", &TPlayer::candidatePictureWidth, PictureSideRange),
    TPlayerField::Int("candidatePictureHeight", &TPlayer::candidatePictureHeight, PictureSideRange),
    TPlayerField::Int("smallCandidatePictureWidth", &TPlayer::smallCandidatePictureWidth, PictureSideRange),
    TPlayerField::Int("smallCandidatePictureHeight", &TPlayer::smallCandidatePictureHeight, PictureSideRange),
    TPlayerField::Int("partyPictureWidth", &TPlayer::partyPictureWidth, PictureSideRange),
    TPlayerField::Int("partyPictureHeight", &TPlayer::partyPictureHeight, PictureSideRange),
    TPlayerField::Int("runningMateFlagWidth", &TPlayer::runningMateFlagWidth, PictureSideRange),
    TPlayerField::Int("runningMateFlagHeight", &TPlayer::runningMateFlagHeight, PictureSideRange),
    TPlayerField::TextList<&TPlayer::turnSummary>("turnSummary"),
    PollPart<&TPlayer::generalPoll>("generalPoll"),
    PollPart<&TPlayer::primaryPoll>("primaryPoll"),
    TPlayerField::Flag("privateNationalPollOrdered", &TPlayer::privateNationalPollOrdered),
    TPlayerField::Flag("privateNationalPollShown", &TPlayer::privateNationalPollShown),
    TPlayerField::Int("spareNumber", &TPlayer::spareNumber),
    StrategyPart<&TPlayer::strategy1>("strategy1"),
    StrategyPart<&TPlayer::strategy2>("strategy2"),
    TPlayerField::Code<&TPlayer::goalStatus>("goalStatus"),
    TPlayerField::Code<&TPlayer::majorityStatus>("majorityStatus"),
    TPlayerField::Part(
        "spareTexts",
        [](const TPlayer& p, TStringList& l) {
            TLineWriter out(l);
            out.Int(static_cast<int>(p.spareTexts.size()));
            for (const auto& text : p.spareTexts) out.Text(text);
        },
        // A file may hold more texts than the player keeps: the rest are read past.
        [](TPlayer& p, TPlayerCursor& in) {
            const int count = in.Count();
            for (int k = 0; k < count; ++k) {
                std::string text = in.Text();
                if (k < static_cast<int>(p.spareTexts.size()))
                    p.spareTexts[static_cast<std::size_t>(k)] = std::move(text);
            }
        }),
    TPlayerField::TextList<&TPlayer::dailySummary>("dailySummary"),
    TPlayerField::Part(
        "runningMate",
        [](const TPlayer& p, TStringList& l) {
            if (p.runningMate) p.runningMate->Save(l);
            else TLineWriter(l).Text(NullReference);
        },
        [](TPlayer& p, TPlayerCursor& in) {
            p.runningMate.reset();
            if (in.TakeNull()) return;
            auto vice = std::make_unique<TViceLeader>();
            TParty* party = p.candidate ? p.candidate->party : nullptr;
            in.Nested([&](const TStringList& l, int at) { return vice->Load(l, at, party, &p); });
            p.SetRunningMate(std::move(vice));
        }),
    TPlayerField::Flag("runningMateChosen", &TPlayer::runningMateChosen),
    TPlayerField::Part(
        "headquarters",
        [](const TPlayer& p, TStringList& l) {
            if (p.headquarters) p.headquarters->Save(l);
            else HQ(const_cast<TPlayer*>(&p)).Save(l);
        },
        [](TPlayer& p, TPlayerCursor& in) {
            p.headquarters = std::make_unique<HQ>(&p);
            in.Nested([&](const TStringList& l, int at) { return p.headquarters->Load(l, at, &p, p.game); });
        }),
    TPlayerField::Int("settingValue", &TPlayer::settingValue),
    TPlayerField::Int("index", &TPlayer::index),
    TPlayerField::Code<&TPlayer::controller>("controller"),
    TPlayerField::Flag("fastForward", &TPlayer::fastForward),
    TPlayerField::Flag("fastForwardEnded", &TPlayer::fastForwardEnded),
    TPlayerField::Flag("takeOver", &TPlayer::takeOver),
    TPlayerField::Flag("remote", &TPlayer::remote),
    TPlayerField::Flag("computerMayMove", &TPlayer::computerMayMove),
    TPlayerField::Flag("outOfRace", &TPlayer::outOfRace),
};

}  // namespace

void TPlayer::Save(TStringList& lines) const { SaveFields(lines, *this, PlayerFields); }

int TPlayer::Load(const TStringList& lines, int i, TParties* parties, TPoliticalUnit* root, TGameXml* game_)
{
    game = game_;
    TPlayerCursor in(lines, i, TPlayerContext{parties, root});
    LoadFields(in, *this, PlayerFields);
    endorserOffers.reset();
    spinPoints.Clear();
    return in.Index();
}

std::string TPlayer::SavePollHistories() const { return TakePollHistories().Text(); }

TPollHistoriesSave TPlayer::TakePollHistories() const
{
    return {TakeHistory(primaryPollHistory), TakeHistory(generalPollHistory)};
}

std::string TPollHistoriesSave::Text(std::string&& room) const
{
    // A history runs to hundreds of thousands of lines, written once: only their text is kept.
    TStringList lines;
    lines.KeepOnlyText(std::move(room));
    SaveHistory(lines, primary);
    SaveHistory(lines, general);
    return lines.TakeText();
}

void TPlayer::LoadPollHistories(const TStringList& file)
{
    const TParties* parties = game ? game->parties.get() : nullptr;
    TLineCursor in(file, 0);
    LoadHistory(in, primaryPollHistory, game, this, parties);
    LoadHistory(in, generalPollHistory, game, this, parties);
    TPoliticalUnit* root = game ? game->root.get() : nullptr;
    for (const auto& poll : primaryPollHistory) poll->Relink(root, parties);
    for (const auto& poll : generalPollHistory) poll->Relink(root, parties);
}

TPollHistoryFile TPlayer::FindPollHistoryFile(const std::string& saveFileName) const
{
    TPollHistoryFile found{PollHistoryFileName(saveFileName), false};
    found.missing = KindOfFile(found.path) == std::filesystem::file_type::not_found;
    // A save whose whole names fitted once, though not the writer's longest temporary name, has
    // its file under them.
    const std::string whole = WholeHistoryFileName(*this, saveFileName);
    if (found.missing && whole != found.path) {
        const auto kind = KindOfFile(whole);
        if (kind != std::filesystem::file_type::not_found && kind != std::filesystem::file_type::none)
            found = {whole, false};
    }
    return found;
}

void TPlayer::FixUpAfterLoad(TPoliticalUnit* root, TParties* parties)
{
    if (generalPoll) generalPoll->Relink(root, parties);
    if (primaryPoll) primaryPoll->Relink(root, parties);
    for (const auto& poll : primaryPollHistory) poll->Relink(root, parties);
    for (const auto& poll : generalPollHistory) poll->Relink(root, parties);
}

bool IsLocalHuman(const TPlayer* player)
{
    return player && player->controller == TController::Human && !player->remote;
}
