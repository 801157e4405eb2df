/*
 * Plays one cast from wind-up to the way home, then reports its end to the battle manager. Init
 * takes the caster, targets and skill, sets up the hit values and rolls the follow-ups; Start
 * comes after it and runs DoFlow, which steps through the stages. Flights and knock-ups run as
 * routines beside it, counted in inAir_, which must be back at 0 before the death check. Moves and
 * projectiles need a battle site, while waits and hits go on without one. A mini-game pauses the
 * battle, and the cast with it, until its result is added.
 */
#include "src/battle/SkillFlow.h"

#include "src/app/AniManager.h"
#include "src/app/AudioManager.h"
#include "src/app/InstanceManager.h"
#include "src/app/NotBuilt.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/BattleRandom.h"
#include "src/battle/BattleTrace.h"
#include "src/battle/BuffControl.h"
#include "src/battle/FighterData.h"
#include "src/battle/RecordPool.h"
#include "src/battle/SkillData.h"
#include "src/battle/SkillValue.h"
#include "src/battle/ShowFrame.h"
#include "src/battle/SpareLists.h"
#include "src/battle_view/CameraManager.h"
#include "src/battle_view/PauseManager.h"
#include "src/battle_view/minigames/CutGame.h"
#include "src/battle_view/minigames/SmallGameBase.h"

#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <utility>

