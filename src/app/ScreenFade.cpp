/*
 * Draws a full-screen tint whose opacity a routine animates. AddFade stores the settings in static
 * fields and attaches the component; Start then launches Run, which picks the phases by type and
 * awaits Fade for each ramp. Fade writes alpha once a frame and OnOverlay reads it when drawing.
 */
#include "src/app/ScreenFade.h"

#include "engine/render/Screen.h"
#include "engine/time/Time.h"

namespace Devozaz {

void ScreenFade::Create() {
    if (Black) return;
    Black = std::make_shared<eng::Texture2D>(16, 16, "Black");
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) Black->SetPixel(x, y, eng::Color::White());
    Black->SetFilterMode(eng::FilterMode::Point);
    Black->SetWrapMode(eng::WrapMode::Clamp);
    Black->Apply();
}

ScreenFade* ScreenFade::AddFade(eng::GameObject* g, FadeType type, float time, eng::Color fc) {
    return AddFade(g, type, time, time, time, fc);
}

ScreenFade* ScreenFade::AddFade(eng::GameObject* g, FadeType type, float time1, float time2, float time3,
                                eng::Color fc) {
    // The texture and the shared settings must be in place before the component is added, since
    // Awake reads fadeType. They are changed even when g is null.
    Create();
    fadeType = type;
    fadeTime1 = time1;
    fadeTime2 = time2;
    fadeTime3 = time3;
    fadeColor = fc;
    return g ? g->AddComponent<ScreenFade>() : nullptr;
}

// Gives the overlay a defined opacity for the time before Run starts its first ramp.
void ScreenFade::Awake() { alpha = fadeType == FadeType::Out ? 1.0f : 0.0f; }

void ScreenFade::Start() { StartRoutine(Run(), "Fade"); }

eng::Routine ScreenFade::Fade(float b, float e, float time) {
    alpha = b;
    // t is the finished share of the ramp: with time 0.5 and frames of 0.1 seconds it grows by 0.2
    // a frame, so the ramp takes about five frames.
    float t = 0.0f;
    while (t < 1.0f) {
        // A time of 0 reaches the end value at once.
        t = time > 0.0f ? t + eng::Time::deltaTime() / time : 1.0f;
        alpha = eng::Mathf::Lerp(b, e, t);
        co_await eng::NextFrame();
    }
}

eng::Routine ScreenFade::Run() {
    switch (fadeType) {
    case FadeType::InOut:
        co_await Fade(0.0f, 1.0f, fadeTime1);
        co_await eng::WaitSeconds(fadeTime2);
        co_await Fade(1.0f, 0.0f, fadeTime3);
        break;
    case FadeType::Out: co_await Fade(0.6f, 0.0f, fadeTime1); break;
    case FadeType::In:
        co_await Fade(0.0f, 1.0f, fadeTime1);
        co_await eng::WaitSeconds(0.1f);
        break;
    }
    eng::Object::Destroy(this);
}

void ScreenFade::OnOverlay(eng::OverlayPass& pass) {
    pass.SetColor({fadeColor.r, fadeColor.g, fadeColor.b, alpha});
    pass.DrawTexture({0.0f, 0.0f, static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())},
                     Black);
}

} // namespace Devozaz
