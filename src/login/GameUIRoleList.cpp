#include "src/login/GameUIRoleList.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Text.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/SaveManager.h"
#include "src/config/Config.h"
#include "src/config/XmlManager.h"
#include "src/data/TableRead.h"
#include "src/data/UserDataManager.h"
#include "src/login/GameUILogin.h"
#include "src/login/GameUIServerList.h"
#include "src/login/NamePunctuation.h"
#include "src/login/RoleListManager.h"
#include "src/login/RoleScene.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

const char* const CountryNames[] = {"wei", "shu", "wu", "qun"};

eng::GameObject* ChildOf(const eng::Ref<eng::GameObject>& parent, const std::string& path) {
    return parent ? parent->FindChild(path) : nullptr;
}

void SetShown(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

eng::GameObject* Pedestal(const Animal_RoleList* stage, int32_t i) {
    if (!stage || i < 0 || i >= static_cast<int32_t>(stage->positionList.size())) return nullptr;
    return stage->positionList[static_cast<size_t>(i)].Get();
}

} // namespace

// ---- start and tables

void GameUIRoleList::Awake() {
    UIBase::Awake();
    // Asked for at once: a window made late (by the login scene) must still see the tables load.
    if (XmlManager* xml = XmlManager::instance())
        xml->AddEvent(XmlManager::EVENT_XML_DONE, eng::Handler(this, &GameUIRoleList::InitBase), false);
}

void GameUIRoleList::Start() {
    // A window that opened before its first frame stays open.
    if (!opened) ButtonClose();
}

std::vector<int32_t> GameUIRoleList::HeroIds() const { return TableRead::ConstantList(1); }

void GameUIRoleList::InitBase(const eng::Objs&) {
    if (XmlManager* xml = XmlManager::existing())
        xml->RemoveEvent(XmlManager::EVENT_XML_DONE, eng::Handler(this, &GameUIRoleList::InitBase));
    const std::vector<int32_t> heroes = HeroIds();
    CREATE_MAX = grid ? std::min(grid->ChildCount(), MaxRoles) : 0;
    list.assign(static_cast<size_t>(CREATE_MAX), {});
    creatList.assign(static_cast<size_t>(CREATE_MAX), {});
    creatFocusList.assign(static_cast<size_t>(CREATE_MAX), {});
    creatTempID.assign(static_cast<size_t>(CREATE_MAX), 0);
    for (int32_t i = 0; i < CREATE_MAX; ++i) {
        const std::string n = std::to_string(i);
        if (eng::GameObject* s = ChildOf(grid, n)) list[static_cast<size_t>(i)] = eng::Ref<One_RoleList>(s->GetComponent<One_RoleList>());
        if (eng::GameObject* s = ChildOf(creatAvataGrid, n))
            creatList[static_cast<size_t>(i)] = eng::Ref<One_RoleList>(s->GetComponent<One_RoleList>());
        eng::GameObject* button = ChildOf(creatGrid, n);
        if (!button) continue;
        if (eng::GameObject* f = button->FindChild("Focus"))
            creatFocusList[static_cast<size_t>(i)] = eng::Ref<eng::ui::Sprite>(f->GetComponent<eng::ui::Sprite>());
        if (i < static_cast<int32_t>(heroes.size())) {
            button->SetActive(true);
            const int32_t hero = heroes[static_cast<size_t>(i)];
            creatTempID[static_cast<size_t>(i)] = hero;
            if (eng::GameObject* icon = button->FindChild("Icon"))
                if (auto* s = icon->GetComponent<eng::ui::Sprite>())
                    s->SetSpriteName(std::string(XmlManager::GetValue(XmlType::heroBaseTemplate, hero, "headImg", true).value_or("")));
            if (eng::GameObject* oc = button->FindChild("Oc/Label"))
                if (auto* l = oc->GetComponent<eng::ui::Label>()) {
                    const int32_t job = TableRead::IntOr(XmlManager::GetRow(XmlType::heroBaseTemplate, hero, true), "job", 0);
                    l->SetText(DevozazTools::GetOCShortName(static_cast<OCType>(job)));
                }
        } else {
            button->SetActive(false);
        }
    }
}

