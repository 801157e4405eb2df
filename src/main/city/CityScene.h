#pragma once
// The main city's scene data, built in code: the walkable ground, the start point "Site", the
// city camera riding its path on a rig that trails the avatar, the character placeholders under
// "Npc", the tap marker template and the player's avatar root with everything the movement
// controller drives (agent, collider with contact reporter, gesture recognizer, the plate anchor
// "life", the hold marker). The city scenes and the controller's tests build from these pieces,
// so both see the same city.
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/app/GameData.h"

namespace Devozaz {

class InputControl;

namespace CityScene {

// Layers the city's ray casts look at: characters and other players are picked on the player
// layer, the avatar walks where the walk-layer ground is hit.
inline constexpr int32_t PlayerLayer = 9;
inline constexpr int32_t WalkLayer = 13;
static_assert(GameData::LAYERMASK_PLAYER == 1 << PlayerLayer);
static_assert(GameData::LAYERMASK_LOBBYNAV == 1 << WalkLayer);

inline constexpr const char* GroundNode = "Ground";
inline constexpr const char* AvatarNode = "Avatar";
inline constexpr const char* LifeNode = "life";
inline constexpr const char* HoldMarkerNode = "Direction";
inline constexpr const char* TapMarkerTemplate = "TouchEffect";
inline constexpr const char* CameraRigNode = "CameraRig";
// The avatar's own collider: smaller than a role's reach, so stopping at a character's reach
// does not also touch it.
inline constexpr float AvatarRadius = 0.5f;
// Height of the avatar's plate anchor until a model names its own.
inline constexpr float LifeHeight = 2.0f;
// How fast the camera rig catches up with the avatar (share of the gap per second).
inline constexpr float CameraFollow = 3.0f;

// Where the city puts a role that has no stored position, and its ground (centre and size along
// x and z). The city's characters stand inside it (constant row 38).
inline constexpr eng::Vec3 SitePosition{0, 0, 5};
inline constexpr eng::Vec3 GroundCentre{0, 0, 0};
inline constexpr eng::Vec2 GroundSize{60, 60};

// A flat walkable ground on the walk layer, its top at the node's height: a box collider for
// the ground pick and a navigation area of the same size.
eng::Ref<eng::GameObject> BuildGround(const eng::Ref<eng::GameObject>& parent, eng::Vec3 centre, eng::Vec2 size);

// The start node "Site".
eng::Ref<eng::GameObject> BuildSite(const eng::Ref<eng::GameObject>& parent, eng::Vec3 position);

// One character node: tagged "Npc" on the player layer, with a capsule collider and a child
// "Shadow". The city entry gives it its id as its name, its radius and model.
eng::Ref<eng::GameObject> BuildNpcNode(const eng::Ref<eng::GameObject>& parent, const std::string& name);

// The character root "Npc" with count hidden placeholders named "npc0", "npc1", ...
eng::Ref<eng::GameObject> BuildNpcRoot(const eng::Ref<eng::GameObject>& parent, int32_t count);

// Registers the tap marker's template (the pool copies markers from it).
void RegisterTapMarker();
// A hidden copy of the tap marker template, the controller's template node.
eng::Ref<eng::GameObject> BuildTapMarker(const eng::Ref<eng::GameObject>& parent);

// The avatar root named name with the controller; the controller's scene fields (tap marker
// template, hold marker, agent) are set before it wakes. A null tapMarker leaves taps unmarked.
InputControl* BuildAvatar(const eng::Ref<eng::GameObject>& parent, const std::string& name,
                          const eng::Ref<eng::GameObject>& tapMarker);

// The camera rig "CameraRig" carrying the camera path "CameraPath" with the main camera on it;
// the path runs from close over the rig (0) to high above it (1). Returns the rig.
eng::Ref<eng::GameObject> BuildCityCamera(const eng::Ref<eng::GameObject>& parent);
// Lets the rig trail target from where target stands now.
void TrailTarget(const eng::Ref<eng::GameObject>& rig, const eng::Ref<eng::GameObject>& target);

// The crowd of other players: the roots "Others/Players" and "Others/Pets" (which the show-players
// switch hides), "Others/MyPets" for the player's own pet, and the crowd's manager on "Others".
// Made before the avatar, whose controller hands its pet to the manager when it wakes.
inline constexpr const char* OthersNode = "Others";
inline constexpr const char* MyPetsNode = "MyPets";
// The walker's and the pet follower's templates: a walker is tagged "Player" on the player layer
// with a body to tap, an agent (enabled once it starts), its walker and a plate anchor "Name".
void RegisterCrowdTemplates();
eng::Ref<eng::GameObject> BuildCrowd();

// The whole city map: ground, "Site", the tap marker, the avatar and the camera, under parent.
void BuildCityMap(const eng::Ref<eng::GameObject>& parent);

} // namespace CityScene
} // namespace Devozaz
