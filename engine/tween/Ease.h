#pragma once
// Ease curves of the tweening library and the widget tweens: the standard Penner curves plus a
// spring and a punch. Every curve maps t in [0, 1] to a progress value that is 0 at 0 and 1 at 1
// (back, elastic, spring and punch overshoot in between; punch returns to 0).
#include <string_view>

namespace eng {

enum class EaseType {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Spring,
    Punch,
};

// Progress of the curve at t; t is clamped to [0, 1].
float Ease(EaseType type, float t);

// The curve's name as written above ("OutBack"); parses case-insensitively. Unknown names give
// Linear.
std::string_view EaseName(EaseType type);
EaseType ParseEase(std::string_view name);

} // namespace eng
