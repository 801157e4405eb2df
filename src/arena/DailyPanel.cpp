#include "src/arena/DailyPanel.h"

#include "src/app/NotBuilt.h"
#include "src/net/UnreadReply.h"

namespace Devozaz {

void DailyPanel::GetInfo() {
    NotBuilt("DailyPanel.GetInfo");
    SendAwaitingUnread<22010>(12010);
}

void DailyPanel::ButtonOpen() { NotBuilt("DailyPanel.ButtonOpen"); }

void DailyPanel::Refresh() { NotBuilt("DailyPanel.Refresh"); }

void DailyPanel::RefreshDaily() { NotBuilt("DailyPanel.RefreshDaily"); }

// Never open while the window is a stand-in.
void DailyPanel::ButtonClose() {}

} // namespace Devozaz
