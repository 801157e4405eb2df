// The box host: its pools (a hidden box reused, a new one named by its index), the depths it
// hands out, its close test, CloseAll, the order in which each kind answers and hides, the
// resource panel and the click blocker under it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/UiDriver.h"
#include "engine/core/World.h"
#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "src/app/GameUIDontClick.h"
#include "src/app/DevozazTools.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/NetData.h"
#include "tests/support/LanguageTexts.h"
#include "tests/support/ResetClient.h"

namespace Devozaz::test {
namespace {

// Opens boxes through the host's static calls, closes them by button methods or driver clicks, and
// then compares active flags, panel depths and recorded answers. The lists in the host are pools:
// a box's object is named by its index, and a hidden box is used again before the list grows. The
// host object is up while a box or its resource panel is open, and the click blocker follows it.
// The fixture puts the host at depth 20, on which the expected depths rest. The last test does
// without the fixture, and so without a host.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetClient();
        GameUIMessageBox::RegisterTemplate();
        // Both templates must be registered before they can be instantiated by name.
        GameUIDontClick::RegisterTemplate();
        blocker = eng::Templates::Instantiate(GameUIDontClick::TemplateName);
        hostObject = eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
        host = GameUIMessageBox::instance();
        ASSERT_NE(host, nullptr);
        // Every depth expected as a number below counts up from this 20: the first box gets 22.
        hostObject->GetComponent<eng::ui::Panel>()->SetDepth(20);
        NetData::playerData = std::make_shared<PlayerData>();
    }
    void TearDown() override {
        // The objects go first, then the templates they were made from.
        eng::World::Reset();
        eng::Templates::Unregister(GameUIMessageBox::TemplateName);
        eng::Templates::Unregister(GameUIDontClick::TemplateName);
        testsupport::ResetClient();
    }
    One_YesNoBox* YesNo(const std::string& text) {
        // The text is captured by copy, because the callback runs when a button is pressed, long
        // after a temporary string passed by the caller is gone.
        return GameUIMessageBox::ShowYesNoBox("T", text, [this, text](bool yes) { answers.push_back(text + (yes ? " yes" : " no")); });
    }
    void Message(const std::string& text) {
        GameUIMessageBox::ShowMessageBox(text, [this, text] { answers.push_back(text + " ok"); });
    }
    static int Depth(const eng::Component* box) { return box->gameObject()->GetComponent<eng::ui::Panel>()->depth(); }
    static int Queue(const eng::Component* box) { return box->gameObject()->GetComponent<eng::ui::Panel>()->startingRenderQueue(); }
    // The item also goes into the player's bag, so the boxes work on something the player really
    // has.
    std::shared_ptr<ItemData> Item(int32_t id, int32_t num) {
        auto item = std::make_shared<ItemData>(id, 210001, num);
        NetData::playerData->AddBackItem(item);
        return item;
    }

    eng::UiDriver driver;
    eng::Ref<eng::GameObject> blocker, hostObject;
    GameUIMessageBox* host = nullptr;
    std::vector<std::string> answers;
};

TEST_F(HostTest, EachBoxLiesAboveTheOpenOnesAndTheHostHidesAfterTheLastCountedOne) {
    EXPECT_EQ(host->GetPanelMax(), 21) << "the host's panel and one more";
    One_YesNoBox* first = YesNo("a");
    EXPECT_EQ(first->gameObject()->name(), "0");
    // The highest depth in use is 21, so the box is placed one above it.
    EXPECT_EQ(Depth(first), 22);
    // The render queue follows the depth at 100 per step: 22 gives 2200.
    EXPECT_EQ(Queue(first), 2200);
    One_YesNoBox* second = YesNo("b");
    EXPECT_EQ(second->gameObject()->name(), "1");
    // A box takes up two depths, here 22 and 23, which is why the second one starts at 24.
    EXPECT_EQ(Depth(second), 24);
    first->ButtonNo();
    EXPECT_TRUE(hostObject->activeSelf()) << "the second box is still up";
    second->ButtonNo();
    EXPECT_FALSE(hostObject->activeSelf());
    // Both boxes are hidden now, and the search takes the earliest. The size check below shows
    // that no third box was made.
    EXPECT_EQ(YesNo("c"), first) << "the first hidden box of the pool is reused";
    EXPECT_EQ(host->yesNoBoxlist.size(), 2u);
}

