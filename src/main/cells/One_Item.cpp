/*
 * Draws an item cell from an item record, a resource amount or a hero template, and opens the
 * matching view on a tap. The fills leave either item or resType set, or neither, and OnClick
 * chooses by that state: the item first, then the resource, otherwise nothing. Since cells are
 * reused, every fill that draws also resets the glow, fragment mark, count, strength text and
 * stars.
 */
#include "src/main/cells/One_Item.h"

#include <string>

#include "engine/core/Log.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/heroes/GameUILookHero.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/CellParts.h"
#include "src/social/ChatManger.h"
#include "src/net/NetData.h"

namespace Devozaz {
namespace {

bool Glows(QualityType q) { return static_cast<int32_t>(q) > 4; }

} // namespace

void One_Item::Awake() {
    // Children mean the cell comes from a template or a builder that binds the parts itself, so
    // nothing is built then.
    if (gameObject()->ChildCount() == 0) BuildParts();
    PlaceMark();
}

void One_Item::BuildParts() {
    if (quality) return;
    eng::GameObject& self = *gameObject();
    const std::shared_ptr<eng::ui::Atlas> atlas = DevozazToolsUi::GetNewMainAtlas();
    quality = eng::Ref<eng::ui::Sprite>(cells::BuildSprite(self, "Quality", "ikuang", atlas, 5, 100, 100));
    icon = eng::Ref<eng::ui::Sprite>(cells::BuildSprite(self, "Icon", cells::FirstSprite(atlas), atlas, 25, 90, 90));
    // The count's lower edge stands at the top of the name's line, which the two would otherwise share.
    numLabel = eng::Ref<eng::ui::Label>(cells::BuildLabel(self, "Num", 50, 48, -24, eng::ui::Pivot::BottomRight));
    sui = eng::Ref<eng::ui::Sprite>(cells::BuildSprite(self, "Sui", "suipian", atlas, 28, 0, 0));
    nameLabel = eng::Ref<eng::ui::Label>(cells::BuildLabel(self, "NameLabel", 50, 0, -40));
    // The shared UI font is fetched, but a label has no font to set: the backend draws its one font.
    DevozazToolsUi::GetSystemFont();
}

// A template binds its parts after the cell is added, so its mark is placed when the cell starts.
void One_Item::Start() { PlaceMark(); }

void One_Item::PlaceMark() {
    // Sets a fixed position rather than an offset, so running it from both Awake and Start does no
    // harm.
    if (eng::ui::Sprite* s = sui.Get()) s->gameObject()->transform().SetLocalPosition({30, 30, 0});
}

void One_Item::SetFrame(QualityType q) {
    cells::SetSprite(quality, DevozazTools::GetQualitySpriteName(q, 0));
    // Passes false as well as true, so a cell that goes from quality 5 to 4 loses its glow.
    cells::SetShown(effect, Glows(q));
}

void One_Item::SetStrength(const std::string& text) {
    // Looked up by name at each call rather than bound. BuildParts makes no such child, so a cell
    // that built itself shows no strength text.
    eng::GameObject* strength = gameObject()->FindChild("Strength");
    if (!strength) return;
    strength->SetActive(!text.empty());
    if (auto* l = strength->GetComponent<eng::ui::Label>(); l && !text.empty()) l->SetText(text);
}

void One_Item::InitFromItemData(std::shared_ptr<ItemData> data) {
    if (!data) {
        eng::Log::Error("One_Item: no item to show");
        Clear();
        return;
    }
    item = std::move(data);
    // Cleared so that the cell no longer counts as a resource.
    resType = ResType::None;
    // Taken from item, because data is empty after the move.
    const ItemData& d = *item;
    SetFrame(d.quality);
    const PlayerData* player = NetData::playerData.get();
    // An item with effect 9 and argument "0" shows the player's own icon; without player data it
    // falls back to the item's icon.
    const bool ownFace = d.type == ItemType::Item && d.effectType == 9 && d.effectArg == "0" && player;
    icon->SetSpriteName(ownFace ? player->icon : d.icon);
    icon->gameObject()->SetActive(true);
    cells::SetText(numLabel, cells::CountText(d.num));
    // A single item shows no number: CountText gives "" for 1, and the label is hidden too.
    cells::SetShown(numLabel, d.num > 1);
    cells::SetText(nameLabel, d.name);
    cells::SetShown(sui, d.type == ItemType::Item && (d.smallType == 1 || d.smallType == 7));
    // Level 3 reads as a coloured "+3" on equipment and as "LV3" on stones and runes. Level 0 and
    // the other types pass "", which hides the text left by an earlier item.
    switch (d.type) {
    case ItemType::Equip:
        SetStrength(d.strengthLv() > 0 ? std::string(ChatManger::color_strength) + "+" + std::to_string(d.strengthLv()) : "");
        break;
    case ItemType::Stone: SetStrength(d.stoneLv > 0 ? "LV" + std::to_string(d.stoneLv) : ""); break;
    case ItemType::Runes: SetStrength(d.runeLv > 0 ? "LV" + std::to_string(d.runeLv) : ""); break;
    default: SetStrength(""); break;
    }
    if (One_Star* s = star.Get()) s->Init(d.star);
}

void One_Item::InitFromItemTempID(int32_t tempID, int32_t num) {
    if (tempID == 0) {
        // Id 0 hides the whole object without clearing it; the next nonzero id activates it again.
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    InitFromItemData(std::make_shared<ItemData>(1, tempID, num));
}

void One_Item::InitFromRes(ResType type, int32_t value) {
    // OnClick tests item first, so a leftover item would open its tips instead of the resource
    // box.
    item.reset();
    resType = type;
    SetFrame(type == ResType::Money ? QualityType::Orange : QualityType::None);
    icon->SetSpriteName(DevozazTools::GetResString(type));
    icon->gameObject()->SetActive(true);
    cells::SetShown(sui, false);
    cells::SetText(numLabel, cells::CountText(value));
    cells::SetShown(numLabel, value > 1);
    cells::SetText(nameLabel, DevozazTools::GetResLanguage(type));
    // A reused cell must not keep the level of the item it showed before.
    SetStrength("");
    if (One_Star* s = star.Get()) s->Init(0);
}

void One_Item::InitFromHeroTempID(int32_t heroTempID) {
    std::optional<Row> row = XmlManager::GetRow(XmlType::heroBaseTemplate, heroTempID, true);
    if (!row) {
        Clear();
        return;
    }
    // With both item and resType emptied, a tap on a hero template does nothing. The row was
    // checked before this, as a missing one goes through Clear.
    item.reset();
    resType = ResType::None;
    const auto q = static_cast<QualityType>(TableRead::IntOr(row, "quality", 0));
    SetFrame(q);
    icon->SetSpriteName(TableRead::TextOr(row, "headImg"));
    icon->gameObject()->SetActive(true);
    cells::SetShown(sui, false);
    cells::SetShown(numLabel, false);
    cells::SetText(nameLabel, DevozazTools::GetQualityColor(q) +
                                  DevozazTools::GetLanguage(TableRead::IntOr(row, "name_i18n", 0)) + "[-]");
    SetStrength("");
    if (One_Star* s = star.Get()) s->Init(0);
}

void One_Item::Clear() {
    resType = ResType::None;
    item.reset();
    a.reset();
    b.reset();
    c.reset();
    // The glow goes with the frame: an emptied cell shows neither.
    SetFrame(QualityType::None);
    // Only the icon is hidden; the object stays active with an empty frame, unlike the id 0 case
    // of InitFromItemTempID.
    icon->gameObject()->SetActive(false);
    cells::SetShown(sui, false);
    cells::SetShown(numLabel, false);
    cells::SetText(nameLabel, "");
    SetStrength("");
    if (One_Star* s = star.Get()) s->Init(0);
}

void One_Item::OnClick() {
    if (!isShow) return;
    if (item) {
        // Items of small type 5 open a hero built from heroRid, which the fills here don't set.
        // Others open the tips with price -1, which fits neither price row of One_TipsBox, and
        // with no button or callback.
        if (item->type == ItemType::Item && item->smallType == 5)
            GameUILookHero::ButtonOpen(std::make_shared<HeroData>(heroRid, 1, 1, 0, 0));
        else
            GameUIMessageBox::ShowTipsBox(item, ResType::Gold, -1, false, nullptr);
    } else if (resType != ResType::None) {
        GameUIMessageBox::ShowResBox(resType);
    }
}

void One_Item::OnMessage(std::string_view name, const std::any&) {
    if (name == "OnClick") OnClick();
}

} // namespace Devozaz
