#pragma once
// Main: the controller of the scene "Main", added to the city map "Map_MainCity". It switches the
// game state to Main, opens the main-city windows and places the city's characters (gates, the
// worship statue, the world boss and the ordinary characters) on the placeholders under its root,
// from the city character list (constant row 38) and NPCTemplate; then it reports the entry to
// the server ("Entry Main Scene").
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Devozaz {

class Main : public eng::Component {
public:
    static constexpr const char* SceneName = "Main";
    static constexpr const char* EntryText = "Entry Main Scene";
    // Placeholders the scene carries (the list is expected to name no more).
    static constexpr int32_t Placeholders = 48;
    static constexpr float NameHeight = 2.0f;

    eng::Ref<eng::GameObject> npcRoot;
    // The same root, for the parts that find a character by its id as the placeholder's name.
    static inline eng::Ref<eng::GameObject> Npc;

    void CreateNpc();
    void CreateNpcMod(eng::GameObject* tf, const std::string& modelName);

protected:
    void Awake() override;
    void Start() override;
};

// Registers the scenes "Map_MainCity" (the city map, with the other players' roots) and "Main".
void RegisterMainCity();

} // namespace Devozaz
