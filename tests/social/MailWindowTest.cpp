// The mail window over its cache against the sandbox's game server: a list of every content kind
// read field by field, the display order, the first opening that reads the top mail, the tip of
// an empty mailbox, the attachment's cells, takes that empty the box or keep the mails without
// attachment, and the bodies a rename builds again.
#include "tests/support/FeatureFixture.h"
#include "tests/support/MainScreen.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "src/data/PlayerData.h"
#include "src/main/cells/One_Item.h"
#include "src/net/NetData.h"
#include "src/social/MailPanel.h"
#include "tools/sandbox/RoadSocial.h"

namespace Devozaz::test {
namespace {

constexpr int64_t SentAt = 1767000000000;

// A system mail; resources gives the attachment's resource types (none: no attachment).
Body& Mail(Body& b, int32_t fid, bool read, std::vector<uint8_t> resources = {}) {
    // Title and body are made from the id, so a test can tell from "M9" alone which mail is shown.
    b.Int(fid).Int(MailPanel::SYSTEM_MAIL).Str("M" + std::to_string(fid)).Str("body " + std::to_string(fid));
    if (resources.empty()) {
        b.Byte(0);
    } else {
        // Each resource has the fixed amount 10; the tests here vary only the types and their
        // number.
        b.Byte(1).Byte(static_cast<uint8_t>(resources.size()));
        for (uint8_t type : resources) b.Byte(type).Int(10);
        b.Byte(0).Byte(0);
    }
    // Returning b allows nested calls, in which the innermost mail is written first.
    return b.Long(SentAt).Byte(read ? 1 : 0);
}

// The fixture keeps the window's object alive through object, while window is a plain pointer to
// the panel on it.
class MailWindowTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-30017, "hi {0}"}});
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) { p.name = "Ann"; }));
        // NetData has to hand out the fixture's own player, since the rename test changes the name
        // through player and expects it in the mail.
        NetData::playerData = player;
        // The template is looked up by name, so it must be registered before Instantiate.
        MailPanel::RegisterTemplate();
        object = eng::Templates::Instantiate(MailPanel::TemplateName);
        driver.Step();
        window = MailPanel::instance();
        ASSERT_NE(window, nullptr);
        // The window exists from here on but is hidden, so a later IsShow() is the work of the
        // test's own steps.
        ASSERT_FALSE(MailPanel::IsShow());
    }
    // Unlike a plain merge, the default here replaces the cache, so mails of an earlier Ask don't
    // linger.
    void Ask(Body reply, bool reset = true) {
        Answered(MailPanel::CM_EMAIL_LIST, {std::move(reply)}, [reset] { MailPanel::GetMail(reset); });
    }
    // Any notice other than the new-mail 600 will do. It gives a test a point to wait for when a
    // request, such as marking a mail read, isn't sent through Answered.
    void Sync() { Pushed(std::move(Body(NetData::SM_NOTICTION).Short(999))); }
    std::vector<int32_t> Cached() const {
        std::vector<int32_t> ids;
        for (const auto& [fid, m] : MailPanel::allMail) ids.push_back(fid);
        return ids;
    }
    bool Dot() const {
        eng::GameObject* dot = testsupport::MainScreenChild("RootTopLeft/Grid2/Email/Red");
        return dot && dot->activeSelf();
    }
    // The chained Byte calls return a reference to the temporary, so its contents are moved into
    // the result before it is gone.
    static Body ItemResult() { return std::move(Body(MailPanel::SM_ITEM_RESULT).Byte(1).Byte(0)); }

    eng::Ref<eng::GameObject> object;
    MailPanel* window = nullptr;
};

