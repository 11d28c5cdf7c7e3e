/** @file The candidates, players, surrogates and vice-leaders of parties.xml, and their percentage bonuses. */
#include <vector>

#include "data/activities/crusader.h"
#include "data/entities/activities_schedule.h"
#include "data/entities/field_ranges.h"
#include "data/entities/issue.h"
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/party_name_index.h"
#include "data/entities/people.h"
#include "data/entities/player.h"
#include "data/entities/political_unit.h"
#include "data/entities/relations.h"
#include "data/entities/vice_leader.h"
#include "data/game/game_xml.h"
#include "data/game/party_goals.h"
#include "data/game/scenario_data.h"
#include "data/game/scenario_readers.h"
#include "data/game/xml_dom.h"
#include "helpers/messages.h"
#include "platform/string_list.h"

using namespace scenario_read;

namespace {

// Builds the candidates, players, surrogates and vice-leaders from the parties tree, then prepares
// regional momentum and applies percentage bonuses to voter support. ReadLeadersAndPlayers runs
// the passes in a fixed order: relations need the full player list, the vice-leader pools need to
// know who is in play, and running mates are taken out of those pools. A player owns its candidate
// and running mate, while parties and relations refer to them by plain pointer. Bonuses are only
// stored while reading; the two Apply methods later turn them into shifts of support.
const char* const PartiesFile = "parties.xml";

/** A region a scenario names: it must exist (regions are not changed by the set-up screens). */
TPoliticalUnit* RequireUnit(TPoliticalUnit* root, const std::string& name, const std::string& field, const TPlace& at)
{
    // FindUnit gives null for an unknown name. Fail does not return, so callers may use the result
    // without a check.
    TPoliticalUnit* unit = root->FindUnit(name);
    if (!unit) at.Fail(field, "there is no political unit \"" + name + "\"");
    return unit;
}

// A null unit gives false, so the result of FindUnit can be passed straight in.
bool IsLeafOrRoot(TPoliticalUnit* root, const TPoliticalUnit* unit)
{
    return unit && (unit == root || unit->kind == TUnitKind::Fundamental);
}

// Shows a message and returns, unlike TPlace::Fail, so ReadSurrogate carries on and still creates
// the surrogate.
void ReportSurrogateRegion(const std::string& id, const std::string& where, const std::string& region)
{
    ShowMessageForm("Error: Surrogate " + id + " in " + where + ", " + region +
                        " is not a valid political unit (must be fundamental or universal)",
                    "Error on game creation");
}

// Serves both TLeader and TViceLeader, which share AddUnitPercentageBonus. The block is optional,
// but each region it names must exist. Nothing moves in the regions here.
template <typename T>
void ReadPercentageBonuses(T& person, const TXmlNode* element, TPoliticalUnit* root, const TPlace& at)
{
    const TXmlNode* bonuses = element->FindChild("percentage_bonuses");
    if (!bonuses) return;
    for (int k = 0; k < bonuses->GetChildCount(); ++k) {
        const TXmlNode* child = bonuses->GetChild(k);
        const TPlace bonusAt = at.Sub("percentage_bonuses");
        const int bonus = LenientInt(child, "bonus", bonusAt);
        person.AddUnitPercentageBonus(bonus, RequireUnit(root, Raw(child, "id", bonusAt), "id", bonusAt));
    }
}

/** A value of `attributes` in its element text, or in its `general` attribute when the text is empty. */
int TextOrGeneral(const TXmlNode* attributes, std::string_view name, const TPlace& at)
{
    const TXmlNode* element = Child(attributes, name, at);
    // An element with the text 4 gives 4; an empty one with general="5" gives 5. The second form
    // is how a leader element writes these values, and leaders not in play are read as
    // vice-leaders too.
    if (XmlText(element).empty()) return StrictIntAttr(element, "general", at);
    return XmlInt(element);
}

// Reads two layouts, since ReadViceLeaderPools passes both entries of the viceleaders list and
// leader elements that are not in play. That is why several values below have a fallback. The id
// comes first so that later errors can name the person.
void ReadViceLeaderPerson(TViceLeader& vice, const TXmlNode* element, TPoliticalUnit* root, const TPlace& file)
{
    vice.id = Raw(element, "id", file);
    const TPlace at = file.Sub("vice-leader " + vice.id);
    vice.title = Text(element, "title", at);
    vice.firstname = Text(element, "firstname", at);
    vice.lastname = Text(element, "lastname", at);
    // Optional here, while ReadLeader demands it for a candidate. Without it the home, location
    // and destination stay as constructed.
    if (const TXmlNode* home = element->FindChild("home_political_unit")) {
        vice.homeUnit = RequireUnit(root, Raw(home, "id", at), "home_political_unit", at);
        vice.location = vice.homeUnit->name;
        vice.destination = vice.homeUnit->name;
    }
    // Pictures come either as two attributes of one image element or as two separate elements; the
    // field name given to the check follows the layout, so an error points at the right place.
    if (const TXmlNode* image = element->FindChild("image")) {
        vice.image_small = Raw(image, "small", at);
        vice.image_large = Raw(image, "large", at);
        CheckPictureName(vice.image_small, "image@small", at);
        CheckPictureName(vice.image_large, "image@large", at);
    } else {
        vice.image_small = Text(element, "image_small", at);
        vice.image_large = Text(element, "image_large", at);
        CheckPictureName(vice.image_small, "image_small", at);
        CheckPictureName(vice.image_large, "image_large", at);
    }
    vice.howWellKnown = ParseLeaderLevelWord(Trimmed(Text(element, "how_well_known", at)));
    vice.sex = ParseGenderWord(Trimmed(Text(element, "sex", at)));
    const TXmlNode* cost = element->FindChild("political_points_cost");
    // An entry without a cost, such as a leader element that states none, costs 1 point.
    vice.politicalPointsCost = cost ? XmlInt(cost) : 1;
    const TXmlNode* attributes = Child(element, "attributes", at);
    const TPlace attributesAt = at.Sub("attributes");
    vice.leadership = LenientInt(attributes, "leadership", attributesAt);
    vice.integrity = LenientInt(attributes, "integrity", attributesAt);
    vice.experience = LenientInt(attributes, "experience", attributesAt);
    vice.issue_familiarity = TextOrGeneral(attributes, "issue_familiarity", attributesAt);
    vice.charisma = LenientInt(attributes, "charisma", attributesAt);
    vice.stamina = LenientInt(attributes, "stamina", attributesAt);
    vice.debating = TextOrGeneral(attributes, "debating", attributesAt);
    ReadPercentageBonuses(vice, element, root, at);
}

}  // namespace

