#pragma once
// The chat store as the shared message handlers fill it: one line per ChatData (its type is a
// ChatManger::ChatType value), the world, guild and team channels newest first, and the private
// conversations by partner. The chat windows read it; a new store replaces the old one when the
// world is entered.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "src/data/FeatureRecords.h"

namespace Devozaz {

class ChatManger {
public:
    enum class ChatType : int32_t { System = 0, World = 1, Guild = 2, Team = 3, Oneself = 10 };

    static constexpr size_t MaxChannelLines = 50;
    static constexpr size_t MaxPrivateLines = 51;

    // The store in use; null until the world is entered.
    static inline std::shared_ptr<ChatManger> instance;

    ChatType curChatType = ChatType::World;
    // Waiting for the player: an own message, a friend request, an energy gift, a friend notice.
    bool isOneselfRed = false, isRequestRed = false, isHasEnergy = false, isFriendRed = false;
    std::string color_world = "[F2B100]";
    std::string color_guild = "[00FF00]";
    std::string color_team = "[00FF00]";
    std::string color_self = "[C806F9]";
    std::string color_system = "[F0F040]";
    // Placed before player names in chat and broadcast texts.
    std::string color_name = "[FF8000]";
    // The colour in which strengthening levels are written.
    static constexpr const char* color_strength = "[FFBE00]";

    struct Conversation {
        std::shared_ptr<ChatData> partner;
        std::deque<std::shared_ptr<ChatData>> lines; // newest first
        bool unread = true;
    };

    // Prepares a co-op recruitment link from the typed text, the stage and the team.
    void SavePass(const std::string& str, int32_t passID, int32_t teamID);
    // Prepares a treasure boss's help link from the typed text, the boss and its template: the
    // boss's name and level as the key, the link carrying the boss and the level to fight it.
    void SaveFindBoxBoss(const std::string& str, int32_t bossID, int32_t tempID);

    std::deque<std::shared_ptr<ChatData>> worldList;
    std::deque<std::shared_ptr<ChatData>> guildList;
    std::deque<std::shared_ptr<ChatData>> teamList;
    std::map<int32_t, Conversation> privateList; // by partner id

    // World, Guild, Team: data goes in front of that channel, the oldest beyond 50 drops. Oneself:
    // data goes in front of the conversation with the other party (targetData when data's sender
    // is the player, else data's sender), at most 51 lines, the conversation made (unread) when
    // new. Other types: nothing.
    void AddHistory(ChatType type, const std::shared_ptr<ChatData>& data, const std::shared_ptr<ChatData>& targetData);

    // The link prepared last: the placeholder a line carries (saveKey) and the markup that takes
    // its place when the line is sent (saveData).
    std::string saveKey;
    std::string saveData;
    // Prepares the link of a shared battle record: saveKey "<A VS B>(kind)", saveData the url
    // markup carrying the record id, the typed text and the coloured key. kindType is the
    // battle's BattleType value.
    void SavePvP(const std::string& str, const std::string& attName, const std::string& attedName, int32_t id,
                 int32_t kindType);
    // The text to send: markup symbols taken out of str, and saveKey, when it holds it, replaced
    // by saveData.
    std::string FixStr(const std::string& str) const;
    // Text with the markup brackets taken out, so typed text cannot open a colour or a link.
    static std::string StripMarkup(const std::string& str);
    // The text with its banned words masked; a stand-in until the chat filter is built: the text
    // comes back unchanged.
    static std::string CheckNoSayStr(const std::string& str);
};

} // namespace Devozaz
