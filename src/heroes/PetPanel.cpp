/*
 * Turns the server's pet list into owned pets and shows them in the pet window. GetInfo sends the
 * request; the reply handler parses it whole, applies it to the player data and updates the red
 * dot, all through static methods. ButtonOpen fills the window: Init builds the list cells once,
 * then RefreshPet, LoadModel and ChangeToggle draw the list, the model and the open tab around
 * choosePet, the selection they share. A tap on a cell replaces choosePet and runs the same three
 * steps again.
 */
#include "src/heroes/PetPanel.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/config/ValueTool.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/heroes/HeroCells.h"
#include "src/heroes/PetPanelParts.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

constexpr const char* PetDot = "RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/huanshou/Red";

// Bytes of an entry with no soul values: id, star, quality, level, experience, hero, soul count.
constexpr int32_t EntryBytes = 4 + 1 + 1 + 1 + 4 + 4 + 1;

struct PetEntry {
    int32_t id = 0;
    int32_t star = 0;
    uint8_t quality = 0;
    int32_t level = 0;
    int32_t exp = 0;
    int32_t hero = 0;
    std::vector<int32_t> soul;
};

// The whole list, read before any pet changes, so that a reply cut short changes nothing. Every
// entry must lie inside the body: the zero tail behind a frame would otherwise read as entries.
std::vector<PetEntry> ReadEntries(ReceiveParse& rp) {
    const int16_t count = rp.getShort();
    // A zero or negative count gives an empty list. The fixed part of an entry is 16 bytes, so an
    // entry with two soul values takes 16 + 2 * 4 = 24.
    const int32_t n = count > 0 ? rp.CheckCount(count, EntryBytes) : 0;
    std::vector<PetEntry> entries(static_cast<size_t>(n));
    for (size_t i = 0; i < entries.size(); ++i) {
        PetEntry& e = entries[i];
        e.id = rp.getInt();
        e.star = rp.getByte();
        e.quality = rp.getByte();
        e.level = rp.getByte();
        e.exp = rp.getInt();
        e.hero = rp.getInt();
        e.soul.resize(static_cast<size_t>(rp.CheckCount(rp.getByte(), 4)));
        for (int32_t& v : e.soul) v = rp.getInt();
        // Tested after every entry, not once at the end, so that the error can name the entry; i =
        // 0 is reported as entry 1.
        if (rp.ReadPastBody())
            throw FrameReadError("pet list: entry " + std::to_string(i + 1) + " of " + std::to_string(n) +
                                 " runs past the body");
    }
    return entries;
}

void Apply(PlayerData& player, const PetEntry& e) {
    std::shared_ptr<PetData> pet = player.GetPet(e.id);
    if (!pet) {
        eng::Log::Error("pet list: pet " + std::to_string(e.id) + " is not in the pet table; its entry is skipped");
        return;
    }
    // Owned first: the fragments the star setter asks for depend on it.
    pet->have = true;
    pet->SetStar(e.star);
    pet->SetQuality(static_cast<QualityType>(e.quality));
    pet->SetLevel(e.level);
    pet->SetExp(e.exp);
    pet->soul = e.soul;
    if (e.hero == 0) return; // an earlier binding stays
    std::shared_ptr<HeroData> hero = player.GetHero(e.hero);
    // The pet's own values are already set by now, so a hero who is not found costs the binding
    // and nothing else. For the binding to succeed, the hero list has to be loaded before the pet
    // list.
    if (!hero) {
        eng::Log::Error("pet list: pet " + std::to_string(e.id) + " is bound to hero " + std::to_string(e.hero) +
                        ", who is not in the hero list; the binding is skipped");
        return;
    }
    // Both directions are written together. This window reads the hero from the pet through
    // bindHero, which is a weak link and has to be locked before use.
    pet->bindHero = hero;
    hero->bindPet = pet;
}

} // namespace

void PetPanel::GetInfo() {
    SendPackage p(CM_PET_LIST);
    p.Send(SM_PET_LIST, eng::Handler(&PetPanel::Net20300_CallBack), true);
}

void PetPanel::Net20300_CallBack(const eng::Objs&) {
    std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_PET_LIST, eng::Handler(&PetPanel::Net20300_CallBack));
    PlayerData* player = NetData::playerData.get();
    if (!rp || !player) return;
    for (const PetEntry& e : ReadEntries(*rp)) Apply(*player, e);
    // Runs after the last entry, because ownership and star decide how many fragments a pet still
    // asks.
    CheckRed();
}

