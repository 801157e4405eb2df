// The treasure hunt against the sandbox's game server: a map walked to its dig point and dug,
// each outcome of the dig, the guard battle's reward after the battle, the boss view's list,
// focus, fights, call for help and quick kill, and the auto hunt over a template's maps.
#include "tests/campaign/WireFixture.h"

#include "engine/platform/Analytics.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/GameData.h"
#include "src/app/SaveManager.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/campaign/AutoFindBox.h"
#include "src/campaign/GameUIFindBox.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/items/GameUIBag.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/hud/GameUIMain.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/main/stamina/GameUIPhysical.h"
#include "src/net/NetData.h"
#include "src/shop/VIPPanel.h"
#include "tests/support/ChatWindow.h"
#include "tests/support/MainScreen.h"

namespace Devozaz::test {
namespace {

// The saved dig point is keyed by "MapPoint" followed by this number. The tests spell that key out
// as a literal, so a new value here must be carried into those strings too.
constexpr int32_t kMap = 222025;

// Tests script the wire in a fixed order: Answer sets the reply to a request before the step that
// sends it, Receive delivers it, and Sent hands over the frames gathered since its last call. An
// Answer stays in force for repeated requests, as the auto hunt's two digs show, until another one
// for the same request takes its place.
class TreasureTest : public WireTest {
protected:
    void SetUp() override {
        WireTest::SetUp();
        // Only these two ids get real words. Texts without an entry read back as "L" and their id,
        // which is why the tests compare with strings such as "L-41551".
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-51201, "Kraken"}, {-40782, "Found {0}"}});
        LoadTable(XmlType::constantTemplate,
                  {{34, {{"value", "1,0,1|5,0,5|10,0,2"}}}, {76, {{"value", "20"}}}, {80, {{"value", "2"}}}, {92, {{"value", "10"}}}});
        // The expectations are worked out from this row: 20000 of 40000 hit points reads "50.00
        // %", level 10 gives "Kraken Lv.10", and a helper's reward of 300 is paid in gold although
        // the resource column says 2.
        LoadTable(XmlType::treasureBossTemplate,
                  {{1,
                    {{"name_i18n", "-51201"}, {"level", "10"}, {"maxHP", "40000"}, {"fightId", "1"}, {"showDrop", "200001,200002"},
                     {"helpReward_resource", "2"}, {"helpRewardValue", "300"}, {"money", "1500"}}}});
        // Two map templates differ only in their id, so a test can tell whether the bag and the
        // auto hunt go by template or just take the next map.
        LoadTable(XmlType::itemTemplate, {{222025, {{"type", "2"}, {"item_iEffect", "12"}, {"amount", "999"}}},
                                          {222026, {{"type", "2"}, {"item_iEffect", "12"}, {"amount", "999"}}}});
        player = NewPlayer();
        player->id = 500;
        // The boss list carries its finder as a name, so an entry found by "Me" is the player's
        // own boss and any other name is someone else's.
        player->name = "Me";
        player->level = 20;
        player->energyMax = 100;
        GameData::gameState = GameState::Main;
        ::testsupport::MakeMainScreen(driver);
        ::testsupport::MakeAwardPopup(driver);
        // Each template is registered before it is instantiated, and the instances are fetched
        // only after a frame has run on the new objects.
        GameUIMessageBox::RegisterTemplate();
        eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        RegisterFightChangeTemplate();
        eng::Templates::Instantiate(GameUIFightChange::TemplateName);
        RegisterTreasureTemplates();
        eng::Templates::Instantiate(GameUIFindBox::TemplateName);
        eng::Templates::Instantiate(AutoFindBox::TemplateName);
        GameUIBag::RegisterTemplate();
        eng::Templates::Instantiate(GameUIBag::TemplateName);
        driver.Step();
        box = GameUIFindBox::instance();
        hunt = AutoFindBox::instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers without checking them.
        ASSERT_NE(box, nullptr);
        ASSERT_NE(hunt, nullptr);
        // Setting up the screens may already have recorded events. Clearing them makes the counts
        // in the tests start from zero.
        eng::Analytics::Clear();
    }
    // Returns the item the player holds, looked up again by its own id, so a test can watch
    // map->num fall from 2 to 1 through this pointer after a dig.
    std::shared_ptr<ItemData> Map(int32_t id, int32_t rid, int32_t count) {
        ItemControl::AddItem(id, rid, count, false);
        return player->GetItemByFid(id);
    }
    // 21003 of a treasure: 500 gold, and the boss when there is one.
    static Frame Treasure(int32_t boss) {
        // The guard battle's frame also starts with 6. The second byte tells the two apart: 1 for
        // a treasure, 2 for a battle.
        std::vector<uint8_t> b = {6, 1, 1, 1};
        sandbox::FrameBytes::Int(b, 500);
        b.push_back(0);
        b.push_back(0);
        sandbox::FrameBytes::Int(b, boss);
        // The boss's template row follows only a nonzero boss id, so Treasure(0) ends right after
        // the id. Row 1 is the Kraken loaded in SetUp.
        if (boss != 0) sandbox::FrameBytes::Int(b, 1);
        return {ItemControl::SM_ITEM_MESSAGE, b};
    }
    struct Boss {
        int32_t id;
        std::string finder;
        int32_t seconds;
        // Hit points left, not a percentage: the view divides them by the template's maxHP.
        int32_t life;
        bool shared;
    };
    // The field order has to match what the boss view reads: a count, then id, finder, template
    // row, seconds, life and shared flag for each boss, and one cool down after the last. An empty
    // list is a zero count followed directly by the cool down.
    static Frame BossList(const std::vector<Boss>& bosses, int32_t cd) {
        // The count is a single byte, so a list built here can hold at most 255 bosses.
        std::vector<uint8_t> b = {static_cast<uint8_t>(bosses.size())};
        for (const Boss& x : bosses) {
            sandbox::FrameBytes::Int(b, x.id);
            sandbox::FrameBytes::String(b, x.finder);
            sandbox::FrameBytes::Int(b, 1);
            sandbox::FrameBytes::Int(b, x.seconds);
            sandbox::FrameBytes::Int(b, x.life);
            b.push_back(x.shared ? 1 : 0);
        }
        sandbox::FrameBytes::Int(b, cd);
        return {GameUIFindBox::SM_BOSS_LIST, b};
    }
    // Raises the event that ends a walk, so a test reaches the dig point without moving through
    // the map.
    void Arrive() { UIManager::instance()->DoEvent(UIManager::MessageInfo::FindWayOver, {}); }
    // Looks at the whole parent chain, so a node that is switched on under a hidden root counts as
    // inactive. A missing node counts as inactive too.
    bool Active(const eng::Ref<eng::GameObject>& o) const { return o && o->activeInHierarchy(); }
    // A missing label gives "?", which fails the comparison with a readable message instead of
    // crashing the test.
    static std::string Text(const eng::Ref<eng::ui::Label>& l) { return l ? l->text() : "?"; }
    // Returns the first yes/no box that is switched on, or null when there is none, so it serves
    // both to press a box and to prove that none came up. The box still belongs to the message
    // box's list.
    One_YesNoBox* OpenYesNo() const {
        for (const auto& b : GameUIMessageBox::instance()->yesNoBoxlist)
            if (b && b->gameObject()->activeSelf()) return b.Get();
        return nullptr;
    }
    // Time runs before and after the close. What follows a reward, such as the stored gold, the
    // tip and the found-boss box, is checked only after this returns.
    void CloseAward() {
        driver.Advance(0.6f);
        MessageJumpPanel::CloseAward();
        driver.Advance(1.0f);
    }
    size_t Events(const char* name) const { return eng::Analytics::Count(eng::AnalyticsRecord::Kind::CustomEvent, name); }
    // Opens the boss view on this list.
    void OpenBosses(const std::vector<Boss>& bosses, int32_t cd = 0, int32_t focusId = 0) {
        // The reply is set first because opening the view sends the request at once. Mode 1 is the
        // boss view, mode 0 the dig view, and focusId is the boss a link points to, with 0 for no
        // link.
        Answer(GameUIFindBox::CM_BOSS_LIST, {BossList(bosses, cd)});
        GameUIFindBox::ButtonOpen(1, nullptr, focusId);
        Receive();
        // Drops the list request, so the next Sent in a test shows only what the test itself
        // caused.
        Sent();
    }

    std::shared_ptr<PlayerData> player;
    // Both windows are borrowed from the scene and fetched anew in SetUp. The fixture does not own
    // them.
    GameUIFindBox* box = nullptr;
    AutoFindBox* hunt = nullptr;
};

