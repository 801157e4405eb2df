// The main city's characters: placed from the constant list on their placeholders, with plates,
// shadows, colliders and the statue's first worshipped player.
#include "tests/login/LoginFixture.h"

#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/res/Templates.h"
#include "src/data/UserDataManager.h"
#include "src/net/NetData.h"

namespace Devozaz::test {
namespace {

// The name plates the city entry raised (ShowName: anchor, text, colour kind, icon).
struct PlateRecorder : eng::Component {
    std::vector<std::pair<std::string, std::string>> plates; // text, icon
    // Takes ShowName's arguments by position, so a change in their order breaks the casts. An
    // event with fewer than four is passed over, and a text or icon that is not a std::string
    // makes any_cast throw.
    void On(const eng::Objs& o) {
        if (o.size() < 4) return;
        plates.emplace_back(std::any_cast<std::string>(o[1]), std::any_cast<std::string>(o[3]));
    }
};

class MainCityTest : public LoginRoad {
protected:
    // Runs the whole way into the city: tables, texts, recorder, then the scene. It returns void
    // because the ASSERT macros need that.
    void Enter(const std::string& list, bool celebrity = false) {
        WriteTables({{"constantTemplate", TableXml("constantTemplate", {{38, {{"value", list}}}})},
                     {"NPCTemplate", TableXml("NPCTemplate", {{1001, {{"radius", "1.5"}, {"prefab", "npc1001"}, {"name_i18n", "-50901"}, {"icon", "npcicon"}}},
                                                              {2010, {{"radius", "2"}, {"name_i18n", "-50910"}}},
                                                              {2999, {{"radius", "1"}, {"name_i18n", "-50911"}}},
                                                              {3000, {{"radius", "3"}, {"name_i18n", "-50912"}}},
                                                              {3001, {{"radius", "1"}, {"name_i18n", "-50913"}}}})}});
        NetData::table_version_id = TableVersion;
        XmlManager::instance()->Init();
        ASSERT_TRUE(StepUntil([] { return XmlManager::loadFinish; }));
        // Over the shipped texts: plates that show the id they came from and what was filled in.
        SetLanguageTexts({{-41580, "-41580|{0}|{1}"}, {-50901, "-50901"}, {-50910, "-50910"}, {-50911, "-50911"},
                          {-50912, "-50912"}, {-50913, "-50913"}});
        // Must be set before the scene loads, because the statue's plate text is raised on the way
        // in and recorded only then.
        if (celebrity) {
            Celebrith first;
            first.name = "Hero";
            first.serverId = 7;
            UserDataManager::Instance().mCelebrithDataManager->mCelebrithList = {first};
        }
        // The recorder listens before LoadScene and survives the scene change; added later, it
        // would miss the plates raised during the entry.
        plates = eng::GameObject::Create("Plates")->AddComponent<PlateRecorder>();
        eng::Object::DontDestroyOnLoad(plates->gameObject());
        UIManager::instance()->AddEvent(UIManager::MessageInfo::ShowName, eng::Handler(plates, &PlateRecorder::On));
        NetData::playerData.reset();
        GameControl::instance()->LoadScene(std::string(GameData::MAP_MAINCITY), {"Main"});
        ASSERT_TRUE(StepUntil([] { return GameData::gameState == GameState::Main; }));
        driver.Step(2);
    }
    // Gives null when the city has no character root yet as well as when no child has that name.
    eng::GameObject* Npc(const std::string& name) { return Main::Npc ? Main::Npc->FindChild(name) : nullptr; }
    PlateRecorder* plates = nullptr;
};

// The ids are picked for their cases: 1001 has a model and an icon, 2010 its own plate height,
// 2999 and 3001 lie on either side of the gate rule, and 3000 is the hidden boss.
TEST_F(MainCityTest, PlacesEachListedCharacterOnItsPlaceholder) {
    // A loaded model whose animator has a second layer.
    eng::Templates::Register("npc1001", [](eng::GameObject& root) {
        root.AddComponent<eng::Animator>()->SetLayerCount(2);
    });
    // The template has to be registered while the city is being entered, and is removed straight
    // after so that it does not reach other tests.
    Enter("1001@10,0,5@180|2010@-4,0,2@90@3.5|2999@1,0,1@0|3000@0,0,9@0|3001@2,0,2@45");
    eng::Templates::Unregister("npc1001");
    eng::GameObject* npc = Npc("1001");
    ASSERT_NE(npc, nullptr);
    eng::GameObject* model = npc->FindChild("npc1001");
    ASSERT_NE(model, nullptr) << "the model stands on its placeholder";
    EXPECT_EQ(model->GetComponent<eng::Animator>()->GetLayerWeight(1), 1.0f);
    EXPECT_TRUE(npc->activeSelf());
    // The list gives y as 0; the character is expected slightly above the ground.
    EXPECT_NEAR(npc->transform().position().y, 0.05f, 1e-5f);
    EXPECT_NEAR(npc->transform().localEulerAngles().y, 180.0f, 1e-3f);
    EXPECT_NEAR(npc->FindChild("name")->transform().localPosition().y, 2.0f, 1e-5f) << "three fields: 2 above";
    EXPECT_TRUE(npc->FindChild("Shadow")->activeSelf());
    // The shadow grows with the row's radius: 1.5 * 2.5 = 3.75.
    EXPECT_NEAR(npc->FindChild("Shadow")->transform().localScale().x, 1.5f * 2.5f, 1e-4f);
    auto* capsule = npc->GetComponent<eng::CapsuleCollider>();
    EXPECT_FALSE(capsule->isTrigger);
    EXPECT_NEAR(capsule->height, 2.0f, 1e-5f);

    eng::GameObject* statue = Npc("2010");
    ASSERT_NE(statue, nullptr);
    EXPECT_NEAR(statue->FindChild("name")->transform().localPosition().y, 3.5f, 1e-5f);
    EXPECT_FALSE(statue->FindChild("Shadow")->activeSelf()) << "a gate has no shadow";
    EXPECT_TRUE(statue->GetComponent<eng::CapsuleCollider>()->isTrigger);
    EXPECT_EQ(statue->layer(), 2);
    EXPECT_TRUE(Npc("2999")->GetComponent<eng::CapsuleCollider>()->isTrigger) << "2999 is a gate";
    EXPECT_FALSE(Npc("3001")->GetComponent<eng::CapsuleCollider>()->isTrigger) << "3001 is not";
    ASSERT_NE(Npc("3000"), nullptr);
    EXPECT_FALSE(Npc("3000")->activeSelf()) << "the world boss waits hidden";

    // Plates for everyone but the boss, the icon where the row has one.
    using P = std::pair<std::string, std::string>;
    // Comparing the whole vector also checks the list's order and that no plate is raised twice;
    // -50912, the boss's name, must be absent.
    EXPECT_EQ(plates->plates, (std::vector<P>{{"-50901", "npcicon"}, {"-50910", ""}, {"-50911", ""}, {"-50913", ""}}));
    EXPECT_EQ(eng::Analytics::Count(eng::AnalyticsRecord::Kind::Event, "entryGame"), 1u);
}

TEST_F(MainCityTest, TheStatueShowsTheFirstWorshippedPlayer) {
    Enter("2010@-4,0,2@90", true);
    ASSERT_EQ(plates->plates.size(), 1u);
    // The filled text replaces the row's own name -50910: {0} takes the player's name and {1} the
    // server id 7.
    EXPECT_EQ(plates->plates[0].first, "-41580|Hero|7");
}

TEST_F(MainCityTest, AnEmptyListPlacesNothing) {
    // An empty value must count as no entries, not as one blank entry, and must not keep the city
    // from reaching Main.
    Enter("");
    EXPECT_TRUE(plates->plates.empty());
    EXPECT_EQ(GameData::gameState, GameState::Main);
}

} // namespace
} // namespace Devozaz::test