// Reads one surrogate and adds it to the game's crusaders list, which owns it; the returned
// pointer is for use only. The leader may be null, and then no owner is set. The file and entry
// arguments serve error messages, so the caller decides what the place is called.
TCrusader* TGameXml::ReadSurrogate(const TXmlNode* element, TLeader* leader, const std::string& file,
                                   const std::string& entry)
{
    TStringList leafNames;
    root->AddLeafNamesToList(leafNames);
    auto crusader = std::make_unique<TCrusader>(leafNames);
    const TPlace place{file, entry};
    crusader->id = Raw(element, "id", place);
    const TPlace at = place.Sub("surrogate " + crusader->id);
    crusader->title = Text(element, "title", at);
    const std::string lastName = Text(element, "last_name", at);
    const std::string firstName = Text(element, "first_name", at);
    crusader->name = firstName + " " + lastName;
    crusader->barnstormingPower = LenientInt(element, "barnstorming_power", at);
    crusader->fundraisingPower = LenientInt(element, "fundraising_power", at);
    crusader->spinPower = LenientInt(element, "spin_power", at);
    crusader->lastsForDays = LenientInt(element, "last_for_days", at);
    // The full term is still to run when the surrogate is created, so this must follow the read of
    // lastsForDays.
    crusader->daysLeft = crusader->lastsForDays;
    crusader->homeUnitId = Raw(Child(element, "home_political_unit", at), "id", at.Sub("home_political_unit"));
    // Null when the name is unknown: this is reported below but does not stop the read, so users
    // of homeUnit must allow for null. The id text is kept either way.
    crusader->homeUnit = root->FindUnit(crusader->homeUnitId);
    // A surrogate campaigns from a constituency or nationally; anything else is reported and let through.
    if (!IsLeafOrRoot(root.get(), crusader->homeUnit))
        ReportSurrogateRegion(crusader->id, "home_political_unit", crusader->homeUnitId);
    crusader->politicalPointsCost = LenientInt(element, "political_points_cost", at);
    const TXmlNode* turns = element->FindChild("turns_to_make");
    // The scenario's own number wins; otherwise the game setting decides.
    crusader->turnsToMake = turns ? XmlInt(turns) : settings.crusaderTurnsToCreate;
    // Removes whatever the list holds after construction, so that it contains just the bonuses
    // named in the file.
    crusader->unitBonuses.Clear();
    if (const TXmlNode* bonuses = element->FindChild("political_unit_bonuses")) {
        for (int k = 0; k < bonuses->GetChildCount(); ++k) {
            const TXmlNode* child = bonuses->GetChild(k);
            const TPlace bonusAt = at.Sub("political_unit_bonuses");
            const std::string region = Raw(child, "id", bonusAt);
            // Stored as one "region=bonus" string with the bonus as raw text: region Kent with a
            // bonus of 3 becomes "Kent=3". The entry is added before the region is checked, so a
            // reported region stays in the list.
            crusader->unitBonuses.Add(region + "=" + Raw(child, "barnstorming_bonus", bonusAt));
            if (!IsLeafOrRoot(root.get(), root->FindUnit(region)))
                ReportSurrogateRegion(crusader->id, "political_unit_bonuses", region);
        }
    }
    // The link to the candidate is its name, not a pointer, so the name must be set before this
    // method is called.
    if (leader) crusader->owner = leader->name;
    crusaders.push_back(std::move(crusader));
    // The local pointer is empty after the move, so the address is taken from the list.
    return crusaders.back().get();
}

