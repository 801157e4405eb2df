/*
 * Draws one equipment piece into a list cell and keeps it, so that the cell's button can later
 * hand in the same piece by its id.
 */
#include "src/items/EquipItem.h"

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/data/ItemData.h"
#include "src/guild/RootMeetMain.h"
#include "src/main/cells/CellParts.h"
#include "src/social/ChatManger.h"

namespace Devozaz {
namespace {

// "[FFFF00]name[-]      " + value per line; the base attributes colour the value white.
std::string Lines(const std::vector<AttributeType>& types, const std::vector<float>& values, bool whiteValue) {
    std::string text;
    for (size_t k = 0; k < types.size(); ++k) {
        const AttributeType type = types[k];
        // The two lists are matched by index; a type without a value is shown with 0, so two types
        // and one value still give two lines.
        const float value = k < values.size() ? values[k] : 0.0f;
        if (!text.empty()) text += "\n";
        text += "[FFFF00]" + DevozazTools::GetAttrName(type) + "[-]      ";
        text += whiteValue ? "[FFFFFF]" + DevozazTools::GetAttrValue(type, value) + "[-]" : DevozazTools::GetAttrValue(type, value);
    }
    return text;
}

} // namespace

// The cell stays hidden until Fill switches it on.
void EquipItem::Awake() { gameObject()->SetActive(false); }

void EquipItem::Fill(const std::any& obj) {
    gameObject()->SetActive(true);
    // The pointer form of any_cast gives null and does not throw when the object holds another
    // type. Then, as with an empty pointer, the former piece and texts stay.
    const auto* piece = std::any_cast<std::shared_ptr<ItemData>>(&obj);
    if (!piece || !*piece) return;
    item = *piece;
    std::string name = item->name;
    // Level 5 adds a coloured "+5" after the name; level 0 adds nothing.
    if (item->strengthLv() > 0) name += " " + std::string(ChatManger::color_strength) + "+" + std::to_string(item->strengthLv()) + "[-]";
    cells::SetText(nameLabel, name);
    cells::SetText(fightNum, std::to_string(item->gs));
    cells::SetSprite(icon, item->icon);
    cells::SetSprite(quailty, DevozazTools::GetQualitySpriteName(item->quality, 0));
    cells::SetShown(Base, !item->attributeBaseList.empty());
    if (!item->attributeBaseList.empty()) cells::SetText(baseAttrLabel, Lines(item->attributeBaseList, item->attributeBaseValueList, true));
    cells::SetShown(Add, !item->attributeAddList.empty());
    if (!item->attributeAddList.empty()) cells::SetText(upAttrLabel, Lines(item->attributeAddList, item->attributeAddValueList, false));
}

void EquipItem::OnUpdateHandle() {
    // Does nothing before a piece was filled in.
    if (item) RootMeetMain::CommitMeetTask(item->id);
}

} // namespace Devozaz
