// The equipment workshop, the equipment popup and the hero screen's one-key buttons against the
// sandbox's game server: which hero, piece and tab each opening frames, the strengthen checks and
// reply, the star-up fill and acknowledgement, the take-off, and the one-key equip and strengthen
// passes, as a player and the server see them.
#include "tests/support/FeatureFixture.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "src/app/DevozazTools.h"
#include "src/app/UIManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/heroes/GameUIHero.h"
#include "src/items/GameUIEquipMake.h"
#include "src/items/GameUIEquipMakeTabs.h"
#include "src/items/GameUIEquipSmall.h"
#include "src/items/One_EquipMake.h"
#include "src/items/EquipItem.h"
#include "engine/ui/Builder.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/boxes/One_YesNoBox.h"
#include "src/net/NetData.h"
#include "tests/support/HexText.h"
#include "tests/support/WindowParts.h"

namespace Devozaz::test {
namespace {

constexpr int32_t Me = 10001, Guard = 10002;
// Equipment templates: a purple weapon with a star table, a purple weapon without, a red head, a
// blue and a second purple weapon, a badge and a fashion weapon.
constexpr int32_t Sword = 100001, Plain = 100002, Helm = 100003, BlueBlade = 100004, Saber = 100006, Badge = 100005, Fashion = 400001;
constexpr int32_t CostItem = 200004, Material = 200003, Chip = 222000;

// A "@" list of n entries: start, start + step, ...
std::string Steps(int n, int start, int step) {
    std::string out;
    for (int k = 0; k < n; ++k) out += (k ? "@" : "") + std::to_string(start + step * k);
    return out;
}

using ::testsupport::Hex;

// A fight-power weight for every attribute.
std::string PowerWeights() {
    std::string out;
    for (int k = 0; k < 40; ++k) out += k ? ",100" : "100";
    return out;
}

class EquipMakeTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-40395, "bonus {0}"}, {-20113, "vip {0}"}, {-20130, "cost {0}"},
                                                        {-50650, "S1"}, {-50651, "S2"}, {-50652, "S3"}, {-50653, "S4"}});
        LoadTable(XmlType::heroBaseTemplate, {{Me, {{"quality", "5"}}}, {Guard, {{"quality", "4"}}}});
        auto equip = [](int part, int quality, const char* starId) {
            return std::vector<std::pair<std::string, std::string>>{
                {"equip_eType", std::to_string(part)}, {"quality", std::to_string(quality)}, {"starId", starId}, {"starCostId", "200004"}};
        };
        LoadTable(XmlType::equipmentBaseTemplate, {{Sword, equip(1, 4, "1")}, {Plain, equip(1, 4, "0")}, {Helm, equip(3, 5, "1")},
                                                   {BlueBlade, equip(1, 3, "0")}, {Saber, equip(1, 4, "0")}, {Badge, equip(5, 3, "0")},
                                                   {Fashion, equip(7, 4, "0")}});
        std::vector<TableRow> streng;
        for (int32_t rid : {Sword, Plain, Helm, BlueBlade, Saber, Badge, Fashion}) {
            std::string attrs;
            for (int k = 0; k < 25; ++k) attrs += (k ? "@" : "") + std::string("3|") + std::to_string(100 + 10 * k);
            streng.push_back({rid, {{"level", Steps(25, 0, 1)}, {"attribute", attrs}, {"sellGold", Steps(25, 10, 1)},
                                    {"strengGold", Steps(25, 100, 100)}, {"strengStone", Steps(25, 1, 1)}}});
        }
        LoadTable(XmlType::equipmentStrengTemplate, streng);
        std::vector<std::pair<std::string, std::string>> star = {{"starLv", "0@1@2@3"}, {"desc_i18n", "-50650@-50651@-50652@-50653"}};
        for (const auto& c : ValueToolAttr::AttributeColumns())
            star.emplace_back(std::string(c.name), c.name == "attack" ? "0@10@20@30" : "0@0@0@0");
        LoadTable(XmlType::equipstarBaseTemplate, {{1, star}});
        LoadTable(XmlType::constantTemplate, {{49, {{"value", PowerWeights()}}},
                                              {180, {{"value", std::to_string(Chip) + ",1"}}},
                                              {198, {{"value", "1,2,3"}}},
                                              {199, {{"value", std::to_string(Material) + ",2,4,6"}}},
                                              {200, {{"value", "0,5,10"}}}});
        ValueToolAttr::InitValue(); // the power weights of constant 49
        LoadTable(XmlType::systemTemplate, {{36, {{"level", "1"}}}, {4, {{"level", "1"}}}});
        LoadTable(XmlType::vipTemplate, {{0, {{"autoStrength", "0"}}}, {1, {{"autoStrength", "0"}}}, {2, {{"autoStrength", "1"}}}});
        GameUIEquipMake::RegisterTemplate();
        GameUIEquipSmall::RegisterTemplate();
        GameUIHero::RegisterTemplate();
        GameUIMessageBox::RegisterTemplate();
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            p.initRid = Me;
            p.level = 20;
            p.vip = 2;
            for (int32_t id : {Me, Guard}) {
                auto h = std::make_shared<HeroData>(id, 10, 1, 0, 0);
                h->have = true;
                p.heroList.Set(id, h);
            }
            p.heroData = p.GetHero(Me);
            p.unitNormal = {Guard, Me, 0, 0, 0, 0};
        }));
        for (const char* name : {GameUIEquipMake::TemplateName, GameUIEquipSmall::TemplateName, GameUIHero::TemplateName})
            windows.push_back(eng::Templates::Instantiate(name));
        if (!GameUIMessageBox::instance()) windows.push_back(eng::Templates::Instantiate(GameUIMessageBox::TemplateName));
        driver.Step();
        ASSERT_NE(GameUIEquipMake::instance(), nullptr);
        Rich();
    }
    void TearDown() override {
        for (auto& w : windows)
            if (w) eng::Object::DestroyImmediate(w.Get());
        FeatureTest::TearDown();
    }
    void Rich() {
        player->SetRes(ResType::Gold, 100000, false);
        player->SetRes(ResType::StrengStone, 1000, false);
        player->SetRes(ResType::HolyAshy, 1000, false);
    }
    std::shared_ptr<ItemData> Piece(int32_t rid, int32_t level = 0) {
        auto item = std::make_shared<ItemData>(nextFid++, rid, 1);
        item->SetStrengthLv(level);
        player->AddBackItem(item);
        player->AddBag(item->id);
        return item;
    }
    std::shared_ptr<ItemData> Wear(int32_t hero, int32_t rid, int32_t level = 0) {
        std::shared_ptr<ItemData> item = Piece(rid, level);
        player->GetHero(hero)->Equip(item->equipPart, item->id);
        return item;
    }
    GameUIEquipMake& W() { return *GameUIEquipMake::instance(); }
    eng::GameObject* Child(const std::string& path) { return W().gameObject()->FindChild(path); }
    bool Shown(const std::string& path) { return ::testsupport::ShownAt(W().gameObject(), path); }
    std::string Text(const std::string& path) { return ::testsupport::LabelAt(W().gameObject(), path); }
    // The framed slot's part, 0 for none.
    int32_t FramedPart() {
        One_EquipMake_Equip* focus = W().rootHero->focus.Get();
        return focus && focus->item ? static_cast<int32_t>(focus->item->equipPart) : 0;
    }
    GameUIEquipMake_Strength& Strength() { return *W().rootStrength; }
    GameUIEquipMake_StarUp& StarUp() { return *W().rootStarUp; }
    int32_t nextFid = 900;
    std::vector<eng::Ref<eng::GameObject>> windows;
};

