// The main city's crowd against the sandbox's game server: when the list is asked for, what a
// reply builds (walkers named by their player id, pets, plates), how the walkers walk with a
// seeded generator, and how the show-players switch stops and restarts them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "engine/physics/Navigation.h"
#include "engine/res/Templates.h"
#include "src/main/city/CityScene.h"
#include "src/app/GameData.h"
#include "src/main/city/MainCity.h"
#include "src/app/SaveManager.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/ShowData.h"
#include "src/main/city/NpcAI.h"
#include "src/main/city/PetAI.h"
#include "src/main/city/PlayerAI.h"
#include "src/main/city/PlayerManager.h"
#include "src/net/NetData.h"
#include "src/update/DownloadManager.h"
#include "tests/main/city/CrowdBytes.h"
#include "tests/net/NetFixture.h"
#include "tests/support/InstantBundles.h"
#include "tests/support/LoopbackGame.h"

namespace Devozaz::test {
namespace {

const eng::Vec3 kNpcAt{0, 0, 12};
// The walk test divides this scale by 2.5 again to get the radius: 3.75 / 2.5 = 1.5, and a walker
// stops 1 further out, at 2.5.
constexpr float kNpcShadow = 1.5f * 2.5f; // radius 1.5

// A test first sets the server's answer with ServeList, then calls StartCity, and steps the driver
// until the request, the reply or the models have come through. The player data outlives each
// city, so a second StartCity meets the list and the refresh time left by the first.
class CrowdTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // Row 32 is the walkers' speed and row 34 the way points, x,y,z triples parted by bars;
        // the walking tests repeat these three points by hand, so change both together.
        LoadTable(XmlType::constantTemplate, {{32, {{"value", "2"}}}, {34, {{"value", "1,0,1|5,0,5|10,0,2"}}}});
        LoadTable(XmlType::heroBaseTemplate, {{10001, {{"prefab", "hero10001"}}}, {10003, {{"prefab", "hero10003"}}}});
        // The base rows carry no prefab: a pet's model name comes from the star rows below. For
        // 40001 the model registered is pet40001, the part after the @.
        LoadTable(XmlType::petBaseTemplate, {{40001, {}}, {40002, {}}});
        // The star picks the model.
        LoadTable(XmlType::petStarTemplate, {{40001, {{"prefab", "pet40001a@pet40001"}}}, {40002, {{"prefab", "pet40002_U"}}}});
        // Only title 1 has a row, so a player with title 0 has no icon to show.
        LoadTable(XmlType::titleTemplate, {{1, {{"icon", "title1"}}}});
        player = std::make_shared<PlayerData>();
        player->id = 1;
        // The fixture and NetData share this one object, which lets the tests read showPlayer and
        // lastRefreshPlayerTime as the game changes them.
        NetData::playerData = player;
        for (const char* model : {"hero10001", "hero10003", "pet40001", "pet40002_U"}) {
            bundles.PutModel(model);
            eng::Templates::Register(model, [](eng::GameObject& root) {
                root.AddComponent<eng::Animator>()->SetLayerCount(2);
                // The plate test expects the name anchor at this height, 2.5 above the walker.
                eng::GameObject::Create("life", root.Self())->transform().SetLocalPosition({0, 2.5f, 0});
            });
        }
        DownloadManager::instance()->Init();
    }

    void TearDown() override {
        // The template registry is static and not part of the fixture, so the names registered in
        // SetUp are taken out here; keep the two lists the same.
        for (const char* model : {"hero10001", "hero10003", "pet40001", "pet40002_U"}) eng::Templates::Unregister(model);
        NetTest::TearDown();
    }

    // The road's answers with 13000 answered by this 23000 body.
    void ServeList(const std::vector<uint8_t>& body) {
        // The scenario brings no replies of its own; Answer then installs the one for the list
        // request, so it has to come after Serve.
        json scenario = json::object();
        scenario["game"] = json::object();
        scenario["game"]["replies"] = json::object();
        Serve(scenario);
        Answer(body);
    }
    // May be called again in the middle of a test: the new body answers the requests that follow.
    void Answer(const std::vector<uint8_t>& body) {
        Server().SetReply(PlayerManager::CM_VIEW_PLATER,
                          {::testsupport::LoopbackGame::WriteStep(23000, body)});
    }

