/*
 * Fades scenery that stands between watched points and the main camera, and brings it back
 * afterwards. Update runs GetHide at intervals; it collects the renderers blocking right now,
 * starts a fade for new ones and hands the list to RemoveHide, which starts the fade back for the
 * other records. Checks and the per-frame routines share each record's isInFadeOut flag: setting
 * it starts a fade back, clearing it cancels one.
 */
#include "src/app/HideManager.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Time.h"
#include "src/app/GameData.h"

namespace Devozaz {
namespace {

// The object that was hit may carry no renderer itself, so its direct parent is tried too, but
// nothing higher up.
eng::Renderer* RendererOf(eng::GameObject* o) {
    if (auto* r = o->GetComponent<eng::Renderer>()) return r;
    return o->parent() ? o->parent()->GetComponent<eng::Renderer>() : nullptr;
}

void SetAlpha(eng::Renderer& r, float a) {
    if (eng::Material* m = r.material()) m->color.a = a;
}

} // namespace

void HideManager::Awake() {
    // The listener holds a Ref instead of a bare this, so it can tell when the manager is gone.
    // Additive loads leave points and records as they are.
    eng::Ref<HideManager> self(this);
    listener_ = eng::SceneManager::sceneLoaded.AddListener([self](const eng::Scene&, eng::LoadMode mode) {
        if (!self || mode != eng::LoadMode::Single) return;
        self->checker.clear();
        self->hiderCache.clear();
    });
}

void HideManager::OnDestroy() {
    if (listener_ >= 0) eng::SceneManager::sceneLoaded.RemoveListener(listener_);
}

void HideManager::Init() { useShader = eng::Shader::Find("Transparent/Diffuse"); }

void HideManager::AddCheck(eng::GameObject* tf) {
    if (tf) checker.push_back(tf->Self());
}

void HideManager::Update() {
    // deltaTime counts frames, not seconds. The test for above 0 comes first because it also keeps
    // the modulo from dividing by zero; 0 or less turns the checks off.
    if (deltaTime > 0 && eng::Time::frameCount() % deltaTime == 0 && !checker.empty()) GetHide();
}

std::shared_ptr<HideManager::HideObject> HideManager::Find(const eng::Renderer* renderer) const {
    for (const auto& h : hiderCache)
        if (h->mRenderer.Get() == renderer) return h;
    return nullptr;
}

void HideManager::Forget(const std::shared_ptr<HideObject>& hide) { std::erase(hiderCache, hide); }

void HideManager::GetHide() {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    const eng::Vec3 eye = cam->transform().position();
    std::vector<eng::Renderer*> blocking;
    std::erase_if(checker, [](const eng::Ref<eng::GameObject>& p) { return !p; });
    for (const auto& point : std::vector<eng::Ref<eng::GameObject>>(checker)) {
        if (!point) continue;
        eng::RaycastHit hit;
        // One hit is examined per point: if it isn't tagged, the point is done for this check,
        // even when tagged scenery lies farther along the line.
        if (!eng::Physics::Linecast(point->transform().position(), eye, hit)) continue;
        eng::GameObject* o = hit.gameObject();
        if (!o || !o->CompareTag(GameData::TAG_HIDE)) continue;
        eng::Renderer* r = RendererOf(o);
        if (!r) continue;
        if (auto rec = Find(r)) {
            if (rec->isInFadeOut) {
                // Clearing the flag makes the running FadeOutRoutine stop at its next step. The
                // record stays, and with it the shader to restore later.
                rec->isInFadeOut = false;
                FadeIn(r);
            }
        } else {
            auto created = std::make_shared<HideObject>();
            created->trans = r->gameObject()->Self();
            created->mRenderer = eng::Ref<eng::Renderer>(r);
            eng::Material* m = r->material();
            // Must be read before FadeIn, whose routine replaces the material's shader; read
            // later, it would store the transparent one as the original.
            created->orginShader = m ? m->shader : nullptr;
            hiderCache.push_back(created);
            FadeIn(r);
        }
        // Renderers that already have a record are listed too, otherwise RemoveHide would start
        // fading them back while they still block.
        blocking.push_back(r);
    }
    RemoveHide(blocking);
}

void HideManager::RemoveHide(const std::vector<eng::Renderer*>& mRendererList) {
    if (hiderCache.empty()) return;
    // An occluder that went away takes its record with it.
    std::erase_if(hiderCache, [](const std::shared_ptr<HideObject>& h) { return !h->mRenderer; });
    // Walks a copy, since the routine that FadeOut starts can erase its record from hiderCache.
    for (const auto& rec : std::vector<std::shared_ptr<HideObject>>(hiderCache)) {
        if (std::find(mRendererList.begin(), mRendererList.end(), rec->mRenderer.Get()) != mRendererList.end())
            continue;
        // One fade back at a time: a second one would restart the ramp from 0.2 and flicker.
        if (rec->isInFadeOut) continue;
        rec->isInFadeOut = true;
        FadeOut(rec);
    }
}

void HideManager::FadeIn(eng::Renderer* mRenderer) {
    if (mRenderer) StartRoutine(FadeInRoutine(eng::Ref<eng::Renderer>(mRenderer)));
}

void HideManager::FadeOut(const std::shared_ptr<HideObject>& hide) {
    if (hide) StartRoutine(FadeOutRoutine(hide));
}

eng::Routine HideManager::FadeInRoutine(eng::Ref<eng::Renderer> renderer) {
    float t = 0;
    if (eng::Material* m = renderer ? renderer->material() : nullptr) m->shader = useShader;
    while (t < 1) {
        if (!renderer) co_return;
        // The factor 5 makes the ramp last 0.2 s: at 0.05 s per frame t grows by 0.25, giving
        // opacities of about 0.8, 0.6, 0.4 and 0.2.
        t += eng::Time::deltaTime() * 5;
        SetAlpha(*renderer, eng::Mathf::Lerp(1.0f, lastAlpha, t));
        co_await eng::NextFrame();
    }
}

eng::Routine HideManager::FadeOutRoutine(std::shared_ptr<HideObject> hide) {
    float t = 0;
    while (true) {
        if (!hide->mRenderer) {
            Forget(hide);
            co_return;
        }
        // Tested before the next step, so the original shader returns one frame after full opacity
        // was set. Only then is the record dropped, and a later block creates a new one.
        if (t >= 1) {
            if (hide->isInFadeOut) {
                if (eng::Material* m = hide->mRenderer->material()) m->shader = hide->orginShader;
                hide->isInFadeOut = false;
                Forget(hide);
            }
            co_return;
        }
        t += eng::Time::deltaTime() * 5;
        SetAlpha(*hide->mRenderer, eng::Mathf::Lerp(lastAlpha, 1.0f, t));
        // The renderer blocks again, so the fade back ends here without restoring the shader or
        // forgetting the record.
        if (!hide->isInFadeOut) co_return;
        co_await eng::NextFrame();
    }
}

} // namespace Devozaz
