#pragma once
// Stand-ins for the character models of the sample resources. The desktop client draws no 3D
// models, but the road still makes them: the role scene shows the hero a role is made of, and the
// city hangs the avatar's name plate from its model. A stand-in is what those callers read of a
// model: an animator with the base layer, and the "life" anchor over its head.
#include <string_view>

namespace Devozaz {

// The model names the sample bundles provide (as the tables spell them).
inline constexpr std::string_view StandInModels[] = {"hero10001", "hero10003", "pet40001"};

// Registers the stand-ins' templates.
void RegisterModelStandIns();

} // namespace Devozaz
