// The login window, painted: reached the way the client reaches it (the start gate loads the
// login pair against the sandbox), every label it shows leaves its text in its box and nowhere
// else. On the desktop the account SDK's screen stands in front of the login window's own view;
// both are checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "src/sdk/QvAccountManager.h"
#include "tests/engine/backend_sdl/PaintFixture.h"
#include "tests/login/LoginFixture.h"

namespace Devozaz::test {
namespace {

using eng::sdl::test::FindLabel;
using eng::sdl::test::LabelInk;

class LoginScreenTest : public LoginRoad {
protected:
    void SetUp() override {
        LoginRoad::SetUp();
        if (HasFatalFailure()) return;
        eng::Device::SetResolution(1280, 720, true);
        Serve(RoadScenario());
        if (HasFatalFailure()) return;
        OpenLoginScene();
    }
    void TearDown() override {
        if (QvAccountManager* screen = QvAccountManager::Existing()) eng::Object::DestroyImmediate(screen->gameObject());
        LoginRoad::TearDown();
    }

    // The labels under an object in the settled frame, after checking it is the render size.
    std::vector<LabelInk> Painted(eng::GameObject* under) {
        driver.Step(30);
        const eng::Canvas frame = eng::sdl::CaptureFrame();
        EXPECT_EQ(frame.width(), 1280);
        EXPECT_EQ(frame.height(), 720);
        return eng::sdl::test::PaintedLabels(under);
    }
};

TEST_F(LoginScreenTest, EveryLabelOfTheAccountViewIsDrawnInItsBox) {
    ASSERT_TRUE(WaitShown("LoginPanel/LoginSDK/Login/ButtonVisitor"));
    const std::vector<LabelInk> labels = Painted(driver.Find("UI Root/Camera/LoginPanel").Get());
    // The buttons are what a player reads first.
    for (const char* button : {"ButtonLogin", "ButtonVisitor", "ButtonRegister", "ButtonBind"})
        EXPECT_NE(FindLabel(labels, std::string("UI Root/Camera/LoginPanel/LoginSDK/Login/") + button + "/Label"), nullptr)
            << button << " shows no text";
    EXPECT_NE(FindLabel(labels, "UI Root/Camera/LoginPanel/Version"), nullptr);
    eng::sdl::test::ExpectTextInItsBox(labels);
}

TEST_F(LoginScreenTest, EveryLabelOfTheAccountScreenInFrontIsDrawnInItsBox) {
    ASSERT_TRUE(WaitShown("LoginPanel/LoginSDK/Login/ButtonVisitor"));
    QvAccountManager::Instance()->Login();
    ASSERT_TRUE(StepUntil([] { return QvAccountManager::Existing()->state() == QvAccountManager::UIState::Login; }));
    const std::vector<LabelInk> labels = Painted(QvAccountManager::Existing()->gameObject());
    for (const char* button : {"Login/FirstLoginGroup/LoginBtn", "Login/FirstLoginGroup/GotoRegisterBtn", "Login/GuestBtn"})
        EXPECT_NE(FindLabel(labels, std::string("QvAccountManager/Root/") + button + "/Label"), nullptr)
            << button << " shows no text";
    eng::sdl::test::ExpectTextInItsBox(labels);
}

} // namespace
} // namespace Devozaz::test