TEST_F(EquipMakeTest, OpeningsFrameTheHeroAndPieceTheyAreGiven) {
    Wear(Me, Helm);
    std::shared_ptr<ItemData> sword = Wear(Me, Sword);
    W().ButtonOpen();
    EXPECT_EQ(W().heroData, player->heroData);
    EXPECT_TRUE(W().rootList->myHero->focus->activeSelf());
    EXPECT_EQ(W().item, sword) << "the first filled slot in slot order: the weapon's";
    EXPECT_EQ(W().ShownTab(), 0);
    EXPECT_EQ(Text("Title/RunesChip/Label"), "0") << "no chip item: a plain 0";
    W().ButtonClose();
    // The popup's star-up for the other hero's head piece: that hero, that slot, the star-up tab.
    Wear(Guard, Sword);
    std::shared_ptr<ItemData> helm = Wear(Guard, Helm);
    GameUIEquipSmall::ButtonOpen(player->GetHero(Guard), helm);
    GameUIEquipSmall::instance()->ButtonStarUp();
    EXPECT_EQ(W().heroData, player->GetHero(Guard));
    EXPECT_EQ(W().item, helm);
    EXPECT_EQ(W().ShownTab(), 3);
    EXPECT_TRUE(Shown("Right/StarUp"));
    EXPECT_FALSE(Shown("Right/Strength"));
    // Another hero is framed on the same part: the main hero's head piece, or none without one.
    W().ButtonChooseHero(W().rootList->myHero.Get());
    EXPECT_EQ(FramedPart(), static_cast<int32_t>(EquipPart::Head));
    EXPECT_EQ(W().item, player->GetHero(Me)->GetPartEquip(EquipPart::Head));
    player->GetHero(Me)->Equip(EquipPart::Head, 0);
    W().ButtonChooseHero(W().rootList->myHero.Get());
    EXPECT_EQ(FramedPart(), 0);
    EXPECT_EQ(W().item, nullptr);
    EXPECT_EQ(W().ShownTab(), 0) << "no piece: no star-up tab";
    EXPECT_FALSE(Shown("Right/Grid/3"));
}

