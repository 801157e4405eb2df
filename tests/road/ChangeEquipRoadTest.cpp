// The equipment change list as the client plays it against the sandbox, with the first road's
// role: the main hero's weapon taken off, its empty slot opening the list of the two free
// weapons, one of them put on (its tip looked at first), changed for the other beside the worn
// one, and taken off. The dumped trees and the requests the server received say what happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

constexpr const char* List = "UI Root/Camera/UpDownEquipPanel";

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
    // Nothing worn: the first layout with both free weapons, equal scores in white, no arrow.
    const std::string w = l + "/Window";
    EXPECT_EQ(Active(first, w + "/RootNoHave"), "1");
    EXPECT_EQ(Active(first, w + "/RootHave"), "0");
    for (const char* k : {"0", "1"}) {
        const std::string cell = w + "/RootNoHave/Scroll/Grid/" + k;
        EXPECT_EQ(Active(first, cell), "1") << k;
        EXPECT_EQ(Text(first, cell + "/Name"), "[FF40FF]青龍刀[-]") << k;
        EXPECT_EQ(Text(first, cell + "/Gs"), "[FFFFFF]25[-]") << k;
        EXPECT_EQ(Active(first, cell + "/GsArr"), "0") << k;
        EXPECT_EQ(Text(first, cell + "/Button/Label"), "裝備") << k;
    }
    // The first weapon's tip: the bag's equipment panel alone.
    const std::string tip = Tree("change-tip.txt"), t = "UI Root/Camera/ItemTipsPanel";
    EXPECT_EQ(Active(tip, t + "/RootEquip"), "1");
    EXPECT_EQ(Text(tip, t + "/RootEquip/Scroll/Table/FightNum"), "25");
    for (const char* other : {"/RootItem", "/RootMaterial", "/RootPart"}) EXPECT_EQ(Active(tip, t + other), "0") << other;
    // Worn: the second layout, the worn one marked with the take-off text beside the other.
    const std::string second = Tree("change-second.txt");
    EXPECT_EQ(Active(second, w + "/RootHave"), "1");
    EXPECT_EQ(Text(second, w + "/RootHave/HaveMy/Button/Label"), "卸下");
    EXPECT_EQ(Active(second, w + "/RootHave/HaveMy/CurEquipInfo"), "1");
    EXPECT_EQ(Active(second, w + "/RootHave/Scroll/Grid/0"), "1");
    EXPECT_EQ(LineOf(second, w + "/RootHave/Scroll/Grid/1"), "") << "one free weapon";
    // Off from the popup, on, changed for the other weapon, off from the list.
    EXPECT_EQ(Asked(11003, before),
              (std::vector<std::string>{"0000271100001b6300", "0000271100001b6301", "0000271100001b6901", "0000271100001b6900"}));
}

} // namespace
