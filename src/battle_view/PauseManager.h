#pragma once
// The battle's pause: while it is set, every timed step of a cast stands still. Only the flag
// is built; stopping the fighters' animations, effects and the camera path comes with the scene.
namespace Devozaz {

class PauseManager {
public:
    static inline bool isPause = false;

    static void Pause() { isPause = true; }
    static void Play() { isPause = false; }
};

} // namespace Devozaz
