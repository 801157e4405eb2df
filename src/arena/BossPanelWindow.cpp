// The world boss's window: the damage list, the cooldown and its reset, the cheers, the fights
// (one at a time, also automatic ones), the time left, and the buttons to the hero screens.
#include "src/arena/BossPanel.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "src/app/AniManager.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/app/SaveManager.h"
#include "src/app/TimeManager.h"
#include "src/app/UIBase.h"
#include "src/app/UIInterface.h"
#include "src/app/UIManager.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIBattleResult.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/campaign/QuestControl.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/data/ShowData.h"
#include "src/data/TableRead.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/PetPanel.h"
#include "src/items/GameUIEquipMake.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/RoleIconPrefab.h"
#include "src/main/city/GameUIName.h"
#include "src/main/city/InputControl.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/MessageControl.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/VIPPanel.h"
#include "src/social/GameUIChat.h"

namespace Devozaz {

BossPanel::BossPanel() = default;
BossPanel::~BossPanel() = default;

namespace {

// These are keys into the language texts, used through GetLanguage or ShowHead.
constexpr int32_t TextLevel = -10010, TextCooling = -10064, TextNoAuto = -29076, TextShortTitle = -20129,
                  TextShort = -40884, TextHelpTitle = -40044, TextHelp = -40045, TextUnranked = -40657;
// Bytes of one damage-list entry: player id, damage.
constexpr int32_t HurtBytes = 4 + 4;
// The cheer group stands beside the cooldown group while that shows.
constexpr float PowerBesideCd = 110;

PlayerData* Player() { return NetData::playerData.get(); }

void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& text) {
    if (l) l->SetText(text);
}

void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// Without player data the balance counts as 0, so anything with a price above 0 is then refused
// and its price label turns red.
int32_t Money() {
    PlayerData* p = Player();
    return p ? p->GetRes(ResType::Money) : 0;
}

// The fields cd, lastTime and lastGetHurtTime are all points on this clock. Compare them with
// Now() and not with the server's time of day, which is what beginTime and endTime hold.
float Now() { return eng::Time::realtimeSinceStartup(); }

// The cell of a player record: power, name, head, stars, level, frame and country; a record the
// cache lacks leaves the cell with what came before it (the damage alone).
std::vector<std::optional<std::string>> PlayerCell(const std::shared_ptr<ShowData>& d) {
    if (!d) return {};
    return {"power", std::to_string(d->allPower), "name", d->name, "icon", d->icon, "star", std::to_string(d->star),
            "lv", std::to_string(d->level), "quality", DevozazTools::GetQualitySpriteName(d->quality, d->wake), "oc",
            DevozazTools::GetCountrySpriteName(d->country)};
}

// The main screen and the name plates are switched together, so that opening and leaving the panel
// undo each other.
void SetMainShown(bool on) {
    if (GameUIMain* m = GameUIMain::instance(); m && m->gameObject()) {
        if (on) m->ButtonOpen();
        else m->ButtonClose();
    }
    if (GameUIName* names = GameUIName::instance(); names && names->gameObject()) {
        if (on) names->ButtonOpen();
        else names->ButtonClose();
    }
}

// The list is split by "@" into boss levels and by "," into fights. With "11,12@21,22" and
// bossLevel 1 the result is 21. A missing row, a missing level or an unreadable number gives no
// value, which equals no fight id in Play_OK.
std::optional<int32_t> FirstExFight() {
    const std::optional<std::string_view> list =
        XmlManager::GetValue(XmlType::bossTemplate, BossPanel::bossID, "exFightIds", false);
    if (!list || BossPanel::bossLevel < 0) return std::nullopt;
    const std::optional<std::string_view> level = TableRead::Element(*list, '@', static_cast<size_t>(BossPanel::bossLevel));
    if (!level) return std::nullopt;
    const std::optional<std::string_view> first = TableRead::Element(*level, ',', 0);
    return first ? TableRead::TryInt(*first) : std::nullopt;
}

} // namespace

void BossPanel::Awake() {
    StaticWindow::Awake();
}

