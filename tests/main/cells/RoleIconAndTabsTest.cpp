// The role icon filled from key and value texts (its children, star tiers and star spacing) and
// the tab strip (exclusive looks, the callback, the stored index and the layout around a hidden
// tab), each with the input a caller may get wrong.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Grid.h"
#include "src/main/cells/RoleIconPrefab.h"
#include "src/main/cells/Tabs.h"
#include "tests/main/cells/CellFixture.h"

namespace Devozaz::test {
namespace {

using eng::GameObject;
using Info = std::vector<std::optional<std::string>>;

// Exercises two widgets that find their children by name: the role icon, which is filled from a
// flat list of keys and values, and the tab strip. Each fixture builds a small template and then
// reads back which children are active, their texts, sprites and positions. A role icon's refresh
// stands alone: a child whose key is not in the new list is hidden, whatever an earlier call
// showed. A tab strip keeps state between calls, with the chosen look and the stored index
// changing separately, as a tap moves only the look.
class RoleIconTest : public CellWorld {
protected:
    // The base set-up runs first, as the icon is an object in the world it prepares.
    void SetUp() override {
        CellWorld::SetUp();
        icon = Icon(6);
    }
    // A role icon template with every key's child and a star row of `slots` sprites.
    RoleIconPrefab* Icon(int slots) {
        // The slot count is part of the name, so icons made in the same test can be told apart.
        eng::Ref<GameObject> root = GameObject::Create("RoleIcon" + std::to_string(slots));
        eng::ui::Node n(root.Get());
        // The text "old" stands in each part from the start, so a child that is shown without
        // being filled gives itself away.
        for (const char* label : {"lv", "name", "power", "label"}) n.Child(label).Label("old");
        for (const char* sprite : {"oc", "icon", "quality"}) n.Child(sprite).Sprite("old");
        eng::ui::Node star = n.Child("star").Grid(20, 20);
        for (int k = 0; k < slots; ++k) star.Child(std::to_string(k)).Sprite("old");
        return root->AddComponent<RoleIconPrefab>();
    }
    GameObject* Part(const char* key) const { return icon->gameObject()->FindChild(key); }
    // Lists the active children in template order, not in the order of the keys. An expected list
    // therefore has "name" before "icon", even if the keys came the other way round.
    std::vector<std::string> ShownParts() const {
        std::vector<std::string> out;
        for (int i = 0; i < icon->gameObject()->ChildCount(); ++i)
            if (icon->gameObject()->GetChild(i)->activeSelf()) out.push_back(icon->gameObject()->GetChild(i)->name());
        return out;
    }
    static int ShownStars(GameObject* row) {
        int n = 0;
        for (int k = 0; k < row->ChildCount(); ++k) n += row->GetChild(k)->activeSelf() ? 1 : 0;
        return n;
    }