// Follows one dig from the bag to the boss view. Each stage is opened by the one before it, so the
// steps cannot be reordered: walk, fill, use request, reward, found-boss box, boss list.
TEST_F(TreasureTest, ADigWithABossUsesTheMapAfterTheFillAndAnnouncesTheBoss) {
    std::shared_ptr<ItemData> map = Map(900, kMap, 2);
    Map(901, 222026, 1);
    // The point starts at a nonzero value so that the reset to 0 after the dig can be seen.
    SaveManager::Save("MapPoint222025", int32_t{2});
    // The map is used from the bag, whose grid holds both maps.
    player->isShowAutoSellMsg = false;
    GameUIBag::ButtonOpen();
    ASSERT_TRUE(GameUIBag::IsShow());
    GameUIBag::ButtonGet(map);
    EXPECT_FALSE(GameUIBag::IsShow());
    EXPECT_EQ(Events("useMap"), 1u);
    Arrive();
    ASSERT_TRUE(box->IsShow());
    EXPECT_TRUE(Active(box->rootFindBox));
    EXPECT_TRUE(Active(box->rootButtonStart));
    EXPECT_FALSE(Active(box->rootFight));

    // Set before the dig button is pressed, because the use request leaves by itself when the fill
    // ends.
    Answer(ItemControl::CM_USE_ITEM, {Treasure(77)});
    box->ButtonFindBox();
    EXPECT_EQ(Events("mining"), 1u);
    EXPECT_TRUE(Active(box->rootIng));
    driver.Advance(1.0f);
    // After one second the fill should be near its middle, and the bounds leave room for frame
    // timing. The further 1.1 seconds carry it past the end.
    EXPECT_GT(box->boxFocus->fillAmount(), 0.3f);
    EXPECT_LT(box->boxFocus->fillAmount(), 0.7f);
    driver.Advance(1.1f);
    Receive();
    std::vector<sandbox::ReceivedFrame> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, ItemControl::CM_USE_ITEM);
    // The first four bytes are 0x384, which is 900: the request names the item's own id and not
    // its template 222025.
    EXPECT_EQ(Hex(sent[0]), "00000384000000000001");
    EXPECT_EQ(SaveManager::LoadInt("MapPoint222025"), 0) << "the next map of the template draws a new point";
    EXPECT_EQ(map->num, 1);
    EXPECT_EQ(GameUIBag::focus ? GameUIBag::focus->rid : 0, 222026) << "the bag reopens on the next map in its order";
    EXPECT_FALSE(Active(box->rootFindBox));
    ASSERT_TRUE(MessageJumpPanel::instance()->AwardOpen());

    CloseAward();
    EXPECT_EQ(player->GetRes(ResType::Gold), 500);
    // Finding a boss puts 0 into the trigger list. It stays empty after a treasure without a boss,
    // and an empty boss list takes the entry out again.
    EXPECT_EQ(player->triggerFunList, (std::vector<int32_t>{0}));
    EXPECT_EQ(Tips().back(), "L-41551");
    One_YesNoBox* found = OpenYesNo();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(Text(found->titleLabel), "L-40781");
    EXPECT_EQ(Text(found->label), "Found Kraken");
    // The pending boss is already forgotten while its box is still open. From here on the box's
    // Yes is what leads to the boss view.
    EXPECT_EQ(player->findBoxBossID, 0);

    // Yes: the boss view asks for the list.
    Answer(GameUIFindBox::CM_BOSS_LIST, {BossList({{77, "Me", 600, 20000, false}}, 0)});
    found->ButtonYes();
    Receive();
    EXPECT_EQ(Hex(Sent().at(0)), "00000000");
    EXPECT_TRUE(Active(box->rootFight));
    EXPECT_FALSE(Active(box->rootFindBox));
    EXPECT_EQ(Text(box->bossNameLabel), "Kraken Lv.10");
    EXPECT_EQ(Text(box->bossLifePoint), "50.00 %");
}

