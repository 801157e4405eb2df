#pragma once
// Calls from the shell into services that other parts of the client provide: the window registry,
// the bundle loader, the loading window, the screen fade. Each owner sets its entry when it starts;
// an entry that is not set yet falls back to the plain behaviour written beside it, so the shell
// runs on its own (headless start, tests).
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "src/app/GameState.h"

namespace Devozaz {

struct AppServices {
    // Asks the bundle loader for a bundle; done (may be empty: no handler) gets the loaded object,
    // an empty any on failure. Unset: done runs at once with nothing.
    std::function<void(const std::string& name, std::function<void(std::any)> done)> addDown;
    // Releases a bundle (deep: with its loaded objects). Unset: nothing.
    std::function<void(const std::string& name, bool deep)> clearBundle;
    // Runs done once every pending download has finished. Unset: done runs at once.
    std::function<void(std::function<void()> done)> addFinishEvent;
};

AppServices& Services();

} // namespace Devozaz
