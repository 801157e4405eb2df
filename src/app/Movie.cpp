/*
 * Runs the intro scene from its construction to the loading of the next scene. BuildScene puts a
 * player, a silent sound track and the controller on one inactive object and then activates it.
 * Awake hooks the player's end to isFinish, which the Switch routine polls each frame. The player
 * keeps time by the real clock in Update and reports its end once per Play.
 */
#include "src/app/Movie.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Time.h"

namespace Devozaz {

bool ScreenBehaviour::Rotates(Orientation to) {
    // A fixed orientation is a plain comparison; under AutoRotation the four flags decide.
    if (orientation != Orientation::AutoRotation) return to == orientation;
    switch (to) {
    case Orientation::Portrait: return autorotateToPortrait;
    case Orientation::PortraitUpsideDown: return autorotateToPortraitUpsideDown;
    case Orientation::LandscapeLeft: return autorotateToLandscapeLeft;
    case Orientation::LandscapeRight: return autorotateToLandscapeRight;
    case Orientation::AutoRotation: return false;
    }
    return false;
}

// ---- VideoPlayer -----------------------------------------------------------------------------

void VideoPlayer::Start() {
    if (playOnAwake) Play();
}

void VideoPlayer::Play() {
    playing = true;
    ended = false;
    startedAt = eng::Time::realtimeSinceStartupAsDouble();
}

void VideoPlayer::ReachEnd() {
    // Play clears ended, so the callback runs once per run even if Update and an outside call both
    // reach the end. Both flags change before the callback, so a Play inside it starts a fresh
    // run.
    if (ended) return;
    ended = true;
    playing = false;
    if (loopPointReached) loopPointReached();
}

void VideoPlayer::Update() {
    // With length 0 the first Update after Play already satisfies this.
    if (playing && eng::Time::realtimeSinceStartupAsDouble() - startedAt >= static_cast<double>(length)) ReachEnd();
}

// ---- Movie -----------------------------------------------------------------------------------

void Movie::Awake() {
    eng::Device::SetSleepTimeout(eng::Device::kNeverSleep);
    ScreenBehaviour::runInBackground = true;
    ScreenBehaviour::orientation = ScreenBehaviour::Orientation::LandscapeLeft;
    ScreenBehaviour::orientation = ScreenBehaviour::Orientation::AutoRotation;
    ScreenBehaviour::autorotateToPortrait = false;
    ScreenBehaviour::autorotateToPortraitUpsideDown = false;
    ScreenBehaviour::autorotateToLandscapeLeft = true;
    ScreenBehaviour::autorotateToLandscapeRight = true;
    if (!scrMedia) scrMedia = eng::Ref<VideoPlayer>(GetComponent<VideoPlayer>());
    if (scrMedia) {
        eng::Ref<Movie> self(this);
        scrMedia->loopPointReached = [self] {
            if (Movie* m = self.Get()) m->OnEnd();
        };
    }
}

void Movie::Start() { StartRoutine(Switch(), "Switch"); }

eng::Routine Movie::Switch() {
    co_await eng::EndOfFrame();
    // BuildScene turns playOnAwake off, so the sound starts here, once the first frame has ended.
    if (auto* sound = GetComponent<eng::AudioSource>()) sound->Play();
    // The engine builds a scene when its load completes, so the start scene is loaded once the
    // video has ended; its load then takes the same few frames a held-back activation would.
    const double started = eng::Time::realtimeSinceStartupAsDouble();
    // A 30 second video gives a limit of 45 seconds; without a player the loop is left on its
    // first pass.
    const double limit = (scrMedia ? static_cast<double>(scrMedia->length) : 0.0) + MaxWait;
    while (!isFinish) {
        if (!scrMedia || eng::Time::realtimeSinceStartupAsDouble() - started > limit) {
            eng::Log::Warning("the intro video did not report its end; going on");
            break;
        }
        co_await eng::NextFrame();
    }
    eng::SceneManager::LoadSceneAsync(NextScene);
}

void Movie::BuildScene(float videoSeconds) {
    eng::Ref<eng::GameObject> intro = eng::GameObject::Create("Movie");
    intro->SetActive(false); // the fields are set before the components wake
    auto* player = intro->AddComponent<VideoPlayer>();
    player->length = videoSeconds;
    auto* sound = intro->AddComponent<eng::AudioSource>();
    sound->playOnAwake = false;
    sound->clip = eng::MakeSilentClip("Intro", videoSeconds);
    auto* movie = intro->AddComponent<Movie>();
    movie->scrMedia = eng::Ref<VideoPlayer>(player);
    intro->SetActive(true);
}

} // namespace Devozaz
