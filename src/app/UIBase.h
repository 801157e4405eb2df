#pragma once
// UIBase<T>: the base of every window class T. It gives the window its static instance (stored
// when the window's object wakes, which also registers it with UIManager), show and hide with the
// click blocker and the report of opened windows to the server, and the two ways a window covers
// the 3D scene: masking the camera (full-screen windows) or blurring behind it (pop-ups over the
// main city).
//
//   class GameUIBag : public UIBase<GameUIBag> {
//   public:
//       void ButtonOpen() override { RootShow(true); CameraToggle(false); ... }
//       void ButtonClose() override { CameraToggle(true); RootShow(false); }
//       void ClearData() override { ... }
//   protected:
//       void Awake() override { UIBase::Awake(); hasUIBlack(true); }   // wants the blocker
//   };
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/app/UIInterface.h"

namespace Devozaz {

namespace window {
// The window-side steps, shared by every window base (UIManager.cpp).
void Register(eng::Component* window, UIInterface* ui);
void HasUIBlack(eng::GameObject* object, bool b);
// Steps 1, 2 and 4 of RootShow (step 3, ClearData on the instance, is the template's).
void RootShowObject(eng::GameObject* object, bool value);
void ReportOpened(eng::GameObject* object);
void CameraToggle(eng::GameObject* object, bool b);
void Xuhua(bool b);
// The ten window names whose opening is not reported to the server.
bool IsNoRecord(std::string_view name);
} // namespace window

// The window steps every window base shares (UIBase, and StaticWindow for the windows opened by
// class): the static instance, show and hide with the click blocker and the report of opened
// windows, and masking the camera. T provides ClearData(); each base stores the instance when
// the window's object wakes and registers the window under it.
template <class T>
class WindowSteps : public eng::Component {
public:
    // The window, or null before its object woke (or once destroyed).
    static T* instance() { return _instance.Get(); }

    // Whether the window's object is active.
    bool IsShow() const { return gameObject() && gameObject()->activeSelf(); }
    // true: the window wants the click blocker while open; false: no longer.
    void hasUIBlack(bool b) { window::HasUIBlack(gameObject(), b); }

    void RootShow(bool value) {
        eng::GameObject* object = gameObject();
        if (!object) return;
        window::RootShowObject(object, value);
        if (!value) {
            if (T* self = instance()) self->ClearData();
            return;
        }
        window::ReportOpened(object);
    }
    // A full-screen window opened (false) or closed (true).
    void CameraToggle(bool b) { window::CameraToggle(gameObject(), b); }

protected:
    static inline eng::Ref<T> _instance;
};

template <class T>
class UIBase : public WindowSteps<T>, public UIInterface {
public:
    // Stores the window; a window that is not null is registered under its object.
    static void SetInstance(T* window) {
        WindowSteps<T>::_instance = eng::Ref<T>(window);
        if (window) window::Register(window, window);
    }

    // A pop-up over the main city opened (false) or closed (true).
    void Xuhua(bool b) { window::Xuhua(b); }

protected:
    // Derived windows that override Awake call this first.
    void Awake() override { SetInstance(static_cast<T*>(this)); }
};

} // namespace Devozaz
