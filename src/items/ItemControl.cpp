#include "src/items/ItemControl.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "src/app/DevozazTools.h"
#include "src/app/InputControl.h"
#include "src/app/NotBuilt.h"
#include "src/battle/BattleManager.h"
#include "src/campaign/GameUIFindBox.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {

void ItemControl::AddItem(int32_t itemId, int32_t templateId, int32_t count, bool) {
    NotBuilt("ItemControl.AddItem");
    PlayerData* p = NetData::playerData.get();
    if (!p) return;
    if (std::shared_ptr<ItemData> same = p->GetItemByRid(templateId); same && same->amount != 1) {
        same->num += count;
        return;
    }
    auto item = std::make_shared<ItemData>(itemId, templateId, count);
    p->AddBackItem(item);
    p->AddBag(item->id);
}

void ItemControl::GetItemInfo() { NotBuilt("ItemControl.GetItemInfo"); }

void ItemControl::UseItem(int32_t id, int32_t hid, int16_t num, eng::Handler callBack) {
    useCallBack = std::move(callBack);
    useId = id;
    useNum = num;
    SendPackage p(CM_ITEM_USE);
    p.addInt(id);
    p.addInt(hid);
    p.addShort(num);
    p.Send(SM_ITEM_RESULT, eng::Handler(&ItemControl::Net21003_CallBack), true);
}

void ItemControl::Net21003_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(SM_ITEM_RESULT, eng::Handler(&ItemControl::Net21003_CallBack));
    // Taken first: a callback that uses again stores its own.
    eng::Handler run = std::move(useCallBack);
    useCallBack = {};
    PlayerData* p = NetData::playerData.get();
    std::shared_ptr<ItemData> used = p ? p->GetItemByFid(useId) : nullptr;
    const int16_t usedNum = useNum;
    useId = 0;
    useNum = 0;
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    if (!rp) return;
    // Only this result answers the use: the item result of any other request (a seat's or a
    // worship's reward) takes nothing off the item, nor does a refused use.
    Read(*rp, used ? used->rid : 0, run);
    if (used) DevozazTools::DeleteItemNumByItemBase(used, usedNum);
    run({});
}

void ItemControl::NetGetItem(ReceiveParse& rp, const eng::Handler& callBack) {
    Read(rp, 0, callBack);
    callBack({});
}

void ItemControl::Read(ReceiveParse& rp, int32_t templateId, const eng::Handler& callBack) {
    const uint8_t kind = rp.BodyRemaining() > 0 ? rp.getByte() : 0;
    if (kind == KindTreasureMap) TreasureMap(rp, templateId, callBack);
    else if (kind == KindDrops) Drops(rp);
    else if (kind != 0) NotBuilt("ItemControl.NetGetItem(kind " + std::to_string(kind) + ")");
}

void ItemControl::Drops(ReceiveParse& rp) {
    const int32_t n = rp.CheckCount(rp.getByte(), 1);
    for (int32_t k = 0; k < n; ++k) {
        auto reward = std::make_shared<RewardData>();
        reward->AnalysisNewDrop(rp);
        MessageJumpPanel::ShowAward(reward, true);
    }
}

void ItemControl::TreasureMap(ReceiveParse& rp, int32_t templateId, const eng::Handler& callBack) {
    const uint8_t result = rp.getByte();
    // The next map of this template walks to a newly drawn point.
    InputControl::ForgetMapPoint(templateId);
    PlayerData* p = NetData::playerData.get();
    if (result == 2) {
        const int32_t battle = rp.getInt();
        const int32_t difficulty = rp.getInt();
        if (p) p->findBoxBossTempID = p->findBoxBossID = 0;
        BattleManager::GoFight(battle, BattleType::Treasure, difficulty, nullptr);
    } else if (result == 1) {
        auto reward = std::make_shared<RewardData>();
        reward->AnalysisNewDrop(rp);
        const int32_t boss = rp.getInt();
        const int32_t bossTemplate = boss != 0 ? rp.getInt() : 0;
        if (p) {
            p->findBoxBossID = boss;
            if (boss != 0) p->findBoxBossTempID = bossTemplate;
        }
        GameUIFindBox::ShowFind(reward);
        MessageJumpPanel::ShowAward(reward, true);
    } else {
        eng::Log::Warning("treasure map result " + std::to_string(result) + " is not known");
    }
    callBack({std::any(int32_t{KindTreasureMap}), std::any(int32_t{result})});
}

} // namespace Devozaz
