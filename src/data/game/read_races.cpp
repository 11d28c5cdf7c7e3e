/** @file The races of political_units.xml: general races, primaries and caucuses with ballots and seat rules. */
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "data/activities/scenario_events.h"
#include "data/entities/election_event.h"
#include "data/entities/field_ranges.h"
#include "data/entities/party.h"
#include "data/entities/political_unit.h"
#include "data/entities/seats.h"
#include "data/game/game_xml.h"
#include "data/game/scenario_data.h"
#include "data/game/scenario_readers.h"
#include "platform/errors.h"
#include "platform/text.h"

using namespace scenario_read;

namespace {

/** The six ballot values of a standing entry, from an element's attributes. */
struct TEntryValues {
    std::string candidate, strength, fundraising, initialFunds, position, highscoreBonus;
};

// Copies the attributes as text and checks nothing; a bad figure only shows once the ballot takes
// the entry. A missing attribute takes the default written here, and only the strength's default
// is left to the caller: "0" for a primary or caucus, "1" for a general race.
TEntryValues ValuesOf(const TXmlNode* element, const char* defaultStrength)
{
    return {AttrOr(element, "candidate", "unknown"), AttrOr(element, "strength", defaultStrength),
            AttrOr(element, "fundraising", "1"),     AttrOr(element, "initial_funds", "0"),
            AttrOr(element, "position", ""),         AttrOr(element, "highscore_bonus", "0")};
}

// Passes the entry on to the ballot and turns a figure it cannot convert into a scenario error
// that names the race. One who does not stand is entered too, with stands false and empty values.
void AddEntry(TBallot& ballot, TParty* party, const std::string& leaderId, bool stands, const TEntryValues& values,
              const std::string& pointsRequired, const TPlace& at)
{
    try {
        ballot.AddEntry(party, leaderId, stands, values.candidate, values.strength, values.fundraising,
                        values.initialFunds, values.position, values.highscoreBonus, pointsRequired);
    } catch (const EConvertError& error) {
        at.Fail("ballot", error.what());
    }
}

// Fills the seat rule of a race that already exists; general races, primaries and caucuses share
// it, so a change here touches the three of them.
void ReadSeatRule(TSeats& seats, const TXmlNode* race, const TPlace& at)
{
    const TXmlNode* seat = Child(race, "seat", at);
    const TPlace seatAt = at.Sub("seat");
    const std::string method = Text(seat, "type", seatAt);
    const std::optional<TSeatMethod> parsed = TSeats::ParseMethod(method);
    // The next line takes the parsed value without another test, so Fail has to leave by an
    // exception.
    if (!parsed) seatAt.Fail("type", "\"" + method + "\" is no seat method (FPP or PR)");
    seats.method = *parsed;
    seats.seatTotal = LenientInt(seat, "number", seatAt, SeatRange);
    // The cut-off is optional: without the element the threshold is 0.0.
    const TXmlNode* cutOff = seat->FindChild("cut_off");
    seats.threshold = cutOff ? FreeRealOf(cutOff, "cut_off", seatAt, FigureRange) : 0.0;
}

/**
 * The parties a general ballot names, looked up once: a party stands when a "party" element
 * anywhere in the ballot bears its id, and its entry is the first direct child that does. Every
 * party of a large scenario is looked for in every ballot.
 */
class TBallotParties {
public:
    // Gathers two views of the ballot: the ids found at any depth, and the direct children that
    // can serve as entries. An id can therefore be in the first and not in the second, which the
    // caller reports as an error. Only pointers to the elements are kept, so the XML tree must
    // outlive this object.
    explicit TBallotParties(const TXmlNode* ballot)
    {
        Collect(ballot);
        for (int k = 0; k < ballot->GetChildCount(); ++k) {
            const TXmlNode* child = ballot->GetChild(k);
            if (child->Name() != "party") continue;
            // emplace leaves an existing key alone, so of two direct entries for the same party
            // the first one counts.
            if (const TXmlAttribute* id = child->FindAttribute("id")) entries_.emplace(id->Value(), child);
        }
    }

    bool Stands(const std::string& partyId) const { return named_.count(partyId) > 0; }
    // Gives nullptr for a party with no direct entry, even when Stands is true for it; test the
    // result before reading attributes from it.
    const TXmlNode* Entry(const std::string& partyId) const
    {
        const auto it = entries_.find(partyId);
        return it == entries_.end() ? nullptr : it->second;
    }

private:
    // Walks the tree depth first, starting with the node itself. For a ballot holding a wrapper
    // element with party "A" inside, "A" lands in named_ though entries_ has nothing for it.
    void Collect(const TXmlNode* node)
    {
        if (node->Name() == "party")
            if (const TXmlAttribute* id = node->FindAttribute("id")) named_.insert(id->Value());
        for (int k = 0; k < node->GetChildCount(); ++k) Collect(node->GetChild(k));
    }

    std::unordered_set<std::string> named_;
    std::unordered_map<std::string, const TXmlNode*> entries_;
};


}  // namespace

