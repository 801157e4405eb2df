#pragma once
// World: owns the object tree and runs the frame loop.
//
// One frame (Tick):
//   1. advance the clock (time, deltaTime, frameCount)
//   2. scene loads in progress take their next step (a finished load builds its scene here)
//   3. Start of components that became active and enabled since the last Start phase
//      (Awake and OnEnable already ran when they were added or activated)
//   4. Update of every active and enabled component, in the order they were added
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

    // The world of the running program (created on first use).
    static World& Current();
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
    void RunUpdates(bool late);
    void RunDestroys();
    void Compact();
    void Shutdown();

    ClockState clock_;
    std::unique_ptr<detail::RoutineScheduler> routines_;
    std::unique_ptr<detail::TimerList> timers_;
    std::unique_ptr<detail::SceneState> scenes_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::unique_ptr<GameObject>> buriedObjects_;
    std::vector<Ref<GameObject>> componentSweep_;
    size_t objectCount_ = 0;
    bool componentsDirty_ = false;
    bool inFrame_ = false;
    bool shuttingDown_ = false;
};

} // namespace eng
