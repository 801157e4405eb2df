// The skill preview scene and its presentation editor, built as the developer row builds it:
// the picks it opens on and keeps, the lists, paging and the shown skills, plays and the speed,
// the missing-effect list, and the editor's stepping, composing and reading back, clicked through
// its own controls.
#include "tests/app/UiFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/res/BundleFile.h"
#include "engine/res/Templates.h"
#include "engine/scene/Scenes.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "src/app/SaveManager.h"
#include "src/battle/BattleManager.h"
#include "src/battle/FighterData.h"
#include "src/battle/SkillData.h"
#include "src/battle_view/skillview/SkillView.h"
#include "src/config/XmlDownload.h"
#include "src/config/XmlManager.h"
#include "src/net/NetData.h"
#include "src/update/DownloadManager.h"
#include "tests/config/TableFixtures.h"
#include "tests/support/InstantBundles.h"
#include "tests/support/LanguageTexts.h"
#include "tests/support/LoopbackWait.h"
#include "tests/support/SampleTables.h"
#include "tests/support/TableWorld.h"

namespace Devozaz::test {
namespace {

// Opens the skill preview scene on sample tables and drives it through its own buttons and fields,
// from the first picks to the editor's text form. Open builds the scene and returns its view,
// Click presses a control by path and runs a frame, and Close destroys the view so that a test can
// open it again. Model bundles come from an in-memory source that records each fetch, and log
// lines are collected for the checks on refused input. Picks live in SaveManager and so survive
// Close, while time scale and battle speed are global and have to be put back by the view.
const eng::Color kCyan{0, 1, 1, 1};

// Shared set-up with sample tables, two fake hero models and a log collector. Tests that need
// other table rows load them before Open, because the lists are built when the scene opens.
class SkillViewTest : public UiAppTest {
protected:
    void SetUp() override {
        UiAppTest::SetUp();
        LoadSampleTables();
        // The tables were loaded by hand, so the flag that normally follows a finished load is set
        // by hand too.
        XmlManager::loadFinish = true;
        // The callback writes into this test's log through the captured this, so it must be
        // removed before the fixture goes away.
        sink = eng::Log::AddSink([this](const eng::LogLine& l) { log.push_back(l.text); });
        // A second visit of the run: no map scene is loaded, the site object is already there.
        SkillView::loadMap = true;
        eng::GameObject::Create("S1");
        // Each model needs both a template to build and a bundle to fetch. The life child is where
        // the life bars are attached.
        for (const char* model : {"hero10001", "hero10003"}) {
            eng::Templates::Register(model, [](eng::GameObject& root) {
                root.AddComponent<eng::Animator>();
                eng::GameObject::Create("life", root.Self());
            });
            bundles.PutModel(model);
        }
        ASSERT_NE(DownloadManager::instance(), nullptr);
        DownloadManager::instance()->Init();
        ASSERT_NE(BattleManager::instance(), nullptr);
    }
    void TearDown() override {
        // Removed first, so that nothing logged during the rest of the tear-down goes through the
        // callback.
        eng::Log::RemoveSink(sink);
        // Templates are registered for the whole program, so the fake models are taken out again
        // for the tests that follow.
        for (const char* model : {"hero10001", "hero10003"}) eng::Templates::Unregister(model);
        UiAppTest::TearDown();
    }

