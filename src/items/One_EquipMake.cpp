/*
 * Fills the workshop's equipment slots and hero cells and passes their clicks on to the
 * GameUIEquipMake window. Each cell keeps the data given to Init and draws from it, and asks the
 * window's current instance whether it holds the focus, so a change of focus shows only after a
 * redraw or a SetFocus call. OnMessage decides nothing itself: the window or its rootHero panel
 * gets the clicked cell and makes the choice.
 */
#include "src/items/One_EquipMake.h"

#include <string>
#include <utility>

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/items/GameUIEquipMake.h"
#include "src/main/cells/CellParts.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Item.h"
#include "src/main/cells/One_Star.h"
#include "src/social/ChatManger.h"

namespace Devozaz {

void One_EquipMake_Equip::Init(std::shared_ptr<ItemData> piece) {
    item = std::move(piece);
    Refresh();
}

void One_EquipMake_Equip::Refresh() {
    // The item cell is hidden for a null piece, and the branch below clears the other parts, so a
    // reused slot shows nothing of its former piece.
    if (oneItem) oneItem->gameObject()->SetActive(item != nullptr);
    if (!item) {
        if (oneItem) oneItem->Clear();
        cells::SetShown(focus, false);
        cells::SetText(strength, "");
        cells::SetShown(red, false);
        return;
    }
    if (oneItem) oneItem->InitFromItemData(item);
    const GameUIEquipMake* w = GameUIEquipMake::instance();
    cells::SetShown(focus, w && w->rootHero && w->rootHero->focus.Get() == this);
    // Levels below 1 give an empty text; level 3 gives the colour code followed by +3.
    cells::SetText(strength, item->strengthLv() >= 1 ? std::string(ChatManger::color_strength) + "+" + std::to_string(item->strengthLv()) : "");
    cells::SetShown(red, item->IsShowRed());
}

void One_EquipMake_Equip::OnMessage(std::string_view name, const std::any&) {
    if (name != "OnClick") return;
    if (GameUIEquipMake* w = GameUIEquipMake::instance(); w && w->rootHero) w->rootHero->ButtonChoose(this);
}

void One_EquipMake_Head::Init(std::shared_ptr<HeroData> hero) {
    heroData = std::move(hero);
    // A null hero is stored, but the cell's parts stay as they were.
    if (!heroData) return;
    if (head) {
        head->InitHeroData(heroData);
        // The cell's own level and stars stand for the head's.
        cells::SetShown(head->lvLabel, false);
        cells::SetShown(head->nameLabel, false);
    }
    if (star) star->Init(heroData->star);
    cells::SetText(lv, "[FFBE00]Lv.[-]" + std::to_string(heroData->level));
    cells::SetSprite(oc, DevozazTools::GetCountrySpriteName(heroData->country));
    const GameUIEquipMake* w = GameUIEquipMake::instance();
    SetFocus(w && w->focusOneHead.Get() == this);
}

void One_EquipMake_Head::SetFocus(bool on) { cells::SetShown(focus, on); }

void One_EquipMake_Head::OnMessage(std::string_view name, const std::any&) {
    if (name != "OnClick") return;
    if (GameUIEquipMake* w = GameUIEquipMake::instance()) w->ButtonChooseHero(this);
}

} // namespace Devozaz
