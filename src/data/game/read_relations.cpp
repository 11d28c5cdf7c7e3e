/** @file relations.xml: which offers are possible and the starting relations between sides. */
#include "data/entities/leader.h"
#include "data/entities/party.h"
#include "data/entities/player.h"
#include "data/entities/relations.h"
#include "data/game/game_xml.h"
#include "data/game/scenario_data.h"
#include "data/game/scenario_readers.h"
#include "platform/text.h"

using namespace scenario_read;

namespace {

/** The relation word of a pair; one outside the five bands is a scenario error. */
std::string RelationWord(const TXmlNode* pair, const TPlace& at)
{
    // The word is trimmed and upper-cased before the test, so " very good " passes as "VERY GOOD",
    // while two spaces between the words fail. The error shows the text as the file has it.
    const std::string word = UpperCase(Trim(XmlText(pair)));
    if (word != "VERY BAD" && word != "BAD" && word != "NORMAL" && word != "GOOD" && word != "VERY GOOD")
        at.Fail("relation", "\"" + XmlText(pair) + "\" is no relation word (VERY BAD, BAD, NORMAL, GOOD, VERY GOOD)");
    return word;
}

// Each leader keeps a relations object of its own, keyed by the other's player, so one call alone
// would leave the pair disagreeing.
void SetCoalitionBothWays(TLeader* a, TLeader* b, bool coalition)
{
    a->relations->SetInCoalition(b->player, coalition);
    b->relations->SetInCoalition(a->player, coalition);
}

}  // namespace

// Takes the offer switches first, then the pairs of parties, then the pairs of leaders. Parties
// and their candidates must already be loaded, each candidate with its player and relations,
// because the pairs are written straight into those.
void TGameXml::ReadRelations()
{
    const TPlace at{"relations.xml", ""};
    const TXmlNode* file = scenarioData->GetRelationsRoot();
    if (!file) at.Fail("", "the file holds no element");
    // Any number other than 0 turns the offer on; the three switches below work alike.
    settings.coalitionOffersOn = LenientInt(file, "coalition_offers", at) != 0;
    settings.endorsementOffersOn = LenientInt(file, "endorsement_offers", at) != 0;
    settings.nonAggressionOffersOn = LenientInt(file, "non_aggression_offers", at) != 0;
    settings.viceLeaderOffersOn = LenientInt(file, "viceleader_offers", at) != 0;

    const TXmlNode* partyPairs = Child(file, "parties", at);
    for (int k = 0; k < partyPairs->GetChildCount(); ++k) {
        const TXmlNode* pair = partyPairs->GetChild(k);
        const TPlace pairAt = at.Sub("parties pair " + std::to_string(k + 1));
        const std::string from = Raw(pair, "from", pairAt);
        const std::string to = Raw(pair, "to", pairAt);
        // The word is checked before the parties are looked up, so a pair with a party out of play
        // must still be well formed.
        const std::string word = RelationWord(pair, pairAt);
        const bool coalition = Trim(AttrOr(pair, "coalition", "false")) == "true";
        // When absent, this defaults to true and coalition to false. Only lower-case "true"
        // counts, so writing "TRUE" here switches it off.
        const bool workable = Trim(AttrOr(pair, "workable_minority_government", "true")) == "true";
        // Parties the set-up left out of play are passed over.
        TParty* a = parties->FindPartyByName(from);
        TParty* b = parties->FindPartyByName(to);
        if (!a || !b) continue;
        for (TLeader* x : a->candidates) {
            for (TLeader* y : b->candidates) {
                // The figure is drawn anew for each pair of candidates: parties with 3 and 2
                // candidates make 6 draws, which may differ although they share one word.
                SetMutualRelations(x, y, TRelations::RandomRelationFromText(word));
                SetCoalitionBothWays(x, y, coalition);
                x->relations->SetWorkableMinority(y->player, workable);
                y->relations->SetWorkableMinority(x->player, workable);
            }
        }
    }

    // Read after the parties so that a pair of leaders can override what their parties gave them.
    // The workable-minority setting is not read here, so the one from the parties stands.
    const TXmlNode* leaderPairs = Child(file, "leaders", at);
    for (int k = 0; k < leaderPairs->GetChildCount(); ++k) {
        const TXmlNode* pair = leaderPairs->GetChild(k);
        const TPlace pairAt = at.Sub("leaders pair " + std::to_string(k + 1));
        const std::string from = Raw(pair, "from", pairAt);
        const std::string to = Raw(pair, "to", pairAt);
        const std::string word = RelationWord(pair, pairAt);
        const bool coalition = Trim(AttrOr(pair, "coalition", "false")) == "true";
        TLeader* x = parties->FindLeaderByName(from);
        TLeader* y = parties->FindLeaderByName(to);
        if (!x || !y) continue;
        SetMutualRelations(x, y, TRelations::RandomRelationFromText(word));
        SetCoalitionBothWays(x, y, coalition);
    }
}
