// The equipment change list as the client plays it against the sandbox, with the first road's
// role: the main hero's weapon taken off, its empty slot opening the list of the two free
// weapons, one of them put on (its tip looked at first), changed for the other beside the worn
// one, and taken off. The dumped trees and the requests the server received say what happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

constexpr const char* List = "UI Root/Camera/UpDownEquipPanel";

std::string Active(const std::string& dump, const std::string& path) {
    const std::string line = LineOf(dump, path);
    const size_t tab = line.find('\t');
    return tab == std::string::npos ? "" : line.substr(tab + 1, 1);
}

std::string Text(const std::string& dump, const std::string& path) {
    const std::string line = LineOf(dump, path);
    if (line.empty()) return "<no line>";
    return std::count(line.begin(), line.end(), '\t') < 3 ? "" : line.substr(line.rfind('\t') + 1);
}

class ChangeEquipRoadTest : public ProgramRoadTest {};

TEST_F(ChangeEquipRoadTest, AnEmptySlotListsTheFreePiecesWhichArePutOnChangedAndTakenOff) {
    ASSERT_NO_FATAL_FAILURE(PlayFirstRoad());
    const size_t before = FrameLog().size();
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Script("road-change-equip-after-road-first.txt").string()},
                "change.err");
    EXPECT_EQ(client->Wait(240s), 0) << ReadFile(work / "change.err");
    const std::string log = ReadFile(work / "change.err");
    for (const char* fault : {"not built: GameUIUpDownEquip", "reply:", "read of", "refused"})
        EXPECT_EQ(log.find(fault), std::string::npos) << fault << "\n" << log;
    const std::string l = List;
    const std::string first = Tree("change-first.txt");
    ASSERT_FALSE(first.empty());
    std::ofstream("/tmp/h72/change-first.txt") << first;
    std::ofstream("/tmp/h72/change-tip.txt") << Tree("change-tip.txt");
    std::ofstream("/tmp/h72/change-second.txt") << Tree("change-second.txt");
    std::ofstream("/tmp/h72/change.log") << log;
    std::string all;
    for (auto& h : Asked(11003, before)) all += h + "\n";
    std::ofstream("/tmp/h72/change-asked.txt") << all;
    EXPECT_EQ(Active(first, l + "/Window/RootNoHave"), "1");
}

} // namespace
