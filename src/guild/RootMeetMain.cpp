#include "src/guild/RootMeetMain.h"

#include "src/app/NotBuilt.h"
#include "src/net/UnreadReply.h"

namespace Devozaz {

void RootMeetMain::ButtonOpen() {
    NotBuilt("RootMeetMain.ButtonOpen");
    shown = true;
}

bool RootMeetMain::IsShow() { return shown; }

void RootMeetMain::RequestData() {
    NotBuilt("RootMeetMain.RequestData");
    SendAwaitingUnread<24030>(14030);
}

bool RootMeetMain::MeetMainRedPoint() { return false; }

} // namespace Devozaz