    // Gives the scene five frames to build its lists and load its models. The result is null when
    // no view was made, and the pointer is stale as soon as the scene is replaced or closed.
    SkillView* Open() {
        SkillView::BuildScene();
        driver.Step(5);
        eng::Ref<eng::GameObject> o = eng::GameObject::Find("SkillView");
        return o ? o->GetComponent<SkillView>() : nullptr;
    }
    // Destroys the view object at once, then runs a frame. Doing nothing when there is no view
    // makes it usable at any point.
    void Close() {
        if (eng::Ref<eng::GameObject> o = eng::GameObject::Find("SkillView")) eng::Object::DestroyImmediate(o.Get());
        driver.Step();
    }
    // The scene's UI object must exist, but an unknown path below it gives null, which the reset
    // test uses to show that a button is missing.
    static eng::GameObject* Ui(const std::string& path) { return eng::GameObject::Find("SkillViewUI")->FindChild(path); }
    // Runs one frame after the click, which is enough for most controls. A pick that loads a model
    // needs more, so the tests then add steps.
    void Click(const std::string& path) {
        eng::GameObject* o = Ui(path);
        ASSERT_NE(o, nullptr) << path;
        eng::ui::EventSystem::ClickObject(o);
        driver.Step();
    }
    // Sets the field's value directly and skips keyboard input. The tests press a button
    // afterwards to have the text read.
    void Type(const SkillView::InputRef& f, const std::string& text) { f->SetValue(text); }
    static eng::Color ColourOf(eng::GameObject* button) { return button->GetComponent<eng::ui::Sprite>()->color(); }
    // The names of the entries switched on, in list order. Filtering and paging hide entries and
    // do not remove them, which is why activeSelf is asked.
    static std::vector<std::string> Shown(const eng::Ref<eng::GameObject>& content) {
        std::vector<std::string> out;
        for (int i = 0; i < content->ChildCount(); ++i)
            if (content->GetChild(i)->activeSelf()) out.push_back(content->GetChild(i)->name());
        return out;
    }
    // Searches everything logged since the last clear for a part of a line. Tests that need the
    // cause of one action clear the log first.
    bool Logged(const std::string& part) const {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    testsupport::InstantBundles bundles;
    std::vector<std::string> log;
    int sink = 0;
};

TEST_F(SkillViewTest, TheDefaultPicksOpenInCyanAndThePicksSurviveARestart) {
    SkillView* v = Open();
    ASSERT_NE(v, nullptr);
    // A list button is named by a number and its table id with a bar between, as in 2|101, and
    // each list keeps its pick under its own save key.
    const struct {
        const char* list;
        const char* button;
        const char* key;
        int32_t id;
    } picks[] = {
        {"CanvasSlider/ListMap", "23|10101", "SkillView_nowMap", 10101},
        {"CanvasSlider/ListHero", "2|101", "SkillView_nowHero", 101},
        {"CanvasSlider/ListMonster", "20|290001", "SkillView_nowEnemy", 290001},
        {"CanvasSlider/ListSkill", "12|10001", "SkillView_nowSkill", 10001},
    };
    for (const auto& p : picks) {
        SCOPED_TRACE(p.button);
        eng::GameObject* b = Ui(std::string(p.list) + "/" + p.button);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(ColourOf(b), kCyan);
        EXPECT_EQ(SaveManager::LoadInt(p.key), p.id) << "the loader stores its pick";
    }
    EXPECT_EQ(Ui("CanvasSlider/ListHero/2|10001")->GetComponent<eng::ui::Sprite>()->color(), eng::Color::White());
    EXPECT_EQ(v->hero.size(), 6u) << "six hero models on our side";
    EXPECT_EQ(v->enemy.size(), 6u);
    EXPECT_EQ(v->outString->value(), "|4|1|0.1|0.3|1||4|0.3@0|||0.2@|0.5|1|1@1#0#0.3@1#2#0#0.5#0.5@Audio_Skill_10001-2|0||0||0")
        << "the default skill's presentation";

    // Life bars on every model, and off again.
    Click("CanvasSlider/LifeOn");
    // Each model on both sides gets one bar below its life child, and the switch below has to take
    // it away again.
    for (const auto& side : {v->hero, v->enemy})
        for (const auto& model : side) EXPECT_EQ(model->FindChild("life")->ChildCount(), 1);
    Click("CanvasSlider/LifeOff");
    EXPECT_EQ(v->enemy[5]->FindChild("life")->ChildCount(), 0);

    // Another hero and another skill, then the scene again: it opens on them.
    eng::ui::EventSystem::ClickObject(Ui("CanvasSlider/ListHero/2|10001"));
    // A new hero brings a new model to load, so a few frames pass before the next pick.
    driver.Step(3);
    eng::ui::EventSystem::ClickObject(Ui("CanvasSlider/ListSkill/12|20001"));
    driver.Step(3);
    // The old pick goes back to white: picking an entry also has to clear the one before it.
    EXPECT_EQ(ColourOf(Ui("CanvasSlider/ListHero/2|101")), eng::Color::White());
    Close();
    // The new scene has no memory of the old view, so the picks it shows in cyan were read from
    // the save.
    Open();
    EXPECT_EQ(ColourOf(Ui("CanvasSlider/ListHero/2|10001")), kCyan);
    EXPECT_EQ(ColourOf(Ui("CanvasSlider/ListSkill/12|20001")), kCyan);
    EXPECT_EQ(ColourOf(Ui("CanvasSlider/ListHero/2|101")), eng::Color::White());

    // A stored pick whose row is gone: the default, stored again.
    Close();
    // 777 stands for an id that was stored while its row existed. The view has to overwrite it
    // too, or the next start would meet it again.
    SaveManager::Save("SkillView_nowHero", 777);
    Open();
    EXPECT_EQ(ColourOf(Ui("CanvasSlider/ListHero/2|101")), kCyan);
    EXPECT_EQ(SaveManager::LoadInt("SkillView_nowHero"), 101);
}

TEST_F(SkillViewTest, WithoutTheDefaultsRowTheTablesFirstRowIsPicked) {
    // Neither row has the default id 101, so the pick falls to the first row, 7. The choice is
    // stored and logged as well.
    LoadTable(XmlType::heroBaseTemplate, {{7, {{"prefab", "hero10001"}}}, {8, {{"prefab", "hero10001"}}}});
    Open();
    EXPECT_EQ(ColourOf(Ui("CanvasSlider/ListHero/2|7")), kCyan);
    EXPECT_EQ(SaveManager::LoadInt("SkillView_nowHero"), 7);
    EXPECT_TRUE(Logged("has no row 101; its first row 7 is used"));
}

TEST_F(SkillViewTest, TheHerosOwnSkillsAndTheMonsterPagesShow) {
    std::vector<TableRow> monsters;
    // 250 rows here and 290001 below make 251 monsters. At 100 a page that is three pages, the
    // last with 51.
    for (int32_t id = 1; id <= 250; ++id) monsters.push_back({id, {{"prefab", "hero10003"}, {"radius", "0.5"}, {"radiusValue", "1"}}});
    monsters.push_back({290001, {{"prefab", "hero10003"}, {"attackSkill", "401"}}});
    LoadTable(XmlType::monsterTemplate, monsters);
    LoadTable(XmlType::heroBaseTemplate,
              {{101, {{"prefab", "hero10001"}, {"attackSkill", "101"}, {"generalSkill", "201,301,202"}, {"slaySkill", "501"}}}});
    std::vector<TableRow> skills;
    // Seven skills: five that should show for the picks, 301 which is in the hero's general list
    // but not expected, and 10001 which neither the hero nor the monster names.
    for (int32_t id : {101, 201, 202, 301, 401, 501, 10001}) skills.push_back({id, {{"icon", "s"}}});
    LoadTable(XmlType::skillTemplate, skills);
    SkillView* v = Open();
    ASSERT_NE(v, nullptr);
    // 101, 201, 202 and 501 come from the hero and 401 from the default monster's attack skill. Of
    // the general skills 201, 301 and 202, the middle one is left out.
    EXPECT_EQ(Shown(v->skillContent), (std::vector<std::string>{"12|101", "12|201", "12|202", "12|401", "12|501"}));
    Click("CanvasSlider/AllSkill");
    // The button lifts the filter, so the seven rows of the skill table show.
    EXPECT_EQ(Shown(v->skillContent).size(), 7u);

    EXPECT_TRUE(Shown(v->enemyContent).empty()) << "monsters show page by page";
    // No page is shown at first, so the first click gives page 1. The fourth click goes past the
    // last page and is back at the first.
    for (const char* page : {"1/3", "2/3", "3/3", "1/3"}) {
        Click("CanvasSlider/EnemyPage");
        EXPECT_EQ(Ui("CanvasSlider/EnemyPage/Text")->GetComponent<eng::ui::Label>()->text(), std::string("Monsters ") + page);
    }
    // After the wrap the first page is full again: ids 1 to 100, starting with 1.
    EXPECT_EQ(Shown(v->enemyContent).size(), 100u);
    EXPECT_EQ(Shown(v->enemyContent).front(), "20|1");
}

TEST_F(SkillViewTest, PlaysCastFromTheFifthModelAndTheSpeedGoesBackOnLeaving) {
    SkillView* v = Open();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->hero.size(), 6u);
    // The hero's big skill, with the effect bundles it lists.
    for (const char* effect : {"Effect_big01", "Effect_big01b", "Effect_bigarea01", "Effect_bighit01"})
        bundles.Put({effect, {}, {}});
    // The skill is picked before the play because PlayHero and PlayEnemy both cast the current
    // pick.
    Click("CanvasSlider/ListSkill/12|50001");
    Click("CanvasSlider/PlayHero");
    ASSERT_TRUE(v->nowSkillData);
    // Whether a skill is big depends on the caster as well: the same pick is not big when the
    // monster side plays it further down.
    EXPECT_TRUE(v->nowSkillData->isBig) << "the hero's big skill, cast by the hero side";
    EXPECT_FALSE(v->canvas->activeSelf()) << "the editor hides during a play";
    ASSERT_TRUE(v->mfd);
    EXPECT_EQ(v->mfd->site, 5);
    EXPECT_TRUE(v->mfd->we);
    // Long enough for the whole cast. The editor comes back by itself, without a click.
    driver.Advance(15);
    EXPECT_TRUE(v->canvas->activeSelf()) << "the cast's end shows the editor again";
    Click("CanvasSlider/PlayEnemy");
    EXPECT_FALSE(v->nowSkillData->isBig) << "the same skill from the monster side is not big";
    ASSERT_TRUE(v->mfd);
    EXPECT_FALSE(v->mfd->we);
    driver.Advance(15);
    EXPECT_TRUE(v->canvas->activeSelf());

