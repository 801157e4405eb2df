/*
 * Builds the list of ship grades from a config table and runs the dock's server exchanges:
 * opening, refreshing the grade, buying one and dispatching. The refresh count and the held grade
 * id live in PlayerData, not in the window; reply handlers write them there and Refresh draws from
 * them. isPlay is set when a refresh is sent and cleared when the roulette ends or the dock is
 * opened again; while it is set, refresh, buy and dispatch do nothing. Each grade cell is named
 * after its grade id, which is how the held grade is found in the list.
 */
#include "src/world/GameUIShipHome.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/SaveManager.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/campaign/QuestControl.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureRecords.h"
#include "src/data/IslandRecords.h"
#include "src/data/PlayerData.h"
#include "src/data/ShipData.h"
#include "src/data/TableRead.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/shop/VIPPanel.h"
#include "src/world/GameUIIslandInfo.h"
#include "src/world/GameUIMyShip.h"
#include "src/world/GameUIShip.h"

namespace Devozaz {
namespace {

PlayerData* Player() { return NetData::playerData.get(); }

// Indexed by a cell's place in the list, counted from 0, not by the grade id.
constexpr const char* GradeColours[] = {"[FFFFFF]", "[40FF40]", "[40FFFF]", "[FF40FF]", "[FFA500]", "[FF4040]"};

void SetText(eng::GameObject* parent, std::string_view path, const std::string& text) {
    if (eng::GameObject* o = parent ? parent->FindChild(path) : nullptr)
        if (auto* l = o->GetComponent<eng::ui::Label>()) l->SetText(text);
}

} // namespace

void GameUIShipHome::Awake() {
    StaticWindow::Awake();
    hasUIBlack(true);
}

void GameUIShipHome::Start() {
    RootShow(false);
    // The windows are made once the tables are in; a later load does not rebuild the list.
    if (XmlManager::loadFinish || XmlManager::GetTable(XmlType::islandTransportTemplate)) BuildGrades();
    else if (XmlManager* tables = XmlManager::instance())
        tables->AddEvent(XmlManager::EVENT_XML_DONE, eng::Handler(this, &GameUIShipHome::LoadXml), false);
}

void GameUIShipHome::LoadXml(const eng::Objs&) {
    if (XmlManager* tables = XmlManager::existing())
        tables->RemoveEvent(XmlManager::EVENT_XML_DONE, eng::Handler(this, &GameUIShipHome::LoadXml));
    BuildGrades();
}

// Makes or reuses one cell per table row. The helper works on a Node copy of list, which is
// written back after the loop so that Refresh can later take the first cell from list.
void GameUIShipHome::BuildGrades() {
    const Table* grades = XmlManager::GetTable(XmlType::islandTransportTemplate);
    std::vector<DevozazToolsUi::Node> cells(list.begin(), list.end());
    int32_t i = 0;
    if (grades)
        for (const auto& [id, row] : *grades) {
            eng::GameObject* cell = DevozazToolsUi::GetGameObjectFromList(i, one.Get(), grid.Get(), cells).Get();
            // The counter moves on before the null check, so a row without a cell still uses up
            // its place and the rows after it keep their own index and colour.
            const int32_t index = i++;
            if (!cell) continue;
            cell->SetActive(true);
            // The name is a lookup key: Refresh and PlayAnimator search the grid for the held id
            // as text, so the cell of grade 3 must be called "3".
            cell->SetName(std::to_string(id));
            if (eng::GameObject* ship = cell->FindChild("Ship"))
                if (auto* s = ship->GetComponent<eng::ui::Sprite>()) {
                    s->SetSpriteName(std::string(row.Get("icon").value_or("")));
                    s->MakePixelPerfect();
                }
            const int32_t nameId = TableRead::TryInt(row.Get("name_i18n").value_or("")).value_or(0);
            // Places 1 to 5 take their own colour; place 0 and everything from 6 up are white.
            // Without the range test a seventh row would read past the six entries.
            const char* colour = index >= 1 && index <= 5 ? GradeColours[index] : GradeColours[0];
            SetText(cell, "Name", colour + DevozazTools::GetLanguage(nameId) + "[-]");
            const std::string add(row.Get("addPoint").value_or("0"));
            std::string info;
            // The bonus line is left out only when addPoint is absent or exactly "0". The division
            // is in whole numbers, so 1250 is shown as 12.
            if (add != "0") info = DevozazTools::GetLanguage(-20135, {TableRead::TryInt(add).value_or(0) / 100}) + "\n";
            info += DevozazTools::GetLanguage(-20136, {TableRead::TryInt(row.Get("num").value_or("")).value_or(0)});
            SetText(cell, "Info", info);
        }
    list.assign(cells.begin(), cells.end());
    // The row holds the grade id at index 0, the price at 1 and the lowest VIP level at 2. Its
    // readers check the size before taking an entry, so a short row falls back to 0 or skips the
    // step.
    const std::vector<int32_t> buy = TableRead::ConstantList(BuyRow);
    if (buyMoneyLab) buyMoneyLab->SetText("x" + (buy.size() > 1 ? std::to_string(buy[1]) : std::string("0")));
    if (eng::GameObject* g = grid.Get())
        if (auto* layout = g->GetComponent<eng::ui::Grid>()) layout->Reposition();
}

// The row lists prices by the number of refreshes already made, and the last price holds from
// there on. With prices 0, 20, 50 a count of 1 costs 20 and a count of 7 costs 50. A negative
// count uses the first entry, and an empty row gives 0, which the callers treat as free.
int32_t GameUIShipHome::RefreshPrice(int32_t made) {
    const std::vector<int32_t> prices = TableRead::ConstantList(RefreshPriceRow);
    if (prices.empty()) return 0;
    const size_t at = made < 0 ? 0 : static_cast<size_t>(made);
    return at < prices.size() ? prices[at] : prices.back();
}

void GameUIShipHome::ButtonOpen() {
    if (GameUIShipHome* w = instance()) w->RootShow(true);
}

void GameUIShipHome::ButtonOpen(std::shared_ptr<IslandData> island) {
    GameUIShipHome* w = instance();
    if (!w) {
        eng::Log::Warning("no ship dock to open");
        return;
    }
    // The window first draws what PlayerData already holds and then asks the server. A roulette
    // from an earlier visit is stopped, and isPlay is cleared by hand because the stopped routine
    // never reaches its own last line; otherwise the buttons would stay blocked.
    w->data = std::move(island);
    w->RootShow(true);
    w->StopRoutine("PlayAnimator");
    w->isPlay = false;
    w->Refresh();
    SendPackage(CM_SHIP_HOME).Send(SM_SHIP_HOME, eng::Handler(w, &GameUIShipHome::Net24071_OpenCallBack), true);
}

void GameUIShipHome::ButtonClose() {
    if (GameUIShipHome* w = instance()) w->RootShow(false);
}

// Reads the reply in its wire order, a byte for the refresh count and then an int for the held
// grade id. With no reply or no player it returns false and leaves the stored values alone.
bool GameUIShipHome::StoreHome() {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::existing() ? NetWorkManager::existing()->GetReceive() : nullptr;
    PlayerData* p = Player();
    if (!rp || !p) return false;
    p->shipHomeRefreshNum = rp->getByte();
    p->shipHomeShipRid = rp->getInt();
    return true;
}

void GameUIShipHome::Net24071_OpenCallBack(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(SM_SHIP_HOME, eng::Handler(this, &GameUIShipHome::Net24071_OpenCallBack));
    StoreHome();
    GameUIMyShip::Ask();
}

void GameUIShipHome::Refresh() {
    const PlayerData* p = Player();
    const int32_t price = RefreshPrice(p ? p->shipHomeRefreshNum : 0);
    if (price != 0) {
        SetRefreshSprite("anniu1");
        // Red means Money is below the price. An exact match is green, in step with ButtonRefresh,
        // which also lets it through.
        const char* colour = DevozazTools::GetRes(ResType::Money) < price ? "[FF0000]" : "[00FF00]";
        if (refreshPayLabel)
            refreshPayLabel->SetText(DevozazTools::GetLanguage(-40626, {colour + std::to_string(price) + "[-]"}));
    } else {
        if (refreshPayLabel) refreshPayLabel->SetText("[00FF00]" + DevozazTools::GetLanguage(-40620) + "[-]");
        SetRefreshSprite("anniu_huang");
    }
    // A held id of 0 means there is no ship yet: the focus mark is hidden and the list is centred
    // on its first cell.
    const int32_t held = p ? p->shipHomeShipRid : 0;
    if (focus) focus->SetActive(held != 0);
    eng::GameObject* target = nullptr;
    if (held != 0 && grid) target = grid->FindChild(std::to_string(held));
    else if (!list.empty()) target = list.front().Get();
    CenterOn(target);
}

void GameUIShipHome::SetRefreshSprite(const char* name) {
    eng::ui::Button* button = refreshSp.Get();
    if (!button) return;
    button->normalSprite = name;
    if (auto* s = button->gameObject()->GetComponent<eng::ui::Sprite>()) s->SetSpriteName(name);
}

// The card closes itself when it opens the dock and draws the island's resources anew when it next
// opens; a card still shown redraws them now.
void GameUIShipHome::RefreshIslandCard() {
    if (GameUIIslandInfo* card = GameUIIslandInfo::instance(); card && GameUIIslandInfo::IsShow()) card->Init();
}

void GameUIShipHome::CenterOn(eng::GameObject* cell) {
    eng::ui::ScrollView* view = scroll.Get();
    if (!view || !cell) return;
    DevozazToolsUi::SpringPanelToPos(view->panel(), cell);
}

// The cases are tested in this order: too little Money reports the shortfall and offers the VIP
// panel (price 50 with 30 held reports 20), a free refresh is sent at once, and a paid one asks
// for consent first.
void GameUIShipHome::ButtonRefresh() {
    if (isPlay) return;
    const PlayerData* p = Player();
    const int32_t price = RefreshPrice(p ? p->shipHomeRefreshNum : 0);
    const int32_t money = DevozazTools::GetRes(ResType::Money);
    // The boxes answer later, when the window may be gone, so their callbacks keep a Ref and test
    // it before use.
    eng::Ref<GameUIShipHome> self(this);
    if (money < price) {
        GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-40884, {price - money}),
                                       [self](bool yes) {
                                           if (self) self->BuyOpen(yes);
                                       });
        return;
    }
    if (price < 1) {
        SendRefresh();
        return;
    }
    SetRefreshSprite("anniu1");
    GameUIMessageBox::ShowPayMoneyBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-20133), ResType::Money, price,
                                      [self](bool yes) {
                                          if (self) self->ButtonRefresh_CallBack(yes);
                                      });
}

