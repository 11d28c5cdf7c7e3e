/** @file News stories and boxes: creation, ageing, spin limits, the daily sort, copies and saved lines. */
#include "data/activities/news.h"

#include <algorithm>
#include <cstdlib>

#include "data/activities/activity_links.h"
#include "data/entities/leader.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"

namespace links = activity_links;

// Holds news stories with a spin and a number of turns left to run, and the box that owns them.
// Stories enter through AddStory or AppendStory, lose a turn in AgeStories and leave when none
// remain. SortStories puts the longest-running first and cuts the box to three at most, so it
// discards stories as well as ordering them. Copying and saving treat a story's id apart from its
// other fields, because it is given at construction.
TNewsStory::TNewsStory(std::string storyId) : id(std::move(storyId)) {}

// The sign of the spin drops out: spin -1 with 3 turns left has the same impact, 3, as spin 1.
int TNewsStory::GetImpact() const
{
    return std::abs(spin * turnsLeft);
}

// Copies everything but the id, so the target remains a story of its own; CopyFrom passes the id
// to the constructor instead. A field added to the story must be added here too, or copies lose
// it.
TNewsStory& TNewsStory::Assign(const TNewsStory& other)
{
    kind = other.kind;
    player = other.player;
    issue = other.issue;
    turnsLeft = other.turnsLeft;
    spin = other.spin;
    extraA = other.extraA;
    extraB = other.extraB;
    headline = other.headline;
    extraC = other.extraC;
    spinnable = other.spinnable;
    isNew = other.isNew;
    return *this;
}

namespace {

using TStoryCursor = TContextCursor<const TGameXml*>;
using TStoryField = TSavedField<TNewsStory, TStoryCursor>;

constexpr TStoryField StoryFields[] = {
    TStoryField::Code<&TNewsStory::kind>("kind"),
    TStoryField::Ref<&TNewsStory::player, links::TPlayerByName>("player"),
    TStoryField::Ref<&TNewsStory::issue, links::TIssueById>("issue"),
    TStoryField::Int("turnsLeft", &TNewsStory::turnsLeft),
    TStoryField::Int("spin", &TNewsStory::spin),
    TStoryField::Int("extraA", &TNewsStory::extraA),
    TStoryField::Int("extraB", &TNewsStory::extraB),
    TStoryField::Text("headline", &TNewsStory::headline),
    TStoryField::Int("extraC", &TNewsStory::extraC),
    TStoryField::Flag("spinnable", &TNewsStory::spinnable),
    TStoryField::Flag("isNew", &TNewsStory::isNew),
};

}  // namespace

void TNewsStory::Save(TStringList& lines) const { SaveFields(lines, *this, StoryFields); }

int TNewsStory::Load(const TStringList& lines, int i, TGameXml* game)
{
    TStoryCursor in(lines, i, game);
    LoadFields(in, *this, StoryFields);
    return in.Index();
}

TNewsBox::~TNewsBox() = default;

TNewsStory* TNewsBox::AddStory(TPlayer* player, TIssue* issue, int turnsLeft, int spin, const std::string& headline,
                               TStoryKind kind)
{
    std::unique_ptr<TNewsStory> story = links::CreateNewsStory(game);
    story->player = player;
    story->issue = issue;
    story->turnsLeft = turnsLeft;
    story->spin = spin;
    story->headline = headline;
    story->kind = kind;
    // A story without both a player and an issue is marked as not open to spin.
    if (!player || !issue) story->spinnable = false;
    stories_.push_back(std::move(story));
    // The vector holds pointers, so this address stays valid while the box grows, until the story
    // itself is removed.
    return stories_.back().get();
}

// Takes ownership of the story; null is ignored, so the box holds no empty entries.
void TNewsBox::AppendStory(std::unique_ptr<TNewsStory> story)
{
    if (story) stories_.push_back(std::move(story));
}

TNewsStory* TNewsBox::GetStory(int index) const
{
    if (index < 0 || index >= Count()) return nullptr;
    return stories_[static_cast<std::size_t>(index)].get();
}

TNewsStory* TNewsBox::FindById(std::string_view id) const
{
    for (const auto& story : stories_)
        if (story->id == id) return story.get();
    return nullptr;
}

