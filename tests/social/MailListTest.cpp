// The mail list asked for at every entry to the world, answered by the sandbox's game server: the
// reply fills the mail cache (system mails as written, game mails built from their language text
// and arguments) and decides the main screen's mail dot; a record cut short ends the list there.
#include "tests/support/FeatureFixture.h"
#include "tests/support/MainScreen.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/net/NetData.h"
#include "src/social/MailPanel.h"

namespace Devozaz::test {
namespace {

constexpr int64_t SentTime = 1767000000000; // 2025-12-29 09:20 UTC

// A system mail record: title and body as text.
Body& SystemMail(Body& b, int32_t fid, const std::string& title, bool read, bool attachment = false) {
    // Fields go out in the order the client reads them: id, kind, title, body, attachment, time,
    // read flag. The record carries no length of its own, so each field has to be written in full
    // for the next to be found.
    b.Int(fid).Int(MailPanel::SYSTEM_MAIL).Str(title).Str("body of " + title);
    if (attachment) {
        // An attachment is a flag of 1, a count of resources, a type byte and an amount for each
        // of them, and two closing zero bytes. Without one, a single 0 stands in its place.
        b.Byte(1).Byte(1).Byte(2).Int(50).Byte(0).Byte(0); // 50 of resource 2
    } else {
        b.Byte(0);
    }
    // Time and read flag follow in either case. Returning b lets a caller go on writing behind the
    // record.
    return b.Long(SentTime).Byte(read ? 1 : 0);
}

// The mail cache and the new-mail mark are static members of MailPanel, so they outlive a single
// request. Tests therefore begin with a resetting Ask or set the mark themselves.
class MailListTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // Separators and word order differ between the texts so that a missing or swapped argument
        // shows in the built body. An id left out here, such as -600, comes out as "L-600".
        SetNamedLanguageTexts(FirstTextId, LastTextId,
                              {{-30069, "{0}+{1}"}, {-30061, "plain {0}"}, {-30050, "{0}:{1},{2},{3}"},
                               {-30041, "{0}/{1}/{2}"}, {-30037, "{0} {1}"}, {-30034, "{0} {1}{2}{3}{4}{5}{6}"},
                               {-30031, "{0}|{1}|{2}"}, {-30028, "{0}|{1}|{2}"}, {-30026, "{0}|{1}|{2}|{3}"},
                               {-30013, "{0}|{1}|{2}|{3}"}, {-30009, "{0}|{1}|{2}|{3}"}, {-30004, "{0} {1}"},
                               {-30002, "{0} in {1}"}, {-29999, "{0} only"}, {-30017, "hi {0}"}, {-700, "Ship"},
                               {-701, "Isle"}, {-702, "Guard"}, {-703, "Drake"}, {-704, "Imp"}, {-705, "Crypt"}});
        LoadTable(XmlType::islandTransportTemplate, {{3, {{"name_i18n", "-700"}}}});
        LoadTable(XmlType::guildIslandTemplate, {{4, {{"name_i18n", "-701"}, {"monster_i18n", "-702"}}}});
        // Both columns end up in the body: -703 gives "Drake" and the level gives "Lv.30".
        LoadTable(XmlType::treasureBossTemplate, {{5, {{"name_i18n", "-703"}, {"level", "30"}}}});
        // A boss fight's name is found over three tables: boss 6 lists fights 60 and 61, position
        // row 61 holds monster 77, and 77 is named by -704, "Imp". Fight 60 and monster 78 have no
        // rows, so a wrong step on the way can't give "Imp".
        LoadTable(XmlType::bossTemplate, {{6, {{"fightId", "60@61"}}}});
        LoadTable(XmlType::fightPositionTemplate, {{61, {{"position", "0|0|77|78"}}}});
        LoadTable(XmlType::monsterTemplate, {{77, {{"name_i18n", "-704"}}}});
        LoadTable(XmlType::teamDuplicateTemplate, {{8, {{"name_i18n", "-705"}}}});
        // Texts and tables are in place before the world is entered. The macro is needed because a
        // fatal failure inside a helper returns from the helper alone, and SetUp would carry on.
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) { p.name = "Ann"; }));
    }
    void TearDown() override {
        FeatureTest::TearDown();
    }

    // The client asks for the list (reset or not) and the server answers with reply.
    void Ask(Body reply, bool reset = false) {
        // With reset the old cache is dropped; without it the reply is merged into what is there.
        Answered(MailPanel::CM_EMAIL_LIST, {std::move(reply)}, [reset] { MailPanel::GetMail(reset); });
    }
    // A new-mail notice, handled.
    void NewMailNotice() { Pushed(std::move(Body(NetData::SM_NOTICTION).Short(600))); }
    // False means either a dark dot or no such object on the main screen, so it is the
    // expectations of true that prove the path.
    bool Dot() const {
        eng::GameObject* dot = testsupport::MainScreenChild("RootTopLeft/Grid2/Email/Red");
        return dot && dot->activeSelf();
    }
    // Ids come in the cache's own order. The expected lists are ascending, so these tests rely on
    // allMail iterating by id.
    std::vector<int32_t> Cached() const {
        std::vector<int32_t> ids;
        for (const auto& [fid, m] : MailPanel::allMail) ids.push_back(fid);
        return ids;
    }
};

