/*
 * Walks the object tree depth-first for two one-shot jobs triggered by flags in Update. With both
 * flags set the texture pass goes first. Both passes start at the children, so a sprite on the
 * component's own object is not considered.
 */
#include "src/app/HierarchyDebug.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"

namespace Devozaz {

std::string RemoveUI::PathOf(const eng::GameObject& object) {
    std::string path = object.name();
    for (const eng::GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// Children in order, each before its own children.
void RemoveUI::TexturePass(eng::GameObject* node) {
    for (int i = 0; i < node->ChildCount(); ++i) {
        eng::GameObject* c = node->GetChild(i);
        if (auto* s = c->GetComponent<eng::ui::Sprite>()) {
            // Emptied slots stay in the list as null, hence the null test. Two textures of the
            // same name need two sprites naming them before both slots are empty.
            for (auto& slot : allTexture)
                if (slot && slot->name() == s->spriteName()) {
                    slot.reset();
                    break;
                }
        }
        TexturePass(c);
    }
}

void RemoveUI::SearchPass(eng::GameObject* node) {
    for (int i = 0; i < node->ChildCount(); ++i) {
        eng::GameObject* c = node->GetChild(i);
        if (auto* s = c->GetComponent<eng::ui::Sprite>(); s && s->spriteName() == spriteName)
            eng::Log::Info(PathOf(*c));
        SearchPass(c);
    }
}

void RemoveUI::Update() {
    if (begin) {
        TexturePass(gameObject());
        // Lowering the switch makes the pass run once per request, not every frame.
        begin = false;
    }
    if (find) {
        SearchPass(gameObject());
        find = false;
    }
}

} // namespace Devozaz
