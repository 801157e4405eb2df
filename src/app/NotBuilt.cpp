/*
 * Logs each unbuilt operation once, by keeping the names already met in one process-wide list. The
 * list is searched linearly and keeps its order until ResetNotBuilt empties it.
 */
#include "src/app/NotBuilt.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Devozaz {

namespace {
std::vector<std::string>& Met() {
    static std::vector<std::string> met;
    return met;
}
} // namespace

void NotBuilt(std::string_view operation) {
    std::vector<std::string>& met = Met();
    if (std::find(met.begin(), met.end(), operation) != met.end()) return;
    met.emplace_back(operation);
    eng::Log::Warning(std::string(NotBuiltPrefix) + std::string(operation));
}

const std::vector<std::string>& NotBuiltMet() { return Met(); }

void ResetNotBuilt() { Met().clear(); }

} // namespace Devozaz
