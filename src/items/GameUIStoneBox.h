#pragma once
// GameUIStoneBox ("StoneBoxPanel"): the lottery. Four kinds of draw, paid with a draw item or with
// diamonds, the single ones free on a timer. The window keeps each kind's draw state from the
// login's state reply and advances it itself after every draw; it checks the cost before asking,
// applies the reply (rewards, cost, free-draw state, the kind's extra reward) and shows the drawn
// cards, turning them one by one (One_StoneBox). It also owns the main screen's summon dot.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/app/TimeManager.h"
#include "src/app/StaticWindow.h"

namespace Devozaz {

class RewardData;
class One_Item;
class One_StoneBox;

enum class StoneBoxType : int32_t {
    None = 0,
    StoneOne = 1, // one draw paid with draw items
    MoneyOne = 2, // one draw paid with diamonds
    MoneyTen = 3,
    StoneTen = 4,
};

// One kind's draw state.
struct StoneBoxData {
    StoneBoxType id = StoneBoxType::None;
    int32_t freeNum = 0;      // free draws still available
    DateTime nextFreeTime{};  // server time of the next free draw
    int32_t buyNum = 0;       // draws made so far
};

// One price group of the choose view: the cost icon, the price, a note and a second label.
struct StoneBoxPrice {
    eng::Ref<eng::ui::Sprite> icon;
    eng::Ref<eng::ui::Label> label, jin, sm;
};

class GameUIStoneBox : public StaticWindow<GameUIStoneBox> {
public:
    static constexpr const char* TemplateName = "StoneBoxPanel";
    static constexpr const char* BACK = "Icon_b23";
    static constexpr int16_t CM_LOTTERY_INFO = 14100;
    static constexpr int16_t SM_LOTTERY_INFO = 24100;
    static constexpr int16_t CM_LOTTERY_DRAW = 14101;
    static constexpr int16_t SM_LOTTERY_DRAW = 24101;
    static constexpr int32_t RushRow = 228;   // extra rewards and the shown draw limits
    static constexpr int32_t CycleRow = 135;  // the luck cycle of diamond draws
    static constexpr int32_t RechargeMode = 12;

    // Asks for the draw state (14100, reply 24100).
    static void GetInfo();
    // The draw state: the luck counter and one entry per kind.
    static void Net24100_CallBack(const eng::Objs& objs);
    // Shows the main screen's summon dot exactly when some kind has a free draw that is due.
    static void RefreshMainRed();
    static void ButtonOpen();
    void ButtonClose();
    void ButtonExit() { ButtonClose(); }
    void ClearData() {}

    void ButtonOne();
    void ButtonTen();
    void ButtonMoneyOne();
    void ButtonMeneyTen();
    void ButtonAgain();
    // Whether the draw of nowUse can be asked for; sets isFree; with show, tells why not.
    bool Check(bool show);
    void BeginGet(bool b);
    void Net24101_CallBack(const eng::Objs& objs);
    void BuyOpen(bool yes);
    void RecommendTeamBtn();

    void RefreshRes(const eng::Objs& objs = {});
    void RefreshTime(const eng::Objs& objs = {});
    void Init();
    void InitData(const eng::Objs& objs = {});
    void OpenChoose();
    void OpenResult();
    void RefreshResult();

    // The reveal (the cards of the chosen grid fly in, then turn one by one).
    static eng::Routine Play(eng::Ref<GameUIStoneBox> self);
    static eng::Routine PlayHero(eng::Ref<GameUIStoneBox> self);
    void PlayCallBack();
    // The cards of the grid of root ("Grid/0", "Grid/1", ...).
    static std::vector<One_StoneBox*> Cards(eng::GameObject* root);

    // The diamond price of kind: "consumeMoney", or for MoneyTen under recharge mode 12 the
    // recharge table's price; none when the row has no diamond price.
    static std::optional<int32_t> Price(StoneBoxType kind);

    static inline std::map<StoneBoxType, StoneBoxData> saveData;

    std::vector<std::shared_ptr<RewardData>> getReward;
    StoneBoxType nowUse = StoneBoxType::None;
    bool isFree = false;
    bool isRusk = false;
    int32_t index = 0;
    bool isContinue = true;

    eng::Ref<eng::GameObject> choose, result, topLeft;
    eng::Ref<eng::ui::Texture> texture;
    StoneBoxPrice one, ten, oneMoney, tenMoney;
    eng::Ref<eng::GameObject> zhe, zhe2;
    eng::Ref<eng::ui::Label> oneBuyCount1, tenBuyCount1, oneBuyCount2, tenBuyCount2;
    eng::Ref<eng::ui::Label> stoneLabel, moneyLabel;
    eng::Ref<eng::ui::Label> leftTitle, rightTitle, rightCount;
    eng::Ref<eng::GameObject> leftRed, rightRed;
    eng::Ref<eng::GameObject> rootOne, rootTen, rootButton, buttonAgain;
    eng::Ref<One_Item> otherReward;
    eng::Ref<eng::GameObject> jizhi;

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Start() override;

private:
    void Draw(StoneBoxType kind);
    void Deduct();
    void ExtraReward();
    void LabelAgain();
    void Subscribe(bool on);
    void StopReveal();
    eng::RoutineHandle playing;
};

} // namespace Devozaz
