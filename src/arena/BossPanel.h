#pragma once
// BossPanel: the world boss window; a stand-in until the world boss is built.

namespace Devozaz {

class BossPanel {
public:
    static void BossCheckInit();
};

} // namespace Devozaz
