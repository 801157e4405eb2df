#pragma once
// The hero window's controller: it asks for the hero list at entering the world and applies the
// reply to the player record. The window itself and the red dots are stand-ins until the hero
// screens are built.
#include <cstdint>
#include <memory>

#include "engine/core/Handler.h"

namespace Devozaz {

class HeroData;
class ReceiveParse;

class GameUIHero {
public:
    static constexpr int16_t CM_HERO_LIST = 10006;
    static constexpr int16_t SM_HERO_LIST = 20003;

    // Asks for the hero list, with the waiting indicator.
    static void GetInfo();
    // The hero list: marks the listed heroes owned and fills their progress.
    static void Net20003_CallBack(const eng::Objs& objs);
    // Recomputes the hero red dots.
    static void CheckUpHero();
    // Shows or hides the window's title-effect marker.
    static void RefreshTitleRed(bool b);
    // Opens the window on that hero and tab page.
    static void ButtonOpen(const std::shared_ptr<HeroData>& data, int32_t page);
    // What the window was last asked to open on: the hero (null: its default) and the page, -1 for none.
    static inline std::shared_ptr<HeroData> lastHero;
    static inline int32_t lastPage = -1;

private:
    // Applies a hero list body to the logged-in player's record. A body that is cut short or
    // announces more than it holds changes nothing (logged); an entry naming a hero the player
    // does not have ends the list there.
    static void ReadHeroList(ReceiveParse& rp);
};

} // namespace Devozaz
