/** @file The activity classes' way to the entities and the game object. */
#include "data/activities/activity_links.h"

#include "data/activities/endorsers.h"
#include "helpers/number_list.h"
#include "helpers/saved_fields.h"
#include "helpers/saved_lines.h"
#include "platform/string_list.h"

#include "data/activities/news.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/theme.h"
#include "data/game/game_xml.h"

namespace activity_links {

// A null unit gives an empty text here. The other look-ups likewise turn a null argument into an
// empty, nullopt, null or zero result, so calls can be nested without a check between them.
std::string UnitName(const TPoliticalUnit* unit)
{
    return unit ? unit->name : std::string();
}

// Null gives nullopt, while a unit whose name is empty still gives a key, the empty text.
TKey UnitKey(const TPoliticalUnit* unit)
{
    return unit ? TKey(unit->name) : std::nullopt;
}

// The leading :: calls the global function; without it the name would also find this one. The unit
// is passed on as it is, null included.
std::string UnitDisplayName(const TPoliticalUnit* unit) { return ::UnitDisplayName(unit); }

TPoliticalUnit* UnitParent(const TPoliticalUnit* unit)
{
    return unit ? unit->parent : nullptr;
}

bool IsLeafUnit(const TPoliticalUnit* unit)
{
    // The kind alone does not decide: a fundamental unit that has units below it is no leaf.
    return unit && unit->kind == TUnitKind::Fundamental && unit->GetSubUnitCount() == 0;
}

double UnitPopulation(const TPoliticalUnit* unit)
{
    // A unit without a description counts as having no population.
    return unit && unit->description ? unit->description->population : 0.0;
}

TPoliticalUnit* FindUnit(TPoliticalUnit* root, std::string_view name)
{
    return root ? root->FindUnit(std::string(name)) : nullptr;
}

TPoliticalUnit* FindUnit(TPoliticalUnit* root, const TKey& name)
{
    // The explicit view selects the overload above. A plain std::string converts equally well to a
    // view and to a TKey, so the call would be ambiguous.
    return name ? FindUnit(root, std::string_view(*name)) : nullptr;
}

std::vector<TPoliticalUnit*> LeafUnits(TPoliticalUnit* unit)
{
    std::vector<TPoliticalUnit*> leaves;
    if (!unit) return leaves;
    const int count = unit->GetLeafUnitCount();
    for (int k = 0; k < count; ++k) leaves.push_back(unit->GetLeafUnit(k));
    return leaves;
}

TKey IssueKey(const TIssue* issue)
{
    return issue ? TKey(issue->id) : std::nullopt;
}

std::string IssueName(const TIssue* issue)
{
    return issue ? issue->name : std::string();
}

bool IssueHasKey(const TIssue* issue, std::string_view key)
{
    // A null issue matches no key, not even an empty one.
    return issue && issue->id == key;
}

TKey LeaderKey(const TLeader* leader)
{
    return leader ? TKey(leader->name) : std::nullopt;
}

TLeader* PlayerLeader(const TPlayer* player)
{
    return player ? player->candidate.get() : nullptr;
}

TKey PlayerKey(const TPlayer* player)
{
    // The result is nullopt both for no player and for a player without a candidate.
    return LeaderKey(PlayerLeader(player));
}

TLeader* FindLeader(const TParties* parties, const TKey& name)
{
    return parties && name ? parties->FindLeaderByName(*name) : nullptr;
}

TPoliticalUnit* RootUnit(const TGameXml* game)
{
    // The pointer is borrowed from the game, yet even a const game hands out a unit that can be
    // changed.
    return game ? game->root.get() : nullptr;
}

TIssue* FindIssue(const TGameXml* game, const TKey& id)
{
    return game && id ? game->FindIssue(*id) : nullptr;
}

TIssue* FindRootIssue(const TGameXml* game, const TKey& id)
{
    const TPoliticalUnit* root = RootUnit(game);
    // A root without an issue list finds nothing; there is no fallback to the game's own
    // FindIssue.
    if (!root || !root->issues || !id) return nullptr;
    return root->issues->FindIssue(*id);
}

TPlayer* FindPlayerByLeaderName(const TGameXml* game, const TKey& name)
{
    return game && name ? game->FindPlayerByLeaderName(*name) : nullptr;
}

const TParties* Parties(const TGameXml* game)
{
    return game ? game->parties.get() : nullptr;
}

TEndorsersBox* Endorsers(const TGameXml* game)
{
    return game ? game->endorsers.get() : nullptr;
}

TDateTime CurrentDate(const TGameXml* game)
{
    return game ? game->currentDate : 0;
}

int BonusLocalizedConstituency(const TGameXml* game)
{
    return game ? game->settings.bonusLocalizedConstituency : 0;
}

int BonusLocalizedRegion(const TGameXml* game)
{
    return game ? game->settings.bonusLocalizedRegion : 0;
}

std::string InitialHeadline(const TGameXml* game)
{
    return game ? game->settings.initialHeadline : std::string();
}

int CalcIssueAppeal(const TGameXml* game, const TPoliticalUnit* unit, const TPlayer* player, const TPlayer* focusPlayer,
                    const TIssue* issue)
{
    // One missing argument is enough for 0, which a caller cannot tell from a computed appeal of
    // 0.
    if (!game || !unit || !player || !focusPlayer || !issue) return 0;
    // The game's query only reads its arguments.
    return game->CalcIssueAppeal(const_cast<TPoliticalUnit*>(unit), const_cast<TPlayer*>(player),
                                 const_cast<TPlayer*>(focusPlayer), const_cast<TIssue*>(issue));
}

int ThemeIssueBonus(const TPlayer* player, const TIssue* issue)
{
    if (!player || !player->themes || !issue) return 0;
    return player->themes->GetIssueBonus(issue->id);
}

std::unique_ptr<TNewsStory> CreateNewsStory(TGameXml* game)
{
    // A box outside a game (a test's, a copy's) still gets stories; they are simply not numbered.
    return game ? game->CreateNewsStory() : std::make_unique<TNewsStory>();
}

void AddSummaryLineForHumans(TGameXml* game, const std::string& text)
{
    // Without a game the line is dropped silently.
    if (game) game->AddSummaryLineForHumans(text);
}

void WriteLeaderList(TLineWriter& out, const TNumberList<int>* list)
{
    // A null list is saved just like an empty one, so after loading the difference is gone:
    // ReadLeaderList returns a list object in either case.
    if (list) WriteKeyedList<TLeaderByName>(out, *list);
    else out.Int(0);
}

std::unique_ptr<TNumberList<int>> ReadLeaderList(TLineCursor& in, const TParties* parties)
{
    auto list = std::make_unique<TNumberList<int>>();
    // The parties go to TLeaderByName::Find, which finds no candidate when they are null. AnyInt
    // is the range given for the numbers.
    ReadKeyedList<TLeaderByName>(in, *list, AnyInt, parties);
    return list;
}

}  // namespace activity_links