    // A hero whose model bundle fails leaves our side empty: nothing plays, the editor comes back.
    Click("CanvasSlider/ListHero/2|10101");
    // A few frames for the failed load to be noticed and the old models to be cleared.
    driver.Step(3);
    EXPECT_TRUE(v->hero.empty());
    Click("CanvasSlider/PlayHero");
    // The play hides the editor, so a play that cannot start must bring it back, or the controls
    // would be gone.
    EXPECT_TRUE(v->canvas->activeSelf());
    EXPECT_TRUE(Logged("nothing is played"));

    Click("CanvasSlider/Speed2");
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 2);
    // The physics step grows with the scale, 0.02 * 2 = 0.04, which keeps the number of steps per
    // real second the same.
    EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.04f);
    EXPECT_FLOAT_EQ(BattleManager::battleSpeed, 2);
    // Scale, step and battle speed are global and outlive the scene, so closing the view has to
    // put them back to 1, 0.02 and 1.
    Close();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(BattleManager::battleSpeed, 1);
}

TEST_F(SkillViewTest, AMonsterRepickedOnTheHerosBundlePlacesBothSidesAnewFromTheReloadedOne) {
    // Hero 101 wears hero10001; monster 290002 is picked next and wears it too.
    LoadTable(XmlType::monsterTemplate, {{290001, {{"prefab", "hero10003"}, {"radius", "0.5"}, {"radiusValue", "1"}}},
                                         {290002, {{"prefab", "hero10001"}, {"radius", "0.5"}, {"radiusValue", "1"}}}});
    SkillView* v = Open();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->hero.size(), 6u);
    // Counts how often the hero's bundle was fetched. Opening the scene already fetches it, so the
    // test compares with the count taken after that.
    const auto fetches = [&] { return std::count(bundles.fetched.begin(), bundles.fetched.end(), "hero10001"); };
    const auto before = fetches();
    // A copy of the references, because the view fills its own list anew. A reference tests false
    // once its object is destroyed.
    const std::vector<eng::Ref<eng::GameObject>> oldHeroes = v->hero;
    // Monsters are hidden until a page is shown, so the page comes first and the pick second.
    Click("CanvasSlider/EnemyPage");
    Click("CanvasSlider/ListMonster/20|290002");
    driver.Step(3);
    EXPECT_GT(fetches(), before) << "the shared bundle is fetched again";
    for (const auto& old : oldHeroes) EXPECT_FALSE(old) << "the hero side is placed anew from the reloaded bundle";
    // Both sides are checked: they share one bundle, so reloading it for the monster also takes
    // away what the heroes were built from.
    for (const auto& [models, side] : {std::pair{&v->hero, "Hero/"}, std::pair{&v->enemy, "Enemy/"}}) {
        SCOPED_TRACE(side);
        ASSERT_EQ(models->size(), 6u);
        for (int i = 1; i <= 6; ++i) {
            eng::GameObject* slot = v->site->FindChild(side + std::to_string(i));
            ASSERT_NE(slot, nullptr);
            // Slots are named 1 to 6, while the list of models starts at 0.
            const eng::Ref<eng::GameObject>& model = (*models)[static_cast<size_t>(i - 1)];
            ASSERT_TRUE(model) << "slot " << i << ": the model was released with the old bundle";
            EXPECT_EQ(model->parent(), slot);
            // A model left over from before the reload would make this three.
            EXPECT_EQ(slot->ChildCount(), 2) << "slot " << i << ": its shadow and one model";
        }
    }
}

