#include "src/items/ItemControl.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void ItemControl::GetItemInfo() { NotBuilt("ItemControl.GetItemInfo"); }

} // namespace Devozaz