    // One main-city start: the ground, one character, the crowd's roots and manager, in Main.
    void StartCity() {
        // Clearing the old city first makes a second call a return to the city, with one set of
        // roots and no walkers carried over.
        LeaveCity();
        // Set before the crowd is built, because a reply builds walkers only while the game is in
        // Main.
        GameData::gameState = GameState::Main;
        city = eng::GameObject::Create("City");
        CityScene::BuildGround(city, {0, 0, 0}, {60, 60});
        Main::Npc = CityScene::BuildNpcRoot(city, 0);
        eng::Ref<eng::GameObject> npc = CityScene::BuildNpcNode(Main::Npc, "1001");
        npc->transform().SetPosition(kNpcAt);
        npc->FindChild("Shadow")->transform().SetLocalScale(eng::Vec3::One() * kNpcShadow);
        others = CityScene::BuildCrowd();
        // These frames are enough for a stored list to be rebuilt: the first test counts its
        // walkers straight after a second StartCity.
        driver.Step(2);
    }
    // Destroys the objects only. The stored list and its refresh time stay in player, which the
    // tests of a second start depend on.
    void LeaveCity() {
        if (city) eng::Object::DestroyImmediate(city.Get());
        if (others) eng::Object::DestroyImmediate(others.Get());
    }

    // Looks the walker up by its path, so a walker not named by its player id is not found; null
    // also when no city stands.
    eng::GameObject* Walker(int32_t id) const {
        return others ? others->FindChild("Players/" + std::to_string(id)) : nullptr;
    }
    int WalkerCount() const {
        eng::GameObject* p = others ? others->FindChild("Players") : nullptr;
        return p ? p->ChildCount() : 0;
    }
    // Steps until every listed player's walker has its model.
    bool UntilModels() {
        // The models arrive some frames after the list. An empty list counts as not ready, since
        // otherwise the loop would find nothing missing and the wait would end before the reply.
        return StepUntil([&] {
            for (auto& [id, info] : player->showPlayer)
                if (!info || !info->mod) return false;
            return !player->showPlayer.empty();
        });
    }
    // A running total for the test, not reset by StartCity: a second request is seen as 2.
    size_t Asked() { return ServerFrames(PlayerManager::CM_VIEW_PLATER).size(); }

    std::shared_ptr<PlayerData> player;
    testsupport::InstantBundles bundles;
    eng::Ref<eng::GameObject> city, others;
};

// Ann has a title, three looks and a pet with its star; Bob has none of these, so one reply covers
// both forms of an entry.
std::vector<uint8_t> TwoPlayers() {
    return CrowdBytes().U8(2)
        .Player(7, "Ann", 10, 1, 1, 10001, {11, 12, 13}, 40001, 3)
        .Player(8, "Bob", 20, 0, 0, 10003, {}, 0)
        .b;
}

TEST_F(CrowdTest, TheListIsAskedAtMostOnceInTenMinutesAndRebuiltFromStoreMeanwhile) {
    ServeList(TwoPlayers());
    // Taken before the start, this bounds the time of the send from below; the clock read after
    // the reply bounds it from above.
    const float started = eng::Time::realtimeSinceStartup();
    StartCity();
    ASSERT_TRUE(StepUntil([&] { return WalkerCount() == 2; }));
    std::vector<sandbox::ReceivedFrame> asked = ServerFrames(PlayerManager::CM_VIEW_PLATER);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].Body().empty()) << "an empty list asks with an empty body";
    EXPECT_NE(Walker(7), nullptr);
    EXPECT_NE(Walker(8), nullptr);

    // Back within 600 s of the send: the same players at new places, nothing asked. Real time
    // passes in steps a connection lives through (a gap over 300 s disconnects).
    const float due = player->lastRefreshPlayerTime;
    // Sent between the city's start and now, however long the steps took.
    EXPECT_GE(due, started + 600.0f);
    EXPECT_LE(due, eng::Time::realtimeSinceStartup() + 600.0f);
    // Moves real time forward in gaps of at most 200 s. From just after the send to due - 60 is
    // about 540 s, crossed as roughly 200, 200 and 140; the last gap is cut to what remains so
    // that the clock does not run past due.
    auto until = [&](float at) {
        while (eng::Time::realtimeSinceStartup() < at) {
            driver.SetRealTimeGap(std::min(200.0f, at - eng::Time::realtimeSinceStartup()));
            driver.Step();
        }
    };
    until(due - 60);
    StartCity();
    ASSERT_EQ(WalkerCount(), 2);
    // Gives a request sent by mistake the time to reach the server before the count is checked.
    driver.Step(5);
    EXPECT_EQ(Asked(), 1u);

    // One second past the refresh time, the stored list no longer holds the request back.
    until(due + 1);
    StartCity();
    ASSERT_TRUE(StepUntil([&] { return Asked() == 2; }));
}

