// The equipment workshop's frame: the openings, the hero column and the slot panel, the tab
// switch with its counters and the star-up tab's button and dot, help and closing. The layout is in
// GameUIEquipMakeBuild.cpp, the tabs in GameUIEquipMake_Strength.cpp and GameUIEquipMake_StarUp.cpp.
#include "src/items/GameUIEquipMake.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/UIManager.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/heroes/GameUIHero.h"
#include "src/items/GameUIEquipMakeTabs.h"
#include "src/items/GameUIEquipSmall.h"
#include "src/items/One_EquipMake.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/NetData.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

constexpr int32_t StarUpSystem = 36;
constexpr int32_t RuneChipRow = 180;

template <class T>
void ShowPanel(const eng::Ref<T>& panel, bool on) {
    if (panel && panel->gameObject()) panel->gameObject()->SetActive(on);
}

// The "starId" of a piece's equipment row; "0" without a piece, a row or a value.
std::string StarId(const ItemData* item) {
    if (!item) return "0";
    std::string id = TableRead::TextOr(XmlManager::GetRow(XmlType::equipmentBaseTemplate, item->rid, true), "starId");
    return id.empty() ? "0" : id;
}

} // namespace

void GameUIEquipMake::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
}

// Made shown so that every cell and panel wakes; hidden once they have.
void GameUIEquipMake::Start() { RootShow(false); }

void GameUIEquipMake::ButtonOpen(int32_t index) {
    GameUIEquipMake* w = instance();
    if (!w) {
        eng::Log::Warning("no equipment workshop to open");
        return;
    }
    w->Open(nullptr, EquipPart::None, index, true);
    w->RefreshRes();
}

void GameUIEquipMake::ButtonOpen(const std::shared_ptr<HeroData>& hd, EquipPart part, int32_t index) {
    if (GameUIEquipMake* w = instance()) w->Open(hd, part, index, false);
    else eng::Log::Warning("no equipment workshop to open");
}

void GameUIEquipMake::Open(const std::shared_ptr<HeroData>& hd, EquipPart part, int32_t index, bool sound) {
    if (UIManager* m = UIManager::instance())
        m->AddEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &GameUIEquipMake::RefreshRes));
    if (sound)
        if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    Xuhua(false);
    RootShow(true);
    targetHeroData = hd;
    targetPart = hd ? part : EquipPart::None;
    if (rootWash) rootWash->ResetChoice();
    Init(index);
}

void GameUIEquipMake::Init(int32_t index) {
    RefreshRes();
    RefreshLeft();
    InitRightToggle(index);
}

void GameUIEquipMake::RefreshRes(const eng::Objs&) {
    auto set = [](const eng::Ref<eng::ui::Label>& l, ResType t) {
        if (l) l->SetText(ValueTool::CutNum(DevozazTools::GetRes(t)));
    };
    set(gold, ResType::Gold);
    set(money, ResType::Money);
    set(stone, ResType::StrengStone);
    set(ashy, ResType::HolyAshy);
    set(crystal, ResType::Crystal);
    const std::vector<int32_t> chip = TableRead::ConstantList(RuneChipRow);
    const PlayerData* player = NetData::playerData.get();
    const std::shared_ptr<ItemData> chips = player && !chip.empty() ? player->GetItemByRid(chip[0]) : nullptr;
    if (runesChip) runesChip->SetText(std::to_string(chips ? chips->num : 0));
}

void GameUIEquipMake::RefreshLeft() {
    if (focusOneHead) focusOneHead->SetFocus(false);
    focusOneHead = {};
    item.reset();
    GameUIEquipMake_HeroList* column = rootList.Get();
    if (!column) return;
    column->Show(true);
    column->Init();
    One_EquipMake_Head* cell = targetHeroData ? column->GetFocusHead(targetHeroData) : column->myHero.Get();
    if (!cell) return;
    focusOneHead = eng::Ref<One_EquipMake_Head>(cell);
    cell->SetFocus(true);
    heroData = cell->heroData;
    if (rootHero) rootHero->Init(heroData);
    RecordHalf();
    RefreshRightToggle();
}

