/*
 * Fills and drives the window that raises a hero's wake level. A table row becomes a step, the
 * step is checked against the hero and the player's items, and an acknowledged request applies it
 * to the local data. Opening builds the cell list first, because the focused id is chosen from it
 * and the cells are named after the hero ids; the right pane is then drawn for that id. Drawing
 * that pane also records the cost in saveCostItem, which WakeSure spends, so the deduction has to
 * run before the next redraw.
 */
#include "src/heroes/HeroAwakening.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Sprite.h"
#include "src/app/AudioManager.h"
#include "src/app/DevozazTools.h"
#include "src/app/UIManager.h"
#include "src/config/ValueTool.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/TableRead.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/GameUIHeroUp.h"
#include "src/heroes/HeroCells.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"

namespace Devozaz {
namespace {

// A null root, a missing child or a child without a Label is skipped silently, so callers need not
// check the layout first.
void SetText(eng::GameObject* root, const char* path, const std::string& text) {
    eng::GameObject* o = root ? root->FindChild(path) : nullptr;
    if (auto* label = o ? o->GetComponent<eng::ui::Label>() : nullptr) label->SetText(text);
}

void ShowChild(eng::GameObject* root, const char* path, bool on) {
    if (eng::GameObject* o = root ? root->FindChild(path) : nullptr) o->SetActive(on);
}

// Entry k of a wake column: the whole text when the row holds one level; a column with fewer
// entries than levels (the bonus the attribute engine reads as one list) gives its last.
std::string Entry(const std::optional<Row>& row, const char* column, size_t k, bool single) {
    const std::string text = TableRead::TextOr(row, column);
    if (single) return text;
    // With the text "3@4@5", k = 1 gives "4" and k = 7 gives "5".
    return std::string(TableRead::ElementOrLast(text, '@', k));
}

// Without a player or a stack the result is 0, so a cost of one or more counts as unpaid.
int32_t Held(int32_t item) {
    const PlayerData* player = NetData::playerData.get();
    const std::shared_ptr<ItemData> stack = player ? player->GetItemByRid(item) : nullptr;
    return stack ? stack->num : 0;
}

// Gives only the opening colour tag, green when met and red when not; the caller has to append
// "[-]" to close it.
const char* Colour(bool ok) { return ok ? "[00FF00]" : "[FF0000]"; }

// The main hero and its suits carry the player's own name, other heroes the translated name of
// their template row. Before the player data exists the translated name is used for both.
std::string NameOf(const HeroData& data) {
    const PlayerData* player = NetData::playerData.get();
    const bool mainHero = HeroBase::IsMainHero(data.rid) || HeroBase::IsMainHeroSuit(data.rid);
    const std::string name = mainHero && player ? player->name
                                                : DevozazTools::GetLanguage(TableRead::IntOr(XmlManager::GetRow(XmlType::heroBaseTemplate, data.rid, false), "name_i18n", 0));
    return DevozazTools::GetQualityColor(data.quality) + name + "[-]";
}

} // namespace

// Reads the entry for the hero's current wake level, which is the price of leaving that level, not
// of having reached it. Numbers that do not parse become 0.
std::optional<HeroAwakening::Step> HeroAwakening::StepOf(const HeroData& hd) {
    const std::optional<Row> row = XmlManager::GetRow(XmlType::heroWakeGrowTemplate, hd.rid, false);
    if (!row) return std::nullopt;
    // The star column alone decides for the whole row: without an '@' in it, the other columns are
    // also taken whole, whatever the wake level.
    const bool single = TableRead::TextOr(row, "starLV").find('@') == std::string::npos;
    const size_t k = hd.wakeLv;
    Step s;
    s.star = TableRead::TryInt(Entry(row, "starLV", k, single)).value_or(0);
    s.level = TableRead::TryInt(Entry(row, "level", k, single)).value_or(0);
    s.attribute = Entry(row, "attribute", k, single);
    const std::string cost = Entry(row, "needItems", k, single);
    const std::vector<std::string_view> parts = cost.empty() ? std::vector<std::string_view>{} : TableRead::Split(cost, ',');
    // Items and counts alternate, so "101,5,102,3" gives (101, 5) and (102, 3). The i + 1 bound
    // drops an item left without a count.
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        s.cost.emplace_back(TableRead::TryInt(parts[i]).value_or(0), TableRead::TryInt(parts[i + 1]).value_or(0));
    return s;
}

// Tests maximum level, star, hero level and then items, the same demands that enable the wake
// button in RefrehsRight. A hero without a row cannot awaken; a step with no cost passes the item
// test.
bool HeroAwakening::CanAwakeing(const HeroData& hd) {
    if (hd.wakeLv == hd.wakeLvMax) return false;
    const std::optional<Step> s = StepOf(hd);
    if (!s || hd.star < s->star || hd.level < s->level) return false;
    for (const auto& [item, count] : s->cost)
        if (Held(item) < count) return false;
    return true;
}

// The window starts hidden and appears only through one of the ButtonOpen calls.
void HeroAwakening::Start() {
    hasUIBlack(true);
    RootShow(false);
}

void HeroAwakening::Show() {
    CameraToggle(false);
    RootShow(true);
}

void HeroAwakening::ButtonOpen() {
    HeroAwakening* w = instance();
    if (!w) {
        eng::Log::Warning("no awakening window to open");
        return;
    }
    w->Show();
    // With nothing left to awaken, this call closes the window again.
    w->Refresh();
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    // Registering the same handler again adds nothing.
    if (UIManager* ui = UIManager::instance()) ui->AddEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(w, &HeroAwakening::RefreshRes));
    w->RefreshRes({});
}