// ---- the role list reply

void GameUIRoleList::Net20001_CallBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (net) net->RemoveEvent(SM_ROLE_LIST, eng::Handler(this, &GameUIRoleList::Net20001_CallBack));
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    if (!rp) return;
    RoleListManager& roles = RoleListManager::Instance();
    roles.LoadData(*rp);
    if (isFromCreat) {
        const int32_t n = RoleCount();
        if (n < 1 || n > CREATE_MAX) {
            // No select slot holds the new role: the create view stays and the player may try again.
            eng::Log::Error("the role list after a creation holds " + std::to_string(n) + " roles for " +
                            std::to_string(CREATE_MAX) + " slots");
            return;
        }
        targetSelect = n - 1;
        if (static_cast<size_t>(n - 1) < list.size() && list[static_cast<size_t>(n - 1)])
            list[static_cast<size_t>(n - 1)]->Init(Pedestal(animalRoleList.Get(), n - 1), roles.list.back(), n - 1);
        ButtonSelect();
        return;
    }
    GameUILogin* login = GameUILogin::instance();
    if (login) {
        login->ButtonClose();
        if (login->one && login->one->data) SaveManager::Save(GameUILogin::KeyLastServer, std::to_string(login->one->data->id));
    }
    eng::Settings::Current().Save();
    if (login && login->reConnect) {
        login->reConnect = false;
        SelectRoleEnter();
        return;
    }
    ButtonClose();
    ButtonOpen();
}

int32_t GameUIRoleList::RoleCount() const { return static_cast<int32_t>(RoleListManager::Instance().list.size()); }

// ---- opening and closing

void GameUIRoleList::ButtonOpen() {
    opened = true;
    if (eng::Camera* camera = eng::Camera::main()) {
        eng::Resolution r = eng::Device::CurrentResolution();
        const float aspect = r.height > 0 ? static_cast<float>(r.width) / static_cast<float>(r.height) : 16.0f / 9.0f;
        camera->fieldOfView = 45.0f * (16.0f / 9.0f) / aspect;
    }
    RootShow(true);
    if (!animalRoleList) {
        eng::Ref<eng::GameObject> stage = eng::GameObject::Find("RoleStage");
        if (stage) animalRoleList = eng::Ref<Animal_RoleList>(stage->GetComponent<Animal_RoleList>());
    }
    if (animalRoleList) animalRoleList->Init();
    InitRoot();
}

void GameUIRoleList::InitRoot() {
    if (animalRoleList) animalRoleList->ResetCamera();
    if (RoleCount() == 0)
        OpenCreat();
    else
        OpenSelect();
}

void GameUIRoleList::ButtonClose() {
    isFromCreat = false;
    SetShown(rootSelect, false);
    SetShown(rootCreat, false);
    RootShow(false);
}

// ---- select view

void GameUIRoleList::OpenSelect() {
    isFromCreat = false;
    SetShown(rootSelect, true);
    SetShown(rootCreat, false);
    InitSelectList();
    RefreshSelectList();
    const int32_t last = RoleListManager::LastPerson();
    const auto& roles = RoleListManager::Instance().list;
    targetSelect = -1;
    for (size_t i = 0; i < roles.size(); ++i)
        if (roles[i] && roles[i]->id == last) {
            targetSelect = static_cast<int32_t>(i);
            break;
        }
    if (targetSelect == -1) {
        if (roles.empty()) {
            if (animalRoleList) animalRoleList->ResetCamera();
            RefreshSelectRight();
            return;
        }
        targetSelect = 0;
    }
    MoveCameraToSelect();
    RefreshSelectRight();
}

void GameUIRoleList::MoveCameraToSelect() {
    if (!animalRoleList) {
        SelectChooseEnd();
        return;
    }
    eng::Ref<GameUIRoleList> self(this);
    animalRoleList->SelectChoose(targetSelect, [self] {
        if (GameUIRoleList* w = self.Get()) w->SelectChooseEnd();
    });
}

