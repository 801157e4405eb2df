#include "src/guild/RootMeetMain.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void RootMeetMain::ButtonOpen() { NotBuilt("RootMeetMain.ButtonOpen"); }

// Never shown while the window is not built.
bool RootMeetMain::IsShow() { return false; }

void RootMeetMain::RequestData() { NotBuilt("RootMeetMain.RequestData"); }

bool RootMeetMain::MeetMainRedPoint() { return false; }

} // namespace Devozaz
