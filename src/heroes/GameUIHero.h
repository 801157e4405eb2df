#pragma once
// The hero window: a stand-in until the hero screens are built.
#include <cstdint>
#include <memory>

namespace Devozaz {

class HeroData;

class GameUIHero {
public:
    // Asks for the hero list.
    static void GetInfo();
    // Recomputes the hero red dots.
    static void CheckUpHero();
    // Shows or hides the window's title-effect marker.
    static void RefreshTitleRed(bool b);
    // Opens the window on that hero and tab page.
    static void ButtonOpen(const std::shared_ptr<HeroData>& data, int32_t page);
    // What the window was last asked to open on: the hero (null: its default) and the page, -1 for none.
    static inline std::shared_ptr<HeroData> lastHero;
    static inline int32_t lastPage = -1;
};

} // namespace Devozaz
