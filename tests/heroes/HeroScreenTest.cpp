// The hero screen against the sandbox's game server: what it shows of the player's heroes, the
// pet binding and its acknowledgement, and the bond rows.
#include "tests/support/FeatureFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/heroes/CombinatItem.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/HeroCells.h"
#include "src/net/NetData.h"
#include "tests/support/LanguageTexts.h"

namespace Devozaz::test {
namespace {

constexpr int32_t Me = 10001, Guard = 10002, Archer = 10004, Mage = 10005, Stranger = 10003;

class HeroScreenTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        LoadTable(XmlType::heroBaseTemplate, {{Me, {{"quality", "5"}, {"prefab", "hero10001"}, {"generalSkill", "20003,30001"}}},
                                              {Guard, {{"quality", "4"}, {"prefab", "hero10002"}, {"build", "1"}}},
                                              {Archer, {{"quality", "3"}, {"prefab", "hero10004"}}},
                                              {Mage, {{"quality", "3"}, {"prefab", "hero10004"}}},
                                              {Stranger, {{"quality", "5"}}}});
        LoadTable(XmlType::constantTemplate, {{1, {{"value", "10001"}}}});
        LoadTable(XmlType::heroBuildTemplate, {{1, {{"type", "1"}, {"arg", "10002|10003"}, {"combinatStarId", "1"}, {"name_i18n", "-50550"}}}});
        LoadTable(XmlType::heroCombinatStar, {{1, {{"star", "1@3@5"}, {"attribute", "3|100@3|200@3|300"}}}});
        SetLanguageTexts({{-50550, "Brothers"}, {-20156, "no pet"}, {-41552, "no next"}});
        HeroBase::ReadStaticData();
        GameUIHero::RegisterTemplate();
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            p.initRid = Me;
            for (int32_t id : {Me, Guard, Archer, Mage, Stranger}) p.heroList.Set(id, std::make_shared<HeroData>(id, 3, 1, 0, 0));
            for (int32_t id : {Me, Guard, Archer, Mage}) p.GetHero(id)->have = true;
            p.heroData = p.GetHero(Me);
            p.unitNormal = {Archer, 0, Me, 0, 0, 0};
        }));
        screen = eng::Templates::Instantiate(GameUIHero::TemplateName);
        driver.Step();
        ASSERT_NE(GameUIHero::instance(), nullptr);
    }
    void TearDown() override {
        if (screen) eng::Object::DestroyImmediate(screen.Get());
        FeatureTest::TearDown();
    }
    GameUIHero& W() { return *GameUIHero::instance(); }
    const eng::GameObject* Child(const std::string& path) const { return screen->FindChild(path); }
    bool Shown(const std::string& path) const {
        const eng::GameObject* o = Child(path);
        return o && o->activeInHierarchy();
    }
    std::vector<std::string> ListShown() const {
        std::vector<std::string> out;
        for (const auto& cell : W().list)
            if (cell && cell->activeSelf()) out.push_back(cell->name());
        return out;
    }
    GameUIHero& W() const { return *GameUIHero::instance(); }
    eng::Ref<eng::GameObject> screen;
};

TEST_F(HeroScreenTest, OpeningShowsTheMainHeroApartAndTheLineUpFirst) {
    GameUIHero::ButtonOpen(nullptr, 0);
    ASSERT_TRUE(W().IsShow());
    EXPECT_EQ(W().data, player->heroData) << "no hero given: the main hero";
    EXPECT_EQ(ListShown(), (std::vector<std::string>{std::to_string(Archer), std::to_string(Guard), std::to_string(Mage)}));
    EXPECT_EQ(W().hero->hd, player->heroData);
    EXPECT_TRUE(Shown("Middle/ButtonTitle"));
    EXPECT_TRUE(Shown("Middle/ButtonFasion"));
    // Another hero hides the main hero's own buttons.
    GameUIHero::ButtonOpen(player->GetHero(Guard), 3);
    EXPECT_FALSE(Shown("Middle/ButtonTitle"));
    EXPECT_FALSE(Shown("Middle/ButtonFasion"));
    EXPECT_TRUE(Shown("Right/RootTeam"));
    EXPECT_FALSE(Shown("Right/RootAttr"));
}

} // namespace
} // namespace Devozaz::test
