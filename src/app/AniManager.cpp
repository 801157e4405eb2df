/*
 * Turns an Act into the animator's state or parameter name and forwards the call, so the names
 * returned by ActName must match those in the character models.
 */
#include "src/app/AniManager.h"

#include <string>

namespace Devozaz {

std::string_view ActName(Act a) {
    switch (a) {
    case Act::none: return "none";
    case Act::speed: return "speed";
    case Act::attack: return "attack";
    case Act::skill: return "skill";
    case Act::bigskill: return "bigskill";
    case Act::hurt: return "hurt";
    case Act::die: return "die";
    case Act::show: return "show";
    case Act::stun: return "stun";
    }
    // Reached only by a value outside the enumeration, such as a number cast to Act.
    return {};
}

void AniManager::DoAct(eng::Animator* ani, Act n) {
    if (!ani || n == Act::none) return;
    ani->Play(std::string(ActName(n)), 0, 0.0f);
}

void AniManager::DoAct(eng::Animator* ani, Act n, bool b) {
    if (!ani) return;
    ani->SetBool(std::string(ActName(n)), b);
}

void AniManager::DoAct(eng::Animator* ani, Act n, float v) {
    if (!ani) return;
    ani->SetFloat(std::string(ActName(n)), v);
}

void AniManager::BreakAct(eng::Animator* ani, Act n) {
    if (!ani || !ani->enabled()) return;
    // The literal must stay equal to ActName(Act::stun), the name under which DoAct sets the flag.
    if (n == Act::hurt && ani->GetBool("stun")) return;
    ani->Play(std::string(ActName(n)), 0, 0.0f);
}

void AniManager::ChangeSpeed(eng::Animator* ani, float v) {
    if (ani) ani->speed = v;
}

} // namespace Devozaz
