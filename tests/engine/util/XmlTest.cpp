#include "engine/util/Xml.h"
#include "engine/util/XmlElementReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes every callback as a compact trace: <name a=v ...> for a start, </name> for an end,
// "text" for characters.
class Recorder : public eng::XmlContentHandler {
public:
    std::string trace;
    std::string stopAt;

    void OnStartElement(std::string_view name, eng::XmlAttributes attributes) override {
        trace += "<" + std::string(name);
        for (const auto& a : attributes) {
            trace += " " + std::string(a.Name()) + "=" + std::string(a.Value());
        }
        trace += ">";
        if (name == stopAt) {
            Abort("stopped at " + stopAt);
        }
    }
    void OnEndElement(std::string_view name) override { trace += "</" + std::string(name) + ">"; }
    void OnCharacters(std::string_view text) override { trace += "\"" + std::string(text) + "\""; }
};

TEST(Xml, ReportsDocumentsInOrder) {
    struct Case {
        const char* xml;
        const char* trace;
    } cases[] = {
        {"<a/>", "<a></a>"},
        {"<a x='1' y=\"2\"><b/><c z='3'>t</c></a>", "<a x=1 y=2><b></b><c z=3>\"t\"</c></a>"},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- c --><r><i id='1'/></r>\n", "<r><i id=1></i></r>"},
        {"\xEF\xBB\xBF<r/>", "<r></r>"},
        {"<r v='a&amp;b&lt;&#x41;'/>", "<r v=a&b<A></r>"},
        {"<r><![CDATA[x<y]]></r>", "<r>\"x<y\"</r>"},
        {"<r><a><b><c/></b></a><d/></r>", "<r><a><b><c></c></b></a><d></d></r>"},
        {"<r v='line\nbreak'/>", "<r v=line break></r>"},
        {"<r>\xE4\xBD\xA0\xE5\xA5\xBD</r>", "<r>\"\xE4\xBD\xA0\xE5\xA5\xBD\"</r>"},
        // Declared entities are never expanded, so a document cannot grow itself.
        {"<!DOCTYPE r [<!ENTITY e \"xxxxxxxx\">]><r v='&e;'>&e;</r>", "<r v=&e;>\"&e;\"</r>"},
    };
    for (const Case& c : cases) {
        Recorder h;
        auto r = eng::Xml::Parse(c.xml, h);
        EXPECT_TRUE(r.ok()) << c.xml << ": " << r.error;
        EXPECT_EQ(h.trace, c.trace) << c.xml;
    }
}

// The iterator's texts take their lengths from the layout of the buffer where it allows; in every
// spacing, and after escapes or line ends that shorten a value in place, they must be the whole
// texts and nothing more.
TEST(Xml, AttributeTextsAreWholeInEverySpacing) {
    class Lengths : public eng::XmlContentHandler {
    public:
        std::string trace;
        void OnStartElement(std::string_view, eng::XmlAttributes attributes) override {
            for (auto a = attributes.begin(); a != attributes.end(); ++a) {
                trace += "[" + std::string(a.Name()) + "=" + std::string(a.Value()) + "]";
            }
        }
    };
    struct Case {
        const char* xml;
        const char* trace;
    } cases[] = {
        {"<r a=\"1\" bb=\"22\" c=\"\"/>", "[a=1][bb=22][c=]"},
        {"<r a = \"1\"  bb='22'\tc=\"3\"\n/>", "[a=1][bb=22][c=3]"},
        {"<r a=\"x&amp;y\" b=\"&lt;&#x41;\" c=\"z\"/>", "[a=x&y][b=<A][c=z]"},
        {"<r a=\"l1\r\nl2\" b=\"q\"/>", "[a=l1 l2][b=q]"},
        {"<r a=\"\" b=\"\"><i name=\"\xE4\xBD\xA0\" id=\"7\"/></r>", "[a=][b=][name=\xE4\xBD\xA0][id=7]"},
    };
    for (const Case& c : cases) {
        Lengths h;
        auto r = eng::Xml::Parse(c.xml, h);
        EXPECT_TRUE(r.ok()) << c.xml << ": " << r.error;
        EXPECT_EQ(h.trace, c.trace) << c.xml;
    }
}

