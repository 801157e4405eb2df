// The constellation slots' shared rules: state, frame and tooltip, and the slot views themselves.
#include "src/items/StarStoneManager.h"

#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "src/app/DevozazTools.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/items/InlayItemView.h"

namespace Devozaz {
namespace {

void BuildSlot(eng::GameObject& o) {
    eng::ui::Node slot(&o);
    slot.Widget(105, 103).Touchable();
    slot.Add<eng::ui::Button>();
    slot.Child("bg").Sprite("denglutoukuang").Size(105, 103);
    slot.Child("stone").Sprite("").Size(70, 70).Depth(5);
    slot.Child("lock").Sprite("suo").Size(36, 42).Depth(6).Active(false);
    eng::ui::Node tips = slot.Child("MyTips").Pos(0, 86).Sprite("panel_back").Size(220, 70).Depth(10).Active(false);
    tips.Child("Tips").Label("", 16).Outline().Size(210, 64).Depth(11);
    eng::Ref<eng::GameObject> glow = slot.Child("Effect").Sprite("glow").Size(130, 130).Alpha(0.6f).Depth(7).ref();
    auto* view = slot.Add<InlayItemView>();
    view->effect = glow;
}

} // namespace

int32_t StarStoneManager::GetStarState(const HeroData& hero, int32_t openLevel, int32_t curPos, std::shared_ptr<ItemData>& gem) {
    if (hero.level < openLevel) return StarStoneIni::LOCK;
    if (const int32_t* rid = hero.stoneList.Find(curPos)) {
        gem = std::make_shared<ItemData>(0, *rid, 1);
        return StarStoneIni::UNLOCK_HAVE;
    }
    return StarStoneIni::UNLOCK_EMPTY;
}

std::string StarStoneManager::GetIconByLevel(int32_t lv) {
    switch (lv) {
    case 0: return "denglutoukuang";
    case 1: return "xingshi_hong";
    case 2: return "xingshi_lv";
    case 3: return "xingshi_lan";
    case 4: return "xingshi_zi";
    default: return {};
    }
}

std::string StarStoneManager::buildTips(const ItemData& item) {
    std::string text = "[FFFFFF]" + item.name + "[-]";
    for (const auto& [t, v] : item.attributeStoneExList)
        text += "\n[00FF00]" + DevozazTools::GetAttrName(t) + " " + DevozazTools::GetAttrValue(t, v) + "[-]";
    return text;
}

std::vector<eng::Ref<InlayItemView>> StarStoneManager::DrawStars(const eng::Ref<eng::GameObject>& parent, int32_t count) {
    std::vector<eng::Ref<InlayItemView>> out;
    if (!parent) return out;
    while (parent->ChildCount() < count)
        if (!eng::Templates::Instantiate(SlotTemplate, parent)) break;
    for (int32_t i = 0; i < parent->ChildCount(); ++i) {
        eng::GameObject* c = parent->GetChild(i);
        c->SetActive(i < count);
        auto* view = c->GetComponent<InlayItemView>();
        if (!view || i >= count) continue;
        c->SetName(std::to_string(i));
        view->index = i;
        out.emplace_back(view);
    }
    return out;
}

void StarStoneManager::RegisterTemplate() {
    if (!eng::Templates::Has(SlotTemplate)) eng::Templates::Register(SlotTemplate, &BuildSlot);
}

} // namespace Devozaz
