// The main screen against the sandbox: what its opening sends, how its replies and pushes change
// it, the top bar and the regeneration, the advert pictures, the menus, the quest button and the
// dot rules, and how broken replies and tables leave it.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widget.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/app/SaveManager.h"
#include "src/app/NotBuilt.h"
#include "src/app/TimeManager.h"
#include "src/app/UIManager.h"
#include "src/arena/BossPanel.h"
#include "src/arena/HolyPanel.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/data/ShowData.h"
#include "src/data/UserDataManager.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/shop/MainStore.h"
#include "src/shop/OADataManager.h"
#include "src/shop/VIPPanel.h"
#include "src/social/MailPanel.h"
#include "tests/net/NetFixture.h"
#include "tests/support/LanguageTexts.h"
#include "tests/support/InstantBundles.h"
#include "tests/support/MainScreen.h"
#include "src/update/DownloadManager.h"

namespace Devozaz::test {
namespace {

using Rows = std::vector<std::pair<int32_t, std::vector<std::pair<std::string, std::string>>>>;

// Returns a freshly parsed scenario on each call, so the replies a test swaps in through ServeRoad
// do not carry over to another test.
json RoadScenario() {
    json scenario;
    std::ifstream(std::string(DEVOZAZ_SOURCE_DIR) + "/tools/sandbox/scenarios/road.json") >> scenario;
    return scenario;
}

// Puts a player with known figures behind a live main screen. Tests change that player or the data
// managers, then call the screen's handlers, raise events, or let the server answer and push
// frames, and finally read the screen's objects. ServeRoad prepares answers to requests, while
// Push sends a frame nobody asked for.
class MainScreenTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // Short texts with visible placeholders make the results easy to read: "in {0}" turns into
        // "in 62:05", and "W" and "Y" are the unit marks behind shortened gold figures.
        SetNamedLanguageTexts(-52200, -10000, {{-40671, "W"}, {-40672, "Y"}, {-40978, "in {0}"}, {-40977, "{0} full"},
                                              {-40172, "at {0}"}, {-41119, "open"}});
        player = std::make_shared<PlayerData>();
        player->id = 77;
        player->level = 20;
        player->expMax = 100;
        // These are the caps and periods the regeneration tests count on: stamina stops at 100 and
        // energy at 50, and energy's full period is 120 seconds. Tests that need another stamina
        // period set physicalPre themselves.
        player->physicalFull = 100;
        player->physicalMax = 999;
        player->physicalPre = 300;
        player->physicalTime = 1;
        player->energyFull = 50;
        player->energyMax = 999;
        player->energyPre = 120;
        player->energyTime = 7;
        // The fixture and the global share one object, so a change made through player is what the
        // screen reads. It is set before the screen is made.
        NetData::playerData = player;
        screen = ::testsupport::MakeMainScreen(driver);
        ASSERT_NE(screen, nullptr);
        GameData::gameState = GameState::Main;
    }
    void TearDown() override {
        GameData::gameState = GameState::Logo;
        // These lists belong to managers reached through a global instance. Entries left here
        // would still be there for the next test.
        UserDataManager::Instance().mBoilingDataManager->mBoilingWineDataList.clear();
        UserDataManager::Instance().mOADataManager->mOADataList.clear();
        NetTest::TearDown();
    }
    void ServeRoad(const json& replace = json::object()) {
        json scenario = RoadScenario();
        for (const auto& [id, steps] : replace.items()) scenario["game"]["replies"][id] = steps;
        Serve(scenario);
    }
    void Push(const json& frame) { Server().Push(sandbox::ParseStep(frame, "test")); }
    std::string Label(const char* path) const {
        eng::GameObject* o = screen->gameObject()->FindChild(path);
        auto* l = o ? o->GetComponent<eng::ui::Label>() : nullptr;
        return l ? l->text() : "<none>";
    }
    static std::string Body(const sandbox::ReceivedFrame& f) { return sandbox::ToHex(f.Body()); }
    // Replaces the whole quest list with a single main quest, so there is never a second one for
    // the screen to pick. Without npc the quest has no character to hand it in to.
    void Main(int32_t id, int32_t state, int32_t lv, int32_t npc = 0) {
        auto q = std::make_shared<QuestionData>(id);
        q->type = QuestionType::Main;
        q->state = state;
        q->lv = lv;
        q->npcID = npc;
        q->name = "Quest " + std::to_string(id);
        player->questionList.clear();
        player->questionList.Set(id, q);
    }

    std::shared_ptr<PlayerData> player;
    GameUIMain* screen = nullptr;
};

// ---- messages

TEST_F(MainScreenTest, OpeningAsksForTheGuildTheRelicsAndReportsTheWindow) {
    ServeRoad();
    screen->ButtonOpen();
    // Frames reach the server some steps after the call, so the test waits for two of the three
    // requests. The guild request, 14003, must have arrived by then and is checked without a wait
    // of its own.
    ASSERT_TRUE(StepUntil([&] { return ServerFrames(12300).size() == 1 && ServerFrames(10011).size() == 1; }));
    ASSERT_EQ(ServerFrames(14003).size(), 1u);
    std::vector<uint8_t> report;
    sandbox::FrameBytes::String(report, "MainPanel");
    EXPECT_EQ(ServerFrames(10011).at(0).Body(), report);
    EXPECT_TRUE(screen->IsShow());
}

