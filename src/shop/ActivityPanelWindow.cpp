// The welfare window's frame: opening on a tab, choosing tabs, their backgrounds, closing, and the
// wish pool's page.
#include <any>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Tweener.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/SaveManager.h"
#include "src/app/TimeManager.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/ActivityPanel.h"
#include "src/shop/PayPanelDraw.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

using namespace paydraw;

namespace {

// The bundles released at closing; the slot machine's background stays loaded.
constexpr std::array<const char*, 5> Released = {"Icon_b29", "Icon_b28", "Icon_b30", "Icon_b31", "Icon_r210"};

// The child of parent that obj is, or lies under; null when it is not under parent.
eng::GameObject* ChildUnder(eng::GameObject* obj, eng::GameObject* parent) {
    // Climbs from the touched object to the root and stops one level below parent. A touch on a
    // label inside tab "3" of tableGrid therefore returns the object named "3", while a touch
    // outside the grid, or a null obj or parent, gives null.
    for (eng::GameObject* o = obj; o && parent; o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr)
        if (o->transform().parent() == &parent->transform()) return o;
    return nullptr;
}

void PlayTween(eng::ui::Tweener* t) {
    if (!t) return;
    // The same tweens are played at each opening, so they go back to their start first; otherwise
    // a finished one would have nothing left to play.
    t->ResetToBeginning();
    t->PlayForward();
}

} // namespace

void ActivityPanel::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

void ActivityPanel::Start() {
    // Saved, so that no reset of the time manager's handlers stops the new day's reload.
    if (TimeManager* time = TimeManager::instance())
        time->AddEvent(TimeManager::EVENT_TIMEFLOW_DAY, eng::Handler(&ActivityPanel::RefreshJudge), true);
    // The pages are built shown so their cells start with the window; one shows at a time.
    if (eng::GameObject* pages = table.Get())
        for (int i = 0; i < pages->ChildCount(); ++i) pages->GetChild(i)->SetActive(i == 0);
    Xuhua(true);
    RootShow(false);
}

eng::GameObject* ActivityPanel::Page(int32_t i) const { return table ? table->FindChild(std::to_string(i)) : nullptr; }

eng::GameObject* ActivityPanel::Find(int32_t page, std::string_view path) const {
    eng::GameObject* p = Page(page);
    return p ? p->FindChild(path) : nullptr;
}

// ---- opening, tabs, closing

void ActivityPanel::ButtonOpen(int index) {
    // Both indices are static and are set before the window is looked up, because the member
    // ButtonOpen takes its tab from nowChoose and not from an argument.
    lastIndex = index;
    nowChoose = index;
    ActivityPanel* w = instance();
    if (!w) {
        eng::Log::Error("no welfare window: it cannot open");
        return;
    }
    w->ButtonOpen();
    // Quietly: the toggle's own change would choose the tab a second time.
    eng::GameObject* toggle = w->tableGrid ? w->tableGrid->FindChild(std::to_string(index)) : nullptr;
    // This only makes the toggle look chosen. The page itself was already drawn by w->ButtonOpen()
    // through RefreshTable.
    if (auto* t = toggle ? toggle->GetComponent<eng::ui::Toggle>() : nullptr) t->Set(true, false);
    // The scroll view sits on the grid's parent. Only opening on tab 0 moves the tab list back to
    // its start; other tabs leave its position alone.
    if (index == 0 && w->tableGrid && w->tableGrid->transform().parent())
        if (auto* view = w->tableGrid->transform().parent()->gameObject()->GetComponent<eng::ui::ScrollView>()) view->ResetPosition();
}

void ActivityPanel::ButtonOpen() {
    Xuhua(false);
    RootShow(true);
    ShowLabaBtn();
    // Runs after RootShow, so the chosen page is switched on inside a window that is already
    // shown. ButtonClose leaves page 0 as the shown one, hence the page has to be selected again
    // at each opening.
    RefreshTable(nowChoose);
    Refresh();
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    PlayTween(GetComponent<eng::ui::TweenScale>());
    PlayTween(GetComponent<eng::ui::TweenAlpha>());
    PayPanel::GetVipInfo();
}

