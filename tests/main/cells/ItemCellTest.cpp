// The item cell as a window shows it: the parts an empty cell builds, the count, strength and
// frame rules for items, equipment, gems, runes, resources and heroes, what a tap opens, and what
// an emptied or reused cell still shows. The bag slot's focus, strength and red dot, and the
// reward-detail cell.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/Builder.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/RewardData.h"
#include "src/heroes/GameUILookHero.h"
#include "src/items/GameUIBag.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/main/cells/DetailItem.h"
#include "src/main/cells/One_Bag.h"
#include "src/main/cells/One_Item.h"
#include "tests/main/cells/CellFixture.h"

namespace Devozaz::test {
namespace {

using eng::GameObject;

// Drives the item cell, the bag slot built on it and the reward-detail cell with records made from
// a few template ids, then compares what is visible with tables of expected sprites, texts and
// flags. Cells come in two forms: one that builds its own parts, and one laid out here like a
// window's template, with the glow, strength label and stars that the first form lacks. Most tests
// refill one cell again and again, so a leftover from the row before makes the next row fail. Taps
// are followed through to the message box host and the hero window's static data.
constexpr int32_t Potion = 200001;      // consumable, quality 2
constexpr int32_t LordShard = 200101;   // hero fragment of the player's own hero, quality 5
constexpr int32_t LiaoShard = 200102;   // hero fragment of hero 10002
constexpr int32_t QilinSoul = 200201;   // pet fragment
constexpr int32_t BladeShard = 200301;  // combinable piece, ten make a blade
constexpr int32_t LiaoCard = 200401;    // a card that stands for hero 10002
constexpr int32_t Blade = 100001;       // equipment, quality 4
constexpr int32_t Gem = 300001;         // level 1
constexpr int32_t Rune = 600001;        // level 1

// Also the base of the bag slot's fixture, which builds its slot around a template cell.
class ItemCellTest : public CellWorld {
protected:
    // A cell as a window template lays it out: its own children, a glow, a "Strength" label and a
    // star row.
    One_Item* TemplateCell() {
        // The children are laid out before the cell component is added, as in a loaded template.
        // The cell then has parts of its own and must not build the default five beside them.
        eng::Ref<GameObject> root = GameObject::Create("Slot");
        eng::ui::Node n(root.Get());
        n.Child("Quality").Sprite("ikuang");
        n.Child("Icon").Sprite("");
        n.Child("Num").Label("");
        n.Child("Sui").Sprite("suipian");
        n.Child("Name").Label("");
        n.Child("Strength").Label("");
        n.Child("Glow").Sprite("glow");
        eng::Ref<GameObject> stars = n.Child("Stars").ref();
        // The fields are filled by hand, as a template's links would be. "Strength" gets no field:
        // the tests look it up by child name, so renaming that child breaks them.
        auto* cell = root->AddComponent<One_Item>();
        cell->quality = eng::Ref<eng::ui::Sprite>(SpriteAt(root.Get(), "Quality"));
        cell->icon = eng::Ref<eng::ui::Sprite>(SpriteAt(root.Get(), "Icon"));
        cell->numLabel = eng::Ref<eng::ui::Label>(LabelAt(root.Get(), "Num"));
        cell->sui = eng::Ref<eng::ui::Sprite>(SpriteAt(root.Get(), "Sui"));
        cell->nameLabel = eng::Ref<eng::ui::Label>(LabelAt(root.Get(), "Name"));
        cell->effect = root->FindChild("Glow")->Self();
        cell->star = eng::Ref<One_Star>(stars->AddComponent<One_Star>());
        return cell;
    }
    // All records share the first argument 9, so it can't tell two of them apart. Tests compare
    // the pointers instead.
    static std::shared_ptr<ItemData> Record(int32_t rid, int32_t num = 1) { return std::make_shared<ItemData>(9, rid, num); }
    // Reads cell->star unchecked, so it works only on a cell that was given a star row, such as
    // one from TemplateCell.
    static int ShownStars(One_Item* cell) {
        int n = 0;
        for (const auto& s : cell->star->starList) n += s->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    // Needs a child named "Strength". A cell that built its own parts has none, and FindChild's
    // result is used unchecked.
    static bool StrengthShown(One_Item* cell) { return cell->gameObject()->FindChild("Strength")->activeSelf(); }
    static std::string StrengthText(One_Item* cell) { return LabelAt(cell->gameObject(), "Strength")->text(); }
};

TEST_F(ItemCellTest, AnEmptyCellBuildsItsPartsFromTheMainAtlas) {
    One_Item* cell = Cell<One_Item>();
    GameObject* o = cell->gameObject();
    ASSERT_EQ(o->ChildCount(), 5);
    struct Part {
        const char* name;
        const char* sprite; // null for a label
        int depth;
        // Read for sprites only. Labels size themselves to their text, so their rows carry zeros
        // that are not compared.
        int w, h;
        float x, y;
    };
    const Part parts[] = {{"Quality", "ikuang", 5, 100, 100, 0, 0},
                          {"Icon", "aa_first", 25, 90, 90, 0, 0},
                          {"Num", nullptr, 50, 0, 0, 48, -24},
                          {"Sui", "suipian", 28, 40, 44, 30, 30},
                          {"NameLabel", nullptr, 50, 0, 0, 0, -40}};
    for (const Part& p : parts) {
        SCOPED_TRACE(p.name);
        GameObject* child = o->FindChild(p.name);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->transform().localPosition().x, p.x);
        EXPECT_EQ(child->transform().localPosition().y, p.y);
        if (p.sprite) {
            auto* s = child->GetComponent<eng::ui::Sprite>();
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->spriteName(), p.sprite);
            ASSERT_NE(s->atlas(), nullptr);
            EXPECT_EQ(s->atlas()->name(), "NewMainAtlas");
            EXPECT_EQ(s->depth(), p.depth);
            EXPECT_EQ(s->width(), p.w);
            EXPECT_EQ(s->height(), p.h);
        } else {
            auto* l = child->GetComponent<eng::ui::Label>();
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->text(), "");
            EXPECT_EQ(l->depth(), p.depth);
            EXPECT_EQ(l->fontSize(), 24);
            EXPECT_EQ(l->effectStyle(), eng::ui::LabelEffect::Outline);
            EXPECT_EQ(l->overflow(), eng::ui::Overflow::ResizeFreely);
        }
    }
    // Pinned at its bottom right corner, the count keeps its right edge at x 48 and grows to the
    // left as the text gets longer.
    EXPECT_EQ(LabelAt(o, "Num")->pivot(), eng::ui::Pivot::BottomRight);
    EXPECT_EQ(cell->numLabel.Get(), LabelAt(o, "Num"));
    EXPECT_EQ(cell->nameLabel.Get(), LabelAt(o, "NameLabel"));
    EXPECT_FALSE(cell->effect) << "only a template brings a glow";

