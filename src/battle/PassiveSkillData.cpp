/*
 * Builds passive skills from their table rows and hands a fighter the skill that a passive
 * triggers. The public constructor asks a memo keyed by id and level; on a miss the private
 * constructor fills a record through InitData, and the caller gets a copy with its own user.
 * TriggleSkillAdd works later from the triggerSkill and speciel read there, and takes the skill
 * itself from SkillData's cache.
 */
#include "src/battle/PassiveSkillData.h"

#include "src/battle/BuffData.h"
#include "src/battle/FighterData.h"
#include "src/battle/SkillData.h"
#include "src/update/DownloadManager.h"

#include "src/config/TableMemo.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/DataTools.h"
#include "src/data/TableRead.h"

namespace Devozaz {
namespace {

constexpr XmlType kTable = XmlType::skillTriggerTemplate;

// Kinds are stored as bytes; a cell outside 0-255 is a table error.
uint8_t ByteOf(const Row& row, std::string_view column) {
    int32_t v = TableRead::IntCell(TableRead::NeedCell(row, column, kTable), kTable, row.Id(), column);
    // Checked before the cast, which would otherwise turn 256 into kind 0.
    if (v < 0 || v > 255)
        throw TableDataError(TableRead::ContextOf(kTable, row.Id(), column) + ": not a byte");
    return static_cast<uint8_t>(v);
}

} // namespace

PassiveSkillData::PassiveSkillData(FighterData* fd, int32_t id, int32_t lv) {
    // Every set-up builds the same passives again (heroes' own halos, each fighter's passives):
    // the row is read once per passive and level, and each fighter gets its own copy.
    static TableMemo<std::pair<int32_t, int32_t>, PassiveSkillData> read;
    *this = read.Get({id, lv}, [&] { return PassiveSkillData(FromTables{}, id, lv); });
    // Set on the copy, after the memo: the remembered record serves many fighters and keeps a null
    // user.
    user = fd;
}

PassiveSkillData::PassiveSkillData(FromTables, int32_t id, int32_t lv) {
    this->id = id;
    level = lv;
    InitData();
}

// Optional columns leave the field's default when absent. Called while the memo builds its record,
// so anything read here is shared by all fighters with that id and level.
void PassiveSkillData::InitData() {
    auto found = XmlManager::GetRow(kTable, id, true);
    if (!found)
        return;
    const Row& row = *found;
    if (auto v = row.Get("cd"))
        cd = TableRead::IntCell(*v, kTable, id, "cd");
    // Starts at zero, so the passive is ready from the first turn rather than after a full
    // cool-down.
    cdNow = 0;
    if (auto v = row.Get("fightPower"))
        power = TableRead::FloatCell(*v, kTable, id, "fightPower");
    triggerType = static_cast<SkillTriggerType>(ByteOf(row, "trigger_condition"));
    triggerTargetType = static_cast<SkillTargetType>(ByteOf(row, "skill_target"));
    if (row.contains("target_range"))
        triggerRange = static_cast<SkillTargetRange>(ByteOf(row, "target_range"));
    if (row.contains("trigger_buffEffect"))
        speciel = static_cast<SkillSpecielType>(ByteOf(row, "trigger_buffEffect"));
    if (auto v = row.Get("triggerSkillId"))
        triggerSkill = TableRead::IntCell(*v, kTable, id, "triggerSkillId");
    if (auto v = row.Get("triggerPro"))
        triggerRadio = ValueToolAttr::GetSplitSum(level, *v, 10) / 10000.0f;
    triggerBuff.reset();
    if (auto v = row.Get("triggerBuff"))
        triggerBuff = std::make_shared<BuffData>(*v, row.Get("buffValue").value_or("0"), level);
    if (auto v = row.Get("name_i18n"))
        name = DataTools::GetLanguage(TableRead::IntCell(*v, kTable, id, "name_i18n"));
    if (auto v = row.Get("description_i18n"))
        about = DataTools::GetLanguage(TableRead::IntCell(*v, kTable, id, "description_i18n"));
    if (auto v = row.Get("icon"))
        icon = std::string(*v);
    triggerAttr.clear();
    if (auto v = row.Get("attribute")) {
        std::vector<std::string_view> parts = TableRead::Split(*v, '|');
        // Cells come as type, value, type, value; a last type with no value after it is ignored,
        // so "3|10|7" grants one attribute.
        for (size_t i = 0; i + 1 < parts.size(); i += 2) {
            int32_t t = TableRead::IntCell(parts[i], kTable, id, "attribute");
            if (t < 0 || t > 255)
                throw TableDataError(TableRead::ContextOf(kTable, id, "attribute") + ": not an attribute kind");
            ValueToolAttr::AddAttr(&triggerAttr, static_cast<AttributeType>(t),
                                   ValueToolAttr::GetSplitSum(level, parts[i + 1], 10));
        }
    }
}

// The first registration of a skill id wins: a later call for the same id changes neither its
// level nor the death skill.
void PassiveSkillData::TriggleSkillAdd(FighterData* fd, int32_t l) {
    if (triggerSkill == 0 || fd->triggerSkillList.contains(triggerSkill))
        return;
    // Cast as it is read: every fighter with the passive shares the cached record.
    std::shared_ptr<SkillData> sd = SkillData::Shared(triggerSkill, l, false);
    // The list is optional in the record and the loader may not exist; without either nothing is
    // queued, but the skill is still registered.
    if (DownloadManager* dm = DownloadManager::existing(); dm && sd->downloadList)
        dm->DownLoadSkill(&*sd->downloadList);
    fd->triggerSkillList[triggerSkill] = sd;
    if (speciel == SkillSpecielType::DeadCall) {
        fd->deadSkill = sd;
        fd->fourceDeadCall = true;
    }
}

} // namespace Devozaz
