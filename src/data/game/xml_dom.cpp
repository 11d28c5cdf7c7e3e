/** @file Building the XML element tree with expat, and the text conversions on it. */
#include "data/game/xml_dom.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <climits>
#include <exception>
#include <optional>
#include <utility>

#include "data/game/scenario_error.h"
#include "helpers/number_helpers.h"
#include "platform/conversions.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

// How each byte goes into an element's stored text.
enum class TStoredByte : unsigned char { Drop, Keep, Escape };

// Classifies the 256 byte values once, so AppendStored needs one lookup per byte. Escape is the
// default for ASCII: a character missing from the keep list, such as "+" (43), is stored as a
// reference. Widening that list also changes what XmlInt sees, since it reads the stored form.
constexpr std::array<TStoredByte, 256> MakeStoredByteTable()
{
    std::array<TStoredByte, 256> table{};
    for (int b = 0; b < 256; ++b) {
        TStoredByte kind = TStoredByte::Escape;
        if (b < 32 || b == 127) {
            kind = TStoredByte::Drop;
        } else if (b >= 128) {
            kind = TStoredByte::Keep;  // UTF-8 sequences stay as they are
        } else if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
                   b == ' ' || b == ',' || b == '-' || b == '.' || b == '/') {
            kind = TStoredByte::Keep;
        }
        table[static_cast<std::size_t>(b)] = kind;
    }
    return table;
}

constexpr std::array<TStoredByte, 256> StoredByte = MakeStoredByteTable();

// U+0080 .. U+009F are control characters too (NEL among them); in UTF-8 they are C2 80 .. C2 9F.
bool IsC1Control(const char* p, const char* end)
{
    // A C2 that is the last byte of the text counts as no control character, so p[1] is never read
    // past the end. C2 A0 (the no-break space) is outside the range and stays.
    return static_cast<unsigned char>(p[0]) == 0xC2 && p + 1 < end &&
           static_cast<unsigned char>(p[1]) >= 0x80 && static_cast<unsigned char>(p[1]) <= 0x9F;
}

// Appends a text in stored form. Runs of kept bytes are copied in one go: most texts are plain.
void AppendStored(std::string& out, const char* text, std::size_t length)
{
    const char* p = text;
    const char* end = text + length;
    const char* run = p;
    while (p < end) {
        const auto byte = static_cast<unsigned char>(*p);
        const TStoredByte kind = StoredByte[byte];
        // The table marks C2 as Keep because it also leads ordinary characters, so the byte after
        // it has to decide. Continuation bytes lie in 80 .. BF, so a C2 met here is not the middle
        // of another sequence.
        if (kind == TStoredByte::Keep && !(byte == 0xC2 && IsC1Control(p, end))) {
            ++p;
            continue;
        }
        // Copy the kept bytes collected so far before handling this one, or they would come out
        // after its reference or be lost when run moves on.
        out.append(run, static_cast<std::size_t>(p - run));
        if (kind == TStoredByte::Escape) {
            out += "&#";
            // Escaped codes lie between 33 and 126, so there are two or three digits: "&" (38)
            // gives "&#38;" and "{" (123) gives "&#123;".
            if (byte >= 100) out += static_cast<char>('0' + byte / 100);
            out += static_cast<char>('0' + byte / 10 % 10);
            out += static_cast<char>('0' + byte % 10);
            out += ';';
            ++p;
        } else {
            p += (byte == 0xC2) ? 2 : 1;  // a dropped control character (C1 ones are two bytes)
        }
        run = p;
    }
    out.append(run, static_cast<std::size_t>(p - run));
}

