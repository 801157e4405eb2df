// The hero screen's behaviour: opening on a hero, the owned list, the pages, the models, the
// counters and the buttons. The pet picker is in GameUIHeroPet.cpp, the layout in
// GameUIHeroBuild.cpp.
#include "src/heroes/GameUIHero.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "src/app/AniManager.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/UIManager.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/HeroData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/data/UserDataManager.h"
#include "src/heroes/CombinatItem.h"
#include "src/heroes/GameUIHeroList.h"
#include "src/heroes/HeroAttrPage.h"
#include "src/heroes/HeroAwakening.h"
#include "src/heroes/HeroCells.h"
#include "src/heroes/HeroSkillPage.h"
#include "src/heroes/HeroUpPage.h"
#include "src/heroes/SuitPanel.h"
#include "src/heroes/TitlePanel.h"
#include "src/main/cells/CellParts.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

// Tells whether an entry of the main screen is switched on. It reads the object's own flag, so an
// entry inside a closed submenu still counts. A missing main screen or path gives false.
bool MainScreenShows(const char* path) {
    GameUIMain* m = GameUIMain::instance();
    const eng::GameObject* o = m && m->gameObject() ? m->gameObject()->FindChild(path) : nullptr;
    return o && o->activeSelf();
}

void Show(const eng::Ref<eng::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

} // namespace

void GameUIHero::Awake() {
    UIBase::Awake();
    hasUIBlack(true);
    Show(titleEffect, false);
}

// Page 0 is left on and the others are hidden. The whole screen then stays hidden until ButtonOpen
// shows it.
void GameUIHero::Start() {
    for (size_t k = 1; k < pageRoots.size(); ++k) Show(pageRoots[k], false);
    RootShow(false);
}

// Paired with OnDisable, so a disabled screen hears no resource updates. ButtonOpen calls
// RefreshRes itself to show the current amounts.
void GameUIHero::OnEnable() {
    if (UIManager* m = UIManager::instance()) m->AddEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &GameUIHero::CallBack_UpdateRes));
}

void GameUIHero::OnDisable() {
    if (UIManager* m = UIManager::existing()) m->RemoveEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &GameUIHero::CallBack_UpdateRes));
}

void GameUIHero::CallBack_UpdateRes(const eng::Objs&) { RefreshRes(); }

// Sets the page and the hero before the member ButtonOpen, which reads both. A null hero is
// allowed: the player's own hero is then used.
void GameUIHero::ButtonOpen(const std::shared_ptr<HeroData>& hd, int32_t p) {
    GameUIHero* w = instance();
    if (!w) {
        eng::Log::Warning("no hero screen to open");
        return;
    }
    w->page = p;
    w->isAutoStrength = false;
    // Another hero's models go; the same hero's stay until Refresh reloads them.
    if (w->data && w->data != hd) w->ReleaseModels();
    w->data = hd;
    w->ButtonOpen();
    // Closes a picker still open from the previous hero.
    w->ClosePetChoose();
}

// Also runs while the screen is already open, for example when another hero is chosen. The sound
// and the showing of the root are then skipped, while the contents are refreshed either way.
void GameUIHero::ButtonOpen() {
    if (!iOpen) {
        if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
        Xuhua(false);
        RootShow(true);
    }
    iOpen = true;
    const PlayerData* player = NetData::playerData.get();
    // With no hero, or one whose rid is 0, the screen falls back to the player's own hero.
    if ((!data || data->rid == 0) && player) data = player->heroData;
    if (buttonFasion)
        if (eng::GameObject* effect = buttonFasion->FindChild("Fasion/Effect"))
            effect->SetActive(UserDataManager::Instance().mSuitDataManager->IsSuitCanCombineOrStarUp());
    RefreshFasionRed(fasionRed);
    RefreshTitleRed(titleRed);
    RefreshMe();
    RefreshList();
    if (scroll) scroll->ResetPosition();
    InitToggle();
    Refresh();
    RefreshRes();
}

// Destroys the list cells as well as the models, so the next opening clones its cells anew.
// Clearing iOpen lets that opening play its sound and show the root again.
void GameUIHero::ButtonClose() {
    Xuhua(true);
    RootShow(false);
    iOpen = false;
    for (auto& cell : list)
        if (cell) eng::Object::DestroyImmediate(cell.Get());
    list.clear();
    ReleaseModels();
}

