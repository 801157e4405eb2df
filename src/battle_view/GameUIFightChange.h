#pragma once
// GameUIFightChange: the formation window every battle mode opens before its fight request, and in
// which the defence line-ups and the standard line-up are edited. A feature opens it with a battle
// kind, the line-up to start from, a callback and objects of its own; Fight (or Save) hands the six
// slots back through the callback, and the feature closes the window in the handler of its
// request's reply, so a refused request leaves the window open. The window itself saves the
// standard line-up (Set) and the three top-arena sets, and fetches the stored line-ups at login.
//
// The same window shows the co-op team room (Multiplayer) and the island and ship pane (FightShip,
// FightIsland, DefaultShip, DefaultIsland). Its entry points are static and act on the one window
// object made with the other persistent windows.
#include <any>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "src/app/UIInterface.h"
#include "src/battle/BattleEnums.h"
#include "src/data/Fwd.h"
#include "src/net/ResType.h"

namespace eng {
class Camera;
class BoxCollider;
class GameObject;
namespace ui {
class Label;
class Sprite;
class Toggle;
class ScrollView;
class Grid;
} // namespace ui
} // namespace eng

namespace Devozaz {

class One_FightChange;
class One_FightEnemy;

class GameUIFightChange : public eng::Component {
public:
    using Node = eng::Ref<eng::GameObject>;
    using LabelRef = eng::Ref<eng::ui::Label>;
    static constexpr const char* TemplateName = "FightChangePanel";
    static constexpr int16_t CM_FIGHT_HERO = 10200;
    static constexpr int16_t CM_LINEUPS = 10103;
    static constexpr int16_t SM_LINEUPS = 20103;
    static constexpr const char* BACK = "Icon_b6";
    static constexpr const char* HeroCardTemplate = "FightChangeHeroCard";
    static constexpr const char* PetCellTemplate = "FightChangePetCell";
    // Co-op room requests and pushes.
    static constexpr int16_t CM_TEAM_INVITE = 12101, CM_TEAM_OUT = 12104, CM_TEAM_AUTO = 12105,
                             CM_TEAM_AUTO_STOP = 12106, CM_TEAM_FIGHT = 12120, CM_TEAM_MOVE = 12121;
    static constexpr int16_t SM_TEAM_MOVE = 22052, SM_TEAM_FIGHT = 22053;
    static constexpr int16_t CM_CHAT = 15001;

    // Called when the player confirms: the window's own six slots in slot order (hero ids, 0 for
    // empty; copy them to keep them past the next opening) and the opener's objects.
    using CallBack = std::function<void(std::vector<int32_t>& newList, const eng::Objs& objs)>;

    // The window, or null before it was made.
    static GameUIFightChange* instance() { return _instance.Get(); }
    static bool IsShow();
    // Opens the window for a battle kind, starting from a copy of oldList (empty: six empty slots).
    static void ButtonOpen(BattleType type, const std::vector<int32_t>& oldList, CallBack callBack, eng::Objs objs);
    static void ButtonClose();

    // The battle kind of the open formation; 5 is the co-op team room.
    static inline int32_t type = 0;
    // The window's 3D camera; none while the window is not made.
    static inline eng::Camera* camera3d = nullptr;

    // Hides the co-op member buttons of a slot while its model is dragged.
    static void PeoplePassTempHide(int32_t slot);
    // The drag of a site's model ended.
    static void ChangeSite(int32_t slot);
    // Asks for the stored line-ups (10103, read from 20103); done, when given, runs once they are
    // stored (after Net20103_CallBack), and not at all when the request is refused.
    static void GetInfo(eng::Handler done = {});
    static void Net20103_CallBack(const eng::Objs&);
    static void StoreLineUps(const eng::Objs&);
    // The completions of the line-up requests awaiting their reply, oldest first.
    static inline std::deque<eng::Handler> lineUpsDone;
    // A defence line-up request 10200 [byte kind, six ints, int pet] for a defence kind (its kind
    // byte and pet int; setIndex picks the top-arena set of TopArenaDefaultComplete), awaiting 30001.
    static void SendFightHero(BattleType kind, const std::vector<int32_t>& slots, const eng::Handler& right,
                              int32_t setIndex = 0);
    // The main screen's pet entry is shown (the pet function is open).
    static bool PetEntryShown();
    // Heroes the player's level allows (constant 52).
    static int32_t FightMaxNum();

