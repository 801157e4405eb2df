/*
 * Moves a pet after its owner and gives it a model. Init places the follower and asks for the
 * model, which MakeModel attaches once the download reports back; until then the pet already
 * follows, unseen. ChangeRange renews the shared offset on a timer, and Update steers towards
 * owner plus offset.
 */
#include "src/main/city/PetAI.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Navigation.h"
#include "src/app/Act.h"
#include "src/app/InstanceManager.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

void PetAI::OnEnable() { ChangeRange(); }

void PetAI::OnDisable() { CancelInvoke(); }

void PetAI::ChangeRange() {
    // Until MakeModel has filled mod and ani this test fails, so the first calls pick an offset.
    if (mod && ani && agent && agent->remainingDistance() == 0 && eng::Random::Value() < ShowChance) {
        ani->SetTrigger(std::string(ActName(Act::show)));
    } else {
        // A point on a circle around the owner.
        const float r = eng::Random::Range(0.8f, 1.5f);
        const float x = eng::Random::Range(-r, r);
        // Solves the circle for the second coordinate: r = 1 and x = 0.6 give 0.8. The clamp keeps
        // rounding from handing sqrt a negative number.
        float y = std::sqrt(std::max(0.0f, r * r - x * x));
        if (eng::Random::Value() < 0.5f) y = -y;
        randomRange = {x, 0.05f, y};
    }
    Invoke("ChangeRange", [this] { ChangeRange(); }, eng::Random::Range(3.0f, 8.0f));
}

void PetAI::Init(eng::Ref<eng::GameObject> owner, std::string model) {
    follow = std::move(owner);
    prefab = std::move(model);
    agent = eng::Ref<eng::NavAgent>(GetComponent<eng::NavAgent>());
    if (follow) {
        const eng::Vec3 at = follow->transform().position() + randomRange;
        transform().SetPosition(at);
        if (agent) agent->Warp(at);
    }
    if (agent) agent->SetEnabled(true);
    const std::string name = prefab;
    // The download may finish after the pet is gone; the reference then tests false and the
    // callback stops before touching it.
    eng::Ref<PetAI> self(this);
    DownloadManager::instance()->AddDown(name, [self, name](const std::any&) {
        if (!self) {
            eng::Log::Error("the pet of " + name + " was gone before its model came");
            return;
        }
        self->MakeModel(name);
    });
}

void PetAI::MakeModel(const std::string& name) {
    eng::Ref<eng::GameObject> copy = InstanceManager::instance()->Create(name);
    // Without a model the follower keeps following, unseen.
    if (!copy) return;
    copy->SetParent(gameObject()->Self(), false);
    const bool floating = name.find(FloatingMark) != std::string::npos;
    copy->transform().SetLocalPosition({0, floating ? 1.0f : 0.0f, 0});
    copy->transform().SetLocalEulerAngles({});
    mod = copy;
    eng::Animator* a = copy->GetComponent<eng::Animator>();
    if (!a) a = copy->GetComponentInChildren<eng::Animator>(false);
    ani = eng::Ref<eng::Animator>(a);
}

void PetAI::Update() {
    if (!agent) return;
    if (follow) agent->SetDestination(follow->transform().position() + randomRange);
    // With 1.5 left to go and a stopping distance of 0.5 the animator gets (1.5 - 0.5) * 3 = 3.
    if (mod && ani) ani->SetFloat("speed", (agent->remainingDistance() - agent->stoppingDistance) * SpeedFactor);
}

void PetAI::Clear() {
    // The model is a child of this object, so it goes back to the pool before the object is
    // destroyed.
    if (mod)
        if (InstanceManager* pool = InstanceManager::instance()) pool->DeCreate(mod, 0);
    mod = {};
    eng::Object::Destroy(gameObject());
}

} // namespace Devozaz
