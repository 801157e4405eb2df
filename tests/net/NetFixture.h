#pragma once
// A fresh client with its game connection manager, against the sandbox's game server on loopback:
// the shell's start-up road is held back, the disconnect box, the reconnect and the window events
// are recorded, and every wait on the loopback peer is bounded.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "src/app/UIManager.h"
#include "src/config/XmlManager.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/ConnectPanel.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "tests/app/AppFixture.h"
#include "tests/sandbox/ScenarioJson.h"
#include "tests/support/DisconnectBox.h"
#include "tests/support/LoopbackWait.h"
#include "tests/support/WindowEventLog.h"
#include "tools/sandbox/Sandbox.h"

namespace Devozaz::test {

using nlohmann::json;
using namespace std::chrono_literals;

inline constexpr auto LoopbackWait = 15s; // bound of every wait on the sandbox (a loaded machine is slow)

// ---- scenario building

using sandboxtest::F;
using sandboxtest::Frame;

inline json Game(json onConnect, json replies = json::object()) {
    json game = json::object();
    game["onConnect"] = std::move(onConnect);
    game["replies"] = std::move(replies);
    json root = json::object();
    root["game"] = std::move(game);
    return root;
}

// Replaces the table of a kind with these rows.
inline void LoadTable(XmlType type, const std::vector<std::pair<int32_t, std::vector<std::pair<std::string, std::string>>>>& rows) {
    std::string name(XmlTypeName(type));
    std::string xml = "<root>";
    for (const auto& [id, columns] : rows) {
        xml += "<" + name + " id=\"" + std::to_string(id) + "\"";
        for (const auto& [k, v] : columns)
            xml += " " + k + "=\"" + v + "\"";
        xml += "/>";
    }
    xml += "</root>";
    TableParseResult result = XmlManager::ParseXml(type, xml);
    ASSERT_TRUE(result.ok()) << name << ": " << result.error;
}


class NetTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        NetWorkManager::connectTimeout = 2000ms;

        GameControl* root = MakeRoot();
        root->StopRoutine("StartUp"); // the start-up road is not under test here
        net = NetWorkManager::instance();
        ASSERT_NE(net, nullptr);
        net->Init();

        testsupport::InstallDisconnectBox();
        ASSERT_NE(UIManager::instance(), nullptr);
        windowEvents.Listen(*UIManager::instance());
    }

    void TearDown() override {
        if (NetWorkManager* live = NetWorkManager::existing())
            live->DisConnect(NetWorkManager::DisConnectSilent);
        if (box)
            box->Stop();
        AppTest::TearDown();
    }

    // Starts the sandbox with a scenario and connects to its game server.
    void Serve(const json& scenario) {
        sandbox::SandboxOptions options;
        options.scenario = sandbox::Scenario::FromJson(scenario);
        box = std::make_unique<sandbox::Sandbox>(std::move(options));
        std::string error;
        ASSERT_TRUE(box->Start(&error)) << error;
        ASSERT_TRUE(net->ConnectSocket("127.0.0.1", box->Game().Port()));
        ASSERT_TRUE(box->Game().WaitForAccepted(1, LoopbackWait));
    }

    sandbox::GameServer& Server() { return box->Game(); }

    // Waits (bounded) until count messages are queued, then runs one frame.
    void ReceiveAndStep(size_t count) {
        ASSERT_TRUE(net->WaitForQueued(count, LoopbackWait)) << "queued " << net->Queued() << " of " << count;
        driver.Step();
    }

    // Steps frames until cond holds, for at most LoopbackWait of the machine's time (replies that a
    // handler's request brings back may arrive within the same frame or a later one). While a
    // reply is awaited the game clock is held to real time, so the client's own time-outs fire
    // only when the server really is late.
    bool StepUntil(const std::function<bool()>& cond) {
        testsupport::LoopbackPace pace;
        pace.inFlight = testsupport::ClientAwaitsReply;
        return testsupport::StepUntilLoopback(driver, cond, LoopbackWait, pace);
    }

    // Frames of one id that the server received.
    std::vector<sandbox::ReceivedFrame> ServerFrames(int16_t id) {
        std::vector<sandbox::ReceivedFrame> out;
        for (auto& f : Server().Received())
            if (f.id == id)
                out.push_back(f);
        return out;
    }

    // Waits until the server has received count frames.
    void ServerGot(size_t count) { ASSERT_TRUE(Server().WaitForReceived(count, LoopbackWait)); }

    ConnectPanel* MakePanel() {
        RegisterConnectPanelTemplate();
        eng::Ref<eng::GameObject> o = eng::Templates::Instantiate(ConnectPanel::TemplateName);
        return o ? o->GetComponent<ConnectPanel>() : nullptr;
    }

    size_t EventCount(int32_t id) const {
        size_t n = 0;
        for (const auto& e : events)
            n += e.id == id;
        return n;
    }

    NetWorkManager* net = nullptr;
    std::unique_ptr<sandbox::Sandbox> box;
    // The disconnect box that is up, by its text id.
    static std::vector<int32_t> Boxes() { return testsupport::DisconnectBoxIds(); }
    // Reconnects started by the box's button: without a login window each is logged.
    int Reconnects() const { return static_cast<int>(reconnectLog.Count("no login window to reconnect with")); }
    eng::LogCapture reconnectLog;
    int closeAlls = 0; // boxes of the box host closed by the connection

    // Opens a yes/no box on the box host; closing every box answers it No.
    void OpenBox() {
        GameUIMessageBox::ShowYesNoBox("", "", [this](bool yes) { closeAlls += yes ? 0 : 1; });
    }
    WindowEventLog windowEvents;
    std::vector<WindowEventLog::Event>& events = windowEvents.events;

};

// Records each call of a handler, in order across recorders.
struct Recorder {
    explicit Recorder(std::vector<std::string>* log_ = nullptr, std::string name_ = {})
        : log(log_), name(std::move(name_)) {}
    std::vector<std::string>* log = nullptr;
    std::string name;
    int calls = 0;
    std::function<void(Recorder&)> body;

    void On(const eng::Objs&) {
        ++calls;
        if (log)
            log->push_back(name);
        if (body)
            body(*this);
    }
    eng::Handler H() { return eng::Handler(this, &Recorder::On); }
};

} // namespace Devozaz::test