    // A template's own children are kept; its fragment mark still goes to the corner.
    One_Item* laid = TemplateCell();
    // Eight is what TemplateCell lays out: seven parts and the star row. A higher number would
    // mean that the cell had built its own parts as well.
    EXPECT_EQ(laid->gameObject()->ChildCount(), 8);
    // The template gives "Sui" no position, and the corner position is read only after a step has
    // run.
    driver.Step();
    EXPECT_EQ(laid->gameObject()->FindChild("Sui")->transform().localPosition().x, 30.0f);
}

TEST_F(ItemCellTest, CountsShowShortAboveOne) {
    struct Case {
        int32_t n;
        const char* text; // "" = the count label hidden
    };
    // Up to 99999 the number is written in full. From 100000 it is given in thousands, and from
    // 100000000 in millions. Before the K the value is cut to whole ten thousands: 99999999 holds
    // 9999 of them, which gives x99990K and not x99999K.
    const Case cases[] = {{0, ""},           {1, ""},           {2, "x2"},           {99999, "x99999"},
                          {100000, "x100K"}, {99999999, "x99990K"}, {100000000, "x100M"}};
    One_Item* cell = Cell<One_Item>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // Items and resources are filled by different methods, so each number goes through both
        // and must give the same text.
        for (bool resource : {false, true}) {
            if (resource) cell->InitFromRes(ResType::Gold, c.n);
            else cell->InitFromItemTempID(Potion, c.n);
            // Only the active flag is compared for 0 and 1. What text a hidden label holds is left
            // open.
            EXPECT_EQ(cell->numLabel->gameObject()->activeSelf(), *c.text != '\0') << (resource ? "gold" : "item");
            if (*c.text) {
                EXPECT_EQ(cell->numLabel->text(), c.text) << (resource ? "gold" : "item");
            }
        }
    }
}

