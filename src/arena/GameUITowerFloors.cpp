// The tower's floor view (a cell a floor, scrolled and culled, with the reveal that lifts a
// floor's fog), a floor's fight and box, and the top-ten pane.
#include "src/arena/GameUITower.h"

#include <algorithm>
#include <any>
#include <optional>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/Analytics.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/GameData.h"
#include "src/app/SaveManager.h"
#include "src/app/ScrollHelpers.h"
#include "src/battle/BattleData.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIBattleResult.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/ShowData.h"
#include "src/data/TableRead.h"
#include "src/main/cells/One_Head.h"
#include "src/main/rewards/GameUIReward.h"
#include "src/main/rewards/MessageJumpPanel.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/social/GameUIFriendInfo.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

constexpr int32_t TextFloor = -40432, TextBox = -20154;
// The least a drop takes in the box reply; the count check measures the announced number of drops
// against it.
constexpr int32_t DropBytes = 3;
// Bytes of the smallest top-ten row: an empty name.
constexpr int32_t TopRowBytes = 17;
// Both tweens carry a name so that a running one can be stopped by it on the same object before
// the next starts.
constexpr const char* RevealTween = "BoxOpenOver";
constexpr const char* FogTween = "Play";

PlayerData* Player() { return NetData::playerData.get(); }

void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& text) {
    if (l) l->SetText(text);
}

void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

// A floor has a box when its table row fills rewardDropBag; a floor with no such value counts as
// having none, and no error is raised for it.
bool HasBox(int32_t floor) {
    return XmlManager::GetValue(XmlType::trialTowerTemplate, floor, "rewardDropBag", false).has_value();
}

// Empties a model holder from the last child down. A child's name is its asset's name, set in
// downHandler, so the loader's reference is given back by that name before the child goes. The
// destruction has to be immediate: the loop runs on ChildCount, and a deferred one would leave the
// count unchanged and the loop endless.
void ClearHolder(eng::GameObject* holder) {
    if (!holder) return;
    DownloadManager* loader = DownloadManager::existing();
    while (holder->ChildCount() > 0) {
        eng::GameObject* c = holder->GetChild(holder->ChildCount() - 1);
        if (loader) loader->RemoveRef(c->name());
        eng::Object::DestroyImmediate(c);
    }
}

// The floor's guardian: the first monster of its line-up marked as the one standing on the floor,
// else the model the show column names.
std::string GuardianModel(int32_t floor, std::string_view fallback) {
    // The floor row gives a fight id and the fight row a '|' separated list of monster ids. For
    // "0|31|42", where 31 has type "2" and 42 has type "1", the 0 is an empty place, 31 is passed
    // over and the prefab of 42 is returned. A missing or unreadable fight id becomes 0, which is
    // looked up like another.
    const std::optional<std::string_view> fightId = XmlManager::GetValue(XmlType::trialTowerTemplate, floor, "fightId", false);
    const int32_t fight = fightId ? TableRead::TryInt(*fightId).value_or(0) : 0;
    if (const std::optional<std::string_view> position = XmlManager::GetValue(XmlType::fightPositionTemplate, fight, "position", false)) {
        for (std::string_view piece : TableRead::Split(*position, '|')) {
            const int32_t id = TableRead::TryInt(piece).value_or(0);
            if (id == 0) continue;
            const std::optional<std::string_view> type = XmlManager::GetValue(XmlType::monsterTemplate, id, "type", false);
            if (!type || *type != "1") continue;
            // A marked monster without a prefab does not end the search; the next pieces are still
            // tried before the fallback.
            if (const std::optional<std::string_view> prefab = XmlManager::GetValue(XmlType::monsterTemplate, id, "prefab", false))
                return std::string(*prefab);
        }
    }
    return std::string(fallback);
}

} // namespace

// ---- building the floors

