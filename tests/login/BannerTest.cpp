// The scrolling banner: turns by each record's cycle count, late messages, long texts, no player.
#include "tests/login/LoginFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Tweener.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/login/NoticePanel.h"
#include "src/net/NetData.h"

namespace Devozaz::test {
namespace {

std::shared_ptr<ChatData> Line(const std::string& say, int32_t cycles) {
    auto c = std::make_shared<ChatData>();
    c->say = say;
    c->cycleCount = cycles;
    return c;
}

// Every test starts with a fresh player record, so its notice list holds nothing from an earlier
// test.
class BannerTest : public LoginRoad {
protected:
    void SetUp() override {
        LoginRoad::SetUp();
        NetData::playerData = std::make_shared<PlayerData>();
        banner = RunMessage::instance();
        ASSERT_NE(banner, nullptr);
    }
    std::string Text() { return driver.LabelText("UI Root/Camera/MessageRun/Text"); }
    // One tick of the per-second event after `seconds` of real time.
    void Tick(float seconds) {
        driver.Advance(seconds);
        // Called by hand after the clock has moved, so the banner judges the turn by the new time.
        banner->Flow({});
    }
    RunMessage* banner = nullptr;
};

TEST_F(BannerTest, MessagesTakeTurnsAsOftenAsTheirRecordsAsk) {
    // Filled directly rather than through AddNotice, which would start the banner on the first
    // message before the others are queued.
    auto& queue = NetData::playerData->noticeList;
    queue = {Line("first", 2), Line("second", 1), Line("third", 1)};
    banner->ButtonOpen();
    std::vector<std::string> shown{Text()};
    // Opening shows "first" and three ticks bring "second", "third" and "first" again, its second
    // cycle going behind the others. The fourth tick finds nothing left and closes the banner, so
    // no text is recorded.
    for (int i = 0; i < 4; ++i) {
        Tick(10.5f);
        if (banner->isShow) shown.push_back(Text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second", "third", "first"}));
    EXPECT_FALSE(banner->isShow) << "the queue ran out";
    EXPECT_FALSE(banner->IsShow());
    // A message after the banner closed starts it again at once.
    banner->AddNotice(Line("again", 1));
    EXPECT_TRUE(banner->IsShow());
    EXPECT_EQ(Text(), "again");
}

TEST_F(BannerTest, AMessageAddedWhileRunningWaitsItsTurn) {
    banner->AddNotice(Line("running", 1));
    Tick(5.0f);
    banner->AddNotice(Line("later", 1));
    EXPECT_EQ(Text(), "running");
    // Brings the running message to 10.5 seconds in total, the step that ends a turn in the other
    // tests.
    Tick(5.5f);
    EXPECT_EQ(Text(), "later");
}

TEST_F(BannerTest, ALongTextScrollsFurther) {
    banner->AddNotice(Line("short", 1));
    // Read now, because the next message sets its own end point.
    const float shortEnd = banner->textFlow->to.x;
    Tick(10.5f);
    banner->AddNotice(Line(std::string(80, 'w'), 1));
    Tick(10.5f);
    // The text scrolls left, so a longer run ends at a smaller x.
    EXPECT_LT(banner->textFlow->to.x, shortEnd);
    EXPECT_LE(shortEnd, -310.0f);
}

TEST_F(BannerTest, WithoutAPlayerABroadcastIsDropped) {
    // Undoes the record that SetUp installed.
    NetData::playerData.reset();
    banner->AddNotice(Line("nobody", 1));
    EXPECT_FALSE(banner->IsShow());
}

} // namespace
} // namespace Devozaz::test
