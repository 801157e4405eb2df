// The combo cards: every slot shows at a combo, the triggering fighters' skill names fill in once
// their pictures are loaded, and the panel closes after the time the cast waits for the combo.
#include "tests/battle/BattleRulesFixture.h"

#include "src/battle_view/GameUICombo.h"
#include "src/battle_view/GameUIBattle.h"
#include "src/update/DownloadManager.h"

#include "engine/core/World.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Texture.h"

namespace Devozaz::test {
namespace {

class ComboTest : public BattleRulesTest {
protected:
    void SetUp() override {
        BattleRulesTest::SetUp();
        RegisterBattleHudTemplates();
        eng::Templates::Instantiate(GameUICombo::TemplateName, root);
        combo = GameUICombo::instance();
        ASSERT_NE(combo, nullptr);
        eng::Time::SetTimeScale(1);
    }
    void Raise(const std::vector<Fighter>& who, std::vector<std::string> names) {
        std::vector<FighterData*> fighters;
        for (const Fighter& f : who)
            fighters.push_back(f.get());
        manager->DoEvent(BattleManager::EVENT_COMBO, {fighters, std::move(names)});
    }
    eng::GameObject* Slot(int i) const { return combo->grid->transform().GetChild(i)->gameObject(); }
    std::string SkillText(int i) const {
        return Slot(i)->FindChild("Texture/Skill")->GetComponent<eng::ui::Label>()->text();
    }
    static void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 100 + 0.5f); ++i)
            eng::World::Current().Tick(0.01);
    }

    GameUICombo* combo = nullptr;
};

TEST_F(ComboTest, EverySlotShowsAndThePanelClosesAfterTheCombosTime) {
    EXPECT_FALSE(combo->IsShow());
    struct Case {
        int fighters;
        float seconds;
    };
    for (const Case& c : {Case{1, 1.0f}, Case{2, 1.3f}, Case{3, 1.6f}}) {
        SCOPED_TRACE(c.fighters);
        std::vector<Fighter> who;
        std::vector<std::string> names;
        for (int i = 0; i < c.fighters; ++i) {
            who.push_back(Add(1 + i + 10 * c.fighters));
            names.push_back("skill " + std::to_string(i));
        }
        Raise(who, names);
        eng::World::Current().Tick(0);
        ASSERT_TRUE(combo->IsShow());
        for (int i = 0; i < GameUICombo::Slots; ++i) {
            EXPECT_TRUE(Slot(i)->activeSelf()) << i;
            EXPECT_EQ(SkillText(i), i < c.fighters ? names[static_cast<size_t>(i)] : "") << i;
            EXPECT_EQ(Slot(i)->FindChild("Texture")->GetComponent<eng::ui::Texture>()->mainTexture(), nullptr);
        }
        Seconds(c.seconds - 0.05f);
        EXPECT_TRUE(combo->IsShow());
        Seconds(0.1f);
        EXPECT_FALSE(combo->IsShow());
    }
}

// The battle state's window refresh closes every window it does not open in the frame the battle's
// windows are made, before any of them had a frame: the panel must still hear the combos.
TEST_F(ComboTest, APanelClosedBeforeItsFirstFrameShowsTheNextCombo) {
    combo->ButtonClose();
    eng::World::Current().Tick(0);
    Raise({Add(1)}, {"Flame"});
    EXPECT_TRUE(combo->IsShow());
    EXPECT_EQ(SkillText(0), "Flame");
    Seconds(0.5f);
    EXPECT_TRUE(combo->IsShow()) << "a frame later the panel is still up";
}

TEST_F(ComboTest, CardsStillLoadingAreFilledInWhenTheDownloadsFinish) {
    DownloadManager* loader = DownloadManager::instance();
    ASSERT_NE(loader, nullptr);
    loader->nowDownCount = 1; // a picture on its way
    Raise({Add(1), Add(2)}, {"Flame", "Frost"});
    EXPECT_EQ(SkillText(0), "");
    EXPECT_EQ(SkillText(1), "");
    loader->nowDownCount = 0;
    loader->DoEvent(DownloadManager::EVENT_DOWNLOAD_COMPLETE);
    EXPECT_EQ(SkillText(0), "Flame");
    EXPECT_EQ(SkillText(1), "Frost");
}

} // namespace
} // namespace Devozaz::test
