// The hero screen's pet picker and the pet binding it sends.
#include "src/heroes/GameUIHero.h"

#include <string>

#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazTools.h"
#include "src/campaign/QuestControl.h"
#include "src/data/HeroData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/heroes/HeroAttrPage.h"
#include "src/heroes/HeroCells.h"
#include "src/main/cells/CellParts.h"
#include "src/main/cells/One_Star.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

eng::GameObject* PetRoot(eng::GameObject* window) { return window ? window->FindChild("Pet") : nullptr; }

// Like the two helpers below, skips a path the cell does not have, so a cell template may leave
// out a part without breaking the fill.
void SetLabel(eng::GameObject* cell, const char* path, const std::string& text) {
    if (eng::GameObject* o = cell->FindChild(path))
        if (auto* l = o->GetComponent<eng::ui::Label>()) l->SetText(text);
}

void SetPicture(eng::GameObject* cell, const char* path, const std::string& sprite) {
    if (eng::GameObject* o = cell->FindChild(path))
        if (auto* s = o->GetComponent<eng::ui::Sprite>()) s->SetSpriteName(sprite);
}

void ShowPath(eng::GameObject* cell, const char* path, bool on) {
    if (eng::GameObject* o = cell->FindChild(path)) o->SetActive(on);
}

} // namespace

// Lists the owned pets in three groups: the shown hero's own pet, the free ones, then those worn
// by other heroes. The last loop leaves out this hero's pet, which is already in front. With pet A
// on this hero, B free and C on another, the result is A, B, C. Without a player or a hero it is
// empty.
std::vector<std::shared_ptr<PetData>> GameUIHero::PetChoices() const {
    std::vector<std::shared_ptr<PetData>> out;
    const PlayerData* player = NetData::playerData.get();
    if (!player || !data) return out;
    if (data->bindPet) out.push_back(data->bindPet);
    for (const auto& [rid, pet] : player->petList)
        if (pet && pet->have && !pet->bindHero.lock()) out.push_back(pet);
    for (const auto& [rid, pet] : player->petList) {
        if (!pet || !pet->have) continue;
        const std::shared_ptr<HeroData> wearer = pet->bindHero.lock();
        if (wearer && wearer != data) out.push_back(pet);
    }
    return out;
}

void GameUIHero::OpenPetChoose() {
    eng::GameObject* root = PetRoot(gameObject());
    if (!root) return;
    root->SetActive(true);
    const std::vector<std::shared_ptr<PetData>> pets = PetChoices();
    // With nothing to offer, the player gets a message and the picker, shown just above, is closed
    // again.
    if (pets.empty()) {
        DevozazTools::ShowHead(-20156, false);
        ClosePetChoose();
        return;
    }
    eng::GameObject* cells = root->FindChild("Panel/Grid");
    if (!cells) return;
    ShowCells(cells, PetCellTemplate, static_cast<int32_t>(pets.size()));
    // Bounded by the choices and by the cells present, so neither is indexed past its end.
    for (size_t i = 0; i < pets.size() && static_cast<int32_t>(i) < cells->ChildCount(); ++i)
        FillPetCell(cells->GetChild(static_cast<int32_t>(i)), pets[i]);
    if (auto* layout = cells->GetComponent<eng::ui::Grid>()) layout->Reposition();
    if (eng::GameObject* panel = root->FindChild("Panel"))
        if (auto* sv = panel->GetComponent<eng::ui::ScrollView>()) sv->ResetPosition();
}