void BossPanel::OnDestroy() {
    ListenTick(false);
    // The shared instance is cleared only by the window it refers to, so destroying another copy
    // leaves the current one registered.
    if (_instance.Get() == this) _instance = {};
}

// The handler is removed before it is added, so repeated calls with true keep one registration.
// ShowInfo calls this for each boss information reply while the panel shows, and a second
// registration would run TimeFlow twice a second.
void BossPanel::ListenTick(bool on) {
    TimeManager* clock = on ? TimeManager::instance() : TimeManager::existing();
    if (!clock) return;
    const eng::Handler h(&BossPanel::TimeFlow);
    clock->RemoveEvent(TimeManager::EVENT_TIMEFLOW_SECOND, h);
    if (on) clock->AddEvent(TimeManager::EVENT_TIMEFLOW_SECOND, h, false);
}

void BossPanel::ButtonOpen() {
    const PlayerData* player = Player();
    // A row or limit that cannot be read counts as 0, which lets players of every level from 0 up
    // in.
    const int32_t limit = TableRead::IntOr(XmlManager::GetRow(XmlType::duplicateTypeTemplate, LEVELID, false), "lvLimit", 0);
    if (player && player->level < limit) {
        DevozazTools::ShowHead(TextLevel, false);
        return;
    }
    if (BossPanel* w = instance()) w->Open();
    else eng::Log::Error("no world boss window: it cannot open");
}

void BossPanel::Open() {
    if (GameUIChat* chat = GameUIChat::instance()) chat->AutoSetDepth(true);
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    // Reopened over the result screen: the result gives way to the panel.
    if (GameData::gameState == GameState::Battle)
        if (GameUIBattleResult* result = GameUIBattleResult::instance(); result && result->IsShow()) result->ButtonClose();
    // The object must be shown before the request below is answered: ShowInfo asks for the damage
    // list and starts the second tick only if IsShow() holds.
    window::RootShowObject(gameObject(), true);
    window::ReportOpened(gameObject());
    SetMainShown(false);
    if (InputControl::instance) InputControl::instance->FarIn();
    // The automatic fights outlive a closed window, because iAuto is static. The panel with the
    // stop button is therefore set from that flag on each opening.
    Show(autoPanel, iAuto);
    killer = 0;
    // A fight that was never answered (a lost connection) no longer holds the next one back.
    fightAsked = false;
    // The opening continues in the reply: the boss information leads to ShowInfo, which asks for
    // the damage list, and Refresh_BossHurt then fills the bars, rows and prices.
    SendPackage(CM_BOSS_INFO).Send(SM_BOSS_INFO, eng::Handler(&BossPanel::Refresh_BossInfo), true);
}

void BossPanel::ButtonClose() { CloseShown(&BossPanel::Shut); }

// This undoes the chat depth and the tick from opening. The main screen and the camera are left to
// Back, since Play_OK also closes the panel on the way into a battle. With the tick gone, no
// automatic fight starts while the panel is closed.
void BossPanel::Shut() {
    window::RootShowObject(gameObject(), false);
    if (GameUIChat* chat = GameUIChat::instance()) chat->AutoSetDepth(false);
    ListenTick(false);
}

void BossPanel::Back() {
    // During a battle this button ends the battle and leaves the rest of the method out. The main
    // screen returns here only when no battle is running.
    if (GameData::gameState == GameState::Battle) {
        BattleManager::BattleEnd();
        return;
    }
    SetMainShown(true);
    if (InputControl::instance) InputControl::instance->FarOut();
    ButtonClose();
}

// ---- the boss information continues here while the panel shows

void BossPanel::ShowInfo() {
    BossPanel* w = instance();
    if (!w) return;
    // Rank 0 stands for a player without a place, so a text replaces the number. Both labels are
    // filled even while the window is hidden; the request further down is not sent then.
    SetText(w->rankLabel, myRank == 0 ? DevozazTools::GetLanguage(TextUnranked) : std::to_string(myRank));
    SetText(w->hurtLabel, std::to_string(myHurt));
    if (!IsShow()) return;
    SendPackage(CM_BOSS_HURT_INFO).Send(SM_BOSS_HURT, eng::Handler(&BossPanel::Refresh_BossHurt), true);
    ListenTick(true);
}

