/** @file The XML tree: what a parse keeps of texts and attributes, conversions, malformed files. */
#include "data/game/xml_dom.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/game/scenario_error.h"
#include "platform/errors.h"
#include "support/temp_folder.h"

namespace {

// The caller must hold the returned tree for as long as it uses nodes from it, since the tests
// keep only plain pointers to them. A malformed text throws out of here and fails the test.
std::unique_ptr<TXmlDom> Parse(const std::string& text)
{
    auto dom = std::make_unique<TXmlDom>();
    dom->ParseText(text);
    return dom;
}

// The element's text ends where its first child begins: "x" is kept, while "z", which follows the
// child, is dropped.
TEST(XmlDomTest, KeepsOnlyTheTextBeforeTheFirstChild)
{
    auto dom = Parse("<a>x<b>y</b>z</a>");
    const TXmlNode* a = dom->Root();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(XmlText(a), "x");
    EXPECT_EQ(XmlText(a->FindChild("b")), "y");
}

// Texts are compared after decoding, as XmlText gives them. Control characters such as line breaks
// and tabs vanish, but spaces stay wherever they stand, leading, trailing or doubled.
TEST(XmlDomTest, ElementTextRules)
{
    struct TCase {
        const char* content;
        const char* text;
    };
    const TCase cases[] = {
        {"Red &amp; Blue", "Red & Blue"},
        {"\n    Green\n", "    Green"},           // line breaks go, indentation stays
        {"\r\n\tTabbed\r\n", "Tabbed"},
        {"Z\xC3\xBCrich \xE2\x80\x93 M\xC3\xBCnchen", "Z\xC3\xBCrich \xE2\x80\x93 M\xC3\xBCnchen"},  // UTF-8 kept
        {"&lt;b&gt; &quot;q&quot; &apos;s&apos;", "<b> \"q\" 's'"},
        {"&#169; &#x41;", "\xC2\xA9 A"},          // character references arrive as UTF-8
        {"<![CDATA[a<b & c]]>", "a<b & c"},
        {"a\xC2\x85" "b", "ab"},                   // U+0085 is a control character too
        {"under_score: (1+1)=2!", "under_score: (1+1)=2!"},
        {"  two  spaces  ", "  two  spaces  "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.content);
        // The content sits in an inner element, so the outer one gives a well-formed document
        // around every row and the text is reached through FindChild, as with a real field.
        auto dom = Parse(std::string("<r><e>") + c.content + "</e></r>");
        EXPECT_EQ(XmlText(dom->Root()->FindChild("e")), c.text);
    }
}

// Text() gives the stored form and XmlText the decoded one. The ampersand and the plus sign are
// stored as decimal references, while comma, point, slash and minus stay as they are; that is why
// numbers with a sign or a separator behave differently in the conversions below.
TEST(XmlDomTest, StoredFormEscapesPunctuationAndKeepsPlainText)
{
    auto dom = Parse("<r><e>Red &amp; Blue, 1.5/2-3 +x</e></r>");
    EXPECT_EQ(dom->Root()->FindChild("e")->Text(), "Red &#38; Blue, 1.5/2-3 &#43;x");
}

// The text before the first child is a line break and two spaces. The break is dropped and the
// spaces stay, so a container's text is not empty and can't serve as a test for having no content.
TEST(XmlDomTest, ContainerTextIsItsIndentation)
{
    auto dom = Parse("<r>\n  <a>1</a>\n  <b>2</b>\n</r>");
    EXPECT_EQ(XmlText(dom->Root()), "  ");
    EXPECT_EQ(dom->Root()->GetChildCount(), 2);
}

// Attribute values skip the escaping that element texts get. So "+5" converts to 5 here, while the
// same characters as an element's text give 0.
TEST(XmlDomTest, AttributesAreKeptAsTheParserDeliversThem)
{
    auto dom = Parse(R"(<r v="A &amp; B" w="x&#38;#38;y" u="Z&#252;rich" s="  spaced  " p="+5"/>)");
    const TXmlNode* r = dom->Root();
    EXPECT_EQ(XmlText(r->FindAttribute("v")), "A & B");
    EXPECT_EQ(XmlText(r->FindAttribute("w")), "x&#38;y");  // decoded once by the parser, not again
    EXPECT_EQ(XmlText(r->FindAttribute("u")), "Z\xC3\xBCrich");
    EXPECT_EQ(XmlText(r->FindAttribute("s")), "  spaced  ");
    EXPECT_EQ(XmlInt(r->FindAttribute("p")), 5);
    // Attributes are counted from zero in document order: v, w, u puts "u" at place 2, and the
    // attribute knows that place itself.
    EXPECT_EQ(r->GetAttribute(2)->Name(), "u");
    EXPECT_EQ(r->GetAttribute(2)->Index(), 2);
}

// Whatever can't be read as a whole number gives 0 instead of an error, so a caller can't tell a
// bad value from a real zero. Surrounding spaces are ignored. "99999999999" is beyond a 32-bit
// integer and gives 0 too, neither cut off nor clamped.
TEST(XmlDomTest, XmlIntIsLenient)
{
    struct TCase {
        const char* text;
        int value;
    };
    // "+5" fails as an element's text because the plus is stored as "&#43;", which is no part of a
    // number.
    const TCase cases[] = {{"12", 12}, {" 12 ", 12}, {"-3", -3}, {"+5", 0}, {"abc", 0},
                           {"1.5", 0}, {"", 0},     {"99999999999", 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        auto dom = Parse(std::string("<r>") + c.text + "</r>");
        EXPECT_EQ(XmlInt(dom->Root()), c.value);
    }
    // The cast picks the overload for nodes, as a bare nullptr would fit the one for attributes
    // equally well. A missing element reads as 0, so a lookup can be passed straight in.
    EXPECT_EQ(XmlInt(static_cast<const TXmlNode*>(nullptr)), 0);
}

// Comma and point both work as the decimal separator, whatever the locale. An empty text is 0.0,
// but other unreadable text throws, unlike XmlInt, which turns it into 0.
TEST(XmlDomTest, XmlFloatTakesEitherSeparator)
{
    struct TCase {
        const char* text;
        double value;
    };
    const TCase cases[] = {{"", 0.0}, {"0,75", 0.75}, {"2.5", 2.5}, {" 2.5 ", 2.5}, {"-1", -1.0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The same text goes in as an attribute and as element content, so both overloads are held
        // to the same rules.
        auto dom = Parse(std::string("<r a=\"") + c.text + "\">" + c.text + "</r>");
        EXPECT_DOUBLE_EQ(XmlFloat(dom->Root()), c.value);
        EXPECT_DOUBLE_EQ(XmlFloat(dom->Root()->FindAttribute("a")), c.value);
    }
    // A comma is no thousands separator: "1,234.5" has two separators and is refused, not read as
    // 1234.5.
    for (const char* bad : {"word", "1,234.5", "1..2"}) {
        SCOPED_TRACE(bad);
        auto dom = Parse(std::string("<r>") + bad + "</r>");
        EXPECT_THROW(XmlFloat(dom->Root()), EConvertError);
    }
}

// The order is fixed: 09/07/2010 is the 7th of September. 13/01/2010 throws because there is no
// month 13; the parts are not swapped to make it fit. An empty element throws as well, where
// XmlFloat would give 0.
TEST(XmlDomTest, XmlDateIsMonthDayYear)
{
    auto dom = Parse("<r><d>09/07/2010</d><e>2010-09-07</e><f>13/01/2010</f><g/></r>");
    EXPECT_EQ(XmlDate(dom->Root()->FindChild("d")), EncodeDate(2010, 9, 7));
    EXPECT_THROW(XmlDate(dom->Root()->FindChild("e")), EConvertError);
    EXPECT_THROW(XmlDate(dom->Root()->FindChild("f")), EConvertError);
    EXPECT_THROW(XmlDate(dom->Root()->FindChild("g")), EConvertError);
}

// Storing in a node and reading back returns the text without its control characters: the carriage
// return, line feed and tab are lost, the punctuation and the UTF-8 letters survive.
TEST(XmlDomTest, XmlSetTextStoresWhatXmlTextGivesBack)
{
    TXmlNode node;
    XmlSetText(&node, "Tom & Jerry's \"show\"\r\n<b>\tM\xC3\xA4rz");
    EXPECT_EQ(XmlText(&node), "Tom & Jerry's \"show\"<b>M\xC3\xA4rz");
    XmlSetText(&node, "+7");
    EXPECT_EQ(XmlInt(&node), 0);  // the plus sign is stored as a reference

    // An attribute stores the text unescaped and whole. Value() and XmlText agree, and even the
    // tab at the end is kept, which a node would drop.
    TXmlAttribute attribute("a", "old");
    XmlSetText(&attribute, "A & B\t");
    EXPECT_EQ(attribute.Value(), "A & B\t");
    EXPECT_EQ(XmlText(&attribute), "A & B\t");
}

// One decimal or named reference becomes one byte, or -1 when it is not understood. Numbers above
// 255 keep their low byte: 321 & 0xFF is 65. The hexadecimal form is refused here, although a
// parsed text may contain it, because the parser has resolved it by then.
TEST(XmlDomTest, DecodeXmlReference)
{
    EXPECT_EQ(DecodeXmlReference("&amp;"), '&');
    EXPECT_EQ(DecodeXmlReference("&#38;"), '&');
    EXPECT_EQ(DecodeXmlReference("&#321;"), 321 & 0xFF);
    EXPECT_EQ(DecodeXmlReference("&#x26;"), -1);
    EXPECT_EQ(DecodeXmlReference("&bogus;"), -1);
}

// An empty element name matches any element. FindChildWithAttribute looks at direct children,
// while FindNodeWithAttribute starts with the node itself and goes down through the whole subtree.
TEST(XmlDomTest, FindWithAttribute)
{
    auto dom = Parse(R"(<r id="x"><a id="1"/><b id="2"><c id="x"/></b><c id="2"/></r>)");
    TXmlNode* r = dom->Root();
    EXPECT_EQ(r->FindChildWithAttribute("", "id", "2")->Name(), "b");
    EXPECT_EQ(r->FindChildWithAttribute("c", "id", "2")->Name(), "c");
    EXPECT_EQ(r->FindChildWithAttribute("a", "id", "2"), nullptr);
    EXPECT_EQ(r->FindChildWithAttribute("", "id", "x"), nullptr);  // direct children only
    EXPECT_EQ(r->FindNodeWithAttribute("", "id", "x"), r);        // the element itself first
    // The root has the id "x" too but is not named "c", so the search passes it by and goes down
    // into "b".
    EXPECT_EQ(r->FindNodeWithAttribute("c", "id", "x")->Parent()->Name(), "b");
    EXPECT_EQ(r->FindNodeWithAttribute("c", "id", "2")->Parent(), r);
}

// The index answers for every value as the search does, duplicates deep and shallow included:
// the first node in document order, the element itself first, whatever the element's name.
TEST(XmlDomTest, TheIndexFindsTheNodeTheSearchFinds)
{
    // The id "p1" stands on the root, on a party nested in the first party's leaders and on a
    // later party directly below the root. For "party" the nested one must win, as it comes first
    // in the document although it lies deeper; for any element the root wins.
    auto dom = Parse(R"(<r id="p1"><party id="p2"><leaders><party id="p1"/><leader id="L"/></leaders></party>)"
                     R"(<party id="p1"><leader id="L" x="2"/></party><party id="p3"/><party name="p4"/>)"
                     R"(<group><party id="p3"/><party id=""/></group></r>)");
    const TXmlNode* r = dom->Root();
    for (const char* element : {"party", "leader", ""}) {
        SCOPED_TRACE(element);
        // The element name and the attribute are fixed when the index is built, so one index
        // answers for many values but for a single element name.
        const TXmlNodeIndex index(r, element, "id");
        // The values include one held by another attribute ("p4" is a name, not an id), the empty
        // id, which one party really has, and one found nowhere.
        for (const char* value : {"p1", "p2", "p3", "p4", "L", "", "none"}) {
            SCOPED_TRACE(value);
            EXPECT_EQ(index.Find(value), r->FindNodeWithAttribute(element, "id", value));
        }
    }
    // Below a subtree only: the party's own leaders, not the later party's.
    const TXmlNode* leaders = r->GetChild(0)->FindChild("leaders");
    // The first child of "leaders" is the nested party, so the leader sought is child 1.
    EXPECT_EQ(TXmlNodeIndex(leaders, "leader", "id").Find("L"), leaders->GetChild(1));
    // An index over no node at all is allowed and finds nothing.
    EXPECT_EQ(TXmlNodeIndex(nullptr, "party", "id").Find("p1"), nullptr);
}

// Adding a name that is already there overwrites its value and returns its old place, here 1, so
// the count stays 3 and the places of later attributes don't shift.
TEST(XmlDomTest, SetAttributeReplacesInPlace)
{
    TXmlNode node;
    node.AddAttribute("a", "1");
    node.AddAttribute("b", "2");
    node.AddAttribute("c", "3");
    EXPECT_EQ(node.AddAttribute("b", "20"), 1);
    EXPECT_EQ(node.GetAttributeCount(), 3);
    EXPECT_EQ(node.GetAttribute(1)->Value(), "20");
    EXPECT_EQ(node.GetAttribute(1)->Index(), 1);
    EXPECT_EQ(node.IndexOfAttribute("B"), -1);  // names are compared exactly
}

// Any child index out of range gives null, -1 and the count itself included, so a loop may probe
// without checking first. The root has depth 0 and each level adds one.
TEST(XmlDomTest, ChildrenIndexesAndDepths)
{
    TXmlNode childless;
    EXPECT_EQ(childless.GetChildCount(), 0);
    EXPECT_EQ(childless.GetChild(0), nullptr);

    auto dom = Parse("<r><a><b/></a><c/></r>");
    TXmlNode* r = dom->Root();
    EXPECT_EQ(r->GetChild(-1), nullptr);
    EXPECT_EQ(r->GetChild(r->GetChildCount()), nullptr);
    EXPECT_EQ(r->Depth(), 0);
    EXPECT_EQ(r->FindChild("c")->Index(), 1);
    EXPECT_EQ(r->GetChild(0)->GetChild(0)->Depth(), 2);

    // A subtree built in memory takes its depths from where it is added.
    auto sub = std::make_unique<TXmlNode>(r);
    // The new node is given the root as its parent, but it ends up below "c". Adding it must
    // therefore set the parent anew, as the check on Parent() shows.
    sub->SetName("sub");
    auto leaf = std::make_unique<TXmlNode>(sub.get());
    leaf->SetName("leaf");
    // The leaf joins before its own parent is placed, so its depth can't be final yet. Adding
    // "sub" to "c" (depth 1) has to carry the depths down: "sub" gets 2, the leaf 3.
    sub->AddChild(std::move(leaf));
    TXmlNode* c = r->FindChild("c");
    // AddChild takes ownership and returns the child's place, 0 for the first. The local pointer
    // is empty afterwards, so the subtree is reached through "c" from here on.
    EXPECT_EQ(c->AddChild(std::move(sub)), 0);
    EXPECT_TRUE(c->HasChildren());
    EXPECT_EQ(c->GetChild(0)->Parent(), c);
    EXPECT_EQ(c->GetChild(0)->GetChild(0)->Depth(), 3);
}

// Each text is put to both readers, the tree and the check without a tree, and both must report
// the same line. Lines count from 1, even for an empty text.
TEST(XmlDomTest, MalformedTextIsAScenarioErrorWithItsLine)
{
    struct TCase {
        const char* text;
        int line;
        // Left empty, this matches any message, because an empty string is found in every string.
        // Only the entity rows pin down words.
        const char* mention = "";
    };
    const TCase cases[] = {
        {"<a><b></a>", 1},
        {"<a>\n  <b>\n  </c>\n</a>", 3},
        {"<a>\n<b>text", 2},  // a file that stops early
        {"", 1},
        {"<a/>\n<b/>", 2},
        {"<a x=\"1\" x=\"2\"/>", 1},
        {"<a>&undefined;</a>", 1},
        // No scenario needs entities: any declaration is refused where it stands, before anything
        // could be expanded, whatever the parser library would make of it.
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY name \"Norland\">]>\n<r>&name;</r>", 2, "entity \"name\""},
        {"<!DOCTYPE r [\n  <!ENTITY % p \"\">\n]>\n<r/>", 2, "parameter entity \"p\""},
        {"<!DOCTYPE r [<!ENTITY e SYSTEM \"/etc/hostname\">]><r>&e;</r>", 1, "entity \"e\""},
        {"<!DOCTYPE r [<!ENTITY a \"x\">]>\n<r v=\"&a;\"/>", 1, "entity \"a\""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        TXmlDom dom;
        // A good text is parsed first, so that there is an earlier tree which the failed parse has
        // to remove.
        dom.ParseText("<ok/>");
        try {
            dom.ParseText(c.text);
            ADD_FAILURE() << "no error";
        } catch (const EScenarioError& e) {
            EXPECT_EQ(e.Line(), c.line);
            // The line is available as a number and is also written into what(), where a player or
            // a log would see it.
            EXPECT_NE(std::string(e.what()).find("line " + std::to_string(c.line)), std::string::npos) << e.what();
            EXPECT_FALSE(e.Text().empty());
            EXPECT_NE(e.Text().find(c.mention), std::string::npos) << e.what();
        }
        EXPECT_EQ(dom.Root(), nullptr);  // nothing half-built, nothing left of the earlier tree
        // A check without a tree refuses the same text with the same words.
        try {
            TXmlDom::Check("checked.xml", c.text);
            ADD_FAILURE() << "no error from the check";
        } catch (const EScenarioError& e) {
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_NE(e.Text().find(c.mention), std::string::npos) << e.what();
        }
    }
    // A document type that declares nothing still reads.
    EXPECT_EQ(XmlText(Parse("<!DOCTYPE r>\n<r>text</r>")->Root()), "text");
}

TEST(XmlDomTest, TheCheckTakesTheNestingTheTreeTakesAndNoDeeper)
{
    // Gives that many elements, each inside the one before, all properly closed. Depth is then the
    // only thing that can be wrong with the text.
    const auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "<a>";
        for (int i = 0; i < depth; ++i) text += "</a>";
        return text;
    };
    // The two sides of the limit: exactly MaxXmlDepth levels are taken, one more is refused.
    for (const int depth : {MaxXmlDepth, MaxXmlDepth + 1}) {
        SCOPED_TRACE(depth);
        const std::string text = nested(depth);
        bool treeRefused = false;
        try {
            TXmlDom().ParseText(text);
        } catch (const EScenarioError&) {
            treeRefused = true;
        }
        bool checkRefused = false;
        try {
            TXmlDom::Check("nested.xml", text);
        } catch (const EScenarioError&) {
            checkRefused = true;
        }
        // Agreement alone would also hold if both took everything or refused everything, so the
        // next line fixes which answer is right.
        EXPECT_EQ(checkRefused, treeRefused);
        EXPECT_EQ(treeRefused, depth > MaxXmlDepth);
    }
    // Bytes in another encoding are checked as the tree reads them (Windows-1252 here).
    EXPECT_NO_THROW(TXmlDom::Check("latin.xml", "<r n=\"Caf\xE9\"/>"));
}

// Both texts would cost far more memory or stack than their size suggests. They must end in an
// ordinary EScenarioError that a caller can catch, not in exhaustion.
TEST(XmlDomTest, HostileNestingAndEntityExpansionAreRefused)
{
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    TXmlDom nested;
    EXPECT_THROW(nested.ParseText(deep), EScenarioError);
    EXPECT_EQ(nested.Root(), nullptr);

    std::string laughs = "<!DOCTYPE r [<!ENTITY l0 \"lollollollollollollollollollol\">";
    // Each entity refers ten times to the one before it, so "l9" would stand for ten to the ninth
    // power copies of "l0" if it were ever expanded.
    for (int i = 1; i <= 9; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) laughs += "&l" + std::to_string(i - 1) + ";";
        laughs += "\">";
    }
    laughs += "]><r>&l9;</r>";
    TXmlDom expanded;
    EXPECT_THROW(expanded.ParseText(laughs), EScenarioError);
}

TEST(XmlDomTest, LoadFromFileNamesTheFile)
{
    TTempFolder folder;
    const std::string broken = folder.Write("broken.xml", "<root>\n  <name>x</name>\n  <oops>\n</root>\n");
    // Only regular files are read: a pipe would wait for a writer, a device would never end.
    const std::string pipe = folder / "pipe.xml";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string endless = folder / "endless.xml";
    // The link itself is an ordinary entry in the folder; what it leads to is a device. The test
    // for a regular file must therefore follow links.
    std::filesystem::create_symlink("/dev/zero", endless);
    struct TCase {
        std::string path;
        // Zero means that the file could not be read at all, so there is no line to point to.
        int line;
        const char* mention;
    };
    const TCase cases[] = {
        {broken, 4, "broken.xml"},
        {folder / "missing.xml", 0, "missing"},
        {pipe, 0, "not a regular file"},
        {endless, 0, "not a regular file"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.path);
        TXmlDom dom;
        try {
            dom.LoadFromFile(c.path);
            ADD_FAILURE() << "no error";
        } catch (const EScenarioError& e) {
            EXPECT_EQ(e.File(), c.path);
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << e.what();
        }
        EXPECT_EQ(dom.Root(), nullptr);
    }
}

// Every row holds the same single letter in different bytes, and all must come out as the same
// UTF-8 text. Without a byte order mark or a declaration, a byte that is not valid UTF-8 is read
// as Windows-1252.
TEST(XmlDomTest, LoadFromFileReadsTheFileEncodings)
{
    TTempFolder folder;
    struct TCase {
        const char* label;
        std::string bytes;
    };
    // The length is given because the text is full of zero bytes and would otherwise end at the
    // first one. It is 2 bytes for the mark and 2 for each of the 8 characters, 18 in all.
    const std::string utf16le = std::string("\xFF\xFE<\0r\0>\0\xFC\0<\0/\0r\0>\0", 18);
    const TCase cases[] = {
        {"UTF-8", "<r>\xC3\xBC</r>"},
        {"UTF-8 with BOM", "\xEF\xBB\xBF<r>\xC3\xBC</r>"},
        {"UTF-16 LE with BOM", utf16le},
        {"Windows-1252 without declaration", "<r>\xFC</r>"},
        {"Latin-1 declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xFC</r>"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.label);
        TXmlDom dom;
        dom.LoadFromFile(folder.Write("file.xml", c.bytes));
        ASSERT_NE(dom.Root(), nullptr);
        EXPECT_EQ(XmlText(dom.Root()), "\xC3\xBC");
    }
}

// The rules tested singly above, applied together to a file on disk.
TEST(XmlDomTest, LoadsTheTextRulesFixture)
{
    TXmlDom dom;
    dom.LoadFromFile(std::string(HUSTINGS_TEST_DATA_DIR) + "/fixtures/xml/text_rules.xml");
    const TXmlNode* root = dom.Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(XmlText(root->FindChild("name")), "Red & Blue");
    EXPECT_EQ(XmlText(root->FindChild("spread")), "    Green");
    EXPECT_EQ(XmlText(root->FindChild("accents")), "Gen\xC3\xA8ve");
    // The attribute is sought by its decoded value, with a plain ampersand, not by the way it has
    // to be written in the file.
    const TXmlNode* party = root->FindChild("parties")->FindChildWithAttribute("party", "id", "Left & Right");
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(XmlInt(party->FindAttribute("seats")), 12);
    EXPECT_DOUBLE_EQ(XmlFloat(party->FindChild("share")), 0.75);
    EXPECT_EQ(XmlDate(party->FindChild("founded")), EncodeDate(2010, 9, 7));
}

}  // namespace