void GameUIHero::FillPetCell(eng::GameObject* cell, const std::shared_ptr<PetData>& pet) {
    SetPicture(cell, "Head/Quality", DevozazTools::GetQualitySpriteName(pet->quality(), 0));
    SetPicture(cell, "Head/Icon", pet->icon);
    SetLabel(cell, "Head/lv", "[FE9000]Lv.[-]" + std::to_string(pet->level()));
    if (eng::GameObject* s = cell->FindChild("Head/Star"))
        if (auto* stars = s->GetComponent<One_Star>()) stars->Init(pet->star());
    SetLabel(cell, "Head/Name", pet->name);
    if (eng::GameObject* lines = cell->FindChild("Grid")) {
        const int32_t n = static_cast<int32_t>(pet->skillPassive.size());
        ShowCells(lines, PetSkillLineTemplate, n);
        for (int32_t j = 0; j < n && j < lines->ChildCount(); ++j) {
            eng::GameObject* line = lines->GetChild(j);
            // Passive skill j opens at star j + 1: a pet with 2 stars has skills 0 and 1 open and
            // skill 2 closed. The text goes into child "1" or "0", and only that child is shown.
            const bool open = pet->star() >= j + 1;
            const std::string about = DevozazTools::ChangeSkillAbout(pet->skillPassive[static_cast<size_t>(j)], 1, "");
            SetLabel(line, open ? "1" : "0", about);
            ShowPath(line, "1", open);
            ShowPath(line, "0", !open);
        }
        if (auto* layout = lines->GetComponent<eng::ui::Grid>()) layout->Reposition();
    }
    // The marks cover three cases: a free pet, this hero's own pet, and a pet worn by another
    // hero, which shows two marks.
    const std::shared_ptr<HeroData> wearer = pet->bindHero.lock();
    ShowPath(cell, "Equip", !wearer);
    ShowPath(cell, "NoEquip", wearer && wearer == data);
    ShowPath(cell, "Equiped", wearer && wearer != data);
    ShowPath(cell, "Equiped1", wearer && wearer != data);
    // The pet's rid becomes the cell's name, and EquipPet reads it back from there.
    cell->SetName(std::to_string(pet->rid));
}

void GameUIHero::EquipPet(eng::GameObject* cell) {
    const PlayerData* player = NetData::playerData.get();
    if (!player || !cell || !data) return;
    int32_t rid = 0;
    try {
        // A name that is no number, or one out of range, throws; nothing is then sent.
        rid = std::stoi(cell->name());
    } catch (const std::exception&) {
        return;
    }
    // The chosen pet is kept until the acknowledgement, because EquipPetEnd takes it from here and
    // not from the reply.
    savePet = player->GetPet(rid);
    if (!savePet) return;
    SendPackage p(CM_HERO_PET);
    p.addInt(data->rid);
    // Choosing the pet the hero already wears sends 0, which takes it off.
    p.addInt(savePet == data->bindPet ? 0 : savePet->rid);
    p.Send(SM_ACK, eng::Handler(this, &GameUIHero::EquipPetEnd), true);
}

// Applies the binding locally once the server has acknowledged it. Both directions have to change
// together: the hero's bindPet and the pet's bindHero.
void GameUIHero::EquipPetEnd(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_ACK, eng::Handler(this, &GameUIHero::EquipPetEnd));
    const std::shared_ptr<PetData> p = savePet;
    savePet.reset();
    const std::shared_ptr<HeroData> h = data;
    if (!p || !h) return;
    const std::shared_ptr<PetData> q = h->bindPet;
    if (p == q) {
        h->bindPet.reset();
        p->bindHero.reset();
    } else {
        // When another hero wears the chosen pet, the two heroes swap. If h wears q and g wears p,
        // g ends with q and h with p; if h wore nothing, g is left without a pet.
        if (const std::shared_ptr<HeroData> g = p->bindHero.lock()) {
            g->bindPet = q;
            if (q) q->bindHero = g;
            g->RefreshAttr();
        } else if (q) {
            q->bindHero.reset();
            h->bindPet.reset();
        }
        p->bindHero = h;
        h->bindPet = p;
    }
    h->RefreshAttr();
    QuestControl::SetQuest(QuestionFinishType::PetGuard);
    Refresh();
    // Comes after the bindings and the heroes' attributes have been brought up to date.
    if (PlayerData* player = NetData::playerData.get()) player->RefreshPower();
    ClosePetChoose();
}

// Also sets up the attribute page again, so the page follows a binding that has just changed.
void GameUIHero::ClosePetChoose() {
    if (eng::GameObject* root = PetRoot(gameObject())) root->SetActive(false);
    if (rootAttr && data) rootAttr->Init(data);
}

} // namespace Devozaz