TEST_F(HostTest, ABoxShownOverATipsBoxLiesAboveBothItsPanels) {
    GameUIMessageBox::ShowTipsBox(Item(5, 1), ResType::Gold, -1, false, nullptr);
    One_TipsBox* tips = host->tipsBoxlist.at(0).Get();
    EXPECT_EQ(tips->panel->depth(), 22);
    // The second panel uses the other depth reserved for the box, and its queue follows at 2300.
    EXPECT_EQ(tips->downPanel->depth(), 23);
    EXPECT_EQ(tips->downPanel->startingRenderQueue(), 2300);
    One_YesNoBox* next = YesNo("over the tips");
    EXPECT_EQ(Depth(next), 24) << "not tied with the tips box's second panel";
    // The same for the help box's second panel.
    next->ButtonNo();
    // Both boxes are closed first, so that the help box is measured on its own.
    tips->ButtonExit();
    GameUIMessageBox::ShowHelpBox("Help", "long text", nullptr);
    const One_HelpBox* help = host->helpBoxlist.at(0).Get();
    EXPECT_EQ(help->downPanel->depth(), help->panel->depth() + 1);
    // Only the order is checked here: whatever depth the help box received, the next box must lie
    // above its second panel.
    EXPECT_GT(Depth(YesNo("over the help")), help->downPanel->depth());
}

TEST_F(HostTest, CloseAllAnswersTheAnswerableBoxesOnceAndLeavesTheUseBoxOpen) {
    YesNo("q");
    GameUIMessageBox::ShowPayMoneyBox("T", "pay", ResType::Gold, 10, [this](bool yes) { answers.push_back(yes ? "pay yes" : "pay no"); });
    GameUIMessageBox::ShowUseBox(Item(7, 3), 3, {});
    GameUIMessageBox::CloseAll();
    // Both boxes are answered with no, the yes/no box ahead of the pay box. The use box adds
    // nothing to the list.
    EXPECT_EQ(answers, (std::vector<std::string>{"q no", "pay no"}));
    EXPECT_FALSE(host->yesNoBoxlist.at(0)->gameObject()->activeSelf());
    EXPECT_FALSE(host->payMoneylist.at(0)->gameObject()->activeSelf());
    EXPECT_TRUE(host->useBoxlist.at(0)->gameObject()->activeSelf());
    EXPECT_TRUE(hostObject->activeSelf()) << "the use box keeps the host up";
    // The second call finds the answered boxes hidden and must skip them; otherwise the list would
    // grow to four.
    GameUIMessageBox::CloseAll();
    EXPECT_EQ(answers.size(), 2u) << "a box answers once";
}

TEST_F(HostTest, AYesNoBoxAnswersAfterItHidAndOneShownFromItsAnswerIsTheSameBox) {
    One_YesNoBox* again = nullptr;
    // It starts as true so that the false expected later can only come from the callback having
    // run.
    bool hostShownInAnswer = true;
    One_YesNoBox* first = GameUIMessageBox::ShowYesNoBox("T", "clear?", [&](bool) {
        hostShownInAnswer = hostObject->activeSelf();
        again = YesNo("recharge?");
    });
    // The order is: hide the box, hide the host, then answer. The answer asks a new question,
    // finds box 0 already hidden and gets that same object back.
    first->ButtonYes();
    EXPECT_FALSE(hostShownInAnswer) << "the host hid before the answer";
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->label->text(), "recharge?");
    EXPECT_TRUE(hostObject->activeSelf());
    // The click proves that the new question's callback outlived the return from the first answer.
    // If the box dropped its callback after calling it, the second one would be lost here.
    ASSERT_TRUE(driver.Click("MessageBox/0/ButtonYes"));
    EXPECT_EQ(answers, (std::vector<std::string>{"recharge? yes"}));
}