namespace {

/** The candidate's controller: "remote" plays as a human at another machine once the game is being made. */
void ReadLeaderStatus(TGameXml& game, TLeader& leader, const std::string& status)
{
    // Outside game creation only "human" gives a human controller; "remote" and any other word
    // fall to the computer, and the remote flag is not touched.
    if (!game.creationFlag) {
        leader.computerControlled = status == "human" ? TController::Human : TController::Computer;
    } else {
        leader.computerControlled =
            status == "human" || status == "remote" ? TController::Human : TController::Computer;
        leader.remote = leader.computerControlled == TController::Human;
    }
}

/** The starting money: the primaries' funds, a human's general funds, or the party's money or block grant. */
void ReadLeaderFunds(TGameXml& game, TLeader& leader, TParty& party, const TXmlNode* element, const TPlace& at)
{
    // The branches depend on the controller, so ReadLeaderStatus must have run. In the primaries
    // the amount comes from the file whoever is in control, and mayFundraise is not changed.
    double amount = 0.0;
    if (game.primariesOn) {
        amount = RealAttr(Child(element, "funds", at), "primaries", at, FigureRange);
    } else if (leader.computerControlled == TController::Human) {
        amount = RealAttr(Child(element, "funds", at), "general", at, FigureRange);
        leader.mayFundraise = true;
    } else if (party.blockGrant > party.funds && party.blockGrant != 0.0) {
        // A computer candidate takes the grant when it is worth more than the party's own money.
        amount = party.blockGrant;
        // With a grant of 60 and party funds of 40 the candidate starts with 60 and may not
        // fundraise; with 40 and 60 it starts with the party's 60 and may. The test against zero
        // keeps a party in debt from accepting a grant of nothing, since 0 is greater than -5.
        leader.mayFundraise = false;
        leader.blockGrantAccepted = true;
    } else {
        amount = party.funds;
        leader.mayFundraise = true;
    }
    // Both start equal.
    leader.startingFunds = amount;
    leader.funds = amount;
}

// The phase is the attribute name, "primaries" or "general", under which an element keeps its
// value for that election. Values without a phase are read from attributes of the attributes
// element itself.
void ReadLeaderAttributes(TLeader& leader, const TXmlNode* element, const char* phase, const TPlace& at)
{
    leader.howWellKnown = ParseLeaderLevelWord(Trimmed(Text(element, "how_well_known", at)));
    const TXmlNode* attributes = Child(element, "attributes", at);
    const TPlace attributesAt = at.Sub("attributes");
    // For an element with primaries="3" and general="5", the phase "general" gives 5.0. The range
    // is checked on the integer before it becomes a double, and any integer passes unless a
    // narrower range is given.
    auto strength = [&](std::string_view name, TRange range = AnyInt) {
        return static_cast<double>(StrictIntAttr(Child(attributes, name, attributesAt), phase, attributesAt, range));
    };
    leader.strategic_strength = strength("strategic_strength");
    leader.command_strength = strength("command_strength");
    leader.ads_strength = strength("ads_strength");
    leader.spin_strength = strength("spin_strength");
    leader.fundraising_strength = strength("fundraising_strength");
    leader.research_strength = strength("research_strength");
    leader.polling_strength = strength("polling_strength");
    leader.ground_strength = strength("ground_strength");
    leader.corruption = LenientInt(attributes, "corruption", attributesAt);
    // These four are also the leader's planks on the attribute issues.
    leader.leadership = LenientInt(attributes, "leadership", attributesAt, PositionRange);
    leader.integrity = LenientInt(attributes, "integrity", attributesAt, PositionRange);
    leader.experience = LenientInt(attributes, "experience", attributesAt, PositionRange);
    // Unlike the three values before it, this one differs by phase, so it goes through strength
    // and is cast back to int without loss.
    leader.issue_familiarity = static_cast<int>(strength("issue_familiarity", PositionRange));
    leader.charisma = LenientInt(attributes, "charisma", attributesAt);
    leader.stamina = LenientInt(attributes, "stamina", attributesAt);
    leader.debating = static_cast<int>(strength("debating"));
    // Optional: without it the leader keeps the value it was constructed with.
    if (const TXmlNode* alt = attributes->FindChild("debating_bonus_alt")) leader.debating_bonus_alt = XmlInt(alt);

    const TXmlNode* pac = Child(Child(element, "pacs", at), "pac", at.Sub("pacs"));
    const TPlace pacAt = at.Sub("pacs");
    // The amount depends on the phase, while the name and type below hold for both elections.
    leader.pacAmount = StrictIntAttr(pac, phase, pacAt);
    leader.pacName = Raw(pac, "name", pacAt);
    leader.pacType = Raw(pac, "type", pacAt);
}

/**
 * A copy of every game issue; attribute planks start at the candidate's strength, then the file's
 * planks; a policy plank the file does not name stays where the game's issue stands.
 */
void ReadLeaderPlatform(TGameXml& game, TLeader& leader, const TXmlNode* element, const TPlace& at)
{
    // Three steps, each overriding the one before: copies of the game's issues, then the
    // candidate's strengths on attribute issues, then the planks in the file. The leader's
    // attributes must already be read, or the second step would copy unset strengths.
    for (const auto& issue : game.issues) {
        auto plank = std::make_unique<TIssue>();
        plank->Assign(*issue);
        // A plank the file does not name starts at the step the issue's value stands on (the
        // centre of the scale); the game's own issue keeps no step of its own.
        plank->position = static_cast<int>(issue->positionValue);
        plank->startingPosition = plank->position;
        // The count before adding is the plank's own slot, so the first gets 0.
        plank->index = leader.GetPlatformCount();
        leader.AddPlatformIssue(std::move(plank));
    }
    for (const auto& plank : leader.platform) {
        if (plank->type != TIssueType::Attribute) continue;
        // Looks the strength up by the issue's id, which is why ReadIssues accepts only a fixed
        // set of ids for attribute issues.
        plank->position = leader.GetAttributeStrengthByName(plank->id);
        plank->startingPosition = plank->position;
        plank->locked = true;
    }
    const TXmlNode* platform = Child(element, "platform", at);
    for (int p = 0; p < platform->GetChildCount(); ++p) {
        const TXmlNode* entry = platform->GetChild(p);
        const std::string issueId = Raw(entry, "id", at.Sub("platform"));
        TIssue* plank = leader.FindPlatformIssue(issueId);
        // The platform already holds a copy of every game issue, so a plank that is not found here
        // names an unknown issue.
        if (!plank) at.Fail("platform", "the issue \"" + issueId + "\" is not in issues.xml");
        // Without the attribute the plank keeps its present lock, which is set for attribute
        // issues. With it, any text but "true" unlocks the plank.
        if (const TXmlAttribute* locked = entry->FindAttribute("locked")) plank->locked = Trimmed(locked->Value()) == "true";
        // The word is turned into its step number first and the range checked on that number, so
        // both must pass before the plank moves.
        plank->position = static_cast<int>(
            InRange(ParseIssueScaleWord(Trimmed(XmlText(entry))), PositionRange, "platform " + issueId, at));
        // Kept in step with position, so that a plank from the file counts as the starting stand
        // and not as a later move.
        plank->startingPosition = plank->position;
    }
}

/** One candidate of the party's leaders; none for a candidate whose status is "off". */
std::unique_ptr<TLeader> ReadLeader(TGameXml& game, TParty& party, const TXmlNode* element, int k,
                                    const TPlace& partyAt, const std::vector<std::unique_ptr<TIssue>>& gameIssues)
{
    // The id may be absent at this point, so errors use the place in the list instead: the third
    // element without an id is called "leader 3".
    const TPlace firstAt = partyAt.Sub("leader " + AttrOr(element, "id", std::to_string(k + 1)));
    const std::string status = Trimmed(Text(element, "status", firstAt));
    // Leaves before anything else is read, so the remaining fields of a candidate who is off are
    // not checked here. ReadViceLeaderPools reads that same element later.
    if (status == "off") return nullptr;
    auto leader = std::make_unique<TLeader>(game.root.get(), gameIssues, 0);
    // Must come before ReadLeaderFunds, which chooses the money by controller.
    ReadLeaderStatus(game, *leader, status);
    leader->name = Raw(element, "id", partyAt);
    const TPlace at = partyAt.Sub("leader " + leader->name);
    // Both searches are needed: earlier candidates of this party have no player yet, because
    // players are made only after the party's whole list is read.
    if (game.parties->FindLeaderByName(leader->name) || game.FindPlayerByLeaderName(leader->name))
        at.Fail("id", "two candidates have this id");
    leader->firstname = Text(element, "firstname", at);
    leader->lastname = Text(element, "lastname", at);
    const TXmlNode* sex = element->FindChild("sex");
    leader->sex = sex ? ParseGenderWord(Trimmed(XmlText(sex))) : 0;
    leader->title = Text(element, "title", at);
    leader->image_large = Text(element, "image_large", at);
    leader->image_small = Text(element, "image_small", at);
    CheckPictureName(leader->image_large, "image_large", at);
    CheckPictureName(leader->image_small, "image_small", at);
    leader->lightColour = Colour(element, "light_color", at);
    leader->mediumColour = Colour(element, "medium_color", at);
    leader->darkColour = Colour(element, "dark_color", at);
    leader->seats_display_position_primaries = StrictIntText(element, "seats_display_position_primaries", at);
    leader->party = &party;

    ReadLeaderFunds(game, *leader, party, element, at);
    leader->home_political_unit = Raw(Child(element, "home_political_unit", at), "id", at.Sub("home_political_unit"));
    // Called for its check alone; the leader keeps the unit's name, and its location and
    // destination start there as text.
    RequireUnit(game.root.get(), leader->home_political_unit, "home_political_unit", at);
    leader->location = leader->home_political_unit;
    leader->destination = leader->home_political_unit;

    ReadLeaderAttributes(*leader, element, game.primariesOn ? "primaries" : "general", at);
    const TXmlNode* surrogates = Child(element, "crusaders", at);
    // The surrogates go into the game's own list. The leader's name is set by now, and
    // ReadSurrogate copies it as the owner.
    for (int c = 0; c < surrogates->GetChildCount(); ++c)
        game.ReadSurrogate(surrogates->GetChild(c), leader.get(), PartiesFile, at.entry);
    // Reads the strengths set by ReadLeaderAttributes, so it has to stay after that call.
    ReadLeaderPlatform(game, *leader, element, at);
    ReadPercentageBonuses(*leader, element, game.root.get(), at);
    return leader;
}

/** The candidate's player: its controller, the party's ad credits (general election), its goals. */
void AddPlayer(TGameXml& game, std::unique_ptr<TLeader> owned, const TXmlNode* partyElement,
               const TXmlNodeIndex& leaders, const TPlace& partyAt)
{
    // Taken before ownership moves to the player. The object itself stays where it is, so this
    // pointer and the one in party.candidates remain valid.
    TLeader* leader = owned.get();
    const TPlace at = partyAt.Sub("leader " + leader->name);
    auto player = std::make_unique<TPlayer>(&game, 0, 0, game.settings.baseCommandPoints,
                                            game.settings.computerDifficulty, game.daysPerRound, game.issues);
    player->controller = leader->computerControlled;
    player->remote = leader->remote;
    player->candidate = std::move(owned);
    // Credits belong to the party element, so each player of that party receives the same ones.
    // The primaries need no advertising element.
    if (!game.primariesOn) {
        const TXmlNode* credits = Child(Child(partyElement, "advertising", partyAt), "ad_credits",
                                        partyAt.Sub("advertising"));
        for (int c = 0; c < credits->GetChildCount(); ++c) {
            const TXmlNode* credit = credits->GetChild(c);
            const TPlace creditAt = partyAt.Sub("advertising / ad_credits");
            const std::string adId = Raw(credit, "id", creditAt);
            const int count = LenientInt(credit, "credits", creditAt);
            // A count of 3 grants the same ad three times; zero or a negative count grants
            // nothing.
            for (int n = 0; n < count; ++n) player->SetAdCredit(adId, true);
        }
    }
    // The index holds elements named "leader", whereas ReadLeader took every child whatever its
    // name. A candidate under another name is caught here.
    const TXmlNode* element = leaders.Find(leader->name);
    if (!element) at.Fail("", "the leader element must be named \"leader\"");
    player->goals = ReadGoals(Child(element, "goals", at));
    // Set before the push, so that it matches the slot the player is about to take.
    player->index = game.GetPlayerCount();
    TPlayer* added = player.get();
    game.players.push_back(std::move(player));
    // The candidate points back to its player, and the schedule is built on that same player, so
    // these links wait until the player exists.
    leader->player = added;
    leader->debateFocus = added;
    leader->schedule = std::make_unique<TActivities>(added);
}

/** The first pass: each party's candidates in file order, each with its player. */
void ReadPartyCandidates(TGameXml& game, const TXmlNodeIndex& partyElements,
                         const std::vector<std::unique_ptr<TIssue>>& gameIssues)
{
    for (const auto& partyPtr : game.parties->parties) {
        TParty& party = *partyPtr;
        const TPlace partyAt{PartiesFile, "party " + party.id};
        const TXmlNode* partyElement = partyElements.Find(party.id);
        // GiveRelations, ReadViceLeaderPools and GiveRunningMates use this lookup without a check,
        // relying on this failure and on the required leaders element below.
        if (!partyElement) partyAt.Fail("", "the party element must be named \"party\"");
        const TXmlNode* leaders = Child(partyElement, "leaders", partyAt);

        // Owns the candidates between reading and AddPlayer, while party.candidates already holds
        // plain pointers to them.
        std::vector<std::unique_ptr<TLeader>> made;
        for (int k = 0; k < leaders->GetChildCount(); ++k) {
            auto leader = ReadLeader(game, party, leaders->GetChild(k), k, partyAt, gameIssues);
            if (!leader) continue;
            party.candidates.push_back(leader.get());
            // Announced after each addition, before the next ReadLeader searches the parties for a
            // duplicate name.
            TPartyNameIndex::PartiesChanged();
            made.push_back(std::move(leader));
        }
        // Reached when the list is empty or when every candidate in it is off.
        if (made.empty()) partyAt.Fail("leaders", "a party in play needs at least one leader in play");
        // Built once for the party, so AddPlayer need not search the list again for each
        // candidate.
        const TXmlNodeIndex leaderElements(leaders, "leader", "id");
        for (auto& leader : made) AddPlayer(game, std::move(leader), partyElement, leaderElements, partyAt);
    }
}

/** The second pass, once every player exists: relations among all of them and each one's own PIPs. */
void GiveRelations(TGameXml& game, const TXmlNodeIndex& partyElements)
{
    // Filled completely before the first TRelations is made, since each one receives the whole
    // list, the candidate's own player included.
    std::vector<TPlayer*> playerList;
    for (const auto& player : game.players) playerList.push_back(player.get());
    for (const auto& player : game.players) {
        TLeader* leader = player->candidate.get();
        leader->relations = std::make_unique<TRelations>(leader, playerList);
        const TXmlNode* partyElement = partyElements.Find(leader->party->id);
        // Looks only among direct children named "leader", which is what the failure message below
        // refers to.
        const TXmlNode* element = partyElement->FindChild("leaders")->FindChildWithAttribute("leader", "id", leader->name);
        const TPlace at{PartiesFile, "party " + leader->party->id + " / leader " + leader->name};
        if (!element) at.Fail("", "the leader element must stand directly in the party's leaders");
        // The leader is its own target here: its starting influence points are held in its
        // relations, which therefore have to exist first.
        leader->relations->AddPIPs(leader, LenientInt(element, "political_influence_points", at));
    }
}

/** The third pass: each party's pool of vice-leaders, its own and the leaders not in play as candidates. */
void ReadViceLeaderPools(TGameXml& game, const TXmlNodeIndex& partyElements)
{
    // Collected once and passed to each vice-leader made below, as the tree of units does not
    // change during this pass.
    std::vector<TPoliticalUnit*> allUnits;
    game.root->CollectUnits(allUnits);
    for (const auto& partyPtr : game.parties->parties) {
        TParty& party = *partyPtr;
        const TPlace partyAt{PartiesFile, "party " + party.id};
        const TXmlNode* partyElement = partyElements.Find(party.id);
        auto addCandidate = [&](const TXmlNode* element) {
            // A candidate in play cannot also be in the pool. Leaders who are off were never added
            // to the party's candidates, so they pass this test and become available as running
            // mates.
            if (party.FindLeaderByName(Raw(element, "id", partyAt))) return;
            auto vice = std::make_unique<TViceLeader>(allUnits);
            ReadViceLeaderPerson(*vice, element, game.root.get(), partyAt);
            vice->party = &party;
            party.AddViceLeader(std::move(vice));
        };
        // The viceleaders element is required even if it is empty; its entries come before the
        // unused leaders in the pool.
        const TXmlNode* pool = Child(partyElement, "viceleaders", partyAt);
        for (int k = 0; k < pool->GetChildCount(); ++k) addCandidate(pool->GetChild(k));
        const TXmlNode* leaders = partyElement->FindChild("leaders");
        for (int k = 0; k < leaders->GetChildCount(); ++k) addCandidate(leaders->GetChild(k));
    }
}

/** The last pass, for the general election only: every candidate takes the running mate its status names. */
void GiveRunningMates(TGameXml& game, const TXmlNodeIndex& partyElements)
{
    for (const auto& partyPtr : game.parties->parties) {
        TParty& party = *partyPtr;
        const TXmlNode* leaders = partyElements.Find(party.id)->FindChild("leaders");
        for (int k = 0; k < leaders->GetChildCount(); ++k) {
            const TXmlNode* element = leaders->GetChild(k);
            const TPlace at{PartiesFile, "party " + party.id + " / leader " + AttrOr(element, "id", "")};
            const TXmlNode* status = Child(element, "status", at);
            // The status is trimmed and compared as in ReadLeader, so that the same elements are
            // skipped; an off candidate has no player to receive a mate.
            if (Trimmed(XmlText(status)) == "off") continue;
            TPlayer* player = game.FindPlayerByLeaderName(Raw(element, "id", at));
            if (!player) at.Fail("id", "the candidate has no player");
            const std::string viceId = Raw(status, "vice_leader_id", at);
            // Searches what is left in the pool. If two candidates of a party name the same
            // person, the first in file order gets them and the second fails here.
            TViceLeader* vice = party.FindViceLeaderById(viceId);
            if (!vice) at.Fail("status@vice_leader_id", "the party has no free vice-leader \"" + viceId + "\"");
            // The player owns its running mate from now on; the pool keeps the others.
            player->SetRunningMate(party.RemoveViceLeader(vice));
            // The plain pointer still works after the transfer, because only ownership moved from
            // the party to the player.
            vice->player = player;
            vice->debateFocus = player;
            vice->schedule = std::make_unique<TActivities>(player);
        }
    }
}

}  // namespace

