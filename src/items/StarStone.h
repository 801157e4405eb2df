#pragma once
// StarStone: the star-stone window of the main hero; a stand-in until star stones are built.
#include <memory>

namespace Devozaz {

class HeroData;

class StarStone {
public:
    static void ButtonOpen();
    // Selects the hero whose constellation the window shows.
    static void SelectHero(const std::shared_ptr<HeroData>& hero);
};

} // namespace Devozaz
