/*
 * Recycles a line of cells under a scrolling panel. A sort gathers the children into cells_, lays
 * them out from place 0 and fills them; after that each panel move runs Wrap, which shifts far
 * cells by the whole line's length and has them filled again. A cell's place is not stored but
 * read back from its local position through RealIndex, so positions and itemSize must agree. The
 * sorts do nothing unless CacheScrollView finds a scroll view with a single direction.
 */
#include "engine/ui/WrapContent.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PanelClip.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpringPanel.h"

namespace eng::ui {
namespace {

float& AxisOf(Vec3& v, bool horizontal) { return horizontal ? v.x : v.y; }
float AxisOf(Vec2 v, bool horizontal) { return horizontal ? v.x : v.y; }

// The pressed object is the cell or lies inside it.
bool HeldByPointer(GameObject* cell) {
    // Walks up from the pressed object, so pressing a button inside a cell counts as holding the
    // cell; with nothing pressed the loop ends at once.
    for (GameObject* o = EventSystem::pressedObject(); o; o = o->parent())
        if (o == cell) return true;
    return false;
}

} // namespace

bool WrapContent::CacheScrollView() {
    panel_ = Ref<Panel>(FindClippingPanel(gameObject()));
    ScrollView* sv = panel_ ? panel_->GetComponent<ScrollView>() : nullptr;
    scroll_ = sv ? Ref<ScrollView>(sv) : Ref<ScrollView>();
    if (!sv) return false;
    if (sv->movement == Movement::Horizontal) horizontal_ = true;
    else if (sv->movement == Movement::Vertical) horizontal_ = false;
    else return false;
    return true;
}

int WrapContent::GetItemCount() const {
    Panel* p = panel_.Get();
    if (!p || itemSize <= 0) return 5;
    Vec2 view = p->GetViewSize();
    // The fraction is cut after adding 2: a view of 450 with itemSize 100 gives 6.5, so 6 cells.
    int n = static_cast<int>(AxisOf(view, horizontal_) / static_cast<float>(itemSize) + 2.0f);
    return std::max(5, n);
}

int WrapContent::RealIndex(Vec3 p) const {
    if (itemSize <= 0) return 0;
    // Places grow downward while y grows upward, hence the minus: y -200 with itemSize 100 is
    // place 2, and y 100 is place -1. Rounding absorbs small float errors in the position.
    float v = horizontal_ ? p.x / itemSize : -p.y / itemSize;
    return static_cast<int>(std::lround(v));
}

void WrapContent::Start() {
    SortBasedOnScrollMovement();
    Wrap();
    // Registered after the first layout, and only when a clipping panel was found; listener_
    // otherwise stays 0, which OnDestroy takes as nothing to remove. The callback captures this,
    // so it must be removed before the component goes.
    if (Panel* p = panel_.Get()) listener_ = ClipMove::Add(p, this, [this](Panel* moved) { OnMove(moved); });
    firstTime_ = false;
}

void WrapContent::OnDestroy() {
    if (listener_) ClipMove::Remove(listener_);
}

void WrapContent::OnMove(Panel*) {
    if (!resetting_ && gameObject()->activeInHierarchy()) Wrap();
}

void WrapContent::SortBasedOnScrollMovement() {
    if (!CacheScrollView()) return;
    cells_.clear();
    for (int i = 0; i < gameObject()->ChildCount(); ++i) {
        GameObject* c = gameObject()->GetChild(i);
        // Culling deactivates cells itself, so inactive children must be kept here or culled cells
        // would drop out of the line. Without culling, an inactive child is left out.
        if (cullContent || c->activeSelf()) cells_.push_back(c->Self());
    }
    bool h = horizontal_;
    std::stable_sort(cells_.begin(), cells_.end(), [h](const Ref<GameObject>& a, const Ref<GameObject>& b) {
        Vec3 pa = a->transform().localPosition(), pb = b->transform().localPosition();
        return h ? pa.x < pb.x : pa.y > pb.y;
    });
    ResetChildPositions();
}

void WrapContent::SortAlphabetically() {
    if (!CacheScrollView()) return;
    cells_.clear();
    for (int i = 0; i < gameObject()->ChildCount(); ++i) cells_.push_back(gameObject()->GetChild(i)->Self());
    std::stable_sort(cells_.begin(), cells_.end(),
                     [](const Ref<GameObject>& a, const Ref<GameObject>& b) { return a->name() < b->name(); });
    ResetChildPositions();
}

void WrapContent::ResetChildPositions() {
    for (size_t i = 0; i < cells_.size(); ++i) {
        GameObject* c = cells_[i].Get();
        // A cell that is gone leaves its place empty; later cells still take their places by
        // index.
        if (!c) continue;
        float at = static_cast<float>(i) * static_cast<float>(itemSize);
        // The position is set first because UpdateItem derives the real index from it.
        c->transform().SetLocalPosition(horizontal_ ? Vec3(at, 0, 0) : Vec3(0, -at, 0));
        UpdateItem(c, static_cast<int>(i));
    }
}

void WrapContent::UpdateItem(GameObject* cell, int wrapIndex) {
    int real = RealIndex(cell->transform().localPosition());
    // A callback may destroy the cell or change the callback list, so the loop runs over a copy
    // and stops once this reference is empty.
    Ref<GameObject> keep = cell->Self();
    for (const auto& fn : std::vector<OnInitializeItem>(onInitializeItem)) {
        if (!keep) return;
        if (fn) fn(cell, wrapIndex, real);
    }
}

void WrapContent::Wrap() {
    Panel* p = panel_.Get();
    ScrollView* sv = scroll_.Get();
    const int n = static_cast<int>(cells_.size());
    if (!p || !sv || n <= 1) return;
    const float size = static_cast<float>(itemSize);
    // Half the line's length, the farthest a cell may lie from the middle of the view. Six cells
    // of 100 give 300: with the middle at y -350, the cell at y 0 is 350 away and moves by 600 to
    // y -600, place 6.
    const float extents = size * n * 0.5f;
    const float span = extents * 2.0f;
    auto corners = PanelCornersIn(*p, transform());
    Vec3 center = (corners[0] + corners[2]) * 0.5f;
    const float lo = AxisOf(corners[0], horizontal_) - size;
    const float hi = AxisOf(corners[2], horizontal_) + size;
    const float mid = AxisOf(center, horizontal_);
    bool allWithinRange = true;
    for (int i = 0; i < n; ++i) {
        GameObject* cell = cells_[i].Get();
        if (!cell) continue;
        Vec3 pos = cell->transform().localPosition();
        float d = AxisOf(pos, horizontal_) - mid;
        if (d < -extents || d > extents) {
            Vec3 candidate = pos;
            AxisOf(candidate, horizontal_) += d < 0 ? span : -span;
            int real = RealIndex(candidate);
            // Equal limits mean an endless list. Otherwise both ends are inclusive, and a cell
            // whose new place is outside them stays put.
            if (minIndex == maxIndex || (minIndex <= real && real <= maxIndex)) {
                cell->transform().SetLocalPosition(candidate);
                pos = candidate;
                UpdateItem(cell, i);
            } else {
                // One refused move means an end of the data is near, so the scroll view is
                // restricted below.
                allWithinRange = false;
            }
        } else if (firstTime_) {
            // On the first pass cells that stay put are filled too; later only moved ones are.
            UpdateItem(cell, i);
        }
        // The reference is tested again because UpdateItem may have destroyed the cell.
        if (cullContent && cells_[i] && !HeldByPointer(cell)) {
            float at = AxisOf(pos, horizontal_);
            cell->SetActive(at > lo && at < hi);
        }
    }
    sv->restrictWithinPanel = !allWithinRange;
}

void WrapContent::ResetScroll() {
    // Resetting the position can move the panel; the flag keeps OnMove from wrapping cells until
    // they are laid out anew.
    resetting_ = true;
    if (ScrollView* sv = scroll_.Get()) {
        sv->DisableSpring();
        sv->ResetPosition();
    }
    resetting_ = false;
    SortBasedOnScrollMovement();
    Wrap();
}

} // namespace eng::ui
