#pragma once
// ArenaWindow<T>: the class-opened window base with the static entries the arena's windows share:
// whether the one window is shown, opening it (logged when it was never made) and closing it only
// while it is shown.
#include <string>

#include "engine/core/Log.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

template <class T>
class ArenaWindow : public StaticWindow<T> {
public:
    // Whether the window is made and its object active.
    static bool IsShow() {
        T* w = T::instance();
        return w && w->gameObject() && w->gameObject()->activeSelf();
    }

protected:
    // Runs open on the window; without one, logs that the window called name cannot open.
    static void OpenMade(void (T::*open)(), const char* name) {
        if (T* w = T::instance()) (w->*open)();
        else eng::Log::Error(std::string("no ") + name + " window: it cannot open");
    }
    // Runs close on the window while it is shown.
    static void CloseShown(void (T::*close)()) {
        if (T* w = T::instance(); w && IsShow()) (w->*close)();
    }
};

} // namespace Devozaz
