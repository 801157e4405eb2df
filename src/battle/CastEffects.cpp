// What a cast shows besides its hits: effects placed on the fighters, a big skill's camera path
// with the bystanders hidden, and the screen specials timed from the start of the cast. Only the
// look and the battle speed change here; the presentation draws from its own random source, so
// the battle's rolls stay where the rules put them.
#include "src/battle/SkillFlow.h"

#include "src/app/InstanceManager.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/FighterData.h"
#include "src/battle/ShowRandom.h"
#include "src/battle/ShowFrame.h"
#include "src/battle/SkillData.h"
#include "src/battle_view/CameraManager.h"
#include "src/battle_view/PauseManager.h"
#include "src/config/XmlManager.h"
#include "src/data/TableRead.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <string_view>

namespace Devozaz {
namespace {

using Node = eng::Ref<eng::GameObject>;

// A camera path is named after its preset.
std::string_view CameraTypeName(CameraType t) {
    switch (t) {
    case CameraType::MBR_W_S: return "MBR_W_S";
    case CameraType::BMR_W_SB: return "BMR_W_SB";
    case CameraType::RBF_W_SB: return "RBF_W_SB";
    case CameraType::LBF_W_L: return "LBF_W_L";
    case CameraType::BMD_W_SB: return "BMD_W_SB";
    case CameraType::BMU_W_SB: return "BMU_W_SB";
    case CameraType::FB_W_S: return "FB_W_S";
    case CameraType::FL_W_S: return "FL_W_S";
    }
    // A value without a preset gives an empty name.
    return {};
}

bool Has(const std::string& n, std::string_view part) { return n.find(part) != std::string::npos; }

// The fighter's side root, "Hero" or "Enemy" of the battle site.
eng::GameObject* SideRoot(const FighterData& fd) {
    // Null without a battle site, so callers must test the result.
    eng::GameObject* site = BattleManager::battleSite.Get();
    return site ? site->FindChild(fd.we ? "Hero" : "Enemy") : nullptr;
}

// The argument travels in a std::any, which keeps its exact type: true goes as a bool and 0.7f as
// a float, and an int in place of either would not be the same to a receiver. Without a main
// camera the message is dropped.
void SendToCamera(std::string_view message, const std::any& arg) {
    if (eng::Camera* cam = CameraManager::MainCamera())
        cam->gameObject()->SendMessage(message, arg);
}

bool InList(const SkillFlow::Fighters& list, const FighterData* fd) {
    return std::any_of(list.begin(), list.end(), [fd](const auto& f) { return f.get() == fd; });
}

// The frames of a special: t runs from 0 by step(frame time) on every unpaused frame; each
// frame applies what t says; the special ends on the first frame that begins with t not below 1.
template <class Step, class Apply>
eng::Routine Frames(Step step, Apply apply) {
    // The step is added before apply, so the last call can get a t above 1. With a length of 0.5
    // and frames of 0.2, apply sees 0.4, 0.8 and 1.2. Callers that need an exact end must limit t
    // or set the final state afterwards. A paused frame leaves t as it is but still waits for the
    // next one.
    for (float t = 0; t < 1;) {
        if (!PauseManager::isPause) {
            t += step(eng::Time::deltaTime());
            apply(t);
        }
        co_await ShowFrame();
    }
}

eng::Quat LookFrom(const eng::Transform& from, eng::Vec3 at) {
    return eng::Quat::LookRotation(at - from.position());
}

} // namespace

// A marker in the effect's name chooses the place. "_B" and "_SB" hang it on the model of the
// fighter or the caster, so that it moves along; "_P", "_L", "_A" and "_S" only take a position
// and rotation from the frame, the side or the caster's model.
void SkillFlow::InstanceEffect(const std::string& n, FighterData* fd) {
    if (n.empty() || !fd)
        return;
    // At top speed effects are left out, but only in a battle that allows that speed; without
    // battle data they are still made.
    if (BattleManager::battleMaxSpeed && battleData && battleData->iCanMaxSpeed)
        return;
    InstanceManager* pool = InstanceManager::instance();
    if (!pool)
        return;
    eng::GameObject* model = fd->mod.Get();
    eng::GameObject* frame = fd->frame.Get();
    eng::GameObject* casterModel = myData ? myData->mod.Get() : nullptr;
    if (!model && !frame && !casterModel && !BattleManager::battleSite.Get())
        return; // no scene: whatever the name says, there is nothing to place it on
    // A name without a marker falls back to the fighter's frame.
    eng::GameObject* at = frame;
    eng::GameObject* attach = nullptr;
    std::optional<eng::Vec3> position;
    if (Has(n, "_B")) {
        at = attach = model;
    } else if (Has(n, "_P")) {
        at = frame;
    } else if (Has(n, "_L")) {
        eng::GameObject* side = SideRoot(*fd);
        // Mixes two places: the x of the side's root with the height and depth of the fighter.
        // Without a side root the effect stays at the frame.
        if (side && frame) {
            const eng::Vec3 f = frame->transform().position();
            position = eng::Vec3{side->transform().position().x, f.y, f.z};
        }
    } else if (Has(n, "_A")) {
        at = SideRoot(*fd);
    } else if (Has(n, "_SB")) {
        // Tested before "_S", which is also found in every name containing "_SB" and would leave
        // the effect unattached.
        at = attach = casterModel;
    } else if (Has(n, "_S")) {
        at = casterModel;
    }
    if (!at)
        return; // nothing to place it on (a fighter without a model or a scene)
    const eng::Vec3 pos = position.value_or(at->transform().position());
    const eng::Vec3 rot = at->transform().eulerAngles();
    Node made = pool->CreateLimit(n, pos, rot, 4);
    if (made && attach)
        made->SetParent(attach->Self(), true);
}

void SkillFlow::CameraWay() {
    if (!battleData || !skillData || battleData->battleType == BattleType::Boss)
        return;
    // A flow running on other battle data than the shared one may play a camera path for any
    // skill, not just a big one.
    const bool preview = battleData != BattleManager::battleData;
    if (skillData->isBig || preview) {
        const SkillData::CameraWay& c = skillData->cameraPart;
        CameraManager* cm = CameraManager::instance();
        auto cell = XmlManager::GetValue(XmlType::constantTemplate, 17, "value", false);
        // The chance in ten-thousandths: 3000 lets a path play in about three casts of ten. A
        // missing or unreadable cell gives 0, and then no path plays.
        const int32_t v = cell ? TableRead::TryInt(*cell).value_or(0) : 0;
        if (c.index && !c.index->empty() && ShowRandom::Range(0.0f, 1.0f) < static_cast<float>(v) / 10000.0f) {
            // Entries that share an index belong together. For the indices 1, 1, 2 the draw is
            // between 1 and 2 with equal chance, and drawing 1 begins both of its entries.
            std::vector<int32_t> groups;
            for (int32_t i : *c.index)
                if (std::find(groups.begin(), groups.end(), i) == groups.end())
                    groups.push_back(i);
            const int32_t pick = groups[static_cast<size_t>(ShowRandom::Range(0, static_cast<int32_t>(groups.size())))];
            const size_t n = c.index->size();
            // A list shorter than the index list counts as absent: two times for three entries
            // give 0 for all three.
            auto at = [n](const std::optional<std::vector<float>>& list, size_t i) {
                return list && i < list->size() && list->size() >= n ? (*list)[i] : 0.0f;
            };
            for (size_t i = 0; i < n; ++i) {
                if ((*c.index)[i] != pick || !c.cameraType || i >= c.cameraType->size())
                    continue;
                const std::string name(CameraTypeName((*c.cameraType)[i]));
                if (cm)
                    cm->BeginBattleCamera(name, at(c.startTime, i), at(c.frontStay, i), at(c.BackStay, i), myData,
                                          targetData, battleData);
            }
        }
    }
    // Hides the bystanders of a big skill whether or not a path was drawn. The first argument is
    // not read; the skill's own cameraBack decides.
    if (skillData->isBig)
        Specail_Cull(CameraBack::none, false);
}

// Hiding and showing come in pairs within a cast: hiding fills culllist, and showing brings back
// exactly those fighters and empties it. Only frames are switched, so a hidden fighter still takes
// part in the battle data.
void SkillFlow::Specail_Cull(CameraBack, bool show) {
    if (!skillData || skillData->effectPart.cameraBack == CameraBack::none || !battleData)
        return;
    BattleManager* bm = BattleManager::instance();
    if (!show) {
        for (const Fighters* side : {&battleData->hero, &battleData->enemy})
            for (const Fighter& fd : *side)
                if (fd && fd != myData && !InList(targetData, fd.get()))
                    culllist.push_back(fd);
        if (bm)
            bm->DoEvent(BattleManager::EVENT_HPUIHIDE, {true});
        isCull = true;
        for (const Fighter& fd : culllist)
            if (fd->frame)
                fd->frame->SetActive(false);
        return;
    }
    // CameraDone asks for the showing after every cast, so without an earlier hiding this returns
    // before sending the event or touching a frame.
    if (!isCull)
        return;
    for (const Fighter& fd : culllist)
        if (fd->frame)
            fd->frame->SetActive(true);
    if (bm)
        bm->DoEvent(BattleManager::EVENT_HPUIHIDE, {false});
    culllist.clear();
    isCull = false;
}

// Needs skillData to be set; only the camera manager is tested.
bool SkillFlow::CameraHolds() const {
    CameraManager* cm = CameraManager::instance();
    return cm && skillData->effectPart.waitCamera && cm->isPlaying;
}

// Waits for the path only when the skill asks for it, then hands over to CameraDone.
eng::Routine SkillFlow::CameraCheck() {
    if (CameraManager* cm = CameraManager::instance()) {
        if (skillData->effectPart.waitCamera) {
            // A Ref instead of the bare pointer, so the wait also ends if the camera manager is
            // destroyed meanwhile.
            eng::Ref<CameraManager> camera(cm);
            auto playing = [camera] { return camera && camera->isPlaying; };
            // With no path playing there is nothing to wait for, and the routine goes straight on
            // without losing a frame.
            if (playing())
                co_await eng::WaitWhile(playing);
        }
    }
    CameraDone();
}

// A path that the skill does not wait for is cut short here. After that the bystanders return and
// the targets' colour goes back to white.
void SkillFlow::CameraDone() {
    if (CameraManager* cm = CameraManager::instance(); cm && !skillData->effectPart.waitCamera && cm->isPlaying)
        cm->QuickFinish();
    Specail_Cull(CameraBack::none, true);
    if (BattleManager* bm = BattleManager::instance())
        for (const Fighter& t : targetData)
            if (t)
                bm->ColorChange(t.get(), eng::Color::White(), 0);
}

void SkillFlow::Special() {
    const SkillData::Special& sp = skillData->specialPart;
    if (!sp.type)
        return;
    // Each special gets a routine of its own, so their times all count from the same moment and
    // they may overlap.
    for (size_t i = 0; i < sp.type->size(); ++i) {
        const float s = sp.startTime && i < sp.startTime->size() ? (*sp.startTime)[i] : 0;
        // Used as a length after the start, not as a point in time: a start of 0.5 and an end of 2
        // run from 0.5 to 2.5. A missing entry gives 0, and each of the specials then returns at
        // once.
        const float e = sp.endTime && i < sp.endTime->size() ? (*sp.endTime)[i] : 0;
        switch ((*sp.type)[i]) {
        case SkillShowType::shake: StartRoutine(Specail_Shake(s, e)); break;
        case SkillShowType::bind: StartRoutine(Specail_Bind(s, e)); break;
        case SkillShowType::slow: StartRoutine(Specail_Slow(s, e)); break;
        case SkillShowType::blur: StartRoutine(Specail_Blur(s, e)); break;
        case SkillShowType::light: StartRoutine(Specail_Light(s, e)); break;
        case SkillShowType::Zoom: StartRoutine(Specail_Zoom(s, e)); break;
        default: break;
        }
    }
}

eng::Routine SkillFlow::Specail_Shake(float s, float e) {
    // e is also the divisor of the frame step below, so 0 must not get past here.
    if (e == 0)
        co_return;
    co_await WaitTime(s);
    eng::Camera* cam = CameraManager::MainCamera();
    if (!cam)
        co_return;
    // Held as a Ref because the camera can go away between two frames; each use tests it again.
    eng::Ref<eng::GameObject> camera = cam->gameObject()->Self();
    co_await Frames([e](float dt) { return dt / e; },
                    [camera](float t) {
                        // The swing fades out as t grows: up to 0.2 at the start, and up to 0.05
                        // at t 0.75.
                        const float r1 = ShowRandom::Range(-0.2f, 0.2f), r2 = ShowRandom::Range(-0.2f, 0.2f);
                        if (camera)
                            camera->transform().SetLocalPosition(eng::Vec3{r1, r2, 0} * (1 - t));
                    });
    // The last frame leaves a small offset, as t seldom ends on exactly 1. The camera's resting
    // place is taken to be its parent's origin.
    if (camera)
        camera->transform().SetLocalPosition({});
}

eng::Routine SkillFlow::Specail_Bind(float s, float e) {
    if (e == 0)
        co_return;
    co_await WaitTime(s);
    // Tested after the wait, when the state that counts is the one at the special's start.
    if (targetData.empty() || !targetData[0] || !myData)
        co_return;
    // An own handle, so the same fighter is let go again even if targetData changes during the
    // wait.
    Fighter t = targetData[0];
    eng::GameObject* casterModel = myData->mod.Get();
    eng::GameObject* bind = casterModel ? casterModel->FindChild("bind") : nullptr;
    if (!t->mod || !bind) {
        eng::Log::Error("the caster's model has no \"bind\" for " + std::to_string(skillData->id));
        co_return;
    }
    t->mod->SetParent(bind->Self(), false);
    // Holds the target off the bind point by its size: a radius of 0.5 and a volume of 2 put it
    // one unit ahead.
    t->mod->transform().SetLocalPosition(eng::Vec3::Forward() * (t->radius * t->volume));
    co_await WaitTime(e);
    // The model or the frame may be gone after the wait. Otherwise the model returns to its frame,
    // at the fighter's recorded position and without a turn of its own.
    if (t->mod && t->frame) {
        t->mod->SetParent(t->frame, true);
        t->mod->transform().SetPosition(t->position);
        t->mod->transform().SetLocalRotation(eng::Quat::Identity());
    }
}

eng::Routine SkillFlow::Specail_Slow(float s, float e) {
    if (e == 0)
        co_return;
    co_await WaitTime(s);
    if (BattleManager* bm = BattleManager::instance())
        bm->SetBattleSpeed(BattleManager::battleSpeed * 0.33f);
    co_await WaitTime(e);
    // Reads battleSpeed anew after the wait instead of keeping the value from the start, so a
    // change made meanwhile counts.
    if (BattleManager* bm = BattleManager::instance())
        bm->SetBattleSpeed(BattleManager::battleSpeed);
}

// The main camera is looked up for each of the two messages, so the second goes to whichever one
// is current by then.
eng::Routine SkillFlow::Specail_Blur(float s, float e) {
    if (e == 0)
        co_return;
    co_await WaitTime(s);
    SendToCamera("SetBlur", true);
    co_await WaitTime(e);
    SendToCamera("SetBlur", false);
}

eng::Routine SkillFlow::Specail_Light(float s, float e) {
    if (e == 0)
        co_return;
    co_await WaitTime(s);
    SendToCamera("SetIntensity", 0.7f);
    co_await WaitTime(e);
    SendToCamera("SetIntensity", 0.0f);
}

// Turns the camera to the caster while narrowing the view, holds it there for e, and then undoes
// both.
eng::Routine SkillFlow::Specail_Zoom(float s, float e) {
    if (e == 0)
        co_return;
    co_await WaitTime(s);
    eng::Camera* c = CameraManager::MainCamera();
    if (!c || !myData)
        co_return;
    eng::Ref<eng::Camera> cam(c);
    const float start = c->fieldOfView;
    // Taken once, one unit above the caster's place, so the camera does not follow a caster that
    // moves later.
    const eng::Vec3 target = (myData->frame ? myData->frame->transform().position() : myData->position) +
                             eng::Vec3{0, 1, 0};
    // Three times the frame time makes each of the two turns last a third of a second; the whole
    // special takes about e plus two thirds.
    auto fast = [](float dt) { return dt * 3; };
    co_await Frames(fast, [cam, start, target](float t) {
        if (!cam)
            return;
        eng::Transform& tf = cam->gameObject()->transform();
        tf.SetRotation(eng::Quat::Slerp(tf.rotation(), LookFrom(tf, target), t));
        // Halves the view: from 60 it passes 45 at t 0.5 and stops at 30. The limit on t keeps the
        // last frame from going past the half.
        cam->fieldOfView = start + (start * 0.5f - start) * std::min(t, 1.0f);
    });
    // Aims again on every frame, because the camera's position can change during the hold, for
    // instance through a shake.
    co_await Frames([e](float dt) { return dt / e; }, [cam, target](float) {
        if (cam)
            cam->gameObject()->transform().SetRotation(LookFrom(cam->gameObject()->transform(), target));
    });
    co_await Frames(fast, [cam, start](float t) {
        if (!cam)
            return;
        eng::Transform& tf = cam->gameObject()->transform();
        eng::Transform* parent = tf.parent();
        // A point straight ahead of the parent, which brings the camera back towards its resting
        // direction; without a parent the world's forward serves.
        const eng::Vec3 ahead = parent ? parent->position() + parent->rotation() * eng::Vec3::Forward()
                                       : tf.position() + eng::Vec3::Forward();
        tf.SetRotation(eng::Quat::Slerp(tf.rotation(), LookFrom(tf, ahead), t));
        cam->fieldOfView = start * 0.5f + (start - start * 0.5f) * std::min(t, 1.0f);
    });
    // The turn back only comes close to the resting direction, so it is set exactly at the end.
    if (cam)
        cam->gameObject()->transform().SetLocalRotation(eng::Quat::Identity());
}

// Has no timing of its own: the overlay stays as set until the next call.
void SkillFlow::Specail_Black(bool b) { SendToCamera("SetOverlay", b); }

} // namespace Devozaz
