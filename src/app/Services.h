#pragma once
// Calls from the shell into services that other parts of the client provide: the helper belt's
// texts and floating tips, the window registry, the bundle loader, the loading window, the screen
// fade. Each owner sets its entry when it starts;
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
    // Language text of an id with its "{0}" placeholders filled. Unset: the id in decimal.
    std::function<std::string(int32_t id, const std::vector<std::string>& args)> getLanguage;
    // Floating tip from a language id (the helper belt's ShowHead(id, same)). Unset: logged.
    std::function<void(int32_t languageId, bool same)> showHead;
};

AppServices& Services();

// The entries above with their fallbacks applied.
namespace Call {
std::string GetLanguage(int32_t id, const std::vector<std::string>& args = {});
void ShowHead(int32_t languageId, bool same);
} // namespace Call

} // namespace Devozaz
