#include "src/social/MailPanel.h"

#include "src/app/NotBuilt.h"

namespace Devozaz {

void MailPanel::NewMail() { NotBuilt("MailPanel.NewMail"); }

} // namespace Devozaz
