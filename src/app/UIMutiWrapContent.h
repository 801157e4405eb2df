#pragma once
// UIMutiWrapContent: the recycling list with several cells per line. It sits on the content
// object of a scrolling list and lays its child cells out in lines of maxPerLine, each line
// centred on the content's axis: vertical lists run downward (upward when reversed), horizontal
// ones to the right (leftward when reversed). When the player scrolls, cells that leave the view
// at one end move to the other end and the owner fills each moved cell with the data entry of
// its new place (onInitializeItem: cell, its position in the pool, data index).
//
// Owner's protocol: set maxIndex to the entry count - 1, keep min(entries, GetItemCount())
// active cells under the content, then ReSetScroll(true) (or WrapReset) whenever the data change.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollView.h"

namespace Devozaz {

class UIMutiWrapContent : public eng::Component {
public:
    using OnInitializeItem = std::function<void(eng::GameObject* cell, int32_t wrapIndex, int32_t realIndex)>;

    int32_t maxPerLine = 1;
    float width = 100.0f;
    float height = 100.0f;
    int32_t minIndex = 0;
    int32_t maxIndex = 0;
    bool cullContent = true;
    std::vector<OnInitializeItem> onInitializeItem;
    eng::Ref<eng::ui::ProgressBar> scrollBar;
    bool isReverse = false;
    bool mHorizontal = false;
    bool mFirstTime = true;
    std::vector<eng::Ref<eng::GameObject>> mChildren;
    eng::Ref<eng::GameObject> mTrans;
    eng::Ref<eng::ui::Panel> mPanel;
    eng::Ref<eng::ui::ScrollView> mScroll;
    eng::Vec3 mScrollCorners{};
    eng::Vec3 mScrollPosition{};
    float panleOffset = 0.0f;

    // The pool size an owner should create.
    int32_t GetItemCount() const;
    void ReSetScroll(bool isSelfReSet);
    void WrapReset(bool isSelfReSet);
    virtual void UpdateItem(eng::GameObject* cell, int32_t index);
    int32_t GetRealIndex(eng::Vec3 position) const;
    int32_t GetRealIndex(const eng::GameObject& cell) const;
    // Local position of a pool position or data index.
    eng::Vec3 PositionOf(int32_t index) const;
    void SortBasedOnScrollMovement();
    void SortAlphabetically();
    void ResetChildPositions();
    // One wrap pass (run on every clip move).
    void WrapContent();
    bool CacheScrollView();

    virtual void OnMove(eng::ui::Panel* panel);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int32_t PerLine() const { return maxPerLine < 1 ? 1 : maxPerLine; }
    float CellLength() const { return mHorizontal ? width : height; }
    float ViewLength() const;
    void RecordScroll();
    void HideBar();
    int listener_ = 0;
};

} // namespace Devozaz
