#pragma once
// World: owns the object tree and runs the frame loop.
//
// One frame (Tick):
//   1. advance the clock (time, deltaTime, frameCount)
//   2. scene loads in progress take their next step (a finished load builds its scene here)
//   3. Start of components that became active and enabled since the last Start phase
//      (Awake and OnEnable already ran when they were added or activated)
//   4. Update of every active and enabled component, in the order they were added (only the
//      components whose class has an Update are visited: an enabled list, kept in that order)
//   5. routines waiting for the next frame, for time or for a condition resume
//   6. Invoke timers that are due fire
//   7. LateUpdate
//   8. routines waiting for the end of the frame resume
//   9. objects passed to Destroy during the frame are destroyed; destroyed memory is freed
// Everything runs on the main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/Time.h"

namespace eng {

class Object;
class GameObject;
class Component;
namespace detail {
class RoutineScheduler;
class TimerList;
struct SceneState;
} // namespace detail

class World {
public:
    // Scene id of the roots that survive single loads.
    static constexpr int32_t kDontDestroySceneId = -1;

    // The world of the running program (created on first use). Read many times a frame, so
    // the read is inline and only the creation is a call.
    static World& Current() { return current_ ? *current_ : CreateCurrent(); }
    // Destroys the current world (hooks run, routines freed) and starts a fresh one.
    static void Reset();

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Runs one frame that took realDeltaSeconds of real time.
    void Tick(double realDeltaSeconds);
    bool inFrame() const { return inFrame_; }
    // The virtual clock: runs one frame that takes no time when a start, a frame wait or a due
    // wait is pending, else one that ends exactly at the next due time wait or timer. False,
    // without a frame, when nothing waits for time (the world is idle or waits on conditions).
    bool TickToNextDue();

    // Root objects of every loaded scene (survivors included), in order.
    std::vector<GameObject*> RootObjects() const;
    size_t ObjectCount() const { return objectCount_; }

    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    ClockState& clock() { return clock_; }
    detail::RoutineScheduler& routines() { return *routines_; }
    detail::TimerList& timers() { return *timers_; }
    detail::SceneState& scenes() { return *scenes_; }

private:
    // Left to leak at exit on purpose: tearing down at static destruction would run hooks after
    // other statics (the log) are gone. The pointer keeps it reachable for the leak checker.
    constinit static inline World* current_ = nullptr;
    static World& CreateCurrent();

    // A list of the started, enabled components that have a step, in the order of adding. An
    // entry left during a pass keeps its place (null) until the pass ends, so positions and the
    // walk stay valid; one that comes back in the same pass takes its old place again.
    struct StepList {
        struct Entry {
            uint64_t order;
            Component* component;
        };
        std::vector<Entry> entries;
        uint64_t insertions = 0; // tells a pass that entries moved
        bool walking = false;
        bool holes = false;
    };
    static constexpr uint8_t kUpdateStep = 1;
    static constexpr uint8_t kLateUpdateStep = 2;

    friend class GameObject;
    friend class Component;
    friend class Object;
    friend struct detail::SceneState;

    // Tree and lifecycle plumbing (World.cpp).
    void AddRoot(std::unique_ptr<GameObject> object, int32_t sceneId);
    std::unique_ptr<GameObject> TakeRoot(GameObject* object);
    std::vector<std::unique_ptr<GameObject>>& roots() { return roots_; }
    void RegisterComponent(Component* c);
    void UnregisterComponent(Component* c);
    void QueueStart(Component* c);
    void QueueDestroy(Object* object);
    void DestroyNow(Object* object);
    void DestroyObjectTree(GameObject* object);
    void DestroyComponent(Component* c, bool alone);
    void Bury(std::unique_ptr<GameObject> object);
    void FreeBuried();
    void SyncComponent(Component* c);
    void PropagateActive(GameObject* object);
    void RunFrame(); // the phases after the clock's advance
    void RunStarts();
    template <bool late>
    void RunUpdates();
    // Puts c into, or takes it out of, the step lists its state calls for.
    void SyncSteps(Component* c);
    void SyncStep(StepList& list, uint8_t step, Component* c, bool want);
    // The default step of c ran: its class has none.
    void DropStep(Component* c, uint8_t step);
    void RunDestroys();
    void Compact();
    void Shutdown();

    ClockState clock_;
    std::unique_ptr<detail::RoutineScheduler> routines_;
    std::unique_ptr<detail::TimerList> timers_;
    std::unique_ptr<detail::SceneState> scenes_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;
    StepList updates_;
    StepList lateUpdates_;
    uint64_t nextOrder_ = 1;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::unique_ptr<GameObject>> buriedObjects_;
    std::vector<Ref<GameObject>> componentSweep_;
    size_t objectCount_ = 0;
    size_t componentHoles_ = 0; // entries of components_ left null by components gone
    static constexpr size_t kCompactHoles = 64;
    bool inFrame_ = false;
    bool shuttingDown_ = false;
};

} // namespace eng