bool IsPrintableAscii(int c) { return c >= 32 && c <= 126; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Attributes and elements

TXmlAttribute::TXmlAttribute(std::string name, std::string value)
    : name_(std::move(name)), value_(std::move(value)) {}

// Recording a parent leaves the depth and index at 0; AddChild sets the real ones.
TXmlNode::TXmlNode(TXmlNode* parent) : parent_(parent) {}

// Children are freed through their owners, one nested call per level, so a very deep tree costs
// stack here. MaxXmlDepth bounds that for parsed trees.
TXmlNode::~TXmlNode() = default;

int TXmlNode::AddChild(std::unique_ptr<TXmlNode> child)
{
    if (!child) return -1;
    const int index = static_cast<int>(children_.size());
    // Overwrites whatever parent the child was constructed with, so the links agree with the list
    // that now owns it. The index is the list size before the append, which is the slot the child
    // is about to take.
    child->parent_ = this;
    child->index_ = index;
    child->SetDepth(depth_ + 1);
    if (children_.empty()) children_.reserve(4);  // most elements have a few children
    children_.push_back(std::move(child));
    return index;
}

void TXmlNode::SetDepth(int depth)
{
    depth_ = depth;
    // Recurses through the whole subtree, so attaching a large prepared subtree costs a full walk.
    // The builder attaches each element while it is still childless, which keeps parsing linear.
    for (const auto& child : children_) child->SetDepth(depth + 1);
}

TXmlNode* TXmlNode::GetChild(int i) const
{
    // FindChild relies on this range check: IndexOfChild gives -1 for a missing name, and that
    // comes out here as null.
    if (i < 0 || i >= GetChildCount()) return nullptr;
    return children_[static_cast<std::size_t>(i)].get();
}

int TXmlNode::IndexOfChild(std::string_view name) const
{
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i]->name_ == name) return static_cast<int>(i);
    }
    return -1;
}

TXmlNode* TXmlNode::FindChild(std::string_view name) const { return GetChild(IndexOfChild(name)); }

int TXmlNode::IndexOfAttribute(std::string_view name) const
{
    for (std::size_t i = 0; i < attributes_.size(); ++i) {
        if (attributes_[i].name_ == name) return static_cast<int>(i);
    }
    return -1;
}

TXmlAttribute* TXmlNode::GetAttribute(int i) const
{
    if (i < 0 || i >= GetAttributeCount()) return nullptr;
    // A const element still hands out a changeable attribute. The pointer goes into the vector's
    // own storage, so a push_back that reallocates leaves it dangling.
    return const_cast<TXmlAttribute*>(&attributes_[static_cast<std::size_t>(i)]);
}

TXmlAttribute* TXmlNode::FindAttribute(std::string_view name) const
{
    return GetAttribute(IndexOfAttribute(name));
}

int TXmlNode::AddAttribute(std::string name, std::string value)
{
    return StoreAttribute(TXmlAttribute(std::move(name), std::move(value)));
}

int TXmlNode::SetAttribute(std::unique_ptr<TXmlAttribute> attribute)
{
    if (!attribute) return -1;
    // Only the contents are moved into the list. The passed object is destroyed when this call
    // returns, so a caller must fetch the stored attribute again instead of keeping a raw pointer
    // to the old one.
    return StoreAttribute(std::move(*attribute));
}

// Every way of adding an attribute ends here, which keeps names unique within an element. With a,
// b, c stored, a new b replaces the one at index 1 and c stays at 2; a new d is appended at index
// 3.
int TXmlNode::StoreAttribute(TXmlAttribute&& attribute)
{
    int index = IndexOfAttribute(attribute.name_);
    if (index < 0) {
        index = static_cast<int>(attributes_.size());
        attributes_.push_back(std::move(attribute));
    } else {
        attributes_[static_cast<std::size_t>(index)] = std::move(attribute);
    }
    // The moved-in attribute brings its own index along (0 for a fresh one), so it has to be set
    // after either branch.
    attributes_[static_cast<std::size_t>(index)].index_ = index;
    return index;
}

void TXmlNode::AddParserAttributes(const char** attributes)
{
    // The array alternates names and values and ends with a null: {"id", "5", "n", "x", null}
    // counts 2 pairs. Counting first lets the vector reserve its room once.
    if (attributes == nullptr) return;
    std::size_t count = 0;
    while (attributes[2 * count] != nullptr && attributes[2 * count + 1] != nullptr) ++count;
    attributes_.reserve(attributes_.size() + count);
    for (std::size_t i = 0; i < count; ++i) StoreAttribute(TXmlAttribute(attributes[2 * i], attributes[2 * i + 1]));
}

bool TXmlNode::Matches(std::string_view elementName, std::string_view attributeName,
                       std::string_view value) const
{
    // An empty element name accepts every element. The attribute must exist, though: searching for
    // an empty value finds id="" but not an element without id.
    if (!elementName.empty() && name_ != elementName) return false;
    const TXmlAttribute* attribute = FindAttribute(attributeName);
    return attribute != nullptr && attribute->value_ == value;
}

