#pragma once
// The lottery's state reply (the luck and each kind's free draws, time to the next free one and
// draws bought), as the lottery tests write it.
#include <cstdint>
#include <vector>

#include "src/items/GameUIStoneBox.h"
#include "tests/campaign/PushFixture.h"

namespace Devozaz::test::lottery {

struct Kind {
    uint8_t kind = 1, freeNum = 0;
    int32_t msToFree = 0, buyNum = 0;
};

inline Body State(uint8_t luck, const std::vector<Kind>& kinds) {
    Body b(GameUIStoneBox::SM_LOTTERY_INFO);
    b.Byte(luck).Byte(static_cast<uint8_t>(kinds.size()));
    for (const Kind& k : kinds) b.Byte(k.kind).Byte(k.freeNum).Int(k.msToFree).Int(k.buyNum);
    return b;
}

} // namespace Devozaz::test::lottery
