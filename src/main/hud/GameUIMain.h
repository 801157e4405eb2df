#pragma once
// GameUIMain: the main screen, the window "MainPanel" of the main-city state: the top bar with
// the player's head, level, experience, gold, money, stamina and energy with their regeneration,
// VIP and fight power; the two collapsible menus and their sub-menus; the red dots, the quest
// button, the next-function hint and the event slots; the advert pictures, the statue of the
// hall-of-fame leader, the tapped player and the cross-server entry.
//
// Other subsystems call its operations through the class (GameUIMain::BagRed()); with no screen
// they do nothing. Stamina and energy keep regenerating while the screen is closed: the second
// tick handlers are subscribed once, when the window first starts.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Fwd.h"
#include "src/app/UIBase.h"
#include "src/data/Fwd.h"
#include "src/shop/OAData.h"

namespace Devozaz {

// Where the main screen goes when it next opens after a battle.
enum class BattleReturnType : int32_t {
    BattleDefault = 0,
    BattleGuideDefault = 1, // the guild's main window
    BattleIsLand = 2,
    BattleFindBox = 3, // the treasure hunt
};

class GameUIMain : public UIBase<GameUIMain> {
public:
    static constexpr const char* TemplateName = "MainPanel";
    static constexpr int16_t CM_ICON_INFO = 17401;
    static constexpr int16_t SM_ICON_INFO = 27401;
    static constexpr int16_t CM_MEET_INFO = 14003;
    static constexpr int16_t SM_MEET_INFO = 24003;

    eng::Ref<eng::GameObject> redPoint_meet, zaixianlibao, zhaoHuangRed, questRead, huodongzhiyingRed, bagRed,
        boilingRed, shilianRed, buildRed, kaiFuHuoDong, vip, shangDian, zuanshiAddButton, jinbiAddButton,
        jingliAddButton, tiliAddButton, fbBtn, fbTips, shouChong, someDayButton, limitTimeButton;
    // Set by the battle result; read, and set back to BattleDefault, when the main screen next opens.
    static inline BattleReturnType lastBattleType = BattleReturnType::BattleDefault;
    bool isReConnect = false;
    eng::Ref<eng::GameObject> buttonMenuOpen; // the menu toggle, turned by its rotation
    std::vector<eng::Ref<eng::GameObject>> hMenu;
    eng::Ref<eng::GameObject> targetHMenu;
    std::vector<eng::Vec2> hMenuList;
    std::vector<eng::Ref<eng::GameObject>> vMenu;
    eng::Ref<eng::GameObject> targetVMenu;
    std::vector<eng::Vec2> vMenuList;
    bool isMenuOpen = true;
    eng::Ref<eng::GameObject> rootShopSecond;
    eng::Ref<eng::GameObject> hand;
    eng::Ref<eng::ui::Sprite> friendRed;
    eng::Ref<eng::GameObject> menuDownAni; // the training sub-menu (its animator)
    std::vector<eng::Ref<eng::GameObject>> EventObj;
    eng::Ref<eng::ui::Grid> grid3;
    eng::Ref<eng::ui::Button> iconButton;
    eng::Ref<eng::ui::Sprite> icon;
    eng::Ref<eng::ui::Label> lv;
    eng::Ref<eng::ui::Sprite> exp; // filled
    eng::Ref<eng::ui::Label> gold, money, phy, fightNum, vipLabel, energyLabel;
    eng::Ref<eng::GameObject> rootTarget;
    eng::Ref<eng::ui::Sprite> targetIcon;
    eng::Ref<eng::ui::Label> targetName;
    std::shared_ptr<ShowData> targetShowData;
    eng::Ref<eng::ui::Sprite> questionIcon;
    eng::Ref<eng::ui::Label> questionLabel;
    eng::Ref<eng::GameObject> buttonMofang;
    eng::Ref<eng::GameObject> rootPhyTips;
    eng::Ref<eng::ui::Label> phyTips;
    eng::Ref<eng::GameObject> rootEneryTips;
    eng::Ref<eng::ui::Label> eneryTips;
    eng::Ref<eng::ui::Grid> msgGrid, msgGrid2, msgGrid3;
    eng::Ref<eng::GameObject> newFunObj, miJingObj;
    bool isPicture = false;
    int32_t pictureIndex = 0;
    std::string downPic;
    std::vector<int32_t> showPic;
    int32_t next_step = 1;

