#pragma once
// PetAI: a pet that follows its owner about the main city at an offset of its own, changed every
// 3 to 8 seconds, and now and then shows off when it stands still.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class NavAgent;
} // namespace eng

namespace Devozaz {

class PetAI : public eng::Component {
public:
    static constexpr float SpeedFactor = 3.0f;
    static constexpr float ShowChance = 0.3f;
    // Models whose name holds this float a unit over the follower's root.
    static constexpr const char* FloatingMark = "_U";

    eng::Ref<eng::GameObject> follow;
    eng::Ref<eng::GameObject> mod;
    eng::Ref<eng::Animator> ani;
    eng::Ref<eng::NavAgent> agent;
    std::string prefab;
    eng::Vec3 randomRange{};

    void Init(eng::Ref<eng::GameObject> owner, std::string model);
    // The model back to the pool and the follower gone.
    void Clear();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ChangeRange();
    void MakeModel(const std::string& name);
};

} // namespace Devozaz
