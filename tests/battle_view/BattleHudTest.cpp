// The battle HUD: the auto and speed choices kept per player across a restart, the quest and VIP
// gates of auto, speed and skip, the boss's layered bar, the waves and the turn counter.
#include "tests/battle_view/HudFixture.h"

#include "src/app/DevozazTools.h"
#include "src/app/SaveManager.h"
#include "src/battle/BattleRecord.h"
#include "src/battle/ShowRandom.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"

#include "engine/platform/Settings.h"
#include "engine/time/Time.h"

#include <filesystem>
#include <optional>

namespace Devozaz::test {
namespace {

namespace fs = std::filesystem;

// The keys end in the player's id, which is 7 until the test changes it. Defaults, changed values
// and a second player are checked in turn against one settings file.
TEST_F(HudTest, TheChoicesAreKeptPerPlayerAndReadBackAfterARestart) {
    // The process id in the name keeps test processes running side by side off each other's file.
    const fs::path file = fs::temp_directory_path() / ("hud-settings-" + std::to_string(::getpid()) + ".db");
    fs::remove(file);
    eng::Settings::OpenCurrent(file);
    player->vip = 2; // the top speed is allowed
    battle->iCanMaxSpeed = true;
    GameUIBattle::Init();
    // A first battle writes the defaults it found missing; a missing auto reads as off.
    EXPECT_FLOAT_EQ(SaveManager::LoadFloat("speed_7"), 1.5f);
    // Speed and top speed are written as defaults, while auto stays without a key until it is
    // changed.
    EXPECT_EQ(SaveManager::LoadInt("maxspeed_7"), 0);
    EXPECT_FALSE(SaveManager::ContainInt("auto_7"));
    EXPECT_FALSE(BattleManager::battleAuto);
    EXPECT_EQ(Text("Speed/Label"), "x1");
    EXPECT_EQ(Text("Auto/Label"), "Manual");
    // The presses go from 1.5 to 2, to 3, and then to the top speed. The last one leaves the step
    // at 3 and sets the top speed flag, which is why both are read back after the restart.
    hud->ChangeAuto();
    hud->ChangeSpeed();
    hud->ChangeSpeed();
    hud->ChangeSpeed(); // x3 and then the top speed
    EXPECT_EQ(Text("Speed/Label"), "x5");
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 5);

