/*
 * Sells gold for diamonds, one buy per server request, and animates a furnace after each answer. A
 * tap sets the number of buys in CanClickCount, and DoAction then drives a loop: startNow sends
 * one request, CallBack_nextRes reports the change in holdings, PlayEnd runs the animation and
 * calls DoAction again until the count is 0. A refusal leaves the loop early. CanClickCount and
 * isPlay together keep a second tap from starting another batch, and playNum tells the animation
 * whether it belongs to a single buy or to five.
 */
#include "src/items/MainAlchemy.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Tweener.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/UIManager.h"
#include "src/campaign/QuestControl.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/items/WindowParts.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/MessageControl.h"
#include "src/net/NetData.h"
#include "src/shop/VIPPanel.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

constexpr float SwingStep = 0.05f;
constexpr float PingPongSwing = 0.1f;
constexpr float OneWait = 1.5f;
constexpr float FiveWait = 0.6f;

// Buys already made today, which is also the index of the next price on the ladder; 0 without
// player data.
int32_t Bought() {
    const PlayerData* p = NetData::playerData.get();
    return p ? p->alchemyBuyTime : 0;
}

void Restart(const eng::Ref<eng::GameObject>& o) {
    if (!o) return;
    o->SetActive(false);
    o->SetActive(true);
}

} // namespace

void MainAlchemy::Start() {
    if (Effect_ui_lianjin) {
        if (eng::GameObject* c = Effect_ui_lianjin->FindChild("Effect_coinDrop")) coinDrop = c->Self();
        if (eng::GameObject* c = Effect_ui_lianjin->FindChild("Effect_coinDrop2")) coinDrop2 = c->Self();
    }
    if (luzi) tween = eng::Ref<eng::ui::TweenRotation>(luzi->GetComponent<eng::ui::TweenRotation>());
    ButtonClose();
    // OnDestroy removes this event with the same handler, so the time manager does not keep
    // calling a destroyed window.
    if (TimeManager* time = TimeManager::instance())
        time->AddEvent(TimeManager::EVENT_TIMEFLOW_DAY, eng::Handler(this, &MainAlchemy::TimeCheck), false);
    hasUIBlack(true);
}

void MainAlchemy::OnDestroy() {
    if (TimeManager* time = TimeManager::existing())
        time->RemoveEvent(TimeManager::EVENT_TIMEFLOW_DAY, eng::Handler(this, &MainAlchemy::TimeCheck));
}

void MainAlchemy::ButtonOpen() {
    MainAlchemy* w = instance();
    if (!w) {
        eng::Log::Warning("no alchemy window to open");
        return;
    }
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    window::Xuhua(false);
    w->RootShow(true);
    // Hides coins left over from an earlier buy; PlayEnd switches them on again when they are due.
    for (const auto* c : {&w->coinDrop, &w->coinDrop2})
        if (*c) (*c)->SetActive(false);
    w->RefreshButton();
    w->UpdateMoneyLabel();
    DevozazToolsUi::PlayAnimator_Scale(w->gameObject());
    itemui::LoadBack({w->texture}, BACK);
}

void MainAlchemy::ButtonClose() {
    window::Xuhua(true);
    RootShow(false);
    if (DownloadManager* loader = DownloadManager::existing()) loader->Clear(BACK, true);
    StopRoutine("PlayEnd");
}

void MainAlchemy::ButtonExit() {
    if (!isPlay) ButtonClose();
}

// The allowance is the "gold" column of the player's VIP row, and 0 without player data, which
// disables both buy buttons.
int32_t MainAlchemy::EveryDayTime() {
    const PlayerData* p = NetData::playerData.get();
    return p ? TableRead::IntOr(XmlManager::GetRow(XmlType::vipTemplate, p->vip), "gold", 0) : 0;
}

int32_t MainAlchemy::CanGetGold() {
    const std::vector<int32_t> v = TableRead::ConstantList(PriceRow);
    return v.empty() ? 0 : v[0];
}

// Value [0] of the row is the gold amount and the prices follow it. With {1000, 10, 20, 30} the
// last price index is 2: time 0 costs 10, time 2 costs 30, and time 7 also costs 30. A row without
// a price gives 0.
int32_t MainAlchemy::GetUseMoney(int32_t time) {
    const std::vector<int32_t> v = TableRead::ConstantList(PriceRow);
    if (v.size() < 2) return 0;
    const int32_t last = static_cast<int32_t>(v.size()) - 2;
    return time >= 0 && time <= last ? v[static_cast<size_t>(time) + 1] : v.back();
}