// Opens on a given hero. The id is focused only after the list is built, since FocusOne looks for
// a cell of that name; an id that is not listed leaves the default focus in place.
void HeroAwakening::ButtonOpen(int32_t rid) {
    HeroAwakening* w = instance();
    if (!w) {
        eng::Log::Warning("no awakening window to open");
        return;
    }
    w->Show();
    if (w->RefreshHeroList()) {
        w->RefrehsRight();
        w->RefreshRes({});
        w->FocusOne(std::to_string(rid));
    }
    if (AudioManager* audio = AudioManager::existing()) audio->PlayAudio(UIAudioType::OpenUI);
    if (UIManager* ui = UIManager::instance()) ui->AddEvent(UIManager::MessageInfo::UpdateRes, eng::Handler(w, &HeroAwakening::RefreshRes));
}

void HeroAwakening::ButtonClose() {
    CameraToggle(true);
    RootShow(false);
    // A hero screen still showing is redrawn, because the heroes it displays may have gained a
    // wake level here.
    if (GameUIHero* screen = GameUIHero::instance(); screen && screen->IsShow()) screen->Refresh();
}

void HeroAwakening::Refresh() {
    if (!RefreshHeroList()) return;
    RefrehsRight();
    RefreshRes({});
}

// Rebuilds the left list and settles which hero is focused. False means there is no player or no
// hero left to awaken, and callers must then leave the right pane alone. A missing grid still
// returns true, since the focus is valid without it.
bool HeroAwakening::RefreshHeroList() {
    const PlayerData* player = NetData::playerData.get();
    const Table* rows = XmlManager::GetTable(XmlType::heroWakeGrowTemplate);
    if (!player) return false;
    std::vector<int32_t> owned, unowned;
    if (rows)
        for (const auto& [rid, row] : *rows)
            if (const std::shared_ptr<HeroData> hero = player->GetHero(rid); hero && hero->wakeLv != hero->wakeLvMax)
                (hero->have ? owned : unowned).push_back(rid);
    DevozazTools::SortList(owned);
    DevozazTools::SortList(unowned);
    if (owned.empty() && unowned.empty()) {
        DevozazTools::ShowHead(-20158, false);
        ButtonClose();
        return false;
    }
    auto listed = [&](int32_t id) {
        return std::find(owned.begin(), owned.end(), id) != owned.end() || std::find(unowned.begin(), unowned.end(), id) != unowned.end();
    };
    // The focus survives a rebuild while its hero is still listed; otherwise it falls to the first
    // owned hero, or the first unowned one when none is owned. It is read before the main hero is
    // moved forward.
    if (m_nowFocusID == 0 || !listed(m_nowFocusID)) m_nowFocusID = owned.empty() ? unowned.front() : owned.front();
    eng::GameObject* grid = m_HeroGrid.Get();
    if (!grid) return true;
    ShowCells(grid, CellTemplate, static_cast<int32_t>(owned.size() + unowned.size()));
    // Moves the main hero to the front and keeps the order of the rest: with ids 2, 5, 8, 9 and
    // main hero 8, the result is 8, 2, 5, 9.
    if (auto at = std::find(owned.begin(), owned.end(), player->rid()); at != owned.end()) std::rotate(owned.begin(), at, at + 1);
    int32_t i = 0;
    for (const std::vector<int32_t>* list : {&owned, &unowned})
        for (int32_t rid : *list) {
            // ShowCells can stop short when a cell cannot be made, so the index is checked against
            // the real child count.
            if (i >= grid->ChildCount()) break;
            eng::GameObject* cell = grid->GetChild(i++);
            const std::shared_ptr<HeroData> hero = player->GetHero(rid);
            // The name is the key by which PlaceFocus and FocusOne find the cell, and a tap passes
            // it on as the hero id. Reused cells therefore have to be renamed on each rebuild.
            cell->SetName(std::to_string(rid));
            if (auto* head = cell->GetComponent<One_HeroHead>()) head->Init(hero);
            ShowChild(cell, "Lv", hero->have);
            ShowChild(cell, "Lock", !hero->have);
            // Marks an owned hero whose next step is not yet affordable or allowed; unowned heroes
            // show "Lock" instead.
            ShowChild(cell, "suo", hero->have && !CanAwakeing(*hero));
        }
    if (auto* layout = grid->GetComponent<eng::ui::Grid>()) layout->Reposition();
    return true;
}

