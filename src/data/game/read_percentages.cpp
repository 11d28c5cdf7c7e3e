/** @file percentages.xml: every fundamental region's voter blocks, from the parties' starting support. */
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "data/entities/leader.h"
#include "data/entities/field_ranges.h"
#include "data/entities/party.h"
#include "data/entities/people.h"
#include "data/entities/political_unit.h"
#include "data/game/game_xml.h"
#include "data/game/scenario_data.h"
#include "data/game/scenario_readers.h"

using namespace scenario_read;

namespace {

const char* const PercentagesFile = "percentages.xml";

/**
 * The first element named political_unit of each id, depth first, as a search from the top finds
 * it; and the elements that hold another political_unit element below them. Whether the subtree
 * holds one.
 */
bool IndexUnitElements(TXmlNode* node, std::unordered_map<std::string, TXmlNode*>& index,
                       std::unordered_set<const TXmlNode*>& holdingUnits)
{
    // The node is entered before its children, and emplace leaves an existing key alone, so the
    // first element with an id wins over later ones. A unit element without an id is not indexed
    // but still counts as a unit for the elements above it.
    const bool isUnit = node->Name() == "political_unit";
    if (isUnit)
        if (const TXmlAttribute* id = node->FindAttribute("id")) index.emplace(id->Value(), node);
    bool below = false;
    // The recursive call must stand to the left of the "or". The other way round, the first child
    // that holds a unit would end the evaluation for its later siblings, and their units would be
    // missing from the index.
    for (int k = 0; k < node->GetChildCount(); ++k) below = IndexUnitElements(node->GetChild(k), index, holdingUnits) || below;
    if (isUnit && below) holdingUnits.insert(node);
    return isUnit || below;
}

// ReadUnitVoterBlocks walks the region tree, finds each fundamental unit's element through
// unitElements and passes its figures to the general or the primary maker, which append the
// blocks. The containers hold plain pointers into the XML tree, so that tree must outlive the
// reader, and both must be filled before the walk starts.
struct TPercentagesReader {
    TGameXml& game;
    const TXmlNode* file;
    std::unordered_map<std::string, TXmlNode*> unitElements;
    std::unordered_set<const TXmlNode*> holdingUnits;

    /** The party's (or, with only a leader given, the leader's) relative shift, truncated. */
    int GetSupportShift(const TParty* party, const TLeader* leader) const
    {
        const TXmlNode* shift = file->FindChild("shift");
        if (!shift) return 0;
        const TPlace at{PercentagesFile, "shift"};
        const TXmlNode* entry = nullptr;
        // The party takes precedence when both are given, so a caller that wants a leader's shift
        // has to pass a null party. Parties are looked up by id and leaders by name; a missing
        // entry means no shift.
        if (party) {
            entry = shift->FindChildWithAttribute("relative_percentage", "id", party->id);
        } else if (leader) {
            const TXmlNode* primaries = shift->FindChild("primaries");
            entry = primaries ? primaries->FindChildWithAttribute("relative_percentage", "id", leader->name) : nullptr;
        }
        // The fraction is cut off towards zero: 2.7 gives 2 and -2.7 gives -2.
        return entry ? static_cast<int>(std::trunc(FreeRealOf(entry, "relative_percentage", at, IntRealRange))) : 0;
    }

    static void Append(TPeople& people, TLeader* leader, TParty* party, TVoteColumn kind, double size)
    {
        auto block = std::make_unique<TPerson>();
        block->candidate = leader;
        block->party = party;
        block->kind = kind;
        block->size = size;
        people.AddPerson(std::move(block));
    }

    /** A share of voters: a whole number, never below 0. */
    static int Share(const TXmlNode* element, const char* attribute, const TPlace& at)
    {
        const int value = StrictIntAttr(element, attribute, at);
        if (value < 0)
            at.Fail(element->Name() + "@" + attribute, "\"" + std::to_string(value) + "\" is below 0");
        return value;
    }

    /** -1 stands for the scenario's universal figure; any other value is a share. */
    double Alienated(const TXmlNode* element, const TPlace& at) const
    {
        // The test for -1 has to come before Share, which rejects numbers below 0. Other negative
        // numbers still reach Share and fail there.
        const int a = StrictIntAttr(element, "alienated", at);
        return a == -1 ? game.settings.universalAlienated : Share(element, "alienated", at);
    }

