/** @file Televised debates: the leaders', the vice-leaders' and the primaries', and their countdowns. */
#include <cmath>
#include <string>

#include "data/activities/debate.h"
#include "data/activities/news.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/poll_data.h"
#include "data/entities/political_unit.h"
#include "data/entities/theme.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "engine/engine_host.h"
#include "engine/summary_tags.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "platform/date_time.h"

namespace {

// Holds, scores and announces the debates of the current day, and sends out the countdown lines
// for those still ahead. General debates draw their field from the latest poll, primaries from the
// party's own poll, and both build a list that pairs a player with a number. That number starts at
// 0 and is replaced by the score, so the computer debaters' aims are set first, then come scoring
// and sorting, and the result and news stories read the sorted list last. Live scoring also spends
// energy; a preview changes nothing.
constexpr const char* ScoreSheetTitle = "Debate Scores";

/** Who stands at the lectern for a player: its leader, or its vice-leader. */
enum class TDebaterRole { Leader, ViceLeader };

/** The attributes a debate reads of one debater, and where its energy and focus live. */
struct TDebater {
    // DebaterOf fills these fields by position, so their order must match both of its return
    // lists. Swapping two of the ints would still compile and quietly mix up the scores.
    int familiarity = 0;
    int familiarityProgress = 0;
    int debating = 0;
    int debatingProgress = 0;
    int charisma = 0;
    // A copy taken when DebaterOf ran; energy spent afterwards does not show up here.
    int energy = 0;
    std::string lastName;
    // Not owned. A rival here gets attacked, the debater's own player means a boast, and null
    // matches nobody.
    TPlayer* focus = nullptr;
};

// A vice-leader counts only if the player has a leader as well, because ScoreDebater reads the
// party through the leader for both roles.
bool HasDebater(const TPlayer* player, TDebaterRole role)
{
    if (!player || !player->candidate) return false;
    return role == TDebaterRole::Leader || player->runningMate != nullptr;
}

/** The debater of a player that HasDebater accepted. */
TDebater DebaterOf(const TPlayer& player, TDebaterRole role)
{
    if (role == TDebaterRole::Leader) {
        const TLeader& l = *player.candidate;
        return {l.issue_familiarity, l.issueFamiliarityProgress, l.debating, l.debatingProgress, l.charisma,
                l.energy, l.lastname, l.debateFocus};
    }
    const TViceLeader& v = *player.runningMate;
    return {v.issue_familiarity, v.issueFamiliarityProgress, v.debating, v.debatingProgress, v.charisma,
            v.energy, v.lastname, v.debateFocus};
}

// Takes the points from the leader or the vice-leader, whose energies are separate. The player
// must have passed HasDebater, as the pointers are not checked here.
void SpendDebateEnergy(TPlayer& player, TDebaterRole role, int points)
{
    if (role == TDebaterRole::Leader)
        player.candidate->AddEnergy(-points);
    else
        player.runningMate->AddEnergy(-points);
}

void SetDebateFocus(TPlayer& player, TDebaterRole role, TPlayer* focus)
{
    if (role == TDebaterRole::Leader)
        player.candidate->debateFocus = focus;
    else
        player.runningMate->debateFocus = focus;
}

// The list stores untyped objects and the cast is unchecked, so a participants list may hold
// nothing but players as its objects.
TPlayer* ParticipantAt(const TNumberList<int>& participants, int k)
{
    return static_cast<TPlayer*>(participants.GetObject(k));
}

// Gives an empty string for a player without a debater in this role, so callers can build their
// lines without checking first.
std::string DebaterName(const TNumberList<int>& participants, int k, TDebaterRole role)
{
    const TPlayer* player = ParticipantAt(participants, k);
    return HasDebater(player, role) ? DebaterOf(*player, role).lastName : std::string();
}

// Turns energy into a score term from -3 to 3. The tests run from the outer bands inwards, and 40
// to 59 falls through to 0. For example 85 gives 2, 39 gives -1, 19 gives -2 and 0 gives -3.
int EnergyFactor(int energy)
{
    if (energy >= 100) return 3;
    if (energy >= 80) return 2;
    if (energy >= 60) return 1;
    if (energy <= 0) return -3;
    if (energy < 20) return -2;
    if (energy < 40) return -1;
    return 0;
}

/** The preparation that pays off on the night: a roll live, its expected value in the preview. */
double PreparationFactor(int progress, bool live)
{
    // With a progress of 30 the live roll gives 2.0 in 30 cases out of 100 and otherwise 0.0,
    // while the preview gives the average, 0.6.
    if (live) return RandomChance(progress) ? 2.0 : 0.0;
    return progress * 0.01 * 2.0;
}

// Adds up one debater's score and describes it in a text. A live call rolls dice, spends energy
// and lets the other participants' aims count; a preview does none of this, so it can be repeated
// with the same result. Both scoreText and participants may be null. A player without a debater
// scores 0.0 and leaves scoreText untouched.
double ScoreDebater(TGameXml& game, TPlayer* player, TDebaterRole role, bool live, bool altLanguage,
                    std::string* scoreText, TNumberList<int>* participants)
{
    if (!HasDebater(player, role)) return 0.0;
    const TDebater d = DebaterOf(*player, role);
    // A rating of 3 is the neutral middle: 5 gives +4 and 1 gives -4. Debating weighs the same,
    // while charisma counts once per step instead of twice.
    const double familiarity = (d.familiarity - 3) * 2.0;
    const double familiarityNight = PreparationFactor(d.familiarityProgress, live);
    const double debating = (d.debating - 3) * 2.0;
    const double debatingNight = PreparationFactor(d.debatingProgress, live);
    const double charisma = d.charisma - 3;
    const double energy = EnergyFactor(d.energy);
    // For example familiarity 4, debating 5, charisma 3 and energy 85, with no preparation paying
    // off, give 2 + 4 + 0 + 2 = 8.
    double total = familiarity + familiarityNight + debating + debatingNight + charisma + energy;
    const TParty* party = player->candidate->party;
    // A debater of a party that is not national starts one point down; one without a party loses
    // nothing. Neither this nor the language bonus has a term of its own in the text, though the
    // total includes both.
    if (party && !party->national) total -= 1.0;
    if (altLanguage && role == TDebaterRole::Leader) total += player->candidate->debating_bonus_alt;
    int r = 0;
    // Two even rolls in a row: half the time the swing is 0, a quarter of the time 1 and a quarter
    // of the time -1.
    if (live && RandomChance(50.0)) {
        r = 1;
        if (RandomChance(50.0)) r = -1;
    }
    total += r;
    // Spent after the energy term was worked out, so tonight's debate is scored on the energy the
    // debater arrived with, and the cost is felt from the next one on.
    if (live) SpendDebateEnergy(*player, role, game.settings.debateEnergyPoints);
    // Read afresh because d still holds the energy from before the spending. In a live debate the
    // text therefore shows the remaining points beside a term that was worked out from the earlier
    // ones.
    const int energyAfter = DebaterOf(*player, role).energy;
    std::string text = d.lastName + " Debate Score ... " + "Issue Familiarity of " + IntToStr(d.familiarity) + ": " +
                       SignedNumberText(familiarity) + ", " + "Issue Familiarity Upgrade Random " +
                       IntToStr(d.familiarityProgress) + "%: " + SignedNumberText(familiarityNight) + ", " +
                       "Debating Skills of " + IntToStr(d.debating) + ": " + SignedNumberText(debating) + ", " +
                       "Debating Skills Upgrade Random " + IntToStr(d.debatingProgress) + "%: " +
                       SignedNumberText(debatingNight) + ", " + "Charisma of " + IntToStr(d.charisma) + ": " +
                       SignedNumberText(charisma) + ", " + "Energy Points of " + IntToStr(energyAfter) + ": " +
                       SignedNumberText(energy) + ", " + "Random: " + SignedNumberText(r);
    // Looks through the whole field for debaters aiming at this player. The player is in the list
    // too, which is how an aim at oneself is found and counted as a boast.
    if (live && participants) {
        for (int k = 0; k < participants->Count; ++k) {
            TPlayer* q = ParticipantAt(*participants, k);
            if (!HasDebater(q, role)) continue;
            const TDebater other = DebaterOf(*q, role);
            if (other.focus != player) continue;
            // The debating skill of the one who aims decides the strength: 3 gives a 60 percent
            // chance of the strong version, 5 makes it certain.
            const bool strong = RandomChance(other.debating * 20.0);
            // A boast adds 1 or 2, an attack takes away 2 or 4. Attacks add up, so a front-runner
            // targeted by three rivals loses between 6 and 12 points.
            if (q == player) {
                const int value = strong ? 2 : 1;
                total += value;
                text += ", " + other.lastName + " boasts +" + IntToStr(value);
            } else {
                const int value = strong ? -4 : -2;
                total += value;
                text += ", " + other.lastName + " attacks " + IntToStr(value);
            }
        }
    }
    text += ", Total = " + FloatToStr(total);
    if (scoreText) *scoreText = text;
    return total;
}

/** Computer debaters aim at the rival of one of their campaign themes; an empty slot leaves the aim alone. */
void ChooseComputerFocus(TNumberList<int>& participants, TDebaterRole role)
{
    for (int k = 0; k < participants.Count; ++k) {
        TPlayer* player = ParticipantAt(participants, k);
        // Human players are passed over, so the aim already stored for them stands.
        if (!player || player->controller != TController::Computer || !player->themes || !HasDebater(player, role)) continue;
        TIssue* issue = player->themes->GetRandomThemeIssue();
        if (!issue) continue;
        // The aim may be a player who is not in this debate; it then has no effect, since aims are
        // looked up only while that player is being scored. An aim at the player itself becomes a
        // boast.
        SetDebateFocus(*player, role, player->themes->GetWhoForIssue(issue));
    }
}

/** Everyone scores in turn, each score sheet shown; then the list is ordered best first. */
void ScoreAndRank(TGameXml& game, TNumberList<int>& participants, TDebaterRole role, bool altLanguage)
{
    // The sort has to wait until after this loop. Reordering the list while k runs through it
    // would score some players twice, spending their energy again, and leave others out.
    for (int k = 0; k < participants.Count; ++k) {
        std::string text;
        const double score = role == TDebaterRole::Leader
                                 ? game.ScoreLeaderDebate(ParticipantAt(participants, k), true, altLanguage, &text,
                                                          &participants)
                                 : game.ScoreViceLeaderDebate(ParticipantAt(participants, k), true, &text,
                                                              &participants);
        // The list holds whole numbers, so the fraction is cut off towards zero: 7.8 becomes 7 and
        // -0.6 becomes 0, which no longer counts as a gaffe. Margins are taken from these cut
        // scores, not from the totals on the score sheets.
        participants.SetNumber(k, static_cast<int>(std::trunc(score)));
        game.Host().ShowModalMessage(text, ScoreSheetTitle);
    }
    participants.Sort(TSortDirection::Descending);
}

/** The result line and the story of a ranked debate; the issue may be none. */
void AnnounceResult(TGameXml& game, const TNumberList<int>& participants, TDebaterRole role, TIssue* issue)
{
    // Never negative after the descending sort. A lead of 0 is a draw, 1 to 4 a win and 5 or more
    // a large win, so 9 against 3 is a triumph and 9 against 5 a plain win.
    const int margin = participants.GetNumber(0) - participants.GetNumber(1);
    const std::string w = DebaterName(participants, 0, role);
    const std::string u = DebaterName(participants, 1, role);
    std::string line = "Debate results: ";
    for (int k = 0; k < participants.Count; ++k)
        line += DebaterName(participants, k, role) + " " + IntToStr(participants.GetNumber(k)) + " ";
    if (margin == 0)
        line += "- debate a draw.";
    else if (margin < 5)
        line += "- " + w + " wins debate.";
    else
        line += "- " + w + " wins by a large margin in debate.";
    // The summary line is written whether or not there is a news box; only the stories below
    // depend on one.
    game.AddToDailySummary(nullptr, line, false, TSummaryTag::Alert);
    TPlayer* winner = ParticipantAt(participants, 0);
    TNewsBox* box = game.currentNewsBox;
    if (margin == 0) {
        // A draw has no winner, so chance decides which of the first two gets the story. With
        // three or more level at the top, the others are not considered.
        TPlayer* player = random(2) != 0 ? winner : ParticipantAt(participants, 1);
        if (box) box->AddStory(player, issue, 3, 0, w + " And " + u + " Debate To Draw", TStoryKind::General);
    } else if (margin < 5) {
        if (box) box->AddStory(winner, issue, 4, 1, w + " Wins Debate", TStoryKind::General);
    } else {
        if (box) box->AddStory(winner, issue, 5, 1, w + " Triumphs in Debate!", TStoryKind::General);
    }
}

// Meant for scores below 0. Everything from -5 down shares the default word, but 0 or more would
// land there as well, so callers must filter first.
const char* GaffeWord(int score)
{
    switch (score) {
    case -1: return "Flub";
    case -2: return "Gaffe!";
    case -3: return "Debacle!";
    case -4: return "Disaster!";
    default: return "Meltdown!";
    }
}

/** The worst score below 0 makes its own story. */
void ReportGaffe(TGameXml& game, const TNumberList<int>& participants, TIssue* issue)
{
    // A separate list, so that sorting the worst to the front leaves the ranking of the
    // participants as it is.
    TNumberList<int> gaffes;
    for (int k = 0; k < participants.Count; ++k)
        if (participants.GetNumber(k) < 0) gaffes.Add(participants.GetNumber(k), participants.GetObject(k));
    if (gaffes.Count == 0) return;
    gaffes.Sort(TSortDirection::Ascending);
    TPlayer* player = ParticipantAt(gaffes, 0);
    const int n = gaffes.GetNumber(0);
    // The name comes from the leader, which fits because ResolveDebate, the one caller, handles
    // leaders' debates. A worst score of -3 gives a story with the values 3 and -1 and the word
    // "Debacle!".
    if (game.currentNewsBox && HasDebater(player, TDebaterRole::Leader))
        game.currentNewsBox->AddStory(player, issue, std::abs(n), -1,
                                      player->candidate->lastname + " Debate " + GaffeWord(n), TStoryKind::General);
}

/** The players in the race whose leader polls at least the threshold nationally and whose party debates. */
void SelectGeneralDebaters(TGameXml& game, const TPollData& poll, const TDebate& debate, TDebaterRole role,
                           TNumberList<int>& participants)
{
    for (const auto& player : game.players) {
        // A player without a running mate has nobody to send to a vice-leaders' debate.
        if (player->outOfRace || !HasDebater(player.get(), role)) continue;
        TLeader* leader = player->candidate.get();
        // The leader's share decides for both roles, so a vice-leader qualifies on the strength of
        // the leader's polling.
        const double share = poll.GetShare(leader, game.root.get(), vcTotal, -1);
        // The threshold is inclusive: a share of exactly percentToQualify gets in. The 0 stored
        // with the player is a placeholder until ScoreAndRank writes the score.
        if (debate.percentToQualify <= share && leader->party && leader->party->inDebates)
            participants.Add(0, player.get());
    }
}

// Compares day numbers, so a debate is due on exactly one day; if the run for that day is left
// out, it is not caught up later.
bool IsToday(const TGameXml& game, const TDebate& debate)
{
    return DayNumber(debate.date) - DayNumber(game.currentDate) == 0;
}

// Relies on new polls being appended at the end of the history. The history keeps ownership, and
// callers must handle null while it is empty.
TPollData* LatestPoll(const TGameXml& game)
{
    return game.pollHistory.empty() ? nullptr : game.pollHistory.back().get();
}

/** The countdown text of a debate d days after tomorrow; empty outside the last week. */
std::string CountdownText(int d, const std::string& prefix)
{
    // For a debate dated eight days after the current date the caller passes 7, which reads "in
    // one week"; one dated the next day gives 0, "tonight". Negative values, such as the -1 of a
    // debate dated today, fall through to the empty text.
    if (d == 7) return prefix + " in one week!";
    if (d >= 2 && d <= 6) return prefix + " in " + IntToStr(d) + " days.";
    if (d == 1) return prefix + " is tomorrow!";
    if (d == 0) return prefix + " is tonight!";
    return std::string();
}

}  // namespace

