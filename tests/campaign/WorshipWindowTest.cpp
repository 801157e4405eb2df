// The worship window against the sandbox's game server: opening on fresh data, the entries and
// the selected one, worship and its price, the count left as the server counts it, the own-reward
// box, and the reward picker's tabs, order and save.
#include "tests/campaign/WireFixture.h"

#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/campaign/MobaiBag.h"
#include "src/campaign/MobaiUI.h"
#include "src/config/ValueToolAttributes.h"
#include "src/data/CelebrithDataManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Bag.h"
#include "src/main/cells/One_Item.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "tests/support/MainScreen.h"

namespace Devozaz::test {
namespace {

constexpr int32_t Me = 500;
constexpr int64_t BigId = (int64_t{1} << 32) + 5; // shown whole, sent as its low 32 bits

struct Entry {
    int64_t id;
    int32_t userId;
    std::string name;
    std::vector<int32_t> now, next;
};

class WorshipWindowTest : public WireTest {
protected:
    void SetUp() override {
        WireTest::SetUp();
        SetNamedLanguageTexts(FirstTextId, LastTextId,
                              {{-41574, "Price {0}"}, {-41575, "Left {0}"}, {-41579, "No. {0}"}, {-41580, "{0} ({1})"}});
        LoadTable(XmlType::constantTemplate, {{217, {{"value", "7,3"}}}, {218, {{"value", "200011"}}}});
        LoadTable(XmlType::itemTemplate,
                  {{200011, {{"quality", "2"}, {"type", "2"}, {"amount", "999"}, {"icon", "i11"}}},
                   {200012, {{"quality", "4"}, {"type", "2"}, {"amount", "999"}, {"icon", "i12"}}},
                   {200013, {{"quality", "4"}, {"type", "2"}, {"amount", "999"}, {"icon", "i13"}}},
                   {200021, {{"quality", "3"}, {"type", "1"}, {"item_iEffect", "6"}, {"amount", "999"}, {"icon", "i21"}}},
                   {200022, {{"quality", "5"}, {"type", "1"}, {"item_iEffect", "9"}, {"amount", "999"}, {"icon", "i22"}}},
                   {200031, {{"quality", "1"}, {"type", "4"}, {"amount", "999"}, {"icon", "i31"}}},
                   {200041, {{"quality", "5"}, {"type", "5"}, {"amount", "999"}, {"icon", "i41"}}}});
        LoadTable(XmlType::equipmentBaseTemplate, {{100000, {{"equip_eType", "1"}, {"quality", "5"}, {"icon", "e0"}}},
                                                   {100001, {{"equip_eType", "1"}, {"quality", "3"}, {"icon", "e1"}}},
                                                   {100002, {{"equip_eType", "1"}, {"quality", "5"}, {"icon", "e2"}}},
                                                   {100009, {{"equip_eType", "8"}, {"quality", "5"}, {"icon", "e9"}}}});
        // The equipment's scores: 100000 and 100002 share a quality, 100002 scores higher.
        LoadTable(XmlType::equipmentStrengTemplate, {{100000, {{"attribute", "1|100"}}},
                                                     {100001, {{"attribute", "1|100"}}},
                                                     {100002, {{"attribute", "1|500"}}}});
        for (int32_t k = 1; k <= 28; ++k) ValueToolAttr::AttrCoefficient.Set(static_cast<AttributeType>(k), 1.0f);
        // Row ids in table order: items, equipment, both fragments, a material, a gem-like kind,
        // a fashion part, an item not owned, an owned template again with a larger count, and
        // equipment of the best quality with a lower score and template.
        const std::vector<std::pair<int32_t, int32_t>> rows = {{1, 200011}, {2, 100001}, {3, 200021}, {4, 200022},
                                                               {5, 200031}, {6, 200012}, {7, 100002}, {8, 200041},
                                                               {9, 100009}, {10, 200013}, {11, 200011}, {12, 100000}};
        std::vector<TableRow> worship;
        for (auto [id, item] : rows) worship.push_back({id, {{"itemId", std::to_string(item)}, {"itemNum", id == 11 ? "99" : "1"}}});
        LoadTable(XmlType::WorshipTemplate, worship);
        player = NewPlayer();
        player->id = Me;
        player->resNum.Set(ResType::Money, 100);
        int32_t instance = 900;
        for (int32_t rid : {200011, 200012, 200021, 200022, 200031, 200041, 100000, 100001, 100002, 100009})
            ItemControl::AddItem(instance++, rid, 1, false);
        GameData::gameState = GameState::Main;
        ::testsupport::MakeMainScreen(driver);
        ::testsupport::MakeAwardPopup(driver);
        GameUIMessageBox::RegisterTemplate();
        eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        MobaiUI::RegisterTemplate();
        eng::Templates::Instantiate(MobaiUI::TemplateName);
        UserDataManager::Instance().InitNetwork();
        driver.Step();
        w = MobaiUI::instance();
        ASSERT_NE(w, nullptr);
        ASSERT_FALSE(MobaiUI::IsShow());
    }

