// The equipment change list against the sandbox's game server: the candidates of a part in their
// order, the two layouts, the score comparison, the request of a choice and what its
// acknowledgement changes.
#include "tests/support/FeatureFixture.h"

#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/items/GameUIBagPanels.h"
#include "src/config/ValueToolAttributes.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/heroes/GameUIHero.h"
#include "src/items/GameUIEquipSmall.h"
#include "src/items/GameUIUpDownEquip.h"
#include "src/items/ItemTipsPanel.h"
#include "src/main/boxes/GameUIMessageBox.h"

namespace Devozaz::test {
namespace {

constexpr int32_t Me = 10001, Other = 10002;
// Weapons: template, quality, base attack (the score follows it).
constexpr int32_t SwordA = 100001, SwordB = 100002, SwordC = 100003, SwordD = 100004;

class ChangeEquipTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-40550, "off"}, {-40551, "other"}, {-41276, "on"}, {-40552, "none"}});
        LoadTable(XmlType::heroBaseTemplate, {{Me, {{"quality", "5"}}}, {Other, {{"quality", "5"}}}});
        auto equip = [](int part, int quality) {
            return std::vector<std::pair<std::string, std::string>>{{"equip_eType", std::to_string(part)}, {"quality", std::to_string(quality)}, {"starId", "0"}};
        };
        LoadTable(XmlType::equipmentBaseTemplate, {{SwordA, equip(1, 4)}, {SwordB, equip(1, 4)}, {SwordC, equip(1, 5)}, {SwordD, equip(1, 4)}});
        std::vector<TableRow> streng;
        const char* attack[] = {"3|100", "3|100", "3|50", "3|200"};
        for (int k = 0; k < 4; ++k)
            streng.push_back({SwordA + k, {{"level", "0@1"}, {"attribute", std::string(attack[k]) + "@3|110"}, {"sellGold", "1@1"}, {"strengGold", "1@1"}, {"strengStone", "1@1"}}});
        LoadTable(XmlType::equipmentStrengTemplate, streng);
        std::string weights;
        for (int k = 0; k < 40; ++k) weights += k ? ",100" : "100";
        LoadTable(XmlType::constantTemplate, {{49, {{"value", weights}}}});
        ValueToolAttr::InitValue();
        GameUIUpDownEquip::RegisterTemplate();
        ItemTipsPanel::RegisterTemplate();
        GameUIMessageBox::RegisterTemplate();
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            p.initRid = Me;
            for (int32_t id : {Me, Other}) {
                auto h = std::make_shared<HeroData>(id, 10, 1, 0, 0);
                h->have = true;
                p.heroList.Set(id, h);
            }
        }));
        for (const char* name : {GameUIUpDownEquip::TemplateName, ItemTipsPanel::TemplateName})
            windows.push_back(eng::Templates::Instantiate(name));
        if (!GameUIMessageBox::instance()) windows.push_back(eng::Templates::Instantiate(GameUIMessageBox::TemplateName));
        driver.Step();
        w = GameUIUpDownEquip::instance();
        ASSERT_NE(w, nullptr);
        me = player->GetHero(Me);
    }
    void TearDown() override {
        for (auto& o : windows)
            if (o) eng::Object::DestroyImmediate(o.Get());
        FeatureTest::TearDown();
    }
    std::shared_ptr<ItemData> Add(int32_t rid) {
        auto item = std::make_shared<ItemData>(nextFid++, rid, 1);
        player->AddBackItem(item);
        player->AddBag(item->id);
        ValueToolAttr::GetEquipPower(*item);
        return item;
    }
    std::vector<int32_t> Listed() const {
        std::vector<int32_t> out;
        for (const auto& cells : {&w->list, &w->list2})
            for (const auto& c : *cells)
                if (c && c->gameObject()->activeSelf() && c->item) out.push_back(c->item->id);
        return out;
    }
    std::vector<eng::Ref<eng::GameObject>> windows;
    GameUIUpDownEquip* w = nullptr;
    std::shared_ptr<HeroData> me;
    int32_t nextFid = 500;
};

