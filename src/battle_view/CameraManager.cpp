#include "src/battle_view/CameraManager.h"

#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/FighterData.h"
#include "src/battle/ShowFrame.h"
#include "src/battle_view/PauseManager.h"

#include "engine/anim/CameraPathAnimator.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Devozaz {
namespace {

eng::Ref<CameraManager> current;

constexpr const char* kControl = "CameraControl";
constexpr const char* kRoot = "CameraControl/Root";

eng::Vec3 FramePosition(const CameraManager::Fighter& fd) {
    if (fd && fd->frame)
        return fd->frame->transform().position();
    return fd ? fd->position : eng::Vec3{};
}

} // namespace

CameraManager* CameraManager::instance() { return current.Get(); }

void CameraManager::Awake() { current = eng::Ref<CameraManager>(this); }

void CameraManager::OnDestroy() {
    if (current.Get() == this)
        current = {};
}

eng::Camera* CameraManager::MainCamera() {
    if (eng::GameObject* site = BattleManager::battleSite.Get())
        if (eng::GameObject* c = site->FindChild("CameraControl/Root/Main Camera"))
            if (auto* cam = c->GetComponent<eng::Camera>())
                return cam;
    return eng::Camera::main();
}

CameraManager::Node CameraManager::Rig() {
    eng::GameObject* site = BattleManager::battleSite.Get();
    return site ? eng::Ref<eng::GameObject>(site->FindChild(kRoot)) : Node();
}

CameraManager::Node CameraManager::Path(const std::string& n) {
    eng::GameObject* site = BattleManager::battleSite.Get();
    eng::GameObject* control = site ? site->FindChild(kControl) : nullptr;
    if (!control || n.empty())
        return {};
    if (eng::GameObject* path = control->FindChild(n))
        return path->Self();
    // A swing past the caster's side: in, across and out again.
    Node path = eng::GameObject::Create(n, control->Self());
    auto* ani = path->AddComponent<eng::CameraPathAnimator>();
    ani->points = {{-4, -3, 5}, {0, -4, 7}, {4, -3, 5}};
    return path;
}

eng::Routine CameraManager::Begin(std::string n, float st, float sst, float set, eng::Vec3 pos, Node bind) {
    if (st > 0)
        co_await eng::WaitHeld(st, PauseManager::isPause);
    Node path = Path(n);
    if (!path || !Rig()) {
        eng::Log::Warning("the battle has no camera path " + n);
        co_return;
    }
    QuickFinish();
    // A bound path starts at its node's origin; the paths stay under the rig, so a later show
    // finds them again.
    path->transform().SetPosition(bind ? bind->transform().position() : pos);
    playingName = n;
    playing_ = StartRoutine(Play(path, sst, set), "Play");
}

CameraManager::Way CameraManager::WayOf(const std::string& n, const Fighter& md, const std::vector<Fighter>& td) {
    Way way;
    const Fighter first = td.empty() ? Fighter() : td.front();
    auto has = [&n](std::string_view part) { return n.find(part) != std::string::npos; };
    // The anchor of the first target's side: "Enemy" for a target of ours, "Hero" for theirs.
    auto anchor = [&first]() -> eng::Vec3 {
        eng::GameObject* site = BattleManager::battleSite.Get();
        eng::GameObject* a = site ? site->FindChild(first && first->we ? "Enemy" : "Hero") : nullptr;
        return a ? a->transform().position() : eng::Vec3{};
    };
    if (has("_B")) {
        way.bind = md ? md->frame : Node();
    } else if (has("_P")) {
        way.pos = first && first->frame ? first->frame->transform().position() : eng::Vec3{};
    } else if (has("_L")) {
        const eng::Vec3 line = first && first->frame ? first->frame->transform().position() : eng::Vec3{};
        way.pos = {anchor().x, line.y, line.z};
    } else if (has("_A")) {
        way.pos = anchor();
    } else if (has("_SB")) {
        way.bind = md ? md->frame : Node();
    } else if (has("_S")) {
        way.pos = md && md->mod ? md->mod->transform().position() : FramePosition(md);
    }
    way.name = n;
    const char* side = md && md->we ? "_H" : "_E";
    for (size_t at = way.name.find("_W"); at != std::string::npos; at = way.name.find("_W", at + 2))
        way.name.replace(at, 2, side);
    return way;
}

void CameraManager::BeginBattleCamera(const std::string& n, float st, float sst, float set, const Fighter& md,
                                      const std::vector<Fighter>& td, const std::shared_ptr<BattleData>&) {
    Way way = WayOf(n, md, td);
    StartRoutine(Begin(std::move(way.name), st, sst, set, way.pos, way.bind), "Begin");
}

eng::Routine CameraManager::Play(Node path, float sst, float set) {
    Node rig = Rig();
    auto* ani = path ? path->GetComponent<eng::CameraPathAnimator>() : nullptr;
    if (!rig || !ani)
        co_return;
    if (!saved_) {
        startPosition_ = rig->transform().localPosition();
        startRotation_ = rig->transform().localRotation();
        saved_ = true;
    }
    isPlaying = true;
    ani->animationObject = rig;
    ani->Seek(0);
    if (sst > 0)
        co_await eng::WaitHeld(sst, PauseManager::isPause);
    const float duration = std::max(ani->Length() / PathSpeed, 0.01f);
    for (float t = 0; t < 1;) {
        co_await ShowFrame();
        if (PauseManager::isPause || paused_)
            continue;
        t += eng::Time::deltaTime() / duration;
        if (path)
            ani->Seek(std::min(t, 1.0f));
    }
    if (set > 0)
        co_await eng::WaitHeld(set, PauseManager::isPause);
    Restore();
}

void CameraManager::Restore() {
    if (Node rig = Rig(); rig && saved_) {
        rig->transform().SetLocalPosition(startPosition_);
        rig->transform().SetLocalRotation(startRotation_);
    }
    saved_ = false;
    isPlaying = false;
    playingName.clear();
}

void CameraManager::QuickFinish() {
    if (playing_)
        StopRoutine(playing_);
    playing_ = {};
    Restore();
}

void CameraManager::ResetCamera() {
    if (isPlaying)
        return; // the path puts the camera back when it ends
    if (Node rig = Rig(); rig && saved_) {
        rig->transform().SetLocalPosition(startPosition_);
        saved_ = false;
    }
}

void CameraManager::Pause() {
    if (isPlaying)
        paused_ = true;
}

void CameraManager::Play() { paused_ = false; }

void CameraManager::ResetRotation() {
    Node rig = Rig();
    if (!rig)
        return;
    rig->transform().SetLocalRotation(saved_ ? startRotation_ : eng::Quat::Identity());
    if (eng::GameObject* control = rig->transform().parent() ? rig->transform().parent()->gameObject() : nullptr)
        for (int i = 0; i < control->transform().childCount(); ++i)
            if (eng::GameObject* c = control->transform().GetChild(i)->gameObject();
                c != rig.Get() && c->GetComponent<eng::CameraPathAnimator>())
                c->transform().SetLocalRotation(eng::Quat::Identity());
}

} // namespace Devozaz
