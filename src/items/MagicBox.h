#pragma once
// MagicBox: the magic box window; a stand-in until the magic box is built (its data is MagicBoxManager's).
#include <string>

namespace Devozaz {

class MagicBox {
public:
    static void ButtonOpen();
    // The template of the hero glow the slots copy; empty while the window has none.
    static inline std::string effect_UI06_02;
};

} // namespace Devozaz