void GameUIEquipMake::RecordHalf() {
    if (heroData && !heroData->half.empty() && std::find(loadHalf.begin(), loadHalf.end(), heroData->half) == loadHalf.end())
        loadHalf.push_back(heroData->half);
}

void GameUIEquipMake::ButtonChooseHero(One_EquipMake_Head* cell) {
    if (!cell) return;
    item.reset();
    heroData = cell->heroData;
    if (focusOneHead) focusOneHead->SetFocus(false);
    cell->SetFocus(true);
    focusOneHead = eng::Ref<One_EquipMake_Head>(cell);
    if (rootList && rootList->scroll) rootList->scroll->Press(false);
    RefreshLeftToggle();
    RefreshRightToggle();
}

void GameUIEquipMake::RefreshLeftToggle() {
    if (rootHero) rootHero->Init(heroData);
    RecordHalf();
}

bool GameUIEquipMake::StarUpShown() const { return DevozazTools::isSystemOpen(StarUpSystem) && StarId(item.get()) != "0"; }

void GameUIEquipMake::RefreshRightToggle() {
    const bool starUp = StarUpShown();
    InitShownTab();
    if (eng::ui::Toggle* t = RightToggleList[3].Get()) {
        t->gameObject()->SetActive(starUp);
        if (eng::GameObject* red = t->gameObject()->FindChild("Red")) red->SetActive(starUp && item && item->IsCanStarUp());
    }
}

void GameUIEquipMake::InitShownTab() {
    switch (shownTab) {
    case 0:
        if (rootStrength) rootStrength->Init(item);
        break;
    case 1:
        if (rootWash) rootWash->Init(item);
        break;
    case 2:
        if (rootRunes) rootRunes->Init(item);
        break;
    case 3:
        if (!StarUpShown()) InitRightToggle(0);
        else if (rootStarUp) rootStarUp->Init(item);
        break;
    default: break;
    }
}

void GameUIEquipMake::RefreshRightToggleRed() {
    if (!StarUpShown()) return;
    if (eng::ui::Toggle* t = RightToggleList[3].Get())
        if (eng::GameObject* red = t->gameObject()->FindChild("Red")) red->SetActive(item && item->IsCanStarUp());
}

void GameUIEquipMake::InitRightToggle(int32_t index) {
    if (index == 3 && !StarUpShown()) index = 0;
    if (index < 0 || index > 3) index = 0;
    eng::ui::Toggle* t = RightToggleList[static_cast<size_t>(index)].Get();
    if (!t) {
        RightToggle(index, true);
        return;
    }
    // An open toggle's handler runs only when it was off; the shown tab was initialised already.
    if (!t->value()) t->Set(true);
    else if (shownTab != index) RightToggle(index, true);
}

void GameUIEquipMake::RightToggle(int32_t n, bool value) {
    if (!value) return;
    // A tab that the piece has not is not offered: the strengthen tab stands for it.
    if (n == 3 && !StarUpShown()) {
        InitRightToggle(0);
        return;
    }
    eng::GameObject* root = gameObject();
    static constexpr std::array<std::array<bool, 4>, 4> counters = {{
        {true, true, false, false}, {true, true, false, false}, {false, false, true, true}, {false, false, false, false}}};
    const char* titles[] = {"Title/Stone", "Title/Ash", "Title/Crystal", "Title/RunesChip"};
    for (size_t k = 0; k < 4; ++k)
        if (eng::GameObject* o = root ? root->FindChild(titles[k]) : nullptr) o->SetActive(counters[static_cast<size_t>(n)][k]);
    shownTab = n;
    ShowPanel(rootStrength, n == 0);
    ShowPanel(rootWash, n == 1);
    ShowPanel(rootRunes, n == 2);
    ShowPanel(rootStarUp, n == 3);
    InitShownTab();
    for (int32_t k = 0; k < 4; ++k)
        if (eng::GameObject* glow = root ? root->FindChild("Right/Grid/" + std::to_string(k) + "/Focus/effect") : nullptr)
            glow->SetActive(k == n);
}

void GameUIEquipMake::ButtonHelp() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-40025), DevozazTools::GetLanguage(-40026), nullptr);
}

void GameUIEquipMake::OnSetBtn(bool value) {
    if (!rootRunes) return;
    rootRunes->SetMod = value;
    rootRunes->Refresh();
}

