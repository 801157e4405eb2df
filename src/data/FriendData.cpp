// A friend entry as the friend replies and the name search carry it.
#include <memory>

#include "src/data/FeatureRecords.h"
#include "src/net/ReceiveParse.h"

namespace Devozaz {

std::shared_ptr<FriendData> FriendData::Parse(ReceiveParse& rp) {
    auto f = std::make_shared<FriendData>();
    f->id = rp.getInt();
    f->name = rp.getString();
    f->level = rp.getByte();
    f->SetRid(rp.getInt());
    // Looks up the hero row by the id set just before, so it must follow SetRid; it must also
    // precede the country read below, which it would otherwise overwrite.
    f->GetHeroData();
    f->star = rp.getByte();
    f->wake = rp.getByte();
    f->vip = rp.getByte();
    f->allPower = rp.getInt();
    f->isOnline = rp.getByte() == 1;
    f->country = static_cast<CountryType>(rp.getByte());
    return f;
}

bool FriendData::CompareTo(const std::shared_ptr<FriendData>& a, const std::shared_ptr<FriendData>& b) {
    // An empty pointer sorts last and two empty ones count as equal, which keeps the order valid
    // for std::sort.
    if (!a || !b) return static_cast<bool>(a) && !b;
    if (a->isOnline != b->isOnline) return a->isOnline;
    return a->level > b->level;
}

} // namespace Devozaz
