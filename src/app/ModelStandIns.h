#pragma once
// Stand-ins for the character models and effects of the sample resources. The desktop client draws
// no 3D models, but the road still makes them: the role scene shows the hero a role is made of, and
// the city hangs the avatar's name plate from its model. A model's stand-in is what those callers
// read of a model: an animator with the base layer, and the "life" anchor over its head; and a
// figure, so that a window standing the model in it shows a body there. An
// effect's stand-in is a bare object: the battle places, times and pools it like any effect, and
// nothing reads inside. A monster's model has a "body" too, whose material a death dissolves; a
// projectile's stand-in is a particle system, which the window shows as a glow on its way.
#include <string_view>

namespace Devozaz {

// The model names the sample bundles provide (as the tables spell them).
inline constexpr std::string_view StandInModels[] = {"hero10001", "hero10003", "pet40001", "monster60001", "monster60002",
                                                       "Npc1018", "Npc1019", "Npc1020", "Npc1021", "Npc1022", "Npc1023"};

// The effect names the sample bundles provide. Without a template an effect's bundle cannot become
// a model: the loader would keep the bundle, and its cache record, held for the whole scene.
inline constexpr std::string_view StandInEffects[] = {
    "Effect_big01", "Effect_big01b", "Effect_big02", "Effect_bigarea01", "Effect_bigheal02", "Effect_bighit01",
    "Effect_chenmo", "Effect_chuchang01", "Effect_chuchang02", "Effect_cut", "Effect_cut_end", "Effect_dongjie",
    "Effect_dubao", "Effect_heal02", "Effect_hit01", "Effect_monsterdie01_B", "Effect_ui_boli", "Effect_wudi",
    "Effect_xuanyun", "Effect_zhongdu", "Effect_zhuoshao"};

// The monster models among the models, and the projectiles the sample skills fly.
inline constexpr std::string_view StandInMonsters[] = {"monster60001", "monster60002"};
inline constexpr std::string_view StandInProjectiles[] = {"Effect_arrow05", "Effect_ball03"};

// Registers the stand-ins' templates.
void RegisterModelStandIns();

} // namespace Devozaz