TEST_F(MailWindowTest, EveryContentKindReadsItsFieldsAndNoMore) {
    const std::vector<sandbox::RoadSocial::Mail> mails = sandbox::RoadSocial::EveryKind();
    Body b(MailPanel::SM_EMAIL_LIST);
    // The count is one byte and each kind takes two records, so at most 127 kinds fit: 127 give
    // 254, while 128 would wrap to 0.
    b.Byte(static_cast<uint8_t>(mails.size() * 2));
    for (size_t k = 0; k < mails.size(); ++k) {
        for (uint8_t byte : mails[k].bytes) b.Byte(byte);
        Mail(b, 1000 + static_cast<int32_t>(k), true); // a marker: read only where the kind's fields ended
    }
    ASSERT_NO_FATAL_FAILURE(Ask(std::move(b)));
    EXPECT_FALSE(Logged("mail list ends"));
    // The cache is keyed by id, so the sizes agree only if no kind's mail shares an id with
    // another or with a marker from 1000 up.
    ASSERT_EQ(MailPanel::allMail.size(), mails.size() * 2);
    for (size_t k = 0; k < mails.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(MailPanel::allMail.contains(mails[k].id));
        EXPECT_EQ(static_cast<bool>(MailPanel::allMail.at(mails[k].id).reward), mails[k].attachment);
        EXPECT_EQ(MailPanel::allMail.at(1000 + static_cast<int32_t>(k)).title, "M" + std::to_string(1000 + k));
    }
}

TEST_F(MailWindowTest, TheFirstOpeningShowsUnreadFirstAndReadsTheTopMail) {
    Body b(MailPanel::SM_EMAIL_LIST);
    Mail(Mail(Mail(Mail(b.Byte(4), 5, true), 9, false), 7, false), 3, true);
    ASSERT_NO_FATAL_FAILURE(Ask(std::move(b)));
    // Unread mails come first, 9 and 7, then the read ones, 5 and 3, each group from the highest
    // id down. All four have the same time, so time can't decide the order here.
    EXPECT_EQ(MailPanel::SortMailList(), (std::vector<int32_t>{9, 7, 5, 3}));
    MailPanel::ButtonOpen();
    ASSERT_TRUE(MailPanel::IsShow());
    EXPECT_EQ(window->focusID, 9);
    // The cache is changed as soon as the window opens, before the server has been waited for.
    EXPECT_TRUE(MailPanel::allMail.at(9).read);
    EXPECT_FALSE(MailPanel::allMail.at(7).read);
    EXPECT_TRUE(Dot()) << "7 is still unread";
    ASSERT_NO_FATAL_FAILURE(Sync());
    ASSERT_EQ(SentFramesSoFar(MailPanel::CM_EMAIL_READ).size(), 1u);
    // The request is the mail's id as a four-byte integer, highest byte first.
    EXPECT_EQ(SentFramesSoFar(MailPanel::CM_EMAIL_READ)[0].Body(), (std::vector<uint8_t>{0, 0, 0, 9}));
    eng::GameObject* rows = window->mailList.Get();
    ASSERT_NE(rows->FindChild("9"), nullptr) << "rows are named by their mail";
    EXPECT_EQ(window->detailName->GetComponent<eng::ui::Label>()->text(), "M9");
    EXPECT_TRUE(window->form2->activeSelf()) << "no attachment: the plain page";
    EXPECT_FALSE(window->form1->activeSelf());
}

TEST_F(MailWindowTest, AnEmptyMailboxTipsUntilANoticeOpensItOnTheList) {
    MailPanel::ButtonOpen();
    EXPECT_EQ(Tips().back(), "L-40960");
    EXPECT_FALSE(MailPanel::IsShow());
    // Opening an empty mailbox with no notice pending costs no request.
    EXPECT_TRUE(SentFramesSoFar(MailPanel::CM_EMAIL_LIST).empty());
    ASSERT_NO_FATAL_FAILURE(Pushed(std::move(Body(NetData::SM_NOTICTION).Short(600))));
    Body b(MailPanel::SM_EMAIL_LIST);
    Mail(b.Byte(1), 4, false);
    // After a notice the same button asks for the list itself, and the window is up once the reply
    // has been handled.
    ASSERT_NO_FATAL_FAILURE(Answered(MailPanel::CM_EMAIL_LIST, {std::move(b)}, [] { MailPanel::ButtonOpen(); }));
    EXPECT_TRUE(MailPanel::IsShow());
    EXPECT_EQ(Cached(), (std::vector<int32_t>{4}));
    EXPECT_FALSE(MailPanel::newEmail);
}

