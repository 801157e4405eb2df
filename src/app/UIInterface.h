#pragma once
// The three operations every window offers to the registry and to other windows.
namespace Devozaz {

class UIInterface {
public:
    virtual ~UIInterface() = default;
    // Opens the window: RootShow(true), then Xuhua(false) for a pop-up over the main city or
    // CameraToggle(false) for a full-screen window, then the open sound and the filling.
    virtual void ButtonOpen() = 0;
    // Closes it: the matching Xuhua(true) or CameraToggle(true), then RootShow(false).
    virtual void ButtonClose() = 0;
    // Drops what the window holds while hidden; RootShow(false) calls it.
    virtual void ClearData() = 0;
};

} // namespace Devozaz
