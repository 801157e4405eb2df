/*
 * Runs the trial tower's window and its requests: drawing the climbing or sweeping pane, resetting
 * the climb, and starting, finishing early and collecting a sweep. The tower's state lives on the
 * shared player record rather than in the window: replies write it there, and InitWindow redraws
 * from it. While a sweep runs, a clock tick turns the time left into the floor reached and
 * rebuilds the reward list when that floor changes. Floor numbers, sweep times and prices come
 * from the tables, so maxLine is right once InitData has counted the rows.
 */
#include "src/arena/GameUITower.h"

#include <algorithm>
#include <any>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tweener.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/GameData.h"
#include "src/app/InstanceManager.h"
#include "src/app/SaveManager.h"
#include "src/app/TimeManager.h"
#include "src/app/UIBase.h"
#include "src/arena/ArenaBack.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIBattleResult.h"
#include "src/campaign/QuestControl.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Item.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/MessageControl.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/VIPPanel.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {

GameUITower::GameUITower() = default;
GameUITower::~GameUITower() = default;

namespace {

// Language rows, looked up with GetLanguage or handed to ShowHead. TextResets, TextFloor and
// TextShort are filled with one number each: the resets left, a floor, the missing money.
constexpr int32_t TextResets = -40428, TextFloor = -40432, TextResetTitle = -40418, TextReset = -40420,
                  TextResetInSweep = -10079, TextNoResets = -20081, TextSweepTitle = -40185, TextSweep = -40421,
                  TextSweeping = -20080, TextNothingToSweep = -20079, TextQuickTitle = -40422, TextQuick = -40423,
                  TextShortTitle = -20129, TextShort = -40884, TextCollected = -40424;
// Bytes of the smallest drop block: its three empty counts.
constexpr int32_t DropBytes = 3;

// A borrowed pointer, null while there is no player record. Callers check it, and callbacks that
// run later fetch it again instead of keeping it.
PlayerData* Player() { return NetData::playerData.get(); }

// An unset label is skipped, so the refresh code can write to its labels without checking each
// one. Show does the same for objects.
void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& text) {
    if (l) l->SetText(text);
}

void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// Build leaves the fade disabled, so it runs when played from here. It is rewound first, because a
// fade that has already run rests at its end value.
void RestartFade(eng::GameObject* window) {
    if (eng::GameObject* back = window->FindChild("Texture"))
        if (auto* fade = back->GetComponent<eng::ui::TweenAlpha>()) {
            fade->ResetToBeginning();
            fade->PlayForward();
        }
}

// The reply as read, held apart from the player record until all of it is known to be good. The
// meaning of floor depends on sweeping: the floor climbed to, or the floor the sweep started from.
// The fields elapsed and rewards are filled for a running sweep alone.
struct TowerState {
    uint8_t resets = 0;
    int16_t boxFloor = 0;
    int16_t floor = 0;
    int16_t best = 0;
    bool sweeping = false;
    int32_t elapsed = 0;
    std::vector<std::shared_ptr<RewardData>> rewards;
};

// The reads follow the order of the fields in the message, so moving one shifts all that come
// after it. On failure the result is empty and error holds the reason.
std::optional<TowerState> ReadState(ReceiveParse& rp, std::string& error) {
    TowerState s;
    try {
        s.resets = rp.getByte();
        s.boxFloor = rp.getShort();
        s.floor = rp.getShort();
        s.best = rp.getShort();
        s.sweeping = rp.getByte() == 1;
        if (s.sweeping) {
            s.elapsed = rp.getInt();
            // A zero or negative count means an empty list and does not reach CheckCount.
            const int16_t n = rp.getShort();
            const int32_t count = n > 0 ? rp.CheckCount(n, DropBytes) : 0;
            for (int32_t k = 0; k < count; ++k) {
                // Each block becomes its own reward, unlike in ReadRewards, because RefreshList
                // pairs them with floors by position: the first belongs to the floor after the
                // sweep's start.
                auto reward = std::make_shared<RewardData>();
                reward->AnalysisNewDrop(rp);
                s.rewards.push_back(std::move(reward));
            }
        }
    } catch (const FrameReadError& e) {
        error = e.what();
        return std::nullopt;
    }
    // A field read from the zero tail behind the body means the state was cut short.
    if (rp.ReadPastBody()) {
        error = "the state runs past the body";
        return std::nullopt;
    }
    return s;
}

