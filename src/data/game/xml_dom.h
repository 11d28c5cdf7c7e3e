/** @file The in-memory element tree of one scenario XML file, and the text conversions on it. */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/date_time.h"

/**
 * One attribute of an element. Its value is kept exactly as the parser delivered it. A pointer
 * to an attribute stays valid until an attribute is added to its element.
 */
class TXmlAttribute {
public:
    TXmlAttribute(std::string name, std::string value);

    const std::string& Name() const { return name_; }
    const std::string& Value() const { return value_; }
    void SetValue(std::string value) { value_ = std::move(value); }
    /** Position in the element's attribute list (set when an element stores it). */
    int Index() const { return index_; }

private:
    friend class TXmlNode;

    std::string name_;
    std::string value_;
    int index_ = 0;
};

/**
 * One element: its name, its text in stored form (see XmlSetText), its attributes in order and
 * its child elements in order. An element owns its attributes and children. Names are compared
 * exactly (same characters, same case).
 */
class TXmlNode {
public:
    /** An empty element; the parent is only recorded, the element is not added to it. */
    explicit TXmlNode(TXmlNode* parent = nullptr);
    TXmlNode(const TXmlNode&) = delete;
    TXmlNode& operator=(const TXmlNode&) = delete;
    ~TXmlNode();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /** The text in stored form; XmlText gives it back decoded. */
    const std::string& Text() const { return text_; }

    TXmlNode* Parent() const { return parent_; }
    bool HasChildren() const { return !children_.empty(); }
    /** Position in the parent's child list (0 for the root). */
    int Index() const { return index_; }
    /** 0 for the root, the parent's depth + 1 below it. */
    int Depth() const { return depth_; }

    /**
     * Appends a child (which becomes this element's child: its parent is set to this element),
     * sets the depths of its subtree and returns its index (-1, nothing added, for null).
     */
    int AddChild(std::unique_ptr<TXmlNode> child);
    /** Sets this element's depth and depth + 1, + 2, ... down through its descendants. */
    void SetDepth(int depth);
    /** Drops every child and its subtree: a reader done with a large part of a tree gives its room back. */
    void ClearChildren() { children_.clear(); }

    int GetChildCount() const { return static_cast<int>(children_.size()); }
    /** Null when the index is outside 0 .. count - 1. */
    TXmlNode* GetChild(int i) const;
    /** Index of the first child of that name; -1 when none. */
    int IndexOfChild(std::string_view name) const;
    /** The first child of that name, or null. */
    TXmlNode* FindChild(std::string_view name) const;

    int GetAttributeCount() const { return static_cast<int>(attributes_.size()); }
    /** -1 when the element has no attribute of that name. */
    int IndexOfAttribute(std::string_view name) const;
    /** Null when the index is outside 0 .. count - 1. */
    TXmlAttribute* GetAttribute(int i) const;
    TXmlAttribute* FindAttribute(std::string_view name) const;
    /** Stores a new attribute through SetAttribute and returns its index. */
    int AddAttribute(std::string name, std::string value);
    /**
     * Appends the attribute, or, when one of that name exists, replaces it in its old position
     * (the old attribute object is deleted). Returns the index; -1 for null.
     */
    int SetAttribute(std::unique_ptr<TXmlAttribute> attribute);
    /** AddAttribute for each (name, value) pair of a parser's null-terminated attribute array. */
    void AddParserAttributes(const char** attributes);

    /**
     * The first direct child whose name equals elementName (any child when it is empty) and that
     * has the attribute with exactly that value; null when none.
     */
    TXmlNode* FindChildWithAttribute(std::string_view elementName, std::string_view attributeName,
                                     std::string_view value) const;
    /** The same test depth first in document order, starting with this element itself. */
    TXmlNode* FindNodeWithAttribute(std::string_view elementName, std::string_view attributeName,
                                    std::string_view value) const;

private:
    friend class TXmlDomBuilder;
    friend void XmlSetText(TXmlNode* node, std::string_view text);

    int StoreAttribute(TXmlAttribute&& attribute);
    bool Matches(std::string_view elementName, std::string_view attributeName, std::string_view value) const;

