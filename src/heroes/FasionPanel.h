#pragma once
// The fashion window: a stand-in until the fashion pieces are built. It decides the piece cells'
// red marks, kept for the window, and feeds the hero screen's fashion mark.
#include <cstddef>
#include <cstdint>
#include <map>

namespace Devozaz {

class FasionPanel {
public:
    // A set cell has three piece slots.
    static constexpr std::size_t SetSlots = 3;

    // Recomputes the piece marks and the hero screen's fashion mark: a piece is marked while the
    // fragments owned cover what its next step asks (making it, or raising its level), when that
    // is not nothing.
    static void RefreshRed();

    // Piece template id -> its slot's red mark, as RefreshRed last decided; every piece of the
    // set table's cells has an entry.
    static inline std::map<int32_t, bool> pieceRed;
};

} // namespace Devozaz