TEST_F(ItemCellTest, StrengthAndLevelsByKind) {
    struct Case {
        const char* what;
        int32_t rid;
        // The -1 is needed because 0 is a real level in this table and has to be written to the
        // record. The rune row with -1 shows "LV1" from its template, while the one set to 0 shows
        // nothing.
        int32_t level; // strength, gem or rune level given to the record; -1 keeps the template's
        const char* text; // "" = the "Strength" child hidden
    };
    const Case cases[] = {{"equipment at 0", Blade, 0, ""},  {"equipment at 3", Blade, 3, "[FFBE00]+3"},
                          {"gem at 0", Gem, 0, ""},          {"gem at 2", Gem, 2, "LV2"},
                          {"rune at 0", Rune, 0, ""},        {"rune of its table", Rune, -1, "LV1"},
                          {"item", Potion, -1, ""}};
    One_Item* cell = TemplateCell();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case on a cell that showed a strengthened piece before.
        auto before = Record(Blade);
        // Shows "+4" first, so a row that expects no text proves that the label was hidden again
        // and not merely left untouched.
        before->SetStrengthLv(4);
        cell->InitFromItemData(before);
        ASSERT_TRUE(StrengthShown(cell));
        auto r = Record(c.rid);
        // The level goes to the field that belongs to the record's type. The last branch is
        // reached by runes only, since the potion row has -1 and skips the block.
        if (c.level >= 0) {
            if (r->type == ItemType::Equip) r->SetStrengthLv(c.level);
            else if (r->type == ItemType::Stone) r->stoneLv = c.level;
            else r->runeLv = c.level;
        }
        cell->InitFromItemData(r);
        // Equipment writes "+3" inside a colour tag, gems and runes write "LV" and the number, and
        // a level of 0 hides the label for all three kinds.
        EXPECT_EQ(StrengthShown(cell), *c.text != '\0');
        if (*c.text) {
            EXPECT_EQ(StrengthText(cell), c.text);
        }
    }
}

TEST_F(ItemCellTest, ItemsShowFrameGlowIconNameMarkAndStars) {
    struct Case {
        int32_t rid;
        const char* frame;
        bool glow;
        const char* icon;
        bool mark;
    };
    // The frame's number follows the quality, and of these rows only quality 5 glows. The fragment
    // mark is on for hero and pet fragments and off for the potion and the blade. A fragment of
    // the player's own hero shows "head_own", while one of another hero keeps its item icon.
    const Case cases[] = {{LordShard, "zhuangbei05", true, "head_own", true},
                          {LiaoShard, "zhuangbei04", false, "item200102", true},
                          {QilinSoul, "zhuangbei04", false, "item200201", true},
                          {Potion, "zhuangbei02", false, "item200001", false},
                          {Blade, "zhuangbei04", false, "equip100001", false}};
    One_Item* cell = TemplateCell();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rid);
        auto r = Record(c.rid);
        // Set on each kind, even the potion, to show that the star row follows the record's own
        // value and not the item type.
        r->star = 3;
        cell->InitFromItemData(r);
        // The cell keeps the caller's record itself, which its tap later hands on to the tips.
        EXPECT_EQ(cell->item, r);
        EXPECT_EQ(cell->resType, ResType::None);
        EXPECT_EQ(cell->quality->spriteName(), c.frame);
        EXPECT_EQ(cell->effect->activeSelf(), c.glow);
        EXPECT_EQ(cell->icon->spriteName(), c.icon);
        EXPECT_TRUE(cell->icon->gameObject()->activeSelf());
        EXPECT_EQ(cell->sui->gameObject()->activeSelf(), c.mark);
        EXPECT_EQ(cell->nameLabel->text(), r->name);
        EXPECT_EQ(ShownStars(cell), 3);
    }
    // Relies on the blade being the last row of the table. A row added after it would leave
    // another name in the cell.
    EXPECT_EQ(cell->nameLabel->text(), "[FF40FF]Dragon Blade[-]");
}

