/*
 * Checks how XML text becomes a stored table and how its rows are found again. Each store test
 * hands XML to XmlManager::ParseXml, looks at the TableParseResult, then reads the table back
 * through GetTable, GetRow or GetValue. The tables live in one store behind static calls, so a
 * second parse of the same kind replaces the first, and the fixture has to reset the client
 * between tests. Dump turns a whole table into one string, which lets a single comparison cover
 * row order, column order and values. The last test needs no store and calls ParseRowId directly.
 */
#include "src/config/XmlManager.h"

#include "engine/core/Log.h"
#include "tests/support/ResetClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace Devozaz {
namespace {

// "id:col=val,col=val;" per row, in the table's own order.
std::string Dump(const Table& t) {
    // The comma goes before each column except the first, so a row with nothing beside its id
    // comes out as "2:;" and an empty table as "".
    std::string s;
    for (auto [id, row] : t) {
        s += std::to_string(id) + ":";
        bool first = true;
        for (auto [name, value] : row) {
            s += (first ? "" : ",") + std::string(name) + "=" + std::string(value);
            first = false;
        }
        s += ";";
    }
    return s;
}

// The store outlives a single test, so it is reset on both sides: before, so that a test starts
// without tables of an earlier one, and after, so that none stay behind for other suites. Tests
// here rely on it when they expect a null table for a kind they never loaded.
class TableStoreTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::ResetClient(); }
    void TearDown() override { testsupport::ResetClient(); }
};

// Each case gives the XML and the Dump expected from it. The first attribute is taken as the id
// and is left out of the columns, so key='7' id='9' gives row 7 with an ordinary column id=9. No
// reset is needed between cases, as a later parse of a kind replaces the earlier table.
TEST_F(TableStoreTest, RowsFollowTheRowRules) {
    struct Case {
        const char* name;
        XmlType type;
        const char* xml;
        const char* rows;
    } cases[] = {
        {"id from the first attribute whatever its name", XmlType::itemTemplate,
         "<root><itemTemplate key='7' id='9' name='a'/></root>", "7:id=9,name=a;"},
        {"the root element and other elements add no row", XmlType::itemTemplate,
         "<itemTemplates><other id='1'/><itemTemplate id='2'/></itemTemplates>", "2:;"},
        {"nested row elements count", XmlType::itemTemplate,
         "<root><g><itemTemplate id='1' a='x'><itemTemplate id='2' a='y'/></itemTemplate></g></root>",
         "1:a=x;2:a=y;"},
        {"names are matched exactly", XmlType::NPCTemplate, "<root><npcTemplate id='1'/><NPCTemplate id='2'/></root>",
         "2:;"},
        {"sign and white space around the id", XmlType::itemTemplate,
         "<root><itemTemplate id=' +12 '/><itemTemplate id='-5'/><itemTemplate id='\t3\n'/></root>", "12:;-5:;3:;"},
        {"extreme ids", XmlType::itemTemplate,
         "<root><itemTemplate id='-2147483648'/><itemTemplate id='2147483647'/></root>", "-2147483648:;2147483647:;"},
        {"escapes are resolved", XmlType::itemTemplate, "<root><itemTemplate id='1' v='a&amp;b&quot;&lt;'/></root>",
         "1:v=a&b\"<;"},
        {"document order, not id order", XmlType::itemTemplate,
         "<root><itemTemplate id='30' a='3'/><itemTemplate id='10' b='1'/><itemTemplate id='20' a='2'/></root>",
         "30:a=3;10:b=1;20:a=2;"},
        {"language rows under the language name", XmlType::language,
         "<root><language id='-1' name='hi'/><language_zh-hk id='-2' name='x'/></root>", "-1:name=hi;"},
        {"a table without rows", XmlType::itemTemplate, "<root/>", ""},
    };
    for (const Case& c : cases) {
        TableParseResult r = XmlManager::ParseXml(c.type, c.xml);
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error;
        const Table* t = XmlManager::GetTable(c.type);
        // A table without rows is still a stored table: "<root/>" parses, GetTable gives a
        // non-null pointer and the row count is 0. Only a kind that was never stored gives null.
        ASSERT_NE(t, nullptr) << c.name;
        EXPECT_EQ(Dump(*t), c.rows) << c.name;
        EXPECT_EQ(r.rows, t->size()) << c.name;
    }
}