void GameUIRoleList::InitSelectList() {
    const auto& roles = RoleListManager::Instance().list;
    for (int32_t i = 0; i < static_cast<int32_t>(list.size()); ++i) {
        if (!list[static_cast<size_t>(i)]) continue;
        std::shared_ptr<ShowData> role = i < static_cast<int32_t>(roles.size()) ? roles[static_cast<size_t>(i)] : nullptr;
        list[static_cast<size_t>(i)]->Init(Pedestal(animalRoleList.Get(), i), role, i);
    }
}

void GameUIRoleList::RefreshSelectList() {
    for (auto& slot : list)
        if (slot) slot->Refresh();
}

void GameUIRoleList::RefreshSelectRight() {
    if (!rootSelectRight) return;
    const auto& roles = RoleListManager::Instance().list;
    for (int32_t i = 0; i < rootSelectRight->ChildCount(); ++i) {
        eng::GameObject* cell = rootSelectRight->FindChild(std::to_string(i));
        if (!cell) continue;
        eng::GameObject* head = cell->FindChild("Head");
        eng::GameObject* add = cell->FindChild("Add");
        eng::GameObject* effect = cell->FindChild("effect");
        if (i < static_cast<int32_t>(roles.size())) {
            const ShowData& role = *roles[static_cast<size_t>(i)];
            if (add) add->SetActive(false);
            if (head) {
                head->SetActive(true);
                if (eng::GameObject* icon = head->FindChild("Icon"))
                    if (auto* s = icon->GetComponent<eng::ui::Sprite>())
                        s->SetSpriteName(std::string(XmlManager::GetValue(XmlType::heroBaseTemplate, role.rid(), "headImg", false).value_or("")));
                if (eng::GameObject* level = head->FindChild("Level"))
                    if (auto* l = level->GetComponent<eng::ui::Label>()) l->SetText("[FE9000]Lv.[-]" + std::to_string(role.level));
                if (eng::GameObject* name = head->FindChild("Name"))
                    if (auto* l = name->GetComponent<eng::ui::Label>())
                        l->SetText(i == targetSelect ? "[00FF00]" + role.name : role.name);
            }
            if (effect) effect->SetActive(i == targetSelect);
        } else {
            if (head) head->SetActive(false);
            if (add) add->SetActive(true);
            if (effect) effect->SetActive(false);
        }
    }
}

void GameUIRoleList::SelectChooseEnd() {
    if (targetSelect < 0 || targetSelect >= RoleCount()) return;
    RefreshSelectList();
    if (static_cast<size_t>(targetSelect) < list.size() && list[static_cast<size_t>(targetSelect)])
        list[static_cast<size_t>(targetSelect)]->PlayAvata();
}

void GameUIRoleList::ButtonSelectChoose(eng::GameObject* obj) {
    if (!obj) return;
    std::optional<int32_t> i = eng::ParseInt(obj->name());
    if (!i) return;
    if (*i >= RoleCount()) {
        ButtonOpenCreatView();
        return;
    }
    targetSelect = *i;
    RefreshSelectRight();
    MoveCameraToSelect();
}

void GameUIRoleList::OnSelectSlot() {
    if (eng::ui::Button* b = eng::ui::Button::current()) ButtonSelectChoose(b->gameObject());
}

int32_t GameUIRoleList::FilledSlots() const {
    int32_t n = 0;
    for (const auto& slot : list)
        if (slot && slot->data) ++n;
    return n;
}

void GameUIRoleList::ButtonSelectLeft() {
    if (targetSelect == -1 || FilledSlots() < 2) return;
    targetSelect -= 1;
    if (targetSelect < 0) {
        for (int32_t i = static_cast<int32_t>(list.size()) - 1; i >= 0; --i)
            if (list[static_cast<size_t>(i)] && list[static_cast<size_t>(i)]->data) {
                targetSelect = i;
                break;
            }
    }
    RefreshSelectRight();
    MoveCameraToSelect();
}

void GameUIRoleList::ButtonSelectRight() {
    if (targetSelect == -1 || FilledSlots() < 2) return;
    targetSelect += 1;
    if (targetSelect >= static_cast<int32_t>(list.size()) || !list[static_cast<size_t>(targetSelect)] ||
        !list[static_cast<size_t>(targetSelect)]->data)
        targetSelect = 0;
    RefreshSelectRight();
    MoveCameraToSelect();
}

