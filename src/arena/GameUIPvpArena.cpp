/*
 * Runs the arena window from its opening to the start of a fight. Open asks for the player's
 * ranks; that reply fills tempDetailVO and asks for the opponents, and the second reply fills the
 * cells and runs the handler kept in callBack_GetList, which shows the detail pane or charges a
 * paid refresh. A challenge is one package built in two steps, by startFight and
 * FightChange_CallBack, and its reply takes the energy, closes the window and starts the battle.
 * Ranks and the pending handler live in the window; line-ups, refresh count and records live in
 * the player record.
 */
#include "src/arena/GameUIPvpArena.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Label.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ScrollView.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/GameData.h"
#include "src/app/SaveManager.h"
#include "src/app/UIManager.h"
#include "src/arena/ArenaBack.h"
#include "src/arena/DailyPanel.h"
#include "src/arena/GameUITopTen.h"
#include "src/arena/PvpDetail.h"
#include "src/arena/PvpItem.h"
#include "src/arena/PvpWarRecord.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIBattleResult.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/campaign/QuestControl.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/data/RewardData.h"
#include "src/data/ShowData.h"
#include "src/data/TableRead.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/stamina/GameUIPhysical.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/PayPanel.h"
#include "src/shop/VIPPanel.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

GameUIPvpArena::GameUIPvpArena() = default;
GameUIPvpArena::~GameUIPvpArena() = default;

namespace {

constexpr int32_t TextTitle = -20129, TextShort = -40884, TextFree = -40727, TextPrice = -40828, TextEnergy = -10016,
                  TextHelpTitle = -40829, TextHelp = -40128;
// Bytes of the smallest opponent of 22101 (an empty name, no heroes), of one hero, of the smallest
// record of 22102 and of one shown player.
constexpr int32_t OpponentBytes = 22, HeroBytes = 7, RecordBytes = 17, PlayerBytes = 11;

PlayerData* Player() { return NetData::playerData.get(); }

void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& text) {
    if (l) l->SetText(text);
}

// Fields are read in wire order, so no read can be moved or left out. An opponent with an empty
// name and no heroes takes 4+4+2+1+1+4+4+1+1 = 22 bytes, which is OpponentBytes, and each hero
// adds 4+1+1+1 = 7. A field added to the package changes these sums too. A read error leaves by
// exception, so the caller gets the whole list or nothing.
std::vector<PvpItemVO> ReadOpponents(ReceiveParse& rp) {
    const int32_t n = rp.CheckCount(rp.getByte(), OpponentBytes);
    std::vector<PvpItemVO> list;
    for (int32_t i = 0; i < n; ++i) {
        PvpItemVO vo;
        vo.rank = rp.getInt();
        vo.id = rp.getInt();
        vo.name = rp.getString();
        vo.lv = rp.getByte();
        vo.vipLv = rp.getByte();
        vo.headID = rp.getInt();
        vo.finghtNum = rp.getInt();
        const int32_t k = rp.CheckCount(rp.getByte(), HeroBytes);
        for (int32_t h = 0; h < k; ++h) {
            const int32_t rid = rp.getInt();
            const uint8_t level = rp.getByte();
            const uint8_t star = rp.getByte();
            const uint8_t wake = rp.getByte();
            vo.heroList.push_back(std::make_shared<HeroData>(rid, level, star, 0, wake));
        }
        vo.tCountry = rp.getByte();
        // The country byte follows the heroes on the wire, so the main hero can take it only now,
        // after the list is built.
        if (std::shared_ptr<HeroData> main = PvpItem::MainHero(vo.heroList))
            main->country = static_cast<CountryType>(vo.tCountry);
        list.push_back(std::move(vo));
    }
    return list;
}