void BossPanel::Refresh_BossHurt(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_BOSS_HURT, eng::Handler(&BossPanel::Refresh_BossHurt));
    BossPanel* w = instance();
    if (!rp || !w) return;
    lastGetHurtTime = Now();
    // The reply is read into locals first and taken over after the last read. A reply that breaks
    // off in the middle thus leaves the hit points, the killer and both lists as they were.
    std::vector<int32_t> ids, hurts;
    int32_t hp = 0, by = 0;
    try {
        // The layout depends on this first value: the killer's id follows only when the hit points
        // are 0 or less. Reading it for a living boss would shift every later field by four bytes.
        hp = rp->getInt();
        by = hp > 0 ? 0 : rp->getInt();
        const uint8_t n = rp->getByte();
        // The count byte is checked against the size of an entry, 8 bytes, before the loop relies
        // on it.
        const int32_t count = rp->CheckCount(n, HurtBytes);
        for (int32_t k = 0; k < count; ++k) {
            ids.push_back(rp->getInt());
            hurts.push_back(rp->getInt());
        }
    } catch (const FrameReadError& e) {
        eng::Log::Error(std::string("world boss damage list refused, the panel is as it was: ") + e.what());
        return;
    }
    bossHp = hp;
    killer = by;
    Show(w->Down, bossHp > 0);
    Show(w->buttonAuto, bossHp > 0);
    Show(w->Down2, bossHp <= 0);
    if (bossHp <= 0 && GameData::gameState != GameState::Battle && bossModel)
        if (auto* ani = bossModel->GetComponentInChildren<eng::Animator>())
            if (AniManager* anims = AniManager::instance()) anims->DoAct(ani, Act::die, true);
    // A maximum of 0, as before the first boss information, gives an empty bar instead of a
    // division by zero. With 250 of 1000 hit points the share is 0.25 and the label reads
    // "25.00%".
    const float part = bossMaxHp > 0 ? static_cast<float>(bossHp) / static_cast<float>(bossMaxHp) : 0.0f;
    if (w->bloodBar) w->bloodBar->SetValue(part, false);
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.2f%%", static_cast<double>(part) * 100.0);
    SetText(w->bloodLabel, percent);
    idList = std::move(ids);
    hurtList = std::move(hurts);
    // Each player is asked for once, the killer first. Killer 7 with the list 5, 7, 9 asks for 7,
    // 5, 9. The display list idList itself keeps the server's order.
    std::vector<int32_t> ask;
    if (killer != 0) ask.push_back(killer);
    for (int32_t id : idList)
        if (std::find(ask.begin(), ask.end(), id) == ask.end()) ask.push_back(id);
    MessageControl* mc = MessageControl::instance();
    // The rows are filled when the player records arrive. With nobody to ask for, the same method
    // is called directly, since it also hides the rows left over from an earlier list.
    if (!ask.empty() && mc) mc->FindPlayerInfo(eng::Handler(&BossPanel::RefreshPlayerInfo), ask);
    else RefreshPlayerInfo({});
    Refresh();
}

