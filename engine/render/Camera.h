#pragma once
// Camera stand-in: keeps what the game sets (culling mask, enabled, field of view, depth,
// orthographic size) and answers the lookups the game makes (the main camera, the camera that
// draws a layer) and projections. Nothing is drawn headless.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Camera : public Component {
public:
    // Every layer.
    static constexpr int32_t kEverything = -1;

    int32_t cullingMask = kEverything;
    float fieldOfView = 60.0f;
    float depth = 0.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor = Color::Black();

    // The enabled camera of an active object tagged "MainCamera" (the first found); nullptr.
    static Camera* main();
    // Enabled cameras of active objects, in creation order.
    static std::vector<Camera*> allCameras();
    // The enabled camera whose culling mask includes the layer (the deepest one first); nullptr.
    static Camera* FindCameraForLayer(int32_t layer);

    // The direction the camera looks along in world space.
    Vec3 forward() const;
    // Viewport point (x, y from 0 to 1 across the screen, z the depth in front of the camera).
    // Projections follow the camera's world position, rotation and field of view (or
    // orthographic size) and the screen's aspect.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

// Image effects on a camera's object; the camera-side switches turn them on and off.
class ImageEffect : public Component {
public:
    virtual const char* effectName() const = 0;
};

class BloomEffect : public ImageEffect {
public:
    float intensity = 0.5f;
    const char* effectName() const override { return "Bloom"; }
};

class BlurEffect : public ImageEffect {
public:
    float blurSize = 1.0f;
    const char* effectName() const override { return "Blur"; }
};

class OverlayEffect : public ImageEffect {
public:
    float intensity = 1.0f;
    const char* effectName() const override { return "Overlay"; }
};

} // namespace eng