TEST_F(CrowdTest, AnEmptyListLeavesTheCityEmptyAndTheNextStartAsksAtOnce) {
    ServeList(CrowdBytes().U8(0).b);
    StartCity();
    ASSERT_TRUE(StepUntil([&] { return Asked() == 1; }));
    driver.Step(10);
    EXPECT_EQ(WalkerCount(), 0);
    // This start is well within 600 s of the first request, yet it asks again: the wait applies
    // only while there are stored players to show.
    StartCity();
    ASSERT_TRUE(StepUntil([&] { return Asked() == 2; }));
}

TEST_F(CrowdTest, AReplyOutsideMainFillsTheListAndBuildsNoWalker) {
    // The request goes with the start; the server answers only once the game has left Main.
    ServeList(TwoPlayers());
    // Replaces the answer just set with no frames at all, so the request is recorded but stays
    // unanswered until the Push below.
    Server().SetReply(PlayerManager::CM_VIEW_PLATER, {});
    StartCity();
    ASSERT_TRUE(StepUntil([&] { return Asked() == 1; }));
    // Changed only after the request has arrived, so the request belongs to Main and the reply
    // does not.
    GameData::gameState = GameState::Battle;
    Server().Push(::testsupport::LoopbackGame::WriteStep(23000, TwoPlayers()));
    ASSERT_TRUE(StepUntil([&] { return player->showPlayer.size() == 2; }));
    driver.Step(3);
    // The city's roots still stand, so 0 means that no walker was built, not that there is no
    // place to look.
    EXPECT_EQ(WalkerCount(), 0);
    // The next start within the ten minutes builds them from the stored list.
    StartCity();
    ASSERT_TRUE(StepUntil([&] { return WalkerCount() == 2; }));
    EXPECT_EQ(Asked(), 1u);
}

TEST_F(CrowdTest, ADroppedReplyAddsNoPlayerAndTheNextStartAsksAgain) {
    // The second player's looks run past the body.
    std::vector<uint8_t> body = CrowdBytes().U8(2).Player(7, "Ann", 10, 1, 1, 10001, {}, 0).I32(8).Str("Bob").U8(1).U8(0).I32(0).I32(10001).U8(3).I32(1).b;
    // Bob's look count of 3 asks for 12 bytes and 4 follow. Ann's entry before it is whole, which
    // shows that even a good entry is not kept from a dropped body.
    ServeList(body);
    // Opened before the city starts, so the line about the dropped message cannot be missed.
    eng::LogCapture log;
    StartCity();
    ASSERT_TRUE(StepUntil([&] { return log.Contains("message 23000 dropped"); }));
    driver.Step(3);
    EXPECT_TRUE(player->showPlayer.empty());
    EXPECT_EQ(WalkerCount(), 0);
    // A dropped reply leaves the list empty, so the next start asks without waiting out the ten
    // minutes and gets this good body.
    Answer(TwoPlayers());
    StartCity();
    ASSERT_TRUE(StepUntil([&] { return WalkerCount() == 2; }));
    EXPECT_EQ(Asked(), 2u);
}