void TNewsBox::AgeStories()
{
    for (std::size_t k = 0; k < stories_.size();) {
        TNewsStory& story = *stories_[k];
        --story.turnsLeft;
        // An economy story goes at the first ageing, however many turns it was given.
        if (story.kind == TStoryKind::Economy) story.turnsLeft = 0;
        // Erasing moves the next story to position k, so k advances only when nothing was erased;
        // otherwise that story would miss its ageing.
        if (story.turnsLeft < 1) stories_.erase(stories_.begin() + static_cast<std::ptrdiff_t>(k));
        else ++k;
    }
}

// Limits the spin to -1 to 1, so 5 becomes 1 and -4 becomes -1. A scandal can at best be neutral,
// so its 1 becomes 0.
void TNewsBox::ClampSpin(int index)
{
    TNewsStory* story = GetStory(index);
    if (!story) return;
    if (story->spin >= 2) story->spin = 1;
    if (story->spin < -1) story->spin = -1;
    if (story->kind == TStoryKind::Scandal && story->spin > 0) story->spin = 0;
}

void TNewsBox::SortStories(const std::string& initialHeadline)
{
    const auto spinStrength = [](const TNewsStory& story) {
        const TLeader* leader = links::PlayerLeader(story.player);
        // The fraction is dropped before comparing, so strengths 2.9 and 2.1 count as equal.
        return leader ? static_cast<int>(leader->spin_strength) : 0;
    };
    // True when b belongs before a. More turns left comes first; on equal turns the stronger
    // leader's story does, and a story without a player precedes one with a player.
    const auto outOfOrder = [&](const TNewsStory& a, const TNewsStory& b) {
        if (b.turnsLeft > a.turnsLeft) return true;
        if (b.turnsLeft != a.turnsLeft) return false;
        if (a.player && b.player) return spinStrength(b) > spinStrength(a);
        return a.player && !b.player;
    };
    // Neighbours are exchanged until a pass changes nothing. Ties are not exchanged, which keeps
    // equal stories in their old order and lets the loop end.
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (std::size_t k = 0; k + 1 < stories_.size(); ++k)
            if (outOfOrder(*stories_[k], *stories_[k + 1])) {
                std::swap(stories_[k], stories_[k + 1]);
                exchanged = true;
            }
    }
    while (stories_.size() > 3) stories_.pop_back();
    // Runs after the cut to three, so if the initial headline was among those kept, fewer than
    // three stories remain and no dropped story moves up.
    std::erase_if(stories_, [&](const auto& story) { return story->headline == initialHeadline; });
}

void TNewsBox::SortStories(const TGameXml& gameXml)
{
    SortStories(links::InitialHeadline(&gameXml));
}

void TNewsBox::Clear()
{
    stories_.clear();
}

// Makes new stories with the same ids, so the boxes share no story objects, though the copies
// point to the same players and issues.
TNewsBox& TNewsBox::CopyFrom(const TNewsBox& other)
{
    // Without this test, copying a box onto itself would clear the stories before they are read.
    if (&other == this) return *this;
    stories_.clear();
    for (const auto& story : other.stories_) {
        auto copy = std::make_unique<TNewsStory>(story->id);
        copy->Assign(*story);
        stories_.push_back(std::move(copy));
    }
    return *this;
}

void TNewsBox::Save(TStringList& lines) const
{
    TLineWriter out(lines);
    out.Int(Count());
    for (const auto& story : stories_) {
        // The id is not in the field table; it goes first because Load needs it to construct the
        // story.
        out.Text(story->id);
        story->Save(lines);
    }
}

int TNewsBox::Load(const TStringList& lines, int i, TGameXml* gameXml)
{
    stories_.clear();
    TLineCursor in(lines, i);
    // Twelve is the id line plus the eleven fields of the table, the least a story takes, so it
    // must follow changes to that table.
    const int count = in.Count(12);
    for (int k = 0; k < count; ++k) {
        auto story = std::make_unique<TNewsStory>(in.Text());
        in.Nested([&](const TStringList& all, int at) { return story->Load(all, at, gameXml); });
        stories_.push_back(std::move(story));
    }
    return in.Index();
}