// The same scheme as ReadOpponents: a record without players is 4+1+2+8+1+1 = 17 bytes, and a
// player with an empty name is 2+1+4+4 = 11.
std::vector<std::shared_ptr<PvpWarRecordItemVO>> ReadRecords(ReceiveParse& rp) {
    const int32_t n = rp.CheckCount(rp.getByte(), RecordBytes);
    std::vector<std::shared_ptr<PvpWarRecordItemVO>> list;
    for (int32_t i = 0; i < n; ++i) {
        auto vo = std::make_shared<PvpWarRecordItemVO>();
        vo->fightId = rp.getInt();
        vo->isWin = rp.getByte() == 1;
        vo->rankOff = rp.getShort();
        vo->time = rp.getLong();
        const auto country = static_cast<CountryType>(rp.getByte());
        const int32_t m = rp.CheckCount(rp.getByte(), PlayerBytes);
        for (int32_t k = 0; k < m; ++k) {
            std::string name = rp.getString();
            const uint8_t level = rp.getByte();
            const int32_t rid = rp.getInt();
            const int32_t power = rp.getInt();
            auto shown = std::make_shared<ShowData>(0, rid, level, 0, std::move(name), 0, 0, nullptr);
            shown->allPower = power;
            // One country byte serves the whole record, and only a main hero or a main hero's suit
            // takes it.
            if (HeroBase::IsMainHero(rid) || HeroBase::IsMainHeroSuit(rid)) shown->country = country;
            vo->heroList.push_back(std::move(shown));
        }
        list.push_back(std::move(vo));
    }
    return list;
}

} // namespace

// ---- the window object

void GameUIPvpArena::Awake() {
    // The tables may be ready before or after this window is made, so InitData is reached in two
    // ways: by the event, or directly when loadFinish is already set. In the direct case InitData
    // takes off the handler that was just added.
    StaticWindow::Awake();
    window::HasUIBlack(gameObject(), true);
    if (XmlManager* tables = XmlManager::instance())
        tables->AddEvent(XmlManager::EVENT_XML_DONE, eng::Handler(this, &GameUIPvpArena::InitData), false);
    // A window made after the tables (a test's world) reads them at once.
    if (XmlManager::loadFinish) InitData({});
}

void GameUIPvpArena::OnDestroy() {
    if (XmlManager* tables = XmlManager::existing())
        tables->RemoveEvent(XmlManager::EVENT_XML_DONE, eng::Handler(this, &GameUIPvpArena::InitData));
    // Close takes these handlers off as well; this covers a window destroyed while it is still
    // open.
    if (UIManager* m = UIManager::existing()) {
        m->RemoveEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &GameUIPvpArena::RefreshEnergy));
        m->RemoveEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &GameUIPvpArena::RefreshMoney));
    }
    if (_instance.Get() == this) _instance = {};
}

// Takes its own handler off first, so one call settles the two constants of the diamond formula.
// The cell holds them with a comma between: "2,0.5" would give arenaA 2 and arenaB 0.5. A part
// that is missing or does not read becomes 0, and with arenaA at 0 each rank from 1 up is worth no
// diamonds.
void GameUIPvpArena::InitData(const eng::Objs&) {
    if (XmlManager* tables = XmlManager::existing())
        tables->RemoveEvent(XmlManager::EVENT_XML_DONE, eng::Handler(this, &GameUIPvpArena::InitData));
    const std::optional<std::string_view> value = XmlManager::GetValue(XmlType::constantTemplate, DiamondRow, "value", true);
    const std::vector<std::string_view> ab = value ? TableRead::Split(*value, ',') : std::vector<std::string_view>{};
    arenaA = ab.size() > 0 ? TableRead::TryFloat(ab[0]).value_or(0.0f) : 0.0f;
    arenaB = ab.size() > 1 ? TableRead::TryFloat(ab[1]).value_or(0.0f) : 0.0f;
}

void GameUIPvpArena::ButtonOpen() { OpenMade(&GameUIPvpArena::Open, "arena"); }

void GameUIPvpArena::ButtonClose() { CloseShown(&GameUIPvpArena::Close); }