TEST_F(CrowdTest, EachWalkerIsNamedByItsIdAndRaisesItsPlateOnceItsModelIsPlaced) {
    ServeList(TwoPlayers());
    StartCity();
    ASSERT_TRUE(UntilModels());
    driver.Step(2);
    // The event's arguments come in another order than these fields: anchor, name, kind, icon.
    struct Plate {
        std::string name;
        int32_t kind;
        std::string icon;
        eng::GameObject* anchor;
    };
    std::vector<Plate> plates;
    for (const auto& e : windowEvents.events) {
        // Other window events share the log and are passed over. The casts below throw on a wrong
        // type, so the argument types are checked as well.
        if (e.id != static_cast<int32_t>(UIManager::MessageInfo::ShowName) || e.objs.size() != 4) continue;
        plates.push_back({std::any_cast<std::string>(e.objs[1]), std::any_cast<int32_t>(e.objs[2]),
                          std::any_cast<std::string>(e.objs[3]), std::any_cast<eng::Ref<eng::GameObject>>(e.objs[0]).Get()});
    }
    // Exactly one plate for each player, raised in the order of the list, which is why index 0 is
    // Ann.
    ASSERT_EQ(plates.size(), 2u);
    for (const Plate& p : plates) EXPECT_EQ(p.kind, 2);
    EXPECT_EQ(plates[0].name, "Ann");
    EXPECT_EQ(plates[0].icon, "title1") << "the title row's icon";
    EXPECT_EQ(plates[1].icon, "") << "title 0 has none";
    eng::GameObject* ann = Walker(7);
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(plates[0].anchor, ann->FindChild("Name"));
    EXPECT_TRUE(ann->CompareTag("Player"));
    // The plate anchor sits where the model names its "life" point.
    EXPECT_NEAR(ann->FindChild("Name")->transform().position().y, ann->transform().position().y + 2.5f, 1e-4f);
    std::shared_ptr<ShowData> info = PlayerManager::GetPlayerInfo(7);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->frame.Get(), ann);
    EXPECT_EQ(info->mod->parent(), ann);
    // ShowData holds the agent as a std::any, so the cast must name the exact Ref type that was
    // stored.
    EXPECT_FLOAT_EQ(std::any_cast<eng::Ref<eng::NavAgent>>(info->agent)->speed, 2.0f) << "constant row 32";
    // Ann's pet follows her under "Pets", named after her and the pet.
    eng::GameObject* pets = others->FindChild("Pets");
    // Bob's entry has a petRid of 0 and adds no child here.
    ASSERT_EQ(pets->ChildCount(), 1);
    EXPECT_EQ(pets->GetChild(0)->GetComponent<PetAI>()->follow.Get(), ann);
}

TEST_F(CrowdTest, APetWhoseModelFloatsSitsAUnitUp) {
    ServeList(CrowdBytes().U8(2)
                  .Player(7, "Ann", 10, 0, 0, 10001, {}, 40001, 2)
                  .Player(8, "Bob", 10, 0, 0, 10001, {}, 40002, 1)
                  .b);
    StartCity();
    std::vector<float> heights;
    // The condition runs again on every step, so the heights are gathered afresh each time; pets
    // still without a model are skipped, and two heights mean both models are in place.
    ASSERT_TRUE(StepUntil([&] {
        heights.clear();
        eng::GameObject* pets = others->FindChild("Pets");
        for (int i = 0; i < pets->ChildCount(); ++i)
            if (auto* ai = pets->GetChild(i)->GetComponent<PetAI>(); ai && ai->mod) heights.push_back(ai->mod->transform().localPosition().y);
        return heights.size() == 2;
    }));
    // The order of the pets under their root is not part of the rule, so the heights are sorted
    // before they are compared.
    std::sort(heights.begin(), heights.end());
    EXPECT_EQ(heights, (std::vector<float>{0.0f, 1.0f}));
}

// The list is keyed by player id: of two entries for 7 the later one stays, with its name and
// hero, and only one walker stands for it.
TEST_F(CrowdTest, ARepeatedIdReplacesItsEntry) {
    ServeList(CrowdBytes().U8(2)
                  .Player(7, "Ann", 10, 0, 0, 10001, {}, 0)
                  .Player(7, "Anna", 11, 0, 0, 10003, {}, 0)
                  .b);
    StartCity();
    ASSERT_TRUE(StepUntil([&] { return WalkerCount() == 1; }));
    ASSERT_EQ(player->showPlayer.size(), 1u);
    EXPECT_EQ(PlayerManager::GetPlayerInfo(7)->name, "Anna");
    EXPECT_EQ(PlayerManager::GetPlayerInfo(7)->prefab, "hero10003");
}

