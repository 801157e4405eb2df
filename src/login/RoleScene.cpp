/*
 * Builds and drives the stage on which roles are picked and created. BuildRoleScene creates the
 * marks, lights and camera by name, and Animal_RoleList::Init looks them up by the same names, so
 * the two must agree and Init must run before a choice can move the camera. A choice or transition
 * stores one callback, stops the move under way and calls back at its end. Pedestal slots load
 * models through the download manager, and a swipe is passed to the role window as a step in
 * whichever view is active.
 */
#include "src/login/RoleScene.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/res/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/util/Text.h"
#include "src/app/AniManager.h"
#include "src/app/BloomToggle.h"
#include "engine/physics/CapsuleCollider.h"
#include "src/app/DevozazTools.h"
#include "src/config/XmlManager.h"
#include "src/data/TableRead.h"
#include "src/login/GameUILogin.h"
#include "src/login/GameUIRoleList.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

eng::Ref<eng::GameObject> Named(const std::string& name) { return eng::GameObject::Find(name); }

// Parts that are not numbers are skipped, not kept as 0, so the result can be shorter than the
// text: "3,x,5" gives 3 and 5.
std::vector<int32_t> Ints(std::string_view text, char separator) {
    std::vector<int32_t> out;
    for (const std::string& part : eng::Split(text, separator, true))
        if (std::optional<int32_t> v = eng::ParseInt(eng::Trim(part))) out.push_back(*v);
    return out;
}

// The first number of a cell whose parts are separated by '@': "12@3" gives 12. A missing cell, or
// one without a number, gives 0.
int32_t FirstAt(std::optional<std::string_view> cell) {
    if (!cell) return 0;
    std::vector<int32_t> v = Ints(*cell, '@');
    return v.empty() ? 0 : v[0];
}

} // namespace

// ---- Animal_RoleList

eng::GameObject* Animal_RoleList::Camera() {
    if (GameUILogin* login = GameUILogin::instance())
        if (login->cameraMain) return login->cameraMain.Get();
    if (eng::Camera* c = eng::Camera::main()) return c->gameObject();
    return nullptr;
}

void Animal_RoleList::Init() {
    cameraTrans = Named("CameraPosition");
    positionList.clear();
    selectCameraList.clear();
    creatCameraList.clear();
    positionSelectLightList.clear();
    eng::Ref<eng::GameObject> lights = Named("Effect_create");
    for (int32_t i = 1; i <= Count; ++i) {
        const std::string n = std::to_string(i);
        positionList.push_back(Named("Position" + n));
        selectCameraList.push_back(Named("SelectCameraPosition" + n));
        creatCameraList.push_back(Named("CreatCameraPosition" + n));
        // The names run from Effect_light01 to Effect_light04; the fixed zero fits as long as
        // Count stays below 10.
        eng::GameObject* light = lights ? lights->FindChild("Effect_light0" + n) : nullptr;
        // An empty reference is stored for a missing light, so that position i of each list still
        // belongs to pedestal i + 1.
        positionSelectLightList.push_back(light ? light->Self() : eng::Ref<eng::GameObject>());
    }
}

void Animal_RoleList::ResetCamera() {
    eng::GameObject* camera = Camera();
    if (!camera || !cameraTrans) return;
    camera->transform().SetLocalPosition(cameraTrans->transform().localPosition());
    camera->transform().SetLocalEulerAngles(cameraTrans->transform().localEulerAngles());
}

// All lights go off first, so at most one is lit. It reads index, which must be set before the
// call; an index outside the list lights nothing.
void Animal_RoleList::RefreshSelectEffect(bool isShowFocus) {
    for (auto& light : positionSelectLightList)
        if (light) light->SetActive(false);
    if (isShowFocus && index >= 0 && index < static_cast<int32_t>(positionSelectLightList.size()))
        if (auto& light = positionSelectLightList[static_cast<size_t>(index)]) light->SetActive(true);
}

// Common start of each choice and transition. The callback of an interrupted move is overwritten
// here, and an empty one makes the new move end silently.
void Animal_RoleList::Begin(CallBack cb) {
    eng::Tween::Stop(gameObject());
    // Only the newest move's handler remains: a move still running ends where it stands.
    if (eng::GameObject* camera = Camera()) eng::Tween::Stop(camera);
    for (auto& light : positionSelectLightList)
        if (light) light->SetActive(false);
    callBack = std::move(cb);
}

