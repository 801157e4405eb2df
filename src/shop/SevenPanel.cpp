#include "src/shop/SevenPanel.h"

#include "src/app/NotBuilt.h"
#include "src/net/UnreadReply.h"

namespace Devozaz {

void SevenPanel::GetSevenInfo() {
    NotBuilt("SevenPanel.GetSevenInfo");
    SendAwaitingUnread<26020>(16020);
}

void SevenPanel::ButtonOpen() {
    NotBuilt("SevenPanel.ButtonOpen");
    shown = true;
}

bool SevenPanel::IsShow() { return shown; }

void SevenPanel::Refresh() {
    NotBuilt("SevenPanel.Refresh");
    ++refreshCalls;
}

void SevenPanel::RefreshRed() {
    NotBuilt("SevenPanel.RefreshRed");
    ++refreshRedCalls;
}

} // namespace Devozaz