TEST_F(EquipMakeTest, APieceWithoutAStarTableOrAClosedSystemShowsTheStrengthenTab) {
    struct Case {
        const char* name;
        int32_t rid;
        int32_t systemLevel; // of system 36
        bool starUp;
    };
    const Case cases[] = {{"star table, system open", Sword, 1, true},
                          {"starId 0", Plain, 1, false},
                          {"system 36 closed", Sword, 99, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadTable(XmlType::systemTemplate, {{36, {{"level", std::to_string(c.systemLevel)}}}, {4, {{"level", "1"}}}});
        player->GetHero(Me)->equipList.clear();
        Wear(Me, c.rid);
        GameUIEquipMake::ButtonOpen(player->heroData, EquipPart::Weapon, 3);
        EXPECT_EQ(Shown("Right/Grid/3"), c.starUp);
        EXPECT_EQ(W().ShownTab(), c.starUp ? 3 : 0);
        EXPECT_EQ(Shown("Right/Strength"), !c.starUp);
        W().ButtonClose();
    }
    // Choosing a piece without star-up while the star-up tab shows moves to the strengthen tab.
    LoadTable(XmlType::systemTemplate, {{36, {{"level", "1"}}}, {4, {{"level", "1"}}}});
    player->GetHero(Me)->equipList.clear();
    Wear(Me, Sword);
    Wear(Me, Helm);
    LoadTable(XmlType::equipmentBaseTemplate, {{Helm, {{"equip_eType", "3"}, {"quality", "5"}, {"starId", "0"}}},
                                               {Sword, {{"equip_eType", "1"}, {"quality", "4"}, {"starId", "1"}}}});
    GameUIEquipMake::ButtonOpen(player->heroData, EquipPart::Weapon, 3);
    ASSERT_EQ(W().ShownTab(), 3);
    W().rootHero->ButtonChoose(Child("Left/Hero/3")->GetComponent<One_EquipMake_Equip>());
    EXPECT_EQ(W().ShownTab(), 0);
    EXPECT_FALSE(Shown("Right/Grid/3"));
}

TEST_F(EquipMakeTest, StrengthenChecksShowTheirTipAndSendNothing) {
    struct Case {
        const char* name;
        int32_t rid;
        int32_t level;
        ResType empty;  // the resource taken away, None for none
        int32_t tip;
    };
    const Case cases[] = {
        {"no piece", 0, 0, ResType::None, -20044},
        {"gold short", Sword, 0, ResType::Gold, -10012},
        {"stones short for a weapon", Sword, 0, ResType::StrengStone, -10152},
        {"holy ash short for a badge", Badge, 0, ResType::HolyAshy, -10212},
        {"a badge does not ask stones", Badge, 0, ResType::StrengStone, -20045},
        {"at the piece's top level", Sword, 24, ResType::None, -10041},
        {"at the player's level", Sword, 20, ResType::None, -20045},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rich();
        if (c.empty != ResType::None) player->SetRes(c.empty, 0, false);
        std::shared_ptr<ItemData> piece = c.rid ? Piece(c.rid, c.level) : nullptr;
        // The badge row: a player's level of the piece's own, so that only the ash check can fail first.
        if (c.rid == Badge && c.tip == -20045) piece->SetStrengthLv(20);
        Strength().Init(piece);
        windowEvents.events.clear();
        Strength().ButtonStrength(nullptr);
        EXPECT_EQ(Tips(), (std::vector<std::string>{"L" + std::to_string(c.tip)}));
        EXPECT_TRUE(Sent(GameUIEquipMake_Strength::CM_EQUIP_STRENGTH).empty());
    }
}

TEST_F(EquipMakeTest, ThePreviewLeavesThePieceAsItWas) {
    std::shared_ptr<ItemData> piece = Piece(Sword, 3);
    ValueToolAttr::GetEquipPower(*piece);
    const int32_t gs = piece->gs, price = piece->strengthPrice, stone = piece->strengthStone;
    const std::vector<float> attrs = piece->attributeBaseValueList;
    Strength().Init(piece);
    EXPECT_EQ(piece->strengthLv(), 3);
    EXPECT_EQ(piece->gs, gs);
    EXPECT_EQ(piece->strengthPrice, price);
    EXPECT_EQ(piece->strengthStone, stone);
    EXPECT_EQ(piece->attributeBaseValueList, attrs);
    EXPECT_EQ(Text("Right/Strength/NewLv"), "+4");
    EXPECT_NE(Text("Right/Strength/Attr0").find("[00FF00]+"), std::string::npos) << Text("Right/Strength/Attr0");
}

TEST_F(EquipMakeTest, ATenLevelReplySpendsAndReportsTheStrengthensPaidFor) {
    std::shared_ptr<ItemData> piece = Wear(Me, Sword, 10);
    W().ButtonOpen();
    ASSERT_EQ(W().item, piece);
    windowEvents.events.clear();
    WatchQuests();
    ClearQuests();
    const Body reply = Body(21004).Byte(1).Int(piece->id).Byte(20).Short(3).Byte(2).Byte(1).Int(5000).Byte(15).Int(40);
    eng::GameObject* ten = Child("Right/Strength/Pay/ButtonStrengthTen");
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIEquipMake_Strength::CM_EQUIP_STRENGTH, {reply}, [&] { Strength().ButtonStrength(ten); }));
    EXPECT_EQ(Sent(GameUIEquipMake_Strength::CM_EQUIP_STRENGTH), (std::vector<std::string>{Hex({piece->id}, {1})}));
    EXPECT_EQ(piece->strengthLv(), 20);
    EXPECT_EQ(player->GetRes(ResType::Gold), 95000);
    EXPECT_EQ(player->GetRes(ResType::StrengStone), 960);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"bonus 3"})) << "the bonus tip alone: the spendings show none";
    const std::vector<int32_t> quests = Quests();
    ASSERT_EQ(quests.size(), 2u);
    EXPECT_EQ(quests[0], static_cast<int32_t>(QuestionFinishType::StrengthNum));
    EXPECT_EQ(QuestArgs()[0], (std::vector<int32_t>{static_cast<int32_t>(piece->quality), 7}));
    EXPECT_EQ(quests[1], static_cast<int32_t>(QuestionFinishType::StrengthLv));
    EXPECT_EQ(Text("Left/Hero/1/Strength"), "[FFBE00]+20");
}

