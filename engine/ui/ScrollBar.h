#pragma once
// ScrollBar: a bar whose value is the scrolled share of a scroll view's content (0 at the start,
// 1 at the end) and whose size is the visible share. The scroll view keeps both up to date as it
// moves, and follows the value when someone else sets it.
#include "engine/ui/ProgressBar.h"

namespace eng::ui {

class ScrollBar : public ProgressBar {
public:
    float barSize() const { return barSize_; }
    void SetBarSize(float s) { barSize_ = Mathf::Clamp01(s); }
    bool vertical() const {
        return fillDirection == BarDirection::BottomToTop || fillDirection == BarDirection::TopToBottom;
    }

private:
    float barSize_ = 1.0f;
};

} // namespace eng::ui