TEST_F(MailListTest, ReadsSystemMailsWithTheirAttachmentTimeAndReadFlag) {
    Body b(MailPanel::SM_EMAIL_LIST);
    b.Byte(2);
    SystemMail(b, 11, "Gift", true, true);
    SystemMail(b, 12, "News", false);
    ASSERT_NO_FATAL_FAILURE(Ask(std::move(b), true));

    std::string error;
    std::vector<sandbox::ReceivedFrame> sent = game.SentFrames(&error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().id, MailPanel::CM_EMAIL_LIST);
    // The body is empty even for a resetting request: the reset happens on the client and the
    // server isn't told.
    EXPECT_TRUE(sent.back().Body().empty());

    ASSERT_EQ(Cached(), (std::vector<int32_t>{11, 12}));
    const MailPanel::MailData& gift = MailPanel::allMail.at(11);
    EXPECT_EQ(gift.title, "Gift");
    EXPECT_EQ(gift.content, "body of Gift");
    // SentTime is in milliseconds. The text has no year and agrees with the UTC time.
    EXPECT_EQ(gift.time, "12-29 09:20");
    EXPECT_TRUE(gift.read);
    ASSERT_NE(gift.reward, nullptr);
    EXPECT_EQ(gift.reward->resultRes[static_cast<ResType>(2)], 50);
    const MailPanel::MailData& news = MailPanel::allMail.at(12);
    EXPECT_FALSE(news.read);
    // No attachment leaves a null pointer, not an empty reward, so code that uses reward has to
    // check it first.
    EXPECT_EQ(news.reward, nullptr);
}