void ActivityPanel::ButtonClose() {
    // The pages are built shown so their cells start with the window; one shows at a time.
    if (eng::GameObject* pages = table.Get())
        for (int i = 0; i < pages->ChildCount(); ++i) pages->GetChild(i)->SetActive(i == 0);
    Xuhua(true);
    RootShow(false);
    if (DownloadManager* loader = DownloadManager::existing())
        for (const char* name : Released) loader->Clear(name, true);
}

void ActivityPanel::ChooseTable() {
    // The handler receives no tab argument: the last touched object decides, and the tab's object
    // name is its index, as ButtonOpen also assumes when it looks up the toggle.
    eng::GameObject* toggle = ChildUnder(eng::ui::EventSystem::lastTouchedObject(), tableGrid.Get());
    if (!toggle) return;
    // Returning here comes before the analytics event and before RefreshTable, so a closed event's
    // tab is not counted and nowChoose keeps the tab whose page is showing.
    const int32_t index = Number(toggle->name());
    // The wheel's and the slot's tabs open only while their events run.
    if ((index == 6 && !PayPanel::haveMode(5)) || (index == 7 && !PayPanel::haveMode(14))) return;
    eng::Analytics::Event("ClickButton", "fuli_" + std::to_string(index));
    RefreshTable(index);
}

void ActivityPanel::RefreshTable(int32_t index) {
    // Stored before any download is asked for, since RefreshTexture later reads nowChoose to
    // decide which background to set.
    nowChoose = index;
    if (eng::GameObject* pages = table.Get())
        for (int i = 0; i < pages->ChildCount(); ++i) pages->GetChild(i)->SetActive(false);
    Show(Page(index), true);
    std::vector<const char*> bundles;
    switch (index) {
    case 1:
        if (eng::GameObject* talk = Find(1, "Talk")) PlayTween(talk->GetComponent<eng::ui::TweenScale>());
        bundles = {"Icon_b29"};
        break;
    case 2: bundles = {"Icon_b28"}; break;
    case 3: bundles = {"Icon_b30"}; break;
    case 4: bundles = {"Icon_b31", "Icon_r210"}; break;
    // Tabs 5 and 6 leave the function here because they load no background: 5 draws from the wish
    // data already held, 6 asks for its event's details. Tab 0 leaves through default.
    case 5: RefreshWish(); return;
    case 6:
        if (auto it = PayPanel::allMode.find(5); it != PayPanel::allMode.end()) GetOneInfo(it->second);
        return;
    case 7: bundles = {"Icon_b21"}; break;
    default: return;
    }
    if (DownloadManager* loader = DownloadManager::instance()) {
        for (const char* name : bundles) loader->AddDown(name);
        // The handler is added after the bundles are queued and takes itself off again when it
        // runs, so each visit to a tab with a background has to register it anew.
        loader->AddFinishEvent(eng::Handler(this, &ActivityPanel::RefreshTexture));
    }
    // The slot machine needs both a background and its event's details, so its request stands
    // after the download block instead of returning from the switch as tab 6 does.
    if (index == 7)
        if (auto it = PayPanel::allMode.find(14); it != PayPanel::allMode.end()) GetOneInfo(it->second);
}

