// The developer tool's table verbs, run as the built program.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// code stays -1 when the shell did not exit normally, which no real exit status can equal, since
// those run from 0 to 255.
struct ToolRun {
    int code = -1;
    std::string out;
    std::string err;
};

// Each test works in a temporary folder of its own and drives the tool only through its command
// line, exit status and two output streams.
class TablesToolTest : public ::testing::Test {
protected:
    static constexpr int kRunBoundSeconds = 120;
    // timeout's statuses for a program it ended, and for one it then had to kill
    static constexpr int kTimedOut = 124;
    // 137 is 128 + 9, the shell's way of reporting an end by SIGKILL.
    static constexpr int kKilled = 137;
    void SetUp() override {
        tool = fs::path(DEVOZAZ_BINARY_DIR) / "apps" / "devozaz-tools";
        ASSERT_TRUE(fs::exists(tool)) << "build the devozaz-tools target first: " << tool;
        // The process number and the test name keep tests that run side by side in separate
        // processes out of each other's folders.
        dir = fs::temp_directory_path() / ("devozaz_tables_tool_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process numbers are reused, so a folder left by a run that never reached TearDown could
        // carry the same name.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the tool through the shell and waits for it. args goes into the command as it stands,
    // so callers put single quotes around paths, and the shell splits the rest into words. Both
    // output files are overwritten by the next call, which is why their text is copied into the
    // result.
    ToolRun Tool(const std::string& args) {
        fs::path out = dir / "stdout.txt";
        fs::path err = dir / "stderr.txt";
        // The tool reads no configuration here: the package folder is an empty one. A run is
        // bounded, generously for a loaded machine: a tool that hangs on a bad archive fails the
        // test instead of holding it, and is never taken for a refusal.
        std::string cmd = "DEVOZAZ_PACKAGE_DIR='" + dir.string() + "' DEVOZAZ_DATA_DIR='" + (dir / "data").string() +
                          "' timeout -k 5 " + std::to_string(kRunBoundSeconds) + " '" + tool.string() + "' " + args +
                          " >'" + out.string() + "' 2>'" + err.string() + "'";
        int status = std::system(cmd.c_str());
        ToolRun r;
        // std::system gives a wait status, not an exit code. The exit status is only meaningful
        // once WIFEXITED holds.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (r.code == kTimedOut || r.code == kKilled) {
            // ADD_FAILURE does not return, so the output written up to then is still read and
            // handed back for the caller's messages.
            ADD_FAILURE() << "devozaz-tools " << args << " did not end within " << kRunBoundSeconds << " s";
        }
        r.out = Read(out);
        r.err = Read(err);
        return r;
    }
    // Binary mode matters because archives are read through here too. A file that cannot be opened
    // gives an empty string.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A newline at the end adds no empty last entry: "a\nb\n" gives two lines, so the size is the
    // number of rows printed.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) {
            lines.push_back(l);
        }
        return lines;
    }
    // The tab belongs to the match, so asking for "language" does not find the row of
    // "language_zh-hk". A missing name gives an empty string, which fails the caller's comparison.
    static std::string Line(const std::vector<std::string>& lines, const std::string& name) {
        for (const auto& l : lines) {
            if (l.rfind(name + "\t", 0) == 0) {
                return l;
            }
        }
        return "";
    }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the tool starts. An existing file is replaced.
    void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

    fs::path tool;
    fs::path dir;
};

TEST_F(TablesToolTest, PacksTheSampleTablesIntoACompleteArchive) {
    fs::path archive = dir / "xml.zip";
    ToolRun pack = Tool("tables pack '" + std::string(DEVOZAZ_SOURCE_DIR) + "/assets/tables' '" + archive.string() + "'");
    ASSERT_EQ(pack.code, 0) << pack.err;
    ToolRun list = Tool("tables list '" + archive.string() + "'");
    ASSERT_EQ(list.code, 0) << list.err;
    auto lines = Lines(list.out);
    // One row more than the 90 tables counted below: language_en-ww is listed but skipped.
    EXPECT_EQ(lines.size(), 91u);
    // The row count is the sample table's own.
    std::ifstream constants(std::string(DEVOZAZ_SOURCE_DIR) + "/assets/tables/constantTemplate.xml");
    std::string text((std::istreambuf_iterator<char>(constants)), std::istreambuf_iterator<char>());
    size_t rows = 0;
    // The space after the name keeps closing tags and longer element names out of the count.
    for (size_t at = text.find("<constantTemplate "); at != std::string::npos; at = text.find("<constantTemplate ", at + 1))
        ++rows;
    EXPECT_EQ(Line(lines, "constantTemplate"), "constantTemplate\tstore\t" + std::to_string(rows) + "\tconstantTemplate");
    // 14 characters of name, a tab, "store" and a tab make 21, so the row count and what follows
    // are left open.
    EXPECT_EQ(Line(lines, "language_zh-hk").substr(0, 21), "language_zh-hk\tstore\t");
    EXPECT_EQ(Line(lines, "language_en-ww"), "language_en-ww\tskip\t-\tanother language");
    EXPECT_NE(list.err.find("90 of 90 tables stored for language table \"language_zh-hk\": complete"),
              std::string::npos)
        << list.err;

    ToolRun english = Tool("tables list '" + archive.string() + "' --language 2");
    EXPECT_EQ(english.code, 0);
    EXPECT_EQ(Line(Lines(english.out), "language_zh-hk"), "language_zh-hk\tskip\t-\tanother language");
    EXPECT_NE(english.err.find(": complete"), std::string::npos);

    // With this choice both language_zh-hk and language_en-ww are left out, so 91 rows give 89
    // stored tables. An incomplete set is reported on stderr, while the exit status stays 0.
    ToolRun plain = Tool("tables list '" + archive.string() + "' --language 0");
    EXPECT_EQ(plain.code, 0);
    EXPECT_NE(plain.err.find("89 of 90 tables stored for language table \"language\": incomplete"), std::string::npos)
        << plain.err;
}

