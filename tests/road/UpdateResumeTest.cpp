// A resource update ended by the machine, not by the client: the client is killed while its patch
// is half fetched, and its next start fetches only what the first one had not kept.
#include "tests/road/ProgramFixture.h"

#include <set>

#include "engine/platform/Settings.h"
#include "engine/res/BundleFile.h"

namespace roadtest {
namespace {

constexpr int kBundles = 60;
constexpr int32_t kPatch = 1900001;

std::string Name(int i) { return "b" + std::to_string(i); }

class UpdateResumeTest : public ProgramRoadTest {
protected:
    // The patch's last bundle holds its answer, so the first run cannot finish the update.
    void EditScenario(json& scenario) override {
        scenario["resources"]["faults"] =
            json::array({{{"path", "Android/" + Name(kBundles - 1) + ".bundle"}, {"kind", "stall"}, {"stallMs", 60000}, {"times", 1}}});
    }

    // Version 1.9.1: a patch of kBundles small bundles.
    void PublishPatch() {
        const fs::path folder = work / "resources" / std::to_string(kPatch) / "Android";
        fs::create_directories(folder);
        std::string list;
        for (int i = 0; i < kBundles; ++i) {
            eng::res::BundleContent content;
            content.name = Name(i);
            content.assets.push_back({eng::res::AssetKind::Text, Name(i), eng::res::BundleFile::EncodeText(std::string(3000, 'a' + i % 26))});
            std::vector<uint8_t> bytes = eng::res::BundleFile::Write(content);
            std::ofstream(folder / (Name(i) + ".bundle"), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            list += (list.empty() ? "" : ",") + Name(i) + "," + std::to_string(bytes.size()) + "," + std::to_string(kPatch) +
                    "," + std::to_string(eng::res::Crc32(bytes));
        }
        std::ofstream(folder / "Update") << list;
        std::ofstream(folder / "Version") << list;
    }

    // The patch's bundles the settings record as current.
    std::set<int> Kept() const {
        auto store = eng::Settings::Open(work / "data" / eng::Settings::kFileName);
        std::set<int> kept;
        for (int i = 0; i < kBundles; ++i)
            if (store->GetInt(Name(i)) == kPatch) kept.insert(i);
        return kept;
    }
};

TEST_F(UpdateResumeTest, AKilledUpdateResumesFetchingOnlyWhatItHadNotKept) {
    PublishPatch();
    StartClient({"--until", "Login", "--frames", "20000"}, "first.err");
    // Ended as soon as a batch of the patch is recorded, while the rest is still on its way.
    auto deadline = std::chrono::steady_clock::now() + 60s;
    std::set<int> kept;
    while (kept.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms); // waiting on another process
        if (fs::exists(work / "data" / eng::Settings::kFileName)) kept = Kept();
    }
    client->Kill();
    kept = Kept();
    ASSERT_FALSE(kept.empty()) << client->Errors();
    ASSERT_FALSE(kept.contains(kBundles - 1)) << "the held bundle cannot have been kept";

    // What the first run kept is gone from the server: fetching any of it again would fail.
    for (int i : kept) fs::remove(work / "resources" / std::to_string(kPatch) / "Android" / (Name(i) + ".bundle"));
    StartClient({"--until", "Login", "--frames", "20000"}, "second.err");
    EXPECT_EQ(client->Wait(90s), 0) << client->Errors();
    EXPECT_EQ(client->Errors().find("HTTP status 404"), std::string::npos) << "a kept bundle was asked for again";
    EXPECT_EQ(Kept().size(), static_cast<size_t>(kBundles));
}

} // namespace
} // namespace roadtest