void GameUIShipHome::BuyOpen(bool b) {
    if (b) VIPPanel::ButtonOpen(false);
}

void GameUIShipHome::ButtonRefresh_CallBack(bool value) {
    if (value) SendRefresh();
}

// isPlay is set before sending, so a second press cannot send another refresh while the reply is
// on its way. refreshFrom keeps the count from before the roll, because the reply overwrites the
// stored one and the charge depends on the old one.
void GameUIShipHome::SendRefresh() {
    isPlay = true;
    const PlayerData* p = Player();
    refreshFrom = p ? p->shipHomeRefreshNum : 0;
    SendPackage(CM_SHIP_REFRESH).Send(SM_SHIP_HOME, eng::Handler(this, &GameUIShipHome::Net24071_RefreshCallBack), true);
}

void GameUIShipHome::Net24071_RefreshCallBack(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(SM_SHIP_HOME, eng::Handler(this, &GameUIShipHome::Net24071_RefreshCallBack));
    // The charge comes from the old count, and only then is the new one stored and drawn. With
    // prices 0, 20, 50 and a count of 1 at sending, 20 is taken here; if the reply brings a count
    // of 2, the button then shows 50.
    const int32_t price = RefreshPrice(refreshFrom);
    if (price > 0) DevozazTools::ChangeRes(ResType::Money, -price, true);
    StoreHome();
    Refresh();
    RestartRoulette();
}

