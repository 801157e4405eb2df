// What the client shows on its start screen, its login window and its account screen, as the
// widget tree the client dumps at the end of a run against the sandbox, compared with the golden
// dumps in tests/golden. A deliberate change of a screen is taken in with scripts/update-golden
// (DEVOZAZ_UPDATE_GOLDEN=1), which rewrites the golden files instead of comparing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/road/ProgramFixture.h"
#include "tests/support/TextDiff.h"

namespace {

using namespace roadtest;

bool Digit(char c) { return c >= '0' && c <= '9'; }

// Loopback ports ("127.0.0.1:41234" -> "127.0.0.1:PORT") and clock times ("9:05:31" ->
// "HH:MM:SS") vary between runs.
std::string Normalised(const std::string& line) {
    std::string out;
    for (size_t i = 0; i < line.size();) {
        for (const std::string host : {"127.0.0.1:", "localhost:"}) {
            if (line.compare(i, host.size(), host) == 0 && i + host.size() < line.size() && Digit(line[i + host.size()])) {
                out += host + "PORT";
                i += host.size();
                while (i < line.size() && Digit(line[i])) ++i;
                break;
            }
        }
        if (i >= line.size()) break;
        size_t h = i;
        while (h < line.size() && h - i < 2 && Digit(line[h])) ++h;
        const bool clock = h > i && (i == 0 || !Digit(line[i - 1])) && h + 6 <= line.size() && line[h] == ':' &&
                           Digit(line[h + 1]) && Digit(line[h + 2]) && line[h + 3] == ':' && Digit(line[h + 4]) &&
                           Digit(line[h + 5]) && (h + 6 == line.size() || !Digit(line[h + 6]));
        if (clock) {
            out += "HH:MM:SS";
            i = h + 6;
        } else {
            out += line[i++];
        }
    }
    return out;
}

// The lines of `root` and everything under it, normalised.
std::string Subtree(const std::string& dump, const std::string& root) {
    std::istringstream in(dump);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        const std::string path = PathOf(line);
        if (path != root && path.rfind(root + "/", 0) != 0) continue;
        out += Normalised(line) + "\n";
    }
    return out;
}

class WidgetTreeGoldenTest : public ProgramRoadTest {
protected:
    // The tree at the moment the game state first reaches `state`, on the work folder's data.
    std::string TreeAt(const std::string& state) {
        const std::string dump = "tree-" + state + ".txt";
        StartClient({"--frames", "5400", "--until", state, "--dump-tree", (work / dump).string()}, "client-" + state + ".err");
        EXPECT_EQ(client->Wait(90s), 0) << client->Errors();
        return Tree(dump);
    }
};

TEST_F(WidgetTreeGoldenTest, StartScreenLoginWindowAndAccountScreen) {
    const bool update = std::getenv("DEVOZAZ_UPDATE_GOLDEN") != nullptr;
    // A first start (the version check downloads) up to the start screen, then a second run of
    // the same data folder up to the login scene, where the account screen stands in front of the
    // login window.
    std::map<std::string, std::string> trees;
    trees["Logo"] = TreeAt("Logo");
    trees["Login"] = TreeAt("Login");
    struct Case {
        const char* golden;
        const char* state;
        const char* root;
    };
    const Case cases[] = {
        {"start-screen.txt", "Logo", "UI Root/Camera/LogoPanel"},
        {"login-window.txt", "Login", "UI Root/Camera/LoginPanel"},
        {"account-screen.txt", "Login", "QvAccountManager"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const std::string actual = Subtree(trees[c.state], c.root);
        ASSERT_FALSE(actual.empty()) << c.root << " is not in the tree";
        const fs::path golden = Source(std::string("tests/golden/") + c.golden);
        if (update) {
            std::ofstream(golden, std::ios::binary | std::ios::trunc) << actual;
            continue;
        }
        ASSERT_TRUE(fs::exists(golden)) << golden << " is missing: run scripts/update-golden";
        const std::string diff = testsupport::LineDiff(ReadFile(golden), actual);
        EXPECT_TRUE(diff.empty()) << c.golden << " differs (- golden, + now); if the change is meant, run "
                                  << "scripts/update-golden:\n"
                                  << diff;
    }
}

} // namespace
