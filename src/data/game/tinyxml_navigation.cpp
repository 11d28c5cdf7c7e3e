/** @file Element navigation forwarded to tinyxml2. */
#include "data/game/tinyxml_navigation.h"

// Adds a null check on the element before forwarding to tinyxml2, so lookups can be chained
// without testing each step: when a first child is missing, the null passes through the next call
// and comes out as null.
tinyxml2::XMLElement* XmlFirstChildElement(tinyxml2::XMLElement* element, const char* name)
{
    return element == nullptr ? nullptr : element->FirstChildElement(name);
}

const tinyxml2::XMLElement* XmlFirstChildElement(const tinyxml2::XMLElement* element, const char* name)
{
    return element == nullptr ? nullptr : element->FirstChildElement(name);
}

tinyxml2::XMLElement* XmlNextSiblingElement(tinyxml2::XMLElement* element, const char* name)
{
    return element == nullptr ? nullptr : element->NextSiblingElement(name);
}

const tinyxml2::XMLElement* XmlNextSiblingElement(const tinyxml2::XMLElement* element, const char* name)
{
    return element == nullptr ? nullptr : element->NextSiblingElement(name);
}
