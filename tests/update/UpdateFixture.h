#pragma once
// Shared pieces of the loader, update and start-up tests: bundles made in memory, a fetch stand-in
// whose fetches end when the test says so, and a fresh client state (folders, settings, the
// start-up's shared values) per test.
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/support/TestFolders.h"
#include "tests/support/ResetClient.h"
#include "engine/backend/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Device.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/render/Texture2D.h"
#include "engine/res/Bundle.h"
#include "engine/res/BundleFile.h"
#include "engine/res/BundleManifest.h"
#include "engine/res/DownloadCache.h"
#include "engine/util/Text.h"
#include "src/app/Debuger.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/app/InstanceManager.h"
#include "src/app/Logo.h"
#include "src/config/Config.h"
#include "src/sdk/SdkBridge.h"
#include "src/update/BundleFetch.h"
#include "src/update/CustomBundle.h"
#include "src/update/DownloadData.h"
#include "src/update/ServerConfig.h"

namespace Devozaz::test {

// The bytes of a bundle file: its name, the templates it names, text assets, and optionally a
// texture named like the bundle (how pictures are found) or the platform manifest.
struct BundleSpec {
    std::string name;
    std::vector<std::string> templates;
    std::map<std::string, std::string> texts;
    bool texture = false;
    const eng::res::BundleManifest* manifest = nullptr;
};

inline std::vector<uint8_t> BundleBytes(const BundleSpec& spec) {
    eng::res::BundleContent c;
    c.name = spec.name;
    c.templates = spec.templates;
    for (const auto& [n, t] : spec.texts)
        c.assets.push_back({eng::res::AssetKind::Text, n, eng::res::BundleFile::EncodeText(t)});
    if (spec.texture) {
        eng::Texture2D t(2, 2, spec.name);
        c.assets.push_back({eng::res::AssetKind::Texture, spec.name, eng::res::BundleFile::EncodeTexture(t)});
    }
    if (spec.manifest)
        c.assets.push_back({eng::res::AssetKind::Manifest, std::string(eng::res::kManifestAssetName),
                            eng::res::BundleFile::EncodeManifest(*spec.manifest)});
    return eng::res::BundleFile::Write(c);
}

inline std::shared_ptr<eng::res::Bundle> MakeBundle(const BundleSpec& spec) {
    std::vector<uint8_t> bytes = BundleBytes(spec);
    return eng::res::Bundle::Load(bytes);
}

// Fetches that end only when the test finishes or fails them, by bundle name.
class FetchStandIn {
public:
    struct Entry {
        std::string address;
        int32_t version = 0;
        eng::res::FetchCheck check;
        bool done = false;
        bool cancelled = false;
        float progress = 0.0f;
        std::string error;
        std::shared_ptr<eng::res::Bundle> bundle;
    };

    FetchStandIn() {
        SetBundleFetchFactory([this](const std::string& address, int32_t version, const eng::res::FetchCheck& check) {
            auto e = std::make_shared<Entry>();
            e->address = address;
            e->version = version;
            e->check = check;
            started.push_back(e);
            return std::unique_ptr<BundleFetch>(new Fetch(e));
        });
    }
    ~FetchStandIn() { SetBundleFetchFactory(nullptr); }

    // The file name part of each started address, lower case without extension, in start order.
    std::vector<std::string> StartedNames() const {
        std::vector<std::string> out;
        for (const auto& e : started) out.push_back(NameOf(e->address));
        return out;
    }
    std::shared_ptr<Entry> Running(const std::string& name) const {
        for (const auto& e : started)
            if (!e->done && !e->cancelled && eng::EqualsIgnoreCase(NameOf(e->address), name)) return e;
        return nullptr;
    }
    bool Finish(const std::string& name, BundleSpec spec = {}) {
        auto e = Running(name);
        if (!e) return false;
        if (spec.name.empty()) spec.name = name;
        e->bundle = MakeBundle(spec);
        e->done = true;
        e->progress = 1.0f;
        return true;
    }
    bool Fail(const std::string& name, std::string error = "connection refused") {
        auto e = Running(name);
        if (!e) return false;
        e->error = std::move(error);
        e->done = true;
        return true;
    }
    static std::string NameOf(const std::string& address) {
        std::string file = address.substr(address.find_last_of('/') + 1);
        if (eng::EndsWith(file, DownloadData::PACKAGE)) file.resize(file.size() - DownloadData::PACKAGE.size());
        return eng::ToLower(file);
    }

    std::vector<std::shared_ptr<Entry>> started;

private:
    class Fetch final : public BundleFetch {
    public:
        explicit Fetch(std::shared_ptr<Entry> e) : e(std::move(e)) {}
        ~Fetch() override {
            if (!e->done) e->cancelled = true;
        }
        bool IsDone() override { return e->done; }
        float Progress() override { return e->progress; }
        std::string Error() const override { return e->error; }
        std::shared_ptr<eng::res::Bundle> Bundle() const override { return e->done ? e->bundle : nullptr; }

    private:
        std::shared_ptr<Entry> e;
    };
};

// A fresh client: folders under a temp folder, an in-memory settings store, the shared values of
// start-up at their start, the platform stand-ins reset.
class ClientState : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetClient();
        ASSERT_TRUE(testsupport::UseFreshClientFolders("devozaz_update_", dir));
        std::filesystem::create_directories(dir / "package" / "XML");
        std::filesystem::create_directories(dir / "package" / "Android");
        eng::res::DownloadCache::SetCurrent(std::make_unique<eng::res::DownloadCache>(dir / "data" / "BundleCache"));
    }

    void TearDown() override {
        testsupport::ResetClient();
        std::filesystem::remove_all(dir);
    }

    void WriteConfig(bool smallPackage) {
        std::ofstream(dir / "package" / "Config.txt")
            << "{\"isTest\": true, \"isUseSmallPkg\": " << (smallPackage ? "true" : "false")
            << ", \"forceLoginServerEnum\": 1, \"languageEnum\": 3}";
        Config::Reset();
    }
    // The packaged language table (from the repository's tables).
    void PackageLanguage() {
        std::filesystem::copy_file(std::filesystem::path(DEVOZAZ_SOURCE_DIR) / "assets/tables/language_zh-hk.xml",
                                   dir / "package" / "XML" / "language_zh-hk.xml",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // A root object whose own start-up does not run (the test drives the managers itself).
    GameControl* QuietRoot() {
        eng::Ref<eng::GameObject> root = eng::GameObject::Create("GameControl");
        auto* gc = root->AddComponent<GameControl>();
        gc->StopAllRoutines();
        eng::Object::DontDestroyOnLoad(root); // as its own start-up would
        return gc;
    }

    std::filesystem::path dir;
    eng::TestDriver driver;
};

} // namespace Devozaz::test
