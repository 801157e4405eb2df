#pragma once
// How a request that named its reply ended, as the routine awaiting it sees it:
//
//   SendPackage p(MessageControl::CM_RESOURCE_BUY);
//   p.addByte(EnumValue(ResType::Physical));
//   RequestResult r = co_await p.Request(MessageControl::SM_RESOURCE_REPLY, true);
//   if (!r.answered())
//       co_return;                 // refused (the server's tip is on screen) or dropped
//   uint8_t n = r.frame->getByte();
//
// An answer resumes the routine inside the dispatch of the reply, after the id's listeners, where
// a request's handler would run; a refusal inside the dispatch of the error reply that names it.
// A request that ends without either (not sent, the connection lost, the handlers reset, its id
// withdrawn with RemoveEvent) is dropped, and the routine resumes in the next routine pass.
#include <cstdint>
#include <memory>

#include "src/net/ReceiveParse.h"

namespace Devozaz {

struct RequestResult {
    enum class End : uint8_t { Answered, Refused, Dropped };

    End end = End::Dropped;
    std::shared_ptr<ReceiveParse> frame; // answered: the reply, read position at its body's start
    int16_t errcode = 0;                 // refused: the server's error code (a language text id)

    bool answered() const { return end == End::Answered; }
    bool refused() const { return end == End::Refused; }
    bool dropped() const { return end == End::Dropped; }

    static RequestResult Answer(std::shared_ptr<ReceiveParse> f) { return RequestResult{End::Answered, std::move(f), 0}; }
    static RequestResult Refusal(int16_t code) { return RequestResult{End::Refused, nullptr, code}; }
    static RequestResult Drop() { return RequestResult{}; }
};

} // namespace Devozaz
