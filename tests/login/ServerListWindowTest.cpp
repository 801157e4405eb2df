// The server list over the login window, and the notice window's waiting mark, as a player meets
// them on the login road.
#include "tests/login/LoginFixture.h"

#include "engine/ui/Widget.h"
#include "src/login/GameUILogin.h"
#include "src/login/NoticePanel.h"

namespace Devozaz::test {
namespace {

class ServerListWindowTest : public LoginRoad {
protected:
    eng::Rect RectOf(const std::string& path) {
        eng::Ref<eng::GameObject> o = driver.Find("UI Root/Camera/" + path);
        EXPECT_TRUE(o) << path;
        auto* w = o ? o->GetComponent<eng::ui::Widget>() : nullptr;
        EXPECT_NE(w, nullptr) << path;
        return w ? w->worldRect() : eng::Rect{};
    }
    static bool Overlap(const eng::Rect& a, const eng::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
};

// The list stands on a backdrop that covers the login window under it, and none of its buttons
// lies over the login window's back button.
TEST_F(ServerListWindowTest, TheListHasItsBackdropAndLeavesTheBackButtonClear) {
    Serve(RoadScenario());
    OpenLoginScene();
    VisitorLogin();
    GameUILogin::instance()->ButtonChooseServer();
    driver.Step(90); // the list's way in
    ASSERT_TRUE(Shown("ServerListPanel/Pages/0"));
    ASSERT_TRUE(Shown("ServerListPanel/Back"));
    const eng::Rect back = RectOf("ServerListPanel/Back"), login = RectOf("LoginPanel/Enter/ButtonBack");
    EXPECT_LE(back.x, login.x);
    EXPECT_LE(back.y, login.y);
    EXPECT_GE(back.x + back.width, login.x + login.width);
    EXPECT_GE(back.y + back.height, login.y + login.height);
    for (const char* button : {"ServerListPanel/Pages/0", "ServerListPanel/Left", "ServerListPanel/Right",
                               "ServerListPanel/ButtonClose", "ServerListPanel/Servers/0"}) {
        SCOPED_TRACE(button);
        EXPECT_FALSE(Overlap(RectOf(button), login));
    }
    // The backdrop takes the click: the login window under it stays on its server view.
    ASSERT_TRUE(Click("ServerListPanel/Back"));
    driver.Step(2);
    EXPECT_TRUE(Shown("LoginPanel/Enter"));
}

// The notice window waits for the login server's answer; once it is in, the mark is gone whether
// the reply brought a notice or not.
class NoticeWaitTest : public ServerListWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NoticeWaitTest, TheNoticeWindowStopsWaitingWhenTheLoginAnswers) {
    json scenario = RoadScenario();
    scenario["login"]["announce"] = GetParam();
    Serve(scenario);
    OpenLoginScene();
    EXPECT_TRUE(driver.IsActive("UI Root/Camera/NoticePanel/Wait")) << "nothing answered yet";
    VisitorLogin();
    GameUILogin::instance()->OpenNotice();
    driver.Step(2);
    EXPECT_TRUE(Shown("NoticePanel"));
    EXPECT_FALSE(Shown("NoticePanel/Wait"));
}

INSTANTIATE_TEST_SUITE_P(Login, NoticeWaitTest, ::testing::Values("", "The servers rest on Tuesday."),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(*info.param ? "WithAnAnnouncement" : "WithoutAnAnnouncement");
                         });

} // namespace
} // namespace Devozaz::test
