/*
 * Lays out, fills and trims the lists inside scroll views. Two of the components react to toolkit
 * events: a scroll bar change re-evaluates which items are active, and a grid reposition resizes
 * the background. The other two work on request: ScrollTools::Run places existing children, and
 * ScrollViewControl::Fill produces the entries and then repositions the grid, which in turn fires
 * any resize hooked to it.
 */
#include "src/app/ScrollHelpers.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "src/app/DevozazToolsUi.h"

namespace Devozaz {

// ---- ScrollAutoHide

void ScrollAutoHide::Awake() {
    if (!scroll) {
        if (auto* own = GetComponent<eng::ui::ScrollView>()) scroll = eng::Ref<eng::ui::ScrollView>(own);
    }
    // Without a scroll view there is nothing to follow, so the component switches itself off
    // before it touches a bar.
    if (!scroll) {
        SetEnabled(false);
        return;
    }
    if (!bar) {
        if (auto* own = GetComponent<eng::ui::ScrollBar>()) bar = eng::Ref<eng::ui::ScrollBar>(own);
    }
    if (!bar) {
        auto* made = gameObject()->AddComponent<eng::ui::ScrollBar>();
        made->fillDirection = static_cast<eng::ui::BarDirection>(std::clamp(way, 0, 3));
        bar = eng::Ref<eng::ui::ScrollBar>(made);
    } else {
        // An existing bar's own direction replaces the way set by the template, so the vertical
        // test below matches the bar in use.
        way = static_cast<int32_t>(bar->fillDirection);
    }
    scroll->dragEffect = eng::ui::DragEffect::Momentum;
    bool vertical = way == 2 || way == 3;
    // A bar already attached to the scroll view for this direction is kept.
    if (vertical && !scroll->verticalScrollBar) scroll->verticalScrollBar = bar;
    if (!vertical && !scroll->horizontalScrollBar) scroll->horizontalScrollBar = bar;
    bar->onChange.Add(eng::ui::Callback(this, &ScrollAutoHide::OnBarChange));
}

void ScrollAutoHide::OnBarChange() { OnChange(bar ? bar->value() : 0.0f); }

// count may differ from the number of items; items at index count and beyond are switched off. The
// first pass runs here, so the list is trimmed before any scrolling.
void ScrollAutoHide::Init(std::vector<eng::Ref<eng::GameObject>> items, int32_t count) {
    list = std::move(items);
    max = count;
    hasList_ = true;
    OnChange(0.0f);
}

// The bar's value is ignored: visibility is worked out anew from the item positions and the panel.
// Calls before Init return early, because the bar may change before a list exists.
void ScrollAutoHide::OnChange(float) {
    eng::ui::Panel* panel = scroll ? scroll->panel() : nullptr;
    if (!panel || !hasList_) return;
    const auto n = static_cast<int32_t>(list.size());
    std::vector<char> visible(static_cast<size_t>(n), 0);
    int32_t first = 0, last = 0;
    bool any = false;
    // The first item and item max - 1 are not tested, because the second loop keeps them active
    // whatever the scroll position.
    for (int32_t i = 1; i < std::min(n, max - 1); ++i) {
        const auto& o = list[static_cast<size_t>(i)];
        if (!o || !panel->IsVisible(o->transform().position())) continue;
        visible[static_cast<size_t>(i)] = 1;
        if (!any) first = i;
        last = i;
        any = true;
    }
    // Inner items stay on when visible or less than lookOther places from the visible range. With
    // first 20, last 25 and lookOther 10, items 11 to 34 are active. If no inner item is visible,
    // first and last stay 0 and items 1 to 9 are active.
    for (int32_t i = 0; i < n; ++i) {
        const auto& o = list[static_cast<size_t>(i)];
        if (!o) continue;
        if (0 < i && i < max - 1)
            o->SetActive(visible[static_cast<size_t>(i)] || (first - lookOther < i && i < last + lookOther));
        else
            o->SetActive(i < max);
    }
}

// ---- GridBGAutoResize

void GridBGAutoResize::Start() {
    if (auto* own = GetComponent<eng::ui::Sprite>()) sprite = eng::Ref<eng::ui::Sprite>(own);
    if (sprite) sprite->SetPivot(eng::ui::Pivot::Bottom);
    if (grid) grid->onReposition.Add(eng::ui::Callback(this, &GridBGAutoResize::OnReposition));
    // The grid may have been laid out before the callback was added, so the size is worked out
    // once right away.
    OnReposition();
}

void GridBGAutoResize::OnReposition() {
    if (!sprite || !grid) return;
    const auto n = static_cast<int32_t>(grid->GetChildList().size());
    const int32_t p = grid->maxPerLine;
    // Without a limit per line all children share one line. With 7 children and 3 per line, across
    // is 3 and lines is (7 - 1) / 3 + 1 = 3. An empty grid still counts one line, so the
    // background keeps some size.
    int32_t across = n, lines = 1;
    if (p > 0) {
        across = std::min(p, n);
        lines = n >= p ? (n - 1) / p + 1 : 1;
    }
    float w, h;
    // In a horizontal grid a line runs along the width, otherwise along the height. The 3 by 3
    // case with cells of 100 by 50 and offsets of 10 gives 310 by 160.
    if (grid->arrangement == eng::ui::Arrangement::Horizontal) {
        w = static_cast<float>(xOffset) + static_cast<float>(across) * grid->cellWidth;
        h = static_cast<float>(yOffset) + static_cast<float>(lines) * grid->cellHeight;
    } else {
        w = static_cast<float>(xOffset) + static_cast<float>(lines) * grid->cellWidth;
        h = static_cast<float>(yOffset) + static_cast<float>(across) * grid->cellHeight;
    }
    sprite->SetSize(static_cast<int>(w), static_cast<int>(h));
}

// ---- ScrollTools

void ScrollTools::Awake() {
    if (panelItem) panelItem->SetActive(false);
}

void ScrollTools::Run() {
    // gap is the divisor for the page count and the item positions, so zero must be stopped here.
    if (gap < 1) {
        eng::Log::Error("ScrollTools: gap must be at least 1");
        return;
    }
    std::vector<eng::GameObject*> items;
    for (int i = 0; i < gameObject()->ChildCount(); ++i) items.push_back(gameObject()->GetChild(i));
    const auto n = static_cast<int32_t>(items.size());
    // g is the number of items on a page and h the number in its upper row.
    const int32_t g = gap, h = g / 2;
    // Rounds up: 17 items at 8 a page need 3 pages.
    const int32_t pages = (n + g - 1) / g;
    if (panelGrid) {
        // Zero pages still hides the backgrounds of an earlier, longer run.
        if (pages > 0) DevozazToolsUi::FillGrid(panelGrid.Get(), nullptr, panelItem.Get(), pages);
        else DevozazToolsUi::setChildShow(panelGrid.Get(), 0);
    }
    if (panelScrollView) panelScrollView->ResetPosition();
    for (int32_t k = 0; k < n; ++k) {
        // q is the page and j the place on it. With gap 8 and width 213, item 10 is place 2 of
        // page 1 and goes to x = (4 + 2) * 213 = 1278 in the upper row; item 13 is place 5 and
        // goes to x = (4 + 5 - 4) * 213 = 1065 in the lower row.
        const int32_t q = k / g, j = k % g;
        float x, y;
        if (j < h) {
            x = static_cast<float>((h * q + j) * width);
            y = static_cast<float>(height);
        } else {
            x = static_cast<float>((h * q + j - h) * width);
            y = 0.0f;
        }
        eng::GameObject* item = items[static_cast<size_t>(k)];
        item->transform().SetLocalPosition({x, y, item->transform().localPosition().z});
        item->SetName(std::to_string(k));
    }
}

// ---- ScrollViewControl

void ScrollViewControl::Start() {
    eng::GameObject* g = gameObject()->FindChild("Grid");
    if (!g) {
        eng::Log::Error("didn`t find grid!");
        return;
    }
    if (auto* own = g->GetComponent<eng::ui::Grid>()) grid = eng::Ref<eng::ui::Grid>(own);
    if (!GetComponent<eng::ui::ScrollView>()) eng::Log::Error("check ScrollView!");
}

void ScrollViewControl::Fill(const std::vector<std::any>& list) {
    eng::GameObject* g = gameObject()->FindChild("Grid");
    if (!g) return;
    // Looked up again on each call, so Fill also works before Start has run.
    if (auto* own = g->GetComponent<eng::ui::Grid>()) grid = eng::Ref<eng::ui::Grid>(own);
    const auto n = static_cast<int32_t>(list.size());
    if (isBuffer) {
        // Every cell is hidden first, so cells left over from a longer list do not stay on screen.
        for (int i = 0; i < g->ChildCount(); ++i) g->GetChild(i)->SetActive(false);
        // Entries beyond the cells the grid holds are left out rather than read past its end.
        const int32_t shown = std::min(n, g->ChildCount());
        if (shown < n) eng::Log::Warning("ScrollViewControl: " + std::to_string(n) + " entries for " +
                                         std::to_string(shown) + " buffered cells");
        for (int32_t p = 0; p < shown; ++p) {
            eng::GameObject* entry = g->GetChild(p);
            entry->SetActive(true);
            entry->SetName(std::to_string(p));
            if (callBack) callBack(entry, list[static_cast<size_t>(p)]);
        }
    } else {
        // The children are gathered before any is destroyed, because destroying them changes the
        // child list being walked. Immediate destruction keeps the old entries out of the
        // Reposition below.
        std::vector<eng::Ref<eng::GameObject>> old;
        for (int i = 0; i < g->ChildCount(); ++i) old.push_back(g->GetChild(i)->Self());
        for (const auto& o : old) eng::Object::DestroyImmediate(o);
        for (int32_t p = 0; p < n; ++p) {
            eng::Ref<eng::GameObject> entry = DevozazToolsUi::cloneGameObject(item.Get(), g, true);
            // A failed clone ends the filling; the entries made so far are still laid out.
            if (!entry) break;
            entry->SetName(std::to_string(p));
            if (callBack) callBack(entry.Get(), list[static_cast<size_t>(p)]);
        }
    }
    if (grid) grid->Reposition();
}

void ScrollViewControl::ResetPosition() {
    if (auto* sv = GetComponent<eng::ui::ScrollView>()) sv->ResetPosition();
}

// Counts the grid's children, so in buffer mode hidden cells are included.
int32_t ScrollViewControl::Count() const {
    eng::GameObject* g = gameObject()->FindChild("Grid");
    return g ? g->ChildCount() : 0;
}

} // namespace Devozaz
