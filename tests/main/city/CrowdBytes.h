#pragma once
// Big-endian bodies of the crowd list 23000, written as the server writes them.
#include <cstdint>
#include <string>
#include <vector>

namespace Devozaz::test {

struct CrowdBytes {
    std::vector<uint8_t> b;
    CrowdBytes& U8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    CrowdBytes& I16(int16_t v) {
        b.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
        b.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    CrowdBytes& I32(int32_t v) {
        for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> s));
        return *this;
    }
    CrowdBytes& Str(const std::string& s) {
        I16(static_cast<int16_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // One whole entry; the star byte follows only a pet.
    CrowdBytes& Player(int32_t id, const std::string& name, uint8_t level, uint8_t vip, int32_t title, int32_t rid,
                       const std::vector<int32_t>& looks, int32_t petRid, uint8_t petStar = 0) {
        I32(id).Str(name).U8(level).U8(vip).I32(title).I32(rid).U8(static_cast<uint8_t>(looks.size()));
        for (int32_t l : looks) I32(l);
        I32(petRid);
        if (petRid != 0) U8(petStar);
        return *this;
    }
};

} // namespace Devozaz::test
