#pragma once
// ConnectPanel: the waiting indicator, a window that covers the screen with a turning loading icon
// while the client waits for the awaited replies of the connection or for a connection the login
// road is opening. A wait of 30 seconds gives up: the ids still awaited are logged and the
// connection is dropped as lost (kind 1), which offers the reconnect box.
//
// It opens on -10005 (ids added to the awaited-reply pool) and closes on -10006 (pool empty); both
// handlers carry the save flag, so they survive every disconnect.
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "src/app/UIBase.h"

namespace Devozaz {

class ConnectPanel : public UIBase<ConnectPanel> {
public:
    static constexpr float DelayTime = 30.0f;
    static constexpr const char* TemplateName = "ConnectPanel";

    // The loading icon, turned 6 degrees clockwise per frame while shown; set by the layout.
    eng::Ref<eng::GameObject> loading;

    // Shows the window and restarts the time-out.
    void ButtonOpen() override;
    void ButtonOpen(const eng::Objs& objs);
    // Hides the window; a pending time-out then finds it hidden and does nothing.
    void ButtonClose() override;
    void ButtonClose(const eng::Objs& objs);
    void ClearData() override {}
    // Ends a wait that lasted too long; also called by the connection when a connect fails.
    void TimeOut();

    // Builds the window's layout into root (the template's builder).
    static void Build(eng::GameObject& root);

protected:
    void Awake() override;
    void LateUpdate() override;
};

// Registers the template "ConnectPanel" with eng::Templates.
void RegisterConnectPanelTemplate();

} // namespace Devozaz
