/*
 * Shows a hero's skills and raises them. An index of 0 to 3 picks the selected skill; SkillOf,
 * LevelOf and PriceOf turn it into an id, a level and a gold price, from which RefreshToggle draws
 * the selectors and Refresh the description and costs. ButtonSkill and ButtonAutoSkill check the
 * costs through Gate and send the request, the second after a question to the player. The reply
 * writes the new level into the shared HeroData, takes the costs from the player and redraws.
 * skillID and the pay fields are set before sending and read again by the reply.
 */
#include "src/heroes/HeroSkillPage.h"

#include <cmath>
#include <string>

#include "engine/time/Routine.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "src/app/DevozazTools.h"
#include "src/app/SaveManager.h"
#include "src/campaign/QuestControl.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/data/TableRead.h"
#include "src/heroes/GameUILookHero.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/CellParts.h"
#include "src/main/cells/One_Star.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// The first digit of an id tells its kind, so 2015 gives '2'; zero and negative ids give '0',
// which matches no kind tested here.
char Kind(int32_t id) { return id > 0 ? std::to_string(id)[0] : '0'; }

// A skill whose id starts with 3 is a passive of the trigger table; any other is a skill row.
std::optional<Row> SkillRow(int32_t id) {
    if (id == 0) return std::nullopt;
    return XmlManager::GetRow(Kind(id) == '3' ? XmlType::skillTriggerTemplate : XmlType::skillTemplate, id, true);
}

std::string SkillName(int32_t id) { return DevozazTools::GetLanguage(TableRead::IntOr(SkillRow(id), "name_i18n", 0)); }

std::string SkillIcon(int32_t id) { return TableRead::TextOr(SkillRow(id), "icon"); }

// The amount the player holds of an item; no player or no such item counts as 0.
int32_t Owned(int32_t rid) {
    const PlayerData* player = NetData::playerData.get();
    const std::shared_ptr<ItemData> item = player ? player->GetItemByRid(rid) : nullptr;
    return item ? item->num : 0;
}

// Stars a hero needs for its general skill i, counted from 0. Past the end of the list the answer
// is 0, which no star check fails.
int32_t UnlockStar(int32_t i) {
    const std::vector<int32_t> stars = TableRead::ConstantList(14);
    return i >= 0 && static_cast<size_t>(i) < stars.size() ? stars[static_cast<size_t>(i)] : 0;
}

// The row is that of the current level, so it holds the cost of going from there to the next. A
// missing row or column reads as 0, that is, free.
int32_t LearnInt(int32_t level, const char* column) {
    return TableRead::IntOr(XmlManager::GetRow(XmlType::skillLearnTemplate, level, true), column, 0);
}

int32_t AwakeItem() { return TableRead::ConstantInt(176); }

} // namespace

void SkillItem::Init(int32_t skillId, const std::string& skillTypeName) {
    gameObject()->SetActive(skillId != 0);
    // A hero without this skill hides the cell, and its old texts can stay as they are.
    if (skillId == 0) return;
    cells::SetText(skillNameLabel, SkillName(skillId));
    cells::SetSprite(skillIconSprite, SkillIcon(skillId));
    const PlayerData* player = NetData::playerData.get();
    const std::string mainName = player && player->heroData ? player->heroData->name : std::string();
    // These cells describe the skill at level 1, whatever the hero's own level. The two full-width
    // spaces indent the paragraph.
    cells::SetText(skillDescLabel, "\u3000\u3000" + DevozazTools::ChangeSkillAbout(skillId, 1, mainName));
    cells::SetSprite(skillTypeSprite, skillTypeName);
}

// Maps a selector to its skill: 0 is the big skill, 1 and 2 the general ones, any other the awake
// skill. 0 means that there is no skill.
int32_t One_HeroSkill::SkillOf(int32_t i) const {
    if (!hd) return 0;
    switch (i) {
    case 0: return hd->bigSkillID;
    case 1:
    case 2: return static_cast<size_t>(i - 1) < hd->skillID.size() ? hd->skillID[static_cast<size_t>(i - 1)] : 0;
    default: return hd->awakeSkillID;
    }
}

// The hero's own level without the bonus of the skill attribute; 0 is drawn as locked. Costs and
// limits go by this number, while labels and descriptions add the bonus.
int32_t One_HeroSkill::LevelOf(int32_t i) const {
    if (!hd) return 0;
    switch (i) {
    case 0: return hd->bigSkillLevel;
    case 1:
    case 2: {
        // A hero of one general skill has no second: it reads as locked, never past the list.
        const std::vector<int32_t>* levels = hd->skillLevel.get();
        const auto k = static_cast<size_t>(i - 1);
        return levels && k < levels->size() && k < hd->skillID.size() ? (*levels)[k] : 0;
    }
    default: return hd->awakeSkillLevel;
    }
}