void GameUIShipHome::RestartRoulette() {
    StopRoutine("PlayAnimator");
    StartRoutine(PlayAnimator(), "PlayAnimator");
}

// Scrolls three steps, 600 units in about a second and a half, then springs to the cell of the
// held grade. The result is stored before this starts, so the movement is only for show. Clearing
// isPlay last keeps the buttons blocked until the list has been sent to its target.
eng::Routine GameUIShipHome::PlayAnimator() {
    for (int k = 0; k < 3; ++k) {
        if (eng::ui::ScrollView* view = scroll.Get()) view->MoveRelative({-ScrollStep, 0, 0});
        co_await eng::WaitSeconds(0.5f);
    }
    const PlayerData* p = Player();
    if (grid && p) CenterOn(grid->FindChild(std::to_string(p->shipHomeShipRid)));
    isPlay = false;
}

void GameUIShipHome::ButtonBuy() {
    if (isPlay) return;
    const std::vector<int32_t> buy = TableRead::ConstantList(BuyRow);
    const int32_t least = buy.size() > 2 ? buy[2] : 0;
    const PlayerData* p = Player();
    const int32_t vip = p ? p->vip : 0;
    if (vip < least) {
        DevozazTools::ShowHead(-20113, true, {least});
        return;
    }
    SendPackage(CM_SHIP_BUY).Send(SM_RIGHT, eng::Handler(this, &GameUIShipHome::Net30001_BuyCallBack), true);
}

