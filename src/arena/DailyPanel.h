#pragma once
// The daily challenge window: a stand-in until the daily challenges are built. Its counters reply
// is read already: the daily trials show the entries left from it.
#include "engine/core/Handler.h"

namespace Devozaz {

class DailyPanel {
public:
    // Asks for the day's counters (once at login); the reply fills the player's used entries and
    // purchases by challenge id.
    static void GetInfo();
    static void Net22010_CallBack(const eng::Objs& args);
    static void ButtonOpen();
    static void ButtonClose();
    // Redraw the shown hub: its diamonds, stamina and cards; its cards' entries left.
    static void Refresh();
    static void RefreshDaily();
};

} // namespace Devozaz