// A reply that announces more entries than its body holds changes nothing, not even the spendings
// it names first.
TEST_F(EquipMakeTest, AStrengthenReplyThatDoesNotReadAppliesNothing) {
    std::shared_ptr<ItemData> piece = Wear(Me, Sword, 2);
    W().ButtonOpen();
    WatchQuests();
    ClearQuests();
    const Body reply = Body(21004).Byte(1).Int(piece->id).Byte(3).Short(0).Byte(200).Byte(1).Int(5000);
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIEquipMake_Strength::CM_EQUIP_STRENGTH, {reply}, [&] { Strength().ButtonStrength(nullptr); }));
    EXPECT_EQ(piece->strengthLv(), 2);
    EXPECT_EQ(player->GetRes(ResType::Gold), 100000);
    EXPECT_TRUE(Quests().empty());
    EXPECT_TRUE(Logged("strengthen reply refused"));
}

TEST_F(EquipMakeTest, TwoRepliesWithinHalfASecondRaiseTheFightPowerEventOnce) {
    std::shared_ptr<ItemData> piece = Wear(Me, Sword, 0);
    W().ButtonOpen();
    windowEvents.events.clear();
    for (int k = 1; k <= 2; ++k) {
        const Body reply = Body(21004).Byte(1).Int(piece->id).Byte(static_cast<uint8_t>(k)).Short(0).Byte(0);
        ASSERT_NO_FATAL_FAILURE(Answered(GameUIEquipMake_Strength::CM_EQUIP_STRENGTH, {reply}, [&] { Strength().ButtonStrength(nullptr); }));
        driver.Advance(0.2f);
    }
    const auto fights = [&] { return CountEvent(static_cast<int32_t>(UIManager::MessageInfo::UpdateFightNum)); };
    EXPECT_EQ(fights(), 0u);
    driver.Advance(0.6f);
    EXPECT_EQ(fights(), 1u);
    EXPECT_TRUE(Tips().empty()) << "no bonus, no tip";
}

