#pragma once
// The battle screen over hand-made fighters: the rules fixture with the HUD window made from its
// template and opened as the battle state opens it, a logged-in player (id 7) and the constant
// rows the HUD reads.
#include "tests/battle/BattleRulesFixture.h"

#include "src/battle_view/GameUIBattle.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"

#include "engine/core/World.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "tests/support/WindowParts.h"

#include <string>

namespace Devozaz::test {

class HudTest : public BattleRulesTest {
protected:
    void SetUp() override {
        BattleRulesTest::SetUp();
        SetNamedLanguageTexts(FirstTextId, LastTextId,
                              {{-40441, "Auto"}, {-40629, "Manual"}, {-40544, "auto {0}"}, {-40435, "speed {0} {1}"},
                               {-20137, "skip {0} {1}"}});
        player = NewPlayer();
        player->id = 7;
        player->level = 30;
        player->vip = 0;
        LoadTable(XmlType::constantTemplate, {{74, {{"value", "3,10"}}},
                                              {147, {{"value", "20,Ford,40,Ridge,10,Gate"}}},
                                              {219, {{"value", "2,5"}}},
                                              {220, {{"value", "1,2"}}}});
        RegisterBattleHudTemplates();
        eng::Templates::Instantiate(GameUIBattle::TemplateName, root);
        hud = GameUIBattle::instance();
        ASSERT_NE(hud, nullptr);
        hud->ButtonOpen();
    }

    // The player's current main quest.
    void MainQuest(int32_t id) {
        auto q = std::make_shared<QuestionData>(id);
        q->type = QuestionType::Main;
        player->questionList.Set(id, q);
    }
    eng::GameObject* Part(const std::string& path) const { return hud->gameObject()->FindChild(path); }
    std::string Text(const std::string& path) const { return ::testsupport::LabelAt(hud->gameObject(), path, "(none)"); }
    bool Shown(const std::string& path) const { return ::testsupport::ShownAt(hud->gameObject(), path); }
    float Fill(const std::string& path) const {
        eng::GameObject* o = Part(path);
        auto* s = o ? o->GetComponent<eng::ui::Sprite>() : nullptr;
        return s ? s->fillAmount() : -1;
    }
    // Frames of the given length of battle time.
    static void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i)
            eng::World::Current().Tick(dt);
    }
    static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    std::shared_ptr<PlayerData> player;
    GameUIBattle* hud = nullptr;
};

} // namespace Devozaz::test