void BossPanel::RefreshPlayerInfo(const eng::Objs&) {
    BossPanel* w = instance();
    if (!w) return;
    MessageControl* mc = MessageControl::instance();
    // A record may be absent from the cache; PlayerCell then returns an empty list, and the row
    // shows its damage without the player's details.
    auto record = [mc](int32_t id) { return mc ? mc->GetPlayerInfo(id) : nullptr; };
    if (killer != 0 && w->killerHead) w->killerHead->Refresh(PlayerCell(record(killer)));
    eng::GameObject* rows = w->grid.Get();
    for (int32_t i = 0; rows && i < rows->ChildCount(); ++i) {
        eng::GameObject* row = rows->GetChild(i);
        // Rows past the end of the list are hidden. With three entries, rows 0 to 2 show and rows
        // 3 and 4 do not.
        const bool shown = static_cast<size_t>(i) < idList.size();
        eng::GameObject* cell = row->FindChild("RoleIconPrefab");
        if (cell) cell->SetActive(shown);
        if (eng::GameObject* sh = row->FindChild("sh")) sh->SetActive(shown);
        if (!shown || !cell) continue;
        // Keys and values alternate in this list, so additions must come in pairs. The index is
        // also valid for hurtList because Refresh_BossHurt fills both lists entry by entry.
        std::vector<std::optional<std::string>> info{"label", std::to_string(hurtList[static_cast<size_t>(i)])};
        for (auto& v : PlayerCell(record(idList[static_cast<size_t>(i)]))) info.push_back(std::move(v));
        if (auto* role = cell->GetComponent<RoleIconPrefab>()) role->Refresh(info);
    }
}

void BossPanel::Refresh() {
    BossPanel* w = instance();
    if (!w) return;
    // The value 1 reads the reset price again without charging it.
    RefreshCD(1);
    RefreshPower();
    if (w->blood) w->blood->SetValue(bossMaxHp > 0 ? static_cast<float>(bossHp) / static_cast<float>(bossMaxHp) : 0.0f, false);
    if (w->leftHeroIcon) {
        const HeroData hero(heroID, 1, 1, 0, 0);
        w->leftHeroIcon->Refresh({"label", DevozazTools::GetLanguage(heroAbout), "name", hero.name, "icon", hero.icon,
                                  "star", "1", "quality", DevozazTools::GetQualitySpriteName(hero.quality, hero.wakeLv),
                                  "oc", DevozazTools::GetCountrySpriteName(hero.country)});
    }
    // This is the fallback for a time outside the open hours or a missing clock: an end equal to
    // now makes the time left 0.
    lastTime = Now();
    // The window's end, less the whole time of day (seconds too) that has passed.
    if (TimeManager* clock = TimeManager::existing(); clock && indexTime >= 0 && static_cast<size_t>(indexTime) < endTime.size())
        lastTime = static_cast<float>(endTime[static_cast<size_t>(indexTime)]) + Now() - static_cast<float>(clock->nowTime());
}

// The count is held between 0 and the last index. With "10,20,50" a count of 0 costs 10, 1 costs
// 20, and 2 or more cost 50. A missing row or an unreadable entry gives 0.
int32_t BossPanel::Ladder(int32_t row, int32_t count) {
    const std::optional<std::string_view> v = XmlManager::GetValue(XmlType::constantTemplate, row, "value", false);
    if (!v) return 0;
    const std::vector<std::string_view> prices = TableRead::Split(*v, ',');
    if (prices.empty()) return 0;
    const size_t at = std::min(static_cast<size_t>(std::max(count, 0)), prices.size() - 1);
    return TableRead::TryInt(prices[at]).value_or(0);
}