TEST_F(MailListTest, BuildsAGameMailBodyFromItsKindsArguments) {
    struct Case {
        const char* name;
        int32_t contentId;
        // Writes the fields of this kind alone; the loop adds the common head and tail of the
        // record.
        std::function<void(Body&)> args;
        const char* content;
    };
    // In most kinds {0} is the player's name, which the client adds itself: -30050 carries 1, 2, 3
    // and reads "Ann:1,2,3". Kind -30069 fills {0} with its first number instead, and -30061 keeps
    // its braces as they are.
    const Case cases[] = {
        {"two numbers, no name", -30069, [](Body& b) { b.Int(4).Int(5); }, "4+5"},
        {"shown unformatted", -30061, [](Body&) {}, "plain {0}"},
        {"name and three numbers", -30050, [](Body& b) { b.Int(1).Int(2).Int(3); }, "Ann:1,2,3"},
        {"text then number", -30041, [](Body& b) { b.Str("Bo").Int(9); }, "Ann/Bo/9"},
        {"a short", -30037, [](Body& b) { b.Short(-2); }, "Ann -2"},
        {"six numbers", -30034, [](Body& b) { for (int32_t v = 1; v <= 6; ++v) b.Int(v); }, "Ann 123456"},
        {"text and a ship's name", -30031, [](Body& b) { b.Str("Bo").Int(3); }, "Ann|Bo|Ship"},
        {"an island's guard for an empty text", -30028, [](Body& b) { b.Int(4).Str(""); }, "Ann|Isle|Guard"},
        {"number, island, byte", -30026, [](Body& b) { b.Int(7).Int(4).Byte(2); }, "Ann|7|Isle|2"},
        {"a treasure boss and its level", -30013, [](Body& b) { b.Int(5); }, "Ann|Ann|Drake|Lv.30"},
        {"a boss fight's first monster", -30009, [](Body& b) { b.Int(6).Int(2).Int(8).Byte(1); }, "Ann|Imp|8|1"},
        {"a number as text", -30004, [](Body& b) { b.Int(1234567); }, "Ann 1234567"},
        {"a team stage's name", -30002, [](Body& b) { b.Int(8); }, "Ann in Crypt"},
        {"a kind without fields", -30017, [](Body&) {}, "hi Ann"},
        {"an id no kind names", -29999, [](Body&) {}, "Ann only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Body b(MailPanel::SM_EMAIL_LIST);
        // A game mail has a title text id where a system mail has its kind, and a content id where
        // the title would start. The content id decides which fields follow.
        b.Byte(2).Int(21).Int(-600).Int(c.contentId);
        c.args(b);
        b.Byte(0).Long(SentTime).Byte(1);
        // The next record starts where the kind's fields end.
        SystemMail(b, 22, "Next", true);
        ASSERT_NO_FATAL_FAILURE(Ask(std::move(b), true));
        // A kind that read one byte too many or too few would shift record 22 and spoil its id or
        // title, so this check covers the field lengths too.
        ASSERT_EQ(Cached(), (std::vector<int32_t>{21, 22}));
        EXPECT_EQ(MailPanel::allMail.at(21).title, "L-600");
        EXPECT_EQ(MailPanel::allMail.at(21).content, c.content);
        EXPECT_EQ(MailPanel::allMail.at(22).title, "Next");
    }
}

TEST_F(MailListTest, TheDotShowsNewOrUnreadMail) {
    struct Case {
        const char* name;
        bool notice; // a new-mail notice before the reply
        bool afterwards; // a new-mail notice after the reply
        // One entry for each mail, so the size is also the count sent.
        std::vector<bool> read;
        bool attachment;
        bool dot;
    };
    const Case cases[] = {
        {"the reply clears the notice's mark", true, false, {true}, false, false},
        {"an unread mail", false, false, {true, false}, false, true},
        {"a read mail with an attachment", false, false, {true}, true, false},
        {"an empty list", true, false, {}, false, false},
        {"a notice after the reply", false, true, {true}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mark is shared by all cases; clearing it makes the notice below the one thing that
        // can set it.
        MailPanel::newEmail = false;
        if (c.notice) {
            ASSERT_NO_FATAL_FAILURE(NewMailNotice());
            EXPECT_TRUE(Dot()) << "the notice lights the dot";
        }
        Body b(MailPanel::SM_EMAIL_LIST);
        b.Byte(static_cast<uint8_t>(c.read.size()));
        for (size_t k = 0; k < c.read.size(); ++k) SystemMail(b, static_cast<int32_t>(k + 1), "M", c.read[k], c.attachment);
        // The reset matters: the second case leaves mail 2 unread, and the third sends mail 1
        // alone, so a merge would keep 2 and light the dot.
        ASSERT_NO_FATAL_FAILURE(Ask(std::move(b), true));
        if (c.afterwards) {
            ASSERT_NO_FATAL_FAILURE(NewMailNotice());
        }
        EXPECT_EQ(Dot(), c.dot);
        // Unread mail lights the dot without setting the mark, as in the second case, where the
        // dot is on and newEmail is false.
        EXPECT_EQ(MailPanel::newEmail, c.afterwards);
    }
}

TEST_F(MailListTest, AReplyMergesIntoTheCacheAndOnlyAResetEmptiesIt) {
    Body first(MailPanel::SM_EMAIL_LIST);
    first.Byte(2);
    SystemMail(first, 1, "Old", false);
    SystemMail(first, 2, "Kept", true);
    ASSERT_NO_FATAL_FAILURE(Ask(std::move(first), true));

    Body second(MailPanel::SM_EMAIL_LIST);
    second.Byte(2);
    SystemMail(second, 1, "Again", true);
    SystemMail(second, 3, "New", true);
    ASSERT_NO_FATAL_FAILURE(Ask(std::move(second), false));
    // Mail 1 is overwritten, 2 stays though the second reply doesn't name it, and 3 is added.
    EXPECT_EQ(Cached(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(MailPanel::allMail.at(1).title, "Again") << "a mail named again is replaced";
    EXPECT_FALSE(Dot()) << "the unread mail was replaced by a read one";

    Body third(MailPanel::SM_EMAIL_LIST);
    third.Byte(1);
    SystemMail(third, 4, "Only", true);
    ASSERT_NO_FATAL_FAILURE(Ask(std::move(third), true));
    EXPECT_EQ(Cached(), (std::vector<int32_t>{4}));
}

TEST_F(MailListTest, ARecordCutShortEndsTheListAndKeepsTheRecordsBeforeIt) {
    struct Case {
        const char* name;
        std::function<void(Body&)> second; // the second of two records
    };
    // Each record breaks off at another depth: before its last byte, after two of four announced
    // resources, and after four of the six numbers that -30034 takes.
    const Case cases[] = {
        {"the read flag missing", [](Body& b) { b.Int(5).Int(MailPanel::SYSTEM_MAIL).Str("A").Str("B").Byte(0).Long(SentTime); }},
        {"an attachment cut short", [](Body& b) { b.Int(5).Int(MailPanel::SYSTEM_MAIL).Str("A").Str("B").Byte(1).Byte(4).Byte(2).Int(50).Byte(3).Int(7); }},
        {"a game mail's arguments cut short", [](Body& b) { b.Int(5).Int(-600).Int(-30034).Int(1).Int(2).Int(3).Int(4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MailPanel::allMail.clear();
        Body good(MailPanel::SM_EMAIL_LIST);
        SystemMail(good.Byte(1), 9, "Before", true);
        ASSERT_NO_FATAL_FAILURE(Ask(std::move(good), true));
        // The notice comes after the complete reply, which would have cleared the mark. Only then
        // can the cut reply be seen to leave it set.
        ASSERT_NO_FATAL_FAILURE(NewMailNotice());
        ASSERT_TRUE(MailPanel::newEmail);
        // Drops earlier lines so that the message found below belongs to this case's reply.
        engineLog.Clear();
        Body cut(MailPanel::SM_EMAIL_LIST);
        SystemMail(cut.Byte(2), 10, "Kept", false);
        c.second(cut);
        ASSERT_NO_FATAL_FAILURE(Ask(std::move(cut), false));
        EXPECT_EQ(Cached(), (std::vector<int32_t>{9, 10})) << "the record before the cut is kept";
        EXPECT_TRUE(MailPanel::newEmail) << "the mails behind the cut are still to come";
        // Mail 10 is unread and would light the dot by itself; the mark is proved by the check
        // above.
        EXPECT_TRUE(Dot());
        // Records are counted from 1, so the broken one behind mail 10 is number 2.
        EXPECT_TRUE(Logged("mail list ends at record 2 of 2"));
    }
    // A count that no body could hold reads nothing.
    engineLog.Clear();
    Body huge(MailPanel::SM_EMAIL_LIST);
    SystemMail(huge.Byte(200), 11, "A", true);
    ASSERT_NO_FATAL_FAILURE(Ask(std::move(huge), false));
    // Mail 11 is complete, yet it isn't stored: the count of 200 is refused before the first
    // record is read. The two ids are left from the last case.
    EXPECT_EQ(Cached(), (std::vector<int32_t>{9, 10}));
    EXPECT_TRUE(Logged("mail list refused"));
    // An empty body is an empty list.
    ASSERT_NO_FATAL_FAILURE(Ask(Body(MailPanel::SM_EMAIL_LIST), false));
    // Without even a count byte the reply still counts as a complete list, so it clears the mark
    // and, unlike the refused one, isn't an error.
    EXPECT_FALSE(MailPanel::newEmail);
}

} // namespace
} // namespace Devozaz::test
