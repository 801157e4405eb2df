// The language choice by the build configuration, and labels that show a language text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "tests/support/ResetClient.h"
#include "tests/support/TestFolders.h"
#include "engine/backend/TestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Label.h"
#include "src/app/DevozazTools.h"
#include "src/app/GameData.h"
#include "src/config/Config.h"
#include "src/config/Language.h"
#include "src/config/LanguageLabel.h"
#include "src/config/XmlManager.h"

namespace Devozaz {
namespace {

// Gives each test a reset client and folders of its own, so the language can come only from the
// Config.txt the test writes or from the defaults.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetClient();
        ASSERT_TRUE(testsupport::UseFreshClientFolders("devozaz_language_", dir));
    }
    void TearDown() override {
        testsupport::ResetClient();
        std::filesystem::remove_all(dir);
    }
    // The reset belongs to the write: Config keeps the first file it reads, so without it a later
    // case in a loop would still see the language of an earlier one.
    void WriteConfig(const std::string& text) {
        std::ofstream(dir / "package" / "Config.txt", std::ios::binary) << text;
        Config::Reset();
    }

    std::filesystem::path dir;
};

TEST_F(LanguageTest, TheBuildConfigurationNamesTheLanguageAndItsTable) {
    struct Case {
        const char* name;
        const char* config; // null: no file
        int32_t language;
        const char* table;
    };
    // The number is kept as given even when no table belongs to it: 42 and -1 come back unchanged
    // from Current, and only the table name falls back to "language". The quoted "2" is different:
    // it spoils the whole file, so the default 3 applies.
    const Case cases[] = {
        {"no configuration: traditional Chinese", nullptr, 3, "language_zh-hk"},
        {"empty object keeps the default", "{}", 3, "language_zh-hk"},
        {"system default is not the device's language", R"({"languageEnum": 0})", 0, "language"},
        {"simplified Chinese", R"({"languageEnum": 1})", 1, "language_zh-cn"},
        {"English", R"({"languageEnum": 2})", 2, "language_en-ww"},
        {"traditional Chinese", R"({"languageEnum": 3})", 3, "language_zh-hk"},
        {"Japanese", R"({"languageEnum": 4})", 4, "language_JA-JP"},
        {"Korean", R"({"languageEnum": 5})", 5, "language_ko-jr"},
        {"Max has no table", R"({"languageEnum": 6})", 6, "language"},
        {"out of range", R"({"languageEnum": 42})", 42, "language"},
        {"negative", R"({"languageEnum": -1})", -1, "language"},
        {"a language written as text is a broken file: defaults", R"({"languageEnum": "2"})", 3, "language_zh-hk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Done in every round, so that a null config means no file wherever it stands in the list.
        std::filesystem::remove(dir / "package" / "Config.txt");
        if (c.config)
            WriteConfig(c.config);
        else
            Config::Reset();
        EXPECT_EQ(static_cast<int32_t>(Language::Current()), c.language);
        EXPECT_EQ(Language::CurrentTableName(), c.table);
        EXPECT_EQ(XmlManager::GetLanguageTableName(), c.table); // the archive and start-up loads agree
    }
}

// Asks for the names directly, without a configuration, so a failure here lies in the mapping and
// not in reading the file.
TEST_F(LanguageTest, EveryMemberHasItsTableName) {
    EXPECT_EQ(Language::TableName(LanguageEnum::SystemDefault), "language");
    EXPECT_EQ(Language::TableName(LanguageEnum::ChineseSimplified), "language_zh-cn");
    EXPECT_EQ(Language::TableName(LanguageEnum::English), "language_en-ww");
    EXPECT_EQ(Language::TableName(LanguageEnum::ChineseTraditional), "language_zh-hk");
    EXPECT_EQ(Language::TableName(LanguageEnum::Japanese), "language_JA-JP");
    EXPECT_EQ(Language::TableName(LanguageEnum::Korean), "language_ko-jr");
    EXPECT_EQ(Language::TableName(LanguageEnum::Max), "language");
}

// The packaged language tables are read by the store as kind language and hold the texts the
// helper belt shows.
TEST_F(LanguageTest, ThePackagedLanguageTablesLoadAsTheLanguageKind) {
    for (const char* name : {"language_zh-hk", "language_en-ww"}) {
        SCOPED_TRACE(name);
        std::ifstream in(std::filesystem::path(DEVOZAZ_SOURCE_DIR) / "assets" / "tables" / (std::string(name) + ".xml"),
                         std::ios::binary);
        ASSERT_TRUE(in) << name;
        std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        TableParseResult r = XmlManager::ParseXml(XmlType::language, xml);
        ASSERT_TRUE(r.ok()) << r.error;
        for (int32_t id : {-20021, -20025, -20026, -41033, -41036, -41037, -40020, -41317}) {
            std::string text = DevozazTools::GetLanguage(id);
            // A text equal to the id itself counts as a missing entry; any other result shows that
            // a text was found.
            EXPECT_NE(text, std::to_string(id)) << id;
        }
    }
}

class LanguageLabelTest : public LanguageTest {
protected:
    // The base set-up has to run first: its reset comes before the two texts are loaded, so they
    // are not wiped again.
    void SetUp() override {
        LanguageTest::SetUp();
        TableParseResult r = XmlManager::ParseXml(
            XmlType::language, R"(<root><language id="-40700" name="Loading tables"/><language id="-5" name="five"/></root>)");
        ASSERT_TRUE(r.ok()) << r.error;
    }

    // A label object under the template's root, inactive until shown.
    eng::Ref<eng::GameObject> MakeLabel(int32_t lid, eng::ui::Label*& label, LanguageLabel*& component) {
        // lid is the positive form of the text id: 40700 shows the text stored under -40700. The
        // object is made inactive before the components are added, so the label is not filled
        // until a test has chosen the game state and calls SetActive(true). The component pointer
        // is of no use once the component has left, which is why tests watch it through a Ref.
        eng::Ref<eng::GameObject> o = eng::GameObject::Create("Title");
        o->SetActive(false);
        label = o->AddComponent<eng::ui::Label>();
        label->SetText("template text");
        component = o->AddComponent<LanguageLabel>(lid);
        return o;
    }

    eng::TestDriver driver;
};

TEST_F(LanguageLabelTest, ALabelShowsItsTextOnceAndTheComponentLeaves) {
    GameData::gameState = GameState::Login;
    eng::ui::Label* label = nullptr;
    LanguageLabel* component = nullptr;
    eng::Ref<eng::GameObject> o = MakeLabel(40700, label, component);
    // Turns false once the component is destroyed, which the plain pointer could not tell.
    eng::Ref<LanguageLabel> handle(component);
    o->SetActive(true);
    // Checked before any frame has run: enabling the object fills the label at once, while the
    // component's removal is looked for only after the Step below.
    EXPECT_EQ(label->text(), "Loading tables");
    driver.Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(o->GetComponent<LanguageLabel>(), nullptr);
    // The label keeps the text from then on.
    label->SetText("changed by the window");
    // Enabling again is what would rewrite the text if the component were still there.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(label->text(), "changed by the window");
}

TEST_F(LanguageLabelTest, DuringTheStartScreenTheLabelWaitsForALaterEnabling) {
    GameData::gameState = GameState::Logo;
    eng::ui::Label* label = nullptr;
    LanguageLabel* component = nullptr;
    eng::Ref<eng::GameObject> o = MakeLabel(40700, label, component);
    eng::Ref<LanguageLabel> handle(component);
    o->SetActive(true);
    // A whole frame passes in the Logo state, and the component must neither fill the label nor
    // remove itself.
    driver.Step();
    EXPECT_EQ(label->text(), "template text");
    EXPECT_TRUE(handle);

    GameData::gameState = GameState::Main;
    // Switched off and on because the label is filled on enabling; the component has stayed on the
    // object for just this.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(label->text(), "Loading tables");
    driver.Step();
    EXPECT_FALSE(handle);
}

TEST_F(LanguageLabelTest, AMissingTextShowsItsIdAndALabelLessObjectIsHarmless) {
    GameData::gameState = GameState::Main;
    eng::ui::Label* label = nullptr;
    LanguageLabel* component = nullptr;
    eng::Ref<eng::GameObject> o = MakeLabel(12345, label, component);
    o->SetActive(true);
    // The id is shown with its minus sign, as the tables write it, so the missing entry can be
    // looked up from the screen.
    EXPECT_EQ(label->text(), "-12345");

    eng::Ref<eng::GameObject> bare = eng::GameObject::Create("Bare");
    eng::LogCapture log;
    // This object was never made inactive, so no SetActive call is needed. Text -5 exists in the
    // set-up's table, which leaves the absent label as the only thing wrong; the component must
    // log that and still remove itself.
    eng::Ref<LanguageLabel> handle(bare->AddComponent<LanguageLabel>(5));
    driver.Step();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(log.Contains("LanguageLabel without a label"));
}

} // namespace
} // namespace Devozaz