// Three digs that come to nothing, using the same single map. The map's count and its saved point
// are checked to show that neither is spent.
TEST_F(TreasureTest, NoDigBesideAnotherWindowNorAfterAnEarlyClose) {
    std::shared_ptr<ItemData> map = Map(900, kMap, 1);
    SaveManager::Save("MapPoint222025", int32_t{1});
    GameUIBag::ButtonGet(map);

    // Another window open: the treasure window closes at once and the point stays.
    GameUIMessageBox::ShowMessageBox("busy", nullptr);
    Arrive();
    EXPECT_FALSE(box->IsShow());
    GameUIMessageBox::CloseAll();
    EXPECT_EQ(SaveManager::LoadInt("MapPoint222025"), 1);

    // Closed during the fill: nothing is used.
    GameUIFindBox::ButtonOpen(0, map, 0);
    ASSERT_TRUE(box->IsShow());
    box->ButtonFindBox();
    driver.Advance(1.0f);
    box->ButtonClose();
    // Together with the first second this makes three, well past the end of the fill, so a fill
    // that went on behind the closed window would have sent its request by now.
    driver.Advance(2.0f);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(map->num, 1);

    // A refused use leaves the window waiting and the map as it was.
    GameUIFindBox::ButtonOpen(0, map, 0);
    Answer(ItemControl::CM_USE_ITEM, {Refusal(ItemControl::SM_ITEM_MESSAGE)});
    box->ButtonFindBox();
    driver.Advance(2.1f);
    Receive();
    // Unlike the early close, the request does go out here. Only the server's answer decides
    // whether the map is spent.
    EXPECT_EQ(SentIds(), (std::vector<int16_t>{ItemControl::CM_USE_ITEM}));
    EXPECT_TRUE(box->IsShow());
    EXPECT_TRUE(Active(box->rootIng));
    EXPECT_EQ(map->num, 1);
    EXPECT_EQ(SaveManager::LoadInt("MapPoint222025"), 1);
}