// A missing row or an unreadable number counts as 0 seconds, so the sums over several floors carry
// on past it.
int32_t SweepTime(int32_t floor) {
    const std::optional<std::string_view> t = XmlManager::GetValue(XmlType::trialTowerTemplate, floor, "sweepTime", false);
    return t ? TableRead::TryInt(*t).value_or(0) : 0;
}

// Seconds the sweep spends on floors from+1 to to.
int32_t SweepSeconds(int32_t from, int32_t to) {
    // From 3 to 6 adds the times of floors 4, 5 and 6. When to is not above from, the sum is 0.
    int32_t sum = 0;
    for (int32_t f = from + 1; f <= to; ++f) sum += SweepTime(f);
    return sum;
}

// Several drop blocks added into one reward (22420: a count byte, then the blocks).
std::shared_ptr<RewardData> ReadRewards(ReceiveParse& rp) {
    auto reward = std::make_shared<RewardData>();
    const int32_t n = rp.CheckCount(rp.getByte(), DropBytes);
    for (int32_t k = 0; k < n; ++k) reward->AnalysisAddDrop(rp);
    return reward;
}

} // namespace

// ---- the state reply

void GameUITower::GetInfo(int32_t id) {
    // The handler is a static function tied to no window, so the reply can be stored even when no
    // tower window exists.
    SendPackage p(static_cast<int16_t>(id));
    p.Send(SM_TOWER_INFO, eng::Handler(&GameUITower::Net22400_CallBack), true);
}

void GameUITower::Net22400_CallBack(const eng::Objs&) {
    // Takes the same message id and handler as GetInfo passed to Send. Without a reply or a player
    // record nothing is touched.
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_TOWER_INFO, eng::Handler(&GameUITower::Net22400_CallBack));
    PlayerData* player = Player();
    if (!rp || !player) return;
    std::string error;
    std::optional<TowerState> s = ReadState(*rp, error);
    if (!s) {
        eng::Log::Error("tower state refused, the tower is as it was: " + error);
        return;
    }
    player->towerNum = s->resets;
    player->towerRewardPass = s->boxFloor;
    player->towerMaxLine = s->best;
    player->towerIsAuto = s->sweeping;
    if (s->sweeping) {
        // Stays 0 until the tick works out which floor the sweep has reached.
        player->towerCurLine = 0;
        // The best floor is where the sweep ends. With a start of 2, a best of 5 and 60 seconds a
        // floor, the whole sweep takes 180 seconds; if 50 have passed, the end below is set 130
        // seconds from now.
        player->towerStartLine = s->floor;
        // On the engine's real-time clock, so that the device's clock neither ends nor stretches it.
        player->towerTime = eng::Time::realtimeSinceStartupAsDouble() + (SweepSeconds(s->floor, s->best) - s->elapsed);
        player->towerItemList = std::move(s->rewards);
    } else {
        player->towerCurLine = s->floor;
        player->towerStartLine = 0;
    }
    // At login only the state is stored.
    if (GameData::gameState == GameState::Login || GameData::gameState == GameState::Load) return;
    if (GameUITower* w = instance()) {
        // Listening is switched on after the redraw because the tick is dropped when a sweep ends,
        // and a new one may just have begun. If the redraw finds this sweep already over, the next
        // tick drops itself again.
        w->InitWindow();
        w->ListenTick(true);
    }
}

// The cast cuts the fraction off, so 0.6 seconds left comes back as 0. Code that must know whether
// the sweep has really ended compares the uncut value, as CallBack_TIMEFLOW does.
int32_t GameUITower::SecondsLeft() {
    PlayerData* p = Player();
    if (!p) return 0;
    return static_cast<int32_t>(p->towerTime - eng::Time::realtimeSinceStartupAsDouble());
}

int32_t GameUITower::QuickPrice() {
    // A sweep that is over counts as 0 seconds and costs nothing. Otherwise a started minute is
    // charged whole: 60 seconds is 1 minute, 61 seconds is 2.
    const int32_t s = std::max(SecondsLeft(), 0);
    const int32_t minutes = s % 60 != 0 ? s / 60 + 1 : s / 60;
    return TableRead::ConstantInt(QuickPriceRow) * minutes;
}

int32_t GameUITower::ResetsAllowed() {
    // Without a player record the row for VIP 0 is used. A missing or unreadable value allows no
    // resets.
    PlayerData* p = Player();
    const std::optional<std::string_view> v =
        XmlManager::GetValue(XmlType::vipTemplate, p ? p->vip : 0, "trialCount", true);
    return v ? TableRead::TryInt(*v).value_or(0) : 0;
}

