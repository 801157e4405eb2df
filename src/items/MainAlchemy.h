#pragma once
// MainAlchemy: the alchemy window; a stand-in until it is built.
#include <cstdint>

namespace Devozaz {

class MainAlchemy {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
