/** @file The entities' saved keys. */
#include "data/entities/saved_keys.h"

#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/game/game_xml.h"

namespace saved_keys {

namespace {

/** What a key written empty for none writes for it. */
const std::string NoKey;

}  // namespace

// Returns the address of the leader's own name, not a copy, so the key must be used while the
// leader exists and keeps that name.
const std::string* TCandidateName::Key(const TLeader* leader) { return leader ? &leader->name : &NoKey; }

TLeader* TCandidateName::Find(const TParties* parties, const TKey& name)
{
    // Without parties or without a key there is nothing to look up, and the result is null.
    return parties && name ? parties->FindLeaderByName(*name) : nullptr;
}

const std::string* TPartyId::Key(const TParty* party) { return party ? &party->id : &NoKey; }

TParty* TPartyId::Find(const TParties* parties, const TKey& id)
{
    return parties && id ? parties->FindByName(*id) : nullptr;
}

// A player without a candidate is written just like no player at all, so the two can't be told
// apart on loading.
const std::string* TPlayerCandidateName::Key(const TPlayer* player)
{
    return player && player->candidate ? &player->candidate->name : &NoKey;
}

// Goes by way of the leader of that name, and gives null if that leader has no player.
TPlayer* TPlayerCandidateName::Find(const TParties* parties, const TKey& name)
{
    const TLeader* leader = TCandidateName::Find(parties, name);
    return leader ? leader->player : nullptr;
}

// No issue gives no key at all here, whereas TListedIssueId writes an empty one.
TKey TGameIssueId::Key(const TIssue* issue) { return issue ? TKey(issue->id.Text()) : std::nullopt; }

TIssue* TGameIssueId::Find(const TGameXml* game, const TKey& id)
{
    return game && id ? game->FindIssue(*id) : nullptr;
}

const std::string* TListedIssueId::Key(const TIssue* issue) { return issue ? &issue->id.Text() : &NoKey; }

// Looks only in the list it is given, not in the whole game as TGameIssueId does.
TIssue* TListedIssueId::Find(const TIssues* issues, const TKey& id)
{
    return issues && id ? FindIssueIn(*issues, *id) : nullptr;
}

}  // namespace saved_keys