TXmlNode* TXmlNode::FindChildWithAttribute(std::string_view elementName, std::string_view attributeName,
                                           std::string_view value) const
{
    for (const auto& child : children_) {
        if (child->Matches(elementName, attributeName, value)) return child.get();
    }
    return nullptr;
}

TXmlNode* TXmlNode::FindNodeWithAttribute(std::string_view elementName, std::string_view attributeName,
                                          std::string_view value) const
{
    // The element is tested before its children, and each child's subtree is finished before the
    // next child, which gives document order.
    if (Matches(elementName, attributeName, value)) return const_cast<TXmlNode*>(this);
    for (const auto& child : children_) {
        if (TXmlNode* found = child->FindNodeWithAttribute(elementName, attributeName, value)) return found;
    }
    return nullptr;
}

TXmlNodeIndex::TXmlNodeIndex(const TXmlNode* root, std::string_view elementName, std::string_view attributeName)
{
    // Depth first in document order, as FindNodeWithAttribute searches: a value's first node is
    // the one kept.
    std::vector<const TXmlNode*> pending;
    // A null root leaves the index empty, so every Find returns null.
    if (root) pending.push_back(root);
    while (!pending.empty()) {
        const TXmlNode* node = pending.back();
        pending.pop_back();
        if (elementName.empty() || node->Name() == elementName) {
            // emplace leaves an existing entry alone, so a repeated value keeps the node that was
            // visited first.
            if (const TXmlAttribute* attribute = node->FindAttribute(attributeName))
                first_.emplace(attribute->Value(), const_cast<TXmlNode*>(node));
        }
        // Pushed last to first because the stack gives back the newest: for children A, B, C, A is
        // popped next and its whole subtree is visited before B.
        for (int k = node->GetChildCount() - 1; k >= 0; --k) pending.push_back(node->GetChild(k));
    }
}

TXmlNode* TXmlNodeIndex::Find(const std::string& value) const
{
    const auto found = first_.find(value);
    return found == first_.end() ? nullptr : found->second;
}

// ---------------------------------------------------------------------------------------------
// Building a tree from the parser's events

/** Receives expat's events for one parse and builds the tree. */
class TXmlDomBuilder {
public:
    /** A builder that only checks keeps no elements, only their depth. */
    explicit TXmlDomBuilder(const std::string& fileName, bool checkOnly = false)
        : fileName_(fileName), checkOnly_(checkOnly)
    {
    }

    /** Parses the whole text as final; returns the root or raises EScenarioError. */
    std::unique_ptr<TXmlNode> Parse(std::string_view text)
    {
        // The encoding given here overrides the one in the document's XML declaration. That is
        // needed because ParseAsUtf8 may already have converted the bytes, leaving the declaration
        // out of date.
        XML_Parser parser = XML_ParserCreate("UTF-8");
        if (parser == nullptr) throw std::bad_alloc();
        // Frees the parser on every way out, including the throws below, which still read the
        // error position from it.
        struct TParserFree {
            XML_Parser p;
            ~TParserFree() { XML_ParserFree(p); }
        } parserFree{parser};
        parser_ = parser;
        // The handlers are static functions; this pointer is how Guarded gets back to the builder.
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &TXmlDomBuilder::OnStart, &TXmlDomBuilder::OnEnd);
        XML_SetCharacterDataHandler(parser, &TXmlDomBuilder::OnCharacters);
        // No scenario needs entities, and expanding them is where parsers run out of memory or
        // time: a document is refused at its first declaration, before anything is expanded.
        XML_SetEntityDeclHandler(parser, &TXmlDomBuilder::OnEntityDeclaration);

        // A piece at a time: the parser copies what it is given into a buffer of its own, which
        // for a whole large file would be the file's size again.
        constexpr std::size_t chunk = std::size_t{1} << 20;
        std::size_t offset = 0;
        XML_Status status = XML_STATUS_OK;
        // The body runs at least once, so an empty text still reaches the parser as a final piece
        // of length 0 and is refused as having no root. A text of 2.5 MiB goes in as 1, 1 and 0.5
        // MiB, with only the last marked final.
        do {
            const std::size_t length = std::min(chunk, text.size() - offset);
            const bool isFinal = offset + length == text.size();
            status = XML_Parse(parser, text.data() + offset, static_cast<int>(length),
                               isFinal ? XML_TRUE : XML_FALSE);
            offset += length;
        } while (status == XML_STATUS_OK && offset < text.size());

