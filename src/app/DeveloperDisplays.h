#pragma once
// Developer aids placed in scenes: SpeedUP holds the time scale at a fixed value; ShowMemory
// draws a small window with memory figures in the overlay pass.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Overlay.h"

namespace Devozaz {

class SpeedUP : public eng::Component {
public:
    float timeScale = 5.0f;

protected:
    void Update() override;
};

class ShowMemory : public eng::OverlayDrawer {
public:
    eng::Rect startRect{10, 10, 250, 100};
    bool updateColor = true;
    bool allowDrag = true;
    eng::Color color = eng::Color::Green();

    // The three lines of the window: heap in use, total reserved, reserved but unused (MB).
    static std::string MemoryText();
    void OnOverlay(eng::OverlayPass& pass) override;
};

} // namespace Devozaz
