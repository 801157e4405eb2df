#pragma once
// The login road in this process: a fresh client (root object, connection manager, window
// registry and the road's persistent windows under a UI root), the sample tables packed into the
// data folder's archive as the chosen server's table version, and the sandbox's login and game
// servers on loopback answering the road scenario. Tests click and type through the UI driver and
// read what the servers received. Every wait on the loopback peers is bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/LanguageTexts.h"
#include "tests/support/ResetClient.h"
#include "tests/support/TestFolders.h"
#include "engine/backend/UiDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Credentials.h"
#include "engine/platform/Device.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/res/DownloadCache.h"
#include "engine/res/Templates.h"
#include "engine/scene/Scenes.h"
#include "src/app/DevozazTools.h"
#include "src/app/Debuger.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "src/app/Load.h"
#include "src/app/top/BattleScenes.h"
#include "src/app/top/LogoScenes.h"
#include "src/app/top/MainScenes.h"
#include "src/main/city/MainCity.h"
#include "src/app/TimeManager.h"
#include "src/app/UIManager.h"
#include "src/config/Config.h"
#include "src/config/TableArchive.h"
#include "src/config/XmlManager.h"
#include "src/data/UserDataManager.h"
#include "src/login/GameUILogin.h"
#include "src/login/GameUIRoleList.h"
#include "src/login/Login.h"
#include "src/login/LoginHttp.h"
#include "src/login/RoleListManager.h"
#include "src/net/ConnectPanel.h"
#include "src/net/NetData.h"
#include "src/battle/BattleManager.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "tests/support/LoopbackWait.h"
#include "tests/support/WindowEventLog.h"
#include "tools/sandbox/Sandbox.h"

namespace Devozaz::test {

using nlohmann::json;
using namespace std::chrono_literals;

inline constexpr auto LoopbackWait = 15s; // a loaded machine is slow
inline constexpr const char* TableVersion = "1";

inline json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// The road's scenario as the sandbox ships it.
inline json RoadScenario() {
    return ReadJson(std::filesystem::path(DEVOZAZ_SOURCE_DIR) / "tools/sandbox/scenarios/road.json");
}

// The sample tables as one archive; replace swaps the XML of the kinds it names.
inline std::vector<uint8_t> PackTables(const std::map<std::string, std::string>& replace) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(DEVOZAZ_SOURCE_DIR) / "assets/tables")) {
        if (e.path().extension() != ".xml") continue;
        const std::string name = e.path().stem().string();
        auto it = replace.find(name);
        if (it != replace.end()) {
            entries.emplace_back(name, it->second);
            continue;
        }
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        entries.emplace_back(name, text.str());
    }
    return TableArchive::Pack(entries);
}

// Rows of one table as XML.
inline std::string TableXml(const std::string& name,
                            const std::vector<std::pair<int, std::vector<std::pair<std::string, std::string>>>>& rows) {
    std::string xml = "<root>";
    for (const auto& [id, columns] : rows) {
        xml += "<" + name + " id=\"" + std::to_string(id) + "\"";
        for (const auto& [k, v] : columns) xml += " " + k + "=\"" + v + "\"";
        xml += "/>";
    }
    return xml + "</root>";
}