// The order matters when debates share a day: a leader who has just spent energy in the general
// debate goes into a primaries debate with less, and may drop to a lower energy band.
void TGameXml::RunDebates()
{
    RunLeadersDebate();
    RunViceLeadersDebate();
    RunPrimariesDebates();
}

void TGameXml::RunLeadersDebate()
{
    const TPollData* poll = LatestPoll(*this);
    // Without a poll nobody can qualify, so no debate is announced either way.
    if (!poll) return;
    for (const auto& debate : leaderDebates) {
        if (!IsToday(*this, *debate)) continue;
        // Made anew for each debate, as the threshold may differ from one to the next. A cancelled
        // debate here does not stop the later ones of the same day.
        TNumberList<int> participants;
        SelectGeneralDebaters(*this, *poll, *debate, TDebaterRole::Leader, participants);
        if (participants.Count == 0) {
            AddToDailySummary(nullptr, "Debate cancelled.", false, TSummaryTag::Alert);
        } else if (participants.Count == 1) {
            AddToDailySummary(nullptr,
                              DebaterName(participants, 0, TDebaterRole::Leader) +
                                  " decides opponents not worth debating. Debate cancelled!",
                              false, TSummaryTag::Alert);
        } else {
            ResolveDebate(&participants, false);
        }
    }
}

