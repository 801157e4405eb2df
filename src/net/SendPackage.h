#pragma once
// One outgoing message: an 8-byte big-endian header (body length, message id, account id) and the
// fields appended by the typed writers, back to back. ToBytes completes the header and gives the
// finished frame; handing it to the connection is the caller's step.
#include <cstdint>
#include <string_view>
#include <vector>

namespace Devozaz {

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

    std::vector<uint8_t> send; // the frame built so far, header included
    int32_t Length = 0;        // body length written by the last ToBytes
    int16_t protocolID = 0;
    bool save = true;

private:
    bool refused = false;
};

} // namespace Devozaz
