/*
 * Runs scene loads as a queue held in the current world's SceneState, while the builders sit in a
 * process-wide map. LoadSceneAsync appends a pending load, Step counts down the one at the front,
 * and Activate clears the old roots for a Single load, runs the builder, marks the operation done
 * and calls the listeners through Notify. Builders and listeners may call back into this code, so
 * entries are moved or copied out before foreign code runs.
 */
#include "engine/scene/Scenes.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/SceneState.h"

namespace eng {

namespace {

std::map<std::string, Scenes::Builder, std::less<>>& Registry() {
    static std::map<std::string, Scenes::Builder, std::less<>> registry;
    return registry;
}

const std::string kDontDestroyName = "DontDestroyOnLoad";
// NameOf returns a reference, so the empty name for an unknown handle needs static lifetime.
const std::string kNoName;

} // namespace

// ---- registry ----

void Scenes::Register(std::string name, Builder builder) { Registry()[std::move(name)] = std::move(builder); }

void Scenes::Unregister(std::string_view name) {
    auto& r = Registry();
    if (auto it = r.find(name); it != r.end())
        r.erase(it);
}

bool Scenes::Has(std::string_view name) { return Registry().find(name) != Registry().end(); }

// ---- Scene ----

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    // Scans all the world's roots and keeps those stamped with this handle, so two loads of one
    // name stay apart.
    std::vector<GameObject*> out;
    for (GameObject* r : World::Current().RootObjects())
        if (r->sceneId_ == handle_)
            out.push_back(r);
    return out;
}

// ---- listeners ----

int SceneLoadedEvent::AddListener(Listener listener) const {
    detail::SceneState& s = World::Current().scenes();
    int id = s.nextListenerId++;
    s.listeners.push_back({id, std::move(listener), false});
    return id;
}

void SceneLoadedEvent::RemoveListener(int id) const {
    detail::SceneState& s = World::Current().scenes();
    for (auto& l : s.listeners)
        if (l.id == id)
            l.removed = true;
    // During a dispatch the entry is only marked, because erasing would shift the indexes Notify
    // is walking; Notify erases it when the outermost dispatch ends.
    if (s.dispatching == 0)
        std::erase_if(s.listeners, [](const auto& l) { return l.removed; });
}

// ---- SceneManager ----

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadMode mode) {
    // Checked when asked; Activate looks the name up again, since it can be unregistered while the
    // load waits.
    if (!Scenes::Has(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: no scene of that name is registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>(std::string(name));
    World::Current().scenes().pending.push_back({std::string(name), mode, op, detail::SceneState::kLoadFrames});
    return op;
}

void SceneManager::LoadScene(std::string_view name, LoadMode mode) { LoadSceneAsync(name, mode); }

const std::string& SceneManager::ActiveSceneName() { return World::Current().scenes().activeName; }

bool SceneManager::IsLoaded(std::string_view name) {
    const auto& loaded = World::Current().scenes().loaded;
    return std::any_of(loaded.begin(), loaded.end(), [&](const auto& l) { return l.name == name; });
}

std::vector<std::string> SceneManager::LoadedSceneNames() {
    std::vector<std::string> out;
    for (const auto& l : World::Current().scenes().loaded)
        out.push_back(l.name);
    return out;
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& l : World::Current().scenes().loaded)
        if (l.name == name)
            return Scene(l.name, l.handle);
    // Handle 0 makes IsValid false. When a name is loaded more than once, the loop above returns
    // the earliest load.
    return Scene("", 0);
}

// ---- state ----

namespace detail {

// A world starts with a nameless scene of handle 1 loaded; it stays in the list until the first
// Single load clears it.
SceneState::SceneState() { loaded.push_back({"", 1}); }

const std::string& SceneState::NameOf(int32_t handle) const {
    if (handle == World::kDontDestroySceneId)
        return kDontDestroyName;
    for (const auto& l : loaded)
        if (l.handle == handle)
            return l.name;
    return kNoName;
}

void SceneState::Clear() {
    pending.clear();
    listeners.clear();
}

void SceneState::Step(World& world) {
    if (pending.empty())
        return;
    Pending& front = pending.front();
    // Only the front load counts down, so later ones wait their full frames after it. With
    // kLoadFrames at 3, two steps would report 0.3 and 0.6, and the third would activate the load.
    if (--front.framesLeft > 0) {
        front.op->progress_ = 0.9f * static_cast<float>(kLoadFrames - front.framesLeft) / kLoadFrames;
        return;
    }
    // Taken off the queue before activation, because the builder or a listener may queue further
    // loads.
    Pending load = std::move(front);
    pending.pop_front();
    Activate(world, std::move(load));
}

void SceneState::Activate(World& world, Pending load) {
    if (load.mode == LoadMode::Single) {
        // Backwards, so each removal from the root list is cheap.
        std::vector<GameObject*> roots = world.RootObjects();
        for (size_t i = roots.size(); i-- > 0;) {
            GameObject* r = roots[i];
            if (r->IsAlive() && !r->parent() && r->sceneId_ != World::kDontDestroySceneId)
                world.DestroyObjectTree(r);
        }
        loaded.clear();
    }
    // Every activation gets a new handle, even for a name already loaded. An additive load leaves
    // the active scene unchanged.
    int32_t handle = nextHandle++;
    loaded.push_back({load.name, handle});
    if (load.mode == LoadMode::Single) {
        active = handle;
        activeName = load.name;
    }
    Scene scene(load.name, handle);
    auto it = Registry().find(load.name);
    if (it != Registry().end()) {
        Scenes::Builder builder = it->second; // the builder may register scenes itself
        // The previous value is put back after the build, whether or not the builder threw.
        int32_t outer = building;
        building = handle;
        try {
            builder(scene);
        } catch (const std::exception& e) {
            Log::Error("Building scene '" + load.name + "' failed: " + e.what());
        }
        building = outer;
    } else {
        Log::Error("Scene '" + load.name + "' was unregistered while loading");
    }
    // Set before Notify, so listeners already see the operation done. A builder that threw or was
    // unregistered also ends here as done, with only the log telling of it.
    load.op->progress_ = 1.0f;
    load.op->done_ = true;
    Notify(scene, load.mode);
}

void SceneState::Notify(const Scene& scene, LoadMode mode) {
    ++dispatching;
    // The count is fixed up front: a listener added during this dispatch is first called for a
    // later scene.
    size_t n = listeners.size();
    for (size_t i = 0; i < n; ++i) {
        if (listeners[i].removed)
            continue;
        SceneLoadedEvent::Listener fn = listeners[i].fn; // a listener may add listeners
        try {
            fn(scene, mode);
        } catch (const std::exception& e) {
            Log::Error("A sceneLoaded listener of '" + scene.name() + "' failed: " + e.what());
        }
    }
    --dispatching;
    // A nested dispatch leaves marked entries alone, since an outer loop still holds an index and
    // count into the list.
    if (dispatching == 0)
        std::erase_if(listeners, [](const auto& l) { return l.removed; });
}

} // namespace detail
} // namespace eng
