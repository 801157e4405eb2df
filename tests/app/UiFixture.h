#pragma once
// The shell fixture with the window layer: a root object (so managers can be made), windows built
// on demand, and the sandbox's game server for the requests the windows send.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Panel.h"
#include "src/app/BloomToggle.h"
#include "src/app/UIBase.h"
#include "src/app/UIManager.h"
#include "tests/app/AppFixture.h"
#include "tests/support/LoopbackGame.h"

namespace Devozaz::test {

// A window for the registry: counts its opens and closes; a full-screen one masks the camera.
class TestWindow : public UIBase<TestWindow> {
public:
    bool fullScreen = false;
    bool blocking = false;
    int opened = 0;
    int closed = 0;
    int cleared = 0;

    void ButtonOpen() override {
        ++opened;
        RootShow(true);
        if (fullScreen) CameraToggle(false);
    }
    void ButtonClose() override {
        ++closed;
        if (fullScreen) CameraToggle(true);
        RootShow(false);
    }
    void ClearData() override { ++cleared; }

protected:
    void Awake() override {
        UIBase::Awake();
        if (blocking) hasUIBlack(true);
    }
};

class UiAppTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        root = MakeRoot();
        manager = UIManager::instance();
    }
    // A registered window object named name; active or not.
    TestWindow* Window(const std::string& name, bool active, bool fullScreen = false, int blockDepth = 0) {
        eng::Ref<eng::GameObject> o = eng::GameObject::Create(name);
        if (blockDepth != 0) o->AddComponent<eng::ui::Panel>()->SetDepth(blockDepth);
        // Components wake when added; set the fields the window reads in Awake first by adding
        // it to an inactive object.
        o->SetActive(false);
        auto* w = o->AddComponent<TestWindow>();
        w->fullScreen = fullScreen;
        w->blocking = blockDepth != 0;
        o->SetActive(true);
        o->SetActive(active);
        return w;
    }

    // The main camera with its image effects and the bloom switch.
    eng::Camera* MainCamera() {
        eng::Ref<eng::GameObject> o = eng::GameObject::Create("Main Camera");
        o->SetTag("MainCamera");
        auto* cam = o->AddComponent<eng::Camera>();
        o->AddComponent<eng::BloomEffect>();
        o->AddComponent<eng::BlurEffect>();
        o->AddComponent<eng::OverlayEffect>();
        o->AddComponent<BloomToggle>();
        return cam;
    }

    // Connects the client to the game server on loopback.
    void Connect() {
        std::string error;
        ASSERT_TRUE(game.Connect(&error)) << error;
    }
    // The frames the game server received since the last call (the connection must be up).
    std::vector<sandbox::ReceivedFrame> Sent() {
        std::string error;
        std::vector<sandbox::ReceivedFrame> frames = game.SentFrames(&error);
        EXPECT_TRUE(error.empty()) << error;
        return frames;
    }

    // The text of the one string field of a sent request.
    static std::string StringField(const std::vector<uint8_t>& frame) {
        if (frame.size() < 10) return {};
        size_t n = (static_cast<size_t>(frame[8]) << 8) | frame[9];
        if (frame.size() < 10 + n) return {};
        return std::string(frame.begin() + 10, frame.begin() + 10 + static_cast<std::ptrdiff_t>(n));
    }

    testsupport::LoopbackGame game;
    GameControl* root = nullptr;
    UIManager* manager = nullptr;
};

} // namespace Devozaz::test
