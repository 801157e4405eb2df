// The main city's crowd, each as a ratio to a bare loop over the same agents and projections.
//
// Parse and build: 255 players read from one 23000 body and built into walkers (with the pets of
// every other player) by the crowd's manager, against a bare loop that reads the same fields and
// makes one object with an agent per player and pet.
//
// One frame: 255 walkers with their models, their pets and 300 name plates (the walkers' and 45
// more anchors'), against a bare loop that steers the same agents towards their targets and
// projects the same anchors through both cameras.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/backend/UiDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Navigation.h"
#include "engine/render/Camera.h"
#include "engine/res/Templates.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/app/UIManager.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/main/city/CityScene.h"
#include "src/main/city/GameUIName.h"
#include "src/main/city/PlayerManager.h"
#include "src/net/NetData.h"
#include "src/net/ReceiveParse.h"
#include "src/update/DownloadManager.h"
#include "tests/support/InstantBundles.h"
#include "tools/sandbox/Scenario.h"

namespace {

using namespace Devozaz;
using Clock = std::chrono::steady_clock;

// Builds a synthetic player message, runs it through the game's own reading and building code, and
// times that in turns with a hand-written loop. Tables supplies the rows for the hero and pet ids
// that Body writes, and World registers the models those rows name, so all three must agree on
// 10001 and 40001. Both benchmarks parse the frame, put its entries into NetData::playerData and
// call CityScene::BuildCrowd. The first repeats this in each iteration, while the second does it
// once and then times frames. World resets state shared by the whole process, so two must not be
// alive together.
constexpr int kPlayers = 255;
constexpr int kExtraPlates = 45;

void Tables() {
    auto parse = [](XmlType type, const std::string& rows) {
        XmlManager::ParseXml(type, "<root>" + rows + "</root>");
    };
    parse(XmlType::constantTemplate, R"(<constantTemplate id="32" value="3.5"/><constantTemplate id="34" value="1,0,1|5,0,5|10,0,2|-6,0,4"/>)");
    parse(XmlType::heroBaseTemplate, R"(<heroBaseTemplate id="10001" prefab="hero10001"/>)");
    parse(XmlType::petBaseTemplate, R"(<petBaseTemplate id="40001"/>)");
    parse(XmlType::petStarTemplate, R"(<petStarTemplate id="40001" prefab="pet40001"/>)");
    parse(XmlType::titleTemplate, R"(<titleTemplate id="1" icon="title1"/>)");
}

// Appends v highest byte first: 10001 is 0x2711 and becomes 0, 0, 39, 17. The cast to unsigned
// comes before the shift so that a negative value yields its plain bit pattern.
void Put32(std::vector<uint8_t>& b, int32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> s));
}

// Writes the players one after another with no padding, so the field order and widths must match
// what ReadPlayers and BareBuild read. Player 0 takes 41 bytes: 4 for the id, 2 + 7 for the name,
// 1 + 1, 4 + 4, 1 + 12 for the counted ints, 4 for the pet and 1 more because it has one.
std::vector<uint8_t> Body() {
    // The count is a single byte, so 255 is the most players one body can hold.
    std::vector<uint8_t> b{static_cast<uint8_t>(kPlayers)};
    for (int i = 0; i < kPlayers; ++i) {
        Put32(b, 1000 + i);
        const std::string name = "Player" + std::to_string(i);
        // The name's length is two bytes, high byte first. The longest name, Player254, has 9
        // bytes, so the high byte is 0.
        b.push_back(0);
        b.push_back(static_cast<uint8_t>(name.size()));
        b.insert(b.end(), name.begin(), name.end());
        b.push_back(static_cast<uint8_t>(1 + i % 60));
        b.push_back(static_cast<uint8_t>(i % 10));
        Put32(b, i % 2);
        Put32(b, 10001);
        b.push_back(3);
        for (int l = 0; l < 3; ++l) Put32(b, l + 1);
        Put32(b, i % 2 == 0 ? 40001 : 0);
        // This byte exists only after a nonzero pet id. Writing it for the others would shift
        // every later player by one byte.
        if (i % 2 == 0) b.push_back(1);
    }
    return b;
}

