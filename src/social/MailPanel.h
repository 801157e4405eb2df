#pragma once
// The mail window: a stand-in until mail is built.

namespace Devozaz {

class MailPanel {
public:
    // Asks for the mail list.
    static void GetMail(bool reset);
    // New mail arrived.
    static void NewMail();
    // Opens the window.
    static void ButtonOpen();
};

} // namespace Devozaz
