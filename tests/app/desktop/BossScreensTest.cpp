// The world boss panel (the boss alive, and killed with its killer) and the rankings (the arena tab
// and the cross-server guilds) painted at the render size as a player reads them: each label's
// text in its box and standing out, every shown button with its caption. With DEVOZAZ_SCREENS set
// to a folder, each is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/app/TimeManager.h"
#include "src/arena/BossPanel.h"
#include "src/arena/GameUITopTen.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/MessageControl.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tools/sandbox/Scenario.h"

namespace Devozaz::test {
namespace {

using Bytes = std::vector<uint8_t>;
using FB = sandbox::FrameBytes;

// Caches a player's details under the id. The damage message in Boss carries only ids and hurts,
// so the names read in the pictures have to come from elsewhere than that message.
void Player(int32_t id, const std::string& name, int32_t level, int32_t power) {
    auto s = std::make_shared<ShowData>(id, 10002, level, 0, name, 2, 0, nullptr);
    s->allPower = power;
    s->infoTime = 1e9f; // fresh for the whole test
    // Without a MessageControl nothing is stored, which is why SetUp creates one before it calls
    // this.
    if (MessageControl* mc = MessageControl::instance()) mc->bufferPlayer[id] = s;
}

void Boss(bool killed) {
    // indexTime is static and would keep its value from an earlier test in the same process, so it
    // is reset before the panel opens.
    BossPanel::indexTime = 0;
    BossPanel::ButtonOpen();
    // The boss information: boss 1 at level 1, two cheers bought, 25 s of cooldown, rank 3.
    Bytes info;
    // The message has no field names, so the order and width of each write must match what the
    // handler reads: a short in place of an int would shift all that follows.
    FB::Int(info, 1);
    FB::Short(info, 1);
    info.push_back(0);
    info.push_back(2);
    FB::Int(info, 25);
    FB::Short(info, 3);
    FB::Int(info, 4500);
    Deliver(info, BossPanel::SM_BOSS_INFO, [] { BossPanel::Refresh_BossInfo({}); });
    // The boss's name, as the city's boss character gives it.
    BossPanel::instance()->bossNameLabel->SetText(DevozazTools::GetLanguage(-50701));
    Bytes b;
    FB::Int(b, killed ? 0 : 41250);
    // The killer's id is sent only when the life is 0. Killed, the message starts 0, 4243, then
    // the count; alive, it starts 41250 and the count follows at once.
    if (killed) FB::Int(b, 4243);
    // The number of damage rows, which must equal the pairs in the loop below. They go in with the
    // larger hurt first: 4242 with 3000, then 4243 with 1500.
    b.push_back(2);
    for (auto [id, hurt] : {std::pair{4242, 3000}, std::pair{4243, 1500}}) {
        FB::Int(b, id);
        FB::Int(b, hurt);
    }
    Deliver(b, BossPanel::SM_BOSS_HURT, [] { BossPanel::Refresh_BossHurt({}); });
    // Called by hand once the damage rows are in, as is TimeFlow after it, so the picture does not
    // depend on when they would otherwise run.
    BossPanel::RefreshPlayerInfo({});
    BossPanel::TimeFlow({});
}

void ArenaTop() {
    // The argument picks the tab: 0 here goes with Toggles/0 in the case's labels, as 8 does with
    // Toggles/8 in WorldGuilds.
    GameUITopTen::ButtonOpen(0);
    Bytes info;
    for (int32_t v : {120, 150, 300}) FB::Int(info, v);
    // The instance is fetched after opening and captured by value, so both handlers below run on
    // the same window.
    GameUITopTen* w = GameUITopTen::instance();
    Deliver(info, GameUITopTen::SM_ARENA_INFO, [w] { w->Net22100_CallBack({}); });
    Bytes b;
    // The count is a short here, while the guild list sends its count as one byte. It must match
    // the four rows written below.
    FB::Short(b, 4);
    const char* names[] = {"Wren", "Moss", "Ash", "Fern"};
    // The last rank is 2001 and not 4 because the case reads UnRankedNumLabel on the fourth row,
    // Grid/3.
    const int32_t ranks[] = {1, 2, 3, 2001};
    for (int32_t k = 0; k < 4; ++k) {
        FB::Int(b, ranks[k]);
        // The ids run from 4242 to 4245. The first two belong to Wren and Moss, the players SetUp
        // caches, and the names sent here agree with that cache.
        FB::Int(b, 4242 + k);
        FB::String(b, names[k]);
        FB::Short(b, static_cast<int16_t>(20 + k));
        b.push_back(0);
        FB::Int(b, 10002);
        // The power falls with the rank: 3300, 2900, 2500, 2100.
        FB::Int(b, 3300 - 400 * k);
        b.push_back(0);
        b.push_back(0);
        b.push_back(1);
    }
    Deliver(b, GameUITopTen::SM_ARENA_TOP, [w] { w->Net22105_CallBack({}); });
}

void WorldGuilds() {
    GameUITopTen::ButtonOpen(8);
    Bytes b;
    FB::Int(b, 0);
    b.push_back(2);
    const char* guilds[] = {"Tide", "Gale"};
    const char* leaders[] = {"Wren", "Moss"};
    for (int32_t k = 0; k < 2; ++k) {
        FB::Int(b, 3 + k);
        FB::String(b, guilds[k]);
        // The figures drop from row to row so that the list arrives in ranking order: Tide is sent
        // with 15000, 3 and 20, Gale with 11000, 2 and 14.
        FB::Int(b, 15000 - 4000 * k);
        FB::Short(b, static_cast<int16_t>(3 - k));
        FB::Short(b, static_cast<int16_t>(20 - 6 * k));
        FB::String(b, leaders[k]);
        FB::Int(b, 10002);
        FB::Int(b, 3300);
        b.push_back(0);
        b.push_back(0);
    }
    GameUITopTen* w = GameUITopTen::instance();
    Deliver(b, GameUITopTen::SM_WORKDGUILD_TOP, [w] { w->Net28703_CallBack({}); });
}

// The two boss cases share one function and differ in its flag. Alive, the labels under Down/Power
// are read; killed, those under Down2, so both lower parts of the panel are covered.
std::vector<ScreenCase> Cases() {
    const std::string boss = "BossPanel/Window/";
    const std::string top = "TopTenPanel/Window/";
    return {
        {"BossAlive", "BossPanel", [] { Boss(false); },
         {boss + "BossName", boss + "Blood/Label", boss + "RankLabel", boss + "HurtLabel", boss + "Down/Power/PowerLabel",
          boss + "Down/Power/PowerCost", boss + "TimeLabel", boss + "Grid/0/RoleIconPrefab/name",
          boss + "Grid/0/RoleIconPrefab/label", boss + "Grid/1/RoleIconPrefab/name", boss + "LeftHeroIcon/label"}},
        {"BossKilled", "BossPanel", [] { Boss(true); },
         {boss + "Blood/Label", boss + "Down2/Title", boss + "Down2/End/Head/name", boss + "Grid/1/RoleIconPrefab/label"}},
        {"RankingsArena", "TopTenPanel", ArenaTop,
         {top + "Title", top + "Toggles/0/Label", top + "ListRoot/Scroll/Grid/0/0/Name", top + "ListRoot/Scroll/Grid/0/0/FightNum",
          top + "ListRoot/Scroll/Grid/3/UnRankedNumLabel", top + "Mine/NumLabel", top + "Mine/0/Name", top + "Side/NameLabel"}},
        {"RankingsWorldGuilds", "TopTenPanel", WorldGuilds,
         {top + "Toggles/8/Label", top + "ListRoot/Scroll/Grid/0/2/GuildName", top + "ListRoot/Scroll/Grid/0/2/GuildNum",
          top + "ListRoot/Scroll/Grid/1/2/Name", top + "ListRoot/Scroll/Grid/1/2/GuildLv", top + "Mine/None"}},
    };
}

class BossScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        if (!SetUpWithTables()) return;
        // The server's clock at 12:10, inside the boss's first window.
        if (TimeManager* time = TimeManager::instance()) time->InitTime((int64_t{1767225600} + 12 * 3600 + 600) * 1000 + 3000);
        std::shared_ptr<PlayerData> me = Wanderer(30);
        me->SetRes(ResType::Money, 15, false);
        // The game state and the load flag are set by hand, as no login or table loading flow runs
        // in this test.
        GameData::gameState = GameState::Main;
        XmlManager::loadFinish = true;
        // Created only when there is none yet, and before the Player calls, which store into it.
        if (!MessageControl::instance()) MessageControl::Create(*GameControl::instance()->gameObject());
        Player(4242, "Wren", 21, 3300);
        // Moss has the id 4243 that Boss(true) sends as the killer, so the killer's name label has
        // a known player behind it.
        Player(4243, "Moss", 40, 8100);
        BossPanel::Init({});
        GameUIMain::RegisterTemplate();
        BossPanel::RegisterTemplate();
        GameUITopTen::RegisterTemplate();
        // The main window is made first because the pictures show the other two over it.
        for (const char* name : {GameUIMain::TemplateName, BossPanel::TemplateName, GameUITopTen::TemplateName})
            eng::Templates::Instantiate(name);
    }
};

// The case's steps run inside ShowOverMain. No dark labels are passed, so the empty list stands in
// that place.
TEST_P(BossScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    ExpectWindowReads(ShowOverMain(45, "boss-", ""), "", GetParam().labels, {}, {.whole = true});
}

TEST_P(BossScreensTest, EveryShownButtonShowsItsCaption) { ExpectWindowShowsCaptions(ShowOverMain(45, "boss-", "")); }

// Four cases with two tests each give eight tests; a new case in Cases() gets both checks without
// further code.
INSTANTIATE_TEST_SUITE_P(Screens, BossScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
