/*
 * Plays one camera shot at a time for a battle and puts the camera root back afterwards.
 * BeginBattleCamera has WayOf choose the path and its place, then starts Begin, which waits, saves
 * the root's pose and plays the path. The path's finished event leads through End and Finish to
 * Restore, which writes the saved pose back; QuickFinish gets there without the back stay. PathOf
 * and MainPath both go through Refresh, which makes the paths on demand for the battle site in
 * use.
 */
#include "src/battle_view/CameraManager.h"

#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/FighterData.h"
#include "src/battle_view/GameUIBattle.h"
#include "src/battle_view/PauseManager.h"

#include "engine/anim/CameraPathAnimator.h"
#include "engine/core/Log.h"
#include "engine/input/Gestures.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Sprite.h"

#include <cmath>

namespace Devozaz {
namespace {

eng::Ref<CameraManager> current;

constexpr const char* kControl = "CameraControl";
constexpr const char* kRoot = "CameraControl/Root";

// The shots the skills ask for, each with the side of its caster in place of "_W", and the boss's
// entrance.
constexpr const char* kShots[] = {"MBR_W_S", "BMR_W_SB", "RBF_W_SB", "LBF_W_L", "BMD_W_SB", "BMU_W_SB", "FB_W_S", "FL_W_S"};
constexpr const char* kBoss = "Boss";

eng::Vec3 FramePosition(const CameraManager::Fighter& fd) {
    if (fd && fd->frame)
        return fd->frame->transform().position();
    return fd ? fd->position : eng::Vec3{};
}

eng::GameObject* Control() {
    eng::GameObject* site = BattleManager::battleSite.Get();
    return site ? site->FindChild(kControl) : nullptr;
}

// A swing past the shot's place: in, across and out again, standing at its middle, which faces
// the place, for the shot's front stay.
CameraManager::Path MakeShot(eng::GameObject& control, const std::string& name) {
    eng::Ref<eng::GameObject> path = eng::GameObject::Create(name, control.Self());
    auto* ani = path->AddComponent<eng::CameraPathAnimator>();
    ani->points = {{-4, -3, 5}, {0, -4, 7}, {4, -3, 5}};
    // Measured along straight legs, the three points span about 9.2 units (two legs of 4.6), which
    // PathSpeed 10 turns into roughly 0.9 seconds.
    ani->pathTime = ani->Length() / CameraManager::PathSpeed;
    ani->delayPoints = {{0.5f, 0}};
    path->SetActive(false);
    return CameraManager::Path(ani);
}

CameraManager::Path AnimatorOf(eng::GameObject* o) {
    return o ? CameraManager::Path(o->GetComponent<eng::CameraPathAnimator>()) : CameraManager::Path();
}

} // namespace

CameraManager* CameraManager::instance() { return current.Get(); }

void CameraManager::Awake() { current = eng::Ref<CameraManager>(this); }

void CameraManager::Start() {
    if (eng::Camera* cam = MainCamera())
        saveFov = cam->fieldOfView;
}

void CameraManager::OnDestroy() {
    // Clears the handle only while it still names this rig: if another rig woke first, its entry
    // has to survive this one's end.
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

eng::GameObject* CameraManager::Refresh() {
    eng::GameObject* control = Control();
    if (!control)
        return nullptr;
    // Another site brings its own control object, so the paths cached for the last one are dropped
    // before any lookup.
    if (control_.Get() != control) {
        control_ = control->Self();
        paths.clear();
        cameraAni = {};
    }
    // The main path starts at the root's resting pose and curves round our side's flank.
    if (!cameraAni)
        cameraAni = AnimatorOf(control->FindChild(MainPathName));
    if (!cameraAni) {
        eng::Ref<eng::GameObject> main = eng::GameObject::Create(MainPathName, control->Self());
        cameraAni = Path(main->AddComponent<eng::CameraPathAnimator>());
        cameraAni->points = {{0, 0, 0}, {-3, 0, 1}, {-6, 0, 3.5f}};
        if (eng::GameObject* root = control->FindChild("Root"))
            cameraAni->animationObject = root->Self();
    }
    // A shot's path is made again when it went with the fighter it was bound to.
    auto ensure = [this, control](const std::string& n) {
        // A path bound to a fighter is not under the control object, but its handle in the map
        // still holds, so no second one is made while it plays.
        Path& p = paths[n];
        if (!p)
            p = AnimatorOf(control->FindChild(n));
        if (!p)
            p = MakeShot(*control, n);
    };
    for (const char* shot : kShots) {
        std::string n = shot;
        // Each name in kShots has to contain "_W": without it, at would be npos and replace would
        // throw. "MBR_W_S" gives "MBR_H_S" and, as n is changed in place, the second call turns
        // that "_H" into "_E".
        const size_t at = n.find("_W");
        ensure(n.replace(at, 2, "_H"));
        ensure(n.replace(at, 2, "_E"));
    }
    ensure(kBoss);
    return control;
}

CameraManager::Path CameraManager::PathOf(const std::string& n) {
    if (!Refresh() || n.empty())
        return {};
    auto it = paths.find(n);
    return it == paths.end() ? Path() : it->second;
}

CameraManager::Path CameraManager::MainPath() {
    Refresh();
    return cameraAni;
}

eng::Routine CameraManager::WaitTime(float s) {
    if (s > 0)
        co_await eng::WaitHeld(s, PauseManager::isPause);
}

eng::Routine CameraManager::Begin(std::string n, float st, float sst, float set, eng::Vec3 pos, Node bind) {
    if (st > 0)
        co_await WaitTime(st);
    // Looked up only after the delay, because the battle site may have changed while the routine
    // waited.
    Path path = PathOf(n);
    Node root = Rig();
    if (!path || !root) {
        eng::Log::Warning("the battle has no camera path " + n);
        co_return;
    }
    // The old shot must end before the pose is saved: QuickFinish puts the root back first, so
    // initPosition holds the resting pose and not a point in the middle of that shot.
    if (isPlaying)
        QuickFinish();
    isPlaying = true;
    initPosition = root->transform().position();
    initRotation = root->transform().eulerAngles();
    nowCp = n;
    path->transform().SetEulerAngles({0, 0, 0});
    path->gameObject()->SetActive(true);
    path->AddFinished(eng::Handler(this, &CameraManager::End));
    if (bind) {
        path->gameObject()->SetParent(bind, false);
        path->transform().SetLocalPosition({0, 0, 0});
    } else {
        path->transform().SetPosition(pos);
    }
    path->animationObject = root;
    path->SetFirstDelayTime(sst);
    path->Seek(0);
    path->Play();
    nowPath = path;
    stayTime = set;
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
        // Has to be tested before "_S", which also matches "_SB": "BMR_W_SB" is bound to the
        // caster's frame, while "MBR_W_S" stands at the model's position. A name with none of the
        // marks, such as "Boss", stays unbound at the world origin.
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
    // The place is chosen now, before the st delay, so an unbound shot goes where the target stood
    // at the time of the call.
    Way way = WayOf(n, md, td);
    StartRoutine(Begin(std::move(way.name), st, sst, set, way.pos, way.bind), "Begin");
}

void CameraManager::End(const eng::Objs&) {
    Release();
    finishing_ = StartRoutine(Finish(), "Finish");
}

eng::Routine CameraManager::Finish() {
    co_await WaitTime(stayTime);
    finishing_ = {};
    // Restore clears nowCp, so the path has to be found and hidden before it runs.
    if (Path path = PathOf(nowCp))
        path->gameObject()->SetActive(false);
    Restore();
}

// Moving the path back under the control object frees it from the fighter it was bound to, so it
// outlasts that fighter during the back stay. It stays active here; Finish hides it after the stay
// and QuickFinish at once.
void CameraManager::Release() {
    Path path = PathOf(nowCp);
    if (!path)
        return;
    path->RemoveFinished(eng::Handler(this, &CameraManager::End));
    if (eng::GameObject* control = control_.Get(); control && path->transform().parent() != &control->transform())
        path->gameObject()->SetParent(control->Self(), true);
}

void CameraManager::Restore() {
    nowCp.clear();
    if (Node root = Rig()) {
        root->transform().SetPosition(initPosition);
        root->transform().SetEulerAngles(initRotation);
    }
    isPlaying = false;
    nowPath = {};
}

// Meant for a shot in progress, which both callers here check: Restore writes the saved pose back
// whatever the state, and before the first shot that pose is zero.
void CameraManager::QuickFinish() {
    // A back stay left running would call Restore later, in the middle of the next shot.
    if (finishing_.IsRunning())
        StopRoutine(finishing_);
    finishing_ = {};
    Release();
    if (Path path = PathOf(nowCp)) {
        path->Pause();
        path->gameObject()->SetActive(false);
    }
    Restore();
}

void CameraManager::Update() {
    // A shot bound to a fighter goes with the fighter's object; the rig must not wait for a
    // finished event that will never come.
    if (isPlaying && !nowPath && !finishing_.IsRunning())
        QuickFinish();
}

void CameraManager::ResetCamera() {
    if (Path main = MainPath())
        main->Seek(main->pathPosition());
}

void CameraManager::Pause() {
    if (nowPath)
        nowPath->Pause();
}

void CameraManager::Play() {
    if (nowPath)
        nowPath->Play();
}

void CameraManager::ResetRotation() {
    if (Path main = MainPath())
        main->ResetRotation();
    for (const auto& [name, path] : paths)
        if (path)
            path->ResetRotation();
}

void CameraManager::OnFingerMove(const eng::FingerEvent& e) {
    eng::Camera* cam = MainCamera();
    Path main = MainPath();
    if (!cam || !main || isPlaying || PauseManager::isPause)
        return;
    if (GameUIBattle* ui = GameUIBattle::instance(); ui && ui->camIcon)
        ui->camIcon->SetAlpha(1);
    main->Seek(main->pathPosition() + e.deltaPosition.x * -0.001f);
    const float p = main->pathPosition();
    // Counts from saveFov and not from the current view, so repeated sweeps do not add up. With
    // saveFov 60, p 0.25 gives 60 + 3 * 0.5 = 61.5, p 0.5 gives 63 and either end gives 60.
    cam->fieldOfView = saveFov + fovAdd * (1 - 2 * std::fabs(0.5f - p));
}

void CameraManager::OnMessage(std::string_view name, const std::any& arg) {
    if (name != "OnFingerMove")
        return;
    if (const auto* e = std::any_cast<eng::FingerEvent>(&arg))
        OnFingerMove(*e);
}

} // namespace Devozaz
