#include "src/net/ReplyWaiters.h"

#include <utility>

namespace Devozaz {
namespace {

// A dropped request resumes its routine only in the next routine pass: the drop happens in the
// middle of a disconnect or a handler reset, which must finish before game code runs again.
void Drop(WaitingRequest& entry) {
    if (entry.awaited) {
        eng::Completion<RequestResult> awaited = std::move(*entry.awaited);
        entry.awaited.reset();
        awaited.ResolveLater(RequestResult::Drop());
    }
}

} // namespace

void ReplyWaiters::Push(int32_t id, WaitingRequest request) { waiting[id].push_back(std::move(request)); }

std::optional<WaitingRequest> ReplyWaiters::Pop(int32_t id) {
    if (waiting.empty()) // most messages are pushes nobody asked for
        return std::nullopt;
    auto it = waiting.find(id);
    if (it == waiting.end() || it->second.empty())
        return std::nullopt;
    WaitingRequest entry = std::move(it->second.front());
    it->second.pop_front();
    if (it->second.empty())
        waiting.erase(it);
    return entry;
}

void ReplyWaiters::Cancel(int32_t id, const eng::Handler& h) {
    auto it = waiting.find(id);
    if (it == waiting.end())
        return;
    for (WaitingRequest& entry : it->second) {
        if (entry.right == h)
            entry.right = eng::Handler();
        if (entry.refused == h)
            entry.refused = eng::Handler();
    }
}

void ReplyWaiters::CancelAll(int32_t id) {
    auto it = waiting.find(id);
    if (it == waiting.end())
        return;
    for (WaitingRequest& entry : it->second) {
        entry.right = eng::Handler();
        entry.refused = eng::Handler();
        Drop(entry);
    }
}

void ReplyWaiters::Clear() {
    std::unordered_map<int32_t, std::deque<WaitingRequest>> dropped;
    dropped.swap(waiting);
    for (auto& [id, line] : dropped)
        for (WaitingRequest& entry : line)
            Drop(entry);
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
    for (const WaitingRequest& entry : it->second)
        if (entry.right == h)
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
