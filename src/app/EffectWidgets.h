#pragma once
// Small components that effect, model and window templates carry to animate themselves:
// spinners, random placement, frame-by-frame sprite and texture animation, render order and
// particle size fixes, a looping move, scrolling textures, a fading tip and a ring layout. They
// come with the templates (their fields set there) and act on their own node. Those that only
// fix something once do it when created and then remove themselves.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Sprite.h"

namespace Devozaz {

class AutoRotate : public eng::Component {
public:
    eng::Vec3 speed{}; // degrees per second about each local axis
    bool worldY = false;

protected:
    void Update() override;
};

namespace sdk {
// The account screens' busy spinner: a quarter turn and more per second, clockwise.
class AutoRotate : public eng::Component {
public:
    eng::Ref<eng::GameObject> trans;

protected:
    void Awake() override { trans = gameObject()->Self(); }
    void Update() override;
};
} // namespace sdk

class RandomPosition : public eng::Component {
public:
    eng::Vec3 start{}, end{};

protected:
    void Start() override;
};

class RandomRotation : public eng::Component {
public:
    eng::Vec3 start{}, end{};

protected:
    void Start() override;
};

class SpriteSheetSequence : public eng::Component {
public:
    std::string sprite;
    int32_t max = 16;
    int32_t delta = 2;
    int32_t indexNow = 0;
    int32_t save = 0;
    eng::Ref<eng::ui::Sprite> uiSprite;
    std::vector<std::string> nameList;

protected:
    void Start() override;
    void LateUpdate() override;
};

class TextureSequence : public eng::Component {
public:
    int32_t x = 4;
    int32_t y = 2;
    int32_t delta = 2;
    std::string textureRoot = "_MainTex";
    float offsetX = 0, offsetY = 0;
    int32_t save = 0;
    float saveX = 0, saveY = 0;

    // Advances to the next cell (along the row, then to the next row).
    void Step();

protected:
    void Start() override;
    void LateUpdate() override;
};

class ChangeRenderQueue : public eng::Component {
public:
    int32_t queue = 3000;

protected:
    void Awake() override;
};

class ChangeRenderQueueAll : public eng::Component {
public:
    int32_t queue = 3000;

    static void Change(eng::GameObject* node, int32_t queue);
    void Change(eng::GameObject* node) { Change(node, queue); }

protected:
    void Awake() override;
};

class ChangeEffectSize : public eng::Component {
public:
    float s = 1.0f;

    void Change(eng::GameObject* node);

protected:
    void Awake() override;
};

class TweenMove : public eng::Component {
public:
    eng::Vec3 start{}, end{};
    float delay = 0.0f;
    float time = 1.0f;
    eng::LoopType loopType = eng::LoopType::None;
    eng::EaseType easeType = eng::EaseType::Linear;

protected:
    void OnEnable() override;
};

class FlowUV : public eng::Component {
public:
    float x = 0, y = 0;
    eng::Ref<eng::Renderer> mRenderer;

protected:
    void Awake() override;
    void Update() override;
};

class AlphaTween : public eng::Component {
public:
    eng::Ref<eng::ui::CanvasGroup> canvasGroup;
    float duration = 3.0f;
    float startTime = 0.0f;
    bool isOver = true;
    // Fade curve over the fade's progress (0 to 1); the alpha is 1 minus its value.
    std::function<float(float)> curve = [](float t) { return t; };

    void Begin();

protected:
    void Awake() override;
    void Update() override;
};

class MakeCircle : public eng::Component {
public:
    float r = 10.0f;
    bool rightOrLeftWay = true;

protected:
    void LateUpdate() override;
};

class FlyIcon : public eng::Component {
public:
    eng::Ref<eng::GameObject> rewardIcon;
};

} // namespace Devozaz
