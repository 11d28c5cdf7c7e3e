/** @file Reading and writing the scenario's documents in memory, as the set-up screens do it. */
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TXmlNode;

/** The decoded text of a child element; empty when there is none. Names match exactly. */
std::string ChildText(const TXmlNode* node, std::string_view name);
/** The child of that name, appended when missing. */
TXmlNode* FindOrAddChild(TXmlNode* node, std::string_view name);
/** Sets a child's text, appending the child when missing. */
void SetChildText(TXmlNode* node, std::string_view name, std::string_view text);
/** The children of an element with that name, in order. */
std::vector<TXmlNode*> ChildrenNamed(const TXmlNode* node, std::string_view name);
/** The parties of parties.xml, in order. */
std::vector<TXmlNode*> ScenarioParties(const TXmlNode* partiesRoot);
/** The leaders of a party, in order. */
std::vector<TXmlNode*> PartyLeaders(const TXmlNode* party);
/** A party's "status" word; a party without one counts as "off". */
std::string PartyStatus(const TXmlNode* party);