// Puts the window into a known state before anything is asked of the server: the cell template and
// both popups are hidden, and the handlers for resource changes are added. Cost, money and energy
// can be shown at once from local data. Ranks and opponents follow with the replies, starting at
// Net22100_CallBack.
void GameUIPvpArena::Open() {
    window::RootShowObject(gameObject(), true);
    window::ReportOpened(gameObject());
    arena::LoadBack(this, BACK, "bg01");
    window::CameraToggle(gameObject(), false);
    if (AudioManager* audio = AudioManager::instance()) audio->PlayAudio(UIAudioType::OpenUI);
    if (window) window->SetActive(true);
    // The template is only a source for the clones ShowList makes, so it must not show up as an
    // opponent itself.
    if (pvpItem && pvpItem->gameObject()) pvpItem->gameObject()->SetActive(false);
    for (eng::GameObject* popup : {pvpInfoWindow.Get(), pvpWarRecordWindow ? pvpWarRecordWindow->gameObject() : nullptr}) {
        if (!popup) continue;
        popup->transform().SetLocalPosition({0, 0, popup->transform().localPosition().z});
        popup->SetActive(false);
    }
    if (UIManager* m = UIManager::instance()) {
        m->AddEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &GameUIPvpArena::RefreshEnergy));
        m->AddEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &GameUIPvpArena::RefreshMoney));
    }
    SetText(useLabel, std::to_string(FightCost()));
    RefreshMoney({});
    SendPackage(CM_ARENA_INFO).Send(SM_ARENA_INFO, eng::Handler(this, &GameUIPvpArena::Net22100_CallBack), true);
}

// Undoes what Open set up: the background, the resource handlers, the shown root and the camera.
// The opponent cells stay in the grid, where ShowList can fill them again.
void GameUIPvpArena::Close() {
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(std::string(BACK), true);
    if (UIManager* m = UIManager::existing()) {
        m->RemoveEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &GameUIPvpArena::RefreshEnergy));
        m->RemoveEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &GameUIPvpArena::RefreshMoney));
    }
    window::RootShowObject(gameObject(), false);
    window::CameraToggle(gameObject(), true);
}

void GameUIPvpArena::onCloseHandle() {
    // During a battle, leaving goes through the end of the battle instead of the plain close.
    if (GameData::gameState == GameState::Battle) BattleManager::BattleEnd();
    else ButtonClose();
    // Cells go from the last to the first. The loop ends only because DestroyImmediate lowers
    // ChildCount at once; a deferred destroy would keep it spinning.
    if (eng::GameObject* g = grid.Get())
        while (g->ChildCount() > 0) eng::Object::DestroyImmediate(g->GetChild(g->ChildCount() - 1));
}

void GameUIPvpArena::RefreshEnergy(const eng::Objs&) {
    PlayerData* p = Player();
    if (!p) return;
    // A level past the table's rows keeps the maximum the player record last read.
    const std::optional<std::string_view> max = XmlManager::GetValue(XmlType::playerExpTemplate, p->level, "maxEnergy", false);
    SetText(haveLabel, std::to_string(DevozazTools::GetRes(ResType::Energy)) + "/" +
                           (max ? std::string(*max) : std::to_string(p->energyFull)));
}

void GameUIPvpArena::RefreshMoney(const eng::Objs&) {
    SetText(moneyLabel, std::to_string(DevozazTools::GetRes(ResType::Money)));
    RefreshEnergy({});
}

// ---- the player's arena state and the opponents

void GameUIPvpArena::Net22100_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_ARENA_INFO, eng::Handler(this, &GameUIPvpArena::Net22100_CallBack));
    PlayerData* p = Player();
    if (!rp || !p) return;
    // The reads follow the reply's layout. The Old copies keep the ranks as the server sent them,
    // while curRank may still be changed by Net22101_CallBack.
    maxRank = OldMaxRank = rp->getInt();
    curRank = OldCurRank = rp->getInt();
    DevozazTools::SetRes(ResType::Prestige, rp->getInt(), true);
    p->challengeCount = rp->getShort();
    p->shopRefreshCount = rp->getShort();
    tempDetailVO = PvpDetailVO{};
    tempDetailVO.rank = curRank;
    // RealFightNum looks at OldCurRank to choose the line-up, so the ranks have to be stored
    // before this call.
    tempDetailVO.fight = RealFightNum();
    tempDetailVO.DropList = GetItem(curRank);
    // The detail pane waits for the opponents, because their reply can still change the rank and
    // the rewards held in tempDetailVO.
    GetFightList(0, eng::Handler(this, &GameUIPvpArena::UpdateDetail));
}

