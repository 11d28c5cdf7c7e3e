/** @file A whole campaign among computer players, run headless, with what must hold checked every day. */
#include "support/campaign_run.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <utility>

#include "data/entities/election_event.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/people.h"
#include "data/entities/percentages.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/relations.h"
#include "data/entities/seats.h"
#include "data/game/game_creation.h"
#include "data/game/game_xml.h"
#include "data/game/saved_game_file.h"
#include "engine/election_night.h"
#include "engine/score_rating.h"
#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/random_source.h"
#include "platform/sinks.h"
#include "platform/string_list.h"
#include "support/recording_host.h"

namespace {

/** A campaign that goes wrong is reported a few dozen times at most, not once per unit per day. */
constexpr std::size_t MaxFaults = 40;

/** Keeps the game's messages instead of showing them; questions get No. */
class TKeepingSink : public TMessageSink {
public:
    // Only a reference is kept, so the vector must outlive the sink.
    explicit TKeepingSink(std::vector<std::string>& kept) : kept_(kept) {}
    int PlainMessage(const std::string& text, const std::string& caption, TMessageButtons) override
    {
        kept_.push_back(caption + ": " + text);
        // The answer is OK whichever buttons were asked for, so a run without a user never waits.
        return mrOk;
    }
    void GameMessage(const std::string& text, const std::string& title) override
    {
        kept_.push_back(title + ": " + text);
    }
    bool GameQuestion(const std::string& text, const std::string& title) override
    {
        kept_.push_back(title + ": " + text);
        return false;
    }

private:
    std::vector<std::string>& kept_;
};

/** Puts a sink, the program folder and nothing else back as they were. */
class TScopedSurroundings {
public:
    // SetMessageSink hands back the sink it replaces, and this object owns it until the destructor
    // returns it. An empty program folder means the current one stays in place.
    TScopedSurroundings(std::unique_ptr<TMessageSink> sink, const std::string& programFolder)
        : previousSink_(SetMessageSink(std::move(sink))), previousFolder_(ProgramFolder())
    {
        if (!programFolder.empty()) SetProgramFolder(programFolder);
    }
    // Runs on every way out of the scope, also when the campaign throws, so the next test finds
    // the surroundings it expects.
    ~TScopedSurroundings()
    {
        SetMessageSink(std::move(previousSink_));
        SetProgramFolder(previousFolder_);
    }
    TScopedSurroundings(const TScopedSurroundings&) = delete;
    TScopedSurroundings& operator=(const TScopedSurroundings&) = delete;

private:
    std::unique_ptr<TMessageSink> previousSink_;
    std::string previousFolder_;
};

/** The host calls back before every pass of the turn flow, which is between two rounds. */
class TCampaignHost : public TRecordingHost {
public:
    void ShowProcessingTurn(bool show) override
    {
        TRecordingHost::ShowProcessingTurn(show);
        // Only showing counts as a new pass, hiding does not. The callback may be empty, as it is
        // before the campaign sets it and after the campaign ends.
        if (show && betweenRounds) betweenRounds();
    }
    std::function<void()> betweenRounds;
};

// Collects faults with the day they were first seen. Repeats are recognised by the text without
// the day, so a fault that lasts for weeks is listed once, under its first day. A text holding a
// changing number counts as new each time the number changes.
class TFaultList {
public:
    explicit TFaultList(std::vector<std::string>& faults) : faults_(faults) {}
    void Add(const std::string& when, const std::string& what)
    {
        // The limit is on the whole list, so once it holds 40 entries later faults are dropped
        // silently.
        if (!seen_.insert(what).second || faults_.size() >= MaxFaults) return;
        faults_.push_back(when + ": " + what);
    }

private:
    std::vector<std::string>& faults_;
    std::set<std::string> seen_;
};

// Seventeen significant digits tell any two doubles apart, so a tiny mismatch still shows in the
// message.
std::string Number(double value)
{
    std::ostringstream text;
    text.precision(17);
    text << value;
    return text.str();
}

// The tolerance is one millionth of the scale but never under 1e-6: a scale of 5,000,000 allows a
// difference of 5, a scale of 0.2 allows 0.000001. A NaN on either side compares as not near.
bool Near(double a, double b, double scale) { return std::fabs(a - b) <= 1e-6 * std::fmax(1.0, std::fabs(scale)); }

template <typename T>
T SumOf(const TNumberList<T>& list)
{
    return list.Sum();
}

// An empty list passes, as it holds nothing that could be infinite or NaN.
bool AllFinite(const TNumberList<double>& list)
{
    for (int k = 0; k < list.Count; ++k)
        if (!std::isfinite(list.GetNumber(k))) return false;
    return true;
}

// Adds one fault for each amount that is not finite, then checks relations and PIPs against their
// bounds. It reads only, so it can run between rounds without changing the campaign.
void CheckLeader(const TLeader& leader, std::vector<std::string>& faults)
{
    const std::string who = "candidate " + leader.name;
    const std::pair<const char*, double> amounts[] = {
        {"funds", leader.funds},
        {"funds change this round", leader.fundsChangeThisRound},
        {"command strength", leader.command_strength},
        {"strategic strength", leader.strategic_strength},
        {"ads strength", leader.ads_strength},
        {"spin strength", leader.spin_strength},
        {"fundraising strength", leader.fundraising_strength},
        {"research strength", leader.research_strength},
        {"polling strength", leader.polling_strength},
        {"ground strength", leader.ground_strength},
        {"corruption", leader.corruption},
        {"PAC amount", leader.pacAmount},
    };
    for (const auto& [what, value] : amounts)
        if (!std::isfinite(value)) faults.push_back(who + ": " + what + " is " + Number(value));
    // Relations are optional, and the PIPs hang on them, so both checks end here for a leader
    // without any.
    if (!leader.relations) return;
    const TNumberList<int>& relation = leader.relations->relation;
    for (int k = 0; k < relation.Count; ++k) {
        const int value = relation.GetNumber(k);
        // Both bounds are themselves allowed values.
        if (value < TRelations::MinRelation || value > TRelations::MaxRelation)
            faults.push_back(who + ": relation " + std::to_string(k) + " is " + std::to_string(value));
    }
    if (const TNumberList<int>* pips = leader.relations->pips.get())
        for (int k = 0; k < pips->Count; ++k)
            if (pips->GetNumber(k) < 0)
                faults.push_back(who + ": PIPs " + std::to_string(k) + " are " + std::to_string(pips->GetNumber(k)));
}

void CheckFigures(const std::string& race, const TPercentages& figures, std::vector<std::string>& faults)
{
    for (const TNumberList<double>* list :
         {&figures.rawCommitted, &figures.rawLeaning, &figures.rawUndecided, &figures.rawTotal,
          &figures.computedCommitted, &figures.computedLeaning, &figures.computedUndecided, &figures.computedTotal}) {
        // Finiteness comes first and ends the check at the first bad list, because a NaN would
        // fail every comparison below and report one cause several times.
        if (!AllFinite(*list)) {
            faults.push_back(race + ": a figure is not finite");
            return;
        }
    }
    const double sum = figures.columnSum;
    if (!std::isfinite(sum)) {
        faults.push_back(race + ": the column sum is " + Number(sum));
        return;
    }
    const double committed = SumOf(figures.rawCommitted);
    const double leaning = SumOf(figures.rawLeaning);
    const double undecided = SumOf(figures.rawUndecided);
    // With 400 committed, 350 leaning and 250 undecided the column sum has to be 1000, and the raw
    // totals checked next have to be 750.
    if (!Near(committed + leaning + undecided, sum, sum))
        faults.push_back(race + ": the columns add up to " + Number(committed + leaning + undecided) +
                         ", the column sum is " + Number(sum));
    if (!Near(SumOf(figures.rawTotal), committed + leaning, sum))
        faults.push_back(race + ": the totals are not committed plus leaning");
    // Whatever the view, every voter is in a share: the shares make the whole column sum.
    if (sum > 0.0) {
        // Computed totals of 750 and 250 undecided over a column sum of 1000 give 100 %, and so do
        // 400 and 600. The sum is above zero here, so the division is defined.
        const double shares = (SumOf(figures.computedTotal) + SumOf(figures.computedUndecided)) / sum * 100.0;
        if (!Near(shares, 100.0, 100.0)) faults.push_back(race + ": the shares add up to " + Number(shares) + " %");
    }
}

/** The seats won, or none when the seats are tied or nobody stands: then none are given. */
bool SeatsGiven(const TSeats& seats) { return seats.tiedSeats.Count == 0 && seats.figures->GetCandidateCount(vcTotal) > 0; }

void CheckSeats(const std::string& race, const TSeats& seats, bool leaf, std::vector<std::string>& faults)
{
    int sum = 0;
    for (int k = 0; k < seats.seats.Count; ++k) {
        if (seats.seats.GetNumber(k) < 0) faults.push_back(race + ": a candidate has negative seats");
        sum += seats.seats.GetNumber(k);
    }
    // Seats of 3, 2 and 0 with 5 allocated, 1 remaining and 6 in total pass. The last condition
    // catches a negative remainder: 7 allocated and -1 remaining also add up to 6. Only when these
    // sums hold is a leaf asked to have given out all its seats, unless they are tied or nobody
    // stands.
    if (sum != seats.allocated || seats.allocated + seats.remaining != seats.seatTotal || sum > seats.seatTotal)
        faults.push_back(race + ": seats " + std::to_string(sum) + ", allocated " + std::to_string(seats.allocated) +
                         ", remaining " + std::to_string(seats.remaining) + ", total " +
                         std::to_string(seats.seatTotal));
    else if (leaf && SeatsGiven(seats) && sum != seats.seatTotal)
        faults.push_back(race + ": " + std::to_string(sum) + " of " + std::to_string(seats.seatTotal) + " seats given");
}

// Checks each race of the unit, then the voter blocks of a leaf, then goes down into the
// sub-units, so one call on the root covers the whole tree.
void CheckUnit(const TPoliticalUnit& unit, std::vector<std::string>& faults)
{
    const bool leaf = unit.kind == TUnitKind::Fundamental;
    for (const auto& race : unit.races) {
        // The party's id in brackets tells its race from the general one of the same unit in the
        // fault text.
        const std::string name = unit.name + (race->party ? " (" + race->party->id + ")" : std::string());
        if (!race->seats || !race->seats->figures) {
            faults.push_back(name + ": a race without figures");
            continue;
        }
        CheckFigures(name, *race->seats->figures, faults);
        CheckSeats(name, *race->seats, leaf, faults);
    }
    if (leaf && unit.people)
        for (const auto& block : unit.people->blocks)
            if (!std::isfinite(block->size) || block->size < 0.0) {
                // One bad block is enough to report the unit, so the loop stops there.
                faults.push_back(unit.name + ": a voter block of " + Number(block->size));
                break;
            }
    for (const auto& sub : unit.subUnits) CheckUnit(*sub, faults);
}

/** Each region's and the nation's seats are the seats of the seats below them, counted from those. */
void CheckAggregateSeats(TPoliticalUnit& unit, std::vector<std::string>& faults)
{
    if (unit.kind != TUnitKind::Aggregate) return;
    if (const TElectionEvent* general = unit.FindRace(nullptr)) {
        const TSeats& seats = *general->seats;
        int total = 0;
        int given = 0;
        for (int k = 0; k < unit.GetLeafUnitCount(); ++k) {
            const TElectionEvent* race = unit.GetLeafUnit(k)->FindRace(nullptr);
            // A leaf without a general race, or one whose seats go by another method, adds
            // nothing. Leaves of 10, 10 and 5 seats, the last by another method, should give this
            // unit 20.
            if (!race || race->seats->method != seats.method) continue;
            total += race->seats->seatTotal;
            given += race->seats->allocated;
        }
        if (seats.seatTotal != total || seats.allocated != given)
            faults.push_back(unit.name + ": " + std::to_string(seats.allocated) + " of " +
                             std::to_string(seats.seatTotal) + " seats, its seats hold " + std::to_string(given) +
                             " of " + std::to_string(total));
    }
    // Each level is counted from the leaves again and not from the regions under it, so a wrong
    // region does not hide or cause a fault higher up.
    for (const auto& sub : unit.subUnits) CheckAggregateSeats(*sub, faults);
}

// Joining path and bytes lets one comparison of the lists cover names, contents and order.
std::vector<std::string> SideFileTexts(const std::vector<TFileContents>& files)
{
    std::vector<std::string> texts;
    for (const auto& file : files) texts.push_back(file.path + "\n" + file.bytes);
    return texts;
}

/**
 * Saves the game as the main window does, reads the file back into a new game and saves that
 * under the same name: both saves must be the same, line for line and file for file.
 */
void CheckSaveRoundTrip(const TGameXml& game, const std::string& folder, const std::string& when, TFaultList& faults)
{
    const std::string path = PathJoin(folder, "middle.sav");
    TStringList lines;
    game.SaveGame(lines);
    std::vector<TFileContents> files = MakePollHistoryFiles(game, path);
    // Taken before the main save joins the list, so that side files are compared with side files
    // only.
    const std::vector<std::string> sideFiles = SideFileTexts(files);
    files.push_back({path, lines.Text()});
    if (!WriteFilesAtomic(files)) {
        faults.Add(when, "the save could not be written to " + path);
        return;
    }
    TStringList read;
    read.LoadFromFile(path);
    auto loaded = std::make_unique<TGameXml>();
    loaded->LoadGame(read, 0);
    // Reads the side files into the game just loaded, under the path they were written with.
    ReadPollHistoryFiles(*loaded, path);
    TStringList again;
    loaded->SaveGame(again);
    // The path has to be the same as in the first save, because the texts compared below include
    // it.
    const std::vector<TFileContents> filesAgain = MakePollHistoryFiles(*loaded, path);
    if (again.Lines() != lines.Lines()) {
        std::size_t at = 0;
        while (at < lines.Lines().size() && at < again.Lines().size() && lines.Lines()[at] == again.Lines()[at]) ++at;
        const auto lineAt = [at](const TStringList& list) {
            return at < list.Lines().size() ? "\"" + list.Lines()[at].substr(0, 80) + "\"" : std::string("nothing");
        };
        faults.Add(when, "the game read back saves differently from line " + std::to_string(at + 1) + " of " +
                             std::to_string(lines.Count()) + ": " + lineAt(lines) + " against " + lineAt(again));
    }
    if (SideFileTexts(filesAgain) != sideFiles) faults.Add(when, "the game read back saves other side files");
}

std::string DayLabel(int day, TDateTime date) { return "day " + std::to_string(day) + " (" + DateToStr(date) + ")"; }

/** The program folder whose scenarios folder holds the scenario, so that a saved game may name it. */
std::string ProgramFolderOf(const std::string& scenarioFolder)
{
    // With an error code a folder that does not exist gives an empty result instead of an
    // exception. The canonical path has links and dots resolved, so the parent's name can be
    // compared directly.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::canonical(scenarioFolder, error);
    // For /x/scenarios/demo the answer is /x. An empty answer leaves the program folder unchanged
    // in TScopedSurroundings.
    if (error || folder.parent_path().filename() != "scenarios") return {};
    return folder.parent_path().parent_path().string();
}

// Fills the result as it goes, so when something throws midway the caller still has what was
// gathered until then.
void RunCampaign(const TCampaignOptions& options, TCampaignResult& result)
{
    TFaultList faults(result.faults);
    // Seeding comes before the game is created, so that random choices made during creation follow
    // the seed too.
    Randomize(options.seed);
    // Declared before the game, which keeps a pointer to it, so the host is destroyed after the
    // game.
    TCampaignHost host;
    std::unique_ptr<TGameXml> game = CreateComputerGame(options.scenarioFolder);
    if (!game) return;
    result.created = true;
    game->host = &host;
    game->SetupFirstDay();
    // Both ends count: from the 1st to the 3rd is 3 days, and the middle day is then 1, since days
    // are numbered from 0.
    result.days = DaysBetween(game->currentDate, game->settings.electionDay) + 1;
    const int middleDay = result.days / 2;

    int day = 0;
    // These two remember how far the host's lists have been read, so each error is passed on once,
    // on the day it appeared.
    std::size_t errorsSeen = 0;
    std::size_t boxesSeen = 0;
    const auto checkDay = [&] {
        const std::string when = DayLabel(day, game->currentDate);
        for (const std::string& fault : CampaignStateFaults(*game)) faults.Add(when, fault);
        for (; errorsSeen < host.internalErrors.size(); ++errorsSeen)
            faults.Add(when, "internal error: " + host.internalErrors[errorsSeen]);
        for (; boxesSeen < host.errorBoxes.size(); ++boxesSeen)
            faults.Add(when, "error box: " + host.errorBoxes[boxesSeen].second + ": " + host.errorBoxes[boxesSeen].first);
    };
    // The state is checked and, on the middle day, saved before the day number moves on, so the
    // faults carry the day they belong to.
    host.betweenRounds = [&] {
        checkDay();
        if (day == middleDay && !options.saveFolder.empty())
            CheckSaveRoundTrip(*game, options.saveFolder, DayLabel(day, game->currentDate), faults);
        ++day;
    };

    // Nobody takes a turn, so one pass of the turn flow plays every round; a current player
    // would mean somebody is waiting for a human.
    for (int call = 0; call < 2; ++call) {
        // A second call is made only if the first left a current player, and one that is still
        // there afterwards is reported below.
        game->NextPlayer();
        if (!game->currentPlayer) break;
    }
    // Later work must not count as another day; the final check is called directly.
    host.betweenRounds = nullptr;
    // The host is expected to show processing once more than there are rounds: a campaign of 3
    // days needs 4 showings.
    result.rounds = host.processingTurnShown - 1;
    const std::string end = "the end";
    if (result.rounds != result.days)
        faults.Add(end, std::to_string(result.rounds) + " rounds for " + std::to_string(result.days) + " days");
    if (game->currentPlayer || game->currentPlayerIndex != -1)
        faults.Add(end, "the turn flow handed the turn to a player");
    if (DayNumber(game->currentDate) <= DayNumber(game->settings.electionDay))
        faults.Add(end, "the turn flow stopped before election day, on " + DateToStr(game->currentDate));
    const TElectionEvent* national = game->root ? game->root->FindRace(nullptr) : nullptr;
    if (!national || !national->counted) faults.Add(end, "the nation's race was not counted");

    for (const auto& player : game->players) {
        TStringList lines;
        TCampaignPlayer outcome;
        outcome.name = player->candidate ? player->candidate->name : std::string();
        outcome.score = game->CalculateScore(player.get(), false, &lines);
        outcome.rating = GetScoreRatingIndex(static_cast<int>(outcome.score));
        outcome.totalLine = lines.Empty() ? std::string() : lines[lines.Count() - 1];
        if (!std::isfinite(outcome.score) || outcome.score < 0.0)
            faults.Add(end, outcome.name + " scores " + Number(outcome.score));
        // Ratings run from 0 to 11, both included.
        if (outcome.rating < 0 || outcome.rating > 11) faults.Add(end, outcome.name + " rated " + std::to_string(outcome.rating));
        result.players.push_back(outcome);
    }

    TStringList lines;
    game->SaveGame(lines);
    // Saved before election night is played, so these lines hold the game as the turn flow left
    // it. The path for the side files is fixed and nothing is written to it, so the save folder
    // does not affect the texts.
    result.finalLines = lines.Lines();
    result.finalSideFiles = SideFileTexts(MakePollHistoryFiles(*game, "/campaign/final.sav"));

    TElectionNight night(*game);
    night.InitElectionNight();
    result.nightTicks = night.RunToEnd();
    if (!night.CountComplete()) faults.Add("election night", "the count did not complete");
    if (TSeats* reported = night.FindReportedSeats(game->root.get())) {
        int led = 0;
        // Every seat must be led by exactly one candidate, so the seats led across all candidates
        // add up to the total.
        for (TLeader* candidate : night.Candidates()) led += night.GetSeatsLed(game->root.get(), candidate);
        if (led != reported->seatTotal)
            faults.Add("election night", std::to_string(led) + " seats led of " + std::to_string(reported->seatTotal));
    }
    result.nightMessages = night.EndOfNight();
    result.electionCalled = night.ElectionCalled();
    // Checks once more after the count, which also picks up errors the host recorded since the
    // last round.
    checkDay();
    // Called last, while game and night still exist; both end with this function, so the callback
    // must not keep references to them.
    if (options.atTheEnd) options.atTheEnd(*game, night);
}

}  // namespace