TEST_F(SkillViewTest, TheSpaceKeyTogglesTheEditorOncePerPressAndDropsTheSelection) {
    SkillView* v = Open();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->canvas->activeSelf());
    // Gives the editor's field the selection, so that the check below can see it being dropped.
    eng::ui::EventSystem::Select(v->outString->gameObject());
    eng::Input::SetKey(eng::KeyCode::Space, true);
    // Four held frames are an even number: a toggle on every frame would end with the editor
    // showing again, and the next check would fail.
    driver.Step(4); // held: one press
    EXPECT_FALSE(v->canvas->activeSelf());
    EXPECT_EQ(eng::ui::EventSystem::selectedObject(), nullptr) << "the editor's field no longer takes the keys";
    eng::Input::SetKey(eng::KeyCode::Space, false);
    driver.Step();
    EXPECT_FALSE(v->canvas->activeSelf()) << "letting go changes nothing";
    // A second, separate press brings the editor back. It must count once over the two frames, as
    // two toggles would hide it again.
    eng::Input::PressKey(eng::KeyCode::Space);
    driver.Step(2);
    EXPECT_TRUE(v->canvas->activeSelf());
}

TEST_F(SkillViewTest, AMapButtonReloadsItsBundleAndStartsTheSceneOverOnTheNewMap) {
    const std::string map = "Map_Normal02"; // stage 1101's
    // The map's text places S1 at (3, 0, 7). The rig's position is compared with it further down,
    // which shows that the new map's marker is used.
    bundles.Put({map, {}, {{eng::res::AssetKind::Text, map, eng::res::BundleFile::EncodeText(R"({"markers": {"S1": {"position": [3, 0, 7]}}})")}}});
    RegisterSkillViewScene(); // as the client does at start: the map loads the scene again over it
    SkillView* v = Open();
    ASSERT_NE(v, nullptr);
    // The map change destroys this view, so v must not be used afterwards. The reference can still
    // be asked whether its object is alive.
    const eng::Ref<SkillView> first(v);
    Click("CanvasSlider/ListMap/23|1101");
    driver.Step(10);
    // Fetched names are kept in lower case, so the map's name is lowered before it is counted.
    EXPECT_EQ(std::count(bundles.fetched.begin(), bundles.fetched.end(), eng::ToLower(map)), 1);
    EXPECT_FALSE(first) << "the scene was replaced";
    eng::Ref<eng::GameObject> o = eng::GameObject::Find("SkillView");
    ASSERT_TRUE(o);
    // The view has to be looked up again, because the new scene has its own object with the same
    // name.
    SkillView* again = o->GetComponent<SkillView>();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(eng::GameObject::Find(map)) << "the map's scene is loaded";
    EXPECT_EQ(SaveManager::LoadInt("SkillView_nowMap"), 1101);
    EXPECT_EQ(ColourOf(Ui("CanvasSlider/ListMap/23|1101")), kCyan);
    EXPECT_EQ(ColourOf(Ui("CanvasSlider/ListMap/23|10101")), eng::Color::White());
    EXPECT_EQ(again->site->transform().position(), (eng::Vec3{3, 0, 7})) << "the rig stands on the new map's site";
    EXPECT_EQ(again->hero.size(), 6u) << "the models stand on the new map";
    EXPECT_EQ(again->enemy.size(), 6u);
    // The new scene's own pick of the map loads nothing more.
    driver.Step(10);
    EXPECT_EQ(eng::GameObject::Find("SkillView")->GetComponent<SkillView>(), again);
    // Still one fetch. The new scene opens on the stored map, and if that pick loaded the map
    // again, the scene would start over once more.
    EXPECT_EQ(std::count(bundles.fetched.begin(), bundles.fetched.end(), eng::ToLower(map)), 1);
}