One_Tower3d* GameUITower::CopyCell(int32_t i) {
    // Cells are reused by index, and a new one goes to the end of the list, so callers ask for
    // them in rising order from 0, as RefreshTower does. A position in towerList then equals the
    // floor number less one.
    if (i < static_cast<int32_t>(towerList.size())) return towerList[static_cast<size_t>(i)].Get();
    eng::GameObject* tmpl = towerOne ? towerOne->gameObject() : nullptr;
    if (!tmpl || !towerGrid) return nullptr;
    eng::Ref<eng::GameObject> copy = DevozazToolsUi::cloneGameObject(tmpl, towerGrid.Get(), true);
    if (!copy) return nullptr;
    copy->SetName(std::to_string(i));
    // Floor 1 at the bottom, each floor above the one before.
    copy->transform().SetLocalPosition(eng::Vec3{0, static_cast<float>(i) * FloorHeight, 0});
    auto* cell = copy->GetComponent<One_Tower3d>();
    // The entry is added even when the copy has no One_Tower3d, which keeps the later positions in
    // step with their floors.
    towerList.emplace_back(cell);
    return cell;
}

// Repaints the tower for curLine cleared floors. Cells are made on the first call and set up anew
// on later ones, so it can be run whenever the progress or the claimed boxes change. It also lifts
// the layer that blocks clicks.
void GameUITower::RefreshTower(int32_t curLine) {
    if (towerDontClick) towerDontClick->gameObject()->SetActive(false);
    for (int32_t i = 0; i < maxLine; ++i) {
        One_Tower3d* cell = CopyCell(i);
        if (!cell) continue;
        cell->Init(i, curLine);
        // Cells start hidden; the scroll refresh after the loop ends in OnChange, which turns on
        // those near the view. Without that call no floor would show.
        cell->gameObject()->SetActive(false);
    }
    RefreshScrollBar(curLine);
}

// Puts a cell into one of three states, for a zero-based index and c cleared floors: in fog, next
// to fight, or cleared. With c = 4, index 3 is floor 4 and cleared, index 4 is floor 5 and next to
// fight, and index 5 upwards is in fog. The cell is reused, so each state also switches off what
// another one may have left on.
void One_Tower3d::Init(int32_t index, int32_t c) {
    PlayerData* p = Player();
    if (!p) return;
    myLine = c;
    const int32_t f = index + 1;
    curLine = f;
    // HasBox(index) asks about the floor below this one, since this floor is index + 1. With c = 4
    // and the box of floor 4 unclaimed (towerRewardPass below 4), floor 5 stays in fog until that
    // box is opened.
    isFog = index > c || (index == c && index >= 1 && HasBox(index) && p->towerRewardPass < index);
    if (isFog) {
        if (shy) {
            // The fade leaves the fog at alpha 0, so it has to be made opaque again here.
            shy->SetAlpha(1);
            shy->gameObject()->SetActive(true);
        }
        for (const auto* o : {&box, &boxCollider, &avataPostion, &buttonFight, &title}) Show(*o, false);
        return;
    }
    if (shy) shy->gameObject()->SetActive(false);
    Show(title, true);
    SetText(floorLabel, DevozazTools::GetLanguage(TextFloor, {f}));
    // towerRewardPass is the highest floor whose box has been claimed, so boxes at or below it no
    // longer show.
    if (HasBox(f) && p->towerRewardPass < f) {
        if (boxAnimator) boxAnimator->Play("Root2_Close");
        Show(box, true);
        // An uncleared floor shows its box at x -114 without the collider, beside the guardian;
        // once cleared, the box moves to the middle and the collider goes on.
        const bool cleared = c >= f;
        Show(boxCollider, cleared);
        if (box) {
            eng::Vec3 at = box->transform().localPosition();
            at.x = cleared ? 0 : -114;
            box->transform().SetLocalPosition(at);
        }
    } else {
        Show(box, false);
        Show(boxCollider, false);
    }
    // Past the fog test, c < f leaves just index == c, the next floor to fight. Its fight button
    // stays hidden while towerIsAuto is set.
    if (c < f) {
        Show(buttonFight, !p->towerIsAuto);
        const std::optional<std::string_view> show = XmlManager::GetValue(XmlType::trialTowerTemplate, f, "show", false);
        if (!show || !avataPostion) {
            Show(avataPostion, false);
            return;
        }
        // The column holds a model and an optional scale: "m01,1.5" gives m01 at 1.5, while "m01"
        // alone or an unreadable scale gives 1.
        const std::vector<std::string_view> parts = TableRead::Split(*show, ',');
        const float s = parts.size() > 1 ? TableRead::TryFloat(parts[1]).value_or(1.0f) : 1.0f;
        avataPostion->transform().SetLocalScale(eng::Vec3{s, s, s});
        const std::string model = GuardianModel(f, parts[0]);
        if (DownloadManager* loader = DownloadManager::instance(); loader && !model.empty()) {
            // The callback may run after the cell has been destroyed, so it holds a checked
            // reference and not the bare pointer.
            eng::Ref<One_Tower3d> self(this);
            loader->AddDown(model, [self, model](const std::any&) {
                if (One_Tower3d* cell = self.Get()) cell->downHandler(model);
            });
        }
        return;
    }
    // A cleared floor has no guardian, so its model is destroyed and its loader reference given
    // back.
    Show(buttonFight, false);
    Show(avataPostion, false);
    ClearHolder(avataPostion.Get());
}

