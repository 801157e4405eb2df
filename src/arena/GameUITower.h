#pragma once
// GameUITower ("TowerPanel"): the trial tower. The player record holds the tower's state (floors,
// resets used, a running sweep), which the state reply 22400 fills at login and after a sweep
// starts. The window shows the climbing pane (the player's model, the best floor, the next floor's
// power) or the sweeping pane (time left, the floor reached, the swept floors' rewards), the floors
// as a scrolled stack of cells, and the top-ten pane. It resets the climb at the day's price,
// starts, finishes early and collects a sweep, fights the next floor and claims floor boxes.
//
// The entry points are static and act on the one window object made with the other windows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/arena/ArenaWindow.h"

namespace eng {
class Animator;
}

namespace Devozaz {

class One_Item;
class One_Head;
class RewardData;
class ShowData;
class ReceiveParse;

// A row of the sweep's reward list: a floor and the items it gave.
class One_Tower : public eng::Component {
public:
    eng::Ref<eng::ui::Label> numLabel;
    std::shared_ptr<RewardData> rewardData;
    int32_t num = 0;
    eng::Ref<eng::ui::Label> noItemShowLabel;
    eng::Ref<eng::GameObject> grid;
    std::vector<eng::Ref<One_Item>> list;

    void Init(int32_t num, std::shared_ptr<RewardData> rewardData);
};

// A floor of the tower: its title, guardian, box, fight button and fog.
class One_Tower3d : public eng::Component {
public:
    eng::Ref<eng::ui::Label> floorLabel;
    eng::Ref<eng::GameObject> title, buttonFight, box, boxCollider;
    eng::Ref<eng::Animator> boxAnimator;
    eng::Ref<eng::ui::Widget> shy;
    bool isFog = false;
    int32_t myLine = 0;
    int32_t curLine = 0;
    eng::Ref<eng::GameObject> avataPostion;

    void Init(int32_t index, int32_t myLine);
    void PlayShyAnimtor();
    void OnPlayValueUpdate(float value);
    void OnPlayValueOver();
    void downHandler(const std::string& asset);
    void ButtonBox();
    void CallBack_Reward(const std::shared_ptr<RewardData>& data);
    void Net22420_CallBack(const eng::Objs& args);
    void ButtonFight();
    void FightChange_CallBack(std::vector<int32_t>& newList, const eng::Objs& objs);
    void Net22001_CallBack(const eng::Objs& args);

private:
    static eng::Routine OpenBox(eng::Ref<One_Tower3d> self);
};

// A row of the top ten.
class One_TowerTopTen : public eng::Component {
public:
    eng::Ref<eng::ui::Label> indexLabel;
    eng::Ref<eng::ui::Sprite> indexSprite;
    eng::Ref<One_Head> head;
    eng::Ref<eng::ui::Label> nameLabel, lvLabel, floorLabel;
    eng::Ref<eng::GameObject> buttonFind;
    std::shared_ptr<ShowData> data;
    int32_t index = 0;
    int32_t floor = 0;

    void Init(int32_t index, int32_t floor, std::shared_ptr<ShowData> data);
    void Refresh();
    void ButtonFind();
};

class GameUITower : public ArenaWindow<GameUITower> {
public:
    GameUITower();
    ~GameUITower() override;

    static constexpr const char* TemplateName = "TowerPanel";
    static constexpr const char* BACK = "Icon_b12";
    static constexpr int16_t SM_TOWER_INFO = 22400;
    static constexpr int16_t CM_TOWER_INFO = 12400, CM_TOWER_FIGHT = 12401, CM_TOWER_RESET = 12402,
                             CM_TOWER_BOX = 12403, CM_TOWER_AUTO = 12411, CM_TOWER_QUICK = 12412,
                             CM_TOWER_GET = 12413, CM_TOWER_TOP = 12420, SM_TOWER_TOP = 22410;
    static constexpr int32_t QuickPriceRow = 70, ResetPriceRow = 158;
    // Every floor is this high; the scroll extent adds the margin.
    static constexpr float FloorHeight = 406, ScrollMargin = 170;


    // The window plays the reveal of the newly reached floor the next time it initialises, then
    // clears this.
    static inline bool isShowAnimator = false;
    int32_t maxLine = 0;
    int32_t look = 3;
    eng::Ref<eng::GameObject> root, rootAuto;
    bool isPlay = false;
    eng::Ref<eng::ui::Widget> towerDontClick;
    eng::Ref<eng::ui::ScrollView> towerScroll;
    eng::Ref<One_Tower3d> towerOne;
    eng::Ref<eng::GameObject> towerGrid;
    std::vector<eng::Ref<One_Tower3d>> towerList;
    eng::Ref<eng::ui::Label> passLabel, fightNumLabel, haveCountLabel;
    eng::Ref<eng::GameObject> avataPostion;
    eng::Ref<eng::ui::Label> haveTimeLabel, curPassLabel;
    eng::Ref<eng::GameObject> buttonQuick, buttonGet;
    int32_t lastPass = -1;
    int32_t allTime = 0;
    eng::Ref<eng::ui::ScrollView> scroll;
    eng::Ref<One_Tower> one;
    eng::Ref<eng::GameObject> table;
    std::vector<eng::Ref<One_Tower>> list;
    int32_t reCost = 0;
    eng::Ref<eng::ui::Label> whichFloorLabel;
    eng::Ref<eng::ui::ScrollView> topScroll;
    eng::Ref<One_TowerTopTen> topOne;
    eng::Ref<eng::GameObject> grid;
    std::vector<eng::Ref<One_TowerTopTen>> topList;

    // Sends request id (12400 asks for the state, 12411 starts a sweep) with an empty body,
    // awaiting the state reply.
    static void GetInfo(int32_t id);
    // The tower state reply; a reply that does not read whole changes nothing.
    static void Net22400_CallBack(const eng::Objs& args);
    // Rebuilds the shown window from the tower state.
    static void Init();
    static void ButtonOpen();
    static void ButtonClose();
    void ClearData() {}
    // The close control: ends the battle when the window was reopened inside one.
    void Close();

    void ButtonReset();
    void ButtonAutoFight();
    void ButtonQuick();
    void ButtonGet();
    void ButtonTopTen();
    void TopOpen();
    void TopClose();
    void CallBack_TIMEFLOW(const eng::Objs& args);
    void Net22410_CallBack(const eng::Objs& args);

    // The floor view.
    void RefreshTower(int32_t curLine);
    void RefreshScrollBar(int32_t curLine);
    void PlayAnimtor();
    float MakeScrollBarToCurValue(int32_t curIndex) const;
    void OnChange(float value);
    void OnValueUpdate(float value);
    void OnValueOver();
    One_Tower3d* CopyCell(int32_t i);

    // The price of quick-finishing the running sweep now: the constant times the started minutes.
    static int32_t QuickPrice();
    // Seconds left of the running sweep on the engine's real-time clock (may be negative).
    static int32_t SecondsLeft();
    // Resets allowed today by the player's VIP row.
    static int32_t ResetsAllowed();

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Open();
    void Shut();
    void InitWindow();
    void RefreshRoot();
    void RefreshRootAuto();
    void RefreshList();
    void ListenTick(bool on);
    void InitData(const eng::Objs& objs);
    void ButtonReset_CallBack(bool yes);
    void Net30001_CallBack(const eng::Objs& objs);
    void ButtonQuick_CallBack(bool yes);
    void Net30001_12412CallBack(const eng::Objs& objs);
    void Net22420_CallBack(const eng::Objs& objs);
    static eng::Routine StartAnimtor(eng::Ref<GameUITower> self);
};

} // namespace Devozaz