    // Splits one party's share of the region into four blocks. With 1000 voters, total 40, a shift
    // of 10, alienated 25 and committed, undecided and leaning at 50, 30 and 20, the total becomes
    // 44 and n is 750. The blocks are then 165 committed, 99 undecided, 66 leaning and 110
    // alienated, together 440 or 44 percent of the voters.
    void MakeGeneralVoterBlocks(const TXmlNode* general, TPeople& people, TParty* party, TLeader* leader,
                                double voters, const TPlace& at) const
    {
        double t = Share(general, "total", at);
        // The shift is relative to the party's own total: a shift of 10 turns 40 into 44, not into
        // 50.
        t += t * GetSupportShift(party, nullptr) * 0.01;
        // These three figures are used as they stand, so they must add up to 100 for the blocks to
        // make up the party's whole share. The primary version below rescales them instead.
        const double c = Share(general, "committed", at);
        const double u = Share(general, "undecided", at);
        const double l = Share(general, "leaning", at);
        const double a = Alienated(general, at);
        // The number of voters who are not alienated; the first three blocks are cut from it, and
        // the fourth takes its part of the rest.
        const double n = (100 - a) * 0.01 * voters;
        Append(people, leader, party, vcUndecided, (0.01 * t) * (0.01 * u) * n);
        Append(people, leader, party, vcLeaning, (0.01 * t) * (0.01 * l) * n);
        Append(people, leader, party, vcCommitted, (0.01 * t) * (0.01 * c) * n);
        Append(people, leader, party, vcAlienated, (0.01 * t) * (voters - n));
    }

    // Narrows the voters twice, by the party's share of the region and by the leader's share
    // within the party. With 1000 voters, a party total of 50, a leader's share of 60, alienated
    // 20 and undecided 25, n is 800 and the undecided block is 0.6 * 0.25 * 800 * 0.5 = 60.
    void MakePrimaryVoterBlocks(const TXmlNode* element, TPeople& people, TParty* party, TLeader* leader, double sum,
                                double voters, const TPlace& at) const
    {
        // The party's total stands on the primaries element, which is the parent of the leader's
        // entry.
        double partyTotal = Share(element->Parent(), "total", at);
        partyTotal += partyTotal * GetSupportShift(party, nullptr) * 0.01;
        double c = Share(element, "committed", at);
        double u = Share(element, "undecided", at);
        double l = Share(element, "leaning", at);
        const double s = c + u + l;
        // Both numbers are divisors below. A leader whose three figures are all 0, or whose party
        // has a sum of 0, gets no blocks, not even an alienated one.
        if (!(s > 0) || sum == 0) return;
        double t = Share(element, "total", at);
        t += t * GetSupportShift(nullptr, leader) * 0.01;
        // Turns the leader's total into a percentage of the party's leaders in play: unshifted
        // totals of 30 and 20 have the sum 50 and become 60 and 40.
        const double share = t * 100 / sum;
        // The three figures are rescaled to add up to 100, so 30, 20 and 10 become 50, about 33.3
        // and about 16.7.
        c = c * 100 / s;
        u = u * 100 / s;
        l = l * 100 / s;
        const double a = Alienated(element, at);
        const double n = (100 - a) * 0.01 * voters;
        Append(people, leader, party, vcUndecided, (0.01 * share) * (0.01 * u) * n * (0.01 * partyTotal));
        Append(people, leader, party, vcLeaning, (0.01 * share) * (0.01 * l) * n * (0.01 * partyTotal));
        Append(people, leader, party, vcCommitted, (0.01 * share) * (0.01 * c) * n * (0.01 * partyTotal));
        Append(people, leader, party, vcAlienated, (0.01 * share) * (0.01 * a) * voters * (0.01 * partyTotal));
    }

