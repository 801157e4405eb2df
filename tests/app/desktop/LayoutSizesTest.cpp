// Every window the road's scripts open, at the screen sizes players have (16:9 at two densities and
// a tall phone's 19.5:9): no control of it lies past the screen's edge, but inside a scroll view,
// whose clip region must lie on the screen itself. The windows stand as their templates build them;
// what is checked is what a person presses (buttons, toggles, text fields).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widget.h"
#include "src/app/top/BattleScenes.h"
#include "src/app/top/MainScenes.h"
#include "tests/support/ResetClient.h"

namespace Devozaz::test {
namespace {

// The windows the road's scripts name first in their steps that are templates of the client.
std::vector<std::string> RoadWindows() {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(DEVOZAZ_SOURCE_DIR) / "assets/scripts")) {
        std::ifstream in(e.path());
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string verb, path;
            words >> verb >> path;
            if (verb != "click" && verb != "wait-window") continue;
            const std::string window = path.substr(0, path.find('/'));
            if (eng::Templates::Has(window)) names.insert(window);
        }
    }
    return {names.begin(), names.end()};
}

// Parts a window's template keeps hidden that the road shows (the show battle's skip button).
const std::map<std::string, std::vector<std::string>>& ShownInPlay() {
    static const std::map<std::string, std::vector<std::string>> parts{{"BattlePanel", {"Pass", "Pause", "Auto", "Speed"}}};
    return parts;
}

struct Size {
    int width, height;
};

bool Inside(eng::Rect inner, eng::Rect outer) {
    constexpr float slack = 1;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

// The nearest panel above the object that clips what it shows (a scroll view's), or null.
const eng::ui::Panel* ClippingPanel(const eng::GameObject* o) {
    for (; o; o = o->parent())
        if (const auto* p = o->GetComponent<eng::ui::Panel>(); p && p->clipping() == eng::ui::Clipping::SoftClip) return p;
    return nullptr;
}

std::string PathOf(const eng::GameObject* o) {
    std::string path = o->name();
    for (o = o->parent(); o; o = o->parent()) path = o->name() + "/" + path;
    return path;
}

TEST(LayoutSizesTest, NoControlOfARoadWindowLiesPastTheScreen) {
    testsupport::ResetClient();
    RegisterMainRoad();
    RegisterBattleRoad();
    const std::vector<std::string> windows = RoadWindows();
    ASSERT_GT(windows.size(), 10u) << "the road's windows are not templates of the client";
    for (const Size size : {Size{1280, 720}, Size{1920, 1080}, Size{2340, 1080}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        eng::Device::SetResolution(size.width, size.height, true);
        const eng::Vec2 screen = eng::ui::EventSystem::VirtualScreenSize();
        const eng::Rect bounds{-screen.x / 2, -screen.y / 2, screen.x, screen.y};
        for (const std::string& name : windows) {
            SCOPED_TRACE(name);
            eng::TestDriver driver;
            eng::Ref<eng::GameObject> w = eng::Templates::Instantiate(name);
            ASSERT_TRUE(w);
            w->SetActive(true);
            if (auto it = ShownInPlay().find(name); it != ShownInPlay().end())
                for (const std::string& part : it->second)
                    if (eng::GameObject* o = w->FindChild(part)) o->SetActive(true);
            driver.Step(2);
            // The controls a person presses: buttons, toggles, text fields. (Plain touch areas, such as
            // the formation's slots over the models, are placed by their windows when they open.)
            for (eng::ui::Widget* widget : w->GetComponentsInChildren<eng::ui::Widget>(false)) {
                const eng::GameObject* o = widget->gameObject();
                const bool control = o->GetComponent<eng::ui::Button>() || o->GetComponent<eng::ui::Toggle>() ||
                                     o->GetComponent<eng::ui::InputField>();
                if (!control || !o->activeInHierarchy() || !widget->enabled() || !widget->raycastTarget()) continue;
                const eng::ui::Panel* clip = ClippingPanel(o);
                const eng::Rect r = clip ? clip->worldClipRect() : widget->worldRect();
                EXPECT_TRUE(Inside(r, bounds)) << PathOf(o) << (clip ? " (its scroll view)" : "") << " at " << r.x << "," << r.y
                                               << " " << r.width << "x" << r.height << " lies past the screen " << screen.x << "x"
                                               << screen.y;
            }
            eng::Object::DestroyImmediate(w.Get());
        }
    }
    eng::World::Reset();
    testsupport::ResetClient();
}

} // namespace
} // namespace Devozaz::test
