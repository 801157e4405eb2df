// The command lines of the three programs as a person types them: the usage on --help and -h,
// and for every mistake one line saying what was wrong, with a non-zero exit.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What one run left behind: its exit code and the full text of both output streams.
struct ProgramRun {
    int code = -1;
    std::string out;
    std::string err;
};

// Each test gets a work folder with the things its command lines name: an empty "folder", a
// "scenario.json" holding an empty object and the package folder. The names starting with
// "missing" are not created, so the programs find nothing there.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart; within one process
        // the tests run one after another and can share the name.
        dir = fs::temp_directory_path() / ("devozaz_command_line_" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left if it ended before
        // TearDown.
        fs::remove_all(dir);
        fs::create_directories(dir / "folder");
        fs::create_directories(dir / "package");
        // The unnamed stream closes at the end of the statement, so the file is complete before a
        // program reads it.
        std::ofstream(dir / "scenario.json") << "{}";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs a program of the build in the work folder, so the names in the arguments are relative.
    ProgramRun Program(const std::string& program, const std::string& args) {
        // args reaches the shell unquoted and is split there, so "--frames many" arrives as two
        // arguments, while the paths stand in single quotes and may hold spaces.
        const fs::path binary = fs::path(DEVOZAZ_BINARY_DIR) / program;
        // An ASSERT cannot be used in a function that returns a value, so the run goes on after
        // this failure and the caller's checks fail as well.
        EXPECT_TRUE(fs::exists(binary)) << "build " << binary.filename() << " first";
        // The tool reads no configuration here: the package folder is an empty one.
        const std::string command = "cd '" + dir.string() + "' && DEVOZAZ_PACKAGE_DIR='" + (dir / "package").string() +
                                    "' DEVOZAZ_DATA_DIR='" + (dir / "data").string() + "' timeout 60 '" +
                                    binary.string() + "' " + args + " >out.txt 2>err.txt";
        // The redirections come after the cd, so both files land in the work folder. timeout ends
        // a program that hangs after 60 seconds and exits with 124, a code no test here expects.
        const int status = std::system(command.c_str());
        ProgramRun r;
        // system gives a wait status, not the exit code: on Linux an exit with 2 arrives as 512,
        // from which WEXITSTATUS takes the 2. The code is -1 when the shell did not exit normally
        // or could not be started.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // Each run's redirection empties the files first, so a test can run many programs in one
        // folder and still read only the latest output.
        r.out = Read(dir / "out.txt");
        r.err = Read(dir / "err.txt");
        return r;
    }
    // An absent or empty file gives an empty text: inserting nothing sets the string stream's fail
    // bit, but str() still works.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
};

// Paths below the build folder; they have to follow when a program's build location changes.
constexpr const char* Client = "apps/devozaz-client";
constexpr const char* Sandbox = "tools/sandbox/devozaz-sandbox";
constexpr const char* Tools = "apps/devozaz-tools";

TEST_F(CommandLineTest, EveryMistakeIsOneLineAndANonZeroExit) {
    // The expected line is given without its line end and may hold "{dir}" for the work folder.
    struct Case {
        const char* program;
        const char* args;
        int code;
        const char* line;
    };
    // The client and the sandbox answer each mistake here with 2. devozaz-tools gives 2 when the
    // words do not fit its usage, and 1 when they do but a file, folder or version they name
    // cannot be used.
    const Case cases[] = {
        {Client, "--bogus", 2, "devozaz-client: unknown option \"--bogus\" (see --help)"},
        {Client, "--frames many", 2, "devozaz-client: --frames needs a positive number, not \"many\" (see --help)"},
        {Client, "--frames", 2, "devozaz-client: --frames needs a number (see --help)"},
        {Client, "--until Nowhere", 2, "devozaz-client: --until: unknown game state \"Nowhere\" (see --help)"},
        {Client, "--script missing.txt", 2, "devozaz-client: --script: no file missing.txt (see --help)"},
        {Client, "--script folder", 2, "devozaz-client: --script: folder is a folder, not a file (see --help)"},
        {Client, "--dump-tree folder", 2, "devozaz-client: --dump-tree: folder is a folder, not a file (see --help)"},
        {Client, "--screenshot folder", 2, "devozaz-client: --screenshot: folder is a folder, not a file (see --help)"},
        {Client, "--frame-times folder", 2, "devozaz-client: --frame-times: folder is a folder, not a file (see --help)"},
        {Client, "--backend vulkan", 2, "devozaz-client: --backend needs sdl or headless (see --help)"},
        {Sandbox, "", 2, "devozaz-sandbox: --scenario FILE is needed: the servers have nothing to answer (see --help)"},
        {Sandbox, "--scenario scenario.json", 2,
         "devozaz-sandbox: --resources DIR is needed: the resource server has nothing to serve (see --help)"},
        {Sandbox, "--bogus", 2, "devozaz-sandbox: unknown option \"--bogus\" (see --help)"},
        {Sandbox, "--scenario missing.json", 2, "devozaz-sandbox: --scenario: no file missing.json (see --help)"},
        {Sandbox, "--scenario folder", 2, "devozaz-sandbox: --scenario: folder is a folder, not a file (see --help)"},
        {Sandbox, "--resources missing", 2, "devozaz-sandbox: --resources: no folder missing (see --help)"},
        {Sandbox, "--ready-file folder", 2, "devozaz-sandbox: --ready-file: folder is a folder, not a file (see --help)"},
        {Sandbox, "--game-port ten", 2,
         "devozaz-sandbox: --game-port needs a port number from 0 to 65535, not \"ten\" (see --help)"},
        {Sandbox, "--frame-log", 2, "devozaz-sandbox: --frame-log needs a value (see --help)"},
        {Tools, "", 2, "devozaz-tools: a verb is needed (see --help)"},
        {Tools, "--bogus", 2, "devozaz-tools: unknown verb \"--bogus\" (see --help)"},
        {Tools, "tables list missing.zip", 1, "tables list: cannot open missing.zip"},
        {Tools, "tables list folder", 1, "tables list: folder is a folder, not a file"},
        {Tools, "tables list scenario.json --language two", 2,
         "tables list: expected --language NUMBER after the file, not \"--language two\""},
        {Tools, "tables pack folder folder", 1, "tables pack: folder is a folder, not a file"},
        {Tools, "version build folder out --version one", 1,
         "version build: version \"one\" is not three dot-separated numbers"},
        {Tools, "version build folder out", 2, "version build: --version is required"},
        // A relative folder is found from the folder the tool runs in.
        {Tools, "versionview show missing", 1, "versionview: no folder {dir}/missing/Android/"},
        {Tools, "versionview list folder", 2,
         "versionview: unknown action \"list\" (expected show|scan|save SEARCH_PATH [--platform Android|IOS|PC] "
         "[--crc CRC_PATH] [--version a.b.c])"},
    };
    for (const Case& c : cases) {
        // Names the command line in every failure of this round; the checks below do not stop the
        // loop, so one run reports all the cases that differ.
        SCOPED_TRACE(std::string(c.program) + " " + c.args);
        const ProgramRun r = Program(c.program, c.args);
        std::string line = c.line;
        // The work folder's name is known only at run time, so the five characters of "{dir}" are
        // replaced here: with process id 1234 the line names devozaz_command_line_1234 under the
        // temp folder.
        if (const size_t at = line.find("{dir}"); at != std::string::npos) line.replace(at, 5, dir.string());
        EXPECT_EQ(r.code, c.code);
        // The whole stream is compared, so a second line, even a warning, fails the case.
        EXPECT_EQ(r.err, line + "\n");
        EXPECT_EQ(r.out, "");
    }
}

