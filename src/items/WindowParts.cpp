/*
 * Copies cell templates into a parent, puts a downloaded bundle's picture on a set of textures,
 * and restarts a texture's fade, with missing objects passed over.
 */
#include "src/items/WindowParts.h"

#include <algorithm>
#include <any>
#include <memory>

#include "engine/res/Templates.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Tweener.h"
#include "src/update/DownloadManager.h"

namespace Devozaz::itemui {

eng::Ref<eng::GameObject> CopyCell(const char* templateName, const eng::Ref<eng::GameObject>& parent) {
    eng::Ref<eng::GameObject> copy = eng::Templates::Instantiate(templateName, parent);
    if (copy) {
        // The local position, turn and scale are reset after the copy is under its parent, so the
        // template's own values do not show.
        copy->transform().SetLocalPosition(eng::Vec3{});
        copy->transform().SetLocalEulerAngles(eng::Vec3{});
        copy->transform().SetLocalScale(eng::Vec3::One());
    }
    return copy;
}

void LoadBack(std::vector<eng::Ref<eng::ui::Texture>> textures, const std::string& bundle) {
    DownloadManager* loader = DownloadManager::instance();
    if (!loader) return;
    // The callback owns its list and name, since the caller's are gone by the time a download
    // ends.
    loader->AddDown(bundle, [textures = std::move(textures), bundle](const std::any&) {
        DownloadManager* l = DownloadManager::existing();
        // With no texture left to show it, the picture is not fetched.
        const bool shown = std::any_of(textures.begin(), textures.end(), [](const auto& t) { return bool(t); });
        if (!shown || !l) return;
        std::any got = l->GetDownloadedTexture(bundle);
        auto* tex = std::any_cast<std::shared_ptr<eng::Texture2D>>(&got);
        if (!tex) return;
        for (const eng::Ref<eng::ui::Texture>& t : textures)
            if (t) t->SetMainTexture(*tex);
    });
}

void FadeIn(const eng::Ref<eng::ui::Texture>& texture) {
    if (!texture) return;
    if (auto* fade = texture->gameObject()->GetComponent<eng::ui::TweenAlpha>()) {
        fade->ResetToBeginning();
        fade->PlayForward();
    }
}

} // namespace Devozaz::itemui
