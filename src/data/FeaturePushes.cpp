// The pushes of the suits and the homeland that the player record reads: the worn suit and the
// building spots lend heroes their attributes. Each push is read whole before the holder changes,
// so a body that does not read leaves the holder as it was.
#include "src/data/FeatureDataManagers.h"

#include <algorithm>
#include <string>
#include <utility>

#include "src/app/Debuger.h"
#include "src/app/DevozazTools.h"
#include "src/data/HolderNetwork.h"

namespace Devozaz {
namespace {

using holder::WithinBody;

// Bytes of one suit entry and of one building spot.
constexpr int32_t SuitBytes = 10;
// The sum of one spot's reads in BuildDataInit: five ints and the status byte, 5 * 4 + 1 = 21. A
// field added to that loop must be added here too, because CheckCount judges the spot count by
// this size.
constexpr int32_t PointBytes = 21;

// Merges the suits of one message into the list: a known id is overwritten, a new one is appended,
// and a suit the message does not name stays as it is.
void ReadSuits(ReceiveParse& rp, std::vector<std::shared_ptr<SuitData>>& list) {
    std::vector<SuitData> read(static_cast<size_t>(rp.CheckCount(rp.getByte(), SuitBytes)));
    for (SuitData& s : read) {
        s.id = rp.getInt();
        s.starLv = rp.getInt();
        s.isDress = rp.getByte() == 1;
        s.isCombine = rp.getByte() == 1;
    }
    WithinBody(rp);
    for (const SuitData& s : read) {
        // The search also sees suits appended earlier in this loop, so an id sent twice ends as
        // one record with the later values. Empty pointers in the list are passed over.
        auto known = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e && e->id == s.id; });
        // A known suit is changed inside its existing record, so whoever shares that pointer sees
        // the new values.
        if (known == list.end()) list.push_back(std::make_shared<SuitData>(s));
        else **known = s;
    }
}

} // namespace

void SuitDataManager::InitNetWork() {
    holder::Register(SM_SUIT_INIT, this, &SuitDataManager::SmSuitInit);
    holder::Register(SM_SUIT_CHANGE, this, &SuitDataManager::SmSuitChange);
}

void SuitDataManager::SmSuitInit(const eng::Objs&) {
    holder::WithReceive(SM_SUIT_INIT, [this](ReceiveParse& rp) {
        // Starting from an empty list makes this push a full replacement: suits it leaves out are
        // gone, and all the records are new objects. SmSuitChange merges into the live list
        // instead.
        std::vector<std::shared_ptr<SuitData>> list;
        ReadSuits(rp, list);
        mSuitDataList = std::move(list);
    });
}

void SuitDataManager::SmSuitChange(const eng::Objs&) {
    holder::WithReceive(SM_SUIT_CHANGE, [this](ReceiveParse& rp) { ReadSuits(rp, mSuitDataList); });
}

void BuildDataManager::InitNetWork() {
    holder::Register(SM_BUILD_DATA_INIT, this, &BuildDataManager::BuildDataInit);
    holder::Register(SM_BUILD_RESOURCE, this, &BuildDataManager::BuildResourceInit);
}

void BuildDataManager::BuildDataInit(const eng::Objs&) {
    holder::WithReceive(SM_BUILD_DATA_INIT, [this](ReceiveParse& rp) {
        std::vector<BuildPoint> points(static_cast<size_t>(rp.CheckCount(rp.getByte(), PointBytes)));
        for (BuildPoint& b : points) {
            b.pointId = rp.getInt();
            b.buildId = rp.getInt();
            b.lv = rp.getInt();
            b.makeCd = rp.getInt();
            b.status = static_cast<BuildPointEnum>(rp.getByte());
            b.gainCd = rp.getInt();
        }
        // The three totals follow the last spot. The declarators are evaluated left to right, so
        // their order here is the order in the message.
        const int32_t w = rp.getInt(), s = rp.getInt(), made = rp.getInt();
        WithinBody(rp);
        mBuildPointList = std::move(points);
        wood = w;
        buildStore = s;
        buildMakeNum = made;
    });
}

void BuildDataManager::BuildResourceInit(const eng::Objs&) {
    holder::WithReceive(SM_BUILD_RESOURCE, [this](ReceiveParse& rp) {
        // This push carries the two amounts alone: the spots and buildMakeNum keep their values,
        // and unlike BuildDataInit it also hands the amounts to SetRes.
        const int32_t w = rp.getInt(), s = rp.getInt();
        WithinBody(rp);
        wood = w;
        buildStore = s;
        Debuger::LogError("wood = " + std::to_string(wood) + " stone = " + std::to_string(buildStore));
        DevozazTools::SetRes(ResType::Wood, wood, true);
        DevozazTools::SetRes(ResType::Stone, buildStore, true);
    });
}

// An id of 0 counts the empty spots, since an empty spot has buildId 0.
int32_t BuildDataManager::GetBuildCount(int32_t buildId) const {
    return static_cast<int32_t>(std::count_if(mBuildPointList.begin(), mBuildPointList.end(),
                                              [buildId](const BuildPoint& p) { return p.buildId == buildId; }));
}

// The result is a copy: it outlives the next BuildDataInit, which replaces the list, but changes
// made to it do not reach the spot.
std::optional<BuildPoint> BuildDataManager::FindPoint(int32_t pointId) const {
    auto it = std::find_if(mBuildPointList.begin(), mBuildPointList.end(),
                           [pointId](const BuildPoint& p) { return p.pointId == pointId; });
    if (it == mBuildPointList.end()) return std::nullopt;
    return *it;
}

} // namespace Devozaz
