/*
 * Keeps one process-wide map from name to builder and makes object trees from it. Instantiate
 * looks the builder up, creates the root under the parent, then runs the builder on it.
 */
#include "engine/res/Templates.h"

#include <exception>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
// Built on first use, so registering during static initialization works. std::less<> allows lookup
// by string_view without making a string.
std::map<std::string, Templates::Builder, std::less<>>& Registry() {
    static std::map<std::string, Templates::Builder, std::less<>> registry;
    return registry;
}
} // namespace

void Templates::Register(std::string name, Builder builder) { Registry()[std::move(name)] = std::move(builder); }

void Templates::Unregister(std::string_view name) {
    auto it = Registry().find(name);
    if (it != Registry().end())
        Registry().erase(it);
}

bool Templates::Has(std::string_view name) { return Registry().contains(name); }

std::vector<std::string> Templates::Names() {
    std::vector<std::string> out;
    for (const auto& [name, builder] : Registry())
        out.push_back(name);
    return out;
}

Ref<GameObject> Templates::Instantiate(std::string_view name, const Ref<GameObject>& parent) {
    auto it = Registry().find(name);
    // An empty builder can be registered, and Has reports it, but it is treated here as not found.
    if (it == Registry().end() || !it->second) {
        Log::Error("template not found: " + std::string(name));
        return {};
    }
    Builder builder = it->second; // a builder may register others while it runs
    Ref<GameObject> root = GameObject::Create(std::string(name), parent);
    try {
        builder(*root);
    } catch (const std::exception& e) {
        Log::Error("template " + std::string(name) + " failed: " + e.what());
        // Only std::exception is caught; anything else thrown passes to the caller with the root
        // left in place.
        Object::DestroyImmediate(root);
        return {};
    }
    return root;
}

} // namespace eng
