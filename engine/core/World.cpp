#include "engine/core/World.h"

#include <algorithm>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneState.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/TimerList.h"

namespace eng {

namespace {

// The steps each class of component turned out not to have (its step is the default one): a
// later component of the class is not put in those step lists only to leave them after its
// first, empty step. Whether a class overrides a step is the same for every world.
std::unordered_map<std::type_index, uint8_t>& ClassNoSteps() {
    static auto* known = new std::unordered_map<std::type_index, uint8_t>();
    return *known;
}

[[gnu::cold, gnu::noinline]] void LogHookFailure(const Component* c, const char* hook, const char* what) {
    if (what)
        Log::Error(std::string(hook) + " of '" + c->name() + "' failed: " + what);
    else
        Log::Error(std::string(hook) + " of '" + c->name() + "' failed");
}

// Inlined into the walks that call a hook of each component: only the failure is out of line.
template <class F>
[[gnu::always_inline]] inline void Guarded(Component* c, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        LogHookFailure(c, hook, e.what());
    } catch (...) {
        LogHookFailure(c, hook, nullptr);
    }
}

} // namespace

World& World::CreateCurrent() {
    current_ = new World();
    return *current_;
}

void World::Reset() {
    World* old = current_;
    if (old) {
        // Hooks that run during the shutdown still see the old world as current.
        old->Shutdown();
    }
    // What the old world's members still free asks for the fresh world, never for one that is
    // half destroyed.
    current_ = new World();
    delete old;
}

World::World()
    : routines_(std::make_unique<detail::RoutineScheduler>()), timers_(std::make_unique<detail::TimerList>()),
      scenes_(std::make_unique<detail::SceneState>()) {}

World::~World() { Shutdown(); }

void World::Shutdown() {
    if (shuttingDown_)
        return;
    shuttingDown_ = true;
    routines_->StopEverything();
    timers_->Clear();
    scenes_->pending.clear();
    destroyQueue_.clear();
    startQueue_.clear();
    // Hooks may create objects while others go; they are destroyed too, with a bound.
    for (int guard = 0; !roots_.empty() && guard < 1000000; ++guard)
        DestroyObjectTree(roots_.front().get());
    routines_->StopEverything();
    timers_->Clear();
    scenes_->Clear();
    FreeBuried();
    roots_.clear();
    components_.clear();
    componentHoles_ = 0;
    updates_.entries.clear();
    lateUpdates_.entries.clear();
}

// Inline into both ticks: it runs every frame, and most frames have little else to do.
[[gnu::always_inline]] inline void World::RunFrame() {
    // Most frames of a battle have one routine to resume and nothing else to do: a phase with
    // nothing queued is not entered.
    if (!scenes_->pending.empty())
        scenes_->Step(*this);
    if (!startQueue_.empty())
        RunStarts();
    if (!updates_.entries.empty())
        RunUpdates<false>();
    routines_->ResumeFrame(clock_);
    timers_->Fire(clock_);
    if (!lateUpdates_.entries.empty())
        RunUpdates<true>();
    routines_->ResumeEndOfFrame(clock_);
    if (!destroyQueue_.empty())
        RunDestroys();
    // The list is closed up only once holes make up half of it: a battle leaves one hole per cast,
    // and a walk that skips holes costs less than closing the list up after each.
    if (componentHoles_ > kCompactHoles && componentHoles_ * 2 > components_.size())
        Compact();
    if (!componentSweep_.empty() || !buriedObjects_.empty())
        FreeBuried();
    inFrame_ = false;
}

void World::Tick(double realDeltaSeconds) {
    inFrame_ = true;
    clock_.Advance(realDeltaSeconds);
    Log::SetTime(clock_.realtime);
    RunFrame();
}

