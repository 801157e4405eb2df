#pragma once
// The mail window: a stand-in until mail is built.

namespace Devozaz {

class MailPanel {
public:
    // New mail arrived.
    static void NewMail();
};

} // namespace Devozaz