    // Going through in-memory settings lets go of the file's settings, so the values read next
    // have to come from the file.
    eng::Settings::SetCurrent(eng::Settings::InMemory());
    eng::Settings::OpenCurrent(file); // the next start of the client
    // These static values would outlive the simulated restart. Setting them back means Init can
    // pass only by loading what was saved.
    BattleManager::battleAuto = BattleManager::battleMaxSpeed = false;
    BattleManager::battleSpeed = 1.5f;
    GameUIBattle::Init();
    EXPECT_TRUE(BattleManager::battleAuto);
    EXPECT_FLOAT_EQ(BattleManager::battleSpeed, 3);
    EXPECT_TRUE(BattleManager::battleMaxSpeed);
    EXPECT_EQ(Text("Auto/Label"), "Auto");
    EXPECT_TRUE(Shown("Auto/Open"));
    EXPECT_EQ(Text("Speed/Label"), "x5");
    // Another player's keys are its own.
    player->id = 8;
    GameUIBattle::Init();
    EXPECT_FALSE(BattleManager::battleAuto);
    EXPECT_FLOAT_EQ(BattleManager::battleSpeed, 1.5f);
    // The file is released before it is removed, and whatever runs next is back on in-memory
    // settings.
    eng::Settings::SetCurrent(eng::Settings::InMemory());
    fs::remove(file);
}

// A step of 1.5 is labelled x1, while 2 and 3 are labelled x2 and x3. The top speed is a flag
// beside the step, labelled x5, and it shows only while the battle allows it. Having no main quest
// closes no gate; quest 19 stops x2, quest 39 stops x3 and quest 40 lets x3 through.
TEST_F(HudTest, TheSpeedButtonCyclesWithinItsGates) {
    struct Case {
        const char* name;
        std::optional<int32_t> quest;
        uint8_t vip;
        BattleType type;
        float from;
        bool maxFrom;
        float to;
        bool maxTo;
        const char* label;
        // A refused x2 stores nothing because the step stays where it was, while a refused x3
        // stores the 1.5 it falls back to. Reaching the top speed does not write the step either,
        // as it remains 3.
        std::optional<float> saved; // the step stored, none when nothing was stored
        const char* tip;
    };
    const Case cases[] = {
        {"x1 to x2", std::nullopt, 0, BattleType::Normal, 1.5f, false, 2, false, "x2", 2.0f, ""},
        {"x2 to x3", std::nullopt, 0, BattleType::Normal, 2, false, 3, false, "x3", 3.0f, ""},
        {"x3 to x1 without the top speed", std::nullopt, 0, BattleType::Normal, 3, false, 1.5f, false, "x1", 1.5f, ""},
        {"x3 to the top speed", std::nullopt, 2, BattleType::Normal, 3, false, 3, true, "x5", std::nullopt, ""},
        {"the top speed back to x1", std::nullopt, 2, BattleType::Normal, 3, true, 1.5f, false, "x1", 1.5f, ""},
        {"the x2 gate keeps x1", 19, 0, BattleType::Normal, 1.5f, false, 1.5f, false, "x1", std::nullopt,
         "speed [00E0E0]Ford[-] [00E000]2[-]"},
        {"the x3 gate falls back to x1", 39, 0, BattleType::Normal, 2, false, 1.5f, false, "x1", 1.5f,
         "speed [00E0E0]Ridge[-] [00E000]3[-]"},
        {"passed gates open x3", 40, 0, BattleType::Normal, 2, false, 3, false, "x3", 3.0f, ""},
        // The top speed stored but no longer allowed: the stored step cycles and is what shows.
        {"top speed, VIP too low", std::nullopt, 1, BattleType::Normal, 3, true, 1.5f, true, "x1", 1.5f, ""},
        {"top speed, battle type not listed", std::nullopt, 2, BattleType::Trial, 2, true, 3, true, "x3", 3.0f, ""},
        {"an unknown step", std::nullopt, 0, BattleType::Normal, 2.5f, false, 1.5f, false, "x1", 1.5f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases that expect no stored step check that the key is absent, so keys from earlier
        // cases have to go.
        eng::Settings::Current().DeleteAll();
        uiEvents.clear();
        player->questionList.clear();
        if (c.quest)
            MainQuest(*c.quest);
        player->vip = c.vip;
        battle->battleType = c.type;
        // Worked out after the VIP level and battle type are set, because the cases with too low a
        // VIP or an unlisted battle type differ from the allowed one in just those values.
        battle->iCanMaxSpeed = DevozazTools::CanMaxSpeed();
        BattleManager::battleSpeed = c.from;
        BattleManager::battleMaxSpeed = c.maxFrom;
        hud->ChangeSpeed();
        EXPECT_FLOAT_EQ(BattleManager::battleSpeed, c.to);
        EXPECT_EQ(BattleManager::battleMaxSpeed, c.maxTo);
        EXPECT_EQ(Text("Speed/Label"), c.label);
        if (c.saved) {
            EXPECT_FLOAT_EQ(SaveManager::LoadFloat("speed_7"), *c.saved);
        } else {
            EXPECT_FALSE(SaveManager::ContainFloat("speed_7"));
        }
        const std::vector<std::string> tips = Tips();
        EXPECT_EQ(tips.empty() ? "" : tips.back(), c.tip);
    }
}

// Auto is switched on by Init itself, with no press. Main quest 9 refuses it with a tip, while
// quest 10 or no main quest lets it through. A normal battle stays off without a tip, since
// nothing tried to turn it on.
TEST_F(HudTest, AReplayOrTeamBattleTurnsAutoOnUnlessItsGateRefuses) {
    struct Case {
        BattleType type;
        std::optional<int32_t> quest;
        bool on;
        const char* tip;
    };
    const Case cases[] = {
        {BattleType::Arena, std::nullopt, true, ""},
        {BattleType::Record, 10, true, ""},
        {BattleType::Multiplayer, std::nullopt, true, ""},
        {BattleType::Arena, 9, false, "auto Gate"},
        {BattleType::Normal, std::nullopt, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Init reads the stored auto choice, so one saved by an earlier case would turn auto on in
        // the normal battle.
        eng::Settings::Current().DeleteAll();
        uiEvents.clear();
        player->questionList.clear();
        if (c.quest)
            MainQuest(*c.quest);
        BattleManager::battleAuto = false;
        battle->battleType = c.type;
        GameUIBattle::Init();
        EXPECT_EQ(BattleManager::battleAuto, c.on);
        // The choice made by Init is stored too. When auto is off, either a missing key or a value
        // other than 1 will do.
        EXPECT_EQ(SaveManager::ContainInt("auto_7") && SaveManager::LoadInt("auto_7") == 1, c.on);
        const std::vector<std::string> tips = Tips();
        EXPECT_EQ(tips.empty() ? "" : tips.back(), c.tip);
        // Replays run at double speed without speed or pause buttons; the skip button is theirs.
        const bool replay = c.type == BattleType::Arena || c.type == BattleType::Record;
        // A multiplayer battle is no replay, but it has no speed or pause button either. It
        // differs from a replay by keeping the turn counter and having no skip button.
        EXPECT_EQ(Shown("Speed"), c.type == BattleType::Normal);
        EXPECT_EQ(Shown("Pause"), c.type == BattleType::Normal);
        EXPECT_EQ(Shown("Pass"), replay);
        EXPECT_EQ(Shown("Arena"), replay);
        EXPECT_EQ(Shown("Turn"), !replay);
    }
}

// Either level 10 or VIP 3 is enough: 9 with 2 misses both and gets the tip naming the two limits,
// while 1 with 3 passes on VIP alone. A battle still at turn 0 ignores the press without any tip.
TEST_F(HudTest, SkippingAReplayNeedsTheLevelOrVipAndAStartedTurn) {
    struct Case {
        int32_t level;
        uint8_t vip;
        int32_t turn;
        bool skipped;
        const char* tip;
    };
    const Case cases[] = {
        {9, 2, 3, false, "skip 10 3"},
        {10, 0, 3, true, ""},
        {1, 3, 3, true, ""},
        {10, 0, 0, false, ""}, // before the first turn nothing happens, the button stays
    };
    battle->battleType = BattleType::Arena;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.vip) + "/" + std::to_string(c.turn));
        uiEvents.clear();
        // Brings the skip button back after a case that hid it. Level and VIP are set afterwards,
        // so the gate must read them at the press.
        GameUIBattle::Init();
        player->level = c.level;
        player->vip = c.vip;
        battle->nowTurn = c.turn;
        hud->BattleEnd();
        EXPECT_EQ(Shown("Pass"), !c.skipped);
        const std::vector<std::string> tips = Tips();
        EXPECT_EQ(tips.empty() ? "" : tips.back(), c.tip);
    }
}

