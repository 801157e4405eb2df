#include "src/battle/BattleData.h"
#include "src/battle/BattleEnums.h"
#include "src/battle/BattleTrace.h"
#include "src/battle/FighterData.h"
#include "src/battle/ValueToolBattle.h"
#include "src/data/FeatureDataManagers.h"
#include "src/net/SendPackage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <iterator>
#include <cmath>
#include <cstring>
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

// Writes v big-endian at `at`, as SendPackage::addInt appends it; returns the next place. The
// entry's whole numbers sit one byte off the word (behind the site), where four byte stores are
// not merged into one: the word is turned and stored whole.
uint8_t* PutInt(uint8_t* at, int32_t v) {
    auto u = static_cast<uint32_t>(v);
    if constexpr (std::endian::native == std::endian::little)
        u = __builtin_bswap32(u);
    std::memcpy(at, &u, sizeof u);
    return at + 4;
}

constexpr size_t kEntryBytes = 77;

// A fighter's battle attributes, every kind the entry reads summed as FighterAttrs::Get sums it,
// from one walk along each source: the entry's twenty-two reads would each look into every
// source. A source without a kind adds nothing here where Get adds 0; the two differ at most in
// the sign of a zero, which the entry's whole numbers do not tell apart.
class EntryAttrs {
public:
    explicit EntryAttrs(const FighterData& fd) {
        for (const AttrDic* source : FighterAttrs(fd).Sources()) // all null without a battle
            if (source)
                for (const auto& [kind, v] : *source)
                    if (const auto k = static_cast<size_t>(static_cast<uint32_t>(kind)); k < kKinds)
                        sum[k] += v;
    }
    float Get(AttributeType t) const { return sum[static_cast<size_t>(t)]; }
    float Scaled(AttributeType add, AttributeType base, AttributeType radio) const {
        return Get(add) + Get(base) * (1.0f + Get(radio) / 10000.0f);
    }
    float Attack() const { return Scaled(AttributeType::attackAdd, AttributeType::attack, AttributeType::attackRadio); }

private:
    // Every kind the entry reads is below this; a table's kind past it is never read here.
    static constexpr size_t kKinds = 64;

    std::array<float, kKinds> sum{};
};

// One fighter's entry: fid, site, hit points, their maximum, attack, the magic and physical
// defences, then kAttributes.
void PutEntry(uint8_t* at, const FighterData& fd) {
    const EntryAttrs a(fd);
    at = PutInt(at, fd.fid);
    *at++ = static_cast<uint8_t>(fd.site & 0xFF);
    at = PutInt(at, Whole(fd.hp));
    at = PutInt(at, Whole(fd.hpMax));
    at = PutInt(at, Whole(a.Attack()));
    at = PutInt(at, Whole(a.Scaled(AttributeType::magicDefenseAdd, AttributeType::magicDefense,
                                   AttributeType::magicDefenseRadio)));
    at = PutInt(at, Whole(a.Scaled(AttributeType::phyDefenseAdd, AttributeType::phyDefense,
                                   AttributeType::phyDefenseRadio)));
    for (AttributeType t : kAttributes)
        at = PutInt(at, Whole(a.Get(t)));
}

static_assert(4 + 1 + 4 * 5 + 4 * std::size(kAttributes) == kEntryBytes);

void Fill(SendPackage& p, const BattleData& bd, BattleCheckType checkType) {
    p.addByte(static_cast<uint8_t>(checkType));
    p.addByte(static_cast<uint8_t>(bd.allFighters.size() & 0xFF));
    // The entries are written in place behind what the message holds so far.
    size_t at = p.send.size();
    p.send.resize(at + kEntryBytes * bd.allFighters.size());
    for (const auto& [fid, fd] : bd.allFighters) {
        PutEntry(p.send.data() + at, *fd);
        at += kEntryBytes;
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
