/*
 * Keeps one shared list of markers: Awake adds to it, OnDestroy removes, and All filters it.
 * Disabled markers stay listed, so they reappear once enabled.
 */
#include "engine/render/Marker.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace eng {
namespace {

std::vector<Ref<Marker>>& Registry() {
    static std::vector<Ref<Marker>> r;
    return r;
}

} // namespace

void Marker::Awake() { Registry().push_back(Ref<Marker>(this)); }

void Marker::OnDestroy() {
    std::erase_if(Registry(), [this](const Ref<Marker>& m) { return !m || m.Get() == this; });
}

std::vector<Marker*> Marker::All() {
    // Dead entries must go first, since the loop below dereferences each one.
    std::erase_if(Registry(), [](const Ref<Marker>& m) { return !m; });
    std::vector<Marker*> out;
    for (const auto& m : Registry())
        if (m->isActiveAndEnabled()) out.push_back(m.Get());
    return out;
}

} // namespace eng
