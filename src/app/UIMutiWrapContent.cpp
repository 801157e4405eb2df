/*
 * Makes a small pool of child cells pass for a long list. Cells are laid out by pool position, and
 * each clip move shifts the ones too far from the view's middle by a whole pool length, then has
 * them filled again. No cell stores its data index: it is worked out from the cell's local
 * position, so PositionOf and GetRealIndex must stay exact inverses. CacheScrollView settles the
 * axis and has to succeed before a layout. Start lays out, wraps once and only then subscribes
 * OnMove, which drives the later wrap passes.
 */
#include "src/app/UIMutiWrapContent.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Callbacks.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PanelClip.h"
#include "engine/ui/ScrollView.h"

namespace Devozaz {
namespace {

// Returns a reference, unlike the two overloads below, so WrapContent can shift one coordinate in
// place.
float& Along(eng::Vec3& v, bool horizontal) { return horizontal ? v.x : v.y; }
float Along(eng::Vec2 v, bool horizontal) { return horizontal ? v.x : v.y; }
float Along(const eng::Vec3& v, bool horizontal) { return horizontal ? v.x : v.y; }

// Nearest whole number; a non-finite value (a zero cell size) counts as 0.
int32_t Nearest(float v) { return std::isfinite(v) ? static_cast<int32_t>(std::lrint(v)) : 0; }

// Walks up from the pressed object, so a press on a button inside the cell counts as holding the
// cell. With nothing pressed the loop does not run and the answer is false.
bool HeldByPointer(eng::GameObject* cell) {
    for (eng::GameObject* o = eng::ui::EventSystem::pressedObject(); o; o = o->parent())
        if (o == cell) return true;
    return false;
}

} // namespace

// False without a scroll view, or when its movement is neither purely horizontal nor purely
// vertical. The sort methods then return before they touch mChildren or any position.
bool UIMutiWrapContent::CacheScrollView() {
    mTrans = gameObject()->Self();
    eng::ui::Panel* p = eng::ui::FindClippingPanel(gameObject());
    mPanel = p ? eng::Ref<eng::ui::Panel>(p) : eng::Ref<eng::ui::Panel>();
    eng::ui::ScrollView* sv = p ? p->GetComponent<eng::ui::ScrollView>() : nullptr;
    mScroll = sv ? eng::Ref<eng::ui::ScrollView>(sv) : eng::Ref<eng::ui::ScrollView>();
    if (!sv) return false;
    if (sv->movement == eng::ui::Movement::Horizontal) mHorizontal = true;
    else if (sv->movement == eng::ui::Movement::Vertical) mHorizontal = false;
    else return false;
    return true;
}

// Takes the snapshot of clip offset and scroll position that ReSetScroll(false) puts back.
void UIMutiWrapContent::RecordScroll() {
    if (eng::ui::Panel* p = mPanel.Get()) {
        eng::Vec2 o = p->clipOffset();
        mScrollCorners = {o.x, o.y, 0};
    }
    if (eng::ui::ScrollView* sv = mScroll.Get()) mScrollPosition = sv->transform().localPosition();
}

void UIMutiWrapContent::Awake() {
    CacheScrollView();
    RecordScroll();
}

void UIMutiWrapContent::Start() {
    SortBasedOnScrollMovement();
    WrapContent();
    HideBar();
    if (eng::ui::ScrollView* sv = mScroll.Get()) {
        sv->onStoppedMoving.Add(eng::ui::Callback(this, &UIMutiWrapContent::HideBar));
        if (eng::ui::Panel* p = mPanel.Get()) {
            panleOffset = Along(p->clipOffset(), mHorizontal);
            // A repeated Start would otherwise leave two listeners, and each move would wrap
            // twice.
            if (listener_) eng::ui::ClipMove::Remove(listener_);
            listener_ = eng::ui::ClipMove::Add(p, this, [this](eng::ui::Panel* moved) { OnMove(moved); });
        }
        RecordScroll();
    }
    // Cleared last, because the WrapContent call above relies on it to fill cells that did not
    // need to move.
    mFirstTime = false;
}

void UIMutiWrapContent::OnDestroy() {
    if (listener_) eng::ui::ClipMove::Remove(listener_);
}

void UIMutiWrapContent::HideBar() {
    if (eng::ui::ProgressBar* bar = scrollBar.Get()) bar->gameObject()->SetActive(false);
}

float UIMutiWrapContent::ViewLength() const {
    eng::ui::Panel* p = mPanel.Get();
    return p ? Along(p->GetViewSize(), mHorizontal) : 0.0f;
}

// Whole lines in view plus two, times the cells per line, and at least 5. A view of 450 with cells
// of 100 and 2 per line gives 6.5, cut to 6 lines, so 12 cells.
int32_t UIMutiWrapContent::GetItemCount() const {
    float cell = CellLength();
    // Written as a negation so that a NaN cell length is caught along with zero and negative ones.
    if (!(cell > 0)) return 5;
    auto lines = static_cast<int32_t>(ViewLength() / cell + 2.0f);
    return std::max(5, PerLine() * lines);
}

eng::Vec3 UIMutiWrapContent::PositionOf(int32_t i) const {
    const int32_t per = PerLine();
    const int32_t a = i / per, b = i % per;
    float c = static_cast<float>(b - per / 2) + (per % 2 == 0 ? 0.5f : 0.0f);
    float line = static_cast<float>(a);
    if (!mHorizontal) return {c * width, isReverse ? line * height : -line * height, 0};
    return {isReverse ? -line * width : line * width, -c * height, 0};
}

// Undoes PositionOf; rounding absorbs small float drift. With 4 per line and cells of 100 by 50,
// (-50, -50) gives slot 1 and line -1, so 1 + 4 = 5. A place before the first line gives a
// negative index, which callers must check.
int32_t UIMutiWrapContent::GetRealIndex(eng::Vec3 p) const {
    const int32_t per = PerLine();
    const float e = per % 2 == 0 ? 0.5f : 0.0f;
    const float half = static_cast<float>(per / 2);
    if (!mHorizontal) {
        int32_t slot = Nearest(p.x / width + half - e);
        int32_t line = Nearest(p.y / height);
        return isReverse ? slot + line * per : slot - line * per;
    }
    int32_t slot = Nearest(half - p.y / height - e);
    int32_t line = Nearest(p.x / width);
    return isReverse ? slot - line * per : slot + line * per;
}

int32_t UIMutiWrapContent::GetRealIndex(const eng::GameObject& cell) const {
    return GetRealIndex(cell.transform().localPosition());
}

void UIMutiWrapContent::UpdateItem(eng::GameObject* cell, int32_t index) {
    if (onInitializeItem.empty() || !cell) return;
    int32_t real = GetRealIndex(*cell);
    if (real < 0 || real > maxIndex) return;
    // A callback may destroy the cell, which empties this reference and ends the loop. The handler
    // list is copied because a callback may also change it.
    eng::Ref<eng::GameObject> keep = cell->Self();
    for (const auto& fn : std::vector<OnInitializeItem>(onInitializeItem)) {
        if (!keep) return;
        if (fn) fn(cell, index, real);
    }
}

void UIMutiWrapContent::SortBasedOnScrollMovement() {
    if (!CacheScrollView()) return;
    mChildren.clear();
    for (int i = 0; i < gameObject()->ChildCount(); ++i) {
        eng::GameObject* c = gameObject()->GetChild(i);
        // With culling on, an inactive child may just be scrolled out of view, so it still belongs
        // to the pool. With culling off, inactive children are left out.
        if (cullContent || c->activeSelf()) mChildren.push_back(c->Self());
    }
    const bool h = mHorizontal;
    // Cells of one line share the same coordinate; the stable sort keeps them in child order.
    std::stable_sort(mChildren.begin(), mChildren.end(),
                     [h](const eng::Ref<eng::GameObject>& a, const eng::Ref<eng::GameObject>& b) {
                         eng::Vec3 pa = a->transform().localPosition(), pb = b->transform().localPosition();
                         return h ? pa.x < pb.x : pa.y > pb.y;
                     });
    ResetChildPositions();
}

void UIMutiWrapContent::SortAlphabetically() {
    if (!CacheScrollView()) return;
    mChildren.clear();
    for (int i = 0; i < gameObject()->ChildCount(); ++i) mChildren.push_back(gameObject()->GetChild(i)->Self());
    std::stable_sort(mChildren.begin(), mChildren.end(),
                     [](const eng::Ref<eng::GameObject>& a, const eng::Ref<eng::GameObject>& b) {
                         return a->name() < b->name();
                     });
    ResetChildPositions();
}

void UIMutiWrapContent::ResetChildPositions() {
    for (size_t i = 0; i < mChildren.size(); ++i) {
        eng::GameObject* cell = mChildren[i].Get();
        if (!cell) continue;
        const auto index = static_cast<int32_t>(i);
        cell->transform().SetLocalPosition(PositionOf(index));
        if (index <= maxIndex) {
            UpdateItem(cell, index);
            // Checked again because UpdateItem runs callbacks that may have destroyed the cell.
            if (mChildren[i]) cell->SetActive(true);
        } else {
            cell->SetActive(false);
        }
    }
}

void UIMutiWrapContent::WrapContent() {
    eng::ui::Panel* panel = mPanel.Get();
    if (!panel) return;
    const auto n = static_cast<int32_t>(mChildren.size());
    const int32_t per = PerLine();
    const float L = CellLength();
    const int32_t lines = (n - 1) / per + 1;
    const float extents = L * static_cast<float>(lines) * 0.5f;
    // The distance a cell jumps, equal to the pool's full length. With 12 cells, 2 per line and a
    // length of 100 there are 6 lines, so extents is 300 and span 600: a cell at -350 from the
    // middle goes to 250.
    const float span = extents * 2.0f;
    auto corners = eng::ui::PanelCornersIn(*panel, transform());
    eng::Vec3 center = (corners[0] + corners[2]) * 0.5f;
    const float mid = Along(center, mHorizontal);
    const float bandStart = Along(corners[0], mHorizontal) - L;
    const float bandEnd = Along(corners[2], mHorizontal) + L;
    // A lone cell is never moved, and restrictWithinPanel keeps its value too.
    if (n == 1) return;
    bool reachedEnd = false;
    for (int32_t i = 0; i < n; ++i) {
        eng::GameObject* cell = mChildren[static_cast<size_t>(i)].Get();
        if (!cell) continue;
        eng::Vec3 pos = cell->transform().localPosition();
        float d = Along(pos, mHorizontal) - mid;
        float judged = d;
        if (d < -extents || d > extents) {
            eng::Vec3 candidate = pos;
            Along(candidate, mHorizontal) += d < -extents ? span : -span;
            judged = Along(candidate, mHorizontal) - mid;
            int32_t real = GetRealIndex(candidate);
            // Equal bounds switch the range check off, so the cell then moves whatever index its
            // new place has.
            if (minIndex == maxIndex || (minIndex <= real && real <= maxIndex)) {
                cell->transform().SetLocalPosition(candidate);
                UpdateItem(cell, i);
            } else {
                // The cell stays where it is, since its new place has no data; the scroll view is
                // restricted below.
                reachedEnd = true;
            }
        } else if (mFirstTime) {
            UpdateItem(cell, i);
        }
        // UpdateItem may have destroyed the cell, hence the second look at mChildren. A held cell
        // keeps its active state so that the press is not cut off.
        if (cullContent && mChildren[static_cast<size_t>(i)] && !HeldByPointer(cell)) {
            float dd = judged + Along(panel->clipOffset(), mHorizontal) -
                       Along(transform().localPosition(), mHorizontal);
            // A cell whose place lies beyond the data stays hidden: it has nothing to show.
            int32_t real = GetRealIndex(*cell);
            cell->SetActive(bandStart < dd && dd < bandEnd && real >= 0 && real <= maxIndex);
        }
    }
    if (eng::ui::ScrollView* sv = mScroll.Get()) {
        // True when the pool's lines hardly fill the view: 450 over 100 gives 5 - 1 = 4, so 8
        // cells at 2 per line qualify and 12 do not.
        bool fewLines = L > 0 && std::ceil(ViewLength() / L) - 1.0f >= static_cast<float>(n / per);
        sv->restrictWithinPanel = reachedEnd || fewLines;
    }
}

void UIMutiWrapContent::OnMove(eng::ui::Panel* panel) {
    if (!gameObject()->activeInHierarchy()) return;
    if (eng::ui::ProgressBar* bar = scrollBar.Get()) {
        bar->gameObject()->SetActive(true);
        eng::ui::Panel* p = panel ? panel : mPanel.Get();
        float moved = p ? std::fabs(Along(p->clipOffset(), mHorizontal) - panleOffset) : 0.0f;
        float range = CellLength() * static_cast<float>(maxIndex - minIndex + 1) - ViewLength();
        // A range of zero or less would divide by zero or turn the sign, so the bar shows 0.
        bar->SetValue(range > 0 ? moved / range : 0.0f);
    }
    WrapContent();
}

void UIMutiWrapContent::ReSetScroll(bool isSelfReSet) {
    mChildren.clear();
    HideBar();
    if (eng::ui::ScrollView* sv = mScroll.Get()) {
        // Stopped before the position is set, or a running spring could pull the content away
        // again.
        sv->DisableSpring();
        if (isSelfReSet) {
            sv->ResetPosition();
        } else {
            if (eng::ui::Panel* p = mPanel.Get()) p->SetClipOffset({mScrollCorners.x, mScrollCorners.y});
            sv->transform().SetLocalPosition(mScrollPosition);
        }
    }
    SortBasedOnScrollMovement();
}

// The extra pass brings culling and restrictWithinPanel up to date at once instead of at the next
// clip move.
void UIMutiWrapContent::WrapReset(bool isSelfReSet) {
    ReSetScroll(isSelfReSet);
    WrapContent();
}

} // namespace Devozaz
