/*
 * Holds the operating-event state the server sends: entries, red marks, rank rows, new-tag flags
 * and the current day. InitNetWork registers the message handlers. Those that store message data
 * read it into locals, refuse it when ReadPastBody reports a short body, and only then store it,
 * so a broken message leaves no half-written state. ChangeOAData hands the stored entry to SetRed,
 * which updates redDic and the main-screen buttons, while SetOnceRed adds marks for offers the
 * player can pay.
 */
#include "src/shop/OADataManager.h"

#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "src/app/Debuger.h"
#include "src/data/HolderNetwork.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/net/ReceiveParse.h"

namespace Devozaz {
namespace {

// The whole text has to be a number within int32_t: "120" gives 120, while "12a", "+12", an empty
// text and an overflow give none.
std::optional<int32_t> Decimal(std::string_view text) {
    int32_t v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
    return v;
}

// A drop block behind a presence byte, or none.
std::shared_ptr<RewardData> OptionalDrop(ReceiveParse& rp) {
    // A byte other than 1 means no block follows; reading on would eat the next field.
    if (rp.getByte() != 1) return nullptr;
    auto bundle = std::make_shared<RewardData>();
    bundle->AnalysisAddDrop(rp);
    return bundle;
}

bool ClaimsLeft(const OAData& e) { return e.tClickGetRewardNum < e.tCanGetRewardNum; }

int32_t ResOf(const PlayerData& p, ResType type) {
    const int32_t* v = p.resNum.Find(type);
    return v ? *v : 0;
}

// An entry without a cost passes; otherwise each item and resource has to be covered. A cost of 5
// with 4 held, or with none, fails.
bool Affordable(const PlayerData& p, const OAData& e) {
    if (!e.tCostData) return true;
    for (const std::shared_ptr<ItemData>& cost : e.tCostData->resultItem) {
        if (!cost) continue;
        std::shared_ptr<ItemData> held = p.GetItemByRid(cost->rid);
        if (!held || held->num < cost->num) return false;
    }
    for (const auto& [type, amount] : e.tCostData->resultRes)
        if (ResOf(p, type) < amount) return false;
    return true;
}

} // namespace

void OADataManager::InitNetWork() {
    holder::Register(SM_OA_CHANGE, this, &OADataManager::ChangeOAData);
    holder::Register(SM_OA_CLEAN, this, &OADataManager::CleanOAData);
    holder::Register(SM_OA_STATIC_DATA, this, &OADataManager::ChangeOAStaticData);
    holder::Register(SM_OA_GET_REWARD, this, &OADataManager::OAGetRewardBack);
    holder::Register(SM_OA_GET_RANK_DATA, this, &OADataManager::SmOARankData);
    holder::Register(SM_OA_NEW_TAG_INIT, this, &OADataManager::SmOANewTagInit);
    holder::Register(SM_OA_CLICK_INDEX_DATA, this, &OADataManager::SmOAClickIndex);
    holder::Register(SM_OA_TABLE_ERR, this, &OADataManager::SmOATableErr);
}

void OADataManager::ClearData() {
    mOADataList.clear();
    mOARankData.clear();
    redDic.clear();
    mIsTagGetNewDic.clear();
}

// Fields are read in message order, so none can be moved or left out without garbling those behind
// it. A short body throws FrameReadError and a bad number invalid_argument, which ChangeOAData
// turns into the former.
OAData OADataManager::ReadEntry(ReceiveParse& rp) {
    OAData e;
    e.tIndex = rp.getInt();
    e.tSubIndex = rp.getInt();
    e.tType = static_cast<OATypeEnum>(rp.getByte());
    e.tShowStartTime = rp.getInt();
    e.tShowEndTime = rp.getInt();
    e.tReallyStartTime = rp.getInt();
    e.tReallyEndTime = rp.getInt();
    e.tOABottonStatus = static_cast<OABottonStatus>(rp.getByte());
    e.tCanGetRewardNum = rp.getShort();
    e.tClickGetRewardNum = rp.getShort();
    e.tTag = rp.getString();
    e.tTitle = rp.getString();
    e.tDesc = rp.getString();
    e.tFinishStatus = rp.getString();
    e.mIsNeedNetwork = rp.getByte() == 1;
    e.tRewardData = OptionalDrop(rp);
    e.tDay7Show = rp.getShort();
    e.tEnterPannel = rp.getByte();
    e.tOAPannelType = rp.getByte();
    // Each value counts as at least 2 bytes, the same figure RowBytes below uses for a string.
    const int32_t values = rp.CheckCount(rp.getByte(), 2);
    e.tOAValue.reserve(static_cast<size_t>(values));
    for (int32_t i = 0; i < values; ++i) e.tOAValue.push_back(rp.getString());
    e.tCostData = OptionalDrop(rp);
    e.red = rp.getByte() == 1;
    e.tImg = rp.getString();
    const std::string jump = rp.getString();
    e.tFinishStr = rp.getString();
    e.tHeadTitle = rp.getString();
    e.tGold = rp.getInt();
    e.tShowRewardData = OptionalDrop(rp);
    // The zero tail behind the body reads as zeros: a body that ends inside the entry is refused.
    if (rp.ReadPastBody()) throw FrameReadError("entry cut short");
    // The jump target travels as text, and an empty text is refused too. It is parsed after the
    // length check, so a cut entry is reported as short and not as a bad number.
    const std::optional<int32_t> jumpValue = Decimal(jump);
    if (!jumpValue) throw std::invalid_argument("jump \"" + jump + "\" is not a number");
    e.tJump = static_cast<OAJumpEnum>(*jumpValue);
    // A discount is priced by its second value; a price that is no number cannot be offered.
    if (e.tOAPannelType == static_cast<int32_t>(OAPannelType::OAPannelTypeDiscount) && e.tOAValue.size() > 1 &&
        !Decimal(e.tOAValue[1]))
        throw std::invalid_argument("discount price \"" + e.tOAValue[1] + "\" is not a number");
    return e;
}

void OADataManager::ChangeOAData(const eng::Objs&) {
    std::optional<OAData> read;
    holder::WithReceive(SM_OA_CHANGE, [&](ReceiveParse& rp) {
        try {
            read = ReadEntry(rp);
        } catch (const std::invalid_argument& e) {
            throw FrameReadError(e.what());
        }
    });
    // A broken entry leaves the one held as it was, whole.
    if (!read) return;
    Debuger::Log("index = " + std::to_string(read->tIndex) + " subIndex = " + std::to_string(read->tSubIndex));
    // tIndex and tSubIndex together identify an entry. A known pair is overwritten in place, so
    // pointers already held elsewhere see the new values; a new pair goes to the end of the list.
    std::shared_ptr<OAData> entry;
    for (const std::shared_ptr<OAData>& e : mOADataList)
        if (e && e->tIndex == read->tIndex && e->tSubIndex == read->tSubIndex) {
            entry = e;
            break;
        }
    if (!entry) {
        entry = std::make_shared<OAData>();
        mOADataList.push_back(entry);
    }
    // The message does not carry sortDex, so the held value is copied over; the assignment below
    // would otherwise reset it to 0.
    read->sortDex = entry->sortDex;
    *entry = std::move(*read);
    // Comes last, because SetRed scans the list and has to find the new flag there.
    SetRed(*entry);
}

void OADataManager::CleanOAData(const eng::Objs&) { mOADataList.clear(); }

void OADataManager::ChangeOAStaticData(const eng::Objs&) {
    holder::WithReceive(SM_OA_STATIC_DATA, [&](ReceiveParse& rp) {
        const int16_t day = rp.getShort();
        // A short body reads as zeros, so without this test a cut message would set day 0.
        if (rp.ReadPastBody()) throw FrameReadError("day cut short");
        tNowDay = day;
    });
}

void OADataManager::OAGetRewardBack(const eng::Objs&) {
    holder::WithReceive(SM_OA_GET_REWARD, [&](ReceiveParse& rp) {
        const int32_t index = rp.getInt();
        const int32_t subIndex = rp.getInt();
        if (rp.ReadPastBody()) throw FrameReadError("claim cut short");
        clickIndex = index;
        clickSubIndex = subIndex;
    });
}

void OADataManager::SmOARankData(const eng::Objs&) {
    holder::WithReceive(SM_OA_GET_RANK_DATA, [&](ReceiveParse& rp) {
        // Read whole before the rows are replaced: a broken list leaves the last rows.
        constexpr int32_t RowBytes = 4 + 4 + 4 + 2 + 2 + 4 + 4 * 2;
        // A row takes at least 28 bytes: four 4-byte numbers and six strings at 2 each.
        const int32_t n = rp.CheckCount(rp.getInt(), RowBytes);
        std::vector<OARankData> rows(static_cast<size_t>(n));
        for (OARankData& row : rows) {
            row.tRank = rp.getInt();
            row.tUserId = rp.getInt();
            row.tValue = rp.getInt();
            row.tName = rp.getString();
            row.tValueClient = rp.getString();
            row.tHeroTemplateId = rp.getInt();
            // These four strings are not kept but have to be read, or the next row would start in
            // the middle of this one.
            for (int i = 0; i < 4; ++i) rp.getStringView();
        }
        if (rp.ReadPastBody()) throw FrameReadError("rank rows cut short");
        mOARankData = std::move(rows);
    });
}

void OADataManager::SmOANewTagInit(const eng::Objs&) {
    holder::WithReceive(SM_OA_NEW_TAG_INIT, [&](ReceiveParse& rp) {
        // A tag takes 5 bytes, a 4-byte index and a flag. An index sent twice keeps its last flag.
        const int32_t n = rp.CheckCount(rp.getInt(), 5);
        std::map<int32_t, bool> tags;
        for (int32_t i = 0; i < n; ++i) {
            const int32_t index = rp.getInt();
            tags[index] = rp.getByte() == 1;
        }
        if (rp.ReadPastBody()) throw FrameReadError("new tags cut short");
        mIsTagGetNewDic = std::move(tags);
    });
}

void OADataManager::SmOAClickIndex(const eng::Objs&) {
    holder::WithReceive(SM_OA_CLICK_INDEX_DATA, [&](ReceiveParse& rp) {
        const int32_t index = rp.getInt();
        const bool flag = rp.getByte() == 1;
        if (rp.ReadPastBody()) throw FrameReadError("new tag cut short");
        // Changes this one tag, where SmOANewTagInit replaces the whole map.
        mIsTagGetNewDic[index] = flag;
    });
}

void OADataManager::SmOATableErr(const eng::Objs&) {
    holder::WithReceive(SM_OA_TABLE_ERR, [&](ReceiveParse& rp) {
        const int32_t index = rp.getInt();
        const int32_t subIndex = rp.getInt();
        eng::Log::Error("运营活动配置错误 index = " + std::to_string(index) + " subIndex = " + std::to_string(subIndex));
    });
}

// An event is red as long as one of its entries is. If event 7 has two red entries, one going dark
// changes nothing; when the second does, 7 leaves redDic and the button is refreshed.
void OADataManager::SetRed(const OAData& entry) {
    const int32_t index = entry.tIndex;
    const bool has = redDic.contains(index);
    bool anyRed = false;
    for (const std::shared_ptr<OAData>& e : mOADataList)
        if (e && e->tIndex == index && e->red) {
            anyRed = true;
            break;
        }
    if (has == anyRed) return;
    if (has)
        redDic.erase(index);
    else
        redDic[index] = index;
    switch (static_cast<EnterPannel>(entry.tEnterPannel)) {
    case EnterPannel::EnterPannelNormal: GameUIMain::LimitTimeRed(); break;
    case EnterPannel::EnterPannelDay7: GameUIMain::SomeDayRed(); break;
    case EnterPannel::EnterPannelFirstPay: GameUIMain::FirstPayRed(); break;
    default: break; // an entry no window shows
    }
}

void OADataManager::RemoveRed(int32_t index) {
    for (const std::shared_ptr<OAData>& e : mOADataList)
        if (e && e->tIndex == index) {
            e->red = false;
            break;
        }
    redDic.erase(index);
}

// Adds marks for offers that can be paid now and removes none. Unlike SetRed it does not refresh
// the main-screen buttons.
void OADataManager::SetOnceRed() {
    const PlayerData* player = NetData::playerData.get();
    if (!player) return;
    // Discounts are paid in Money alone: a price of "300" is met with exactly 300 held.
    const int32_t money = ResOf(*player, ResType::Money);
    for (const std::shared_ptr<OAData>& e : mOADataList) {
        if (!e || e->tOAPannelType != static_cast<int32_t>(OAPannelType::OAPannelTypeDiscount) || !ClaimsLeft(*e))
            continue;
        // A price that is not a number is never reached.
        const std::optional<int32_t> price = e->tOAValue.size() > 1 ? Decimal(e->tOAValue[1]) : std::nullopt;
        if (price && money >= *price) redDic[e->tIndex] = e->tIndex;
    }
    for (const std::shared_ptr<OAData>& e : mOADataList) {
        if (!e || e->tOAPannelType != static_cast<int32_t>(OAPannelType::OAPannelTypeExchange) || !ClaimsLeft(*e))
            continue;
        // One affordable entry is enough to mark the event, so the cost check is skipped once it
        // is marked.
        if (redDic.contains(e->tIndex)) continue;
        if (Affordable(*player, *e)) redDic[e->tIndex] = e->tIndex;
    }
}

} // namespace Devozaz