TEST_F(TablesToolTest, ListsWhatTheClientWouldStoreSkipOrReject) {
    fs::path tables = dir / "tables";
    fs::create_directories(tables);
    Write(tables / "itemTemplate.xml", "<r><itemTemplate id='1'/><itemTemplate id='2'/></r>");
    Write(tables / "gemTemplate.xml", "<r><gemTemplate id='one'/></r>");
    Write(tables / "oldTemplate.xml", "<r/>");
    Write(tables / "notes.txt", "not a table");
    ToolRun pack = Tool("tables pack '" + tables.string() + "' '" + (dir / "a.zip").string() + "'");
    ASSERT_EQ(pack.code, 0) << pack.err;
    ToolRun list = Tool("tables list '" + (dir / "a.zip").string() + "'");
    EXPECT_EQ(list.code, 0);
    auto lines = Lines(list.out);
    // Four files were written but three rows come back: notes.txt has no row. The rows are checked
    // by position, in name order and not in the order the files were written.
    ASSERT_EQ(lines.size(), 3u);
    // 11 characters of name, a tab, "reject", a tab, "-" and a tab make 21. The reason that
    // follows is not pinned down.
    EXPECT_EQ(lines[0].substr(0, 21), "gemTemplate\treject\t-\t");
    EXPECT_EQ(lines[1], "itemTemplate\tstore\t2\titemTemplate");
    EXPECT_EQ(lines[2], "oldTemplate\tskip\t-\tno table of that name");
    // Skipped and rejected tables do not count as stored, which leaves itemTemplate.
    EXPECT_NE(list.err.find("1 of 90"), std::string::npos);
}

TEST_F(TablesToolTest, MalformedArchivesFailWithAClearMessage) {
    fs::path tables = dir / "tables";
    fs::create_directories(tables);
    Write(tables / "itemTemplate.xml", "<r><itemTemplate id='1'/></r>");
    fs::path good = dir / "good.zip";
    ASSERT_EQ(Tool("tables pack '" + tables.string() + "' '" + good.string() + "'").code, 0);
    // The cut case is made from a real archive, so it starts correctly and fails only at its
    // missing last five bytes.
    std::string bytes = Read(good);
    struct Case {
        const char* name;
        std::string file;
        const char* message;
    } cases[] = {
        {"not zlib", "PK\x03\x04 something", "compressed stream"},
        {"cut short", bytes.substr(0, bytes.size() - 5), "compressed stream"},
        {"empty file", "", "compressed stream"},
    };
    for (const Case& c : cases) {
        Write(dir / "bad.zip", c.file);
        ToolRun r = Tool("tables list '" + (dir / "bad.zip").string() + "'");
        EXPECT_NE(r.code, 0) << c.name;
        EXPECT_NE(r.err.find("malformed archive"), std::string::npos) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    }
    // A file that is not there is told apart from one with bad contents by its message.
    ToolRun missing = Tool("tables list '" + (dir / "none.zip").string() + "'");
    EXPECT_NE(missing.code, 0);
    EXPECT_NE(missing.err.find("cannot open"), std::string::npos);
}

TEST_F(TablesToolTest, WrongCommandLinesAreUsageErrors) {
    for (const char* args : {"", "tables", "tables pack onlyone", "tables list a.zip --language x", "nosuchverb"}) {
        ToolRun r = Tool(args);
        // Usage errors have the exact status 2, while the archive failures above need only be
        // nonzero.
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_FALSE(r.err.empty()) << args;
    }
}

} // namespace