// Starts at today's count, so with prices 10, 20, 30 and one buy made, the next three cost 20 + 30
// + 30 = 80.
int32_t MainAlchemy::GetMoneyByTime(int32_t needTime) {
    const int32_t t = Bought();
    int32_t sum = 0;
    for (int32_t i = 0; i < needTime; ++i) sum += GetUseMoney(t + i);
    return sum;
}

void MainAlchemy::RefreshButton() {
    const int32_t left = EveryDayTime() - Bought();
    if (OneBtn) OneBtn->SetIsEnabled(left > 0);
    // The batch needs all five buys to be left: with 4 left only the single buy stays enabled.
    if (MulBtn) MulBtn->SetIsEnabled(left > 4);
}

void MainAlchemy::UpdateMoneyLabel() {
    const int32_t t = Bought();
    if (MoneyLabel) MoneyLabel->SetText(std::to_string(GetUseMoney(t)));
    if (GoldLabel) GoldLabel->SetText(std::to_string(CanGetGold()));
    if (UseLabel) UseLabel->SetText(std::to_string(EveryDayTime() - t) + "/" + std::to_string(EveryDayTime()));
    const std::vector<int32_t> pairs = TableRead::ConstantList(HintRow);
    std::string hint = "[FFFF00]" + DevozazTools::GetLanguage(-40167) + "[-]";
    // The row holds pairs of a buy number and a value; the first pair beyond today's count is
    // used, so the pairs must be in ascending order. With 3 buys made, {1, 2, 5, 3} skips the
    // first pair and shows 2 buys to go and the value 3. A pair for buy 4 would use the next-buy
    // text instead. A trailing odd value is ignored, and with no pair ahead the default hint
    // stays.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const int32_t a = pairs[i], b = pairs[i + 1];
        if (a <= t) continue;
        hint = a == t + 1 ? DevozazTools::GetLanguage(-40313, {b}) : DevozazTools::GetLanguage(-40314, {a - t, b});
        break;
    }
    if (msgLabel) msgLabel->SetText(hint);
}

void MainAlchemy::Short(int32_t price) {
    const int32_t held = DevozazTools::GetRes(ResType::Money);
    // The box may be answered after the window is gone, so the callback holds a ref and tests it.
    eng::Ref<MainAlchemy> self(this);
    GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), DevozazTools::GetLanguage(-40884, {price - held}),
                                   [self](bool yes) {
                                       if (self) self->BuyOpen(yes);
                                   });
}

void MainAlchemy::ButtonGetOne() {
    if (CanClickCount > 0 || isPlay) return;
    const int32_t price = GetUseMoney(Bought());
    if (DevozazTools::GetRes(ResType::Money) < price) {
        Short(price);
        return;
    }
    // Set here for a single buy, but not in ButtonGetFive: there PlayEnd takes a false isPlay as
    // the sign of the first round and sets it itself. Until then a batch is protected by
    // CanClickCount, which is still 4 after the first request.
    isPlay = true;
    CanClickCount = 1;
    playNum = 1;
    DoAction();
}

void MainAlchemy::ButtonGetFive() {
    if (CanClickCount > 0 || isPlay) return;
    const int32_t price = GetMoneyByTime(5);
    if (DevozazTools::GetRes(ResType::Money) < price) {
        Short(price);
        return;
    }
    CanClickCount = 5;
    playNum = 5;
    DoAction();
}

void MainAlchemy::BuyOpen(bool b) {
    if (b) VIPPanel::ButtonOpen(false);
}

// Begin sets the duration and the end angle; the start angle and the style are then set on the
// tween it returns. The tween is kept so that a refusal can stop it.
void MainAlchemy::Swing(float from, float to, float seconds, bool pingPong) {
    if (!luzi) return;
    auto* t = eng::ui::TweenRotation::Begin(luzi.Get(), seconds, {0, 0, to});
    t->from = {0, 0, from};
    t->style = pingPong ? eng::ui::TweenStyle::PingPong : eng::ui::TweenStyle::Once;
    tween = eng::Ref<eng::ui::TweenRotation>(t);
}

bool MainAlchemy::FurnaceAtRest() const {
    return !tween || !tween->enabled() || tween->style != eng::ui::TweenStyle::PingPong;
}

// One turn of the buy loop: sends the next request while buys are left, otherwise ends the batch
// and frees the buttons.
void MainAlchemy::DoAction() {
    if (CanClickCount > 0) {
        startNow();
        return;
    }
    // Only a batch of five leaves the furnace swinging back and forth; this one-way swing to 0
    // ends that. A single buy has already finished at 0.
    if (playNum == 5) Swing(10, 0, SwingStep, false);
    RefreshButton();
    isPlay = false;
}

