#pragma once
// Battle: the scene component of the scene "Battle". Its object carries the two battle rigs (the
// normal one and the world boss's), each with six sites a side, the pets' sites and the camera
// root; the scene's parts go to the battle manager when the scene starts, and the first wave's
// entrance begins. The level scene loaded with it gives the wave markers "S..." and, when it has
// one, the camera's wander path "WanderPath".
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Material;
class Texture2D;
} // namespace eng

namespace Devozaz {

class Battle : public eng::Component {
public:
    using Node = eng::Ref<eng::GameObject>;

    static constexpr const char* SceneName = "Battle";
    static constexpr const char* WanderPathName = "WanderPath";
    // The templates of the site marker and of the drop box that the scene hands the battle.
    static constexpr const char* SiteMarkerName = "Effect_Site";
    static constexpr const char* DropBoxName = "Box";
    static constexpr const char* CameraRootPath = "CameraControl/Root";

    Node site;
    Node siteBoss;
    std::shared_ptr<eng::Texture2D> clip;
    std::shared_ptr<eng::Material> stone;
    Node box;
    std::vector<Node> allSite;
    Node effect_site;
    eng::Ref<eng::Camera> skillCamera;

    // Switches to the world boss's rig.
    void ChangeSite();

    // The rig with its children: "Hero/1".."Hero/6", "Enemy/1".."Enemy/6" (each with "Shadow",
    // "Focus", "Power", "lifePosition" and a sphere collider), "HeroPet", "EnemyPet" and
    // "CameraControl/Root" carrying the battle's main camera.
    static Node BuildRig(const Node& parent, const std::string& name);
    // The scene "Battle": the object "Battle" with both rigs, the site effects' parent and the
    // drop box, then the component with its fields set.
    static void BuildScene();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

// Registers the builder of a level scene: the markers and the wander path of the level bundle's
// description (a JSON text named like the bundle), over a flat ground.
void RegisterLevelScene(const std::string& levelName);

} // namespace Devozaz