TEST_F(ItemCellTest, ResourcesAndHeroesAsRewards) {
    One_Item* cell = TemplateCell();
    // A glowing, marked fragment goes in first, so the resource has an item, a fragment mark and a
    // name to replace.
    cell->InitFromItemData(Record(LordShard));
    cell->InitFromRes(ResType::Money, 1);
    // Money takes the quality 5 frame with its glow, while gold below takes the plain frame
    // without one.
    EXPECT_EQ(cell->quality->spriteName(), "zhuangbei05");
    EXPECT_TRUE(cell->effect->activeSelf());
    EXPECT_FALSE(cell->numLabel->gameObject()->activeSelf());
    EXPECT_EQ(cell->icon->spriteName(), "zuanshi");
    EXPECT_FALSE(cell->sui->gameObject()->activeSelf());
    EXPECT_EQ(cell->nameLabel->text(), "Money");
    EXPECT_EQ(cell->item, nullptr);
    EXPECT_EQ(cell->resType, ResType::Money);
    EXPECT_EQ(ShownStars(cell), 0);

    cell->InitFromRes(ResType::Gold, 500);
    EXPECT_EQ(cell->quality->spriteName(), "ikuang");
    EXPECT_FALSE(cell->effect->activeSelf());
    EXPECT_EQ(cell->icon->spriteName(), "jingbi");
    EXPECT_EQ(cell->numLabel->text(), "x500");

    // Comes after gold 500 on the same cell, so the frame, the count and the resource type all
    // have to change. A hero has no count, and the type goes back to None.
    cell->InitFromHeroTempID(10001);
    EXPECT_EQ(cell->quality->spriteName(), "zhuangbei05");
    EXPECT_TRUE(cell->effect->activeSelf());
    EXPECT_EQ(cell->icon->spriteName(), "head10001");
    EXPECT_FALSE(cell->numLabel->gameObject()->activeSelf());
    EXPECT_EQ(cell->nameLabel->text(), "[FFA500]" + DevozazTools::GetLanguage(-50000) + "[-]");
    EXPECT_EQ(cell->resType, ResType::None);
}

TEST_F(ItemCellTest, AnEmptiedOrReusedCellShowsNothingOfWhatItHeld) {
    One_Item* cell = TemplateCell();
    auto blade = Record(Blade, 1);
    blade->SetStrengthLv(2);
    blade->star = 2;
    // The blade's own quality shows no glow. Raising it to Red lights the glow, which gives Clear
    // something to switch off.
    blade->quality = QualityType::Red;
    cell->InitFromItemData(blade);
    // Any value will do: it stands for data a window attached to the cell, which must not outlive
    // the record.
    cell->a = 1;
    ASSERT_TRUE(cell->effect->activeSelf());
    cell->Clear();
    EXPECT_EQ(cell->quality->spriteName(), "ikuang");
    EXPECT_FALSE(cell->effect->activeSelf()) << "a glow with no frame under it";
    EXPECT_FALSE(cell->icon->gameObject()->activeSelf());
    EXPECT_FALSE(cell->numLabel->gameObject()->activeSelf());
    EXPECT_EQ(cell->nameLabel->text(), "");
    EXPECT_FALSE(StrengthShown(cell));
    EXPECT_EQ(ShownStars(cell), 0);
    EXPECT_EQ(cell->item, nullptr);
    EXPECT_FALSE(cell->a.has_value());

    // The blade goes in again each round, because the call under test hides the strength. Round 0
    // covers resources and round 1 heroes.
    for (int k = 0; k < 2; ++k) {
        cell->InitFromItemData(blade);
        ASSERT_TRUE(StrengthShown(cell));
        if (k == 0) cell->InitFromRes(ResType::Gold, 3);
        else cell->InitFromHeroTempID(10002);
        EXPECT_FALSE(StrengthShown(cell)) << (k == 0 ? "resource" : "hero") << " under an old strength";
    }
}