// ---- the window object

void GameUITower::Awake() {
    // The tables may be loaded before or after the window is made. Subscribing covers the later
    // load; for the earlier one InitData is called directly, and it also removes the subscription
    // made here.
    StaticWindow::Awake();
    window::HasUIBlack(gameObject(), true);
    if (XmlManager* tables = XmlManager::instance())
        tables->AddEvent(XmlManager::EVENT_XML_DONE, eng::Handler(this, &GameUITower::InitData), false);
    // A window made after the tables (a test's world) reads them at once.
    if (XmlManager::loadFinish) InitData({});
}

void GameUITower::OnDestroy() {
    if (XmlManager* tables = XmlManager::existing())
        tables->RemoveEvent(XmlManager::EVENT_XML_DONE, eng::Handler(this, &GameUITower::InitData));
    ListenTick(false);
    // Cleared only when it points at this window, so destroying one window does not unregister
    // another that has taken its place.
    if (_instance.Get() == this) _instance = {};
}

void GameUITower::InitData(const eng::Objs&) {
    // The count is needed once per load, so the subscription ends with the first call.
    if (XmlManager* tables = XmlManager::existing())
        tables->RemoveEvent(XmlManager::EVENT_XML_DONE, eng::Handler(this, &GameUITower::InitData));
    // Starts from zero so that a second call recounts instead of adding. The row count serves as
    // the top floor's number, which holds as long as the table numbers its floors from 1 without
    // gaps.
    maxLine = 0;
    if (const Table* t = XmlManager::GetTable(XmlType::trialTowerTemplate))
        for ([[maybe_unused]] const auto& row : *t) ++maxLine;
}

void GameUITower::ListenTick(bool on) {
    TimeManager* clock = on ? TimeManager::instance() : TimeManager::existing();
    if (!clock) return;
    const eng::Handler h(this, &GameUITower::CallBack_TIMEFLOW);
    // Removing before adding keeps a single registration however often this is switched on; Open
    // and the state reply both do so. A second registration would run the tick twice a second.
    clock->RemoveEvent(TimeManager::EVENT_TIMEFLOW_SECOND, h);
    if (on) clock->AddEvent(TimeManager::EVENT_TIMEFLOW_SECOND, h, false);
}

void GameUITower::ButtonOpen() { OpenMade(&GameUITower::Open, "tower"); }

void GameUITower::ButtonClose() { CloseShown(&GameUITower::Shut); }

void GameUITower::Init() {
    if (GameUITower* w = instance()) w->InitWindow();
}

void GameUITower::Open() {
    // Reopened on the result screen: the result gives way, or it would cover the tower and the
    // formation window the next fight opens.
    if (GameData::gameState == GameState::Battle)
        if (GameUIBattleResult* result = GameUIBattleResult::instance(); result && result->IsShow()) result->ButtonClose();
    arena::LoadBack(this, BACK, "Texture");
    // Comes before InitWindow, whose first tick switches listening off again if the sweep is
    // already over. While no sweep runs, the tick returns at once.
    ListenTick(true);
    window::CameraToggle(gameObject(), false);
    RestartFade(gameObject());
    if (AudioManager* audio = AudioManager::instance()) audio->PlayAudio(UIAudioType::OpenUI);
    window::RootShowObject(gameObject(), true);
    window::ReportOpened(gameObject());
    // The buttons ignore presses while isPlay is set, so a value left from an earlier showing
    // would block them. The routine is stopped before InitWindow, which may ask for a new reveal.
    isPlay = false;
    StopRoutine("StartAnimtor");
    InitWindow();
    TopClose();
}

void GameUITower::Shut() {
    ListenTick(false);
    // Names the same backdrop that Open loads, so the two calls must use the same constant.
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(std::string(BACK), true);
    window::CameraToggle(gameObject(), true);
    window::RootShowObject(gameObject(), false);
    if (eng::GameObject* holder = avataPostion.Get()) {
        DownloadManager* loader = DownloadManager::existing();
        // DestroyImmediate takes the child away at once, which lowers ChildCount and lets the loop
        // end; a delayed destroy would keep it running.
        while (holder->ChildCount() > 0) {
            eng::GameObject* c = holder->GetChild(holder->ChildCount() - 1);
            // RefreshRoot names the model after its prefab, so the name is the key to release. It
            // has to be read before the object is destroyed.
            if (loader) loader->RemoveRef(c->name());
            eng::Object::DestroyImmediate(c);
        }
    }
}