    RoleIconPrefab* icon = nullptr;
};

TEST_F(RoleIconTest, RefreshShowsAndFillsTheNamedChildrenOnly) {
    icon->Refresh({"lv", "35", "name", "Ma Chao", "oc", "shu", "icon", "head10001", "quality", "zhuangbei05",
                   "power", "12000", "label", "1st", "star", "3"});
    // All eight children are shown first. The empty list that follows then has to hide each of
    // them.
    EXPECT_EQ(ShownParts().size(), 8u);
    EXPECT_EQ(LabelAt(icon->gameObject(), "lv")->text(), "35");
    EXPECT_EQ(LabelAt(icon->gameObject(), "name")->text(), "Ma Chao");
    EXPECT_EQ(LabelAt(icon->gameObject(), "power")->text(), "12000");
    EXPECT_EQ(LabelAt(icon->gameObject(), "label")->text(), "1st");
    EXPECT_EQ(SpriteAt(icon->gameObject(), "oc")->spriteName(), "shu");
    EXPECT_EQ(SpriteAt(icon->gameObject(), "icon")->spriteName(), "head10001");
    EXPECT_EQ(SpriteAt(icon->gameObject(), "quality")->spriteName(), "zhuangbei05");

    struct Case {
        const char* what;
        Info info;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, {}},
        {"an unknown key", {"hp", "100", "lv", "2"}, {"lv"}},
        {"a missing key", {std::nullopt, "x", "name", "Zhao Yun"}, {"name"}},
        {"a key twice", {"name", "first", "icon", "head10002", "name", "last"}, {"name", "icon"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases build on each other: a child shown by one must disappear in the next unless
        // its key is given again. A pair with an unknown or missing key is passed over, and the
        // pairs after it still count.
        icon->Refresh(c.info);
        EXPECT_EQ(ShownParts(), c.shown);
    }
    // The last case gave "name" twice, and the later value wins.
    EXPECT_EQ(LabelAt(icon->gameObject(), "name")->text(), "last");
}

TEST_F(RoleIconTest, StarsStandWiderApartTheFewerShow) {
    struct Case {
        const char* value;
        const char* sprite;
        int shown;
        float width;
    };
    // The width is 34 less 3 for each star shown: one star gives 31, two give 28 and six give 16.
    // Tiers of six apply before that, so 14 is 12 + 2 and shows two stars of the third sprite at
    // width 28. A value of 0 or less shows none and gives the full 34.
    const Case cases[] = {{"0", "old", 0, 34}, {"1", "xingxing", 1, 31}, {"6", "xingxing", 6, 16},
                          {"7", "yueliang", 1, 31}, {"14", "taiyang", 2, 28}, {"-2", "xingxing", 0, 34}};
    GameObject* row = Part("star");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        icon->Refresh({"star", c.value});
        EXPECT_TRUE(row->activeSelf());
        EXPECT_EQ(ShownStars(row), c.shown);
        // Without a shown star the sprite does not matter, so the name in the table is not
        // compared for "0" and "-2".
        if (c.shown) {
            EXPECT_EQ(row->GetChild(0)->GetComponent<eng::ui::Sprite>()->spriteName(), c.sprite);
        }
        EXPECT_EQ(row->GetComponent<eng::ui::Grid>()->cellWidth, c.width);
    }

    RoleIconPrefab* four = Icon(4);
    four->Refresh({"star", "6"});
    EXPECT_EQ(ShownStars(four->gameObject()->FindChild("star")), 4) << "no more stars than the template's slots";
    // A row without slots is the lower edge: nothing can be shown, so the spacing is the one for
    // zero stars, whatever the value asks for.
    RoleIconPrefab* none = Icon(0);
    none->Refresh({"star", "3"});
    EXPECT_EQ(none->gameObject()->FindChild("star")->GetComponent<eng::ui::Grid>()->cellWidth, 34.0f);
}

TEST_F(RoleIconTest, ALoneKeyAndAStarThatIsNoNumberAreLoggedAndSkipped) {
    eng::LogCapture log;
    // A star text that can't be read as a number hides the row, and the name given before it still
    // shows.
    icon->Refresh({"name", "Guan Yu", "star", "three"});
    EXPECT_EQ(ShownParts(), (std::vector<std::string>{"name"}));
    EXPECT_TRUE(log.Contains("\"three\" is no number"));
    // An odd number of texts leaves the last key without a value. That key is dropped, and the
    // full pair before it is still used.
    icon->Refresh({"name", "Guan Yu", "lv"});
    EXPECT_EQ(ShownParts(), (std::vector<std::string>{"name"}));
    EXPECT_TRUE(log.Contains("no value for \"lv\""));
    // A template without the child says so and shows the rest.
    eng::Object::DestroyImmediate(Part("power"));
    icon->Refresh({"power", "10", "lv", "4"});
    EXPECT_EQ(ShownParts(), (std::vector<std::string>{"lv"}));
    EXPECT_TRUE(log.Contains("no child \"power\""));
}

// Builds a strip of four tabs, each with a label and an "on" and an "off" picture, and records the
// name of each tab reported through the callback.
class TabsTest : public CellWorld {
protected:
    void SetUp() override {
        CellWorld::SetUp();
        eng::Ref<GameObject> root = GameObject::Create("Strip");
        eng::ui::Node n(root.Get());
        for (const char* name : {"Hero", "Skill", "Star", "Bond"}) {
            eng::ui::Node tab = n.Child(name).Widget(160, 60).Button();
            tab.Child("Label").Label(name);
            tab.Child("front").Sprite("tab_on");
            tab.Child("bg").Sprite("tab_off");
        }
        tabs = root->AddComponent<Tabs>();
        tabs->CallBack_onClick = [this](GameObject* go) { chosen.push_back(go->name()); };
        // Runs one step before the test body, so the strip is set up by the time it is tapped or
        // measured.
        driver.Step();
    }
    // Does more than answer: it also fails the test if both pictures or neither are active, or if
    // the label's colour does not match the look. Asking about a tab thus checks all of it.
    bool Selected(const char* tab) const {
        GameObject* t = tabs->gameObject()->FindChild(tab);
        const bool front = t->FindChild("front")->activeSelf();
        EXPECT_NE(front, t->FindChild("bg")->activeSelf()) << tab << " shows both looks or none";
        EXPECT_EQ(t->FindChild("Label")->GetComponent<eng::ui::Label>()->color(),
                  front ? eng::Color::FromBytes(228, 232, 179) : eng::Color::FromBytes(229, 204, 106))
            << tab;
        return front;
    }
    float X(const char* tab) const { return tabs->gameObject()->FindChild(tab)->transform().localPosition().x; }