TEST_F(EquipMakeTest, StarUpFillsFromTheStarRowAndTakesTheCostsOnTheAcknowledgement) {
    // At the top star: nothing more to ask.
    std::shared_ptr<ItemData> top = Piece(Sword, 10);
    top->star = 3;
    StarUp().Init(top);
    EXPECT_FALSE(StarUp().starUpBtn->GetComponent<eng::ui::Button>()->isEnabled());
    EXPECT_EQ(Text("Right/StarUp/Table/3Cost/CostCount"), "[00FF00]0[-]/0");
    EXPECT_EQ(Text("Right/StarUp/Table/3Cost/MaterialCount"), "[00FF00]0[-]/0");
    EXPECT_EQ(Text("Right/StarUp/Table/4Need/NeedLv"), "L-41422");
    EXPECT_EQ(Text("Right/StarUp/Table/0Head/NextLv"), "3");
    // At star 0: one cost item and two of the material, the first line green.
    for (int32_t rid : {CostItem, Material}) {
        player->AddBackItem(std::make_shared<ItemData>(nextFid, rid, 10));
        player->AddBag(nextFid++);
    }
    std::shared_ptr<ItemData> piece = Wear(Me, Sword, 6);
    W().ButtonOpen();
    W().RightToggleList[3]->Set(true);
    ASSERT_EQ(W().ShownTab(), 3);
    EXPECT_EQ(Text("Right/StarUp/Table/3Cost/CostCount"), "[00FF00]10[-]/1");
    EXPECT_EQ(Text("Right/StarUp/Table/3Cost/MaterialCount"), "[00FF00]10[-]/2");
    EXPECT_EQ(Text("Right/StarUp/Table/2Desc/Table/0/Label"), "[A3EE46]S1");
    EXPECT_EQ(Text("Right/StarUp/Table/2Desc/Table/1/Label"), "[E7BF54]S2");
    ASSERT_NO_FATAL_FAILURE(Answered(11009, {Body(21008)}, [&] { StarUp().OnClickStarUp(); }));
    EXPECT_EQ(Sent(11009), (std::vector<std::string>{Hex({piece->id})}));
    EXPECT_EQ(piece->star, 1);
    EXPECT_EQ(player->GetItemByRid(CostItem)->num, 9);
    EXPECT_EQ(player->GetItemByRid(Material)->num, 8);
    EXPECT_EQ(Text("Right/StarUp/Table/3Cost/MaterialCount"), "[00FF00]8[-]/4") << "the next step asks four";
    EXPECT_EQ(Text("Right/StarUp/Table/2Desc/Table/1/Label"), "[A3EE46]S2");
}

TEST_F(EquipMakeTest, TakingOffEmptiesThePartAndKeepsThePieceInTheBag) {
    std::shared_ptr<ItemData> sword = Wear(Me, Sword, 7);
    GameUIEquipSmall::ButtonOpen(player->heroData, sword);
    GameUIEquipSmall& popup = *GameUIEquipSmall::instance();
    EXPECT_EQ(popup.nameLabel->text(), sword->name + " [FFBE00]+7[-]");
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIEquipSmall::CM_USE_EQUIPMENT, {Body(30001)}, [&] { popup.ButtonDrop(); }));
    EXPECT_EQ(Sent(GameUIEquipSmall::CM_USE_EQUIPMENT), (std::vector<std::string>{Hex({Me, sword->id}, {0})}));
    EXPECT_EQ(player->heroData->GetPartEquip(EquipPart::Weapon), nullptr);
    EXPECT_EQ(player->GetItemByFid(sword->id), sword);
    EXPECT_EQ(sword->heroTempID, 0);
    EXPECT_FALSE(popup.IsShow());
    // The acknowledgement is shared by many requests: a later one, for something else, leaves the
    // piece worn again where it is.
    player->heroData->Equip(sword->equipPart, sword->id);
    ASSERT_NO_FATAL_FAILURE(Pushed(Body(30001)));
    EXPECT_EQ(player->heroData->GetPartEquip(EquipPart::Weapon), sword);
}