// Shared by the general and the primaries debates of leaders. A null list or fewer than two
// participants ends it without any message, so callers announce a cancellation themselves.
void TGameXml::ResolveDebate(TNumberList<int>* participants, bool altLanguage)
{
    if (!participants || participants->Count < 2) return;
    ChooseComputerFocus(*participants, TDebaterRole::Leader);
    ScoreAndRank(*this, *participants, TDebaterRole::Leader, altLanguage);
    // Looked up once so that the result story and the gaffe story are filed under the same issue.
    TIssue* familiarity = FindIssue("issue_familiarity");
    AnnounceResult(*this, *participants, TDebaterRole::Leader, familiarity);
    ReportGaffe(*this, *participants, familiarity);
}

double TGameXml::ScoreLeaderDebate(TPlayer* player, bool live, bool altLanguage, std::string* scoreText,
                                   TNumberList<int>* participants)
{
    return ScoreDebater(*this, player, TDebaterRole::Leader, live, altLanguage, scoreText, participants);
}

double TGameXml::ScoreViceLeaderDebate(TPlayer* player, bool live, std::string* scoreText,
                                       TNumberList<int>* participants)
{
    // The language bonus is a leader's attribute, so false is passed for it.
    return ScoreDebater(*this, player, TDebaterRole::ViceLeader, live, false, scoreText, participants);
}