class LoginRoad : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetClient();
        ASSERT_TRUE(testsupport::UseFreshClientFolders("devozaz_login_", dir));
        eng::Device::SetDeviceId("device-under-test");
        GameData::platformType = 1;
        GameData::gameState = GameData::gameNextState = GameData::gameLastState = GameState::Logo;
        NetWorkManager::connectTimeout = 2000ms;

        // Texts that show the id they came from and what was filled in.
        SetLanguageTexts({{-40652, "-40652|{0}"}});

        GameControl* root = GameControl::instance() ? GameControl::instance() : MakeRoot();
        root->StopRoutine("StartUp"); // the start-up road is not under test here
        eng::Object::DontDestroyOnLoad(root->gameObject());
        net = NetWorkManager::instance();
        ASSERT_NE(net, nullptr);
        net->Init();
        ASSERT_NE(UIManager::instance(), nullptr);
        windowEvents.Listen(*UIManager::instance());
        RegisterConnectPanelTemplate();
        RegisterLoginRoad();
        RegisterMainRoad();
        WriteTables({});
        MakeWindows();
        driver.Step(2); // the windows start
    }

    void TearDown() override {
        if (NetWorkManager* live = NetWorkManager::existing()) live->DisConnect(NetWorkManager::DisConnectSilent);
        eng::World::Reset();
        if (box) box->Stop();
        testsupport::ResetClient();
        std::filesystem::remove_all(dir);
    }

    GameControl* MakeRoot() {
        eng::Ref<eng::GameObject> root = eng::GameObject::Create("GameControl");
        return root->AddComponent<GameControl>();
    }

    // The archive of the chosen server's table version, already in the data folder.
    void WriteTables(const std::map<std::string, std::string>& replace) {
        std::filesystem::create_directories(dir / "data");
        std::vector<uint8_t> bytes = PackTables(replace);
        std::ofstream(XmlManager::ArchivePath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        eng::Settings::Current().SetString(XmlManager::TableVersionKey, TableVersion);
    }

    void MakeWindows() {
        eng::Ref<eng::GameObject> ui = eng::GameObject::Create("UI Root");
        eng::Object::DontDestroyOnLoad(ui.Get());
        camera = eng::GameObject::Create("Camera", ui);
        // The interface camera as the start scene builds it: followers over the game's objects
        // place themselves through it.
        ui->SetLayer(GameData::LAYER_UI);
        camera->SetLayer(GameData::LAYER_UI);
        auto* cam = camera->AddComponent<eng::Camera>();
        cam->cullingMask = GameData::LAYERMASK_UI;
        cam->orthographic = true;
        cam->orthographicSize = eng::ui::EventSystem::manualHeight() * 0.5f;
        BuildLogoPanel(camera);
        for (const char* name : {ConnectPanel::TemplateName, "LoginPanel", "ServerListPanel", "NoticePanel", "MessageRun",
                                 "RoleListPanel", "LoadPanel", "MessageBox"}) {
            eng::Ref<eng::GameObject> w = eng::Templates::Instantiate(name, camera);
            ASSERT_TRUE(w) << name;
            w->SetName(name);
        }
    }

    // Starts the sandbox; the login server becomes the client's base address.
    void Serve(json scenario) {
        if (!scenario.contains("version")) scenario["version"] = json::object();
        scenario["version"]["table_version_id"] = TableVersion;
        sandbox::SandboxOptions options;
        options.scenario = sandbox::Scenario::FromJson(scenario);
        box = std::make_unique<sandbox::Sandbox>(std::move(options));
        std::string error;
        ASSERT_TRUE(box->Start(&error)) << error;
        NetData::basicUrl = box->Login().BaseUrl();
    }

    // The login scene pair, as the start gate loads it.
    void OpenLoginScene() {
        GameControl::instance()->LoadScene(std::string(GameData::MAP_CREATE), {"Login"});
        ASSERT_TRUE(StepUntil([] { return GameData::gameState == GameState::Login; }));
        driver.Step(2);
    }

    // Steps frames until cond holds, for at most `wait` of the machine's time. While a reply or a
    // download is awaited the game clock is held to real time, so the road's time-outs only fire
    // when the servers really are late; in between (scene loads, heartbeats) it runs freely.
    bool StepUntil(const std::function<bool()>& cond, std::chrono::milliseconds wait = LoopbackWait) {
        testsupport::LoopbackPace pace;
        pace.inFlight = [] { return testsupport::ClientAwaitsReply() || eng::res::DownloadCache::Current().Pending() > 0; };
        return testsupport::StepUntilLoopback(driver, cond, wait, pace);
    }

    bool Shown(const std::string& path) { return driver.IsActiveInHierarchy("UI Root/Camera/" + path); }
    bool Click(const std::string& path) { return driver.Click("UI Root/Camera/" + path); }
    bool WaitShown(const std::string& path) { return StepUntil([&] { return Shown(path); }); }

    // Visitor login through the tip box (answered No) up to the server-choice view.
    void VisitorLogin() {
        ASSERT_TRUE(Shown("LoginPanel"));
        ASSERT_TRUE(Click("LoginPanel/LoginSDK/Login/ButtonVisitor"));
        if (Shown("MessageBox/0/ButtonNo")) {
            ASSERT_TRUE(Click("MessageBox/0/ButtonNo"));
        }
        ASSERT_TRUE(WaitShown("LoginPanel/Enter"));
    }

    // Enters the chosen server: tables, connection, 10001 and the role window.
    void EnterServer() {
        ASSERT_TRUE(Click("LoginPanel/Enter/ButtonEnter"));
        ASSERT_TRUE(WaitShown("RoleListPanel"));
    }

    // Creates a role with the suggested name once the create view is ready. A new role's entry
    // leads into its opening battle: the battle's scenes are registered and, as this road starts
    // at the login scene, the battle manager's start-up step (its buff engine) is done, as the
    // version check does in the client, so the battle's flows can end.
    void CreateRole() {
        RegisterBattleRoad();
        if (!BattleManager::buffControl) BattleManager::instance()->Init();
        ASSERT_TRUE(WaitShown("RoleListPanel/Creat/RootButtonCreat"));
        ASSERT_TRUE(Click("RoleListPanel/Creat/RootButtonCreat/ButtonCreat"));
    }

    // A new role's opening battle, its story talk read through; its end enters the main city.
    void ThroughTheOpeningBattle() {
        ASSERT_TRUE(StepUntil([] { return GameData::gameState == GameState::Battle; }));
        ASSERT_TRUE(WaitShown("BattleTalkPanel"));
        ASSERT_TRUE(Click("BattleTalkPanel"));
    }

    bool InMainCity() { return StepUntil([] { return GameData::gameState == GameState::Main; }); }

    // A fresh visitor on the scenario's servers creates a role, plays its opening battle (its story
    // talk read through) and enters the main city.
    void NewRoleIntoTheCity(json scenario = RoadScenario()) {
        Serve(std::move(scenario));
        OpenLoginScene();
        VisitorLogin();
        EnterServer();
        CreateRole();
        ThroughTheOpeningBattle();
        ASSERT_TRUE(InMainCity());
    }

    // The request ids the game server received, without heartbeats and window reports.
    std::vector<int16_t> SentIds() const {
        std::vector<int16_t> out;
        for (const auto& f : box->Game().Received()) {
            if (f.id != NetWorkManager::CM_HEART && f.id != UIManager::CM_PLAYER_OPEN_PANNEL) out.push_back(f.id);
        }
        return out;
    }
    std::vector<sandbox::ReceivedFrame> Frames(int16_t id) const {
        std::vector<sandbox::ReceivedFrame> out;
        for (const auto& f : box->Game().Received()) {
            if (f.id == id) out.push_back(f);
        }
        return out;
    }
    size_t Count(int16_t id) const { return Frames(id).size(); }
    // The city's reports that it is up, the client text 105 "Entry Main Scene" (a battle reports
    // its own scene with the same request).
    size_t CityReports() const {
        size_t n = 0;
        for (const auto& f : Frames(105)) {
            const std::vector<uint8_t> body = f.Body();
            n += std::string(body.begin(), body.end()).find("Entry Main Scene") != std::string::npos ? 1 : 0;
        }
        return n;
    }
    // The floating tips shown since the last ClearTips, by text.
    std::vector<std::string> Tips() const {
        std::vector<std::string> out;
        for (size_t i = tipsFrom; i < raised.size(); ++i)
            if (raised[i].id == static_cast<int32_t>(UIManager::MessageInfo::HeadInfo) && !raised[i].objs.empty())
                out.push_back(std::any_cast<std::string>(raised[i].objs[0]));
        return out;
    }
    void ClearTips() { tipsFrom = raised.size(); }
    bool Tipped(int32_t id) const {
        std::vector<std::string> shown = Tips();
        return std::find(shown.begin(), shown.end(), DevozazTools::GetLanguage(id)) != shown.end();
    }

    std::filesystem::path dir;
    eng::UiDriver driver;
    NetWorkManager* net = nullptr;
    eng::Ref<eng::GameObject> camera;
    std::unique_ptr<sandbox::Sandbox> box;
    size_t tipsFrom = 0;
    // The window events raised (floating tips among them).
    WindowEventLog windowEvents;
    std::vector<WindowEventLog::Event>& raised = windowEvents.events;

};

// Reads a client frame's body fields in order (bounds-checked: a short body fails the test).
class BodyReader {
public:
    explicit BodyReader(const sandbox::ReceivedFrame& f) : body(f.Body()) {}
    uint8_t Byte() { return Need(1) ? body[at++] : 0; }
    int32_t Int() {
        if (!Need(4)) return 0;
        uint32_t v = (uint32_t(body[at]) << 24) | (uint32_t(body[at + 1]) << 16) | (uint32_t(body[at + 2]) << 8) |
                     uint32_t(body[at + 3]);
        at += 4;
        return static_cast<int32_t>(v);
    }
    std::string String() {
        if (!Need(2)) return {};
        size_t n = (size_t(body[at]) << 8) | body[at + 1];
        at += 2;
        if (!Need(n)) return {};
        std::string s(body.begin() + static_cast<long>(at), body.begin() + static_cast<long>(at + n));
        at += n;
        return s;
    }
    bool AtEnd() const { return at == body.size(); }

private:
    bool Need(size_t n) {
        EXPECT_LE(at + n, body.size()) << "frame body too short";
        return at + n <= body.size();
    }
    std::vector<uint8_t> body;
    size_t at = 0;
};

} // namespace Devozaz::test