std::shared_ptr<ShowData> GameUIRoleList::GetSelectTargetData() const {
    if (targetSelect < 0 || static_cast<size_t>(targetSelect) >= list.size()) return nullptr;
    const auto& slot = list[static_cast<size_t>(targetSelect)];
    return slot ? slot->data : nullptr;
}

void GameUIRoleList::ButtonSelect() {
    std::shared_ptr<ShowData> role = GetSelectTargetData();
    if (!role) {
        DevozazTools::ShowHead(-20098, false);
        return;
    }
    eng::Analytics::Event("clickStartGame");
    SaveManager::Save(RoleListManager::LastPersonKey(), role->id);
    lastAccountId = role->accountId;
    SelectRoleEnter();
}

void GameUIRoleList::CleanSelectList() {
    for (int32_t i = 0; i < static_cast<int32_t>(list.size()); ++i)
        if (list[static_cast<size_t>(i)]) list[static_cast<size_t>(i)]->Init(Pedestal(animalRoleList.Get(), i), nullptr, i);
}

void GameUIRoleList::ButtonSelectExit() {
    RoleListManager::Instance().list.clear();
    CleanSelectList();
    SetShown(rootSelect, false);
    eng::Ref<GameUIRoleList> self(this);
    auto back = [self] {
        if (NetWorkManager* net = NetWorkManager::existing()) net->DisConnect(NetWorkManager::DisConnectSilent);
        if (GameUIRoleList* w = self.Get()) w->ButtonClose();
        if (GameUILogin* login = GameUILogin::instance()) login->ButtonOpen();
    };
    if (animalRoleList)
        animalRoleList->SelectToLogin(back);
    else
        back();
}

// ---- create view

void GameUIRoleList::ButtonOpenCreatView() {
    if (RoleCount() >= MaxRoles) {
        DevozazTools::ShowHead(-20099, false);
        return;
    }
    CleanSelectList();
    SetShown(rootSelect, false);
    eng::Ref<GameUIRoleList> self(this);
    auto then = [self] {
        if (GameUIRoleList* w = self.Get()) w->OpenCreat();
    };
    if (animalRoleList)
        animalRoleList->SelectToCreat(then);
    else
        then();
}

void GameUIRoleList::OpenCreat() {
    isFromCreat = true;
    targetCreatSelect = 0;
    SetShown(rootSelect, false);
    SetShown(rootCreat, true);
    InitCreatList();
    GetNickName();
    SetTuijianTips(RoleListManager::Instance().country);
    ButtonCreatChoose("0");
    OnSelectCountry();
}

void GameUIRoleList::InitCreatList() {
    const CountryType c = GetSelectedCountry();
    for (int32_t i = 0; i < static_cast<int32_t>(creatList.size()); ++i)
        if (creatList[static_cast<size_t>(i)])
            creatList[static_cast<size_t>(i)]->Init(Pedestal(animalRoleList.Get(), i), creatTempID[static_cast<size_t>(i)], i, c);
}

void GameUIRoleList::CleanCreatList() {
    for (int32_t i = 0; i < static_cast<int32_t>(creatList.size()); ++i)
        if (creatList[static_cast<size_t>(i)])
            creatList[static_cast<size_t>(i)]->Init(Pedestal(animalRoleList.Get(), i), 0, i, CountryType::None);
}

std::string GameUIRoleList::NameText() const { return nameLabel ? nameLabel->value() : std::string(); }

void GameUIRoleList::SetNameText(const std::string& text) {
    if (nameLabel) nameLabel->SetValue(text);
}

void GameUIRoleList::GetNickName() { SetNameText(RoleListManager::Instance().nickName); }