void MainAlchemy::startNow() {
    // Counted down before sending, so the count is the number of buys still to be requested. The
    // holdings are noted next because the answer is judged by their difference.
    --CanClickCount;
    oldGoldRes = DevozazTools::GetRes(ResType::Gold);
    oldMoneyRes = DevozazTools::GetRes(ResType::Money);
    if (MessageControl* control = MessageControl::instance())
        control->BuyRes(ResType::Gold, eng::Handler(this, &MainAlchemy::CallBack_nextRes),
                        eng::Handler(this, &MainAlchemy::CallBack_refused));
}

void MainAlchemy::CallBack_refused(const eng::Objs&) {
    CanClickCount = 0;
    isPlay = false;
    StopRoutine("PlayEnd");
    // The tween is disabled before the angle is reset, since a running one would turn the furnace
    // away from 0 again.
    if (tween) tween->SetEnabled(false);
    if (luzi) luzi->transform().SetLocalEulerAngles({});
    RefreshButton();
    UpdateMoneyLabel();
}

void MainAlchemy::ShowFactor(int32_t factor, int32_t value) {
    const std::string gold = DevozazTools::GetResLanguage(ResType::Gold);
    if (factor > 1) DevozazTools::ShowHead(20027, false, {factor, value, gold});
    else DevozazTools::ShowHead(20025, false, {value, gold});
}

// Works out the result from the holdings before and after, so they must already be updated when
// this runs. From 500 to 2500 gold with a fixed amount of 1000, the gain is 2000 and the factor 2.
void MainAlchemy::CallBack_nextRes(const eng::Objs&) {
    const int32_t gold = DevozazTools::GetRes(ResType::Gold);
    const int32_t money = DevozazTools::GetRes(ResType::Money);
    if (gold > oldGoldRes) {
        const int32_t gained = gold - oldGoldRes;
        const int32_t per = CanGetGold();
        // Whole division; a factor of 1 or 0, also when no fixed amount is known, leads to the
        // plain message without a multiplier.
        ShowFactor(per > 0 ? gained / per : 0, gained);
        QuestControl::SetQuest(QuestionFinishType::BuyResource, {1});
    }
    if (money < oldMoneyRes)
        DevozazTools::ShowHead(20026, false, {oldMoneyRes - money, DevozazTools::GetResLanguage(ResType::Money)});
    eng::Analytics::CoinSpent("getGold", "2", oldMoneyRes - money, money);
    if (UIManager* ui = UIManager::existing()) ui->DoEvent(UIManager::MessageInfo::UpdateRes);
    PlayGetEffect();
}

void MainAlchemy::PlayGetEffect() {
    // Keeps a single PlayEnd alive; two would each call DoAction and advance the batch twice.
    StopRoutine("PlayEnd");
    StartRoutine(PlayEnd(eng::Ref<MainAlchemy>(this)), "PlayEnd");
}

// Static and working through a ref, because the window can be destroyed during a wait; the ref is
// tested after each wait before it is used again.
eng::Routine MainAlchemy::PlayEnd(eng::Ref<MainAlchemy> self) {
    if (!self) co_return;
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::GetGold);
    if (self->playNum == 1) {
        // One swing in three legs, 0 to -10, to 10 and back to 0, each waited out for 0.05 s
        // before the next begins, with the coins dropping at the end.
        const float steps[3][2] = {{0, -10}, {-10, 10}, {10, 0}};
        for (const auto& s : steps) {
            self->Swing(s[0], s[1], SwingStep, false);
            co_await eng::WaitSeconds(SwingStep);
            if (!self) co_return;
        }
        Restart(self->coinDrop);
        co_await eng::WaitSeconds(OneWait);
    } else if (self->playNum == 5) {
        // True only in the first round of five, which starts the continuous swing and the coins.
        // The later rounds find isPlay set and just wait 0.6 s, so the swing runs on without a
        // break.
        if (!self->isPlay) {
            self->isPlay = true;
            self->Swing(-10, 10, PingPongSwing, true);
            co_await eng::WaitSeconds(PingPongSwing);
            if (!self) co_return;
            Restart(self->coinDrop2);
        }
        co_await eng::WaitSeconds(FiveWait);
    }
    if (!self) co_return;
    self->UpdateMoneyLabel();
    // Closes the loop: this either requests the next buy or ends the batch.
    self->DoAction();
}

// On the day change the count goes back to 0 even while the window is hidden. If it is showing,
// ButtonOpen redraws the prices, the allowance and the buttons from the new count.
void MainAlchemy::TimeCheck(const eng::Objs&) {
    PlayerData* p = NetData::playerData.get();
    if (!p) return;
    p->alchemyBuyTime = 0;
    if (gameObject()->activeSelf()) ButtonOpen();
}

} // namespace Devozaz