// The ids are given as 30, -10, 20, neither rising nor falling, so a lookup that trusted document
// order to be sorted would miss some of them.
TEST_F(TableStoreTest, LookupsFindRowsInAnyOrder) {
    ASSERT_TRUE(XmlManager::ParseXml(XmlType::itemTemplate,
                                     "<r><itemTemplate id='30' a='3'/><itemTemplate id='-10' b='1'/>"
                                     "<itemTemplate id='20' a='2' c=''/></r>")
                    .ok());
    EXPECT_EQ(XmlManager::GetValue(XmlType::itemTemplate, 30, "a"), "3");
    EXPECT_EQ(XmlManager::GetValue(XmlType::itemTemplate, -10, "b"), "1");
    // An empty value is a found value: c='' compares equal to "", whereas a column the row lacks
    // gives an empty optional.
    EXPECT_EQ(XmlManager::GetValue(XmlType::itemTemplate, 20, "c"), "");
    EXPECT_FALSE(XmlManager::GetValue(XmlType::itemTemplate, 25, "a", false));

    const Table& t = *XmlManager::GetTable(XmlType::itemTemplate);
    EXPECT_EQ(t.size(), 3u);
    EXPECT_TRUE(t.contains(20));
    EXPECT_EQ(t.count(21), 0u);
    // Dereferencing an iterator gives an id and row pair, and end() is the answer for an absent
    // id, as with a standard map; at() throws instead.
    EXPECT_EQ((*t.find(-10)).first, -10);
    EXPECT_EQ(t.find(0), t.end());
    EXPECT_THROW(t.at(0), std::out_of_range);

    Row row = t.at(20);
    EXPECT_EQ(row.Id(), 20);
    // Two, for a and c: the id is reached through Id() and is not counted as a column.
    EXPECT_EQ(row.size(), 2u);
    EXPECT_TRUE(row.contains("c"));
    EXPECT_EQ(row.count("b"), 0u);
    EXPECT_EQ((*row.find("a")).second, "2");
    EXPECT_EQ(row.find("b"), row.end());
    EXPECT_THROW(row.at("b"), std::out_of_range);
    std::string_view v;
    EXPECT_TRUE(row.TryGetValue("a", v));
    EXPECT_EQ(v, "2");
    EXPECT_FALSE(row.TryGetValue("zz", v));
}