// Places a loaded guardian in the holder. Init does not turn the holder on itself, so a floor
// coming out of the fog shows its guardian once the model has arrived.
void One_Tower3d::downHandler(const std::string& asset) {
    eng::GameObject* holder = avataPostion.Get();
    DownloadManager* loader = DownloadManager::existing();
    if (!holder || !loader) return;
    holder->transform().SetLocalEulerAngles(eng::Vec3{});
    holder->SetActive(true);
    // Runs backwards because children are destroyed on the way. A model of the same name is kept
    // as it is, so repainting the tower does not build the guardian again.
    for (int32_t k = holder->ChildCount() - 1; k >= 0; --k) {
        eng::GameObject* c = holder->GetChild(k);
        if (c->name() == asset) return;
        loader->RemoveRef(c->name());
        eng::Object::DestroyImmediate(c);
    }
    eng::Ref<eng::GameObject> model = loader->GetDownloadedTransform(asset);
    if (!model) return;
    model->transform().SetParent(&holder->transform(), false);
    // The name is what the loop above compares and what is handed to RemoveRef later; it must stay
    // the asset's name.
    model->SetName(asset);
    model->transform().SetLocalEulerAngles(eng::Vec3{0, 180, 0});
    model->transform().SetLocalPosition(eng::Vec3{});
    // This multiplies with the scale Init set on the holder from the show column.
    model->transform().SetLocalScale(eng::Vec3{240, 240, 240});
    DevozazToolsUi::SetLayer(model.Get(), 5);
    DevozazToolsUi::SetRenderQ(model.Get(), 8101);
}

// ---- scrolling and culling

float GameUITower::MakeScrollBarToCurValue(int32_t curIndex) const {
    // The share of the scroll path that lies below curIndex floors. The path is the height of all
    // floors less the visible height, plus a margin. If a floor were 200 high, with 50 floors, a
    // view of 900 and a margin of 100, index 10 would give 2000 / 9200, about 0.22. Near the top
    // the result can pass 1, and it is not clamped here.
    float h = 0;
    if (towerScroll)
        if (const eng::ui::Panel* panel = towerScroll->panel()) h = panel->baseClipRegion().height;
    return static_cast<float>(curIndex) * FloorHeight / (static_cast<float>(maxLine) * FloorHeight - h + ScrollMargin);
}

// Brings the view to curLine. The bar runs against the floors: 1 is the bottom of the tower and 0
// the top, hence 1 - v. All three paths end in OnChange, because RefreshTower has just hidden the
// cells.
void GameUITower::RefreshScrollBar(int32_t curLine) {
    const float v = MakeScrollBarToCurValue(curLine);
    eng::ui::ScrollBar* bar = towerScroll ? towerScroll->verticalScrollBar.Get() : nullptr;
    if (!bar) {
        OnChange(1 - v);
        return;
    }
    // The comparison is with the clamped value; when the bar already stands there, the view is
    // left alone and just the culling is done.
    if (bar->value() == eng::Mathf::Clamp01(1 - v)) {
        OnChange(bar->value());
        return;
    }
    bar->SetValue(1 - v);
    const float offset = static_cast<float>(curLine) * FloorHeight;
    // The clip offset goes up by as much as the view's transform goes down, so the clip window
    // keeps its place on the screen while the floors move through it.
    if (eng::ui::Panel* panel = towerScroll->panel()) panel->SetClipOffset({0, offset});
    eng::Transform& at = towerScroll->gameObject()->transform();
    at.SetLocalPosition(eng::Vec3{at.localPosition().x, -offset, at.localPosition().z});
    OnChange(bar->value());
}