// Type 0 is the plain request made on opening, type 1 the one made for a paid refresh. There is
// one slot for the follow-up, so a new call replaces a handler that is still waiting.
void GameUIPvpArena::GetFightList(uint8_t type, eng::Handler call) {
    callBack_GetList = std::move(call);
    SendPackage sp(CM_ARENA_LIST);
    sp.addByte(type);
    sp.Send(SM_ARENA_LIST, eng::Handler(this, &GameUIPvpArena::Net22101_CallBack), true);
}

void GameUIPvpArena::Net22101_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_ARENA_LIST, eng::Handler(this, &GameUIPvpArena::Net22101_CallBack));
    if (!rp) return;
    std::vector<PvpItemVO> list;
    try {
        list = ReadOpponents(*rp);
    } catch (const FrameReadError& e) {
        // Nothing is shown or charged for a list that does not read.
        eng::Log::Error("arena opponents do not read, the list stays as it was: " + std::string(e.what()));
        // For a paid refresh this handler is deleteResUpdateShop, the step that takes the
        // diamonds, so dropping it leaves the balance and the refresh count alone.
        callBack_GetList = {};
        return;
    }
    // Starting from 0 means an empty list also gives 0. When the player has no rank and no listed
    // opponent has one either, the player is shown as rank 1 with the rewards of rank 1.
    // OldCurRank stays 0, so RealFightNum still treats the player as unranked.
    int32_t highest = 0;
    for (const PvpItemVO& vo : list) highest = std::max(highest, vo.rank);
    if (curRank == 0 && highest == 0) {
        curRank = 1;
        tempDetailVO.rank = 1;
        tempDetailVO.DropList = GetItem(1);
    }
    ShowList(list);
    // The slot is emptied before the handler runs, so a handler that asks for another list can
    // store its own follow-up without losing it here.
    if (eng::Handler call = std::exchange(callBack_GetList, {}); call.IsLive()) call({});
}

// Cells are matched to opponents by position and used again. With five cells and three opponents,
// cells 0 to 2 are filled and 3 and 4 are hidden; with seven opponents, two cells are cloned.
// Without the grid or the template nothing changes.
void GameUIPvpArena::ShowList(const std::vector<PvpItemVO>& list) {
    eng::GameObject* g = grid.Get();
    eng::GameObject* tmpl = pvpItem ? pvpItem->gameObject() : nullptr;
    if (!g || !tmpl) return;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto k = static_cast<int32_t>(i);
        eng::GameObject* cell = nullptr;
        if (k < g->ChildCount()) {
            cell = g->GetChild(k);
            cell->SetActive(true);
        } else {
            cell = DevozazToolsUi::cloneGameObject(tmpl, g, true).Get();
            if (!cell) break;
            cell->SetName(std::to_string(k));
        }
        if (auto* item = cell->GetComponent<PvpItem>()) item->setValue(list[i]);
    }
    for (int32_t k = static_cast<int32_t>(list.size()); k < g->ChildCount(); ++k) g->GetChild(k)->SetActive(false);
    // The layout runs last, once it is settled which cells are active.
    if (auto* layout = g->GetComponent<eng::ui::Grid>()) layout->Reposition();
}

void GameUIPvpArena::UpdateDetail(const eng::Objs&) {
    if (PvpDetail* d = pvpDetail.Get()) d->setValue(tempDetailVO);
}

int32_t GameUIPvpArena::RealFightNum() {
    PlayerData* p = Player();
    GameUIPvpArena* w = instance();
    if (!p) return 0;
    // With no window object the player counts as unranked. A ranked player gets the arena
    // line-up's power even if that line-up is empty.
    if ((w ? w->OldCurRank : 0) == 0 && getUnitIsEmpty())
        return ValueToolAttr::GetAllPower(p->unitNormal, p->GetPet(p->unitPetNormal).get());
    return ValueToolAttr::GetAllPower(p->unitArena, p->GetPet(p->unitPetArena).get());
}