// The chat beside the city may stay open for a dig; enlarged, it stops the dig as another window
// does, and the map's point stays for the next walk.
TEST_F(TreasureTest, TheChatStopsADigOnlyWhileEnlarged) {
    [[maybe_unused]] eng::Ref<eng::GameObject> chat = ::testsupport::ChatWindow::Make();
    driver.Step();
    std::shared_ptr<ItemData> map = Map(900, kMap, 1);
    SaveManager::Save("MapPoint222025", int32_t{2});
    struct Case {
        bool enlarged;
        bool digs;
    };
    // The blocked walk comes first, so the second one also proves that the map and its point are
    // still usable afterwards. Neither case presses the dig button, hence no frames and an
    // unchanged count in both.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.enlarged ? "enlarged" : "small");
        ::testsupport::ChatWindow::Big(chat)->SetActive(c.enlarged);
        GameUIBag::ButtonGet(map);
        Arrive();
        EXPECT_EQ(box->IsShow(), c.digs);
        EXPECT_EQ(Active(box->rootFindBox), c.digs);
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(map->num, 1);
        EXPECT_EQ(SaveManager::LoadInt("MapPoint222025"), 2);
        // Closes the view the small chat let through. After the enlarged case it is closed
        // already.
        box->ButtonClose();
    }
    // The chat was made by this test and not by SetUp, so the test also removes it.
    eng::Object::DestroyImmediate(chat.Get());
}

TEST_F(TreasureTest, ATreasureWithoutABossClosesTheWindowOnceStored) {
    std::shared_ptr<ItemData> map = Map(900, kMap, 1);
    GameUIFindBox::ButtonOpen(0, map, 0);
    Answer(ItemControl::CM_USE_ITEM, {Treasure(0)});
    box->ButtonFindBox();
    driver.Advance(2.1f);
    Receive();
    EXPECT_EQ(player->GetItemByRid(kMap), nullptr) << "the last map is gone";
    // The window stays open behind the reward and goes only when the reward has been closed.
    EXPECT_TRUE(box->IsShow());
    CloseAward();
    EXPECT_FALSE(box->IsShow());
    EXPECT_EQ(OpenYesNo(), nullptr);
    EXPECT_TRUE(player->triggerFunList.empty());
}

