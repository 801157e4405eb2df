/*
 * Assembles the city from bare nodes and components, each builder returning the piece that a later
 * one needs. Where a component reads its fields when it wakes, the builder keeps the node
 * inactive, adds the component, fills the fields and only then activates the node. BuildCityMap
 * joins the pieces in the order they depend on each other. Markers, walkers and pets come from
 * templates registered by name, and the builders that rely on them register them on first use.
 */
#include "src/main/city/CityScene.h"

#include "engine/anim/Animator.h"
#include "engine/anim/CameraPathAnimator.h"
#include "engine/input/Gestures.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contacts.h"
#include "engine/physics/Navigation.h"
#include "engine/render/Camera.h"
#include "engine/render/Marker.h"
#include "engine/res/Templates.h"
#include "src/app/BloomToggle.h"
#include "src/app/DragWidgets.h"
#include "src/main/city/InputControl.h"
#include "engine/physics/CapsuleCollider.h"
#include "src/main/city/PetAI.h"
#include "src/main/city/PlayerAI.h"
#include "src/main/city/PlayerManager.h"

namespace Devozaz::CityScene {

eng::Ref<eng::GameObject> BuildGround(const eng::Ref<eng::GameObject>& parent, eng::Vec3 centre, eng::Vec2 size) {
    eng::Ref<eng::GameObject> ground = eng::GameObject::Create(GroundNode, parent);
    ground->SetLayer(WalkLayer);
    ground->transform().SetPosition(centre);
    auto* box = ground->AddComponent<eng::BoxCollider>();
    // The box is 1 thick and its centre lies half a unit down, so its top is at -0.5 + 0.5 = 0,
    // level with the node. A change of thickness needs a new centre, or the picked ground would no
    // longer be at the node's height.
    box->center = {0, -0.5f, 0};
    // The y of the flat size is the extent along z: 60 by 60 becomes a box of 60, 1, 60.
    box->size = {size.x, 1, size.y};
    ground->AddComponent<eng::NavArea>()->size = size;
    return ground;
}

eng::Ref<eng::GameObject> BuildSite(const eng::Ref<eng::GameObject>& parent, eng::Vec3 position) {
    eng::Ref<eng::GameObject> site = eng::GameObject::Create(InputControl::SiteNode, parent);
    site->transform().SetPosition(position);
    // Marked, so the desktop's drawing of the city shows where a new role starts.
    site->AddComponent<eng::Marker>();
    return site;
}

eng::Ref<eng::GameObject> BuildNpcNode(const eng::Ref<eng::GameObject>& parent, const std::string& name) {
    eng::Ref<eng::GameObject> npc = eng::GameObject::Create(name, parent);
    npc->SetTag(std::string(GameData::TAG_NPC));
    npc->SetLayer(PlayerLayer);
    npc->AddComponent<eng::CapsuleCollider>();
    eng::GameObject::Create("Shadow", npc);
    return npc;
}

eng::Ref<eng::GameObject> BuildNpcRoot(const eng::Ref<eng::GameObject>& parent, int32_t count) {
    eng::Ref<eng::GameObject> root = eng::GameObject::Create(InputControl::NpcNode, parent);
    // The nodes are numbered from 0, so a count of 3 makes npc0 to npc2; a count of 0 leaves an
    // empty root.
    for (int32_t i = 0; i < count; ++i) BuildNpcNode(root, "npc" + std::to_string(i))->SetActive(false);
    return root;
}

void RegisterTapMarker() {
    // The marker's look is art; the pool only needs something to copy, place and park.
    eng::Templates::Register(TapMarkerTemplate, [](eng::GameObject&) {});
}

eng::Ref<eng::GameObject> BuildTapMarker(const eng::Ref<eng::GameObject>& parent) {
    // Registered on first need, so the caller has no earlier step to remember, and a template
    // already registered under this name is kept.
    if (!eng::Templates::Has(TapMarkerTemplate)) RegisterTapMarker();
    eng::Ref<eng::GameObject> marker = eng::Templates::Instantiate(TapMarkerTemplate, parent);
    // The node stays hidden because it serves as the pattern for markers and is not one itself. A
    // null result is passed on, which BuildAvatar accepts.
    if (marker) marker->SetActive(false);
    return marker;
}

InputControl* BuildAvatar(const eng::Ref<eng::GameObject>& parent, const std::string& name,
                          const eng::Ref<eng::GameObject>& tapMarker) {
    eng::Ref<eng::GameObject> avatar = eng::GameObject::Create(name, parent);
    // Everything the controller reads when it wakes is in place first.
    avatar->SetActive(false);
    avatar->AddComponent<eng::SphereCollider>()->radius = AvatarRadius;
    avatar->AddComponent<eng::ContactReporter>();
    auto* agent = avatar->AddComponent<eng::NavAgent>();
    avatar->AddComponent<eng::GestureRecognizer>();
    eng::GameObject::Create(LifeNode, avatar)->transform().SetLocalPosition({0, LifeHeight, 0});
    eng::Ref<eng::GameObject> hold = eng::GameObject::Create(HoldMarkerNode, avatar);
    hold->AddComponent<eng::Animator>();
    hold->SetActive(false);
    // Added while the root is still inactive, so it wakes only at the SetActive(true) below. A
    // field set after that call would come too late for whatever the controller does with it on
    // waking.
    auto* control = avatar->AddComponent<InputControl>();
    control->agent = eng::Ref<eng::NavAgent>(agent);
    control->tapMarker = tapMarker;
    control->holdMarker = hold;
    avatar->SetActive(true);
    return control;
}

eng::Ref<eng::GameObject> BuildCityCamera(const eng::Ref<eng::GameObject>& parent) {
    eng::Ref<eng::GameObject> rig = eng::GameObject::Create(CameraRigNode, parent);
    eng::Ref<eng::GameObject> path = eng::GameObject::Create(InputControl::CameraPathNode, rig);
    // The camera rides under the path, so it moves along when the rig follows the avatar.
    eng::Ref<eng::GameObject> camera = eng::GameObject::Create("Main Camera", path);
    camera->SetTag("MainCamera");
    camera->transform().SetLocalEulerAngles({40, 0, 0});
    camera->AddComponent<eng::Camera>()->fieldOfView = InputControl::NormalFov;
    // The city's zoom works from its normal field of view on every screen.
    AddCameraSwitches(*camera, InputControl::NormalFov, InputControl::NormalFov);
    // The path is switched off while its animator gets the points, the camera and the start
    // position, so it does not wake with an empty path.
    path->SetActive(false);
    auto* ani = path->AddComponent<eng::CameraPathAnimator>();
    // Height over distance gives nearly the same angle at each point: 6/7, 10/12 and 16/19 all
    // come to about 40 degrees, the tilt given to the camera above. That keeps the rig's origin
    // near the middle of the picture at every one of them, so change the points and the tilt
    // together.
    ani->points = {{0, 6, -7}, {0, 10, -12}, {0, 16, -19}};
    ani->animationObject = camera;
    ani->Seek(InputControl::StartSeek);
    path->SetActive(true);
    return rig;
}

void TrailTarget(const eng::Ref<eng::GameObject>& rig, const eng::Ref<eng::GameObject>& target) {
    if (!rig || !target) return;
    // Puts the rig on the target first, so the follower has no gap to glide across at the start.
    // Call this once per rig, as each call adds another CameraControl.
    rig->transform().SetPosition(target->transform().position());
    auto* follow = rig->AddComponent<CameraControl>();
    follow->player = target;
    follow->smooth = CameraFollow;
}

void RegisterCrowdTemplates() {
    eng::Templates::Register(PlayerManager::PlayerTemplate, [](eng::GameObject& root) {
        root.SetTag(std::string(GameData::TAG_PLAYER));
        root.SetLayer(PlayerLayer);
        auto* body = root.AddComponent<eng::CapsuleCollider>();
        body->center = {0, 1, 0};
        // The agent is added switched off, so a fresh copy is not steered before its walker is
        // ready to place it.
        root.AddComponent<eng::NavAgent>()->SetEnabled(false);
        // The plate anchor shows once it hangs from the model.
        eng::Ref<eng::GameObject> name = eng::GameObject::Create("Name", root.Self());
        name->transform().SetLocalPosition({0, LifeHeight, 0});
        name->SetActive(false);
        root.AddComponent<PlayerAI>();
    });
    eng::Templates::Register(PlayerManager::PetTemplate, [](eng::GameObject& root) {
        root.AddComponent<eng::NavAgent>()->SetEnabled(false);
        root.AddComponent<PetAI>();
    });
}

eng::Ref<eng::GameObject> BuildCrowd() {
    // The walker's template stands for both here: RegisterCrowdTemplates registers the pair
    // together, so code that registers only the walker would leave BuildCrowd without a pet
    // template.
    if (!eng::Templates::Has(PlayerManager::PlayerTemplate)) RegisterCrowdTemplates();
    eng::Ref<eng::GameObject> others = eng::GameObject::Create(OthersNode);
    eng::Ref<eng::GameObject> players = eng::GameObject::Create("Players", others);
    eng::Ref<eng::GameObject> pets = eng::GameObject::Create("Pets", others);
    eng::Ref<eng::GameObject> mine = eng::GameObject::Create(MyPetsNode, others);
    // Switched off until the manager has its three roots, so they are set before it wakes.
    others->SetActive(false);
    auto* manager = others->AddComponent<PlayerManager>();
    manager->players = players;
    manager->pets = pets;
    manager->myPets = mine;
    others->SetActive(true);
    return others;
}

// The crowd and the character root are not made here. A scene that wants the crowd calls
// BuildCrowd before this, because the avatar's controller wakes inside BuildAvatar.
void BuildCityMap(const eng::Ref<eng::GameObject>& parent) {
    BuildGround(parent, GroundCentre, GroundSize);
    BuildSite(parent, SitePosition);
    eng::Ref<eng::GameObject> marker = BuildTapMarker(parent);
    // The camera comes first: the controller takes the camera's rotation and path when it wakes.
    eng::Ref<eng::GameObject> rig = BuildCityCamera(parent);
    InputControl* control = BuildAvatar(parent, AvatarNode, marker);
    // The trail comes last because it needs both ends, and the avatar has to be made after the
    // camera.
    TrailTarget(rig, control->gameObject()->Self());
}

} // namespace Devozaz::CityScene