// Needs no city or server: an NpcAI on a bare object drives the animator of the model handed to
// Init.
TEST_F(CrowdTest, ACharacterShowsOffEveryFiveToNineSeconds) {
    eng::Ref<eng::GameObject> npc = eng::GameObject::Create("1001");
    eng::Ref<eng::GameObject> model = eng::GameObject::Create("model", npc);
    auto* ani = model->AddComponent<eng::Animator>();
    npc->AddComponent<NpcAI>()->Init(model.Get());
    std::vector<float> shows;
    // 80 half seconds are 40 s; even with the longest gap, shows at 9, 18, 27 and 36 s give the
    // four asked for below.
    for (int half = 1; half <= 80; ++half) {
        driver.Advance(0.5f);
        // A show is noted at the end of its half second, up to 0.5 s late. Gaps of 5 to 9 s can
        // therefore measure as 4.5 to 9.5, the limits used below.
        if (ani->triggerLog().size() > shows.size()) shows.push_back(0.5f * static_cast<float>(half));
    }
    ASSERT_GE(shows.size(), 4u);
    EXPECT_EQ(ani->triggerLog().front(), "show");
    float last = 0;
    for (float at : shows) {
        EXPECT_GE(at - last, 4.5f);
        EXPECT_LE(at - last, 9.5f);
        last = at;
    }
}

// ---- walking

class CrowdWalkTest : public CrowdTest {
protected:
    // Brings up a city with the one walker 7 and waits for its model. The wait is checked with
    // EXPECT because ASSERT returns without a value and cannot stand in a function that returns
    // one; callers must check for null.
    PlayerAI* OneWalker() {
        ServeList(CrowdBytes().U8(1).Player(7, "Ann", 10, 0, 0, 10001, {}, 0).b);
        StartCity();
        EXPECT_TRUE(UntilModels());
        eng::GameObject* w = Walker(7);
        return w ? w->GetComponent<PlayerAI>() : nullptr;
    }
};

TEST_F(CrowdWalkTest, AWalkHeadsForACharacterOrAWayPointByTheDraw) {
    PlayerAI* ai = OneWalker();
    ASSERT_NE(ai, nullptr);
    const std::vector<eng::Vec3> ways{{1, 0, 1}, {5, 0, 5}, {10, 0, 2}};
    bool sawCharacter = false, sawWay = false;
    // Tries seeds until both kinds of walk have turned up, at most 24 of them.
    for (uint32_t seed = 1; seed <= 24 && !(sawCharacter && sawWay); ++seed) {
        SCOPED_TRACE(seed);
        // Seeding twice with the same value lets the test make the draw first and then have
        // ChangePosition repeat it. This holds only while the choice between character and way
        // point is the first number ChangePosition draws.
        eng::Random::Seed(seed);
        const bool toCharacter = eng::Random::Value() < PlayerAI::FINDNPC;
        eng::Random::Seed(seed);
        ai->ChangePosition();
        const eng::Vec3 to = ai->agent->destination();
        if (toCharacter) {
            sawCharacter = true;
            EXPECT_NEAR(eng::Vec3::Distance(to, kNpcAt), 0.0f, 1e-4f);
            EXPECT_NEAR(ai->agent->stoppingDistance, kNpcShadow / 2.5f + 1.0f, 1e-5f);
        } else {
            sawWay = true;
            EXPECT_EQ(ai->agent->stoppingDistance, 0.0f);
            // A walker aims near a way point, not exactly at it: for (5, 0, 5) a target with x and
            // z from 3 to 7 is accepted.
            const bool nearOne = std::any_of(ways.begin(), ways.end(), [&](eng::Vec3 w) {
                return std::fabs(to.x - w.x) <= 2.0f && std::fabs(to.z - w.z) <= 2.0f;
            });
            EXPECT_TRUE(nearOne) << to.x << "," << to.z;
        }
    }
    EXPECT_TRUE(sawCharacter && sawWay);
}