void GameUIShipHome::Net30001_BuyCallBack(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(SM_RIGHT, eng::Handler(this, &GameUIShipHome::Net30001_BuyCallBack));
    // Nothing is read from this reply; the grade and the price come from the table row. The grade
    // must be stored before Refresh, which marks and centres the held one.
    const std::vector<int32_t> buy = TableRead::ConstantList(BuyRow);
    if (PlayerData* p = Player(); p && !buy.empty()) p->shipHomeShipRid = buy[0];
    if (buy.size() > 1) DevozazTools::ChangeRes(ResType::Money, -buy[1], true);
    Refresh();
    RestartRoulette();
}

void GameUIShipHome::ButtonGo() {
    if (isPlay) return;
    const PlayerData* p = Player();
    if (!p || p->shipHomeShipRid == 0) {
        DevozazTools::ShowHead(-20134, false);
        return;
    }
    SaveManager::AnalyticsDayEvent("guildTransport");
    eng::Ref<GameUIShipHome> self(this);
    GameUIFightChange::ButtonOpen(
        BattleType::DefaultShip, {},
        [self](std::vector<int32_t>& newList, const eng::Objs& objs) {
            if (self) self->ButtonGo_CallBack(newList, objs);
        },
        {std::any(data)});
}

void GameUIShipHome::ButtonGo_CallBack(std::vector<int32_t>& newList, const eng::Objs& objs) {
    // The formation window is expected to hand over the cargo as a map in objs[0]. With anything
    // else payList stays empty and nothing is deducted later. The request is the island id, 0
    // without an island, followed by the hero ids in the order of newList.
    payList.clear();
    if (!objs.empty())
        if (const auto* cargo = std::any_cast<std::map<ResType, int32_t>>(&objs[0])) payList = *cargo;
    SendPackage pkg(CM_SHIP_GO);
    pkg.addInt(data ? data->id : 0);
    for (int32_t hero : newList) pkg.addInt(hero);
    pkg.Send(SM_SHIP_LIST, eng::Handler(this, &GameUIShipHome::Net24070_GoCallBack), true);
}

void GameUIShipHome::Net24070_GoCallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_SHIP_LIST, eng::Handler(this, &GameUIShipHome::Net24070_GoCallBack));
    // The cargo comes off the island's stock before RefreshIslandCard runs, so a card still on
    // screen is redrawn after the deduction.
    if (data)
        for (const auto& [type, amount] : payList) data->res[type] -= amount;
    QuestControl::SetQuest(QuestionFinishType::ISLAND_TRANSPORT_COUNT);
    std::shared_ptr<ShipData> ship;
    if (rp) {
        // The reply carries the one new ship, whatever its count says.
        try {
            rp->getByte();
            ship = ReadShipData(*rp);
        } catch (const FrameReadError& e) {
            eng::Log::Error(std::string("the dispatched ship does not read: ") + e.what());
        }
    }
    GameUIFightChange::ButtonClose();
    RefreshIslandCard();
    ButtonClose();
    // The windows above close in either case, but the lane opens only for a ship that was read; a
    // FrameReadError leaves ship null.
    if (ship) GameUIShip::ButtonOpen(ship);
}

void GameUIShipHome::ButtonHelp() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-40625), DevozazTools::GetLanguage(-40126), {});
}

} // namespace Devozaz
