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
#include "src/data/FeatureRecords.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "tests/app/desktop/CaptionChecks.h"
#include "tests/app/desktop/ReadingChecks.h"
#include "tests/battle/RecordWriter.h"
#include "tests/engine/backend_sdl/PaintFixture.h"
#include "tests/support/ResetClient.h"
#include "tests/support/SampleTables.h"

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

// A window shown by steps that may run frames of their own (PictureTest::ShownByDriver).
struct DriverCase {
    const char* name = "";
    const char* window = "";
    std::function<void(eng::UiDriver&)> show;
    std::vector<std::string> labels = {}; // paths that must show text
    // Labels in the colours the window fixes, dark on its dark panels.
    std::vector<std::string> dark = {};
};

inline void PrintTo(const DriverCase& c, std::ostream* os) { *os << c.name; }

// The case's own name as its test's name (the suite's name generator).
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& i) const {
        return i.param.name;
    }
};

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

// The player's guild in the guild pictures: Tide (31), its hall at the level.
inline MeetData& JoinTide(PlayerData& p, int32_t hall) {
    MeetData& meet = *p.meetData;
    meet.meetId = 31;
    meet.name = "Tide";
    meet.meetBuildLevel = hall;
    return meet;
}

// The player's main hero, theirs: the one the hero windows open on. Made once the player names
// it as theirs: a hero reads that as it is made (its name, its country).
inline std::shared_ptr<HeroData> MainHero(PlayerData& p, int32_t rid, int32_t level, uint8_t star, int32_t exp) {
    p.initRid = rid;
    auto h = std::make_shared<HeroData>(rid, level, star, exp, 0);
    h->have = true;
    p.heroList.Set(rid, h);
    p.heroData = h;
    return h;
}

// The named windows under parent (at the top of the scene without one), each object named after
// its template.
inline void InstantiateAll(std::initializer_list<std::string_view> templates, const eng::Ref<eng::GameObject>& parent = {}) {
    for (std::string_view name : templates) eng::Templates::Instantiate(name, parent)->SetName(std::string(name));
}

// The named windows under the interface camera (where the guide finds its controls).
inline void InstantiateUnderCamera(std::initializer_list<std::string_view> templates) {
    InstantiateAll(templates, eng::GameObject::Create("Camera", eng::GameObject::Create("UI Root")));
}

// Hands a reply's body to its handler as the connection's dispatch does.
template <class Handle>
void Deliver(const std::vector<uint8_t>& body, int16_t id, Handle handle) {
    NetWorkManager* net = NetWorkManager::instance();
    std::shared_ptr<ReceiveParse> frame = RecordWriter::Frame(body, id);
    net->ReceiveList()->Push(frame);
    handle();
    net->ReceiveList()->PopFront(frame);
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

// What a window's picture reads beyond its labels.
struct Reading {
    bool shown = false; // the window is shown (active in the hierarchy)
    bool apart = false; // no two of its texts meet
    bool whole = false; // no text of it wraps inside a word
};

// The case's window is there and reads (ExpectScreenReads), with the further readings asked.
inline void ExpectWindowReads(eng::GameObject* window, std::string_view root, const std::vector<std::string>& labels,
                              const std::vector<std::string>& dark, Reading reading) {
    ASSERT_NE(window, nullptr);
    if (reading.shown) {
        ASSERT_TRUE(window->activeInHierarchy());
    }
    ExpectScreenReads(window, root, labels, dark);
    if (reading.apart) ExpectNoTextsMeet(eng::sdl::test::PaintedLabels(window));
    if (reading.whole) ExpectNoWordBroken(window);
}

// The case's window is there, and each shown button of it says what it does: its caption or
// glyph is painted inside it.
inline void ExpectWindowShowsCaptions(eng::GameObject* window) {
    ASSERT_NE(window, nullptr);
    ExpectButtonsShowTheirCaptions(window, eng::sdl::CaptureFrame());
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

    // The set-up above with the sample tables stored and the game control made; false after a
    // failure, which the test reports.
    bool SetUpWithTables() {
        PictureTest::SetUp();
        LoadSampleTables();
        if (this->HasFatalFailure()) return false;
        CreateGameControl();
        return true;
    }

    // For cases that show their window through the driver (a show(eng::UiDriver&) step): the
    // windows' first frame, as at start-up, the case's steps, then frames past the pop-in
    // animations; the picture saved as prefix and the case's name. The case's window (its path
    // below root), or null.
    eng::GameObject* ShownByDriver(const std::string& prefix, std::string_view root = "") {
        driver.Step();
        this->GetParam().show(driver);
        return Pictured(45, prefix, root);
    }

    // Frames on (past the case's animations), the picture saved as prefix and the case's name.
    // The case's window (its path below root), or null.
    eng::GameObject* Pictured(int frames, const std::string& prefix, std::string_view root) {
        const Case& c = this->GetParam();
        driver.Step(frames);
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
        return Pictured(frames, prefix, root);
    }
};

} // namespace Devozaz::test
