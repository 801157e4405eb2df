#include "src/net/ReplyWaiters.h"

namespace Devozaz {

void ReplyWaiters::Push(int32_t id, const eng::Handler& h) { waiting[id].push_back(h); }

std::optional<eng::Handler> ReplyWaiters::Pop(int32_t id) {
    auto it = waiting.find(id);
    if (it == waiting.end() || it->second.empty())
        return std::nullopt;
    eng::Handler h = it->second.front();
    it->second.pop_front();
    if (it->second.empty())
        waiting.erase(it);
    return h;
}

void ReplyWaiters::Cancel(int32_t id, const eng::Handler& h) {
    auto it = waiting.find(id);
    if (it == waiting.end())
        return;
    for (eng::Handler& entry : it->second)
        if (entry == h)
            entry = eng::Handler();
}

void ReplyWaiters::CancelAll(int32_t id) {
    auto it = waiting.find(id);
    if (it == waiting.end())
        return;
    for (eng::Handler& entry : it->second)
        entry = eng::Handler();
}

size_t ReplyWaiters::Count(int32_t id) const {
    auto it = waiting.find(id);
    return it == waiting.end() ? 0 : it->second.size();
}

size_t ReplyWaiters::Count(int32_t id, const eng::Handler& h) const {
    auto it = waiting.find(id);
    if (it == waiting.end())
        return 0;
    size_t n = 0;
    for (const eng::Handler& entry : it->second)
        if (entry == h)
            ++n;
    return n;
}

size_t ReplyWaiters::Total() const {
    size_t n = 0;
    for (const auto& [id, line] : waiting)
        n += line.size();
    return n;
}

} // namespace Devozaz
