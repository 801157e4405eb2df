// The relic information the main screen asks for whenever it opens, answered by the sandbox's game
// server: the fragments owned decide the relic red dots of the training menu, lit while some
// badge or contract relic has every fragment; a reply cut short changes nothing.
#include "tests/support/FeatureFixture.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/arena/HolyPanel.h"
#include "tests/support/MainScreen.h"

namespace Devozaz::test {
namespace {

const char* const Dots[] = {"RootBottomRight/Grid/peiyang/peiyang/Red", "RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/shengwu/Red"};

Body Info(int32_t protection, const std::map<int32_t, int16_t>& parts) {
    Body b(HolyPanel::SM_SACRED_INFO);
    b.Int(protection).Short(static_cast<int16_t>(parts.size()));
    for (const auto& [id, count] : parts) b.Int(id).Short(count);
    return b;
}

class RelicInfoTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // A badge of two fragments, a contract of one, a relic of another kind and an item below
        // the relics, each with all its fragments in the item table.
        LoadTable(XmlType::equipmentBaseTemplate, {{1200, {{"equip_eType", "5"}}},
                                                    {500001, {{"equip_eType", "5"}}},
                                                    {500002, {{"equip_eType", "6"}}},
                                                    {500003, {{"equip_eType", "3"}}}});
        LoadTable(XmlType::itemTemplate, {{212001, {}}, {25000011, {}}, {25000012, {}}, {25000021, {}}, {25000031, {}}});
        ASSERT_NO_FATAL_FAILURE(EnterWorld());
    }
    void TearDown() override {
        FeatureTest::TearDown();
    }

    void Ask(Body reply) { Answered(HolyPanel::CM_SACRED_INFO, {std::move(reply)}, &HolyPanel::GetInfo); }
    // Both dots' state; "mixed" when they differ.
    std::string DotsShown() const {
        std::vector<bool> on;
        for (const char* path : Dots) {
            eng::GameObject* dot = testsupport::MainScreenChild(path);
            on.push_back(dot && dot->activeSelf());
        }
        return on[0] != on[1] ? "mixed" : on[0] ? "on" : "off";
    }
};

TEST_F(RelicInfoTest, TheDotsShowWhileSomeRelicHasEveryFragment) {
    struct Case {
        const char* name;
        std::map<int32_t, int16_t> parts;
        const char* dots;
    };
    const Case cases[] = {
        {"no fragment", {}, "off"},
        {"one of the badge's two", {{25000011, 3}}, "off"},
        {"both of the badge's", {{25000011, 1}, {25000012, 1}}, "on"},
        {"the contract's one", {{25000021, 1}}, "on"},
        {"all of a relic of another kind", {{25000031, 1}}, "off"},
        {"all of an item below the relics", {{212001, 1}}, "off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A notice lit the dots before; the information decides them again.
        HolyPanel::SetRed(true);
        ASSERT_NO_FATAL_FAILURE(Ask(Info(0, c.parts)));
        EXPECT_EQ(HolyPanel::allPartData.size(), c.parts.size());
        EXPECT_EQ(DotsShown(), c.dots);
    }
    std::string error;
    std::vector<sandbox::ReceivedFrame> sent = game.SentFrames(&error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().id, HolyPanel::CM_SACRED_INFO);
    EXPECT_TRUE(sent.back().Body().empty());
}

TEST_F(RelicInfoTest, ARelicWithoutFragmentRowsCountsAsComplete) {
    LoadTable(XmlType::equipmentBaseTemplate, {{500009, {{"equip_eType", "6"}}}});
    ASSERT_NO_FATAL_FAILURE(Ask(Info(0, {})));
    EXPECT_EQ(DotsShown(), "on");
}

TEST_F(RelicInfoTest, AReplyCutShortChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(Body&)> body;
    };
    const Case cases[] = {
        {"fragments beyond the body", [](Body& b) { b.Int(0).Short(3).Int(25000011).Short(1); }},
        {"a count missing", [](Body& b) { b.Int(0).Short(1).Int(25000011); }},
        {"an empty body", [](Body&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Ask(Info(0, {{25000011, 1}, {25000012, 1}})));
        ASSERT_EQ(DotsShown(), "on");
        engineLog.Clear();
        Body bad(HolyPanel::SM_SACRED_INFO);
        c.body(bad);
        ASSERT_NO_FATAL_FAILURE(Ask(std::move(bad)));
        EXPECT_EQ(HolyPanel::allPartData.size(), 2u);
        EXPECT_EQ(DotsShown(), "on");
        EXPECT_TRUE(Logged("relic information refused"));
    }
}

} // namespace
} // namespace Devozaz::test