TEST_F(TreasureTest, AGuardBattlesRewardAndBossShowOnlyAfterTheBattle) {
    std::shared_ptr<ItemData> map = Map(900, kMap, 1);
    // A leftover boss id from an earlier hunt. Opening the dig view has to clear it, or the next
    // reward could announce the wrong boss.
    player->findBoxBossID = 5;
    GameUIFindBox::ButtonOpen(0, map, 0);
    EXPECT_EQ(player->findBoxBossID, 0) << "the dig view forgets an old boss";
    // After the two leading bytes come the level, 4001, and the difficulty, 2. Both must turn up
    // unchanged in the battle data.
    std::vector<uint8_t> battle = {6, 2};
    sandbox::FrameBytes::Int(battle, 4001);
    sandbox::FrameBytes::Int(battle, 2);
    Answer(ItemControl::CM_USE_ITEM, {{ItemControl::SM_ITEM_MESSAGE, battle}});
    box->ButtonFindBox();
    driver.Advance(2.1f);
    Receive();
    ASSERT_NE(BattleManager::battleData, nullptr);
    EXPECT_EQ(BattleManager::battleData->battleType, BattleType::Treasure);
    EXPECT_EQ(BattleManager::battleData->levelID, 4001);
    EXPECT_EQ(BattleManager::battleData->difficulty, 2);
    EXPECT_FALSE(MessageJumpPanel::instance()->AwardOpen());

    // The result's reward, kept until the main city shows it.
    auto reward = std::make_shared<RewardData>();
    reward->resultRes.Set(ResType::Gold, 70);
    // Sets by hand what a battle result would leave behind: a reward waiting in the static field
    // and a pending boss on the player.
    GameUIFindBox::fightRewardData = reward;
    player->findBoxBossID = 78;
    player->findBoxBossTempID = 1;
    GameUIFindBox::ShowReward();
    // ShowReward takes the reward out of the static field as it shows it, which is why the second
    // call at the end of the test shows nothing.
    EXPECT_EQ(GameUIFindBox::fightRewardData, nullptr);
    ASSERT_TRUE(MessageJumpPanel::instance()->AwardOpen());
    CloseAward();
    EXPECT_EQ(player->GetRes(ResType::Gold), 70);
    ASSERT_NE(OpenYesNo(), nullptr) << "the found-boss box follows as after a treasure";
    EXPECT_EQ(Text(OpenYesNo()->label), "Found Kraken");
    OpenYesNo()->ButtonNo();
    EXPECT_FALSE(box->IsShow());
    // Nothing pending: nothing shown.
    GameUIFindBox::ShowReward();
    EXPECT_FALSE(MessageJumpPanel::instance()->AwardOpen());
}

// The own boss is placed last, so focusing it cannot be mistaken for simply taking the first
// entry.
TEST_F(TreasureTest, TheBossViewFocusesAndWraps) {
    struct Case {
        const char* what;
        int32_t link;
        int32_t focus;
    };
    const Case cases[] = {{"a listed link", 12, 12}, {"a link not listed: the own boss", 99, 13}, {"no link", 0, 13}};
    // The last case leaves the focus on boss 13, the third of three, and the paging checks after
    // the loop start from there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenBosses({{11, "Ann", 600, 100, false}, {12, "Bob", 600, 100, false}, {13, "Me", 600, 100, false}}, 0, c.link);
        ASSERT_NE(box->focus, nullptr);
        EXPECT_EQ(box->focus->id, c.focus);
    }
    EXPECT_EQ(Text(box->infoNum_label), "L-40042  3/3");
    box->ButtonRight();
    EXPECT_EQ(box->focus->id, 11) << "right from the last goes to the first";
    box->ButtonLeft();
    EXPECT_EQ(box->focus->id, 13) << "left from the first goes to the last";
    box->ButtonLeft();
    EXPECT_EQ(box->focus->id, 12);
    EXPECT_TRUE(Active(box->rootYour));
    EXPECT_EQ(Text(box->findPlayerName), "Bob");
    EXPECT_EQ(Text(box->helpKillRewardLabel), "x3");

    // An empty list closes the window and takes the trigger away.
    player->triggerFunList = {0};
    // The default arguments give no cool down and no link, so the emptiness of the list alone
    // closes the window.
    OpenBosses({});
    EXPECT_FALSE(box->IsShow());
    EXPECT_EQ(Tips().back(), "L-20139");
    EXPECT_TRUE(player->triggerFunList.empty());
}

