#pragma once
// The events window: a stand-in until the operating events are built.

namespace Devozaz {

class ActivityPanel {
public:
    // Asks for the events, the growth fund and the wishes.
    static void GetActivity();
    // The growth fund's level rewards.
    static void FundLevelUP();
    // Its online-gift second tick and meal minute tick.
    static void AddTimeEvent();
    static void RemoveTimeEvent();
    static void ButtonOpen(int index);
    // The tab last asked for, -1 for none.
    static inline int lastIndex = -1;
    static void GetOnline();
};

} // namespace Devozaz
