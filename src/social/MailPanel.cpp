#include "src/social/MailPanel.h"

#include "engine/core/GameObject.h"
#include "src/app/NotBuilt.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/UnreadReply.h"

namespace Devozaz {

void MailPanel::GetMail(bool) {
    NotBuilt("MailPanel.GetMail");
    SendAwaitingUnread<23100>(13100);
}

void MailPanel::NewMail() {
    // The window that would fetch the list again when shown is not built; it is never shown.
    NotBuilt("MailPanel.NewMail");
    newEmail = true;
    RefreshRed();
}

void MailPanel::RefreshRed() {
    GameUIMain* m = GameUIMain::instance();
    if (eng::GameObject* dot = m && m->gameObject() ? m->gameObject()->FindChild("RootTopLeft/Grid2/Email/Red") : nullptr)
        dot->SetActive(newEmail);
}

void MailPanel::ButtonOpen() { NotBuilt("MailPanel.ButtonOpen"); }

} // namespace Devozaz
