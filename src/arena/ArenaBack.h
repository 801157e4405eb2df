#pragma once
// The arena windows' downloaded background: asked for when a window opens, put on its picture
// once loaded.

namespace eng {
class Component;
}

namespace Devozaz::arena {

// Asks for the picture bundle; once it is loaded, and while the window lives, it goes on the
// texture at path under the window's object. Nothing is asked without a download manager.
void LoadBack(eng::Component* window, const char* bundle, const char* path);

} // namespace Devozaz::arena