TEST_F(HostTest, MessageAndHelpBoxesAnswerBeforeTheyHide) {
    bool openInAnswer = false;
    // This kind works the other way round: the box is still open during its callback, so a message
    // shown from there cannot reuse it and becomes box "1".
    GameUIMessageBox::ShowMessageBox("first", [&] {
        openInAnswer = host->messageBoxlist.at(0)->gameObject()->activeSelf();
        Message("second");
    });
    host->messageBoxlist.at(0)->ButtonOK();
    EXPECT_TRUE(openInAnswer);
    ASSERT_EQ(host->messageBoxlist.size(), 2u);
    One_MessageBox* second = host->messageBoxlist.at(1).Get();
    EXPECT_EQ(second->gameObject()->name(), "1");
    EXPECT_TRUE(second->gameObject()->activeSelf());
    // The first box hides after its callback, by which time the second is open, so the host has to
    // stay.
    EXPECT_TRUE(hostObject->activeSelf()) << "the second box keeps the host up";
    second->ButtonOK();
    // The first callback records nothing itself, so the second box's answer is the only entry.
    EXPECT_EQ(answers, (std::vector<std::string>{"second ok"}));

    GameUIMessageBox::ShowHelpBox("Help", "a long text", [&] {
        openInAnswer = host->helpBoxlist.at(0)->gameObject()->activeSelf();
        answers.push_back("help ok");
    });
    One_HelpBox* help = host->helpBoxlist.at(0).Get();
    EXPECT_EQ(help->label->text(), "a long text");
    help->ButtonOK();
    EXPECT_TRUE(openInAnswer);
    // The text is cleared on closing, after the callback has run.
    EXPECT_EQ(help->label->text(), "") << "the help text is emptied";
    EXPECT_FALSE(hostObject->activeSelf());
}

TEST_F(HostTest, EveryKindClosesSilentlyWithoutACallback) {
    GameUIMessageBox::ShowYesNoBox("T", "q", nullptr);
    GameUIMessageBox::ShowMessageBox("m", nullptr);
    GameUIMessageBox::ShowHelpBox("h", "t", nullptr);
    GameUIMessageBox::ShowPayMoneyBox("p", "t", ResType::Gold, 1, nullptr);
    GameUIMessageBox::ShowSellBox(Item(3, 2), 2, nullptr);
    GameUIMessageBox::ShowTipsBox(Item(4, 1), ResType::Gold, -1, false, nullptr);
    GameUIMessageBox::ShowInviteChatBox(ChatManger::ChatType::World, "come", nullptr);
    // The boxes are closed one by one with the message box left for last, so the host must still
    // be up just before it and hidden right after. An empty callback must not stop any of them
    // from closing.
    host->yesNoBoxlist.at(0)->ButtonYes();
    host->payMoneylist.at(0)->ButtonYes();
    host->tipsBoxlist.at(0)->ButtonChoose();
    host->inviteChatBoxlist.at(0)->ButtonYes();
    host->helpBoxlist.at(0)->ButtonOK();
    host->sellBoxlist.at(0)->ButtonNo();
    EXPECT_TRUE(hostObject->activeSelf());
    host->messageBoxlist.at(0)->ButtonOK();
    EXPECT_FALSE(hostObject->activeSelf());
}