// Hangs the single marker under the focused cell, so it moves along with that cell. If the cell is
// not found the marker stays where it was.
void HeroAwakening::PlaceFocus() {
    eng::GameObject* cell = m_HeroGrid ? m_HeroGrid->FindChild(std::to_string(m_nowFocusID)) : nullptr;
    if (!focus || !cell) return;
    focus->SetParent(cell);
    focus->transform().SetLocalPosition({});
    focus->SetActive(true);
}

// Draws the focused hero before and after its next step, together with the demands, bonus, cost
// and skill. It also refills saveCostItem and decides whether the wake button can be pressed.
void HeroAwakening::RefrehsRight() {
    PlaceFocus();
    const PlayerData* player = NetData::playerData.get();
    const std::shared_ptr<HeroData> hero = player ? player->GetHero(m_nowFocusID) : nullptr;
    if (!hero) return;
    const std::optional<Step> step = StepOf(*hero);
    if (!step) eng::Log::Warning("heroWakeGrowTemplate has no row " + std::to_string(hero->rid));
    // The next level is tried out on a clone, so the player's hero keeps its level until the
    // server acknowledges the request.
    const std::shared_ptr<HeroData> preview = hero->CloneHeroData();
    RefreshHeroInfo(m_LeftHeroHead.Get(), preview);
    RefreshHeroAttr(m_LeftAttr.Get(), *preview);
    // The left side has to be filled before this line and the right side after it, as both are
    // drawn from the same clone.
    preview->wakeLv = static_cast<uint8_t>(preview->wakeLv + 1);
    RefreshHeroInfo(m_RightHeroHead.Get(), preview);
    RefreshHeroAttr(m_RightAttr.Get(), *preview);
    // Without a row the pane is drawn from an empty step, with zero demands and no cost; the
    // button stays disabled because it tests the optional itself.
    const Step s = step.value_or(Step{});
    eng::GameObject* root = m_Root.Get();
    SetText(root, "StarLabel", Colour(hero->star >= s.star) + DevozazTools::GetLanguage(-41039, {s.star}) + "[-]");
    SetText(root, "HeroLabel", Colour(hero->level >= s.level) + DevozazTools::GetLanguage(-41040, {s.level}) + "[-]");
    std::string other;
    const std::vector<std::string_view> pairs = s.attribute.empty() ? std::vector<std::string_view>{} : TableRead::Split(s.attribute, '|');
    // Attribute and value alternate between the bars, so three parts give one bonus and the third
    // is dropped.
    for (size_t k = 0; k + 1 < pairs.size(); k += 2) {
        const auto t = static_cast<AttributeType>(TableRead::TryInt(pairs[k]).value_or(0));
        other += DevozazTools::GetAttrName(t) + "+" + DevozazTools::GetAttrValue(t, TableRead::TryFloat(pairs[k + 1]).value_or(0)) + " ";
    }
    if (m_OtherAttr) m_OtherAttr->SetText(other);
    saveCostItem.clear();
    bool paid = true;
    if (eng::GameObject* grid = m_ItemGrid.Get()) {
        ShowCells(grid, "AwakeCostCell", static_cast<int32_t>(s.cost.size()));
        for (size_t k = 0; k < s.cost.size() && static_cast<int32_t>(k) < grid->ChildCount(); ++k) {
            const auto [item, count] = s.cost[k];
            std::shared_ptr<ItemData> stack = player->GetItemByRid(item);
            // An item the player does not hold still gets a stack object, so its cell can show the
            // icon and the count.
            if (!stack) stack = std::make_shared<ItemData>(item, item, 0);
            // The same stack objects are kept for WakeSure, which takes these counts from them.
            saveCostItem.emplace_back(stack, count);
            eng::GameObject* cell = grid->GetChild(static_cast<int32_t>(k));
            if (auto* c = cell->GetComponent<One_Item>()) c->InitFromItemData(stack);
            SetText(cell, "Num", Colour(stack->num >= count) + std::to_string(stack->num) + "/" + std::to_string(count) + "[-]");
            paid = paid && stack->num >= count;
        }
        if (auto* layout = grid->GetComponent<eng::ui::Grid>()) layout->Reposition();
    }
    RefreshSkill(*preview);
    eng::GameObject* reg = root ? root->FindChild("ButtonReg") : nullptr;
    if (auto* b = reg ? reg->GetComponent<eng::ui::Button>() : nullptr)
        b->SetIsEnabled(step && hero->level >= s.level && hero->star >= s.star && paid);
}