void PetPanel::CheckRed() {
    const PlayerData* player = NetData::playerData.get();
    GameUIMain* m = GameUIMain::instance();
    if (!player || !m || !m->gameObject()) return;
    bool on = false;
    for (const auto& [id, pet] : player->petList) {
        // Stops at the first ready pet, since one is enough for the dot. Pets not yet owned count
        // too: pets::Ready looks at fragments only.
        if (pet && pets::Ready(*player, *pet)) {
            on = true;
            break;
        }
    }
    if (eng::GameObject* dot = m->gameObject()->FindChild(PetDot)) dot->SetActive(on);
    GameUIMain::RefreshPeyYangRed();
}

// The window is built ahead of use and stays hidden until ButtonOpen.
void PetPanel::Start() { RootShow(false); }

void PetPanel::ButtonOpen() {
    PetPanel* w = instance();
    if (!w || !NetData::playerData) {
        eng::Log::Warning("no pet screen to open");
        return;
    }
    window::Xuhua(false);
    w->RootShow(true);
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    // The order matters: on the first opening Init supplies choosePet and lastToggle, and the
    // refresh, model and tab steps after it read them. Init also dereferences the player data
    // without a test of its own, so it relies on the check at the top.
    w->Init();
    for (const eng::Ref<eng::GameObject>& e : {w->eatEffect, w->upEffect})
        if (e) e->SetActive(false);
    w->RefreshRes();
    w->RefreshPet();
    w->LoadModel();
    w->ChangeToggle(w->lastToggle.Get());
}

void PetPanel::Init() {
    if (isInit) return;
    isInit = true;
    const PlayerData& player = *NetData::playerData;
    ShowCells(petGrid.Get(), PetCellTemplate, static_cast<int32_t>(player.petList.size()));
    int32_t i = 0;
    for (const auto& [id, pet] : player.petList) {
        // The name is the pet's id: ClickOnePet parses it back, and RefreshPet looks up the
        // focused cell by it.
        if (petGrid && i < petGrid->ChildCount()) petGrid->GetChild(i)->SetName(std::to_string(id));
        if (!choosePet) choosePet = pet;
        // Counts null pets as well, so that cell i stays matched to entry i of petList, the same
        // walk RefreshPet makes.
        ++i;
    }
    if (auto* layout = petGrid ? petGrid->GetComponent<eng::ui::Grid>() : nullptr) layout->Reposition();
    if (eng::GameObject* t = gameObject()->FindChild("Right/Toggle/0")) lastToggle = eng::Ref<eng::ui::Toggle>(t->GetComponent<eng::ui::Toggle>());
}

void PetPanel::RefreshRes() {
    pets::SetText(goldLabel.Get(), ValueTool::CutNum(DevozazTools::GetRes(ResType::Gold)));
    pets::SetText(moneyLabel.Get(), ValueTool::CutNum(DevozazTools::GetRes(ResType::Money)));
}

