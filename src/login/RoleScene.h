#pragma once
// The 3D stage under the role window: four pedestals with a light each, a home mark for the
// camera and one camera mark per pedestal for each of the two views (select and create).
// Animal_RoleList moves the camera between the marks and lights the chosen pedestal; One_RoleList
// is one pedestal slot that loads and shows a role model (an account's role, or at creation a
// hero in one of its suits); RoleList_Drag turns a horizontal swipe into one step.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/data/ShowData.h"
#include "src/net/HeroEnums.h"

namespace eng::ui {
class Label;
}

namespace Devozaz {

class Animal_RoleList : public eng::Component {
public:
    using CallBack = std::function<void()>;
    static constexpr int32_t Count = 4;
    static constexpr float MoveTime = 0.5f;

    eng::Ref<eng::GameObject> cameraTrans;
    std::vector<eng::Ref<eng::GameObject>> positionList;
    std::vector<eng::Ref<eng::GameObject>> selectCameraList;
    std::vector<eng::Ref<eng::GameObject>> creatCameraList;
    std::vector<eng::Ref<eng::GameObject>> positionSelectLightList;
    CallBack callBack;
    int32_t index = 0;

    // Looks the named marks of the role scene up.
    void Init();
    void ResetCamera();
    void SelectChoose(int32_t index, CallBack callBack);
    void CreatChoose(int32_t index, CallBack callBack);
    void SelectToCreat(CallBack callBack);
    void CreatToSelect(CallBack callBack);
    void SelectToLogin(CallBack callBack);
    void CreatToLogin(CallBack callBack);
    void RefreshSelectEffect(bool isShowFocus);
    void AnimationEnd();
    void SelectToCreatWayEnd();
    void CreatToSelectWayEnd();
    void SelectToLoginWayEnd();
    void CreatToLoginWayEnd();
    void RefreshCard(int32_t, int32_t) {}
    void RefreshCardCountry(int32_t, int32_t) {}
    void PlayCard() {}
    void StopCard() {}

    // The camera that moves: the login window's scene camera, else the main camera.
    static eng::GameObject* Camera();

private:
    void Begin(CallBack cb);
    void MoveCamera(eng::GameObject* mark, void (Animal_RoleList::*end)());
    void RunCallBack();
};

class One_RoleList : public eng::Component {
public:
    static constexpr float ModelScale = 1.7f;

    eng::Ref<eng::ui::Label> nameLabel;
    eng::Ref<eng::GameObject> avata;
    std::shared_ptr<ShowData> data;
    int32_t index = 0;
    int32_t suitIndex = 0;
    std::vector<int32_t> suitIdList;
    CountryType country = CountryType::None;
    int32_t heroId = 0;

    // Select slot: the model of a role, or an empty slot for none.
    void Init(eng::GameObject* avata, std::shared_ptr<ShowData> data, int32_t index);
    // Create slot: hero tempID in its starting suit; 0 clears the slot.
    void Init(eng::GameObject* avata, int32_t tempID, int32_t index, CountryType country);
    void SuitMoveLeft();
    void SuitMoveRight();
    void CallBack_Down(const std::any& t);
    void Refresh();
    void PlayAvata();

    // The loaded model under the pedestal, when there is one.
    eng::GameObject* Model() const;

private:
    void ClearPedestal();
    void BuildSuit();
    void LoadModel();
    // Each set-up counts up; a model that arrives for an older set-up is dropped.
    uint64_t setUp = 0;
};

class RoleList_Drag : public eng::Component {
public:
    static constexpr float StepDistance = 100.0f;
    bool isTouch = false;
    float off = 0;

    void OnPress(bool value);
    void OnDrag(eng::Vec2 v);
    void OnMessage(std::string_view name, const std::any& arg) override;
};

// The role scene's contents (marks, pedestals, lights and the scene camera), under "RoleStage".
void BuildRoleScene();

} // namespace Devozaz