// Gathers every fault in the game's present state without changing it; an empty list means none
// was found. A player without a candidate has only the funds raised checked.
std::vector<std::string> CampaignStateFaults(const TGameXml& game)
{
    std::vector<std::string> faults;
    for (const auto& player : game.players) {
        if (!std::isfinite(player->fundsRaised) || !std::isfinite(player->fundsRaisedThisRound))
            faults.push_back("player " + std::to_string(player->index) + ": funds raised are not finite");
        if (player->candidate) CheckLeader(*player->candidate, faults);
    }
    if (game.root) {
        CheckUnit(*game.root, faults);
        CheckAggregateSeats(*game.root, faults);
    }
    return faults;
}

std::unique_ptr<TGameXml> CreateComputerGame(const std::string& scenarioFolder)
{
    return CreateComputerGameFromFolder(scenarioFolder);
}

TCampaignResult RunComputerCampaign(const TCampaignOptions& options)
{
    // Declared before the surroundings because the keeping sink writes into its messages.
    TCampaignResult result;
    TScopedSurroundings surroundings(std::make_unique<TKeepingSink>(result.messages),
                                     ProgramFolderOf(options.scenarioFolder));
    try {
        RunCampaign(options, result);
    } catch (const std::exception& error) {
        // An exception becomes a fault in the result, added directly and so even when the fault
        // list is already full.
        result.faults.push_back(std::string("the campaign raised: ") + error.what());
    } catch (...) {
        result.faults.push_back("the campaign raised something that is no exception");
    }
    return result;
}
