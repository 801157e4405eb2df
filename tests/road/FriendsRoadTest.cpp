// Friends and mail as the programs play them (road-social.txt): the friend button opens the
// friends window, its tabs ask for their lists, a search finds a player who is asked to be a
// friend, a private line goes out and comes back with the friend's answer, whose head opens the player's information, and
// the mailbox gives up one attachment and then every attachment. What the game server received
// is read from its frame log, what the player saw from the widget trees of the four windows.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class FriendsRoadTest : public ProgramRoadTest {};

std::string TextOf(const std::string& line) {
    size_t at = 0;
    for (int tab = 0; tab < 3 && at != std::string::npos; ++tab) at = line.find('\t', at + 1);
    return at == std::string::npos ? "" : line.substr(at + 1);
}

bool Shown(const std::string& dump, const std::string& path) { return LineOf(dump, path).find("\t1\t") != std::string::npos; }

TEST_F(FriendsRoadTest, TheFriendsWindowPrivateChatPopupAndMailPlayFromTheMainScreen) {
    // Dumps before the steps that close what they show.
    const std::map<std::string, std::string> before = {
        {"click FriendPanel/Scroll/Grid/0/Buttons/Chat", "friends"},
        {"click FriendPanel/Chat/Scroll/Table/0/my/RootNormal/Head", "chat"},
        {"click FriendInfoPanel/ButtonClose", "popup"},
        {"click EmailPanel/EmailWindow/List/Grid/100", "mail"},
    };
    std::map<std::string, fs::path> dumps;
    {
        std::ifstream in(Source("assets/scripts/road-social.txt"));
        std::ofstream script(work / "social.txt");
        for (std::string line; std::getline(in, line);) {
            if (auto it = before.find(line); it != before.end() && !dumps.contains(it->second)) {
                dumps[it->second] = work / (it->second + ".txt");
                script << "dump-tree " << dumps[it->second].string() << "\n";
            }
            script << line << "\n";
        }
    }
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--script", (work / "social.txt").string()}, "social.err");
    const int exit = client->Wait(240s);
    const std::string log = ReadFile(work / "social.err");
    ASSERT_EQ(exit, 0) << log.substr(log.size() > 8000 ? log.size() - 8000 : 0);
    for (const char* stand : {"not built: GameUIFriend", "not built: GameUIFriendInfo", "not built: GameUIInviteFriend",
                              "not built: MailPanel", "window FriendPanel is not built", "window EmailPanel is not built"})
        EXPECT_EQ(log.find(stand), std::string::npos) << stand;
    for (const char* fault : {"refused", "mail list ends"}) EXPECT_EQ(log.find(fault), std::string::npos) << fault;

    std::vector<std::pair<int, std::string>> asked;
    for (const auto& [id, body] : Frames())
        if ((id >= 14500 && id <= 14506) || id == 13002 || id == 13003 || id == 15001 || (id >= 13100 && id <= 13103))
            asked.emplace_back(id, body);
    auto has = [&](int id, const std::string& body) {
        for (const auto& a : asked)
            if (a.first == id && a.second == body) return true;
        return false;
    };
    // The tabs' lists: friends, recent (no request), requests, suggestions.
    for (const char* kind : {"00", "01", "02"}) EXPECT_TRUE(has(14500, kind)) << kind;
    EXPECT_TRUE(has(13003, "0003417368")) << "the name search for Ash";
    EXPECT_TRUE(has(14501, "00001130")) << "Ash (4400) asked to be a friend";
    EXPECT_TRUE(has(13002, "0100001092")) << "Wren's information for the chat";
    // The private line: channel 10, Wren (4242), the text.
    EXPECT_TRUE(has(15001, "0a00001092000a48656c6c6f205772656e"));
    EXPECT_TRUE(has(13100, "")) << "the entry's mail list";
    EXPECT_TRUE(has(13101, "00000064")) << "the focused welcome mail read";
    EXPECT_TRUE(has(13102, "00000064")) << "its attachment taken";
    EXPECT_TRUE(has(13102, "00000000")) << "every attachment taken";

    const std::string root = "UI Root/Camera/";
    const std::string friends = ReadFile(dumps["friends"]);
    EXPECT_TRUE(Shown(friends, root + "FriendPanel"));
    EXPECT_NE(TextOf(LineOf(friends, root + "FriendPanel/Scroll/Grid/0/Name")).find("Wren"), std::string::npos)
        << "the online friend first: " << LineOf(friends, root + "FriendPanel/Scroll/Grid/0/Name");
    EXPECT_NE(TextOf(LineOf(friends, root + "FriendPanel/Scroll/Grid/1/Name")).find("Moss"), std::string::npos);
    EXPECT_TRUE(Shown(friends, root + "FriendPanel/Scroll/Grid/0/Buttons/Get")) << "Wren's gift waits";
    const std::string chat = ReadFile(dumps["chat"]);
    EXPECT_TRUE(Shown(chat, root + "FriendPanel/Chat"));
    EXPECT_NE(TextOf(LineOf(chat, root + "FriendPanel/Chat/Name")).find("Wren"), std::string::npos);
    EXPECT_NE(TextOf(LineOf(chat, root + "FriendPanel/Chat/Scroll/Table/1/you/RootNormal/RootSay/Say")).find("Hello Wren"),
              std::string::npos)
        << "the player's own line on his side";
    EXPECT_NE(TextOf(LineOf(chat, root + "FriendPanel/Chat/Scroll/Table/0/my/RootNormal/RootSay/Say")).find("Hello!"),
              std::string::npos)
        << "the friend's answer, newest, on his side";
    const std::string popup = ReadFile(dumps["popup"]);
    EXPECT_TRUE(Shown(popup, root + "FriendInfoPanel"));
    EXPECT_EQ(TextOf(LineOf(popup, root + "FriendInfoPanel/Name")), "Wren");
    EXPECT_TRUE(Shown(popup, root + "FriendInfoPanel/Heads/0")) << "the main hero in slot 0";
    const std::string mail = ReadFile(dumps["mail"]);
    EXPECT_TRUE(Shown(mail, root + "EmailPanel"));
    EXPECT_EQ(TextOf(LineOf(mail, root + "EmailPanel/EmailWindow/List/Grid/100/name")), "Welcome");
    EXPECT_TRUE(Shown(mail, root + "EmailPanel/EmailWindow/Detail/form1")) << "the welcome mail's attachment page";
}

} // namespace