TEST_F(ChangeEquipTest, TheFreePiecesOfThePartAreListedBestFirst) {
    const auto b1 = Add(SwordB), a = Add(SwordA), c = Add(SwordC), d = Add(SwordD), b2 = Add(SwordB);
    const auto worn = Add(SwordA);
    player->GetHero(Other)->Equip(EquipPart::Weapon, worn->id);
    GameUIUpDownEquip::ButtonOpen(me, EquipPart::Weapon);
    ASSERT_TRUE(w->IsShow());
    EXPECT_EQ(w->equipCount, 5);
    // Quality first, then score, then template; equal pieces keep their bag order. The piece of
    // the other hero is not there.
    EXPECT_EQ(Listed(), (std::vector<int32_t>{c->id, d->id, a->id, b1->id, b2->id}));
    EXPECT_TRUE(w->rootNoHave->activeSelf());
    EXPECT_FALSE(w->rootHave->activeSelf());
}

TEST_F(ChangeEquipTest, NothingToWearShowsATipAndAWornPieceAloneOpensTheSecondLayout) {
    GameUIUpDownEquip::ButtonOpen(me, EquipPart::Weapon);
    EXPECT_FALSE(w->IsShow());
    const auto a = Add(SwordA);
    me->Equip(EquipPart::Weapon, a->id);
    GameUIUpDownEquip::ButtonOpen(me, EquipPart::Weapon);
    ASSERT_TRUE(w->IsShow());
    EXPECT_EQ(w->equipCount, 1);
    EXPECT_TRUE(w->rootHave->activeSelf());
    EXPECT_EQ(w->haveMy->buttonName->text(), "off");
    EXPECT_TRUE(w->haveMy->curEquipInfo->activeSelf());
}

TEST_F(ChangeEquipTest, TheScoreIsComparedWithTheWornPiece) {
    const auto worn = Add(SwordA);
    me->Equip(EquipPart::Weapon, worn->id);
    const auto same = Add(SwordB), better = Add(SwordD);
    GameUIUpDownEquip::ButtonOpen(me, EquipPart::Weapon);
    ASSERT_EQ(Listed().size(), 2u);
    for (const auto& cell : w->list2) {
        if (!cell || !cell->item) continue;
        const bool up = cell->item == better;
        EXPECT_EQ(cell->gsArr->gameObject()->activeSelf(), up) << cell->item->rid;
        EXPECT_EQ(cell->gs->text().substr(0, 8), up ? "[00FF00]" : "[FFFFFF]") << cell->item->rid;
        EXPECT_EQ(cell->buttonName->text(), "on");
    }
    (void)same;
}

TEST_F(ChangeEquipTest, AChangeAsksForTheNewPieceAndFreesTheOldOne) {
    const auto old = Add(SwordA);
    me->Equip(EquipPart::Weapon, old->id);
    const auto fresh = Add(SwordD);
    GameUIUpDownEquip::ButtonOpen(me, EquipPart::Weapon);
    std::string error;
    game.SentFrames(&error);
    Answered(11003, {Body(30001)}, [&] { w->list2[0]->ButtonChoose(); });
    std::vector<std::vector<uint8_t>> asked;
    for (const auto& f : game.SentFrames(&error))
        if (f.id == 11003) asked.push_back(f.Body());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (std::vector<uint8_t>{0, 0, 0x27, 0x11, 0, 0, 0x01, 0xf5, 1}));
    EXPECT_FALSE(w->IsShow());
    EXPECT_EQ(me->GetPartEquip(EquipPart::Weapon), fresh);
    EXPECT_EQ(old->heroTempID, 0);
    GameUIUpDownEquip::ButtonOpen(me, EquipPart::Weapon);
    EXPECT_EQ(Listed(), (std::vector<int32_t>{old->id}));
}

TEST_F(ChangeEquipTest, TheIconOpensTheItemTip) {
    Add(SwordA);
    GameUIUpDownEquip::ButtonOpen(me, EquipPart::Weapon);
    w->list[0]->ButtonTip();
    ASSERT_TRUE(ItemTipsPanel::instance()->IsShow());
    EXPECT_TRUE(ItemTipsPanel::instance()->rootEquip->gameObject()->activeSelf());
}

} // namespace
} // namespace Devozaz::test