bool World::TickToNextDue() {
    clock_.jumps = true;
    const detail::RoutineScheduler::FrameAsk r = routines_->Ask(clock_);
    const detail::TimerList::FrameAsk t = timers_->Ask(clock_);
    bool now = !startQueue_.empty() || !destroyQueue_.empty() || r.now || t.now;
    // A time wait or timer that began in this frame gets its frame at its end. A frame that takes
    // no time runs for it only when that frame would do something else besides: a condition that
    // holds now resumes at this instant, as it would have in the frame the wait's start brings.
    if (!now && (r.fresh || t.fresh))
        now = !scenes_->pending.empty() || (r.settled && routines_->WouldResumeNow(clock_));
    double at = clock_.time;
    if (!now) {
        if (r.nextDue < 0 && t.nextDue < 0)
            return false;
        at = r.nextDue < 0 ? t.nextDue : t.nextDue < 0 ? r.nextDue : std::min(r.nextDue, t.nextDue);
    }
    inFrame_ = true;
    clock_.AdvanceTo(at);
    Log::SetTime(clock_.realtime);
    RunFrame();
    return true;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_)
        if (r->IsAlive())
            out.push_back(r.get());
    return out;
}

void World::BroadcastApplicationPause(bool paused) {
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->enabledState_)
            Guarded(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void World::BroadcastApplicationQuit() {
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->enabledState_)
            Guarded(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
}

void World::AddRoot(std::unique_ptr<GameObject> object, int32_t sceneId) {
    object->sceneId_ = sceneId;
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
}

std::unique_ptr<GameObject> World::TakeRoot(GameObject* object) {
    // Searched from the back: unloading walks the roots backwards.
    for (size_t i = roots_.size(); i-- > 0;) {
        if (roots_[i].get() == object) {
            std::unique_ptr<GameObject> out = std::move(roots_[i]);
            roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(i));
            return out;
        }
    }
    return nullptr;
}

void World::RegisterComponent(Component* c) {
    c->worldIndex_ = static_cast<int32_t>(components_.size());
    c->order_ = nextOrder_++;
    components_.push_back(c);
    // The class added last is mostly the one added next (a battle adds a cast after a cast):
    // its answer is kept, so the look-up by name runs once per change of class.
    static const std::type_info* lastClass = nullptr;
    static uint8_t lastNoSteps = 0;
    const std::type_info& cls = typeid(*c);
    if (lastClass && *lastClass == cls) {
        c->noSteps_ = lastNoSteps;
        return;
    }
    if (auto known = ClassNoSteps().find(cls); known != ClassNoSteps().end())
        c->noSteps_ = known->second;
    // Only a class whose steps are all known is kept: a step still untried may be dropped later.
    if (c->noSteps_ == (kUpdateStep | kLateUpdateStep)) {
        lastClass = &cls;
        lastNoSteps = c->noSteps_;
    } else {
        lastClass = nullptr;
    }
}

void World::UnregisterComponent(Component* c) {
    if (c->worldIndex_ >= 0 && static_cast<size_t>(c->worldIndex_) < components_.size() &&
        components_[static_cast<size_t>(c->worldIndex_)] == c)
        components_[static_cast<size_t>(c->worldIndex_)] = nullptr;
    c->worldIndex_ = -1;
    ++componentHoles_;
    SyncSteps(c);
}

void World::QueueStart(Component* c) {
    if (c->startQueued_ || c->started_)
        return;
    c->startQueued_ = true;
    startQueue_.push_back(Ref<Component>(c));
}

void World::QueueDestroy(Object* object) {
    destroyQueue_.push_back(Ref<Object>(object));
}

void World::DestroyNow(Object* object) {
    if (GameObject* go = object->AsGameObject())
        DestroyObjectTree(go);
    else if (Component* c = object->AsComponent())
        DestroyComponent(c, true);
}