        // Must come before the status test: a stopped parse also reports an error status, and its
        // generic "aborted" message would hide the real reason.
        if (failure_) std::rethrow_exception(failure_);
        if (status != XML_STATUS_OK) {
            // Expat counts columns from 0 and lines from 1, hence the + 1 on the column only.
            throw EScenarioError::Malformed(fileName_, static_cast<int>(XML_GetCurrentLineNumber(parser)),
                                            static_cast<int>(XML_GetCurrentColumnNumber(parser)) + 1,
                                            XML_ErrorString(XML_GetErrorCode(parser)));
        }
        // Null when only checking, since Start then creates no elements.
        return std::move(root_);
    }

private:
    void Start(const XML_Char* name, const XML_Char** attributes)
    {
        if (checkOnly_) {
            // The same limit as below: the root is depth 0, and each child one more than its parent.
            if (depth_ >= 0 && depth_ + 1 >= MaxXmlDepth) TooDeep();
            ++depth_;
            return;
        }
        collecting_ = true;
        // Expat accepts a single root element, so a null root_ marks the first start tag; for
        // later ones current_ is an open element.
        if (!root_) {
            root_ = std::make_unique<TXmlNode>(nullptr);
            root_->name_ = name;
            root_->AddParserAttributes(attributes);
            current_ = root_.get();
            return;
        }
        // The deepest element allowed has depth MaxXmlDepth - 1: with a limit of 1000, a child of
        // depth 999 is accepted and one of depth 1000 refused. The check comes before the child is
        // created.
        if (current_->depth_ + 1 >= MaxXmlDepth) TooDeep();
        auto child = std::make_unique<TXmlNode>(current_);
        child->name_ = name;
        child->AddParserAttributes(attributes);
        // Taken before the move, which leaves child null; the parent's list then owns the element
        // and this pointer stays good.
        TXmlNode* added = child.get();
        current_->AddChild(std::move(child));
        current_ = added;
    }

    // Called from inside a start event, while the parser's position is still that of the offending
    // tag.
    [[noreturn]] void TooDeep()
    {
        throw EScenarioError::Malformed(fileName_, static_cast<int>(XML_GetCurrentLineNumber(parser_)),
                                        static_cast<int>(XML_GetCurrentColumnNumber(parser_)) + 1,
                                        "elements nested too deeply");
    }

    [[noreturn]] void EntityDeclaration(const XML_Char* name, bool parameterEntity)
    {
        const std::string what = parameterEntity ? "parameter entity" : "entity";
        throw EScenarioError::Malformed(fileName_, static_cast<int>(XML_GetCurrentLineNumber(parser_)),
                                        static_cast<int>(XML_GetCurrentColumnNumber(parser_)) + 1,
                                        "the document declares the " + what + " \"" + std::string(name) +
                                            "\"; scenario files may not declare entities");
    }

    void End()
    {
        if (checkOnly_) {
            --depth_;
            return;
        }
        // Closing the root makes this null, as the root has no parent.
        current_ = current_->parent_;
        collecting_ = false;
    }

    // Only the text before an element's first child (or all of a childless element's text) is
    // kept: a child's start turns collecting on for the child, its end turns it off.
    void Characters(const XML_Char* s, int length)
    {
        // In <a>x<b>y</b>z</a>, a gets "x" and b gets "y"; "z" is dropped because the end of b
        // turned collecting off. The parser may deliver one text in several calls, so each piece
        // is appended.
        if (!collecting_ || current_ == nullptr) return;
        AppendStored(current_->text_, s, static_cast<std::size_t>(length));
    }

    // Exceptions must not cross the parser's C frames: keep the first one and stop the parse.
    template <typename F>
    static void Guarded(void* userData, F&& action)
    {
        auto* self = static_cast<TXmlDomBuilder*>(userData);
        // Expat may still deliver an event or so after being stopped. Ignoring those keeps the
        // first failure and leaves a half-built state untouched.
        if (self->failure_) return;
        try {
            action(*self);
        } catch (...) {
            self->failure_ = std::current_exception();
            // XML_FALSE makes the stop final, not a pause; XML_Parse then returns an error and the
            // loop in Parse ends.
            XML_StopParser(self->parser_, XML_FALSE);
        }
    }

    static void XMLCALL OnStart(void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        Guarded(userData, [&](TXmlDomBuilder& self) { self.Start(name, attributes); });
    }
    static void XMLCALL OnEnd(void* userData, const XML_Char* /*name*/)
    {
        Guarded(userData, [](TXmlDomBuilder& self) { self.End(); });
    }
    static void XMLCALL OnCharacters(void* userData, const XML_Char* s, int length)
    {
        Guarded(userData, [&](TXmlDomBuilder& self) { self.Characters(s, length); });
    }
    static void XMLCALL OnEntityDeclaration(void* userData, const XML_Char* name, int parameterEntity,
                                            const XML_Char* /*value*/, int /*valueLength*/,
                                            const XML_Char* /*base*/, const XML_Char* /*systemId*/,
                                            const XML_Char* /*publicId*/, const XML_Char* /*notationName*/)
    {
        Guarded(userData, [&](TXmlDomBuilder& self) { self.EntityDeclaration(name, parameterEntity != 0); });
    }

    // A reference, so the name must outlive the builder.
    const std::string& fileName_;
    XML_Parser parser_ = nullptr;
    std::unique_ptr<TXmlNode> root_;
    TXmlNode* current_ = nullptr;
    bool collecting_ = false;
    const bool checkOnly_;
    // The open element's depth while checking: -1 before the root.
    int depth_ = -1;
    std::exception_ptr failure_;
};

