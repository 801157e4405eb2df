// The account history: at most five accounts, newest first, kept across restarts under
// "AccountHistory" without passwords; the passwords only in the credential store.
#include "tests/sdk/SdkFixture.h"

namespace Devozaz::test {
namespace {

class HistoryTest : public SdkTest {
protected:
    static std::shared_ptr<AccountInfo> Entry(const std::string& id, const std::string& pwd = "") {
        return std::make_shared<AccountInfo>(id, "name" + id, pwd, true, false);
    }
    static std::vector<std::string> Ids() {
        std::vector<std::string> out;
        for (const auto& a : QvSDKData::Instance().mRecentAccountInfoList) out.push_back(a->accountId);
        return out;
    }
    // A new process: the SDK state made afresh, the history read back as the initialisation does.
    static void Restart() {
        QvSDKData::Reset();
        QvSDKData::Instance().OnInit(R"({"errCode":1})");
    }
    static std::optional<std::string> Secret(const std::string& id) {
        return eng::CredentialStore::Current().Load(QvPlayerPref::CREDENTIAL_SERVICE, id);
    }
};

TEST_F(HistoryTest, KeepsFiveNewestAcrossRestarts) {
    QvSDKData& d = QvSDKData::Instance();
    for (const char* id : {"E", "D", "C", "B", "A"}) d.WriteHistory(Entry(id, std::string("pw") + id));
    Restart();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    QvSDKData::Instance().WriteHistory(Entry("F", "pwF"));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"F", "A", "B", "C", "D"}));
    EXPECT_FALSE(Secret("E")); // the dropped account's password goes with it
    // An account already in the history moves to the front without a duplicate.
    QvSDKData::Instance().WriteHistory(Entry("C", "pwC2"));
    Restart();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"C", "F", "A", "B", "D"}));
    EXPECT_EQ(QvSDKData::Instance().mRecentAccountInfoList.front()->pwd, "pwC2");
}

TEST_F(HistoryTest, PasswordsLiveOnlyInTheCredentialStore) {
    QvSDKData::Instance().WriteHistory(Entry("1", "hunter2"));
    const std::string stored = QvPlayerPref::GetAccountInfo();
    EXPECT_EQ(stored.find("hunter2"), std::string::npos);
    SdkJson::Value v = SdkJson::Parse(stored);
    ASSERT_TRUE(v.is_array());
    EXPECT_EQ(v[0]["pwd"], "");
    std::vector<std::string> members;
    for (const auto& [k, _] : v[0].items()) members.push_back(k);
    EXPECT_EQ(members, (std::vector<std::string>{"accountName", "pwd", "timestamp", "isBind", "accountId", "time",
                                                 "isFacebookLogin"}));
    EXPECT_EQ(Secret("1"), "hunter2");
    Restart();
    EXPECT_EQ(QvSDKData::Instance().mRecentAccountInfoList.at(0)->pwd, "hunter2");
}

TEST_F(HistoryTest, PlainPasswordsOfAnOlderHistoryMoveToTheCredentialStore) {
    QvPlayerPref::SetAccountInfo(
        R"([{"accountName":"a","pwd":"old-plain","timestamp":0,"isBind":true,"accountId":"7","time":"2021/03/01","isFacebookLogin":false}])");
    Restart();
    EXPECT_EQ(QvSDKData::Instance().mRecentAccountInfoList.at(0)->pwd, "old-plain");
    EXPECT_EQ(Secret("7"), "old-plain");
    EXPECT_EQ(QvPlayerPref::GetAccountInfo().find("old-plain"), std::string::npos);
}

TEST_F(HistoryTest, UnreadableHistoryStartsEmptyAndIsReplacedOnTheNextWrite) {
    const char* broken[] = {R"([{"accountName":"a","accountId":"1","isBi)", "{}", R"([{"isBind":"yes"}])"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        QvPlayerPref::SetAccountInfo(text);
        eng::LogCapture log;
        Restart();
        EXPECT_TRUE(QvSDKData::Instance().mRecentAccountInfoList.empty());
        EXPECT_TRUE(log.Contains("read history account Error!,Clear!"));
        EXPECT_EQ(QvPlayerPref::GetAccountInfo(), text); // kept until the next save
    }
    QvSDKData::Instance().WriteHistory(Entry("9"));
    EXPECT_EQ(SdkJson::Parse(QvPlayerPref::GetAccountInfo()).size(), 1u);
}

TEST_F(HistoryTest, DeleteRemovesTheAccountAndItsPassword) {
    QvSDKData& d = QvSDKData::Instance();
    d.WriteHistory(Entry("1", "p1"));
    eng::LogCapture log;
    d.DeleteHistory(*Entry("2"));
    EXPECT_TRUE(log.Contains("remove failed"));
    d.DeleteHistory(*Entry("1"));
    EXPECT_EQ(QvPlayerPref::GetAccountInfo(), "[]");
    EXPECT_FALSE(Secret("1"));
}

TEST_F(HistoryTest, GuestBindReminderDays) {
    struct Case {
        int daysAgo;
        bool due;
    };
    const Case cases[] = {{0, false}, {3, true}, {4, false}, {7, true}, {15, true}, {30, true}, {31, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.daysAgo);
        AccountInfo a;
        a.time = SdkPlatform::ShortDate(SdkPlatform::ToLocal(eng::WallClock::NowMs() / 1000 - c.daysAgo * 86400));
        EXPECT_EQ(a.IsNeedBind(), c.due);
    }
    // Across a year end the days are counted from the calendar, not the day of the year.
    eng::WallClock::Set(At(2022, 1, 2, 9, 0, 0));
    AccountInfo a;
    a.time = "2021/12/26";
    EXPECT_TRUE(a.IsNeedBind());
    a.time = "2021/01/01"; // a year and a day ago: no reminder
    EXPECT_FALSE(a.IsNeedBind());
    a.time = "not a date";
    EXPECT_FALSE(a.IsNeedBind());
}

} // namespace
} // namespace Devozaz::test
