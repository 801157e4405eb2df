#pragma once
// The look-hero window: a stand-in until the hero screens are built.
#include <memory>

namespace Devozaz {

class HeroData;

class GameUILookHero {
public:
    // The window on that hero record; the stand-in keeps the record it was opened on.
    static void ButtonOpen(std::shared_ptr<HeroData> hd);

    static inline std::shared_ptr<HeroData> heroData;
};

} // namespace Devozaz
