/*
 * Builds buffs from a skill's text, from another buff, or from a bare id. The first two ways end
 * in the fighter's copy or a mark's result, and take the kind from the buff table through
 * ReadKind, which needs id set beforehand. The usual path runs from the skill's text to a template
 * buff, from that to a copy for each fighter, and from a completed mark to its result.
 */
#include "src/battle/BuffData.h"

#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/TableRead.h"

#include <string>
#include <vector>

namespace Devozaz {
namespace {

constexpr XmlType kTable = XmlType::buffTemplate;

// Dereferences the cell unchecked, so the caller tests that the column is present first.
int32_t IntIn(const Row& row, std::string_view column, int32_t id) {
    return TableRead::IntCell(*row.Get(column), kTable, id, column);
}

} // namespace

// For example, "12,2,5000,0" gives id 12, two turns, a chance of 0.5 and isMe true. The target
// must be read before the value, because a hostile buff turns its value negative.
BuffData::BuffData(std::string_view tempA1, std::string_view tempA2, int32_t l) {
    std::vector<std::string_view> f = TableRead::Split(tempA1, ',');
    if (f.size() < 4)
        throw TableDataError("buff text \"" + std::string(tempA1) + "\": four numbers expected");
    level = l;
    id = TableRead::Int(f[0], "buff id");
    cd = cdNow = TableRead::Int(f[1], "buff turns");
    hit = static_cast<float>(TableRead::Int(f[2], "buff chance")) * 0.0001f;
    isMe = TableRead::Int(f[3], "buff side") == 0;
    auto row = XmlManager::GetRow(kTable, id, true);
    target = TableRead::IntOr(row, "target", 0);
    value = ValueToolAttr::GetSplitSum(l, tempA2, 10);
    if (target == 0)
        value = -value;
    attr = static_cast<AttributeType>(TableRead::IntOr(row, "buff_attribute", 0));
    if (auto v = TableRead::Cell(row, "icon"))
        icon = std::string(*v);
    ReadKind(false);
}

BuffData::BuffData(const BuffData& bd, bool markResult) : SkillBase() {
    if (markResult) {
        // The value, sign included, comes from the mark, while the kind and target come from the
        // result's own row.
        id = bd.markBuff;
        cd = cdNow = bd.markTurn;
        hit = 10000;
        isMe = bd.isMe;
        value = bd.value;
        level = bd.level;
        ReadKind(true);
        return;
    }
    // Everything the buff is, a replay's recorded value included; the fighter's own state starts
    // afresh and the skill texts stay with the skill.
    *this = bd;
    name.clear();
    about.clear();
    triggerSkill = 0;
    // Undoes the copied count, so the copy starts with its full turns whatever the source had
    // left.
    cdNow = cd;
    maker = nullptr;
    markLayer = 1;
    effect = {};
    isShow = false;
}

BuffData::BuffData(int32_t buffId) {
    // Reads no kind, so type stays at its default, Triggle.
    id = buffId;
    cd = cdNow = 2;
    if (auto v = TableRead::Cell(XmlManager::GetRow(kTable, id, true), "icon"))
        icon = std::string(*v);
}

void BuffData::ReadKind(bool withTarget) {
    auto found = XmlManager::GetRow(kTable, id, true);
    if (!found)
        return;
    const Row& row = *found;
    // The text constructor has read these two itself; a mark's result has not.
    if (withTarget) {
        target = TableRead::IntOr(found, "target", 0);
        if (auto v = row.Get("icon"))
            icon = std::string(*v);
    }
    type = static_cast<BuffType>(TableRead::IntOr(found, "type_buff", 0));
    switch (type) {
    case BuffType::Mark: {
        // A mark's result may itself be a mark, so a result reads its stacking too.
        std::string_view arg = TableRead::NeedCell(row, "markArg", kTable);
        std::vector<std::string_view> p = TableRead::Split(arg, ',');
        if (p.size() < 3)
            throw TableDataError(TableRead::ContextOf(kTable, id, "markArg") + ": three numbers expected");
        // For example, "3,205,2" turns three layers into buff 205 for two turns.
        markLayerMax = TableRead::IntCell(p[0], kTable, id, "markArg");
        markBuff = TableRead::IntCell(p[1], kTable, id, "markArg");
        markTurn = TableRead::IntCell(p[2], kTable, id, "markArg");
        break;
    }
    case BuffType::Attr:
        // For this kind the column holds a single number, the highest add. A mark's result skips
        // it and keeps addMax 0, so it does not stack.
        if (!withTarget && row.contains("markArg"))
            addMax = IntIn(row, "markArg", id);
        break;
    case BuffType::Triggle:
        if (row.contains("trigger_condition"))
            trigger = static_cast<SkillTriggerType>(IntIn(row, "trigger_condition", id));
        if (row.contains("trigger_buffEffect"))
            speciel = static_cast<SkillSpecielType>(IntIn(row, "trigger_buffEffect", id));
        break;
    default:
        break;
    }
}

} // namespace Devozaz
