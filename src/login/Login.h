#pragma once
// Login: the controller of the scene "Login". When it is made it sets the Login state, opens that
// state's windows (the login window among them, which starts the account login; the start screen
// closes) and plays the login music. The role scene "Map_Create" under it is the stage of the role
// window.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Devozaz {

class Login : public eng::Component {
public:
    static constexpr const char* SceneName = "Login";
    static constexpr const char* Music = "Music_Login";

    // The persistent windows of the login road. The start gate makes them at start-up; those it
    // did not make are made here once, under the UI camera.
    static const std::vector<std::string>& RoadWindows();
    static void EnsureWindows();

protected:
    void Awake() override;
};

// Registers the login road with the client: the login's window templates and the scenes
// "Map_Create" and "Login" (the windows and scenes of the city it leads to are registered with
// them by the client's top). Call once, before the start-up road's scenes are registered.
void RegisterLoginRoad();

} // namespace Devozaz
