/*
 * Runs the suit window: a list of suits, a preview of the chosen one, and the requests to combine,
 * star up or wear it. ButtonOpen settles on a suit in suitData, InitSuitItem fills the list and
 * leads to OnSelectSuitPriview, and that rebuilds heroData, the info area and the model. A server
 * reply first looks suitData up again through ReplaceSuit, because the suit list may hold new
 * objects, and then updates the player's data. ButtonClose releases the models and the event that
 * opening and previewing took, so the two have to stay matched.
 */
#include "src/heroes/SuitPanel.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Tweener.h"
#include "src/app/DevozazTools.h"
#include "src/app/DevozazToolsUi.h"
#include "src/app/UIManager.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/config/ValueTool.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/FeatureRecords.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/data/UserDataManager.h"
#include "src/heroes/FasionPanel.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/HeroCells.h"
#include "src/heroes/HeroResult.h"
#include "src/heroes/PetPanelParts.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Star.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/update/DownloadManager.h"

namespace Devozaz {
namespace {

SuitDataManager& Suits() { return *UserDataManager::Instance().mSuitDataManager; }

// An "@"-list entry of a suit's column.
std::string SuitEntry(int32_t suit, const char* column, size_t index) {
    const std::string cell(XmlManager::GetValue(XmlType::suitTemplate, suit, column, false).value_or(""));
    // The result is copied into its own string, so it doesn't depend on the local cell after the
    // return.
    return std::string(TableRead::Element(cell, '@', index).value_or(""));
}

// An entry that is absent or not a number counts as 0. Columns holding a single value, such as
// heroId, are read as entry 0 of a one-entry list.
int32_t SuitInt(int32_t suit, const char* column, size_t index) { return TableRead::TryInt(SuitEntry(suit, column, index)).value_or(0); }

// Counts as 0 both when no player is loaded and when the bag has no such item, so callers can
// compare the result with a cost directly.
int32_t BagCount(int32_t templateId) {
    const PlayerData* player = NetData::playerData.get();
    const std::shared_ptr<ItemData> item = player ? player->GetItemByRid(templateId) : nullptr;
    return item ? item->num : 0;
}

// A skill's row: skillTriggerTemplate for an id whose first digit is 3, else skillTemplate.
std::optional<Row> SkillRow(int32_t skill) {
    const std::string digits = std::to_string(skill);
    // The digit test works on the decimal text: 30012 is looked up in skillTriggerTemplate and
    // 1203 in skillTemplate. The text of a number is never empty, so digits[0] exists.
    return XmlManager::GetRow(digits[0] == '3' ? XmlType::skillTriggerTemplate : XmlType::skillTemplate, skill, false);
}

// Accepts a null object and either kind of layout, so callers can pass an unset reference and
// needn't know whether the holder is a Grid or a Table.
void Reposition(eng::GameObject* o) {
    if (!o) return;
    if (auto* g = o->GetComponent<eng::ui::Grid>()) g->Reposition();
    if (auto* t = o->GetComponent<eng::ui::Table>()) t->Reposition();
}

void SetButton(const eng::Ref<eng::GameObject>& button, const std::string& caption, bool enabled) {
    if (!button) return;
    pets::SetText(button.Get(), "Label", caption);
    if (auto* b = button->GetComponent<eng::ui::Button>()) b->SetIsEnabled(enabled);
}

} // namespace

void SuitSkillInfoShow::Show(const std::string& skillName, const std::string& desc, const std::string& type) {
    pets::SetText(nameLabel.Get(), skillName);
    pets::SetText(descLabel.Get(), desc);
    if (skillTypeSprite) skillTypeSprite->SetSpriteName(type);
    gameObject()->SetActive(true);
}

void SuitSkillInfoShow::Hide() { gameObject()->SetActive(false); }

bool SuitSkillInfoShow::IsShow() const { return gameObject()->activeSelf(); }

void SuitItem::Init(const std::shared_ptr<SuitData>& suit, int32_t heroId) {
    if (!suit) return;
    // The star level is the index into suitImg, so that column needs an entry for each level,
    // counted from 0.
    if (iconSprite) iconSprite->SetSpriteName(SuitEntry(suit->id, "suitImg", static_cast<size_t>(suit->starLv)));
    const auto quality = static_cast<QualityType>(TableRead::IntOr(XmlManager::GetRow(XmlType::heroBaseTemplate, heroId, false), "quality", 0));
    if (qualitySprite) qualitySprite->SetSpriteName(DevozazTools::GetQualitySpriteName(quality, 0));
    // Kept for OnSelectToggle, which hands the window this id rather than the suit object; the
    // window then finds the current object itself.
    suitId = suit->id;
    if (equipedObj) equipedObj->SetActive(suit->isDress);
    if (star) star->Init(suit->starLv);
    // The dot marks a suit that can be combined or starred up now, while the mask below covers one
    // not combined yet.
    if (redPoint) redPoint->SetActive(suit->IsCanCombine() || suit->IsCanStarUp());
    if (mask) mask->SetActive(!suit->isCombine);
}

void SuitItem::OnSelectToggle() {
    // A toggle being switched off must not select its suit, or the cell being left could replace
    // the new choice.
    if (toggle && toggle->value())
        if (SuitPanel* w = SuitPanel::instance()) w->OnSelectSuitPriview(suitId);
}

void SuitPanel::Start() { RootShow(false); }

std::shared_ptr<SuitData> SuitPanel::FindSuit(int32_t id) const {
    for (const auto& s : Suits().mSuitDataList)
        if (s && s->id == id) return s;
    return nullptr;
}

// The list may have been rebuilt: the chosen suit is looked up again by id, else the worn one.
void SuitPanel::ReplaceSuit() {
    // The shared pointer keeps the old object alive after a rebuild, so its id can still be read
    // here. If this and the worn suit both come out null, InitSuitItem falls back to the first
    // cell.
    std::shared_ptr<SuitData> found = suitData ? FindSuit(suitData->id) : nullptr;
    suitData = found ? found : Suits().GetCurrentSuit();
}

void SuitPanel::ButtonOpen() {
    SuitPanel* w = instance();
    if (!w || !NetData::playerData) {
        eng::Log::Warning("no suit window to open");
        return;
    }
    // Forgets the last skill clicked, so the first click after opening shows its description
    // instead of counting as a second click that hides it.
    w->lastClickSkill.clear();
    w->RootShow(true);
    w->CameraToggle(false);
    heroui::ShowBack(w->gameObject(), BACK);
    if (w->effect) w->effect->SetActive(false);
    // Has to run before InitSuitItem, which marks the chosen cell by comparing list entries with
    // suitData.
    w->ReplaceSuit();
    w->InitSuitItem();
    // Fills the money and gold labels at once; the event registered next only covers later
    // changes.
    w->RefrehRes({});
    if (UIManager* m = UIManager::instance()) m->AddEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(w, &SuitPanel::RefrehRes));
}

