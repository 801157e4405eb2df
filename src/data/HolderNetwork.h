#pragma once
// How a feature data holder takes its pushes: a handler registered with the save flag, and a
// guarded read of the message at the head of the receive queue.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Handler.h"
#include "engine/core/Log.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"

namespace Devozaz::holder {

// Registers a saved handler on the network manager (it survives every connection reset).
template <class T>
void Register(int32_t id, T* holder, void (T::*method)(const eng::Objs&)) {
    NetWorkManager* net = NetWorkManager::instance();
    if (!net) {
        eng::Log::Error("no network manager for the handler of " + std::to_string(id));
        return;
    }
    net->AddEvent(id, eng::Handler(holder, method), true);
}

// Throws FrameReadError once a field was read from the zero tail behind the body: a push the
// holder keeps is read whole or not at all.
inline void WithinBody(const ReceiveParse& rp) {
    if (rp.ReadPastBody()) throw FrameReadError("the message runs past the body");
}

// Reads the message at the head of the receive queue; a body that breaks its layout is logged
// and leaves the holder as it was.
template <class F>
void WithReceive(int32_t id, F read) {
    std::shared_ptr<ReceiveParse> rp;
    if (NetWorkManager* net = NetWorkManager::existing())
        rp = net->GetReceive();
    if (!rp) {
        eng::Log::Error("message " + std::to_string(id) + ": nothing received");
        return;
    }
    try {
        read(*rp);
    } catch (const FrameReadError& e) {
        eng::Log::Error("message " + std::to_string(id) + ": " + e.what());
    }
}

} // namespace Devozaz::holder
