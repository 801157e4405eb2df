/*
 * Builds rising texts and animates them until they have faded. Add makes a label object under the
 * owner, with an optional sprite below it, and records it in entries; Update ages each entry by
 * the frame time, moves and fades its label, and drops it at the end. An entry whose label Ref has
 * become empty is skipped and then removed.
 */
#include "engine/ui/FloatingText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace eng::ui {

void FloatingText::Add(std::string text, Color color, float stayTime, bool withBack) {
    GameObject* owner = gameObject();
    if (!owner) return;
    Ref<GameObject> object = GameObject::Create("Text", owner->Self());
    object->SetLayer(owner->layer());
    // Without a picture name no back is made, and the entry records that it has none.
    const bool back = withBack && !backPicture.empty();
    Sprite* behindSprite = nullptr;
    if (back) {
        Ref<GameObject> behind = GameObject::Create("Back", object);
        behind->SetLayer(owner->layer());
        behindSprite = behind->AddComponent<Sprite>();
        behindSprite->SetSpriteName(backPicture);
        behindSprite->SetDepth(-1);
    }
    auto* label = object->AddComponent<Label>();
    label->SetFontSize(fontSize);
    // The spacing is the bitmap font's; the toolkit's own glyphs keep theirs.
    label->SetSpacing(bitmapFont ? spacingX : 0, 0);
    label->SetOverflow(Overflow::ResizeFreely);
    // Copies the text before the next line moves it into the label.
    Shown shown{text, bitmapFont ? bitmapFont->name() : std::string(), fontSize, spacingX, back};
    label->SetText(std::move(text));
    // The back reaches past a long text on both sides, so that the text reads on it alone.
    if (behindSprite) behindSprite->SetSize(std::max(fontSize * 5, label->width() + fontSize * 2), fontSize * 2);
    label->SetColor(color);
    label->SetEffectStyle(LabelEffect::Outline);
    // A negative stay would start the text partway through its rise, so it counts as 0.
    entries.push_back(Entry{Ref<Label>(label), 0.0f, std::max(0.0f, stayTime), color, std::move(shown)});
}

std::vector<FloatingText::Shown> FloatingText::Entries() const {
    std::vector<Shown> out;
    for (const Entry& e : entries)
        if (e.label) out.push_back(e.shown);
    return out;
}

std::vector<std::string> FloatingText::Texts() const {
    std::vector<std::string> out;
    for (const Entry& e : entries)
        if (e.label) out.push_back(e.label->text());
    return out;
}

void FloatingText::Clear() {
    for (Entry& e : entries)
        if (e.label) Object::DestroyImmediate(e.label->gameObject());
    entries.clear();
}

void FloatingText::Update() {
    const float dt = Time::deltaTime();
    for (Entry& e : entries) {
        if (!e.label) continue;
        e.age += dt;
        // With a stay of 1 and a riseTime of 1.2, an age of 0.5 clamps to 0 and an age of 1.6
        // gives 0.5: half the height and half the alpha. A riseTime of 0 skips the division and
        // ends the text at once.
        const float t = riseTime > 0 ? std::clamp((e.age - e.stay) / riseTime, 0.0f, 1.0f) : 1.0f;
        e.label->gameObject()->transform().SetLocalPosition(Vec3{0.0f, riseHeight * t, 0.0f});
        e.label->SetAlpha(e.color.a * (1.0f - t));
        if (t >= 1.0f) {
            Object::Destroy(e.label->gameObject());
            // Emptied by hand so that the erase below drops the entry, whenever the object itself
            // goes away.
            e.label = {};
        }
    }
    std::erase_if(entries, [](const Entry& e) { return !e.label; });
}

void FloatingText::OnDestroy() { entries.clear(); }

} // namespace eng::ui