TEST_F(ItemCellTest, ATemplateIdOfZeroHidesTheCellAndAnotherShowsItAgain) {
    One_Item* cell = Cell<One_Item>();
    // An id of 0 switches off the whole object and not just its parts, so the next valid id has to
    // switch it on again.
    cell->InitFromItemTempID(0, 5);
    EXPECT_FALSE(cell->gameObject()->activeSelf());
    cell->InitFromItemTempID(Potion, 5);
    EXPECT_TRUE(cell->gameObject()->activeSelf());
    ASSERT_NE(cell->item, nullptr);
    // The cell makes its own record when given only a template id. That record has id 1, with the
    // template in rid and the count passed on.
    EXPECT_EQ(cell->item->id, 1);
    EXPECT_EQ(cell->item->rid, Potion);
    EXPECT_EQ(cell->numLabel->text(), "x5");
}

TEST_F(ItemCellTest, ATapOpensTheDetailsOfWhatTheCellShows) {
    struct Case {
        const char* what;
        // With isShow off, the cell must ignore the tap even though it holds something that could
        // be opened.
        bool isShow;
        const char* opens; // "tips", "resource", "hero" or "" for nothing
    };
    const Case cases[] = {{"item", true, "tips"},         {"hero card", true, "hero"}, {"resource", true, "resource"},
                          {"hero reward", true, ""},      {"empty", true, ""},         {"item", false, ""},
                          {"resource", false, ""}};
    // The order matters: the template has to be registered before it can be instantiated, and
    // instance() is expected to find the host only after that. The one host serves all the cases.
    GameUIMessageBox::RegisterTemplate();
    eng::Templates::Instantiate(GameUIMessageBox::TemplateName);
    GameUIMessageBox* host = GameUIMessageBox::instance();
    ASSERT_NE(host, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.isShow ? "" : " without isShow"));
        ResetNotBuilt();
        GameUILookHero::data.reset();
        // Each case gets a fresh cell under the same name. The click finds its target by that
        // name, which is why the old cell is destroyed at the end of the round.
        One_Item* cell = Cell<One_Item>("Tapped");
        cell->isShow = c.isShow;
        const std::string what = c.what;
        if (what == "item") cell->InitFromItemTempID(Potion, 3);
        if (what == "hero card") {
            // The card is an item, yet its tap opens a hero. heroRid tells the cell which one.
            cell->heroRid = 10002;
            cell->InitFromItemTempID(LiaoCard, 1);
        }
        if (what == "resource") cell->InitFromRes(ResType::Money, 10);
        if (what == "hero reward") cell->InitFromHeroTempID(10001);
        if (what == "empty") cell->Clear();
        ASSERT_TRUE(driver.Click("Tapped"));
        const std::string opens = c.opens;
        // The list can be empty while no tips have been opened, and a box in it may be closed.
        // Both count as no tips on show.
        One_TipsBox* tips = host->tipsBoxlist.empty() ? nullptr : host->tipsBoxlist[0].Get();
        const bool tipsOpen = tips && tips->gameObject()->activeSelf();
        // All three targets are compared in each case, so a tap that opens the right window and a
        // second one as well still fails.
        EXPECT_EQ(tipsOpen, opens == "tips");
        if (tipsOpen) {
            // A tapped cell's tips: its own record, no price row and no action button.
            EXPECT_EQ(tips->item, cell->item);
            EXPECT_FALSE(tips->rootSell->activeSelf());
            EXPECT_FALSE(tips->rootNotSell->activeSelf());
            EXPECT_FALSE(tips->rootButton->activeSelf());
        }
        EXPECT_EQ(host->resPanel->activeSelf(), opens == "resource");
        EXPECT_EQ(GameUILookHero::data != nullptr, opens == "hero");
        if (what == "hero card") {
            ASSERT_NE(GameUILookHero::data, nullptr);
            // The hero window gets a sample record built from the id alone: level 1, one star and
            // no waking.
            EXPECT_EQ(GameUILookHero::data->rid, 10002);
            EXPECT_EQ(GameUILookHero::data->level, 1);
            EXPECT_EQ(GameUILookHero::data->star, 1);
            EXPECT_EQ(GameUILookHero::data->wakeLv, 0);
        }
        // The host lives on through the loop, so tips or a resource panel left open here would be
        // counted in the next case.
        GameUIMessageBox::CloseAll();
        host->CloseResBox();
        // Destroyed at once and not at the end of the frame, because the next round makes another
        // "Tapped" straight away.
        eng::Object::DestroyImmediate(cell->gameObject());
    }
    // Undoes the registration made at the start of this test.
    eng::Templates::Unregister(GameUIMessageBox::TemplateName);
}

