/*
 * Builds the tables, enters the world with two heroes and puts the star-stone window up, leaving
 * it for the tests to open. The order in SetUp matters: the tables are loaded before the world is
 * entered, and the window's template is registered before it is instantiated by name. Helpers then
 * reach into the live window by object path and into the player's bag by stack id. Changing the
 * bag does not redraw the window; a test adds its gems before opening it or calls updateRightList
 * afterwards.
 */
#pragma once
// The star-stone window in a small world: gems of two kinds over three levels with a variation,
// luck stones, a constellation whose table lists its slots out of index order, and the own hero
// with a second one beside him.
#include "tests/support/FeatureFixture.h"
#include "tests/support/WindowParts.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/heroes/HeroCells.h"
#include "src/items/InlayItemView.h"
#include "src/items/StarMake.h"
#include "src/items/StarStone.h"
#include "src/items/StarView.h"

namespace Devozaz::test {

constexpr int32_t StarMe = 10001, StarOther = 10003;
// A variation's id lies 1000 above its plain gem's, and the last digit matches the level, but kind
// and level are set by the table rows in SetUp. LuckStone must stay equal to the value of constant
// row 63.
constexpr int32_t R1 = 30101, R2 = 30102, R3 = 30103, RV1 = 31101, RV2 = 31102, G1 = 30201, G2 = 30202, LuckStone = 222019;

class StarStoneTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        SetNamedLanguageTexts(FirstTextId, LastTextId, {{-45001, "Ruby"}, {-45002, "Emerald"}, {-10036, "one level"}});
        // The attribute text is an attribute id and its value, so "1|120" adds 120 to attribute 1.
        // The name depends on the kind alone, so every level of a kind shares it.
        auto gem = [](int32_t type, int32_t level, const char* attribute, const char* icon) {
            return std::vector<std::pair<std::string, std::string>>{{"name_i18n", type == 1 ? "-45001" : "-45002"},
                                                                    {"icon", icon},
                                                                    {"type", std::to_string(type)},
                                                                    {"level", std::to_string(level)},
                                                                    {"attribute", attribute}};
        };
        LoadTable(XmlType::gemTemplate, {{R1, gem(1, 1, "1|120", "r1")}, {R2, gem(1, 2, "1|260", "r2")}, {R3, gem(1, 3, "1|560", "r3")},
                                         {RV1, gem(1, 1, "1|180", "rv1")}, {RV2, gem(1, 2, "1|390", "rv2")}, {G1, gem(2, 1, "3|50", "g1")},
                                         {G2, gem(2, 2, "3|90", "g2")}});
        LoadTable(XmlType::itemTemplate, {{LuckStone, {{"icon", "luck"}, {"amount", "999"}}}});
        // Row 59 is the number of slots. Row 60 gives the base chance by how many variations are
        // in them, in ten-thousandths. Rows 61 and 62 give, by gem level, what one luck stone adds
        // and the most they may add together; row 63 is the luck stone's template. One variation
        // at level 1 with three stones: 2500 + min(900, 800) = 3300.
        LoadTable(XmlType::constantTemplate, {{59, {{"value", "3"}}},
                                              {60, {{"value", "0,2500,5000,9500"}}},
                                              {61, {{"value", "300,300,300"}}},
                                              {62, {{"value", "800,1500,2000"}}},
                                              {63, {{"value", "222019"}}}});
        LoadTable(XmlType::heroBaseTemplate, {{StarMe, {{"quality", "5"}, {"constellation", "7"}}},
                                              {StarOther, {{"quality", "4"}, {"constellation", "8"}}}});
        // One point per slot: four for constellation 7 and two for 8, matching the position rows
        // below.
        LoadTable(XmlType::heroConstellationTemplate, {{7, {{"name_i18n", "-45003"}, {"icon", "sky7"}, {"pos", "0,0|100,50|200,-50|300,0"}}},
                                                       {8, {{"name_i18n", "-45004"}, {"icon", "sky8"}, {"pos", "0,0|50,50"}}}});
        // Table order 1, 3, 2, 4: a green gem's first slot in table order is slot 2, not slot 1.
        LoadTable(XmlType::constellationPositionTemplate,
                  {{7, {{"position", "1@3@2@4"}, {"openLevel", "1@1@1@50"}, {"gemType", "1@2@0@2"}}},
                   {8, {{"position", "1@2"}, {"openLevel", "1@1"}, {"gemType", "2@1"}}}});
        // A failed assertion inside EnterWorld would merely return from it; the wrapper stops
        // SetUp as well, before the window is built on a missing player.
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            p.initRid = StarMe;
            for (int32_t rid : {StarMe, StarOther}) {
                auto h = std::make_shared<HeroData>(rid, 10, 1, 0, 0);
                h->have = true;
                p.heroList.Set(rid, h);
            }
            p.heroData = p.GetHero(StarMe);
        }));
        me = player->GetHero(StarMe);
        StarStone::RegisterTemplate();
        ASSERT_TRUE(eng::Templates::Instantiate(StarStone::TemplateName));
        // The window is looked up after one step of the driver, and every helper below relies on w
        // being set.
        driver.Step();
        w = StarStone::instance();
        ASSERT_NE(w, nullptr);
    }
    // A stack lives in two places, the item store and the bag's list of ids, and has to be in both
    // to count. The returned pointer is the stored item, so a test can watch its num change.
    std::shared_ptr<ItemData> Add(int32_t id, int32_t rid, int32_t num) {
        auto item = std::make_shared<ItemData>(id, rid, num);
        player->AddBackItem(item);
        player->AddBag(id);
        return item;
    }
    // Gives 0 for an unknown id and also for an item still stored but no longer listed in the bag,
    // so removed stacks read as 0 either way.
    int32_t Count(int32_t id) const {
        std::shared_ptr<ItemData> item = player->GetItemByFid(id);
        return item && std::find(player->itemList.begin(), player->itemList.end(), id) != player->itemList.end() ? item->num : 0;
    }
    eng::GameObject* Part(const std::string& path) const { return w->gameObject()->FindChild(path); }
    std::string Text(const std::string& path) const {
        eng::GameObject* o = Part(path);
        auto* l = o ? o->GetComponent<eng::ui::Label>() : nullptr;
        // A missing object or label gives a text naming the path, so a comparison fails readably,
        // even one against an empty string.
        return l ? l->text() : "<no label " + path + ">";
    }
    bool Shown(const std::string& path) const { return ::testsupport::ShownAt(w->gameObject(), path); }
    // Dereferences without a check, so the cell must already have been drawn for that index.
    StarItemView& Cell(int i) const { return *Part("Right/Scroll/Grid/" + std::to_string(i))->GetComponent<StarItemView>(); }
    InlayItemView& Slot(int i) const { return *w->starView->inlayList[static_cast<size_t>(i)]; }
    StarMake& Make() const { return *w->starMake; }
    // Sets the toggle as a tap would, so the window's own handler switches the page. On the left,
    // 0 is the inlay page and 1 the synthesis page; the right side picks the gem kind.
    void Tab(const char* side, int i) { w->gameObject()->FindChild(std::string(side) + "/Tab" + std::to_string(i))->GetComponent<eng::ui::Toggle>()->Set(true); }
    std::shared_ptr<HeroData> me;
    StarStone* w = nullptr;
};

} // namespace Devozaz::test