void GameUITower::Close() {
    if (GameData::gameState == GameState::Battle) BattleManager::BattleEnd();
    else ButtonClose();
}

void GameUITower::InitWindow() {
    PlayerData* p = Player();
    if (!p) return;
    // No floor equals -1, so the next tick rebuilds the reward list and draws the tower directly
    // instead of animating it. This must be set before RefreshRootAuto, which runs that tick.
    lastPass = -1;
    Show(root, !p->towerIsAuto);
    Show(rootAuto, p->towerIsAuto);
    if (p->towerIsAuto) RefreshRootAuto();
    else RefreshRoot();
    // Read after the pane is refreshed, because for a sweep the tick has just recomputed
    // towerCurLine.
    const int32_t k = p->towerCurLine;
    // An unclaimed box on the current floor takes precedence over the reveal. With towerCurLine
    // 10, a drop bag in that row and towerRewardPass 5, floor 10 is drawn, the scroll is set for 9
    // and a waiting reveal is dropped. Once towerRewardPass is 10, the other branches apply.
    if (k > 0 && XmlManager::GetValue(XmlType::trialTowerTemplate, k, "rewardDropBag", false) && p->towerRewardPass < k) {
        RefreshTower(k);
        RefreshScrollBar(k - 1);
        isShowAnimator = false;
    } else if (isShowAnimator) {
        isShowAnimator = false;
        PlayAnimtor();
    } else {
        RefreshTower(k);
    }
    // Shows what is left, not what is used: 3 allowed and 1 used gives 2.
    SetText(haveCountLabel, DevozazTools::GetLanguage(TextResets, {ResetsAllowed() - p->towerNum}));
}

// ---- the climbing pane

void GameUITower::RefreshRoot() {
    PlayerData* p = Player();
    if (!p) return;
    SetText(passLabel, std::to_string(p->towerMaxLine));
    // The power shown is that of the floor to fight next, held at the top floor. With 100 floors,
    // standing on 41 reads row 42 and standing on 100 reads row 100.
    const int32_t next = p->towerCurLine < maxLine ? p->towerCurLine + 1 : maxLine;
    const std::optional<std::string_view> fight = XmlManager::GetValue(XmlType::trialTowerTemplate, next, "fight", false);
    SetText(fightNumLabel, fight ? std::string(*fight) : std::string());
    eng::GameObject* holder = avataPostion.Get();
    if (!holder) return;
    DownloadManager* loader = DownloadManager::existing();
    // The old model goes before the new one is requested, since each InitWindow in climbing mode
    // comes through here and models would otherwise pile up in the holder. References are released
    // as in Shut.
    while (holder->ChildCount() > 0) {
        eng::GameObject* c = holder->GetChild(holder->ChildCount() - 1);
        if (loader) loader->RemoveRef(c->name());
        eng::Object::DestroyImmediate(c);
    }
    if (!loader || p->prefab.empty()) return;
    // The download can finish after the window is gone, so the callback holds a Ref and tests it
    // instead of using this. The prefab name is copied because the player's own may have changed
    // by then.
    eng::Ref<GameUITower> self(this);
    const std::string prefab = p->prefab;
    loader->AddDown(prefab, [self, prefab](const std::any&) {
        GameUITower* w = self.Get();
        DownloadManager* l = DownloadManager::existing();
        PlayerData* player = Player();
        if (!w || !l || !w->avataPostion || !player) return;
        w->avataPostion->transform().SetLocalEulerAngles(eng::Vec3{});
        eng::Ref<eng::GameObject> model = l->GetDownloadedTransform(prefab);
        if (!model) return;
        // Parented first, since the rotation, position and scale that follow are relative to the
        // holder.
        model->transform().SetParent(&w->avataPostion->transform(), false);
        // The name must stay the prefab's: the next refresh and Shut pass it to RemoveRef.
        model->SetName(prefab);
        model->transform().SetLocalEulerAngles(eng::Vec3{0, 180, 0});
        model->transform().SetLocalPosition(eng::Vec3{});
        model->transform().SetLocalScale(eng::Vec3{240, 240, 240});
        if (InstanceManager* looks = InstanceManager::instance(); looks && player->heroData)
            looks->Avatar(model, player->heroData->weaponID, player->heroData->bodyID,
                          player->heroData->wingID);
        DevozazToolsUi::SetLayer(model.Get(), 5);
        DevozazToolsUi::SetRenderQ(model.Get(), 8050);
    });
}

