/*
 * Downloads a window's background and sets it from the callback, where window, child and manager
 * are looked up again because they may have gone meanwhile.
 */
#include "src/arena/ArenaBack.h"

#include <any>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Texture.h"
#include "src/update/DownloadManager.h"

namespace Devozaz::arena {

void LoadBack(eng::Component* window, const char* bundle, const char* path) {
    DownloadManager* loader = DownloadManager::existing();
    if (!loader) return;
    eng::Ref<eng::Component> self(window);
    // Copied into strings because the callback may run when the caller's character pointers are no
    // longer valid.
    const std::string name(bundle), at(path);
    loader->AddDown(name, [self, name, at](const std::any&) {
        eng::Component* w = self.Get();
        DownloadManager* l = DownloadManager::existing();
        eng::GameObject* bg = w ? w->gameObject()->FindChild(at) : nullptr;
        auto* t = bg ? bg->GetComponent<eng::ui::Texture>() : nullptr;
        if (!l || !t) return;
        // Kept in a local because the cast below points into it.
        std::any got = l->GetDownloadedTexture(name);
        if (auto* tex = std::any_cast<std::shared_ptr<eng::Texture2D>>(&got)) t->SetMainTexture(*tex);
    });
}

} // namespace Devozaz::arena
