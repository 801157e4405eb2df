// The helper belt's text side: language texts and floating tips, player resources and bag
// counts, the name and sprite tables, text width, dates and rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "src/app/DevozazTools.h"
#include "src/app/NotBuilt.h"
#include "src/data/RewardData.h"
#include "src/app/Debuger.h"
#include "tests/app/BeltFixture.h"

namespace Devozaz::test {
namespace {

using namespace std::chrono;

// Texts of the tests, and "T<id>" for every id a name lookup may ask for.
void LoadLanguage() {
    // Ids are stored negative, and each row fills only the "name" column. The -20021 to -41037
    // rows are patterns the helpers look up themselves: a gain of 5 Money goes through "+{0} {1}"
    // and comes out as "+5 T-40902", so changing a pattern here changes the expected tips and
    // dates below.
    std::vector<BeltRow> rows = {
        {-100, {{"name", "plain"}}},
        {-101, {{"name", "line\\nbreak\\n"}}},
        {-102, {{"name", "{0} gets {1}"}}},
        {-103, {{"name", "{0:0.##}%"}}},
        {-104, {{"name", "broken {0 and {x} and {-1}"}}},
        {-105, {{"name", "{0} and {3}"}}},
        {-106, {{"name", "{0}"}}},
        {-107, {{"name", "}{ {1:N2} {0,5}"}}},
        {-20021, {{"name", "{0}{1}[-] x{2}"}}},
        {-20025, {{"name", "+{0} {1}"}}},
        {-20026, {{"name", "-{0} {1}"}}},
        {-41033, {{"name", "{0}/{1}-{2}/{3}"}}},
        {-41036, {{"name", "{0}d{1}h{2}m"}}},
        {-41037, {{"name", "over"}}},
    };
    // Takes positive bounds, both included, and stores the negated id. The text repeats that id,
    // so 40901 becomes id -40901 with "T-40901" and an expected value shows which id the helper
    // asked for.
    auto named = [&](int32_t from, int32_t to) {
        for (int32_t id = from; id <= to; ++id)
            rows.push_back({-id, {{"name", "T" + std::to_string(-id)}}});
    };
    // The attribute test checks both ends of this range, hp at 40461 and jfImmune at 40505, so a
    // shifted base shows up at one end or the other.
    named(40461, 40505); // attributes
    // Type 20 (Crystal) ends the resource part at 40920. Type 21 would land on 40921, a class
    // name, if the helper did not switch to the next range.
    named(40901, 40925); // resources below 21 and classes
    // The second range is 41200 plus the type, so RunesChip, type 21, reads 41221 and Wood, type
    // 24, reads 41224.
    named(41221, 41224);
    // PetSoul is the exception to the second range. 41222 has a text as well, so a lookup that
    // forgot the exception would answer "T-41222" and not pass unnoticed as a missing id.
    named(41317, 41317);
    named(41424, 41427); // countries
    // Descriptions follow one rule for all types, 41500 plus the type, without the jump the names
    // make at 21.
    named(41501, 41524); // resource descriptions
    // Has to come after the last named call, since that is when the rows are complete. Ids left
    // out on purpose, such as -99999, -40900 and -41230, serve as the missing ones.
    SetTable(XmlType::language, rows);
}

// Gives every test below the same language table; player data is not made here, so a test that
// needs a player calls NewPlayer itself.
class BeltTextTest : public BeltTest {
protected:
    // Runs before each test, so a test may clear or spoil the table without touching the next one.
    void SetUp() override {
        BeltTest::SetUp();
        LoadLanguage();
    }
};

struct TextCase {
    const char* name;
    int32_t id;
    std::vector<eng::FormatArg> args;
    // Chooses the overload. It keeps "no arguments" apart from "an empty argument list", which
    // args alone could not tell.
    bool withArgs;
    std::string expected;
};

TEST_F(BeltTextTest, LanguageTextsFillWhatTheyCanAndShowTheRestAsWritten) {
    // Two cases worth tracing: "{0:0.##}%" with 12.5 gives "12.5%" but with 15 gives "15%", as #
    // drops zeros. In "}{ {1:N2} {0,5}" the stray braces stay, 2.5 becomes "2.50" and "x" is
    // padded on the left to five characters.
    const std::vector<TextCase> cases = {
        {"plain", -100, {}, false, "plain"},
        {"backslash n is a line break", -101, {}, false, "line\nbreak\n"},
        {"arguments in order", -102, FormatArgs(5, "gold"), true, "5 gets gold"},
        {"number format", -103, FormatArgs(12.5f), true, "12.5%"},
        {"number format drops zeros", -103, FormatArgs(15.0f), true, "15%"},
        {"broken placeholders stay", -104, FormatArgs("a"), true, "broken {0 and {x} and {-1}"},
        {"placeholder beyond the arguments stays", -105, FormatArgs("a"), true, "a and {3}"},
        {"no arguments given: unformatted", -106, {}, false, "{0}"},
        {"empty argument list leaves it", -106, {}, true, "{0}"},
        {"stray braces and alignment", -107, FormatArgs("x", 2.5), true, "}{ 2.50     x"},
        {"missing id: its decimal text", -99999, {}, false, "-99999"},
        {"missing id with arguments: unformatted", -99999, FormatArgs("a"), true, "-99999"},
        {"positive missing id", 42, {}, false, "42"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A found text without arguments skips formatting altogether, which is why "{0}" comes
        // back untouched.
        std::string text = c.withArgs ? DevozazTools::GetLanguage(c.id, c.args) : DevozazTools::GetLanguage(c.id);
        EXPECT_EQ(text, c.expected);
    }
}

TEST_F(BeltTextTest, AMissingIdIsLoggedWithItsNumber) {
    eng::LogCapture log;
    // -41034 falls in the gap between the rows -41033 and -41036, so it has no text.
    EXPECT_EQ(DevozazTools::GetLanguage(-41033 - 1), "-41034");
    EXPECT_TRUE(log.Contains("language no id:-41034"));
    EXPECT_EQ(DevozazTools::GetLanguage(-100), "plain");
    // The count is still one after the second lookup, so a text that is found logs nothing.
    EXPECT_EQ(log.Count("language no id"), 1u);
}

TEST_F(BeltTextTest, WithoutALanguageTableEveryTextIsItsId) {
    // Undoes what SetUp loaded. With no table at all, both overloads must fall back to the id, and
    // the arguments are dropped because there is no pattern to fill.
    XmlManager::xmlData().Clear();
    EXPECT_EQ(DevozazTools::GetLanguage(-100), "-100");
    EXPECT_EQ(DevozazTools::GetLanguage(-102, FormatArgs(1, 2)), "-102");
}

TEST_F(BeltTextTest, TextArgumentsFillTextsAndATipOfAnIdShowsItsText) {
    // Plain strings in braces work as arguments too, and a numeric string such as "7" is inserted
    // as it is.
    EXPECT_EQ(DevozazTools::GetLanguage(-102, {"7", "wood"}), "7 gets wood");
    EXPECT_EQ(DevozazTools::GetLanguage(-106), "{0}");
    EXPECT_EQ(DevozazTools::GetLanguage(-5), "-5");
    DevozazTools::ShowHead(-100, true);
    // Asserted, not expected, because the next line indexes the first tip.
    ASSERT_EQ(events.tips.size(), 1u);
    EXPECT_EQ(events.tips[0], std::make_pair(std::string("plain"), true));
}

TEST_F(BeltTextTest, FloatingTipsRaiseHeadInfoWithTheTextAndTheSameFlag) {
    DevozazTools::ShowHead(100, false);                        // a positive id is negated
    DevozazTools::ShowHead(-102, true, FormatArgs(3, "gold")); // filled
    DevozazTools::ShowHead(-106, false);                       // no arguments: unformatted
    DevozazTools::ShowHead(std::string("raw text"), true);
    DevozazTools::ShowHead(-77777, false); // missing: its id
    // Pairs of text and flag, in the order of the calls. The flag must arrive as it was passed,
    // whichever overload was used and whether or not the text was found.
    const std::vector<std::pair<std::string, bool>> expected = {
        {"plain", false}, {"3 gets gold", true}, {"{0}", false}, {"raw text", true}, {"-77777", false}};
    EXPECT_EQ(events.tips, expected);
    // Showing a tip must not look like a change of resources to the listeners.
    EXPECT_EQ(events.updateRes, 0);
}

// A failing tip listener makes the dispatcher show a failure tip; that tip must not be raised
// into the same listener again, or the two would call each other without end.
struct ThrowingListener {
    int calls = 0;
    void Head(const eng::Objs&) {
        // Counted before the throw, so a call that fails is still seen.
        ++calls;
        throw std::runtime_error("panel broke");
    }
};

TEST_F(BeltTextTest, AFailingTipListenerDoesNotRaiseTipsWithoutEnd) {
    ThrowingListener thrower;
    // Joins the listener of the fixture on the same event, so one dispatch meets both a working
    // and a throwing handler.
    ui->AddEvent(UIManager::MessageInfo::HeadInfo, eng::Handler(&thrower, &ThrowingListener::Head));
    eng::LogCapture log;
    DevozazTools::ShowHead(std::string("hello"), false);
    // Two calls would mean that the failure tip had been raised into the listener that caused it.
    EXPECT_EQ(thrower.calls, 1);
    // The recorder got the tip although the other listener threw, and it got no failure tip; the
    // failure is found in the log instead.
    EXPECT_EQ(events.Texts(), std::vector<std::string>{"hello"});
    EXPECT_TRUE(log.Contains("panel broke"));
    // The next tip reaches the listeners again.
    DevozazTools::ShowHead(std::string("again"), false);
    // Whatever holds back the failure tip must be released after the dispatch, or this second tip
    // would be swallowed as well.
    EXPECT_EQ(thrower.calls, 2);
    EXPECT_EQ(events.Texts(), (std::vector<std::string>{"hello", "again"}));
}

TEST_F(BeltTextTest, ARewardShowsItsResourcesThenItsItems) {
    RewardData rd;
    // Money is type 2 and Gold type 1, yet Money is set first and its tip is expected first, so
    // sorting by ascending type number would fail here.
    rd.resultRes.Set(ResType::Money, 5);
    rd.resultRes.Set(ResType::Gold, 100);
    auto sword = std::make_shared<ItemData>(0, 0, 3);
    sword->name = "Sword";
    sword->quality = QualityType::Purple;
    auto cloth = std::make_shared<ItemData>(0, 0, 1);
    cloth->name = "Cloth";
    // The null in the middle must be skipped without ending the loop: Cloth after it still gets
    // its tip. Cloth has no quality set and shows in the default white, FFFFFF.
    rd.resultItem = {sword, nullptr, cloth};
    DevozazTools::ShowHead(rd);
    // Resource tips carry false and item tips true. The item text is the colour tag, the name, the
    // closing [-] and the count, as in "[FF40FF]Sword[-] x3".
    const std::vector<std::pair<std::string, bool>> expected = {{"+5 T-40902", false},
                                                                {"+100 T-40901", false},
                                                                {"[FF40FF]Sword[-] x3", true},
                                                                {"[FFFFFF]Cloth[-] x1", true}};
    EXPECT_EQ(events.tips, expected);

    events.tips.clear();
    DevozazTools::ShowHead(RewardData{});
    EXPECT_TRUE(events.tips.empty());
}

// ---- resources

struct ResCase {
    const char* name;
    ResType type;
    std::optional<int32_t> before; // none: no entry
    int32_t value;
    bool show;
    // The amount GetRes reads afterwards, with the floor and the caps applied.
    int32_t after;
    std::vector<std::string> tips;
    // How often the update event is raised: once per change, even when a cap cuts the gain, and
    // not at all for a change of 0.
    int updateRes;
};

TEST_F(BeltTextTest, ChangeResFollowsEachTypesRule) {
    // Caps apply to the sum: stamina 100 + 50 = 150 is cut to 120, and energy 10 + 100 to 50. At
    // the lower end 300 - 500 is stored as 0, while the tip still names -500.
    const std::vector<ResCase> cases = {
        {"nothing for 0", ResType::Gold, 100, 0, true, 100, {}, 0},
        {"gain with tip", ResType::Gold, 100, 25, true, 125, {"+25 T-40901"}, 1},
        {"loss below 0 stores 0, tip names the value asked", ResType::Gold, 300, -500, true, 0, {"-500 T-40901"}, 1},
        {"absent entry counts as 0", ResType::FarFightGold, std::nullopt, 40, true, 40, {"+40 T-40916"}, 1},
        {"stamina capped, no tip", ResType::Physical, 100, 50, false, 120, {}, 1},
        {"energy capped", ResType::Energy, 10, 100, false, 50, {}, 1},
        {"energy never below 0", ResType::Energy, 10, -30, false, 0, {}, 1},
        {"activity capped", ResType::Active, 90, 30, false, 100, {}, 1},
        {"other types uncapped", ResType::Money, 10, 1000000, false, 1000010, {}, 1},
        {"tip names above 20 use the second range", ResType::RunesChip, 0, 3, true, 3, {"+3 T-41221"}, 1},
    };
    for (const ResCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new player for each case, so no amount carries over. The three limits set next are the
        // caps the table counts on.
        auto p = NewPlayer(10);
        p->physicalMax = 120;
        p->energyMax = 50;
        p->activeMaxValue = 100;
        if (c.before)
            p->resNum.Set(c.type, *c.before);
        // Emptied after the set-up, so the counts below belong to ChangeRes alone.
        events = {};
        DevozazTools::ChangeRes(c.type, c.value, c.show);
        EXPECT_EQ(DevozazTools::GetRes(c.type), c.after);
        EXPECT_EQ(events.Texts(), c.tips);
        for (const auto& t : events.tips)
            EXPECT_FALSE(t.second); // resource tips are never queued twice
        EXPECT_EQ(events.updateRes, c.updateRes);
    }
}

TEST_F(BeltTextTest, VipExperienceAsksForFreshVipData) {
    // The recharge page asks the server.
    Debuger::EnableLog = true;
    eng::LogCapture log;
    // Searches the log anew at each call, so the same check serves before and after the change.
    auto asked = [&log] { return log.Contains("send to server id :17200"); };
    NewPlayer();
    DevozazTools::ChangeRes(ResType::Gold, 10, false);
    // Gold goes first to show that an ordinary resource sends no such request.
    EXPECT_FALSE(asked());
    DevozazTools::ChangeRes(ResType::VIPExp, 10, false);
    EXPECT_TRUE(asked());
    EXPECT_EQ(DevozazTools::GetRes(ResType::VIPExp), 10);
}

TEST_F(BeltTextTest, SetResStoresNoNegativeAmountAndRaisesUpdateResOnlyWhenAsked) {
    auto p = NewPlayer();
    p->physicalMax = 10;
    DevozazTools::SetRes(ResType::Gold, -5, true);
    EXPECT_EQ(DevozazTools::GetRes(ResType::Gold), 0);
    EXPECT_EQ(events.updateRes, 1);
    // physicalMax is 10, so the 50 read back proves that the limit is not consulted.
    DevozazTools::SetRes(ResType::Physical, 50, false); // no cap: SetRes applies no rule
    EXPECT_EQ(DevozazTools::GetRes(ResType::Physical), 50);
    EXPECT_EQ(events.updateRes, 1);
    EXPECT_TRUE(events.tips.empty());
}

TEST_F(BeltTextTest, WithoutAPlayerResourcesReadZeroAndChangesAreIgnored) {
    // NewPlayer is not called in this test. Reading must give 0, and the calls that change
    // something must return quietly.
    EXPECT_EQ(DevozazTools::GetRes(ResType::Gold), 0);
    DevozazTools::ChangeRes(ResType::Gold, 10, true);
    DevozazTools::SetRes(ResType::Gold, 10, true);
    DevozazTools::DeleteItemNumByTempID(200001, 1);
    EXPECT_EQ(DevozazTools::GetRes(ResType::Gold), 0);
}

TEST_F(BeltTextTest, DeleteItemNumLowersOneItemAndRemovesItBelowOne) {
    auto p = NewPlayer();
    // An item is entered twice, as an object and as an id in the bag list. Removal has to clear
    // both, which is why the end of the test checks itemList and backItemList separately.
    auto add = [&](int32_t id, int32_t rid, int32_t num) {
        auto item = std::make_shared<ItemData>(id, rid, num);
        p->AddBackItem(item);
        p->AddBag(id);
        return item;
    };
    // The pointers are kept so that the count can be read from the object itself. Items 11 and 13
    // share template 200001, which makes the choice between them visible.
    auto first = add(11, 200001, 5);
    add(12, 200002, 1);
    auto third = add(13, 200001, 2);

    DevozazTools::DeleteItemNumByTempID(200001, 2); // the first item of the template
    EXPECT_EQ(first->num, 3);
    EXPECT_EQ(third->num, 2);

    // 3 - 3 = 0 removes item 11, and the same template then finds item 13.
    DevozazTools::DeleteItemNumByTempID(200001, 3); // down to 0: leaves the bag
    EXPECT_EQ(p->GetItemByFid(11), nullptr);
    EXPECT_EQ(p->GetItemByRid(200001), third);
    EXPECT_EQ(p->itemList, (std::vector<int32_t>{12, 13}));

    // An unknown item id, an unknown template and a null item are ignored, and the bag keeps its
    // two entries.
    DevozazTools::DeleteItemNumByID(99, 1); // not in the bag
    DevozazTools::DeleteItemNumByTempID(777, 1);
    DevozazTools::DeleteItemNumByItemBase(nullptr, 1);
    EXPECT_EQ(p->itemList.size(), 2u);

    // 1 - 4 is below one, so item 12 is removed and no negative count stays behind. Item 13 goes
    // from 2 to 1 and remains.
    DevozazTools::DeleteItemNumByID(12, 4); // below 0 for a moment, then gone
    DevozazTools::DeleteItemNumByItemBase(third, 1);
    EXPECT_EQ(p->itemList, std::vector<int32_t>{13});
    EXPECT_EQ(third->num, 1);
    EXPECT_EQ(p->backItemList.size(), 1u);
}

// ---- names and sprites

TEST_F(BeltTextTest, ResourceNamesDescriptionsAndSprites) {
    struct Case {
        ResType type;
        std::string name, about, sprite;
    };
    // A type without a text of its own shows the computed id: None gives -40900, and 30 gives
    // -41200 - 30 = -41230. A type without a sprite gives an empty name, not a placeholder.
    const std::vector<Case> cases = {
        {ResType::Gold, "T-40901", "T-41501", "jingbi"},
        {ResType::HeroExp, "T-40908", "T-41508", ""},
        {ResType::Star, "T-40914", "T-41514", ""},
        {ResType::Crystal, "T-40920", "T-41520", "shouhunjibai_suipian"},
        {ResType::RunesChip, "T-41221", "T-41521", "icon222062"},
        {ResType::PetSoul, "T-41317", "T-41522", "chongwulinghun"},
        {ResType::Wood, "T-41224", "T-41524", "mutou"},
        {ResType::None, "-40900", "-41500", ""},
        {static_cast<ResType>(30), "-41230", "-41530", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(DevozazTools::GetResLanguage(c.type), c.name);
        EXPECT_EQ(DevozazTools::GetResSm(c.type), c.about);
        EXPECT_EQ(DevozazTools::GetResString(c.type), c.sprite);
    }
}

TEST_F(BeltTextTest, QualityCountryAndClassTables) {
    EXPECT_EQ(DevozazTools::GetQualityColor(QualityType::Green), "[40FF40]");
    EXPECT_EQ(DevozazTools::GetQualityColor(QualityType::Red), "[FF4040]");
    EXPECT_EQ(DevozazTools::GetQualityColor(QualityType::None), "[FFFFFF]");
    // A value outside the enum gets the same white as None, so the colour tag is never missing in
    // a text.
    EXPECT_EQ(DevozazTools::GetQualityColor(static_cast<QualityType>(9)), "[FFFFFF]");
    // The name ends in the two-digit quality. A second argument other than 0 adds a suffix, as in
    // "zhuangbei05_2"; without a valid quality the argument is ignored and "ikuang" is used.
    EXPECT_EQ(DevozazTools::GetQualitySpriteName(QualityType::Red, 0), "zhuangbei06");
    EXPECT_EQ(DevozazTools::GetQualitySpriteName(QualityType::Orange, 2), "zhuangbei05_2");
    EXPECT_EQ(DevozazTools::GetQualitySpriteName(QualityType::None, 3), "ikuang");
    EXPECT_EQ(DevozazTools::GetQualitySpriteName(static_cast<QualityType>(7), 0), "ikuang");

    // Unlike resources, an unknown country gives empty strings and not an id; the last two rows
    // check that for None and for a value past the end.
    const std::pair<CountryType, std::pair<std::string, std::string>> countries[] = {
        {CountryType::Wei, {"T-41424", "wei"}}, {CountryType::Shu, {"T-41425", "shu"}},
        {CountryType::Wu, {"T-41426", "wu"}},   {CountryType::Qun, {"T-41427", "qun"}},
        {CountryType::None, {"", ""}},          {static_cast<CountryType>(5), {"", ""}},
    };
    for (const auto& [ct, expected] : countries) {
        EXPECT_EQ(DevozazTools::GetCountryNameString(ct), expected.first);
        EXPECT_EQ(DevozazTools::GetCountrySpriteName(ct), expected.second);
    }

    const std::pair<OCType, std::pair<std::string, std::string>> classes[] = {
        {OCType::ZhanShi, {"T-40921", "chuangjian_zhiyetu_zhanshi"}},
        {OCType::QiShi, {"T-40922", "chuangjian_zhiyetu_qishi"}},
        {OCType::FaShi, {"T-40923", "chuangjian_zhiyetu_fashi"}},
        {OCType::SheShou, {"T-40924", "chuangjian_zhiyetu_qishi"}},
        {OCType::MuShi, {"T-40925", "chuangjian_zhiyetu_mushi"}},
        {OCType::None, {"", ""}},
        {static_cast<OCType>(6), {"", ""}},
    };
    for (const auto& [oc, expected] : classes) {
        EXPECT_EQ(DevozazTools::GetOCShortName(oc), expected.first);
        EXPECT_EQ(DevozazTools::GetOCStarSpriteName(oc), expected.second);
    }
}

TEST_F(BeltTextTest, AttributeNamesValuesAndStates) {
    EXPECT_EQ(DevozazTools::GetAttrName(AttributeType::hp), "T-40461");
    EXPECT_EQ(DevozazTools::GetAttrName(AttributeType::jfImmune), "T-40505");
    struct Case {
        AttributeType type;
        float value;
        std::string text;
        int32_t state;
    };
    // Percent types hold hundredths, so 1550 reads "15.5%" and has state 1. The others are cut
    // toward zero, -3.7 to "-3", with NaN shown as 0 and 1e20 held at the largest 32-bit integer.
    const Case cases[] = {
        {AttributeType::crit, 1550, "15.5%", 1},
        {AttributeType::attack, 1550.9f, "1550", 0},
        {AttributeType::attack, -3.7f, "-3", 0},
        {AttributeType::hpRadio, 1234, "12.34%", 1},
        {AttributeType::ssOC, 5, "0.05%", 1},
        {AttributeType::speed, 0, "0", 0},
        {AttributeType::power, 7, "7", 0},
        {AttributeType::xyImmune, 100, "100", 0},
        {static_cast<AttributeType>(99), 12, "12", 0},
        {AttributeType::attack, std::numeric_limits<float>::quiet_NaN(), "0", 0},
        {AttributeType::attack, 1e20f, "2147483647", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DevozazTools::GetAttrValue(c.type, c.value), c.text);
        EXPECT_EQ(DevozazTools::GetAttributeTypeState(c.type), c.state);
    }
    // Divides by 100 and drops trailing zeros, keeping the sign: 1550 is "15.5", 1500 is "15" and
    // -250 is "-2.5".
    const std::pair<int32_t, std::string> points[] = {
        {1500, "15"}, {1550, "15.5"}, {1234, "12.34"}, {5, "0.05"}, {0, "0"}, {-250, "-2.5"}};
    for (const auto& [point, text] : points)
        EXPECT_EQ(DevozazTools::FloatToString(point), text) << point;
}

// ---- text width

TEST_F(BeltTextTest, CharLimitCleansAndCutsByDisplayWidth) {
    struct Case {
        const char* name;
        std::string text;
        int32_t limit;
        std::string expected;
    };
    // In "ab中文" with limit 5 the widths run 1, 2, 4, and the next character would make 6, so it is
    // left out. The emoji is two UTF-16 units of width 2 each. Its literal is split before "ab"
    // because a hex escape would otherwise swallow those letters as digits.
    const Case cases[] = {
        {"fits", "abc", 14, "abc"},
        {"fourteen latin letters", "abcdefghijklmnopq", 14, "abcdefghijklmn"},
        {"wide characters count two", "一二三四五六七八九十", 14, "一二三四五六七"},
        {"quotes and braces go even when short", "a'b\"c{d}", 14, "abcd"},
        {"mixed widths", "ab中文", 5, "ab中"},
        {"latin-1 is narrow", "\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9"},
        {"beyond the basic plane counts four and goes whole", "\xF0\x9F\x98\x80" "ab", 4, "\xF0\x9F\x98\x80"},
        {"nothing half of it is left", "\xF0\x9F\x98\x80", 3, ""},
        {"zero", "abc", 0, ""},
        {"negative", "abc", -1, ""},
        {"empty", "", 14, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DevozazTools::CharLimit(c.text, c.limit), c.expected);
    }
    EXPECT_EQ(DevozazTools::GetTextLength(u'a'), 1);
    // 0xFF is the last narrow character and 0x100 the first wide one.
    EXPECT_EQ(DevozazTools::GetTextLength(char16_t(0xFF)), 1);
    EXPECT_EQ(DevozazTools::GetTextLength(char16_t(0x100)), 2);
    EXPECT_EQ(DevozazTools::GetTextLength(u'中'), 2);
}

// ---- dates and rounding

TEST_F(BeltTextTest, DatesAreCalendarFieldsOfMillisecondsSince1970) {
    constexpr year_month_day Day = 2024y / March / 10;
    EXPECT_EQ(DevozazTools::GetDateTime(0).time_since_epoch().count(), 0);
    EXPECT_EQ(DevozazTools::GetDateTime(double(Ms(Day, 13, 5, 7))), DateTime(milliseconds(Ms(Day, 13, 5, 7))));
    // Fractions of a millisecond are rounded, not cut.
    EXPECT_EQ(DevozazTools::GetDateTime(1.6).time_since_epoch().count(), 2);
    // Outside input never breaks the calendar.
    EXPECT_EQ(DevozazTools::GetDateTime(std::nan("")).time_since_epoch().count(), 0);
    // 1e300 fits no integer time, so it must be held to the calendar's limits, years 1 to 9999,
    // before the conversion.
    EXPECT_EQ(year_month_day{floor<days>(DevozazTools::GetDateTime(1e300))}.year(), year(9999));
    EXPECT_EQ(year_month_day{floor<days>(DevozazTools::GetDateTime(-1e300))}.year(), year(1));

    // Month and day only, without leading zeros. The pattern -41033 takes the four numbers in
    // order.
    EXPECT_EQ(DevozazTools::GetDateTimeFomate(double(Ms(Day, 23, 59)), double(Ms(2024y / December / 1, 0, 0))),
              "3/10-12/1");
}

TEST_F(BeltTextTest, TimeLeftAgainstServerTime) {
    constexpr year_month_day Day = 2024y / March / 10;
    // Fixes the server's clock at 10:00, so the results do not depend on the machine's own time.
    SetServerTime(Ms(Day, 10, 0));
    EXPECT_EQ(DevozazTools::GetDateTimeLast(double(Ms(Day, 10, 0))), "over");
    EXPECT_EQ(DevozazTools::GetDateTimeLast(double(Ms(Day, 9, 0))), "over");
    // From 10:00 to 12:03:30 on the next day is one day, two hours, three minutes and 30 seconds;
    // the seconds are dropped.
    EXPECT_EQ(DevozazTools::GetDateTimeLast(double(Ms(2024y / March / 11, 12, 3, 30))), "1d2h3m");
    // One second left is not over yet, although all three numbers are 0. Only equal or earlier
    // times give "over".
    EXPECT_EQ(DevozazTools::GetDateTimeLast(double(Ms(Day, 10, 0, 1))), "0d0h0m");
}

TEST_F(BeltTextTest, RoundCutsAfterAddingHalfOfTheLastDecimal) {
    // 1.236 + 0.005 = 1.241 is cut to 1.24. For -1.236 the half is also added, giving -1.231, and
    // cutting toward zero leaves -1.23, so negatives do not mirror positives. 1e20 must come back
    // unchanged.
    const std::tuple<double, int32_t, double> cases[] = {
        {1.2345, 2, 1.23}, {1.236, 2, 1.24}, {7, 2, 7},      {2.5, 0, 3},
        {0.125, 2, 0.13},  {-1.236, 2, -1.23}, {1e20, 2, 1e20}, {3.14159, 4, 3.1416},
    };
    for (const auto& [d, i, expected] : cases)
        EXPECT_DOUBLE_EQ(DevozazTools::Round(d, i), expected) << d << " " << i;
    // NaN equals nothing, itself included, so it cannot be a row of the table above.
    EXPECT_TRUE(std::isnan(DevozazTools::Round(std::nan(""), 2)));
}

} // namespace
} // namespace Devozaz::test
