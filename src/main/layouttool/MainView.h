#pragma once
// MainView: the developer's layout tool of the main city, in the scene "MainSet". It loads the
// city map, shows the city's way points (constant row 34) and characters (row 38) as markers,
// lets the developer fly over the city (W, A, S, D), walk the agent and add way points (C held,
// click), pick, turn, replace and delete character markers, and prints the agent's position and
// both lists in the rows' own text format (F1, F2) for a person to copy back into the table.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace eng {
class NavAgent;
namespace ui {
class InputField;
class Label;
class Slider;
} // namespace ui
} // namespace eng

namespace Devozaz {

class MainView : public eng::Component {
public:
    static constexpr float CameraSpeed = 20;
    static constexpr const char* SceneName = "MainSet";
    static constexpr int32_t WayRow = 34;
    static constexpr int32_t NpcRow = 38;
    static constexpr int32_t MarkerLayer = 15;
    static constexpr float PickLength = 1000;
    static constexpr const char* WayName = "Way";
    static constexpr const char* MarkerTemplate = "MainViewMarker";
    static constexpr const char* ButtonTemplate = "MainViewButton";
    static inline const eng::Color nColor{241 / 255.0f, 101 / 255.0f, 0, 1};
    static inline const eng::Color fColor{46 / 255.0f, 203 / 255.0f, 114 / 255.0f, 1};

    eng::Ref<eng::GameObject> Load;
    eng::Ref<eng::GameObject> Npc;
    eng::Ref<eng::GameObject> NpcList;
    eng::Ref<eng::NavAgent> Agent;
    eng::Ref<eng::GameObject> All;
    eng::Ref<eng::ui::InputField> Ways;
    eng::Ref<eng::ui::InputField> Npcs;
    eng::Ref<eng::ui::Label> pos;
    std::string ButtonPrefab = ButtonTemplate;
    eng::Ref<eng::GameObject> Prefab;
    eng::Ref<eng::GameObject> Choose;
    eng::Ref<eng::ui::Slider> npcRotation;
    std::vector<eng::Ref<eng::GameObject>> NameList;

    void Back();
    void ChangeRotate(float v);
    // Turns the chosen marker into the button's character; nothing without a chosen marker.
    void CreateNpc(eng::GameObject* button);

    // The two lists as the constant rows spell them.
    std::string WayList() const;
    std::string NpcText() const;
    // The agent's position line.
    std::string PositionLine() const;

    static void BuildScene();
    static void RegisterTemplates();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    eng::Routine Setup();
    eng::Routine LoadNpcs();
    void LoadWays();
    void AddWay(eng::Vec3 p);
    void AddNpcMarker(int32_t id, eng::Vec3 p, float rotation);
    void SetName(eng::GameObject& marker, const std::string& text);
    void SetShadow(eng::GameObject& marker, int32_t id);
    void PlaceModel(eng::GameObject& marker, const std::string& prefab);
    void Pick();
    void ToggleField(const eng::Ref<eng::ui::InputField>& field, const std::string& text);
    void OnRotation();
    void OnNpcButton(eng::GameObject* button);

    bool ready = false;
    bool mouseWasDown = false; // the left button in the last frame, to see it go down
};

// Registers the scene "MainSet" and the tool's templates.
void RegisterMainViewScene();

} // namespace Devozaz