void GameUIRoleList::SetTuijianTips(CountryType country) {
    if (rewardTipsLabel)
        rewardTipsLabel->SetText(DevozazTools::GetLanguage(
            -41456, {DevozazTools::GetCountryNameString(country),
                     std::string(XmlManager::GetValue(XmlType::constantTemplate, 202, "value", true).value_or(""))}));
    const int32_t c = static_cast<int32_t>(country);
    for (int32_t i = 0; i < static_cast<int32_t>(countryToggle.size()); ++i) {
        if (eng::GameObject* marker = ChildOf(tipParent, std::to_string(i))) marker->SetActive(c == i + 1);
        if (countryToggle[static_cast<size_t>(i)]) countryToggle[static_cast<size_t>(i)]->Set(c == i + 1, false);
    }
}

CountryType GameUIRoleList::GetSelectedCountry() {
    std::string chosen;
    for (auto& t : countryToggle) {
        if (!t) continue;
        if (eng::GameObject* fx = t->gameObject()->FindChild("Effect_Skill_UI6")) fx->SetActive(t->value());
        if (t->value()) chosen = t->gameObject()->name();
    }
    for (int32_t i = 0; i < 4; ++i)
        if (chosen == CountryNames[i]) return static_cast<CountryType>(i + 1);
    return CountryType::Wei;
}

void GameUIRoleList::OnSelectCountry() { GetSelectedCountry(); }

void GameUIRoleList::CreatPartsShown(bool shown) {
    SetShown(RootName, shown);
    SetShown(RootButtonRandom, shown);
    SetShown(RootButtonCreat, shown);
    if (RootInfo && RootInfo->transform().parent()) RootInfo->transform().parent()->gameObject()->SetActive(shown);
    if (RootCreatGrid && RootCreatGrid->transform().parent())
        RootCreatGrid->transform().parent()->gameObject()->SetActive(shown);
    SetShown(RootLine, shown);
    SetShown(suitCtrlRoot, shown);
}

void GameUIRoleList::ButtonCreatChoose(const std::string& name) {
    std::optional<int32_t> i = eng::ParseInt(name);
    if (!i) return;
    targetCreatSelect = *i;
    RefreshCreat();
    RefreshInfo();
    CreatPartsShown(false);
    eng::Ref<GameUIRoleList> self(this);
    auto end = [self] {
        if (GameUIRoleList* w = self.Get()) w->CreatChooseEnd();
    };
    if (animalRoleList)
        animalRoleList->CreatChoose(targetCreatSelect, end);
    else
        end();
}

void GameUIRoleList::OnHeroButton() {
    if (eng::ui::Button* b = eng::ui::Button::current()) ButtonCreatChoose(b->gameObject()->name());
}

void GameUIRoleList::RefreshCreat() {
    for (auto& slot : creatList)
        if (slot) slot->Refresh();
    for (int32_t i = 0; i < static_cast<int32_t>(creatFocusList.size()); ++i)
        if (creatFocusList[static_cast<size_t>(i)])
            creatFocusList[static_cast<size_t>(i)]->gameObject()->SetActive(i == targetCreatSelect);
}

void GameUIRoleList::RefreshInfo() {
    if (targetCreatSelect < 0 || static_cast<size_t>(targetCreatSelect) >= creatTempID.size()) return;
    const int32_t hero = creatTempID[static_cast<size_t>(targetCreatSelect)];
    if (AudioManager* audio = AudioManager::instance()) audio->PlayAudio(std::to_string(hero) + "-2");
    std::optional<Row> row = XmlManager::GetRow(XmlType::heroBaseTemplate, hero, true);
    if (ocNameLabel) ocNameLabel->SetText(DevozazTools::GetLanguage(TableRead::IntOr(row, "name_i18n", 0)));
    if (ocInfo) ocInfo->SetText(DevozazTools::GetLanguage(TableRead::IntOr(row, "description_i18n", 0)));
    if (ocSprite)
        ocSprite->SetSpriteName(DevozazTools::GetCountrySpriteName(static_cast<CountryType>(TableRead::IntOr(row, "country", 0))));
    if (ocStarSprite)
        ocStarSprite->SetSpriteName(DevozazTools::GetOCStarSpriteName(static_cast<OCType>(TableRead::IntOr(row, "job", 0))));
}

void GameUIRoleList::CreatChooseEnd() {
    if (targetCreatSelect >= 0 && static_cast<size_t>(targetCreatSelect) < creatList.size() &&
        creatList[static_cast<size_t>(targetCreatSelect)])
        creatList[static_cast<size_t>(targetCreatSelect)]->PlayAvata();
    CreatPartsShown(true);
}

