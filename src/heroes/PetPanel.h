#pragma once
// The pet window: a stand-in until the hero screens are built.

namespace Devozaz {

class PetPanel {
public:
    static void GetInfo();
    static void ButtonOpen();
};

} // namespace Devozaz
