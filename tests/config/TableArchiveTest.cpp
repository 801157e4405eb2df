/*
 * Builds table archives in memory and checks how they are read, from single length prefixes up to
 * a whole table load. An archive is a zlib stream of length-prefixed names and texts that ends in
 * a marker. The first tests drive the reader and the name rules by themselves. The later ones run
 * load passes, where repeated steps take entries, classify their names, parse the tables and store
 * them in the static XmlManager. Because that store outlives a pass, the fixture resets the client
 * around each test, and tests that load several times clear it in between.
 */
#include "src/config/TableArchive.h"
#include "src/config/TableLoadPass.h"
#include "src/config/XmlManager.h"

#include "engine/core/Log.h"
#include "tests/config/TableFixtures.h"
#include "tests/support/ResetClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Devozaz {
namespace {

using test::AllKinds;
using test::Entries;
using test::LargeTable;
using test::OneRowTable;
using test::Raw;
using test::With;
using test::Without;
using test::Zip;

// Each prefix byte carries seven bits of the length, lowest group first, and its top bit says that
// another byte follows. 300 is 2 * 128 + 44, so it becomes 0x2C with the top bit set, 0xAC, and
// then 0x02. 127 still fits in one byte, 128 is the first to need two and 16384 the first to need
// three.
TEST(TableArchive, LengthPrefixIsSevenBitGroupsLowFirst) {
    struct Case {
        size_t length;
        std::vector<uint8_t> prefix;
    } cases[] = {{0, {0x00}}, {11, {0x0B}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {300, {0xAC, 0x02}},
                 {16384, {0x80, 0x80, 0x01}}};
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        TableArchive::AppendString(out, std::string(c.length, 'x'));
        ASSERT_EQ(out.size(), c.prefix.size() + c.length);
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + c.prefix.size()), c.prefix) << c.length;
    }
}

// The end marker is an entry name of length zero, so the third entry stops the reading and its
// text stays unread. The 300-byte text makes the reader take a two-byte length.
TEST(TableArchive, ReadsEntriesInOrderUpToTheEndMarker) {
    std::vector<uint8_t> raw = Raw({{"b", "<r/>"}, {"a", std::string(300, 'y')}, {"", "never read"}});
    TableArchive archive;
    ASSERT_TRUE(archive.Open(Zip(raw)));
    TableArchive::Entry e;
    ASSERT_EQ(archive.Next(e), TableArchive::ReadStatus::Entry);
    EXPECT_EQ(e.name, "b");
    EXPECT_EQ(std::string_view(e.text.data(), e.text.size()), "<r/>");
    ASSERT_EQ(archive.Next(e), TableArchive::ReadStatus::Entry);
    EXPECT_EQ(e.name, "a");
    EXPECT_EQ(e.text.size(), 300u);
    EXPECT_EQ(archive.Next(e), TableArchive::ReadStatus::End);
    // The end is sticky: asking again neither moves on to the bytes behind the marker nor turns
    // into an error.
    EXPECT_EQ(archive.Next(e), TableArchive::ReadStatus::End);
}

