#pragma once
// The top arena window: a stand-in until the arena is built.
#include <cstdint>

namespace Devozaz {

class TopArenaPanel {
public:
    static void AskInfo(int32_t open);
    static void ButtonOpen();
};

} // namespace Devozaz
