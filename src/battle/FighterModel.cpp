// A fighter's model parts: where its life bar rides and the body whose rim flashes on a hit.
#include "src/battle/FighterData.h"

#include "engine/render/Renderer.h"

#include <functional>

namespace Devozaz {
namespace {

// The first descendant of that exact name, depth first.
eng::GameObject* Descendant(eng::GameObject* o, std::string_view name) {
    for (int i = 0; o && i < o->ChildCount(); ++i) {
        eng::GameObject* c = o->GetChild(i);
        if (c->name() == name)
            return c;
        if (eng::GameObject* d = Descendant(c, name))
            return d;
    }
    return nullptr;
}

} // namespace

void FighterData::InitMod() {
    eng::GameObject* model = mod.Get();
    if (!model)
        return;
    eng::GameObject* life = Descendant(model, "life");
    lifePosition = life ? life->Self() : Node();
    body = FindChildAlive(model, "body");
    eng::Renderer* r = body ? body->GetComponent<eng::Renderer>() : nullptr;
    if (eng::Material* m = r ? r->material() : nullptr) {
        rimc = rimcNow = m->GetColor("_RimColor");
        rimw = m->GetFloat("_RimPower");
    }
}

FighterData::Node FighterData::FindChildAlive(eng::GameObject* tf, std::string_view n) {
    for (int i = 0; tf && i < tf->ChildCount(); ++i) {
        eng::GameObject* c = tf->GetChild(i);
        if (c->activeSelf() && c->name().find(n) != std::string::npos)
            return c->Self();
    }
    return {};
}

} // namespace Devozaz
