/** @file The news boxes over a round, the day's stories of the round itself, and the daily summaries. */
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "data/activities/news.h"
#include "data/entities/leader.h"
#include "data/entities/player.h"
#include "data/game/game_xml.h"
#include "engine/summary_tags.h"
#include "platform/date_time.h"
#include "platform/string_list.h"

namespace {

/** The tags with a section, each with its heading; a line's object is the address of its tag here. */
struct TSection {
    TSummaryTag tag;
    const char* heading;
};
const std::array<TSection, 6> sections = {{
    {TSummaryTag::Header, nullptr},
    {TSummaryTag::Alert, "Alerts"},
    {TSummaryTag::Achievement, "Achievements"},
    {TSummaryTag::Progress, "Progress"},
    {TSummaryTag::Activity, "Activities"},
    {TSummaryTag::More, "More ..."},
}};

/** "ddd mmmm dd, yyyy" in English, e.g. "Tue March 03, 2026". */
std::string SummaryDateText(TDateTime date)
{
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    int year = 0, month = 0, day = 0;
    DecodeDate(date, year, month, day);
    const int weekday = DayOfWeek(date) - 1;
    std::string text = days[weekday < 0 || weekday > 6 ? 0 : weekday];
    text += ' ';
    text += months[month < 1 || month > 12 ? 0 : month - 1];
    text += ' ';
    if (day < 10) text += '0';
    text += std::to_string(day) + ", " + std::to_string(year);
    return text;
}

}  // namespace

void* SummaryTagObject(TSummaryTag tag)
{
    // A string list holds its objects as plain pointers; nothing is ever written through this one.
    for (const TSection& section : sections)
        if (section.tag == tag) return const_cast<TSection*>(&section);
    return nullptr;
}

TSummaryTag SummaryTag(const TStringList& summary, int index)
{
    const void* object = summary.Objects(index);
    for (const TSection& section : sections)
        if (object == &section) return section.tag;
    return TSummaryTag::None;
}

// ---- The boxes over a round ----------------------------------------------------------------------
// The history owns the filed boxes. From the set-up until the day's box is filed, and again for
// the day's copy until the round closes, today's box is held by roundNewsBox instead, so every
// box has exactly one owner and none is freed twice.

void TGameXml::PruneNewsBoxes()
{
    if (!newsHistory.empty()) {
        roundNewsBox = std::move(newsHistory.back());
        // With one day per round the history holds just that box; any older ones go with it.
        newsHistory.clear();
    }
    if (!roundNewsBox) roundNewsBox = std::make_unique<TNewsBox>(this);
    currentNewsBox = roundNewsBox.get();
}

void TGameXml::FlushPendingStories()
{
    if (!pendingNewsBox || !currentNewsBox) return;
    for (int k = 0; k < pendingNewsBox->Count(); ++k) {
        std::unique_ptr<TNewsStory> story = CreateNewsStory();
        story->Assign(*pendingNewsBox->GetStory(k));
        currentNewsBox->AppendStory(std::move(story));
    }
    pendingNewsBox->Clear();
}

void TGameXml::StartNewNewsBox()
{
    if (roundNewsBox) newsHistory.push_back(std::move(roundNewsBox));
    auto copy = std::make_unique<TNewsBox>(this);
    if (!newsHistory.empty()) copy->CopyFrom(*newsHistory.back());
    roundNewsBox = std::move(copy);
    currentNewsBox = roundNewsBox.get();
}

void TGameXml::SortTodaysNews()
{
    if (!currentNewsBox) return;
    currentNewsBox->SortStories(*this);
    for (int k = 0; k < currentNewsBox->Count(); ++k) currentNewsBox->GetStory(k)->isNew = false;
}

void TGameXml::AddCampaignStartStory()
{
    if (currentNewsBox && DayNumber(currentDate) == DayNumber(settings.startDate))
        currentNewsBox->AddStory(nullptr, nullptr, 1, 0, settings.initialHeadline, TStoryKind::General);
}

void TGameXml::ReportNotOnCampaignTrail()
{
    for (const auto& player : players) {
        TLeader* leader = player->candidate.get();
        if (player->outOfRace || !leader) continue;
        ++leader->daysOffTheTrail;
        if (leader->daysOffTheTrail <= 0 || leader->daysOffTheTrail % 14 != 0 || !currentNewsBox) continue;
        const int turns = static_cast<int>(std::trunc(leader->command_strength));
        currentNewsBox->AddStory(player.get(), FindIssue("leadership"), turns, -1,
                                 leader->lastname + " Not On Campaign Trail", TStoryKind::General);
    }
}

// ---- Daily summaries -----------------------------------------------------------------------------

void TGameXml::ClearDailySummaries()
{
    for (const auto& player : players) player->dailySummary.Clear();
}

void TGameXml::AddDailySummaryHeader()
{
    const std::string header = "Summary for : " + SummaryDateText(currentDate);
    for (const auto& player : players) player->dailySummary.AddObject(header, SummaryTagObject(TSummaryTag::Header));
}

void TGameXml::AddToDailySummary(TPlayer* player, const std::string& text, bool only, TSummaryTag tag)
{
    for (const auto& each : players) {
        if (only && each.get() != player) continue;
        TStringList& summary = each->dailySummary;
        if (text.empty()) {
            if (!summary.Empty() && !summary[summary.Count() - 1].empty()) summary.Add("");
            continue;
        }
        summary.AddObject(text, SummaryTagObject(tag));
    }
}

void TGameXml::BuildAlertsList(TPlayer* player)
{
    if (!player) return;
    TStringList& summary = player->dailySummary;
    struct Line {
        std::string text;
        TSummaryTag tag;
    };
    std::vector<Line> lines;
    for (int k = 0; k < summary.Count(); ++k) lines.push_back({summary[k], SummaryTag(summary, k)});

    // Each tagged line moves up in front of the first earlier line with a greater tag, so tagged
    // lines end in ascending order, equal tags keep their order and untagged lines stay put.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].tag == TSummaryTag::None) continue;
        for (std::size_t j = 0; j < i; ++j) {
            if (lines[j].tag > lines[i].tag) {
                Line moved = std::move(lines[i]);
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(j), std::move(moved));
                break;
            }
        }
    }

    // Each heading is itself tagged as an alert; the spacing lines around it have no tag.
    for (const TSection& section : sections) {
        if (!section.heading) continue;
        std::size_t k = 0;
        while (k < lines.size() && lines[k].tag != section.tag) ++k;
        if (k == lines.size()) continue;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(k), Line{section.heading, TSummaryTag::Alert});
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(k + 1), Line{" ", TSummaryTag::None});
        if (k > 0) lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(k), Line{" ", TSummaryTag::None});
    }

    summary.Clear();
    for (const Line& line : lines) summary.AddObject(line.text, SummaryTagObject(line.tag));
}
