#pragma once
// A fresh SDK for each test: folders under a temp folder (the package holds the SDK's texts and,
// when asked, an sdkConfig pointing at a loopback SDK server), an in-memory settings and credential
// store, the native side and the attribution and analytics stand-ins reset, the device's clock fixed
// in UTC, and a UI driver that owns the frames.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ResetClient.h"
#include "tests/support/TestFolders.h"
#include "engine/backend/UiDriver.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/HttpPump.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Credentials.h"
#include "engine/platform/Device.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/NativeSide.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/time/Time.h"
#include "src/config/Config.h"
#include "src/sdk/QvAccountManager.h"
#include "src/sdk/QvHttpRequest.h"
#include "src/sdk/QvMutiLanguage.h"
#include "src/sdk/QvSDKData.h"
#include "src/sdk/SDKLog.h"
#include "src/sdk/SdkJson.h"
#include "src/sdk/SdkBridge.h"
#include "src/sdk/SdkPlatform.h"
#include "tests/support/LoopbackWait.h"
#include "tools/sandbox/SdkServer.h"

namespace Devozaz::test {

// Records every answer of the SDK to the game.
class RecordingCallBack : public IQvSDKCallBack {
public:
    struct Update {
        std::string url, desc, title;
        bool force = false, need = false;
    };
    std::vector<std::string> inits, logins, logouts, exits, fbShares, fiveStars;
    std::vector<Update> updates;

    void OnInitCallBack(const std::string& info) override { inits.push_back(info); }
    void OnLoginCallBack(const std::string& info) override { logins.push_back(info); }
    void OnLogoutCallBack(const std::string& info) override { logouts.push_back(info); }
    void OnExitCallBack(const std::string& info) override { exits.push_back(info); }
    void OnFBShareInfoChangedCallBack(const std::string& info) override { fbShares.push_back(info); }
    void ShowUpdate(const std::string& url, const std::string& desc, bool force, bool need,
                    const std::string& title) override {
        updates.push_back({url, desc, title, force, need});
    }
    void OnFiveStarInfoChangedCallBack(const std::string& info) override { fiveStars.push_back(info); }
};

class RecordingMask : public IQvSDKClickMask {
public:
    int shows = 0, hides = 0;
    bool up = false;
    void ShowClickMask() override {
        ++shows;
        up = true;
    }
    void HideClickMask() override {
        ++hides;
        up = false;
    }
};

// 2021-03-10 (a Wednesday) at the given UTC time.
inline std::chrono::system_clock::time_point At(int year, int month, int day, int h, int m, int s) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    return std::chrono::system_clock::from_time_t(timegm(&t));
}

class SdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetConsole(false);
        setenv("TZ", "UTC", 1);
        tzset();
        testsupport::ResetClient();
        ASSERT_TRUE(testsupport::UseFreshClientFolders("devozaz_sdk_", dir));
        std::filesystem::copy_file(std::filesystem::path(DEVOZAZ_SOURCE_DIR) / "assets" / "QvLanguage.txt",
                                   dir / "package" / "QvLanguage.txt");
        eng::Device::SetDeviceId("device-1");
        SdkPlatform::systemLanguageOverride = "en-US";
        eng::WallClock::Set(At(2021, 3, 10, 12, 0, 0));
    }

    void TearDown() override {
        eng::World::Reset();
        if (server) server->Stop();
        testsupport::ResetClient();
        std::filesystem::remove_all(dir);
    }

    // A loopback SDK server with the scenario section, named by the packaged sdkConfig.
    sandbox::SdkServer& Server(nlohmann::json section = nlohmann::json::object(), nlohmann::json config = {}) {
        server = std::make_unique<sandbox::SdkServer>(std::move(section));
        std::string error;
        EXPECT_TRUE(server->Start(&error)) << error;
        if (!config.is_object()) config = nlohmann::json::object();
        config["sdkBaseUrl"] = server->BaseServiceUrl();
        std::ofstream(dir / "package" / "sdkConfig.json") << config.dump();
        QvSDKData::Reset();
        QvSDKData::SetLoginUrl(server->BaseUrl() + sandbox::SdkServer::Folder);
        return *server;
    }

    // Steps frames, letting the SDK's HTTP exchanges in, until done holds (false after 10 s). The
    // game clock is held to real time while an SDK exchange or a login-server post is out, so a
    // retry timer only fires when the server really is late; between exchanges it runs freely.
    bool RunUntil(const std::function<bool()>& done) {
        testsupport::LoopbackPace pace;
        pace.idle = [](std::chrono::microseconds left) {
            const auto start = std::chrono::steady_clock::now();
            eng::net::HttpPump::Poll(std::chrono::duration_cast<std::chrono::milliseconds>(left));
            std::this_thread::sleep_until(start + left);
        };
        pace.inFlight = [] {
            QvHttpRequest* http = SdkExchange();
            return (http && http->Pending() > 0) || testsupport::ClientAwaitsReply();
        };
        return testsupport::StepUntilLoopback(driver, done, std::chrono::seconds(10), pace);
    }
    static QvHttpRequest* SdkExchange() { return SdkBridge::Existing() ? QvHttpRequest::Instance() : nullptr; }
    // Runs until no SDK exchange is in flight, also none started by a reply's handler.
    bool Settle() {
        for (int round = 0; round < 20; ++round) {
            if (!RunUntil([] { return QvHttpRequest::Instance()->Pending() == 0; })) return false;
            driver.Step(2);
            if (QvHttpRequest::Instance()->Pending() == 0) return true;
        }
        return false;
    }

    const eng::NativeCall* LastNative(std::string_view method) {
        return eng::NativeBridge::Current().LastCall(method);
    }

    std::filesystem::path dir;
    std::unique_ptr<sandbox::SdkServer> server;
    eng::UiDriver driver;
};

} // namespace Devozaz::test