TEST_F(ItemCellTest, BadRecordsAreLoggedAndLeaveACell) {
    One_Item* cell = TemplateCell();
    {
        eng::LogCapture log;
        cell->InitFromItemData(nullptr);
        EXPECT_TRUE(log.Contains("no item to show"));
        EXPECT_FALSE(cell->icon->gameObject()->activeSelf());
    }
    {
        eng::LogCapture log;
        // An unknown id other than 0 does not hide the cell. It falls back to the plain frame and
        // still shows the count, here "x4".
        cell->InitFromItemTempID(299999, 4);
        EXPECT_TRUE(log.Contains("299999"));
        EXPECT_TRUE(cell->gameObject()->activeSelf());
        EXPECT_EQ(cell->quality->spriteName(), "ikuang");
        EXPECT_EQ(cell->numLabel->text(), "x4");
    }
    {
        eng::LogCapture log;
        cell->InitFromHeroTempID(19999);
        EXPECT_TRUE(log.Contains("19999"));
        EXPECT_FALSE(cell->icon->gameObject()->activeSelf()) << "an unknown hero leaves the cell empty";
        EXPECT_EQ(cell->resType, ResType::None);
    }
    {
        // A resource with no name text shows its id and says so.
        eng::LogCapture log;
        // The cast makes a resource type without a name text. The log must name the text id 41230,
        // and the cell gets an empty icon name instead of failing.
        cell->InitFromRes(static_cast<ResType>(30), 2);
        EXPECT_TRUE(log.Contains("41230"));
        EXPECT_EQ(cell->icon->spriteName(), "");
    }
    // A hero card of an unknown hero still opens the window, on an empty record.
    cell->isShow = true;
    cell->heroRid = 19999;
    cell->InitFromItemTempID(LiaoCard, 1);
    GameUILookHero::data.reset();
    // Calls the handler directly, with no click through the scene, as only the record it makes
    // matters here.
    cell->OnClick();
    ASSERT_NE(GameUILookHero::data, nullptr);
    EXPECT_EQ(GameUILookHero::data->rid, 19999);
}

