#pragma once
// Renderer stand-ins: a shader is known by its name; a material keeps the shader, colour,
// render queue and per-property texture offset and scale; a renderer holds a shared material
// and makes its own copy the first time material() is asked for, so that changing it leaves
// the other users of the shared one alone. A particle system keeps its start size, and the
// scene's sketch shows it as a glow of that size (an effect in flight is seen so).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Shader {
public:
    explicit Shader(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    // The shader of that name (one object per name); null for an empty name.
    static std::shared_ptr<Shader> Find(std::string_view name);

private:
    std::string name_;
};

class Material {
public:
    static constexpr const char* kMainTex = "_MainTex";

    explicit Material(std::shared_ptr<Shader> shader = nullptr) : shader(std::move(shader)) {}

    std::string name;
    std::shared_ptr<Shader> shader;
    Color color = Color::White();
    int renderQueue = 2000;

    Vec2 GetTextureOffset(const std::string& property) const;
    void SetTextureOffset(const std::string& property, Vec2 offset) { offsets_[property] = offset; }
    // (1, 1) until set.
    Vec2 GetTextureScale(const std::string& property) const;
    void SetTextureScale(const std::string& property, Vec2 scale) { scales_[property] = scale; }
    Vec2 mainTextureOffset() const { return GetTextureOffset(kMainTex); }
    void SetMainTextureOffset(Vec2 o) { SetTextureOffset(kMainTex, o); }

    // Named shader properties; a property never set reads as its fallback.
    Color GetColor(const std::string& property, Color fallback = Color::White()) const;
    void SetColor(const std::string& property, Color c) { colors_[property] = c; }
    float GetFloat(const std::string& property, float fallback = 0.0f) const;
    void SetFloat(const std::string& property, float v) { floats_[property] = v; }

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, Vec2> offsets_;
    std::map<std::string, Vec2> scales_;
};

class Renderer : public Component {
public:
    const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
    void SetSharedMaterial(std::shared_ptr<Material> m) {
        shared_ = std::move(m);
        own_ = false;
    }
    // The renderer's own material (copied from the shared one on first use); null without one.
    Material* material();
    bool hasMaterial() const { return shared_ != nullptr; }

    // Materials drawn over the first one, in order (a skin laid over a model).
    std::vector<std::shared_ptr<Material>> extraMaterials;

private:
    std::shared_ptr<Material> shared_;
    bool own_ = false;
};

class ParticleSystem : public Component {
public:
    float startSize = 1.0f;

    // The active, enabled particle systems of the world.
    static std::vector<ParticleSystem*> All();

    // A paused system keeps its particles where they stand until it plays again.
    bool isPaused() const { return paused_; }
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool paused_ = false;
};

} // namespace eng