// The table archive the server hands out: bytes given at once.
class ServedArchive : public XmlDownload {
public:
    explicit ServedArchive(std::string b) : body(std::move(b)) {}
    // There is nothing to wait for: the download reports itself done from the start, and the
    // received and expected sizes are equal.
    void Poll() override {}
    bool IsDone() const override { return true; }
    bool Succeeded() const override { return true; }
    uint64_t BytesReceived() const override { return body.size(); }
    uint64_t BytesExpected() const override { return body.size(); }
    std::string Error() const override { return {}; }
    std::string TakeBody() override { return body; }

private:
    std::string body;
};

TEST_F(SkillViewTest, TheResetButtonReloadsTheTablesAndRebuildsTheListsFromThem) {
    // The archive holds the sample tables with one hero more, a copy of hero 101 as 4242.
    Entries tables;
    // Every XML table goes into the archive, since the reload is to find the whole set and not
    // just the changed table.
    for (const std::string& file : eng::Files::List(kSampleTables)) {
        if (!file.ends_with(".xml")) continue;
        std::string text = eng::Files::ReadText(kSampleTables / file).value_or("");
        if (file == "heroBaseTemplate.xml") {
            const size_t at = text.find("<heroBaseTemplate id=\"101\"");
            ASSERT_NE(at, std::string::npos);
            // The row closes itself, so the copy runs from its start through the two characters of
            // the next closing mark.
            std::string copy = text.substr(at, text.find("/>", at) + 2 - at);
            // Replaces the opening with the id and keeps the other attributes, so 4242 is a hero
            // with the same model and skills as 101.
            copy.replace(0, std::string_view("<heroBaseTemplate id=\"101\"").size(), "<heroBaseTemplate id=\"4242\"");
            // Put in just before the root's closing tag, so the text stays well formed and the new
            // hero is the last row.
            text.insert(text.rfind("</root>"), copy + "\n");
        }
        // An entry is named after its table without the extension; the 4 is the length of .xml.
        tables.emplace_back(file.substr(0, file.size() - 4), std::move(text));
    }
    const std::vector<uint8_t> zipped = Zip(Raw(tables));
    int asked = 0;
    // The callback holds references to asked and zipped, both local to this test, so it must not
    // stay installed after the test.
    XmlManager::SetDownloadFactory([&](const std::string&) {
        ++asked;
        return std::make_unique<ServedArchive>(std::string(zipped.begin(), zipped.end()));
    });
    NetData::table_version_id = "9";
    SkillView* v = Open();
    ASSERT_NE(v, nullptr);
    // Checked before the click, so that finding the button later proves it came from the reloaded
    // tables.
    EXPECT_EQ(Ui("CanvasSlider/ListHero/2|4242"), nullptr);
    Click("CanvasSlider/Reset");
    // Click has run one frame and the load is still going on, so the cover must already be up.
    EXPECT_TRUE(v->wait->activeSelf()) << "the cover stands while the tables load";
    // The archive is written to disk beside the frames: the wait gives that real time.
    EXPECT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return !v->wait->activeSelf(); }, std::chrono::seconds(15)));
    // Taken out before the remaining checks, while the locals it refers to are still alive.
    XmlManager::SetDownloadFactory(nullptr);
    EXPECT_FALSE(v->wait->activeSelf()) << "the load ended";
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(XmlManager::loadFinish);
    ASSERT_NE(Ui("CanvasSlider/ListHero/2|4242"), nullptr) << "the list comes from the reloaded tables";
    EXPECT_EQ(ColourOf(Ui("CanvasSlider/ListHero/2|101")), kCyan) << "the pick stays";
    for (const auto& [models, side] : {std::pair{&v->hero, "Hero/"}, std::pair{&v->enemy, "Enemy/"}}) {
        SCOPED_TRACE(side);
        EXPECT_EQ(models->size(), 6u);
        // Again the shadow and one model for each slot: the rebuilt lists load the picks again,
        // and the old models must not stay beside the new ones.
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(v->site->FindChild(side + std::to_string(i))->ChildCount(), 2) << "slot " << i;
    }
}

