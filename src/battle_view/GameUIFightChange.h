#pragma once
// GameUIFightChange: the formation window; a stand-in until the formation is built.

namespace Devozaz {

class GameUIFightChange {
public:
    static bool IsShow();
};

} // namespace Devozaz
