#pragma once
// Requests whose reply is awaited but not read (the features that would read it are stand-ins):
// the reply's handler only takes itself off, so the reply counts as arrived in the awaited-reply
// pool. One handler per reply id, so that each id has a handler of its own.
//
//   SendAwaitingUnread<20103>(10103);
#include <cstdint>

#include "engine/core/Handler.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"

namespace Devozaz {

template <int16_t Reply>
void UnreadReply(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(Reply, eng::Handler(&UnreadReply<Reply>));
}

// Sends p naming Reply, with the waiting indicator.
template <int16_t Reply>
void SendAwaitingUnread(SendPackage& p) {
    p.Send(Reply, eng::Handler(&UnreadReply<Reply>), true);
}

// The same for an empty request.
template <int16_t Reply>
void SendAwaitingUnread(int16_t request) {
    SendPackage p(request);
    SendAwaitingUnread<Reply>(p);
}

} // namespace Devozaz
