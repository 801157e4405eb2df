#pragma once
// MailPanel ("EmailPanel"): the mail window, which also keeps the mail cache for the whole run.
// The list reply merges into the cache; the window shows the mails unread first, each newer
// first, with the focused mail's detail (which marks it read, 13101), takes one attachment
// (13102) or deletes a mail without one (13103), takes every attachment at once (13102 with 0),
// and keeps the main screen's mail dot.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handler.h"
#include "engine/core/Ref.h"
#include "engine/ui/Fwd.h"
#include "src/app/StaticWindow.h"

namespace eng::ui {
class WrapContent;
}

namespace Devozaz {

class ReceiveParse;
class RewardData;
class One_Item;

class MailPanel : public StaticWindow<MailPanel> {
public:
    static constexpr const char* TemplateName = "EmailPanel";
    static constexpr const char* RowTemplate = "One_Email";
    static constexpr int16_t CM_EMAIL_LIST = 13100;
    static constexpr int16_t CM_EMAIL_READ = 13101;
    static constexpr int16_t CM_EMAIL_ITEM = 13102;
    static constexpr int16_t CM_EMAIL_DELETE = 13103;
    static constexpr int16_t SM_EMAIL_LIST = 23100;
    static constexpr int16_t SM_ITEM_RESULT = 21003;
    // A title id that means the server wrote the title and the body out as text.
    static constexpr int32_t SYSTEM_MAIL = -30000;
    static constexpr int32_t ItemCells = 5;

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
    // The list reply: merges the mails read into the cache and clears the new-mail mark. A record
    // that runs past the body ends the list; the records before it are kept.
    static void CallBack_SM_EMAIL_LIST(const eng::Objs& args);
    // Reads a game mail's argument fields for its content id and returns the body text.
    static std::string GetContent(ReceiveParse& rp, int32_t contentId);
    // New mail arrived: marks it, lights the mail dot and, with the window open, asks for the list.
    static void NewMail();
    static bool IsShow();
    // Shows the main screen's mail dot while new mail is marked or a cached mail is unread.
    static void RefreshRed();
    // The main screen's mail button: opens the window, or tips -40960 with no mail.
    static void ButtonOpen();
    // Ids in display order: unread first, then the higher id first.
    static std::vector<int32_t> SortMailList();

    void ButtonClose();
    void ClearData();
    void FocusOne(int32_t fid);
    void GetMailReward();
    void GetAllMailReward();
    void GetReward(const eng::Objs& args);
    void GetRewardAll(const eng::Objs& args);
    void DeleteMail(const eng::Objs& args);
    void RefreshMailList();
    void RefreshOneMail(eng::GameObject* row, const MailData* mail);
    void OnWrapUpdated(eng::GameObject* row, int32_t wrapIndex, int32_t realIndex);
    void RefreshMailDetail();

    // A new-mail notice arrived and no list reply has been read since.
    static inline bool newEmail = false;
    // The mail cache by mail id, kept for the whole run.
    static inline std::map<int32_t, MailData> allMail;

    std::vector<int32_t> fids;
    int32_t focusID = 0;
    eng::Ref<eng::ui::WrapContent> wrapContent;
    eng::Ref<eng::GameObject> mailList, form1, form2, focus, focusList, getAll, detailName;
    eng::Ref<eng::ui::Grid> itemGrid;
    std::vector<eng::Ref<One_Item>> items;

    static void Build(eng::GameObject& root);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    void Open();
    void Drop(int32_t fid);
};

} // namespace Devozaz