// Entries go in the order items, resources, heroes: three potions to cell 0, 20 money to cell 1
// and hero 10001 to cell 2. The fourth cell has no entry.
TEST_F(ItemCellTest, ARewardFillsItsCellsInOrder) {
    RewardData reward;
    auto potions = Record(Potion, 3);
    reward.resultItem.push_back(potions);
    reward.resultRes.Set(ResType::Money, 20);
    reward.resultHero.push_back(10001);
    std::vector<One_Item*> cells;
    for (int i = 0; i < 4; ++i) cells.push_back(TemplateCell());
    // Filled beforehand with a glowing fragment, so that the spare cell has something to lose. It
    // ends up empty but stays active, so its frame is still on show.
    cells[3]->InitFromItemData(Record(LordShard));
    reward.SetRewardItem<One_Item>(false, cells);
    EXPECT_EQ(cells[0]->item, potions) << "the reward's own record";
    EXPECT_EQ(cells[0]->numLabel->text(), "x3");
    EXPECT_EQ(cells[1]->resType, ResType::Money);
    EXPECT_EQ(cells[1]->numLabel->text(), "x20");
    EXPECT_EQ(cells[2]->icon->spriteName(), "head10001");
    EXPECT_EQ(cells[3]->item, nullptr);
    EXPECT_FALSE(cells[3]->effect->activeSelf()) << "the cell left over is empty";
    EXPECT_TRUE(cells[3]->gameObject()->activeSelf());
}

// Takes over the helpers of ItemCellTest, but not its tests, which gtest does not run again for a
// derived fixture.
class BagSlotTest : public ItemCellTest {
protected:
    // The slot and the item cell sit on one object. "Strength" is the inner cell's label and
    // "StrengthLv" the slot's own, so a strengthened blade is written to both.
    One_Bag* Slot() {
        One_Item* item = TemplateCell();
        GameObject* o = item->gameObject();
        eng::ui::Node n(o);
        n.Child("Focus").Sprite("focus");
        n.Child("StrengthLv").Label("");
        n.Child("Red").Sprite("red");
        auto* slot = o->AddComponent<One_Bag>();
        slot->oneItem = eng::Ref<One_Item>(item);
        slot->focus = eng::Ref<eng::ui::Sprite>(SpriteAt(o, "Focus"));
        slot->strength = eng::Ref<eng::ui::Label>(LabelAt(o, "StrengthLv"));
        slot->red = o->FindChild("Red")->Self();
        return slot;
    }
    static bool RedShown(One_Bag* s) { return s->red->activeSelf(); }
};

TEST_F(BagSlotTest, RedDotStrengthAndFocus) {
    struct Case {
        const char* what;
        int32_t rid;
        int32_t num;
        int32_t strength;
        const char* label;
        bool red;
    };
    // The dot means that there are enough pieces to combine: 9 is one short, and 10 or more light
    // it. Fifty hero fragments show none, so the number alone does not decide.
    const Case cases[] = {{"ten pieces", BladeShard, 10, 0, "", true},  {"nine pieces", BladeShard, 9, 0, "", false},
                          {"eleven pieces", BladeShard, 11, 0, "", true}, {"a hero fragment", LiaoShard, 50, 0, "", false},
                          {"equipment at 2", Blade, 1, 2, "[FFBE00]+2", false}, {"equipment at 0", Blade, 1, 0, "", false}};
    One_Bag* slot = Slot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = Record(c.rid, c.num);
        if (c.strength) r->SetStrengthLv(c.strength);
        // One slot takes all the rows in turn, so the dot of the ten pieces must go out for nine,
        // and the "+2" must be gone again at strength 0.
        slot->Init(r);
        EXPECT_EQ(slot->item, r);
        EXPECT_EQ(slot->strength->text(), c.label);
        EXPECT_EQ(RedShown(slot), c.red);
        EXPECT_EQ(slot->oneItem->item, r);
    }

    // Focus goes by identity: an equal copy of the focused item is not in focus.
    auto focused = Record(Potion, 3);
    // The focus is a static shared by the bag's slots. It is set before Init, as the slot is
    // expected to compare its record with it there.
    GameUIBag::focus = focused;
    slot->Init(focused);
    EXPECT_TRUE(slot->focus->gameObject()->activeSelf());
    slot->Init(std::make_shared<ItemData>(*focused));
    EXPECT_FALSE(slot->focus->gameObject()->activeSelf());

    // An emptied slot keeps no dot, focus or strength of the piece it held.
    slot->Init(Record(BladeShard, 12));
    ASSERT_TRUE(RedShown(slot));
    // A null record is the normal way to empty a slot. It must reach the inner item cell as well,
    // whose icon is checked last.
    slot->Init(nullptr);
    EXPECT_EQ(slot->item, nullptr);
    EXPECT_FALSE(RedShown(slot));
    EXPECT_FALSE(slot->focus->gameObject()->activeSelf());
    EXPECT_EQ(slot->strength->text(), "");
    EXPECT_FALSE(slot->oneItem->icon->gameObject()->activeSelf());
}