// Rows out of id order, in shapes whose ids differ in few or many bits, low bits shared or not:
// every row is found by its id, nothing between them is, iteration stays in document order, and
// an id given twice far apart is refused.
TEST_F(TableStoreTest, RowsInNoIdOrderAreFoundByEveryId) {
    // A small linear congruential generator with a fixed seed, so every run tests the same ids.
    // Unsigned arithmetic wraps modulo 2^32 as intended. The shift drops the low eight bits, which
    // repeat after short periods in such a generator, and leaves a 24-bit number.
    uint32_t x = 12345;
    auto next = [&x] {
        x = x * 1103515245u + 12345u;
        return x >> 8;
    };
    struct Shape {
        const char* name;
        std::vector<int32_t> ids;
    };
    std::vector<Shape> shapes;
    {
        // Ids that differ in each of their four bytes, on both sides of zero, at the extremes, and
        // a few hundred more: mostly close together (one table's ids share their high bytes).
        Shape s{"all over", {INT32_MIN, INT32_MAX, 0, -1, 1, 255, 256, -256, -257, 65535, 65536, -65536, 16777215,
                             16777216, -16777216, -16777217, 1 << 30, -(1 << 30)}};
        // Fills the 18 listed ids up to 400. Four out of five are close together: r >> 12 is 0 to
        // 4095, giving ids from -40000 down to -44095. When the size is a multiple of five, r << 8
        // instead spreads the 24 bits over the upper three bytes, so the id may have either sign
        // and its low byte is 0. Repeats may occur and are removed further down.
        while (s.ids.size() < 400) {
            const uint32_t r = next();
            s.ids.push_back(s.ids.size() % 5 ? -40000 - static_cast<int32_t>(r >> 12) : static_cast<int32_t>(r << 8));
        }
        shapes.push_back(std::move(s));
    }
    Shape nine{"within nine bits", {}};        // two passes of five bits
    Shape sixteens{"steps of sixteen", {}};    // the low bits shared
    Shape thousands{"steps of 1024", {}};      // only high bits differ
    Shape runs{"runs counting down", {}};      // as language tables come
    // 1024 to 1535: the upper bits are the same in all 512 ids and only the low nine differ.
    for (int i = 0; i < 512; ++i) {
        nine.ids.push_back(1024 + i);
    }
    for (int i = 0; i < 300; ++i) {
        // 40000 is itself a multiple of 16, so all these ids have their low four bits clear; they
        // run from -40000 down to -105520 at the furthest.
        sixteens.ids.push_back(-40000 - 16 * static_cast<int32_t>(next() % 4096));
        // The largest product is 1024 * 99999 = 102398976, well inside 32 bits, and the low ten
        // bits are always 0.
        thousands.ids.push_back(1024 * static_cast<int32_t>(next() % 100000));
        // Runs of twenty falling ids that alternate between two ranges: i = 0 to 19 gives -50000
        // to -50019, i = 20 to 39 gives -20000 to -20019, and i = 40 goes back to -50030. The step
        // of 30 is larger than the run length of 20, so runs in one range never overlap.
        runs.ids.push_back((i / 20 % 2 ? -20000 : -50000) - 30 * (i / 40) - i % 20);
    }
    shapes.push_back(std::move(nine));
    shapes.push_back(std::move(sixteens));
    shapes.push_back(std::move(thousands));
    shapes.push_back(std::move(runs));

    for (Shape& shape : shapes) {
        std::vector<int32_t> order;
        // Keeps the first of each repeated id. The random shapes can draw the same number twice,
        // and the parser refuses a table in which an id appears twice.
        for (int32_t id : shape.ids) {
            if (std::find(order.begin(), order.end(), id) == order.end()) {
                order.push_back(id);
            }
        }
        // The runs are tested in the very order they were built; the other shapes are shuffled,
        // with a fixed seed so that a failure can be repeated.
        if (std::string_view(shape.name) != "runs counting down") {
            std::shuffle(order.begin(), order.end(), std::mt19937(7));
        }
        std::string xml = "<r>";
        for (int32_t id : order) {
            // The value spells out the row's own id, so a lookup that lands on the wrong row shows
            // up as a wrong name.
            xml += "<language id='" + std::to_string(id) + "' name='v" + std::to_string(id) + "'/>";
        }
        ASSERT_TRUE(XmlManager::ParseXml(XmlType::language, xml + "</r>").ok()) << shape.name;
        const Table& t = *XmlManager::GetTable(XmlType::language);
        ASSERT_EQ(t.size(), order.size()) << shape.name;
        // The first row is the first in the document, not the one with the smallest id, even
        // though lookups by id work in any order.
        EXPECT_EQ((*t.begin()).first, order.front()) << shape.name;
        for (int32_t id : order) {
            EXPECT_EQ(XmlManager::GetValue(XmlType::language, id, "name"), "v" + std::to_string(id))
                << shape.name << " " << id;
            // Taken in 64 bits because the ids include INT32_MIN and INT32_MAX, where id - 1 or id
            // + 1 would overflow an int32_t. Neighbours outside the range are skipped.
            for (int64_t near : {int64_t{id} - 1, int64_t{id} + 1}) {
                if (near >= INT32_MIN && near <= INT32_MAX) {
                    // A neighbour may well be a row itself, as in the shape of consecutive ids, so
                    // the expected answer is worked out from the list.
                    const bool listed = std::find(order.begin(), order.end(), static_cast<int32_t>(near)) != order.end();
                    EXPECT_EQ(t.contains(static_cast<int32_t>(near)), listed) << shape.name << " " << near;
                }
            }
        }

        // Repeats an id from a third of the way in at the very end of the document. With 512 rows
        // it is index 170, leaving 341 rows between the two, so comparing only adjacent rows would
        // not find it.
        const int32_t twice = order[order.size() / 3];
        eng::LogCapture capture;
        TableParseResult r = XmlManager::ParseXml(
            XmlType::language, xml + "<language id='" + std::to_string(twice) + "' name='again'/></r>");
        EXPECT_FALSE(r.ok()) << shape.name;
        EXPECT_NE(r.error.find("row id " + std::to_string(twice) + " given twice"), std::string::npos)
            << shape.name << ": " << r.error;
    }
}

