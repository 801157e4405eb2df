#pragma once
// The mail window: a stand-in until mail is built. It keeps the new-mail mark and the main
// screen's mail dot; the mail list itself is not read yet.

namespace Devozaz {

class MailPanel {
public:
    // Asks for the mail list.
    static void GetMail(bool reset);
    // New mail arrived: marks it and lights the mail dot.
    static void NewMail();
    // Shows the main screen's mail dot while new mail is marked.
    static void RefreshRed();
    // Opens the window.
    static void ButtonOpen();

    // A new-mail notice arrived.
    static inline bool newEmail = false;
};

} // namespace Devozaz