// The gameIssues argument goes only to the TLeader constructor; platforms and players are built
// from the game's own issues, which must therefore be read before this call.
void TGameXml::ReadLeadersAndPlayers(const std::vector<std::unique_ptr<TIssue>>& gameIssues)
{
    // Every pass looks each party's element up by its id: the parties' tree is walked once for all.
    const TXmlNodeIndex partyElements(scenarioData->GetPartiesRoot(), "party", "id");
    ReadPartyCandidates(*this, partyElements, gameIssues);
    GiveRelations(*this, partyElements);
    ReadViceLeaderPools(*this, partyElements);
    // In the primaries the pools are filled all the same, but no one is taken from them and
    // players get no running mate here.
    if (!primariesOn) GiveRunningMates(*this, partyElements);
}

// Gives every player a zero entry in the momentum lists of each region below the unit, so the
// players must exist first. A unit is handled by its parent's loop, not by its own call: for a
// root with region A and seats a1 and a2, the order is root, A, a1, a2, each once.
void TGameXml::InitRegionalMomentum(TPoliticalUnit* unit)
{
    if (!unit) return;
    auto handle = [this](TPoliticalUnit& region) {
        // One entry a player in every list: the storage is made to size, the unit's momentum
        // lists side by side and then its effect lists, in the order the daily sweeps read them.
        const int entries = static_cast<int>(players.size());
        for (const auto& entry : region.issues->entries) entry->momentum.ReserveStorage(entries);
        for (const auto& entry : region.issues->entries) entry->weightedMomentum.ReserveStorage(entries);
        // Lists that start empty take every player's entry without a search for it first (each
        // player has a candidate of its own), so a country of many parties is set up in linear time.
        std::vector<char> empty;
        // Recorded before the first player is added. Testing inside the player loop would see the
        // first entry and send all later players down the slower path.
        for (const auto& entry : region.issues->entries)
            empty.push_back(entry->momentum.Count == 0 && entry->weightedMomentum.Count == 0);
        const bool localEmpty = region.issues->localMomentum.Count == 0;
        for (const auto& player : players) {
            TLeader* leader = player->candidate.get();
            for (std::size_t e = 0; e < region.issues->entries.size(); ++e) {
                TIssue& entry = *region.issues->entries[e];
                if (empty[e] && leader) {
                    entry.AppendLeaderMomentumAndEffect(leader, 0.0, 0.0);
                } else {
                    // Taken when the lists already had entries, as on a repeated call, so that a
                    // player's entry is set back to zero instead of being added twice.
                    entry.SetOrAddLeaderMomentum(leader, 0.0);
                    entry.SetOrAddLeaderMomentumEffect(leader, 0.0);
                }
            }
            // The region's local list has its own test, since it may be filled while the issue
            // lists are empty, or the other way round.
            if (localEmpty && leader) region.issues->AppendLocalMomentum(leader, 0.0);
            else region.issues->SetLocalMomentum(leader, 0.0);
        }
    };
    // The root has no parent loop to handle it, so it is done here. Any other starting unit is
    // left out itself, and only the units below it are prepared.
    if (unit == root.get()) handle(*unit);
    for (const auto& sub : unit->subUnits) {
        handle(*sub);
        if (!sub->subUnits.empty()) InitRegionalMomentum(sub.get());
    }
}

