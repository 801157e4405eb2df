/*
 * Stateless helpers between the data records and the services around them. Texts are fetched by
 * language id and, where arguments are given, filled by the formatter; tips then go to the window
 * manager as an event. Resource and item calls look up NetData::playerData afresh each time and do
 * nothing, or return 0, while it is null. The name tables map enum values to sprite names, colour
 * tags or language ids.
 */
#include "src/data/DataTools.h"

#include <any>
#include <cstdint>

#include "engine/core/Log.h"
#include "src/app/DevozazTools.h"
#include "src/app/UIManager.h"
#include "src/data/IntMath.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/net/EnumValue.h"
#include "src/net/NetData.h"

namespace Devozaz {

std::string DataTools::GetLanguage(int32_t n) { return DevozazTools::GetLanguage(n); }

std::string DataTools::GetLanguage(int32_t n, const std::vector<eng::FormatArg>& args) {
    return eng::Format(GetLanguage(n), args);
}

void DataTools::ShowHead(const std::string& str, bool same) {
    // Without a window manager the tip is dropped, not queued.
    if (UIManager* ui = UIManager::existing())
        ui->DoEvent(UIManager::MessageInfo::HeadInfo, {std::any(str), std::any(same)});
}

void DataTools::ShowHead(int32_t languageId, bool same, const std::vector<eng::FormatArg>& args) {
    int32_t id = languageId > 0 ? -languageId : languageId;
    // With no arguments the text skips the formatter, so braces in it are shown as written.
    ShowHead(args.empty() ? GetLanguage(id) : GetLanguage(id, args), same);
}

std::string DataTools::GetQualityColor(QualityType quality) {
    switch (quality) {
    case QualityType::Green: return "[40FF40]";
    case QualityType::Blue: return "[40FFFF]";
    case QualityType::Purple: return "[FF40FF]";
    case QualityType::Orange: return "[FFA500]";
    case QualityType::Red: return "[FF4040]";
    default: return "[FFFFFF]";
    }
}

std::string DataTools::GetQualitySpriteName(QualityType quality, int32_t wakeLv) {
    int32_t q = EnumValue(quality);
    // Qualities outside 1 to 6 share one plain frame and ignore wakeLv. Otherwise quality 3 gives
    // "zhuangbei03", and with wakeLv 2 "zhuangbei03_2".
    if (q < 1 || q > 6)
        return "ikuang";
    std::string s = "zhuangbei0" + std::to_string(q);
    if (wakeLv != 0)
        s += "_" + std::to_string(wakeLv);
    return s;
}

std::string DataTools::GetAttrName(AttributeType type) { return GetLanguage(-(40460 + EnumValue(type))); }

// Takes hundredths and drops trailing zeros: 1250 gives "12.5", 1200 gives "12".
std::string DataTools::FloatToString(int32_t point) {
    return eng::Format("{0:0.##}", static_cast<float>(point) * 0.01f);
}

std::string DataTools::GetAttrValue(AttributeType type, float value) {
    // The fraction is cut before the percentage split, so 1250.9 becomes 1250 and then "12.5%"; a
    // plain attribute of 99.9 shows "99".
    const int32_t v = TruncToInt(value);
    if (IsPercentAttribute(type))
        return FloatToString(v) + "%";
    return std::to_string(v);
}

std::string DataTools::GetResString(ResType type) {
    switch (type) {
    case ResType::Gold: return "jingbi";
    case ResType::Money: return "zuanshi";
    case ResType::Physical: return "tili";
    case ResType::Energy: return "jingli";
    case ResType::Prestige: return "rongyuzhi";
    case ResType::TeamExp: return "teamexp";
    case ResType::HolyAshy: return "shenghui";
    case ResType::Soul: return "huanshou_shengji";
    case ResType::MeetGongXiang: return "gongxian";
    case ResType::MeetZiJin: return "zijin";
    case ResType::Compose: return "ronglian";
    case ResType::Active: return "huoyuezhi";
    case ResType::StrengStone: return "qianghuabi";
    case ResType::FarFightGold: return "yuanzheng";
    case ResType::VIPExp: return "vipexp";
    case ResType::TopArena: return "dianfeng_shangdian";
    case ResType::Horn: return "dianfeng_haojiao";
    case ResType::Crystal: return "shouhunjibai_suipian";
    case ResType::RunesChip: return "icon222062";
    case ResType::PetSoul: return "chongwulinghun";
    case ResType::Stone: return "shitou";
    case ResType::Wood: return "mutou";
    default: return "";
    }
}

int32_t DataTools::GetResLanguageId(ResType type) {
    int32_t t = EnumValue(type);
    // PetSoul has a fixed id, so it is tested before the two numeric ranges. For the rest, value 3
    // gives -40903 and value 21 gives -41221.
    if (type == ResType::PetSoul)
        return -41317;
    return t < 21 ? -(40900 + t) : -(41200 + t);
}

std::string DataTools::GetResLanguage(ResType type) { return GetLanguage(GetResLanguageId(type)); }

int32_t DataTools::GetRes(ResType type) {
    PlayerData* p = NetData::playerData.get();
    return p ? p->GetRes(type) : 0;
}

void DataTools::SetRes(ResType type, int32_t value, bool send) {
    if (PlayerData* p = NetData::playerData.get())
        p->SetRes(type, value, send);
}

void DataTools::ChangeRes(ResType type, int32_t value, bool isShowHead) {
    if (PlayerData* p = NetData::playerData.get())
        p->ChangeRes(type, value, isShowHead);
}

void DataTools::DeleteItemNumByTempID(int32_t tempID, int32_t num) {
    // A failed lookup is left to DeleteItemNumByItemBase, which ignores a null item. Only the one
    // item found is lowered; a remainder is not taken from another stack.
    if (PlayerData* p = NetData::playerData.get())
        DeleteItemNumByItemBase(p->GetItemByRid(tempID), num);
}

void DataTools::DeleteItemNumByID(int32_t id, int32_t num) {
    if (PlayerData* p = NetData::playerData.get())
        DeleteItemNumByItemBase(p->GetItemByFid(id), num);
}

void DataTools::DeleteItemNumByItemBase(const std::shared_ptr<ItemData>& item, int32_t num) {
    PlayerData* p = NetData::playerData.get();
    if (!p || !item)
        return;
    item->num -= num;
    // Removing 5 or 7 from a stack of 5 leaves 0 or -2, and both take the item out.
    if (item->num < 1) {
        // The id is copied first because item refers to the caller's pointer, which may not
        // outlive the removal if it is the bag's own entry.
        int32_t id = item->id;
        p->RemoveBag(id);
        p->RemoveBackItem(id);
    }
}

} // namespace Devozaz
