/** @file News stories and boxes of them. */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "helpers/saved_lines.h"

class TGameXml;
class TIssue;
class TPlayer;
class TStringList;

/** What a story is about; the values are the ones saved. */
enum class TStoryKind : int {
    General = 0,
    Scandal = 2,
    /** Economy stories last one day. */
    Economy = 3,
};
/** A file may also hold 1, read as a kind of its own. */
constexpr TStoredValues<TStoryKind> StoredValues(TStoryKind)
{
    return {TStoryKind::General, TStoryKind::Economy};
}

/** One story about a player and, usually, an issue. */
class TNewsStory {
public:
    explicit TNewsStory(std::string storyId = std::string());

    int GetImpact() const;
    bool IsExpired() const { return turnsLeft < 1; }
    /** Copies every field but the id. */
    TNewsStory& Assign(const TNewsStory& other);

    /** The eleven lines after the id line. */
    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, TGameXml* game);

    std::string id;
    TStoryKind kind = TStoryKind::General;
    TPlayer* player = nullptr;
    TIssue* issue = nullptr;
    int turnsLeft = 0;
    /** 1 favourable, 0 neutral, -1 unfavourable for the story's player. */
    int spin = 0;
    int extraA = 0;
    int extraB = 5;
    std::string headline = "empty";
    int extraC = 0;
    bool spinnable = true;
    bool isNew = true;
};

/** The stories of one day. */
class TNewsBox {
public:
    explicit TNewsBox(TGameXml* gameXml = nullptr) : game(gameXml) {}
    ~TNewsBox();
    TNewsBox(const TNewsBox&) = delete;
    TNewsBox& operator=(const TNewsBox&) = delete;

    /** A new story numbered by the game; not spinnable without a player or an issue. */
    TNewsStory* AddStory(TPlayer* player, TIssue* issue, int turnsLeft, int spin, const std::string& headline,
                         TStoryKind kind);
    void AppendStory(std::unique_ptr<TNewsStory> story);
    int Count() const { return static_cast<int>(stories_.size()); }
    TNewsStory* GetStory(int index) const;
    TNewsStory* FindById(std::string_view id) const;
    /** One day less for every story; economy stories end at once; expired stories are deleted. */
    void AgeStories();
    /** Spin within -1..1; a scandal is never favourable. */
    void ClampSpin(int index);
    /** Orders the box, keeps its top three, then drops stories with the initial headline. */
    void SortStories(const std::string& initialHeadline);
    /** SortStories with the game's initial headline. */
    void SortStories(const TGameXml& gameXml);
    void Clear();
    /** A copy of every story of the other box, ids kept. */
    TNewsBox& CopyFrom(const TNewsBox& other);

    void Save(TStringList& lines) const;
    int Load(const TStringList& lines, int i, TGameXml* gameXml);

    TGameXml* game = nullptr;

private:
    std::vector<std::unique_ptr<TNewsStory>> stories_;
};