void TGameXml::RunViceLeadersDebate()
{
    const TPollData* poll = LatestPoll(*this);
    if (!poll) return;
    for (const auto& debate : viceLeaderDebates) {
        if (!IsToday(*this, *debate)) continue;
        TNumberList<int> participants;
        SelectGeneralDebaters(*this, *poll, *debate, TDebaterRole::ViceLeader, participants);
        // A cancelled vice-leaders' debate ends the evening: later ones of the day are not held.
        if (participants.Count == 0) {
            AddToDailySummary(nullptr, "Debate cancelled.", false, TSummaryTag::Alert);
            return;
        }
        if (participants.Count == 1) {
            AddToDailySummary(nullptr,
                              DebaterName(participants, 0, TDebaterRole::ViceLeader) +
                                  " decides opponents not worth debating. Debate cancelled!",
                              false, TSummaryTag::Alert);
            return;
        }
        // Runs the same steps as ResolveDebate but for the vice-leaders, with no issue for the
        // story and no gaffe report.
        ChooseComputerFocus(participants, TDebaterRole::ViceLeader);
        ScoreAndRank(*this, participants, TDebaterRole::ViceLeader, false);
        AnnounceResult(*this, participants, TDebaterRole::ViceLeader, nullptr);
    }
}

void TGameXml::RunPrimariesDebates()
{
    if (!parties) return;
    TNumberList<int> participants;
    for (int p = 0; p < parties->GetCount(); ++p) {
        TParty* party = parties->GetParty(p);
        // A single candidate has nobody to debate, so the party gets no countdown either.
        if (!party || party->candidates.size() == 1) continue;
        const TPollData* poll = party->GetLatestPollData();
        for (int k = 0; k < party->GetDebateCount(); ++k) {
            const TDebate* debate = party->GetDebate(k);
            if (!debate) continue;
            // One list serves all parties and debates, so it must be emptied here or players from
            // an earlier debate would take part in this one.
            participants.Clear();
            const int d = DayNumber(debate->date) - DayNumber(currentDate);
            // The number shown is one less than the difference in days, in step with "tonight" at
            // a difference of 1: a debate five days after the current date reads "in 4 days".
            if (d >= 3 && d <= 14) {
                AddToDailySummary(nullptr, party->name + " primaries debate in " + IntToStr(d - 1) + " days.", false,
                                  TSummaryTag::Alert);
            } else if (d == 2) {
                AddToDailySummary(nullptr, party->name + " primaries debate tomorrow.", false, TSummaryTag::Alert);
            } else if (d == 1) {
                AddToDailySummary(nullptr, party->name + " primaries debate tonight!", false, TSummaryTag::Alert);
            } else if (d == 0) {
                for (TLeader* candidate : party->candidates) {
                    if (!candidate || !candidate->player || candidate->player->outOfRace) continue;
                    // Without a party poll every share is 0.0. A debate with a threshold above 0
                    // then qualifies nobody and falls back to the whole field below.
                    const double share = poll ? poll->GetShare(candidate, root.get(), vcTotal, -1) : 0.0;
                    if (debate->percentToQualify <= share) participants.Add(0, candidate->player);
                }
                // Exactly one qualifier cancels the debate, while none at all does not.
                if (participants.Count == 1) {
                    AddToDailySummary(nullptr,
                                      DebaterName(participants, 0, TDebaterRole::Leader) +
                                          " decides opponents not worth debating. Debate cancelled!",
                                      false, TSummaryTag::Alert);
                    continue;
                }
                // With nobody qualified the whole field debates.
                if (participants.Count == 0)
                    for (TLeader* candidate : party->candidates)
                        if (candidate && candidate->player) participants.Add(0, candidate->player);
                // Any language other than 0 brings in the leaders' alternate language bonus. If
                // the fallback too found fewer than two players, ResolveDebate returns without
                // holding a debate.
                ResolveDebate(&participants, debate->language != 0);
            }
        }
    }
}