TEST_F(EquipMakeTest, OneKeyEquipSendsTheBestFreePiecePerPart) {
    struct Free {
        int32_t rid;
        int32_t gs;
    };
    struct Case {
        const char* name;
        int32_t worn;   // template worn on the weapon part, 0 for none
        int32_t wornGs;
        std::vector<Free> bag;
        int32_t sent; // index into bag of the piece sent, -1 for none
    };
    const Case cases[] = {
        {"empty part: the higher quality", 0, 0, {{BlueBlade, 900}, {Sword, 100}}, 1},
        {"empty part, equal quality: the higher score", 0, 0, {{Sword, 100}, {Saber, 300}}, 1},
        {"empty part, equal score: the earlier in the bag", 0, 0, {{Sword, 100}, {Saber, 100}}, 0},
        {"a blue of higher score and a purple of equal score against a purple", Sword, 200, {{BlueBlade, 900}, {Saber, 200}}, -1},
        {"fashion is never a candidate", 0, 0, {{Fashion, 999}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->backItemList.clear();
        player->itemList.clear();
        GameUIHero::ButtonOpen(player->heroData, 0);
        GameUIHero& screen = *GameUIHero::instance();
        player->heroData->equipList.clear();
        if (c.worn) Wear(Me, c.worn)->gs = c.wornGs;
        std::vector<std::shared_ptr<ItemData>> free;
        for (const Free& f : c.bag) {
            free.push_back(Piece(f.rid));
            free.back()->gs = f.gs;
        }
        const std::vector<Body> replies = {Body(30001)};
        if (c.sent < 0) {
            EXPECT_FALSE(screen.checkIsAutoEquip());
            EXPECT_TRUE(Sent(GameUIHero::CM_USE_EQUIPMENT).empty());
        } else {
            ASSERT_NO_FATAL_FAILURE(Answered(GameUIHero::CM_USE_EQUIPMENT, replies, [&] { screen.ButtonAutoEquip(); }));
            EXPECT_EQ(Sent(GameUIHero::CM_USE_EQUIPMENT),
                      (std::vector<std::string>{Hex({Me, free[static_cast<size_t>(c.sent)]->id}, {1})}));
            EXPECT_EQ(player->heroData->GetPartEquip(EquipPart::Weapon), free[static_cast<size_t>(c.sent)]);
        }
        screen.ButtonClose();
    }
}

TEST_F(EquipMakeTest, OneKeyEquipGoesPartByPartAndARefusalEndsTheChain) {
    GameUIHero::ButtonOpen(player->heroData, 0);
    GameUIHero& screen = *GameUIHero::instance();
    std::shared_ptr<ItemData> sword = Piece(Sword), helm = Piece(Helm);
    // Each request gets one acknowledgement.
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIHero::CM_USE_EQUIPMENT, {Body(30001)}, [&] { screen.ButtonAutoEquip(); }));
    EXPECT_EQ(Sent(GameUIHero::CM_USE_EQUIPMENT), (std::vector<std::string>{Hex({Me, sword->id}, {1}), Hex({Me, helm->id}, {1})}))
        << "one request per acknowledgement, in slot order";
    player->heroData->equipList.clear();
    sword->heroTempID = helm->heroTempID = 0;
    const Body refused = Body(20000).Short(1).Short(30001);
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIHero::CM_USE_EQUIPMENT, {refused}, [&] { screen.ButtonAutoEquip(); }));
    EXPECT_EQ(Sent(GameUIHero::CM_USE_EQUIPMENT).size(), 1u) << "the refused weapon ends the chain";
    EXPECT_EQ(player->heroData->GetPartEquip(EquipPart::Weapon), nullptr);
}

