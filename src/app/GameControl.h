#pragma once
// GameControl: the root object of the client. One persistent object of the start scene that lives
// for the whole run: it fixes the render height at 720 lines, applies the saved quality, carries
// every manager as a component (ManagerBase), hands start-up to the version manager and performs
// every change of game state by way of the loading scene.
// Declared here for every caller; the bodies are in src/app/top/GameControl.cpp, since start-up
// reaches the account SDK and the version manager.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Routine.h"
#include "src/app/GameState.h"
#include "src/app/ManagerInterface.h"

namespace Devozaz {

// One entry of the manager list: the manager's type and the manager while it lives.
struct ManagerRecord {
    const std::type_info* type = nullptr;
    eng::Ref<eng::Component> manager;
    // The manager's contract, or null once it was destroyed.
    ManagerInterface* Get() const { return dynamic_cast<ManagerInterface*>(manager.Get()); }
};

class GameControl : public eng::Component {
public:
    static constexpr int32_t RenderHeight = 720;

    GameControl();

    // The root object once it has woken; null before.
    static GameControl* instance() { return instance_.Get(); }
    // Every manager in the order of its creation (a destroyed one keeps its entry).
    static std::vector<ManagerRecord>& managerList();

    int32_t resolutionHeight = 0;
    int32_t resolutionWidth = 0;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    std::shared_ptr<eng::AsyncOperation> ao;
    std::string nowScene;

    // Start-up, step 2: survive scene loads, quality, GameData, then the version manager.
    void Init();
    // "SaveQuality" set: quality level 0 at 30 frames per second, else level 2 at 45.
    void SetQuality();
    // "ShowPlayer" 1 hides the main city's other players and pets ("Others/Players", "Others/Pets").
    void SetPlayer();
    // A change of game state through the loading scene.
    void LoadScene(GameState state);
    // Loads sn, then each non-empty name of asn added to it.
    void LoadScene(const std::string& sn, const std::vector<std::string>& asn);
    // Progress of the main scene load plus 0.2; 0 when idle.
    float GetScenePencent() const;
    void FadeScreen();
    // "Map_Create", then the login scene pair.
    void BackToLogin();

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void ApplyResolution();
    void ChangeBack(const std::string& name, const std::any& texture);

    eng::Routine StartUp();
    eng::Routine LoadAfterFade();
    eng::Routine WatchSceneLoad(std::vector<std::string> asn);

    static inline eng::Ref<GameControl> instance_;
};

} // namespace Devozaz
