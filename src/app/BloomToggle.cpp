/*
 * Switches the camera's image effects by message and sets its field of view once at start. Awake
 * caches the effects found on the same object; a quality event or a message then ends in a setter
 * that does nothing when its effect is absent. AddCameraSwitches puts the parts on the camera in
 * the order they need.
 */
#include "src/app/BloomToggle.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "src/app/GameData.h"
#include "src/app/SaveManager.h"

namespace Devozaz {

void BloomToggle::Awake() {
    bloom = eng::Ref<eng::BloomEffect>(GetComponent<eng::BloomEffect>());
    blur = eng::Ref<eng::BlurEffect>(GetComponent<eng::BlurEffect>());
    overlay = eng::Ref<eng::OverlayEffect>(GetComponent<eng::OverlayEffect>());
}

void BloomToggle::OnEnable() {
    if (SaveManager* save = SaveManager::instance())
        save->AddEvent(SaveManager::EVENT_SETBLOOM, eng::Handler(this, &BloomToggle::Bloom));
    // Applies the current setting at once, since changes made while this component was disabled
    // did not reach it.
    Bloom({});
}

void BloomToggle::OnDisable() {
    if (SaveManager* save = SaveManager::existing())
        save->RemoveEvent(SaveManager::EVENT_SETBLOOM, eng::Handler(this, &BloomToggle::Bloom));
}

void BloomToggle::Bloom(const eng::Objs&) {
    if (gameObject()) gameObject()->SendMessage("SetBloom", !GameData::saveQuility);
}

void BloomToggle::SetBloom(bool quility) {
    if (eng::BloomEffect* b = bloom.Get()) b->SetEnabled(quility);
}

void BloomToggle::SetIntensity(float intensity) {
    if (eng::BloomEffect* b = bloom.Get()) b->intensity = intensity;
}

void BloomToggle::SetBlur(bool b) {
    if (eng::BlurEffect* e = blur.Get()) e->SetEnabled(b);
}

void BloomToggle::SetOverlay(bool b) {
    // Looked up again so that an overlay effect added after Awake is found.
    overlay = eng::Ref<eng::OverlayEffect>(GetComponent<eng::OverlayEffect>());
    if (eng::OverlayEffect* e = overlay.Get()) e->SetEnabled(b);
}

void BloomToggle::OnMessage(std::string_view name, const std::any& arg) {
    // The pointer form of any_cast gives null for another type, so a mistyped argument is ignored
    // instead of throwing.
    const bool* b = std::any_cast<bool>(&arg);
    if (name == "SetBloom" && b) SetBloom(*b);
    else if (name == "SetBlur" && b) SetBlur(*b);
    else if (name == "SetOverlay" && b) SetOverlay(*b);
    else if (name == "SetIntensity") {
        if (const float* f = std::any_cast<float>(&arg)) SetIntensity(*f);
        else if (const double* d = std::any_cast<double>(&arg)) SetIntensity(static_cast<float>(*d));
    }
}

void ScreenCheck::Start() {
    double aspect = static_cast<double>(eng::Screen::width()) / static_cast<double>(eng::Screen::height());
    // 1920x1080 gives about 1.78 and takes fov169; 1024x768 gives about 1.33 and takes fov43.
    // Exactly 1.6 counts as wide.
    if (auto* camera = GetComponent<eng::Camera>()) camera->fieldOfView = aspect >= 1.6 ? fov169 : fov43;
    eng::Object::Destroy(this);
}

void AddCameraSwitches(eng::GameObject& camera, float fov169, float fov43) {
    camera.AddComponent<eng::BloomEffect>();
    camera.AddComponent<eng::BlurEffect>()->SetEnabled(false);
    camera.AddComponent<eng::OverlayEffect>()->SetEnabled(false);
    // Added after the effects so that its Awake can find them.
    camera.AddComponent<BloomToggle>();
    auto* check = camera.AddComponent<ScreenCheck>();
    check->fov169 = fov169;
    check->fov43 = fov43;
}

} // namespace Devozaz
