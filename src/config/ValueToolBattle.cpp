/*
 * Turns a fighter's layered attributes into battle totals: each of the four totals picks three
 * attribute kinds for one shared helper, which reads every kind through GetFighterAttr, so
 * side-wide and pet changes to the ratio also scale the base.
 */
#include "src/config/ValueToolBattle.h"

#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle/FighterData.h"
#include "src/data/PetData.h"

#include <algorithm>

namespace Devozaz {
namespace {

// radio counts ten-thousandths and scales base alone; add stays outside the product. With add 50,
// base 200 and radio 2500 the result is 50 + 200 * 1.25 = 300.
float Scaled(const FighterData& fd, AttributeType add, AttributeType base, AttributeType radio) {
    return ValueToolBattle::GetFighterAttr(fd, add) +
           ValueToolBattle::GetFighterAttr(fd, base) * (1.0f + ValueToolBattle::GetFighterAttr(fd, radio) / 10000.0f);
}

} // namespace

float ValueToolBattle::GetFighterAttr(const FighterData& fd, AttributeType attr, const AttrDic* sdAttr) {
    const BattleData* bd = BattleManager::battleData.get();
    // This comes before the fighter's own values are read, so even a non-zero attrBase yields 0
    // here.
    if (!bd)
        return 0;
    float v = fd.attrBase.Get(attr);
    v += fd.attrAdd.Get(attr);
    v += (fd.we ? bd->heroAttrChange : bd->enemyAttrChange).Get(attr);
    const PetData* pet = (fd.we ? bd->heroPet : bd->enemyPet).get();
    // The side may have no pet, and its bonus reaches only fighters whose site is listed in
    // guardRange.
    if (pet && std::find(pet->guardRange.begin(), pet->guardRange.end(), fd.site) != pet->guardRange.end())
        v += pet->guardAttr.Get(attr);
    if (sdAttr)
        v += sdAttr->Get(attr);
    return v;
}

float ValueToolBattle::GetFighterAttack(const FighterData& fd) {
    return Scaled(fd, AttributeType::attackAdd, AttributeType::attack, AttributeType::attackRadio);
}

float ValueToolBattle::GetFighterHP(const FighterData& fd) {
    return Scaled(fd, AttributeType::hpAdd, AttributeType::hp, AttributeType::hpRadio);
}

float ValueToolBattle::GetFightPhyDefence(const FighterData& fd) {
    return Scaled(fd, AttributeType::phyDefenseAdd, AttributeType::phyDefense, AttributeType::phyDefenseRadio);
}

float ValueToolBattle::GetFightMagicDefence(const FighterData& fd) {
    return Scaled(fd, AttributeType::magicDefenseAdd, AttributeType::magicDefense, AttributeType::magicDefenseRadio);
}

} // namespace Devozaz
