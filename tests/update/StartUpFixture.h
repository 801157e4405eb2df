#pragma once
// The start-up road in this process against the sandbox on loopback: bundle sources written by
// the test, resource versions published with the developer version builder into the resource
// server's tree, an application package holding the base's packaged bundles, and the start scene
// (root object, start gate, start screen) run frame by frame under the test driver.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "engine/scene/Scenes.h"
#include "src/app/LogoPanel.h"
#include "src/app/top/LogoScenes.h"
#include "src/app/UIManager.h"
#include "engine/core/World.h"
#include "src/devtools/VersionBuild.h"
#include "src/update/DownloadManager.h"
#include "src/update/VersionManager.h"
#include "tests/support/LoopbackWait.h"
#include "tests/update/UpdateFixture.h"
#include "tools/sandbox/Sandbox.h"

namespace Devozaz::test {

class StartUpTest : public ClientState {
protected:
    void SetUp() override {
        ClientState::SetUp();
        WriteConfig(true);
        PackageLanguage();
        std::filesystem::create_directories(dir / "sources");
        sandbox::SandboxOptions options;
        options.resourcesDir = (dir / "tree").string();
        box = std::make_unique<sandbox::Sandbox>(std::move(options));
        std::string error;
        ASSERT_TRUE(box->Start(&error)) << error;
        ServerConfig::directoryBase = box->Directory().BaseUrl();
        // The package names the sandbox's account SDK server, as a release's names its own.
        std::ofstream(dir / "package" / "sdkConfig.json")
            << nlohmann::json{{"sdkBaseUrl", box->Sdk().BaseServiceUrl()}}.dump();
        RegisterRoadScenes(0.0f);
    }
    void TearDown() override {
        // The client (and its open connections) goes before the servers and the folders.
        eng::World::Reset();
        eng::res::DownloadCache::SetCurrent(nullptr);
        if (box) box->Stop();
        ClientState::TearDown();
    }

    // A bundle source folder: a text asset of `bytes` random bytes (at least 256000 is not
    // packaged by the builder), or a small one.
    void Source(const std::string& name, size_t bytes = 0, const std::string& salt = "") {
        std::filesystem::path folder = dir / "sources" / name;
        std::filesystem::create_directories(folder);
        std::string data = salt;
        std::mt19937 random(static_cast<uint32_t>(std::hash<std::string>{}(name + salt)));
        while (data.size() < bytes) data.push_back(static_cast<char>(random()));
        std::ofstream(folder / (name + ".bytes"), std::ios::binary) << data;
    }
    void Remove(const std::string& name) { std::filesystem::remove_all(dir / "sources" / name); }

    // Publishes the sources as a version (on base when given).
    void Publish(const std::string& version, std::optional<std::string> base = std::nullopt) {
        VersionBuildOptions o;
        o.sources = dir / "sources";
        o.out = dir / "tree";
        o.version = version;
        o.base = std::move(base);
        o.overwrite = true;
        VersionBuildResult r = BuildVersion(o);
        ASSERT_TRUE(r.ok) << r.error;
    }
    // The application package: the base's packaged bundles.
    void Package(int32_t baseFolder) {
        std::filesystem::path from = dir / "tree" / std::to_string(baseFolder) / "Android" / "Package";
        for (const auto& e : std::filesystem::directory_iterator(from))
            if (e.path().extension() == ".bundle")
                std::filesystem::copy_file(e.path(), dir / "package" / "Android" / e.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
    }
    // Version 1.9.0 of two downloaded bundles and two packaged ones, and its package.
    void PublishBase() {
        Source("model_big", 300000);
        Source("model_two", 270000);
        Source("Icon_l1", 100);
        Source("Map_Create", 100);
        Publish("1.9.0");
        Package(1900000);
    }
    void WriteTree(const std::string& relative, const std::string& text) {
        std::filesystem::path p = dir / "tree" / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    std::string ReadTree(const std::string& relative) {
        std::ifstream in(dir / "tree" / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // A start of the client: a fresh world with the start scene.
    void Boot() {
        restart.reset();
        restart = std::make_unique<eng::TestDriver>();
        GameControl::managerList().clear();
        Logo::sdkInitOK = Logo::manifestLoadOK = Logo::isCheckUpdate = false;
        GameData::gameState = GameData::gameNextState = static_cast<GameState>(0);
        CustomBundle::UnloadAll(false);
        eng::SceneManager::LoadScene("Logo");
        versionManagerSeen = false;
    }
    eng::TestDriver& Driver() { return restart ? *restart : driver; }

    // Steps frames, letting network replies in between, until done holds; false after limit of
    // real time. Between frames it waits on the HTTP pump's transfers (the cache's among them); the
    // game clock is held to real time while a download is out (its stall watch counts game time)
    // and runs freely in between (retry delays) and while the resource server stalls: nothing
    // comes then, so the clock runs through the client's stall watch, and once the client gave up
    // on the stalled transfer (it asked again, or has nothing out) the test ends the stall.
    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30)) {
        testsupport::LoopbackPace pace;
        pace.idle = [this](std::chrono::microseconds left) {
            const auto start = std::chrono::steady_clock::now();
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(left);
            if (VersionManager::existing()) versionManagerSeen = true;
            eng::res::DownloadCache::Current().Poll(wait);
            std::this_thread::sleep_until(start + left);
        };
        size_t askedAtStall = 0;
        pace.inFlight = [this, &askedAtStall] {
            const bool pending = eng::res::DownloadCache::Current().Pending() > 0;
            sandbox::ResourceServer& resources = box->Resources();
            if (resources.Stalling() == 0) {
                askedAtStall = 0;
                return pending;
            }
            const size_t asked = resources.Requests().size();
            if (askedAtStall == 0)
                askedAtStall = asked;
            else if (asked > askedAtStall || !pending)
                resources.ReleaseStalls();
            return false;
        };
        return testsupport::StepUntilLoopback(Driver(), done, limit, pace);
    }
    // Until the version check ended: version OK raised (the manager removed itself) or stopped.
    bool RunVersionCheck() {
        return RunUntil([this] {
            VersionManager* vm = VersionManager::existing();
            if (vm) versionManagerSeen = true;
            return (versionManagerSeen && !vm) || (vm && vm->failed());
        });
    }
    bool RunToLogin() { return RunUntil([] { return GameData::gameState == GameState::Login; }); }

    // Paths the resource server was asked for, relative to its root, in order.
    std::vector<std::string> ResourcePaths() const {
        std::vector<std::string> out;
        for (const auto& r : box->Resources().Requests()) out.push_back(r.path.substr(1));
        return out;
    }
    std::vector<std::string> ListPaths() const {
        std::vector<std::string> out;
        for (const std::string& p : ResourcePaths())
            if (eng::EndsWith(p, "/Version") || eng::EndsWith(p, "/Update")) out.push_back(p);
        return out;
    }
    std::vector<std::string> BundlePaths() const {
        std::vector<std::string> out;
        for (const std::string& p : ResourcePaths())
            if (eng::EndsWith(p, ".bundle")) out.push_back(p);
        return out;
    }

    std::unique_ptr<sandbox::Sandbox> box;
    std::unique_ptr<eng::TestDriver> restart;
    bool versionManagerSeen = false;
};

} // namespace Devozaz::test
