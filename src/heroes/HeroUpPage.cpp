/*
 * Shows what a hero's next star costs and brings, and carries out the upgrade. Init draws the page
 * from the hero and the config tables; ButtonUp checks the stock and sends the request; the reply
 * handler applies the cost and the new star locally, then calls Init again. useNum links the last
 * two: ButtonUp stores the fragment cost there and the handler deducts it. Star counts index the
 * cost lists directly but the growth lists one lower.
 */
#include "src/heroes/HeroUpPage.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Grid.h"
#include "src/app/DevozazTools.h"
#include "src/app/SaveManager.h"
#include "src/app/UIManager.h"
#include "src/campaign/QuestControl.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/data/TableRead.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/GameUIHeroUp.h"
#include "src/heroes/HeroCells.h"
#include "src/main/cells/One_Item.h"
#include "src/net/AttributeType.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// The order is that of attrInfos: row k shows column k, so this list needs at least as many
// entries as attrInfos.
constexpr const char* GrowColumns[] = {"attackGrow", "phyDefenseGrow", "magicDefenseGrow", "hpGrow"};

void SetLabel(eng::GameObject* parent, const char* path, const std::string& text) {
    if (eng::GameObject* o = parent ? parent->FindChild(path) : nullptr)
        if (auto* l = o->GetComponent<eng::ui::Label>()) l->SetText(text);
}

// No stack at all gives -1, which stays distinct from a stack of 0; CountText and ButtonUp both
// test for it.
int32_t Have(int32_t rid) {
    const PlayerData* player = NetData::playerData.get();
    const std::shared_ptr<ItemData> item = player ? player->GetItemByRid(rid) : nullptr;
    return item ? item->num : -1;
}

// Any index outside the list, negative ones included, reads as 0, so callers can pass star - 1 or
// a star past the end.
int32_t At(const std::vector<int32_t>& list, int32_t i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : 0;
}

} // namespace

// The highest star is the number of entries in the list: "1@2@3@4@5" gives 5.
int32_t One_HeroUp::MaxStar(int32_t rid) {
    return static_cast<int32_t>(TableRead::Count(
        TableRead::TextOr(XmlManager::GetRow(XmlType::heroAttributeGrowTemplate, rid, true), "starLv"), '@'));
}

// Constant 153 mixes two things: entry 0 is the material's item id, and entry s, from 1 up, is the
// amount needed to leave star s. A result of 0 means that the step needs no material.
int32_t One_HeroUp::MaterialNeed(int32_t s) {
    const int32_t b = At(TableRead::ConstantList(153), s);
    return b >= 1 ? b : 0;
}

// With 3 owned and 10 needed the text is "[FF0000]3[-]/10"; from 10 owned the colour turns green.
// A missing stack is written as a red 0 instead of -1.
std::string One_HeroUp::CountText(int32_t rid, int32_t need) {
    const int32_t have = Have(rid);
    if (have < 0) return "[FF0000]0[-]/" + std::to_string(need);
    return std::string(have < need ? "[FF0000]" : "[00FF00]") + std::to_string(have) + "[-]/" + std::to_string(need);
}

