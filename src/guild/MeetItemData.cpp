#include "src/guild/MeetItemData.h"

#include <memory>
#include <utility>

#include "src/data/FeatureRecords.h"

namespace Devozaz {

// The guild record's operations on the list entries, which the guild owns.

void MeetData::AddMeetNode(std::shared_ptr<MeetItemData> item) {
    if (!item) return;
    const int32_t id = item->id;
    _meetVOList[id] = std::move(item);
}

void MeetData::UpdateMeetList(const MeetData& md) {
    if (std::shared_ptr<MeetItemData> entry = GetMeetItemDataById(md.meetId)) {
        entry->XuanYan = md.Xuanyan;
        entry->GongGao = md.GongGao;
    }
}

} // namespace Devozaz