void World::SyncComponent(Component* c) {
    GameObject* go = c->owner_;
    if (!go || !c->IsAlive())
        return;
    if (go->activeInHierarchy_ && !c->awoken_ && !c->dying_) {
        c->awoken_ = true;
        Guarded(c, "Awake", [c] { c->Awake(); });
        if (!c->IsAlive())
            return;
    }
    bool want = c->enabled_ && go->activeInHierarchy_ && !c->dying_ && !go->dying_;
    if (want && !c->enabledState_) {
        c->enabledState_ = true;
        if (!c->started_)
            QueueStart(c);
        SyncSteps(c);
        Guarded(c, "OnEnable", [c] { c->OnEnable(); });
    } else if (!want && c->enabledState_) {
        c->enabledState_ = false;
        SyncSteps(c);
        Guarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
    // A routine never outlives its object's activity.
    if (!go->activeInHierarchy_ && c->routineCount_ > 0)
        routines_->StopAll(c);
}

void World::PropagateActive(GameObject* object) {
    bool want = object->activeSelf_ && (!object->parent_ || object->parent_->activeInHierarchy_);
    if (want == object->activeInHierarchy_)
        return;
    // Flags first for the whole subtree, hooks after: a hook then sees a consistent tree.
    std::vector<GameObject*> affected;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->activeInHierarchy_ = want;
        affected.push_back(o);
        for (size_t i = o->children_.size(); i-- > 0;)
            if (o->children_[i]->activeSelf_)
                stack.push_back(o->children_[i].get());
    }
    for (GameObject* o : affected) {
        if (!o->IsAlive() || o->activeInHierarchy_ != want)
            continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->IsAlive())
                SyncComponent(c);
        }
    }
}

void World::DestroyObjectTree(GameObject* object) {
    if (!object->IsAlive() || object->dying_)
        return;
    std::vector<GameObject*> nodes;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->dying_ || !o->IsAlive())
            continue; // already going by an outer destroy
        o->dying_ = true;
        nodes.push_back(o);
        for (size_t i = o->children_.size(); i-- > 0;)
            stack.push_back(o->children_[i].get());
    }
    // Disable everything first, then destroy, parents before children.
    for (GameObject* o : nodes) {
        bool wasActive = o->activeInHierarchy_;
        o->activeInHierarchy_ = false;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (!c->IsAlive())
                continue;
            if (wasActive || c->enabledState_)
                SyncComponent(c);
        }
    }
    for (GameObject* o : nodes) {
        for (size_t i = 0; i < o->components_.size(); ++i)
            DestroyComponent(o->components_[i].get(), false);
    }
    for (GameObject* o : nodes) {
        o->MarkDestroyed();
        --objectCount_;
    }
    std::unique_ptr<GameObject> owned;
    if (GameObject* p = object->parent_) {
        auto& siblings = p->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [object](auto& c) { return c.get() == object; });
        if (it != siblings.end()) {
            owned = std::move(*it);
            siblings.erase(it);
        }
    } else {
        owned = TakeRoot(object);
    }
    if (owned)
        Bury(std::move(owned));
}

void World::DestroyComponent(Component* c, bool alone) {
    if (!c->IsAlive() || c->dying_)
        return;
    c->dying_ = true;
    if (c->enabledState_) {
        c->enabledState_ = false;
        SyncSteps(c);
        Guarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
    if (c->awoken_)
        Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    if (c->routineCount_ > 0)
        routines_->StopAll(c);
    if (c->timerCount_ > 0)
        timers_->CancelAll(c);
    UnregisterComponent(c);
    c->MarkDestroyed();
    if (alone && c->owner_)
        componentSweep_.push_back(Ref<GameObject>(c->owner_));
}

void World::Bury(std::unique_ptr<GameObject> object) { buriedObjects_.push_back(std::move(object)); }

void World::FreeBuried() {
    for (const Ref<GameObject>& ref : componentSweep_)
        if (GameObject* go = ref.Get())
            std::erase_if(go->components_, [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); });
    componentSweep_.clear();
    // Freeing may run user destructors; they must not bury more, but be safe if they do.
    while (!buriedObjects_.empty()) {
        std::vector<std::unique_ptr<GameObject>> batch;
        batch.swap(buriedObjects_);
        batch.clear();
        // The emptied storage serves the next frame's burials instead of one made anew.
        if (buriedObjects_.empty())
            buriedObjects_.swap(batch);
    }
}