void SuitPanel::InitSuitItem() {
    const auto& list = Suits().mSuitDataList;
    ShowCells(grid.Get(), CellTemplate, static_cast<int32_t>(list.size()));
    eng::GameObject* remembered = nullptr;
    size_t rememberedAt = 0;
    for (size_t i = 0; i < list.size() && grid && static_cast<int32_t>(i) < grid->ChildCount(); ++i) {
        eng::GameObject* cell = grid->GetChild(static_cast<int32_t>(i));
        char name[24];
        // Zero padding makes name order equal list order: 00002 sorts before 00010, where plain 2
        // would sort after 10. The buffer holds even the longest size_t, 20 digits and the
        // terminator.
        std::snprintf(name, sizeof name, "%05zu", i);
        cell->SetName(name);
        if (auto* item = cell->GetComponent<SuitItem>()) item->Init(list[i], SuitInt(list[i]->id, "heroId", 0));
        // Compares pointers, not ids, so a suitData left from before a list rebuild would match no
        // cell and the choice would jump to the first suit.
        if (list[i] == suitData) {
            remembered = cell;
            rememberedAt = i;
        }
    }
    auto toggleOf = [](eng::GameObject* cell) { return cell ? cell->GetComponent<eng::ui::Toggle>() : nullptr; };
    if (remembered) {
        if (auto* t = toggleOf(remembered)) t->Set(true, false);
        // Called directly, so the preview is redrawn even if this cell's toggle was already on, as
        // after a star-up.
        OnSelectSuitPriview(suitData->id);
        // Only the seventh cell and later ones are scrolled to: index 5 leaves the panel where it
        // is, index 6 moves it.
        if (rememberedAt >= 6)
            if (eng::GameObject* parent = grid->parent())
                if (auto* panel = parent->GetComponent<eng::ui::Panel>()) DevozazToolsUi::SpringPanelToPos(panel, remembered);
    } else if (grid && grid->ChildCount() > 0 && !list.empty()) {
        // There is no direct select call in this branch; the preview depends on the toggle
        // reaching OnSelectToggle of the first cell.
        if (auto* t = toggleOf(grid->GetChild(0))) t->Set(true);
    }
    Reposition(grid.Get());
}

