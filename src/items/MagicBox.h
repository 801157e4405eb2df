#pragma once
// MagicBox: the magic box window; a stand-in until the magic box is built (its data is MagicBoxManager's).
namespace Devozaz {

class MagicBox {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