    static CelebrithDataManager& Hall() { return *UserDataManager::Instance().mCelebrithDataManager; }

    static Frame HallFrame(const std::vector<Entry>& entries, int32_t daily) {
        std::vector<uint8_t> b;
        sandbox::FrameBytes::Int(b, static_cast<int32_t>(entries.size()));
        for (const Entry& e : entries) {
            sandbox::FrameBytes::Long(b, e.id);
            sandbox::FrameBytes::Int(b, e.userId);
            sandbox::FrameBytes::String(b, e.name);
            for (int32_t v : {2, 10, 48000, 10003, 9, 0, 0}) sandbox::FrameBytes::Int(b, v);
            for (const auto* goods : {&e.now, &e.next}) {
                sandbox::FrameBytes::Int(b, static_cast<int32_t>(goods->size()));
                for (int32_t g : *goods) sandbox::FrameBytes::Int(b, g);
            }
        }
        sandbox::FrameBytes::Int(b, daily);
        return {28631, b};
    }
    const std::vector<Entry> hall = {{BigId, 7, "Leader", {3}, {}}, {9, Me, "Me", {}, {}}};

    // Opens the window: 18632 answered by a fresh hall and 28632 (a hall is known from the
    // server's push after entering the world).
    void Open(int32_t daily = 0) {
        if (Hall().mCelebrithList.empty()) Pushed(HallFrame(hall, 0));
        Answer(18632, {HallFrame(hall, daily), {28632, {}}});
        MobaiUI::ButtonOpen();
        Receive(2);
    }
    MobaiItem& View(size_t i) { return *w->mobaiItemList.at(i); }
    static std::string Text(const eng::Ref<eng::ui::Label>& l) { return l ? l->text() : "?"; }
    static bool Active(const eng::Ref<eng::GameObject>& o) { return o && o->activeInHierarchy(); }
    static int32_t CellItem(const eng::Ref<One_Item>& cell) { return cell && cell->item ? cell->item->rid : 0; }
    // The picker's shown cells, by reward row.
    std::vector<int32_t> PickerRows() const {
        std::vector<int32_t> rows;
        for (const auto& cell : w->mobaiBag->list)
            if (cell && cell->gameObject()->activeSelf() && cell->item) rows.push_back(cell->item->id);
        return rows;
    }

    std::shared_ptr<PlayerData> player;
    MobaiUI* w = nullptr;
};

TEST_F(WorshipWindowTest, AnEmptyHallOpensNothingAndSendsNothing) {
    MobaiUI::ButtonOpen();
    w->ClickMobai();
    driver.Step();
    EXPECT_TRUE(SentIds().empty());
    EXPECT_FALSE(MobaiUI::IsShow());
}

TEST_F(WorshipWindowTest, TheWindowOpensOnFreshDataWithTheFirstEntrySelected) {
    Pushed(HallFrame({{1, 7, "Old", {}, {}}}, 0));
    Open(5);
    EXPECT_EQ(SentIds(), (std::vector<int16_t>{18632}));
    ASSERT_TRUE(MobaiUI::IsShow());
    ASSERT_EQ(w->mobaiItemList.size(), 2u);
    EXPECT_EQ(Text(View(0).tittleLabel), "No. 4294967301");
    EXPECT_EQ(Text(View(0).nameLabel), "Leader (2)");
    EXPECT_EQ(Text(View(0).zdlLabel), "48000");
    EXPECT_EQ(Text(View(0).meiliLabel), "9");
    // The entry's current reward; an entry without goods shows row 218's item, one piece.
    EXPECT_EQ(CellItem(View(0).oneItem), 200021);
    EXPECT_EQ(CellItem(View(1).oneItem), 200011);
    EXPECT_EQ(View(1).oneItem->item->num, 1);
    EXPECT_EQ(w->nowMobaiItem.Get(), &View(0));
    EXPECT_TRUE(Active(w->light));
    EXPECT_EQ(w->light->transform().position(), View(0).transform().position());
    EXPECT_EQ(Text(w->costLabel), "Price 7");
    // Three a day, five made: shown as the server counts, below zero too.
    EXPECT_EQ(Text(w->mobaiNumLabel), "Left -2");
    // The own-reward box only on the player's own entry, with row 218's item when none is chosen.
    EXPECT_FALSE(Active(w->setRewardObj));
    View(1).gameObject()->SendMessage("OnClick", {});
    EXPECT_EQ(w->light->transform().position(), View(1).transform().position());
    EXPECT_TRUE(Active(w->setRewardObj));
    EXPECT_EQ(CellItem(w->setRewardItem), 200011);

    // Closed and opened again: asked again, and the first entry is selected again.
    MobaiUI::ButtonClose();
    EXPECT_FALSE(MobaiUI::IsShow());
    Open();
    EXPECT_EQ(SentIds(), (std::vector<int16_t>{18632}));
    EXPECT_EQ(w->nowMobaiItem.Get(), &View(0));
    EXPECT_FALSE(Active(w->setRewardObj));
}

TEST_F(WorshipWindowTest, WorshipPaysThePriceOnTheResultAndTheCountFollowsOnlyThePush) {
    Open();
    player->resNum.Set(ResType::Money, 3); // below the price: the server decides
    // The result without a fresh hall: the money is spent, the count left stays.
    Answer(18633, {{ItemControl::SM_ITEM_MESSAGE, {0}}});
    w->ClickMobai();
    Receive();
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].id, 18633);
    EXPECT_EQ(Hex(sent[1]), "00000005");
    EXPECT_EQ(DevozazTools::GetRes(ResType::Money), 0);
    EXPECT_FALSE(Tips().empty());
    EXPECT_EQ(Text(w->mobaiNumLabel), "Left 3");
    // With the hall pushed first, the count is the server's.
    player->resNum.Set(ResType::Money, 100);
    Answer(18633, {HallFrame(hall, 1), {ItemControl::SM_ITEM_MESSAGE, {0}}});
    w->ClickMobai();
    Receive(2);
    EXPECT_EQ(DevozazTools::GetRes(ResType::Money), 93);
    EXPECT_EQ(Text(w->mobaiNumLabel), "Left 2");
    // Refused: nothing is spent.
    Answer(18633, {Refusal(ItemControl::SM_ITEM_MESSAGE)});
    w->ClickMobai();
    Receive();
    EXPECT_EQ(DevozazTools::GetRes(ResType::Money), 93);
}

