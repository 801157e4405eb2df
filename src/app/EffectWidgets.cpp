/*
 * Animates or adjusts nodes from values set on their components. The continuous ones advance by
 * frame time or by counting frames, using what Awake or Start prepared, such as the sorted frame
 * names, the texture cell size or the cached renderer. The one-time fixes do their work in Awake
 * and then destroy only their own component, leaving the node in place. The fade is the exception
 * in that it idles until Begin is called.
 */
#include "src/app/EffectWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Sprite.h"

namespace Devozaz {

void AutoRotate::Update() {
    eng::Transform& t = transform();
    // Multiplying on the right turns the node about its own axes, and deltaTime keeps the speed
    // independent of frame rate.
    t.SetLocalRotation(t.localRotation() * eng::Quat::FromEuler(speed * eng::Time::deltaTime()));
    // Keeps only the world yaw, so pitch and roll cannot build up from the step above or from a
    // tilted parent.
    if (worldY) t.SetEulerAngles({0, t.eulerAngles().y, 0});
}

void sdk::AutoRotate::Update() {
    if (!trans) return;
    eng::Transform& t = trans->transform();
    // A full turn takes 360 / 270, about 1.33 seconds.
    float degrees = -270.0f * eng::Time::deltaTime();
    t.SetLocalRotation(t.localRotation() * eng::Quat::AngleAxis(degrees, eng::Vec3::Forward()));
}

void RandomPosition::Start() {
    transform().SetLocalPosition({eng::Random::Range(start.x, end.x), eng::Random::Range(start.y, end.y),
                                  eng::Random::Range(start.z, end.z)});
}

void RandomRotation::Start() {
    transform().SetLocalEulerAngles({eng::Random::Range(start.x, end.x), eng::Random::Range(start.y, end.y),
                                     eng::Random::Range(start.z, end.z)});
}

// ---- SpriteSheetSequence

void SpriteSheetSequence::Start() {
    // A sprite on the same node takes precedence over one assigned to uiSprite.
    if (auto* own = GetComponent<eng::ui::Sprite>()) uiSprite = eng::Ref<eng::ui::Sprite>(own);
    max = 0;
    nameList.clear();
    if (uiSprite && uiSprite->atlas()) {
        // Any name containing the text counts, not only those starting with it; max is recounted
        // here and its preset value is dropped.
        for (const std::string& n : uiSprite->atlas()->GetListOfSprites())
            if (n.find(sprite) != std::string::npos) {
                nameList.push_back(n);
                ++max;
            }
    }
    // Frames numbered without leading zeros run in numeric order: shorter names first.
    std::sort(nameList.begin(), nameList.end(), [](const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return a.size() < b.size();
        return a < b;
    });
    // A random first frame keeps copies of one template from running in step.
    indexNow = max > 0 ? eng::Random::Range(0, max) : 0;
}

void SpriteSheetSequence::LateUpdate() {
    ++save;
    // With delta 2 the frame changes on every second call. Testing delta first also keeps the
    // remainder from dividing by zero.
    if (max == 0 || delta < 1 || save % delta != 0) return;
    save = 0;
    if (indexNow < 0 || indexNow >= static_cast<int32_t>(nameList.size())) indexNow = 0;
    if (uiSprite && uiSprite->isVisible()) uiSprite->SetSpriteName(nameList[static_cast<size_t>(indexNow)]);
    // The index advances even while the sprite is not visible, so the sequence keeps its pace and
    // resumes further on.
    if (++indexNow >= static_cast<int32_t>(nameList.size())) indexNow = 0;
}

// ---- TextureSequence

void TextureSequence::Start() {
    // A sheet of 4 by 2 cells gives a scale of 0.25 by 0.5, which is also the distance between
    // cells.
    offsetX = 1.0f / static_cast<float>(std::max(1, x));
    offsetY = 1.0f / static_cast<float>(std::max(1, y));
    if (auto* r = GetComponent<eng::Renderer>())
        if (eng::Material* m = r->material()) m->SetTextureScale(textureRoot, {offsetX, offsetY});
}

void TextureSequence::Step() {
    // A small allowance: sums of thirds or tenths land a hair below 1.
    constexpr float kOne = 1.0f - 1e-4f;
    // On a 4 by 2 sheet saveX runs 0.25, 0.5, 0.75, then returns to 0 as saveY becomes 0.5; the
    // eighth step is back at the first cell.
    saveX += offsetX;
    if (saveX >= kOne) {
        saveX = 0;
        saveY += offsetY;
        if (saveY >= kOne) saveY = 0;
    }
    if (auto* r = GetComponent<eng::Renderer>())
        if (eng::Material* m = r->material()) m->SetTextureOffset(textureRoot, {saveX, saveY});
}

void TextureSequence::LateUpdate() {
    ++save;
    // A delta of 0 or below leaves the texture on its first cell.
    if (save == delta) {
        save = 0;
        Step();
    }
}

// ---- render queue and particle size fixes

void ChangeRenderQueue::Awake() {
    if (auto* r = GetComponent<eng::Renderer>())
        if (eng::Material* m = r->material()) m->renderQueue = queue;
    eng::Object::Destroy(this);
}

void ChangeRenderQueueAll::Change(eng::GameObject* node, int32_t queue) {
    if (!node) return;
    if (auto* r = node->GetComponent<eng::Renderer>())
        if (eng::Material* m = r->material()) m->renderQueue = queue;
    // Children are visited even when this node has no renderer, so gaps in the tree do not stop
    // the change.
    for (int i = 0; i < node->ChildCount(); ++i) Change(node->GetChild(i), queue);
}

void ChangeRenderQueueAll::Awake() {
    Change(gameObject(), queue);
    eng::Object::Destroy(this);
}

void ChangeEffectSize::Change(eng::GameObject* node) {
    if (!node || s == 0) return;
    // Sizes are divided in place, so a second call on the same tree scales them again.
    for (auto* ps : node->GetComponentsInChildren<eng::ParticleSystem>(true)) ps->startSize /= s;
}

void ChangeEffectSize::Awake() {
    // A screen of 2000 by 1000 gives s 0.885, so particles grow about 1.13 times; a narrower one
    // with s above 1 shrinks them. It must be set before Change reads it.
    s = static_cast<float>(eng::Screen::height()) * 1.77f / static_cast<float>(std::max(1, eng::Screen::width()));
    Change(gameObject());
    eng::Object::Destroy(this);
}

// ---- TweenMove, FlowUV

void TweenMove::OnEnable() {
    transform().SetLocalPosition(start);
    // Any earlier move is stopped first, or it would compete with the new one when the node is
    // enabled again.
    eng::Tween::Stop(gameObject());
    auto h = eng::Tween::MoveTo(gameObject(), end, time);
    h.Local().Delay(delay).Ease(easeType);
    if (loopType != eng::LoopType::None) h.Loops(loopType);
}

void FlowUV::Awake() {
    if (auto* r = GetComponent<eng::Renderer>()) mRenderer = eng::Ref<eng::Renderer>(r);
}

void FlowUV::Update() {
    if (!mRenderer) return;
    eng::Material* m = mRenderer->material();
    if (!m) return;
    m->SetMainTextureOffset(m->mainTextureOffset() + eng::Vec2(x, y) * eng::Time::deltaTime());
}

// ---- AlphaTween

void AlphaTween::Awake() {
    // Reuses a canvas group from the template and adds one only when there is none.
    auto* g = GetComponent<eng::ui::CanvasGroup>();
    if (!g) g = gameObject()->AddComponent<eng::ui::CanvasGroup>();
    canvasGroup = eng::Ref<eng::ui::CanvasGroup>(g);
}

void AlphaTween::Begin() {
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
    startTime = eng::Time::time();
    isOver = false;
    gameObject()->SetActive(true);
}

void AlphaTween::Update() {
    if (isOver) return;
    float elapsed = eng::Time::time() - startTime;
    // Halfway through a 3 second linear fade the alpha is 0.5. A duration of 0 goes straight to
    // the end, so the division is never reached.
    if (elapsed < duration) {
        float v = curve ? curve(elapsed / duration) : elapsed / duration;
        if (canvasGroup) canvasGroup->SetAlpha(1.0f - v);
    } else {
        isOver = true;
    }
}

// ---- MakeCircle

void MakeCircle::LateUpdate() {
    const int n = gameObject()->ChildCount();
    for (int i = 0; i < n; ++i) {
        // Four children with r 10 start at (0, 10), then (10, 0), clockwise; a negated angle
        // reverses the direction. Working this out each frame respaces the ring when children come
        // or go, and with none the loop does not divide.
        float a = static_cast<float>(i) * 360.0f / static_cast<float>(n);
        if (!rightOrLeftWay) a = -a;
        float rad = a * eng::Mathf::Deg2Rad;
        gameObject()->GetChild(i)->transform().SetLocalPosition({r * std::sin(rad), r * std::cos(rad), 0});
    }
}

} // namespace Devozaz
