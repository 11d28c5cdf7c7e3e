/** @file What the activity classes need from the game's entities and the game object, in one place. */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date_time.h"

class TLineCursor;
class TEndorsersBox;
class TLineWriter;
template <typename T>
class TNumberList;
class TGameXml;
class TIssue;
class TLeader;
class TNewsStory;
class TParties;
class TPlayer;
class TPoliticalUnit;

namespace activity_links {

/** A saved reference: the key, or nullopt (written "NULL") for none. */
using TKey = std::optional<std::string>;

// Political units; a unit is known by its name.
std::string UnitName(const TPoliticalUnit* unit);
TKey UnitKey(const TPoliticalUnit* unit);
/** The name of the unit's description, as shown to the player. */
std::string UnitDisplayName(const TPoliticalUnit* unit);
TPoliticalUnit* UnitParent(const TPoliticalUnit* unit);
/** A fundamental unit: a leaf of the tree, with support figures of its own. */
bool IsLeafUnit(const TPoliticalUnit* unit);
double UnitPopulation(const TPoliticalUnit* unit);
/** The unit of that name in the tree below root (root included, depth first); null when none. */
TPoliticalUnit* FindUnit(TPoliticalUnit* root, std::string_view name);
TPoliticalUnit* FindUnit(TPoliticalUnit* root, const TKey& name);
/** Every fundamental unit below unit, depth first. */
std::vector<TPoliticalUnit*> LeafUnits(TPoliticalUnit* unit);

// Issues; an issue is known by its id.
TKey IssueKey(const TIssue* issue);
std::string IssueName(const TIssue* issue);
/** Look-ups of an issue "by name" compare its key, the id. */
bool IssueHasKey(const TIssue* issue, std::string_view key);

TKey LeaderKey(const TLeader* leader);
TLeader* PlayerLeader(const TPlayer* player);
/** The player's candidate's name, or nullopt. */
TKey PlayerKey(const TPlayer* player);
TLeader* FindLeader(const TParties* parties, const TKey& name);
/** PIPs per candidate: the count (0 for no list), then each number and its candidate's key. */
void WriteLeaderList(TLineWriter& out, const TNumberList<int>* list);
/** Reads WriteLeaderList's lines; candidates are found by name among the parties (none when missing). */
std::unique_ptr<TNumberList<int>> ReadLeaderList(TLineCursor& in, const TParties* parties);

// The game object.
TPoliticalUnit* RootUnit(const TGameXml* game);
TIssue* FindIssue(const TGameXml* game, const TKey& id);
/** The root unit's own entry for the issue id (the events' issues). */
TIssue* FindRootIssue(const TGameXml* game, const TKey& id);
TPlayer* FindPlayerByLeaderName(const TGameXml* game, const TKey& name);
const TParties* Parties(const TGameXml* game);
TEndorsersBox* Endorsers(const TGameXml* game);
TDateTime CurrentDate(const TGameXml* game);
int BonusLocalizedConstituency(const TGameXml* game);
int BonusLocalizedRegion(const TGameXml* game);
std::string InitialHeadline(const TGameXml* game);
int CalcIssueAppeal(const TGameXml* game, const TPoliticalUnit* unit, const TPlayer* player, const TPlayer* focusPlayer,
                    const TIssue* issue);
/** The player's campaign-theme bonus for the issue; 0 when it is no theme of the player. */
int ThemeIssueBonus(const TPlayer* player, const TIssue* issue);
std::unique_ptr<TNewsStory> CreateNewsStory(TGameXml* game);
void AddSummaryLineForHumans(TGameXml* game, const std::string& text);

// The references of the saved-field tables: the key each kind of object is saved by, and the
// object found again by it on load.

/** A unit by its name, below the root or in the game's tree. */
struct TUnitByName {
    static TKey Key(const TPoliticalUnit* unit) { return UnitKey(unit); }
    static TPoliticalUnit* Find(TPoliticalUnit* root, const TKey& name) { return FindUnit(root, name); }
    static TPoliticalUnit* Find(const TGameXml* game, const TKey& name) { return FindUnit(RootUnit(game), name); }
};

/** One of the game's issues by its id. */
struct TIssueById {
    static TKey Key(const TIssue* issue) { return IssueKey(issue); }
    static TIssue* Find(const TGameXml* game, const TKey& id) { return FindIssue(game, id); }
};

/** The root unit's own entry for an issue, by the issue's id. */
struct TRootIssueById {
    static TKey Key(const TIssue* issue) { return IssueKey(issue); }
    static TIssue* Find(const TGameXml* game, const TKey& id) { return FindRootIssue(game, id); }
};

/** A player by its candidate's name. */
struct TPlayerByName {
    static TKey Key(const TPlayer* player) { return PlayerKey(player); }
    static TPlayer* Find(const TGameXml* game, const TKey& name) { return FindPlayerByLeaderName(game, name); }
};

/** A candidate by name, among the parties' candidates. */
struct TLeaderByName {
    static TKey Key(const TLeader* leader) { return LeaderKey(leader); }
    static TLeader* Find(const TParties* parties, const TKey& name) { return FindLeader(parties, name); }
};

}  // namespace activity_links
