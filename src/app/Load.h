#pragma once
// Load: the controller of the loading scene "Load", through which every change of game state
// after start-up passes. It releases what the previous scene held (sounds, bundles, models) and
// frees what nothing refers to any more, requests the bundles and the music of the target state,
// waits until they are loaded and the player's data is complete, and hands the target's scene and
// its additive scenes to the root object's scene load.
// Declared here for every caller; the bodies are in src/app/top/Load.cpp, since they drive the
// resource update's download manager.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/time/Routine.h"

namespace Devozaz {

class Load : public eng::Component {
public:
    static constexpr const char* SceneName = "Load";
    static constexpr const char* MusicMain = "Music_Main";
    static constexpr const char* MainAdditive = "Main";
    static constexpr const char* BattleAdditive = "Battle";
    static constexpr const char* LoginAdditive = "Login";
    static constexpr float HandOverWait = 0.2f;

    // Bundle name of the loading picture ("Icon_l1" to "Icon_l7"); empty before the first change.
    static inline std::string nowBack;

    void MainLoad();
    void BattleLoad();
    void BackLogin();
    void MainLoadComplete(const eng::Objs& objs);
    void BattleLoadComplete(const eng::Objs& objs);
    void BackLoginComplete(const eng::Objs& objs);
    // The hand-over: 0.2 seconds, then frame by frame until the player's data is complete (or
    // there is none), then the root object loads s1 with s2 added.
    eng::Routine LoadScene(std::string s1, std::vector<std::string> s2);

    // The bundles MainLoad requests for the current player: the city, the role's model and the
    // model of every city character that has one (constant row 38 against NPCTemplate).
    static std::vector<std::string> MainBundles();

protected:
    void Start() override;

private:
    void Finish(void (Load::*handler)(const eng::Objs&));
    // Frees what nothing refers to any more once the previous scene's holders are gone.
    eng::Routine ReleaseUnused();
};

// Registers the scene "Load" and the loading window's template.
void RegisterLoadScene();

} // namespace Devozaz