// Turns on the cells around a bar value and turns off the rest. With maxLine 100, look 5 and value
// 0.5, lo is 47 - 5 = 42 and hi is 52; at value 1 lo is held at 0 and hi is 10.
void GameUITower::OnChange(float value) {
    if (maxLine < 1) return;
    const int32_t lo = std::max(static_cast<int32_t>((1 - value) * static_cast<float>(maxLine - look)) - look, 0);
    const int32_t hi = lo + 2 * look;
    for (size_t i = 0; i < towerList.size(); ++i) {
        One_Tower3d* cell = towerList[i].Get();
        if (!cell) continue;
        const auto k = static_cast<int32_t>(i);
        // The first and last cells stay on at any position, so the active cells still span the
        // full height of the tower.
        cell->gameObject()->SetActive(k == 0 || k == maxLine - 1 || (lo <= k && k <= hi));
    }
}

// ---- the reveal

void GameUITower::PlayAnimtor() {
    // The tower is first painted as if one floor fewer were cleared. The view then starts a floor
    // lower and the floor about to be revealed is still in fog, ready for StartAnimtor to scroll
    // up and fade it.
    PlayerData* p = Player();
    if (!p) return;
    RefreshTower(p->towerCurLine - 1);
    // A reveal still waiting is dropped, so two of them never drive the scroll bar together.
    StopRoutine("StartAnimtor");
    StartRoutine(StartAnimtor(eng::Ref<GameUITower>(this)), "StartAnimtor");
}

eng::Routine GameUITower::StartAnimtor(eng::Ref<GameUITower> self) {
    if (!self) co_return;
    // While isPlay is set, ButtonFight and ButtonTopTen do nothing.
    self->isPlay = true;
    co_await eng::WaitSeconds(0.5f);
    PlayerData* p = Player();
    // The window can be destroyed and the player data dropped during a wait, so both are looked at
    // again afterwards.
    if (!self || !p) co_return;
    const float target = eng::Mathf::Clamp01(1 - self->MakeScrollBarToCurValue(p->towerCurLine));
    eng::ui::ScrollBar* bar = self->towerScroll ? self->towerScroll->verticalScrollBar.Get() : nullptr;
    // Without a bar the tween runs from target to target; it still takes its second and still ends
    // in OnValueOver, which starts the fade.
    const float from = bar ? bar->value() : target;
    eng::Tween::Stop(self->gameObject(), RevealTween);
    eng::Ref<GameUITower> w = self;
    eng::Tween::ValueTo(self->gameObject(), from, target, 1.0f, [w](float v) {
        if (GameUITower* t = w.Get()) t->OnValueUpdate(v);
    })
        .Name(RevealTween)
        .OnComplete([w] {
            if (GameUITower* t = w.Get()) t->OnValueOver();
        });
    // Two seconds span the scroll of one second and the fog fade of one second that follows it.
    co_await eng::WaitSeconds(2.0f);
    if (self) self->isPlay = false;
}

// Culling is redone at each step of the scroll, so the floors coming into view are turned on in
// time.
void GameUITower::OnValueUpdate(float value) {
    if (eng::ui::ScrollBar* bar = towerScroll ? towerScroll->verticalScrollBar.Get() : nullptr) bar->SetValue(value);
    OnChange(value);
}

// Fades the fog of the floor after the last cleared one: with towerCurLine 4, the cell whose
// curLine is 5. When the whole tower is cleared no cell matches and nothing fades.
void GameUITower::OnValueOver() {
    eng::Tween::Stop(gameObject(), RevealTween);
    PlayerData* p = Player();
    if (!p) return;
    for (const eng::Ref<One_Tower3d>& c : towerList)
        if (One_Tower3d* cell = c.Get(); cell && cell->curLine == p->towerCurLine + 1) {
            cell->PlayShyAnimtor();
            return;
        }
}

