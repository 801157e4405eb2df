#pragma once
// WrapContent: the one-line recycling list. It sits on the content object of a scroll view and
// keeps a few cell objects (its children) in a line, itemSize apart: to the right for a horizontal
// scroll view, downward for a vertical one. As the content scrolls, a cell that leaves the view
// at one end moves to the other end and the owner is asked to fill it with the data entry of its
// new place (realIndex: 0 for the first place, counting along the line; negative before it).
//
// While minIndex < maxIndex the cells never move to places outside that range; reaching an end
// restricts the scroll view to its content so it springs back there. With cullContent, cells
// outside the view (plus one cell on each side) are deactivated; a cell being pressed stays.
//
// The owner makes the cells (GetItemCount() of them covers the view), sets the range and calls
// ResetScroll() whenever the data change.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"

namespace eng::ui {

class WrapContent : public Component {
public:
    using OnInitializeItem = std::function<void(GameObject* cell, int wrapIndex, int realIndex)>;

    int itemSize = 100;
    bool cullContent = true;
    int minIndex = 0;
    int maxIndex = 0;
    std::vector<OnInitializeItem> onInitializeItem;

    bool horizontal() const { return horizontal_; }
    Panel* panel() const { return panel_.Get(); }
    ScrollView* scrollView() const { return scroll_.Get(); }
    // The cells in line order.
    const std::vector<Ref<GameObject>>& cells() const { return cells_; }

    // Cells it takes to cover the view: view length / itemSize + 2, at least 5.
    int GetItemCount() const;
    // The place a cell's position stands for.
    int RealIndex(Vec3 localPosition) const;

    // Takes the children again, ordered by where they are along the line, and lays them out from
    // place 0, filling each.
    void SortBasedOnScrollMovement();
    // The same, ordered by name.
    void SortAlphabetically();
    // Moves the cells that left the view to the other end (run on every scroll).
    void Wrap();
    // Back to the scroll view's start with the cells laid out anew: after the data changed.
    void ResetScroll();
    // Finds the clipping panel and its scroll view again; false without a scroll view that moves
    // only horizontally or only vertically.
    bool CacheScrollView();

protected:
    void Awake() override { CacheScrollView(); }
    void Start() override;
    void OnDestroy() override;

private:
    void ResetChildPositions();
    void UpdateItem(GameObject* cell, int wrapIndex);
    void OnMove(Panel*);

    std::vector<Ref<GameObject>> cells_;
    Ref<Panel> panel_;
    Ref<ScrollView> scroll_;
    bool horizontal_ = false;
    bool firstTime_ = true;
    bool resetting_ = false;
    int listener_ = 0;
};

} // namespace eng::ui
