#pragma once
// Lines of the chat as its history keeps them, for the chat and friend pictures.
#include <cstdint>
#include <memory>
#include <string>

#include "src/data/FeatureRecords.h"
#include "src/social/ChatManger.h"

namespace Devozaz::test {

// A line said by a player (id, hero avatar rid, level) on a channel.
inline std::shared_ptr<ChatData> ChatLine(ChatManger::ChatType channel, int32_t id, int32_t rid, uint8_t level, const std::string& name,
                                          const std::string& say) {
    auto c = std::make_shared<ChatData>();
    c->id = id;
    c->rid = rid;
    c->lv = level;
    c->type = static_cast<int32_t>(channel);
    c->name = name;
    c->say = say;
    return c;
}

} // namespace Devozaz::test