// ---- the sweeping pane, its tick and its list

void GameUITower::RefreshRootAuto() {
    PlayerData* p = Player();
    if (!p) return;
    // Set before the tick is called, which subtracts the time left from it. Calling the tick by
    // hand fills the pane now instead of at the next second.
    allTime = SweepSeconds(p->towerStartLine, p->towerMaxLine);
    CallBack_TIMEFLOW({});
}

// Works out the reached floor afresh from the clock on each call, so missed ticks or a closed
// window lose nothing.
void GameUITower::CallBack_TIMEFLOW(const eng::Objs&) {
    PlayerData* p = Player();
    if (!p || !p->towerIsAuto) return;
    const int32_t remaining = SecondsLeft();
    int32_t h = 0;
    // Compares the uncut time: with 0.4 seconds left, remaining is already 0 but the sweep cannot
    // be collected yet. Once it is over h stays 0, so elapsed equals allTime and the last floor
    // counts as reached.
    if (p->towerTime - eng::Time::realtimeSinceStartupAsDouble() <= 0) {
        ListenTick(false);
        Show(buttonQuick, false);
        Show(buttonGet, true);
    } else {
        Show(buttonQuick, true);
        Show(buttonGet, false);
        h = remaining;
    }
    SetText(haveTimeLabel, ValueTool::GetFormatTimeBig(h));
    // With a start of 2, a best of 5 and 60 seconds a floor, allTime is 180. At 50 seconds left
    // elapsed is 130, which passes the sums 60 and 120 but not 180, so the floor reached is 4.
    // Before the first sum is passed, towerCurLine keeps its value.
    const int32_t elapsed = allTime - h;
    int32_t sum = 0;
    for (int32_t f = p->towerStartLine + 1; f <= p->towerMaxLine; ++f) {
        sum += SweepTime(f);
        if (elapsed >= sum) p->towerCurLine = f;
    }
    SetText(curPassLabel, DevozazTools::GetLanguage(TextFloor, {p->towerCurLine}));
    // The list and the tower are redrawn just when the floor changes; the time label above is
    // updated on each tick.
    if (p->towerCurLine == lastPass) return;
    RefreshList();
    // The first tick after InitWindow draws the floor as it stands. Later changes happen in front
    // of the player and are animated.
    if (lastPass == -1) RefreshTower(p->towerCurLine);
    else PlayAnimtor();
    lastPass = p->towerCurLine;
}

void GameUITower::RefreshList() {
    PlayerData* p = Player();
    eng::GameObject* parent = table.Get();
    eng::GameObject* tmpl = one ? one->gameObject() : nullptr;
    if (!p || !parent || !tmpl) return;
    size_t i = 0;
    // Row i shows floor towerStartLine + i + 1. With a start of 2 and floor 4 reached, two rows
    // are shown, for floors 3 and 4.
    for (; p->towerStartLine + static_cast<int32_t>(i) < p->towerCurLine; ++i) {
        // Rows are kept between refreshes and cloned from the hidden pattern when more are needed,
        // so the index into list stays equal to i.
        if (i >= list.size()) {
            eng::Ref<eng::GameObject> copy = DevozazToolsUi::cloneGameObject(tmpl, parent, true);
            if (!copy) break;
            copy->SetName(std::to_string(i));
            list.emplace_back(copy->GetComponent<One_Tower>());
        }
        One_Tower* row = list[i].Get();
        if (!row) continue;
        // A floor without a reward gets an empty one, and its row then shows the label for no
        // items.
        std::shared_ptr<RewardData> reward = i < p->towerItemList.size() ? p->towerItemList[i] : std::make_shared<RewardData>();
        row->gameObject()->SetActive(true);
        row->Init(p->towerStartLine + static_cast<int32_t>(i) + 1, reward);
    }
    // Rows left over from a longer sweep are hidden and kept for reuse.
    for (; i < list.size(); ++i)
        if (One_Tower* row = list[i].Get()) row->gameObject()->SetActive(false);
    if (auto* layout = parent->GetComponent<eng::ui::Table>()) layout->Reposition();
    eng::Ref<GameUITower> self(this);
    // The scroll is reset a moment after the layout call, and through a Ref in case the window has
    // gone by then.
    Invoke("RefreshListScrollBar", [self] {
        if (GameUITower* w = self.Get(); w && w->scroll) w->scroll->ResetPosition();
    }, 0.01f);
}

