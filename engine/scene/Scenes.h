#pragma once
// Scenes: named builders that fill the world, loaded asynchronously over a few frames.
//
// A single load destroys every root object except the survivors (DontDestroyOnLoad) and then
// builds the new scene; an additive load builds it beside what is there. The build runs in step 2
// of a frame (see World.h); objects created by the builder become roots of the new scene. When
// it has run, the operation reads done with progress 1 and sceneLoaded listeners are told.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;
namespace detail {
struct SceneState;
}

enum class LoadMode { Single, Additive };

class Scene {
public:
    Scene(std::string name, int32_t handle) : name_(std::move(name)), handle_(handle) {}
    const std::string& name() const { return name_; }
    int32_t handle() const { return handle_; }
    bool IsValid() const { return handle_ > 0; }
    // Root objects of this scene, in order (empty once unloaded).
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    std::string name_;
    int32_t handle_;
};

// The registry of scene builders (kept across world resets).
class Scenes {
public:
    using Builder = std::function<void(Scene&)>;
    // Replaces a builder already registered under that name.
    static void Register(std::string name, Builder builder);
    static void Unregister(std::string_view name);
    static bool Has(std::string_view name);
};

class AsyncOperation {
public:
    explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    const std::string& sceneName() const { return sceneName_; }

private:
    friend struct detail::SceneState;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
};

// Listeners of the scene-loaded notice; they are dropped with the world (World::Reset).
class SceneLoadedEvent {
public:
    using Listener = std::function<void(const Scene&, LoadMode)>;
    // Returns an id for RemoveListener.
    int AddListener(Listener listener) const;
    void RemoveListener(int id) const;
};

class SceneManager {
public:
    // Starts a load; null (with an error in the log) when no builder has that name. Loads run one
    // after another in the order asked.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    // As LoadSceneAsync, without an operation to watch.
    static void LoadScene(std::string_view name, LoadMode mode = LoadMode::Single);
    // Name of the scene last loaded with Single ("" before the first).
    static const std::string& ActiveSceneName();
    static bool IsLoaded(std::string_view name);
    static std::vector<std::string> LoadedSceneNames();
    static Scene GetSceneByName(std::string_view name);

    static inline const SceneLoadedEvent sceneLoaded{};
};

} // namespace eng
