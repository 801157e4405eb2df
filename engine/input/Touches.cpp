/*
 * Keeps a list of fingers stamped with the frames in which they go down, move and lift, and
 * derives each phase from those stamps when All() is called. Changes are stamped for the next
 * frame. Lifted fingers stay listed until a later Down or All drops them.
 */
#include "engine/input/Touches.h"

#include <algorithm>
#include <cstdint>

#include "engine/time/Time.h"

namespace eng {
namespace {

struct Finger {
    int id = 0;
    Vec2 position{};
    Vec2 base{}; // position before the moves that the move frame reads
    int64_t downFrame = 0;
    int64_t moveFrame = -1;
    int64_t upFrame = -1;
    bool onWidget = false;
};

struct TouchState {
    std::vector<Finger> fingers;
    float dpi = 160.0f;
};

TouchState& S() {
    static TouchState s;
    return s;
}

// Input given now belongs to the frame that runs next.
int64_t NextFrame() { return Time::frameCount() + 1; }

void DropGone() {
    int64_t now = Time::frameCount();
    // Strictly less, so a finger is still there throughout the frame in which it reads Ended.
    std::erase_if(S().fingers, [now](const Finger& f) { return f.upFrame >= 0 && f.upFrame < now; });
}

Finger* Get(int id) {
    for (auto& f : S().fingers)
        if (f.id == id && f.upFrame < 0) return &f;
    return nullptr;
}

} // namespace

void Touches::Down(int fingerId, Vec2 position, bool onWidget) {
    DropGone();
    if (Get(fingerId)) return;
    Finger f;
    f.id = fingerId;
    f.onWidget = onWidget;
    f.position = f.base = position;
    f.downFrame = NextFrame();
    S().fingers.push_back(f);
}

void Touches::MoveTo(int fingerId, Vec2 position) {
    Finger* f = Get(fingerId);
    if (!f) return;
    // Only the first move between two frames sets base, so several add up: 10 to 14 to 20 gives a
    // delta of 10.
    if (f->moveFrame != NextFrame()) {
        f->base = f->position;
        f->moveFrame = NextFrame();
    }
    f->position = position;
}

void Touches::Up(int fingerId) {
    // Put down and lifted during frame 7, a finger gets downFrame 8 and upFrame 9, so Began and
    // Ended never share a frame.
    if (Finger* f = Get(fingerId)) f->upFrame = std::max(NextFrame(), f->downFrame + 1);
}

std::vector<Touch> Touches::All() {
    DropGone();
    int64_t now = Time::frameCount();
    std::vector<Touch> out;
    for (const auto& f : S().fingers) {
        if (f.downFrame > now) continue;
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.onWidget = f.onWidget;
        // A move stamped with the down frame only shifts where the finger begins; it gives no
        // delta.
        bool moved = f.moveFrame == now && f.moveFrame != f.downFrame;
        t.deltaPosition = moved ? f.position - f.base : Vec2{};
        // The order decides when stamps coincide: a finger moved and lifted for the same frame
        // reads Ended, yet keeps its deltaPosition.
        if (f.downFrame == now) t.phase = TouchPhase::Began;
        else if (f.upFrame == now) t.phase = TouchPhase::Ended;
        else if (moved) t.phase = TouchPhase::Moved;
        else t.phase = TouchPhase::Stationary;
        out.push_back(t);
    }
    return out;
}

int Touches::count() { return static_cast<int>(All().size()); }

float Touches::dpi() { return S().dpi; }
void Touches::SetDpi(float dpi) {
    // Zero and negative values are ignored because the pinch code divides by dpi.
    if (dpi > 0) S().dpi = dpi;
}

void Touches::Reset() { S() = TouchState{}; }

} // namespace eng