void GameUIRoleList::ButtonCreatLeft() {
    const int32_t n = static_cast<int32_t>(HeroIds().size());
    if (n == 0) return;
    ButtonCreatChoose(std::to_string(targetCreatSelect - 1 < 0 ? n - 1 : targetCreatSelect - 1));
}

void GameUIRoleList::ButtonCreatRight() {
    const int32_t n = static_cast<int32_t>(HeroIds().size());
    if (n == 0) return;
    ButtonCreatChoose(std::to_string(targetCreatSelect + 1 >= n ? 0 : targetCreatSelect + 1));
}

void GameUIRoleList::OnSuitLeftBtn() {
    if (targetCreatSelect >= 0 && static_cast<size_t>(targetCreatSelect) < creatList.size() &&
        creatList[static_cast<size_t>(targetCreatSelect)])
        creatList[static_cast<size_t>(targetCreatSelect)]->SuitMoveLeft();
}

void GameUIRoleList::OnSuitRightBtn() {
    if (targetCreatSelect >= 0 && static_cast<size_t>(targetCreatSelect) < creatList.size() &&
        creatList[static_cast<size_t>(targetCreatSelect)])
        creatList[static_cast<size_t>(targetCreatSelect)]->SuitMoveRight();
}

void GameUIRoleList::InitCreatName() {
    SendPackage p(PlayerDataManager::CM_GET_RECOMMENT_NAME);
    p.addInt(static_cast<int32_t>(Config::Instance().language()));
    p.Send(PlayerDataManager::SM_GET_RECOMMENT_NAME, eng::Handler(this, &GameUIRoleList::InitCreatBack), true);
}

void GameUIRoleList::InitCreatBack(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    if (net) net->RemoveEvent(PlayerDataManager::SM_GET_RECOMMENT_NAME, eng::Handler(this, &GameUIRoleList::InitCreatBack));
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    if (rp) SetNameText(rp->getString());
}

void GameUIRoleList::ButtonCreat() {
    const std::string t = NameText();
    const std::string c = DevozazTools::CharLimit(t, NameWidth);
    if (c != t) {
        SetNameText(c);
        DevozazTools::ShowHead(-20097, false);
        return;
    }
    if (HasPunctuation(t)) {
        DevozazTools::ShowHead(-20105, false);
        return;
    }
    const CountryType country = GetSelectedCountry();
    const int32_t hero = targetCreatSelect >= 0 && static_cast<size_t>(targetCreatSelect) < creatTempID.size()
                             ? creatTempID[static_cast<size_t>(targetCreatSelect)]
                             : 0;
    SendPackage p(CM_CREATE_ROLE);
    p.addString(t);
    p.addInt(hero);
    p.addInt(static_cast<int32_t>(country));
    p.addInt(country == RoleListManager::Instance().country ? 1 : 0);
    p.addInt(static_cast<int32_t>(Config::Instance().language()));
    p.Send(SM_ROLE_LIST, eng::Handler(this, &GameUIRoleList::CreatAccepted), true);
    eng::Analytics::Event("clientCreatPlayer");
}

// The role list answering a create: the server made the role. Only then does the next entry count
// as a created role's; a refused create (the error reply naming 20001) never reaches here, so it
// is not reported to the account SDK as created.
void GameUIRoleList::CreatAccepted(const eng::Objs& objs) {
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(SM_ROLE_LIST, eng::Handler(this, &GameUIRoleList::CreatAccepted));
    UserDataManager::Instance().mPlayerDataManager->isCreateRole = true;
    Net20001_CallBack(objs);
}

void GameUIRoleList::ButtonCreatExit() {
    CleanCreatList();
    SetShown(rootCreat, false);
    eng::Ref<GameUIRoleList> self(this);
    auto then = [self] {
        if (GameUIRoleList* w = self.Get()) w->OpenSelect();
    };
    if (animalRoleList)
        animalRoleList->CreatToSelect(then);
    else
        then();
}

} // namespace Devozaz