void GameUIHero::ClearData() {
    // Runs from the last child down because destroying one shifts those after it. Child 0 is kept.
    if (eng::GameObject* g = grid.Get())
        for (int32_t k = g->ChildCount() - 1; k >= 1; --k) eng::Object::DestroyImmediate(g->GetChild(k));
    for (auto& cell : list)
        if (cell) eng::Object::DestroyImmediate(cell.Get());
    list.clear();
}

// Hides the whole screen while the equipment panel is open and brings it back when that closes.
void GameUIHero::OpenEquipPanel(bool open) {
    if (!gameObject()) return;
    if (!open) Xuhua(false);
    gameObject()->SetActive(!open);
}

void GameUIHero::RefreshMe() {
    const PlayerData* player = NetData::playerData.get();
    if (hero && player && player->heroData) hero->Init(player->heroData);
}

// Fills the owned heroes' list and reuses cells from earlier calls. With 5 cells and 3 heroes, the
// first 3 are filled again and the other 2 are switched off, not destroyed.
void GameUIHero::RefreshList() {
    const PlayerData* player = NetData::playerData.get();
    if (!player || !one || !grid) return;
    std::vector<int32_t> heroes = player->GetHaveHeroList(player->unitNormal, 0, true);
    // The player's own hero has a separate head, filled by RefreshMe, and would otherwise appear
    // twice.
    std::erase(heroes, player->rid());
    size_t i = 0;
    for (int32_t rid : heroes) {
        const std::shared_ptr<HeroData> hd = player->GetHero(rid);
        // The counter i does not move for a skipped rid, so the cells in use stay contiguous.
        if (!hd) continue;
        eng::Ref<eng::GameObject> cell;
        if (i < list.size() && list[i]) {
            cell = list[i];
        } else {
            cell = DevozazToolsUi::cloneGameObject(one.Get(), grid.Get(), true);
            if (!cell) break;
            cell->transform().SetLocalEulerAngles({});
            // A slot whose cell is gone is filled in place; otherwise the list grows by one.
            if (i < list.size()) list[i] = cell;
            else list.push_back(cell);
        }
        cell->SetName(std::to_string(rid));
        cell->SetActive(true);
        if (auto* head = cell->GetComponent<One_HeroHead>()) head->Init(hd);
        ++i;
    }
    for (size_t k = i; k < list.size(); ++k)
        if (list[k]) list[k]->SetActive(false);
    if (auto* layout = grid->GetComponent<eng::ui::Grid>()) layout->Reposition();
}

// Brings up the page asked for on opening. A toggle that is off is switched on and its change is
// left to lead to the page. One already on would report no change, so the page is handled
// directly, as it is when there is no such toggle.
void GameUIHero::InitToggle() {
    if (page < 0 || static_cast<size_t>(page) >= toggleList.size() || !toggleList[static_cast<size_t>(page)]) {
        PageHandler(page, true);
        return;
    }
    eng::ui::Toggle* t = toggleList[static_cast<size_t>(page)].Get();
    if (!t->value()) t->Set(true);
    else PageHandler(page, true);
}

// Sets up the current page again, using the index that PageHandler last stored.
void GameUIHero::ButtonToggle() { PageHandler(index, true); }

void GameUIHero::PageHandler(int32_t n, bool value) {
    // Changing tabs also reports the old tab going off; only the one going on selects a page. The
    // limit of 3 keeps the index within the four page roots used below.
    if (!value || n < 0 || n > 3) return;
    index = n;
    for (int32_t k = 0; k < 4; ++k) Show(pageRoots[static_cast<size_t>(k)], k == n);
    // The page is already visible and recorded by now; without a hero only its contents are left
    // out.
    if (!data) return;
    switch (n) {
    case 0:
        if (rootAttr) rootAttr->Init(data);
        break;
    case 1:
        if (rootSkill) {
            rootSkill->Init(data);
            rootSkill->InitToggle();
        }
        break;
    case 2:
        if (rootUp) rootUp->Init(data);
        break;
    default:
        RefreshCombination();
    }
}

// Redraws everything that depends on the shown hero. The old models are released before new ones
// are requested, since each finished load adds a model to its holder.
void GameUIHero::Refresh() {
    if (!data) return;
    RefreshLeft();
    RefreshEquip();
    if (rootAttr) rootAttr->Init(data);
    ReleaseModels();
    LoadModels();
}

