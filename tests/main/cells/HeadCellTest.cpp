// The head cell and the star row: the parts an empty cell builds, heroes, pets and items as
// portraits with frame, name, country mark, level and stars, the star tiers, and the tap that
// opens the player's hero.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Builder.h"
#include "src/data/HeroData.h"
#include "src/data/PetData.h"
#include "src/heroes/GameUILookHero.h"
#include "src/main/cells/One_Head.h"
#include "src/main/cells/One_Star.h"
#include "src/net/NetData.h"
#include "tests/main/cells/CellFixture.h"

namespace Devozaz::test {
namespace {

using eng::GameObject;

// Checks the head cell and its star row by filling them through their Init methods and then
// reading back sprite names, label texts and active flags from the built objects. The fixture's
// helpers add a star row to a cell and count the stars on show. Several tests reuse one cell for a
// run of records, so each step also proves that nothing of the record before it stays visible;
// their order matters. The tap test works through two shared statics, the player's hero list and
// the hero window's data, and resets the latter before each case.
class HeadCellTest : public CellWorld {
protected:
    // A head cell with a star row, as the hero windows' templates have it.
    One_Head* WithStars() {
        One_Head* cell = Cell<One_Head>("Head");
        eng::Ref<GameObject> row = GameObject::Create("Stars", cell->gameObject()->Self());
        cell->star = eng::Ref<One_Star>(row->AddComponent<One_Star>());
        return cell;
    }
    // Counts the slots whose object is active. A hidden star keeps its sprite, so only the active
    // flag tells how many show.
    static int Shown(const One_Star& s) {
        int n = 0;
        for (const auto& slot : s.starList) n += slot->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(HeadCellTest, AnEmptyCellBuildsItsParts) {
    One_Head* cell = Cell<One_Head>();
    GameObject* o = cell->gameObject();
    // An assert rather than an expect, since the table below describes exactly these children.
    ASSERT_EQ(o->ChildCount(), 5) << "no star row: only templates have one";
    struct Part {
        const char* name;
        // Null marks a label. The loop then reads the Label and its font size instead of asking
        // for a Sprite.
        const char* sprite;
        int depth;
        eng::ui::Pivot pivot;
        float x, y;
    };
    const Part parts[] = {{"Quality", "ikuang", 5, eng::ui::Pivot::Center, 0, 0},
                          {"Icon", "aa_first", 25, eng::ui::Pivot::Center, 0, 0},
                          {"Name", nullptr, 50, eng::ui::Pivot::Center, 0, -33},
                          {"Oc", "wei", 30, eng::ui::Pivot::TopRight, 51, 51},
                          {"Lv", nullptr, 50, eng::ui::Pivot::TopLeft, -46, 46}};
    for (const Part& p : parts) {
        SCOPED_TRACE(p.name);
        GameObject* child = o->FindChild(p.name);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->transform().localPosition().x, p.x);
        EXPECT_EQ(child->transform().localPosition().y, p.y);
        auto* w = child->GetComponent<eng::ui::Widget>();
        EXPECT_EQ(w->depth(), p.depth);
        EXPECT_EQ(w->pivot(), p.pivot);
        if (p.sprite) {
            EXPECT_EQ(child->GetComponent<eng::ui::Sprite>()->spriteName(), p.sprite);
        } else {
            EXPECT_EQ(child->GetComponent<eng::ui::Label>()->fontSize(), 24);
        }
    }
    EXPECT_EQ(SpriteAt(o, "Oc")->width(), 30) << "the mark at its own size";
    EXPECT_EQ(LabelAt(o, "Lv")->effectStyle(), eng::ui::LabelEffect::Outline8);
    EXPECT_EQ(LabelAt(o, "Name")->effectStyle(), eng::ui::LabelEffect::Outline);
    // The cell's own fields must point at the very components found by child name, or later Init
    // calls would write to something not on show.
    EXPECT_EQ(cell->oc.Get(), SpriteAt(o, "Oc"));
    EXPECT_EQ(cell->lvLabel.Get(), LabelAt(o, "Lv"));
}

TEST_F(HeadCellTest, AnEmptyStarRowBuildsSixSlotsOnAGrid) {
    One_Star* row = Cell<One_Star>("Stars");
    GameObject* o = row->gameObject();
    ASSERT_TRUE(row->grid);
    EXPECT_EQ(row->grid->cellWidth, 17.9f);
    EXPECT_EQ(row->grid->pivot, eng::ui::Pivot::Center);
    // Hidden slots must take no room in the grid. Otherwise one or two shown stars would be laid
    // out as part of six and stand off centre.
    EXPECT_TRUE(row->grid->hideInactive);
    EXPECT_EQ(o->transform().localScale().x, 0.9f);
    EXPECT_EQ(o->transform().localScale().z, 0.0f);
    ASSERT_EQ(o->ChildCount(), 6);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(o->GetChild(k)->name(), std::to_string(k));
        EXPECT_EQ(row->starList[k].Get(), o->GetChild(k)->GetComponent<eng::ui::Sprite>());
        EXPECT_EQ(row->starList[k]->spriteName(), "xingxing");
        // Depths run from 35 to 40, above the portrait's icon at 25 and below its name and level
        // labels at 50.
        EXPECT_EQ(row->starList[k]->depth(), 35 + k);
        EXPECT_EQ(row->starList[k]->width(), 24);
    }
}

TEST_F(HeadCellTest, StarTiers) {
    struct Case {
        int32_t n;
        const char* sprite;
        int shown;
    };
    // Six stars make a tier and the next tier starts again at one: 7 is 6 + 1, so one star of the
    // second sprite, and 13 is 12 + 1, so one of the third. Past 18 the row stays full, and a
    // negative number shows none. The row is reused, so -3 after 19 also proves that the sprite
    // goes back to the first tier.
    const Case cases[] = {{0, "xingxing", 0},  {1, "xingxing", 1},  {6, "xingxing", 6},  {7, "yueliang", 1},
                          {12, "yueliang", 6}, {13, "taiyang", 1},  {18, "taiyang", 6},  {19, "taiyang", 6},
                          {-3, "xingxing", 0}};
    One_Star* row = Cell<One_Star>("Stars");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        row->Init(c.n);
        EXPECT_EQ(Shown(*row), c.shown);
        // Hidden slots change sprite along with the shown ones, so all six are compared.
        for (const auto& slot : row->starList) EXPECT_EQ(slot->spriteName(), c.sprite);
        // Stars fill from slot 0 without gaps: with two shown, slots 0 and 1 are active and 2 to 5
        // are not.
        for (int k = 0; k < 6; ++k) EXPECT_EQ(row->starList[k]->gameObject()->activeSelf(), k < c.shown) << k;
        // With no star shown, the index c.shown - 1 would be -1, outside the list.
        if (c.shown > 0) {
            // The shown stars stand centred on the row.
            const float first = row->starList[0]->gameObject()->transform().localPosition().x;
            const float last = row->starList[c.shown - 1]->gameObject()->transform().localPosition().x;
            // Positions around zero cancel out: two stars 17.9 apart stand at -8.95 and 8.95. A
            // single star is both first and last, so it must stand at 0 itself.
            EXPECT_NEAR(first + last, 0.0f, 0.01f);
        }
    }
}

TEST_F(HeadCellTest, HeroesPetsAndItemsAsPortraits) {
    One_Head* cell = WithStars();
    // The level 35 comes back in the label and the 2 as the frame's suffix "_2". The 2 is not a
    // star count, as the star row below shows one.
    cell->InitHero(10001, 35, 2);
    EXPECT_EQ(cell->tempID, 10001);
    EXPECT_EQ(cell->quality->spriteName(), "zhuangbei05_2");
    EXPECT_EQ(cell->icon->spriteName(), "head10001");
    EXPECT_TRUE(cell->icon->gameObject()->activeSelf());
    EXPECT_EQ(cell->nameLabel->text(), "[FFA500]" + DevozazTools::GetLanguage(-50000) + "[-]");
    EXPECT_EQ(cell->oc->spriteName(), "shu");
    EXPECT_TRUE(cell->oc->gameObject()->activeSelf());
    EXPECT_EQ(cell->lvLabel->text(), "[FE9000]Lv.[-]35");
    EXPECT_EQ(Shown(*cell->star), 1) << "a template hero shows one star whatever its stars";
    cell->InitCountry(CountryType::Qun);
    EXPECT_EQ(cell->oc->spriteName(), "qun");
    EXPECT_EQ(cell->lvLabel->text(), "[FE9000]Lv.[-]35") << "only the mark changes";

    // The record's values can be traced into the cell: 12 is the level, 4 the number of stars and
    // the closing 1 the frame suffix "_1".
    auto hero = std::make_shared<HeroData>(10002, 12, 4, 0, 1);
    cell->InitHeroData(hero);
    EXPECT_EQ(cell->tempID, 10002);
    // The cast needs the exact stored type and throws on another, so this also fixes that a holds
    // a shared_ptr to HeroData. Comparing pointers proves it is the same record and not a copy.
    EXPECT_EQ(std::any_cast<std::shared_ptr<HeroData>>(cell->a), hero);
    EXPECT_EQ(cell->quality->spriteName(), "zhuangbei04_1");
    EXPECT_EQ(cell->nameLabel->text(), hero->name);
    EXPECT_EQ(cell->oc->spriteName(), "wei");
    EXPECT_EQ(cell->lvLabel->text(), "[FE9000]Lv.[-]12");
    EXPECT_EQ(Shown(*cell->star), 4);

    // The cell still holds a hero here, so the country mark must be switched off and the frame
    // must lose its suffix.
    cell->InitPetTempID(40001, 7, 4);
    EXPECT_EQ(cell->tempID, 40001);
    EXPECT_EQ(cell->quality->spriteName(), "zhuangbei04") << "a pet's stars stand for its quality";
    EXPECT_FALSE(cell->oc->gameObject()->activeSelf());
    EXPECT_EQ(cell->lvLabel->text(), "[FE9000]Lv.[-]7");
    EXPECT_EQ(Shown(*cell->star), 4);
    // Casting an empty any throws, so the test stops here first if no pet record was stored.
    ASSERT_TRUE(cell->a.has_value());
    EXPECT_EQ(std::any_cast<std::shared_ptr<PetData>>(cell->a)->rid, 40001);

    cell->InitItemTempID(200101);
    EXPECT_EQ(cell->tempID, 200101);
    EXPECT_EQ(cell->quality->spriteName(), "zhuangbei05");
    EXPECT_EQ(cell->icon->spriteName(), "item200101");
    EXPECT_EQ(cell->nameLabel->text(), "[FFA500]Lord's Fragment[-]");
    EXPECT_FALSE(cell->oc->gameObject()->activeSelf());
    // An item has no level, so the "Lv.7" left by the pet has to go.
    EXPECT_EQ(cell->lvLabel->text(), "");

    // Set by hand, because the checks above never show b filled and Clear has to be seen emptying
    // it.
    cell->b = 1;
    cell->Clear();
    EXPECT_EQ(cell->tempID, 0);
    EXPECT_FALSE(cell->a.has_value());
    EXPECT_FALSE(cell->b.has_value());
    EXPECT_EQ(cell->quality->spriteName(), "ikuang");
    EXPECT_FALSE(cell->icon->gameObject()->activeSelf());
    EXPECT_EQ(cell->nameLabel->text(), "");
    EXPECT_FALSE(cell->oc->gameObject()->activeSelf());
    EXPECT_EQ(cell->lvLabel->text(), "");
    EXPECT_EQ(Shown(*cell->star), 0) << "a cleared cell keeps no stars";

    // Filled with a known hero first, so that the id of 0 has something to clear.
    cell->InitHero(10001, 3, 0);
    cell->InitHero(0, 3, 0);
    EXPECT_EQ(cell->tempID, 0);
    EXPECT_FALSE(cell->icon->gameObject()->activeSelf());
}

TEST_F(HeadCellTest, BadRecordsAreLoggedAndClearTheCell) {
    One_Head* cell = WithStars();
    // A good hero goes in before the capture starts. The bad id then has a visible icon to remove,
    // and the log holds only what the bad calls write.
    cell->InitHero(10001, 3, 0);
    eng::LogCapture log;
    cell->InitHero(19999, 3, 0);
    EXPECT_TRUE(log.Contains("19999"));
    EXPECT_FALSE(cell->icon->gameObject()->activeSelf());
    // A null record is accepted: each call logs its own message and leaves the cell empty instead
    // of reading through the pointer.
    cell->InitHeroData(nullptr);
    cell->InitPetData(nullptr);
    EXPECT_TRUE(log.Contains("no hero to show"));
    EXPECT_TRUE(log.Contains("no pet to show"));
    EXPECT_EQ(cell->tempID, 0);
}

TEST_F(HeadCellTest, ATapOpensThePlayersHeroOnlyWhenAllowed) {
    auto hero = std::make_shared<HeroData>(10002, 20, 3, 0, 0);
    // Only hero 10002 is put in the player's list, so 10001 can be drawn on the cell but has no
    // record to open.
    NetData::playerData->heroList.Set(10002, hero);
    struct Case {
        const char* what;
        bool canShow;
        int32_t tempID;
        bool opens;
    };
    const Case cases[] = {{"the player's hero", true, 10002, true},
                          {"canShow false", false, 10002, false},
                          {"a hero the player has no record of", true, 10001, false}};
    One_Head* cell = Cell<One_Head>("Head");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The window's data is static and outlasts a case. Without the reset, the hero opened by
        // the first case would still be there in the second.
        GameUILookHero::data.reset();
        cell->canShow = c.canShow;
        // Level 1 differs from the level 20 of the player's record. The tap must therefore look
        // the hero up by id, not build one from what the cell shows.
        cell->InitHero(c.tempID, 1, 0);
        // The click has to land in the refusing cases too, so that a null result comes from the
        // cell's rule and not from a missed tap.
        ASSERT_TRUE(driver.Click("Head"));
        EXPECT_EQ(GameUILookHero::data, c.opens ? hero : nullptr) << "the player's own record";
    }
}

} // namespace
} // namespace Devozaz::test