bool GameUIPvpArena::getUnitIsEmpty() {
    PlayerData* p = Player();
    // A slot holding 0 has no hero. A missing player record and a line-up without slots both count
    // as empty.
    return !p || std::all_of(p->unitArena.begin(), p->unitArena.end(), [](int32_t id) { return id == 0; });
}

// ---- rewards and rank-up diamonds

std::vector<DropFixedVO> GameUIPvpArena::GetItem(int32_t rank) {
    const Table* table = XmlManager::GetTable(XmlType::arenaRewardTemplate);
    if (!table) return {};
    // A row's id is the last rank of its bracket, and the first row met that is not below the rank
    // wins. With ids 1, 5 and 10, rank 7 takes row 10, which holds only while the table is walked
    // by ascending id. A row without a drop cell is passed over for the next one, and a rank past
    // the last id gets an empty list.
    for (const auto& [id, row] : *table) {
        if (id < rank) continue;
        const std::optional<std::string_view> bag = row.Get("dropItemBag");
        if (!bag) continue;
        return ParseDrop(TableRead::TryInt(*bag).value_or(0));
    }
    return {};
}

std::vector<DropFixedVO> GameUIPvpArena::ParseDrop(int32_t drapID) {
    std::vector<DropFixedVO> out;
    const std::optional<Row> row = XmlManager::GetRow(XmlType::dropFixedTemplate, drapID, true);
    // Cells hold flat pairs split by '|'. "3|100|5|20" in the resource column gives 100 of
    // resource 3 and 20 of resource 5, while "3|100|5" gives just the first pair, as the loop
    // needs both halves. A number that does not read counts as 0. Resources come before items in
    // the result.
    auto pairs = [&](std::string_view column, RewardItemType kind) {
        const std::optional<std::string_view> cell = TableRead::Cell(row, column);
        if (!cell) return;
        const std::vector<std::string_view> parts = TableRead::Split(*cell, '|');
        for (size_t i = 0; i + 1 < parts.size(); i += 2) {
            const int32_t a = TableRead::TryInt(parts[i]).value_or(0);
            const int32_t b = TableRead::TryInt(parts[i + 1]).value_or(0);
            DropFixedVO vo;
            vo.itemType = kind;
            if (kind == RewardItemType::Res) {
                vo.resoureType = a;
                vo.resoureValue = b;
            } else {
                vo.itemData = std::make_shared<ItemData>(1, a, b);
            }
            out.push_back(std::move(vo));
        }
    };
    pairs("resource", RewardItemType::Res);
    pairs("item", RewardItemType::Item);
    return out;
}

float GameUIPvpArena::GetCurDiamond(int32_t rank) const { return arenaA * std::pow(static_cast<float>(rank), arenaB); }

// Adds up the diamonds for each rank gained beyond the best one. With maxRank 10 and rank 7 it
// sums ranks 9, 8 and 7; rank 10 was reached before and is left out. No best rank yet, or a rank
// that is no improvement, gives 0.
int32_t GameUIPvpArena::GetAllDiamond(int32_t rank) const {
    if (maxRank == 0 || rank >= maxRank) return 0;
    float sum = 0;
    for (int32_t r = maxRank - 1; r >= rank; --r) sum += GetCurDiamond(r);
    // The cast below cuts off the fraction, so a sum of 0.6 would show as 0; a real but tiny gain
    // is raised to 1. A sum of 3.9 still becomes 3.
    if (sum > 0 && sum < 1) return 1;
    return static_cast<int32_t>(sum);
}

// ---- the paid refresh

int32_t GameUIPvpArena::RefreshPrice() {
    const std::optional<std::string_view> prices = XmlManager::GetValue(XmlType::constantTemplate, RefreshPriceRow, "value", true);
    PlayerData* p = Player();
    if (!prices || !p) return 0;
    // A negative count would turn into a huge index in the cast, so it is held at 0. With a price
    // list of "0,10,20", a count of 1 costs 10, and a count of 7 stays at the last price, 20.
    const size_t at = static_cast<size_t>(std::max(p->challengeCount, 0));
    return TableRead::TryInt(TableRead::ElementOrLast(*prices, ',', at)).value_or(0);
}

