#pragma once
// Request bodies as the tests write them: each int as its four bytes (big-endian), then single
// bytes, in hex, as LoopbackGame::BodyHex reads a received body.
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

namespace testsupport {

inline std::string Hex(std::initializer_list<int32_t> ints, std::initializer_list<int> bytes = {}) {
    std::string out;
    char buf[9];
    for (int32_t v : ints) {
        std::snprintf(buf, sizeof buf, "%08x", static_cast<uint32_t>(v));
        out += buf;
    }
    for (int b : bytes) {
        std::snprintf(buf, sizeof buf, "%02x", b);
        out += buf;
    }
    return out;
}

} // namespace testsupport
