#pragma once
// The chat store: every line received since the world was entered, by channel, and the chat state
// the windows share (the chat window's channel, the social red dots, the fetched voices and the
// pending share link). The shared message handlers fill it; a new store replaces the old one at
// each entry into the world, so nothing in it outlives one login.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/data/FeatureRecords.h"
#include "src/data/Fwd.h"

namespace Devozaz {

class ChatManger {
public:
    // Also the channel byte of 15001, 15002 and 25001.
    enum class ChatType : int32_t { System = 0, World = 1, Guild = 2, Team = 3, Oneself = 10 };

    static constexpr size_t MaxChannelLines = 50;
    static constexpr size_t MaxOneselfLines = 51;

    using Lines = std::deque<std::shared_ptr<ChatData>>; // newest first

    // The store in use; null until the world is entered.
    static inline std::shared_ptr<ChatManger> instance;

    std::string color_world = "[F2B100]";
    std::string color_guild = "[00FF00]";
    std::string color_oneself = "[C806F9]";
    std::string color_system = "[F0F040]";
    std::string color_team = "[00FF00]";
    // Player names in chat cells and broadcast texts.
    static constexpr const char* color_name = "[FF8000]";
    // The "+N" strengthening labels of item cells.
    static constexpr const char* color_strength = "[FFBE00]";

    // Waiting for the player: a stranger's private line, a friend's line or a changed friend list,
    // a friend request, an energy gift. The store itself never sets them.
    bool isOneselfRed = false, isFriendRed = false, isRequestRed = false, isHasEnergy = false;
    // The chat window's channel; only its channel tabs change it.
    ChatType curChatType = ChatType::World;

    Lines worldList;
    Lines teamList;
    Lines guildList;
    // A private conversation: the partner's player block from the line that opened it (its isRed
    // says lines wait unread) and its lines. Found by the partner's id, in the order opened.
    struct Oneself {
        std::shared_ptr<ChatData> key;
        Lines lines;
    };
    std::vector<Oneself> oneselfList;
    // Voice id to the compressed voice bytes as fetched.
    std::map<int32_t, std::vector<uint8_t>> yyBackList;

    // The link prepared last: the placeholder a line carries (saveKey) and the markup that takes
    // its place when the line is sent (saveData). Kept after a send.
    std::string saveKey;
    std::string saveData;

    // Guild and team lines go in front of their channel and of the world; world lines in front of
    // the world; each list drops its own oldest beyond 50. Oneself: in front of the conversation
    // with the partner (targetData when the player sent data, else data), at most 51 lines, the
    // conversation marked red. Other types: nothing.
    void AddHistory(ChatType type, const std::shared_ptr<ChatData>& data, const std::shared_ptr<ChatData>& targetData);
    // The channel's list, or the conversation with oneselfID; null for none.
    const Lines* GetHistory(ChatType type, int32_t oneselfID = 0) const;
    std::string GetChatColor(ChatType type) const;
    static std::string GetChatName(ChatType type);

    // str with every banned word of the chat window replaced by one "*" per 16-bit unit.
    std::string CheckNoSayStr(const std::string& str) const;
    // The same against a given word list, in order (an empty word replaces nothing).
    static std::string CheckNoSayStr(std::string str, const std::vector<std::string>& words);

    void AddYYBack(int32_t id, std::vector<uint8_t> data);
    // Null when the voice was not fetched.
    const std::vector<uint8_t>* GetYYBack(int32_t id) const;

    // ---- share links
    void SaveItem(const ItemData& item);
    void SaveHero(const HeroData& data);
    // A shared battle record; kindType is the battle's BattleType value.
    void SavePvP(const std::string& str, const std::string& attName, const std::string& attedName, int32_t id,
                 int32_t kindType);
    // A co-op recruitment link from the typed text, the stage and the team.
    void SavePass(const std::string& str, int32_t passID, int32_t teamID);
    // A treasure boss's help link: the boss's name and level as the key, the link carrying the
    // boss and the level to fight it.
    void SaveFindBoxBoss(const std::string& str, int32_t bossID, int32_t tempID);
    // saveKey is pending and str holds it.
    bool IsHaveShare(const std::string& str) const;
    // The text to send: its markup taken out, then the first saveKey replaced by saveData.
    std::string FixStr(const std::string& str) const;
    // Text with every markup code taken out, again until none is left, so typed text can open
    // neither a colour nor a link.
    static std::string StripMarkup(std::string_view str);
    // Another player's text as it may be shown: markup outside a link shows as typed, a link stays
    // only when its key reads as one of the link kinds, and inside it only colour codes stay.
    static std::string ShownText(std::string_view str);
};

} // namespace Devozaz
