#include "src/app/ModelStandIns.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Figure.h"
#include "engine/render/Renderer.h"
#include "engine/res/Templates.h"

namespace Devozaz {
namespace {

// Where the name plate hangs: about a character's height over its feet.
constexpr float HeadHeight = 2.0f;
// How tall a window shows the model: the windows scale their models to frame a body about one unit
// tall (the stage popup by 240 into a frame of about 240 interface pixels, the formation into cells
// of one row's height), below the plate's anchor.
constexpr float FigureHeight = 1.0f;

void BuildStandIn(eng::GameObject& root) {
    root.AddComponent<eng::Animator>();
    root.AddComponent<eng::Figure>()->height = FigureHeight;
    eng::GameObject::Create("life", root.Self())->transform().SetLocalPosition({0, HeadHeight, 0});
}

// A monster's body, with a material of its own for the dissolve to clip.
void BuildMonsterStandIn(eng::GameObject& root) {
    BuildStandIn(root);
    eng::GameObject::Create("body", root.Self())->AddComponent<eng::Renderer>()->SetSharedMaterial(std::make_shared<eng::Material>());
}

void BuildEffectStandIn(eng::GameObject&) {}

// A ball of light about a third of a fighter's width, carried at the middle of a fighter's height
// (the projectile flies between points on the ground).
constexpr float ProjectileSize = 0.6f;
constexpr float ProjectileHeight = HeadHeight / 2;

void BuildProjectileStandIn(eng::GameObject& root) {
    eng::Ref<eng::GameObject> glow = eng::GameObject::Create("glow", root.Self());
    glow->transform().SetLocalPosition({0, ProjectileHeight, 0});
    glow->AddComponent<eng::ParticleSystem>()->startSize = ProjectileSize;
}

} // namespace

void RegisterModelStandIns() {
    for (std::string_view name : StandInModels) {
        const bool monster = std::find(std::begin(StandInMonsters), std::end(StandInMonsters), name) != std::end(StandInMonsters);
        eng::Templates::Register(std::string(name), monster ? &BuildMonsterStandIn : &BuildStandIn);
    }
    for (std::string_view name : StandInEffects) eng::Templates::Register(std::string(name), &BuildEffectStandIn);
    for (std::string_view name : StandInProjectiles) eng::Templates::Register(std::string(name), &BuildProjectileStandIn);
}

} // namespace Devozaz