TEST(TableArchive, MalformedArchivesEndInAnError) {
    // The cuts below count in these bytes: one for the name's length, 12 for "itemTemplate", one
    // for the text's length, four for the text, then the end marker. Cutting to 5 leaves four
    // letters of the name, and cutting to 13 stops right before the text's length.
    std::vector<uint8_t> good = Raw({{"itemTemplate", "<r/>"}});
    auto cut = [](std::vector<uint8_t> v, size_t n) {
        v.resize(n);
        return v;
    };
    // A zlib stream ends in a four-byte checksum, so the case that drops six bytes loses
    // compressed data as well as the checksum. The flipped byte in the middle damages a stream of
    // unchanged length.
    std::vector<uint8_t> zipped = Zip(good);
    std::vector<uint8_t> badStream = zipped;
    badStream[badStream.size() / 2] ^= 0xFF;
    struct Case {
        const char* name;
        // With `raw` empty too, as in "nothing at all", the file is a valid zlib stream of zero
        // bytes: opening works and the first read fails.
        std::vector<uint8_t> file; // empty: zip `raw`
        std::vector<uint8_t> raw;
        const char* reason;
    } cases[] = {
        {"not a zlib stream", {'P', 'K', 3, 4, 0, 0, 0}, {}, "compressed stream"},
        {"a damaged zlib stream", badStream, {}, "compressed stream"},
        {"a zlib stream cut short", cut(zipped, zipped.size() - 6), {}, "compressed stream"},
        {"nothing at all", {}, {}, "where an entry name was expected (no end marker)"},
        {"no end marker", {}, Raw({{"itemTemplate", "<r/>"}}, false), "no end marker"},
        {"ends inside a name", {}, cut(good, 5), "runs past the end"},
        {"ends after a name", {}, Raw({{"itemTemplate", ""}}, false), "no end marker"},
        {"ends where a text's length is due", {}, cut(good, 13),
         "where the text of \"itemTemplate\" was expected (no end marker)"},
        {"text longer than the rest", {}, cut(good, good.size() - 3), "the text of \"itemTemplate\" of 4 bytes"},
        {"prefix longer than five bytes", {}, {0x81, 0x80, 0x80, 0x80, 0x80, 0x00, 'a'}, "longer than five bytes"},
        {"prefix cut at the end", {}, {0x02, 'a', 'b', 0x80}, "runs past the end"},
        {"a five-byte length past the end", {}, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'a'}, "runs past the end"},
    };
    // The prefix cases turn on the fifth byte. 0x80 there still announces a sixth byte, which is
    // refused as too long, while 0xFF four times and then 0x0F is a well-formed 4294967295 that
    // fails only because the data is shorter.
    for (const Case& c : cases) {
        TableArchive archive;
        std::vector<uint8_t> file = c.file.empty() ? Zip(c.raw) : c.file;
        TableArchive::Entry e;
        // Starts as an error so that an archive that fails to open, and so skips the loop, goes
        // through the same checks as one that fails while reading.
        TableArchive::ReadStatus status = TableArchive::ReadStatus::Error;
        if (archive.Open(file)) {
            int guard = 0;
            // The guard stops after ten entries, so a reader that kept returning entries would
            // fail the check below instead of hanging the test.
            while ((status = archive.Next(e)) == TableArchive::ReadStatus::Entry && ++guard < 10) {
            }
        }
        EXPECT_EQ(status, TableArchive::ReadStatus::Error) << c.name;
        EXPECT_NE(archive.Error().find(c.reason), std::string::npos) << c.name << ": " << archive.Error();
        // An error is sticky as well, whether it came from opening or from reading.
        EXPECT_EQ(archive.Next(e), TableArchive::ReadStatus::Error) << c.name;
    }
}

// Kind names match exactly, including case and without a file suffix. A name with "language"
// anywhere in it is settled by comparison with the configured name alone: "mylanguageTemplate" is
// skipped as a language, and even plain "language" is stored only when it is the configured one.
TEST(TableArchive, EntryNamesDecideWhatIsStored) {
    struct Case {
        const char* name;
        const char* configured;
        ArchiveEntryAction action;
        XmlType type;
    } cases[] = {
        {"heroBaseTemplate", "language_zh-hk", ArchiveEntryAction::Store, XmlType::heroBaseTemplate},
        {"NPCTemplate", "language_zh-hk", ArchiveEntryAction::Store, XmlType::NPCTemplate},
        {"npcTemplate", "language_zh-hk", ArchiveEntryAction::SkipUnknown, XmlType::language},
        {"heroBaseTemplate.xml", "language_zh-hk", ArchiveEntryAction::SkipUnknown, XmlType::language},
        {"language_zh-hk", "language_zh-hk", ArchiveEntryAction::Store, XmlType::language},
        {"language_en-ww", "language_zh-hk", ArchiveEntryAction::SkipLanguage, XmlType::language},
        {"language", "language_zh-hk", ArchiveEntryAction::SkipLanguage, XmlType::language},
        {"language", "language", ArchiveEntryAction::Store, XmlType::language},
        {"mylanguageTemplate", "language", ArchiveEntryAction::SkipLanguage, XmlType::language},
    };
    for (const Case& c : cases) {
        ArchiveEntryRule r = ClassifyArchiveEntry(c.name, c.configured);
        EXPECT_EQ(r.action, c.action) << c.name;
        // The type means something only for a stored entry; in the skipped rows above it is just a
        // filler.
        if (r.action == ArchiveEntryAction::Store) {
            EXPECT_EQ(r.type, c.type) << c.name;
        }
    }
}

