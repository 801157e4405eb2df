#pragma once
// The set-up the window pictures share: a screen at the render size, a client with its start-up
// stopped, a player, the windows under the interface camera, and the reading of a painted window as
// a player reads it (each label's text in its box and standing out from what lies under it, the
// labels that carry its content among them, no sprite showing its name). With DEVOZAZ_SCREENS set
// to a folder, each picture is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/res/Templates.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFaces.h"
#include "src/app/GameControl.h"
#include "src/app/top/ClientFaces.h"
#include "src/data/PlayerData.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "tests/engine/backend_sdl/PaintFixture.h"
#include "tests/support/ResetClient.h"

namespace Devozaz::test {

struct ScreenCase {
    const char* name = "";
    const char* window = "";
    std::function<void()> show;
    std::vector<std::string> labels = {}; // paths that must show text
    // Labels whose colour the window fixes dark on its dark rows (an unfinished count is pure red).
    std::vector<std::string> dark = {};
};

inline void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

// Where the windows stand when they live under the interface camera.
inline constexpr std::string_view kCamera = "UI Root/Camera/";

// The game control of a client whose start-up does not run: the windows find it, nothing loads.
inline void CreateGameControl() {
    eng::GameObject::Create("GameControl")->AddComponent<GameControl>()->StopRoutine("StartUp");
}

// The signed-in player the pictures show, made the current one.
inline std::shared_ptr<PlayerData> Wanderer(int32_t level) {
    auto p = std::make_shared<PlayerData>();
    p->id = 1005;
    p->name = "Wanderer";
    p->level = level;
    NetData::playerData = p;
    return p;
}

// The named windows under the interface camera (where the guide finds its controls), each object
// named after its template.
inline void InstantiateUnderCamera(std::initializer_list<std::string_view> templates) {
    eng::Ref<eng::GameObject> camera = eng::GameObject::Create("Camera", eng::GameObject::Create("UI Root"));
    for (std::string_view name : templates) eng::Templates::Instantiate(name, camera)->SetName(std::string(name));
}

// Writes the frame as file into the DEVOZAZ_SCREENS folder, when that is set.
inline void SaveScreen(const eng::Canvas& frame, const std::string& file) {
    if (const char* folder = std::getenv("DEVOZAZ_SCREENS"); folder && *folder)
        eng::sdl::SavePng(frame, std::filesystem::path(folder) / file);
}

// A sprite with no picture named yet (a slot before its icon comes) shows nothing: turning them
// all off leaves the frame as it was.
inline void ExpectUnnamedSpritesShowNothing(eng::GameObject* window) {
    const eng::Canvas frame = eng::sdl::CaptureFrame();
    std::vector<eng::ui::Sprite*> off;
    for (eng::ui::Sprite* s : window->GetComponentsInChildren<eng::ui::Sprite>(false))
        if (s->isVisible() && s->spriteName().empty()) {
            s->SetEnabled(false);
            off.push_back(s);
        }
    const eng::Canvas without = eng::sdl::CaptureFrame();
    for (eng::ui::Sprite* s : off) s->SetEnabled(true);
    int changed = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) changed += frame.At(x, y) == without.At(x, y) ? 0 : 1;
    EXPECT_EQ(changed, 0) << off.size() << " unnamed sprites paint " << changed << " pixels";
}

// What a component paints, as a player would find it: the frame with it beside the frame with it
// disabled; answers how many pixels of a rectangle differ.
inline std::function<int(eng::PixelRect)> PaintedBy(eng::Component& c) {
    const eng::Canvas with = eng::sdl::CaptureFrame();
    c.SetEnabled(false);
    const eng::Canvas without = eng::sdl::CaptureFrame();
    c.SetEnabled(true);
    return [with, without](eng::PixelRect r) {
        int n = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) n += with.At(x, y) == without.At(x, y) ? 0 : 1;
        return n;
    };
}

// The painted window reads: the labels (paths below root) show text, every text in its box and
// standing out, but for the dark ones, and no sprite shows its name.
inline void ExpectScreenReads(eng::GameObject* window, std::string_view root, const std::vector<std::string>& labels,
                              const std::vector<std::string>& dark = {}) {
    namespace paint = eng::sdl::test;
    const std::vector<paint::LabelInk> painted = paint::PaintedLabels(window);
    for (const std::string& path : labels)
        EXPECT_NE(paint::FindLabel(painted, std::string(root) + path), nullptr) << path << " shows no text";
    paint::ExpectTextInItsBox(painted);
    std::vector<paint::LabelInk> lit;
    for (const paint::LabelInk& l : painted)
        if (l.path.rfind(root, 0) != 0 || std::find(dark.begin(), dark.end(), l.path.substr(root.size())) == dark.end())
            lit.push_back(l);
    paint::ExpectInkContrasts(lit);
    paint::ExpectNoSpriteNames(window);
    ExpectUnnamedSpritesShowNothing(window);
}

// What every fixture of window pictures shares: a fresh client on a screen at the render size with
// the sprite faces, the driver that steps its frames, and the client cleared after each case.
template <class Case>
class PictureTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        testsupport::ResetClient();
        eng::Device::SetResolution(1280, 720, true);
        LoadSpriteFaces();
    }
    void TearDown() override {
        eng::World::Reset();
        eng::SpriteFaces::Clear();
        testsupport::ResetClient();
    }

    // For cases that show their window through the driver (a show(eng::UiDriver&) step): the
    // windows' first frame, as at start-up, the case's steps, then frames past the pop-in
    // animations; the picture saved as prefix and the case's name. The case's window (its path
    // below root), or null.
    eng::GameObject* ShownByDriver(const std::string& prefix, std::string_view root = "") {
        const Case& c = this->GetParam();
        driver.Step();
        c.show(driver);
        driver.Step(45);
        SaveScreen(eng::sdl::CaptureFrame(), prefix + c.name + ".png");
        return eng::GameObject::Find(std::string(root) + c.window).Get();
    }

    eng::UiDriver driver;
};

// A window of a case painted over the main screen.
class ScreenTest : public PictureTest<ScreenCase> {
protected:

    // The main screen's first frame, as at start-up, then the case's window over it, frames on
    // (past its animations); the picture saved as prefix and the case's name. The case's window
    // (its path below root), or null.
    eng::GameObject* ShowOverMain(int frames, const std::string& prefix, std::string_view root) {
        const ScreenCase& c = GetParam();
        driver.Step();
        GameUIMain* main = GameUIMain::instance();
        EXPECT_NE(main, nullptr);
        if (!main) return nullptr;
        main->RootShow(true);
        main->Init();
        c.show();
        driver.Step(frames);
        SaveScreen(eng::sdl::CaptureFrame(), prefix + c.name + ".png");
        return eng::GameObject::Find(std::string(root) + c.window).Get();
    }
};

} // namespace Devozaz::test
