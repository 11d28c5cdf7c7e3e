/** @file Element navigation over tinyxml2 documents (the high-score file). */
#pragma once

#include <tinyxml2.h>

/** The first child element of that name (any name for null), or null; null for a null element. */
tinyxml2::XMLElement* XmlFirstChildElement(tinyxml2::XMLElement* element, const char* name);
const tinyxml2::XMLElement* XmlFirstChildElement(const tinyxml2::XMLElement* element, const char* name);
/** The next sibling element of that name (any name for null), or null; null for a null element. */
tinyxml2::XMLElement* XmlNextSiblingElement(tinyxml2::XMLElement* element, const char* name);
const tinyxml2::XMLElement* XmlNextSiblingElement(const tinyxml2::XMLElement* element, const char* name);