struct World {
    eng::UiDriver driver;
    testsupport::InstantBundles bundles;
    // Order matters here: the engine world is emptied first, then the control object, tables,
    // models and player data are put in, and the ground is built last. StartUp is stopped so that
    // the benchmark decides what gets set up.
    World() {
        eng::Log::SetConsole(false);
        eng::World::Reset();
        eng::GameObject::Create("GameControl")->AddComponent<GameControl>()->StopRoutine("StartUp");
        Tables();
        for (const char* model : {"hero10001", "pet40001"}) {
            bundles.PutModel(model);
            eng::Templates::Register(model, [](eng::GameObject& root) {
                root.AddComponent<eng::Animator>()->SetLayerCount(2);
                eng::GameObject::Create("life", root.Self())->transform().SetLocalPosition({0, 2, 0});
            });
        }
        DownloadManager::instance()->Init();
        NetData::playerData = std::make_shared<PlayerData>();
        GameData::gameState = GameState::Main;
        CityScene::BuildGround({}, {0, 0, 0}, {60, 60});
    }
    // Undoes what the constructor left in shared state. Each benchmark declares its World first,
    // so this body runs after that function's later locals, its Refs among them, are gone.
    ~World() {
        eng::World::Reset();
        NetData::playerData.reset();
        for (const char* model : {"hero10001", "pet40001"}) eng::Templates::Unregister(model);
    }
};

// The same fields read and an object with an agent made per player and pet, without the crowd.
int64_t BareBuild(const std::vector<uint8_t>& frame, std::vector<eng::Ref<eng::GameObject>>& made) {
    std::shared_ptr<ReceiveParse> rp = ReceiveParse::FromFrame(frame);
    int64_t sum = 0;
    const int n = rp->getByte();
    for (int i = 0; i < n; ++i) {
        sum += rp->getInt();
        sum += static_cast<int64_t>(rp->getString().size());
        sum += rp->getByte() + rp->getByte() + rp->getInt() + rp->getInt();
        const int k = rp->getByte();
        for (int j = 0; j < k; ++j) sum += rp->getInt();
        const int32_t pet = rp->getInt();
        // Follows the optional byte in Body; reading it without a pet would take the first byte of
        // the next player's id.
        if (pet != 0) sum += rp->getByte();
        // One object for the player and one more for a pet. The even indices 0 to 254 have pets,
        // so 255 players make 255 + 128 = 383 objects.
        for (int o = 0; o < (pet != 0 ? 2 : 1); ++o) {
            eng::Ref<eng::GameObject> g = eng::GameObject::Create("bare");
            g->AddComponent<eng::NavAgent>();
            g->transform().SetPosition({static_cast<float>(i % 10), 0, static_cast<float>(i / 10)});
            // Handed to the caller so that the objects can be destroyed after the clock has
            // stopped.
            made.push_back(g);
        }
    }
    return sum;
}

void BM_ParseAndBuildCrowd(benchmark::State& state) {
    World world;
    const std::vector<uint8_t> frame = sandbox::FrameBytes::Frame(23000, Body());
    double crowdSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // A new reader each time, since reading moves through the message and the last iteration's
        // reader is used up.
        std::shared_ptr<ReceiveParse> rp = ReceiveParse::FromFrame(frame);
        std::string error;
        auto list = PlayerManager::ReadPlayers(*rp, error);
        if (!list) {
            state.SkipWithError(error.c_str());
            return;
        }
        PlayerData& player = *NetData::playerData;
        // Empties the last iteration's players, so that each pass fills the list from nothing as
        // the first one did.
        player.showPlayer.clear();
        for (auto& entry : *list) player.showPlayer.Set(entry->id, entry);
        // A stored list within its ten minutes: the manager builds at its start.
        player.lastRefreshPlayerTime = 1e9f;
        eng::Ref<eng::GameObject> others = CityScene::BuildCrowd();
        // The first frame after building counts as part of the crowd's cost; destroying the crowd
        // below does not.
        world.driver.Step();
        crowdSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        eng::Object::DestroyImmediate(others.Get());

        std::vector<eng::Ref<eng::GameObject>> made;
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(BareBuild(frame, made));
        bareSeconds += std::chrono::duration<double>(Clock::now() - t1).count();
        for (auto& g : made) eng::Object::DestroyImmediate(g.Get());
        world.driver.Step();
    }
    state.SetItemsProcessed(state.iterations() * kPlayers);
    // A ratio of the summed times, not a mean of ratios. The benchmark's own time per iteration
    // also covers the bare loop and the clean-up, so this counter is the one that compares the
    // two.
    state.counters["ratio_to_bare"] = crowdSeconds / bareSeconds;
}
BENCHMARK(BM_ParseAndBuildCrowd)->Unit(benchmark::kMillisecond);

// The agents steered and the anchors projected through both cameras, by hand.
float BareFrame(const std::vector<eng::NavAgent*>& agents, const std::vector<eng::GameObject*>& anchors,
                const eng::Camera& scene, const eng::Camera& ui) {
    float sum = 0;
    // Only reads: the agents are not moved, so the bare pass leaves the world as the timed step
    // left it. The sum is returned to give the compiler a result it has to compute.
    for (eng::NavAgent* a : agents) {
        const eng::Vec3 to = a->destination() - a->transform().position();
        sum += to.x * 0.01f + to.z * 0.01f;
    }
    for (eng::GameObject* o : anchors) {
        const eng::Vec3 v = scene.WorldToViewportPoint(o->transform().position());
        const eng::Vec3 w = ui.ViewportToWorldPoint(v);
        sum += w.x + w.y;
    }
    return sum;
}

