#pragma once
// The formation window over the data model: built once the test's tables and player are set (it
// reads them when built), destroyed after the test, with the player's owned heroes made here.
#include "tests/campaign/PushFixture.h"

#include <memory>

#include "engine/res/Templates.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/data/PlayerData.h"

namespace Devozaz::test {

class FormationWindowTest : public PushTest {
protected:
    void BuildWindow() {
        RegisterFightChangeTemplate();
        window = eng::Templates::Instantiate(GameUIFightChange::TemplateName);
        ASSERT_TRUE(window);
        w = GameUIFightChange::instance();
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override {
        if (window) eng::Object::DestroyImmediate(window.Get());
        PushTest::TearDown();
    }

    // A hero the player owns, standing at site.
    std::shared_ptr<HeroData> OwnedHero(int32_t rid, int32_t site, int32_t level, uint8_t star) {
        auto h = std::make_shared<HeroData>(rid, level, star, 0, 0);
        h->have = true;
        h->site = site;
        player->heroList.Set(rid, h);
        return h;
    }

    std::shared_ptr<PlayerData> player;
    eng::Ref<eng::GameObject> window;
    GameUIFightChange* w = nullptr;
};

} // namespace Devozaz::test
