#pragma once
// The handlers that wait for one reply each, per reply id, oldest request first.
//
// The server answers the requests of one id in the order they were sent, so the first reply of an
// id belongs to the oldest waiting request, the next to the next. Keeping one entry per request
// (rather than one registration per handler) lets two requests with the same handler each get
// their own reply, and lets a reply go to the request that asked for it when several different
// handlers wait on the same id.
//
// An entry whose handler was withdrawn before its reply arrived stays in line as an empty
// handler: its reply still comes and must be used up by it, not handed to the next request.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>

#include "engine/core/Handler.h"

namespace Devozaz {

class ReplyWaiters {
public:
    // One more request awaits a reply of id; h may be empty (a request that names its reply but
    // leaves it to the id's listeners).
    void Push(int32_t id, const eng::Handler& h);
    // The oldest entry of id, taken out of line; none when no request of id waits. The handler is
    // empty for a withdrawn entry or a request without one.
    std::optional<eng::Handler> Pop(int32_t id);
    // Withdraws every waiting entry of id equal to h (they stay in line, empty).
    void Cancel(int32_t id, const eng::Handler& h);
    // Withdraws every waiting entry of id.
    void CancelAll(int32_t id);
    void Clear() { waiting.clear(); }

    // Requests of id still waiting, withdrawn ones included.
    size_t Count(int32_t id) const;
    // Entries of id still holding a handler equal to h.
    size_t Count(int32_t id, const eng::Handler& h) const;
    size_t Total() const;

private:
    std::unordered_map<int32_t, std::deque<eng::Handler>> waiting;
};

} // namespace Devozaz