    Tabs* tabs = nullptr;
    std::vector<std::string> chosen;
};

TEST_F(TabsTest, ATapSelectsOneTabAndReportsIt) {
    ASSERT_TRUE(driver.Click("Strip/Skill"));
    EXPECT_TRUE(Selected("Skill"));
    EXPECT_FALSE(Selected("Hero"));
    EXPECT_FALSE(Selected("Star"));
    EXPECT_FALSE(Selected("Bond"));
    ASSERT_TRUE(driver.Click("Strip/Skill"));
    EXPECT_EQ(chosen, (std::vector<std::string>{"Skill", "Skill"})) << "the selected tab again reports again";
    // The stored index is still at its starting value 0 although "Skill", at position 1, is
    // selected. Code that needs the tapped tab has to take it from the callback.
    EXPECT_EQ(tabs->index(), 0) << "a tap leaves the stored index";

    // Positions count from 0, so 2 is "Star". Setting the index changes the look and reports the
    // tab, just as a tap does, and stores the position as well.
    tabs->index(2);
    EXPECT_EQ(tabs->index(), 2);
    EXPECT_TRUE(Selected("Star"));
    EXPECT_FALSE(Selected("Skill"));
    EXPECT_EQ(chosen.back(), "Star");

    // An empty callback is allowed. The tap still selects "Bond", and the list stays at the three
    // earlier reports: Skill, Skill and Star.
    tabs->CallBack_onClick = {};
    ASSERT_TRUE(driver.Click("Strip/Bond"));
    EXPECT_TRUE(Selected("Bond"));
    EXPECT_EQ(chosen.size(), 3u);
}

TEST_F(TabsTest, AHiddenTabLeavesNoGap) {
    // Tabs stand 170 apart, the width of 160 and a gap of 10. With "Skill" hidden, "Star" moves
    // from 340 to 170 and "Bond" from 510 to 340. Showing it again puts them back, with no step
    // needed in between.
    tabs->disableIndex(1, false);
    EXPECT_FALSE(tabs->gameObject()->FindChild("Skill")->activeSelf());
    EXPECT_EQ(X("Hero"), 0.0f);
    EXPECT_EQ(X("Star"), 170.0f);
    EXPECT_EQ(X("Bond"), 340.0f);
    tabs->disableIndex(1, true);
    EXPECT_EQ(X("Hero"), 0.0f);
    EXPECT_EQ(X("Skill"), 170.0f);
    EXPECT_EQ(X("Star"), 340.0f);
    EXPECT_EQ(X("Bond"), 510.0f);
}

TEST_F(TabsTest, APositionOutsideTheTabsIsLoggedAndChangesNothing) {
    // Moves off the starting index 0, so that a bad call that reset the index would be noticed.
    tabs->index(1);
    eng::LogCapture log;
    // -1 and 4 lie just outside the valid range of 0 to 3. Both the index and the hiding call must
    // refuse them.
    for (int32_t at : {-1, 4, 99}) {
        SCOPED_TRACE(at);
        tabs->index(at);
        tabs->disableIndex(at, false);
        EXPECT_EQ(tabs->index(), 1);
        EXPECT_TRUE(Selected("Skill"));
    }
    EXPECT_TRUE(log.Contains("is no tab of 4"));
    for (const char* t : {"Hero", "Skill", "Star", "Bond"}) EXPECT_TRUE(tabs->gameObject()->FindChild(t)->activeSelf()) << t;
}

} // namespace
} // namespace Devozaz::test
