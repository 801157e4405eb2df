/*
 * Draws a portrait cell from a template id or from a hero, pet or item record. The Init methods
 * look up or take the record, pass frame, icon and name to Show, then set the country mark and
 * level text. They also keep the shown id in tempID, which a tap later uses to find the player's
 * hero. Cells are reused, so parts that a kind lacks are hidden or blanked.
 */
#include "src/main/cells/One_Head.h"

#include <string>

#include "engine/core/Log.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/heroes/GameUILookHero.h"
#include "src/main/cells/CellParts.h"
#include "src/net/NetData.h"

namespace Devozaz {

std::string One_Head::LevelText(int32_t level) { return "[FE9000]Lv.[-]" + std::to_string(level); }

void One_Head::Awake() {
    if (gameObject()->ChildCount() == 0) BuildParts();
}

void One_Head::BuildParts() {
    // A bound quality frame stands for all the parts, so calling this by hand before Awake doesn't
    // build them twice.
    if (quality) return;
    eng::GameObject& self = *gameObject();
    const std::shared_ptr<eng::ui::Atlas> atlas = DevozazToolsUi::GetNewMainAtlas();
    quality = eng::Ref<eng::ui::Sprite>(cells::BuildSprite(self, "Quality", "ikuang", atlas, 5, 100, 100));
    icon = eng::Ref<eng::ui::Sprite>(cells::BuildSprite(self, "Icon", cells::FirstSprite(atlas), atlas, 25, 90, 90));
    nameLabel = eng::Ref<eng::ui::Label>(cells::BuildLabel(self, "Name", 50, 0, -33));
    eng::ui::Sprite* mark = cells::BuildSprite(self, "Oc", "wei", atlas, 30, 0, 0);
    // With the pivot at its top right, the mark's corner sits at 51, 51, one unit beyond the
    // corner of a 100 x 100 frame centred on the cell.
    mark->SetPivot(eng::ui::Pivot::TopRight);
    mark->gameObject()->transform().SetLocalPosition({51, 51, 0});
    oc = eng::Ref<eng::ui::Sprite>(mark);
    lvLabel = eng::Ref<eng::ui::Label>(
        cells::BuildLabel(self, "Lv", 50, -46, 46, eng::ui::Pivot::TopLeft, eng::ui::LabelEffect::Outline8));
    // The shared UI font is fetched, but a label has no font to set: the backend draws its one font.
    DevozazToolsUi::GetSystemFont();
}

void One_Head::Show(const std::string& frame, const std::string& iconName, const std::string& name) {
    cells::SetSprite(quality, frame);
    // The icon is the one part used without a check, so it must be bound before any fill. It is
    // shown again here because Clear hides it.
    icon->SetSpriteName(iconName);
    icon->gameObject()->SetActive(true);
    cells::SetText(nameLabel, name);
}

void One_Head::SetStar(int32_t n) {
    if (One_Star* s = star.Get()) s->Init(n);
}

void One_Head::InitHero(int32_t id, int32_t level, int32_t wake) {
    tempID = id;
    if (id == 0) {
        Clear();
        return;
    }
    std::optional<Row> row = XmlManager::GetRow(XmlType::heroBaseTemplate, id, true);
    if (!row) {
        // Clear also sets tempID back to 0, so an unknown id doesn't stay behind for a tap.
        Clear();
        return;
    }
    const auto q = static_cast<QualityType>(TableRead::IntOr(row, "quality", 0));
    // The colour tag from GetQualityColor is closed by "[-]"; the record-based fills show the
    // record's name as it is.
    Show(DevozazTools::GetQualitySpriteName(q, wake), TableRead::TextOr(row, "headImg"),
         DevozazTools::GetQualityColor(q) + DevozazTools::GetLanguage(TableRead::IntOr(row, "name_i18n", 0)) + "[-]");
    InitCountry(static_cast<CountryType>(TableRead::IntOr(row, "country", 0)));
    cells::SetText(lvLabel, LevelText(level));
    // The call carries no star count, so a hero shown from its template gets one star.
    SetStar(1);
}

void One_Head::InitHeroData(std::shared_ptr<HeroData> hd) {
    if (!hd) {
        eng::Log::Error("One_Head: no hero to show");
        Clear();
        return;
    }
    tempID = hd->rid;
    Show(DevozazTools::GetQualitySpriteName(hd->quality, hd->wakeLv), hd->icon, hd->name);
    InitCountry(hd->country);
    cells::SetText(lvLabel, LevelText(hd->level));
    SetStar(hd->star);
    // Moved last, since the lines above still read through hd. The cell then shares ownership of
    // the record.
    a = std::move(hd);
}

void One_Head::InitCountry(CountryType country) {
    cells::SetSprite(oc, DevozazTools::GetCountrySpriteName(country));
    // Needed on reuse: a pet or item fill, or Clear, may have hidden the mark.
    cells::SetShown(oc, true);
}

void One_Head::InitPetData(std::shared_ptr<PetData> pd) {
    if (!pd) {
        eng::Log::Error("One_Head: no pet to show");
        Clear();
        return;
    }
    tempID = pd->rid;
    // A pet's stars stand for its quality.
    Show(DevozazTools::GetQualitySpriteName(static_cast<QualityType>(pd->star()), 0), pd->icon, pd->name);
    cells::SetShown(oc, false);
    cells::SetText(lvLabel, LevelText(pd->level()));
    SetStar(pd->star());
    a = std::move(pd);
}

void One_Head::InitPetTempID(int32_t id, int32_t lv, int32_t stars) {
    tempID = id;
    // The White quality doesn't reach the frame, which InitPetData takes from the star count: 3
    // stars use the quality with value 3.
    InitPetData(std::make_shared<PetData>(id, lv, stars, QualityType::White));
}

void One_Head::InitItemTempID(int32_t id) {
    auto record = std::make_shared<ItemData>(0, id, 1);
    tempID = record->rid;
    Show(DevozazTools::GetQualitySpriteName(record->quality, 0), record->icon, record->name);
    cells::SetShown(oc, false);
    cells::SetText(lvLabel, "");
    a = std::move(record);
}

void One_Head::Clear() {
    tempID = 0;
    a.reset();
    b.reset();
    c.reset();
    cells::SetSprite(quality, "ikuang");
    icon->gameObject()->SetActive(false);
    cells::SetText(nameLabel, "");
    cells::SetShown(oc, false);
    cells::SetText(lvLabel, "");
    // An emptied cell shows no stars of what it held.
    SetStar(0);
}

void One_Head::OnClick() {
    if (!canShow) return;
    const PlayerData* player = NetData::playerData.get();
    if (!player) return;
    // The id may belong to a pet, an item or a hero the player lacks; when GetHero returns null,
    // the tap does nothing.
    if (std::shared_ptr<HeroData> hero = player->GetHero(tempID)) GameUILookHero::ButtonOpen(std::move(hero));
}

void One_Head::OnMessage(std::string_view name, const std::any&) {
    if (name == "OnClick") OnClick();
}

} // namespace Devozaz
