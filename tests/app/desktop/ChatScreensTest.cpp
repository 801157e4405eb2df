// The chat window's two forms over the main screen, painted at the render size as a player reads
// them: the chat bar with its lines, the big form with its tabs, lines and input line; each
// label's text in its box and standing out, and no sprite showing its name. With DEVOZAZ_SCREENS
// set to a folder, each is also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/main/hud/GameUIMain.h"
#include "src/social/ChatManger.h"
#include "src/social/GameUIChat.h"
#include "tests/app/desktop/ChatLines.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tests/support/LanguageTexts.h"

namespace Devozaz::test {
namespace {

std::vector<ScreenCase> Cases() {
    return {
        {"SmallForm", "MainChatPanel", [] { GameUIChat::ButtonOpen(); }, {"MainChatPanel/rootSmall/Say"}},
        {"BigForm", "MainChatPanel", [] { GameUIChat::instance()->ButtonOpen(true); },
         {"MainChatPanel/rootBig/rootMax/Panel1/Tabs/0/Label", "MainChatPanel/rootBig/rootMax/Panel1/Scroll/Table/0/RootNormal/RootSay/Say",
          "MainChatPanel/rootBig/rootMax/Panel1/Scroll/Table/1/RootNormal/RootSay/Say",
          "MainChatPanel/rootBig/rootMax/Panel1/InputLine/ButtonSend/Label"}},
    };
}

std::shared_ptr<ChatData> Line(int32_t id, const std::string& name, const std::string& say) {
    return ChatLine(ChatManger::ChatType::World, id, 10001, 12, name, say);
}

class ChatScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        SetLanguageTexts({{-40981, "World"}, {-40144, "Guild"}, {-40982, "Team"}, {-40300, "Send"}});
        CreateGameControl();
        Wanderer(12);
        ChatManger::instance = std::make_shared<ChatManger>();
        ChatManger::instance->AddHistory(ChatManger::ChatType::World, Line(2, "Scout", "The ford is open"), nullptr);
        ChatManger::instance->AddHistory(ChatManger::ChatType::World, Line(3, "Leader", "Meet at the hall"), nullptr);
        GameUIMain::RegisterTemplate();
        GameUIChat::RegisterTemplate();
        for (const char* name : {GameUIMain::TemplateName, GameUIChat::TemplateName}) eng::Templates::Instantiate(name);
    }
};

TEST_P(ChatScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    ExpectWindowReads(ShowOverMain(45, "chat-", ""), "", GetParam().labels, {}, {.whole = true});
}

TEST_P(ChatScreensTest, EveryShownButtonShowsItsCaption) {
    if (std::string(GetParam().name) == "SmallForm") GTEST_SKIP() << "the bar is tapped as a whole: it has no button of its own";
    ExpectWindowShowsCaptions(ShowOverMain(45, "chat-", ""));
}

INSTANTIATE_TEST_SUITE_P(Screens, ChatScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