// A missing row logs an Error from GetRow, but a Warning from GetValue, which covers a missing
// column, row or kind with the same line. Where line is null nothing may be logged, and the level
// given in that case is not looked at.
TEST_F(TableStoreTest, MissingKindRowOrColumnLogsOnlyWhenAsked) {
    ASSERT_TRUE(XmlManager::ParseXml(XmlType::heroBaseTemplate, "<r><heroBaseTemplate id='1' name='x'/></r>").ok());
    struct Case {
        const char* name;
        XmlType type;
        int32_t id;
        const char* column; // null: GetRow
        bool found;
        const char* line;
        eng::LogLevel level;
    } cases[] = {
        {"row found", XmlType::heroBaseTemplate, 1, nullptr, true, nullptr, eng::LogLevel::Error},
        {"value found", XmlType::heroBaseTemplate, 1, "name", true, nullptr, eng::LogLevel::Error},
        {"missing row", XmlType::heroBaseTemplate, 7, nullptr, false, "类型:heroBaseTemplate,key:7 is null",
         eng::LogLevel::Error},
        {"row of a kind never loaded", XmlType::skillTemplate, -3, nullptr, false,
         "类型:skillTemplate,key:-3 is null", eng::LogLevel::Error},
        {"missing column", XmlType::heroBaseTemplate, 1, "nope", false, "no find Value:heroBaseTemplate,1,nope",
         eng::LogLevel::Warning},
        {"value of a missing row", XmlType::heroBaseTemplate, 2, "name", false,
         "no find Value:heroBaseTemplate,2,name", eng::LogLevel::Warning},
        {"value of a kind never loaded", XmlType::BattleShow, 1, "x", false, "no find Value:BattleShow,1,x",
         eng::LogLevel::Warning},
    };
    for (const Case& c : cases) {
        for (bool log : {true, false}) {
            // Made anew for each lookup, so that the count of lines below belongs to that one
            // call.
            eng::LogCapture capture;
            bool found = c.column ? XmlManager::GetValue(c.type, c.id, c.column, log).has_value()
                                  : XmlManager::GetRow(c.type, c.id, log).has_value();
            EXPECT_EQ(found, c.found) << c.name;
            if (c.line && log) {
                // Exactly one line: a value asked of a missing row must not also produce the
                // missing-row error. It is an ASSERT because the checks after it index the first
                // line.
                ASSERT_EQ(capture.Lines().size(), 1u) << c.name;
                EXPECT_EQ(capture.Lines()[0].text, c.line) << c.name;
                EXPECT_EQ(capture.Lines()[0].level, c.level) << c.name;
            } else {
                EXPECT_TRUE(capture.Lines().empty()) << c.name << " log " << log;
            }
        }
    }
    // GetTable takes no log flag and stays silent for a kind that was never loaded; the null
    // pointer is the whole answer.
    eng::LogCapture capture;
    EXPECT_EQ(XmlManager::GetTable(XmlType::skillTemplate), nullptr);
    EXPECT_TRUE(capture.Lines().empty());
}

