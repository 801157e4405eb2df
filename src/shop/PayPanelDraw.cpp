/*
 * Holds the drawing helpers for the tabs: they set texts, grow and fill lists of rows, split table
 * cells into numbers and build labels, buttons and item cells. The helpers that fill or show
 * objects accept a null object and then do nothing, so the result of a failed lookup can be passed
 * straight in. Rows names each row it makes by its index, and PressedRow later reads that name
 * back to tell which row a click belongs to.
 */
#include "src/shop/PayPanelDraw.h"

#include <memory>
#include <optional>
#include <vector>

#include "engine/res/Templates.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/util/Text.h"
#include "src/app/DevozazTools.h"
#include "src/data/ItemData.h"
#include "src/data/RewardData.h"
#include "src/main/cells/One_Item.h"

namespace Devozaz::paydraw {

void SetText(eng::GameObject* o, const std::string& text) {
    if (eng::ui::Label* l = o ? o->GetComponent<eng::ui::Label>() : nullptr) l->SetText(text);
}

// A missing object or one without a label reads as empty text, the same as a label that is blank.
std::string Text(eng::GameObject* o) {
    eng::ui::Label* l = o ? o->GetComponent<eng::ui::Label>() : nullptr;
    return l ? l->text() : std::string();
}

void Show(eng::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

void Show(eng::GameObject* parent, std::string_view path, bool on) { Show(parent ? parent->FindChild(path) : nullptr, on); }

void Lay(eng::GameObject* grid) {
    if (eng::ui::Grid* g = grid ? grid->GetComponent<eng::ui::Grid>() : nullptr) {
        g->Reposition();
        g->repositionNow = true;
    }
}

// Brings the list to count visible rows without destroying any: with five rows and a count of 3,
// rows 3 and 4 are hidden and can be shown again by a later call.
void Rows(eng::GameObject* grid, int32_t count, const char* rowTemplate) {
    if (!grid) return;
    while (grid->ChildCount() < count) {
        // Made at the root, where its item cells start at once, then moved into the list: a cell
        // made under a hidden tab would wait for the tab to show before it could be filled.
        eng::Ref<eng::GameObject> row = eng::Templates::Instantiate(rowTemplate);
        // Without this exit a template that cannot be made would loop forever, as the child count
        // would never grow.
        if (!row) break;
        row->SetParent(grid->Self(), false);
        row->transform().SetLocalPosition({});
        row->transform().SetLocalScale(eng::Vec3::One());
        // The row is already a child here, so the count includes it and the first row becomes "0".
        // PressedRow depends on these names.
        row->SetName(std::to_string(grid->ChildCount() - 1));
    }
    for (int i = 0; i < grid->ChildCount(); ++i) grid->GetChild(i)->SetActive(i < count);
}

// Items fill the cells first and resources continue behind them: two items and one resource in six
// cells use 0 to 2 and hide 3 to 5. Entries beyond the last cell are not shown.
void FillDrop(eng::GameObject* cells, int32_t dropId) {
    if (!cells) return;
    std::vector<std::shared_ptr<ItemData>> items;
    OrderedMap<ResType, int32_t> res;
    DevozazTools::GetDragBag(dropId, items, res);
    int i = 0;
    // Hands out the next child that carries a One_Item and switches it on, as an earlier drop may
    // have hidden it. The index i is shared with the final loop, which hides whatever was not
    // reached.
    auto next = [&]() -> One_Item* {
        while (i < cells->ChildCount()) {
            eng::GameObject* c = cells->GetChild(i++);
            if (One_Item* item = c->GetComponent<One_Item>()) {
                c->SetActive(true);
                return item;
            }
        }
        return nullptr;
    };
    for (const auto& item : items)
        if (One_Item* c = next()) c->InitFromItemData(item);
    for (const auto& [type, value] : res)
        if (One_Item* c = next()) c->InitFromRes(type, value);
    for (; i < cells->ChildCount(); ++i) cells->GetChild(i)->SetActive(false);
    Lay(cells);
}

// Looks the cells up by name, prefix followed by 0 to count - 1. A name that is not found is
// skipped, so the cells behind it move up in the list given to the reward.
void FillReward(eng::GameObject* row, const std::string& prefix, int32_t count, int32_t dropId) {
    if (!row) return;
    std::vector<One_Item*> cells;
    for (int32_t k = 0; k < count; ++k) {
        eng::GameObject* c = row->FindChild(prefix + std::to_string(k));
        if (One_Item* item = c ? c->GetComponent<One_Item>() : nullptr) cells.push_back(item);
    }
    RewardData reward;
    reward.AnalysisDrop(dropId);
    reward.SetRewardItem(true, std::span<One_Item* const>(cells.data(), cells.size()));
}

void FillCell(eng::GameObject* cell, int32_t dropId) {
    One_Item* item = cell ? cell->GetComponent<One_Item>() : nullptr;
    if (!item) return;
    RewardData reward;
    reward.AnalysisDrop(dropId);
    One_Item* const one[] = {item};
    reward.SetRewardItem(true, std::span<One_Item* const>(one, 1));
}

// A blank cell yields no parts at all, so loops over the result do not run. The parts are not
// trimmed here; Number does that.
std::vector<std::string> Parts(std::string_view cell, char separator) {
    if (eng::Trim(cell).empty()) return {};
    return eng::Split(cell, separator);
}

// A part that is not a number becomes 0 instead of being dropped, so positions hold: "5,x,7" split
// at the comma gives 5, 0, 7.
std::vector<int32_t> Numbers(std::string_view cell, char separator) {
    std::vector<int32_t> out;
    for (const std::string& p : Parts(cell, separator)) out.push_back(Number(p));
    return out;
}

int32_t Number(std::string_view text) { return eng::ParseInt(eng::Trim(text)).value_or(0); }

// The height follows from the font size and the line count: size 20 with 2 lines gives (20 + 12) *
// 2 = 64.
eng::ui::Node LabelAt(eng::ui::Node parent, const char* name, float x, float y, int w, int size, int lines) {
    eng::ui::Node n = parent.Child(name);
    n.Pos(x, y).Label("", size).Size(w, (size + 12) * lines).Outline().Depth(8);
    return n;
}

// The text sits one depth above the sprite and is 10 narrower than w, so it stays inside the
// button's edges.
eng::ui::Node ButtonAt(eng::ui::Node parent, const char* name, float x, float y, const char* text, eng::ui::Callback click, int w) {
    eng::ui::Node b = parent.Child(name);
    b.Pos(x, y).Sprite("btn").Size(w, 54).Depth(6).Button(std::move(click));
    b.Child("Label").Label(text, 20).Size(w - 10, 36).Outline().Depth(7);
    return b;
}

eng::ui::Node CellAt(eng::ui::Node parent, const std::string& name, float x, float y, float scale) {
    eng::ui::Node c = parent.Child(name);
    c.Pos(x, y).Scale(scale).Widget(100, 100, 5).Add<One_Item>();
    return c;
}

eng::ui::Node Marks::Stamp(eng::ui::Node parent, const char* name, float x, float y) const {
    eng::ui::Node m = parent.Child(name);
    m.Pos(x, y).Sprite("geted").Size(stampW, stampH).Depth(stampDepth);
    return m;
}

eng::ui::Node Marks::Word(eng::ui::Node parent, const char* name, float x, float y, const char* text) const {
    eng::ui::Node m = parent.Child(name);
    m.Pos(x, y).Sprite("name_back").Size(backW, backH).Depth(6);
    m.Child("Label").Label(text, 18).Size(wordW, wordH).Outline().Depth(7);
    return m;
}

// Climbs from the touched object to the row holding it: for a picture in Grid/2/Button it passes
// the button and stops at "2". Answers 0 also when no row is found.
int32_t PressedRow() {
    eng::GameObject* hit = eng::ui::EventSystem::lastTouchedObject();
    // The button, or a picture on it, is under the row: the first ancestor named by a number.
    for (eng::GameObject* o = hit; o; o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr) {
        eng::Transform* up = o->transform().parent();
        // The touched object itself never counts as the row, and a numbered ancestor counts only
        // directly under an object named "Grid", so numbered objects elsewhere in a row are passed
        // over.
        if (o != hit && up && up->gameObject()->name() == "Grid")
            if (std::optional<int32_t> n = eng::ParseInt(o->name())) return *n;
    }
    return 0;
}

} // namespace Devozaz::paydraw
