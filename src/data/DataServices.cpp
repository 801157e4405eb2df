/*
 * Passes calls from the data code to other parts of the client through one shared table of
 * optional hooks. Each DataCall function looks its hook up at the moment of the call, so a hook
 * set or cleared later takes effect from the next call on. Where no hook is set, some calls fall
 * back to plain behaviour through the managers or the player data, and the others do nothing or
 * return a neutral value.
 */
#include "src/data/DataServices.h"

#include "engine/core/Log.h"
#include "src/app/TimeManager.h"
#include "src/app/UIManager.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"

namespace Devozaz {

// The table is created on first use, so hooks can be set during static initialisation as well.
// Callers get a reference and write to it directly.
DataServices& DataHooks() {
    static DataServices services;
    return services;
}

namespace DataCall {
namespace {

// Without the item manager: stack onto a stackable item of the template, else a new item.
void PlainAddItem(int32_t itemId, int32_t templateId, int32_t count) {
    PlayerData* p = NetData::playerData.get();
    if (!p)
        return;
    // An amount of 1 marks an item that doesn't stack. With num 5 and count 3 the existing item
    // goes to 8, and itemId is not used.
    if (std::shared_ptr<ItemData> same = p->GetItemByRid(templateId); same && same->amount != 1) {
        same->num += count;
        return;
    }
    auto item = std::make_shared<ItemData>(itemId, templateId, count);
    p->AddBackItem(item);
    p->AddBag(item->id);
}

// Closed without player data or a table row. A required level of 20 shuts out level 19 and admits
// 20; a row without a level sets no level limit.
bool PlainIsSystemOpen(int32_t systemId) {
    PlayerData* p = NetData::playerData.get();
    auto row = XmlManager::GetRow(XmlType::systemTemplate, systemId, true);
    if (!p || !row)
        return false;
    if (TableRead::IntOr(row, "level", 0) > p->level)
        return false;
    // The main quest must be past the one named: for 105, quest 105 is still closed and 106 is
    // open. Having no main quest also means closed, and a cell that is not a number counts as 0.
    if (auto quest = TableRead::Cell(row, "quest")) {
        std::shared_ptr<QuestionData> q = p->GetMainQuestion();
        return q && q->id > TableRead::TryInt(*quest).value_or(0);
    }
    return true;
}

} // namespace

void UiDoEvent(int32_t id, const eng::Objs& objs) {
    if (DataHooks().uiDoEvent) {
        DataHooks().uiDoEvent(id, objs);
        return;
    }
    if (UIManager* ui = UIManager::existing())
        ui->DoEvent(id, objs);
}

void SetQuest(QuestionFinishType type, const eng::Objs& args) {
    if (DataHooks().setQuest)
        DataHooks().setQuest(type, args);
}

void LevelUpOpen() {
    if (DataHooks().levelUpOpen)
        DataHooks().levelUpOpen();
}

void FindQuestion() {
    if (DataHooks().findQuestion)
        DataHooks().findQuestion();
}

void FundLevelUp() {
    if (DataHooks().fundLevelUp)
        DataHooks().fundLevelUp();
}

void AddItem(int32_t itemId, int32_t templateId, int32_t count, bool isShowHead) {
    if (DataHooks().addItem)
        DataHooks().addItem(itemId, templateId, count, isShowHead);
    else
        PlainAddItem(itemId, templateId, count);
}

void GetItemInfo() {
    if (DataHooks().getItemInfo)
        DataHooks().getItemInfo();
}

void BagRed() {
    if (DataHooks().bagRed)
        DataHooks().bagRed();
}

void CheckUpHero() {
    if (DataHooks().checkUpHero)
        DataHooks().checkUpHero();
}

void GetVipInfo() {
    if (DataHooks().getVipInfo)
        DataHooks().getVipInfo();
}

void Avatar(eng::Ref<eng::GameObject> model, int32_t weaponID, int32_t bodyID, int32_t wingID) {
    if (DataHooks().avatar)
        DataHooks().avatar(model, weaponID, bodyID, wingID);
}

void DeCreate(eng::Ref<eng::GameObject> model, float time) {
    if (DataHooks().deCreate)
        DataHooks().deCreate(model, time);
}

// False when no hook is set; the left operand keeps an empty hook from being called.
bool HasInputControl() { return DataHooks().hasInputControl && DataHooks().hasInputControl(); }

void CreatePlayer() {
    if (DataHooks().createPlayer)
        DataHooks().createPlayer();
}

// A hook replaces the level and quest rules entirely; they are not checked in addition.
bool IsSystemOpen(int32_t systemId) {
    if (DataHooks().isSystemOpen)
        return DataHooks().isSystemOpen(systemId);
    return PlainIsSystemOpen(systemId);
}

void InitTime(int64_t milliSecond) {
    if (DataHooks().initTime) {
        DataHooks().initTime(milliSecond);
        return;
    }
    if (TimeManager* t = TimeManager::instance())
        t->InitTime(milliSecond);
}

void SendMsg(const std::string& info) {
    if (DataHooks().sendMsg) {
        DataHooks().sendMsg(info);
        return;
    }
    // Logged before sending, so the text is kept locally whatever becomes of the package.
    eng::Log::Info("client log: " + info);
    SendPackage pkg(105);
    pkg.addString(info);
    UIManager::Send(pkg);
}

int32_t ServerId() { return DataHooks().serverId ? DataHooks().serverId() : 0; }

// Callers must expect null: it is the result when there is neither a hook nor a network manager.
std::shared_ptr<ReceiveParse> GetReceive() {
    if (DataHooks().getReceive)
        return DataHooks().getReceive();
    NetWorkManager* net = NetWorkManager::existing();
    return net ? net->GetReceive() : nullptr;
}

void ClearAllPool(bool runCompletion) {
    if (DataHooks().clearAllPool) {
        DataHooks().clearAllPool(runCompletion);
        return;
    }
    if (NetWorkManager* net = NetWorkManager::existing())
        net->ClearAllPool(runCompletion);
}

} // namespace DataCall
} // namespace Devozaz
