// The player record: construction, the enter-world reply, team level and resources.
#include "src/data/PlayerData.h"

#include "engine/core/Log.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/app/TimeManager.h"
#include "src/app/UIManager.h"
#include "src/campaign/QuestControl.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/DataTools.h"
#include "src/data/IntMath.h"
#include "src/data/TableRead.h"
#include "src/login/LoginData.h"
#include "src/main/GameUILevelUp.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/sdk/SDKManager.h"
#include "src/shop/ActivityPanel.h"
#include "src/shop/PayPanel.h"

#include <algorithm>

namespace Devozaz {

// ---- PlayerBase

int32_t PlayerBase::rid() const {
    // A suit only changes the look if GetSuitRid returns a non-zero id for this suit and star
    // level. With no suit, or a result of 0, the role keeps initRid.
    if (suitId != 0) {
        int32_t suitRid = ValueToolAttr::GetSuitRid(suitId, suitStarLv);
        if (suitRid != 0)
            return suitRid;
    }
    return initRid;
}

// Looks up the template of the current look, so it follows a worn suit through rid(). A missing
// row is reported to the server and leaves every field as it was.
void PlayerBase::GetHeroData() {
    const int32_t look = rid();
    auto row = XmlManager::GetRow(XmlType::heroBaseTemplate, look, true);
    if (!row) {
        SendPackage::SendMsg("id" + std::to_string(id) + ",rid" + std::to_string(look) + " is null");
        return;
    }
    icon = TableRead::TextOr(row, "headImg");
    prefab = TableRead::TextOr(row, "prefab");
    oc = static_cast<OCType>(TableRead::IntOr(row, "job", 0));
    country = static_cast<CountryType>(TableRead::IntOr(row, "country", 0));
    // volume and radius fall back to their present values, while job, country and quality fall
    // back to 0.
    volume = TableRead::FloatOr(row, "radiusValue", volume);
    radius = TableRead::FloatOr(row, "radius", radius);
    quality = static_cast<QualityType>(TableRead::IntOr(row, "quality", 0));
}

// ---- PlayerData

PlayerData::PlayerData() = default;

// The reads follow the order of the reply's body, so moving one shifts every field after it. Lists
// such as activeGetList are appended to without clearing, which is why the record has to be fresh.
void PlayerData::SetData(ReceiveParse& rp) {
    id = rp.getInt();
    name = rp.getString();
    level = rp.getByte();
    // Has to come before the experience is stored, because it empties resNum.
    InitRes();
    SetRes(ResType::TeamExp, rp.getInt(), true);
    SetRid(rp.getInt());
    meetData->meetId = rp.getInt();
    teamRewardCount = rp.getByte();
    const int64_t serverMilliseconds = rp.getLong();
    if (TimeManager* clock = TimeManager::instance())
        clock->InitTime(serverMilliseconds);
    // The count is a single byte and each entry a four-byte int, hence the 4.
    int32_t n = rp.CheckCount(rp.getByte(), 4);
    activeGetList.reserve(activeGetList.size() + static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        activeGetList.push_back(rp.getInt());
    accountId = rp.getString();
    weaponID = rp.getInt();
    bodyID = rp.getInt();
    wingID = rp.getInt();
    title = rp.getInt();
    connectID = rp.getString();
    const int64_t created = rp.getLong();
    // An out-of-range creation time is logged and dropped, so createTime keeps its earlier value
    // and the rest of the reply is still read.
    if (TimeManager::ServerMillisecondsInRange(created))
        createTime = created;
    else
        eng::Log::Warning("role creation time out of range, ignored: " + std::to_string(created));
    // Runs before the country byte is read: it sets country from the template row, and the
    // server's value has to win.
    GetHeroData();
    country = static_cast<CountryType>(rp.getByte());
    ReadLevelRow();
    physicalMax = TableRead::ConstantInt(22);
    // The table value is multiplied by 60 to give seconds per point, so an entry of 6 becomes 360.
    physicalPre = WrapMul(TableRead::ConstantInt(5), 60);
    std::vector<int32_t> energy = TableRead::ConstantList(28);
    // The first entry is the cap and the second the regeneration interval, again times 60. A list
    // that is too short leaves the absent one at 0.
    energyMax = energy.size() > 0 ? energy[0] : 0;
    energyPre = energy.size() > 1 ? WrapMul(energy[1], 60) : 0;
    activeMaxValue = TableRead::ConstantInt(110);
    // The hero records read the player's name and country, so both must be final by now.
    InitHeroList();
    InitChapterList();
    InitHeroChapterList();
    InitFarFight();
    std::shared_ptr<ServerData> server = SDKManager::saveServer();
    serverID = server ? server->id : 0;
}

// needExp falls back to 0, which AddExp takes as the top level. The two stamina and energy limits
// fall back to their present values instead.
void PlayerData::ReadLevelRow() {
    auto row = XmlManager::GetRow(XmlType::playerExpTemplate, level, true);
    expMax = TableRead::IntOr(row, "needExp", 0);
    physicalFull = TableRead::IntOr(row, "maxPhy", physicalFull);
    energyFull = TableRead::IntOr(row, "maxEnergy", energyFull);
}

// Type 16 is passed over by both loops. GetRes returns 0 for an absent type, so it still reads as
// empty.
void PlayerData::InitRes() {
    resNum.clear();
    for (int32_t t = 1; t <= 15; ++t)
        resNum.Set(static_cast<ResType>(t), 0);
    for (int32_t t = 17; t <= 22; ++t)
        resNum.Set(static_cast<ResType>(t), 0);
    resNum.Set(ResType::Wood, 0);
    resNum.Set(ResType::Stone, 0);
}

// Creates a record for each template, owned or not. Main heroes and their suit variants are left
// out except the one matching the role's current look, so the list holds a single main hero form.
void PlayerData::InitHeroList() {
    const int32_t look = rid();
    if (const Table* heroes = XmlManager::GetTable(XmlType::heroBaseTemplate)) {
        heroList.reserve(heroes->size());
        for (const auto& [heroId, row] : *heroes)
            if (heroId == look || (!HeroBase::IsMainHero(heroId) && !HeroBase::IsMainHeroSuit(heroId)))
                heroList.Set(heroId, std::make_shared<HeroData>(heroId, 1, 1, 0, 0));
    }
    if (const Table* pets = XmlManager::GetTable(XmlType::petBaseTemplate))
        for (const auto& [petId, row] : *pets)
            petList.Set(petId, std::make_shared<PetData>(petId, 1, 1, QualityType::White));
}

// Ids are counted from 1 up to the number of rows, not taken from the keys: three rows give
// chapters 1, 2 and 3. RefreshChapterList walks this order and stops at the first closed chapter.
void PlayerData::InitChapterList() {
    chapterList.clear();
    const Table* t = XmlManager::GetTable(XmlType::chapterTemplate);
    int32_t n = t ? static_cast<int32_t>(t->size()) : 0;
    for (int32_t i = 1; i <= n; ++i)
        chapterList.push_back(std::make_shared<ChapterData>(i, false));
}

// Built like the normal chapters, but the true flag marks each one as a hero chapter.
void PlayerData::InitHeroChapterList() {
    heroChapterList.clear();
    const Table* t = XmlManager::GetTable(XmlType::heroPassPointTemplate);
    int32_t n = t ? static_cast<int32_t>(t->size()) : 0;
    for (int32_t i = 1; i <= n; ++i)
        heroChapterList.push_back(std::make_shared<ChapterData>(i, true));
}

void PlayerData::InitFarFight() {
    farFightList.clear();
    if (const Table* t = XmlManager::GetTable(XmlType::expeditionaryTemplate)) {
        for (const auto& [passId, row] : *t) {
            auto far = std::make_shared<FarData>();
            far->passID = passId;
            farFightList.push_back(std::move(far));
        }
    }
}

// The gain is already in TeamExp, so the argument is ignored. AddLevel reloads expMax on every
// turn, letting one gain cross several levels: with 250 points and needs of 100, then 120, then
// 200, two levels are gained and 30 points remain.
void PlayerData::AddExp(int32_t) {
    while (GetRes(ResType::TeamExp) >= expMax) {
        // At the top level surplus experience is discarded. Without this exit the loop would never
        // end, since 0 >= 0 stays true.
        if (expMax == 0) {
            resNum.Set(ResType::TeamExp, 0);
            return;
        }
        // The old level's cost must be taken off before AddLevel replaces expMax.
        resNum.Set(ResType::TeamExp, WrapSub(GetRes(ResType::TeamExp), expMax));
        AddLevel();
    }
}

void PlayerData::AddLevel() {
    level = WrapAdd(level, 1);
    // Reloaded first so that the calls below see the new level's limits. heroData still has the
    // old level here, as ChangeRes copies it only after AddExp returns.
    ReadLevelRow();
    QuestControl::SetQuest(QuestionFinishType::TeamLv);
    GameUILevelUp::ButtonOpen();
    DevozazTools::FindQuestion();
    ActivityPanel::FundLevelUP();
}

// ---- resources

int32_t PlayerData::GetRes(ResType type) const {
    const int32_t* v = resNum.Find(type);
    return v ? *v : 0;
}

// Stores an absolute amount, floored at 0. Unlike ChangeRes it applies no upper cap and triggers
// no level-up.
void PlayerData::SetRes(ResType type, int32_t value, bool send) {
    resNum.Set(type, std::max(value, 0));
    if (!send)
        return;
    if (UIManager* ui = UIManager::existing())
        ui->DoEvent(UIManager::MessageInfo::UpdateRes);
}

void PlayerData::ChangeRes(ResType type, int32_t value, bool isShowHead) {
    if (value == 0)
        return;
    // Spending more than is held leaves 0, not a debt: 30 with a change of -50 ends at 0.
    resNum.Set(type, std::max(WrapAdd(GetRes(type), value), 0));
    switch (type) {
    case ResType::Physical:
        // std::clamp needs an upper bound no lower than the lower one, so a negative maximum is
        // raised to 0 first. With a maximum of 120, 110 plus 20 ends at 120.
        resNum.Set(type, std::clamp(GetRes(type), 0, std::max(physicalMax, 0)));
        break;
    case ResType::Energy:
        resNum.Set(type, std::clamp(GetRes(type), 0, std::max(energyMax, 0)));
        break;
    case ResType::TeamExp:
        // Level-ups are settled first, so the role's own hero receives the final level and the
        // leftover experience.
        AddExp(value);
        if (heroData) {
            int32_t before = heroData->level;
            heroData->level = level;
            heroData->exp = GetRes(ResType::TeamExp);
            heroData->RefreshExp();
            // Attributes and power are recomputed only when the level moved; otherwise refreshing
            // the experience is enough.
            if (heroData->level != before) {
                heroData->RefreshAttr();
                RefreshPower();
                QuestControl::SetQuest(QuestionFinishType::TeamLv);
            }
        }
        break;
    case ResType::HeroExp: {
        const int32_t own = rid();
        // Every hero in the normal line-up gets the full value, not a share. The role's own hero
        // is skipped because it levels through TeamExp. The loop runs over a copy, so a change to
        // unitNormal during AddExp cannot invalidate it.
        for (int32_t heroId : std::vector<int32_t>(unitNormal))
            if (heroId != 0 && heroId != own)
                if (std::shared_ptr<HeroData> hero = GetHero(heroId))
                    hero->AddExp(value);
        break;
    }
    case ResType::Active:
        if (GetRes(type) > activeMaxValue)
            resNum.Set(type, activeMaxValue);
        break;
    case ResType::VIPExp:
        PayPanel::GetVipInfo();
        break;
    default:
        break;
    }
    if (isShowHead) {
        // Widened to 64 bits so that negating the lowest int32 value cannot overflow. The message
        // shows the requested change, even where a cap or the floor at 0 reduced it.
        int64_t shown = value;
        if (value >= 1)
            DataTools::ShowHead(-20025, false, FormatArgs(shown, DataTools::GetResLanguage(type)));
        else
            DataTools::ShowHead(-20026, false, FormatArgs(-shown, DataTools::GetResLanguage(type)));
    }
    // Sent last, so listeners read amounts that are already capped and levelled.
    if (UIManager* ui = UIManager::existing())
        ui->DoEvent(UIManager::MessageInfo::UpdateRes);
}

} // namespace Devozaz