// The fight button checks level and energy before it sends anything. Then it refreshes the boss,
// opens the formation, and starts the battle only when the formation calls back.
TEST_F(TreasureTest, TheOwnBossFightsForEnergyThroughTheFormation) {
    OpenBosses({{13, "Me", 600, 30000, false}});
    EXPECT_TRUE(Active(box->rootMine));
    EXPECT_TRUE(Active(box->buttonHelp));
    player->level = 5;
    box->ButtonFight();
    EXPECT_EQ(Tips().back(), "L-20048");
    player->level = 20;
    // One energy is too little, since a fight costs two: the 5 set further down become 3.
    player->SetRes(ResType::Energy, 1, false);
    box->ButtonFight();
    EXPECT_EQ(Tips().back(), "L-10016");
    EXPECT_EQ(GameUIPhysical::lastOpened, 0);
    EXPECT_TRUE(Sent().empty());

    player->SetRes(ResType::Energy, 5, false);
    player->unitPetNormal = 7;
    // The refreshed life differs from the 30000 the view was opened with, so the test can tell
    // which of the two figures reaches the battle.
    Answer(GameUIFindBox::CM_BOSS_LIST, {BossList({{13, "Me", 500, 25000, false}}, 0)});
    box->ButtonFight();
    Receive();
    EXPECT_EQ(Events("assistFam"), 1u);
    // The refresh names the boss, 0x0d being 13, whereas opening the view without a link sends 0.
    EXPECT_EQ(Hex(Sent().at(0)), "0000000d");
    EXPECT_EQ(box->focus->life, 25000);
    ASSERT_TRUE(GameUIFightChange::IsShow());
    EXPECT_EQ(GameUIFightChange::type, static_cast<int32_t>(BattleType::TreasureBoss));

    WatchQuests();
    Answer(GameUIFindBox::CM_BOSS_FIGHT, {Ack()});
    std::vector<int32_t> lineUp = {0, 1001, 0, 0, 0, 0};
    box->FightChange_CallBack(lineUp, {});
    Receive();
    // Eight integers: boss 13, the six formation slots with 0x3e9, which is 1001, in the second,
    // and last the pet 7 set above.
    EXPECT_EQ(Hex(Sent().at(0)), "0000000d" "00000000" "000003e9" "00000000" "00000000" "00000000" "00000000" "00000007");
    EXPECT_EQ(player->unitNormal, lineUp);
    EXPECT_EQ(player->GetRes(ResType::Energy), 3);
    EXPECT_EQ(Quests(), (std::vector<int32_t>{static_cast<int32_t>(QuestionFinishType::TreasureFightNum)}));
    EXPECT_FALSE(box->IsShow());
    ASSERT_NE(BattleManager::battleData, nullptr);
    EXPECT_EQ(BattleManager::battleData->battleType, BattleType::TreasureBoss);
    EXPECT_EQ(BattleManager::battleData->levelID, 1);
    EXPECT_EQ(BattleManager::battleData->difficulty, 25000) << "the boss's hit points";
}

TEST_F(TreasureTest, AHelperFightsForGoldAndPaysToEndTheCoolDown) {
    // 61 seconds is one more than a full minute, which shows that a started minute is charged
    // whole: two minutes at 10 make 20.
    OpenBosses({{11, "Ann", 600, 100, false}}, 61);
    EXPECT_TRUE(Active(box->rootCD));
    EXPECT_FALSE(Active(box->rootHelp));
    player->SetRes(ResType::Money, 5, false);
    box->ButtonQuick();
    ASSERT_NE(OpenYesNo(), nullptr);
    EXPECT_EQ(Text(OpenYesNo()->label), "L-40785") << "priced when the box opens";
    EXPECT_EQ(box->QuickPrice(), 20) << "61 seconds: two started minutes";
    OpenYesNo()->ButtonYes();
    ASSERT_NE(OpenYesNo(), nullptr) << "short of diamonds";
    // The first Yes accepts the price, and with only 5 diamonds it leads to this second box. Its
    // Yes opens the VIP panel and no request is sent.
    OpenYesNo()->ButtonYes();
    EXPECT_EQ(VIPPanel::opened, 1);
    EXPECT_TRUE(Sent().empty());

    // Takes the 61 seconds down to about 59.5, so only one started minute is left and the price
    // falls to 10.
    driver.Advance(1.5f);
    EXPECT_EQ(box->QuickPrice(), 10) << "under 60 seconds: one minute";
    player->SetRes(ResType::Money, 50, false);
    Answer(GameUIFindBox::CM_BOSS_QUICK, {Ack()});
    box->ButtonQuick();
    OpenYesNo()->ButtonYes();
    Receive();
    EXPECT_EQ(SentIds(), (std::vector<int16_t>{GameUIFindBox::CM_BOSS_QUICK}));
    // 50 less the current price of 10. The earlier quote of 20 is not charged.
    EXPECT_EQ(player->GetRes(ResType::Money), 40);
    EXPECT_TRUE(Active(box->rootHelp));
    EXPECT_FALSE(Active(box->rootCD));

    WatchQuests();
    Answer(GameUIFindBox::CM_BOSS_LIST, {BossList({{11, "Ann", 600, 90, false}}, 0)});
    box->ButtonFight();
    Receive();
    EXPECT_EQ(Events("famHelp"), 1u);
    Answer(GameUIFindBox::CM_BOSS_FIGHT, {Ack()});
    std::vector<int32_t> lineUp(6, 0);
    box->FightChange_CallBack(lineUp, {});
    Receive();
    Sent();
    EXPECT_EQ(Quests(), (std::vector<int32_t>{static_cast<int32_t>(QuestionFinishType::TreasureHelp)}));
    // A helper's reward is not shown at once. It waits in the same static field as a guard
    // battle's reward until it is shown after the battle.
    ASSERT_NE(GameUIFindBox::fightRewardData, nullptr);
    EXPECT_EQ(GameUIFindBox::fightRewardData->resultRes[ResType::Gold], 300) << "gold, whatever resource the row shows";
}

