/*
 * Puts the static state of the bag, stone box, item requests, magic box and star stones back in
 * one pass. A new static in these classes needs its line here, or its value outlives the reset.
 */
#include "src/items/ItemsStatics.h"

#include "src/items/GameUIBag.h"
#include "src/items/GameUIStoneBox.h"
#include "src/items/ItemControl.h"
#include "src/items/MagicBoxManager.h"
#include "src/items/MagicBox.h"
#include "src/items/StarStoneManager.h"

namespace Devozaz {

void ResetItemsStatics() {
    GameUIBag::focus.reset();
    GameUIBag::panelItem.reset();
    GameUIStoneBox::saveData.clear();
    ItemControl::getItemList.clear();
    // Private to ItemControl; reached through its friend declaration.
    ItemControl::askedItemList.clear();
    ItemControl::saveCallBack = {};
    ItemControl::chooseItem.reset();
    ItemControl::useCount = 0;
    MagicBoxManager::_instance.reset();
    MagicBoxManager::_useMoney = 0;
    MagicBoxManager::moneyRead = false;
    MagicBox::effect_UI06_02.clear();
    StarStoneManager::_instance.reset();
    StarStoneIni::MAX_STAR_LV = 10;
    StarStoneIni::MakeStoneCount = 0;
}

} // namespace Devozaz
