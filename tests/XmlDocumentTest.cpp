/*
 * Checks what callers of the XML reader may rely on: the order of descendant visits, decoded text,
 * attribute lookup, how long an element stays usable, and what a failed parse leaves behind. The
 * well-formed cases mostly walk one shared sample from its root, with a helper that flattens a
 * walk into strings. A parameterised suite feeds in broken texts and expects a position in the
 * error.
 */
#include "platform/base/XmlDocument.h"

#include <gtest/gtest.h>

#include <vector>

namespace ff {
namespace {

// Level 2 sits inside level 1 and level 3 under bonus, so a search must go deeper than direct
// children to find all three. The expected lists below depend on this layout.
constexpr std::string_view Episode = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- an episode -->
<episode name="One &amp; Only">
  <level id="1">
    <word text="cat"/>
    <level id="2"><word text="dog"/></level>
  </level>
  <bonus>
    <level id="3"/>
  </bonus>
  <note>Caf&#233; &lt;open&gt; <![CDATA[<raw>]]></note>
</episode>)";

std::vector<std::string> Ids(const XmlElement& from, std::string_view name) {
    std::vector<std::string> out;
    from.ForEachDescendant(name, [&](const XmlElement& e) {
        // An element without an id is listed by its tag name, which is how "word" and "bonus" get
        // into the results.
        out.push_back(e.Attribute("id").value_or(e.Name()));
        return true;
    });
    return out;
}

TEST(XmlDocument, VisitsDescendantsInDocumentOrder) {
    const XmlDocument doc = XmlDocument::Parse(Episode);
    ASSERT_TRUE(doc.ok()) << doc.error();
    const XmlElement root = doc.Root();
    EXPECT_EQ(root.Name(), "episode");
    EXPECT_EQ(Ids(root, "level"), (std::vector<std::string>{"1", "2", "3"}));
    // An empty name matches every descendant, parents before their children: level 1, its word,
    // level 2, that one's word, then bonus.
    EXPECT_EQ(Ids(root, ""), (std::vector<std::string>{"1", "word", "2", "word", "bonus", "3", "note"}));
    // Only below the element it starts from, never the element itself.
    EXPECT_EQ(Ids(root.Children()[0], "level"), (std::vector<std::string>{"2"}));
    EXPECT_TRUE(Ids(root, "Level").empty());
}

TEST(XmlDocument, VisitorCanStopEarly) {
    const XmlDocument doc = XmlDocument::Parse(Episode);
    int seen = 0;
    // The second visit returns 2 < 2, false, so level 3 is not reached and the walk itself returns
    // false.
    const bool finished =
        doc.Root().ForEachDescendant("level", [&](const XmlElement&) { return ++seen < 2; });
    EXPECT_FALSE(finished);
    EXPECT_EQ(seen, 2);
}

TEST(XmlDocument, ChildrenAreElementsOnly) {
    const XmlDocument doc = XmlDocument::Parse(Episode);
    std::vector<std::string> names;
    for (const auto& child : doc.Root().Children())
        names.push_back(child.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"level", "bonus", "note"}));
    EXPECT_TRUE(doc.Root().Children()[1].Children()[0].Children().empty());
}

TEST(XmlDocument, ResolvesEntitiesAndCharacterReferences) {
    const XmlDocument doc = XmlDocument::Parse(Episode);
    EXPECT_EQ(doc.Root().Attribute("name"), "One & Only");
    // &#233; becomes the two UTF-8 bytes C3 A9, and the CDATA content joins the text with its
    // angle brackets intact.
    EXPECT_EQ(doc.Root().Children()[2].Text(), "Caf\xC3\xA9 <open> <raw>");
}

TEST(XmlDocument, AttributesMissingAndEmptyDiffer) {
    const XmlDocument doc = XmlDocument::Parse(R"(<a empty="" x="1"/>)");
    EXPECT_EQ(doc.Root().Attribute("empty"), "");
    EXPECT_EQ(doc.Root().Attribute("x"), "1");
    EXPECT_EQ(doc.Root().Attribute("missing"), std::nullopt);
    EXPECT_EQ(doc.Root().Attribute("X"), std::nullopt);
}

TEST(XmlDocument, ElementKeepsItsDocumentAlive) {
    XmlElement level;
    {
        const XmlDocument doc = XmlDocument::Parse(Episode);
        level = doc.Root().Children()[0];
    }
    EXPECT_EQ(level.Attribute("id"), "1");
    // Walking the children after doc is gone shows that the whole subtree survives, not just this
    // element.
    EXPECT_EQ(Ids(level, "level"), (std::vector<std::string>{"2"}));
}

struct MalformedCase {
    const char* name;
    const char* text;
    const char* where;

    friend void PrintTo(const MalformedCase& c, std::ostream* os) { *os << testing::PrintToString(c.text); }
};

class XmlDocumentMalformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(XmlDocumentMalformed, ReportsWhereAndGivesAnEmptyRoot) {
    const XmlDocument doc = XmlDocument::Parse(GetParam().text);
    EXPECT_FALSE(doc.ok());
    const std::string& error = doc.error();
    // rfind from position 0 is a prefix test, leaving the rest of the message free.
    EXPECT_EQ(error.rfind(GetParam().where, 0), 0u) << error;
    EXPECT_TRUE(doc.Root().IsEmpty());
    EXPECT_TRUE(doc.Root().Children().empty());
    EXPECT_EQ(doc.Root().Attribute("id"), std::nullopt);
}

// The lambda's result becomes part of each test's name, so names must be unique and without
// spaces.
INSTANTIATE_TEST_SUITE_P(Cases, XmlDocumentMalformed,
                         testing::Values(MalformedCase{"MismatchedEndTag", "<a>\n  <b></c>\n</a>",
                                                       "line 2, column "},
                                         MalformedCase{"UnclosedAttribute", "<a x=\"1>", "line 1, column "},
                                         MalformedCase{"Empty", "", "line 1, column 1: "},
                                         MalformedCase{"CommentOnly", "<!-- nothing -->", "line 1"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ff