void SuitPanel::OnSelectSuitPriview(int32_t suitId) {
    // An unknown id leaves suitData null. The preview then stays as it was, and the star-up and
    // equip handlers return without sending.
    suitData = FindSuit(suitId);
    if (!suitData) return;
    // Must come before CreateMod, which takes the model name from the heroData made here.
    InitSuitInfo();
    CreateMod();
}

void SuitPanel::InitSuitInfo() {
    if (skillInfoShow) skillInfoShow->Hide();
    const PlayerData& player = *NetData::playerData;
    // Id 0 stands for the player's own hero, copied with its level, star and skills. Any other
    // suit previews the hero from its heroId column at level 1 and star 1.
    if (suitData->id != 0) {
        heroData = std::make_shared<HeroData>(SuitInt(suitData->id, "heroId", 0), 1, 1, 0, 0);
    } else if (const std::shared_ptr<HeroData> me = player.heroData) {
        heroData = std::make_shared<HeroData>(player.initRid, me->level, me->star, me->exp, me->wakeLv);
        heroData->bigSkillLevel = me->bigSkillLevel;
        // Copies the list itself and not just the pointer, so the preview hero and the player's
        // hero share no skill levels.
        heroData->skillLevel = std::make_shared<std::vector<int32_t>>(*me->skillLevel);
        heroData->awakeSkillLevel = me->awakeSkillLevel;
        heroData->name = player.name;
    } else {
        heroData = std::make_shared<HeroData>(player.initRid, 1, 1, 0, 0);
    }
    InitChipCounter();
    if (star) star->Init(suitData->starLv);
    InitSuitInfoHead();
    InitSuitInfoSkill();
    InitSuitInfoAttrs();
    InitSuitInfoStarInfo();
    // Stopping the earlier run first leaves one layout routine at a time when suits are clicked in
    // quick succession.
    StopRoutine("WaitRefreshTable");
    StartRoutine(WaitRefreshTable(), "WaitRefreshTable");
    InitButtons();
}

