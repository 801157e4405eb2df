#pragma once
// The loading scene's controller. For now only the name of the loading picture's bundle, which the
// root object chooses and releases; the scene's own road comes with the loading scene.
#include <string>

namespace Devozaz {

class Load {
public:
    // Bundle name of the loading picture ("Icon_l1" to "Icon_l7"); empty before the first change.
    static inline std::string nowBack;
};

} // namespace Devozaz