int32_t GameUIPvpArena::FightCost() {
    // The cost is the third value of the row: {1, 2, 6} gives 6. A shorter row makes the fight
    // cost 0.
    const std::vector<int32_t> values = TableRead::ConstantList(FightCostRow);
    return values.size() > 2 ? values[2] : 0;
}

// Only asks; nothing is paid here. With a price of 30 and 12 diamonds the box names the missing
// 18, and yes leads to the VIP panel. Otherwise yes requests a list of type 1, and the diamonds go
// once that list has arrived. The answers hold a Ref and test it, since the window may be gone by
// the time the player decides.
void GameUIPvpArena::refreshGroup() {
    const int32_t price = RefreshPrice();
    const int32_t diamonds = DevozazTools::GetRes(ResType::Money);
    eng::Ref<GameUIPvpArena> self(this);
    if (diamonds < price) {
        GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(TextTitle), DevozazTools::GetLanguage(TextShort, {price - diamonds}),
                                       [self](bool b) {
                                           if (self) self->BuyOpen(b);
                                       });
        return;
    }
    const std::string text = price == 0 ? DevozazTools::GetLanguage(TextFree) : DevozazTools::GetLanguage(TextPrice, {price});
    GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(TextTitle), text, [self](bool b) {
        if (self) self->OnCallOk(b);
    });
}

void GameUIPvpArena::BuyOpen(bool b) {
    if (b) VIPPanel::ButtonOpen(false);
}

void GameUIPvpArena::OnCallOk(bool value) {
    if (value) GetFightList(1, eng::Handler(this, &GameUIPvpArena::deleteResUpdateShop));
}

void GameUIPvpArena::deleteResUpdateShop(const eng::Objs&) {
    PlayerData* p = Player();
    if (!p) return;
    // The price has to be read before challengeCount goes up, because RefreshPrice uses that count
    // as its index. Analytics gets the balance left after the payment.
    const int32_t price = RefreshPrice();
    DevozazTools::ChangeRes(ResType::Money, -price, true);
    eng::Analytics::CoinSpent("refreshArena", "2", price, DevozazTools::GetRes(ResType::Money));
    ++p->challengeCount;
}

// ---- the challenge

void GameUIPvpArena::startFight(int32_t id, int32_t rank) {
    SaveManager::AnalyticsDayEvent("arena");
    PlayerData* p = Player();
    if (!p) return;
    // This only checks the energy. It is taken in Net22104_CallBack, so backing out of the line-up
    // window costs nothing.
    if (DevozazTools::GetRes(ResType::Energy) < FightCost()) {
        DevozazTools::ShowHead(TextEnergy, false);
        GameUIPhysical::ButtonOpen(0);
        return;
    }
    // The package starts with the opponent's id and rank and travels through the line-up window
    // inside a std::any. FightChange_CallBack appends the heroes and the pet, which must follow in
    // that order, and sends it. The any has to hold exactly std::shared_ptr<SendPackage>, the type
    // the cast there names.
    auto request = std::make_shared<SendPackage>(CM_ARENA_FIGHT);
    request->addInt(id);
    request->addInt(rank);
    eng::Ref<GameUIPvpArena> self(this);
    GameUIFightChange::ButtonOpen(BattleType::Arena, p->unitNormal,
                                  [self](std::vector<int32_t>& list, const eng::Objs& objs) {
                                      if (self) self->FightChange_CallBack(list, objs);
                                  },
                                  {std::any(request)});
}

void GameUIPvpArena::FightChange_CallBack(std::vector<int32_t>& newList, const eng::Objs& objs) {
    PlayerData* p = Player();
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // argument ends in the return below.
    const auto* request = objs.empty() ? nullptr : std::any_cast<std::shared_ptr<SendPackage>>(&objs[0]);
    if (!p || !request || !*request) return;
    // The chosen heroes also become the player's normal line-up, which startFight offers the next
    // time.
    for (size_t i = 0; i < newList.size() && i < p->unitNormal.size(); ++i) p->unitNormal[i] = newList[i];
    SendPackage& sp = **request;
    for (int32_t hero : newList) sp.addInt(hero);
    sp.addInt(p->unitPetNormal);
    sp.Send(SM_ARENA_FIGHT, eng::Handler(this, &GameUIPvpArena::Net22104_CallBack), true);
}

