/*
 * Checks how names and folder settings become paths. Joining a name to a base must refuse what
 * could lead out of it, by spelling or through a link. Resolving picks folders from options, then
 * environment variables, then defaults, and is tested with a made-up environment so that the
 * machine's own does not matter. Init does the same from argv, creates the data and temp folders
 * and keeps the result in static state, which has to be reset between tests.
 */
#include "engine/platform/Paths.h"

#include "tests/engine/platform/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;
using eng::Paths;

class PathsSafeJoin : public TempDirTest {};

// Single dots and doubled or trailing slashes fold away, so "a//b/" becomes a/b. A ".." part is
// refused even where the result would stay inside, as in "a/..", while "..." is an ordinary name.
// Names that come down to the base itself, such as "./", are refused too.
TEST_F(PathsSafeJoin, AcceptsPlainRelativeNamesOnly) {
    struct Case {
        std::string name;
        std::optional<fs::path> joined; // relative to the base
    } cases[] = {
        {"a/b", fs::path("a/b")},
        {"bundle.pkg", fs::path("bundle.pkg")},
        {"./a", fs::path("a")},
        {"a//b/", fs::path("a/b")},
        {"...", fs::path("...")},
        {"../x", std::nullopt},
        {"/etc", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"a/../../x", std::nullopt},
        {"a/..", std::nullopt},
        {"..", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"./", std::nullopt},
        {"a\\..\\..\\x", std::nullopt},
        {std::string("a\0b", 3), std::nullopt},
    };
    for (const Case& c : cases) {
        // PrintToString quotes and escapes the name, so the empty one and the one with a zero byte
        // stay readable in a failure.
        SCOPED_TRACE(testing::PrintToString(c.name));
        auto joined = Paths::SafeJoin(dir, c.name);
        if (c.joined)
            EXPECT_EQ(joined, dir / *c.joined);
        else
            EXPECT_FALSE(joined.has_value());
    }
}

TEST_F(PathsSafeJoin, RefusesALinkThatLeavesTheBase) {
    fs::create_directories(dir / "base/inner");
    fs::create_directories(dir / "outside");
    fs::create_directory_symlink(dir / "outside", dir / "base/out");
    fs::create_directory_symlink(dir / "base/inner", dir / "base/in");
    EXPECT_FALSE(Paths::SafeJoin(dir / "base", "out/x").has_value());
    // The result keeps the link's own spelling, base/in/x rather than base/inner/x, and x does not
    // have to exist.
    EXPECT_EQ(Paths::SafeJoin(dir / "base", "in/x"), dir / "base/in/x");
}

// Stands in for getenv, giving null for a name that is not set. The returned function holds this
// object's address and hands out pointers into the map, so the object must outlive it and stay
// unchanged while they are used.
struct FakeEnv {
    std::map<std::string, std::string> vars;
    Paths::Environment Get() const {
        return [this](const char* name) -> const char* {
            auto it = vars.find(name);
            return it == vars.end() ? nullptr : it->second.c_str();
        };
    }
};

// Both "--name value" and "--name=value" are accepted, and the last of a repeated option counts.
// An option at the end with no value falls through to the next source. With no HOME, TMPDIR takes
// over: /t gives /t/devozaz/data and /t/devozaz/cache/temp. The trailing slash of "/e/t/" has to
// be dropped, since fs::path compares it as different from "/e/t".
TEST(PathsResolve, CommandLineThenEnvironmentThenXdg) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        fs::path data;
        fs::path temp;
    } cases[] = {
        {"home only", {}, {{"HOME", "/home/p"}}, "/home/p/.local/share/devozaz", "/home/p/.cache/devozaz/temp"},
        {"xdg", {}, {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/x/data"}, {"XDG_CACHE_HOME", "/x/cache"}},
         "/x/data/devozaz", "/x/cache/devozaz/temp"},
        {"relative xdg is ignored", {}, {{"HOME", "/home/p"}, {"XDG_DATA_HOME", "rel"}},
         "/home/p/.local/share/devozaz", "/home/p/.cache/devozaz/temp"},
        {"environment", {}, {{"HOME", "/home/p"}, {"DEVOZAZ_DATA_DIR", "/e/d"}, {"DEVOZAZ_TEMP_DIR", "/e/t/"}},
         "/e/d", "/e/t"},
        {"command line wins", {"--data-dir", "/c/d", "--temp-dir=/c/t"},
         {{"DEVOZAZ_DATA_DIR", "/e/d"}, {"DEVOZAZ_TEMP_DIR", "/e/t"}}, "/c/d", "/c/t"},
        {"last option wins", {"--data-dir=/1", "--data-dir", "/2"}, {{"HOME", "/h"}}, "/2", "/h/.cache/devozaz/temp"},
        {"option without value", {"--data-dir"}, {{"HOME", "/h"}}, "/h/.local/share/devozaz",
         "/h/.cache/devozaz/temp"},
        {"no home", {}, {{"TMPDIR", "/t"}}, "/t/devozaz/data", "/t/devozaz/cache/temp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeEnv env{c.env};
        eng::PathSet set = Paths::Resolve(c.args, env.Get());
        EXPECT_EQ(set.dataDir, c.data);
        EXPECT_EQ(set.tempDir, c.temp);
    }
}

TEST(PathsResolve, PackageFolderAndRelativeFolders) {
    FakeEnv env{{{"DEVOZAZ_PACKAGE_DIR", "/p/assets"}}};
    EXPECT_EQ(Paths::Resolve({}, env.Get()).packageDir, "/p/assets");
    EXPECT_EQ(Paths::Resolve({"--package-dir", "/q"}, env.Get()).packageDir, "/q");
    eng::PathSet relative = Paths::Resolve({"--data-dir", "rel/data"}, env.Get());
    // A relative folder is fixed against the current folder when resolved, so a later change of
    // folder does not move it.
    EXPECT_EQ(relative.dataDir, fs::current_path() / "rel/data");
}

class PathsInit : public TempDirTest {
protected:
    // Init leaves its paths in static state, which would otherwise carry over into the next test.
    void TearDown() override {
        Paths::Reset();
        TempDirTest::TearDown();
    }
};

TEST_F(PathsInit, CreatesTheDataAndTempFolders) {
    std::string data = (dir / "d/deep").string();
    std::string temp = (dir / "t").string();
    std::string package = (dir / "pkg").string();
    // The first entry is the program name, and "--frames 600" shows that options unknown to Paths
    // do not make Init fail.
    const char* argv[] = {"client", "--data-dir", data.c_str(), "--temp-dir", temp.c_str(), "--package-dir",
                          package.c_str(), "--frames", "600"};
    ASSERT_TRUE(Paths::Init(static_cast<int>(std::size(argv)), argv));
    EXPECT_EQ(Paths::DataDir(), dir / "d/deep");
    EXPECT_EQ(Paths::TempDir(), dir / "t");
    EXPECT_EQ(Paths::PackageDir(), dir / "pkg");
    EXPECT_TRUE(fs::is_directory(Paths::DataDir()));
    EXPECT_TRUE(fs::is_directory(Paths::TempDir()));
    EXPECT_FALSE(fs::exists(Paths::PackageDir())); // packaged files are never created
}

TEST_F(PathsInit, FailsWhenAFolderCannotBeMade) {
    // With a plain file in the way, file/data cannot be created and Init has to report it.
    std::ofstream(dir / "file") << "x";
    EXPECT_FALSE(Paths::Init(eng::PathSet{dir / "file/data", dir / "pkg", dir / "t"}));
}

} // namespace