TEST_F(SkillViewTest, TheMissingEffectListNamesEachBundleOnce) {
    // E1 and E2 are both named more than once, across parts and skills, and E1#E3 holds two names
    // in one field. The text of 20002 has too few parts to be read.
    LoadTable(XmlType::skillTemplate, {{10001, {{"icon", "s"}, {"action", "E1|2|0|0@0||E2|0@E1#E3|0@@@"}}},
                                       {20001, {{"icon", "s"}, {"action", "|2|0|0@0||E2|0@E3|0@@@"}}},
                                       {20002, {{"icon", "s"}, {"action", "x"}}}});
    // E3 ships in the package.
    const std::filesystem::path pc = eng::Paths::PackageDir() / std::string(DownloadData::PlatformName(DownloadData::nowPlatform));
    std::filesystem::create_directories(pc);
    // The stream is a temporary and closes at the end of the statement, so the file is on disk
    // before the check looks for it.
    std::ofstream(pc / DownloadData::BundleFileName("E3")) << "bundle";
    SkillView* v = Open();
    ASSERT_NE(v, nullptr);
    Click("CanvasSlider/Check");
    std::ifstream in(eng::Paths::DataDir() / SkillView::LostEffectFile);
    std::stringstream text;
    text << in.rdbuf();
    // One line for each missing bundle, in the order they are first met. E3 is left out because
    // the package has it, and E1 and E2 appear once despite their repeats.
    EXPECT_EQ(text.str(), "E1\nE2\n");
    EXPECT_TRUE(Logged("skill 20002 is skipped")) << "a skill its reader refuses is skipped with a log";
}

