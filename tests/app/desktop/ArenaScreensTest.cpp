// The arena painted at the render size as a player reads it: the window with its opponents and
// its detail pane, the pane after the defence was saved, and the record window over it; each
// label's text in its box and standing out from what lies under it, the labels that carry the
// window's figures among them, and no sprite showing its name. With DEVOZAZ_SCREENS set to a
// folder, each is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameControl.h"
#include "src/arena/GameUIPvpArena.h"
#include "src/arena/PvpDetail.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tools/sandbox/Scenario.h"

namespace Devozaz::test {
namespace {

using Bytes = std::vector<uint8_t>;
using FB = sandbox::FrameBytes;

Bytes Opponent(Bytes b, int32_t rank, int32_t id, const std::string& name, std::vector<int32_t> heroes) {
    FB::Int(b, rank);
    FB::Int(b, id);
    FB::String(b, name);
    b.push_back(30);
    b.push_back(2);
    FB::Int(b, 7);
    FB::Int(b, 5200 + rank);
    b.push_back(static_cast<uint8_t>(heroes.size()));
    for (int32_t rid : heroes) {
        FB::Int(b, rid);
        b.push_back(20);
        b.push_back(3);
        b.push_back(0);
    }
    b.push_back(2);
    return b;
}

Bytes Record(Bytes b, int32_t id, bool win, int16_t off, const std::string& other, bool otherFirst) {
    FB::Int(b, id);
    b.push_back(win ? 1 : 0);
    FB::Short(b, off);
    FB::Long(b, 1700000000);
    b.push_back(2);
    b.push_back(2);
    for (int k = 0; k < 2; ++k) {
        const bool isOther = (k == 0) == otherFirst;
        FB::String(b, isOther ? other : "Wanderer");
        b.push_back(25);
        FB::Int(b, isOther ? 10003 : 10001);
        FB::Int(b, isOther ? 4100 : 3900);
    }
    return b;
}

struct ArenaCase {
    const char* name = "";
    const char* window = ""; // the part read: the window, or the popup over it
    bool saved = false;
    bool records = false;
    std::vector<std::string> labels = {};
};

void PrintTo(const ArenaCase& c, std::ostream* os) { *os << c.name; }

const std::vector<std::string> kWindowLabels = {
    "PvpArenaPanel/Window/Title", "PvpArenaPanel/Window/HaveLabel", "PvpArenaPanel/Window/UseLabel",
    "PvpArenaPanel/Window/MoneyLabel", "PvpArenaPanel/Window/Scroll/Grid/0/Name", "PvpArenaPanel/Window/Scroll/Grid/0/Fight",
    "PvpArenaPanel/Window/Scroll/Grid/0/Rank", "PvpArenaPanel/Window/Scroll/Grid/0/JiangLi/QiangJingJiangli",
    "PvpArenaPanel/Window/Scroll/Grid/1/Name", "PvpArenaPanel/Window/Scroll/Grid/1/Rank"};
const std::vector<std::string> kPaneLabels = {"PvpArenaPanel/Window/Detail/Rank", "PvpArenaPanel/Window/Detail/Fight",
                                              "PvpArenaPanel/Window/Detail/Rongyu", "PvpArenaPanel/Window/Detail/CurJiangLi"};

std::vector<ArenaCase> Cases() {
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    return {
        {"Arena", "PvpArenaPanel", false, false, with(kWindowLabels, kPaneLabels)},
        {"PaneAfterSave", "PvpArenaPanel", true, false, with(kPaneLabels, {"PvpArenaPanel/Window/Detail/HeroListEmpty"})},
        {"Records", "PvpArenaPanel/Records", false, true,
         {"PvpArenaPanel/Records/P_ui/Title", "PvpArenaPanel/Records/P_ui/Scroll/Grid/0/Name",
          "PvpArenaPanel/Records/P_ui/Scroll/Grid/0/Fight", "PvpArenaPanel/Records/P_ui/Scroll/Grid/0/ArrowLabel",
          "PvpArenaPanel/Records/P_ui/Scroll/Grid/1/Name", "PvpArenaPanel/Records/P_ui/Scroll/Grid/1/ArrowLabel"}},
    };
}

class ArenaScreensTest : public PictureTest<ArenaCase> {
protected:
    void SetUp() override {
        if (!SetUpWithTables()) return;
        std::shared_ptr<PlayerData> p = Wanderer(25);
        p->SetRid(10001);
        p->energyMax = 999;
        auto hero = std::make_shared<HeroData>(10001, 25, 3, 0, 0);
        hero->have = true;
        p->heroList.Set(10001, hero);
        p->unitArena = {0, 10001, 0, 0, 0, 0};
        DevozazTools::SetRes(ResType::Energy, 48, false);
        DevozazTools::SetRes(ResType::Money, 320, false);
        GameUIPvpArena::RegisterTemplate();
        InstantiateUnderCamera({GameUIPvpArena::TemplateName});
    }
    // The arena opened on its state and list, then the case's steps.
    eng::GameObject* Show(const ArenaCase& c) {
        driver.Step();
        GameUIPvpArena* arena = GameUIPvpArena::instance();
        EXPECT_NE(arena, nullptr);
        if (!arena) return nullptr;
        arena->InitData({}); // the tables are in: the rank-up formula's factors
        GameUIPvpArena::ButtonOpen();
        Bytes info;
        for (int32_t v : {120, 150, 300}) FB::Int(info, v);
        FB::Short(info, 0);
        FB::Short(info, 0);
        Deliver(info, GameUIPvpArena::SM_ARENA_INFO, [arena] { arena->Net22100_CallBack({}); });
        Bytes list = Opponent({2}, 100, 41, "Rival", {10003, 10001});
        list = Opponent(list, 145, 42, "Drifter", {10003});
        Deliver(list, GameUIPvpArena::SM_ARENA_LIST, [arena] { arena->Net22101_CallBack({}); });
        if (c.saved) {
            std::vector<int32_t> lineUp = {0, 0, 10001, 0, 0, 0};
            arena->pvpDetail->FightChange_CallBack(lineUp, {});
            arena->pvpDetail->Net30001_CallBack({});
        }
        if (c.records) {
            Bytes records = Record({2}, 7, true, 5, "Rival", false);
            records = Record(records, 8, false, -3, "Nomad", true);
            Deliver(records, GameUIPvpArena::SM_ARENA_RECORD, [arena] { arena->Net22102_CallBack({}); });
        }
        return Pictured(45, "arena-", kCamera); // past the slides
    }
};

TEST_P(ArenaScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    ExpectWindowReads(Show(GetParam()), kCamera, GetParam().labels, {}, {.shown = true});
}

TEST_P(ArenaScreensTest, EveryShownButtonShowsItsCaption) { ExpectWindowShowsCaptions(Show(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Screens, ArenaScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