TEST_F(WorshipWindowTest, ThePickersTabsListOwnedRewardsByGroupAndQuality) {
    Open();
    View(1).gameObject()->SendMessage("OnClick", {});
    w->ClickSetReward();
    ASSERT_TRUE(Active(w->mobaiBag->gameObject()->Self()));
    ASSERT_EQ(w->mobaiBag->checkList.size(), 5u);
    // Rows by group (items, equipment, equipment fragments, hero fragments, materials), each by
    // quality down and template up, equipment by its score between the two, ties in table order;
    // never a fashion part, another kind or an item the player has none of.
    const std::vector<std::pair<int32_t, std::vector<int32_t>>> tabs = {
        {1, {6, 1, 11}}, {2, {7, 12, 2}}, {3, {3, 4}}, {4, {5}}, {0, {6, 1, 11, 7, 12, 2, 3, 4, 5}}};
    for (const auto& [tab, rows] : tabs) {
        SCOPED_TRACE(tab);
        w->mobaiBag->checkList[static_cast<size_t>(tab)]->Set(true);
        EXPECT_EQ(PickerRows(), rows);
        EXPECT_EQ(w->mobaiBag->focus, nullptr);
        EXPECT_FALSE(Active(w->mobaiBag->rootLeft));
    }
}

TEST_F(WorshipWindowTest, SavingNeedsAChoiceAndTheReplyRefreshesTheOwnReward) {
    Open();
    View(1).gameObject()->SendMessage("OnClick", {});
    w->ClickSetReward();
    w->SaveReward();
    driver.Step();
    EXPECT_EQ(SentIds(), (std::vector<int16_t>{18632}));

    ASSERT_GE(w->mobaiBag->list.size(), 4u);
    One_Bag* chosen = w->mobaiBag->list[3].Get(); // row 7, an equipment piece
    chosen->gameObject()->SendMessage("OnClick", {});
    ASSERT_NE(w->mobaiBag->focus, nullptr);
    EXPECT_EQ(w->mobaiBag->focus->id, 7);
    EXPECT_TRUE(chosen->focus->gameObject()->activeSelf());
    EXPECT_TRUE(Active(w->mobaiBag->rootLeft));
    EXPECT_EQ(w->mobaiBag->oldLook, 1);

    std::vector<Entry> chosenHall = hall;
    chosenHall[1].next = {7};
    Answer(18634, {HallFrame(chosenHall, 0), {28633, {}}});
    w->SaveReward();
    Receive(2);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 18634);
    EXPECT_EQ(Hex(sent[0]), "0000000900000007");
    EXPECT_FALSE(Active(w->mobaiBag->gameObject()->Self()));
    EXPECT_EQ(CellItem(w->setRewardItem), 100002);
}

} // namespace
} // namespace Devozaz::test