TEST_F(TreasureTest, TheCallForHelpGoesToTheGuildOnlyOnceTakenWithItsMarkupStripped) {
    // The boss is the player's own and not yet shared, so the help button is there to press.
    OpenBosses({{13, "Me", 600, 100, false}});
    box->ButtonHelp();
    EXPECT_EQ(Tips().back(), "L-20038");
    player->meetData->meetId = 9;

    // A refused call sends no link and keeps the button.
    Answer(GameUIFindBox::CM_BOSS_HELP, {Refusal(NetData::SM_RIGHT)});
    // Calls the callback directly with a confirmed text, in place of typing it into a box.
    box->ButtonHelp_CallBack(true, "help");
    Receive();
    EXPECT_EQ(SentIds(), (std::vector<int16_t>{GameUIFindBox::CM_BOSS_HELP}));
    EXPECT_TRUE(Active(box->buttonHelp));

    Answer(GameUIFindBox::CM_BOSS_HELP, {Ack()});
    box->ButtonHelp_CallBack(true, "[ff0000]come[-]");
    Receive();
    std::vector<sandbox::ReceivedFrame> sent = Sent();
    // The request for help goes first and the guild line follows only after it is accepted. The
    // refusal above stopped after the first frame.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, GameUIFindBox::CM_BOSS_HELP);
    EXPECT_EQ(sent[1].id, 15001);
    auto rp = ReceiveParse::FromFrame(sent[1].bytes);
    EXPECT_EQ(rp->getByte(), 2);
    const std::string line = rp->getString();
    EXPECT_EQ(line.find("[ff0000]"), std::string::npos) << line;
    EXPECT_NE(line.find("come"), std::string::npos) << line;
    // The link carries the boss's id, 13, so that whoever opens it can be taken to this boss.
    EXPECT_NE(line.find("SaveFindBoxBoss,13,10"), std::string::npos) << line;
    EXPECT_NE(line.find("Kraken Lv.10"), std::string::npos) << line;
    EXPECT_EQ(Tips().back(), "L-40748");
    EXPECT_FALSE(Active(box->buttonHelp));
}

