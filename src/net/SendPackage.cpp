#include "src/net/SendPackage.h"

#include "engine/core/Log.h"
#include "src/app/Debuger.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReplyWaiters.h"

#include <cstring>
#include <string>

namespace Devozaz {

SendPackage::SendPackage(int16_t protocolNumber) : protocolID(protocolNumber) {
    send.reserve(32);
    addShort(0); // body length, completed by ToBytes
    addShort(protocolNumber);
    addInt(AccountID);
}

void SendPackage::addByte(uint8_t s) { send.push_back(s); }

void SendPackage::addShort(int16_t s) {
    auto v = static_cast<uint16_t>(s);
    send.push_back(static_cast<uint8_t>(v >> 8));
    send.push_back(static_cast<uint8_t>(v & 0xFF));
}

void SendPackage::addInt(int32_t s) {
    // One append of the four bytes: a fight check writes over a thousand of them.
    auto v = static_cast<uint32_t>(s);
    const uint8_t bytes[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    send.insert(send.end(), bytes, bytes + 4);
}

void SendPackage::addLong(int64_t s) {
    auto v = static_cast<uint64_t>(s);
    for (int shift = 56; shift >= 0; shift -= 8)
        send.push_back(static_cast<uint8_t>((v >> shift) & 0xFF));
}

void SendPackage::addFloat(float s) {
    uint32_t bits;
    std::memcpy(&bits, &s, sizeof bits);
    addInt(static_cast<int32_t>(bits));
}

void SendPackage::addString(std::string_view s) {
    if (s.size() > static_cast<size_t>(MaxStringBytes)) {
        eng::Log::Error("message " + std::to_string(protocolID) + ": a text of " + std::to_string(s.size()) +
                        " bytes exceeds " + std::to_string(MaxStringBytes) + "; the message will not be sent");
        refused = true;
        return;
    }
    addShort(static_cast<int16_t>(s.size()));
    send.insert(send.end(), s.begin(), s.end());
}

bool SendPackage::Sendable() const {
    return !refused && send.size() - HeaderSize <= static_cast<size_t>(MaxBodyBytes);
}

std::vector<uint8_t> SendPackage::ToBytes() {
    size_t body = send.size() - HeaderSize;
    if (!Sendable()) {
        if (!refused)
            eng::Log::Error("message " + std::to_string(protocolID) + ": a body of " + std::to_string(body) +
                            " bytes exceeds " + std::to_string(MaxBodyBytes) + "; not sent");
        return {};
    }
    Length = static_cast<int32_t>(body);
    send[0] = static_cast<uint8_t>((body >> 8) & 0xFF);
    send[1] = static_cast<uint8_t>(body & 0xFF);
    return send;
}

void SendPackage::Send() {
    std::vector<uint8_t> bytes = ToBytes();
    if (bytes.empty())
        return; // refused and logged by ToBytes
    NetWorkManager* net = NetWorkManager::instance();
    if (!net) {
        eng::Log::Error("message " + std::to_string(protocolID) + " dropped: no game connection manager");
        return;
    }
    net->SendSocket(bytes);
}

void SendPackage::Send(int16_t id, const eng::Handler& right, bool show) { Send(id, right, {}, show); }

void SendPackage::Send(int16_t id, const eng::Handler& right, const eng::Handler& refusal, bool show) {
    Post(id, WaitingRequest{right, refusal, std::nullopt}, show);
}

eng::Completion<RequestResult> SendPackage::Request(int16_t id, bool show) {
    eng::Completion<RequestResult> done;
    if (!Post(id, WaitingRequest{{}, {}, done}, show))
        done.Resolve(RequestResult::Drop());
    return done;
}

bool SendPackage::Post(int16_t id, WaitingRequest request, bool show) {
    Debuger::Log("send to server id :" + std::to_string(protocolID));
    if (!Sendable()) {
        eng::Log::Error("message " + std::to_string(protocolID) + " cannot be sent; nothing awaits " +
                        std::to_string(id));
        return false;
    }
    // Keeps the message remembered so far alive to the end: it may be this one (SendAgain).
    std::shared_ptr<SendPackage> previous = saveSend;
    if (save) {
        saveSend = std::make_shared<SendPackage>(*this);
        saveID = id;
        saveEvent = request.right;
        saveRefused = request.refused;
    }
    NetWorkManager* net = NetWorkManager::instance();
    if (net) {
        net->AwaitReply(id, std::move(request));
        if (show)
            net->AddPool({}, {}, {id});
    }
    Send();
    return net != nullptr;
}

void SendPackage::SendAgain() { Send(saveID, saveEvent, saveRefused, true); }

void SendPackage::SendMsg(const std::string& info) {
    SendPackage p(CM_CLIENT_TEXT);
    p.addString(info);
    p.Send();
}

} // namespace Devozaz