    std::string name_;
    std::string text_;
    // Attributes are held by value: one allocation per element instead of one per attribute.
    std::vector<TXmlAttribute> attributes_;
    std::vector<std::unique_ptr<TXmlNode>> children_;
    TXmlNode* parent_ = nullptr;
    int index_ = 0;
    int depth_ = 0;
};

/**
 * FindNodeWithAttribute of one element for many values: the tree below it is walked once, and
 * each value gives the node that search would give (the first in document order, the element
 * itself included). The tree must not change while the index is used.
 */
class TXmlNodeIndex {
public:
    TXmlNodeIndex(const TXmlNode* root, std::string_view elementName, std::string_view attributeName);
    /** root->FindNodeWithAttribute(elementName, attributeName, value); null when none. */
    TXmlNode* Find(const std::string& value) const;

private:
    std::unordered_map<std::string, TXmlNode*> first_;
};

/**
 * An XML document read from one file (or one text). The parse is complete or nothing: a
 * malformed text, or one that declares entities, raises EScenarioError naming the file, the line
 * and what is wrong, and the document is left without a tree.
 */
class TXmlDom {
public:
    TXmlDom();
    TXmlDom(const TXmlDom&) = delete;
    TXmlDom& operator=(const TXmlDom&) = delete;
    ~TXmlDom();

    /**
     * Reads and parses a whole file (a byte-order mark selects UTF-8 or UTF-16; text that is not
     * UTF-8 is read as Windows-1252). A file that cannot be read (missing, not a regular file,
     * larger than DefaultFileSizeLimit), is not well-formed XML, or declares an entity (no
     * scenario needs one, and none is ever expanded) raises EScenarioError.
     */
    void LoadFromFile(const std::string& fileName);
    /** Parses a file's bytes read elsewhere, as LoadFromFile does once it has read them. */
    void LoadFromBytes(const std::string& fileName, std::string_view bytes);
    /** Parses a UTF-8 text held in memory; errors as LoadFromFile, naming FileName(). */
    void ParseText(std::string_view text);
    /**
     * Checks a file's bytes as LoadFromBytes would, raising the same errors, without building a
     * tree: for a file another reader turns into its own structures.
     */
    static void Check(const std::string& fileName, std::string_view bytes);

    /** The argument of the last LoadFromFile. */
    const std::string& FileName() const { return fileName_; }
    /** The root element; null before a successful load. The document keeps ownership. */
    TXmlNode* Root() const { return root_.get(); }

private:
    std::string fileName_;
    std::unique_ptr<TXmlNode> root_;
};

/** Deepest element nesting a document may have; deeper files are refused as malformed. */
inline constexpr int MaxXmlDepth = 1000;

/**
 * Stores a text as an element's text: control characters (codes below 32, 127 and U+0080 ..
 * U+009F) are dropped, so line breaks and tabs vanish while spaces stay; letters, digits, the
 * space, ",", "-", "." and "/" and all other UTF-8 characters are kept; any other ASCII
 * character is stored as "&#<code>;". On an attribute the text becomes the value unchanged.
 */
void XmlSetText(TXmlNode* node, std::string_view text);
void XmlSetText(TXmlAttribute* attribute, std::string_view text);

/** An element's text decoded, or an attribute's value as it is; empty for null. */
std::string XmlText(const TXmlNode* node);
std::string XmlText(const TXmlAttribute* attribute);

/**
 * The stored text (not decoded) or the value, trimmed, as a decimal integer; 0 when it is not
 * one. So "+5" in an element text (the "+" is stored as a reference) reads 0.
 */
int XmlInt(const TXmlNode* node);
int XmlInt(const TXmlAttribute* attribute);

/**
 * 0.0 for an empty (or blank) text; otherwise the text read as a real with "." or "," as decimal
 * separator. Raises EConvertError for text that is no number.
 */
double XmlFloat(const TXmlNode* node);
double XmlFloat(const TXmlAttribute* attribute);

/** The text read as "mm/dd/yyyy"; raises EConvertError for text that is no date. */
TDateTime XmlDate(const TXmlNode* node);
TDateTime XmlDate(const TXmlAttribute* attribute);

/**
 * One reference of a stored text ("&amp;", "&lt;", "&gt;", "&quot;", "&apos;" or "&#<decimal>;")
 * as the character it stands for; -1 when it is none of these.
 */
int DecodeXmlReference(std::string_view reference);