// Each row keeps the columns it names, however they differ from the row before: rows of one
// table mostly repeat the names of the one before, and the ones that do not must not take its.
TEST_F(TableStoreTest, RowsKeepTheirOwnColumnsWhateverTheRowBefore) {
    struct Case {
        const char* name;
        const char* rows; // the row elements, inside <root>
        const char* dump;
    } cases[] = {
        {"the same names", "<t id='1' a='1' b='2'/><t id='2' a='3' b='4'/>", "1:a=1,b=2;2:a=3,b=4;"},
        {"the last column left out", "<t id='1' a='1' b='2'/><t id='2' a='3'/>", "1:a=1,b=2;2:a=3;"},
        {"a column added at the end", "<t id='1' a='1'/><t id='2' a='3' b='4'/>", "1:a=1;2:a=3,b=4;"},
        {"a middle column changed", "<t id='1' a='1' b='2' c='3'/><t id='2' a='4' x='5' c='6'/>",
         "1:a=1,b=2,c=3;2:a=4,x=5,c=6;"},
        {"the first column changed", "<t id='1' a='1' b='2'/><t id='2' x='3' b='4'/>", "1:a=1,b=2;2:x=3,b=4;"},
        {"the same names in another order", "<t id='1' a='1' b='2'/><t id='2' b='3' a='4'/>", "1:a=1,b=2;2:b=3,a=4;"},
        {"only the id, between rows with columns", "<t id='1' a='1'/><t id='2'/><t id='3' a='2'/>", "1:a=1;2:;3:a=2;"},
        {"back to an earlier layout", "<t id='1' a='1' b='2'/><t id='2' a='3'/><t id='3' a='4' b='5'/><t id='4' a='6'/>",
         "1:a=1,b=2;2:a=3;3:a=4,b=5;4:a=6;"},
        {"the id under another name", "<t id='1' a='1'/><t key='2' a='3'/>", "1:a=1;2:a=3;"},
        // Rows of one column beside the id, as language tables have, read by a loop of their own.
        {"one column, then another name, more and fewer",
         "<t id='1' a='1'/><t id='2' a='2'/><t id='3' b='3'/><t id='4' b='4' c='5'/><t id='5' b='6'/><t id='6'/>"
         "<t id='7' b='7'/>",
         "1:a=1;2:a=2;3:b=3;4:b=4,c=5;5:b=6;6:;7:b=7;"},
        {"one column whose name starts or ends alike", "<t id='1' ab='1'/><t id='2' a='2'/><t id='3' abc='3'/>",
         "1:ab=1;2:a=2;3:abc=3;"},
        {"one column in every spacing",
         "<t id='1' ab='1'/><t id = '2'  ab = '2' /><t id='3'\tab='3'/><t id='4' ab='x&amp;y'/><t id='5' ab=''/>",
         "1:ab=1;2:ab=2;3:ab=3;4:ab=x&y;5:ab=;"},
        {"one column, ids read closely", "<t id='1' a='1'/><t id=' 2' a='2'/><t id='+3' a='3'/><t id='-4' a='4'/>",
         "1:a=1;2:a=2;3:a=3;-4:a=4;"},
    };
    for (const Case& c : cases) {
        const std::string xml = std::string("<root>") + c.rows + "</root>";
        std::string tagged = xml;
        // The cases write rows as "<t " to stay readable, but only elements named after the kind
        // count as rows, so each is renamed here. The search needs the trailing space, and
        // stepping on by 3 lands inside the inserted name, where "<t " does not occur again.
        for (size_t at = 0; (at = tagged.find("<t ", at)) != std::string::npos; at += 3) {
            tagged.replace(at, 3, "<itemTemplate ");
        }
        TableParseResult r = XmlManager::ParseXml(XmlType::itemTemplate, tagged);
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error;
        EXPECT_EQ(Dump(*XmlManager::GetTable(XmlType::itemTemplate)), c.dump) << c.name;
    }
    // A column named twice is refused also where the names before it are the last row's.
    for (const char* rows : {"<itemTemplate id='1' a='1' b='2'/><itemTemplate id='2' a='3' b='4' a='5'/>",
                             "<itemTemplate id='1' a='1' b='2'/><itemTemplate id='2' a='3' a='4'/>"}) {
        eng::LogCapture capture;
        TableParseResult r = XmlManager::ParseXml(XmlType::itemTemplate, std::string("<root>") + rows + "</root>");
        // Rows are numbered from 1 in the message. In the first text row 2 repeats a and b from
        // row 1 and only then names a again; in the second the repeated a stands where row 1 had
        // b. Both must give the same error.
        EXPECT_EQ(r.error, "row 2: column \"a\" given twice in one row") << rows;
    }
}

