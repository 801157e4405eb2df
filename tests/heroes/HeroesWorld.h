#pragma once
// The heroes the hero screen's tests play with: the role's own hero and four more at level 3,
// all owned but the stranger, the role's own hero the main one.
#include <cstdint>
#include <memory>
#include <vector>

#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"

namespace Devozaz::test::heroes {

constexpr int32_t Me = 10001, Guard = 10002, Archer = 10004, Mage = 10005, Stranger = 10003;

// Gives the player the heroes and the line-up (six places, 0 for an empty one).
inline void GiveTheHeroes(PlayerData& p, std::vector<int32_t> lineUp) {
    p.initRid = Me;
    for (int32_t id : {Me, Guard, Archer, Mage, Stranger}) p.heroList.Set(id, std::make_shared<HeroData>(id, 3, 1, 0, 0));
    for (int32_t id : {Me, Guard, Archer, Mage}) p.GetHero(id)->have = true;
    p.heroData = p.GetHero(Me);
    p.unitNormal = std::move(lineUp);
}

} // namespace Devozaz::test::heroes
