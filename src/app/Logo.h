#pragma once
// Logo: the start gate. It creates the persistent windows of the whole run, five per frame, waits
// until start-up is complete (version OK, every window made, the SDK initialised, the
// application-update check passed and the bundle manifest loaded, in any order) and then loads
// the login scene pair directly, without the loading scene. Nothing times out: while any
// condition is missing (a forced update box, an SDK that never answers) the gate stays closed.
// Declared here for every caller; the bodies are in src/app/top/Logo.cpp, since the gate waits
// on the version manager and the download manager.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"

namespace Devozaz {

class Logo : public eng::Component {
public:
    static constexpr int32_t PerFrame = 5;

    // Set by other parts without a reference to the gate object.
    static inline bool sdkInitOK = false;
    static inline bool manifestLoadOK = false;
    static inline bool isCheckUpdate = false;

    bool xmlOK = false;
    bool uiOK = false;
    bool isAllOK = false;
    // The persistent window templates by name, in creation order; a name no builder is registered
    // for is a missing template (skipped and counted).
    std::vector<std::string> AllUI;
    std::vector<std::string> tempN;
    int32_t index = 0;
    // Copies are parented here: the UI camera's object (this object when unset).
    eng::Ref<eng::GameObject> uiCamera;

    // The window templates every run creates at start.
    static std::vector<std::string> DefaultWindows();

    static void OnSdkInitFinish() { sdkInitOK = true; }
    void VersionOK(const eng::Objs& objs);
    // Up to five templates of AllUI, from index on.
    void CreateUI();
    void LoginLoad();
    void LoadLoginComplete(const eng::Objs& args);

protected:
    void Awake() override;
    void Update() override;
};

} // namespace Devozaz
