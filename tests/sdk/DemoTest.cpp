// The SDK demo scene: its buttons drive the facade and its log shows the answers.
#include "tests/sdk/SdkFixture.h"

#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "src/sdk/AppStorePurchase.h"
#include "src/sdk/SDKDemo.h"

namespace Devozaz::test {
namespace {

class DemoTest : public SdkTest {
protected:
    // The server is started before the scene loads, and three frames are stepped before the root
    // is looked up. The result is null if the scene did not come up, so callers check it.
    SDKDemo* Open() {
        Server();
        RegisterSdkDemoScene();
        eng::SceneManager::LoadScene(SDKDemo::SceneName);
        driver.Step(3);
        eng::Ref<eng::GameObject> root = eng::GameObject::Find("SDKDemo");
        return root ? root->GetComponent<SDKDemo>() : nullptr;
    }
    // The field must exist below the scene's root, since the result of the search is used without
    // a check.
    void Set(const char* field, const std::string& value) {
        eng::GameObject::Find(std::string("SDKDemo/") + field)->GetComponent<eng::ui::InputField>()->SetValue(value);
    }
};

TEST_F(DemoTest, ButtonsDriveTheFacadeAndTheLogShowsTheAnswers) {
    SDKDemo* demo = Open();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->languageDrop->value, 1);
    EXPECT_EQ(demo->languageDrop->options.size(), 7u);
    // Hidden until a share answer asks for it further down.
    EXPECT_FALSE(demo->openFbBtn->gameObject()->activeSelf());
    ASSERT_TRUE(driver.Click("SDKDemo/InitBtn"));
    ASSERT_TRUE(Settle());
    // The text says that the initialisation succeeded.
    EXPECT_NE(demo->text->text().find("初始化成功"), std::string::npos);

    Set("RequestInput", "a,b");
    ASSERT_TRUE(driver.Click("SDKDemo/TestRequestButton"));
    ASSERT_TRUE(Settle());
    // The input is split at the comma and sent as a JSON array of strings.
    EXPECT_EQ(server->SdkRequests("FBInvite.php").at(0).Field("tInviteFriend"), R"(["a","b"])");

    // A recharge id that is not a number fails before any request.
    Set("RechargeId", "abc");
    // Called directly and not by a click, so the exception reaches this check.
    EXPECT_THROW(demo->OnRecharge(), std::exception);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server->Count("PayReq.php"), 0u);
    Set("RechargeId", "12");
    Set("UserIdInput", "1005");
    Set("ServerIdInput", "3");
    ASSERT_TRUE(driver.Click("SDKDemo/RechargeBtn"));
    ASSERT_TRUE(Settle());
    // Server 3, user 1005 and recharge id 12 from the three input fields, joined by the letter t.
    EXPECT_EQ(server->SdkRequests("PayReq.php").at(0).Field("tExtra1"), "3t1005t12");

    demo->OnFBShareInfoChangedCallBack(R"({"isNeedShow":1,"tipsNum":0})");
    EXPECT_TRUE(demo->openFbBtn->gameObject()->activeSelf());
    // The button and its badge are separate: isNeedShow of 1 shows the button, while tipsNum of 0
    // leaves the badge hidden.
    EXPECT_FALSE(demo->fbTips->activeSelf());
    ASSERT_TRUE(driver.Click("SDKDemo/ClearBtn"));
    EXPECT_EQ(demo->text->text(), "");
}

TEST_F(DemoTest, ResetTimestampMovesTheNewestAccountOneDayBack) {
    SDKDemo* demo = Open();
    QvSDKData::Instance().WriteHistory(std::make_shared<AccountInfo>("1", "a", "", true, false));
    demo->OnResetUserTimestap();
    // The new date has to be in the list in memory and also in the stored history, which the next
    // check reads.
    EXPECT_EQ(QvSDKData::Instance().mRecentAccountInfoList.at(0)->time, "2021/03/09");
    EXPECT_NE(QvPlayerPref::GetAccountInfo().find("2021/03/09"), std::string::npos);
}

TEST_F(DemoTest, StorePurchaseKeepsTheOrder) {
    // Set before the purchase, which takes it over as the order's platId.
    QvSDKData::Instance().chanelUserId = "ch1";
    AppStorePurchase* p = AppStorePurchase::Instance();
    p->Purchase("sku.1", "order-9", 6.5f, "http://pay/verify");
    EXPECT_EQ(p->purchaseInfo.platId, "ch1");
    // The price is kept as text, so 6.5f becomes "6.5".
    EXPECT_EQ(p->purchaseInfo.orderPrice, "6.5");
    EXPECT_EQ(p->payCallURL, "http://pay/verify");
    EXPECT_EQ(p->productId, "sku.1");
}

} // namespace
} // namespace Devozaz::test