void ActivityPanel::RefreshTexture(const eng::Objs&) {
    DownloadManager* loader = DownloadManager::existing();
    if (!loader) return;
    // Done before the switch, so the handler is also taken off when the tab now chosen has no
    // background and the default case returns.
    loader->RemoveEvent(DownloadManager::EVENT_DOWNLOAD_COMPLETE, eng::Handler(this, &ActivityPanel::RefreshTexture));
    eng::ui::Texture* widget = nullptr;
    const char* name = nullptr;
    // Goes by the tab chosen now, not the one that started the download. If the player moves from
    // tab 1 to tab 3 while loading, Icon_b30 is looked up for tab 3. The places in backs do not
    // follow the tab numbers: tab 3 uses backs[0] and tab 4 uses backs[3].
    switch (nowChoose) {
    case 1: widget = backs[1].Get(), name = "Icon_b29"; break;
    case 2: widget = backs[2].Get(), name = "Icon_b28"; break;
    case 3: widget = backs[0].Get(), name = "Icon_b30"; break;
    case 4: widget = backs[3].Get(), name = "Icon_b31"; break;
    case 7: widget = back2.Get(), name = "Icon_b21"; break;
    default: return;
    }
    std::any got = loader->GetDownloadedTexture(name);
    // The pointer form of any_cast gives null instead of throwing when the result is empty or
    // holds another type; the widget then keeps its present picture.
    if (auto* t = std::any_cast<std::shared_ptr<eng::Texture2D>>(&got); t && widget) widget->SetMainTexture(*t);
}

void ActivityPanel::OpenWhy() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-40212), DevozazTools::GetLanguage(-40213), nullptr);
}

// ---- the wish pool

int32_t ActivityPanel::WishToken() {
    return Number(XmlManager::GetValue(XmlType::constantTemplate, 146, "value", true).value_or(""));
}

void ActivityPanel::RefreshWish() {
    PlayerData* player = NetData::playerData.get();
    // Without a player or without the item in the bag the count becomes 0, the value OpenWishItem
    // tests before it lets a wish go on.
    std::shared_ptr<ItemData> token = player ? player->GetItemByRid(WishToken()) : nullptr;
    itemNum = token ? token->num : 0;
    // The name comes from a temporary item built from the id alone, so it is known even when the
    // player holds none. That is the case in which OpenWishItem puts it into its message.
    itemName = ItemData(0, WishToken(), 0).name;
    ActivityPanel* w = instance();
    if (!w) {
        // The static count and name are already up to date at this point; without a window only
        // the red dots remain to be refreshed.
        RefreshRed();
        return;
    }
    SetText(w->Find(5, "value"), std::to_string(itemNum) + "/1");
    for (size_t i = 0; i < wishPoolItem.size(); ++i) {
        eng::GameObject* cell = w->Find(5, "WishPool/" + std::to_string(i));
        if (!cell) continue;
        cell->SetActive(true);
        // The two lists are matched by position. A slot that has an item but no entry in
        // wishPoolNum is drawn with the number 0 instead of reading past the end.
        if (One_Item* item = cell->GetComponent<One_Item>()) item->InitFromItemTempID(wishPoolItem[i], i < wishPoolNum.size() ? wishPoolNum[i] : 0);
    }
    std::vector<One_Item*> cells;
    for (const auto& c : w->wishGetRoot)
        if (One_Item* item = c ? c->GetComponent<One_Item>() : nullptr) cells.push_back(item);
    // While nothing has been won wishGet may be null; an empty reward is then handed to the cells,
    // so they are still redrawn.
    RewardData none;
    (wishGet ? *wishGet : none).SetRewardItem(true, std::span<One_Item* const>(cells.data(), cells.size()));
    if (w->tableGrid) Show(w->tableGrid.Get(), "5/Red", canGetWish);
    Show(w->Find(5, "Get"), canGetWish);
    RefreshRed();
}

