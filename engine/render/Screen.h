#pragma once
// The size the game renders at, in pixels: the render resolution the game asked for, else the
// device's own resolution, else 1280 × 720 (a headless run without a screen).
namespace eng {

class Screen {
public:
    static int width();
    static int height();
};

} // namespace eng
