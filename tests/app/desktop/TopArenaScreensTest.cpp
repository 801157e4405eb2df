// The top arena and the holy relics painted at the render size as a player reads them: the ranked
// page, the knock-out page, the watch panel, and the relic window's main view and plunder view;
// each label's text in its box and standing out from what lies under it, the labels that carry the
// window's figures among them, and every shown button showing its caption. With DEVOZAZ_SCREENS
// set to a folder, each is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/res/Templates.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/arena/HolyPanel.h"
#include "src/arena/TopArenaPanel.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tools/sandbox/Scenario.h"

namespace Devozaz::test {
namespace {

using Bytes = std::vector<uint8_t>;
using FB = sandbox::FrameBytes;

// Show branches on this. Ranked, KnockOut and Watch feed the arena window, Relics and Rivals the
// relic window. Watch is laid over a knock-out page and Rivals over the relic main view, so each
// of those two needs a second reply after the first.
enum class View { Ranked, KnockOut, Watch, Relics, Rivals };

// One picture of the suite. The label paths start at the panel's root even where window names a
// child of it, such as TopArenaPanel/VsInfo.
struct ArenaCase {
    const char* name = "";
    View view = View::Ranked;
    const char* window = "";
    std::vector<std::string> labels = {};
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages, where
// it would otherwise dump the struct's raw bytes.
void PrintTo(const ArenaCase& c, std::ostream* os) { *os << c.name; }

// Many indices in these paths come from the replies built below: Grid/3/Name2 needs the fourth
// pair of KnockOut, Team2/Power5 the sixth entry of LineUps, and Grid/-5 and Grid/6 carry the ids
// that Rivals writes. Change a reply and its paths together.
std::vector<ArenaCase> Cases() {
    return {
        {"Ranked", View::Ranked, "TopArenaPanel",
         {"TopArenaPanel/Title", "TopArenaPanel/Money", "TopArenaPanel/0/Rank", "TopArenaPanel/0/Num", "TopArenaPanel/0/Last",
          "TopArenaPanel/0/Change", "TopArenaPanel/0/Power", "TopArenaPanel/0/Reward/0/Label", "TopArenaPanel/0/Reward/2/Label",
          "TopArenaPanel/0/Defyer/0/Label", "TopArenaPanel/0/Defyer/0/Power", "TopArenaPanel/0/Defyer/1/Label"}},
        {"KnockOut", View::KnockOut, "TopArenaPanel",
         {"TopArenaPanel/1/State", "TopArenaPanel/1/State2", "TopArenaPanel/1/Time", "TopArenaPanel/1/Grid/0/Name1",
          "TopArenaPanel/1/Grid/0/Power2", "TopArenaPanel/1/Grid/0/VoteN1", "TopArenaPanel/1/Grid/0/VoteA2",
          "TopArenaPanel/1/Grid/3/Name2"}},
        {"Watch", View::Watch, "TopArenaPanel/VsInfo",
         {"TopArenaPanel/VsInfo/Name1", "TopArenaPanel/VsInfo/Name2", "TopArenaPanel/VsInfo/Team1/Power0",
          "TopArenaPanel/VsInfo/Team2/Power5", "TopArenaPanel/VsInfo/Result/Score"}},
        {"Relics", View::Relics, "HolyPanel",
         {"HolyPanel/Title", "HolyPanel/Energy", "HolyPanel/Money", "HolyPanel/Picture/Name", "HolyPanel/Picture/Attr",
          "HolyPanel/Picture/Part0/Num", "HolyPanel/Protect/State", "HolyPanel/Protect/About", "HolyPanel/Protect/Cost/Value"}},
        {"Rivals", View::Rivals, "HolyPanel/Fight",
         {"HolyPanel/Fight/Title", "HolyPanel/Fight/Grid/-5/Name", "HolyPanel/Fight/Grid/-5/Lv", "HolyPanel/Fight/Grid/-5/Pow",
          "HolyPanel/Fight/Grid/6/Name"}},
    };
}

// Appends one fighter of a knock-out pair. The fields follow one another without tags, so a
// changed width or order here shifts all that comes after it in the reply. The int near the end
// varies with the server: server 5 writes 8.
void Fighter(Bytes& b, int32_t server, const std::string& name, int32_t power, int32_t rid) {
    FB::Int(b, server);
    FB::String(b, name);
    FB::Int(b, power);
    FB::Int(b, rid);
    FB::Short(b, 30);
    b.push_back(2);
    b.push_back(0);
    FB::Int(b, 3 + server);
    FB::Short(b, 5);
}

// The reply for the ranked page. Its first byte is 1 where KnockOut writes 2, although both are
// delivered under the same message.
Bytes Ranked() {
    Bytes b{1, 8};
    FB::Short(b, 12);
    FB::Int(b, 150);
    FB::Int(b, 320);
    b.insert(b.end(), {3, 0, 1, 2});
    // Two rivals, for the rows Defyer/0 and Defyer/1 that the case reads. The figure after the
    // name comes from the server: 3 gives 900 and 5 gives 700.
    for (auto [server, name, hero] : {std::tuple{3, "Rival", 10003}, std::tuple{5, "Drifter", 10001}}) {
        FB::Int(b, server);
        FB::String(b, name);
        FB::Int(b, 1200 - 100 * server);
        b.push_back(1);
        FB::Int(b, hero);
        FB::Short(b, 40);
        b.push_back(3);
        b.push_back(0);
    }
    return b;
}

// The reply for the knock-out page. Show passes phase 1 for the watch panel and 2 for the plain
// page, and the phase also decides the last byte of each pair.
Bytes KnockOut(uint8_t phase) {
    Bytes b{2, phase, 1};
    FB::Int(b, 3600);
    // The number of pairs that follow; it has to agree with the loop's bound.
    b.push_back(4);
    // Servers k + 1 and k + 5 keep all eight fighters on different ones: pair 0 has 1 and 5, pair
    // 3 has 4 and 8. The first of a pair is always 100 ahead, as 2003 against 1903.
    for (int32_t k = 0; k < 4; ++k) {
        Fighter(b, k + 1, "North" + std::to_string(k), 2000 + k, 10001);
        Fighter(b, k + 5, "South" + std::to_string(k), 1900 + k, 10003);
        b.push_back(k == 0 ? 1 : 0);
        // In phase 1 the four pairs get 1, 2, 1, 2, so both values occur; in another phase all get
        // 0.
        b.push_back(phase == 1 ? static_cast<uint8_t>(1 + k % 2) : 0);
    }
    return b;
}

// The reply for the watch panel: six entries, then three results. The figures run from 2000 to
// 2500, so a label showing the wrong entry can be told apart by eye, and the hero changes after
// the third.
Bytes LineUps() {
    Bytes b{6};
    for (int32_t c = 0; c < 6; ++c) {
        FB::Int(b, 2000 + 100 * c);
        b.push_back(1);
        FB::Int(b, c < 3 ? 10001 : 10003);
        FB::Short(b, 30);
        b.push_back(2);
        b.push_back(0);
        FB::Int(b, 0);
        FB::Short(b, 0);
        b.push_back(0);
        b.push_back(0);
    }
    // Counts the int-and-flag pairs below, which come out as 1, 0, 1.
    b.push_back(3);
    for (auto [r, id] : {std::pair{1, 7}, std::pair{0, 8}, std::pair{1, 9}}) {
        b.push_back(static_cast<uint8_t>(r));
        FB::Int(b, id);
    }
    return b;
}

// The relic window's own state. The short 2 agrees with the two id and number pairs after it.
Bytes Info() {
    Bytes b;
    FB::Int(b, 0);
    FB::Short(b, 2);
    FB::Int(b, 25000011);
    FB::Short(b, 1);
    FB::Int(b, 25000013);
    FB::Short(b, 2);
    return b;
}

// The plunder view's list. One id is negative and one positive, and the case reads a row of each
// kind.
Bytes Rivals() {
    Bytes b{2};
    for (auto [id, name] : {std::pair{-5, "Raider"}, std::pair{6, "Keeper"}}) {
        FB::Int(b, id);
        FB::String(b, name);
        b.push_back(20);
        FB::Int(b, 10001);
        FB::Int(b, 800);
        b.push_back(2);
        for (int32_t hero : {10001, 10003}) {
            FB::Int(b, hero);
            b.insert(b.end(), {20, 2, 0});
        }
    }
    return b;
}

class TopArenaScreensTest : public PictureTest<ArenaCase> {
protected:
    void SetUp() override {
        if (!SetUpWithTables()) return;
        player = Wanderer(30);
        DevozazTools::SetRes(ResType::Money, 320, false);
        DevozazTools::SetRes(ResType::Energy, 40, false);
        player->energyFull = 60;
        GameData::gameState = GameState::Main;
        XmlManager::loadFinish = true;
        TopArenaPanel::RegisterTemplate();
        HolyPanel::RegisterTemplate();
        InstantiateUnderCamera({TopArenaPanel::TemplateName, HolyPanel::TemplateName});
    }
    // Brings the window to the state of the case and returns the painted object, or null after a
    // recorded failure when the relic window has no instance. The replies are handed over here,
    // after the window has been opened or asked for.
    eng::GameObject* Show(const ArenaCase& c) {
        driver.Step();
        if (c.view == View::Relics || c.view == View::Rivals) {
            HolyPanel* w = HolyPanel::instance();
            EXPECT_NE(w, nullptr);
            if (!w) return nullptr;
            HolyPanel::ButtonOpen();
            Deliver(Info(), HolyPanel::SM_SACRED_INFO, [] { HolyPanel::GetInfoRefresh({}); });
            if (c.view == View::Rivals) Deliver(Rivals(), HolyPanel::SM_SACRED_PLAYER_LIST, [w] { w->RefreshFight({}); });
        } else {
            TopArenaPanel::AskInfo(1);
            // Ranked gets the ranked reply, KnockOut phase 2 and Watch phase 1.
            Deliver(c.view == View::Ranked ? Ranked() : KnockOut(c.view == View::Watch ? 1 : 2), TopArenaPanel::SM_RANKGAME_INFO,
                    [] { TopArenaPanel::RefreshInfo({}); });
            if (c.view == View::Watch) {
                TopArenaPanel* w = TopArenaPanel::instance();
                // A static, so it is set here before OpenLook and does not depend on what an
                // earlier test left in it.
                TopArenaPanel::saveLook = 0;
                Deliver(LineUps(), TopArenaPanel::SM_SINGLEGAME_VIEW, [w] { w->OpenLook({}); });
            }
        }
        return Pictured(45, "toparena-", kCamera); // past the fades
    }
    std::shared_ptr<PlayerData> player;
};

TEST_P(TopArenaScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    ExpectWindowReads(Show(GetParam()), kCamera, GetParam().labels, {}, {.shown = true});
}

TEST_P(TopArenaScreensTest, EveryShownButtonShowsItsCaption) { ExpectWindowShowsCaptions(Show(GetParam())); }

// The names from CaseName become part of the test names, where GoogleTest requires them to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Screens, TopArenaScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
