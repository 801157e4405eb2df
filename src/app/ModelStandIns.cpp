#include "src/app/ModelStandIns.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Figure.h"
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

void BuildEffectStandIn(eng::GameObject&) {}

} // namespace

void RegisterModelStandIns() {
    for (std::string_view name : StandInModels) eng::Templates::Register(std::string(name), &BuildStandIn);
    for (std::string_view name : StandInEffects) eng::Templates::Register(std::string(name), &BuildEffectStandIn);
}

} // namespace Devozaz