TEST(TableArchive, EveryKindIsFoundByItsNameAndNoOtherName) {
    for (size_t i = 0; i < kXmlTypeNames.size(); ++i) {
        const std::string name(kXmlTypeNames[i]);
        std::optional<XmlType> type = XmlTypeFromName(name);
        ASSERT_TRUE(type.has_value()) << name;
        // The name table and the enum must keep the same order, since a kind's position in one is
        // its value in the other.
        EXPECT_EQ(static_cast<size_t>(*type), i) << name;
        // Near misses of every name: one byte short, one byte more, another case.
        std::string upper = name;
        // Flipping bit 0x20 changes the case of an ASCII letter in either direction, so
        // "itemTemplate" becomes "ItemTemplate" and "NPCTemplate" becomes "nPCTemplate".
        upper[0] = static_cast<char>(upper[0] ^ 0x20);
        for (const std::string& miss : {name.substr(0, name.size() - 1), name + "s", upper}) {
            EXPECT_FALSE(XmlTypeFromName(miss).has_value()) << miss;
        }
    }
    EXPECT_FALSE(XmlTypeFromName("").has_value());
}

// A whole pass, as the client's table load makes it.
class TableLoadPassTest : public ::testing::Test {
protected:
    // The tables live in static state shared by the tests of this process, so what one test stored
    // would otherwise still be readable in the next.
    void SetUp() override { testsupport::ResetClient(); }
    void TearDown() override { testsupport::ResetClient(); }
};

// Completeness needs exactly ninety stored tables: 91 from a repeated kind fails just as 89 does.
// Skipped entries and rejected tables do not count, so an unknown entry does no harm, while a
// malformed table leaves the load one short.
TEST_F(TableLoadPassTest, ArchivesCountTheirStoredTables) {
    Entries all = AllKinds();
    Entries twice = With(all, "itemTemplate", test::OneRowTable("itemTemplate", "again"));
    struct Case {
        const char* name;
        Entries entries;
        const char* language;
        int stored;
        bool complete;
    } cases[] = {
        {"all ninety kinds", all, "language_zh-hk", 90, true},
        {"one kind missing", Without(all, "BattleShow"), "language_zh-hk", 89, false},
        {"one kind twice", twice, "language_zh-hk", 91, false},
        {"an unknown entry", With(all, "oldTemplate", "<r/>"), "language_zh-hk", 90, true},
        {"several languages, the configured one counts", AllKinds({"language_en-ww", "language_zh-hk", "language"}),
         "language_zh-hk", 90, true},
        {"a build language without its table", AllKinds({"language_en-ww", "language_zh-hk"}), "language", 89, false},
        {"a table that is not well-formed", With(Without(all, "gemTemplate"), "gemTemplate", "<r><gemTemplate id='1'>"),
         "language_zh-hk", 89, false},
        {"a row whose first attribute is no integer",
         With(Without(all, "gemTemplate"), "gemTemplate", "<r><gemTemplate id='one'/></r>"), "language_zh-hk", 89,
         false},
    };
    for (const Case& c : cases) {
        XmlManager::xmlData().Clear();
        TableLoadPass pass(c.language);
        ASSERT_TRUE(pass.Open(Zip(Raw(c.entries)))) << c.name;
        size_t steps = 0;
        while (pass.Step()) {
            ++steps;
        }
        // Without a deadline each step takes one whole entry, and skipped or rejected entries take
        // a step too.
        EXPECT_EQ(steps, c.entries.size()) << c.name;
        // A rejected table spoils only itself; the archive around it is still readable, so the
        // pass goes on to the end and is not broken.
        EXPECT_FALSE(pass.Broken()) << c.name;
        EXPECT_EQ(pass.StoredCount(), c.stored) << c.name;
        EXPECT_EQ(pass.Complete(), c.complete) << c.name;
    }
}

