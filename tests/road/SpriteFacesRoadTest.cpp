// Every sprite the windows of the road show has a face in the sample art's table (its kind, and
// for icons a caption and a glyph), so the desktop window paints none of them as a blank box. The
// road's scripts are played with the widget tree written at each window they wait for; every
// sprite shown in those trees must be named by assets/bundles/SpriteFaces.json.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

// The script up to its line last (the whole script when empty) with a dump of the widget tree after
// every wait for a window or a state; the dumps' files, in order.
std::vector<fs::path> WithDumps(const std::string& script, const std::string& last, const fs::path& out, const fs::path& dumps) {
    std::ifstream in(Source("assets/scripts/" + script));
    std::ofstream o(out);
    std::vector<fs::path> files;
    for (std::string line; std::getline(in, line);) {
        o << line << "\n";
        if (line.rfind("wait-window ", 0) == 0 || line.rfind("wait-state ", 0) == 0) {
            files.push_back(dumps / (script + "." + std::to_string(files.size()) + ".tree"));
            o << "frames 20\ndump-tree " << files.back().string() << "\n";
        }
        if (line == last) break;
    }
    return files;
}

// The shown sprites of a dump and the first object that shows each.
void ShownSprites(const std::string& dump, std::map<std::string, std::string>& seen) {
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cols;
        std::istringstream l(line);
        for (std::string c; std::getline(l, c, '\t');) cols.push_back(c);
        if (cols.size() >= 4 && cols[1] == "1" && cols[2] == "Sprite" && !cols[3].empty()) seen.emplace(cols[3], cols[0]);
    }
}

class SpriteFacesRoadTest : public ProgramRoadTest {};

TEST_F(SpriteFacesRoadTest, EverySpriteTheRoadsWindowsShowHasAFace) {
    const nlohmann::json table = nlohmann::json::parse(ReadFile(Source("assets/bundles/SpriteFaces.json")));
    ASSERT_TRUE(table.contains("sprites"));
    std::map<std::string, std::string> seen;
    // The first road makes the role; the others go on from the city on the same data folder (the
    // expedition's up to its map, the campaign's battle and result having been seen).
    struct Road {
        const char* script;
        const char* last;
    };
    for (const Road road : {Road{"road-first.txt", ""}, Road{"road-campaign-after-road-first.txt", ""},
                            Road{"road-expedition-after-road-first.txt", "wait-window FarFightPanel/Info/ButtonFight"}}) {
        const std::string script = road.script;
        SCOPED_TRACE(script);
        const fs::path played = work / (script + ".played");
        const std::vector<fs::path> dumps = WithDumps(script, road.last, played, work);
        StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", played.string()}, script + ".err");
        ASSERT_EQ(client->Wait(280s), 0) << client->Errors();
        for (const fs::path& d : dumps) ShownSprites(ReadFile(d), seen);
    }
    EXPECT_GT(seen.size(), 50u) << "the dumps show few sprites: the scripts did not reach their windows";
    std::string missing;
    for (const auto& [name, where] : seen)
        if (!table["sprites"].contains(name)) missing += "  " + name + "  (" + where + ")\n";
    EXPECT_TRUE(missing.empty()) << "sprites without a face in assets/bundles/SpriteFaces.json:\n" << missing;
}

} // namespace