void BM_CrowdFrame(benchmark::State& state) {
    World world;
    eng::Ref<eng::GameObject> cam = eng::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 30, -30});
    cam->transform().SetEulerAngles({40, 0, 0});
    auto* sceneCam = cam->AddComponent<eng::Camera>();
    // The masks of the two cameras are complements, so no layer is drawn by both.
    sceneCam->cullingMask = ~GameData::LAYERMASK_UI;
    eng::Ref<eng::GameObject> uiObject = eng::GameObject::Create("UICamera");
    uiObject->SetLayer(GameData::LAYER_UI);
    auto* uiCam = uiObject->AddComponent<eng::Camera>();
    uiCam->orthographic = true;
    uiCam->orthographicSize = 360;
    uiCam->cullingMask = GameData::LAYERMASK_UI;
    uiCam->depth = 1;
    // The window is instantiated by template name, so the registration has to come first.
    GameUIName::RegisterTemplates();
    eng::Ref<eng::GameObject> window = eng::Templates::Instantiate(GameUIName::TemplateName, uiObject);
    world.driver.Step();
    window->GetComponent<GameUIName>()->ButtonOpen();

    const std::vector<uint8_t> frame = sandbox::FrameBytes::Frame(23000, Body());
    std::shared_ptr<ReceiveParse> rp = ReceiveParse::FromFrame(frame);
    std::string error;
    auto list = PlayerManager::ReadPlayers(*rp, error);
    for (auto& entry : *list) NetData::playerData->showPlayer.Set(entry->id, entry);
    NetData::playerData->lastRefreshPlayerTime = 1e9f;
    CityScene::BuildCrowd();
    world.driver.Step(10);
    std::vector<eng::GameObject*> anchors;
    for (int i = 0; i < kExtraPlates; ++i) {
        eng::Ref<eng::GameObject> a = eng::GameObject::Create("npc" + std::to_string(i));
        // Nine columns by five rows, 3 apart: x runs from -12 to 12 and z from 0 to 12. The last
        // one, i = 44, stands at (12, 2, 12).
        a->transform().SetPosition({static_cast<float>(i % 9 - 4) * 3, 2, static_cast<float>(i / 9) * 3});
        // The arguments travel as std::any, which is matched by exact type. A bare literal would
        // be stored as a const char*, hence the spelled-out string and int32_t.
        UIManager::instance()->DoEvent(UIManager::MessageInfo::ShowName, {a, std::string("Npc"), int32_t{1}, std::string()});
        // Raw pointers are kept, so these objects must stay alive until the last BareFrame call.
        anchors.push_back(a.Get());
    }
    std::vector<eng::NavAgent*> agents;
    for (auto& [id, info] : NetData::playerData->showPlayer) {
        if (info->frame)
            if (eng::GameObject* name = info->frame->FindChild("Name")) anchors.push_back(name);
        // The pointer form of any_cast gives null for another type instead of throwing, and the
        // second test drops an empty Ref.
        if (auto* a = std::any_cast<eng::Ref<eng::NavAgent>>(&info->agent); a && *a) agents.push_back(a->Get());
    }
    // Pets hang under their own node and not in showPlayer, so their agents are gathered
    // separately.
    eng::GameObject* pets = eng::GameObject::Find("Others")->FindChild("Pets");
    for (int i = 0; i < pets->ChildCount(); ++i)
        if (auto* a = pets->GetChild(i)->GetComponent<eng::NavAgent>()) agents.push_back(a);
    // Expects 255 + 45 = 300 plates. With fewer, the frame would do less work than the bare loop
    // it is divided by, so the run is skipped.
    if (window->GetComponent<GameUIName>()->nameList.size() != static_cast<size_t>(kPlayers + kExtraPlates))
        state.SkipWithError("not every anchor has its plate");

    double frameSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        world.driver.Step();
        frameSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        const auto t1 = Clock::now();
        // Runs straight after the step, on the positions that step produced, so both sides see the
        // same crowd in each iteration.
        benchmark::DoNotOptimize(BareFrame(agents, anchors, *sceneCam, *uiCam));
        bareSeconds += std::chrono::duration<double>(Clock::now() - t1).count();
    }
    state.counters["plates"] = static_cast<double>(window->GetComponent<GameUIName>()->nameList.size());
    state.counters["ratio_to_bare"] = frameSeconds / bareSeconds;
}
BENCHMARK(BM_CrowdFrame)->Unit(benchmark::kMicrosecond);

} // namespace