void ActivityPanel::OpenWishItem() {
    // Refreshing first makes itemNum and itemName current for the checks below. They run in order:
    // a token in hand, no winnings waiting to be collected, then fewer than ten results. The first
    // that fails shows its message and ends the attempt.
    RefreshWish();
    if (itemNum == 0) {
        DevozazTools::ShowHead(-20123, false, {itemName});
        return;
    }
    if (canGetWish) {
        DevozazTools::ShowHead(-20122, false);
        return;
    }
    // With 9 results gathered another wish can still be made; with 10 it stops here.
    if (wishGet && wishGet->Count() >= 10) {
        DevozazTools::ShowHead(-20124, false);
        return;
    }
    ActivityPanel* w = instance();
    eng::GameObject* cell = w ? ChildUnder(eng::ui::EventSystem::lastTouchedObject(), w->Find(5, "WishPool")) : nullptr;
    if (!cell) return;
    // The cell's name is its slot number, given by position in wishPoolItem. It is kept as a byte
    // because the request sends it as one, and it has to outlive this call: SendWishItem reads it
    // once the player has answered the box.
    saveBuyWishIndex = static_cast<uint8_t>(Number(cell->name()));
    const size_t slot = saveBuyWishIndex;
    auto item = std::make_shared<ItemData>(0, slot < wishPoolItem.size() ? wishPoolItem[slot] : 0, slot < wishPoolNum.size() ? wishPoolNum[slot] : 0);
    GameUIMessageBox::ShowTipsBox(item, ResType::Star, -1, true, [](bool yes) { SendWishItem(yes); });
}

void ActivityPanel::SendWishItem(bool yes) {
    if (!yes) return;
    SendPackage p(CM_WISH_SHOP_BUY);
    p.addByte(saveBuyWishIndex);
    p.Send(SM_WISH_SHOP_BUY_INFO, eng::Handler(&ActivityPanel::BuyWishResult), true);
    SaveManager::AnalyticsDayEvent("wish");
}

void ActivityPanel::BuyWishResult(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    // The registration ends before the reply is read, so the early returns below cannot leave the
    // handler behind to take a later reply.
    net->RemoveEvent(SM_WISH_SHOP_BUY_INFO, eng::Handler(&ActivityPanel::BuyWishResult));
    std::shared_ptr<ReceiveParse> rp = net->GetReceive();
    if (!rp) return;
    // The reads must keep the order of the message: the item id as an int, then the amount and the
    // bonus as one byte each.
    const int32_t tid = rp->getInt();
    const int32_t amount = rp->getByte();
    const int32_t bonus = rp->getByte();
    // Read whole first: a reply cut short spends no token.
    if (rp->ReadPastBody()) {
        eng::Log::Error("wish reply cut short: the token and the winnings stay as they were");
        return;
    }
    // The token is taken off the local bag here, on the reply and not on sending, so a wish that
    // gets no answer costs nothing on screen. RefreshWish below then shows the new count.
    DevozazTools::DeleteItemNumByTempID(WishToken(), 1);
    if (!wishGet) wishGet = std::make_shared<RewardData>();
    wishGet->resultItem.push_back(std::make_shared<ItemData>(0, tid, amount));
    // A bonus of 0 shows no message; a bonus of 2 puts 3 into the text.
    if (bonus != 0) DevozazTools::ShowHead(-20125, false, {bonus + 1});
    RefreshWish();
}

void ActivityPanel::GetWish() {
    SendPackage(CM_WISH_SHOP_RECEIVE).Send(ItemResult, eng::Handler(&ActivityPanel::GetWishResult), true);
}

void ActivityPanel::GetWishResult(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (!net) return;
    net->RemoveEvent(ItemResult, eng::Handler(&ActivityPanel::GetWishResult));
    if (std::shared_ptr<ReceiveParse> rp = net->GetReceive()) ItemControl::NetGetItem(*rp, {});
    // The flag and the gathered results are reset together before the redraw, so RefreshWish hides
    // the Get button and the tab's dot and empties the result cells in one pass. Wishes can then
    // start again from a count of 0.
    canGetWish = false;
    if (wishGet) wishGet->Clear();
    RefreshWish();
    SaveManager::AnalyticsDayEvent("wishGet");
}

} // namespace Devozaz
