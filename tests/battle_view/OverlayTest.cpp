// The battle overlay as the battle drives it: the texts and fonts of hits, the flow's total, the
// life bars and buff rows of each kind of fighter, hiding and death, and bad events.
#include "tests/battle_view/OverlayFixture.h"

#include "src/battle/BuffData.h"
#include "src/app/AudioManager.h"
#include "src/battle_view/overlay/LiansuoEffectControl.h"
#include "src/update/DownloadManager.h"
#include "tests/support/InstantBundles.h"
#include "engine/audio/Audio.h"
#include "src/data/HeroData.h"

#include "engine/platform/Paths.h"
#include "engine/render/Renderer.h"

#include <limits>

namespace Devozaz::test {
namespace {

// The fighter is made with hp 2000 of 4000, so its bar starts at 0.5. Dropping hp to 1000 before
// the event gives the bar a new target of 0.25, and whether it goes there tells which hits refresh
// it.
TEST_F(OverlayTest, EachKindOfHitFloatsItsTextInItsFont) {
    struct Case {
        const char* name;
        eng::Objs args; // after the fighter
        std::string shown;
        // True when the hit slides the life bar to 1000/4000 = 0.25, false when the bar stays at
        // 2000/4000 = 0.5 although hp has changed.
        bool barMoves;
    };
    // The order of the rules shows in the mixed rows: a miss beats every other flag, and block and
    // pierce marks replace the critical one, while the critical flag still picks DoubleNumFont and
    // the back layer for damage. A zero result takes AddNumFont because only a negative number
    // counts as damage. The last row passes an int where the others pass the hit flag.
    const Case cases[] = {
        {"a miss, whatever its flags", {false, true, true, true, -80.0f}, "shan DeleteNumFont", false},
        {"a critical hit of 0 is immune", {true, true, false, false, 0.0f}, "mian DeleteNumFont", false},
        {"critical, blocked and piercing", {true, true, true, true, -50.0f}, "gedangpoji50 DoubleNumFont back", true},
        {"damage", {true, false, false, false, -120.0f}, "120 DeleteNumFont", true},
        {"critical and blocked", {true, true, true, false, -120.0f}, "gedang120 DoubleNumFont back", true},
        {"a critical heal keeps its mark", {true, true, false, false, 60.0f}, "baoji60 AddNumFont", true},
        {"a scratch truncates to 0 in the heal font", {true, false, false, false, -0.5f}, "0 AddNumFont", false},
        {"cannot act", {0}, "dong DeleteNumFont", false},
    };
    // A new fid for each case gives each fighter its own place and emitter. OnSite puts 101 at x =
    // 1*2-6 = -4 and the last one, 108, at 10.
    int32_t fid = 101;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fighter f = OnSite(fid++, FighterType::Normal, 2000);
        f->hpMax = 4000;
        Wave();
        Frames(2);
        f->hp = 1000; // what the battle applied before it announced the hit
        eng::Objs args{f.get()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        manager->DoEvent(BattleManager::EVENT_HURT, args);
        // Checked before a frame passes, so the text is still up. The whole list is compared, so a
        // second text would fail too.
        EXPECT_EQ(Texts(f), std::vector<std::string>{c.shown});
        // Longer than the half second a bar takes to slide, so the fill has reached its end value.
        Seconds(0.6f);
        EXPECT_FLOAT_EQ(Fill(f, "Root/MonsterRoot/Life"), c.barMoves ? 0.25f : 0.5f);
        // The next Wave builds bars for whoever is on the field, so this case's fighter has to
        // leave first.
        Battle().enemy.clear();
    }
}

// Where the packaged number fonts are missing (the desktop's sample package), the numbers are drawn
// in the plain face at a size that reads, in the colour of their meaning: a hurt of our side and of
// the enemy's in two colours, a heal and power in their own.
TEST_F(OverlayTest, WithoutTheNumberFontsTheNumbersReadInTheColoursOfTheirMeaning) {
    // SetUp packaged the fonts in this folder. It is removed before the first hit, so no case gets
    // to draw with them.
    std::filesystem::remove_all(eng::Paths::PackageDir() / "Atlas");
    struct Case {
        const char* name;
        int32_t fid;
        eng::Objs args; // after the fighter
        eng::Color colour;
        int size;
    };
    const eng::Color ourHurt{1.0f, 0.32f, 0.28f, 1}, theirHurt{1.0f, 0.92f, 0.35f, 1}, heal{0.45f, 1.0f, 0.45f, 1};
    const Case cases[] = {
        {"our hero hurt", 1, {true, false, false, false, -120.0f}, ourHurt, 36},
        {"an enemy hurt", 101, {true, false, false, false, -120.0f}, theirHurt, 36},
        {"an enemy hurt critically", 102, {true, true, false, false, -120.0f}, theirHurt, 39},
        {"our hero healed", 2, {true, false, false, false, 60.0f}, heal, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fighter f = OnSite(c.fid, FighterType::Normal, 2000);
        // The side is set from the fid, as OnSite does for the x position: below 100 is ours. It
        // decides between the two hurt colours.
        f->we = c.fid < 100;
        f->hpMax = 4000;
        Wave();
        Frames(2);
        // The hp stays as it was, since only the floating label is examined here.
        eng::Objs args{f.get()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        manager->DoEvent(BattleManager::EVENT_HURT, args);
        One_PopInfo_LifeNum* e = overlay->InfoOf(f.get());
        ASSERT_TRUE(e && e->hudText);
        std::vector<eng::ui::Label*> labels;
        // The emitter's labels are its direct children. One hit must leave exactly one of them,
        // otherwise the colour and size below could belong to another text.
        for (int i = 0; i < e->gameObject()->ChildCount(); ++i)
            if (auto* l = e->gameObject()->GetChild(i)->GetComponent<eng::ui::Label>()) labels.push_back(l);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0]->color(), c.colour);
        EXPECT_EQ(labels[0]->fontSize(), c.size);
        // The cases switch between the two sides, so both lists are emptied for the next Wave.
        Battle().enemy.clear();
        Battle().hero.clear();
    }
}

// A gain and a loss both float without a sign, so the font alone tells them apart: 20 shows as
// "20" in PowerNumFont, -10 as "10" in PowerNumFontD.
TEST_F(OverlayTest, PowerGainsFloatAndMoveThePowerGauge) {
    Fighter hero = OnSite(2, FighterType::Hero);
    Wave();
    hero->power = 50;
    manager->DoEvent(BattleManager::EVENT_POWERCHANGE, {hero.get(), int32_t{20}});
    EXPECT_EQ(Texts(hero), std::vector<std::string>{"20 PowerNumFont"});
    manager->DoEvent(BattleManager::EVENT_POWERCHANGE, {hero.get(), int32_t{-10}});
    // No frame has run since the first gain, so its text is still listed and the new one comes
    // last.
    EXPECT_EQ(Texts(hero).back(), "10 PowerNumFontD");
    // Without a gain, or a gain of 0, the gauge moves and nothing floats.
    hero->power = 100;
    manager->DoEvent(BattleManager::EVENT_POWERCHANGE, {hero.get()});
    manager->DoEvent(BattleManager::EVENT_POWERCHANGE, {hero.get(), int32_t{0}});
    EXPECT_EQ(Texts(hero).size(), 2u);
    Seconds(0.6f);
    // The gauge follows the fighter's own power, 100 for a full one, and not the sum of the
    // announced gains, which is only 10.
    EXPECT_FLOAT_EQ(Fill(hero, "Root/HeroRoot/Power"), 1.0f);
    EXPECT_TRUE(BarPart(hero, "Root/HeroRoot/Power/Effect")->activeSelf()) << "a full gauge glows";
}

// Damage is summed as a negative number in allHurt and shown positive with thousands separators.
// Each hit that is not a heal restarts the second for which the label stays opaque.
TEST_F(OverlayTest, TheTotalAddsTheFlowsDamageAndFadesASecondAfterTheLast) {
    // With this much hp the fighter outlasts the large hits below.
    Fighter f = OnSite(101, FighterType::Normal, 1e9f);
    Wave();
    // The sum is static and outlives the overlay, so an earlier test may have left something in
    // it.
    GameUIPopInfo::allHurt = 0;
    Hurt(f, -999);
    EXPECT_EQ(Total(), "999");
    Hurt(f, 300); // a heal does not count
    EXPECT_EQ(Total(), "999");
    Hurt(f, -1);
    EXPECT_EQ(Total(), "1,000");
    Hurt(f, -0.5f); // adds 0, still shown again
    EXPECT_EQ(GameUIPopInfo::allHurt, -1000);
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(TotalAlpha(), 1.0f);
    // 1,000 + 12,345,000 = 12,346,000. The value is below 2^24, so a float carries it exactly.
    Hurt(f, -12345000);
    EXPECT_EQ(Total(), "12,346,000");
    // By now 1.8 seconds have passed since the -0.5 hit. An opaque label proves that the large hit
    // started the second afresh.
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(TotalAlpha(), 1.0f) << "kept up by the last hit";
    Seconds(1.0f);
    EXPECT_LT(TotalAlpha(), 0.01f);
    // The sum stops at the int limit instead of wrapping.
    Hurt(f, -3e9f);
    // One hit of 3e9 already exceeds an int32, and the second checks that a sum at the limit stays
    // there. The text shows 2,147,483,648, one more than an int32 can hold, so the sign must be
    // dropped in a wider type.
    Hurt(f, -3e9f);
    EXPECT_EQ(GameUIPopInfo::allHurt, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Total(), "2,147,483,648");
    // Converting NaN to an integer is undefined in C++, so it has to be caught before the
    // conversion and reads as 0.
    EXPECT_EQ(GameUIPopInfo::HurtText(true, false, false, false, std::numeric_limits<float>::quiet_NaN()), "0");
}

// The fighter's type picks the part of the bar that shows: HeroRoot, MonsterRoot, or neither for a
// boss, which still owns a bar object.
TEST_F(OverlayTest, HeroMonsterAndBossBarsHaveTheirLayouts) {
    Fighter hero = OnSite(1, FighterType::Hero, 500);
    hero->hpMax = 1000;
    hero->power = 25;
    Fighter monster = OnSite(101, FighterType::Normal, 300);
    monster->hpMax = 1200;
    Fighter boss = OnSite(102, FighterType::Boss, 100);
    Fighter empty = OnSite(103, FighterType::Normal, 0);
    // A maximum of 0 would make the fill 0/0, so this case needs its own answer.
    empty->hpMax = 0;
    Wave();
    // Two frames are far less than a slide, so the first fill is set at once, without an animation
    // from full.
    Frames(2);
    EXPECT_TRUE(BarPart(hero, "Root/HeroRoot")->activeInHierarchy());
    EXPECT_FALSE(BarPart(hero, "Root/MonsterRoot")->activeSelf());
    EXPECT_FLOAT_EQ(Fill(hero, "Root/HeroRoot/Life"), 0.5f);
    EXPECT_FLOAT_EQ(Fill(hero, "Root/HeroRoot/Power"), 0.25f);
    EXPECT_TRUE(BarPart(monster, "Root/MonsterRoot")->activeInHierarchy());
    EXPECT_FALSE(BarPart(monster, "Root/HeroRoot")->activeSelf());
    EXPECT_FLOAT_EQ(Fill(monster, "Root/MonsterRoot/Life"), 0.25f);
    EXPECT_FLOAT_EQ(Fill(empty, "Root/MonsterRoot/Life"), 0.0f) << "no maximum, no fill";
    EXPECT_FALSE(BarPart(boss, "Root/HeroRoot")->activeSelf());
    EXPECT_FALSE(BarPart(boss, "Root/MonsterRoot")->activeSelf());
    // Hurts move the others' bars over half a second, never the boss's.
    hero->hp = 250;
    Hurt(hero, -250);
    boss->hp = 0;
    Hurt(boss, -100);
    // Halfway through the slide from 0.5 to 0.25 the fill must still be above its target. The next
    // 0.3 seconds bring the time to 0.55, just past the end.
    Seconds(0.25f);
    EXPECT_GT(Fill(hero, "Root/HeroRoot/Life"), 0.25f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Fill(hero, "Root/HeroRoot/Life"), 0.25f);
    // The boss's hp is 0 by now, so an untouched fill of 1 shows that its hidden bar ignores
    // hurts.
    EXPECT_FLOAT_EQ(Fill(boss, "Root/MonsterRoot/Life"), 1.0f);
    EXPECT_EQ(Texts(boss), std::vector<std::string>{"100 DeleteNumFont"}) << "a boss still shows its numbers";
    EXPECT_EQ(BarPart(hero, "Root/BuffRoot")->transform().localPosition().y, 45);
    EXPECT_FALSE(BarPart(hero, "Root/HeroRoot/Name")->activeSelf());
}

TEST_F(OverlayTest, OnlyAMultiplayerBattleNamesItsHeroesAndRaisesTheBuffRow) {
    // Set before Wave, because that is when the bars are built and laid out.
    Battle().battleType = BattleType::Multiplayer;
    Fighter hero = OnSite(1, FighterType::Hero);
    hero->name = "Ailin";
    Wave();
    EXPECT_TRUE(BarPart(hero, "Root/HeroRoot/Name")->activeSelf());
    EXPECT_EQ(BarPart(hero, "Root/HeroRoot/Name")->GetComponent<eng::ui::Label>()->text(), "Ailin");
    // Ten units above the 45 of other battles, with the name now showing.
    EXPECT_EQ(BarPart(hero, "Root/BuffRoot")->transform().localPosition().y, 55);
}

// Slots belong to the bar and are reused by position. Buffs with an icon fill them from 0 upwards,
// and slots left over are hidden but stay in the list.
TEST_F(OverlayTest, TheBuffRowFillsItsSlotsInOrderAndKeepsThemWhenItShrinks) {
    Fighter f = OnSite(1, FighterType::Hero);
    Wave();
    // A slot's count comes from the layers if markLayerMax is set, else from the stacks if addMax
    // is set, else it stays blank.
    auto buff = [](const char* icon, int32_t cdNow, int32_t layerMax, int32_t layer, int32_t addMax, int32_t add) {
        // All the buffs share one id and still get a slot each, so slots are not merged by id.
        auto b = std::make_shared<BuffData>(5001);
        b->icon = icon;
        b->cdNow = cdNow;
        b->markLayerMax = layerMax;
        b->markLayer = layer;
        b->addMax = addMax;
        b->add = add;
        return b;
    };
    // Four buffs make three slots: A counts stacks, the second has no icon and is skipped, B has
    // both layers and stacks, C has neither and shows no count.
    f->buffList = {buff("A", 3, 0, 1, 2, 0), buff("", 2, 0, 1, 0, 0), buff("B", 1, 5, 2, 3, 1), buff("C", 2, 0, 1, 0, 0)};
    manager->DoEvent(BattleManager::EVENT_BUFF, {f.get()});
    One_PopInfo_Life* bar = Bar(f);
    // This list holds the bar's slots, while the fighter's list of the same name holds the buffs.
    ASSERT_EQ(bar->buffList.size(), 3u);
    auto slot = [&](size_t i) { return bar->buffList[i].Get(); };
    EXPECT_EQ(slot(0)->gameObject()->name(), "0");
    EXPECT_EQ(slot(0)->icon->spriteName(), "A");
    EXPECT_EQ(slot(0)->num->text(), "x1") << "a stack of add 0 counts 1";
    EXPECT_EQ(slot(0)->turnNum->text(), "3");
    EXPECT_EQ(slot(1)->icon->spriteName(), "B") << "the buff without icon leaves no hole";
    EXPECT_EQ(slot(1)->num->text(), "x2") << "layers win over stacks";
    EXPECT_EQ(slot(1)->turnNum->text(), "") << "the last turn shows no number";
    EXPECT_EQ(slot(2)->num->text(), "");
    // Another fighter's buffs leave the row alone; the row shrinking to one hides the rest.
    f->buffList.resize(1);
    Fighter other = OnSite(2, FighterType::Hero);
    manager->DoEvent(BattleManager::EVENT_BUFF, {other.get()});
    // The fighter's list is already down to one buff, so a refresh meant for someone else would
    // have hidden this slot.
    EXPECT_TRUE(slot(2)->gameObject()->activeSelf());
    manager->DoEvent(BattleManager::EVENT_BUFF, {f.get()});
    ASSERT_EQ(bar->buffList.size(), 3u);
    EXPECT_TRUE(slot(0)->gameObject()->activeSelf());
    EXPECT_FALSE(slot(1)->gameObject()->activeSelf());
    EXPECT_FALSE(slot(2)->gameObject()->activeSelf());
}

TEST_F(OverlayTest, HiddenBarsComeBackWithTheNextHurt) {
    Fighter a = OnSite(1, FighterType::Hero), b = OnSite(101);
    Wave();
    // Gives b a text in flight, so that the hide event has something to remove.
    Hurt(b, -10);
    manager->DoEvent(BattleManager::EVENT_HPUIHIDE, {true});
    EXPECT_FALSE(Bar(a)->gameObject()->activeSelf());
    EXPECT_FALSE(Bar(b)->gameObject()->activeSelf());
    EXPECT_EQ(overlay->InfoOf(b.get()), nullptr) << "the texts in flight vanish";
    Hurt(a, -10);
    EXPECT_TRUE(Bar(a)->gameObject()->activeSelf());
    // The hurt brings back only the bar of the fighter it hit. The others wait for their own hurt
    // or for the event with false.
    EXPECT_FALSE(Bar(b)->gameObject()->activeSelf());
    manager->DoEvent(BattleManager::EVENT_HPUIHIDE, {false});
    EXPECT_TRUE(Bar(b)->gameObject()->activeSelf());
}

TEST_F(OverlayTest, AfterADeathTheBarGoesInASecondTheEmitterInTwoAndBothServeAgain) {
    Fighter dying = OnSite(101), other = OnSite(102);
    Wave();
    Hurt(dying, -1000);
    // Bar and emitter are fetched before the death, since LifeOf and InfoOf no longer find them
    // afterwards, although the objects stay visible for a while.
    eng::GameObject* bar = Bar(dying)->gameObject();
    eng::GameObject* emitter = overlay->InfoOf(dying.get())->gameObject();
    manager->DoEvent(BattleManager::EVENT_DEAD, {dying.get()});
    EXPECT_EQ(overlay->LifeOf(dying.get()), nullptr);
    EXPECT_EQ(overlay->InfoOf(dying.get()), nullptr);
    Seconds(0.9f);
    EXPECT_TRUE(bar->activeSelf());
    // 1.1 seconds after the death the bar is gone and the emitter is still up, which leaves the
    // last number time to finish. At 2.1 seconds the emitter is gone too.
    Seconds(0.2f);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_TRUE(emitter->activeSelf());
    Seconds(1.0f);
    EXPECT_FALSE(emitter->activeSelf());
    EXPECT_TRUE(Bar(other)->gameObject()->activeSelf()) << "only its own fighter's death";
    // The next wave's fighter takes the freed objects.
    Battle().enemy = {};
    Fighter next = OnSite(201);
    // Taken before the wave, so that an equal size afterwards proves reuse and not a new bar.
    const size_t bars = overlay->lifePoolList.size();
    Wave();
    EXPECT_EQ(Bar(next)->gameObject(), bar);
    EXPECT_EQ(overlay->lifePoolList.size(), bars);
    Hurt(next, -5);
    EXPECT_EQ(overlay->InfoOf(next.get())->gameObject(), emitter);
}

TEST_F(OverlayTest, ATalkPopsTheBubbleOfItsSide) {
    Fighter ours = OnSite(1, FighterType::Hero), theirs = OnSite(101);
    Wave();
    manager->DoEvent(BattleManager::EVENT_TALK, {ours.get(), std::string("Onward"), 1.0f});
    manager->DoEvent(BattleManager::EVENT_TALK, {theirs.get(), std::string("Never"), 1.0f});
    // Each bar carries both bubbles: the left one speaks for our side, the right one for the
    // enemy's.
    EXPECT_TRUE(Bar(ours)->leftSay->activeSelf());
    EXPECT_FALSE(Bar(ours)->rightSay->activeSelf());
    EXPECT_EQ(Bar(ours)->leftSayLabel->text(), "Onward");
    EXPECT_TRUE(Bar(theirs)->rightSay->activeSelf());
    EXPECT_EQ(Bar(theirs)->rightSayLabel->text(), "Never");
}

TEST_F(OverlayTest, BadEventsAreDroppedAndTheBattleGoesOn) {
    Fighter f = OnSite(101);
    // Added without OnSite, so it has no frame for a bar to follow.
    Fighter homeless = Add(102);
    Wave(); // the fighter without a site node gets no bar, and says so
    EXPECT_EQ(overlay->LifeOf(homeless.get()), nullptr);
    // Lists that are empty, too short, or hold the wrong type at some position. Each goes to
    // several events, and a few suit one of them: a fighter alone is a valid power change without
    // a gain, which floats nothing.
    const std::vector<eng::Objs> bad = {
        {},
        {f.get()},
        {std::string("not a fighter"), true},
        {f.get(), true, false},
        {f.get(), true, false, false, false, std::string("-5")},
        {f.get(), 1.5f},
    };
    for (const eng::Objs& args : bad) {
        manager->DoEvent(BattleManager::EVENT_HURT, args);
        manager->DoEvent(BattleManager::EVENT_POWERCHANGE, args);
        manager->DoEvent(BattleManager::EVENT_TALK, args);
        manager->DoEvent(BattleManager::EVENT_BIGSKILL, args);
        manager->DoEvent(BattleManager::EVENT_CHAINSKILL, args);
        manager->DoEvent(BattleManager::EVENT_HPUIHIDE, args);
        manager->DoEvent(BattleManager::EVENT_COMBONUM, args);
    }
    // Death gets its own bad argument, because a list that starts with a real fighter would be a
    // valid death and take away the bar checked below.
    manager->DoEvent(BattleManager::EVENT_DEAD, {std::string("not a fighter")});
    Hurt(homeless, -5);
    EXPECT_TRUE(Texts(f).empty());
    EXPECT_TRUE(Bar(f)->gameObject()->activeSelf());
    // Without packaged fonts the numbers still float.
    std::filesystem::remove_all(eng::Paths::PackageDir() / "Atlas");
    Hurt(f, -7);
    EXPECT_EQ(Texts(f).size(), 1u);
}

TEST_F(OverlayTest, TheBigSkillBannerShowsOnceTheHerosPortraitIsIn) {
    testsupport::InstantBundles bundles;
    DownloadManager::instance()->Init();
    // The hero's model is a template built in code; its bundle brings no model object.
    eng::Templates::Register("hero_portrait", [](eng::GameObject& root) { eng::GameObject::Create("body", root.Self()); });
    struct Case {
        const char* model;
        bool shown;
    };
    // The failing model stands between two good ones: it must clear the banner and portrait left
    // by the first, and must not keep the third from showing.
    const Case cases[] = {{"hero_portrait", true}, {"hero_nobody", false}, {"hero_portrait", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        manager->DoEvent(BattleManager::EVENT_BIGSKILL, {true, std::string("Thunder"), std::string(c.model), OCType::FaShi, 1.0f});
        // A few frames for the portrait to load, since the banner stays hidden until it is in.
        Frames(5);
        EXPECT_EQ(GameUIPopInfo::BigEffect->activeSelf(), c.shown);
        EXPECT_EQ(static_cast<bool>(overlay->mod), c.shown);
    }
}

TEST_F(OverlayTest, TheBigSkillBannerIsMirroredForTheEnemyAndTheComboCountStaysASecond) {
    manager->DoEvent(BattleManager::EVENT_BIGSKILL, {false, std::string("Thunder"), std::string(""), OCType::FaShi, 1.2f});
    eng::GameObject* banner = GameUIPopInfo::BigEffect.Get();
    ASSERT_NE(banner, nullptr);
    eng::GameObject* label = banner->FindChild("Effect_ui_chuzhao/Effect_skill03/Label");
    EXPECT_EQ(label->GetComponent<eng::ui::Label>()->text(), "Thunder");
    EXPECT_EQ(banner->transform().localScale().x, -1);
    // The banner's flip would mirror the words as well, so the label is flipped again: -1 * -1 = 1
    // reads normally.
    EXPECT_EQ(label->transform().localScale().x, -1);
    EXPECT_FALSE(banner->activeSelf()) << "shown once the portrait loads";
    auto* mesh = banner->FindChild("Effect_ui_chuzhao/Effect_skill01/Effect_skill001")->GetComponent<eng::Renderer>();
    EXPECT_EQ(mesh->material()->GetColor("_TintColor"), eng::Color::FromBytes(161, 63, 0, 255));
    // The counts come half a second apart, so the check falls 1.5 seconds after the first but 0.5
    // after the last. Full alpha then means each count restarted the time.
    for (int32_t n : {1, 2, 3}) {
        manager->DoEvent(BattleManager::EVENT_COMBONUM, {n});
        Seconds(0.5f);
    }
    EXPECT_EQ(overlay->comboLabel->text(), "3");
    EXPECT_FLOAT_EQ(overlay->comboLabel->color().a, 1.0f);
    Seconds(1.2f);
    EXPECT_LT(overlay->comboLabel->color().a, 0.01f);
}

} // namespace
} // namespace Devozaz::test

namespace Devozaz::test {
namespace {

// Adds the chain skill's cut-in to the overlay fixture: Chain starts one with OnBack as the
// callback for the battle, and backs collects the game time of each call.
class ChainEffectTest : public OverlayTest {
protected:
    void OnBack(const eng::Objs&) { backs.push_back(eng::Time::time()); }
    // The event carries hero data instead of a fighter, so no fighter or wave is needed. The
    // prefab names the model to show.
    void Chain(const std::string& prefab) {
        auto hd = std::make_shared<HeroData>(10001, 1, 1, 0, 0);
        hd->prefab = prefab;
        hd->volume = 0.5f;
        manager->DoEvent(BattleManager::EVENT_CHAINSKILL,
                         {hd, std::string("Twin Blades"), eng::Handler(this, &ChainEffectTest::OnBack)});
    }
    // Follows ChainEffect without a check, so call it only once Chain has run.
    eng::GameObject* Effect() const { return overlay->ChainEffect->gameObject(); }
    // One entry for each callback, so it answers both how often and when the battle was called
    // back.
    std::vector<float> backs;
};

TEST_F(ChainEffectTest, TheCutInCallsTheBattleBackOnceAfterTwoSecondsWithOrWithoutItsModel) {
    eng::Templates::Register("Hero_chain", [](eng::GameObject& root) { eng::GameObject::Create("body", root.Self()); });
    // The pass with a model comes last, so that one is still there for the cut-in after the loop
    // to drop.
    for (bool loads : {false, true}) {
        SCOPED_TRACE(loads ? "the model loads" : "no model");
        backs.clear();
        const float start = eng::Time::time();
        Chain(loads ? "Hero_chain" : "");
        EXPECT_TRUE(Effect()->activeSelf());
        EXPECT_EQ(overlay->ChainEffect->skillNameLabel->text(), "Twin Blades");
        if (loads) {
            eng::Ref<eng::GameObject> model = eng::Templates::Instantiate("Hero_chain");
            model->SetName("Hero_chain");
            // Hands the model over as a finished load would, so the test does not depend on a
            // download.
            overlay->ChainEffect->downHandler("Hero_chain", model);
            // The given model is destroyed at once. That mod is still there shows the effect keeps
            // an object of its own, renamed and scaled.
            eng::Object::DestroyImmediate(model.Get());
            ASSERT_TRUE(overlay->ChainEffect->mod);
            EXPECT_EQ(overlay->ChainEffect->mod->name(), "avatar");
            EXPECT_EQ(overlay->ChainEffect->mod->transform().localScale().x, 120);
            EXPECT_EQ(overlay->ChainEffect->mod->layer(), 5);
        }
        Seconds(1.9f);
        EXPECT_TRUE(backs.empty());
        Seconds(0.2f);
        ASSERT_EQ(backs.size(), 1u);
        // The tolerance is a little more than one frame of 1/60 second, as the callback can only
        // come on a tick.
        EXPECT_NEAR(backs[0] - start, 2.0f, 0.02f);
        EXPECT_FALSE(Effect()->activeSelf());
        // Three more seconds would reveal a second callback.
        Seconds(3);
        EXPECT_EQ(backs.size(), 1u);
    }
    // The next cut-in drops the last one's model before it shows.
    Chain("");
    EXPECT_FALSE(overlay->ChainEffect->mod);
}

TEST_F(ChainEffectTest, TheChainSoundIsHeardOnlyWithSoundOnAndTheCutInIsTheSameWithout) {
    testsupport::InstantBundles bundles;
    // A silent one-second clip under the name the cut-in asks for, so that playing it can be
    // counted in the audio log.
    bundles.Put({"liansuo01", {}, {{eng::res::AssetKind::Clip, "liansuo01",
                                    eng::res::BundleFile::EncodeClip(*eng::MakeSilentClip("liansuo01", 1.0f))}}});
    DownloadManager::instance()->Init();
    AudioManager::instance();
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "sound on" : "sound off");
        AudioManager::AudioOpen = on;
        // The log is shared by both passes, and without this the second would still count the
        // first one's sound.
        eng::AudioLog::Clear();
        backs.clear();
        Chain("");
        Frames(3);
        EXPECT_EQ(eng::AudioLog::Count("liansuo01"), on ? 1 : 0);
        EXPECT_TRUE(Effect()->activeSelf());
        EXPECT_EQ(overlay->ChainEffect->skillNameLabel->text(), "Twin Blades");
        // Together with the three frames above this passes the two-second mark, so the callback
        // comes on time even when no sound plays.
        Seconds(2.1f);
        EXPECT_EQ(backs.size(), 1u);
        EXPECT_FALSE(Effect()->activeSelf());
    }
    // The switch is static and would stay off for later tests. The checks in the loop are EXPECTs,
    // which do not end the test, so a failed one still gets here.
    AudioManager::AudioOpen = true;
}

} // namespace
} // namespace Devozaz::test
