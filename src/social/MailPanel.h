#pragma once
// The mail window: a stand-in until mail is built. It keeps the mail cache the list reply fills,
// the new-mail mark and the main screen's mail dot; the window itself is never shown.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Handler.h"

namespace Devozaz {

class ReceiveParse;
class RewardData;

class MailPanel {
public:
    static constexpr int16_t CM_EMAIL_LIST = 13100;
    static constexpr int16_t SM_EMAIL_LIST = 23100;
    // A title id that means the server wrote the title and the body out as text.
    static constexpr int32_t SYSTEM_MAIL = -30000;

    struct MailData {
        int32_t fid = 0;
        std::string title;
        std::string content;
        std::string time; // "MM-dd HH:mm"
        bool read = false;
        std::shared_ptr<RewardData> reward; // null: the mail carries nothing
    };

    // Asks for the mail list; with reset the cache is emptied first.
    static void GetMail(bool reset);
    // The list reply: merges the mails into the cache and clears the new-mail mark. A reply that
    // does not read whole changes nothing.
    static void CallBack_SM_EMAIL_LIST(const eng::Objs& args);
    // Reads a game mail's argument fields for its content id and returns the body text.
    static std::string GetContent(ReceiveParse& rp, int32_t contentId);
    // New mail arrived: marks it, lights the mail dot and, with the window open, asks for the list.
    static void NewMail();
    // The window is never shown while a stand-in.
    static bool IsShow() { return false; }
    // Shows the main screen's mail dot while new mail is marked or a cached mail is unread.
    static void RefreshRed();
    // Opens the window.
    static void ButtonOpen();

    // A new-mail notice arrived and no list reply has been read since.
    static inline bool newEmail = false;
    // The mail cache by mail id, kept for the whole run.
    static inline std::map<int32_t, MailData> allMail;
};

} // namespace Devozaz
