#pragma once
// An arena window over the main city as its tests open it: the city's state, the box host and the
// fight-change popup its boxes and fights use, and the window made from its template; read and
// pressed by the paths below it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/config/XmlManager.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/MessageControl.h"
#include "tests/battle_view/FormationFixture.h"
#include "tests/support/FeatureFixture.h"
#include "tests/support/WindowParts.h"

namespace Devozaz::test {

template <class W>
class ArenaWindowTest : public FeatureTest {
protected:
    // After the world is entered: the city's state, the box host and the fight-change popup.
    void MakeHosts() {
        GameData::gameState = GameState::Main;
        XmlManager::loadFinish = true;
        if (!MessageControl::instance()) MessageControl::Create(*GameControl::instance()->gameObject());
        MakeWindow<GameUIMessageBox>();
        RegisterFightChangeTemplate();
        eng::Templates::Instantiate(GameUIFightChange::TemplateName);
    }
    // Last of the set-up: the window itself.
    void MakeTheWindow() {
        MakeWindow<W>();
        driver.Step();
        w = W::instance();
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override {
        GameData::gameState = GameData::gameNextState = GameState::Logo;
        FeatureTest::TearDown();
    }

    eng::GameObject* At(const std::string& path) const { return w->gameObject()->FindChild(path); }
    bool Shown(const std::string& path) const { return ::testsupport::ShownAt(w->gameObject(), path); }
    std::string Text(const std::string& path) const { return ::testsupport::LabelAt(w->gameObject(), path, "?"); }
    void Click(const std::string& path) {
        eng::GameObject* o = At(path);
        ASSERT_NE(o, nullptr) << path;
        o->SendMessage("OnClick", {});
    }

    W* w = nullptr;
};

} // namespace Devozaz::test
