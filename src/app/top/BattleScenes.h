#pragma once
// The battle's scenes and windows in the client: the scene "Battle" with its rigs, the talk
// window and the result window's stand-in, made when the battle scene is built.
namespace Devozaz {

void RegisterBattleRoad();

} // namespace Devozaz
