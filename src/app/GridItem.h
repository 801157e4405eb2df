#pragma once
// GridItem: the base of list cells. The grid filler calls Fill once per list element with that
// element; cells of the features derive from it.
#include <any>

#include "engine/core/Component.h"

namespace Devozaz {

class GridItem : public eng::Component {
public:
    virtual void Fill(const std::any& data) {}
};

} // namespace Devozaz
