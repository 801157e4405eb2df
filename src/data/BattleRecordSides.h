#pragma once
// The sides of a guild battle record (22102, the island's and the ship's bodies alike): a count,
// then per side [string name][u8 level][i32 role id][i32]. The first side is the attacker; every
// later one is taken as the defender, so the last read stands.
#include <cstdint>
#include <string>

#include "src/net/ReceiveParse.h"

namespace Devozaz {

template <class Record>
void ReadRecordSides(ReceiveParse& rp, Record& r) {
    constexpr int32_t SideBytes = 2 + 1 + 4 + 4;
    const int32_t sides = rp.CheckCount(rp.getByte(), SideBytes);
    for (int32_t k = 0; k < sides; ++k) {
        std::string name = rp.getString();
        const int32_t lv = rp.getByte();
        const int32_t rid = rp.getInt();
        rp.getInt();
        if (k == 0) {
            r.name = std::move(name);
            r.lv = lv;
            r.rid = rid;
        } else {
            r.defName = std::move(name);
            r.defLv = lv;
            r.defRid = rid;
        }
    }
}

} // namespace Devozaz