// Without a camera or a mark the end handler runs at once, inside this call, so a flow that waits
// for its callback still goes on. A caller must therefore be ready for the callback before its own
// call returns.
void Animal_RoleList::MoveCamera(eng::GameObject* mark, void (Animal_RoleList::*end)()) {
    eng::GameObject* camera = Camera();
    if (!camera || !mark) {
        (this->*end)();
        return;
    }
    // The tween is tied to the camera, which can outlive this component, so the handler checks a
    // Ref instead of using a bare this. Only the position tween reports the end: the rotation
    // takes the same MoveTime, and a handler on both would call back twice.
    eng::Ref<Animal_RoleList> self(this);
    eng::Tween::MoveTo(camera, mark->transform().localPosition(), MoveTime).Local().OnComplete([self, end] {
        if (Animal_RoleList* a = self.Get()) (a->*end)();
    });
    eng::Tween::RotateTo(camera, mark->transform().localEulerAngles(), MoveTime).Local();
}

void Animal_RoleList::SelectChoose(int32_t i, CallBack cb) {
    Begin(std::move(cb));
    index = i;
    RefreshSelectEffect(true);
    // An index outside the list gives no mark: the camera stays where it is, no light is lit and
    // the callback runs immediately.
    eng::GameObject* mark = i >= 0 && i < static_cast<int32_t>(selectCameraList.size())
                                ? selectCameraList[static_cast<size_t>(i)].Get()
                                : nullptr;
    MoveCamera(mark, &Animal_RoleList::AnimationEnd);
}

void Animal_RoleList::CreatChoose(int32_t i, CallBack cb) {
    Begin(std::move(cb));
    index = i;
    RefreshSelectEffect(true);
    eng::GameObject* mark = i >= 0 && i < static_cast<int32_t>(creatCameraList.size())
                                ? creatCameraList[static_cast<size_t>(i)].Get()
                                : nullptr;
    MoveCamera(mark, &Animal_RoleList::AnimationEnd);
}

// Only takes the camera back to the home mark, with the lights out. Going on to a pedestal needs a
// separate CreatChoose, for which the callback is the natural place.
void Animal_RoleList::SelectToCreat(CallBack cb) {
    Begin(std::move(cb));
    MoveCamera(cameraTrans.Get(), &Animal_RoleList::SelectToCreatWayEnd);
}

void Animal_RoleList::CreatToSelect(CallBack cb) {
    Begin(std::move(cb));
    MoveCamera(cameraTrans.Get(), &Animal_RoleList::SelectToCreatWayEnd);
}

// Leaving for the login window starts no camera move: the running one stops, the lights go out and
// the callback runs before this returns.
void Animal_RoleList::SelectToLogin(CallBack cb) {
    Begin(std::move(cb));
    SelectToLoginWayEnd();
}

void Animal_RoleList::CreatToLogin(CallBack cb) {
    Begin(std::move(cb));
    CreatToLoginWayEnd();
}

void Animal_RoleList::RunCallBack() {
    if (!callBack) return;
    CallBack run = callBack; // the handler may start the next move, which stores its own
    run();
}

void Animal_RoleList::AnimationEnd() { RunCallBack(); }
void Animal_RoleList::SelectToCreatWayEnd() { RunCallBack(); }
void Animal_RoleList::CreatToSelectWayEnd() { RunCallBack(); }
void Animal_RoleList::SelectToLoginWayEnd() { RunCallBack(); }
void Animal_RoleList::CreatToLoginWayEnd() { RunCallBack(); }

// ---- One_RoleList

eng::GameObject* One_RoleList::Model() const { return data && data->mod ? data->mod.Get() : nullptr; }

void One_RoleList::ClearPedestal() {
    // Counting up here makes a load still under way stale, even when the slot is then left empty.
    ++setUp;
    if (!avata) return;
    // The children are collected before the first is destroyed, because immediate destruction
    // changes the child list that the index loop walks.
    std::vector<eng::GameObject*> children;
    for (int i = 0; i < avata->ChildCount(); ++i) children.push_back(avata->GetChild(i));
    for (eng::GameObject* c : children) eng::GameObject::DestroyImmediate(c);
}

void One_RoleList::Init(eng::GameObject* pedestal, std::shared_ptr<ShowData> d, int32_t i) {
    avata = pedestal ? pedestal->Self() : eng::Ref<eng::GameObject>();
    data = std::move(d);
    index = i;
    // Comes after avata is set, since it empties the pedestal the slot now points at, and before
    // LoadModel, which remembers the new count.
    ClearPedestal();
    if (data) LoadModel();
    if (nameLabel) {
        nameLabel->SetText("");
        nameLabel->SetColor(eng::Color(0, 1, 0, 1));
    }
}