TEST_F(EquipMakeTest, OneKeyStrengthenPreviewsWhatTheResourcesPay) {
    GameUIHero::ButtonOpen(player->heroData, 0);
    GameUIHero& screen = *GameUIHero::instance();
    // Below the first VIP level that allows it: that level is named, queued even while it waits.
    player->vip = 0;
    windowEvents.events.clear();
    screen.ButtonAutoStreng();
    screen.ButtonAutoStreng();
    EXPECT_EQ(Tips(), (std::vector<std::string>{"vip 2", "vip 2"}));
    for (const auto& e : uiEvents) {
        if (e.id == static_cast<int32_t>(UIManager::MessageInfo::HeadInfo)) {
            EXPECT_TRUE(std::any_cast<bool>(e.objs.at(1))) << "queued even while the same text waits";
        }
    }
    player->vip = 2;
    // Gold and holy ash, no stones, a badge alone below the player's level: holy ash previewed.
    Wear(Me, Badge, 0);
    player->SetRes(ResType::StrengStone, 0, false);
    player->SetRes(ResType::Gold, 300, false);
    player->SetRes(ResType::HolyAshy, 3, false);
    screen.ButtonAutoStreng();
    One_YesNoBox* box = nullptr;
    for (const auto& b : GameUIMessageBox::instance()->yesNoBoxlist)
        if (b && b->gameObject()->activeInHierarchy()) box = b.Get();
    ASSERT_NE(box, nullptr);
    const std::string text = box->label->text();
    EXPECT_EQ(text, "cost 300" + DevozazTools::GetResLanguage(ResType::Gold) + " 3" + DevozazTools::GetResLanguage(ResType::HolyAshy) + " ")
        << "gold and holy ash, no stones";
    ASSERT_NO_FATAL_FAILURE(Answered(GameUIHero::CM_AUTO_STRENGTH, {Body(21004).Byte(0).Short(0).Byte(0)}, [&] { box->ButtonYes(); }));
    EXPECT_EQ(Sent(GameUIHero::CM_AUTO_STRENGTH), (std::vector<std::string>{Hex({Me})}));
    // Gold alone: nothing it pays for.
    player->SetRes(ResType::HolyAshy, 0, false);
    windowEvents.events.clear();
    screen.ButtonAutoStreng();
    EXPECT_EQ(Tips(), (std::vector<std::string>{"L-20128"}));
}

} // namespace
} // namespace Devozaz::test

namespace Devozaz::test {
namespace {

// An empty slot shows nothing; strengthen 3 shows its level without a closing code in the slot
// and with one in the hand-in cell, whose blocks follow the piece's attributes.
TEST_F(EquipMakeTest, TheCellsShowTheStrengthenLevelAndNothingWhenEmpty) {
    std::shared_ptr<ItemData> piece = Wear(Me, Sword, 3);
    W().ButtonOpen();
    auto* slot = Child("Left/Hero/1")->GetComponent<One_EquipMake_Equip>();
    EXPECT_EQ(Text("Left/Hero/1/Strength"), "[FFBE00]+3");
    slot->Init(nullptr);
    EXPECT_FALSE(Shown("Left/Hero/1/Item"));
    EXPECT_FALSE(Shown("Left/Hero/1/Focus"));
    EXPECT_FALSE(Shown("Left/Hero/1/Red"));
    EXPECT_EQ(Text("Left/Hero/1/Strength"), "");

    eng::Ref<eng::GameObject> cellObject = eng::GameObject::Create("EquipItem");
    auto* cell = cellObject->AddComponent<EquipItem>();
    EXPECT_FALSE(cellObject->activeSelf()) << "hidden until filled";
    eng::ui::Node n(cellObject.Get());
    cell->nameLabel = eng::Ref<eng::ui::Label>(n.Child("Name").Label("").Get<eng::ui::Label>());
    cell->baseAttrLabel = eng::Ref<eng::ui::Label>(n.Child("Base").Child("Label").Label("").Get<eng::ui::Label>());
    cell->Base = cellObject->FindChild("Base")->Self();
    cell->Add = n.Child("Add").ref();
    cell->Fill(std::any(piece));
    EXPECT_TRUE(cellObject->activeSelf());
    EXPECT_EQ(cell->nameLabel->text(), piece->name + " [FFBE00]+3[-]");
    EXPECT_TRUE(cell->Base->activeSelf());
    EXPECT_EQ(cell->baseAttrLabel->text().rfind("[FFFF00]", 0), 0u);
    EXPECT_NE(cell->baseAttrLabel->text().find("[-]      [FFFFFF]"), std::string::npos) << cell->baseAttrLabel->text();
    EXPECT_FALSE(cell->Add->activeSelf()) << "no wash attributes";
    eng::Object::DestroyImmediate(cellObject.Get());
}

} // namespace
} // namespace Devozaz::test