// Shows owned/needed pieces for the next step. A cost entry is "count,item" and entry 0 is the
// price of combining. With "10,501@20,501@30,501" an uncombined suit at star 0 needs 10, a
// combined one at star 0 needs 20, and at star 2 it is at the top: entry 0 then only names the
// item and the need is 0.
void SuitPanel::InitChipCounter() {
    const std::string cost(XmlManager::GetValue(XmlType::suitTemplate, suitData->id, "cost", false).value_or(""));
    // The entries are views into cost, so that string has to outlive them and must not be changed
    // while they are used.
    const std::vector<std::string_view> entries = TableRead::Split(cost, '@');
    const auto E = static_cast<int32_t>(entries.size());
    const bool top = suitData->isCombine && suitData->starLv >= E - 1;
    const int32_t index = suitData->isCombine ? suitData->starLv + 1 : suitData->starLv;
    // An index outside the list gives an empty entry, which reads below as item 0 and a need of 0.
    const std::string_view entry = top ? entries[0] : (index >= 0 && index < E ? entries[static_cast<size_t>(index)] : "");
    const int32_t templateId = TableRead::TryInt(TableRead::Element(entry, ',', 1).value_or("")).value_or(0);
    const int32_t need = top ? 0 : TableRead::TryInt(TableRead::Element(entry, ',', 0).value_or("")).value_or(0);
    const int32_t owned = BagCount(templateId);
    const std::string colour = top || owned >= need ? "[00FF00]" : "[FF0000]";
    pets::SetText(suitChipCountLabel.Get(), colour + std::to_string(owned) + "[-]/" + std::to_string(need));
}

void SuitPanel::InitSuitInfoHead() {
    if (suitData->id == 0) {
        pets::SetText(suitNameLabel.Get(), heroData->name);
        pets::SetText(suitNameLabel2.Get(), heroData->name);
        return;
    }
    const std::string name = DevozazTools::GetLanguage(SuitInt(suitData->id, "name_i18n", 0));
    pets::SetText(suitNameLabel.Get(), name);
    pets::SetText(suitNameLabel2.Get(), name);
    if (headSprite) headSprite->SetSpriteName(SuitEntry(suitData->id, "suitImg", static_cast<size_t>(suitData->starLv)));
    if (qualitySprite) qualitySprite->SetSpriteName(DevozazTools::GetQualitySpriteName(heroData->quality, 0));
}

void SuitPanel::InitSuitInfoSkill() {
    const int32_t skills[3] = {heroData->attackID, heroData->bigSkillID, heroData->chainSkillId};
    for (size_t k = 0; k < 3; ++k) {
        eng::ui::Sprite* icon = suitSkillIcon[k].Get();
        eng::GameObject* slot = icon ? icon->gameObject()->parent() : nullptr;
        if (!slot) continue;
        // Switches the icon's parent, so the whole slot disappears for a skill id of 0. The order
        // of the three ids has to match that of suitSkillIcon.
        slot->SetActive(skills[k] != 0);
        if (skills[k] != 0) icon->SetSpriteName(TableRead::TextOr(SkillRow(skills[k]), "icon"));
    }
}

void SuitPanel::InitSuitInfoAttrs() {
    const std::vector<StarUpDataBase> rows = DevozazTools::GetStarUpInfo(ValueToolAttr::GetSuitAttribute(suitData->id, suitData->starLv), nullptr);
    ShowCells(attrGrid.Get(), LineTemplate, static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size() && static_cast<int32_t>(i) < attrGrid->ChildCount(); ++i)
        pets::SetText(attrGrid->GetChild(static_cast<int32_t>(i)), "Label", "[F8C25D]" + rows[i].name + "   [-][E7D193]" + rows[i].curValue);
    Reposition(attrGrid.Get());
}

void SuitPanel::InitSuitInfoStarInfo() {
    if (suitData->id == 0) {
        ShowCells(starDescGrid.Get(), LineTemplate, 0);
        return;
    }
    const std::string cell(XmlManager::GetValue(XmlType::suitTemplate, suitData->id, "starLvDesc_i18n", false).value_or(""));
    const std::vector<std::string_view> parts = TableRead::Split(cell, '@');
    const auto n = static_cast<int32_t>(parts.size()) - 1;
    // The clamp keeps a negative count from reaching ShowCells when the split yields no parts.
    ShowCells(starDescGrid.Get(), LineTemplate, std::max(n, 0));
    for (int32_t a = 1; a <= n && a - 1 < starDescGrid->ChildCount(); ++a) {
        eng::GameObject* line = starDescGrid->GetChild(a - 1);
        char name[12];
        std::snprintf(name, sizeof name, "%02d", a);
        line->SetName(name);
        const std::string colour = a <= suitData->starLv ? "[D1FF5D]" : "[E7D193]";
        pets::SetText(line, "Label", colour + DevozazTools::GetLanguage(TableRead::TryInt(parts[static_cast<size_t>(a)]).value_or(0)));
    }
    Reposition(table.Get());
}