TEST_F(TableLoadPassTest, OnlyTheConfiguredLanguageIsStored) {
    TableLoadPass pass("language_en-ww");
    // The configured language stands between two others, so a pass that stored all of them, or
    // just the first or the last, would show the wrong name in the lookup below.
    ASSERT_TRUE(pass.Open(Zip(Raw(AllKinds({"language_zh-hk", "language_en-ww", "language_JA-JP"})))));
    while (pass.Step()) {
    }
    ASSERT_TRUE(pass.Complete());
    EXPECT_EQ(XmlManager::GetValue(XmlType::language, -40700, "name"), "language_en-ww");
}

// The four entries take the four possible outcomes in turn: stored, skipped as another language,
// skipped as unknown, and rejected by the parser. The last has a known name but a row without
// attributes, and so without an id.
TEST_F(TableLoadPassTest, StepsDescribeEachEntry) {
    Entries e = {{"itemTemplate", "<r><itemTemplate id='1'/><itemTemplate id='2'/></r>"},
                 {"language_en-ww", "<r/>"},
                 {"whatever", "<r/>"},
                 {"gemTemplate", "<r><gemTemplate/></r>"}};
    TableLoadPass pass("language_zh-hk");
    ASSERT_TRUE(pass.Open(Zip(Raw(e))));
    TableLoadStep s;
    ASSERT_TRUE(pass.Step(&s));
    EXPECT_EQ(s.name, "itemTemplate");
    EXPECT_EQ(s.rule.action, ArchiveEntryAction::Store);
    EXPECT_EQ(s.rows, 2u);
    ASSERT_TRUE(pass.Step(&s));
    EXPECT_EQ(s.rule.action, ArchiveEntryAction::SkipLanguage);
    ASSERT_TRUE(pass.Step(&s));
    EXPECT_EQ(s.rule.action, ArchiveEntryAction::SkipUnknown);
    ASSERT_TRUE(pass.Step(&s));
    EXPECT_TRUE(s.rejected);
    EXPECT_NE(s.error.find("without attributes"), std::string::npos);
    // The step that meets the end marker returns false and describes no entry; only then has the
    // pass ended.
    EXPECT_FALSE(pass.Step(&s));
    EXPECT_TRUE(pass.Ended());
    EXPECT_EQ(pass.StoredCount(), 1);
}