void TGameXml::ReportDebateCountdown()
{
    const TPollData* poll = LatestPoll(*this);
    if (!poll) return;
    const auto report = [&](const std::vector<std::unique_ptr<TDebate>>& debates, TDebaterRole role,
                            const std::string& prefix) {
        for (const auto& debate : debates) {
            // One day is taken off because CountdownText counts from tomorrow.
            const int d = DayNumber(debate->date) - DayNumber(currentDate) - 1;
            std::string text = CountdownText(d, prefix);
            if (text.empty()) continue;
            if (settings.frenchDebate && debate->language == 1) text += " (French debate.)";
            TNumberList<int> qualified;
            // Worked out afresh from the latest poll on every call, so a player whose share
            // crosses the threshold starts or stops getting the reminders along the way.
            SelectGeneralDebaters(*this, *poll, *debate, role, qualified);
            for (int k = 0; k < qualified.Count; ++k)
                AddToDailySummary(ParticipantAt(qualified, k), text, true, TSummaryTag::Alert);
        }
    };
    report(leaderDebates, TDebaterRole::Leader, "Debate");
    report(viceLeaderDebates, TDebaterRole::ViceLeader, "Vice-Leader Debate");
}

int TGameXml::CountUpcomingLeaderDebates() const
{
    int n = 0;
    // A debate dated today still counts as upcoming.
    for (const auto& debate : leaderDebates)
        if (DayNumber(debate->date) - DayNumber(currentDate) >= 0) ++n;
    return n;
}