namespace Devozaz {
namespace {

// A range that is neither listed here nor One makes DoFlow skip the hit stage; the result stage
// still follows.
bool IsArea(SkillTargetRange r) {
    switch (r) {
    case SkillTargetRange::All:
    case SkillTargetRange::Line:
    case SkillTargetRange::Row:
    case SkillTargetRange::Cross:
    case SkillTargetRange::Around:
    case SkillTargetRange::RandomS:
    case SkillTargetRange::RandomD: return true;
    default: return false;
    }
}

// The delay before or after hit i.
float Delta(const SkillData::Function& f, int32_t i) {
    // A single time holds for all hits; otherwise hit i takes entry i, and a hit past the list
    // waits 0. With times 0.1 and 0.3, hits 0, 1 and 2 get 0.1, 0.3 and 0.
    if (!f.deltaTime || f.deltaTime->empty())
        return 0;
    const std::vector<float>& d = *f.deltaTime;
    if (d.size() == 1)
        return d[0];
    return static_cast<size_t>(i) < d.size() ? d[static_cast<size_t>(i)] : 0;
}

// Whether the caster walks to its targets and back: None and Back are placed at once. A cast
// that does not walk skips the walk's routine, which would end at once without a wait.
bool Walks(const SkillData& sd) {
    // DoFlow asks this for the way out and again for the way back, so both ends of the cast agree
    // on whether there is a walk to wait for.
    const SkillMoveType m = sd.releasePart.moveType;
    return m != SkillMoveType::None && m != SkillMoveType::Back;
}

// A fighter's size: what its model takes of the ground.
float Size(const FighterData& fd) { return fd.radius * fd.volume; }

// Where a fighter's frame faces; ahead of the side without a frame.
eng::Vec3 Ahead(const FighterData& fd) {
    if (eng::GameObject* frame = fd.frame.Get())
        return frame->transform().rotation() * eng::Vec3::Forward();
    return fd.we ? eng::Vec3::Forward() : eng::Vec3::Forward() * -1.0f;
}

// Does not clamp t: a value above 1 overshoots b, so MoveTo limits it first.
eng::Vec3 Lerp(eng::Vec3 a, eng::Vec3 b, float t) { return a + (b - a) * t; }

void Play(FighterData* fd, Act act) {
    if (fd && fd->ani && act != Act::none)
        if (AniManager* anis = AniManager::instance())
            anis->DoAct(fd->ani.Get(), act);
}

// The walk sets 1 when it starts and 0 when it ends; a start without its matching 0 would leave
// the run animation going.
void RunSpeed(FighterData* fd, float v) {
    if (fd && fd->ani)
        if (AniManager* anis = AniManager::instance())
            anis->DoAct(fd->ani.Get(), Act::speed, v);
}

// Leaves the power alone when the skill has no corrections or none for power. The amount is cut to
// a whole number.
void PowerCorrect(BattleManager& bm, FighterData* fd, const std::optional<AttrDic>& attrs) {
    if (attrs && attrs->Contains(AttributeType::powerCorrect))
        bm.PowerChange(fd, 3, static_cast<int32_t>(attrs->Get(AttributeType::powerCorrect)));
}

} // namespace

// Only an object of exactly this size takes a pooled block; a larger derived class goes to the
// global allocator. The assertion holds the class to the default alignment.
void* SkillFlow::operator new(std::size_t size) {
    static_assert(alignof(SkillFlow) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    return size == sizeof(SkillFlow) ? detail::TakeBlock<sizeof(SkillFlow)>() : ::operator new(size);
}

void SkillFlow::operator delete(void* p, std::size_t size) noexcept {
    // Must branch on the same size test as operator new, or a block would go back to the wrong
    // allocator.
    if (size == sizeof(SkillFlow))
        detail::GiveBlock<sizeof(SkillFlow)>(p);
    else
        ::operator delete(p);
}

SkillFlow::SkillFlow() = default;
// The target list's storage goes to the next cast's choice of targets.
SkillFlow::~SkillFlow() { SpareLists<Fighters>::Give(std::move(targetData)); }

void SkillFlow::Init(std::shared_ptr<BattleData> bd, Fighter m, Fighters tfds, std::shared_ptr<SkillData> sd,
                     skillFlowHandler ed, bool turn) {
    battleData = std::move(bd);
    myData = std::move(m);
    targetData = std::move(tfds);
    skillData = std::move(sd);
    PlayEnd = ed;
    iTurn = turn;
    if (BattleTrace::On()) {
        trace::Act act{BattleManager::instance() ? BattleManager::instance()->nowFlowType : FlowType::Normal,
                       myData->fid, skillData->id, {}};
        // A null target is recorded as 0, so the places in the list still match the target
        // indexes.
        for (const Fighter& t : targetData)
            act.targets.push_back(t ? t->fid : 0);
        BattleTrace::Record(act);
    }
    // Needs the four members set above. If making it throws, the optional stays empty, and that is
    // what Start tests.
    skillValue.emplace(battleData, myData, targetData, skillData);
    // A caster at 0 hp can still act: its death pose is lifted for the cast, and DoFlow sets it
    // again at the end if hp is still not above 0.
    if (myData->hp <= 0 && myData->ani)
        myData->ani->SetBool("die", false);
    // Offline, each follow-up has a roll of its own, so several may be queued by one cast. A
    // nextGailv of 2500 gives a chance of 0.25. Online, nothing is rolled here.
    if (!BattleManager::isOnline() && skillData->nextSkills) {
        for (const std::shared_ptr<SkillData>& next : *skillData->nextSkills)
            if (BattleRandom::Chance(RollWhat::followup, myData->fid, 0, next->id,
                                     static_cast<float>(next->nextGailv) / 10000.0f))
                myData->fourceNextSkill.push_back(next);
    }
}

void SkillFlow::Start() {
    // A cast whose Init failed (its draws ran out) has nothing decided to play.
    if (skillData && myData && skillValue)
        StartRoutine(DoFlow(), "DoFlow");
}

// For steps that must stand still in a pause. The mini-game's own steps use WaitSeconds instead,
// because they run while the battle is paused and would hold themselves up with this wait.
SkillFlow::CastWait SkillFlow::WaitTime(float s) { return CastWait(s, PauseManager::isPause); }

// The cast's steps run in this one routine rather than in routines of their own: a cast is the
// battle's most frequent work, and each routine it entered cost a frame to make and free.
// Hence its length.
eng::Routine SkillFlow::DoFlow() {
    ShowGrid(true);
    CameraWay();
    Special();
    // The wind-up: a caster that walks goes to its targets between the two release effects
    // (None is not moved; Back is placed behind its target at once).
    const SkillData::Release& release = skillData->releasePart;
    // Read once for the wind-up and the hits; the way back asks again, since the site may have
    // gone by then.
    const bool shown = OnScreen();
    InstanceEffect(release.effectNameF, myData.get());
    if (shown)
        Play(myData.get(), release.actF);
    // With moveDelay 0.2, moveTime 0.5 and endTime 0.1 the hit stage starts at 0.8 for a walker,
    // at 0.3 for Back and at 0.1 for None. The waits do not depend on the screen, so the timing is
    // the same without one.
    if (release.moveType != SkillMoveType::None) {
        co_await WaitTime(release.moveDelay);
        if (shown)
            MoveOut();
        if (Walks(*skillData)) {
            co_await WaitTime(release.moveTime);
            if (shown)
                Arrive();
        }
    }
    if (shown) {
        Play(myData.get(), release.actB);
        PlayAudio(skillData->audioPart.releaseAudio, skillData->audioPart.delayRelease);
    }
    InstanceEffect(release.effectNameB, myData.get());
    co_await WaitTime(release.endTime);
    // The hits, by the skill's range: One on the first target alone, an area on every target.
    const SkillTargetRange range = skillData->targetRange;
    const bool one = range == SkillTargetRange::One;
    if (shown)
        PlayAudio(skillData->audioPart.functionAudio, skillData->audioPart.delayFunction);
    // One without a target skips the stage and its waits. An area with an empty list enters it, so
    // its waits run although nobody is hit.
    if ((one && !targetData.empty()) || IsArea(range)) {
        const SkillData::Function& f = skillData->functionPart;
        const bool fly = !f.effectFly.empty();
        const int32_t n = one ? 1 : static_cast<int32_t>(targetData.size());
        if (n > 0)
            InstanceEffect(f.effectAll, targetData[0].get());
        // An area's single hit sends a projectile to every target at once, and each FlyCombo deals
        // its own hit on landing. The wait here merely keeps the cast in step with them.
        if (f.combo == 0 && fly && !one) {
            for (int32_t j = 0; j < n; ++j) {
                // Counted before the routine starts, because the routine itself takes the count
                // down when it ends.
                ++inAir_;
                StartRoutine(FlyCombo(0, j));
            }
            co_await WaitTime(f.flyTime);
        } else if (f.combo == 0) {
            if (fly) {
                // A single flight lands with the hit.
                Flight flight = shown ? FlyTo(0) : Flight{};
                co_await WaitTime(f.flyTime);
                Land(flight);
            }
            // This wait also follows a single flight: flyTime 0.4 and endTime 0.1 put the hit at
            // 0.5.
            co_await WaitTime(f.endTime);
            for (int32_t j = 0; j < n; ++j)
                Effect(targetData[static_cast<size_t>(j)], 0, j);
        } else {
            // A combo of 2 makes hits 0, 1 and 2. With one delay of 0.2 and no projectile they
            // land at 0.2, 0.4 and 0.6. With a flyTime of 0.5 they launch at 0, 0.2 and 0.4 and
            // land at 0.5, 0.7 and 0.9.
            for (int32_t i = 0; i <= f.combo; ++i) {
                if (!fly) {
                    co_await WaitTime(Delta(f, i));
                    for (int32_t j = 0; j < n; ++j)
                        Effect(targetData[static_cast<size_t>(j)], i, j);
                    continue;
                }
                // Hit i flies to the target, or on an area to target i: past the list, to nobody.
                if (one || i < n) {
                    ++inAir_;
                    StartRoutine(FlyCombo(i, one ? 0 : i));
                }
                co_await WaitTime(Delta(f, i));
            }
            // The flights of an area are not waited for here; the wait on inAir_ further down
            // covers them.
            if (fly && one)
                co_await WaitTime(f.flyTime);
        }
    }
    co_await WaitTime(skillData->effectPart.endTime);
    ShowBuff();
    // The death check counts the hits of flights and knock-ups still under way.
    if (inAir_ > 0) {
        // The condition reads the member through a pointer, so it sees the count fall as the other
        // routines finish.
        const int32_t* inAir = &inAir_;
        co_await eng::WaitWhile([inAir] { return *inAir > 0; });
    }
    if (CameraHolds())
        co_await CameraCheck();
    else
        CameraDone();
    // Holds the cast while a mini-game runs. EndGame adds the game's result before it lifts the
    // pause, so CheckDead below already counts it.
    while (PauseManager::isPause)
        co_await eng::NextFrame();
    BattleManager* bm = BattleManager::instance();
    if (!bm)
        co_return;
    bm->ActionStop();
    bm->CheckDead(myData, targetData);
    // The way back: a walk of 0.1 s, or at once from behind the target.
    if (Walks(*skillData)) {
        if (OnScreen())
            MoveBack();
        // The same 0.1 that MoveBack gives its walk; change both together, or Home cuts the walk
        // short or comes late.
        co_await WaitTime(0.1f);
    }
    if (release.moveType != SkillMoveType::None && OnScreen())
        Home();
    if (myData->hp <= 0 && myData->ani)
        myData->ani->SetBool("die", true);
    ShowGrid(false);
    // The object stays for another second, so it still exists while the end handler runs.
    SkillFlow* self = this;
    Invoke("Remove", [self] { eng::Object::Destroy(self); }, 1.0f);
    CallEnd(*bm);
}

// PlayEnd is a member function of the manager; a null one means that nobody is told of the end.
void SkillFlow::CallEnd(BattleManager& bm) {
    if (PlayEnd)
        (bm.*PlayEnd)();
}

// The caller has already raised inAir_. It is lowered last, after Effect may have added a
// knock-up: for the last flight the count goes 1, 2, 1, and HitFly brings it to 0.
eng::Routine SkillFlow::FlyCombo(int32_t combo, int32_t index) {
    Flight flight = OnScreen() ? FlyTo(index) : Flight{};
    co_await WaitTime(skillData->functionPart.flyTime);
    Land(flight);
    if (static_cast<size_t>(index) < targetData.size())
        Effect(targetData[static_cast<size_t>(index)], combo, index);
    --inAir_;
}

// ---- what the cast moves on screen

bool SkillFlow::OnScreen() { return BattleManager::battleSite.Get() != nullptr; }

// Moves by share of the time, not by distance: with a time of 0.5, a frame of 0.1 s adds 0.2 to t.
// Paused frames add nothing, a time of 0 arrives on the first unpaused frame, and the routine ends
// quietly if the node is gone.
eng::Routine SkillFlow::MoveTo(Node tf, eng::Vec3 start, eng::Vec3 end, float time) {
    for (float t = 0; t < 1;) {
        co_await ShowFrame();
        if (PauseManager::isPause)
            continue;
        t = time > 0 ? t + eng::Time::deltaTime() / time : 1;
        if (!tf)
            co_return;
        tf->transform().SetPosition(Lerp(start, end, std::min(t, 1.0f)));
    }
}

void SkillFlow::MoveOut() {
    const SkillData::Release& release = skillData->releasePart;
    eng::GameObject* frame = myData->frame.Get();
    // Without a first target, its position, facing and size count as zero.
    const FighterData* t0 = targetData.empty() ? nullptr : targetData[0].get();
    if (!frame)
        return;
    if (release.moveAct)
        RunSpeed(myData.get(), 1);
    const float mine = Size(*myData);
    const eng::Vec3 ahead = t0 ? Ahead(*t0) : eng::Vec3{};
    const eng::Vec3 at = t0 ? t0->position : eng::Vec3{};
    const float theirs = t0 ? Size(*t0) : 0;
    eng::GameObject* site = BattleManager::battleSite.Get();
    switch (release.moveType) {
    // Sizes keep the two models apart. For a target at z 10 facing towards -z, with sizes 1 for it
    // and 0.5 for the caster, Front gives 8.5, MoreFront 8 and Back 11.5.
    case SkillMoveType::Front: destination_ = at + ahead * (theirs + mine); break;
    // In line with the target across the field, but at the height and depth of the site.
    case SkillMoveType::MidFront: {
        const eng::Vec3 s = site ? site->transform().position() : eng::Vec3{};
        const eng::Vec3 x = t0 && t0->frame ? t0->frame->transform().position() : at;
        destination_ = {x.x, s.y, s.z};
        break;
    }
    case SkillMoveType::MoreFront: destination_ = at + ahead * (theirs + 2 * mine); break;
    case SkillMoveType::Mid: destination_ = site ? site->transform().position() : eng::Vec3{}; break;
    case SkillMoveType::Back:
        // Behind the target at once, facing it; the cast's wait alone follows.
        frame->transform().SetPosition(at - ahead * (theirs + mine));
        if (eng::GameObject* model = myData->mod.Get())
            model->transform().SetRotation(eng::Quat::LookRotation(at - model->transform().position()));
        return;
    default: destination_ = {}; break;
    }
    // Starts from the line-up position rather than from the frame. The handle is kept so that
    // Arrive can stop the walk.
    walk_ = StartRoutine(MoveTo(myData->frame, myData->position, destination_, release.moveTime), "MoveTo");
}

void SkillFlow::Arrive() {
    // The walk is stopped before the frame is placed, or a late step could pull it off the spot.
    // Placing it makes the arrival exact even when frames and the cast's wait do not end together.
    StopRoutine(walk_);
    if (eng::GameObject* frame = myData->frame.Get())
        frame->transform().SetPosition(destination_);
    if (eng::GameObject* model = myData->mod.Get())
        model->transform().SetLocalRotation(eng::Quat::Identity());
    if (skillData->releasePart.moveAct)
        RunSpeed(myData.get(), 0);
}

void SkillFlow::MoveBack() {
    eng::GameObject* frame = myData->frame.Get();
    if (!frame)
        return;
    RunSpeed(myData.get(), 1);
    if (eng::GameObject* model = myData->mod.Get()) {
        // The direction is taken from the model to its line-up position; a zero vector has no
        // direction to look in, hence the length test.
        const eng::Vec3 to = myData->position - model->transform().position();
        if (to.Length() > 0)
            model->transform().SetRotation(eng::Quat::LookRotation(to));
    }
    walk_ = StartRoutine(MoveTo(myData->frame, frame->transform().position(), myData->position, 0.1f), "MoveTo");
}

// Ends the walk back exactly on the line-up position, and is the whole return of a Back cast,
// which has no walk.
void SkillFlow::Home() {
    StopRoutine(walk_);
    if (eng::GameObject* frame = myData->frame.Get())
        frame->transform().SetPosition(myData->position);
    if (eng::GameObject* model = myData->mod.Get())
        model->transform().SetLocalRotation(eng::Quat::Identity());
    RunSpeed(myData.get(), 0);
}

SkillFlow::Flight SkillFlow::FlyTo(int32_t index) {
    // A negative index turns into a huge size_t and fails the same test. The empty Flight returned
    // is one that Land accepts and does nothing with.
    if (static_cast<size_t>(index) >= targetData.size() || !targetData[static_cast<size_t>(index)])
        return {};
    const FighterData& t = *targetData[static_cast<size_t>(index)];
    // Flights go from front to front, half a size ahead of each fighter. With sizes of 1, a caster
    // at z 0 and a target at z 10 facing each other, the path runs from 0.5 to 9.5.
    const eng::Vec3 start = myData->position + Ahead(*myData) * (Size(*myData) * 0.5f);
    const eng::Vec3 end = t.position + Ahead(t) * (Size(t) * 0.5f);
    return FlyMoveTo(skillData->functionPart.effectFly, start, end, skillData->functionPart.flyTime);
}

SkillFlow::Flight SkillFlow::FlyMoveTo(const std::string& n, eng::Vec3 start, eng::Vec3 end, float time) {
    InstanceManager* pool = InstanceManager::instance();
    Flight f{pool ? pool->Create(n, start, {}) : Node(), {}, end};
    // No pool or no instance: the hit still comes in its time, just without a projectile.
    if (!f.fly)
        return f;
    if ((end - start).Length() > 0)
        f.fly->transform().SetRotation(eng::Quat::LookRotation(end - start));
    f.glide = StartRoutine(MoveTo(f.fly, start, end, time), "FlyMoveTo");
    return f;
}

void SkillFlow::Land(Flight& f) {
    // The glide must stop before the node goes back to the pool, or it would go on moving an
    // instance that may already serve another effect.
    if (f.glide)
        StopRoutine(f.glide);
    if (!f.fly)
        return;
    f.fly->transform().SetPosition(f.end);
    if (InstanceManager* pool = InstanceManager::instance())
        pool->DeCreate(f.fly, 0);
    // Emptied so that landing the same flight twice cannot return the node twice.
    f.fly = {};
}

void SkillFlow::PlayAudio(const std::string& n, float delay) {
    if (n.empty() || !OnScreen())
        return;
    if (delay > 0) {
        // Sound takes the name by value, since the routine runs on after this call and its
        // reference are gone.
        StartRoutine(Sound(n, delay));
        return;
    }
    if (AudioManager* audio = AudioManager::instance())
        audio->PlayAudio(n);
}

// The timer wait of a sound runs on through a pause.
eng::Routine SkillFlow::Sound(std::string n, float delay) {
    co_await eng::WaitSeconds(delay);
    if (AudioManager* audio = AudioManager::instance())
        audio->PlayAudio(n);
}

void SkillFlow::ShowGrid(bool b) {
    BattleManager* bm = BattleManager::instance();
    if (!bm || !bm->effect_Site)
        return;
    for (const Fighter& t : targetData)
        if (t)
            bm->ShowGrid(t.get(), b);
}

void SkillFlow::Effect(const Fighter& fd, int32_t combo, int32_t index) {
    // AddHurt comes first and decides: if it returns false, this hit shows no effect, sound,
    // reaction or colour and starts no knock-up.
    if (!fd || !skillValue->AddHurt(myData.get(), fd.get(), combo, index))
        return;
    if (const std::vector<std::string>& hits = skillData->effectPart.effectName; !hits.empty()) {
        // Chosen by hit number, not by target. With two names and a combo of 2, hits 0 and 1 show
        // theirs and hit 2 shows none.
        const size_t i = hits.size() == 1 ? 0 : static_cast<size_t>(combo);
        if (i < hits.size())
            InstanceEffect(hits[i], fd.get());
    }
    PlayAudio(skillData->audioPart.effectAudio, skillData->audioPart.delayEffect);
    BattleManager* bm = BattleManager::instance();
    const SkillType type = skillData->skillType;
    const bool strikes = type == SkillType::Physics || type == SkillType::Magic || type == SkillType::Holy;
    // The hurt reaction, which the animator's stun (a buff's) holds back.
    if (strikes && fd->ani && OnScreen())
        if (AniManager* anis = AniManager::instance())
            anis->BreakAct(fd->ani.Get(), Act::hurt);
    // Hit 0 alone changes the colour, so a combo does not start it anew. Red marks a strike; green
    // marks a Cute skill whose first value for this target is not 0.
    if (bm && combo == 0) {
        if (strikes)
            bm->ColorChange(fd.get(), eng::Color{1, 0, 0, 1}, 1);
        else if (type == SkillType::Cute && static_cast<size_t>(index) < skillValue->isHurtValue.size() &&
                 !skillValue->isHurtValue[static_cast<size_t>(index)].empty() &&
                 skillValue->isHurtValue[static_cast<size_t>(index)][0] != 0)
            bm->ColorChange(fd.get(), eng::Color{0, 1, 0, 1}, 1);
    }
    const bool knock = skillData->speciel == SkillSpecielType::HitFly ||
                       skillData->speciel == SkillSpecielType::CutWaterMelon;
    // The knock-up waits for the hit with the last number, so earlier hits of a combo leave the
    // target standing. Immunity to Fat prevents it.
    if (combo == skillData->functionPart.combo && knock &&
        std::find(fd->buffImmunity.begin(), fd->buffImmunity.end(), BuffType::Fat) == fd->buffImmunity.end()) {
        ++inAir_;
        StartRoutine(HitFly(fd));
    }
}

void SkillFlow::ShowBuff() {
    BattleManager* bm = BattleManager::instance();
    BuffControl* buffs = BattleManager::buffControl.get();
    if (!bm || !buffs)
        return;
    // The buffs of the caster and all targets are shown before the caster's are triggered, and the
    // caster's own power correction comes last.
    buffs->BuffShow(myData.get());
    for (const Fighter& t : targetData) {
        if (!t)
            continue;
        buffs->BuffShow(t.get());
        PowerCorrect(*bm, t.get(), skillData->correctTargetAttr);
    }
    buffs->TriggerBuff(myData.get());
    if (skillValue->DoTriggle(SkillTriggerType::Poison))
        AddGame(SkillTriggerType::Poison, skillValue->comboTime);
    PowerCorrect(*bm, myData.get(), skillData->correctAttr);
}

// The fighter is taken by value, so the routine keeps its own hold on it across the waits.
eng::Routine SkillFlow::HitFly(Fighter fd) {
    // The knock-up: up 2.5 and down again to the line-up height, the shadow hidden meanwhile.
    eng::GameObject* frame = OnScreen() ? fd->frame.Get() : nullptr;
    if (frame) {
        if (fd->shadow)
            fd->shadow->SetActive(false);
        eng::Tween::Stop(frame);
        eng::Tween::MoveTo(frame, frame->transform().position() + eng::Vec3{0, 2.5f, 0}, 0.4f)
            .Ease(eng::EaseType::OutCirc);
    }
    co_await WaitTime(0.4f);
    // Asked at the top of the rise: a game started here pauses the battle, so the wait below keeps
    // the target in the air until the game is over.
    if (skillValue->DoTriggle(SkillTriggerType::HitFly))
        AddGame(SkillTriggerType::HitFly, skillValue->comboTime);
    if (skillValue->DoTriggle(SkillTriggerType::CutWaterMelon))
        AddGame(SkillTriggerType::CutWaterMelon, skillValue->comboTime);
    co_await WaitTime(0.2f);
    // The frame is fetched anew, as it may have gone during the waits; the old pointer only tells
    // whether the rise was shown.
    if (eng::GameObject* f = frame ? fd->frame.Get() : nullptr) {
        const eng::Vec3 p = f->transform().position();
        eng::Tween::Stop(f);
        // Height alone is restored; x and z stay where the frame is now.
        eng::Tween::MoveTo(f, {p.x, fd->position.y, p.z}, 0.3f).Ease(eng::EaseType::InCirc);
    }
    // Slightly shorter than the fall of 0.3, so the shadow returns just before the landing. The
    // whole knock-up takes 0.89 s without a game.
    co_await WaitTime(0.29f);
    if (frame && fd->shadow)
        fd->shadow->SetActive(true);
    --inAir_;
}

void SkillFlow::AddGame(SkillTriggerType triggerType, float dt) { StartRoutine(PlayGame(triggerType, dt), "Game"); }

// The battle stands still around the game (the cast's waits with it); the game's targets move.
eng::Routine SkillFlow::PlayGame(SkillTriggerType triggerType, float dt) {
    BattleManager* bm = BattleManager::instance();
    PauseManager::Pause();
    Specail_Black(true);
    if (bm)
        bm->DoEvent(BattleManager::EVENT_HPUIHIDE, {true});
    co_await eng::WaitSeconds(dt);
    // The game gets the targets picked in cTarget, or all of the cast's when none were.
    // NoPauseFighter needs the list before it is moved into the game.
    Fighters targets = skillValue->cTarget.empty() ? targetData : skillValue->cTarget;
    PauseManager::NoPauseFighter(targets);
    // Kept for EndGame, because the end handler receives the game's result but not its kind.
    gameKind_ = triggerType;
    if (triggerType == SkillTriggerType::Poison)
        gameObject()->AddComponent<PoisonGame>()->Init(std::move(targets), eng::Handler(this, &SkillFlow::GameEnd));
    else
        gameObject()->AddComponent<CutGame>()->Init(std::move(targets), eng::Handler(this, &SkillFlow::GameEnd));
}

void SkillFlow::GameEnd(const eng::Objs& objs) {
    // The result is the second entry; with fewer entries an empty value is passed on.
    StartRoutine(EndGame(objs.size() > 1 ? objs[1] : std::any()), "GameEnd");
}

eng::Routine SkillFlow::EndGame(std::any value) {
    co_await eng::WaitSeconds(0.2f);
    // Must come before the pause is lifted, since DoFlow goes on to the death check as soon as it
    // is.
    skillValue->AddComboHurt(gameKind_, value);
    co_await eng::WaitSeconds(0.1f);
    BattleManager* bm = BattleManager::instance();
    const float speed = eng::Time::timeScale();
    if (bm)
        bm->SetBattleSpeed(speed * 0.2f);
    // A short slow motion. At a speed of 2 the battle runs at 0.4 and the wait is 0.08, which in
    // scaled time is 0.2 s of real time; the speed cancels out, so it lasts as long at any
    // setting.
    co_await eng::WaitSeconds(0.2f * speed * 0.2f);
    if (bm)
        bm->SetBattleSpeed(speed);
    PauseManager::Play();
    if (CameraManager* cm = CameraManager::instance())
        cm->ResetCamera();
    Specail_Black(false);
    if (bm)
        bm->DoEvent(BattleManager::EVENT_HPUIHIDE, {false});
}

} // namespace Devozaz
