#include "src/net/ChatManger.h"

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
        const bool mine = NetData::playerData && data->id == NetData::playerData->id;
        std::shared_ptr<ChatData> partner = mine ? targetData : data;
        if (!partner)
            return;
        auto [it, made] = privateList.try_emplace(partner->id);
        if (made)
            it->second.partner = partner;
        PushFront(it->second.lines, data, MaxPrivateLines);
        return;
    }
    default: return;
    }
}

} // namespace Devozaz
