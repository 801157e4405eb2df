// What a death leaves on screen: a monster's body dissolves into the ground and each of its drops
// is thrown out as a box, whose landing places the battle screen flies the drop icons from.
#include "src/battle/BattleManager.h"

#include "src/app/InstanceManager.h"
#include "src/battle/BattleData.h"
#include "src/battle/FighterData.h"
#include "src/battle/ShowFrame.h"
#include "src/battle/ShowRandom.h"
#include "src/update/DownloadManager.h"

#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

#include <cmath>
#include <vector>

namespace Devozaz {
namespace {

constexpr const char* kDissolveShader = "LB/ClipRim";
constexpr const char* kDissolveEffect = "Effect_monsterdie01_B";

eng::Material* BodyMaterial(const FighterData& fd) {
    eng::GameObject* body = fd.body.Get();
    eng::Renderer* r = body ? body->GetComponent<eng::Renderer>() : nullptr;
    return r ? r->material() : nullptr;
}

// A point on a circle whose radius lies between min and max, from the presentation's source: a
// box's landing is only the look, and must not move the battle's rolls.
eng::Vec2 CircleRange(float min, float max) {
    const float r = ShowRandom::Range(min, max);
    const float x = ShowRandom::Range(-r, r);
    float y = std::sqrt(std::max(r * r - x * x, 0.0f));
    if (ShowRandom::Range(0.0f, 1.0f) >= 0.5f)
        y = -y;
    return {x, y};
}

} // namespace

eng::Routine BattleManager::DeadDisappear(Fighter fd) {
    if (fd->type != FighterType::Normal)
        co_return; // heroes and bosses stay lying on their site
    co_await eng::WaitSeconds(1);
    eng::GameObject* model = fd->mod.Get();
    eng::Material* m = model ? BodyMaterial(*fd) : nullptr;
    if (!m)
        co_return;
    m->shader = eng::Shader::Find(kDissolveShader);
    m->SetColor("_RimColor", eng::Color{254 / 255.0f, 154 / 255.0f, 41 / 255.0f, 0});
    m->SetFloat("_RimPower", 2);
    m->SetFloat("_ClipValue", 1);
    eng::GameObject* shadow = fd->shadow.Get();
    const float s = shadow ? shadow->transform().localScale().x : 0;
    InstanceManager* pool = InstanceManager::instance();
    Node effect = pool ? pool->CreateLimit(kDissolveEffect, model->transform().position(),
                                           model->transform().eulerAngles(), 2)
                       : Node();
    if (!effect)
        co_return;
    const float size = fd->radius * 1.5f * fd->volume;
    effect->transform().SetLocalScale({size, size, size});
    for (float t = 0; t < 1;) {
        co_await ShowFrame();
        t += eng::Time::deltaTime() * 0.5f;
        if (eng::Material* now = BodyMaterial(*fd))
            now->SetFloat("_ClipValue", 1 - std::min(t, 1.0f));
        if (eng::GameObject* sh = fd->shadow.Get()) {
            const float k = s * (1 - std::min(t, 1.0f));
            sh->transform().SetLocalScale({k, k, k});
        }
    }
    if (fd->ani)
        fd->ani->SetBool("die", false);
    // The pooled model goes back clean: the body takes its resource's shared material again.
    eng::GameObject* body = fd->body.Get();
    SiteDeCreate(fd->frame.Get());
    DownloadManager* loader = DownloadManager::existing();
    Node loaded = loader ? loader->GetDownloadedTransform(fd->prefab) : Node();
    eng::GameObject* source = loaded ? loaded->FindChild("body") : nullptr;
    eng::Renderer* from = source ? source->GetComponent<eng::Renderer>() : nullptr;
    eng::Renderer* to = body ? body->GetComponent<eng::Renderer>() : nullptr;
    if (from && to)
        to->SetSharedMaterial(from->sharedMaterial());
}

eng::Routine BattleManager::BuildBox(Fighter fd) {
    if (fd->itemList.empty())
        co_return;
    haveBox = true;
    InstanceManager* pool = InstanceManager::instance();
    eng::GameObject* root = fd->frame.Get();
    eng::GameObject* model = fd->mod.Get();
    std::vector<eng::Vec3> landings;
    for (size_t i = 0; i < fd->itemList.size(); ++i) {
        Node box = pool && boxPrefab && root ? pool->Create(boxPrefab, root->transform().position(),
                                                            root->transform().eulerAngles())
                                             : Node();
        if (!box)
            co_return; // no box, no flight of the drops
        box->SetActive(true);
        const eng::Vec2 p = CircleRange(fd->radius + 0.5f, fd->radius * 1.2f + 0.5f);
        const eng::Vec3 at = (model ? model->transform().position() : root->transform().position()) +
                             eng::Vec3{p.x, 0, p.y};
        eng::Tween::MoveTo(box.Get(), at, 0.5f);
        landings.push_back(at);
        pool->DeCreate(box, 2);
    }
    co_await eng::WaitSeconds(1.2f);
    DoEvent(EVENT_ICONFLY, {std::move(landings), fd.get()});
}

} // namespace Devozaz