void HeroAwakening::RefreshHeroInfo(eng::GameObject* go, const std::shared_ptr<HeroData>& data) {
    if (!go || !data) return;
    if (auto* head = go->GetComponent<One_HeroHead>()) head->Init(data);
    SetText(go, "Name", NameOf(*data));
}

// Writes four lines in the order hp, attack, physical defence, magic defence. Fractions are cut,
// not rounded, so 1234.9 shows as 1234.
void HeroAwakening::RefreshHeroAttr(eng::ui::Label* label, const HeroData& data) {
    if (!label) return;
    const AttrDic a = ValueToolAttr::GetHeroAttributeBasic(data.rid, data.level, data.star - 1, data.wakeLv);
    std::string text;
    for (AttributeType t : {AttributeType::hp, AttributeType::attack, AttributeType::phyDefense, AttributeType::magicDefense})
        text += (text.empty() ? "" : "\n") + std::to_string(static_cast<int64_t>(std::trunc(a.Get(t))));
    label->SetText(text);
}

void HeroAwakening::RefreshSkill(const HeroData& newhd) {
    eng::GameObject* grid = m_SkillGrid.Get();
    if (!grid || grid->ChildCount() == 0) return;
    eng::GameObject* cell = grid->GetChild(0);
    const int32_t id = newhd.awakeSkillID;
    // The first decimal digit of the id picks the table: 30012 is looked up among the trigger
    // skills, 20012 among the ordinary ones. The kind named under the skill follows the same test.
    const bool trigger = std::to_string(id).starts_with("3");
    const std::optional<Row> row = XmlManager::GetRow(trigger ? XmlType::skillTriggerTemplate : XmlType::skillTemplate, id, false);
    if (eng::GameObject* icon = cell->FindChild("Sprite/Icon"))
        if (auto* sprite = icon->GetComponent<eng::ui::Sprite>()) sprite->SetSpriteName(TableRead::TextOr(row, "icon"));
    SetText(cell, "Sprite/Label", DevozazTools::ChangeSkillAbout(id, newhd.awakeSkillLevel, newhd.name));
    SetText(cell, "Sprite/LeftLabel", "[FFDD00]" + DevozazTools::GetLanguage(TableRead::IntOr(row, "name_i18n", 0)) + "[-]\n[0085D9]" +
                                          DevozazTools::GetLanguage(trigger ? -40532 : -40531) + "[-]");
}