// Both cases start from guild id 9. A reply of 0 is followed by a second int and clears the id to
// 0. A reply of 5 does not write the id itself: 9 stays, and a 14030 request goes out for the
// guild's data.
TEST_F(MainScreenTest, TheGuildReplyClearsTheGuildOrLoadsIt) {
    struct Case {
        const char* what;
        json fields;
        int32_t meetIdAfter;
        size_t guildRequests;
    };
    const Case cases[] = {
        {"no guild: the second int is read and the id cleared", json::array({F("int", 0), F("int", 7)}), 0, 0},
        {"a guild: its data is asked for", json::array({F("int", 5)}), 9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServeRoad({{"14003", json::array({Frame(24003, c.fields)})}});
        player->meetData->meetId = 9;
        screen->GetMeetInfo();
        ASSERT_TRUE(StepUntil([&] { return net->WaitingReplies(GameUIMain::SM_MEET_INFO) == 0; }));
        // For the case that expects no request, these extra steps give an unwanted 14030 time to
        // reach the server before the count is compared with 0.
        driver.Step(3);
        EXPECT_EQ(player->meetData->meetId, c.meetIdAfter);
        if (c.guildRequests) {
            ASSERT_TRUE(StepUntil([&] { return ServerFrames(14030).size() == c.guildRequests; }));
        }
        EXPECT_EQ(ServerFrames(14030).size(), c.guildRequests);
        // The connection is closed and box dropped before the next round, so that ServeRoad can
        // start again with that round's own reply.
        net->DisConnect(NetWorkManager::DisConnectSilent);
        box.reset();
    }
}

TEST_F(MainScreenTest, PushesRefreshTheQuestsTheEventButtonsOncePerRegistrationAndTheTrigger) {
    ServeRoad();
    auto& oa = *UserDataManager::Instance().mOADataManager;
    // One entry for the seven-day window is the whole event list. The refresh must therefore light
    // someDayButton and leave shouChong dark.
    oa.mOADataList.push_back(std::make_shared<OAData>(OAData{0, 0, 0, static_cast<int32_t>(EnterPannel::EnterPannelDay7), 1}));
    net->AddEvent(OADataManager::SM_OA_REFRESH, eng::Handler(&GameUIMain::ReOpen), true);
    Push(Frame(23202));
    ASSERT_TRUE(StepUntil([&] { return !ServerFrames(13200).empty(); }));
    Push(Frame(29005));
    ASSERT_TRUE(StepUntil([&] { return screen->someDayButton->activeSelf(); }));
    EXPECT_FALSE(screen->shouChong->activeSelf());
    EXPECT_FALSE(net->HasEvent(OADataManager::SM_OA_REFRESH)) << "the refresh took every handler of 29005 off";
    // The event is gone, but a second push in the same login changes nothing (the marker push
    // behind it shows it was dispatched); a new registration acts on the next one.
    oa.mOADataList.clear();
    // The list is empty now, so handling this push would switch someDayButton off. The marker
    // pushed behind it lights miJingObj, and frames are handled in order, so once the marker
    // shows, this push has already been through.
    Push(Frame(29005));
    EXPECT_FALSE(screen->miJingObj->activeSelf());
    Push(Frame(30000, json::array({F("short", 902)})));
    ASSERT_TRUE(StepUntil([&] { return screen->miJingObj->activeSelf(); }));
    EXPECT_TRUE(screen->someDayButton->activeSelf()) << "a push after the first of a login is not handled";
    // Registering again arms the refresh for one more push. That push reads the emptied list,
    // which is why someDayButton goes dark this time.
    net->AddEvent(OADataManager::SM_OA_REFRESH, eng::Handler(&GameUIMain::ReOpen), true);
    Push(Frame(29005));
    ASSERT_TRUE(StepUntil([&] { return !screen->someDayButton->activeSelf(); }));
}

// Each reply stops short of what its reader needs; the last one announces three ids and carries
// one. A reader that applied fields as it went would leave the guild id changed or a partial
// picture list, so both are checked after each case.
TEST_F(MainScreenTest, BrokenRepliesAreLoggedAndApplyNothing) {
    struct Case {
        const char* what;
        int16_t request;
        json reply;
    };
    const Case cases[] = {
        {"guild reply without its second int", 14003, Frame(24003, json::array({F("int", 0)}))},
        {"guild reply with nothing", 14003, Frame(24003)},
        {"picture list with nothing", 17401, Frame(27401)},
        {"picture count past the body", 17401, Frame(27401, json::array({F("byte", 3), F("int", 9001)}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::LogCapture log;
        ServeRoad({{std::to_string(c.request), json::array({c.reply})}});
        // Guild id 9 makes a wrong clearing visible, and isPicture is put back because the picture
        // list is otherwise asked for once per run.
        player->meetData->meetId = 9;
        screen->isPicture = false;
        if (c.request == 14003) {
            screen->GetMeetInfo();
        } else {
            GameUIMain::ShowPicture();
        }
        // The reply's id comes from the frame itself, so the same wait serves both the guild
        // replies (24003) and the picture lists (27401).
        ASSERT_TRUE(StepUntil([&] { return net->WaitingReplies(static_cast<int16_t>(c.reply["id"].get<int>())) == 0; }));
        driver.Step(2);
        EXPECT_EQ(player->meetData->meetId, 9);
        EXPECT_TRUE(screen->showPic.empty());
        EXPECT_FALSE(screen->gameObject()->FindChild("Picture")->activeSelf());
        // The log may report a read past the end or a bad count, depending on where the reader
        // stops. Either wording counts.
        EXPECT_GT(log.Count("runs past message") + log.Count("count "), 0u) << "logged";
        net->DisConnect(NetWorkManager::DisConnectSilent);
        box.reset();
    }
}

// ---- top bar and regeneration

TEST_F(MainScreenTest, TopBarFigures) {
    struct Case {
        int32_t gold;
        const char* shown;
    };
    // Five digits are shown in full. Above that the figure is cut, not rounded up, to its unit:
    // 123456 / 10000 gives 12W, and 100000000 / 100000000 gives 1Y.
    const Case cases[] = {{99999, "99999"}, {123456, "12W"}, {100000000, "1Y"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        DevozazTools::SetRes(ResType::Gold, c.gold, false);
        GameUIMain::RefreshHead();
        EXPECT_EQ(screen->gold->text(), c.shown);
    }
    struct Exp {
        int32_t exp;
        float fill;
    };
    // A full bar is 0.9 of the sprite, not 1. With expMax at 100, 50 experience gives 0.5 * 0.9 =
    // 0.45.
    for (const Exp& e : {Exp{0, 0.0f}, Exp{50, 0.45f}, Exp{100, 0.9f}}) {
        DevozazTools::SetRes(ResType::TeamExp, e.exp, false);
        GameUIMain::RefreshHead();
        EXPECT_FLOAT_EQ(screen->exp->fillAmount(), e.fill) << e.exp;
    }
}

TEST_F(MainScreenTest, CountdownTipsWriteMinutesAndSeconds) {
    screen->ButtonPhyPress();
    // Minutes run past 59 because hours are not split off: 3725 seconds are 62 * 60 + 5. A
    // negative rest is shown as zero.
    for (auto [seconds, shown] : {std::pair{3725, "in 62:05"}, std::pair{65, "in 01:05"}, std::pair{-5, "in 00:00"}}) {
        player->physicalTime = seconds;
        screen->RefreshPhyTips();
        EXPECT_EQ(screen->phyTips->text(), shown);
    }
    screen->ButtonPhyPressed();
    EXPECT_FALSE(screen->rootPhyTips->activeSelf());
}

// A tick at time 1 adds a point and starts a new period; a tick above 1 just lowers the time. With
// period 30 and time 1, points come at ticks 1, 31, 61 and 91, so 10 becomes 14. After tick 91 the
// time is 30, and the remaining 29 ticks bring it down to 1.
TEST_F(MainScreenTest, RegenerationByTheSecondTick) {
    struct Case {
        const char* what;
        int32_t stamina, time, pre, ticks;
        int32_t staminaAfter, timeAfter;
    };
    const Case cases[] = {
        {"period 300 at time 1", 10, 1, 300, 1, 11, 300},
        {"a tick above 1 only counts down", 10, 5, 300, 1, 10, 4},
        {"120 seconds caught up", 10, 1, 30, 120, 14, 1},
        {"at the cap the time is kept", 100, 17, 300, 3, 100, 17},
        {"period 0: nothing, no division", 10, 1, 0, 2, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DevozazTools::SetRes(ResType::Physical, c.stamina, false);
        player->physicalTime = c.time;
        player->physicalPre = c.pre;
        // All ticks run without a step between them, as when one frame has to catch up on many
        // seconds. Each event stands for one second.
        for (int i = 0; i < c.ticks; ++i) screen->NetPhy_CallBack({std::any(int32_t{1})});
        EXPECT_EQ(player->GetRes(ResType::Physical), c.staminaAfter);
        EXPECT_EQ(player->physicalTime, c.timeAfter);
    }
    // The same seconds one per frame give what one frame's catch-up gave.
    DevozazTools::SetRes(ResType::Physical, 10, false);
    // Same start as the catch-up case, but with a frame after each tick. The equal result shows
    // that the count depends on the ticks and not on the frames they fall in.
    player->physicalTime = 1;
    player->physicalPre = 30;
    for (int i = 0; i < 120; ++i) {
        screen->NetPhy_CallBack({std::any(int32_t{1})});
        driver.Step();
    }
    EXPECT_EQ(player->GetRes(ResType::Physical), 14);
    EXPECT_EQ(player->physicalTime, 1);
    // Energy at its cap starts a full period again.
    DevozazTools::SetRes(ResType::Energy, 50, false);
    // Energy differs from stamina here: at the cap of 50 its time goes from 3 to the full 120,
    // whereas stamina at its cap keeps the time it had.
    player->energyTime = 3;
    screen->NetEnergy_CallBack({std::any(int32_t{1})});
    EXPECT_EQ(player->energyTime, 120);
}

// The tick is raised through TimeManager instead of calling the handler, because the point is that
// closing the screen leaves its handler registered. At time 1 a single tick is enough to go from
// 10 to 11.
TEST_F(MainScreenTest, RegenerationGoesOnWhileTheScreenIsClosed) {
    screen->ButtonOpen();
    screen->ButtonClose();
    DevozazTools::SetRes(ResType::Physical, 10, false);
    player->physicalTime = 1;
    TimeManager::instance()->DoEvent(TimeManager::EVENT_TIMEFLOW_SECOND, {std::any(int32_t{1})});
    EXPECT_EQ(player->GetRes(ResType::Physical), 11);
}

// ---- pictures

class PictureTest : public MainScreenTest {
protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        // The pictures' bundles stay in transfer, so the picture on show stays named.
        for (const char* name : {"Pic1", "Pic2", "Pic3"}) bundles.Hold(name);
        DownloadManager::instance();
        // Row 169 holds the lowest level at which the picture list is asked for, here 15.
        LoadTable(XmlType::constantTemplate, {{169, {{"value", "15"}}}});
        // A row's dropBag is a picture name, optionally followed by a comma and the path of a
        // control. Row 2 alone names a control, so its picture is the one that offers the Go
        // button.
        LoadTable(XmlType::rechargeTemplate, {{1, {{"dropBag", "Pic1"}}},
                                              {2, {{"dropBag", "Pic2,MainPanel/RootLeft/QuestList"}}},
                                              {3, {{"dropBag", "Pic3"}}}});
    }
    // Builds the 27401 body as one count byte followed by that many ints. List({2, 3}) gives the
    // count 2, then 2 and 3. The count has to fit in a byte.
    json List(std::vector<int32_t> ids) {
        json fields = json::array({F("byte", static_cast<int>(ids.size()))});
        for (int32_t id : ids) fields.push_back(F("int", id));
        return json::array({Frame(27401, fields)});
    }
    // Waits for the picture reply to be taken in, then steps once more before the caller looks at
    // the picture. A failed ASSERT_TRUE ends this helper alone; the calling test goes on.
    void Ask() {
        GameUIMain::ShowPicture();
        ASSERT_TRUE(StepUntil([&] { return net->WaitingReplies(GameUIMain::SM_ICON_INFO) == 0; }));
        driver.Step();
    }
    testsupport::InstantBundles bundles;
};

TEST_F(PictureTest, TheListIsAskedOnceFromRow169sLevelAndKeepsEachIdOnce) {
    ServeRoad({{"17401", List({1, 2, 1, 3})}});
    // Levels 14 and 15 lie on either side of row 169's value, so they show that the limit itself
    // is included.
    player->level = 14;
    GameUIMain::ShowPicture();
    driver.Step(3);
    EXPECT_TRUE(ServerFrames(17401).empty()) << "below the level nothing is asked";
    player->level = 15;
    Ask();
    // The server sent 1, 2, 1, 3. The second 1 is dropped and the order of first appearance stays.
    EXPECT_EQ(screen->showPic, (std::vector<int32_t>{1, 2, 3}));
    GameUIMain::ShowPicture();
    driver.Step(3);
    EXPECT_EQ(ServerFrames(17401).size(), 1u) << "once per run";
    EXPECT_EQ(screen->downPic, "Pic1");
}

TEST_F(PictureTest, GoSkipsTheRestAndTheDayIsStoredForThatPlayer) {
    ServeRoad({{"17401", List({2, 3})}});
    Ask();
    EXPECT_EQ(screen->downPic, "Pic2");
    eng::GameObject* go = screen->gameObject()->FindChild("Picture/Go");
    EXPECT_TRUE(go->activeSelf()) << "the row names a control";
    // The toggle is set before Go is pressed, since leaving the pictures is the moment the day is
    // stored.
    screen->gameObject()->FindChild("Picture/Show")->GetComponent<eng::ui::Toggle>()->Set(true);
    go->GetComponent<eng::ui::Button>()->onClick.Execute();
    // Go on the first of two pictures moves the index straight to 2, the length of the list, so
    // picture 3 is never shown.
    EXPECT_EQ(screen->pictureIndex, 2) << "the last picture was skipped";
    EXPECT_EQ(SaveManager::LoadInt("ShowPictureDay"), GameUIMain::PictureDay());
    EXPECT_EQ(SaveManager::LoadInt("ShowPictureDayPlayer"), 77);
    // The same day the same player sees none; another player does.
    for (auto [id, shown] : {std::pair{77, false}, std::pair{78, true}}) {
        SCOPED_TRACE(id);
        player->id = id;
        // Clearing isPicture allows another request in the same run. Clearing downPic makes sure a
        // name seen afterwards comes from this round and not from the one before.
        screen->isPicture = false;
        screen->downPic.clear();
        Ask();
        EXPECT_EQ(!screen->downPic.empty(), shown);
    }
}

TEST_F(PictureTest, BadEntriesAreSkippedAndLogged) {
    // The list names id 404, which has no row, row 1 with an empty picture, and row 2 with a good
    // picture but a control path that does not exist. The first two are passed over; the third is
    // still shown and logged.
    LoadTable(XmlType::rechargeTemplate, {{1, {{"dropBag", ""}}}, {2, {{"dropBag", "Pic2,No/Such/Control"}}}});
    eng::LogCapture log;
    ServeRoad({{"17401", List({404, 1, 2})}});
    Ask();
    EXPECT_EQ(screen->downPic, "Pic2") << "rows without a picture are skipped";
    EXPECT_EQ(log.Count("names no control"), 1u);
    // The picture never loads: it is skipped too, and the panel closes.
    screen->PictureDown(std::any());
    // An empty any stands for a bundle that did not arrive. Row 2 was the last entry, so skipping
    // it closes the panel, and with the toggle never set no day is stored.
    EXPECT_EQ(log.Count("did not load"), 1u);
    EXPECT_FALSE(screen->gameObject()->FindChild("Picture")->activeSelf());
    EXPECT_EQ(SaveManager::LoadInt("ShowPictureDay"), 0);
}

// ---- menus and the quest button

TEST_F(MainScreenTest, MenusPackTheActiveButtonsOntoTheSlots) {
    screen->RootShow(true);
    ASSERT_GE(screen->hMenu.size(), 4u);
    // Buttons 0, 2 and 3 stay active and button 1 is hidden. Packing must close the gap, putting
    // 0, 2 and 3 on slots 0, 1 and 2.
    for (size_t i = 0; i < screen->hMenu.size(); ++i) screen->hMenu[i]->SetActive(i == 0 || i == 2 || i == 3);
    // Button 1's place is noted before the menu moves. Neither closing nor packing may touch an
    // inactive button, so it is compared again at the end.
    const eng::Vec3 hidden = screen->hMenu[1]->transform().localPosition();
    screen->CloseMenu();
    // The buttons slide, so their end position can be compared only after the movement has run
    // out. Closed buttons gather on targetHMenu.
    driver.Advance(0.6f);
    EXPECT_EQ(screen->hMenu[0]->transform().localPosition(), screen->targetHMenu->transform().localPosition());
    // Packing here places the buttons on their slots directly, without opening the menu, so
    // positions are checked with no time advanced.
    GameUIMain::RefreshMenu();
    EXPECT_FALSE(screen->isMenuOpen) << "a re-pack leaves the menus' state";
    for (auto [button, slot] : {std::pair{0, 0}, std::pair{2, 1}, std::pair{3, 2}}) {
        const eng::Vec2 s = screen->hMenuList[static_cast<size_t>(slot)];
        EXPECT_EQ(screen->hMenu[static_cast<size_t>(button)]->transform().localPosition(), (eng::Vec3{s.x, s.y, 0})) << button;
    }
    EXPECT_EQ(screen->hMenu[1]->transform().localPosition(), hidden);
}

TEST_F(MainScreenTest, TheTrainingBackdropIs120PerButtonAndTheSubMenusCloseEachOther) {
    eng::GameObject* grid = screen->gameObject()->FindChild("RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid");
    // Exactly four children are left active, which makes the backdrop 4 * 120 = 480 wide.
    for (int i = 0; i < grid->ChildCount(); ++i) grid->GetChild(i)->SetActive(i < 4);
    screen->RootShow(true);
    screen->ButtonShopSecond();
    driver.Advance(0.5f);
    EXPECT_EQ(screen->rootShopSecond->transform().localPosition().x, -260.0f);
    // Opening the training menu must send the shop menu back from x -260 to 400. The backdrop's
    // width is set at once, while the shop needs the half second below to slide out.
    screen->ButtonSecond1Open();
    eng::GameObject* black = screen->gameObject()->FindChild("RootBottomRight/Grid/peiyang/RootSecond1/Root/black");
    EXPECT_EQ(black->GetComponent<eng::ui::Widget>()->width(), 480);
    driver.Advance(0.5f);
    EXPECT_EQ(screen->rootShopSecond->transform().localPosition().x, 400.0f) << "the shop slid out";
}

TEST_F(MainScreenTest, TheQuestButton) {
    ServeRoad();
    struct Case {
        const char* what;
        int32_t state, lv, npc;
        size_t handIns;
    };
    // Only a finished quest without a character is handed in from here. The third case fails on
    // level, 99 against the player's 20; the last passes it and goes on to the goal. The walking
    // cases are checked by the absence of a 13202 frame.
    const Case cases[] = {{"finished, no character: handed in", 1, 1, 0, 1},
                          {"finished at a character: walks there", 1, 1, 2001, 0},
                          {"in progress above the level: walks to the gate", 0, 99, 0, 0},
                          {"in progress: leads to the goal", 0, 1, 0, 0}};
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Main(6, c.state, c.lv, c.npc);
        screen->ButtonChoosePass();
        // Frames stay recorded over the whole table, so the comparison uses a running total and
        // not the count for one case.
        sent += c.handIns;
        if (c.handIns) {
            ASSERT_TRUE(StepUntil([&] { return ServerFrames(13202).size() == sent; }));
        }
        // Two more steps give a hand-in sent by mistake time to arrive before the total is
        // checked.
        driver.Step(2);
        EXPECT_EQ(ServerFrames(13202).size(), sent);
    }
    // The body is the quest id alone, written as four bytes with the highest first, so quest 6
    // reads 00000006.
    EXPECT_EQ(Body(ServerFrames(13202).at(0)), "00000006");
}

// Each feature button of the screen opens its window (a stand-in, which says so) or gives its tip.
TEST_F(MainScreenTest, EveryFeatureButtonOpensItsWindowOrSaysWhyNot) {
    // The tips are compared by text, so each of the three refusals gets a text of its own. That
    // tells "no boss" from "no guild".
    SetLanguageTexts({{-10061, "no boss"}, {-20119, "no guild"}, {-20028, "not yet"}});
    screen->RootShow(true);
    struct Case {
        const char* path;
        const char* opens; // the stand-in's operation, or null
        const char* tip;   // the floating tip, or null
    };
    const Case cases[] = {
        // The hero screen is built: its opening from these buttons is shown on the hero road.
        {"RootBottomRight/Grid/yingxiong", nullptr, nullptr},
        {"RootLeft/MsgGrid3/HeroList", nullptr, nullptr},
        // The pet screen is built: its opening from this button is shown on the pet road.
        {"RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/huanshou", nullptr, nullptr},
        // Built: rebirth, the assistants and the hero trial open on the hero features' road.
        {"RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/chongsheng", nullptr, nullptr},
        {"RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/zhuzhan", nullptr, nullptr},
        {"RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/yingxiongshilian", nullptr, nullptr},
        // The seats window is built: its opening from this button is shown on the seats road.
        {"RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/jiuguan", nullptr, nullptr},
        {"RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/jiayuan", nullptr, nullptr},
        // The rune altar is built: its opening from this button is shown on the rune road.
        {"RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/fuwen", nullptr, nullptr},
        // The equipment workshop is built: its opening from this button is shown on the workshop road.
        {"RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/zhuangbei", nullptr, nullptr},
        // Smelting is built: its opening from this button is shown on the bag road.
        {"RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/ronglian", nullptr, nullptr},
        // The star stones are built: their opening from this button is shown on the star-stone road.
        {"RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/xingshi", nullptr, nullptr},
        // Built: the magic box, alchemy and the lottery open on their roads.
        {"RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/mofa", nullptr, nullptr},
        {"RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/lianjin", nullptr, nullptr},
        {"RootBottomRight/ShopSecond/Grid/choujiang", nullptr, nullptr},
        // The stores and the hero shop are built: their openings are shown on the stores road.
        {"RootBottomRight/ShopSecond/Grid/yingxiongshangdian", nullptr, nullptr},
        {"RootBottomRight/ShopSecond/Grid/shangpu", nullptr, nullptr},
        // The mall is built: its opening from this button is shown on the VIP road.
        {"RootBottomRight/ShopSecond/Grid/shangcheng", nullptr, nullptr},
        // The friends window and the mail are built: their openings are shown on the social road.
        {"RootBottomRight/VGrid/haoyou", nullptr, nullptr},
        {"RootBottomRight/VGrid/gonghui", nullptr, nullptr}, // the guild window's entry: below
        // The daily challenge hub and the tower are built: their openings from these buttons are
        // shown on the tower road.
        {"RootBottomRight/VGrid/shilian", nullptr, nullptr},
        {"RootRight/Grid/pata", nullptr, nullptr},
        // The rankings are built: their opening from this button is shown on the rankings road.
        {"RootRight/Grid/paihang", nullptr, nullptr},
        // The top arena is built: its opening from this button is shown on the top arena road.
        {"RootRight/Grid/dianfeng", nullptr, nullptr},
        {"RootRight/Grid/ludi", nullptr, nullptr},
        {"RootRight/Grid/shijieboss", nullptr, "no boss"},
        {"RootRight/Grid/haidao", nullptr, "no guild"},
        {"RootRight/Grid/gonghuizhan", nullptr, "not yet"},
        {"RootRight/Grid/tianfu", nullptr, "not yet"},
        {"RootTopLeft/Grid2/Email", nullptr, nullptr},
        {"RootLeft/MsgGrid3/yueka", nullptr, nullptr}, // built: the welfare window's own tests
        {"RootTopLeft/Grid2/shouChong", nullptr, nullptr}, // built: their windows' own tests
        {"RootTopLeft/Grid2/someDay", nullptr, nullptr}, // built: their windows' own tests
        {"RootTopLeft/Grid2/limitTime", nullptr, nullptr}, // built: their windows' own tests
    };
    // Searches the names recorded since the last ResetNotBuilt for an exact match.
    auto met = [](const char* op) {
        for (const std::string& m : NotBuiltMet())
            if (m == op) return true;
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Both records are emptied for each button, so a window or tip from the previous click is
        // not counted for this one.
        ResetNotBuilt();
        events.clear();
        eng::GameObject* button = screen->gameObject()->FindChild(c.path);
        ASSERT_NE(button, nullptr);
        // The event buttons wait for their events and the sub-menus for their opening.
        for (eng::GameObject* o = button; o && o != screen->gameObject(); o = o->parent()) o->SetActive(true);
        // The click goes through the event system, not straight to a handler, so the button's
        // wiring in the screen is exercised too.
        eng::ui::EventSystem::ClickObject(button);
        if (c.opens) {
            EXPECT_TRUE(met(c.opens)) << c.opens;
        }
        // Collects the floating tips raised by this click. The pointer form of any_cast gives null
        // for an argument that is not a string, so such events are passed over without an
        // exception.
        std::vector<std::string> tips;
        for (const auto& e : events)
            if (e.id == static_cast<int32_t>(UIManager::MessageInfo::HeadInfo) && !e.objs.empty())
                if (const auto* text = std::any_cast<std::string>(&e.objs[0])) tips.push_back(*text);
        // A button with a tip must give exactly that one; the others must give none at all.
        if (c.tip) { EXPECT_EQ(tips, std::vector<std::string>{c.tip}); }
        else EXPECT_TRUE(tips.empty()) << tips.front();
    }
}

TEST_F(MainScreenTest, TheFeatureButtonsThatChooseOpenOnTheirPageAndRecordTheirDay) {
    screen->RootShow(true);
    // The stores open on their first tab, the month card on the welfare's fifth (the rankings'
    // first tab is shown on the rankings road).
    screen->ButtonSteryShop();
    EXPECT_EQ(MainStore::lastIndex, 0);
    // The diamonds' add button opens the recharge offers, the VIP mark the VIP levels.
    for (auto [path, page] : {std::pair{"RootTopRight/Money/Add", 0}, std::pair{"RootTopLeft/Vip/Button", 1}}) {
        // Page 0 is a valid answer, so the record starts at -1 to show that the click really set
        // it.
        VIPPanel::lastOpened = -1;
        eng::GameObject* button = screen->gameObject()->FindChild(path);
        ASSERT_NE(button, nullptr) << path;
        eng::ui::EventSystem::ClickObject(button);
        EXPECT_EQ(VIPPanel::lastOpened, page) << path;
    }
    // With a guild the island button opens the guild's window; with a boss on, the boss button
    // walks (no tip either way).
    player->meetData->meetId = 5;
    BossPanel::isBossShow = true;
    ResetNotBuilt();
    events.clear();
    // The callback is emptied first, so finding it live afterwards means the island button led to
    // the guild window asking for its info.
    GameUIGrp_Meet::callBack_getInfo = {};
    screen->ButtonIsland();
    screen->ButtonWorldBoss();
    // The boss flag is static and would otherwise stay on for later tests.
    BossPanel::isBossShow = false;
    EXPECT_TRUE(NotBuiltMet().empty());
    EXPECT_TRUE(GameUIGrp_Meet::callBack_getInfo.IsLive()) << "the guild window asks for the guild info";
    for (const auto& e : events) EXPECT_NE(e.id, static_cast<int32_t>(UIManager::MessageInfo::HeadInfo));
    // The limited-time button stores today's day of the month for this player.
    std::time_t t = std::time(nullptr);
    // The day is worked out in local time. The key ends in the player's id, 77, so each player has
    // a stored day of their own.
    std::tm local{};
    localtime_r(&t, &local);
    screen->ButtonOpenActivity();
    EXPECT_EQ(SaveManager::LoadInt("xianshihuodongred77"), local.tm_mday);
}

// ---- dots and the hint

TEST_F(MainScreenTest, BoilingSeats) {
    LoadTable(XmlType::systemTemplate, {{35, {{"level", "1"}}}});
    // The cases pin down what the value means for a free seat: 10 is the energy needed, and the
    // list after the bar gives the VIP level seat by seat. Seat 2 therefore needs VIP 3, and seat
    // 5 has no entry, so no amount of energy lights it.
    LoadTable(XmlType::constantTemplate, {{189, {{"value", "90001,1,10,3600|0,3"}}}});
    TimeManager::SetGapTime(100000);
    // Read once, so both hero cases are measured from the same second. An end time equal to now
    // leaves the dot off and now - 1 lights it: the end has to be strictly past.
    const int32_t now = TimeManager::GetEpochSyn();
    struct Case {
        const char* what;
        BoilingWineData seat;
        int32_t vip, energy;
        bool on;
    };
    const Case cases[] = {
        {"a hero at its end time", {1, 1001, now}, 0, 0, false},
        {"a hero one second later", {1, 1001, now - 1}, 0, 0, true},
        {"a free seat, VIP met, energy one short", {2, 0, 0}, 3, 9, false},
        {"a free seat, VIP met, energy enough", {2, 0, 0}, 3, 10, true},
        {"a free seat beyond the VIP list", {5, 0, 0}, 9, 99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserDataManager::Instance().mBoilingDataManager->mBoilingWineDataList = {c.seat};
        player->vip = static_cast<uint8_t>(c.vip);
        DevozazTools::SetRes(ResType::Energy, c.energy, false);
        screen->CallBack_BoilingChanged({});
        EXPECT_EQ(screen->boilingRed->activeSelf(), c.on);
        // The dot on the training button must follow the seats' dot, since no other dot below it
        // is on.
        EXPECT_EQ(screen->gameObject()->FindChild("RootBottomRight/Grid/peiyang/peiyang/Red")->activeSelf(), c.on);
    }
}

TEST_F(MainScreenTest, TheBagDotAtEnoughPiecesToCombine) {
    // The first number in effectArg, 10, is the pieces needed for one combination. Ten light the
    // dot and nine do not, so the limit is inclusive.
    for (auto [pieces, on] : {std::pair{10, true}, std::pair{9, false}}) {
        auto item = std::make_shared<ItemData>(31, 0, pieces);
        item->type = ItemType::Item;
        item->effectType = 6;
        item->effectArg = "10,2001";
        player->itemList.clear();
        // The item is entered both in the item store and in the bag list, and taken out of both at
        // the end of the round, so that the nine pieces are not judged together with the earlier
        // ten.
        player->AddBackItem(item);
        player->AddBag(31);
        GameUIMain::BagRed();
        EXPECT_EQ(screen->bagRed->activeSelf(), on) << pieces;
        player->RemoveBackItem(31);
        player->RemoveBag(31);
    }
}

TEST_F(MainScreenTest, TheMailAndRelicNoticesLightTheirDots) {
    ServeRoad();
    // newEmail is static and may be left over from elsewhere; it is cleared at the start and again
    // at the end.
    MailPanel::newEmail = false;
    eng::GameObject* root = screen->gameObject();
    eng::GameObject* mail = root->FindChild("RootTopLeft/Grid2/Email/Red");
    eng::GameObject* relic = root->FindChild("RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/shengwu/Red");
    eng::GameObject* training = root->FindChild("RootBottomRight/Grid/peiyang/peiyang/Red");
    // The three dots are used as pointers from here on, so a wrong path has to stop the test now.
    ASSERT_TRUE(mail && relic && training);
    EXPECT_FALSE(mail->activeSelf());
    EXPECT_FALSE(relic->activeSelf());
    // The same push, 30000, carries a short that says what is new: 600 lights the mail dot and 901
    // the relic dot. The relic dot also lights the training button above it.
    Push(Frame(30000, json::array({F("short", 600)})));
    ASSERT_TRUE(StepUntil([&] { return mail->activeSelf(); }));
    EXPECT_TRUE(MailPanel::newEmail);
    EXPECT_FALSE(relic->activeSelf()) << "new mail is no relic news";
    Push(Frame(30000, json::array({F("short", 901)})));
    ASSERT_TRUE(StepUntil([&] { return relic->activeSelf(); }));
    EXPECT_TRUE(training->activeSelf());
    // Turning the relic dots off recomputes the training dot from the dots still on.
    struct Case {
        const char* what;
        bool shilian;
        bool trainingAfter;
    };
    for (const Case& c : {Case{"nothing else on", false, false}, Case{"the trial dot still on", true, true}}) {
        SCOPED_TRACE(c.what);
        // Lit again in each round so that SetRed(false) has something to turn off. With the trial
        // dot on, the training dot must survive; with nothing else on, it must go out.
        HolyPanel::SetRed(true);
        screen->shilianRed->SetActive(c.shilian);
        HolyPanel::SetRed(false);
        EXPECT_FALSE(relic->activeSelf());
        EXPECT_EQ(training->activeSelf(), c.trainingAfter);
    }
    EXPECT_TRUE(mail->activeSelf()) << "the relic dots leave the mail dot alone";
    MailPanel::newEmail = false;
}

// With main quest 5 current, the hint takes the row with the lowest quest number beyond it. In the
// last case the rows name quests 9, 7, 7 and 4: 4 is already behind, 7 comes before 9, and the
// first 7 wins with level 40 and text "Y".
TEST_F(MainScreenTest, TheNextFunctionHint) {
    Main(5, 0, 1);
    struct Case {
        const char* what;
        Rows rows;
        int32_t level;
        bool shown;
        std::string note, about;
    };
    const Case cases[] = {
        {"level 999 hides it", {{1, {{"quest", "6"}, {"level", "999"}, {"about_i18n", "-41119"}}}}, 20, false, "", ""},
        {"level 998 shows it", {{1, {{"quest", "6"}, {"level", "998"}, {"about_i18n", "-40977"}}}}, 20, true, "at 998", "{0} full"},
        {"reached: open", {{1, {{"quest", "6"}, {"level", "998"}, {"about_i18n", "-40977"}}}}, 998, true, "open", "{0} full"},
        {"the first of equals wins",
         {{1, {{"quest", "9"}, {"level", "30"}, {"about_i18n", "-40671"}}},
          {2, {{"quest", "7"}, {"level", "40"}, {"about_i18n", "-40672"}}},
          {3, {{"quest", "7"}, {"level", "50"}, {"about_i18n", "-40671"}}},
          {4, {{"quest", "4"}, {"level", "10"}, {"about_i18n", "-40671"}}}},
         20, true, "at 40", "Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadTable(XmlType::systemTemplate, c.rows);
        // The level decides the note: at 20 a row for level 998 reads "at 998", and at 998 it
        // reads "open". The about text is shown as stored, with its {0} left in place.
        player->level = c.level;
        GameUIMain::RefreshMsgInfo();
        EXPECT_EQ(screen->newFunObj->activeSelf(), c.shown);
        // A hidden hint keeps whatever its labels held before, so they are not compared.
        if (!c.shown) continue;
        EXPECT_EQ(Label("RootLeft/MsgGrid/NewFun/Bg/Label2"), c.note);
        EXPECT_EQ(Label("RootLeft/MsgGrid/NewFun/Bg/Label"), c.about);
    }
    // The last case left the hint on show, so its going dark here comes from the empty quest list.
    player->questionList.clear();
    GameUIMain::RefreshMsgInfo();
    EXPECT_FALSE(screen->newFunObj->activeSelf()) << "no main quest";
}

TEST_F(MainScreenTest, TheTappedPlayerPanel) {
    auto other = std::make_shared<ShowData>(901, 1001, 30, 0, "Other", 1, 0, nullptr);
    // Raised once before opening and once after, with the same argument. The first must change
    // nothing, because the handler is in place only while the screen is open.
    UIManager::instance()->DoEvent(UIManager::MessageInfo::PlayerInfo, {std::any(other)});
    EXPECT_FALSE(screen->rootTarget->activeSelf()) << "the screen listens only while open";
    screen->ButtonOpen();
    UIManager::instance()->DoEvent(UIManager::MessageInfo::PlayerInfo, {std::any(other)});
    EXPECT_TRUE(screen->rootTarget->activeSelf());
    EXPECT_EQ(screen->targetName->text(), "Other");
    GameUIMain::ButtonSecondClose();
    EXPECT_FALSE(screen->rootTarget->activeSelf());
}

TEST_F(MainScreenTest, TheStatueShowsOneModelAndIsNotRebuiltForTheSame) {
    testsupport::InstantBundles bundles;
    DownloadManager::instance()->Init();
    // The models' builders, as the client registers its model stand-ins.
    for (const char* model : {"statue_a", "statue_b"}) {
        // The builder adds nothing, because the test needs just the object's name and identity.
        eng::Templates::Register(model, [](eng::GameObject&) {});
        bundles.PutModel(model);
    }
    eng::Ref<eng::GameObject> statue = eng::GameObject::Create("DiaoXiang");
    // The screen hangs the model under AvataParent, so this small tree of statue, Root and
    // AvataParent has to exist before AddStatueMod is called.
    eng::Ref<eng::GameObject> parent = eng::GameObject::Create("AvataParent", eng::GameObject::Create("Root", statue));
    screen->AddStatueMod("statue_a");
    // Loading takes some frames, hence a wait with a limit of 120 instead of a fixed number of
    // steps.
    ASSERT_TRUE(driver.StepUntil([&] { return parent->ChildCount() == 1; }, 120));
    eng::GameObject* first = parent->GetChild(0);
    EXPECT_EQ(first->name(), "statue_a");
    // Asking for the model already shown must keep the same object. The five steps leave time for
    // a replacement to appear, and the pointer comparison would notice it even under the same
    // name.
    screen->AddStatueMod("statue_a");
    driver.Step(5);
    ASSERT_EQ(parent->ChildCount(), 1);
    EXPECT_EQ(parent->GetChild(0), first) << "not rebuilt";
    screen->AddStatueMod("statue_b");
    // The count and the name are checked together, so the wait ends only when statue_b is there
    // and statue_a is gone.
    ASSERT_TRUE(driver.StepUntil([&] { return parent->ChildCount() == 1 && parent->GetChild(0)->name() == "statue_b"; }, 120));
    // Hiding the statue switches off its Root and does not remove the model; RemoveStatueMod is
    // the call that empties the parent.
    screen->SetStatue(false);
    EXPECT_FALSE(statue->FindChild("Root")->activeSelf());
    screen->RemoveStatueMod();
    EXPECT_EQ(parent->ChildCount(), 0);
    // Templates are registered globally, so the two builders are taken out again for the tests
    // that follow.
    for (const char* model : {"statue_a", "statue_b"}) eng::Templates::Unregister(model);
}

TEST_F(MainScreenTest, TheCrossButtonAlternates) {
    ServeRoad();
    // Three presses alternate between two actions: the first and third send 31001, and the second
    // asks to enter. That gives two frames and one enterAsked, and leaves next_step at 2, ready to
    // enter.
    for (int press = 0; press < 3; ++press) screen->ClickCrossBtn();
    ASSERT_TRUE(StepUntil([&] { return ServerFrames(31001).size() == 2; }));
    EXPECT_EQ(UserDataManager::Instance().mCrossDataManager->enterAsked, 1);
    EXPECT_EQ(screen->next_step, 2);
}

} // namespace
} // namespace Devozaz::test
