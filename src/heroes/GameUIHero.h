#pragma once
// The hero window's controller: it asks for the hero list at entering the world and applies the
// reply to the player record, and it decides the hero red dots (each owned hero's star-up and
// can-equip marks, the main screen's hero button). The window itself is a stand-in until the hero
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
    // Recomputes every owned hero's UpRed and EquipRed and the main screen's hero button dot: on
    // while some owned hero can rise a star or wear a free item, a worn item can rise an
    // equipment star, some suit can be combined or raised, or some hero not owned can be recruited.
    static void CheckUpHero();
    // Whether the hero can rise a star now: fragments and the common material for its star.
    static bool HeroCanUp(const HeroData& hero);
    // Whether some empty equipment part of the hero has a free bag item of that part.
    static bool HeroCanEquip(const HeroData& hero);
    // Whether an item the hero wears can rise an equipment star now.
    static bool HeroEquipRed(const HeroData* hero);
    // Whether the player holds the fragments to recruit hero template rid.
    static bool HeroCanHave(int32_t rid);
    // Shows or hides the window's title-effect marker; the stand-in keeps the state for the window.
    static void RefreshTitleRed(bool b);
    static inline bool titleRed = false;
    // Shows or hides the fashion button's mark; the stand-in keeps the state for the window.
    static void RefreshFasionRed(bool b);
    static inline bool fasionRed = false;
    // Opens the window on that hero and tab page.
    static void ButtonOpen(const std::shared_ptr<HeroData>& data, int32_t page);
    // What the window was last asked to open on: the hero (null: its default) and the page, -1 for none.
    static inline std::shared_ptr<HeroData> lastHero;
    static inline int32_t lastPage = -1;

private:
    // Applies a hero list body to the logged-in player's record. A body that is cut short or
    // announces more than it holds changes nothing (logged); an entry naming a hero the player
    // does not have is read and skipped (logged).
    static void ReadHeroList(ReceiveParse& rp);
};

} // namespace Devozaz