void PetPanel::RefreshPet() {
    const PlayerData* player = NetData::playerData.get();
    if (!player || !petGrid) return;
    int32_t i = 0;
    for (const auto& [id, pet] : player->petList) {
        if (i >= petGrid->ChildCount()) break;
        eng::GameObject* cell = petGrid->GetChild(i++);
        if (!pet) continue;
        pets::SetSprite(cell, "Quality", DevozazTools::GetQualitySpriteName(pet->quality(), 0));
        pets::SetSprite(cell, "Icon", pet->icon);
        // An owned pet shows level and stars, another one the lock with its fragment bar, so the
        // level and the lock can share one place in the cell.
        pets::Show(cell, "lv", pet->have);
        pets::Show(cell, "Star", pet->have);
        pets::Show(cell, "Lock", !pet->have);
        pets::Show(cell, "Red", pets::Ready(*player, *pet));
        if (pet->have) {
            pets::SetText(cell, "lv", "[FE9000]Lv.[-]" + std::to_string(pet->level()));
            pets::SetStars(cell, "Star", pet->star());
        } else if (eng::GameObject* bar = cell->FindChild("Lock/Value")) {
            const int32_t have = pets::Fragments(*player, *pet);
            auto* s = bar->GetComponent<eng::ui::Sprite>();
            if (s) {
                // With 15 of 60 fragments the bar is xuetiao_huang, filled to 0.25; from 60 on it
                // is xuetiao_lv. A need of 0 is drawn full, which also avoids a division by zero.
                s->SetSpriteName(have < pet->needPartNum ? "xuetiao_huang" : "xuetiao_lv");
                s->SetFillAmount(pet->needPartNum == 0 ? 1.0f : static_cast<float>(have) / static_cast<float>(pet->needPartNum));
            }
        }
    }
    if (!choosePet) return;
    eng::GameObject* self = gameObject();
    pets::SetText(self, "Left/Name", choosePet->name);
    // The frame lives under Left, not in the grid, so it is moved by world position; a local one
    // would be measured from a different parent.
    if (eng::GameObject* focus = self->FindChild("Left/Focus"))
        if (eng::GameObject* cell = petGrid->FindChild(std::to_string(choosePet->rid)))
            focus->transform().SetPosition(cell->transform().position());
    const std::shared_ptr<HeroData> bound = choosePet->bindHero.lock();
    pets::Show(self, "Left/Bind/None", !bound);
    pets::Show(self, "Left/Bind/Head", bound != nullptr);
    if (!bound) return;
    if (eng::GameObject* head = self->FindChild("Left/Bind/Head")) {
        if (auto* h = head->GetComponent<One_Head>()) h->InitHeroData(bound);
        pets::SetStars(head, "Star", bound->star);
    }
}

void PetPanel::ClickOnePet(const std::string& n) {
    const PlayerData* player = NetData::playerData.get();
    const std::optional<int32_t> id = pets::ParseId(n);
    // Tapping the pet already chosen does nothing, so its model is not loaded again; a cell name
    // that is not a number is ignored.
    if (!player || !id || (choosePet && choosePet->rid == *id)) return;
    std::shared_ptr<PetData> pet = player->GetPet(*id);
    if (!pet) return;
    choosePet = pet;
    RefreshPet();
    LoadModel();
    ChangeToggle(lastToggle.Get());
}

void PetPanel::LoadModel() {
    DownloadManager* loader = DownloadManager::instance();
    if (!loader || !choosePet || choosePet->prefab.empty()) return;
    // The load may finish after the window is gone, so the callback holds a reference it can test
    // instead of this. It carries the name so that CreatePet can compare it with the choice at
    // that time.
    eng::Ref<PetPanel> self(this);
    const std::string name = choosePet->prefab;
    loader->AddDown(name, [self, name](const std::any&) {
        if (PetPanel* w = self.Get()) w->CreatePet(name);
    });
}

void PetPanel::DeletePet() {
    if (petAvatar) DevozazToolsUi::ReleaseModels(petAvatar.Get());
}

void PetPanel::CreatePet(const std::string& name) {
    DeletePet();
    // A load for a pet that is no longer chosen.
    if (!choosePet || name != choosePet->prefab || !petAvatar || !eng::Templates::Has(name)) return;
    eng::Ref<eng::GameObject> model = eng::Templates::Instantiate(name, petAvatar);
    if (!model) return;
    model->SetName(name);
    model->transform().SetLocalPosition({0, name.find("_U") != std::string::npos ? 0.3f : 0.0f, 0});
    model->transform().SetLocalEulerAngles({});
    DevozazToolsUi::SetRenderQ(model.Get(), ModelQueue);
    DevozazToolsUi::SetLayer(model.Get(), 5);
}

void PetPanel::ChangeToggle(eng::ui::Toggle* toggle) {
    // A toggle that is off is passed over, so the tab being left draws nothing and does not become
    // lastToggle.
    if (!toggle || !toggle->value() || !choosePet) return;
    const std::string& tab = toggle->gameObject()->name();
    if (tab == "0") RefreshAttr();
    else if (tab == "1") RefreshEat();
    else if (tab == "2") RefreshSoul();
    lastToggle = eng::Ref<eng::ui::Toggle>(toggle);
}

void PetPanel::showRoot(const std::vector<eng::Ref<eng::GameObject>>& objects, bool b) {
    for (const eng::Ref<eng::GameObject>& o : objects)
        if (o) o->SetActive(b);
}

void PetPanel::RefreshSoul() {
    showRoot(attrShow, false);
    showRoot(eatShow, false);
    showRoot(soulShow, true);
}