void One_Tower::Init(int32_t n, std::shared_ptr<RewardData> reward) {
    num = n;
    rewardData = std::move(reward);
    SetText(numLabel, DevozazTools::GetLanguage(TextFloor, {num}));
    // Shown first and hidden by the first item, so a null reward, an empty one or a missing grid
    // leaves it visible.
    if (noItemShowLabel) noItemShowLabel->gameObject()->SetActive(true);
    eng::GameObject* parent = grid.Get();
    size_t k = 0;
    if (rewardData && parent) {
        for (const std::shared_ptr<ItemData>& item : rewardData->resultItem) {
            if (noItemShowLabel) noItemShowLabel->gameObject()->SetActive(false);
            // Cells are reused when the row is filled again; a new one is made only when the
            // reward has more items than the row has held so far.
            if (k >= list.size()) {
                eng::Ref<eng::GameObject> cell = eng::GameObject::Create("Item" + std::to_string(k), eng::Ref<eng::GameObject>(parent));
                cell->transform().SetLocalScale(eng::Vec3{0.7f, 0.7f, 0.7f});
                list.emplace_back(cell->AddComponent<One_Item>());
            }
            if (One_Item* cell = list[k].Get()) {
                cell->gameObject()->SetActive(true);
                cell->InitFromItemData(item);
            }
            ++k;
        }
    }
    // Hides the cells that a longer reward filled earlier, so a reused row does not show another
    // floor's items.
    for (; k < list.size(); ++k)
        if (One_Item* cell = list[k].Get()) cell->gameObject()->SetActive(false);
    if (auto* layout = parent ? parent->GetComponent<eng::ui::Grid>() : nullptr) layout->Reposition();
}

// ---- reset

void GameUITower::ButtonReset() {
    PlayerData* p = Player();
    if (isPlay || !p) return;
    // A running sweep is refused before the resets are counted, so the player is told the reason
    // that applies first.
    if (p->towerIsAuto) {
        DevozazTools::ShowHead(TextResetInSweep, false);
        return;
    }
    if (p->towerNum >= ResetsAllowed()) {
        DevozazTools::ShowHead(TextNoResets, false);
        return;
    }
    const std::optional<std::string_view> prices = XmlManager::GetValue(XmlType::constantTemplate, ResetPriceRow, "value", true);
    // The resets already used pick the price from a comma-separated list: with 0,50,100 and one
    // reset used, index 1 gives 50. The max keeps a negative count from turning into a huge index.
    // A price that cannot be read becomes 0, which leads to the plain question below.
    reCost = prices ? TableRead::TryInt(TableRead::ElementOrLast(*prices, ',', static_cast<size_t>(std::max(p->towerNum, 0)))).value_or(0)
                    : 0;
    eng::Ref<GameUITower> self(this);
    auto answer = [self](bool yes) {
        if (GameUITower* w = self.Get()) w->ButtonReset_CallBack(yes);
    };
    const std::string title = DevozazTools::GetLanguage(TextResetTitle), text = DevozazTools::GetLanguage(TextReset);
    if (reCost > 0) GameUIMessageBox::ShowPayMoneyBox(title, text, ResType::Money, reCost, answer);
    else GameUIMessageBox::ShowYesNoBox(title, text, answer);
}

void GameUITower::ButtonReset_CallBack(bool yes) {
    if (!yes) return;
    SaveManager::AnalyticsDayEvent("TowerClear");
    // Nothing changes locally yet; Net30001_CallBack applies the reset when the reply comes. It
    // still needs the price then, which is why reCost is a member.
    SendPackage(CM_TOWER_RESET).Send(NetData::SM_RIGHT, eng::Handler(this, &GameUITower::Net30001_CallBack), true);
}

void GameUITower::Net30001_CallBack(const eng::Objs&) {
    NetWorkManager::ReplyTo(NetData::SM_RIGHT, eng::Handler(this, &GameUITower::Net30001_CallBack));
    PlayerData* p = Player();
    if (!p) return;
    // The client takes the price off its own balance and updates the tower fields by hand, without
    // asking for the state again. InitWindow comes after, as it draws from those fields.
    if (reCost != 0) DevozazTools::ChangeRes(ResType::Money, -reCost, true);
    ++p->towerNum;
    p->towerCurLine = 0;
    p->towerStartLine = 0;
    InitWindow();
    QuestControl::SetQuest(QuestionFinishType::TowerReset);
}