// The big and the awake skill have price columns of their own. A general skill is priced by its
// kind, active ('2') or passive ('3'), and any other kind costs 0.
int32_t One_HeroSkill::PriceOf(int32_t i, int32_t level) const {
    if (i == 0) return LearnInt(level, "slayPrice");
    if (i == 3) return LearnInt(level, "awakePrice");
    const char kind = Kind(SkillOf(i));
    return kind == '2' ? LearnInt(level, "skillPrice") : kind == '3' ? LearnInt(level, "passivePrice") : 0;
}

// Fills just the three fixed cells; the selectors and the description wait for InitToggle or a
// click.
void One_HeroSkill::Init(const std::shared_ptr<HeroData>& h) {
    hd = h;
    if (!hd) return;
    const int32_t ids[] = {hd->attackID, hd->bigSkillID, hd->chainSkillId};
    const char* types[] = {"jineng_putong", "jineng_nuqi", "jineng_aoyi"};
    for (size_t k = 0; k < skillItem.size(); ++k)
        if (skillItem[k]) skillItem[k]->Init(ids[k], types[k]);
}

void One_HeroSkill::InitToggle() {
    // A first toggle that is already on is not set again, so the page is redrawn explicitly below
    // instead of relying on the toggle's event.
    if (toggle[0] && !toggle[0]->value()) toggle[0]->Set(true);
    index = 0;
    RefreshToggle();
    Refresh();
}

void One_HeroSkill::ButtonToggle(int32_t i, bool value) {
    // The selector that loses the selection reports false; the one that gains it does the work.
    if (!value) return;
    index = i;
    RefreshToggle();
    Refresh();
}

void One_HeroSkill::RefreshToggle() {
    if (!hd) return;
    // The skill bonus loses its fraction: with 2.7 a skill of level 5 shows a green 7. With a
    // bonus below 1 the plain level is shown.
    const int32_t b = static_cast<int32_t>(std::trunc(hd->GetAttr(AttributeType::skill)));
    for (int32_t i = 0; i < 4; ++i) {
        const auto k = static_cast<size_t>(i);
        const int32_t level = LevelOf(i);
        if (level > 0) {
            cells::SetText(lv[k], b < 1 ? std::to_string(level) : "[00FF00]" + std::to_string(level + b));
            cells::SetShown(suo[k], false);
            if (icon[k]) icon[k]->SetAlpha(1.0f);
        } else {
            cells::SetText(lv[k], "");
            cells::SetShown(suo[k], true);
            if (icon[k]) icon[k]->SetAlpha(0.5f);
            // Just the two general skills are unlocked by stars, so the awake selector gets no
            // star mark.
            if ((i == 1 || i == 2) && star[k]) star[k]->Init(UnlockStar(i - 1));
        }
        cells::SetSprite(icon[k], SkillIcon(SkillOf(i)));
    }
}