void PetPanel::RefreshHead() {
    eng::GameObject* head = headRoot.Get();
    if (!head || !choosePet) return;
    pets::SetSprite(head, "Quality", DevozazTools::GetQualitySpriteName(choosePet->quality(), 0));
    pets::SetSprite(head, "Icon", choosePet->icon);
    pets::SetText(head, "lv", std::to_string(choosePet->level()));
    pets::SetStars(head, "Star", choosePet->star());
}

void PetPanel::RefrehGuard() {
    eng::GameObject* guard = guardRoot.Get();
    if (!guard || !choosePet) return;
    pets::SetText(guard, "Name", choosePet->guardName);
    pets::SetText(guard, "Attr", pets::GuardLines(choosePet->guardAttr));
    for (int32_t p = 1; p <= 6; ++p) {
        const bool guards = std::find(choosePet->guardRange.begin(), choosePet->guardRange.end(), p) != choosePet->guardRange.end();
        pets::SetSprite(guard, ("Grid/" + std::to_string(p)).c_str(), guards ? "chongwu_zhengxing_liang" : "chongwu_zhengxing_an");
    }
}

void PetPanel::RefreshAttr() {
    showRoot(eatShow, false);
    showRoot(soulShow, false);
    // This turns on Get, UpS and Full together; the Show calls below then pick among them, so they
    // have to come after it.
    showRoot(attrShow, true);
    RefrehGuard();
    RefreshHead();
    const PlayerData* player = NetData::playerData.get();
    eng::GameObject* up = upRoot.Get();
    if (!player || !up || !choosePet) return;
    // A need of 0 stands for a pet with no further step, which shows Full instead of the star
    // button. With 12 fragments of 30 the label reads [F00000]12[-]/30 and the button is visible
    // but disabled.
    const int32_t have = pets::Fragments(*player, *choosePet), need = choosePet->needPartNum;
    pets::SetText(up, "Sui", std::string(have >= need ? "[00F000]" : "[F00000]") + std::to_string(have) + "[-]/" + std::to_string(need));
    pets::Show(up, "Get", !choosePet->have);
    pets::Enable(up, "Get", have >= need);
    pets::Show(up, "UpS", need != 0 && choosePet->have);
    pets::Enable(up, "UpS", have >= need);
    pets::Show(up, "Full", need == 0);
    if (!downRoot) return;
    for (int32_t i = 0; i < 5; ++i) {
        eng::GameObject* row = downRoot->FindChild("0/" + std::to_string(i));
        if (!row) continue;
        // With starMax 3 and star 2, rows 0 and 1 show the S1, L1, Num1 set, row 2 the S2, L2,
        // Num2 set, and rows 3 and 4 are hidden.
        row->SetActive(i < choosePet->starMax);
        if (i >= choosePet->starMax) continue;
        const bool open = i < choosePet->star();
        for (const char* part : {"S1", "L1", "Num1"}) pets::Show(row, part, open);
        for (const char* part : {"S2", "L2", "Num2"}) pets::Show(row, part, !open);
        // A pet with fewer passive skills than stars falls back to skill 0 rather than reading
        // past the list.
        const int32_t skill = static_cast<size_t>(i) < choosePet->skillPassive.size() ? choosePet->skillPassive[static_cast<size_t>(i)] : 0;
        const std::string about = DevozazTools::ChangeSkillAbout(skill, 1, "");
        pets::SetText(row, "L1", about);
        pets::SetText(row, "L2", about);
    }
}

void PetPanel::ButtonHelp() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-40824), DevozazTools::GetLanguage(-40024), nullptr);
}

void PetPanel::ButtonClose() {
    window::Xuhua(true);
    RootShow(false);
    if (GameUIFightChange* w = GameUIFightChange::instance(); w && GameUIFightChange::IsShow()) w->ChangeRefresh();
    DeletePet();
}

// Child 0 of each grid is kept. Counting down keeps the remaining indices valid while
// DestroyImmediate shrinks the grid.
void PetPanel::ClearData() {
    for (eng::GameObject* grid : {downRoot ? downRoot->FindChild("1/Grid") : nullptr, upRoot ? upRoot->FindChild("UpQ/Grid") : nullptr})
        if (grid)
            for (int32_t k = grid->ChildCount() - 1; k >= 1; --k) eng::Object::DestroyImmediate(grid->GetChild(k));
}

void PetPanel::RegisterTemplate() {
    pets::RegisterCells();
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &PetPanel::Build);
}

} // namespace Devozaz
