/*
 * Keeps the chat lines by channel and private partner, masks banned words and holds fetched voice
 * data. AddHistory files each line newest first and trims the list it goes into, and GetHistory
 * hands out pointers to those same lists. Private lines are grouped by the partner's id, whichever
 * side wrote them.
 */
#include "src/social/ChatManger.h"

#include "engine/core/Log.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "src/social/GameUIChat.h"

namespace Devozaz {
namespace {

// Makes room before inserting, so a full list of 50 drops to 49 and ends at 50 again. max must be
// at least 1.
void PushFront(ChatManger::Lines& list, const std::shared_ptr<ChatData>& data, size_t max) {
    while (list.size() >= max) list.pop_back();
    list.push_front(data);
}

} // namespace

void ChatManger::AddHistory(ChatType type, const std::shared_ptr<ChatData>& data,
                            const std::shared_ptr<ChatData>& targetData) {
    if (!data) return;
    switch (type) {
    case ChatType::Guild: PushFront(guildList, data, MaxChannelLines); break;
    case ChatType::Team: PushFront(teamList, data, MaxChannelLines); break;
    // Nothing is stored here because the push after the switch already puts the line into the
    // world list; a second push would show it twice.
    case ChatType::World: break;
    case ChatType::Oneself: {
        const bool mine = NetData::playerData && data->id == NetData::playerData->id;
        // For a received line the sender is the partner, so data serves both as the conversation's
        // key and as its first line.
        const std::shared_ptr<ChatData>& partner = mine ? targetData : data;
        if (!partner) {
            // The player's own line names its receiver in a second block; without it the line
            // belongs to no conversation.
            eng::Log::Warning("private line without a receiver not stored");
            return;
        }
        for (Oneself& talk : oneselfList) {
            if (talk.key->id != partner->id) continue;
            talk.key->isRed = true;
            PushFront(talk.lines, data, MaxOneselfLines);
            return;
        }
        partner->isRed = true;
        oneselfList.push_back({partner, Lines{data}});
        return;
    }
    default: return;
    }
    PushFront(worldList, data, MaxChannelLines);
}

// The pointer refers to the store's own list, not a copy. One to a private conversation must not
// be kept across AddHistory, since a new conversation can move the vector's elements.
const ChatManger::Lines* ChatManger::GetHistory(ChatType type, int32_t oneselfID) const {
    switch (type) {
    case ChatType::World: return &worldList;
    case ChatType::Guild: return &guildList;
    case ChatType::Team: return &teamList;
    case ChatType::Oneself:
        for (const Oneself& talk : oneselfList)
            if (talk.key->id == oneselfID) return &talk.lines;
        return nullptr;
    default: return nullptr;
    }
}

std::string ChatManger::GetChatColor(ChatType type) const {
    switch (type) {
    case ChatType::System: return color_system;
    case ChatType::World: return color_world;
    case ChatType::Guild: return color_guild;
    case ChatType::Team: return color_team;
    case ChatType::Oneself: return color_oneself;
    default: return "[FFFFFF]";
    }
}

std::string ChatManger::GetChatName(ChatType type) {
    switch (type) {
    case ChatType::System: return DevozazTools::GetLanguage(-40980);
    case ChatType::World: return DevozazTools::GetLanguage(-40981);
    case ChatType::Guild: return DevozazTools::GetLanguage(-40144);
    case ChatType::Team: return DevozazTools::GetLanguage(-40982);
    case ChatType::Oneself: return DevozazTools::GetLanguage(-40301);
    default: return "";
    }
}

// Without a chat window there is no word list, and the text comes back unmasked.
std::string ChatManger::CheckNoSayStr(const std::string& str) const {
    const GameUIChat* chat = GameUIChat::instance();
    return chat ? CheckNoSayStr(str, chat->noSayList) : str;
}

std::string ChatManger::CheckNoSayStr(std::string str, const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        // An empty word matches everywhere and replaces nothing, so the search below would never
        // end.
        if (word.empty()) continue;
        const std::string stars(eng::Utf16Length(word), '*');
        // The search goes on behind the stars, so a banned word that is itself "*" cannot match
        // its own replacement forever. Lengths differ: a three-byte UTF-8 character of one 16-bit
        // unit becomes one star.
        for (size_t at = str.find(word); at != std::string::npos; at = str.find(word, at + stars.size()))
            str.replace(at, word.size(), stars);
    }
    return str;
}

void ChatManger::AddYYBack(int32_t id, std::vector<uint8_t> data) { yyBackList[id] = std::move(data); }

const std::vector<uint8_t>* ChatManger::GetYYBack(int32_t id) const {
    auto it = yyBackList.find(id);
    return it == yyBackList.end() ? nullptr : &it->second;
}

} // namespace Devozaz
