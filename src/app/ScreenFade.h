#pragma once
// ScreenFade: a single colour laid over the whole screen with an animated opacity, drawn in the
// overlay pass above every window. A fade is started by attaching the component (AddFade); it
// runs its fade and removes itself. The type, times and colour are shared by every running fade,
// so a fade started later changes the colour and the later phase times of one already running.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Overlay.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Routine.h"

namespace Devozaz {

class ScreenFade : public eng::OverlayDrawer {
public:
    enum class FadeType { In = 0, Out = 1, InOut = 2 };

    static inline FadeType fadeType = FadeType::In;
    static inline float fadeTime1 = 0.0f;
    static inline float fadeTime2 = 0.0f;
    static inline float fadeTime3 = 0.0f;
    // 16 × 16 white pixels, point filtering, clamped; made once.
    static inline std::shared_ptr<eng::Texture2D> Black;
    // Its alpha is not used.
    static inline eng::Color fadeColor = eng::Color::Black();

    // Current opacity of this overlay.
    float alpha = 0.0f;

    static void Create();
    static ScreenFade* AddFade(eng::GameObject* g, FadeType type, float time, eng::Color fc);
    static ScreenFade* AddFade(eng::GameObject* g, FadeType type, float time1, float time2, float time3, eng::Color fc);

    // The opacity ramp from b to e over time seconds.
    eng::Routine Fade(float b, float e, float time);

    void OnOverlay(eng::OverlayPass& pass) override;

protected:
    void Awake() override;
    void Start() override;

private:
    eng::Routine Run();
};

} // namespace Devozaz