    // ---- the window (one object for the whole run)
    BattleType battleType() const { return static_cast<BattleType>(type); }
    int32_t topArenaIndex = 0;
    std::vector<int32_t> unitList;
    std::unordered_map<int32_t, eng::Ref<One_FightChange>> oneFightChangeDic;
    CallBack callBack;
    eng::Objs param;
    bool chatShow = false;
    bool isConst = false;
    Node back, rootNormal, rootPeoplePass, rootShip, rootFarFight, rootPet;
    Node aoyiObj, aoyiEffect1, aoyiPanel;
    LabelRef aoyiLabel, aoyiNumLabel, msgLabel, allFightLabel, farFightAllFightLabel;
    std::vector<int32_t> heroChangeList;
    eng::Ref<One_FightChange> hero;
    // Hero lists; their cards are copies of the template HeroCardTemplate.
    Node grid, petGrid, farGrid;
    std::vector<eng::Ref<One_FightChange>> list, farList;
    std::vector<int32_t> savePetList;
    std::array<Node, 6> avataMyList;
    Node petAvata;
    std::array<eng::Ref<One_FightEnemy>, 6> kuangMyList;
    std::array<eng::Ref<eng::BoxCollider>, 6> dragColliderList, dragBigColliderList;
    eng::Camera* camera2d = nullptr;
    std::array<Node, 6> dragLeftBottom, dragRightTop, dragBigLeftBottom, dragBigRightTop;
    std::shared_ptr<PetData> choosePet;
    Node buttonFight, buttonSave;
    std::array<Node, 6> nameList, farNameList;
    // Co-op room.
    int32_t peoplePassOldSite = 0, peoplePassNewSite = 0;
    LabelRef peoplePassTitle;
    std::array<Node, 6> peoplePassNameList;
    Node fullLight, buttonPeoplePassWold, buttonPeoplePassGuild, buttonPeoplePassAuto, buttonPeoplePassFight,
        buttonPeoplePassCanelAuto;
    int32_t leaveID = 0;
    // Islands and ships.
    LabelRef islandTitleLabel, islandAllFightLabel;
    std::array<Node, 6> islandNameList;
    std::array<eng::Ref<eng::ui::Toggle>, 3> islandToggleList;
    Node islandGrid, islandOne;
    std::vector<eng::Ref<One_FightChange>> islandList;
    Node rootIslandDefaultShip, rootIslandFightShip;
    std::array<eng::Ref<eng::ui::Sprite>, 2> islandFightShipResSprite;
    std::array<LabelRef, 2> islandFightShipResLabel;
    LabelRef islandFightShipPeople;
    std::array<eng::Ref<eng::ui::Sprite>, 4> islandShipResSprite;
    std::array<LabelRef, 4> islandShipResLabel;
    LabelRef islandShipPeople, islandShipResAdd;
    std::map<ResType, int32_t> payList;
    Node buttonIsland, buttonDeaultShip, buttonFightShip;

    // Window interface.
    void Open();
    void Close();
    void ClearData();

    void Init();
    void ChangeRefresh();
    bool FightTeamIsFull(const std::vector<int32_t>& l) const;
    std::shared_ptr<PetData> GetNowPet() const;
    void SetNowPet(int32_t id);
    // A hero card was clicked: the hero leaves the line-up or takes the first free slot.
    void ClickHero(int32_t rid);
    void ButtonFight();
    void ButtonSave();
    void ButtonExit();
    void ButtonToggle();
    void RefreshList(int32_t tab);
    void RefreshPetList(bool sort);
    void PetOrder(std::vector<int32_t>& ids) const;
    void ClickPet(int32_t id);
    void InitDragRect();
    int32_t EndPostion() const;
    void Drop(int32_t oldSite);
    // Asks the server to move the co-op member of a slot to another (12121); the acknowledgement moves him.
    void AskMove(int32_t oldSite, int32_t target);
    void DownSite(int32_t site);
    void Ask_CallBack(bool yes);
    void AskSave_CallBack(bool yes);
    void SaveNormalChange(const eng::Objs&);
    void SureChange(const eng::Objs&);