// A reader of rows that share one layout asks whether an element's attributes after the first are
// named as it expects, in order and no more: every spacing, escapes that shorten a text in place,
// names that start or end alike, and one attribute too many or too few.
TEST(Xml, AttributesMatchTheNamesOfALayout) {
    class Match : public eng::XmlContentHandler {
    public:
        std::vector<std::string_view> names;
        std::string trace;
        void OnStartElement(std::string_view, eng::XmlAttributes attributes) override {
            std::string_view first;
            std::vector<std::string_view> values(names.size());
            if (!attributes.MatchNames(names, first, values.data())) {
                trace += "no;";
                return;
            }
            trace += std::string(first);
            for (std::string_view v : values) {
                trace += "," + std::string(v);
            }
            trace += ";";
        }
    };
    struct Case {
        const char* xml;
        std::vector<std::string_view> names;
        const char* trace;
    } cases[] = {
        {"<r id='7' a='1' bb='22'/>", {"a", "bb"}, "7,1,22;"},
        {"<r id = '7'  a\t=\n'1' bb=\"22\" />", {"a", "bb"}, "7,1,22;"},
        {"<r id='&#x37;&#x38;' a='x&amp;y' bb=''/>", {"a", "bb"}, "78,x&y,;"},
        {"<r id='7'/>", {}, "7;"},
        {"<r id='7' a='1'/>", {}, "no;"},
        {"<r id='7'/>", {"a"}, "no;"},
        {"<r/>", {}, "no;"},
        {"<r id='7' a='1'/>", {"a", "bb"}, "no;"},
        {"<r id='7' a='1' bb='2' c='3'/>", {"a", "bb"}, "no;"},
        {"<r id='7' ab='1'/>", {"a"}, "no;"},
        {"<r id='7' a='1'/>", {"ab"}, "no;"},
        {"<r id='7' ba='1'/>", {"a"}, "no;"},
        {"<r id='7' bb='1' a='2'/>", {"a", "bb"}, "no;"},
        {"<r id='7' column_name_longer_than_sixteen='1'/>", {"column_name_longer_than_sixteen"}, "7,1;"},
        {"<r id='7' column_name_longer_than_sixteeN='1'/>", {"column_name_longer_than_sixteen"}, "no;"},
        {"<r id='7' abcdefghi='1'/>", {"abcdefghj"}, "no;"},
    };
    for (const Case& c : cases) {
        Match h;
        h.names = c.names;
        auto r = eng::Xml::Parse(c.xml, h);
        EXPECT_TRUE(r.ok()) << c.xml << ": " << r.error;
        EXPECT_EQ(h.trace, c.trace) << c.xml;
    }
}

TEST(Xml, NotWellFormedIsAnErrorWithoutCallbacksAfterIt) {
    const char* cases[] = {
        "",
        "   ",
        "<a>",
        "<a></b>",
        "<a><b></a></b>",
        "<a x=1/>",
        "<a x='1/>",
        "<a/><b/>",
        "text<a/>",
        "<a/>text",
        "<a><!-- x </a>",
        "<",
        "</a>",
        "<a>&#x0;</a><",
    };
    for (const char* xml : cases) {
        Recorder h;
        auto r = eng::Xml::Parse(xml, h);
        EXPECT_FALSE(r.ok()) << "'" << xml << "' gave " << h.trace;
        EXPECT_TRUE(h.trace.empty()) << xml;
    }
}

TEST(Xml, HandlerCanStopTheParse) {
    Recorder h;
    h.stopAt = "b";
    auto r = eng::Xml::Parse("<a><b/><c/></a>", h);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, "stopped at b");
    EXPECT_EQ(h.trace, "<a><b>");
}

TEST(Xml, DeepNestingDoesNotExhaustTheStack) {
    const int depth = 200000;
    std::string xml;
    for (int i = 0; i < depth; ++i) {
        xml += "<e>";
    }
    for (int i = 0; i < depth; ++i) {
        xml += "</e>";
    }
    struct Counter : eng::XmlContentHandler {
        int starts = 0, ends = 0;
        void OnStartElement(std::string_view, eng::XmlAttributes) override { ++starts; }
        void OnEndElement(std::string_view) override { ++ends; }
    } h;
    ASSERT_TRUE(eng::Xml::Parse(xml, h).ok());
    EXPECT_EQ(h.starts, depth);
    EXPECT_EQ(h.ends, depth);
}