// The second tick calls this with 0, which updates the countdown and leaves the price alone. It is
// also where the automatic fights start, so they depend on the tick running.
void BossPanel::RefreshCD(int32_t act) {
    BossPanel* w = instance();
    if (!w) return;
    // The fraction is cut toward zero: 5.8 seconds left show as 5, and both 0.9 and -0.9 become 0.
    const int32_t d = static_cast<int32_t>(cd - Now());
    SetText(w->cdLabel, std::to_string(d) + "s");
    eng::GameObject* cdGroup = w->cdLabel ? w->cdLabel->gameObject()->parent() : nullptr;
    eng::GameObject* powerGroup = w->powerLabel ? w->powerLabel->gameObject()->parent() : nullptr;
    auto placePower = [powerGroup](float x) {
        if (!powerGroup) return;
        eng::Vec3 at = powerGroup->transform().localPosition();
        at.x = x;
        powerGroup->transform().SetLocalPosition(at);
    };
    if (d <= 0) {
        // The groups are touched only when the state changes, not on every tick. The cheer group
        // slides to the middle when the cooldown disappears.
        if (cdGroup && cdGroup->activeSelf()) {
            cdGroup->SetActive(false);
            placePower(0);
        }
        // An automatic fight waits until at least two full seconds have passed since the
        // cooldown's end: -1.9 is cut to -1 and does not start one, -2.0 does. The flag fightAsked
        // stops further ticks from sending again while a reply is due.
        if (d <= -2 && iAuto && !fightAsked)
            if (PlayerData* p = Player()) SendFight(p->unitNormal);
    } else if (cdGroup && !cdGroup->activeSelf()) {
        cdGroup->SetActive(true);
        placePower(PowerBesideCd);
    }
    if (act > 0) {
        cdTimeUseCost = Ladder(ResetPriceRow, refreshCount);
        SetText(w->cdCostLabel, "x" + std::to_string(cdTimeUseCost));
        // The price charged is the one just read for the present refreshCount, so the caller must
        // raise that count afterwards. The balance reported is read after the charge.
        if (act == 2) {
            DevozazTools::ChangeRes(ResType::Money, -cdTimeUseCost, true);
            eng::Analytics::CoinSpent("worldBoss", "2", cdTimeUseCost, Money());
        }
    }
    // The colour is set on each call, ticks included, so a balance that changes while the panel is
    // open shows within a second.
    if (w->cdCostLabel) w->cdCostLabel->SetColor(Money() < cdTimeUseCost ? eng::Color::Red() : eng::Color::White());
}

void BossPanel::RefreshPower() {
    BossPanel* w = instance();
    if (!w) return;
    // The bonus is in 1/10000 and the label in whole percent. If the table gives 500 per cheer,
    // three cheers make 1500, shown as "15%".
    addPowerValue = TableRead::ConstantInt(PowerRow) * addPowerCount;
    SetText(w->powerLabel, std::to_string(addPowerValue / 100) + "%");
    addPowerUseCost = Ladder(PowerPriceRow, addPowerCount);
    SetText(w->powerCostLabel, "x" + std::to_string(addPowerUseCost));
    if (w->powerCostLabel) w->powerCostLabel->SetColor(Money() < addPowerUseCost ? eng::Color::Red() : eng::Color::White());
    eng::GameObject* effect = w->powerEffect.Get();
    if (!effect) return;
    effect->SetActive(addPowerCount > 0);
    if (addPowerCount == 0) return;
    // Switching the child off and on again makes it start anew on each refresh, even if it was
    // already showing.
    if (eng::GameObject* c = effect->FindChild("0")) {
        c->SetActive(false);
        c->SetActive(true);
    }
    // Entry i belongs to child i + 1: child "1" shows from the first cheer, "2" from the second
    // and "3" from the third.
    const bool on[] = {true, addPowerCount > 1, addPowerCount > 2};
    for (int i = 0; i < 3; ++i)
        if (eng::GameObject* c = effect->FindChild(std::to_string(i + 1))) c->SetActive(on[i]);
}

// ---- buying

void BossPanel::Short(int32_t price) {
    // The message names the missing amount, not the price: a price of 50 with a balance of 20
    // gives 30. Callers come here only when the balance is below the price, so the number is above
    // 0.
    const int32_t missing = price - Money();
    GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(TextShortTitle),
                                   DevozazTools::GetLanguage(TextShort, {std::to_string(missing)}),
                                   [](bool yes) { BuyOpen(yes); });
}

void BossPanel::BuyOpen(bool yes) {
    if (yes) VIPPanel::ButtonOpen(false);
}

void BossPanel::AddPower() {
    // Nothing is charged at this point. The cheer and its price are booked in AddPower_OK once the
    // reply arrives.
    if (Money() < addPowerUseCost) {
        Short(addPowerUseCost);
        return;
    }
    SendPackage(CM_BOSS_DAMAGE).Send(SM_PROTOCOL, eng::Handler(&BossPanel::AddPower_OK), true);
}

