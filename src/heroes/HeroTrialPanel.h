#pragma once
// HeroTrialPanel: the hero-trial window; a stand-in until the hero trials are built.

namespace Devozaz {

class HeroTrialPanel {
public:
    static void ButtonOpen();
};

} // namespace Devozaz
