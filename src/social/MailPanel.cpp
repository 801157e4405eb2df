#include "src/social/MailPanel.h"

#include "src/app/NotBuilt.h"
#include "src/net/UnreadReply.h"

namespace Devozaz {

void MailPanel::GetMail(bool) {
    NotBuilt("MailPanel.GetMail");
    SendAwaitingUnread<23100>(13100);
}

void MailPanel::NewMail() { NotBuilt("MailPanel.NewMail"); }

void MailPanel::ButtonOpen() { NotBuilt("MailPanel.ButtonOpen"); }

} // namespace Devozaz
