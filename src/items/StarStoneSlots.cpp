// The constellation's slots: their views and layout, their openings and accepted kinds from the
// position table, a slot's state for a hero, and the texts and attributes of the inlaid gems.
#include "src/items/StarStoneManager.h"

#include <algorithm>
#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "src/app/DevozazTools.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/TableRead.h"
#include "src/items/InlayItemView.h"

namespace Devozaz {
namespace {

// Builds the template that DrawStars copies. The depths stack the parts: the gem at 5, the lock at
// 6 above it, the glow at 7, and the tip with its text at 10 and 11 over everything. Lock, tip and
// glow start hidden.
void BuildSlot(eng::GameObject& o) {
    eng::ui::Node slot(&o);
    slot.Widget(105, 103).Touchable();
    slot.Add<eng::ui::Button>();
    slot.Child("bg").Sprite("denglutoukuang").Size(105, 103);
    slot.Child("stone").Sprite("").Size(70, 70).Depth(5);
    slot.Child("lock").Sprite("suo").Size(36, 42).Depth(6).Active(false);
    eng::ui::Node tips = slot.Child("MyTips").Pos(0, 86).Sprite("name_back").Size(220, 70).Depth(10).Active(false);
    tips.Child("Tips").Label("", 16).Size(210, 64).Depth(11);
    // Hidden from the start: the view's own hiding runs before it knows its effect.
    eng::Ref<eng::GameObject> glow = slot.Child("Effect").Sprite("glow").Size(130, 130).Alpha(0.6f).Depth(7).Active(false).ref();
    auto* view = slot.Add<InlayItemView>();
    view->effect = glow;
}

// The parallel "@" lists of a constellation's row: slot number from 1, open level, kind.
struct SlotRow {
    // Callers subtract 1 from position to get a slot index from 0. A gemType of 0 accepts any
    // kind.
    int32_t position = 0, openLevel = 0, gemType = 0;
};

// Example: positions "1@2@3", levels "10@20" and kinds "0@1@2" give two slots, {1, 10, 0} and {2,
// 20, 1}; the third has no level and is dropped. An unknown constellation gives an empty list.
std::vector<SlotRow> SlotRows(int32_t constellation) {
    std::vector<SlotRow> out;
    std::optional<Row> row = XmlManager::GetRow(XmlType::constellationPositionTemplate, constellation, false);
    if (!row) return out;
    // The texts are held in named strings because the split pieces are views into them; splitting
    // a temporary would leave the views dangling.
    const std::string position = TableRead::TextOr(row, "position"), open = TableRead::TextOr(row, "openLevel"),
                      kind = TableRead::TextOr(row, "gemType");
    const std::vector<std::string_view> p = TableRead::Split(position, '@'), l = TableRead::Split(open, '@'),
                                        k = TableRead::Split(kind, '@');
    // A list shorter than the positions leaves the slots beyond it out.
    const size_t n = std::min({p.size(), l.size(), k.size()});
    for (size_t i = 0; i < n; ++i) {
        std::optional<int32_t> at = TableRead::TryInt(p[i]);
        // Without a readable number there is no slot to name, so the entry is skipped. An
        // unreadable level or kind falls back to 0 instead, which means open from the start or any
        // kind.
        if (!at) continue;
        out.push_back({*at, TableRead::TryInt(l[i]).value_or(0), TableRead::TryInt(k[i]).value_or(0)});
    }
    return out;
}

} // namespace

// Reuses the children con already has and adds only what is missing, so it can be called again for
// each hero shown. With eight children and five positions, the first five are placed and three are
// hidden.
std::vector<eng::Ref<InlayItemView>> StarStoneManager::DrawStars(eng::GameObject*, const std::vector<std::pair<int32_t, int32_t>>& pos,
                                                                 eng::GameObject* con) {
    std::vector<eng::Ref<InlayItemView>> out;
    if (!con) return out;
    const int32_t count = static_cast<int32_t>(pos.size());
    // The view's "item0" is made from the slot template, so copies come from that template. A
    // constellation with more positions than the views made so far gets the missing ones.
    while (con->ChildCount() < count) {
        eng::Ref<eng::GameObject> copy = eng::Templates::Instantiate(SlotTemplate, con->Self());
        // A failed copy adds no child, so without this break the loop would never end.
        if (!copy) break;
        copy->transform().SetLocalScale(eng::Vec3::One());
        copy->transform().SetLocalPosition({});
    }
    // The loop runs over all children rather than over count, since the surplus ones must be
    // reached to be hidden.
    for (int32_t i = 0; i < con->ChildCount(); ++i) {
        eng::GameObject* c = con->GetChild(i);
        // Views beyond a shorter constellation are hidden, so no hero shows another's slots.
        c->SetActive(i < count);
        auto* view = c->GetComponent<InlayItemView>();
        if (!view || i >= count) continue;
        const auto& [x, y] = pos[static_cast<size_t>(i)];
        c->transform().SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
        c->SetName(std::to_string(i));
        // The index is the view's place in the returned list, not the child's number. The two
        // differ once a child without a view has been skipped.
        view->index = static_cast<int32_t>(out.size());
        out.emplace_back(view);
    }
    return out;
}

// Reports each slot with its position counted from 0, so the table's 1 arrives as 0. The hero's
// level isn't tested here; openLevel is passed on, and GetStarState makes that comparison.
void StarStoneManager::ConstellIsOpenCallBack(const std::shared_ptr<HeroData>& hero, const CallBackDelegate& Callback) {
    if (!hero || !Callback) return;
    for (const SlotRow& s : SlotRows(hero->constellation)) Callback(hero, s.position - 1, s.openLevel, s.gemType);
}

// Slots of kind 0 match every gem. With positions 1, 2, 3 and kinds 0, 1, 2, a gem of type 1 gets
// {0, 1}.
std::vector<int32_t> StarStoneManager::GetPosByGemType(int32_t _id, int32_t _gemType) {
    std::vector<int32_t> out;
    for (const SlotRow& s : SlotRows(_id))
        if (s.gemType == 0 || s.gemType == _gemType) out.push_back(s.position - 1);
    return out;
}

int32_t StarStoneManager::GetStarState(const HeroData& hero, int32_t openLevel, int32_t curPos, std::shared_ptr<ItemData>& gem) {
    // Cleared first, so gem is set only when the result is UNLOCK_HAVE and a caller's old gem
    // can't show in an empty or locked slot.
    gem.reset();
    // A hero exactly at openLevel has the slot open. The lock is tested before the gem, so a
    // locked slot reports no gem even if one is recorded.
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

// Adds up the attributes of the hero's gems by type: two gems giving 10 and 15 of the same
// attribute yield 25. The records are built from the rid just for this sum and don't come from the
// bag.
AttrDic StarStoneManager::GetAttrListByHeroList(const HeroData& hero) {
    AttrDic sum;
    for (const auto& [slot, rid] : hero.stoneList) {
        if (rid == 0) continue;
        const ItemData gem(0, rid, 1);
        AttrAdd(&sum, &gem.attributeStoneExList);
    }
    return sum;
}

void StarStoneManager::AttrAdd(AttrDic* targetAttr, const AttrDic* itemAttr) {
    if (!targetAttr || !itemAttr) return;
    for (const auto& [t, v] : *itemAttr) (*targetAttr)[t] += v;
}

// The colour tag closes after the name, so the value keeps the label's own colour. The last line
// break is removed, and a gem without attributes gives an empty text.
std::string StarStoneManager::BuildAttrs(const ItemData& item) {
    std::string text;
    for (const auto& [t, v] : item.attributeStoneExList)
        text += "[00FF00]" + DevozazTools::GetAttrName(t) + ":[-]  " + DevozazTools::GetAttrValue(t, v) + "\n";
    if (text.size() > 1 && text.back() == '\n') text.pop_back();
    return text;
}

// One colour tag spans all the attribute lines here, unlike in BuildAttrs, and it is opened and
// closed only when there are attributes.
std::string StarStoneManager::buildTips(const std::shared_ptr<ItemData>& item) {
    if (!item) return {};
    const bool attrs = !item->attributeStoneExList.empty();
    std::string text = "[ffffff]" + item->name + "[-]\n";
    if (attrs) text += "[00ff00]";
    for (const auto& [t, v] : item->attributeStoneExList)
        text += DevozazTools::GetAttrName(t) + "+" + DevozazTools::GetAttrValue(t, v) + "\n";
    // The last line break must go before the closing tag is added; afterwards pop_back would cut
    // the tag's bracket instead. Without attributes it removes the break after the name.
    if (!text.empty()) text.pop_back();
    if (attrs) text += "[-]";
    return text;
}

// Registers the name DrawStars asks for, so this must run before slots are drawn. The check lets
// it be called repeatedly without registering twice.
void StarStoneManager::RegisterTemplate() {
    if (!eng::Templates::Has(SlotTemplate)) eng::Templates::Register(SlotTemplate, &BuildSlot);
}

} // namespace Devozaz