// Takes the fog from opaque to clear in one second. The contents of the floor are not touched yet;
// they appear when OnPlayValueOver repaints.
void One_Tower3d::PlayShyAnimtor() {
    if (!shy) return;
    shy->SetAlpha(1);
    shy->gameObject()->SetActive(true);
    eng::Tween::Stop(gameObject(), FogTween);
    eng::Ref<One_Tower3d> self(this);
    eng::Tween::ValueTo(gameObject(), 1.0f, 0.0f, 1.0f, [self](float v) {
        if (One_Tower3d* c = self.Get()) c->OnPlayValueUpdate(v);
    })
        .Name(FogTween)
        .OnComplete([self] {
            if (One_Tower3d* c = self.Get()) c->OnPlayValueOver();
        });
}

void One_Tower3d::OnPlayValueUpdate(float value) {
    if (shy) shy->SetAlpha(value);
}

void One_Tower3d::OnPlayValueOver() {
    PlayerData* p = Player();
    GameUITower* w = GameUITower::instance();
    if (!p || !w) return;
    if (w->towerDontClick) w->towerDontClick->gameObject()->SetActive(false);
    // This time the true count is used, so Init takes the uncovered floor out of fog and gives it
    // its title and fight.
    w->RefreshTower(p->towerCurLine);
}

// ---- a floor's box

void One_Tower3d::ButtonBox() {
    SaveManager::AnalyticsDayEvent("playTower");
    auto reward = std::make_shared<RewardData>();
    // The list shown here comes from the local table. The request goes out when the reward window
    // calls back, and what the player receives is read from the reply.
    const std::optional<std::string_view> bag = XmlManager::GetValue(XmlType::trialTowerTemplate, curLine, "rewardDropBag", true);
    if (bag) DevozazTools::GetDragBag(TableRead::TryInt(*bag).value_or(0), reward->resultItem, reward->resultRes);
    eng::Ref<One_Tower3d> self(this);
    GameUIReward::ButtonOpen(reward, [self](const std::shared_ptr<RewardData>& data) {
        if (One_Tower3d* c = self.Get()) c->CallBack_Reward(data);
    }, false, true);
}

void One_Tower3d::CallBack_Reward(const std::shared_ptr<RewardData>&) {
    SendPackage(GameUITower::CM_TOWER_BOX).Send(NetData::SM_RECEIVE_REWARD, eng::Handler(this, &One_Tower3d::Net22420_CallBack), true);
}

// The order matters: the whole reply is read before anything is saved. If a drop fails to read,
// the method returns with the bag and towerRewardPass unchanged, so the box can still be opened.
void One_Tower3d::Net22420_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(NetData::SM_RECEIVE_REWARD, eng::Handler(this, &One_Tower3d::Net22420_CallBack));
    PlayerData* p = Player();
    GameUITower* w = GameUITower::instance();
    if (!rp || !p) return;
    auto reward = std::make_shared<RewardData>();
    try {
        const int32_t n = rp->CheckCount(rp->getByte(), DropBytes);
        for (int32_t k = 0; k < n; ++k) reward->AnalysisAddDrop(*rp);
    } catch (const FrameReadError& e) {
        eng::Log::Error("tower box rewards do not read, the box stays: " + std::string(e.what()));
        return;
    }
    reward->SaveBag(false);
    MessageJumpPanel::ShowAward(reward, false);
    DevozazTools::ShowHead(TextBox, false);
    // Must be set before the tower is repainted, since Init keeps the next floor in fog while this
    // box counts as unclaimed.
    p->towerRewardPass = curLine;
    // Above the top floor there is nothing to reveal, so the click-blocking layer is not raised;
    // RefreshTower is what lowers it again.
    if (!w || curLine >= w->maxLine) return;
    if (w->towerDontClick) w->towerDontClick->gameObject()->SetActive(true);
    Show(boxCollider, false);
    if (boxAnimator) boxAnimator->Play("Root2_Open");
    StartRoutine(OpenBox(eng::Ref<One_Tower3d>(this)));
}

// Gives the opening animation a second, then looks the window up again, as it may have gone in the
// meantime.
eng::Routine One_Tower3d::OpenBox(eng::Ref<One_Tower3d>) {
    co_await eng::WaitSeconds(1.0f);
    if (GameUITower* w = GameUITower::instance()) w->PlayAnimtor();
}

