#pragma once
// Grid: lays its children out in cells of a fixed size, row by row (Horizontal) or column by
// column (Vertical), maxPerLine to a line (0: one line). Inactive children take no cell unless
// hideInactive is off. Reposition() lays out now; repositionNow lays out in the next Update.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

enum class Arrangement { Horizontal, Vertical };
enum class GridSorting { None, Alphabetic, Horizontal, Vertical, Custom };

// What a grid and a table share: which children take cells and in what order, and when they
// are laid out (at Start, and in the Update after repositionNow is set).
class CellLayout : public Component {
public:
    GridSorting sorting = GridSorting::None;
    std::function<bool(GameObject*, GameObject*)> onCustomSort;
    bool hideInactive = true;
    bool repositionNow = false;
    CallbackList onReposition;

    // The children that take cells, in layout order.
    std::vector<GameObject*> GetChildList() const;
    virtual void Reposition() = 0;

protected:
    void Start() override { Reposition(); }
    void Update() override {
        if (repositionNow) Reposition();
    }
};

class Grid : public CellLayout {
public:
    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    int maxPerLine = 0;
    Pivot pivot = Pivot::TopLeft;

    void Reposition() override;
};

enum class TableDirection { Down, Up };

// Table: like a grid, but each column is as wide and each row as tall as its largest child
// (children measured by the widgets they hold), with padding around every cell.
class Table : public CellLayout {
public:
    int columns = 0;
    TableDirection direction = TableDirection::Down;
    Vec2 padding{};

    void Reposition() override;
};

// Rectangle (lower-left corner and size) that the widgets of an object and its active
// descendants cover, in the coordinates of the object's parent; empty when there are none.
Rect RelativeWidgetBounds(GameObject* object);

} // namespace eng::ui