TEST(Xml, InPlaceViewsPointIntoTheBuffer) {
    std::string text = "<r name='abc'/>";
    struct Keep : eng::XmlContentHandler {
        std::string_view value;
        void OnStartElement(std::string_view, eng::XmlAttributes a) override { value = (*a.begin()).Value(); }
    } h;
    ASSERT_TRUE(eng::Xml::ParseInPlace(std::span<char>(text.data(), text.size()), h).ok());
    EXPECT_EQ(h.value, "abc");
    EXPECT_GE(h.value.data(), text.data());
    EXPECT_LT(h.value.data(), text.data() + text.size());
}

// The elements of one name, as a reader of rows asks for them: "[a=v ...]" for each, in order.
struct Rows {
    std::string trace;
    int stopAfter = -1;
    int seen = 0;
    static bool Visit(void* context, std::span<const eng::XmlAttributes> elements, std::string& reason) {
        auto& self = *static_cast<Rows*>(context);
        for (const eng::XmlAttributes& attributes : elements) {
            self.trace += "[";
            for (auto a = attributes.begin(); a != attributes.end(); ++a) {
                self.trace += (a == attributes.begin() ? "" : " ") + std::string(a.Name()) + "=" + std::string(a.Value());
            }
            self.trace += "]";
            if (++self.seen == self.stopAfter) {
                reason = "stopped after " + std::to_string(self.seen);
                return false;
            }
        }
        return true;
    }
    eng::XmlResult Parse(std::string text) {
        return eng::Xml::ParseElementsInPlace(std::span<char>(text.data(), text.size()), "row", &Rows::Visit, this);
    }
};

struct RowCase {
    const char* xml;
    const char* trace;
};
const RowCase kRowCases[] = {
    {"<r><row id=\"1\" a=\"x\"/><row id=\"2\"/></r>", "[id=1 a=x][id=2]"},
    // However the name is parted from the first attribute, and without attributes.
    {"<r><row\n  id='1'/><row\tid='2'/><row  id='3' /><row/><row></row></r>", "[id=1][id=2][id=3][][]"},
    // Names that start or end alike are other elements.
    {"<r><rows id='1'/><ro id='2'/><arow id='3'/><row_ id='4'/><Row id='5'/><row id='6'/></r>", "[id=6]"},
    // At any depth, in document order, the document element included.
    {"<row id='0'><g><row id='1'><row id='2'/></row></g><row id='3'/></row>", "[id=0][id=1][id=2][id=3]"},
    {"<?xml version=\"1.0\"?>\n<!-- c --><r>text<row id='1'>more</row><![CDATA[<row id='9'/>]]></r>", "[id=1]"},
    {"<r/>", ""},
};

TEST(Xml, ElementsOfOneNameAreFoundAtAnyDepthInOrder) {
    for (const RowCase& c : kRowCases) {
        Rows rows;
        auto r = rows.Parse(c.xml);
        EXPECT_TRUE(r.ok()) << c.xml << ": " << r.error;
        EXPECT_EQ(rows.trace, c.trace) << c.xml;
    }
}

// The faults of the document are those a content handler is told of, and none of its rows is
// visited; a visitor that stops ends the parse with its reason.
TEST(Xml, ElementsOfOneNameFailAsTheWholeParseDoes) {
    for (const char* xml : {"", "<r>", "<r><row id='1'/></x>", "<r/><r/>", "text<r/>", "<r/>text", "<row id='1'"}) {
        Rows rows;
        Recorder whole;
        auto r = rows.Parse(xml);
        auto expected = eng::Xml::Parse(xml, whole);
        EXPECT_FALSE(r.ok()) << xml;
        EXPECT_EQ(r.error, expected.error) << xml;
        EXPECT_EQ(r.offset, expected.offset) << xml;
        EXPECT_EQ(rows.trace, "") << xml;
    }
    Rows rows;
    rows.stopAfter = 2;
    auto r = rows.Parse("<r><row id='1'/><g><row id='2'/></g><row id='3'/></r>");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, "stopped after 2");
    EXPECT_EQ(rows.trace, "[id=1][id=2]");
}

