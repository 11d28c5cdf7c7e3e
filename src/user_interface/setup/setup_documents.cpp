/** @file The set-up screens' document access. */
#include "user_interface/setup/setup_documents.h"

#include <memory>

#include "data/game/xml_dom.h"

// Reads and writes the scenario tree by child element name for the set-up screens. Lookups accept
// a null node and answer with empty text, a null pointer or an empty list, so callers can chain
// them without checks. Writing goes through FindOrAddChild, which creates a missing element first.
// The returned node pointers are not owned and stay tied to the tree.
std::string ChildText(const TXmlNode* node, std::string_view name)
{
    return node ? XmlText(node->FindChild(name)) : std::string();
}

TXmlNode* FindOrAddChild(TXmlNode* node, std::string_view name)
{
    if (!node) return nullptr;
    if (TXmlNode* child = node->FindChild(name)) return child;
    auto child = std::make_unique<TXmlNode>(node);
    child->SetName(std::string(name));
    // The move empties the local pointer, so the new node is fetched back from its parent by
    // index.
    const int index = node->AddChild(std::move(child));
    return node->GetChild(index);
}

void SetChildText(TXmlNode* node, std::string_view name, std::string_view text)
{
    if (TXmlNode* child = FindOrAddChild(node, name)) XmlSetText(child, text);
}

std::vector<TXmlNode*> ChildrenNamed(const TXmlNode* node, std::string_view name)
{
    std::vector<TXmlNode*> children;
    if (!node) return children;
    for (int i = 0; i < node->GetChildCount(); ++i) {
        TXmlNode* child = node->GetChild(i);
        if (child->Name() == name) children.push_back(child);
    }
    return children;
}

std::vector<TXmlNode*> ScenarioParties(const TXmlNode* partiesRoot) { return ChildrenNamed(partiesRoot, "party"); }

std::vector<TXmlNode*> PartyLeaders(const TXmlNode* party)
{
    // A missing party or "leaders" element becomes null, which ChildrenNamed turns into an empty
    // list.
    return ChildrenNamed(party ? party->FindChild("leaders") : nullptr, "leader");
}

std::string PartyStatus(const TXmlNode* party)
{
    const TXmlNode* status = party ? party->FindChild("status") : nullptr;
    return status ? XmlText(status) : std::string("off");
}