void One_HeroUp::Init(const std::shared_ptr<HeroData>& h) {
    hd = h;
    if (!hd) return;
    const int32_t s = hd->star;
    const int32_t m = MaxStar(hd->rid);
    // n is the star shown on the right and c the index of the cost shown. At star 3 of 5, n = 4
    // and c = 3; at star 5 of 5, n stays 5 and c = 4, so the page shows the last step's cost while
    // the button is disabled.
    const bool below = s < m;
    const int32_t n = below ? s + 1 : s;
    const int32_t c = below ? s : s - 1;
    if (rootButton)
        if (auto* b = rootButton->GetComponent<eng::ui::Button>()) b->SetIsEnabled(below);
    if (curLvLabel) curLvLabel->SetText(std::to_string(s));
    if (nextLvLabel) nextLvLabel->SetText(std::to_string(n));
    const std::optional<Row> grow = XmlManager::GetRow(XmlType::heroAttributeGrowTemplate, hd->rid, true);
    for (size_t k = 0; k < attrInfos.size(); ++k) {
        const std::string list = TableRead::TextOr(grow, GrowColumns[k]);
        // The growth lists begin at star 1, so star 3 reads entry 2. The clamp keeps star 0 from
        // becoming a huge index in the cast to size_t.
        SetLabel(attrInfos[k].Get(), "lvLeft", std::string(TableRead::Element(list, '@', static_cast<size_t>(std::max(0, s - 1))).value_or("")));
        SetLabel(attrInfos[k].Get(), "lvRight", std::string(TableRead::Element(list, '@', static_cast<size_t>(std::max(0, n - 1))).value_or("")));
    }
    if (eng::GameObject* part = rootPart.Get()) {
        if (eng::GameObject* frag = part->FindChild("0")) {
            if (auto* cell = frag->GetComponent<One_Item>()) cell->InitFromItemTempID(hd->partID, 1);
            SetLabel(frag, "num", CountText(hd->partID, At(TableRead::ConstantList(2), c)));
        }
        if (eng::GameObject* mat = part->FindChild("1")) {
            const int32_t b = MaterialNeed(s);
            mat->SetActive(b >= 1);
            if (b >= 1) {
                const int32_t material = At(TableRead::ConstantList(153), 0);
                // The cell is initialised from MaterialCell first and its icon is then replaced
                // with the real material's; in the other order the cell's own setup could
                // overwrite that icon.
                if (auto* cell = mat->GetComponent<One_Item>()) cell->InitFromItemTempID(MaterialCell, 1);
                if (eng::GameObject* icon = mat->FindChild("icon"))
                    if (auto* sprite = icon->GetComponent<eng::ui::Sprite>())
                        sprite->SetSpriteName(TableRead::TextOr(XmlManager::GetRow(XmlType::itemTemplate, material, true), "icon"));
                SetLabel(mat, "num", CountText(material, b));
            }
        }
    }
    if (eng::GameObject* table = starDescTabel.Get()) {
        const std::string desc = TableRead::TextOr(XmlManager::GetRow(XmlType::heroAttributeTemplate, hd->rid, true), "desc_i18n");
        // The ids are views into desc, so desc must stay alive and unchanged until the loop below
        // is done.
        const std::vector<std::string_view> ids = desc.empty() ? std::vector<std::string_view>{} : TableRead::Split(desc, '@');
        ShowCells(table, GameUIHero::StarDescTemplate, static_cast<int32_t>(ids.size()));
        // The first s descriptions get the reached colour: at star 3, entries 0 to 2 are [A3EE46]
        // and the rest [E7BF54].
        for (size_t i = 0; i < ids.size() && static_cast<int32_t>(i) < table->ChildCount(); ++i)
            SetLabel(table->GetChild(static_cast<int32_t>(i)), "Label",
                     std::string(static_cast<int32_t>(i) < s ? "[A3EE46]" : "[E7BF54]") +
                         DevozazTools::GetLanguage(TableRead::TryInt(ids[i]).value_or(0)));
        if (auto* layout = table->GetComponent<eng::ui::Table>()) layout->Reposition();
    }
}

void One_HeroUp::ButtonUp() {
    if (!hd) return;
    SaveManager::AnalyticsDayEvent("advanceHero");
    const int32_t s = hd->star;
    useNum = At(TableRead::ConstantList(2), s);
    const int32_t fragment = TableRead::IntOr(XmlManager::GetRow(XmlType::heroBaseTemplate, hd->rid, true), "itemId", hd->partID);
    // The second test matters when the cost is 0: a missing stack is -1 and is refused even then.
    if (Have(fragment) < useNum || Have(fragment) < 0) {
        DevozazTools::ShowHead(-20056, false);
        return;
    }
    const int32_t b = MaterialNeed(s);
    // The material is checked after the fragments, so a player short of both sees the fragment
    // message.
    if (b >= 1 && Have(At(TableRead::ConstantList(153), 0)) < b) {
        DevozazTools::ShowHead(-20118, false);
        return;
    }
    SendPackage p(CM_HERO_STAR);
    p.addInt(hd->rid);
    p.Send(SM_ACK, eng::Handler(this, &One_HeroUp::Net30001_CallBack), true);
}

// The reply's contents are not read: the cost comes from useNum and the star held before the
// raise.
void One_HeroUp::Net30001_CallBack(const eng::Objs&) {
    NetWorkManager::ReplyTo(SM_ACK, eng::Handler(this, &One_HeroUp::Net30001_CallBack));
    PlayerData* player = NetData::playerData.get();
    if (!hd || !player) return;
    // Taken before the star changes, since the result window opened below is given these old
    // values along with the upgraded hero.
    const std::array<int32_t, 5> before = GameUIHeroUp::ValueRow(*hd);
    const int32_t oldStar = hd->star;
    DevozazTools::DeleteItemNumByTempID(hd->partID, useNum);
    // The amount belongs to the star being left, so the old star is used, as in ButtonUp's check.
    if (const int32_t b = MaterialNeed(oldStar); b >= 1) DevozazTools::DeleteItemNumByTempID(At(TableRead::ConstantList(153), 0), b);
    hd->star = static_cast<uint8_t>(oldStar + 1);
    // The attributes are recomputed after the star is raised and before Init and the hero screen
    // redraw.
    player->RefreshCombination();
    player->RefreshHeroListAttr();
    hd->RefreshAttr();
    Init(hd);
    if (GameUIHero* screen = GameUIHero::instance()) {
        screen->RefreshMe();
        screen->RefreshList();
        if (screen->data) screen->RefreshLeft();
    }
    QuestControl::SetQuest(QuestionFinishType::HeroUpNum);
    QuestControl::SetQuest(QuestionFinishType::HeroStar);
    if (UIManager* ui = UIManager::instance()) ui->DoEvent(static_cast<int32_t>(UIManager::MessageInfo::UpdateRes));
    GameUIHeroUp::ButtonOpen(hd, before);
    GameUIHero::CheckUpHero();
    player->RefreshPower();
}

} // namespace Devozaz
