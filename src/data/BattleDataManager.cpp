#include "src/battle/BattleData.h"
#include "src/battle/BattleEnums.h"
#include "src/battle/BattleTrace.h"
#include "src/battle/FighterData.h"
#include "src/config/ValueToolBattle.h"
#include "src/data/FeatureDataManagers.h"
#include "src/net/SendPackage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Devozaz {
namespace {

// Truncation toward zero that stays defined for values an int cannot hold.
int32_t Whole(float v) {
    if (std::isnan(v))
        return 0;
    constexpr float lo = static_cast<float>(std::numeric_limits<int32_t>::min());
    constexpr float hi = 2147483520.0f; // the largest float below 2^31
    return static_cast<int32_t>(std::clamp(v, lo, hi));
}

// Battle attributes of an entry after the three defence values, in the order the server reads them.
constexpr AttributeType kAttributes[] = {
    AttributeType::hit,           AttributeType::dodge,          AttributeType::crit,
    AttributeType::critHurt,      AttributeType::offsetCrit,     AttributeType::offsetCritHurt,
    AttributeType::withstand,     AttributeType::ignoreDefense,  AttributeType::luck,
    AttributeType::power,         AttributeType::phyWithstand,   AttributeType::magicWithstand,
    AttributeType::speed,
};

void Fill(SendPackage& p, const BattleData& bd, BattleCheckType checkType) {
    p.send.reserve(p.send.size() + 2 + 77 * bd.allFighters.size());
    p.addByte(static_cast<uint8_t>(checkType));
    p.addByte(static_cast<uint8_t>(bd.allFighters.size() & 0xFF));
    for (const auto& [fid, fd] : bd.allFighters) {
        p.addInt(fd->fid);
        p.addByte(static_cast<uint8_t>(fd->site & 0xFF));
        p.addInt(Whole(fd->hp));
        p.addInt(Whole(fd->hpMax));
        p.addInt(Whole(ValueToolBattle::GetFighterAttack(*fd)));
        p.addInt(Whole(ValueToolBattle::GetFightMagicDefence(*fd)));
        p.addInt(Whole(ValueToolBattle::GetFightPhyDefence(*fd)));
        for (AttributeType a : kAttributes)
            p.addInt(Whole(ValueToolBattle::GetFighterAttr(*fd, a)));
    }
}

std::vector<uint8_t> BodyOf(SendPackage& p) {
    std::vector<uint8_t> frame = p.ToBytes();
    if (frame.size() < static_cast<size_t>(SendPackage::HeaderSize))
        return {};
    return {frame.begin() + SendPackage::HeaderSize, frame.end()};
}

} // namespace

std::vector<uint8_t> BattleDataManager::FightCheckBody(const BattleData& battleData, BattleCheckType checkType) const {
    SendPackage p(CM_FIGHT_CHECK);
    Fill(p, battleData, checkType);
    return BodyOf(p);
}

void BattleDataManager::CmFightCheck(const BattleData& battleData, BattleCheckType checkType) {
    SendPackage p(CM_FIGHT_CHECK);
    Fill(p, battleData, checkType);
    if (BattleTrace::On())
        BattleTrace::Record(trace::Check{static_cast<int32_t>(checkType), BodyOf(p)});
    p.Send();
}

} // namespace Devozaz
