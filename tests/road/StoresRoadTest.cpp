// The stores, the hero shop and the events' go buttons as a player plays them, on the shipped
// scenario: the stores script signs into the veteran account, opens the mystery shop from the
// shop menu, refreshes it for a token, buys its first good and visits every tab; the hero shop
// buys a good of its first page; two go buttons of the limited-time window open the recharge page
// and the chat. What the game server received is read from its frame log, each
// window from a tree dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class StoresRoadTest : public ProgramRoadTest {};

TEST_F(StoresRoadTest, TheStoresTheHeroShopAndTwoGoButtonsFromTheMainScreen) {
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", Script("road-stores.txt").string()}, "stores.err");
    ASSERT_EQ(client->Wait(240s), 0) << ReadFile(work / "stores.err").substr(0, 6000);

    // Each tab's list asked once, the mystery shop refreshed and its first good bought.
    EXPECT_EQ(Asked(16500), (std::vector<std::string>{"01", "03", "02", "07"}));
    EXPECT_EQ(Asked(16520), (std::vector<std::string>{"01", "02", "03"}));
    EXPECT_EQ(Asked(16510), std::vector<std::string>{"01"});
    EXPECT_EQ(Asked(16501), std::vector<std::string>{"0100"});
    EXPECT_EQ(Asked(16511), std::vector<std::string>{"0000000100000001"});

    // The shipped language is the traditional Chinese of the sample tables.
    const std::string mystery = Tree("stores-0.txt");
    for (const char* text : {"StorePanel/Root/StoreName\t1\tLabel\t神秘商店", "StorePanel/Root/TimeLabel\t1\tLabel\t每日9:00 21:00刷新",
                             "StorePanel/Scroll/Grid/1/OneItem/MoneyLabel\t1\tLabel\t849",
                             "StorePanel/Scroll/Grid/1/OneItem/Dazhe/DazheNum\t1\tLabel\t8.5折",
                             "StorePanel/Scroll/Grid/2/OneItem/SaleFinish\t1\t", "StorePanel/rightSprite\t1\t"})
        EXPECT_NE(mystery.find(text), std::string::npos) << text << "\n" << mystery.substr(0, 6000);
    const std::string guild = Tree("stores-2.txt");
    for (const char* text : {"StorePanel/Root/StoreName\t1\tLabel\t公會商店", "StorePanel/Scroll/Grid/0/OneItem/CanLabel\t1\tLabel\t限購 0/10",
                             "StorePanel/Scroll/Grid/2/OneItem/Lock/LockLabel\t1\tLabel\t公會商店2級開放"})
        EXPECT_NE(guild.find(text), std::string::npos) << text << "\n" << guild.substr(0, 6000);
    const std::string runes = Tree("stores-5.txt");
    for (const char* text : {"StorePanel/Root/StoreName\t1\tLabel\t符文商店", "StorePanel/Root/ItemLabel\t1\tLabel\t", "：300"})
        EXPECT_NE(runes.find(text), std::string::npos) << text << "\n" << runes.substr(0, 6000);
    const std::string hero = Tree("hero-shop.txt");
    for (const char* text : {"HeroShopPanel/Grid/0/price\t1\tLabel\t40", "HeroShopPanel/Grid/1/price\t1\tLabel\t60",
                             "HeroShopPanel/Tittle/Red\t1\tLabel\t120"})
        EXPECT_NE(hero.find(text), std::string::npos) << text << "\n" << hero.substr(0, 6000);
    EXPECT_EQ(hero.find("HeroShopPanel/Grid/2\t1\t"), std::string::npos) << "a row not offered shows nowhere";

    // Each go button opens its target and closes the limited-time window.
    const std::string pay = Tree("pay-jump.txt"), chat = Tree("chat-jump.txt");
    EXPECT_NE(pay.find("VIPPanel\t1\t"), std::string::npos) << pay.substr(0, 3000);
    EXPECT_EQ(pay.find("LimitTimeReward\t1\t"), std::string::npos);
    EXPECT_NE(chat.find("MainChatPanel/rootSmall\t1\t"), std::string::npos) << chat.substr(0, 3000);
    EXPECT_EQ(chat.find("LimitTimeReward\t1\t"), std::string::npos);

    const std::string log = ReadFile(work / "stores.err");
    for (const char* gone : {"not built: MainStore", "not built: MainHeroShop", "not built: SomeDayOne", "window StorePanel is not built"})
        EXPECT_EQ(log.find(gone), std::string::npos) << gone;
}

} // namespace
