#pragma once
// MainAlchemy ("AlchemyPanel"): gold for diamonds, a limited number of times a day (the VIP row's
// allowance). Each buy of the day costs more, down a price ladder whose last price holds for every
// later buy, and yields a fixed amount of gold that the server may multiply; the window shows the
// multiplier it observes. One buy or five in a row, each after the last one's furnace animation.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class MainAlchemy : public StaticWindow<MainAlchemy> {
public:
    static constexpr const char* TemplateName = "AlchemyPanel";
    static constexpr const char* BACK = "Icon_b19";
    static constexpr int32_t PriceRow = 84;
    static constexpr int32_t HintRow = 132;

    int32_t CanClickCount = 0;
    int32_t playNum = 0;
    bool isPlay = false;
    int32_t oldGoldRes = 0;
    int32_t oldMoneyRes = 0;

    eng::Ref<eng::ui::Label> UseLabel, MoneyLabel, GoldLabel, msgLabel;
    eng::Ref<eng::ui::Button> OneBtn, MulBtn;
    eng::Ref<eng::GameObject> Effect_ui_lianjin, coinDrop, coinDrop2, luzi;
    eng::Ref<eng::ui::TweenRotation> tween;
    eng::Ref<eng::ui::Texture> texture;

    static void ButtonOpen();
    void ButtonClose();
    void ClearData() {}
    void ButtonGetOne();
    void ButtonGetFive();
    void ButtonExit();

    void RefreshButton();
    void UpdateMoneyLabel();
    // The price of a buy when time buys were made today.
    static int32_t GetUseMoney(int32_t time);
    // The price of the next needTime buys.
    static int32_t GetMoneyByTime(int32_t needTime);
    static int32_t CanGetGold();
    static int32_t EveryDayTime();
    void DoAction();
    void startNow();
    void CallBack_nextRes(const eng::Objs& objs);
    // The server refused a buy: the batch ends there, and the window is free again.
    void CallBack_refused(const eng::Objs& objs);
    static void ShowFactor(int32_t factor, int32_t value);
    void PlayGetEffect();
    void BuyOpen(bool b);
    void TimeCheck(const eng::Objs& objs);
    // The furnace at rest (no swing).
    bool FurnaceAtRest() const;

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static eng::Routine PlayEnd(eng::Ref<MainAlchemy> self);
    void Swing(float from, float to, float seconds, bool pingPong);
    void Short(int32_t price);
};

} // namespace Devozaz