TEST_F(CrowdWalkTest, TheFirstWalkComesWithinSixteenSecondsAndTheNextTwentyToFortyLater) {
    PlayerAI* ai = OneWalker();
    ASSERT_NE(ai, nullptr);
    // Walks to way points only from here: the destinations tell the walks apart.
    Main::Npc->GetChild(0)->SetActive(false);
    // The destination before the first walk; a walk is recognized below by the destination
    // changing.
    const eng::Vec3 start = ai->agent->destination();
    // The time of each walk, in half seconds, over two minutes.
    std::vector<float> walks;
    eng::Vec3 last = start;
    // 240 half seconds are 120 s. At the slowest the walks come at 16, 56 and 96 s, so at least
    // three fit.
    for (int half = 1; half <= 240; ++half) {
        driver.Advance(0.5f);
        if (ai->agent->destination() != last) {
            last = ai->agent->destination();
            walks.push_back(0.5f * static_cast<float>(half));
        }
    }
    ASSERT_GE(walks.size(), 3u);
    // Times are rounded up to the next half second, hence the extra 0.5 here and on both sides of
    // the 20 to 40 s gaps below.
    EXPECT_LE(walks[0], 16.5f);
    for (size_t i = 1; i < walks.size(); ++i) {
        EXPECT_GE(walks[i] - walks[i - 1], 19.5f);
        EXPECT_LE(walks[i] - walks[i - 1], 40.5f);
    }
}

TEST_F(CrowdWalkTest, HidingThePlayersCancelsTheWalksAndShowingThemWalksWithinFourSeconds) {
    PlayerAI* ai = OneWalker();
    ASSERT_NE(ai, nullptr);
    Main::Npc->GetChild(0)->SetActive(false);
    // Gives the walker a known destination, so that a later walk can be told from it.
    ai->ChangePosition();
    const eng::Vec3 before = ai->agent->destination();
    // The saved value is inverted against its name: 1 hides the players and 0 shows them.
    // SetPlayer has to follow each save, as it applies the value to both roots.
    SaveManager::Save("ShowPlayer", 1);
    GameControl::instance()->SetPlayer();
    EXPECT_FALSE(others->FindChild("Players")->activeSelf());
    EXPECT_FALSE(others->FindChild("Pets")->activeSelf());
    // Longer than the 16 s before a first walk and the 40 s between later ones, so a walk still
    // pending would have run by now.
    driver.Advance(60);
    SaveManager::Save("ShowPlayer", 0);
    GameControl::instance()->SetPlayer();
    EXPECT_TRUE(others->FindChild("Players")->activeSelf());
    EXPECT_TRUE(others->FindChild("Pets")->activeSelf());
    // Checked before another frame runs, so the walk that follows showing the players cannot be
    // mistaken for one made while hidden.
    EXPECT_EQ(ai->agent->destination(), before) << "no walk ran while hidden";
    // The four seconds allowed for the new walk, and a little over.
    driver.Advance(4.1f);
    EXPECT_NE(ai->agent->destination(), before);
}

TEST_F(CrowdWalkTest, WithNoWayPointsWalkersOnlyVisitCharactersAndWithNeitherTheyStay) {
    // Clears the way points before row 34 is loaded empty; row 32 is given again beside it so the
    // walkers keep their speed.
    PlayerManager::ResetWayPoint();
    LoadTable(XmlType::constantTemplate, {{32, {{"value", "2"}}}, {34, {{"value", ""}}}});
    PlayerAI* ai = OneWalker();
    ASSERT_NE(ai, nullptr);
    // Several seeds, so that draws which would pick a way point are covered too; they must fall
    // back to the character.
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        eng::Random::Seed(seed);
        ai->ChangePosition();
        EXPECT_NEAR(eng::Vec3::Distance(ai->agent->destination(), kNpcAt), 0.0f, 1e-4f) << seed;
    }
    Main::Npc->GetChild(0)->SetActive(false);
    // Drops the path left by the last seed. Without this the walker would go on towards the
    // character and the position check would fail although no new walk was chosen.
    ai->agent->ResetPath();
    const eng::Vec3 at = ai->transform().position();
    ai->ChangePosition();
    driver.Step(30);
    EXPECT_EQ(ai->transform().position(), at);
}

} // namespace
} // namespace Devozaz::test