namespace {

/** Undecided, then leaning, then committed voters of every rival move to the candidate. */
void ShiftFromRivals(TGameXml& game, TPlayer* player, TPoliticalUnit* unit, int bonus)
{
    if (!unit) return;
    TLeader* to = player->candidate.get();
    std::vector<TLeader*> rivals;
    rivals.reserve(game.players.size());
    // Rivals are told apart by candidate, not by party, so in the primaries members of the same
    // party lose support as well.
    for (const auto& other : game.players)
        if (other->candidate.get() != to) rivals.push_back(other->candidate.get());
    // The order of this array is the order in which the groups are passed on for drawing support.
    static constexpr int kinds[] = {vcUndecided, vcLeaning, vcCommitted};
    ShiftSupportFromRivals(*unit, to, rivals, kinds, bonus);
}

}  // namespace

// Applies the bonuses stored by ReadPercentageBonuses. Support really moves with each call, so
// running it twice for a player would apply them twice.
void TGameXml::ApplyLeaderPercentageBonuses(TPlayer* player)
{
    if (!player || !player->candidate) return;
    for (int k = 0; k < player->candidate->GetPercentageBonusCount(); ++k) {
        int bonus = 0;
        // The call returns the region and writes the size of the bonus into the second argument.
        TPoliticalUnit* unit = player->candidate->GetUnitPercentageBonusAt(k, bonus);
        ShiftFromRivals(*this, player, unit, bonus);
    }
}

void TGameXml::ApplyViceLeaderPercentageBonuses(TPlayer* player)
{
    // Without a running mate there is nothing to apply, so a call during the primaries does no
    // harm.
    if (!player || !player->candidate || !player->runningMate) return;
    for (int k = 0; k < player->runningMate->GetPercentageBonusCount(); ++k) {
        int bonus = 0;
        TPoliticalUnit* unit = player->runningMate->GetUnitPercentageBonusAt(k, bonus);
        // The region and size come from the running mate, but the support goes to the player's
        // candidate, which ShiftFromRivals takes from the player.
        ShiftFromRivals(*this, player, unit, bonus);
    }
}
