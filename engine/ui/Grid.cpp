/*
 * Arranges an object's children in fixed cells (Grid) or in cells fitted to their contents
 * (Table), both on the list that Children filters and sorts. Grid counts its way along the lines;
 * Table measures every child first and places them in a second pass. Both clear repositionNow
 * first and run onReposition last, so a handler finds the children in place and can set the flag
 * again for another layout.
 */
#include "engine/ui/Grid.h"

#include <algorithm>

namespace eng::ui {
namespace {

std::vector<GameObject*> Children(GameObject* self, bool hideInactive, GridSorting sorting,
                                  const std::function<bool(GameObject*, GameObject*)>& custom) {
    std::vector<GameObject*> list;
    if (!self) return list;
    for (int i = 0; i < self->ChildCount(); ++i) {
        GameObject* c = self->GetChild(i);
        // Tests the child's own switch, so a layout under a hidden parent still counts its
        // children.
        if (hideInactive && !c->activeSelf()) continue;
        list.push_back(c);
    }
    switch (sorting) {
    case GridSorting::None: break;
    case GridSorting::Alphabetic:
        std::stable_sort(list.begin(), list.end(), [](GameObject* a, GameObject* b) { return a->name() < b->name(); });
        break;
    case GridSorting::Horizontal:
        std::stable_sort(list.begin(), list.end(), [](GameObject* a, GameObject* b) {
            return a->transform().localPosition().x < b->transform().localPosition().x;
        });
        break;
    case GridSorting::Vertical:
        std::stable_sort(list.begin(), list.end(), [](GameObject* a, GameObject* b) {
            // Larger y comes first, which is top to bottom. As with the other sorts, ties keep the
            // child order.
            return a->transform().localPosition().y > b->transform().localPosition().y;
        });
        break;
    case GridSorting::Custom:
        if (custom) std::stable_sort(list.begin(), list.end(), custom);
        break;
    }
    return list;
}

} // namespace

std::vector<GameObject*> CellLayout::GetChildList() const {
    return Children(gameObject(), hideInactive, sorting, onCustomSort);
}

void Grid::Reposition() {
    repositionNow = false;
    auto list = GetChildList();
    // x counts cells along a line and y counts lines; for Vertical the two swap roles when they
    // become a position.
    int x = 0, y = 0, maxX = 0, maxY = 0;
    std::vector<Vec3> positions;
    positions.reserve(list.size());
    for (GameObject* c : list) {
        float z = c->transform().localPosition().z;
        Vec3 p = arrangement == Arrangement::Horizontal ? Vec3(cellWidth * x, -cellHeight * y, z)
                                                        : Vec3(cellWidth * y, -cellHeight * x, z);
        positions.push_back(p);
        maxX = std::max(maxX, arrangement == Arrangement::Horizontal ? x : y);
        maxY = std::max(maxY, arrangement == Arrangement::Horizontal ? y : x);
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
    float fx = 0, fy = 0;
    if (pivot != Pivot::TopLeft) {
        Vec2 po = PivotOffset(pivot);
        // Shifts the block by a share of the span between its first and last cells. Three cells of
        // width 200 give maxX 2; with po.x at 0.5, fx is 200, and the cells at 0, 200 and 400 move
        // to -200, 0 and 200.
        fx = Mathf::LerpUnclamped(0.0f, maxX * cellWidth, po.x);
        fy = Mathf::LerpUnclamped(-maxY * cellHeight, 0.0f, po.y);
    }
    for (size_t i = 0; i < list.size(); ++i) {
        Vec3 p = positions[i];
        p.x -= fx;
        p.y -= fy;
        list[i]->transform().SetLocalPosition(p);
    }
    onReposition.Execute();
}

void Table::Reposition() {
    repositionNow = false;
    auto list = GetChildList();
    const size_t n = list.size();
    // At least 1 even without children, since the column count divides below.
    const int cols = columns > 0 ? columns : static_cast<int>(std::max<size_t>(1, n));
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = static_cast<int>((n + cols - 1) / std::max(1, cols));
    std::vector<Rect> bounds(n);
    std::vector<float> colWidth(cols, 0.0f), rowHeight(std::max(1, rows), 0.0f);
    for (size_t i = 0; i < n; ++i) {
        // Bounds relative to the child's own position.
        Rect b = RelativeWidgetBounds(list[i]);
        Vec3 lp = list[i]->transform().localPosition();
        b.x -= lp.x;
        b.y -= lp.y;
        bounds[i] = b;
        int cx = static_cast<int>(i % cols), cy = static_cast<int>(i / cols);
        colWidth[cx] = std::max(colWidth[cx], b.width);
        rowHeight[cy] = std::max(rowHeight[cy], b.height);
    }
    float yOffset = 0;
    for (int r = 0; r < rows; ++r) {
        float xOffset = 0;
        for (int c = 0; c < cols; ++c) {
            size_t i = static_cast<size_t>(r) * cols + c;
            if (i >= n) break;
            const Rect& b = bounds[i];
            Vec3 p = list[i]->transform().localPosition();
            // Subtracting b.x aligns the widgets' left edge, not the child's origin. With xOffset
            // 100, padding 5 and b.x -10, the child goes to 115 and its edge to 105.
            p.x = xOffset + padding.x - b.x;
            // Down puts the top edge of each child on the row's line and grows below it; Up does
            // the same with the bottom edge, growing upward.
            if (direction == TableDirection::Down) p.y = -(yOffset + padding.y) - (b.y + b.height);
            else p.y = yOffset + padding.y - b.y;
            list[i]->transform().SetLocalPosition(p);
            xOffset += colWidth[c] + padding.x * 2;
        }
        yOffset += rowHeight[r] + padding.y * 2;
    }
    onReposition.Execute();
}

} // namespace eng::ui