// Each bar stands for a fifth of the boss's health, and the current bar is drawn over the full one
// below it. At 0.5 there are 2.5 layers left: bar 3 is half filled, bar 2 shows whole behind it
// and the label is x3. At 0.2 only bar 1 is left, with nothing behind it and no label.
TEST_F(HudTest, TheBossBarDrawsFiveLayersAndMovesInHalfASecondOfBattleTime) {
    struct Case {
        float percent;
        std::vector<std::pair<int, float>> bars; // shown bars and their fill
        const char* label;
    };
    const Case cases[] = {
        {0.2f, {{1, 1.0f}}, ""},
        {1.0f, {{4, 1.0f}, {5, 1.0f}}, "x5"},
        {0.5f, {{2, 1.0f}, {3, 0.5f}}, "x3"},
    };
    Fighter boss = Add(106, {}, 1000);
    boss->type = FighterType::Boss;
    BattleManager::boss = boss;
    GameUIBattle::Init();
    // Set after Init so that a second of battle time is a plain second for the timed checks below.
    eng::Time::SetTimeScale(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        boss->hp = 1000 * c.percent;
        // A battle change puts the bar at its new value without the half-second move, so three
        // frames are enough before the exact checks.
        manager->DoEvent(BattleManager::EVENT_BATTLECHANGE);
        Frames(3);
        EXPECT_TRUE(Shown("Boss"));
        EXPECT_FALSE(Shown("Flow"));
        for (int i = 1; i <= 5; ++i) {
            auto it = std::find_if(c.bars.begin(), c.bars.end(), [i](const auto& b) { return b.first == i; });
            EXPECT_EQ(Shown("Boss/Hp/" + std::to_string(i)), it != c.bars.end()) << i;
            if (it != c.bars.end()) {
                EXPECT_NEAR(Fill("Boss/Hp/" + std::to_string(i)), it->second, 1e-3) << i;
                // A bar drawn whole would hide its fill.
                const auto* bar = hud->gameObject()->FindChild("Boss/Hp/" + std::to_string(i))->GetComponent<eng::ui::Sprite>();
                EXPECT_EQ(bar->type(), eng::ui::SpriteType::Filled) << i;
                EXPECT_EQ(bar->fillDirection(), eng::ui::FillDirection::Horizontal) << i;
            }
        }
        EXPECT_EQ(Text("Boss/HpLabel"), c.label);
    }
    // From full to 20 %: half way after a quarter of a second, there at half a second.
    boss->hp = 1000;
    // Sets the starting point at full health first. The boss info event that follows is the one
    // that moves the bar gradually.
    manager->DoEvent(BattleManager::EVENT_BATTLECHANGE);
    Frames(3);
    boss->hp = 200;
    manager->DoEvent(BattleManager::EVENT_BOSSINFO);
    Seconds(0.25f);
    // The drop is 800 in half a second, so a quarter of a second takes off 400 and leaves 600. The
    // margin of 30 is worth about 0.02 seconds of movement.
    EXPECT_NEAR(hud->bossHP, 600, 30);
    // Brings the total to 0.52 seconds, just past the end of the move, where the value must be
    // exactly the target.
    Seconds(0.27f);
    EXPECT_FLOAT_EQ(hud->bossHP, 200);
    EXPECT_EQ(Text("Boss/HpLabel"), "");
}