void GameUIHero::RefreshLeft() {
    const PlayerData* player = NetData::playerData.get();
    cells::SetText(nameLabel, data->name);
    if (data->have) {
        // The title and fashion buttons belong to the player's own hero alone, so they are hidden
        // when another owned hero is shown.
        const bool mainHero = player && data->rid == player->rid();
        Show(buttonTitle, mainHero);
        Show(buttonFasion, mainHero);
        CheckAwakeHero();
    }
    // The pet and strengthening buttons follow the matching main screen entries, so a feature not
    // shown there is not offered here.
    Show(buttonPet, MainScreenShows("RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/huanshou"));
    Show(buttonStrength, MainScreenShows("RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/zhuangbei"));
    if (star) star->Init(data->star);
}

void GameUIHero::RefreshEquip() {
    for (auto& cell : equipList)
        if (cell) cell->Init(data);
    CheckUpHero();
    if (data->main) data->Avatar();
    RefreshCombination();
}

void GameUIHero::ReleaseModels() {
    if (avata) DevozazToolsUi::ReleaseModels(avata.Get());
    if (avataPet) DevozazToolsUi::ReleaseModels(avataPet.Get());
}

// Requests the hero's model and, when a pet with a prefab is bound, the pet's. Each callback
// carries a reference to the screen and a copy of the name, because by the time it runs the screen
// may be gone or showing something else.
void GameUIHero::LoadModels() {
    DownloadManager* loader = DownloadManager::instance();
    if (!loader || !data) return;
    eng::Ref<GameUIHero> self(this);
    if (!data->prefab.empty()) {
        const std::string name = data->prefab;
        loader->AddDown(name, [self, name](const std::any&) {
            if (GameUIHero* w = self.Get()) w->HeroModelLoaded(name);
        });
    }
    if (data->bindPet && !data->bindPet->prefab.empty()) {
        const std::string name = data->bindPet->prefab;
        loader->AddDown(name, [self, name](const std::any&) {
            if (GameUIHero* w = self.Get()) w->PetModelLoaded(name);
        });
    }
}

void GameUIHero::HeroModelLoaded(const std::string& name) {
    // A late load for a hero no longer shown adds nothing.
    if (!data || name != data->prefab || !avata || !eng::Templates::Has(name)) return;
    // Any turn left on the holder is cleared, so the new model starts from the same angle.
    avata->transform().SetLocalEulerAngles({});
    eng::Ref<eng::GameObject> model = eng::Templates::Instantiate(name, avata);
    if (!model) return;
    model->transform().SetLocalEulerAngles({0, 180, 0});
    model->transform().SetLocalPosition({});
    // The hero's volume scales a base of 240: a volume of 1.5 gives 360 on every axis.
    const float s = 240.0f * data->volume;
    model->transform().SetLocalScale({s, s, s});
    model->SetName(name);
    // ClickAvata animates the model through this field, and the star-up popup shows its own copy
    // only when it is set.
    data->mod = model;
    DevozazToolsUi::ModCheck(name, model.Get());
    DevozazToolsUi::SetLayer(model.Get(), ModelLayer);
    DevozazToolsUi::SetRenderQ(model.Get(), ModelQueue);
}

// Makes the same check against a late load as the hero's model, here against the pet bound now.
void GameUIHero::PetModelLoaded(const std::string& name) {
    if (!data || !data->bindPet || name != data->bindPet->prefab || !avataPet || !eng::Templates::Has(name)) return;
    avataPet->transform().SetLocalEulerAngles({});
    eng::Ref<eng::GameObject> model = eng::Templates::Instantiate(name, avataPet);
    if (!model) return;
    model->transform().SetLocalEulerAngles({0, 140, 0});
    // A prefab with "_U" in its name stands 150 higher than the others.
    model->transform().SetLocalPosition({0, name.find("_U") != std::string::npos ? 150.0f : 0.0f, 0});
    // Multiplies the prefab's own scale, unlike the hero's model, whose scale is replaced.
    model->transform().SetLocalScale(model->transform().localScale() * 0.6f);
    model->SetName(name);
    data->bindPet->mod = model;
    DevozazToolsUi::SetLayer(model.Get(), ModelLayer);
    DevozazToolsUi::SetRenderQ(model.Get(), ModelQueue);
}

