#include "src/shop/SevenPanel.h"

#include "src/app/NotBuilt.h"
#include "src/net/UnreadReply.h"

namespace Devozaz {

void SevenPanel::GetSevenInfo() {
    NotBuilt("SevenPanel.GetSevenInfo");
    SendAwaitingUnread<26020>(16020);
}

void SevenPanel::ButtonOpen() { NotBuilt("SevenPanel.ButtonOpen"); }

// Never shown while the window is not built.
bool SevenPanel::IsShow() { return false; }

void SevenPanel::Refresh() { NotBuilt("SevenPanel.Refresh"); }

void SevenPanel::RefreshRed() { NotBuilt("SevenPanel.RefreshRed"); }

} // namespace Devozaz
