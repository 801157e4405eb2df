#pragma once
// The intro scene: its controller Movie plays the intro video, fixes the screen behaviour for the
// whole run (never dims, keeps running in the background, landscape only) and switches to the
// start scene "Logo" once the video has ended and that scene is ready.
//
// VideoPlayer stands in for the platform's video player: it plays a video of `length` seconds of
// real time and then reports the end. A player without a video (length 0, as on the headless
// build, which ships none) reports the end at once; a player that never reports it is given up
// after MaxWait seconds so the intro can never hold the game.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

// Seconds of the intro video the build ships (0: none).
#ifndef DEVOZAZ_INTRO_SECONDS
#define DEVOZAZ_INTRO_SECONDS 0.0f
#endif

namespace Devozaz {

// The screen behaviour the platform is asked for; the headless build keeps it here.
struct ScreenBehaviour {
    enum class Orientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
    static inline bool runInBackground = false;
    static inline Orientation orientation = Orientation::Portrait;
    static inline bool autorotateToPortrait = true;
    static inline bool autorotateToPortraitUpsideDown = true;
    static inline bool autorotateToLandscapeLeft = true;
    static inline bool autorotateToLandscapeRight = true;
    // Whether the device turned to `to` turns the screen.
    static bool Rotates(Orientation to);
};

class VideoPlayer : public eng::Component {
public:
    float length = 0.0f;
    bool playOnAwake = true;
    std::function<void()> loopPointReached;

    void Play();
    bool isPlaying() const { return playing; }
    // The platform's player reaching the end (or failing) early; headless tests call it.
    void ReachEnd();

protected:
    void Start() override;
    void Update() override;

private:
    bool playing = false;
    bool ended = false;
    double startedAt = 0;
};

class Movie : public eng::Component {
public:
    static constexpr const char* SceneName = "Intro";
    static constexpr const char* NextScene = "Logo";
    // The longest the intro waits for the end of the video beyond its length.
    static constexpr float MaxWait = 15.0f;

    eng::Ref<VideoPlayer> scrMedia;
    bool isFinish = false;

    void OnEnd() { isFinish = true; }

    // The intro scene's contents: the controller with its player and sound track.
    static void BuildScene(float videoSeconds);

protected:
    void Awake() override;
    void Start() override;

private:
    eng::Routine Switch();
};

} // namespace Devozaz