void One_RoleList::Init(eng::GameObject* pedestal, int32_t tempID, int32_t i, CountryType c) {
    avata = pedestal ? pedestal->Self() : eng::Ref<eng::GameObject>();
    index = i;
    ClearPedestal();
    // Dropped before the test for 0, so that a cleared slot has no data and Model gives null.
    data.reset();
    if (tempID == 0) return;
    suitIdList = Ints(XmlManager::GetValue(XmlType::heroBaseTemplate, tempID, "tSuitId", true).value_or(""), ',');
    suitIndex = TableRead::ConstantInt(212);
    heroId = tempID;
    country = c;
    BuildSuit();
    LoadModel();
}

// Turns the current suit into display data; suitIdList, suitIndex, heroId and country must be set
// first. The model comes from the suit's own heroId column, not from the slot's heroId. A hero
// without suits leaves data empty, and LoadModel then does nothing.
void One_RoleList::BuildSuit() {
    if (suitIdList.empty()) {
        eng::Log::Warning("hero " + std::to_string(heroId) + " has no suit to show");
        data.reset();
        return;
    }
    // The starting index comes from a constant and may not fit this hero: with three suits, 5
    // becomes 0.
    if (suitIndex < 0 || suitIndex >= static_cast<int32_t>(suitIdList.size())) suitIndex = 0;
    const int32_t s = suitIdList[static_cast<size_t>(suitIndex)];
    const int32_t model = FirstAt(XmlManager::GetValue(XmlType::suitTemplate, s, "heroId", true));
    const std::string suitName =
        DevozazTools::GetLanguage(FirstAt(XmlManager::GetValue(XmlType::suitTemplate, s, "name_i18n", true)));
    std::vector<int32_t> looks = TableRead::ConstantList(53);
    data = std::make_shared<ShowData>(0, model, 1, 0, suitName, 0, 0, country, &looks);
    if (GameUIRoleList* w = GameUIRoleList::instance())
        if (w->suitNameLabel) w->suitNameLabel->SetText(suitName);
}

void One_RoleList::LoadModel() {
    if (!data) return;
    // The count is copied now and compared when the load reports. If setUp is 4 and two suit steps
    // follow quickly, the loads carry 5 and 6; the model for 5 finds setUp at 6 and is dropped.
    const uint64_t mine = setUp;
    eng::Ref<One_RoleList> self(this);
    auto done = [self, mine](const std::any& t) {
        One_RoleList* slot = self.Get();
        if (!slot || slot->setUp != mine) return; // set up again meanwhile: this model is not wanted
        slot->CallBack_Down(t);
    };
    // Without a download manager the handler runs at once, so a model whose template is already
    // registered still appears.
    if (DownloadManager* loader = DownloadManager::instance())
        loader->AddDown(data->prefab, done);
    else
        done(std::any());
}

// The load's result argument is not read: whether the model can be shown depends only on a
// template being registered under its prefab name. Otherwise the pedestal stays empty.
void One_RoleList::CallBack_Down(const std::any&) {
    if (!data || !avata || data->prefab.empty() || !eng::Templates::Has(data->prefab)) return;
    eng::Ref<eng::GameObject> model = eng::Templates::Instantiate(data->prefab, avata);
    if (!model) return;
    model->SetName(std::to_string(index));
    model->transform().SetLocalPosition(eng::Vec3{});
    model->transform().SetLocalEulerAngles(eng::Vec3{});
    model->transform().SetLocalScale(eng::Vec3::One() * (data->volume * ModelScale));
    // Stored in the role's data because Model and Refresh reach the loaded object through it.
    data->mod = model;
    data->Avatar();
    auto* capsule = model->AddComponent<eng::CapsuleCollider>();
    capsule->height = 3.0f;
    capsule->center = eng::Vec3{0, 1, 0};
    capsule->radius = 1.0f;
    Refresh();
}

void One_RoleList::Refresh() {
    if (nameLabel) nameLabel->SetText("");
    if (eng::GameObject* m = Model()) m->transform().SetLocalScale(eng::Vec3::One() * (data->volume * ModelScale));
}

void One_RoleList::PlayAvata() {
    if (!avata) return;
    eng::Animator* ani = avata->GetComponentInChildren<eng::Animator>(false);
    if (AniManager* a = AniManager::instance()) a->DoAct(ani, Act::show);
}