// Serves both as the handler of the resource event and as a direct call on opening; the argument
// is not used.
void HeroAwakening::RefreshRes(const eng::Objs&) {
    if (m_Money) m_Money->SetText(ValueTool::CutNum(DevozazTools::GetRes(ResType::Money)));
    if (m_Gold) m_Gold->SetText(ValueTool::CutNum(DevozazTools::GetRes(ResType::Gold)));
}

// Takes a cell name, which is a hero id as text. A name with no cell is ignored, so the focus
// cannot move to a hero outside the list.
void HeroAwakening::FocusOne(const std::string& n) {
    if (!m_HeroGrid || !m_HeroGrid->FindChild(n)) return;
    m_nowFocusID = TableRead::TryInt(n).value_or(0);
    PlaceFocus();
    if (m_ScrollBar) m_ScrollBar->SetValue(0);
    RefrehsRight();
}

void HeroAwakening::OnValueChange() { PlaceFocus(); }

void HeroAwakening::HelpButton() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-41158), DevozazTools::GetLanguage(-41159), nullptr);
}

// Only sends the focused hero's id; nothing changes locally until WakeSuccess runs on the
// acknowledgement.
void HeroAwakening::WakeButton() {
    SendPackage p(CM_HERO_AWKE);
    p.addInt(m_nowFocusID);
    p.Send(SM_ACK, eng::Handler(this, &HeroAwakening::WakeSuccess), true);
}

void HeroAwakening::WakeSuccess(const eng::Objs&) {
    // The handler is removed first, so a later acknowledgement of some other request does not
    // apply another step.
    if (NetWorkManager* net = NetWorkManager::existing()) net->RemoveEvent(SM_ACK, eng::Handler(this, &HeroAwakening::WakeSuccess));
    const PlayerData* player = NetData::playerData.get();
    const std::shared_ptr<HeroData> hero = player ? player->GetHero(m_nowFocusID) : nullptr;
    if (!hero) return;
    // The values are copied out before WakeSure changes the hero, because the popup compares old
    // with new.
    const GameUIHeroUp::ValueRowType before = GameUIHeroUp::ValueRow(*hero);
    WakeSure();
    GameUIHeroUp::ButtonOpen(hero, before, GameUIHeroUp::ValueRow(*hero));
    // Comes last: it overwrites saveCostItem with the next step's cost and may move the focus to
    // another hero.
    Refresh();
}

// Repeats the confirmed step on the local data. The level is raised before the attributes and
// power are recomputed, so that both see the new one.
void HeroAwakening::WakeSure() {
    PlayerData* player = NetData::playerData.get();
    const std::shared_ptr<HeroData> hero = player ? player->GetHero(m_nowFocusID) : nullptr;
    if (!hero) return;
    hero->wakeLv = static_cast<uint8_t>(hero->wakeLv + 1);
    hero->name = DevozazTools::GetQualityColor(hero->quality) +
                 (hero->rid == player->rid() ? player->name
                                             : DevozazTools::GetLanguage(TableRead::IntOr(XmlManager::GetRow(XmlType::heroBaseTemplate, hero->rid, false), "name_i18n", 0))) +
                 "[-]";
    hero->awakeSkillLevel = 1;
    hero->RefreshAttr();
    player->RefreshPower();
    // Spends what the last drawing of the right pane recorded, that is, the cost of the step just
    // taken.
    for (const auto& [stack, count] : saveCostItem) DevozazTools::DeleteItemNumByItemBase(stack, count);
}

void HeroAwakening::ClearData() {
    // The marker sits under a list cell; it is moved back to the window first, or it would be
    // destroyed with that cell.
    if (focus) focus->SetParent(gameObject());
    for (eng::GameObject* grid : {m_HeroGrid.Get(), m_ItemGrid.Get(), m_SkillGrid.Get()})
        if (grid)
            for (int32_t k = grid->ChildCount() - 1; k >= 1; --k) eng::Object::DestroyImmediate(grid->GetChild(k));
}

} // namespace Devozaz