TEST_F(TreasureTest, TheAutoHuntDigsEveryMapOfItsTemplateAndStops) {
    std::shared_ptr<ItemData> map = Map(900, kMap, 2);
    Map(901, 222026, 1);
    // One reply serves both digs, and it has no boss, so each round ends with the reward.
    Answer(ItemControl::CM_USE_ITEM, {Treasure(0)});
    hunt->ButtonOpen(map);
    EXPECT_TRUE(AutoFindBox::iAuto);
    EXPECT_TRUE(hunt->IsShow());
    // One round for each of the two maps. The hunt acts on its own timers, so the test only
    // announces the arrival and lets time pass: 1.1 seconds to the press, 2.1 for the fill, 1.1
    // until the reward closes and 1.1 until the next walk or the end of the hunt.
    for (int dig = 0; dig < 2; ++dig) {
        SCOPED_TRACE(dig);
        Arrive();
        ASSERT_TRUE(box->IsShow());
        driver.Advance(1.1f); // dig pressed
        driver.Advance(2.1f); // filled, map used
        Receive();
        ASSERT_TRUE(MessageJumpPanel::instance()->AwardOpen());
        driver.Advance(1.1f);
        EXPECT_FALSE(MessageJumpPanel::instance()->AwardOpen()) << "the reward closes itself";
        EXPECT_FALSE(box->IsShow());
        driver.Advance(1.1f);
    }
    EXPECT_EQ(SentIds(), (std::vector<int16_t>{ItemControl::CM_USE_ITEM, ItemControl::CM_USE_ITEM}));
    EXPECT_FALSE(AutoFindBox::iAuto) << "no map of the template left";
    EXPECT_FALSE(hunt->IsShow());
    EXPECT_EQ(player->GetItemByRid(222026)->num, 1) << "other templates are left alone";
    EXPECT_EQ(GameUIBag::focus, nullptr) << "the hunt does not reopen the bag";

    // A map count of 0 starts no walk.
    eng::Analytics::Clear();
    // This item is made on the spot and never added to the player, so its count of 0 is what the
    // hunt has to go by.
    auto empty = std::make_shared<ItemData>(0, kMap, 0);
    hunt->ButtonOpen(empty);
    EXPECT_EQ(Events("useMap"), 0u);
    hunt->StopAutoFind();
    EXPECT_FALSE(AutoFindBox::iAuto);
}

TEST_F(TreasureTest, WhileTheHuntIsOnABossClosesTheWindowAndAnyRewardClosesItself) {
    // Five maps, so the hunt cannot end for lack of maps and iAuto shows only what the boss and
    // the popup do to it.
    std::shared_ptr<ItemData> map = Map(900, kMap, 5);
    Answer(ItemControl::CM_USE_ITEM, {Treasure(77)});
    hunt->ButtonOpen(map);
    Arrive();
    // Covers the 1.1 seconds until the hunt presses the button and the 2.1 of the fill in one go.
    driver.Advance(3.2f);
    Receive();
    driver.Advance(1.1f);
    EXPECT_FALSE(box->IsShow());
    EXPECT_EQ(OpenYesNo(), nullptr) << "no found-boss box while hunting";
    EXPECT_EQ(player->triggerFunList, (std::vector<int32_t>{0}));
    EXPECT_TRUE(AutoFindBox::iAuto) << "a boss does not stop the hunt";

    // Closing the popup (entering a battle) keeps the hunt on; a reward from elsewhere closes too.
    hunt->ButtonClose();
    EXPECT_TRUE(AutoFindBox::iAuto);
    // Opened without a map, the popup comes back on the hunt that is still running.
    hunt->ButtonOpen();
    auto other = std::make_shared<RewardData>();
    other->resultRes.Set(ResType::Gold, 1);
    MessageJumpPanel::ShowAward(other, true);
    ASSERT_TRUE(MessageJumpPanel::instance()->AwardOpen());
    driver.Advance(1.1f);
    EXPECT_FALSE(MessageJumpPanel::instance()->AwardOpen());
    driver.Advance(1.1f);

    // After a guard battle the city reopens the popup and shows the battle's reward, which closes
    // itself too.
    hunt->ButtonClose();
    BattleManager::battleData = std::make_shared<BattleData>();
    // The battle type marks the return to the city as coming from a guard battle.
    BattleManager::battleData->battleType = BattleType::Treasure;
    auto guard = std::make_shared<RewardData>();
    guard->resultRes.Set(ResType::Gold, 40);
    GameUIFindBox::fightRewardData = guard;
    // Earlier rewards in this test have already paid gold, so the check compares with the amount
    // held just before the city opens.
    const int32_t gold = player->GetRes(ResType::Gold);
    GameUIMain::instance()->ButtonOpen();
    // A few frames for the opened city to bring back the popup and show the waiting reward.
    driver.Step(3);
    EXPECT_TRUE(hunt->IsShow());
    ASSERT_TRUE(MessageJumpPanel::instance()->AwardOpen());
    driver.Advance(1.1f);
    EXPECT_FALSE(MessageJumpPanel::instance()->AwardOpen());
    EXPECT_EQ(player->GetRes(ResType::Gold), gold + 40);
    EXPECT_TRUE(AutoFindBox::iAuto);
}

} // namespace
} // namespace Devozaz::test