// Repeats the layout on later frames: the star lines after one frame and the table two frames
// after that, so it works on cells made in an earlier frame and places the table after its lines.
eng::Routine SuitPanel::WaitRefreshTable() {
    co_await eng::NextFrame();
    Reposition(starDescGrid.Get());
    co_await eng::NextFrame();
    co_await eng::NextFrame();
    Reposition(table.Get());
}

void SuitPanel::InitButtons() {
    // A combined suit counts as being at the top when GetStarUpCost(-1) gives no cost, which
    // disables the star-up button.
    const bool top = suitData->isCombine && !suitData->GetStarUpCost(-1);
    // One button serves both combining and starring up. OnStarUpBtn tests the same isCombine flag,
    // so caption and request agree. An uncombined suit can't be worn, and a worn one can't be put
    // on again.
    if (!suitData->isCombine) {
        SetButton(starUpBtn, DevozazTools::GetLanguage(-41321), true);
        SetButton(equipBtn, DevozazTools::GetLanguage(-41320), false);
    } else {
        SetButton(starUpBtn, DevozazTools::GetLanguage(-41318), !top);
        SetButton(equipBtn, DevozazTools::GetLanguage(suitData->isDress ? -41319 : -41320), !suitData->isDress);
    }
}

void SuitPanel::OnSelectSkill(eng::GameObject* go) {
    if (!go || !heroData || !skillInfoShow) return;
    // A second click on the same skill closes the description and clears the name, so a third
    // click opens it again.
    if (go->name() == lastClickSkill) {
        skillInfoShow->Hide();
        lastClickSkill.clear();
        return;
    }
    lastClickSkill = go->name();
    // The attack skill is the default: a clicked object with a name other than Skill2 or Skill3
    // shows it.
    int32_t skill = heroData->attackID;
    const char* type = "jineng_putong";
    if (lastClickSkill == "Skill2") {
        skill = heroData->bigSkillID;
        type = "jineng_nuqi";
    } else if (lastClickSkill == "Skill3") {
        skill = heroData->chainSkillId;
        type = "jineng_aoyi";
    }
    const PlayerData& player = *NetData::playerData;
    // The awake level and the name come from the player's own hero, even when the previewed suit
    // belongs to another one.
    const int32_t wake = player.heroData ? player.heroData->awakeSkillLevel : 0;
    const std::string mainName = player.heroData ? player.heroData->name : player.name;
    skillInfoShow->Show(DevozazTools::GetLanguage(TableRead::IntOr(SkillRow(skill), "name_i18n", 0)),
                        DevozazTools::ChangeSkillAbout(skill, wake, mainName), type);
}

void SuitPanel::CreateMod() {
    // Hidden before the checks, so a hero without a prefab, or one still loading, doesn't leave
    // the previous suit's model on view.
    if (mod) mod->SetActive(false);
    if (!heroData || heroData->prefab.empty()) return;
    const std::string name = heroData->prefab;
    if (auto it = modCacheDic.find(name); it != modCacheDic.end() && it->second) {
        mod = it->second;
        mod->SetActive(true);
        PlaceModel(mod.Get());
        return;
    }
    DownloadManager* loader = DownloadManager::instance();
    if (!loader) return;
    // The download may end after the window is gone, so the callback holds a Ref and its own copy
    // of the name instead of using this.
    eng::Ref<SuitPanel> self(this);
    loader->AddDown(name, [self, name](const std::any&) {
        if (SuitPanel* w = self.Get()) w->Downloadhander(name);
    });
}

