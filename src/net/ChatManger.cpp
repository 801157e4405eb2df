/*
 * Keeps chat lines newest first, per channel and per private partner, and turns a shared battle
 * record into a clickable link. SavePvP leaves a readable key and its markup in the store; FixStr
 * later swaps the first for the second in the outgoing text, so it uses whichever link was
 * prepared last.
 */
#include "src/net/ChatManger.h"

#include "src/app/NotBuilt.h"
#include "src/data/DataTools.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"

namespace Devozaz {
namespace {

void PushFront(std::deque<std::shared_ptr<ChatData>>& list, const std::shared_ptr<ChatData>& data, size_t max) {
    list.push_front(data);
    while (list.size() > max)
        list.pop_back();
}

} // namespace

void ChatManger::AddHistory(ChatType type, const std::shared_ptr<ChatData>& data,
                            const std::shared_ptr<ChatData>& targetData) {
    if (!data)
        return;
    switch (type) {
    case ChatType::World: PushFront(worldList, data, MaxChannelLines); return;
    case ChatType::Guild: PushFront(guildList, data, MaxChannelLines); return;
    case ChatType::Team: PushFront(teamList, data, MaxChannelLines); return;
    case ChatType::Oneself: {
        // Without player data no line counts as the player's own, so it is filed under its sender.
        const bool mine = NetData::playerData && data->id == NetData::playerData->id;
        std::shared_ptr<ChatData> partner = mine ? targetData : data;
        if (!partner)
            return;
        // An existing conversation keeps its first partner record and its unread flag; a further
        // line changes neither.
        auto [it, made] = privateList.try_emplace(partner->id);
        if (made)
            it->second.partner = partner;
        PushFront(it->second.lines, data, MaxPrivateLines);
        return;
    }
    default: return;
    }
}

std::string ChatManger::CheckNoSayStr(const std::string& str) {
    NotBuilt("ChatManger.CheckNoSayStr");
    return str;
}

std::string ChatManger::StripMarkup(const std::string& str) {
    std::string out;
    out.reserve(str.size());
    for (char c : str)
        if (c != '[' && c != ']')
            out.push_back(c);
    return out;
}

void ChatManger::SavePvP(const std::string& str, const std::string& attName, const std::string& attedName,
                         int32_t id, int32_t kindType) {
    int32_t kind = -40819;
    switch (kindType) {
    case 10: kind = -40983; break;          // ship fight
    case 11: case 214: kind = -40984; break; // island and city fights
    case 16: kind = -41043; break;          // top arena
    case 17: kind = -41082; break;          // guild arena
    default: break;
    }
    saveKey = "<" + attName + " VS " + attedName + ">(" + DataTools::GetLanguage(kind) + ")";
    // With id 7 and names A and B this gives "[url=SavePvP,7]text[00FF00]<A VS B>(kind)[-][/url]".
    saveData = "[url=SavePvP," + std::to_string(id) + "]" + StripMarkup(str) + "[00FF00]" + saveKey + "[-][/url]";
}

std::string ChatManger::FixStr(const std::string& str) const {
    std::string out = StripMarkup(str);
    // The text has already lost its brackets, so a key holding a name like "[x]" matches only when
    // stripped too.
    const std::string key = StripMarkup(saveKey);
    // An empty key would be found at position 0 and put saveData before every message.
    if (!key.empty())
        if (size_t at = out.find(key); at != std::string::npos)
            out.replace(at, key.size(), saveData);
    return out;
}

} // namespace Devozaz
