#pragma once
// Declarations of scenes and their loads, for headers that only point at them;
// include the type's own header where it is used.

namespace eng {
class Scene;
class Scenes;
class AsyncOperation;
class SceneLoadedEvent;
class SceneManager;
} // namespace eng