TEST_F(SkillViewTest, SteppingANameGivesTheNextWrapsAndGivesTheSecondForAnUnknownOne) {
    using K = SkillView::EnumKind;
    // Covers three rules: a known name gives the next one, the last gives the first, and an
    // unknown one gives the second. In ActType, show wraps to none, so none is first; hurt is not
    // in the list and gives attack, the second.
    const struct {
        K kind;
        const char* name;
        const char* next;
    } cases[] = {
        {K::ActType, "none", "attack"},      {K::ActType, "bigskill", "show"},   {K::ActType, "show", "none"},
        {K::ActType, "hurt", "attack"},      {K::SkillMoveType, "Back", "None"}, {K::SkillMoveType, "?", "Front"},
        {K::SkillShowType, "Zoom", "shake"}, {K::CameraType, "FL_W_S", "MBR_W_S"}, {K::CameraType, "", "BMR_W_SB"},
        {K::CameraBack, "Black", "BlackSimply"},
    };
    // GetNextEnum is static, so these cases run before a scene is opened.
    for (const auto& c : cases) EXPECT_EQ(SkillView::GetNextEnum(c.kind, c.name), c.next) << c.name;

    SkillView* v = Open();
    ASSERT_NE(v, nullptr);
    // Through the controls: the first act and the move type step on a click.
    v->r_af->SetText("hurt");
    Click("Canvas/r_afCell/r_af");
    EXPECT_EQ(v->r_af->text(), "attack") << "a table act the editor does not offer steps to attack";
    v->r_m->SetText("Back");
    Click("Canvas/r_mCell/r_m");
    EXPECT_EQ(v->r_m->text(), "None");
    // A camera row's group number steps 0 to 9, then 0.
    Click("Canvas/AddCamera");
    // A new row is added at the end of the list, so it is the last child.
    eng::GameObject* row = v->c_c->GetChild(v->c_c->ChildCount() - 1);
    eng::ui::Label* num = row->FindChild("num/Text")->GetComponent<eng::ui::Label>();
    std::string seen = num->text();
    // The starting digit and ten clicks give eleven characters, so the last one shows the step
    // from 9 back to 0.
    for (int i = 0; i < 10; ++i) {
        eng::ui::EventSystem::ClickObject(row->FindChild("num"));
        seen += num->text();
    }
    EXPECT_EQ(seen, "01234567890");
}