    void ReadUnitVoterBlocks(TPoliticalUnit* unit) const
    {
        // Only fundamental units get voter blocks; for the others the walk just goes on to their
        // sub-units.
        if (unit->kind != TUnitKind::Fundamental) {
            for (const auto& sub : unit->subUnits) ReadUnitVoterBlocks(sub.get());
            return;
        }
        // The people object is made before the look-up, so a region without an element in the file
        // has an empty one rather than none.
        unit->people = std::make_unique<TPeople>(unit);
        TPeople& people = *unit->people;
        const auto found = unitElements.find(unit->name);
        if (found == unitElements.end()) return;
        TXmlNode* element = found->second;
        const TPlace unitAt{PercentagesFile, "political_unit " + unit->name};
        const double voters = unit->description->eligibleVoters;
        const TXmlNode* partyList = Child(element, "parties", unitAt);
        for (int k = 0; k < partyList->GetChildCount(); ++k) {
            const TXmlNode* child = partyList->GetChild(k);
            // A party the set-up left out of play keeps its figures in the file; they are passed over.
            TParty* party = game.parties->FindByName(Raw(child, "id", unitAt));
            if (!party) continue;
            const TPlace at = unitAt.Sub("party " + party->id);
            if (!game.primariesOn) {
                // Without primaries all the party's voters in the region go to its first leader.
                MakeGeneralVoterBlocks(Child(child, "general_election", at), people, party, party->GetLeader(0), voters,
                                       at);
                continue;
            }
            const TXmlNode* primaries = Child(child, "primaries", at);
            // The sum must be complete before the first block is made, because each leader's share
            // is divided by it; hence two loops over the same entries. Leaders who are not in play
            // are left out of the sum, so the remaining ones share the party's voters among
            // themselves.
            double sum = 0;
            for (int l = 0; l < primaries->GetChildCount(); ++l) {
                const TXmlNode* entry = primaries->GetChild(l);
                TLeader* leader = party->FindLeaderByName(Raw(entry, "id", at));
                if (!leader) continue;
                int total = Share(entry, "total", at);
                const int shift = GetSupportShift(nullptr, leader);
                // The shifted total is cut to a whole number before it is added: 15 with a shift
                // of 10 gives 16.5 and counts as 16.
                if (shift != 0) total = static_cast<int>(std::trunc(total + total * shift * 0.01));
                sum += total;
            }
            for (int l = 0; l < primaries->GetChildCount(); ++l) {
                const TXmlNode* entry = primaries->GetChild(l);
                if (TLeader* leader = party->FindLeaderByName(Raw(entry, "id", at)))
                    MakePrimaryVoterBlocks(entry, people, party, leader, sum, voters, at.Sub("leader " + leader->name));
            }
        }
        people.population = unit->description->population;
        people.eligibleVoters = unit->description->eligibleVoters;
        people.UpdateTotal();
        // Each unit's element is read once (unit names are distinct): its figures are dropped as
        // they are read, so that the tree shrinks while the voter blocks grow. An element holding
        // another unit's element keeps it.
        if (!holdingUnits.contains(element)) element->ClearChildren();
    }
};

}  // namespace

// Needs the region tree and the parties with their leaders in place, since the figures are matched
// to them by name.
void TGameXml::ReadPercentages()
{
    const TPlace at{PercentagesFile, ""};
    TXmlNode* file = scenarioData->GetPercentagesRoot();
    if (!file) at.Fail("", "the file holds no element");
    // This must be read before the walk, because Alienated uses it wherever a region's figure is
    // -1.
    settings.universalAlienated = FreeReal(file, "universal_alienated", at);
    TXmlNode* units = Child(file, "political_units", at);
    // Checks one direction only: an entry listed here must name a fundamental unit. A fundamental
    // unit that has no entry is accepted and stays without voters.
    for (int k = 0; k < units->GetChildCount(); ++k) {
        const std::string name = Raw(units->GetChild(k), "id", at.Sub("political_units"));
        const TPoliticalUnit* unit = root->FindUnit(name);
        if (!unit || unit->kind != TUnitKind::Fundamental)
            at.Sub("political_unit " + name).Fail("id", "there is no fundamental political unit of this name");
    }
    // One look-up table instead of a search of the whole file for every region.
    TPercentagesReader reader{*this, file, {}, {}};
    IndexUnitElements(units, reader.unitElements, reader.holdingUnits);
    reader.ReadUnitVoterBlocks(root.get());
}