// ---- the sweep: start, quick finish, collect

void GameUITower::ButtonAutoFight() {
    if (isPlay) return;
    eng::Ref<GameUITower> self(this);
    GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(TextSweepTitle), DevozazTools::GetLanguage(TextSweep), [self](bool yes) {
        // The state is checked after the answer, since it may change while the box is open. A
        // sweep needs a floor between the current and the best one: at 5 of 5 there is nothing to
        // sweep, at 4 of 5 there is.
        PlayerData* p = Player();
        if (!yes || !self || !p) return;
        if (p->towerIsAuto) DevozazTools::ShowHead(TextSweeping, false);
        else if (p->towerCurLine < p->towerMaxLine) GetInfo(CM_TOWER_AUTO);
        else DevozazTools::ShowHead(TextNothingToSweep, false);
    });
}

void GameUITower::ButtonQuick() {
    if (isPlay) return;
    eng::Ref<GameUITower> self(this);
    GameUIMessageBox::ShowPayMoneyBox(DevozazTools::GetLanguage(TextQuickTitle), DevozazTools::GetLanguage(TextQuick), ResType::Money,
                                      QuickPrice(), [self](bool yes) {
                                          if (GameUITower* w = self.Get()) w->ButtonQuick_CallBack(yes);
                                      });
}

void GameUITower::ButtonQuick_CallBack(bool yes) {
    if (!yes) return;
    // Worked out again because time passes while the box is open. A box opened at 61 seconds shows
    // the price of 2 minutes; answered two seconds later, it is 1 minute.
    const int32_t price = QuickPrice();
    const int32_t money = DevozazTools::GetRes(ResType::Money);
    if (money >= price) {
        SendPackage(CM_TOWER_QUICK).Send(NetData::SM_RIGHT, eng::Handler(this, &GameUITower::Net30001_12412CallBack), true);
        return;
    }
    // Names the shortfall: a price of 120 with 100 in hand gives 20.
    GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(TextShortTitle), DevozazTools::GetLanguage(TextShort, {price - money}),
                                   [](bool b) {
                                       if (b) VIPPanel::ButtonOpen(false);
                                   });
}

// The server took the price: the client asks for its diamonds rather than deducting them. The
// sweep's start stays, so each swept floor keeps its own number and reward in the list.
void GameUITower::Net30001_12412CallBack(const eng::Objs&) {
    NetWorkManager::ReplyTo(NetData::SM_RIGHT, eng::Handler(this, &GameUITower::Net30001_12412CallBack));
    PlayerData* p = Player();
    if (!p) return;
    ListenTick(false);
    if (MessageControl* m = MessageControl::instance()) m->RefreshRes(ResType::Money, {});
    // Moving the end to now makes the tick inside InitWindow find the sweep over and show the
    // collect button. towerIsAuto stays set, because the rewards are still to be collected.
    p->towerCurLine = p->towerMaxLine;
    p->towerTime = eng::Time::realtimeSinceStartupAsDouble();
    InitWindow();
}

void GameUITower::ButtonGet() {
    if (isPlay) return;
    SendPackage(CM_TOWER_GET).Send(NetData::SM_RECEIVE_REWARD, eng::Handler(this, &GameUITower::Net22420_CallBack), true);
}

void GameUITower::Net22420_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(NetData::SM_RECEIVE_REWARD, eng::Handler(this, &GameUITower::Net22420_CallBack));
    PlayerData* p = Player();
    if (!rp || !p) return;
    std::shared_ptr<RewardData> reward;
    try {
        reward = ReadRewards(*rp);
    } catch (const FrameReadError& e) {
        // Returning here leaves towerIsAuto set, so the sweeping pane and its collect button
        // remain.
        eng::Log::Error("tower sweep rewards do not read, the sweep waits: " + std::string(e.what()));
        return;
    }
    MessageJumpPanel::ShowAward(reward, false);
    reward->SaveBag(false);
    DevozazTools::ShowHead(TextCollected, false);
    // Cleared before the redraw, which then shows the climbing pane. towerCurLine keeps the floor
    // the sweep reached, so the climb goes on from there.
    p->towerIsAuto = false;
    InitWindow();
}

} // namespace Devozaz