void BossPanel::AddPower_OK(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_PROTOCOL, eng::Handler(&BossPanel::AddPower_OK));
    ++addPowerCount;
    // The charge uses the price shown when the cheer was bought. RefreshPower has to come last,
    // because it replaces addPowerUseCost with the price of the next cheer.
    DevozazTools::ChangeRes(ResType::Money, -addPowerUseCost, true);
    eng::Analytics::CoinSpent("worldReward", "2", addPowerUseCost, Money());
    RefreshPower();
}

void BossPanel::ResetCD() {
    // Without a running cooldown there is nothing to buy, so neither a message nor a request
    // follows.
    if (cd - Now() <= 0) return;
    if (Money() < cdTimeUseCost) {
        Short(cdTimeUseCost);
        return;
    }
    SendPackage(CM_BOSS_FIGHT_FLUSH).Send(SM_PROTOCOL, eng::Handler(&BossPanel::ResetCD_OK), true);
}

// The cooldown ends when the server confirms, so a refused reset leaves the server's cooldown.
void BossPanel::ResetCD_OK(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_PROTOCOL, eng::Handler(&BossPanel::ResetCD_OK));
    cd = Now();
    // The cooldown must end first, so that this call already hides its group. The count rises
    // after it: with prices "10,20" the first reset is charged at count 0 and costs 10, and the
    // next one reads 20.
    RefreshCD(2);
    ++refreshCount;
}

// ---- fights

void BossPanel::Play() {
    SaveManager::AnalyticsDayEvent("woldBoSS");
    PlayerData* p = Player();
    if (!p) return;
    // While the cooldown runs a tip shows and the line-up screen stays closed. The request itself
    // is sent from the callback, after the player has confirmed the line-up.
    if (cd - Now() >= 0) {
        DevozazTools::ShowHead(TextCooling, false);
        return;
    }
    // The line-up screen can outlast this window, so the callback holds a reference and tests it
    // instead of using this directly.
    eng::Ref<BossPanel> self(this);
    GameUIFightChange::ButtonOpen(BattleType::Boss, p->unitNormal,
                                  [self](std::vector<int32_t>& list, const eng::Objs& objs) {
                                      if (BossPanel* w = self.Get()) w->FightChange_CallBack(list, objs);
                                  },
                                  {});
}

void BossPanel::FightChange_CallBack(std::vector<int32_t>& newList, const eng::Objs&) {
    PlayerData* p = Player();
    if (!p) return;
    // The chosen line-up becomes the player's normal one, which the automatic fights read later.
    // Copying stops at the shorter of the two lists, so the size of unitNormal stays the same.
    for (size_t i = 0; i < newList.size() && i < p->unitNormal.size(); ++i) p->unitNormal[i] = newList[i];
    SendFight(newList);
}

void BossPanel::SendFight(const std::vector<int32_t>& lineUp) {
    PlayerData* p = Player();
    if (!p) return;
    SendPackage sp(CM_BOSS_FIGHT);
    // The message has exactly six places for the line-up, followed by the pet. A shorter list is
    // filled up with 0 and a longer one is cut, so the pet keeps its position.
    for (size_t i = 0; i < 6; ++i) sp.addInt(i < lineUp.size() ? lineUp[i] : 0);
    sp.addInt(p->unitPetNormal);
    // The flag is raised before sending, so a reply cannot be overtaken by it. Play_OK,
    // Fight_Refused and Open lower it again.
    fightAsked = true;
    sp.Send(SM_BOSS_FIGHT, eng::Handler(&BossPanel::Play_OK), eng::Handler(&BossPanel::Fight_Refused), true);
}

// A dead boss or ended hours refuse the fight: the automatic fights end with it.
void BossPanel::Fight_Refused(const eng::Objs&) {
    // Without this the flag would block the ticks until the panel is opened again.
    fightAsked = false;
    if (iAuto) EndAuto();
}

