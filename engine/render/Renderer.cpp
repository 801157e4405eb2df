/*
 * Holds the shared state behind shaders, materials and particle systems. Shaders are kept one per
 * name, material lookups fall back to a default without storing it, and particle systems enter a
 * list in Awake and leave it in OnDestroy.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace eng {

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    // std::less<> allows a search by string_view without building a string. The map keeps its
    // shaders for the whole run, so equal names give equal pointers.
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> known;
    if (name.empty()) return nullptr;
    auto it = known.find(name);
    if (it != known.end()) return it->second;
    // An unknown name makes a new shader, so a name that is not empty always finds one.
    auto s = std::make_shared<Shader>(std::string(name));
    known.emplace(std::string(name), s);
    return s;
}

Vec2 Material::GetTextureOffset(const std::string& property) const {
    auto it = offsets_.find(property);
    return it == offsets_.end() ? Vec2{} : it->second;
}

Vec2 Material::GetTextureScale(const std::string& property) const {
    auto it = scales_.find(property);
    return it == scales_.end() ? Vec2{1, 1} : it->second;
}

Color Material::GetColor(const std::string& property, Color fallback) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? fallback : it->second;
}

float Material::GetFloat(const std::string& property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

Material* Renderer::material() {
    if (!shared_) return nullptr;
    if (!own_) {
        // The copy takes the place of shared_, so sharedMaterial() returns it too from now on.
        // Later calls give the same object until SetSharedMaterial clears own_.
        shared_ = std::make_shared<Material>(*shared_);
        own_ = true;
    }
    return shared_.get();
}

namespace {

std::vector<Ref<ParticleSystem>>& Systems() {
    static std::vector<Ref<ParticleSystem>> r;
    return r;
}

} // namespace

void ParticleSystem::Awake() { Systems().push_back(Ref<ParticleSystem>(this)); }

void ParticleSystem::OnDestroy() {
    std::erase_if(Systems(), [this](const Ref<ParticleSystem>& p) { return !p || p.Get() == this; });
}

std::vector<ParticleSystem*> ParticleSystem::All() {
    // Purged first, because the loop dereferences every entry.
    std::erase_if(Systems(), [](const Ref<ParticleSystem>& p) { return !p; });
    std::vector<ParticleSystem*> out;
    for (const auto& p : Systems())
        if (p->isActiveAndEnabled()) out.push_back(p.Get());
    return out;
}

} // namespace eng
