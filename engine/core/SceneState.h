#pragma once
// Engine-internal: the loaded scenes, the queue of loads and the scene-loaded listeners of one
// world.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scenes.h"

namespace eng {

class World;

namespace detail {

struct SceneState {
    struct Loaded {
        std::string name;
        int32_t handle;
    };
    struct Pending {
        std::string name;
        LoadMode mode;
        std::shared_ptr<AsyncOperation> op;
        int framesLeft;
    };
    struct Listener {
        int id;
        SceneLoadedEvent::Listener fn;
        bool removed;
    };

    // Frames a load takes: progress shows on the first ones, the scene is built on the last.
    static constexpr int kLoadFrames = 3;

    SceneState();

    // Step 2 of the frame.
    void Step(World& world);
    // The scene new roots join: the one being built, else the active one.
    int32_t CreationScene() const { return building != 0 ? building : active; }
    const std::string& NameOf(int32_t handle) const;
    void Clear();

    std::vector<Loaded> loaded;
    std::deque<Pending> pending;
    std::vector<Listener> listeners;
    std::string activeName;
    int32_t active = 1;
    int32_t building = 0;
    int32_t nextHandle = 2;
    int nextListenerId = 1;
    int dispatching = 0;

private:
    void Activate(World& world, Pending load);
    void Notify(const Scene& scene, LoadMode mode);
};

} // namespace detail
} // namespace eng