void SuitPanel::Downloadhander(const std::string& name) {
    // Another suit was chosen meanwhile, or this model is cached already (asked twice).
    if (!heroData || name != heroData->prefab || modCacheDic.contains(name) || !IsShow()) return;
    eng::GameObject* avatar = gameObject()->FindChild("Avatar");
    if (!avatar || !eng::Templates::Has(name)) return;
    eng::Ref<eng::GameObject> copy = eng::Templates::Instantiate(name, avatar->Self());
    if (!copy) return;
    copy->SetName(name);
    mod = copy;
    // Cached under the prefab name, so suits with the same model share one copy; CreateMod shows
    // it again and ButtonClose destroys it.
    modCacheDic[name] = copy;
    PlaceModel(copy.Get());
}

void SuitPanel::PlaceModel(eng::GameObject* model) {
    eng::GameObject* avatar = gameObject()->FindChild("Avatar");
    if (!avatar) return;
    // The parent is set first because the local position, scale and angles reset below are
    // measured from it.
    model->SetParent(avatar);
    model->transform().SetLocalPosition({});
    model->transform().SetLocalScale(eng::Vec3::One());
    model->transform().SetLocalEulerAngles({});
    const auto* panel = gameObject()->GetComponent<eng::ui::Panel>();
    // The model takes its render queue from the window's panel, with 3000 used when there is no
    // panel.
    DevozazToolsUi::SetRenderQ(model, panel ? panel->startingRenderQueue() : 3000);
    DevozazToolsUi::SetLayer(model, 5);
}

void SuitPanel::OnStarUpBtn() {
    if (!suitData) return;
    // Request, reply id and handler go in sets chosen by isCombine. A handler is registered by
    // Send and removed at the start of that handler, so changing one place means changing both.
    SendPackage p(suitData->isCombine ? SuitDataManager::CM_SUIT_UP_STAR : SuitDataManager::CM_SUIT_COMBINE);
    p.addInt(suitData->id);
    if (suitData->isCombine) p.Send(SuitDataManager::SM_SUIT_UP_STAR, eng::Handler(this, &SuitPanel::SuitUpStarBack), true);
    else p.Send(SuitDataManager::SM_SUIT_COMBINE, eng::Handler(this, &SuitPanel::SuitCombineBack), true);
}

void SuitPanel::OnEquipBtn() {
    if (!suitData) return;
    SendPackage p(SuitDataManager::CM_SUIT_WEAR);
    p.addInt(suitData->id);
    p.Send(SuitDataManager::SM_SUIT_WEAR, eng::Handler(this, &SuitPanel::SuitWearBack), true);
}

void SuitPanel::SuitCombineBack(const eng::Objs&) {
    // The handler built here has to equal the one given to Send, so it needs the same object and
    // method.
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(SuitDataManager::SM_SUIT_COMBINE, eng::Handler(this, &SuitPanel::SuitCombineBack));
    ReplaceSuit();
    if (suitData) {
        // Reads the entry at the current star level, the one InitChipCounter showed before
        // combining, provided the level itself didn't change. The pieces are taken from the bag
        // here, by the table's count and not by the reply.
        const std::string entry = SuitEntry(suitData->id, "cost", static_cast<size_t>(suitData->starLv));
        const int32_t count = TableRead::TryInt(TableRead::Element(entry, ',', 0).value_or("")).value_or(0);
        const int32_t templateId = TableRead::TryInt(TableRead::Element(entry, ',', 1).value_or("")).value_or(0);
        DevozazTools::DeleteItemNumByTempID(templateId, count);
    }
    GameUIHero::CheckUpHero();
    // The window isn't redrawn here; the callback runs ButtonOpen, which looks the suit up again
    // and refreshes the list.
    if (suitData) HeroResult::ShowSuit(suitData->id, suitData->starLv, [] { SuitPanel::ButtonOpen(); });
}

