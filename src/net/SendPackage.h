#pragma once
// One outgoing message: an 8-byte big-endian header (body length, message id, account id) and the
// fields appended by the typed writers, back to back. ToBytes completes the header and gives the
// finished frame; Send hands it to the game connection (NetWorkManager), optionally naming the
// reply that answers it:
//
//   SendPackage p(MessageControl::CM_RESOURCE_BUY);
//   p.addByte(EnumValue(ResType::Physical));
//   p.Send(MessageControl::SM_RESOURCE_REPLY, eng::Handler(this, &X::Net20008_CallBack), true);
//
// The handler then answers exactly one reply of that id: the one that answers this request (replies
// of an id come in the order their requests went out). A refusal of the request (the error reply
// naming that id) goes to the refusal handler given with it. A routine awaits the request's end
// instead (see RequestResult.h):
//
//   RequestResult r = co_await p.Request(MessageControl::SM_RESOURCE_REPLY, true);
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/time/Completion.h"
#include "src/net/RequestResult.h"

namespace Devozaz {

struct WaitingRequest;

class SendPackage {
public:
    static constexpr int16_t SM_PROTOCOL = 20000; // the error reply
    static constexpr int32_t HeaderSize = 8;
    // The length field and string counts are signed 16-bit on the wire.
    static constexpr int32_t MaxBodyBytes = 32767;
    static constexpr int32_t MaxStringBytes = 32767;

    // Written into every header; the client always sends 0.
    static inline int32_t AccountID = 0;

    explicit SendPackage(int16_t protocolNumber);

    void addByte(uint8_t s);
    void addShort(int16_t s);
    void addInt(int32_t s);
    void addLong(int64_t s);
    void addFloat(float s);
    // A 16-bit byte count, then the UTF-8 bytes. A text over MaxStringBytes cannot be represented:
    // it is refused (logged) and the whole message with it.
    void addString(std::string_view s);

    // Writes the body length into the header and returns the whole frame. A message whose body
    // exceeds MaxBodyBytes, or that was refused a field, is not sendable: logged, empty result.
    std::vector<uint8_t> ToBytes();
    bool Sendable() const;

    // Completes the header and writes the frame to the game connection, expecting no reply.
    void Send();
    // Sends, naming the reply id that answers this request, the handler that takes that one reply
    // (may be empty) and whether the waiting indicator shows until it arrives. The handler is
    // registered before the bytes leave, so the reply can never come first. A message that cannot
    // be represented registers nothing and is not sent.
    void Send(int16_t id, const eng::Handler& right, bool show);
    // As above; refused takes a refusal of this request instead of the reply (its one argument
    // the server's error code, int16_t).
    void Send(int16_t id, const eng::Handler& right, const eng::Handler& refused, bool show);
    // Sends as Send(id, {}, show) does, for a routine to await: the result ends with the reply of
    // id that answers this request, a refusal of it, or as dropped when neither can come (not
    // sendable, no connection, the connection lost or its handlers reset first).
    eng::Completion<RequestResult> Request(int16_t id, bool show);
    // Sends this message again, naming the remembered reply id and handlers, indicator on.
    void SendAgain();
    // Message 105: a diagnostic text of the client, no reply.
    static void SendMsg(const std::string& info);

    static constexpr int16_t CM_CLIENT_TEXT = 105;

    // The last message sent with save set that named a reply, and what it named.
    static inline std::shared_ptr<SendPackage> saveSend;
    static inline int16_t saveID = 0;
    static inline eng::Handler saveEvent;
    static inline eng::Handler saveRefused;

    std::vector<uint8_t> send; // the frame built so far, header included
    int32_t Length = 0;        // body length written by the last ToBytes
    int16_t protocolID = 0;
    bool save = true;

private:
    // Registers request for the reply id (before the bytes leave, so the reply can never come
    // first) and sends. False when nothing was sent.
    bool Post(int16_t id, WaitingRequest request, bool show);

    bool refused = false;
};

} // namespace Devozaz