void One_RoleList::SuitMoveLeft() {
    ClearPedestal();
    const int32_t n = static_cast<int32_t>(suitIdList.size());
    if (n == 0) return;
    // Steps wrap round: with three suits, index 0 goes to 2, and SuitMoveRight takes 2 back to 0.
    suitIndex = suitIndex - 1 < 0 ? n - 1 : suitIndex - 1;
    BuildSuit();
    LoadModel();
}

void One_RoleList::SuitMoveRight() {
    ClearPedestal();
    const int32_t n = static_cast<int32_t>(suitIdList.size());
    if (n == 0) return;
    suitIndex = suitIndex + 1 >= n ? 0 : suitIndex + 1;
    BuildSuit();
    LoadModel();
}

// ---- RoleList_Drag

void RoleList_Drag::OnPress(bool value) {
    if (value) off = 0;
    isTouch = value;
}

// One press gives at most one step, since isTouch is cleared when the sum passes StepDistance and
// later drags are ignored until the next press. Drags of 40, 40 and 30 add up to 110 and step left
// on the third; moving back subtracts.
void RoleList_Drag::OnDrag(eng::Vec2 v) {
    if (!isTouch) return;
    off += v.x;
    GameUIRoleList* w = GameUIRoleList::instance();
    const bool select = w && w->rootSelect && w->rootSelect->activeSelf();
    if (off > StepDistance) {
        isTouch = false;
        if (w) select ? w->ButtonSelectLeft() : w->ButtonCreatLeft();
    } else if (off < -StepDistance) {
        isTouch = false;
        if (w) select ? w->ButtonSelectRight() : w->ButtonCreatRight();
    }
}

void RoleList_Drag::OnMessage(std::string_view name, const std::any& arg) {
    if (name == "OnPress") {
        // The pointer form of any_cast gives null for another type, so a message with an
        // unexpected argument is ignored instead of throwing.
        if (const bool* b = std::any_cast<bool>(&arg)) OnPress(*b);
    } else if (name == "OnDrag") {
        if (const eng::Vec2* v = std::any_cast<eng::Vec2>(&arg)) OnDrag(*v);
    }
}

// ---- the role scene

void BuildRoleScene() {
    eng::Ref<eng::GameObject> stage = eng::GameObject::Create("RoleStage");
    auto mark = [&stage](const std::string& name, eng::Vec3 p, eng::Vec3 e) {
        eng::Ref<eng::GameObject> o = eng::GameObject::Create(name, stage);
        o->transform().SetLocalPosition(p);
        o->transform().SetLocalEulerAngles(e);
        return o;
    };
    // A hero stands on its pedestal at its model's scale (its body about five units tall); each
    // close camera keeps it in the middle of the role window's frame, between the window's button
    // columns and above its name row, and the pedestals stand far enough apart that a close view
    // shows one hero.
    mark("CameraPosition", {0, 3.0f, -42.0f}, {2, 0, 0});
    eng::Ref<eng::GameObject> lights = mark("Effect_create", {}, {});
    for (int32_t i = 1; i <= Animal_RoleList::Count; ++i) {
        // Gives x = -30, -10, 10 and 30: twenty units apart and centred on the home camera.
        const float x = -30.0f + 20.0f * static_cast<float>(i - 1);
        const std::string n = std::to_string(i);
        // Turned half round, so that a model whose front is +z faces the cameras, which stand at
        // negative z.
        mark("Position" + n, {x, 0, 0}, {0, 180, 0});
        mark("SelectCameraPosition" + n, {x, 2.0f, -15.0f}, {2, 0, 0});
        // The create view stands 0.6 to the side, half a unit nearer, and turns 2 degrees back to
        // make up for the shift.
        mark("CreatCameraPosition" + n, {x + 0.6f, 2.0f, -14.5f}, {2, -2, 0});
        eng::Ref<eng::GameObject> light = eng::GameObject::Create("Effect_light0" + n, lights);
        light->transform().SetLocalPosition({x, 0, 0});
        light->SetActive(false);
    }
    // The camera is a sibling of the camera marks, so taking over a mark's local position and
    // angles puts it exactly on that mark. It starts with the home mark's values.
    eng::Ref<eng::GameObject> camera = mark("Main Camera", {0, 3.0f, -42.0f}, {2, 0, 0});
    camera->SetTag("MainCamera");
    camera->AddComponent<eng::Camera>();
    AddCameraSwitches(*camera, 60.0f, 70.0f);
    stage->AddComponent<Animal_RoleList>();
}

} // namespace Devozaz
