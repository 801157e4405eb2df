#pragma once
// A fresh widget world for the shell's small components: the UI driver (touches reach objects),
// a 1280 × 720 screen so that screen pixels and UI units agree, no formation window and nothing
// packaged, no player and a seeded random generator.
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/UiDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Device.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/EventSystem.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/NotBuilt.h"
#include "src/battle_view/GameUIFightChange.h"
#include "tests/support/ResetClient.h"

namespace Devozaz::test {

class WidgetShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetClient();
        eng::Device::SetResolution(1280, 720, true);
        eng::Random::Seed(7);
    }
    void TearDown() override { testsupport::ResetClient(); }

    // A root object and its builder node.
    eng::ui::Node Root(const std::string& name) { return eng::ui::Node(eng::GameObject::Create(name).Get()); }
    // Registers a cell template: a 100 × 100 widget named like the template.
    static void CellTemplate(const std::string& name) {
        eng::ui::RegisterTemplate(name, [](eng::ui::Node& root) { root.Widget(100, 100); });
    }

    eng::UiDriver driver;
};

} // namespace Devozaz::test