TEST_F(HudTest, DropsFlyIntoTheBoxCounterOnTheirOwnTimes) {
    GameUIBattle::Init();
    eng::Time::SetTimeScale(1);
    ASSERT_TRUE(Shown("Box"));
    EXPECT_EQ(Text("Box/Label"), "0");
    Fighter dead = Add(101);
    dead->itemList = {std::make_shared<ItemData>(1, 2001, 3), std::make_shared<ItemData>(2, 2002, 1)};
    // Both counters are noted before the event, to show that the flights draw from the look's
    // source and leave no roll in the battle's trace. Drawing battle rolls for a visual effect
    // would shift the rolls that follow.
    const size_t rolls = trace.Of<trace::Roll>().size();
    const uint64_t looks = ShowRandom::Count();
    manager->DoEvent(BattleManager::EVENT_ICONFLY,
                     {std::vector<eng::Vec3>{{1, 0, 1}, {2, 0, 1}}, static_cast<FighterData*>(dead.get())});
    ASSERT_EQ(hud->iconPool.size(), 2u);
    for (const auto& icon : hud->iconPool) {
        EXPECT_TRUE(icon->activeSelf());
        EXPECT_EQ(icon->transform().parent()->gameObject(), Part("Box"));
        EXPECT_FLOAT_EQ(icon->transform().localScale().x, 0.8f);
    }
    // Each flight waits r and takes r, r between 0.8 and 1.2, drawn from the look's own source.
    EXPECT_EQ(ShowRandom::Count(), looks + 2);
    EXPECT_EQ(trace.Of<trace::Roll>().size(), rolls);
    // The earliest landing is at 0.8 + 0.8 = 1.6 seconds, so nothing has arrived at 1.55. The
    // latest is at 1.2 + 1.2 = 2.4, which the next second of waiting passes at 2.55.
    Seconds(1.55f);
    EXPECT_EQ(Text("Box/Label"), "0") << "none can have landed";
    Seconds(1.0f);
    // The counter rises by one for each icon that lands.
    EXPECT_EQ(Text("Box/Label"), "2");
    for (const auto& icon : hud->iconPool)
        EXPECT_FALSE(icon->activeSelf());
    // Hidden icons are used again.
    manager->DoEvent(BattleManager::EVENT_ICONFLY, {std::vector<eng::Vec3>{{0, 0, 0}}, static_cast<FighterData*>(dead.get())});
    // The new flight took one of the two hidden icons; a pool of 3 would mean another had been
    // made.
    EXPECT_EQ(hud->iconPool.size(), 2u);
}

// A battle of two or three waves has its own group of markers, and a single wave shows neither
// group. In the group each wave shows one of three marks: with wave 1 of 3, Site_1 stands for the
// current wave and Mon_2 and Mon_3 for those to come. Over marks appear for waves already passed.
TEST_F(HudTest, WavesAndTurnsShowWhereTheBattleStands) {
    struct Case {
        int32_t waves, wave;
        bool two, three;
        // A negative value means there is no bar to check, as with a single wave.
        float fill;
    };
    const Case cases[] = {{1, 1, false, false, -1}, {2, 2, true, false, 0.54f}, {3, 1, false, true, 0.11f},
                          {3, 3, false, true, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wave) + " of " + std::to_string(c.waves));
        battle->battleIndexMax = c.waves;
        battle->battleIndex = c.wave;
        manager->DoEvent(BattleManager::EVENT_BATTLECHANGE);
        EXPECT_EQ(Shown("Flow/2"), c.two);
        EXPECT_EQ(Shown("Flow/3"), c.three);
        // For a single wave this names the three-wave group, but it goes unused: the fill is
        // negative and the loop below does not run.
        const std::string g = c.two ? "Flow/2/" : "Flow/3/";
        if (c.fill >= 0) {
            EXPECT_NEAR(Fill(g + "Value"), c.fill, 1e-6);
        }
        for (int i = 1; i <= c.waves && c.waves > 1; ++i) {
            EXPECT_EQ(Shown(g + "Site_" + std::to_string(i)), i == c.wave);
            EXPECT_EQ(Shown(g + "Mon_" + std::to_string(i)), i > c.wave);
            EXPECT_EQ(Shown(g + "Over_" + std::to_string(i)), i < c.wave);
        }
    }
    battle->nowTurn = 3;
    // The turn counter is refreshed by its own event, apart from the wave markers.
    manager->DoEvent(BattleManager::EVENT_TURNCHANGE);
    EXPECT_EQ(Text("Turn/Label"), "3/20");
}

} // namespace
} // namespace Devozaz::test