// ---- a floor's fight

void One_Tower3d::ButtonFight() {
    GameUITower* w = GameUITower::instance();
    PlayerData* p = Player();
    // Without the window the reveal flag is not asked for; with it, a press during the reveal is
    // ignored.
    if (!p || (w && w->isPlay)) return;
    eng::Ref<One_Tower3d> self(this);
    GameUIFightChange::ButtonOpen(BattleType::Tower, p->unitNormal,
                                  [self](std::vector<int32_t>& list, const eng::Objs& objs) {
                                      if (One_Tower3d* c = self.Get()) c->FightChange_CallBack(list, objs);
                                  },
                                  {});
}

void One_Tower3d::FightChange_CallBack(std::vector<int32_t>& newList, const eng::Objs&) {
    PlayerData* p = Player();
    if (!p) return;
    // Copies over the places both lists have; the player's own line-up keeps its length.
    for (size_t i = 0; i < newList.size() && i < p->unitNormal.size(); ++i) p->unitNormal[i] = newList[i];
    SendPackage sp(GameUITower::CM_TOWER_FIGHT);
    // The request has a fixed shape of six unit ids and then the pet. A list of four is sent as
    // its four ids and two zeros, and places past the sixth are not sent.
    for (size_t i = 0; i < 6; ++i) sp.addInt(i < newList.size() ? newList[i] : 0);
    sp.addInt(p->unitPetNormal);
    sp.Send(NetData::SM_DUPLICATE_REWARD, eng::Handler(this, &One_Tower3d::Net22001_CallBack), true);
}

void One_Tower3d::Net22001_CallBack(const eng::Objs&) {
    PlayerData* p = Player();
    eng::Analytics::LevelBegin("Tower_" + std::to_string(p ? p->towerCurLine : 0) + "_0");
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(NetData::SM_DUPLICATE_REWARD, eng::Handler(this, &One_Tower3d::Net22001_CallBack));
    // Taken before the windows are closed, so that what follows does not read the cell again.
    const int32_t floor = curLine;
    GameUIFightChange::ButtonClose();
    GameUITower::ButtonClose();
    const std::optional<std::string_view> prefab = XmlManager::GetValue(XmlType::trialTowerTemplate, floor, "prefab", false);
    const std::shared_ptr<BattleData>& battle = BattleManager::battleData;
    // When the battle already running uses this floor's level, the result window is closed and the
    // fight restarted in place; in other cases a new fight is entered.
    if (GameData::gameState == GameState::Battle && battle && prefab && battle->levelName == *prefab) {
        if (GameUIBattleResult* result = GameUIBattleResult::instance()) result->ButtonClose();
        BattleManager::GoFightAgain(floor, BattleType::Tower, 0, rp);
        return;
    }
    BattleManager::GoFight(floor, BattleType::Tower, 0, rp);
}

// ---- the top ten

void GameUITower::ButtonTopTen() {
    if (!isPlay) TopOpen();
}

// Sends the request; the pane itself opens when the reply arrives.
void GameUITower::TopOpen() {
    if (AudioManager* audio = AudioManager::instance()) audio->PlayAudio(UIAudioType::OpenUI);
    SendPackage(CM_TOWER_TOP).Send(SM_TOWER_TOP, eng::Handler(this, &GameUITower::Net22410_CallBack), true);
}

void GameUITower::TopClose() {
    if (eng::GameObject* pane = gameObject()->FindChild("TopTen")) pane->SetActive(false);
}

