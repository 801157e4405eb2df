// The chat as the programs play it: a fresh role enters the world, whose chat log fills the chat
// bar; the big form sends a line and shares a piece of equipment, the talk button records the
// microphone file and the voice line is listened to, and the big form goes back to the small
// form. What the game server received is read from its frame log, what the player saw from the
// widget tree of both forms.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/road/ProgramFixture.h"

namespace {

using namespace roadtest;

class ChatRoadTest : public ProgramRoadTest {};

// The text of a label in a widget-tree dump line ("path\tactive\tkind\ttext...").
std::string TextOf(const std::string& line) {
    size_t at = 0;
    for (int tab = 0; tab < 3 && at != std::string::npos; ++tab) at = line.find('\t', at + 1);
    return at == std::string::npos ? "" : line.substr(at + 1);
}

TEST_F(ChatRoadTest, TheBigFormSendsSharesRecordsAndListens) {
    const fs::path big = work / "chat-big.txt", small = work / "chat-small.txt";
    {
        std::ifstream in(Source("assets/scripts/road-chat.txt"));
        std::ofstream script(work / "chat.txt");
        for (std::string line; std::getline(in, line);) {
            if (line == "click MainChatPanel/rootBig/rootMax/Panel1/ButtonExit") script << "dump-tree " << big.string() << "\n";
            script << line << "\n";
        }
        script << "dump-tree " << small.string() << "\n";
    }
    StartClient({"--unpaced", "--frames", "100000", "--until", "Main", "--microphone", Source("assets/sounds/road-chat-voice.pcm").string(),
                 "--script", (work / "chat.txt").string()},
                "chat.err");
    const int exit = client->Wait(240s);
    const std::string log = ReadFile(work / "chat.err");
    ASSERT_EQ(exit, 0) << log.substr(log.size() > 8000 ? log.size() - 8000 : 0);
    EXPECT_EQ(log.find("window MainChatPanel is not built"), std::string::npos);

    std::vector<std::pair<int, std::string>> chat;
    for (const auto& [id, body] : Frames())
        if (id >= 15001 && id <= 15003) chat.emplace_back(id, body);
    ASSERT_EQ(chat.size(), 4u);
    // A world line, then the share's link of the piece as the bag's first cell holds it.
    EXPECT_EQ(chat[0].first, 15001);
    EXPECT_EQ(chat[0].second.substr(0, 2), "01");
    EXPECT_EQ(chat[1].first, 15001);
    EXPECT_NE(chat[1].second.find("5b75726c3d536176654974656d2c"), std::string::npos) << "[url=SaveItem, in " << chat[1].second;
    // The voice: the world channel, the whole seconds held, the payload's length and a gzip stream.
    EXPECT_EQ(chat[2].first, 15002);
    EXPECT_EQ(chat[2].second.substr(0, 2), "01");
    EXPECT_GE(std::stoi(chat[2].second.substr(2, 2), nullptr, 16), 1);
    EXPECT_EQ(chat[2].second.substr(12, 4), "1f8b");
    EXPECT_EQ(static_cast<size_t>(std::stoul(chat[2].second.substr(4, 8), nullptr, 16)) * 2, chat[2].second.size() - 12);
    // Listened to by the voice id the server gave it.
    EXPECT_EQ(chat[3], (std::pair<int, std::string>{15003, "00000001"}));
    EXPECT_NE(log.find("发现设备名称 = file "), std::string::npos);

    // The big form: the world tab, the voice line newest with its length, its dot gone once heard.
    const std::string bigTree = ReadFile(big);
    const std::string list = "UI Root/Camera/MainChatPanel/rootBig/rootMax/Panel1/Scroll/Table";
    EXPECT_NE(LineOf(bigTree, list + "/0/RootNormal/RootYY").find("\t1\t"), std::string::npos) << bigTree.substr(0, 2000);
    EXPECT_NE(LineOf(bigTree, list + "/0/RootNormal/RootYY/Red").find("\t0\t"), std::string::npos);
    EXPECT_NE(TextOf(LineOf(bigTree, list + "/1/RootNormal/RootSay/Say")).find("[url=SaveItem,"), std::string::npos) << "the shared piece";
    // The small form: the five newest lines of the world (the log's guild line among them), oldest
    // first, the voice last as "#99"; the dump writes its line breaks as "\n".
    const std::string smallTree = ReadFile(small);
    EXPECT_NE(LineOf(smallTree, "UI Root/Camera/MainChatPanel/rootSmall").find("\t1\t"), std::string::npos);
    EXPECT_NE(LineOf(smallTree, "UI Root/Camera/MainChatPanel/rootBig").find("\t0\t"), std::string::npos);
    const std::string say = TextOf(LineOf(smallTree, "UI Root/Camera/MainChatPanel/rootSmall/Say"));
    EXPECT_EQ(say.rfind("[00FF00]", 0), 0u) << "the oldest of the five, the guild line, first: " << say;
    EXPECT_NE(say.find("Guild hall at noon"), std::string::npos) << say;
    EXPECT_EQ(say.find("The ford is open"), std::string::npos) << "the sixth newest is not shown: " << say;
    EXPECT_NE(say.find("The market opens at dusk"), std::string::npos) << say;
    EXPECT_NE(say.find("Hello from the ford"), std::string::npos) << say;
    EXPECT_EQ(say.substr(say.size() - 6), "#99[-]") << say;
    size_t breaks = 0;
    for (size_t at = say.find("\\n"); at != std::string::npos; at = say.find("\\n", at + 2)) ++breaks;
    EXPECT_EQ(breaks, 4u) << say;
}

} // namespace