TEST_F(TableLoadPassTest, ABrokenArchiveIsNeverComplete) {
    // Every kind is there, but the stream stops before the end marker.
    TableLoadPass pass("language_zh-hk");
    ASSERT_TRUE(pass.Open(Zip(Raw(AllKinds(), false))));
    while (pass.Step()) {
    }
    // The tables read before the break stay stored and counted, so the count alone cannot vouch
    // for a load: completeness also needs the end marker to have been reached.
    EXPECT_EQ(pass.StoredCount(), 90);
    EXPECT_TRUE(pass.Broken());
    EXPECT_FALSE(pass.Complete());

    TableLoadPass bad("language_zh-hk");
    EXPECT_FALSE(bad.Open(std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(bad.Broken());
    EXPECT_FALSE(bad.Step());
}

TEST_F(TableLoadPassTest, AnArchiveInflatedBesideTheFramesLoadsTheSame) {
    TableLoadPass pass("language_zh-hk");
    // The call reports no result of its own. A stream that cannot be inflated shows up at the
    // first step, which returns false and leaves the pass broken, as the second pass below checks.
    pass.OpenInBackground(Zip(Raw(AllKinds())));
    while (pass.Step()) {
    }
    EXPECT_TRUE(pass.Ready());
    EXPECT_TRUE(pass.Complete());
    EXPECT_EQ(XmlManager::GetValue(XmlType::language, -40700, "name"), "language_zh-hk");

    TableLoadPass bad("language_zh-hk");
    bad.OpenInBackground({1, 2, 3});
    EXPECT_FALSE(bad.Step());
    EXPECT_TRUE(bad.Broken());
    EXPECT_FALSE(bad.Complete());

    // Dropped before its first step: the inflate still has its bytes until it ends.
    auto dropped = std::make_unique<TableLoadPass>("language_zh-hk");
    dropped->OpenInBackground(Zip(Raw(AllKinds())));
    dropped.reset();
}

// Every row of a kind's table as text, in document order.
std::string Dump(XmlType type) {
    const Table* table = XmlManager::GetTable(type);
    // Tells a kind without a table from a table without rows, which gives an empty text.
    if (!table) {
        return "none";
    }
    std::string out;
    for (const auto& [id, row] : *table) {
        out += std::to_string(id);
        for (const auto& [column, value] : row) {
            out += " " + std::string(column) + "=" + std::string(value);
        }
        out += "\n";
    }
    return out;
}

// Steps whose deadline has passed add a share of rows each, so a large table comes over several
// steps, its parse beside them when it is large enough; the tables stored, the steps' accounts and
// the errors are those of a pass that takes whole entries.
TEST_F(TableLoadPassTest, LargeTablesSpreadOverStepsStoreTheSame) {
    const int large = 12000; // parsed beside the steps
    const int medium = 6000; // parsed in its step, its rows over several
    // These checks tie the row counts to the size limit for background parsing. If the limit or
    // the fixture's row format changes, the test fails here instead of quietly running both tables
    // down the same path.
    ASSERT_GE(LargeTable("itemTemplate", large).size(), TableLoadPass::kBackgroundParseBytes);
    ASSERT_LT(LargeTable("gemTemplate", medium, 0, false).size(), TableLoadPass::kBackgroundParseBytes);
    struct Case {
        const char* name;
        Entries entries;
    } cases[] = {
        {"a large and a medium table",
         With(With(Without(Without(AllKinds(), "itemTemplate"), "gemTemplate"), "itemTemplate",
                   LargeTable("itemTemplate", large)),
              "gemTemplate", LargeTable("gemTemplate", medium, 0, false))},
        {"a large table with a bad row in its last share",
         With(Without(AllKinds(), "itemTemplate"), "itemTemplate", LargeTable("itemTemplate", large, large - 10))},
        {"a medium table with a bad row in a later share",
         With(Without(AllKinds(), "gemTemplate"), "gemTemplate", LargeTable("gemTemplate", medium, medium - 1, false))},
    };
    // Rows go in by shares of 256, so the bad row 11990 of 12000 falls in the last share, which
    // starts after 46 * 256 = 11776 rows. By then the earlier shares have been added, and the
    // outcome must still equal that of a whole load.
    for (const Case& c : cases) {
        struct Load {
            std::vector<std::string> steps;
            std::string items, gems;
            int stored = 0;
            bool complete = false;
            size_t calls = 0;
        };
        auto load = [&](bool whole) {
            // Without this the second load's dumps could show tables left by the first.
            XmlManager::xmlData().Clear();
            Load l;
            TableLoadPass pass("language_zh-hk");
            EXPECT_TRUE(pass.Open(Zip(Raw(c.entries))));
            TableLoadStep step;
            // A default time point is the clock's epoch, a deadline long past, so each such step
            // does the least it may.
            while (whole ? pass.Step(&step) : pass.Step(&step, TableLoadPass::Clock::time_point{})) {
                ++l.calls;
                // An unfinished step reports a table still under way; recording those too would
                // make the two lists differ by design.
                if (step.finished) {
                    l.steps.push_back(step.name + " " + std::to_string(step.rows) + " " + step.error);
                }
            }
            l.items = Dump(XmlType::itemTemplate);
            l.gems = Dump(XmlType::gemTemplate);
            l.stored = pass.StoredCount();
            l.complete = pass.Complete();
            return l;
        };
        Load whole = load(true);
        Load shared = load(false);
        EXPECT_EQ(shared.steps, whole.steps) << c.name;
        EXPECT_EQ(shared.items, whole.items) << c.name;
        EXPECT_EQ(shared.gems, whole.gems) << c.name;
        EXPECT_EQ(shared.stored, whole.stored) << c.name;
        EXPECT_EQ(shared.complete, whole.complete) << c.name;
        // Shows that the rows really were spread out; if the deadline had no effect, the
        // comparisons above would hold without testing anything.
        EXPECT_GT(shared.calls, whole.calls) << c.name;
    }

    // Dropped while a large table is parsed beside it, in its turn or ahead of it: the parse
    // ends before the text goes.
    const Entries inTurn = {{"itemTemplate", LargeTable("itemTemplate", large)}};
    const Entries ahead = {{"gemTemplate", OneRowTable("gemTemplate", "1")}, inTurn.front()};
    for (const Entries* entries : {&inTurn, &ahead}) {
        auto dropped = std::make_unique<TableLoadPass>("language_zh-hk");
        ASSERT_TRUE(dropped->Open(Zip(Raw(*entries))));
        TableLoadStep step;
        ASSERT_TRUE(dropped->Step(&step, TableLoadPass::Clock::time_point{}));
        // When the large table comes first, its parse has only begun and the step returns
        // unfinished. With the one-row table in front, the step finishes that one, and the drop
        // meets the large table ahead of its turn.
        EXPECT_EQ(step.finished, entries == &ahead);
        dropped.reset();
    }
}

// A step adds rows until its deadline: with the frame's time to spare a large table is stored by
// the step that finds its parse done, however many rows it has; with none left, each step adds
// one share more, so that a frame already spent does not stop the load.
TEST_F(TableLoadPassTest, AStepAddsRowsUntilItsDeadline) {
    using Clock = TableLoadPass::Clock;
    const Entries entries = {{"gemTemplate", LargeTable("gemTemplate", 3000, 0, false)}, // parsed in its step
                             {"suitTemplate", OneRowTable("suitTemplate", "1")},
                             {"itemTemplate", LargeTable("itemTemplate", 12000)}}; // parsed beside the steps
    ASSERT_GE(entries.back().second.size(), TableLoadPass::kBackgroundParseBytes);
    for (bool spare : {true, false}) {
        SCOPED_TRACE(spare ? "time to spare" : "no time left");
        XmlManager::xmlData().Clear();
        TableLoadPass pass("language_zh-hk");
        ASSERT_TRUE(pass.Open(Zip(Raw(entries))));
        // Rows added so far, by the unfinished steps that added any.
        std::map<std::string, std::vector<size_t>> partial;
        std::vector<std::string> stored;
        TableLoadStep step;
        // The deadline is taken anew for each call, so every step has a full minute and not what
        // is left of one minute for the whole load.
        while (pass.Step(&step, spare ? Clock::now() + std::chrono::minutes(1) : Clock::time_point{})) {
            // Steps that only find the background parse still running report zero rows. Their
            // number depends on timing, so they are left out.
            if (!step.finished && step.rows > 0) {
                partial[step.name].push_back(step.rows);
            } else if (step.finished) {
                stored.push_back(step.name + " " + std::to_string(step.rows));
            }
        }
        EXPECT_EQ(stored, (std::vector<std::string>{"gemTemplate 3000", "suitTemplate 1", "itemTemplate 12000"}));
        EXPECT_EQ(pass.StoredCount(), 3);
        if (spare) {
            EXPECT_TRUE(partial.empty());
            continue;
        }
        for (const auto& [name, rows] : {std::pair<std::string, size_t>{"gemTemplate", 3000}, {"itemTemplate", 12000}}) {
            std::vector<size_t> shares;
            // Row counts are running totals. For 3000 rows the unfinished steps report 256, 512
            // and so on up to 2816, and the finishing step adds the last 184; for 12000 they stop
            // at 11776, leaving 224. The strict comparison keeps the full count out, as it belongs
            // to the finishing step.
            for (size_t added = 256; added < rows; added += 256) {
                shares.push_back(added);
            }
            EXPECT_EQ(partial[name], shares) << name;
        }
    }
}

TEST_F(TableLoadPassTest, TablesReadTheSameAfterTheLoadAndTheStoreTakesMore) {
    // Values of every length class the store keeps apart: none, tiny, short, medium, long.
    const std::vector<std::string> values = {"",      "0",        "12",       "1.5",      "-1|2",   "res_12",
                                             "1234567", "12345678", "1|20|3|40", "x@y@z@w@v@u@t",
                                             "a value long enough to be kept as it comes"};
    std::string gems = "<root>";
    std::string items = "<root>";
    for (size_t i = 0; i < values.size(); ++i) {
        // The same value goes into two columns, so texts that the store shares are read back
        // through both. The other table holds the values in reverse order, so a mix-up between the
        // tables would show in nearly every row.
        gems += "<gemTemplate id='" + std::to_string(i + 1) + "' v='" + values[i] + "' w='" + values[i] + "'/>";
        items += "<itemTemplate id='" + std::to_string(i + 1) + "' v='" + values[values.size() - 1 - i] + "'/>";
    }
    gems += "</root>";
    items += "</root>";
    TableLoadPass pass("language_zh-hk");
    ASSERT_TRUE(pass.Open(Zip(Raw(With(Without(AllKinds(), "gemTemplate"), "gemTemplate", gems)))));
    while (pass.Step()) {
    }
    ASSERT_TRUE(pass.Complete());
    // Another table of the same version after the load: its pool takes more texts and names.
    ASSERT_TRUE(XmlManager::ParseXml(XmlType::itemTemplate, items).ok());
    for (size_t i = 0; i < values.size(); ++i) {
        const auto id = static_cast<int32_t>(i + 1);
        EXPECT_EQ(XmlManager::GetValue(XmlType::gemTemplate, id, "v"), values[i]) << values[i];
        EXPECT_EQ(XmlManager::GetValue(XmlType::gemTemplate, id, "w"), values[i]) << values[i];
        // The pass had already stored an itemTemplate of its own, so this also checks that the
        // later parse replaces it.
        EXPECT_EQ(XmlManager::GetValue(XmlType::itemTemplate, id, "v"), values[values.size() - 1 - i]);
    }
    std::optional<Row> row = XmlManager::GetRow(XmlType::gemTemplate, 3);
    ASSERT_TRUE(row);
    std::vector<std::pair<std::string, std::string>> read(row->begin(), row->end());
    // Row 3 holds the third value, "12". The columns come in document order, and the id is the
    // row's key, not one of its columns.
    EXPECT_EQ(read, (std::vector<std::pair<std::string, std::string>>{{"v", "12"}, {"w", "12"}}));
    // "value" is a column of another table, as the next check shows, but a name known elsewhere
    // must not be found in a row that lacks it.
    EXPECT_FALSE(row->Get("value"));
    EXPECT_EQ(XmlManager::GetValue(XmlType::BattleShow, 1, "value"), "BattleShow");
}

} // namespace
} // namespace Devozaz