void World::RunStarts() {
    size_t n = startQueue_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = startQueue_[i].Get();
        if (!c)
            continue;
        c->startQueued_ = false;
        if (c->started_ || !c->enabledState_)
            continue;
        c->started_ = true;
        SyncSteps(c);
        Guarded(c, "Start", [c] { c->Start(); });
    }
    startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<std::ptrdiff_t>(n));
}

template <bool late>
void World::RunUpdates() {
    StepList& list = late ? lateUpdates_ : updates_;
    list.walking = true;
    size_t i = 0;
    while (i < list.entries.size()) {
        // Named copies, not a structured binding: the step lambdas capture the component, and
        // clang before 16 cannot capture a binding.
        const uint64_t order = list.entries[i].order;
        Component* const c = list.entries[i].component;
        if (!c) {
            ++i;
            continue;
        }
        uint64_t insertions = list.insertions;
        if constexpr (late)
            Guarded(c, "LateUpdate", [c] { c->LateUpdate(); });
        else
            Guarded(c, "Update", [c] { c->Update(); });
        if (list.insertions == insertions) {
            ++i;
        } else {
            // Components enabled by the step moved the entries: go on after this one's place.
            i = static_cast<size_t>(std::upper_bound(list.entries.begin(), list.entries.end(), order,
                                                     [](uint64_t o, const StepList::Entry& e) { return o < e.order; }) -
                                    list.entries.begin());
        }
    }
    list.walking = false;
    if (list.holes) {
        std::erase_if(list.entries, [](const StepList::Entry& e) { return !e.component; });
        list.holes = false;
    }
}

void World::SyncSteps(Component* c) {
    // A class known to have neither step is in no list and never will be: most components of a
    // battle (casts) are of such classes.
    if (c->noSteps_ == (kUpdateStep | kLateUpdateStep) && c->steps_ == 0)
        return;
    bool live = c->started_ && c->enabledState_ && !c->dying_ && c->worldIndex_ >= 0;
    SyncStep(updates_, kUpdateStep, c, live);
    SyncStep(lateUpdates_, kLateUpdateStep, c, live);
}

void World::SyncStep(StepList& list, uint8_t step, Component* c, bool want) {
    want = want && !(c->noSteps_ & step);
    bool in = c->steps_ & step;
    if (want == in)
        return;
    auto at = std::lower_bound(list.entries.begin(), list.entries.end(), c->order_,
                               [](const StepList::Entry& e, uint64_t o) { return e.order < o; });
    bool placed = at != list.entries.end() && at->order == c->order_;
    if (want) {
        c->steps_ |= step;
        if (placed) {
            at->component = c; // back in the place it left during this pass
        } else {
            list.entries.insert(at, {c->order_, c});
            ++list.insertions;
        }
        return;
    }
    c->steps_ &= static_cast<uint8_t>(~step);
    if (!placed)
        return;
    if (list.walking) {
        at->component = nullptr;
        list.holes = true;
    } else {
        list.entries.erase(at);
    }
}

void World::DropStep(Component* c, uint8_t step) {
    c->noSteps_ |= step;
    ClassNoSteps()[typeid(*c)] |= step;
    SyncSteps(c);
}

void World::RunDestroys() {
    for (size_t i = 0; i < destroyQueue_.size(); ++i)
        if (Object* o = destroyQueue_[i].Get())
            DestroyNow(o);
    destroyQueue_.clear();
}

void World::Compact() {
    if (componentHoles_ == 0)
        return;
    size_t out = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
        if (Component* c = components_[i]) {
            c->worldIndex_ = static_cast<int32_t>(out);
            components_[out++] = c;
        }
    }
    components_.resize(out);
    componentHoles_ = 0;
}

} // namespace eng