TEST_F(BagSlotTest, APieceWhoseArgumentNamesNoCountShowsNoDot) {
    One_Bag* slot = Slot();
    auto r = Record(BladeShard, 50);
    // The argument reads as a count, a comma and the id of the piece's result, here the blade.
    // With "many" in place of the count there is nothing to compare 50 with, so the slot logs it
    // and leaves the dot off.
    r->effectArg = "many,100001";
    eng::LogCapture log;
    slot->Init(r);
    EXPECT_FALSE(RedShown(slot));
    EXPECT_TRUE(log.Contains("names no count"));
}

TEST_F(ItemCellTest, DetailCellsOfAFixedDrop) {
    eng::Ref<GameObject> o = GameObject::Create("Detail");
    eng::ui::Node n(o.Get());
    n.Child("Icon").Sprite("");
    n.Child("Count").Label("");
    n.Child("Quality").Sprite("");
    // Unlike the item cell, this one gets all its parts from the template. quitly is the field for
    // the frame sprite.
    auto* cell = o->AddComponent<DetailItem>();
    cell->icon = eng::Ref<eng::ui::Sprite>(SpriteAt(o.Get(), "Icon"));
    cell->count = eng::Ref<eng::ui::Label>(LabelAt(o.Get(), "Count"));
    cell->quitly = eng::Ref<eng::ui::Sprite>(SpriteAt(o.Get(), "Quality"));
    struct Case {
        const char* what;
        DropFixedVO vo;
        const char* frame;
        const char* icon;
        const char* count;
    };
    // For a resource the two numbers are its type and amount, and the record is null; for an item
    // they are unused and the count comes from the record. Resources write an "x" even for 1,
    // while items write the bare number and leave 1 blank. Money has the plain frame here, unlike
    // in the item cell, and the fragment of the player's own hero keeps its item icon.
    const Case cases[] = {
        {"gold 1", {RewardItemType::Res, 1, 1, nullptr}, "ikuang", "jingbi", "x1"},
        {"money 250000", {RewardItemType::Res, 2, 250000, nullptr}, "ikuang", "zuanshi", "x250K"},
        {"a stack of 1", {RewardItemType::Item, 0, 0, Record(Potion, 1)}, "zhuangbei02", "item200001", ""},
        {"a stack of 5", {RewardItemType::Item, 0, 0, Record(LordShard, 5)}, "zhuangbei05", "item200101", "5"},
        {"a hero fragment", {RewardItemType::HeroPiece, 0, 0, Record(LiaoShard, 2)}, "zhuangbei04", "item200102", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The entry travels inside a std::any, so Fill has to check its type before using it. The
        // cell is reused, so each row must overwrite frame, icon and count.
        cell->Fill(std::any(c.vo));
        EXPECT_EQ(cell->quitly->spriteName(), c.frame);
        EXPECT_EQ(cell->icon->spriteName(), c.icon);
        EXPECT_EQ(cell->count->text(), c.count);
    }
    eng::LogCapture log;
    // First a value of the wrong type, then an item entry with a null record. Each is logged and
    // neither may touch the cell, so the "2" from the last row of the table must still stand.
    cell->Fill(std::any(42));
    cell->Fill(std::any(DropFixedVO{RewardItemType::Item, 0, 0, nullptr}));
    EXPECT_TRUE(log.Contains("not an entry of a fixed drop"));
    EXPECT_TRUE(log.Contains("without its item"));
    EXPECT_EQ(cell->count->text(), "2") << "the cell stays as it was";
}

} // namespace
} // namespace Devozaz::test