void BossPanel::Play_OK(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_BOSS_FIGHT, eng::Handler(&BossPanel::Play_OK));
    // The flag is lowered before the reply is examined, so a missing or unreadable reply does not
    // hold back the next fight.
    fightAsked = false;
    QuestControl::SetQuest(QuestionFinishType::WorldBoss);
    if (!rp) return;
    int32_t fightId = 0;
    try {
        bossHp = rp->getInt();
        fightId = rp->getInt();
    } catch (const FrameReadError& e) {
        eng::Log::Error(std::string("world boss fight refused, no battle: ") + e.what());
        return;
    }
    // If the fight is the first of the boss level's list, the battle's maximum is the current hit
    // points; for other fights it is the boss's full maximum. When FirstExFight has no value, the
    // comparison fails and the full maximum is used.
    const int32_t most = FirstExFight() == fightId ? bossHp : bossMaxHp;
    if (GameData::gameState == GameState::Battle) {
        // A fight that follows directly on another needs its data in place before GoFightAgain is
        // called. A new object replaces the old one, so nothing from the last battle is carried
        // over.
        auto next = std::make_shared<BattleData>();
        next->battleType = BattleType::Boss;
        next->bossID = bossID;
        next->bossHp = bossHp;
        next->bossHpMax = most;
        BattleManager::battleData = next;
        GameUIFightChange::ButtonClose();
        ButtonClose();
        if (GameUIBattleResult* result = GameUIBattleResult::instance()) result->ButtonClose();
        if (GameUIChat* chat = GameUIChat::instance(); chat && chat->gameObject()) chat->gameObject()->SetActive(false);
        BattleManager::GoFightAgain(fightId, BattleType::Boss, bossLevel, nullptr);
        return;
    }
    BattleManager::GoFight(fightId, BattleType::Boss, bossLevel, nullptr);
    // On the way in from the city the order is reversed: the boss fields are written into the
    // battle data found after GoFight, if there is any.
    if (BattleData* bd = BattleManager::battleData.get()) {
        bd->bossID = bossID;
        bd->bossHp = bossHp;
        bd->bossHpMax = most;
    }
}

void BossPanel::BeginAuto() {
    PlayerData* p = Player();
    // The permission is the column "bossAuto" of the player's VIP row, with row 0 when there is no
    // player. A missing, unreadable or zero value refuses and shows a tip.
    const std::optional<std::string_view> v = XmlManager::GetValue(XmlType::vipTemplate, p ? p->vip : 0, "bossAuto", false);
    if (!v || TableRead::TryInt(*v).value_or(0) == 0) {
        DevozazTools::ShowHead(DevozazTools::GetLanguage(TextNoAuto), false);
        return;
    }
    if (BossPanel* w = instance()) Show(w->autoPanel, true);
    // No fight is sent here. The next second tick that finds the cooldown over for two seconds
    // sends the first one.
    iAuto = true;
}

void BossPanel::EndAuto() {
    if (BossPanel* w = instance()) Show(w->autoPanel, false);
    // A fight already sent is not called back: its reply still starts the battle, and only the
    // following ones are stopped.
    iAuto = false;
}

void BossPanel::TimeFlow(const eng::Objs&) {
    BossPanel* w = instance();
    if (!w) return;
    RefreshCD(0);
    // The damage list's clock restarts; the list itself comes with the next boss information.
    const float wait = bossHp * 10 <= bossMaxHp ? static_cast<float>(SMALLTIME) : static_cast<float>(BIGTIME);
    if (bossHp > 0 && Now() - lastGetHurtTime > wait) lastGetHurtTime = Now();
    // Once the open window has ended the difference turns negative, and the lower bound keeps the
    // label at zero time.
    const float left = std::clamp(lastTime - Now(), 0.0f, 1000000.0f);
    SetText(w->timeLabel, ValueTool::GetFormatTimeBig(static_cast<int32_t>(left)));
}

// ---- the other buttons

void BossPanel::OpenAbout() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(TextHelpTitle), DevozazTools::GetLanguage(TextHelp), {});
}

void BossPanel::OpenHero() {
    PlayerData* p = Player();
    // Without player data the hero screen is opened with a null list.
    GameUIHero::ButtonOpen(p ? p->heroData : nullptr, 0);
}

void BossPanel::OpenEquip() { GameUIEquipMake::ButtonOpen(0); }

void BossPanel::OpenPet() { PetPanel::ButtonOpen(); }

} // namespace Devozaz
