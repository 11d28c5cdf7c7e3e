/**
 * @file The keys the entities' saved lines know their objects by, for the reference and
 * keyed-list rows of their saved-field tables: what each writes for an object, and the object it
 * finds again on load.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TGameXml;
class TIssue;
class TLeader;
class TParties;
class TParty;
class TPlayer;

namespace saved_keys {

/** A saved key, nullopt for a line that reads "NULL". */
using TKey = std::optional<std::string>;

/** A candidate by name among the parties' candidates, written empty for none. */
struct TCandidateName {
    static const std::string* Key(const TLeader* leader);
    static TLeader* Find(const TParties* parties, const TKey& name);
};

/** A party by its id, written empty for none. */
struct TPartyId {
    static const std::string* Key(const TParty* party);
    static TParty* Find(const TParties* parties, const TKey& id);
};

/**
 * A player by its candidate's name among the parties, written empty for none; a name that no
 * player's candidate bears any more finds none.
 */
struct TPlayerCandidateName {
    static const std::string* Key(const TPlayer* player);
    static TPlayer* Find(const TParties* parties, const TKey& name);
};

/** One of the game's issues by its id, written "NULL" for none. */
struct TGameIssueId {
    static TKey Key(const TIssue* issue);
    static TIssue* Find(const TGameXml* game, const TKey& id);
};

/** An issue of a list (a candidate's platform, the game's issues) by its id, written empty for none. */
struct TListedIssueId {
    using TIssues = std::vector<std::unique_ptr<TIssue>>;
    static const std::string* Key(const TIssue* issue);
    static TIssue* Find(const TIssues* issues, const TKey& id);
};

}  // namespace saved_keys
