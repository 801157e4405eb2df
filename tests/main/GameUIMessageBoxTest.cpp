// The box host: its yes/no and message boxes, each answer closing its box and running its
// callback once, hidden boxes reused, CloseAll dismissing every open box, and the click blocker
// under the host while a box is up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/UiDriver.h"
#include "engine/core/World.h"
#include "engine/res/Templates.h"
#include "engine/ui/Panel.h"
#include "src/app/GameUIDontClick.h"
#include "src/main/GameUIMessageBox.h"
#include "tests/support/ResetClient.h"

namespace Devozaz::test {
namespace {

// Stands up the box host and the click blocker without any scene. Boxes are opened through the two
// helpers, whose callbacks write to one list, so a test can check which box answered, how, and in
// what order.
class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetClient();
        GameUIMessageBox::RegisterTemplate();
        GameUIDontClick::RegisterTemplate();
        // Instantiate looks a template up by name, so both registrations have to come first.
        blocker = eng::Templates::Instantiate(GameUIDontClick::TemplateName);
        host = eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
    }
    void TearDown() override {
        // The objects go first, while their templates and the client's statics are still there.
        eng::World::Reset();
        eng::Templates::Unregister(GameUIMessageBox::TemplateName);
        eng::Templates::Unregister(GameUIDontClick::TemplateName);
        testsupport::ResetClient();
    }
    eng::Ref<eng::GameObject> YesNo(const std::string& text) {
        // The text is captured by value, as the callback runs after this helper has returned. It
        // also labels the answer: box "a" answered with yes records "a yes".
        return GameUIMessageBox::ShowYesNoBox("T", text, [this, text](bool yes) { answers.push_back(text + (yes ? " yes" : " no")); });
    }
    eng::Ref<eng::GameObject> Message(const std::string& text) {
        return GameUIMessageBox::ShowMessageBox(text, [this, text] { answers.push_back(text + " ok"); });
    }

    eng::UiDriver driver;
    eng::Ref<eng::GameObject> blocker, host;
    std::vector<std::string> answers;
};

TEST_F(MessageBoxTest, AnswersCloseTheirBoxAndRunTheCallbackOnce) {
    struct Case {
        const char* button;
        const char* answer;
    };
    const Case cases[] = {{"One_YesNoBox/ButtonYes", "q yes"}, {"One_YesNoBox/ButtonNo", "q no"},
                          {"One_MessageBox/ButtonOK", "q ok"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        answers.clear();
        // The button's path starts with the name of its box, so the prefix tells which kind to
        // show.
        eng::Ref<eng::GameObject> box = std::string(c.button).rfind("One_Message", 0) == 0 ? Message("q") : YesNo("q");
        ASSERT_TRUE(box);
        EXPECT_EQ(driver.LabelText("MessageBox/" + std::string(box->name()) + "/Text"), "q");
        EXPECT_TRUE(host->activeSelf());
        ASSERT_TRUE(driver.Click("MessageBox/" + std::string(c.button)));
        EXPECT_FALSE(box->activeSelf());
        EXPECT_FALSE(host->activeSelf()) << "the host closes with its last box";
        EXPECT_EQ(answers, (std::vector<std::string>{c.answer}));
        // Pressed again through its component (as an exit callback would), it runs nothing more.
        if (auto* y = box->GetComponent<One_YesNoBox>()) y->ButtonNo();
        if (auto* m = box->GetComponent<One_MessageBox>()) m->ButtonOK();
        EXPECT_EQ(answers.size(), 1u);
    }
    // Three showings, one box of each kind: a hidden box is reused.
    EXPECT_EQ(host->ChildCount(), 2);
}

TEST_F(MessageBoxTest, TheHostStaysWhileABoxIsUpAndCloseAllDismissesEveryBox) {
    eng::Ref<eng::GameObject> first = YesNo("a");
    eng::Ref<eng::GameObject> second = YesNo("b");
    eng::Ref<eng::GameObject> message = Message("c");
    EXPECT_NE(first, second) << "a shown box is not taken for the next";
    ASSERT_TRUE(first->GetComponent<One_YesNoBox>());
    // Pressed through the component, not by a path, so that it is certainly the first of the two
    // yes/no boxes that answers.
    first->GetComponent<One_YesNoBox>()->ButtonYes();
    EXPECT_TRUE(host->activeSelf());
    EXPECT_TRUE(message->activeSelf());
    GameUIMessageBox::CloseAll();
    // CloseAll answers for the player: an open yes/no box gets no, a message box gets ok. The
    // first box, answered and hidden before, adds no second entry.
    EXPECT_EQ(answers, (std::vector<std::string>{"a yes", "b no", "c ok"}));
    EXPECT_FALSE(host->activeSelf());
}

TEST_F(MessageBoxTest, TheClickBlockerSitsUnderTheHostWhileABoxIsUp) {
    EXPECT_FALSE(blocker->activeSelf());
    YesNo("a");
    ASSERT_TRUE(blocker->activeSelf());
    // One step below the host, the blocker covers what lies under it while the box's own buttons
    // still receive clicks.
    EXPECT_EQ(blocker->GetComponent<eng::ui::Panel>()->depth(), host->GetComponent<eng::ui::Panel>()->depth() - 1);
    ASSERT_TRUE(driver.Click("MessageBox/One_YesNoBox/ButtonNo"));
    EXPECT_FALSE(blocker->activeSelf());
}

TEST(MessageBoxWithoutHost, ShowsNothingAndCallsNothing) {
    // This test does not use the fixture, so it clears the client itself and creates no host.
    testsupport::ResetClient();
    bool called = false;
    // Without a host the returned reference is empty, which callers can test for.
    EXPECT_FALSE(GameUIMessageBox::ShowYesNoBox("T", "x", [&called](bool) { called = true; }));
    EXPECT_FALSE(GameUIMessageBox::ShowMessageBox("x", [&called] { called = true; }));
    // Closing with no host has to be harmless too, and must not run the callbacks given above.
    GameUIMessageBox::CloseAll();
    EXPECT_FALSE(called);
}

} // namespace
} // namespace Devozaz::test