// Rows past what one batch of the reader and one flush of the values hold: a layout that changes
// now and then, ids that need the careful reading, and each row keeps its own values; a bad row
// far into the table is refused under its own number.
TEST_F(TableStoreTest, LargeTablesKeepEveryValueAcrossBatches) {
    std::string xml = "<root>";
    std::vector<std::string> expected;
    for (int i = 1; i <= 1500; ++i) {
        // Every 97th id gets a space on each side; the expected dump holds the plain number, since
        // white space around an id is ignored.
        const std::string id = i % 97 == 0 ? " " + std::to_string(i) + " " : std::to_string(i);
        std::string row = "<itemTemplate id='" + id + "' a='a" + std::to_string(i) + "'";
        std::string dump = std::to_string(i) + ":a=a" + std::to_string(i);
        // Every 37th row leaves out b, so the layout changes for one row and then back. Row 36 has
        // b=1, row 37 dumps as "37:a=a37,c=long text of row 37;", and row 38 has b=3. The values
        // of b repeat across rows while those of a and c are different in each.
        if (i % 37 != 0) {
            row += " b='" + std::to_string(i % 5) + "'";
            dump += ",b=" + std::to_string(i % 5);
        }
        row += " c='long text of row " + std::to_string(i) + "'/>";
        dump += ",c=long text of row " + std::to_string(i) + ";";
        xml += row;
        expected.push_back(dump);
    }
    TableParseResult r = XmlManager::ParseXml(XmlType::itemTemplate, xml + "</root>");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.rows, 1500u);
    std::string all;
    for (const std::string& d : expected) {
        all += d;
    }
    // One comparison of the whole table: a value lost, swapped or cut off anywhere in the 1500
    // rows makes the strings differ.
    EXPECT_EQ(Dump(*XmlManager::GetTable(XmlType::itemTemplate)), all);

    struct Bad {
        const char* row;
        const char* error;
    } bad[] = {
        {"<itemTemplate id='x1' a='1'/>", "row 701: row id \"x1\" is not a 32-bit integer"},
        {"<itemTemplate/>", "row 701: a row without attributes"},
        {"<itemTemplate id='9' a='1' a='2'/>", "row 701: column \"a\" given twice in one row"},
    };
    // 700 good rows come first, so the bad one is number 701. The last bad row also reuses id 9 of
    // an earlier row, yet the error expected is the one about its repeated column.
    for (const Bad& b : bad) {
        std::string text = "<root>";
        for (int i = 1; i <= 700; ++i) {
            text += "<itemTemplate id='" + std::to_string(i) + "' a='" + std::to_string(i) + "'/>";
        }
        eng::LogCapture capture;
        EXPECT_EQ(XmlManager::ParseXml(XmlType::itemTemplate, text + b.row + "</root>").error, b.error);
    }
}

// A refused text must give a reason, log that the table was not stored, and leave the stored table
// alone. The reasons are looked for as parts of the message, so "twice" serves both a repeated id
// and a repeated column.
TEST_F(TableStoreTest, TablesThatBreakTheRulesAreNotStored) {
    struct Case {
        const char* name;
        const char* xml;
        const char* reason;
    } cases[] = {
        {"not well-formed", "<r><itemTemplate id='1'></r>", "not well-formed"},
        {"unterminated", "<r><itemTemplate id='1'/>", "not well-formed"},
        {"empty text", "", "no document element"},
        {"a row without attributes", "<r><itemTemplate/></r>", "without attributes"},
        {"a word as id", "<r><itemTemplate id='abc'/></r>", "not a 32-bit integer"},
        {"an empty id", "<r><itemTemplate id=''/></r>", "not a 32-bit integer"},
        {"a decimal id", "<r><itemTemplate id='1.5'/></r>", "not a 32-bit integer"},
        {"an id past 32 bits", "<r><itemTemplate id='2147483648'/></r>", "not a 32-bit integer"},
        {"digits then letters", "<r><itemTemplate id='12x'/></r>", "not a 32-bit integer"},
        {"an id twice", "<r><itemTemplate id='1'/><itemTemplate id='2'/><itemTemplate id='1'/></r>", "twice"},
        {"a column twice", "<r><itemTemplate id='1' a='x' b='y' a='z'/></r>", "twice"},
    };
    // The table that must survive. None of the texts below leaves row 5 with a='old', so finding
    // that value after each refusal shows that nothing was replaced.
    ASSERT_TRUE(XmlManager::ParseXml(XmlType::itemTemplate, "<r><itemTemplate id='5' a='old'/></r>").ok());
    for (const Case& c : cases) {
        eng::LogCapture capture;
        TableParseResult r = XmlManager::ParseXml(XmlType::itemTemplate, c.xml);
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
        EXPECT_TRUE(capture.Contains("table itemTemplate not stored")) << c.name;
        // The table stored before stays as it was.
        EXPECT_EQ(XmlManager::GetValue(XmlType::itemTemplate, 5, "a"), "old") << c.name;
    }
}

