#pragma once
// AutoFindBox: the treasure hunt's auto mode; a stand-in until the treasure hunt is built.

namespace Devozaz {

class AutoFindBox {
public:
    // The treasure hunt runs by itself.
    static inline bool iAuto = false;
    static void Stop();
};

} // namespace Devozaz