void One_HeroSkill::Refresh() {
    if (!hd) return;
    eng::GameObject* area = root.Get();
    eng::GameObject* goldRow = area ? area->FindChild("Gold") : nullptr;
    eng::GameObject* partRow = area ? area->FindChild("Part") : nullptr;
    if (partRow && !GameUILookHero::data)
        if (auto* layout = partRow->GetComponent<eng::ui::Grid>()) layout->Reposition();
    // Starts from the usual state, the gold row for a hero the player has; the branches below
    // change it for a locked or an awake skill. Without this reset the rows would keep the state
    // of the previous selection.
    if (area) area->SetActive(hd->have);
    if (goldRow) goldRow->SetActive(true);
    if (partRow) partRow->SetActive(false);
    const int32_t b = static_cast<int32_t>(std::trunc(hd->GetAttr(AttributeType::skill)));
    // The second text pair belongs to the chain skill, shown next to the big skill, and must be
    // empty for the other selectors.
    cells::SetText(skillName1, "");
    cells::SetText(skillAbout1, "");
    const int32_t id = SkillOf(index), level = LevelOf(index);
    int32_t price = 0;
    if (index == 0) {
        cells::SetText(skillName, "[FFDD00]" + SkillName(id) + "[-]\n[EE2030]" + DevozazTools::GetLanguage(-40530) + "[-]");
        cells::SetText(skillAbout, DevozazTools::ChangeSkillAbout(id, level + b, hd->name));
        // The chain skill is described here when the hero comes first in its own mainLowHeroList;
        // it has no level of its own and uses that of the big skill.
        if (!hd->mainLowHeroList.empty() && hd->mainLowHeroList[0] == hd->rid) {
            cells::SetText(skillName1, "[FFDD00]" + SkillName(hd->chainSkillId) + "[-]\n[EE2030]" + DevozazTools::GetLanguage(-40530) + "[-]");
            cells::SetText(skillAbout1, DevozazTools::ChangeSkillAbout(hd->chainSkillId, level + b, hd->name));
        }
        price = PriceOf(0, level);
    } else if (index == 1 || index == 2) {
        const char kind = Kind(id);
        if (kind == '2' || kind == '3') {
            cells::SetText(skillName, kind == '2' ? "[FFDD00]" + SkillName(id) + "[-]\n[FF8020]" + DevozazTools::GetLanguage(-40531) + "[-]"
                                                  : "[FFDD20]" + SkillName(id) + "[-]\n[00EFEF]" + DevozazTools::GetLanguage(-40532) + "[-]");
            std::string about = DevozazTools::ChangeSkillAbout(id, level + b, hd->name);
            if (level > 0) {
                price = PriceOf(index, level);
                if (area) area->SetActive(hd->have);
            } else {
                // A locked skill cannot be raised, so the cost area goes and the text names the
                // stars it needs.
                if (area) area->SetActive(false);
                about += "\n\n[FF0000](" + DevozazTools::GetLanguage(-40533, {UnlockStar(index - 1)}) + ")[-]";
            }
            cells::SetText(skillAbout, about);
        } else if (area && id == 0) {
            // No skill at this selector (a hero of one general skill): nothing to raise.
            area->SetActive(false);
        }
    } else {
        cells::SetText(skillName, "[FFDD00]" + SkillName(id) + (Kind(id) == '3' ? "[-]\n[50F090]" : "[-]\n[EE2030]") +
                                      DevozazTools::GetLanguage(-41137) + "[-]");
        std::string about = DevozazTools::ChangeSkillAbout(id, b + level, hd->name);
        if (level > 0) {
            if (goldRow) goldRow->SetActive(false);
            if (partRow) partRow->SetActive(true);
            // Besides gold, an awake skill costs items, which have their own row; the gold price
            // comes back through the reference for the labels below.
            RefreshAwake(level, price);
        } else {
            if (area) area->SetActive(false);
            about += "\n\n[FF0000](" + DevozazTools::GetLanguage(-41138) + ")[-]";
        }
        cells::SetText(skillAbout, about);
    }
    if (!gold.empty()) {
        // The price turns red when the player's gold is short of it: 300 gold against a price of
        // 500 shows a red 500.
        const std::string text = DevozazTools::GetRes(ResType::Gold) >= price ? std::to_string(price) : "[FF0000]" + std::to_string(price) + "[-]";
        for (const auto& label : gold) cells::SetText(label, text);
    }
    StartRoutine(RepositionTable(eng::Ref<One_HeroSkill>(this)));
}

// Cell "0" stands for the common awake item and cell "1" for the hero's own part item. A cell
// whose cost is below 1 is hidden and the grid closes the gap.
void One_HeroSkill::RefreshAwake(int32_t level, int32_t& price) {
    price = LearnInt(level, "awakePrice");
    eng::GameObject* partRow = root ? root->FindChild("Part") : nullptr;
    if (!partRow) return;
    const int32_t costs[] = {LearnInt(level, "awakeItemNum"), LearnInt(level, "awakeChip")};
    const int32_t items[] = {AwakeItem(), hd->partID};
    for (int32_t k = 0; k < 2; ++k) {
        eng::GameObject* cell = partRow->FindChild(std::to_string(k));
        if (!cell) continue;
        cell->SetActive(costs[k] >= 1);
        if (costs[k] < 1) {
            if (auto* layout = partRow->GetComponent<eng::ui::Grid>()) layout->Reposition();
            continue;
        }
        if (k == 0)
            if (eng::GameObject* i = cell->FindChild("icon"))
                if (auto* s = i->GetComponent<eng::ui::Sprite>())
                    s->SetSpriteName(TableRead::TextOr(XmlManager::GetRow(XmlType::itemTemplate, items[0], true), "icon"));
        const int32_t have = Owned(items[k]);
        // Reads as owned/needed: 3 of 5 shows a red "3/5", 5 of 5 a green "5/5".
        if (eng::GameObject* n = cell->FindChild("num"))
            if (auto* l = n->GetComponent<eng::ui::Label>())
                l->SetText(std::string(have < costs[k] ? "[FF0000]" : "[00FF00]") + std::to_string(have) + "/" + std::to_string(costs[k]) + "[-]");
    }
}

