#pragma once
// The pet window: a stand-in until the hero screens are built.

namespace Devozaz {

class PetPanel {
public:
    static void GetInfo();
    static void ButtonOpen();
    // Closes the pet window; the formation window, when shown, redraws its pet.
    static void ButtonClose();
};

} // namespace Devozaz
