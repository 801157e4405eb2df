#pragma once
// GameUIRoleList: the role window over the role scene. The select view shows the account's roles
// (up to four) on the pedestals, preselects the role entered last and enters the world with the
// chosen one; the create view offers the heroes of constant row 1, a country (the server
// recommends one) and a name, and sends the create request 10003, whose new role list enters the
// world at once with the new role. The same role-list handler serves the reconnect road, which
// goes straight on to entering the world.
//
// Entering the world (10002, its reply 20002, the burst of feature requests and the finishing
// step) is in GameUIRoleListEnter.cpp; the layout in GameUIRoleListTemplate.cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "src/app/UIBase.h"
#include "src/data/ShowData.h"
#include "src/net/HeroEnums.h"

namespace eng::ui {
class InputField;
class Label;
class Sprite;
class Toggle;
} // namespace eng::ui

namespace Devozaz {

class Animal_RoleList;
class One_RoleList;

class GameUIRoleList : public UIBase<GameUIRoleList> {
public:
    static constexpr const char* TemplateName = "RoleListPanel";
    static constexpr int16_t CM_CREATE_ROLE = 10003;
    static constexpr int16_t SM_ROLE_LIST = 20001;
    static constexpr int16_t CM_ENTER_WORLD = 10002;
    static constexpr int16_t SM_PLAYER_INFO = 20002;
    static constexpr int32_t MaxRoles = 4;
    // Widest name the create view sends (a character above U+00FF counts 2).
    static constexpr int32_t NameWidth = 14;

    // Role slots: the children of grid, taken when the tables are loaded (at most four).
    static inline int32_t CREATE_MAX = 0;

    std::vector<eng::Ref<One_RoleList>> list;
    std::vector<eng::Ref<One_RoleList>> creatList;
    std::vector<eng::Ref<eng::ui::Sprite>> creatFocusList;
    std::vector<int32_t> creatTempID;
    int32_t targetSelect = -1;
    int32_t targetCreatSelect = 0;
    bool isFromCreat = false;
    std::string lastAccountId;

    eng::Ref<eng::GameObject> grid;
    eng::Ref<eng::GameObject> creatAvataGrid;
    eng::Ref<eng::GameObject> rootSelect, rootCreat;
    eng::Ref<eng::GameObject> rootSelectRight;
    eng::Ref<eng::GameObject> creatGrid;
    std::vector<eng::Ref<eng::ui::Toggle>> countryToggle;
    eng::Ref<eng::GameObject> tipParent;
    eng::Ref<eng::ui::Label> rewardTipsLabel;
    // The typed name: the field's value is the name label's text.
    eng::Ref<eng::ui::InputField> nameLabel;
    eng::Ref<eng::ui::Label> ocNameLabel, ocInfo;
    eng::Ref<eng::ui::Sprite> ocSprite, ocStarSprite;
    eng::Ref<eng::ui::Label> suitNameLabel;
    eng::Ref<eng::GameObject> suitLeftBtn, suitRightBtn, suitCtrlRoot;
    eng::Ref<eng::GameObject> RootName, RootButtonRandom, RootButtonCreat, RootInfo, RootCreatGrid, RootLine;
    eng::Ref<Animal_RoleList> animalRoleList;

    void ButtonOpen() override;
    void ButtonClose() override;
    void ClearData() override {}

    // ---- buttons
    void ButtonSelect();
    void ButtonSelectExit();
    void ButtonOpenCreatView();
    void ButtonSelectChoose(eng::GameObject* obj);
    void ButtonSelectLeft();
    void ButtonSelectRight();
    void ButtonCreat();
    void ButtonCreatExit();
    void ButtonCreatChoose(const std::string& name);
    void ButtonCreatLeft();
    void ButtonCreatRight();
    void InitCreatName();
    void OnSuitLeftBtn();
    void OnSuitRightBtn();
    void OnSelectCountry();
    // The bound forms of the slot and hero buttons (which one: the button pressed).
    void OnSelectSlot();
    void OnHeroButton();

    // ---- handlers
    void Net20001_CallBack(const eng::Objs& objs);
    // The role list that answers the create request: marks the role as created, then as above.
    void CreatAccepted(const eng::Objs& objs);
    void InitCreatBack(const eng::Objs& obj);
    void InitBase(const eng::Objs& objs);

    // ---- entering the world (GameUIRoleListEnter.cpp)
    void SelectRoleEnter();
    void EnterGame_CallBack(const eng::Objs& objs);
    void EnterGame();
    void AllOK(const eng::Objs& obj);

    // ---- views
    void OpenSelect();
    void OpenCreat();
    void InitSelectList();
    void RefreshSelectList();
    void RefreshSelectRight();
    void SelectChooseEnd();
    void CleanSelectList();
    void CleanCreatList();
    void InitCreatList();
    void GetNickName();
    void SetTuijianTips(CountryType country);
    CountryType GetSelectedCountry();
    void RefreshCreat();
    void RefreshInfo();
    void CreatChooseEnd();
    std::shared_ptr<ShowData> GetSelectTargetData() const;

    // The typed name.
    std::string NameText() const;
    void SetNameText(const std::string& text);

    static void Build(eng::GameObject& root);

protected:
    void Awake() override;
    void Start() override;

private:
    void InitRoot();
    void MoveCameraToSelect();
    void CreatPartsShown(bool shown);
    int32_t RoleCount() const;
    int32_t FilledSlots() const;
    std::vector<int32_t> HeroIds() const;
    bool opened = false;
};

void RegisterRoleListTemplate();

} // namespace Devozaz
