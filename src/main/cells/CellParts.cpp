/*
 * Builds child sprites and labels for cells and formats their star tiers and counts. The setters
 * check the reference first, so a cell can be filled without knowing which parts it has.
 */
#include "src/main/cells/CellParts.h"

#include <algorithm>

#include "src/config/ValueTool.h"

namespace Devozaz::cells {

// Six stars of one tier make room for the next: 6 gives six "xingxing", 7 one "yueliang", 12 six
// of them, 13 one "taiyang". Negative numbers show none. The row stays within six up to n = 18;
// nothing here caps larger numbers.
StarTier StarTierOf(int32_t n) {
    if (n >= 13) return {"taiyang", n - 12};
    if (n >= 7) return {"yueliang", n - 6};
    return {"xingxing", std::max(n, 0)};
}

eng::ui::Sprite* BuildSprite(eng::GameObject& parent, const std::string& name, const std::string& sprite,
                             const std::shared_ptr<eng::ui::Atlas>& atlas, int depth, int w, int h, int standIn) {
    eng::Ref<eng::GameObject> child = eng::GameObject::Create(name, parent.Self());
    auto* s = child->AddComponent<eng::ui::Sprite>();
    s->SetAtlas(atlas);
    s->SetSpriteName(sprite);
    s->SetType(eng::ui::SpriteType::Simple);
    s->SetDepth(depth);
    // Both sides must be positive to count as a size; 90 x 0 also takes the sprite's own.
    if (w > 0 && h > 0) {
        s->SetSize(w, h);
    } else {
        s->SetSize(standIn, standIn);
        s->MakePixelPerfect();
    }
    return s;
}

eng::ui::Label* BuildLabel(eng::GameObject& parent, const std::string& name, int depth, float x, float y,
                           eng::ui::Pivot pivot, eng::ui::LabelEffect effect) {
    eng::Ref<eng::GameObject> child = eng::GameObject::Create(name, parent.Self());
    child->transform().SetLocalPosition({x, y, 0});
    auto* l = child->AddComponent<eng::ui::Label>();
    l->SetPivot(pivot);
    l->SetDepth(depth);
    l->SetFontSize(24);
    l->SetEffectStyle(effect);
    // The label grows with its text away from its pivot, so a BottomRight label extends left and
    // up from x, y.
    l->SetOverflow(eng::ui::Overflow::ResizeFreely);
    l->SetText("");
    return l;
}

std::string FirstSprite(const std::shared_ptr<eng::ui::Atlas>& atlas) {
    if (!atlas) return {};
    std::vector<std::string> names = atlas->GetListOfSprites();
    return names.empty() ? std::string() : names.front();
}

void SetText(const eng::Ref<eng::ui::Label>& label, const std::string& text) {
    if (eng::ui::Label* l = label.Get()) l->SetText(text);
}

void SetSprite(const eng::Ref<eng::ui::Sprite>& sprite, const std::string& name) {
    if (eng::ui::Sprite* s = sprite.Get()) s->SetSpriteName(name);
}

std::string CountText(int64_t n) { return n > 1 ? "x" + ValueTool::CutNum(n) : std::string(); }

} // namespace Devozaz::cells