    // ---- 7.101 the screen
    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}
    void Init();
    static void RefreshHead();
    void RefreshFightNum(const eng::Objs& objs);
    void NetPhy_CallBack(const eng::Objs& objs);
    void NetEnergy_CallBack(const eng::Objs& objs);
    void RefreshPhyTips();
    void RefreshEneryTips();
    void NetDayEvent_CallBack(const eng::Objs& objs);
    void CallBack_UpdateRes(const eng::Objs& objs);
    void CallBack_UpdatePhy(const eng::Objs& objs);
    void CallBack_PlayerInfo(const eng::Objs& objs);
    void CallBack_QuestionChange(const eng::Objs& objs);
    void GetMeetInfo();
    void Net24003_CallBack(const eng::Objs& objs);
    static void ShowPicture();
    void ShowPictureBack(const eng::Objs& objs);
    void PictureShow();
    void PictureDown(const std::any& obj);
    void ClosePicture();
    void PictureGo();
    void AddStatueMod(const std::string& bundleName);
    void CreateMod(const std::string& name);
    void RemoveStatueMod();
    void SetStatue(bool state);
    void ClickCrossBtn();
    void ButtonTargetHead();
    void ButtonPhyPress();
    void ButtonPhyPressed();
    void ButtonEneryPress();
    void ButtonEneryPressed();
    // The settings' day stamp: the server date as yyyymmdd.
    static int32_t PictureDay();

    // ---- 7.102 menus and feature buttons
    static void RefreshMenu();
    void OpenMenu();
    void CloseMenu();
    void SetMenu();
    void ButtonSecond1Open();
    void ButtonSecond1Close();
    void ButtonShopSecond();
    void ButtonCloseShopSecond();
    static void ButtonSecondClose();
    static bool CheckFuncBtnActive(EnterPannel enterType);
    static void ReOpen(const eng::Objs& objs);
    void HideHuodongIcon();
    void ButtonChoosePass();
    void ButtonHero();
    void ButtonHeroList();
    void ButtonBag();
    void ButtonPet();
    void ButtonRebirth();
    void OpenAssistantHero();
    void ButtonTrial();
    void ButtonBoiling();
    void ButtonRunes();
    void ButtonEquipCreat();
    void ButtonCompose();
    void ButtonStar();
    void ButtonStone();
    void ButtonShop();
    void ButtonMagic();
    void ButtonAlchemy();
    void ButtonHeroShop();
    void ButtonSteryShop();
    void ButtonMall();
    void ButtonAddPhy();
    void ButtonAddEnergy();
    void ButtonQuestion();
    void ButtonEveryEvent();
    void ButtonNewFun();
    void ButtonDailyLevel();
    void ButtonPeoplePass();
    void ButtonMiJing();
    void ButtonTriggerMiJing();
    void ButtonLandCity();
    void ButtonHome();
    void ButtonTower();
    void ButtonTopTen();
    void OpenTopArena();
    void ButtonHoly();
    void ButtonMobai();
    void ButtonWorldBoss();
    void ButtonMeet();
    void ButtonIsland();
    void ButtonGuildFight();
    void ButtonTianFu();
    void ButtonAddMoney();
    void ButtonVip();
    void ButtonFriend();
    void ButtonEmail();
    void ButtonActivity();
    void ButtonYueka();
    void ButtonOnline();
    void ButtonFirstCost();
    void ButtonSevenActivity();
    void ButtonSomeDay();
    void ButtonOpenActivity();
    void ButtonBackLogin();
    void ButtonLB() {}

    // ---- 7.103 dots, hints and slots
    void CallBack_BoilingChanged(const eng::Objs& objs);
    static void RefreshPeyYangRed();
    static void SetShilianRed();
    static void SetBuildRed();
    static void BagRed();
    static void QuestTip();
    static void EveryEventTip();
    static void MeetRed();
    static void FriendTip();
    static void SomeDayRed();
    static void LimitTimeRed();
    static void FirstPayRed();
    static void HuodongRed();
    static void RefreshMoFang();
    static void RefreshQuestionScreen();
    static void RefreshMsgInfo();
    static void RefreshTrigger();
    void CallBack_TriggerFunction(const eng::Objs& objs);
    static void RemoveTrigger(int32_t id);
    static void EventShowCheck();
    static void RefreshFBState();
    void OpenGift();
    static void SetFiveStarState(bool state);
    void ButtonGood();

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    static eng::Routine WaitRestoreUI(eng::Ref<GameUIMain> self);
    static eng::Routine HideStatueAnimator(eng::Ref<eng::GameObject> model);
    eng::GameObject* Find(const char* path) const;
    void RepositionMessageGrids();
    // The operating-event button of a panel with its "Red" child on when some entry of that
    // panel has something to claim.
    static void EventRed(eng::GameObject* button, EnterPannel panel);
    static void RefreshEventButtons();
};

} // namespace Devozaz
