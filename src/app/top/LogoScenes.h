#pragma once
// The scenes of the start-up road: the intro, the start scene "Logo" (the root object, the UI
// root with its camera, the start gate and the start screen), and plain stand-ins of the login
// scene pair ("Map_Create" with "Login") for as long as the login road registers none of its own.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Devozaz {

// The start screen with its named children, under parent (inactive until opened).
eng::Ref<eng::GameObject> BuildLogoPanel(const eng::Ref<eng::GameObject>& parent);
// The start scene's contents.
void BuildStartScene();
// Registers "Intro" (videoSeconds of intro video), "Logo", and the login pair stand-ins when no
// builder of those names exists.
void RegisterRoadScenes(float videoSeconds);

// The login scene's entry while the login road is not there: sets the Login state and opens the
// windows of that state (which closes the start screen).
class LoginSceneEntry : public eng::Component {
protected:
    void Awake() override;
};

} // namespace Devozaz
