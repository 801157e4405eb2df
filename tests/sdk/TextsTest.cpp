// The SDK's texts: the reader's line and cell rules, the language column, and the label component.
#include "tests/sdk/SdkFixture.h"

#include "engine/ui/Label.h"
#include "src/sdk/QvStringReader.h"

namespace Devozaz::test {
namespace {

// The loaded texts are static and shared, so the tests that load more than one table call Reset
// before each load.
class TextsTest : public SdkTest {};

// Collects what the given read method returns up to and including the closing nullopt. Each
// expected list therefore ends in nullopt, which tells an empty last cell from the end of the
// text.
std::vector<std::optional<std::string>> All(QvStringReader& r, std::optional<std::string> (QvStringReader::*read)()) {
    std::vector<std::optional<std::string>> out;
    while (true) {
        std::optional<std::string> s = (r.*read)();
        out.push_back(s);
        if (!s) return out;
    }
}

TEST_F(TextsTest, ReaderRules) {
    using V = std::vector<std::optional<std::string>>;
    struct Case {
        const char* text;
        bool lines; // else cells
        V expected;
    };
    // "\r\n", "\r" and "\n" each count as one line break. An empty line or cell in the middle is
    // kept, but a break or tab at the very end adds nothing: "a\rb\n\nc\n" gives a, b, an empty
    // line and c.
    const Case cases[] = {
        {"a\r\nb", true, {"a", "b", std::nullopt}},
        {"a\rb\n\nc\n", true, {"a", "b", "", "c", std::nullopt}},
        {"", true, {std::nullopt}},
        {"x\t\tz", false, {"x", "", "z", std::nullopt}},
        {"x\t", false, {"x", std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QvStringReader r(c.text);
        EXPECT_EQ(All(r, c.lines ? &QvStringReader::ReadLine : &QvStringReader::ReadTab), c.expected);
    }
    // Blocks are split at the dashes. White space before a block is dropped, the line break after
    // "one" stays, and dashes at the end open no further block.
    QvStringReader blocks("  one\n----------\n two----------");
    EXPECT_EQ(All(blocks, &QvStringReader::ReadTableSplite), (V{"one\n", "two", std::nullopt}));
    QvStringReader rest("abc");
    rest.ReadTab();
    // With everything consumed ReadAll gives nullopt, not an empty string. After ReSet it returns
    // the whole text and leaves Index at 0.
    EXPECT_EQ(rest.ReadAll(), std::nullopt);
    rest.ReSet();
    EXPECT_EQ(rest.ReadAll(), "abc");
    EXPECT_EQ(rest.Index(), 0u);
}

TEST_F(TextsTest, LanguageColumns) {
    // K1 stands twice and the later row wins, so language 2 reads "uno", not "one". K2 has no
    // second cell, and the table also holds a blank line and a row with an empty key.
    const std::string table = "key\tzh\ten\nK1\t一\tone\nK2\t二\nK1\t壹\tuno\n\n\tno key\n";
    struct Case {
        int lang;
        const char* k1;
        const char* k2;
    };
    // Two language columns: language 5 falls back to column 1; a missing cell is an empty text.
    const Case cases[] = {{1, "壹", "二"}, {2, "uno", ""}, {5, "壹", "二"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        QvMutiLanguage::Reset();
        QvMutiLanguage::LoadLanguageText(table, c.lang);
        EXPECT_EQ(QvMutiLanguage::GetLang("K1"), c.k1);
        EXPECT_EQ(QvMutiLanguage::GetLang("K2"), c.k2);
        // An unknown key comes back as itself, unlike a known key with a missing cell.
        EXPECT_EQ(QvMutiLanguage::GetLang("missing"), "missing");
    }
    QvMutiLanguage::Reset();
    EXPECT_EQ(QvMutiLanguage::GetLang("K1"), "K1");
    // A missing table still counts as loaded, and lookups then return their keys.
    QvMutiLanguage::LoadLanguageText(std::nullopt, 2);
    EXPECT_TRUE(QvMutiLanguage::isLoad);
    EXPECT_EQ(QvMutiLanguage::GetLang("K1"), "K1");
}

TEST_F(TextsTest, PackagedTextsHoldEveryKeyInEveryLanguage) {
    const char* keys[] = {"Qv_AccountOrPwdEmptyTips", "Qv_changepwdSuccessTips", "Qv_GuestBindTips", "Qv_RegisterBtn",
                          "Qv_RegisterBindBtn",       "Qv_FBShareGetRewardTips", "Qv_FBShareBtn",    "Qv_FBGetedRewardBtn",
                          "Qv_FBRequestBtnRequest",   "Qv_FBRequestBtnGeted",    "Qv_FBRequestFriendCountTips"};
    for (int lang = 1; lang <= 5; ++lang) {
        QvMutiLanguage::Reset();
        QvSDKData::Instance().tLanguageEnum = static_cast<SDKLanguageEnum>(lang);
        QvMutiLanguage::LoadLanguage();
        for (const char* k : keys) {
            std::string t = QvMutiLanguage::GetLang(k);
            // An empty text would mean a missing cell and the key itself a missing row, so both
            // are refused.
            EXPECT_FALSE(t.empty() || t == k) << k << " in " << lang;
        }
    }
}

TEST_F(TextsTest, LabelShowsItsKeyUntilTheTextsAreLoaded) {
    eng::Ref<eng::GameObject> o = eng::GameObject::Create("L");
    // The object is inactive while it is built, so languageKey is set before the component first
    // becomes active.
    o->SetActive(false);
    auto* label = o->AddComponent<eng::ui::Label>();
    label->SetText("before");
    o->AddComponent<QvMutiLanguage>()->languageKey = "Qv_FBShareBtn";
    o->SetActive(true);
    EXPECT_EQ(label->text(), "Qv_FBShareBtn");
    QvSDKData::Instance().tLanguageEnum = SDKLanguageEnum::English;
    QvMutiLanguage::LoadLanguage();
    // The label takes its text on activation, so loading alone is not enough and the object is
    // switched off and on.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(label->text(), "Share");
    label->SetText("changed");
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(label->text(), "changed"); // set once after loading
}

} // namespace
} // namespace Devozaz::test
