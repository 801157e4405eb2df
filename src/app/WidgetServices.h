#pragma once
// Calls from the shell's scene-graph helpers and small widgets into parts of the client that
// come later: the formation window, the bundle loader's model references and the resources
// packaged with the application. Each owner sets its entry when it starts; an entry that is not
// set yet falls back to the plain behaviour written beside it.
#include <any>
#include <cstdint>
#include <functional>
#include <string>

namespace eng {
class Camera;
}

namespace Devozaz {

struct WidgetServices {
    // The battle kind of the open formation window (GameUIFightChange.type). Unset: 0.
    std::function<int32_t()> formationType;
    // The formation window's 3D camera (GameUIFightChange.camera3d). Unset: none, so a dragged
    // line-up model does not follow the pointer.
    std::function<eng::Camera*()> formationCamera;
    // Hides the co-op member buttons of a slot (GameUIFightChange.PeoplePassTempHide). Unset: nothing.
    std::function<void(int32_t slot)> peoplePassTempHide;
    // Places the dragged hero of a slot (GameUIFightChange.ChangeSite). Unset: nothing.
    std::function<void(int32_t slot)> changeSite;
    // Releases one reference of a cached model (DownloadManager.RemoveRef). Unset: nothing.
    std::function<void(const std::string& name)> removeModelRef;
    // A resource packaged with the application by path ("Atlas/NewMainAtlas"): an atlas, a font,
    // a texture... as the loader decodes it. Unset: nothing is packaged.
    std::function<std::any(const std::string& path)> loadPackaged;
};

WidgetServices& WidgetHooks();

} // namespace Devozaz