// ---------------------------------------------------------------------------------------------
// Documents

TXmlDom::TXmlDom() = default;

TXmlDom::~TXmlDom() = default;

void TXmlDom::LoadFromFile(const std::string& fileName)
{
    fileName_ = fileName;
    // Dropped before reading, so a file that cannot be read also leaves no tree behind.
    root_.reset();
    TFileReadError error = TFileReadError::None;
    const std::optional<std::string> bytes = ReadFileBytes(fileName, DefaultFileSizeLimit, &error);
    if (!bytes) throw EScenarioError(fileName, "", "", FileReadErrorText(error));
    LoadFromBytes(fileName, *bytes);
}

namespace {

/**
 * Hands a file's bytes to a parse as UTF-8: a file that is UTF-8 already, with or without its
 * mark, is parsed where it lies (a copy of a large file would be its size again); other encodings
 * are turned into UTF-8 first.
 */
template <typename Parse>
void ParseAsUtf8(std::string_view bytes, Parse&& parse)
{
    // The mark is cut off before parsing. Text after it is not validated here; malformed sequences
    // are left for the parser to refuse.
    const std::string_view mark = "\xEF\xBB\xBF";
    if (bytes.starts_with(mark)) {
        parse(bytes.substr(mark.size()));
        return;
    }
    // FF FE and FE FF are the UTF-16 byte-order marks. Such files go straight to decoding without
    // being scanned as UTF-8.
    if (!bytes.starts_with("\xFF\xFE") && !bytes.starts_with("\xFE\xFF") && IsValidUtf8(bytes)) {
        parse(bytes);
        return;
    }
    // The decoded text is a temporary that lives until this call ends, so parse must not keep the
    // view. The builder copies names, values and text into its nodes.
    parse(std::string_view(DecodeTextFile(bytes)));
}

}  // namespace

void TXmlDom::LoadFromBytes(const std::string& fileName, std::string_view bytes)
{
    // Set before parsing because ParseText names this file in its errors.
    fileName_ = fileName;
    ParseAsUtf8(bytes, [this](std::string_view text) { ParseText(text); });
}

void TXmlDom::Check(const std::string& fileName, std::string_view bytes)
{
    ParseAsUtf8(bytes, [&fileName](std::string_view text) { TXmlDomBuilder(fileName, true).Parse(text); });
}

void TXmlDom::ParseText(std::string_view text)
{
    // The old tree goes first and the new one is assigned only once Parse returns, so a throw
    // leaves the root null.
    root_.reset();
    TXmlDomBuilder builder(fileName_);
    root_ = builder.Parse(text);
}

// ---------------------------------------------------------------------------------------------
// Text conversions