    // Display.
    void RefreshPosition();
    void RefreshMyListAvata();
    void RefreshPetAvata();
    void DownHandler(const std::string& model);
    void DownHandlerPet(const std::string& model);
    void Clear();
    void RefreshMyKuang();
    void RefreshAddKuang();
    void InitChangeKuang();
    void RefreshChangeKuang(int32_t oldSite, int32_t newSite);
    void RefreshMsg();
    void RefreshFight();
    void RefreshName();
    void RefreshPet();
    void RefreshFarFight();
    void RefreshFarList(int32_t tab);
    void ButtonFarToggle();
    void ButtonFarFight();
    void ButtonFarFight_CallBack(bool yes);
    void ChangeIndex(int32_t n);
    void CloseAoyiBtn();
    eng::Routine RefreshAoyi(bool change);
    eng::Routine WaitJumpTime();
    // Card i of a hero list, shown and given its hero (made under grid when the list is shorter);
    // null when none can be made.
    One_FightChange* ShowCard(std::vector<eng::Ref<One_FightChange>>& cards, const Node& gridNode, size_t i,
                              std::shared_ptr<HeroData> data);
    // Hides the cards from index from on and lays the grid out again.
    static void HideCards(std::vector<eng::Ref<One_FightChange>>& cards, const Node& gridNode, size_t from);
    // The line-up's fight power with the pet; ids without a hero count for nothing.
    int32_t LineUpPower() const;
    // The mark sprite of a site in the shown pane.
    eng::ui::Sprite* MarkSprite(int32_t site) const;

    // Co-op room.
    void InitPeoplePassButton();
    void RefreshPeopleTitle();
    void RefreshPeoplePassInfo();
    void HideMemberButtons(int32_t index);
    void DownHandlerTeamMemebr(const std::string& model);
    void ButtonOut(int32_t slot);
    void ButtonLeave();
    void ButtonFriend();
    void ButtonFriend_CallBack(int32_t friendId);
    void ButtonAuto();
    void ButtonCanelAuto();
    void ButtonPeoplePassFight();
    void ButtonGuild();
    void ButtonWorld();
    void ChatInvite(int32_t channel, bool yes, const std::string& text);
    void Net30001_12101CallBack(const eng::Objs&);
    void Net30001_CallBack_ButtonOut(const eng::Objs&);
    void Net30001_CallBack_ButtonLeave(const eng::Objs&);
    void Net30001_12121CallBack(const eng::Objs&);
    void Net22052_CallBack(const eng::Objs&);
    void Net22053_CallBack(const eng::Objs&);
    void CallBack_RefreshTeam(const eng::Objs&);
    void CallBack_LeaveTeam(const eng::Objs&);
    void CallBack_AutoCheckStart(const eng::Objs&);
    void CallBack_AutoCheckEnd(const eng::Objs&);
    // Puts the member of a player id on a slot (0 to 5) and whoever stood there on his old slot.
    void MoveMember(int32_t playerId, int32_t target);

    // Islands and ships.
    void RefreshIslandFight();
    void RefreshIslandName();
    void InitIslandToggle();
    void RefreshIslandInfo();
    void RefreshIslandButton();
    void ButtonIslandToggle();
    int32_t GetIslandToggleFocus() const;
    void RefreshIslandList();
    void RefreshIslandFightShip();
    void RefreshIslandDefaultShip();
    void ButtonIslandSave();
    void ButtonDefaultShip();
    void ButtonFightShip();
    // Crew size of an islandTransportTemplate row ("num"), 0 when missing.
    static int32_t ShipCrew(int32_t rid);

    static void Build(eng::GameObject& root);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    class Ui;
    std::unique_ptr<UIInterface> ui;
    void RootShow(bool value);
    void AddListeners();
    void RemoveListeners();
    bool IsCoop() const { return type == static_cast<int32_t>(BattleType::Multiplayer); }
    bool IsIslandPane() const;
    int32_t pendingMovePlayer = 0, pendingMoveSite = 0;
    std::vector<int32_t> pendingSave; // slots of a top-arena save in flight
    int32_t pendingSaveIndex = 0;
    bool openedByTab = false; // a set tab reopens the window on its own set
    static inline eng::Ref<GameUIFightChange> _instance;
};

// Registers the window's template.
void RegisterFightChangeTemplate();

} // namespace Devozaz