TEST_F(HostTest, ThePayBoxShowsWhetherThePlayerCanPay) {
    struct Case {
        int32_t have, pay;
        const char* shown;
    };
    // Having exactly the price is enough, so 50 for 50 is green and 51 for 50 is red. A price of 0
    // is green even with nothing in hand.
    const Case cases[] = {{50, 50, "[00FF00]50"}, {50, 51, "[FF0000]51"}, {0, 0, "[00FF00]0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The amount is set before the box opens, because the label's colour is checked right
        // after the call.
        NetData::playerData->SetRes(ResType::Money, c.have, false);
        bool answer = false;
        One_PayMoneyBox* box = GameUIMessageBox::ShowPayMoneyBox("T", "buy?", ResType::Money, c.pay, [&](bool yes) { answer = yes; });
        EXPECT_EQ(box->payLabel->text(), c.shown);
        box->ButtonYes();
        EXPECT_TRUE(answer) << "a yes is answered whether or not the player can pay";
    }
}

// Boxes the host's close test once missed: with one of them open, another box's answer no longer
// hides the host (and them with it); a team invitation from a stranger leaves no empty host up.
TEST_F(HostTest, WaitingMultiBuyAndRenameBoxesKeepTheHostUp) {
    // The multi-buy box is opened first and left waiting, so that closing the message box is what
    // puts the host's close test to work.
    GameUIMessageBox::ShowMutiBuyBox(210001, 1, -1, ResType::Gold, 30, nullptr);
    Message("m");
    host->messageBoxlist.at(0)->ButtonOK();
    EXPECT_TRUE(hostObject->activeSelf()) << "the multi-buy box still waits";
    host->mutiBuyBoxlist.at(0)->OnCloseBtn();
    EXPECT_FALSE(hostObject->activeSelf());

    GameUIMessageBox::ShowChangeName(Item(9, 1));
    YesNo("q");
    host->yesNoBoxlist.at(0)->ButtonNo();
    EXPECT_TRUE(hostObject->activeSelf()) << "the rename box still waits";
    // Any depth above the host's own 20 will do; the exact number is left open.
    EXPECT_GT(host->changeNamePanel->panel->depth(), 20);
    host->changeNamePanel->CloseBtn();
    EXPECT_FALSE(hostObject->activeSelf());

    bool answered = false;
    GameUIMessageBox::ShowInviteBox(404, 1, 2, [&](bool) { answered = true; });
    // The pool may hold a box that was made but not shown, so each one is checked for being hidden
    // instead of expecting an empty list.
    for (const auto& box : host->inviteBoxlist) EXPECT_FALSE(box->gameObject()->activeSelf()) << "no invitation box";
    EXPECT_FALSE(hostObject->activeSelf()) << "no box, no host";
    EXPECT_FALSE(answered);
}

TEST_F(HostTest, TheResourcePanelShowsTheResourceAndClosesThroughTheHost) {
    SetLanguageTexts({{-41502, "Diamonds are rare"}});
    GameUIMessageBox::ShowResBox(ResType::Money);
    EXPECT_TRUE(hostObject->activeSelf());
    EXPECT_TRUE(host->resPanel->activeSelf());
    EXPECT_EQ(host->resSmLabel->text(), "Diamonds are rare");
    EXPECT_EQ(host->resIcon->spriteName(), DevozazTools::GetResString(ResType::Money));
    // The panel hangs directly under the host by name and has no numbered box, yet closing it must
    // hide the host as well.
    ASSERT_TRUE(driver.Click("MessageBox/ResPanel/ButtonClose"));
    EXPECT_FALSE(host->resPanel->activeSelf());
    EXPECT_FALSE(hostObject->activeSelf());
}

TEST_F(HostTest, TheClickBlockerSitsUnderTheHostWhileABoxIsUp) {
    EXPECT_FALSE(blocker->activeSelf());
    YesNo("a");
    ASSERT_TRUE(blocker->activeSelf());
    // With the host at 20 the blocker lies at 19: below the boxes, so their buttons can still be
    // clicked.
    EXPECT_EQ(blocker->GetComponent<eng::ui::Panel>()->depth(), hostObject->GetComponent<eng::ui::Panel>()->depth() - 1);
    ASSERT_TRUE(driver.Click("MessageBox/0/ButtonNo"));
    EXPECT_FALSE(blocker->activeSelf());
}

TEST_F(HostTest, TheHostStaysUpForABoxShownBeforeItsFirstFrame) {
    YesNo("early");
    // Two frames pass, so whatever the host does on its first one has run; it must not hide a box
    // that was already showing.
    driver.Step(2);
    EXPECT_TRUE(hostObject->activeSelf());
    EXPECT_TRUE(driver.IsActiveInHierarchy("MessageBox/0/ButtonYes"));
}

// After the reset no host is instantiated, so callers have to expect a null box from ShowYesNoBox,
// and a callback that is never called, not even with a no.
TEST(HostAbsent, ShowsNothingAndCallsNothing) {
    testsupport::ResetClient();
    bool called = false;
    EXPECT_EQ(GameUIMessageBox::ShowYesNoBox("T", "x", [&called](bool) { called = true; }), nullptr);
    GameUIMessageBox::ShowMessageBox("x", [&called] { called = true; });
    GameUIMessageBox::CloseAll();
    EXPECT_FALSE(called);
}

} // namespace
} // namespace Devozaz::test