// Fills the bonds page. RefreshEquip calls it too, so the page is kept current even while another
// one is showing.
void GameUIHero::RefreshCombination() {
    if (!rootTeam || !data) return;
    if (eng::GameObject* h = rootTeam->FindChild("Head"))
        if (auto* head = h->GetComponent<One_Head>()) head->InitHeroData(data);
    if (eng::GameObject* about = rootTeam->FindChild("Back/Label"))
        if (auto* label = about->GetComponent<eng::ui::Label>()) label->SetText(data->about);
    eng::GameObject* rows = rootTeam->FindChild("Scroll/Grid");
    if (!rows) return;
    if (eng::GameObject* view = rootTeam->FindChild("Scroll"))
        if (auto* sv = view->GetComponent<eng::ui::ScrollView>()) sv->ResetPosition();
    const int32_t count = static_cast<int32_t>(data->combination.size());
    // One row per bond, matched to the bonds by position in the loop below.
    ShowCells(rows, BondRowTemplate, count);
    int32_t i = 0;
    for (const auto& [bond, level] : data->combination) {
        if (i >= rows->ChildCount()) break;
        if (XmlManager::GetRow(XmlType::heroBuildTemplate, bond, true).has_value() &&
            !TableRead::TextOr(XmlManager::GetRow(XmlType::heroBuildTemplate, bond, true), "combinatStarId").empty())
            if (auto* row = rows->GetChild(i)->GetComponent<CombinatItem>()) row->Init(data, bond);
        ++i;
    }
    if (auto* layout = rows->GetComponent<eng::ui::Grid>()) layout->Reposition();
}

void GameUIHero::RefreshRes() {
    cells::SetText(money, ValueTool::CutNum(DevozazTools::GetRes(ResType::Money)));
    cells::SetText(gold, ValueTool::CutNum(DevozazTools::GetRes(ResType::Gold)));
}

// Updates the red marks on the list, the own head and two buttons. It does nothing while the
// screen is hidden.
void GameUIHero::RefreshRed() {
    GameUIHero* w = instance();
    if (!w || !w->IsShow()) return;
    for (auto& cell : w->list)
        if (cell)
            if (auto* head = cell->GetComponent<One_HeroHead>()) head->Refresh();
    if (w->hero) w->hero->Refresh();
    Show(w->red_up, w->data && w->data->UpRed);
    Show(w->red_autoEquip, w->data && w->data->EquipRed);
}

void GameUIHero::RefreshTitleRed(bool b) {
    // Stored even when there is no screen, because ButtonOpen applies the stored value again.
    // RefreshFasionRed works the same way.
    titleRed = b;
    if (GameUIHero* w = instance()) Show(w->titleEffect, b);
}

void GameUIHero::RefreshFasionRed(bool b) {
    fasionRed = b;
    GameUIHero* w = instance();
    if (w && w->buttonFasion)
        if (eng::GameObject* effect = w->buttonFasion->FindChild("Fasion/Effect")) effect->SetActive(b);
}

void GameUIHero::ButtonHeroAwakeing() {
    const PlayerData* player = NetData::playerData.get();
    // The level that counts is that of the player's own hero, not of the hero shown: at 49 the
    // message appears, at 50 the awakening panel opens for the shown hero.
    if (player && player->heroData && player->heroData->level >= 50 && data) HeroAwakening::ButtonOpen(data->rid);
    else DevozazTools::ShowHead(-41162, false);
}

// The mark stands for the whole collection: one owned hero able to awaken is enough, so the search
// stops at the first.
void GameUIHero::CheckAwakeHero() {
    const PlayerData* player = NetData::playerData.get();
    GameUIHero* w = instance();
    eng::GameObject* red = w ? w->gameObject()->FindChild("Down/ButtonAwakeing/Red") : nullptr;
    if (!player || !red) return;
    bool found = false;
    for (const auto& [rid, hero] : player->heroList)
        if (hero && hero->have && HeroAwakening::CanAwakeing(*hero)) {
            found = true;
            break;
        }
    red->SetActive(found);
}

void GameUIHero::OpenTitle() { TitlePanel::ButtonOpen(); }

void GameUIHero::OpenFasion() {
    ButtonClose();
    SuitPanel::ButtonOpen();
}

void GameUIHero::ButtonOpenChange() {
    const PlayerData* player = NetData::playerData.get();
    if (!player) return;
    GameUIFightChange::ButtonOpen(BattleType::Set, player->unitNormal, nullptr, {});
}

void GameUIHero::ButtonAll() { GameUIHeroList::ButtonOpen(0); }

void GameUIHero::ClickAvata() {
    // Until the model has loaded there is nothing to animate, and the tap is ignored.
    if (!data || !data->mod) return;
    if (auto* ani = data->mod->GetComponentInChildren<eng::Animator>())
        if (AniManager* am = AniManager::instance()) am->DoAct(ani, Act::show, true);
}

} // namespace Devozaz
