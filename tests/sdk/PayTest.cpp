// Purchases: the order request to the SDK server, the platform payment with the reply's values, the
// pay-method chooser and the purchase logs.
#include "tests/sdk/SdkFixture.h"

#include "src/sdk/FBSdkBridge.h"
#include "src/sdk/QvMutiPay.h"

namespace Devozaz::test {
namespace {

// Drives purchases through the static bridge calls against a loopback server, then compares the
// order form the server received with the arguments of the native "Pay" call. Start has to run
// before a purchase, because it brings up the server, the initialised SDK and an account id. The
// chooser test adds a user choice between the purchase and the order, while the channel table and
// the success log need no server.
class PayTest : public SdkTest {
protected:
    void Start(nlohmann::json config = nlohmann::json::object()) {
        Server(nlohmann::json::object(), std::move(config));
        SdkBridge::Init(&game, false, 1, &mask);
        ASSERT_TRUE(Settle());
        // No login runs here; the id is set by hand and comes back as the order's tAccountId.
        QvSDKData::Instance().mQvAccountId = "20001";
        // Drops the native calls made during initialisation, so a later lookup sees just the
        // purchase.
        eng::NativeBridge::Current().ClearCalls();
    }
    RecordingCallBack game;
    RecordingMask mask;
};

TEST_F(PayTest, OrderThenPlatformPaymentWithTheCallbackText) {
    Start();
    SdkBridge::Pay(1203, 1, "1005", "Nick", "3", "20", "3t1005t12", "");
    ASSERT_TRUE(Settle());
    auto orders = server->SdkRequests("PayReq.php");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].Field("tPayChannel"), "1"); // setting 0 gives pay channel 1
    EXPECT_EQ(orders[0].Field("tAccountId"), "20001");
    EXPECT_EQ(orders[0].Field("tStageId"), "1203");
    EXPECT_EQ(orders[0].Field("tExtra1"), "3t1005t12");
    const eng::NativeCall* pay = LastNative("Pay");
    ASSERT_NE(pay, nullptr);
    // rechargeId, price, itemName, amount, callBackInfo (the order's extra), callBackUrl, extraStr
    EXPECT_EQ(pay->args, (std::vector<std::string>{"recharge.1203", "6", "item 1203", "1", "3t1005t12",
                                                   server->BaseUrl() + "/payCallBack", ""}));
}

TEST_F(PayTest, PayChannelFromTheSetting) {
    struct Case {
        int setting;
        const char* meta; // QvSdkChanel
        int payChannel;
    };
    // The metadata counts for setting 1 alone: there "2" gives 2 * 1000 + 1 = 2001, while setting
    // 6 with the same "2" stays 6.
    const Case cases[] = {{0, "", 1}, {1, "", 1001}, {1, "2", 2001}, {7, "", 7}, {6, "2", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // The reset comes before the setting is written, since it discards the instance that holds
        // it.
        QvSDKData::Reset();
        QvSDKData::Instance().config.paySDKChanelEnum = static_cast<PaySDKChanelEnum>(c.setting);
        eng::NativeBridge::Current().SetResult("", "getMetaData", c.meta);
        EXPECT_EQ(SdkBridge::GetPaySDKChanel(), c.payChannel);
    }
}

TEST_F(PayTest, ChooserPlacesTheOrderWithTheChosenChannel) {
    // With setting 999 a purchase opens the chooser and the order waits for a button.
    Start({{"paySDKChanelEnum", 999}});
    SdkBridge::Pay(1203, 6, "1005", "Nick", "3", "20", "3t1005t12", "extra");
    EXPECT_EQ(server->Count("PayReq.php"), 0u);
    QvMutiPay* chooser = QvAccountManager::Instance()->qvMutiPayManager.Get();
    ASSERT_TRUE(chooser->gameObject()->activeSelf());
    EXPECT_TRUE(mask.up);
    // The back key first closes the chooser, dropping the purchase.
    SdkBridge::Exit();
    EXPECT_FALSE(chooser->gameObject()->activeSelf());
    EXPECT_TRUE(game.exits.empty());
    // Letting the exchanges finish first makes the zero below meaningful: an order already under
    // way would have been counted.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server->Count("PayReq.php"), 0u);

    SdkBridge::Pay(1203, 6, "1005", "Nick", "3", "20", "3t1005t12", "extra");
    ASSERT_TRUE(driver.Click("QvAccountManager/MutiPay/WeChatPayBtn"));
    EXPECT_FALSE(chooser->gameObject()->activeSelf());
    ASSERT_TRUE(Settle());
    auto orders = server->SdkRequests("PayReq.php");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].Field("tPayChannel"), "7");
    EXPECT_EQ(orders[0].Field("tStageId"), "1203");
    const eng::NativeCall* pay = LastNative("Pay");
    ASSERT_NE(pay, nullptr);
    // The chosen channel arrives as the last argument, although the purchase was made with "extra"
    // as its extra text.
    EXPECT_EQ(pay->args.back(), "7");
    EXPECT_FALSE(mask.up);

    // The backdrop closes without an order.
    SdkBridge::Pay(1, 6, "1005", "Nick", "3", "20", "x", "");
    ASSERT_TRUE(driver.Click("QvAccountManager/MutiPay"));
    ASSERT_TRUE(Settle());
    // Still the one order from the WeChat button; the server's record was not cleared in between.
    EXPECT_EQ(server->Count("PayReq.php"), 1u);
}

TEST_F(PayTest, SuccessLogReachesFacebookAndAttribution) {
    Start();
    eng::NativeBridge::Current().SetResult("", "getMetaData", "fb-app");
    // Raised by hand, since no Facebook initialisation runs in this test.
    FBSdkBridge::Instance()->isInit = true;
    SdkBridge::PaySuccessLog(6.5f, "USD");
    const eng::NativeCall* fb = LastNative("FBLogPurchases");
    ASSERT_NE(fb, nullptr);
    // 6.5 has an exact binary form, so the text shows no rounding digits.
    EXPECT_EQ(fb->args, (std::vector<std::string>{"6.5", "USD"}));
    ASSERT_EQ(Attribution::Count("af_purchase"), 1u);
    EXPECT_EQ(Attribution::Records().back().values,
              (std::vector<std::pair<std::string, std::string>>{{"af_revenue", "6.5"}, {"af_currency", "USD"}}));
}

} // namespace
} // namespace Devozaz::test
