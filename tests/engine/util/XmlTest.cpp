#include "engine/util/Xml.h"

#include <gtest/gtest.h>

#include <string>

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

} // namespace
