#pragma once
// HideManager: keeps chosen points visible to the main camera. Every 10th frame it casts a line
// from each watched point to the camera; scenery tagged "Hide" that the line hits first fades to
// 20 % opacity in 0.2 s (its material switched to the transparent shader) and fades back, with its
// own shader again, once no line hits it. Points stay watched until the next single-scene load,
// which forgets points and records alike.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/time/Routine.h"
#include "src/app/ManagerBase.h"

namespace Devozaz {

class HideManager : public ManagerBase<HideManager> {
public:
    class HideObject {
    public:
        eng::Ref<eng::GameObject> trans;
        eng::Ref<eng::Renderer> mRenderer;
        std::shared_ptr<eng::Shader> orginShader;
        bool isInFadeOut = false;
    };

    static constexpr float lastAlpha = 0.2f;

    std::shared_ptr<eng::Shader> useShader;
    // Occluders faded, fading, or fading back, one record per renderer.
    std::vector<std::shared_ptr<HideObject>> hiderCache;
    std::vector<eng::Ref<eng::GameObject>> checker;
    int32_t deltaTime = 10;

    void Init() override;
    void AddCheck(eng::GameObject* tf);
    void GetHide();
    void RemoveHide(const std::vector<eng::Renderer*>& mRendererList);
    void FadeIn(eng::Renderer* mRenderer);
    void FadeOut(const std::shared_ptr<HideObject>& hide);

    // The record of a renderer; null when it has none.
    std::shared_ptr<HideObject> Find(const eng::Renderer* renderer) const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    eng::Routine FadeInRoutine(eng::Ref<eng::Renderer> renderer);
    eng::Routine FadeOutRoutine(std::shared_ptr<HideObject> hide);
    void Forget(const std::shared_ptr<HideObject>& hide);
    int listener_ = -1;
};

} // namespace Devozaz