void GameUITower::Net22410_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_TOWER_TOP, eng::Handler(this, &GameUITower::Net22410_CallBack));
    PlayerData* p = Player();
    if (!rp || !p) return;
    eng::GameObject* pane = gameObject()->FindChild("TopTen");
    if (pane) pane->SetActive(true);
    SetText(whichFloorLabel, DevozazTools::GetLanguage(TextFloor, {p->towerMaxLine}));
    if (pane) DevozazToolsUi::PlayAnimator_Position_UpDown(pane);
    eng::GameObject* parent = grid.Get();
    eng::GameObject* tmpl = topOne ? topOne->gameObject() : nullptr;
    // Declared outside the try because the rows are hidden by it afterwards. If the count itself
    // is refused it stays 0 and no row is shown.
    int32_t n = 0;
    try {
        // The 17 bytes are two ints, a short and four single bytes, 14 together, which leaves 3
        // for an empty name.
        n = rp->CheckCount(rp->getByte(), TopRowBytes);
        for (int32_t i = 0; i < n; ++i) {
            // The fields are read into locals one by one, in the order of the reply. As arguments
            // of one call they could be read in another order, because C++ does not fix it.
            const int32_t id = rp->getInt();
            std::string name = rp->getString();
            const uint8_t level = rp->getByte();
            const uint8_t star = rp->getByte();
            const uint8_t wake = rp->getByte();
            const uint8_t vip = rp->getByte();
            const int32_t rid = rp->getInt();
            const int16_t floor = rp->getShort();
            auto data = std::make_shared<ShowData>(id, rid, level, vip, std::move(name), star, wake, nullptr);
            // Rows from an earlier opening are filled again; a copy is made just when the list is
            // too short.
            if (static_cast<size_t>(i) >= topList.size()) {
                if (!parent || !tmpl) break;
                eng::Ref<eng::GameObject> copy = DevozazToolsUi::cloneGameObject(tmpl, parent, true);
                if (!copy) break;
                copy->SetName(std::to_string(i));
                topList.emplace_back(copy->GetComponent<One_TowerTopTen>());
            }
            if (One_TowerTopTen* row = topList[static_cast<size_t>(i)].Get()) row->Init(i, floor, data);
        }
    } catch (const FrameReadError& e) {
        eng::Log::Error("tower top ten does not read, the rows read are shown: " + std::string(e.what()));
    }
    if (auto* layout = parent ? parent->GetComponent<eng::ui::Grid>() : nullptr) layout->Reposition();
    if (topScroll) {
        topScroll->ResetPosition();
        std::vector<eng::Ref<eng::GameObject>> rows;
        // A lost row keeps an empty place, so the positions still match the ranks that n is
        // compared with.
        for (const auto& r : topList) rows.emplace_back(r ? r->gameObject() : nullptr);
        // Rows past the list stay hidden, those of an earlier, longer list too.
        if (auto* hide = topScroll->gameObject()->GetComponent<ScrollAutoHide>()) hide->Init(rows, n);
        else
            for (size_t i = 0; i < rows.size(); ++i)
                if (rows[i]) rows[i]->SetActive(static_cast<int32_t>(i) < n);
    }
}

void One_TowerTopTen::Init(int32_t i, int32_t f, std::shared_ptr<ShowData> d) {
    index = i;
    floor = f;
    data = std::move(d);
    Refresh();
}

void One_TowerTopTen::Refresh() {
    static constexpr const char* Marks[] = {"jingjichang_1ST", "jingjichang_2nd", "jingjichang_3rd"};
    // Ranks count from 0: 0 to 2 show one of the three marks, and index 3 shows the text "4". The
    // row may be reused, so each branch also clears what the other one sets.
    if (index < 3) {
        SetText(indexLabel, "");
        if (indexSprite) {
            indexSprite->gameObject()->SetActive(true);
            indexSprite->SetSpriteName(Marks[index]);
        }
    } else {
        SetText(indexLabel, std::to_string(index + 1));
        if (indexSprite) indexSprite->gameObject()->SetActive(false);
    }
    if (!data) return;
    if (One_Head* h = head.Get()) h->InitHeroData(std::make_shared<HeroData>(data->rid(), data->level, data->star, 0, data->wake));
    SetText(nameLabel, data->name);
    SetText(lvLabel, "[FFBE00]Lv.[-]" + std::to_string(data->level));
    SetText(floorLabel, DevozazTools::GetLanguage(TextFloor, {floor}));
    PlayerData* p = Player();
    // The player's own row has no find button; without player data no row can be recognised as
    // theirs and the button shows.
    Show(buttonFind, !p || data->id != p->id);
}

void One_TowerTopTen::ButtonFind() {
    if (data) GameUIFriendInfo::ButtonOpen(data->id);
}

} // namespace Devozaz