void GameUIEquipMake::ButtonClose() {
    if (DownloadManager* loader = DownloadManager::existing())
        for (const std::string& name : loadHalf) loader->Clear(name, true);
    loadHalf.clear();
    Xuhua(true);
    RootShow(false);
    if (UIManager* m = UIManager::existing())
        m->RemoveEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &GameUIEquipMake::RefreshRes));
    GameUIHero* screen = GameUIHero::instance();
    if (!screen || !screen->iOpen) return;
    screen->Refresh();
    if (GameUIEquipSmall* popup = GameUIEquipSmall::instance()) popup->Refresh();
    screen->OpenEquipPanel(false);
}

// ---- the hero column and the slot panel

void GameUIEquipMake_HeroList::Init() {
    const PlayerData* player = NetData::playerData.get();
    if (!player) return;
    if (myHero) myHero->Init(player->heroData);
    std::vector<int32_t> heroes = player->GetHaveHeroList(player->unitNormal, 0, true);
    std::erase(heroes, player->rid());
    size_t n = 0;
    for (int32_t id : heroes) {
        const std::shared_ptr<HeroData> hd = player->GetHero(id);
        if (!hd) continue;
        if (n >= list.size() || !list[n]) {
            if (!one || !grid) break;
            eng::Ref<eng::GameObject> made = DevozazToolsUi::cloneGameObject(one.Get(), grid.Get(), true);
            if (!made) break;
            made->SetName(std::to_string(n));
            made->transform().SetLocalEulerAngles({});
            made->transform().SetLocalScale(eng::Vec3::One());
            eng::Ref<One_EquipMake_Head> cell(made->GetComponent<One_EquipMake_Head>());
            if (n < list.size()) list[n] = cell;
            else list.push_back(cell);
        }
        list[n]->gameObject()->SetActive(true);
        list[n]->Init(hd);
        ++n;
    }
    for (size_t k = n; k < list.size(); ++k)
        if (list[k]) list[k]->gameObject()->SetActive(false);
    if (grid)
        if (auto* layout = grid->GetComponent<eng::ui::Grid>()) layout->Reposition();
    if (scroll) scroll->ResetPosition();
}

One_EquipMake_Head* GameUIEquipMake_HeroList::GetFocusHead(const std::shared_ptr<HeroData>& hd) const {
    if (myHero && myHero->heroData == hd) return myHero.Get();
    for (const auto& cell : list)
        if (cell && cell->gameObject()->activeSelf() && cell->heroData == hd) return cell.Get();
    return nullptr;
}

void GameUIEquipMake_HeroList::Show(bool on) {
    if (myHero) myHero->gameObject()->SetActive(on);
    if (grid && grid->parent()) grid->parent()->SetActive(on);
}

void GameUIEquipMake_Hero::Init(std::shared_ptr<HeroData> hero) {
    focus = {};
    hd = std::move(hero);
    if (nameLabel) nameLabel->SetText(hd ? hd->name : "");
    Refresh();
    const GameUIEquipMake* w = GameUIEquipMake::instance();
    const bool targeted = w && w->targetHeroData;
    for (const auto& slot : equipList) {
        if (!slot || !slot->item) continue;
        if (targeted && slot->item->equipPart != w->targetPart) continue;
        ButtonChoose(slot.Get());
        return;
    }
}

void GameUIEquipMake_Hero::Refresh() {
    for (const auto& slot : equipList)
        if (slot) slot->Init(nullptr);
    if (!hd) return;
    for (const auto& slot : equipList) {
        if (!slot) continue;
        const std::optional<int32_t> part = TableRead::TryInt(slot->gameObject()->name());
        if (part) slot->Init(hd->GetPartEquip(static_cast<EquipPart>(*part)));
    }
}

void GameUIEquipMake_Hero::ButtonChoose(One_EquipMake_Equip* one) {
    if (!one || !one->item) return;
    focus = eng::Ref<One_EquipMake_Equip>(one);
    for (const auto& slot : equipList)
        if (slot) slot->Refresh();
    if (GameUIEquipMake* w = GameUIEquipMake::instance()) {
        w->item = one->item;
        w->RefreshRightToggle();
    }
}

} // namespace Devozaz