TEST_F(MailWindowTest, TheAttachmentsCellsNarrowAsTheyGrow) {
    struct Case {
        std::vector<uint8_t> resources;
        float width;
    };
    // One cell gets the full width and five get 100; the sizes between aren't pinned down here.
    for (const Case& c : {Case{{1}, 180}, Case{{1, 2, 3, 4, 5}, 100}}) {
        SCOPED_TRACE(c.resources.size());
        Body b(MailPanel::SM_EMAIL_LIST);
        Mail(b.Byte(1), 4, false, c.resources);
        ASSERT_NO_FATAL_FAILURE(Ask(std::move(b)));
        MailPanel::ButtonOpen();
        EXPECT_TRUE(window->form1->activeSelf());
        EXPECT_FLOAT_EQ(window->itemGrid->cellWidth, c.width);
        // The window must be hidden again, so that the next case opens it anew on its own mail 4.
        window->ButtonClose();
    }
}

// GetMailReward acts on the focused mail and picks its request by the attachment: mail 4 has one
// and is taken, while mail 7 at the end has none and is deleted.
TEST_F(MailWindowTest, TakingTheLastAttachmentClosesAndTakeAllKeepsTheMailsWithout) {
    Body one(MailPanel::SM_EMAIL_LIST);
    Mail(one.Byte(1), 4, false, {1});
    ASSERT_NO_FATAL_FAILURE(Ask(std::move(one)));
    MailPanel::ButtonOpen();
    ASSERT_NO_FATAL_FAILURE(Answered(MailPanel::CM_EMAIL_ITEM, {ItemResult()}, [this] { window->GetMailReward(); }));
    EXPECT_EQ(SentFramesSoFar(MailPanel::CM_EMAIL_ITEM)[0].Body(), (std::vector<uint8_t>{0, 0, 0, 4}));
    // The mail leaves the cache on the server's result, with no new list asked for.
    EXPECT_TRUE(MailPanel::allMail.empty());
    EXPECT_FALSE(MailPanel::IsShow()) << "the last mail taken closes the window";

    Body three(MailPanel::SM_EMAIL_LIST);
    Mail(Mail(Mail(three.Byte(3), 6, false, {1}), 7, false), 8, false, {2});
    ASSERT_NO_FATAL_FAILURE(Ask(std::move(three)));
    MailPanel::ButtonOpen();
    ASSERT_NO_FATAL_FAILURE(Answered(MailPanel::CM_EMAIL_ITEM, {ItemResult()}, [this] { window->GetAllMailReward(); }));
    // Id 0 stands for all mails in a take request, where a single take sends the mail's own id.
    EXPECT_EQ(SentFramesSoFar(MailPanel::CM_EMAIL_ITEM).back().Body(), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(Cached(), (std::vector<int32_t>{7}));
    EXPECT_TRUE(MailPanel::IsShow());
    EXPECT_EQ(window->focusID, 7) << "the focus moves to the first mail left";

    // A mail without attachment is deleted.
    ASSERT_NO_FATAL_FAILURE(Answered(MailPanel::CM_EMAIL_DELETE, {Body(NetData::SM_RIGHT)}, [this] { window->GetMailReward(); }));
    EXPECT_TRUE(MailPanel::allMail.empty());
    EXPECT_FALSE(MailPanel::IsShow());
}

TEST_F(MailWindowTest, ARenameBuildsTheBodiesWithTheNewName) {
    // Ask consumes its body, so the lambda builds a fresh one with the same bytes for each
    // request.
    auto list = [] {
        Body b(MailPanel::SM_EMAIL_LIST);
        b.Byte(1).Int(21).Int(-600).Int(-30017).Byte(0).Long(SentAt).Byte(1);
        return b;
    };
    ASSERT_NO_FATAL_FAILURE(Ask(list()));
    EXPECT_EQ(MailPanel::allMail.at(21).content, "hi Ann");
    // Nothing in the record changes between the two replies; the name is put in when a record is
    // read, so the second reading yields "hi Bea".
    player->name = "Bea";
    ASSERT_NO_FATAL_FAILURE(Ask(list(), true));
    EXPECT_EQ(MailPanel::allMail.at(21).content, "hi Bea");
}

} // namespace
} // namespace Devozaz::test
