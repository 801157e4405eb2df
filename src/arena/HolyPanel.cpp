#include "src/arena/HolyPanel.h"

#include "src/app/NotBuilt.h"
#include "src/net/UnreadReply.h"

namespace Devozaz {

void HolyPanel::SetRed(bool) { NotBuilt("HolyPanel.SetRed"); }

void HolyPanel::GetInfo() {
    NotBuilt("HolyPanel.GetInfo");
    SendAwaitingUnread<22300>(12300);
}

void HolyPanel::ButtonOpen() { NotBuilt("HolyPanel.ButtonOpen"); }

} // namespace Devozaz
