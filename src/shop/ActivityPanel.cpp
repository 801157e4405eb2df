#include "src/shop/ActivityPanel.h"

#include "src/app/NotBuilt.h"
#include "src/net/UnreadReply.h"

namespace Devozaz {

void ActivityPanel::GetActivity() {
    NotBuilt("ActivityPanel.GetActivity");
    SendAwaitingUnread<26000>(16000);
    SendAwaitingUnread<26010>(16010);
    SendAwaitingUnread<26700>(16700);
}

void ActivityPanel::FundLevelUP() { NotBuilt("ActivityPanel.FundLevelUP"); }

void ActivityPanel::AddTimeEvent() { NotBuilt("ActivityPanel.AddTimeEvent"); }

void ActivityPanel::RemoveTimeEvent() { NotBuilt("ActivityPanel.RemoveTimeEvent"); }

void ActivityPanel::ButtonOpen(int index) {
    lastIndex = index;
    NotBuilt("ActivityPanel.ButtonOpen");
}

void ActivityPanel::GetOnline() { NotBuilt("ActivityPanel.GetOnline"); }

} // namespace Devozaz