// Equal texts are held once, whether they come from two rows of a table or from tables of two
// kinds.
TEST_F(TableStoreTest, EqualTextsAreOneObjectAcrossRowsAndTables) {
    ASSERT_TRUE(XmlManager::ParseXml(XmlType::itemTemplate, "<r><itemTemplate id='1' q='same'/><itemTemplate id='2' "
                                                            "q='same'/></r>")
                    .ok());
    ASSERT_TRUE(XmlManager::ParseXml(XmlType::gemTemplate, "<r><gemTemplate id='1' q='same'/></r>").ok());
    auto a = XmlManager::GetValue(XmlType::itemTemplate, 1, "q");
    auto b = XmlManager::GetValue(XmlType::itemTemplate, 2, "q");
    auto c = XmlManager::GetValue(XmlType::gemTemplate, 1, "q");
    // All three must be present before they are dereferenced below.
    ASSERT_TRUE(a && b && c);
    // The addresses are compared, not the texts: equal views could still point at separate copies.
    EXPECT_EQ(a->data(), b->data());
    EXPECT_EQ(a->data(), c->data());
    // The same holds for column names: the first column of both rows is q, and both names point at
    // one stored text.
    EXPECT_EQ((*(*XmlManager::GetRow(XmlType::itemTemplate, 1)).begin()).first.data(),
              (*(*XmlManager::GetRow(XmlType::gemTemplate, 1)).begin()).first.data());
}

TEST_F(TableStoreTest, ReplacingAndDroppingTables) {
    // The same store that ParseXml fills, taken by reference so that its count and size can be
    // read as tables come and go.
    TableStore& store = XmlManager::xmlData();
    ASSERT_TRUE(XmlManager::ParseXml(XmlType::language, "<r><language id='-1' name='keep'/></r>").ok());
    ASSERT_TRUE(XmlManager::ParseXml(XmlType::itemTemplate, "<r><itemTemplate id='1' a='first'/></r>").ok());
    ASSERT_TRUE(XmlManager::ParseXml(XmlType::itemTemplate, "<r><itemTemplate id='2' a='second'/></r>").ok());
    // A second parse replaces the table as a whole and does not merge rows: row 1 of the first
    // text is gone and only row 2 is left.
    EXPECT_FALSE(XmlManager::GetRow(XmlType::itemTemplate, 1, false));
    EXPECT_EQ(XmlManager::GetValue(XmlType::itemTemplate, 2, "a"), "second");
    ASSERT_TRUE(XmlManager::ParseXml(XmlType::gemTemplate, "<r><gemTemplate id='1'/></r>").ok());
    // Three kinds, although four texts were parsed, as itemTemplate was given twice. The
    // gemTemplate table counts too, even though its one row has no columns.
    EXPECT_EQ(store.Count(), 3);

    size_t before = store.HeapBytes();
    store.DropAllExcept(XmlType::language);
    EXPECT_EQ(store.Count(), 1);
    // Dropping must release memory, not merely hide the tables, so the size has to shrink
    // strictly.
    EXPECT_LT(store.HeapBytes(), before);
    EXPECT_EQ(XmlManager::GetValue(XmlType::language, -1, "name"), "keep");
    EXPECT_EQ(XmlManager::GetTable(XmlType::itemTemplate), nullptr);
}

// The cases gather around the edges of the range and of the digits. 2147483647 and -2147483648
// pass and one step further fails. Nine digits always fit in 32 bits while ten may not, hence
// 999999999 beside 1000000000. '/' and ':' are the characters just before '0' and just after '9',
// which a digit check that is off by one would let through.
TEST(RowId, ParsesDecimal32BitIntegers) {
    struct Case {
        const char* text;
        bool ok;
        int32_t id;
    } cases[] = {{"0", true, 0},          {"-0", true, 0},      {"+7", true, 7},       {" 42 ", true, 42},
                 {"-2147483648", true, INT32_MIN}, {"2147483647", true, INT32_MAX}, {"2147483648", false, 0},
                 {"-2147483649", false, 0}, {"99999999999999999999", false, 0}, {"", false, 0}, {" ", false, 0},
                 {"+", false, 0},        {"1 2", false, 0},    {"0x10", false, 0},    {"--1", false, 0},
                 {"-", false, 0},        {"12a", false, 0},    {"-40000", true, -40000}, {"999999999", true, 999999999},
                 {"-999999999", true, -999999999}, {"1000000000", true, 1000000000}, {"-1x", false, 0},
                 {"/1", false, 0},       {"1:", false, 0},     {"-12345678/", false, 0}};
    for (const Case& c : cases) {
        int32_t id = 0;
        EXPECT_EQ(ParseRowId(c.text, id), c.ok) << "'" << c.text << "'";
        // The id is compared only after a success; what a refused text leaves in it is not part of
        // the check.
        if (c.ok) {
            EXPECT_EQ(id, c.id) << c.text;
        }
    }
}

} // namespace
} // namespace Devozaz
