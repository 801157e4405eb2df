#pragma once
// Fingers on the screen of the headless backend. Tests put fingers down, move and lift them; what
// they do between two frames is what the next frame reads (a finger that goes down reads Began in
// that frame, Moved in a frame it moved in, Stationary otherwise, Ended in the frame after it was
// lifted and is gone after that). A finger lifted before any frame saw it (a quick click) reads
// Began in the next frame and Ended in the one after, so a tap is never lost.
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{};      // screen pixels from the lower-left corner
    Vec2 deltaPosition{}; // movement during this frame
    TouchPhase phase = TouchPhase::Began;
    // The finger went down on an interface widget: its press and release belong to that widget,
    // never to the world behind it, whatever the widget does meanwhile (a close box hides itself).
    bool onWidget = false;
};

class Touches {
public:
    static void Down(int fingerId, Vec2 position, bool onWidget = false);
    static void MoveTo(int fingerId, Vec2 position);
    static void Up(int fingerId);

    // The fingers of the current frame, in the order they went down.
    static std::vector<Touch> All();
    static int count();

    // Pixels per inch of the screen (gestures report distances in centimetres); 160 by default.
    static float dpi();
    static void SetDpi(float dpi);

    static void Reset();
};

} // namespace eng
