#pragma once
// One_From: one source section of the sources list (stages, daily duplicates, shops, arena); a
// stand-in until item sources are built: it only hides its entries.
#include <cstdint>

#include "engine/core/Component.h"

namespace Devozaz {

class One_From : public eng::Component {
public:
    int32_t type = 0;
    // Rebuilds the entries for the bag's focused item.
    void Refresh();
};

} // namespace Devozaz