void XmlSetText(TXmlNode* node, std::string_view text)
{
    if (node == nullptr) return;
    std::string stored;
    stored.reserve(text.size());
    // Expects plain text. Passing a node's Text() would escape it twice: "&#38;" would become
    // "&#38;&#35;38&#59;". Pass XmlText's result instead.
    AppendStored(stored, text.data(), text.size());
    node->text_ = std::move(stored);
}

void XmlSetText(TXmlAttribute* attribute, std::string_view text)
{
    // No escaping, because XmlText returns an attribute's value without decoding it.
    if (attribute != nullptr) attribute->SetValue(std::string(text));
}

int DecodeXmlReference(std::string_view reference)
{
    if (reference == "&amp;") return '&';
    if (reference == "&lt;") return '<';
    if (reference == "&gt;") return '>';
    if (reference == "&quot;") return '"';
    if (reference == "&apos;") return '\'';
    // The shortest numeric reference, such as "&#5;", has 4 characters, so at least one digit is
    // left after the cut below.
    if (reference.size() < 4 || reference.substr(0, 2) != "&#" || reference.back() != ';') return -1;
    // Drops "&#" in front and ";" behind: "&#38;" has 5 characters, and 2 are taken from position
    // 2, giving "38".
    const std::string_view digits = reference.substr(2, reference.size() - 3);
    // Nine digits reach at most 999999999, which fits an int, so the sum below cannot overflow.
    if (digits.size() > 9) return -1;
    int code = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return -1;
        code = code * 10 + (c - '0');
    }
    // Keeps the low byte, so the result is 0 .. 255 and cannot be mistaken for -1. The codes
    // AppendStored writes are below 127 and pass unchanged.
    return code & 0xFF;
}

std::string XmlText(const TXmlNode* node)
{
    if (node == nullptr) return {};
    const std::string& stored = node->Text();
    std::string text;
    // Decoding never lengthens the text: a reference becomes one character, nothing, or itself.
    text.reserve(stored.size());
    std::size_t i = 0;
    while (i < stored.size()) {
        const std::size_t amp = stored.find('&', i);
        if (amp == std::string::npos) {
            text.append(stored, i, std::string::npos);
            break;
        }
        text.append(stored, i, amp - i);
        const std::size_t semicolon = stored.find(';', amp);
        // Without a closing semicolon, the rest of the text is taken as one piece; it fails to
        // decode and is kept as it stands. Otherwise "a&#38;b" copies "a", decodes "&#38;" to "&"
        // and goes on at "b".
        const std::size_t end = semicolon == std::string::npos ? stored.size() : semicolon + 1;
        const std::string_view reference(stored.data() + amp, end - amp);
        const int c = DecodeXmlReference(reference);
        if (c < 0) {
            text.append(reference);  // not one of ours: keep it rather than lose text
        } else if (IsPrintableAscii(c)) {
            // Codes outside 32 .. 126 add nothing, so a reference such as "&#10;" vanishes.
            text += static_cast<char>(c);
        }
        i = end;
    }
    return text;
}

std::string XmlText(const TXmlAttribute* attribute)
{
    return attribute == nullptr ? std::string() : attribute->Value();
}

int XmlInt(const TXmlNode* node)
{
    int value = 0;
    // The minus sign is stored as itself, so negative numbers can be read without decoding.
    return node != nullptr && TryStrToInt(node->Text(), value) ? value : 0;
}

int XmlInt(const TXmlAttribute* attribute)
{
    int value = 0;
    return attribute != nullptr && TryStrToInt(attribute->Value(), value) ? value : 0;
}

double XmlFloat(const TXmlNode* node)
{
    if (node == nullptr || Trim(node->Text()).empty()) return 0.0;
    // Decoded first, unlike in XmlInt, so a character stored as a reference reaches the conversion
    // as itself.
    return StrToFloatAnySeparator(XmlText(node));
}

double XmlFloat(const TXmlAttribute* attribute)
{
    if (attribute == nullptr || Trim(attribute->Value()).empty()) return 0.0;
    return StrToFloatAnySeparator(attribute->Value());
}

// There is no default for blank text as in XmlFloat: a null or empty node hands StrToDate an empty
// string.
TDateTime XmlDate(const TXmlNode* node) { return StrToDate(XmlText(node)); }

TDateTime XmlDate(const TXmlAttribute* attribute) { return StrToDate(XmlText(attribute)); }
