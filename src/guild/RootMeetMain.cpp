#include "src/guild/RootMeetMain.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void RootMeetMain::ButtonOpen() {
    NotBuilt("RootMeetMain.ButtonOpen");
    shown = true;
}

bool RootMeetMain::IsShow() { return shown; }

void RootMeetMain::RequestData() { NotBuilt("RootMeetMain.RequestData"); }

bool RootMeetMain::MeetMainRedPoint() { return false; }

} // namespace Devozaz
