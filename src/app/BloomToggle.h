#pragma once
// Camera-side switches on the main camera's object. BloomToggle turns the camera's image effects
// on and off: bloom follows the quality setting, blur and overlay follow battle presentation.
// Other parts reach it by sending "SetBloom", "SetIntensity", "SetBlur" or "SetOverlay" to the
// camera's object. ScreenCheck picks a camera's field of view from the screen's aspect once.
#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace Devozaz {

class BloomToggle : public eng::Component {
public:
    eng::Ref<eng::BloomEffect> bloom;
    eng::Ref<eng::BlurEffect> blur;
    eng::Ref<eng::OverlayEffect> overlay;

    // Sends "SetBloom" with the negation of the low-quality switch to its own object.
    void Bloom(const eng::Objs& ob);
    void SetBloom(bool quility);
    void SetIntensity(float intensity);
    void SetBlur(bool b);
    void SetOverlay(bool b);

    void OnMessage(std::string_view name, const std::any& arg) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

class ScreenCheck : public eng::Component {
public:
    float fov169 = 60.0f;
    float fov43 = 60.0f;

protected:
    void Start() override;
};

// Puts the camera-side switches on a scene's main camera: the bloom (following quality), blur and
// overlay effects (off) with their BloomToggle, and the screen check with the scene's two fields
// of view.
void AddCameraSwitches(eng::GameObject& camera, float fov169, float fov43);

} // namespace Devozaz
