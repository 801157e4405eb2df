#pragma once
// The requests that wait for one reply each, per reply id, oldest request first.
//
// The server answers the requests of one id in the order they were sent, so the first reply of an
// id belongs to the oldest waiting request, the next to the next; an error reply (a refusal)
// naming the id ends the oldest one as well. Keeping one entry per request (rather than one
// registration per handler) lets two requests with the same handler each get their own reply,
// and lets a reply go to the request that asked for it when several different handlers wait on
// the same id.
//
// An entry whose handler was withdrawn before its reply arrived stays in line as an empty
// handler: its reply still comes and must be used up by it, not handed to the next request.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>

#include "engine/core/Handler.h"
#include "engine/time/Completion.h"
#include "src/net/RequestResult.h"

namespace Devozaz {

// What one request left waiting: who takes its reply, who its refusal. Any part may be empty
// (a request that names its reply but leaves it to the id's listeners).
struct WaitingRequest {
    eng::Handler right;   // runs with the reply, after the id's listeners
    eng::Handler refused; // runs with a refusal, its one argument the error code (int16_t)
    std::optional<eng::Completion<RequestResult>> awaited; // the routine awaiting the request's end
};

class ReplyWaiters {
public:
    // One more request awaits a reply of id.
    void Push(int32_t id, WaitingRequest request);
    void Push(int32_t id, const eng::Handler& h) { Push(id, WaitingRequest{h, {}, std::nullopt}); }
    // The oldest entry of id, taken out of line; none when no request of id waits.
    std::optional<WaitingRequest> Pop(int32_t id);
    // Withdraws h from every waiting entry of id, as reply or refusal handler (the entries stay in
    // line).
    void Cancel(int32_t id, const eng::Handler& h);
    // Withdraws every waiting entry of id; a routine awaiting one of them learns it was dropped.
    void CancelAll(int32_t id);
    // Empties every line; the awaiting routines learn their requests were dropped.
    void Clear();

    // Requests of id still waiting, withdrawn ones included.
    size_t Count(int32_t id) const;
    // Entries of id still holding h as their reply handler.
    size_t Count(int32_t id, const eng::Handler& h) const;
    size_t Total() const;
    bool Empty() const { return waiting.empty(); }

private:
    std::unordered_map<int32_t, std::deque<WaitingRequest>> waiting;
};

} // namespace Devozaz