// A reader handing the rows over a share at a time (as a load spread over frames asks) hands the
// same rows in the same order as one whole parse, never more in a share than asked; a visitor
// that stops in a later share ends the reading for good.
TEST(Xml, ElementsOfOneNameComeTheSameInShares) {
    for (const RowCase& c : kRowCases) {
        for (size_t limit : {1, 2, 3}) {
            std::string text = c.xml;
            eng::XmlElementReader reader;
            ASSERT_TRUE(reader.Parse(std::span<char>(text.data(), text.size())).ok()) << c.xml;
            Rows rows;
            bool done = false;
            for (int share = 0; !done && share < 20; ++share) {
                const int before = rows.seen;
                EXPECT_TRUE(reader.Visit("row", &Rows::Visit, &rows, limit, done).ok()) << c.xml;
                EXPECT_LE(static_cast<size_t>(rows.seen - before), limit) << c.xml;
            }
            EXPECT_TRUE(done) << c.xml;
            EXPECT_EQ(rows.trace, c.trace) << c.xml << " in shares of " << limit;
        }
    }
    std::string text = "<r><row id='1'/><row id='2'/><row id='3'/><row id='4'/></r>";
    eng::XmlElementReader reader;
    ASSERT_TRUE(reader.Parse(std::span<char>(text.data(), text.size())).ok());
    Rows rows;
    rows.stopAfter = 3;
    bool done = false;
    EXPECT_TRUE(reader.Visit("row", &Rows::Visit, &rows, 2, done).ok());
    EXPECT_FALSE(done);
    EXPECT_EQ(reader.Visit("row", &Rows::Visit, &rows, 2, done).error, "stopped after 3");
    EXPECT_TRUE(done);
    EXPECT_EQ(reader.Visit("row", &Rows::Visit, &rows, 2, done).error, "stopped after 3");
    EXPECT_EQ(rows.trace, "[id=1][id=2][id=3]");

    // A document that is not well-formed has no share to hand.
    std::string bad = "<r><row id='1'/>";
    eng::XmlElementReader broken;
    EXPECT_FALSE(broken.Parse(std::span<char>(bad.data(), bad.size())).ok());
    Rows none;
    EXPECT_FALSE(broken.Visit("row", &Rows::Visit, &none, 2, done).ok());
    EXPECT_TRUE(done);
    EXPECT_EQ(none.trace, "");
}

// More rows than the reader hands over at once, some nested: every one comes once and in order,
// whole or in shares that end inside a batch, and a visitor that stops partway through a later
// batch sees no row after the one it refused.
TEST(Xml, ManyElementsComeOnceInOrderAcrossBatches) {
    std::string xml = "<r>";
    std::string all;
    for (int i = 0; i < 300; ++i) {
        const std::string row = "<row id='" + std::to_string(i) + "'/>";
        xml += i % 50 == 7 ? "<g>" + row + "<other/></g>" : row;
        all += "[id=" + std::to_string(i) + "]";
    }
    xml += "</r>";
    Rows whole;
    EXPECT_TRUE(whole.Parse(xml).ok());
    EXPECT_EQ(whole.trace, all);
    for (size_t limit : {63, 64, 65, 100}) {
        std::string text = xml;
        eng::XmlElementReader reader;
        ASSERT_TRUE(reader.Parse(std::span<char>(text.data(), text.size())).ok());
        Rows rows;
        bool done = false;
        for (int share = 0; !done && share < 20; ++share) {
            const int before = rows.seen;
            EXPECT_TRUE(reader.Visit("row", &Rows::Visit, &rows, limit, done).ok());
            EXPECT_LE(static_cast<size_t>(rows.seen - before), limit);
        }
        EXPECT_EQ(rows.trace, all) << "in shares of " << limit;
    }
    Rows stopped;
    stopped.stopAfter = 100;
    EXPECT_EQ(stopped.Parse(xml).error, "stopped after 100");
    EXPECT_EQ(stopped.seen, 100);
}

} // namespace