void GameUIPvpArena::Net22104_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_ARENA_FIGHT, eng::Handler(this, &GameUIPvpArena::Net22104_CallBack));
    if (!rp) return;
    DevozazTools::ChangeRes(ResType::Energy, -FightCost(), false);
    QuestControl::SetQuest(QuestionFinishType::PVPFight);
    // The value is not used, but it must be read to bring the reader to the win byte.
    rp->getInt(); // the battle id
    const bool win = rp->getByte() == 1;
    const std::vector<int32_t> drops = TableRead::ConstantList(FixedDropRow);
    // The row holds four drops: win and loss on normal days, then win and loss while the event is
    // active. A loss during the event gives 2 + 1 = 3, the fourth value. An index past the end
    // gives drop 0, which means no reward.
    const size_t at = (PayPanel::haveActive(FixedDropEvent) ? 2 : 0) + (win ? 0 : 1);
    const int32_t drop = at < drops.size() ? drops[at] : 0;
    GameUIFightChange::ButtonClose();
    ButtonClose();
    // Kept so that the check further down can tell a newly started battle from the one that was
    // already there.
    const std::shared_ptr<BattleData> before = BattleManager::battleData;
    // A challenge can also be made from inside a battle. The old result window is closed first,
    // and an arena fight that follows an arena fight goes through GoFightAgain.
    if (GameData::gameState == GameState::Battle) {
        if (GameUIBattleResult* result = GameUIBattleResult::instance()) result->ButtonClose();
        if (before && before->battleType == BattleType::Arena) BattleManager::GoFightAgain(0, BattleType::Arena, 1, nullptr);
        else BattleManager::GoFight(0, BattleType::Arena, 0, nullptr);
    } else {
        DailyPanel::ButtonClose();
        BattleManager::GoFight(0, BattleType::Arena, 0, nullptr);
    }
    auto reward = std::make_shared<RewardData>();
    if (drop != 0) reward->AnalysisDrop(drop);
    // A record the battle refused started nothing: the drop is stored all the same, as the server
    // counted the fight.
    if (BattleManager::battleData && BattleManager::battleData != before) BattleManager::battleData->rewardData = reward;
    reward->SaveBag(false);
}

// ---- other buttons and the records

void GameUIPvpArena::openRank() { GameUITopTen::ButtonOpen(0); }

void GameUIPvpArena::onHelpHandle() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(TextHelpTitle), DevozazTools::GetLanguage(TextHelp), nullptr);
}

void GameUIPvpArena::OnJingLi() { GameUIPhysical::ButtonOpen(0); }

void GameUIPvpArena::openRecord() {
    SendPackage(CM_ARENA_RECORD).Send(SM_ARENA_RECORD, eng::Handler(this, &GameUIPvpArena::Net22102_CallBack), true);
}

void GameUIPvpArena::Net22102_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_ARENA_RECORD, eng::Handler(this, &GameUIPvpArena::Net22102_CallBack));
    PlayerData* p = Player();
    if (!rp || !p) return;
    try {
        // ReadRecords finishes before the first insert, so a record that does not read leaves the
        // stored list as it was. Each record goes to the front: A, B, C from the reply end up as
        // C, B, A ahead of the older ones.
        for (auto& record : ReadRecords(*rp)) p->pRecodeList.insert(p->pRecodeList.begin(), std::move(record));
    } catch (const FrameReadError& e) {
        eng::Log::Error("arena records do not read, none added: " + std::string(e.what()));
    }
    // The window also opens after a failed read, with the records already stored.
    if (PvpWarRecordWindow* records = pvpWarRecordWindow.Get()) records->openAndSet(p->pRecodeList);
}

} // namespace Devozaz