// Lays out the table a moment after the texts have changed, then resets the scroll view, which has
// to follow the new layout. The page may be destroyed during the wait, so the reference is checked
// first.
eng::Routine One_HeroSkill::RepositionTable(eng::Ref<One_HeroSkill> self) {
    co_await eng::WaitSeconds(0.1f);
    if (!self) co_return;
    if (eng::GameObject* t = self->gameObject()->FindChild("Right/Scroll View/Table"))
        if (auto* table = t->GetComponent<eng::ui::Table>()) table->Reposition();
    if (eng::GameObject* v = self->gameObject()->FindChild("Right/Scroll View"))
        if (auto* view = v->GetComponent<eng::ui::ScrollView>()) view->ResetPosition();
}

// A cost of 0 passes without looking for the item. Callers make sure that hd is set.
bool One_HeroSkill::checkSkillCost(int32_t itemCost, int32_t chipCost) const {
    return (itemCost == 0 || Owned(AwakeItem()) >= itemCost) && (chipCost == 0 || Owned(hd->partID) >= chipCost);
}

// Returns the message id of the first rule that fails, or 0 when the skill may be raised. A skill
// has to stay below the hero's level before the raise: for a hero of level 30, a skill at 29
// passes and one at 30 is refused.
int32_t One_HeroSkill::Gate(int32_t level, int32_t price, bool ok) const {
    if ((index == 1 && hd->star < UnlockStar(0)) || (index == 2 && hd->star < UnlockStar(1))) return -20055;
    if (level >= hd->level) return -10136;
    if (DevozazTools::GetRes(ResType::Gold) < price) return -10012;
    if (index == 3 && !ok) return -41139;
    return 0;
}

void One_HeroSkill::ButtonSkill() {
    if (!hd) return;
    payGold = payAwakeItemNum = payAwakeChipNum = 0;
    // Kept for the reply, which carries no skill id, since the player may select another skill
    // before it arrives.
    skillID = SkillOf(index);
    const int32_t level = LevelOf(index);
    payGold = PriceOf(index, level);
    bool ok = true;
    if (index == 3) {
        payAwakeItemNum = LearnInt(level, "awakeItemNum");
        payAwakeChipNum = LearnInt(level, "awakeChip");
        ok = checkSkillCost(payAwakeItemNum, payAwakeChipNum);
    }
    if (const int32_t tip = Gate(level, payGold, ok)) {
        DevozazTools::ShowHead(tip, false);
        return;
    }
    SaveManager::AnalyticsDayEvent("skillUpdate");
    Send(0);
}

void One_HeroSkill::ButtonAutoSkill() {
    if (!hd) return;
    payGold = payAwakeItemNum = payAwakeChipNum = 0;
    SaveManager::AnalyticsDayEvent("oneKeySkill");
    skillID = SkillOf(index);
    tempLv = LevelOf(index);
    const int32_t price = PriceOf(index, tempLv);
    const bool ok = index != 3 || checkSkillCost(LearnInt(tempLv, "awakeItemNum"), LearnInt(tempLv, "awakeChip"));
    // Checks the first raise with the ordinary rules; AutoSkillCheck relies on this and takes its
    // first step without a test.
    if (const int32_t tip = Gate(tempLv, price, ok)) {
        DevozazTools::ShowHead(tip, false);
        return;
    }
    AutoSkillCheck();
    std::string text;
    if (index == 3) {
        // A cost of 0 leaves a blank in place of its sentence.
        auto part = [](int32_t id, int32_t n) { return n < 1 ? std::string(" ") : DevozazTools::GetLanguage(id, {n}); };
        text = DevozazTools::GetLanguage(-41140, {tempLv}) + part(-41141, payGold) + part(-41142, payAwakeItemNum) + part(-41143, payAwakeChipNum);
    } else {
        text = DevozazTools::GetLanguage(-40979, {tempLv, payGold});
    }
    // The question can outlive the page, so the answer goes through a checked reference.
    eng::Ref<One_HeroSkill> self(this);
    GameUIMessageBox::ShowYesNoBox(DevozazTools::GetLanguage(-20129), text, [self](bool yes) {
        if (!yes || !self) return;
        SaveManager::AnalyticsDayEvent("skillUpdate");
        self->Send(1);
    });
}