namespace scenario_read {

// Reads the races of one unit and hands each to it. The parties, the primaries switch and the
// election day are taken from the game, so the settings and parties must be in place before this
// runs.
void ReadElectionEvents(TGameXml& game, const TXmlNode* element, TPoliticalUnit* unit, const TPlace& place)
{
    // A unit of another kind builds its races itself; its election_events element is not looked at
    // here, so it may be absent.
    if (unit->kind != TUnitKind::Fundamental) {
        unit->BuildAggregateRaces();
        return;
    }
    const TXmlNode* events = Child(element, "election_events", place);
    bool hasGeneral = false;
    for (int k = 0; k < events->GetChildCount(); ++k) {
        const TXmlNode* raceElement = events->GetChild(k);
        const TPlace at = place.Sub("race " + std::to_string(k + 1));
        const std::string typeWord = Text(raceElement, "type", at);
        const std::optional<TRaceType> type = TElectionEvent::ParseElectionType(typeWord);
        if (!type) at.Fail("type", "\"" + typeWord + "\" is no race type (GENERAL, PRIMARY or CAUCUS)");
        // Looked up before the primaries switch is tested, so a skipped primary still needs a
        // valid type and a ballot element.
        const TXmlNode* ballotElement = Child(raceElement, "ballot", at);

        if (*type != TRaceType::General) {
            // With primaries off the rest of the element is not read, so a bad date or seat rule
            // in it raises no error.
            if (!game.primariesOn) continue;
            const TXmlNode* partyElement = Child(raceElement, "party", at);
            TParty* party = game.parties->FindByName(Raw(partyElement, "id", at));
            // A primary of a party that is not in this game is passed over rather than refused.
            if (!party) continue;
            auto race = std::make_unique<TElectionEvent>(unit, *type);
            race->date = Date(raceElement, "date", at);
            race->party = party;
            // Only the word OPEN, in upper or lower case and with spaces around it, gives 0; any
            // other word makes the race closed.
            race->closed = UpperCase(Trim(Text(raceElement, "open_closed", at))) == "OPEN" ? 0 : 1;
            const std::string points = AttrOr(ballotElement, "points_required", "5");
            const TXmlNode* partiesRoot = game.scenarioData->GetPartiesRoot();
            // The list of leaders comes from parties.xml and the ballot only says who stands. A
            // leader named in the ballot but absent from parties.xml therefore gets no entry and
            // no error.
            const TXmlNode* partyOfFile = partiesRoot->FindNodeWithAttribute("party", "id", party->id);
            const TXmlNode* leaders = partyOfFile ? partyOfFile->FindChild("leaders") : nullptr;
            if (!leaders) TPlace{"parties.xml", "party " + party->id}.Fail("leaders", "the element is missing");
            // In a primary the figures sit on the race's party element, so the leaders who stand
            // share one set of values.
            const TEntryValues values = ValuesOf(partyElement, "0");
            for (int l = 0; l < leaders->GetChildCount(); ++l) {
                const TXmlNode* leader = leaders->GetChild(l);
                const TPlace leaderAt{"parties.xml", "party " + party->id + " / leader " + AttrOr(leader, "id", "")};
                // A leader who is "off" gets no entry at all, unlike one the ballot does not name,
                // who is entered as not standing. The word is matched in lower case only.
                if (Trim(Text(leader, "status", leaderAt)) == "off") continue;
                const std::string id = Raw(leader, "id", leaderAt);
                const bool stands = ballotElement->FindNodeWithAttribute("leader", "id", id) != nullptr;
                AddEntry(*race->ballot, party, id, stands, stands ? values : TEntryValues{}, points, at);
            }
            ReadSeatRule(*race->seats, raceElement, at);
            if (const TXmlNode* bonus = raceElement->FindChild("profile_bonus")) race->profileBonus = XmlInt(bonus);
            // The unit takes ownership here; race is empty afterwards, so whatever fills it must
            // come before this line.
            unit->AddRace(std::move(race));
            continue;
        }

        hasGeneral = true;
        auto race = std::make_unique<TElectionEvent>(unit, TRaceType::General);
        race->offYear = Trim(AttrOr(raceElement, "off_year", "")) == "true";
        // The date of a general race is the election day from the settings; a date on the race
        // element is not read.
        race->date = game.settings.electionDay;
        race->closed = 0;
        race->party = nullptr;
        const TXmlNode* seat = Child(raceElement, "seat", at);
        if (const TXmlAttribute* incumbent = seat->FindAttribute("incumbent_party")) race->incumbentParty = incumbent->Value();
        const std::string points = AttrOr(ballotElement, "points_required", "10");
        const TBallotParties named(ballotElement);
        // Walks the game's parties, not the ballot's, so each party in play has an entry in the
        // same order in each general ballot. With three parties in play and two of them named, the
        // ballot gets three entries, one with stands false. A ballot party that is not in play is
        // passed over silently.
        for (const auto& party : game.parties->parties) {
            const bool stands = named.Stands(party->id);
            const TXmlNode* entry = named.Entry(party->id);
            // Must come before ValuesOf, which would otherwise be given a null element for a party
            // named only deeper in the ballot.
            if (stands && !entry)
                at.Fail("ballot", "the entry of party " + party->id + " must stand directly in the ballot");
            AddEntry(*race->ballot, party.get(), "", stands, stands ? ValuesOf(entry, "1") : TEntryValues{}, points, at);
        }
        ReadSeatRule(*race->seats, raceElement, at);
        unit->AddRace(std::move(race));
    }
    // The count, the polls and the seat displays all rest on the unit's general race.
    if (!hasGeneral) place.Fail("election_events", "a fundamental region needs a GENERAL race");
}

}  // namespace scenario_read
