#include "src/items/One_From.h"

#include "src/app/NotBuilt.h"
#include "src/items/GameUIBag.h"

namespace Devozaz {

void One_From::Refresh() {
    if (GameUIBag::focus) NotBuilt("One_From.Refresh");
}

} // namespace Devozaz