// --help and -h print every option the README names, on standard output, and exit 0.
TEST_F(CommandLineTest, HelpPrintsTheWholeUsage) {
    // The options are pieces of the usage text with their value names, so renaming a DIR to PATH
    // fails the test too.
    struct Case {
        const char* program;
        std::vector<const char*> options;
    };
    const Case cases[] = {
        {Client,
         {"--data-dir DIR", "--package-dir DIR", "--temp-dir DIR", "--frames N", "--until STATE", "--dump-tree FILE",
          "--backend sdl|headless", "--screenshot FILE", "--sprite-names", "--directory-base URL", "--script FILE",
          "--frame-times FILE", "--unpaced", "--verbose"}},
        {Sandbox,
         {"--scenario FILE", "--resources DIR", "--ready-file FILE", "--frame-log FILE", "--game-port N", "--verbose"}},
        {Tools,
         {"tables pack DIR OUT", "tables list FILE [--language N]", "version build SRC OUT --version a.b.c",
          "[--base a.b.c]", "[--platform Android|IOS|PC]", "[--tables DIR]", "[--table-version ID]", "[--overwrite]",
          "bundle SRC_FOLDER OUT_FOLDER", "versionview show|scan|save SEARCH_PATH", "[--crc CRC_PATH]",
          "[--version a.b.c]"}},
    };
    for (const Case& c : cases) {
        for (const char* help : {"--help", "-h"}) {
            SCOPED_TRACE(std::string(c.program) + " " + help);
            const ProgramRun r = Program(c.program, help);
            EXPECT_EQ(r.code, 0);
            EXPECT_EQ(r.err, "");
            // rfind from position 0 can match only at the very start, so this tests for a prefix.
            EXPECT_EQ(r.out.rfind("usage:", 0), 0u) << r.out;
            // Pieces are looked for anywhere and in any order: an option added to the usage
            // passes, one dropped or reworded does not.
            for (const char* option : c.options) EXPECT_NE(r.out.find(option), std::string::npos) << option;
        }
    }
}

// Each verb's --help (anywhere among its words) prints that verb's lines and exits 0, as the whole
// usage does; a relative folder given to versionview is the one under the folder it runs in.
TEST_F(CommandLineTest, EveryVerbHasItsOwnHelp) {
    struct Case {
        const char* args;
        const char* line;
    };
    // Help wins over what the verb still lacks: "version build --help" exits 0, though "version
    // build folder out" is refused for want of --version.
    const Case cases[] = {
        {"tables --help", "devozaz-tools tables pack DIR OUT"},
        {"version --help", "devozaz-tools version build SRC OUT --version a.b.c"},
        {"version build --help", "devozaz-tools version build SRC OUT --version a.b.c"},
        {"battle --help", "devozaz-tools battle run --tables DIR"},
        {"versionview --help", "devozaz-tools versionview show|scan|save SEARCH_PATH"},
        {"bundle -h", "devozaz-tools bundle SRC_FOLDER OUT_FOLDER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ProgramRun r = Program(Tools, c.args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
        // Stricter than the check of the whole usage: the line has to end right after "usage:",
        // with the verb's lines below it.
        EXPECT_EQ(r.out.rfind("usage:\n", 0), 0u) << r.out;
        // One line stands for the verb's help, so further lines can be added without a change
        // here.
        EXPECT_NE(r.out.find(c.line), std::string::npos) << r.out;
    }
}

TEST_F(CommandLineTest, VersionviewShowsARelativeFolder) {
    // Without --platform the tool looks for an Android folder below the one it is given; lacking
    // it, the run would end with 1 like the "show missing" case above.
    fs::create_directories(dir / "published" / "Android");
    const ProgramRun r = Program(Tools, "versionview show published");
    // An empty Android folder is no mistake. What is printed on standard output is left unchecked.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

} // namespace