void SuitPanel::SuitUpStarBack(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(SuitDataManager::SM_SUIT_UP_STAR, eng::Handler(this, &SuitPanel::SuitUpStarBack));
    ReplaceSuit();
    if (suitData) {
        // starLv is already the new level, so the price just paid belongs to the level before:
        // after going from 1 to 2 the lookup uses 1.
        if (const std::shared_ptr<ItemData> cost = suitData->GetStarUpCost(suitData->starLv - 1))
            DevozazTools::DeleteItemNumByTempID(cost->rid, cost->num);
        else
            eng::Log::Error("上一级的消耗道具ID未找到，数据出错！当前等级 " + std::to_string(suitData->starLv));
    }
    if (effect) {
        // Switching it off first makes the effect start over when it is still active from an
        // earlier star-up.
        effect->SetActive(false);
        effect->SetActive(true);
    }
    InitSuitItem();
    PlayerData* player = NetData::playerData.get();
    if (player) {
        // The suit is refreshed first, then the hero's attributes, and the power last, so that it
        // is worked out after both.
        player->RefreshSuit();
        if (player->heroData) player->heroData->RefreshAttr();
        player->RefreshPower();
    }
    GameUIHero::CheckUpHero();
}

void SuitPanel::SuitWearBack(const eng::Objs&) {
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(SuitDataManager::SM_SUIT_WEAR, eng::Handler(this, &SuitPanel::SuitWearBack));
    ReplaceSuit();
    DevozazTools::ShowHead(-41413, false);
    InitSuitItem();
    if (PlayerData* player = NetData::playerData.get(); player && suitData) player->EquipSuit(suitData->id, suitData->starLv);
    // Power isn't refreshed at once after wearing a suit; Net20103_CallBack does it when the
    // requested info arrives.
    GameUIFightChange::GetInfo(eng::Handler(this, &SuitPanel::Net20103_CallBack));
}

void SuitPanel::Net20103_CallBack(const eng::Objs&) {
    if (PlayerData* player = NetData::playerData.get()) player->RefreshPower();
}

// Ignores its argument, so it serves both as the event handler and as the direct call with an
// empty list in ButtonOpen.
void SuitPanel::RefrehRes(const eng::Objs&) {
    pets::SetText(money.Get(), ValueTool::CutNum(DevozazTools::GetRes(ResType::Money)));
    pets::SetText(goldLabel.Get(), ValueTool::CutNum(DevozazTools::GetRes(ResType::Gold)));
}

void SuitPanel::OpenWhy() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-40560), DevozazTools::GetLanguage(-40582), nullptr);
}

void SuitPanel::OpenFasion() { FasionPanel::ButtonOpen(); }

void SuitPanel::ButtonClose() {
    RootShow(false);
    CameraToggle(true);
    DownloadManager* loader = DownloadManager::existing();
    for (auto& [name, model] : modCacheDic) {
        if (model) eng::Object::DestroyImmediate(model.Get());
        // The loader's reference is given back per cached name, even when the model object has
        // already gone. The map is cleared only after the loop, as erasing inside it would disturb
        // the iteration.
        if (loader) loader->RemoveRef(name);
    }
    modCacheDic.clear();
    mod = {};
    if (loader) loader->Clear(BACK, true);
    // Undoes the registration made in ButtonOpen, so a closed window gets no more resource
    // updates.
    if (UIManager* m = UIManager::existing()) m->RemoveEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(this, &SuitPanel::RefrehRes));
}

void SuitPanel::ClearData() {
    // Trims the three lists to their first child, from the end down so the remaining indexes stay
    // valid. Lists that are unset or have at most one child are left alone.
    for (const eng::Ref<eng::GameObject>& g : {grid, attrGrid, starDescGrid})
        if (g)
            for (int32_t k = g->ChildCount() - 1; k >= 1; --k) eng::Object::DestroyImmediate(g->GetChild(k));
}

} // namespace Devozaz
