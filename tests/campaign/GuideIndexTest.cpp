// The guide index and trigger reports: the index built once at the first table load, a report
// that starts its guide in the overlay, the finished flag per player on the device, and the
// reports that cannot start a guide, of which a forced one still raises the finish event.
#include "tests/data/DataFixture.h"

#include "engine/platform/Analytics.h"
#include "src/app/SaveManager.h"
#include "src/campaign/GuideManager.h"
#include "src/campaign/GuidePanel.h"
#include "src/data/PlayerData.h"

namespace Devozaz::test {
namespace {

using Type = GuideManager::GuideType;

// A plain function is bound as the handler, so the count lives at namespace scope and must be
// zeroed by SetUp, and again for each table case, or earlier events would leak in.
int finished = 0;
void OnFinish(const eng::Objs&) { ++finished; }

// Each test starts with five guide rows indexed, a built overlay, and player 52 at level 1, below
// the level 10 that guide 1002 asks about.
class GuideIndexTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        finished = 0;
        // The rows go in before EVENT_XML_DONE is raised below, because the index is built from
        // them at that event and not rebuilt by a later one.
        LoadTable(XmlType::guideTemplate,
                  {{1002, {{"trigger_guide", "3"}, {"step", "1,3|10"}, {"content_i18n", "-52102"}, {"level", "10"}}},
                   {2001, {{"trigger_guide", "2"}, {"triggerValue", "7"}, {"step", "2|10"}}},
                   {2002, {{"trigger_guide", "2"}, {"triggerValue", "7"}, {"step", "repeated"}}},
                   {2003, {{"trigger_guide", "7"}, {"triggerValue", "14"}, {"step", "5,Root/Pet"}}},
                   {2004, {{"trigger_guide", "5"}, {"step", "no value"}}}});
        guides = GuideManager::instance();
        ASSERT_NE(guides, nullptr);
        guides->Init();
        guides->AddEvent(GuideManager::EVENT_FINISH, eng::Handler(&OnFinish));
        XmlManager::instance()->DoEvent(XmlManager::EVENT_XML_DONE);
        Overlay();
        player = NewPlayer();
        player->id = 52;
        player->level = 1;
        // Cleared last, so the records a test reads come from its own reports and not from the
        // setup.
        eng::Analytics::Clear();
    }

    // Also called in mid-test to replace an overlay that a case has destroyed.
    void Overlay() {
        overlay = eng::GameObject::Create(std::string(GuidePanel::TemplateName));
        GuidePanel::Build(*overlay);
    }

    // The step texts the overlay was given, in order.
    std::vector<std::string> Started() const {
        std::vector<std::string> out;
        // With the overlay destroyed there is no instance, and the list is simply empty.
        if (GuidePanel* p = GuidePanel::instance())
            for (const auto& s : p->started)
                out.push_back(s.temp);
        return out;
    }

    GuideManager* guides = nullptr;
    eng::Ref<eng::GameObject> overlay;
    std::shared_ptr<PlayerData> player;
};

TEST_F(GuideIndexTest, TheIndexHoldsOneGuidePerTrigger) {
    // Rows 2001 and 2002 both claim trigger 2/7; the first one keeps it.
    EXPECT_EQ(guides->allGuide[2], (std::unordered_map<int32_t, int32_t>{{7, 2001}}));
    EXPECT_TRUE(engineLog.Contains("guide 2002 repeats trigger 2/7; skipped"));
    EXPECT_EQ(guides->allGuide[7][14], 2003) << "rows after a repeated one are indexed";
    EXPECT_EQ(guides->allGuide[5][0], 2004) << "no value reads as 0";
    // This type is keyed the other way round: the report's value is the guide id itself, and 1002
    // has no triggerValue, hence 0.
    EXPECT_EQ(guides->allGuide[3], (std::unordered_map<int32_t, int32_t>{{1002, 0}})) << "guide id -> value";
    // Built once a run: a later table load leaves it.
    LoadTable(XmlType::guideTemplate, {{3001, {{"trigger_guide", "4"}, {"step", "1"}}}});
    XmlManager::instance()->DoEvent(XmlManager::EVENT_XML_DONE);
    // Checked with contains, since operator[] would insert the missing type.
    EXPECT_FALSE(guides->allGuide.contains(4));
}