TEST_F(SkillViewTest, TheEditorComposesReadsBackAndRefusesWhatItCannotWrite) {
    // A skill row with no action text, so the editor starts out empty and its defaults can be
    // checked.
    LoadTable(XmlType::skillTemplate, {{10001, {{"icon", "s"}}}});
    SkillView* v = Open();
    ASSERT_NE(v, nullptr);
    // No presentation: empty names, "0" numbers, no rows, and the eighteen characters.
    EXPECT_EQ(v->outString->value(), "|0|0|0@0|||0@|0@@@");
    EXPECT_EQ(v->r_af->text(), "none");
    EXPECT_EQ(v->r_m->text(), "None");
    EXPECT_EQ(v->r_md->value(), "0");
    EXPECT_FALSE(v->r_md->enabled()) << "no move: its controls are off";
    EXPECT_FALSE(v->r_ab->gameObject()->parent()->GetComponent<eng::ui::Button>()->enabled());
    // Controls follow the choices around them: those of a move or a camera way are off while there
    // is none, but the end time of a plain hit is written and so stays on.
    EXPECT_TRUE(v->f_t->enabled()) << "a single hit without flight writes its end time";
    EXPECT_FALSE(v->e_c->enabled()) << "no camera way: no wait flag";
    EXPECT_EQ(v->s_c->ChildCount(), 0);

    // The full example reads into the controls and composes back exactly.
    const std::string full = "E1|2|1|0.2|0.3|1|E2|3|0.5@2|0.1#0.2||E3@E4#E5|1|1|1@1#0#0.3@1#2#0#0.5#0.5@A1|0||0||0";
    Type(v->outString, full);
    Click("Canvas/StringToAct");
    EXPECT_EQ(v->r_mt->value(), "0.3");
    EXPECT_EQ(v->r_m->text(), "Front");
    EXPECT_EQ(v->r_ab->text(), "skill");
    EXPECT_EQ(v->f_d->value(), "0.1#0.2");
    EXPECT_EQ(v->e_b->text(), "Black");
    EXPECT_TRUE(v->e_c->value());
    EXPECT_EQ(v->t1->text(), "0.7s");
    ASSERT_EQ(v->c_c->ChildCount(), 1);
    EXPECT_EQ(v->c_c->GetChild(0)->FindChild("page")->GetComponent<eng::ui::Label>()->text(), "1/1");
    // Reading has composed the text again from the controls, and the two must match character for
    // character.
    EXPECT_EQ(v->outString->value(), full);

    // An empty move time is written as 0.3, an empty audio delay as 0, so the reader takes it back.
    Type(v->r_mt, "");
    Type(v->a_rd, "");
    Click("Canvas/ShowOut");
    // The full text already has 0.3 as its move time and 0 as its audio delay, so the two emptied
    // fields compose to exactly the same string.
    EXPECT_EQ(v->outString->value(), full);
    Click("Canvas/StringToAct");
    EXPECT_EQ(v->outString->value(), full) << "what the editor writes, it reads";

    // Removing the last camera row drops the wait flag and the background, and their controls.
    eng::ui::EventSystem::ClickObject(v->c_c->GetChild(0)->FindChild("Del"));
    driver.Step();
    // Compared with the full text, E4#E5|1|1|1 has shrunk to E4#E5|1 and the part for camera rows
    // is empty. The special row 1#0#0.3 stays, as it does not depend on the camera.
    EXPECT_EQ(v->outString->value(), "E1|2|1|0.2|0.3|1|E2|3|0.5@2|0.1#0.2||E3@E4#E5|1@1#0#0.3@@A1|0||0||0");
    EXPECT_FALSE(v->e_c->enabled());
    EXPECT_FALSE(v->e_b->gameObject()->parent()->GetComponent<eng::ui::Button>()->enabled());

    // A special row with an empty start is written with 0.
    Click("Canvas/AddSpecial");
    // Child 1 is the row just added; child 0 came with the full text. The new row is written
    // behind it as 1#0#0.
    v->s_c->GetChild(1)->FindChild("st")->GetComponent<eng::ui::InputField>()->SetValue("");
    Click("Canvas/ShowOut");
    EXPECT_EQ(v->outString->value(), "E1|2|1|0.2|0.3|1|E2|3|0.5@2|0.1#0.2||E3@E4#E5|1@1#0#0.3#1#0#0@@A1|0||0||0");
    EXPECT_EQ(v->s_c->GetChild(1)->FindChild("page")->GetComponent<eng::ui::Label>()->text(), "2/2");

    // What cannot be written or read is refused with a log and changes nothing.
    const std::string before = v->outString->value();
    struct Bad {
        const char* what;
        std::function<void()> edit;
        const char* action; // "ShowOut" or "StringToAct"
        const char* logged;
    };
    // The first three cases spoil a control and compose; the other three spoil the text and read
    // it. Each names the part of the log line that its refusal must leave.
    const Bad bad[] = {
        {"an end time that is no number", [&] { Type(v->r_t, "soon"); }, "ShowOut", "not a number"},
        {"a move delay that is no number", [&] { Type(v->r_md, "x"); }, "ShowOut", "not a number"},
        {"an act name that is no act", [&] { v->r_af->SetText("jump"); }, "ShowOut", "is no act"},
        {"fewer than six parts", [&] { Type(v->outString, "E1|2|0|0@0|||0@|0@@"); }, "StringToAct", "cannot be read"},
        {"a release cut short", [&] { Type(v->outString, "E1|2|1|0.2@0|||0@|0@@@"); }, "StringToAct", "cannot be read"},
        {"a number that is none", [&] { Type(v->outString, "E1|x|0|0@0|||0@|0@@@"); }, "StringToAct", "cannot be read"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        // Cleared for each case, because several share the same message and an earlier line would
        // otherwise satisfy the check.
        log.clear();
        Click("Canvas/StringToAct"); // back to the good text's controls
        b.edit();
        Click(std::string("Canvas/") + b.action);
        EXPECT_TRUE(Logged(b.logged));
        // Checked for composing only. When reading is refused the field still holds the bad text
        // typed by the case, so there the comparison would say nothing.
        if (std::string(b.action) == "ShowOut") {
            EXPECT_EQ(v->outString->value(), before);
        }
        // Puts the good text back and reads it, so the next case does not start from this one's
        // spoiled controls. Getting the same text out again shows that the refusal left nothing
        // behind.
        Type(v->outString, before);
        Click("Canvas/StringToAct");
        EXPECT_EQ(v->outString->value(), before) << "the skill is as it was";
    }
}

} // namespace
} // namespace Devozaz::test
