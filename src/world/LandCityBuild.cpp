// The land-city window's drawing (resources, floor, runs, buffs, choices, difficulties, the box
// and the floor preview) and its template.
#include <any>
#include <memory>
#include <string>

#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Toggle.h"
#include "src/app/DevozazTools.h"
#include "src/config/ValueTool.h"
#include "src/config/ValueToolAttributes.h"
#include "src/config/XmlManager.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/NetData.h"
#include "src/world/GameUILandCity.h"

namespace Devozaz {
namespace {

// Sets the label at a path below parent, such as "Skill/Lv". A null parent, a missing child or a
// child without a label is skipped silently, so a renamed node shows up as text that never changes
// and not as an error.
void Text(eng::GameObject* parent, std::string_view path, const std::string& text) {
    if (eng::GameObject* o = parent ? parent->FindChild(path) : nullptr)
        if (auto* l = o->GetComponent<eng::ui::Label>()) l->SetText(text);
}

// Gives null if the parent, the child or its sprite is missing, so callers test the result before
// use.
eng::ui::Sprite* SpriteAt(eng::GameObject* parent, std::string_view path) {
    eng::GameObject* o = parent ? parent->FindChild(path) : nullptr;
    return o ? o->GetComponent<eng::ui::Sprite>() : nullptr;
}

void SetText(const eng::Ref<eng::ui::Label>& l, const std::string& t) {
    if (l) l->SetText(t);
}

std::string BuffIcon(int32_t id) { return TableRead::TextOr(XmlManager::GetRow(XmlType::skillTriggerTemplate, id, false), "icon"); }

// The reward cells of a floor's preview: every item, then every resource; further cells hidden.
void FillFloor(eng::GameObject* grid, int32_t floor) {
    // Rewards are collected into a local RewardData and then laid out over the cells already in
    // the grid; no cell is created here.
    if (!grid) return;
    RewardData rd;
    // A missing row and an empty drop both come out as 0 and skip the lookup. The grid then ends
    // up with all its cells hidden, which is what a floor beyond the table shows.
    const int32_t drop = TableRead::IntOr(XmlManager::GetRow(XmlType::dungeonTemplate, floor, false), "rewardDropbag", 0);
    if (drop != 0) rd.AnalysisDrop(drop);
    int k = 0;
    auto cell = [&](const std::string& sprite, int32_t count) {
        eng::GameObject* c = grid->FindChild("Icon" + std::to_string(k));
        // The count goes up even if there is no cell for it, so rewards beyond the grid's cells
        // are left out. With the five cells made in Build, seven rewards show the first five.
        ++k;
        if (!c) return;
        c->SetActive(true);
        if (auto* s = c->GetComponent<eng::ui::Sprite>()) s->SetSpriteName(sprite);
        Text(c, "Num", std::to_string(count));
    };
    // A null item is passed over without using a cell, so no gap appears in the row.
    for (const auto& item : rd.resultItem)
        if (item) cell(item->icon, item->num);
    for (const auto& [type, amount] : rd.resultRes) cell(DevozazTools::GetResString(type), amount);
    // With three rewards k is 3, and children 3 and 4 are hidden. This relies on the children
    // being in the order of their "Icon" numbers, as Build makes them. If k is past the child
    // count the loop does nothing.
    for (int i = k; i < grid->ChildCount(); ++i) grid->GetChild(i)->SetActive(false);
    // The grid is laid out last, once it is settled which cells are visible.
    if (auto* g = grid->GetComponent<eng::ui::Grid>()) g->Reposition();
}

} // namespace

// The arguments are ignored: the values are read afresh from the player data and the resource
// getters. Stars show as 0 while there is no player data.
void GameUILandCity::RefreshRes(const eng::Objs&) {
    const PlayerData* p = NetData::playerData.get();
    SetText(itemLabel, std::to_string(p ? p->landCityStar : 0));
    SetText(goldLabel, ValueTool::CutNum(DevozazTools::GetRes(ResType::Gold)));
    SetText(moneyLabel, ValueTool::CutNum(DevozazTools::GetRes(ResType::Money)));
}

void GameUILandCity::RefreshFloor() {
    const PlayerData* p = NetData::playerData.get();
    SetText(floorLabel, DevozazTools::GetLanguage(-40432, {std::to_string(p ? p->landCityFloor : 0)}));
}

void GameUILandCity::RefreshHaveNum() {
    const PlayerData* p = NetData::playerData.get();
    // Without player data the label and both buttons keep their last state.
    if (!p) return;
    const int32_t max = RunsAllowed();
    // landCityNum counts runs used. Using more than allowed, say 4 of 3, swaps the text and hides
    // both buttons. Exactly 3 of 3 goes on below and shows a red 0.
    if (max < p->landCityNum) {
        SetText(haveNumLabel, DevozazTools::GetLanguage(-40800));
        if (buttonGet) buttonGet->SetActive(false);
        if (buttonQuick) buttonQuick->SetActive(false);
        return;
    }
    // The colour tag covers the runs left and "[-]" ends it. With 1 of 3 used, the text ends in
    // "[00FF00]2[-]/3".
    SetText(haveNumLabel, DevozazTools::GetLanguage(-40801) + " " + (p->landCityNum < max ? "[00FF00]" : "[FF0000]") +
                              std::to_string(max - p->landCityNum) + "[-]/" + std::to_string(max));
    // Sweeping needs an old star count of 3 or more. Both buttons are set on this path too, so
    // they come back after having been hidden above.
    if (buttonQuick) buttonQuick->SetActive(p->landCityOldStar > 2);
    if (buttonGet) buttonGet->SetActive(true);
}

// Draws the player's buffs into the fixed cells in the order of the list, then hides the cells
// left over. Without player data k stays 0 and every cell is hidden.
void GameUILandCity::RefreshBuff() {
    const PlayerData* p = NetData::playerData.get();
    size_t k = 0;
    if (p)
        for (const auto& [id, level] : p->landCityBuffList) {
            // Buffs beyond the number of cells are not drawn.
            if (k >= buffObjectList.size()) break;
            // k moves on before the null test, so a missing cell uses up its buff and the later
            // buffs keep their places.
            eng::GameObject* cell = buffObjectList[k++].Get();
            if (!cell) continue;
            cell->SetActive(true);
            // The cell's name carries the buff id. The click callback made in Build passes this
            // same object to ButtonSkill, so the name must stay a plain number.
            cell->SetName(std::to_string(id));
            if (auto* icon = SpriteAt(cell, "Skill/Icon")) icon->SetSpriteName(BuffIcon(id));
            // Levels below 1 are white, the others green.
            Text(cell, "Skill/Lv", (level < 1 ? std::string("[FFFFFF]") : std::string("[00FF00]")) + std::to_string(level));
            // The parts in pair are views into attr, so attr must stay a named variable that lives
            // as long as they are used.
            const std::string attr = TableRead::TextOr(XmlManager::GetRow(XmlType::skillTriggerTemplate, id, false), "attribute");
            const std::vector<std::string_view> pair = TableRead::Split(attr, '|');
            std::string shown;
            // The cell is expected as type, "|", values. With fewer than two parts shown stays
            // empty, and setting it below clears the text of the buff drawn here before.
            if (pair.size() > 1) {
                const auto type = static_cast<AttributeType>(TableRead::TryInt(pair[0]).value_or(0));
                shown = "[00FF00]" + DevozazTools::GetAttrName(type) + "+" +
                        DevozazTools::GetAttrValue(type, ValueToolAttr::GetSplitSum(level, pair[1], 10));
            }
            Text(cell, "Attr", shown);
            // A buff at the top level has no price to show.
            const std::vector<int32_t> costs = TableRead::ConstantList(BuffCostRow);
            // The current level is the index of the next price: with five prices, levels 0 to 4
            // show one and level 5 shows nothing. The sign is tested before the cast so that a
            // negative level can't become a large index.
            Text(cell, "Num", level >= 0 && static_cast<size_t>(level) < costs.size() ? std::to_string(costs[static_cast<size_t>(level)]) : "");
        }
    for (; k < buffObjectList.size(); ++k)
        if (buffObjectList[k]) buffObjectList[k]->SetActive(false);
}

// Fills the choice cells from pairs of a kind and a value, where the kind decides what type the
// value holds. Each case sets the texts and picture names, and the shared code after the switch
// puts them into the cell.
void GameUILandCity::RefreshChoose() {
    const PlayerData* p = NetData::playerData.get();
    // The two branches make this a temporary copy, kept alive by the const reference. The cells
    // are thus drawn from a snapshot, and without player data from an empty list.
    const auto& choices = p ? p->landCityChooseReward : decltype(p->landCityChooseReward){};
    for (size_t k = 0; k < chooseObject.size(); ++k) {
        eng::GameObject* cell = chooseObject[k].Get();
        if (!cell) continue;
        cell->SetActive(k < choices.size());
        // A cell without a choice is hidden and keeps its old content, so it must be filled again
        // before it is shown.
        if (k >= choices.size()) continue;
        const auto& [kind, value] = choices[k];
        std::string icon, title, titleIcon, info;
        bool sized = true;
        switch (kind) {
        // A resource reward. Just the first entry of resultRes is shown, even if there are more.
        case 1: {
            icon = "dixiacheng_ziyuanjiangli";
            title = DevozazTools::GetLanguage(-40803);
            // The pointer form of any_cast gives null for a value of another type and doesn't
            // throw. The pointer held inside can be null as well, hence the second test; on
            // failure the amount and its icon stay empty.
            const auto* rd = std::any_cast<std::shared_ptr<RewardData>>(&value);
            if (rd && *rd && !(*rd)->resultRes.empty()) {
                const auto& [type, amount] = *(*rd)->resultRes.begin();
                titleIcon = DevozazTools::GetResString(type);
                info = DevozazTools::GetResLanguage(type) + "+" + std::to_string(amount);
            }
            break;
        }
        // A random reward: the value isn't read, so the cell gives no hint of what is inside.
        case 2:
            icon = titleIcon = "dixiacheng_suijijiangli";
            title = DevozazTools::GetLanguage(-40804);
            info = DevozazTools::GetLanguage(-40805);
            break;
        case 3: {
            // The value must hold exactly an int32_t, as any_cast does no number conversion. With
            // another type the icon is looked up for id 0.
            const auto* id = std::any_cast<int32_t>(&value);
            icon = titleIcon = BuffIcon(id ? *id : 0);
            title = DevozazTools::GetLanguage(-40806);
            info = DevozazTools::GetLanguage(-40807);
            break;
        }
        // Stars, with the amount in the info line, or 0 if the value has another type. This
        // picture keeps its own size.
        case 4: {
            const auto* stars = std::any_cast<int32_t>(&value);
            icon = "dixiacheng_mojingjiangli";
            titleIcon = "dixiacheng_mojing";
            title = DevozazTools::GetLanguage(-40808);
            info = DevozazTools::GetLanguage(-40809) + "+" + std::to_string(stars ? *stars : 0);
            sized = false;
            break;
        }
        // An unknown kind leaves all the strings empty, which wipes what the cell showed before.
        default: break;
        }
        if (auto* s = SpriteAt(cell, "Icon")) {
            s->SetSpriteName(icon);
            // This sets the size from the picture, so the fixed 110 by 110 has to come after it.
            // Kind 4 skips that step and stays at the picture's size.
            s->MakePixelPerfect();
            if (sized) s->SetSize(110, 110);
        }
        Text(cell, "Title/Label", title);
        if (auto* s = SpriteAt(cell, "Title/Icon")) s->SetSpriteName(titleIcon);
        Text(cell, "Info/Label", info);
    }
}

// Difficulty captions depend on the floor, so this has to run again when the floor changes. The
// first toggle reads column "info1_i18n", since the columns count from 1 and the toggles from 0.
void GameUILandCity::RefreshToggle() {
    const PlayerData* p = NetData::playerData.get();
    const std::optional<Row> row = XmlManager::GetRow(XmlType::dungeonTemplate, p ? p->landCityFloor : 0, false);
    for (size_t i = 0; i < toggleList.size(); ++i)
        if (toggleList[i])
            Text(toggleList[i]->gameObject(), "Label",
                 DevozazTools::GetLanguage(TableRead::IntOr(row, "info" + std::to_string(i + 1) + "_i18n", 0)));
}

// Puts the reward box back to its closed state, ready for the next opening.
void GameUILandCity::InitBox() {
    if (!boxAvata) return;
    if (eng::GameObject* open = boxAvata->FindChild("Root2")) open->SetActive(false);
    // The effect is hidden by itself as well as through its parent; otherwise showing "Root2"
    // would bring the effect up at once.
    if (eng::GameObject* fx = boxAvata->FindChild("Root2/Particle System")) fx->SetActive(false);
    // Off and on again leaves the box's own switch on, whatever it was before. The opened part is
    // hidden first, so the box comes back closed.
    boxAvata->SetActive(false);
    boxAvata->SetActive(true);
}

void GameUILandCity::ButtonLook() {
    if (rootInfo) rootInfo->SetActive(true);
    // The preview is filled at every opening, so it follows the floor the player is on now.
    RefreshLook();
}

void GameUILandCity::ButtonCloseInfo() {
    if (rootInfo) rootInfo->SetActive(false);
}

// Shows the rewards of the current floor and the one after it: on floor 4 the two grids show 4 and
// 5. Without player data they show 0 and 1.
void GameUILandCity::RefreshLook() {
    const PlayerData* p = NetData::playerData.get();
    const int32_t floor = p ? p->landCityFloor : 0;
    SetText(curFloorLabel, DevozazTools::GetLanguage(-40810, {std::to_string(floor)}));
    FillFloor(curFloorGrid.Get(), floor);
    SetText(nextFloorLabel, DevozazTools::GetLanguage(-40811, {std::to_string(floor + 1)}));
    FillFloor(nextFloorGrid.Get(), floor + 1);
}

void GameUILandCity::ButtonHelp() {
    GameUIMessageBox::ShowHelpBox(DevozazTools::GetLanguage(-40802), DevozazTools::GetLanguage(-40130), {});
}

// ---- the template

void GameUILandCity::Build(eng::GameObject& rootObject) {
    using Node = eng::ui::Node;
    // Builds four parts under one root: the main view, the choice panel, the reward box and the
    // floor preview. The main view starts visible and the other three hidden, and each is kept in
    // a field so it can be switched by itself.
    Node r(&rootObject);
    r.Panel(36).Widget(1280, 720);
    // The component comes first because the callbacks below hold its pointer.
    auto* w = r.Add<GameUILandCity>();
    Node back = r.Child("Texture");
    back.Texture(1280, 720).Touchable();
    w->texture = eng::Ref<eng::ui::Texture>(back.Get<eng::ui::Texture>());
    // Makes an outlined label with no text yet and returns its reference, so the Refresh methods
    // can write to it through a field.
    auto label = [](Node parent, const std::string& name, float x, float y, int size = 22) {
        Node n = parent.Child(name);
        n.Pos(x, y).Label("", size).Outline();
        return eng::Ref<eng::ui::Label>(n.Get<eng::ui::Label>());
    };
    // Returns the node, so a caller that has to show or hide the button can keep its object; the
    // others drop the result. The callback comes by value and is moved on, which saves a copy.
    auto button = [](Node parent, const char* name, float x, float y, const std::string& text, eng::ui::Callback cb, int width = 160) {
        Node b = parent.Child(name);
        b.Pos(x, y).Sprite("btn").Size(width, 56).Button(std::move(cb));
        b.Child("Label").Label(text, 20).Outline();
        return b;
    };
    Node top = r.Child("Top");
    top.Pos(0, 320);
    w->itemLabel = label(top, "Stars", -300, 0);
    w->goldLabel = label(top, "Gold", 0, 0);
    w->moneyLabel = label(top, "Money", 300, 0);
    button(r, "ButtonExit", 570, 320, "X", eng::ui::Callback(w, &GameUILandCity::ButtonExit), 60);
    button(r, "ButtonHelp", 500, 320, "?", eng::ui::Callback(w, &GameUILandCity::ButtonHelp), 60);

    Node main = r.Child("Root");
    w->root = main.ref();
    w->floorLabel = label(main, "Floor", 0, 250, 28);
    w->avataPostion = main.Child("Avata").Pos(0, 60).ref();
    Node buffs = main.Child("Buffs");
    buffs.Pos(-480, 200);
    for (int k = 0; k < BuffCells; ++k) {
        Node cell = buffs.Child(std::to_string(k));
        // Cells are 72 high on steps of 80, so 8 is left between them. Cell 2 is at -160 below the
        // group's 200, which makes 40 in the main view.
        cell.Pos(0, static_cast<float>(-80 * k)).Sprite("cell_back").Size(300, 72);
        // The callback needs the cell's own object to tell the handler which buff was clicked. It
        // is captured by value, as the loop's variables are gone by then.
        eng::GameObject* cellObject = cell.Get<eng::ui::Sprite>()->gameObject();
        cell.Button(eng::ui::Callback([w, cellObject] { w->ButtonSkill(cellObject); }));
        // RefreshBuff finds these children by the paths "Skill/Icon", "Skill/Lv", "Attr" and
        // "Num". Rename one here and its value quietly stops being drawn, so change both places
        // together.
        Node skill = cell.Child("Skill");
        skill.Pos(-110, 0);
        skill.Child("Icon").Sprite("").Size(60, 60);
        skill.Child("Lv").Pos(20, -20).Label("", 18).Outline();
        cell.Child("Attr").Pos(30, 12).Label("", 18).Outline();
        cell.Child("Num").Pos(30, -16).Label("", 18).Outline();
        w->buffObjectList[static_cast<size_t>(k)] = cell.ref();
    }
    Node toggles = main.Child("Toggles");
    toggles.Pos(-160, -240);
    for (int i = 0; i < 3; ++i) {
        Node t = toggles.Child(std::to_string(i));
        // The three toggles share the group number 6, and the first one starts switched on, so a
        // difficulty is chosen from the outset.
        t.Pos(static_cast<float>(160 * i), 0).Sprite("tab").Size(150, 50).Toggle(6, i == 0);
        t.Child("Label").Label("", 20).Outline();
        w->toggleList[static_cast<size_t>(i)] = eng::Ref<eng::ui::Toggle>(t.Get<eng::ui::Toggle>());
    }
    w->haveNumLabel = label(main, "HaveNum", 520, -150);
    button(main, "ButtonFight", 0, -280, "Fight", eng::ui::Callback(w, &GameUILandCity::ButtonFight));
    // This button is kept because RefreshHaveNum shows and hides it; the ones around it stay as
    // built.
    w->buttonQuick = button(main, "ButtonQuick", 220, -280, "Sweep", eng::ui::Callback(w, &GameUILandCity::ButtonQuick)).ref();
    button(main, "ButtonLook", 520, 200, "Rewards", eng::ui::Callback(w, &GameUILandCity::ButtonLook));
    button(main, "ButtonAuto", 520, 120, "Collect", eng::ui::Callback(w, &GameUILandCity::OnAutoReward));

    Node choose = r.Child("RootChoose");
    // Over the floor's model only: the buffs, difficulties and runs stay readable beside it.
    choose.Sprite("box_back").Size(760, 400).Touchable().Active(false);
    w->rootChoose = choose.ref();
    w->chooseFloorLabel = label(choose, "Floor", 0, 165, 26);
    for (int k = 0; k < ChooseCells; ++k) {
        Node cell = choose.Child(std::to_string(k));
        // With a step of 250 the first three cells are at -250, 0 and 250. They are 220 wide,
        // which leaves 30 between them.
        cell.Pos(static_cast<float>(-250 + 250 * k), -20).Sprite("cell_back").Size(220, 300);
        eng::GameObject* cellObject = cell.Get<eng::ui::Sprite>()->gameObject();
        cell.Button(eng::ui::Callback([w, cellObject] { w->ButtonChoose(cellObject); }));
        // The picture and the small title icon share the name "Icon" but sit under different
        // parents, so RefreshChoose reaches them as "Icon" and "Title/Icon".
        cell.Child("Icon").Pos(0, 40).Sprite("").Size(110, 110);
        Node title = cell.Child("Title");
        title.Pos(0, 120);
        title.Child("Label").Label("", 20).Outline();
        title.Child("Icon").Pos(-90, 0).Sprite("").Size(30, 30);
        cell.Child("Info").Pos(0, -80).Child("Label").Label("", 18).Outline();
        cell.Child("Label").Pos(0, -125).Label("Choose", 20).Outline();
        w->chooseObject[static_cast<size_t>(k)] = cell.ref();
    }

    Node get = r.Child("RootGet");
    get.Active(false);
    w->rootGet = get.ref();
    w->getFloorLabel = label(get, "Floor", 0, 200, 28);
    Node box = get.Child("Box");
    box.Pos(0, 20).Sprite("baoxiang5").Size(200, 200);
    // InitBox looks for "Root2" and "Root2/Particle System", so the names, the space and the
    // nesting must stay. The opened picture is 220 on a box of 200, enough to cover the closed
    // one.
    Node opened = box.Child("Root2");
    opened.Sprite("baoxiang5").Size(220, 220).Active(false);
    opened.Child("Particle System").Sprite("fx_done").Size(240, 240).Active(false);
    w->boxAvata = box.ref();
    w->buttonGet = button(get, "ButtonGet", 0, -220, "Open", eng::ui::Callback(w, &GameUILandCity::ButtonGet)).ref();

    Node info = r.Child("RootInfo");
    info.Sprite("box_back").Size(800, 460).Touchable().Active(false);
    w->rootInfo = info.ref();
    w->curFloorLabel = label(info, "CurFloor", 0, 170);
    w->nextFloorLabel = label(info, "NextFloor", 0, -20);
    // The first pass makes the grid for the current floor and the second the one for the next
    // floor, and the last line of the loop stores each in its field.
    for (int g = 0; g < 2; ++g) {
        Node grid = info.Child(g == 0 ? "CurGrid" : "NextGrid");
        grid.Pos(-250, g == 0 ? 90.0f : -100.0f).Grid(100, 100, 0);
        for (int k = 0; k < 5; ++k) {
            // FillFloor looks for these names counting from "Icon0". More cells added here would
            // be used without a change there, as it hides by the child count.
            Node c = grid.Child("Icon" + std::to_string(k));
            c.Sprite("").Size(80, 80);
            c.Child("Num").Pos(25, -25).Label("", 16).Outline();
        }
        (g == 0 ? w->curFloorGrid : w->nextFloorGrid) = grid.ref();
    }
    button(info, "ButtonCloseInfo", 360, 190, "X", eng::ui::Callback(w, &GameUILandCity::ButtonCloseInfo), 60);
    // Comes last, so the window is complete when its root is switched on.
    rootObject.SetActive(true);
}

// Nothing is registered twice: the name is tested first.
void GameUILandCity::RegisterTemplate() {
    if (!eng::Templates::Has(TemplateName)) eng::Templates::Register(TemplateName, &GameUILandCity::Build);
}

} // namespace Devozaz