TEST_F(GuideIndexTest, AGuideRunsUntilSavedAndAgainWhenForced) {
    GuideManager::GuideCheck(Type::Speciel, 1002, false);
    ASSERT_EQ(Started(), std::vector<std::string>{"1,3|10"});
    EXPECT_EQ(GuidePanel::instance()->started[0].language, std::optional<std::string>("-52102"));
    EXPECT_EQ(eng::Analytics::Records().back().name, "guideStart");
    EXPECT_EQ(eng::Analytics::Records().back().params[0].second, "1002");
    EXPECT_EQ(guides->nowGuideID, 1002);
    guides->SaveGuide();
    // The key joins player id, "Guide" and guide id, with the id taken from nowGuideID, which the
    // report set.
    EXPECT_EQ(SaveManager::LoadInt("52Guide1002"), 1);
    GuideManager::GuideCheck(Type::Speciel, 1002, false);
    EXPECT_EQ(Started().size(), 1u) << "finished: the same report does nothing";
    GuideManager::GuideCheck(Type::Speciel, 1002, true);
    EXPECT_EQ(Started().size(), 2u) << "forced: it plays again";
    // The key becomes 53Guide1002, which nothing has saved, so the finished flag of player 52 no
    // longer applies.
    player->id = 53;
    GuideManager::GuideCheck(Type::Speciel, 1002, false);
    EXPECT_EQ(Started().size(), 3u) << "another role on the device sees it again";
    EXPECT_EQ(finished, 0);
}

// Reports that start nothing, and whether each raises the finish event at once.
TEST_F(GuideIndexTest, ReportsThatStartNothing) {
    // One report, the state it meets, and how many finish events it must raise.
    struct Case {
        const char* name;
        Type type;
        int32_t value;
        bool forced;
        int32_t playerLevel;
        bool overlayMissing;
        int finishes;
    };
    // A guide id without a row finishes whether forced or not; the level limit, a type without
    // guides and a missing overlay finish only when forced.
    const Case cases[] = {
        {"a guide id without a row", Type::Speciel, 4444, false, 1, false, 1},
        {"a guide id without a row, forced", Type::Speciel, 4444, true, 1, false, 1},
        {"a value without a guide: id 0, no row 0", Type::Mission, 99, false, 1, false, 1},
        {"the player at the guide's level", Type::Speciel, 1002, false, 10, false, 0},
        {"the player at the guide's level, forced", Type::Speciel, 1002, true, 10, false, 1},
        {"a type without guides", Type::Battle, 1, false, 1, false, 0},
        {"a type without guides, forced", Type::Battle, 1, true, 1, false, 1},
        {"no overlay yet", Type::Speciel, 1002, false, 1, true, 0},
        {"no overlay yet, forced", Type::Speciel, 1002, true, 1, true, 1},
    };
    for (const Case& c : cases) {
        finished = 0;
        player->level = c.playerLevel;
        // Destroyed at once, so the overlay is already gone when the report arrives.
        if (c.overlayMissing) eng::Object::DestroyImmediate(overlay.Get());
        GuideManager::GuideCheck(c.type, c.value, c.forced);
        EXPECT_EQ(finished, c.finishes) << c.name;
        EXPECT_TRUE(Started().empty()) << c.name;
        if (c.overlayMissing) Overlay();
    }
    // The level rule: level 10 runs below 10 only.
    player->level = 9;
    GuideManager::GuideCheck(Type::Speciel, 1002, false);
    EXPECT_EQ(Started().size(), 1u);
}

TEST_F(GuideIndexTest, TheLatestReportNamesItsGuideEvenWhenItStops) {
    // A value other than 2001, so the check below proves that the stopped report overwrote it.
    guides->nowGuideID = 1;
    SaveManager::Save("52Guide2001", int32_t{1});
    GuideManager::GuideCheck(Type::Mission, 7, false); // finished before: stops
    EXPECT_EQ(guides->nowGuideID, 2001);
    EXPECT_TRUE(Started().empty());
    // Type 7 with value 14 leads to guide 2003; the earlier stop does not block it.
    GuideManager::GuideCheck(Type::PrepareBattle, 14, false);
    EXPECT_EQ(Started(), std::vector<std::string>{"5,Root/Pet"});
}

TEST_F(GuideIndexTest, PathBelowTheInterfaceCamera) {
    eng::Ref<eng::GameObject> camera = eng::GameObject::Create("Camera");
    eng::Ref<eng::GameObject> r = eng::GameObject::Create("Root", camera);
    eng::Ref<eng::GameObject> panel = eng::GameObject::Create("Panel", r);
    eng::Ref<eng::GameObject> btn = eng::GameObject::Create("Btn", panel);
    // The camera itself is left out of the path, and an object directly below it yields just its
    // own name.
    EXPECT_EQ(GuideManager::GetUIPath(*btn), "Root/Panel/Btn");
    EXPECT_EQ(GuideManager::GetUIPath(*r), "Root");
}

} // namespace
} // namespace Devozaz::test