// Plays the raises through without changing the hero, leaving the level reached in tempLv and the
// total costs in the pay fields. With 1000 gold, a skill at level 3 and prices of 300, 400 and
// 500, it reaches level 5 for 700; the next step would need 1200, so it stops. The hero's level
// bounds the loop even where prices are 0.
void One_HeroSkill::AutoSkillCheck() {
    const int32_t gold = DevozazTools::GetRes(ResType::Gold);
    for (bool first = true;; first = false) {
        const int32_t c = PriceOf(index, tempLv);
        const int32_t i = index == 3 ? LearnInt(tempLv, "awakeItemNum") : 0;
        const int32_t f = index == 3 ? LearnInt(tempLv, "awakeChip") : 0;
        // What the earlier steps have used up is added to the cost of this one, so the stock must
        // cover the sum.
        const bool ok = (i == 0 || Owned(AwakeItem()) >= i + payAwakeItemNum) && (f == 0 || Owned(hd->partID) >= f + payAwakeChipNum);
        const bool locked = (index == 1 && hd->star < UnlockStar(0)) || (index == 2 && hd->star < UnlockStar(1));
        if (!first && (locked || tempLv >= hd->level || gold < c + payGold || !ok)) break;
        ++tempLv;
        payGold += c;
        payAwakeItemNum += i;
        payAwakeChipNum += f;
    }
}

// oneKey is 0 for a single raise and 1 for the confirmed series. The expected costs and level are
// not sent; the gold spent and the new level come with the reply.
void One_HeroSkill::Send(uint8_t oneKey) {
    SendPackage p(CM_HERO_SKILL);
    p.addInt(hd->rid);
    p.addInt(skillID);
    p.addByte(oneKey);
    p.Send(SM_HERO_SKILL, eng::Handler(this, &One_HeroSkill::Net20101_CallBack), true);
}

void One_HeroSkill::Net20101_CallBack(const eng::Objs&) {
    const std::shared_ptr<ReceiveParse> rp = NetWorkManager::ReplyTo(SM_HERO_SKILL, eng::Handler(this, &One_HeroSkill::Net20101_CallBack));
    if (!rp || !hd) return;
    // The fields must be read in the order they were packed: the gold spent, then the new level.
    const int32_t g = rp->getInt();
    const int32_t n = rp->getShort();
    if (static_cast<size_t>(index) < effect.size() && effect[static_cast<size_t>(index)]) {
        // Switching the effect off and on again restarts it when it is still active from the last
        // raise.
        effect[static_cast<size_t>(index)]->SetActive(false);
        effect[static_cast<size_t>(index)]->SetActive(true);
    }
    std::vector<int32_t>* levels = hd->skillLevel.get();
    // The level goes to the skill that was sent, not to the selected one. A general skill with no
    // entry in the level list is left alone.
    if (skillID == hd->bigSkillID) {
        hd->bigSkillLevel = n;
    } else if (!hd->skillID.empty() && skillID == hd->skillID[0]) {
        if (levels && !levels->empty()) (*levels)[0] = n;
    } else if (hd->skillID.size() > 1 && skillID == hd->skillID[1]) {
        if (levels && levels->size() > 1) (*levels)[1] = n;
    } else if (skillID == hd->awakeSkillID) {
        hd->awakeSkillLevel = n;
        const PlayerData* player = NetData::playerData.get();
        if (player) {
            // The reply tells the gold but not the items, so those are taken by the amounts worked
            // out before sending.
            if (auto items = player->GetItemByRid(AwakeItem())) DevozazTools::DeleteItemNumByItemBase(items, payAwakeItemNum);
            if (auto chips = player->GetItemByRid(hd->partID)) DevozazTools::DeleteItemNumByItemBase(chips, payAwakeChipNum);
        }
    }
    DevozazTools::ChangeRes(ResType::Gold, -g, false);
    // Must come before the redraw, which reads the skill bonus from the refreshed attributes.
    hd->RefreshAttr();
    RefreshToggle();
    Refresh();
    QuestControl::SetQuest(QuestionFinishType::HeroSkillUpNum, {hd->rid});
    QuestControl::SetQuest(QuestionFinishType::HeroSkillLv, {hd->rid, n});
    if (PlayerData* player = NetData::playerData.get()) player->RefreshPower();
}

} // namespace Devozaz
