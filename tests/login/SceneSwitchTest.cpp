// Going back and forth between the login scene and the main city through the loading scene: each
// switch releases what the scene before held, so the engine's own counts of loaded bundles, of
// objects kept from bundles released without them and of live objects do not grow with the
// number of switches.
#include "tests/login/LoginFixture.h"

#include "engine/res/Bundle.h"
#include "src/data/PlayerData.h"
#include "src/devtools/BundleBuild.h"
#include "src/main/city/PetAI.h"
#include "src/net/NetData.h"
#include "src/update/DownloadData.h"

namespace Devozaz::test {
namespace {

struct EngineCounts {
    int32_t bundles = 0;
    size_t looseAssets = 0;
    size_t objects = 0;

    static EngineCounts Now() {
        return {eng::res::Bundle::LoadedCount(), eng::res::Bundle::LooseAssetCount(), eng::World::Current().ObjectCount()};
    }
    bool operator==(const EngineCounts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const EngineCounts& c) {
    return out << "{bundles " << c.bundles << ", loose assets " << c.looseAssets << ", objects " << c.objects << "}";
}

class SceneSwitchTest : public LoginRoad {
protected:
    // The package carries the shipped bundles: the maps, the music, the loading pictures.
    void SetUp() override {
        LoginRoad::SetUp();
        std::string error;
        const std::filesystem::path out = dir / "package" / "Android";
        std::filesystem::create_directories(out);
        ASSERT_TRUE(BundleBuild::BuildAll(std::filesystem::path(DEVOZAZ_SOURCE_DIR) / "assets/bundles", out,
                                          DownloadData::PlatformType::Android, &error))
            << error;
    }

    // Waits until the city has reported itself and the last switch's releases have run.
    void Settle(size_t entries) {
        ASSERT_TRUE(StepUntil([&] { return CityReports() == entries; }));
        ASSERT_TRUE(StepUntil([] { return !GameControl::instance()->ao; }));
        ASSERT_TRUE(StepUntil([] { return CrowdIn(); })) << "the crowd's walkers and pets have their models";
        driver.Step(5);
    }

    // Every listed player's walker and pet has its model.
    static bool CrowdIn() {
        std::shared_ptr<PlayerData> player = NetData::playerData;
        if (!player || player->showPlayer.empty()) return false;
        for (const auto& [id, info] : player->showPlayer)
            if (!info || !info->mod) return false;
        eng::Ref<eng::GameObject> others = eng::GameObject::Find("Others");
        eng::GameObject* pets = others ? others->FindChild("Pets") : nullptr;
        if (!pets) return false;
        for (int i = 0; i < pets->ChildCount(); ++i)
            if (auto* pet = pets->GetChild(i)->GetComponent<PetAI>(); !pet || !pet->mod) return false;
        return true;
    }

    // Back to the login scene, as the settings window's log-off does.
    void BackToLogin() {
        net->DisConnect(NetWorkManager::DisConnectSilent);
        GameControl::instance()->LoadScene(GameState::Login);
        ASSERT_TRUE(StepUntil([] { return GameData::gameState == GameState::Login; }));
        ASSERT_TRUE(WaitShown("LoginPanel"));
        driver.Step(2);
    }

    // The stored role enters the city again.
    void EnterAgain() {
        VisitorLogin();
        EnterServer();
        ASSERT_TRUE(WaitShown("RoleListPanel/Select/ButtonEnter"));
        ASSERT_TRUE(Click("RoleListPanel/Select/ButtonEnter"));
        ASSERT_TRUE(InMainCity());
    }
};

TEST_F(SceneSwitchTest, TenSwitchesLeaveTheEngineHoldingWhatItHeldAfterTheFirst) {
    NewRoleIntoTheCity();
    Settle(1);
    const EngineCounts first = EngineCounts::Now();
    EXPECT_GT(first.bundles, 0) << "the city's bundles are held";
    EXPECT_GT(first.objects, 0u);

    // Ten more switches: five times to the login scene and back into the city.
    for (size_t round = 1; round <= 5; ++round) {
        BackToLogin();
        EnterAgain();
        Settle(round + 1);
        EXPECT_EQ(EngineCounts::Now(), first) << "after " << 2 * round << " more switches";
    }
}

} // namespace
} // namespace Devozaz::test
