// Buffs on fighters: landing, stacking, marks, counting down, damage over time, clearing, and
// their marks on the fighter's model through the instance pool and the animator.
#include "tests/battle/BattleRulesFixture.h"

#include "src/app/InstanceManager.h"
#include "src/battle/ValueToolBattle.h"

#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/res/Templates.h"

namespace Devozaz::test {
namespace {

using A = AttributeType;

// Fixture with a hero (id 1), an enemy (id 101) and one table row per kind of buff. Tests drive
// the controller by hand in the order a turn would: AddBuff lands a buff, BuffShow puts its mark
// on the model, TriggerBuff applies damage and healing over time, and RefreshBuff counts down and
// removes what has ended.
class BuffControlTest : public BattleRulesTest {
protected:
    void SetUp() override {
        BattleRulesTest::SetUp();
        // type_buff picks the kind, and target 0 makes a row hostile. markArg depends on the kind:
        // for a mark it is layers, result id and result turns, so "3,50001,1" becomes a one-turn
        // 50001 at three layers; for attribute row 50002 it is the number of extra stacks. Rows
        // 50020 and 50021 lead to each other, and 50022 leads to itself.
        LoadTable(XmlType::buffTemplate,
                  {
                      {50001, {{"type_buff", "103"}, {"target", "0"}, {"icon", "stun"}}},
                      {50002, {{"type_buff", "102"}, {"target", "1"}, {"buff_attribute", "3"}, {"markArg", "1"}}},
                      {50003, {{"type_buff", "105"}, {"target", "0"}}},
                      {50004, {{"type_buff", "106"}, {"target", "0"}}},
                      {50005, {{"type_buff", "109"}, {"target", "1"}}},
                      {50007, {{"type_buff", "111"}, {"target", "0"}}},
                      {50008, {{"type_buff", "112"}, {"target", "0"}}},
                      {50009, {{"type_buff", "113"}, {"target", "1"}}},
                      {50012, {{"type_buff", "102"}, {"target", "1"}, {"buff_attribute", "30"}}},
                      {50010, {{"type_buff", "117"}, {"target", "0"}, {"markArg", "3,50001,1"}}},
                      {50011, {{"type_buff", "101"}, {"target", "1"}, {"trigger_condition", "6"},
                               {"trigger_buffEffect", "11"}}},
                      {50020, {{"type_buff", "117"}, {"markArg", "1,50021,2"}}},
                      {50021, {{"type_buff", "117"}, {"markArg", "1,50020,2"}}},
                      {50022, {{"type_buff", "117"}, {"markArg", "1,50022,2"}}},
                  });
        // The attacks differ so that damage over time shows whose attack it was worked out from.
        hero = Add(1, {{A::attack, 100}});
        enemy = Add(101, {{A::attack, 200}});
    }

    // The buff of row id for turns, always landing; hostile rows take negative values.
    static BuffData Buff(int32_t id, int32_t turns, std::string_view values = "100", bool onCaster = false) {
        // Buff(50010, 3) builds the text "50010,3,10000,1" with the values "100" at level 1.
        return BuffData(std::to_string(id) + "," + std::to_string(turns) + ",10000," + (onCaster ? "0" : "1"),
                        values, 1);
    }

    // Keeps the order of buffList, so comparisons also check the order in which buffs landed.
    std::vector<int32_t> Ids(const Fighter& f) const {
        std::vector<int32_t> out;
        for (const auto& b : f->buffList)
            out.push_back(b->id);
        return out;
    }

    Fighter hero, enemy;
};

TEST_F(BuffControlTest, ReadsItsRowByKind) {
    BuffData mark = Buff(50010, 2);
    EXPECT_EQ(mark.type, BuffType::Mark);
    EXPECT_EQ(mark.markLayerMax, 3);
    EXPECT_EQ(mark.markBuff, 50001);
    EXPECT_EQ(mark.markTurn, 1);
    // The text said 100; the sign is turned because row 50010 has target 0.
    EXPECT_FLOAT_EQ(mark.value, -100) << "hostile";
    BuffData attr = Buff(50002, 2, "100,10");
    EXPECT_EQ(attr.addMax, 1);
    EXPECT_EQ(attr.attr, A::attack);
    EXPECT_FLOAT_EQ(attr.value, 110) << "level 1: the base and one increment";
    BuffData triggle = Buff(50011, 2);
    EXPECT_EQ(triggle.trigger, SkillTriggerType::Hit);
    EXPECT_EQ(triggle.speciel, SkillSpecielType::Move);
    // The second constructor makes what a completed mark turns into: id and turns come from
    // markBuff and markTurn, kind and icon from the result's own row, and the value is carried
    // over from the mark.
    BuffData result(mark, true);
    EXPECT_EQ(result.id, 50001);
    EXPECT_EQ(result.type, BuffType::Stun);
    EXPECT_EQ(result.cd, 1);
    EXPECT_EQ(result.cdNow, 1);
    EXPECT_EQ(result.icon, "stun");
    EXPECT_FLOAT_EQ(result.value, -100);
    BuffData plain(50001);
    EXPECT_EQ(plain.cdNow, 2);
    EXPECT_EQ(plain.icon, "stun");
    // Row 50010 now lacks its third number, and reading it must throw rather than make a mark with
    // a missing duration.
    LoadTable(XmlType::buffTemplate, {{50010, {{"type_buff", "117"}, {"markArg", "3,50001"}}}});
    EXPECT_THROW(Buff(50010, 2), TableDataError) << "a mark needs all three numbers";
}

TEST_F(BuffControlTest, AnEnemyStunOfTwoTurnsBlocksTwoActions) {
    Buffs().AddBuff(enemy.get(), hero.get(), Buff(50001, 2));
    std::vector<bool> blocked;
    for (int turn = 0; turn < 3; ++turn) {
        // ControlMe is asked before the countdown, as in a real turn. cdNow goes 2, 1, 0, so the
        // third question finds no stun; counting down first would lose one blocked action.
        blocked.push_back(manager->ControlMe(FlowType::Normal, hero.get()));
        Buffs().RefreshBuff(hero.get()); // the countdown at the end of its action or lost turn
    }
    EXPECT_EQ(blocked, (std::vector<bool>{true, true, false}));
}

TEST_F(BuffControlTest, ASelfBuffOutlastsTheCastersOwnCountdown) {
    Buffs().AddBuff(hero.get(), hero.get(), Buff(50002, 2, "50"));
    // Two turns are stored as 3 because the caster's own action ends with a countdown too. A buff
    // from another fighter gets no such extra turn.
    EXPECT_EQ(hero->buffList.front()->cdNow, 3);
    std::vector<float> attack;
    for (int action = 0; action < 3; ++action) {
        // cdNow goes 3, 2, 1, 0. The third pass removes the buff and takes its 50 back out of
        // attrAdd.
        Buffs().RefreshBuff(hero.get());
        attack.push_back(hero->attrAdd.Get(A::attack));
    }
    EXPECT_EQ(attack, (std::vector<float>{50, 50, 0})) << "through the cast's own action and two more";
    EXPECT_TRUE(hero->buffList.empty());
    EXPECT_TRUE(hero->buffTypes.empty());
}

TEST_F(BuffControlTest, AnAttrBuffStacksToItsMaximumAndRenews) {
    std::vector<float> attack;
    for (int k = 0; k < 3; ++k) {
        Buffs().AddBuff(enemy.get(), hero.get(), Buff(50002, 2, "100"));
        // Counting down once after the second application brings cdNow from 2 to 1, so the 2
        // checked at the end can only come from the third application.
        if (k == 1)
            Buffs().RefreshBuff(hero.get());
        attack.push_back(hero->attrAdd.Get(A::attack));
    }
    // addMax is 1, so one stack may be added to the first: 100, then 200, and the third
    // application adds no value.
    EXPECT_EQ(attack, (std::vector<float>{100, 200, 200}));
    ASSERT_EQ(hero->buffList.size(), 1u);
    EXPECT_EQ(hero->buffList.front()->add, 1);
    // markLayer goes on counting applications after add has stopped at its maximum.
    EXPECT_EQ(hero->buffList.front()->markLayer, 3);
    EXPECT_EQ(hero->buffList.front()->cdNow, 2) << "the third application renews the duration";
    EXPECT_EQ(hero->buffTypes, std::vector<BuffType>{BuffType::Attr});
    // The base attack of 100 plus the 200 in attrAdd.
    EXPECT_FLOAT_EQ(ValueToolBattle::GetFighterAttr(*hero, A::attack), 300);
}

TEST_F(BuffControlTest, AMarkOfThreeBecomesItsResultForItsTurns) {
    // Two layers of three stay one entry in the list; a reapplication replaces the entry instead
    // of adding a second.
    for (int k = 0; k < 2; ++k)
        Buffs().AddBuff(enemy.get(), hero.get(), Buff(50010, 3));
    EXPECT_EQ(Ids(hero), std::vector<int32_t>{50010});
    EXPECT_EQ(hero->buffList.front()->markLayer, 2);
    Buffs().AddBuff(enemy.get(), hero.get(), Buff(50010, 3));
    ASSERT_EQ(Ids(hero), std::vector<int32_t>{50001});
    EXPECT_EQ(hero->buffTypes, std::vector<BuffType>{BuffType::Stun});
    EXPECT_EQ(hero->buffList.front()->cdNow, 1) << "markTurn";
    // The result keeps the mark's maker, so the stun still counts as the enemy's.
    EXPECT_EQ(hero->buffList.front()->maker, enemy.get());
    const auto buffs = trace.Of<trace::Buff>();
    // Three events for the mark, one per application, and a fourth for the stun it turned into.
    // The third layer is reported before the change.
    ASSERT_EQ(buffs.size(), 4u);
    EXPECT_EQ(buffs[2].markLayer, 3);
    EXPECT_EQ(buffs[3].id, 50001);
    EXPECT_EQ(buffs[3].maker, 101);
    EXPECT_EQ(buffs[3].fid, 1);
    EXPECT_EQ(trace.Of<trace::Unbuff>().size(), 3u) << "each reapplication and the completed mark leave";
    // markTurn is 1, not the mark's own 3 turns, so a single countdown ends the stun.
    Buffs().RefreshBuff(hero.get());
    EXPECT_TRUE(hero->buffList.empty());
}

TEST_F(BuffControlTest, AMarkWhoseResultLeadsBackIsCutAtTheRepeat) {
    eng::LogCapture log;
    // One layer completes 50020 at once, and its result 50021 completes in the same call. Without
    // the cut the two would turn into each other without end.
    Buffs().AddBuff(enemy.get(), hero.get(), Buff(50020, 2));
    EXPECT_EQ(Ids(hero), std::vector<int32_t>{50021}) << "50020 turned into 50021, whose result is 50020 again";
    EXPECT_TRUE(log.Contains("buffTemplate"));
    EXPECT_TRUE(log.Contains("leads back"));
    // The shortest loop: the result has the mark's own id, so no change is made and the mark
    // remains in place.
    Buffs().AddBuff(enemy.get(), enemy.get(), Buff(50022, 2));
    EXPECT_EQ(Ids(enemy), std::vector<int32_t>{50022}) << "a mark that names itself stays";
    EXPECT_EQ(enemy->buffTypes, std::vector<BuffType>{BuffType::Mark});
}

TEST_F(BuffControlTest, ALongMarkChainIsCutAtTheRepeatOfALateLink) {
    // Eleven one-layer marks, each turning into the next; the last turns back into the tenth,
    // which the call made long after its first links.
    std::vector<TableRow> rows;
    // Row 50030 leads to 50031 and so on up to 50040, which leads back to 50039. Comparing only
    // with the first link would miss this loop, so the whole chain made so far has to be known.
    for (int32_t id = 50030; id <= 50040; ++id)
        rows.push_back({id, {{"type_buff", "117"}, {"markArg", "1," + std::to_string(id == 50040 ? 50039 : id + 1) + ",2"}}});
    LoadTable(XmlType::buffTemplate, rows);
    eng::LogCapture log;
    Buffs().AddBuff(enemy.get(), hero.get(), Buff(50030, 2));
    EXPECT_EQ(Ids(hero), std::vector<int32_t>{50040}) << "the last link stays a mark";
    EXPECT_TRUE(log.Contains("leads back"));
    // One event for each id from 50030 to 50040; a second 50039 would make twelve.
    EXPECT_EQ(trace.Of<trace::Buff>().size(), 11u) << "each link was made once";
}

TEST_F(BuffControlTest, GodImmunityAndHostileBuffsOnGod) {
    struct Case {
        const char* what;
        std::vector<BuffType> immune;
        bool god;
        std::vector<int32_t> ids;
        size_t hurtEvents;
    };
    const std::vector<Case> cases = {
        {"a stun lands", {}, false, {50001}, 0},
        {"an immune fighter shows an immunity instead", {BuffType::Stun}, false, {}, 1},
        {"a hostile buff on God does nothing", {}, true, {50009}, 0},
    };
    for (const Case& c : cases) {
        // The cases share one hero, so a full clear takes away what the case before left, God
        // included.
        Buffs().ClearBuff(hero.get(), 2);
        hero->buffImmunity = c.immune;
        if (c.god)
            Buffs().AddBuff(hero.get(), hero.get(), Buff(50009, 2));
        // Drops the events of the clear and of the God buff, so only the stun's are counted.
        trace.events.clear();
        Buffs().AddBuff(enemy.get(), hero.get(), Buff(50001, 2));
        EXPECT_EQ(Ids(hero), c.ids) << c.what;
        // An immunity is reported as a hit of value 0 on the target, while God turns the buff away
        // without any Hp event.
        const auto hp = trace.Of<trace::Hp>();
        ASSERT_EQ(hp.size(), c.hurtEvents) << c.what;
        if (!hp.empty()) {
            EXPECT_EQ(hp[0].fid, 1);
            EXPECT_TRUE(hp[0].hit);
            EXPECT_EQ(hp[0].value, 0);
        }
    }
}

TEST_F(BuffControlTest, GodClearsHostileBuffsOnly) {
    Buffs().AddBuff(enemy.get(), hero.get(), Buff(50007, 3, "500"));
    Buffs().AddBuff(hero.get(), hero.get(), Buff(50002, 3, "100"));
    // God lands last and removes the hostile 50007 on landing. The friendly 50002 stays ahead of
    // it in the list, and buffTypes has to follow.
    Buffs().AddBuff(hero.get(), hero.get(), Buff(50009, 2));
    EXPECT_EQ(Ids(hero), (std::vector<int32_t>{50002, 50009}));
    EXPECT_EQ(hero->buffTypes, (std::vector<BuffType>{BuffType::Attr, BuffType::God}));
    // Mode 1 takes the friendly buffs left here, God among them, and gives back the attack they
    // added.
    Buffs().ClearBuff(hero.get(), 1);
    EXPECT_TRUE(hero->buffList.empty());
    EXPECT_FLOAT_EQ(hero->attrAdd.Get(A::attack), 0);
    Buffs().AddBuff(hero.get(), hero.get(), Buff(50002, 3, "100"));
    // This shield part is written directly and belongs to no buff, so removing buffs one by one
    // would leave it behind. Only emptying attrAdd as a whole passes.
    hero->attrAdd[A::shield] = 40;
    Buffs().ClearBuff(hero.get(), 2);
    EXPECT_TRUE(hero->attrAdd.empty()) << "a full clear also drops the shield's part";
}

TEST_F(BuffControlTest, AShieldBuffThatEndsAfterAbsorbingHitsLeavesNoDebt) {
    auto* bm = BattleManager::instance();
    const float hp = hero->hp;
    Buffs().AddBuff(hero.get(), hero.get(), Buff(50012, 1, "100"));
    ASSERT_FLOAT_EQ(hero->attrAdd.Get(A::shield), 100);
    // The shield takes the whole hit: 100 - 60 leaves 40, and hp is untouched.
    bm->AddHurt(hero.get(), true, false, false, false, -60);
    EXPECT_FLOAT_EQ(hero->attrAdd.Get(A::shield), 40);
    // The remaining 40 absorbs part of the 60 and the other 20 goes to hp, which gives hp - 20
    // below.
    bm->AddHurt(hero.get(), true, false, false, false, -60);
    EXPECT_FLOAT_EQ(hero->attrAdd.Get(A::shield), 0);
    EXPECT_FLOAT_EQ(hero->hp, hp - 20);
    // The limit of five makes a buff that never ends fail the test instead of hanging it.
    for (int turn = 0; turn < 5 && !hero->buffList.empty(); ++turn)
        Buffs().RefreshBuff(hero.get()); // until the buff ends
    EXPECT_TRUE(hero->buffList.empty());
    // The ending buff must not take back the full 100 it once gave. That would leave -100, and the
    // next shield of 100 would come to 0.
    EXPECT_FLOAT_EQ(hero->attrAdd.Get(A::shield), 0);
    // A new shield buff then shields in full.
    Buffs().AddBuff(hero.get(), hero.get(), Buff(50012, 1, "100"));
    EXPECT_FLOAT_EQ(hero->attrAdd.Get(A::shield), 100);
}

TEST_F(BuffControlTest, DamageAndHealingOverTimeFromTheMakersAttack) {
    Buffs().AddBuff(enemy.get(), hero.get(), Buff(50007, 2, "500")); // 200 x -500 / 10000
    Buffs().AddBuff(hero.get(), hero.get(), Buff(50005, 2, "300"));  // 100 x 300 / 10000
    Buffs().AddBuff(enemy.get(), hero.get(), Buff(50003, 2));
    // A round starting value for the sum below: 500 - 10 + 3 = 493.
    hero->hp = 500;
    Buffs().TriggerBuff(hero.get());
    const auto hp = trace.Of<trace::Hp>();
    // Poison and healing each report one Hp event, in the order they landed. The freeze reports
    // none.
    ASSERT_EQ(hp.size(), 2u);
    EXPECT_FLOAT_EQ(hp[0].value, -10);
    EXPECT_FLOAT_EQ(hp[1].value, 3);
    EXPECT_FLOAT_EQ(hero->hp, 493);
    EXPECT_TRUE(manager->ControlMe(FlowType::Normal, hero.get())) << "frozen and poisoned: hurt, and no action";
}

// A fighter with a model: its site frame, life-bar anchor, body renderer and animator.
class BuffVisualTest : public BuffControlTest {
protected:
    void SetUp() override {
        BuffControlTest::SetUp();
        // Empty templates stand in for the effects, so the instance pool can make objects by name
        // without assets. Unused places in useEffect hold an empty name and are skipped, here and
        // in TearDown alike.
        for (std::string_view name : BattleManager::useEffect)
            if (!name.empty())
                eng::Templates::Register(std::string(name), [](eng::GameObject&) {});
        model = eng::GameObject::Create("site1");
        hero->frame = model;
        hero->lifePosition = eng::GameObject::Create("life", model);
        hero->body = eng::GameObject::Create("body", model);
        hero->body->AddComponent<eng::Renderer>()->SetSharedMaterial(std::make_shared<eng::Material>());
        hero->ani = eng::Ref<eng::Animator>(model->AddComponent<eng::Animator>());
        hero->radius = 2;
        hero->rimc = eng::Color(0.1f, 0.2f, 0.3f, 1);
        // rimcNow begins equal to rimc, the color that must be back once a poison has ended.
        hero->rimcNow = hero->rimc;
        hero->rimw = 0.5f;
        // FrozenAndStoneStillTheModel compares with this very pointer. TearDown resets it, so the
        // material does not stay in the controller after the test.
        Buffs().stone = std::make_shared<eng::Material>();
    }
    void TearDown() override {
        eng::Object::DestroyImmediate(model.Get());
        for (std::string_view name : BattleManager::useEffect)
            if (!name.empty())
                eng::Templates::Unregister(name);
        Buffs().stone.reset();
        BuffControlTest::TearDown();
    }

    eng::Material& Body() { return *hero->body->GetComponent<eng::Renderer>()->material(); }

    eng::Ref<eng::GameObject> model;
};

TEST_F(BuffVisualTest, EachKindShowsItsMarkAndGivesItBack) {
    struct Case {
        int32_t id;
        const char* effect; // "" for none
        bool underLife;
        eng::Vec3 at;
        float scale;
    };
    const std::vector<Case> cases = {
        {50001, "Effect_xuanyun", true, {0, 0, 0}, 1},
        {50003, "Effect_dongjie", false, {0, 0, 0}, 1.4f},
        {50007, "Effect_zhongdu", false, {0, 0, 0}, 1},
        {50008, "Effect_chenmo", true, {0.2f, -0.4f, 0}, 1},
        {50009, "Effect_wudi", false, {0, 0, 0}, 1.4f},
        {50002, "", false, {}, 1},
    };
    for (const Case& c : cases) {
        // Even the friendly rows are cast by the enemy, so none gets the caster's extra turn and
        // one RefreshBuff ends each of them.
        Buffs().AddBuff(enemy.get(), hero.get(), Buff(c.id, 1));
        Buffs().BuffShow(hero.get());
        const auto& b = hero->buffList.back();
        EXPECT_TRUE(b->isShow);
        if (*c.effect == 0) {
            EXPECT_FALSE(b->effect) << c.id;
        } else {
            ASSERT_TRUE(b->effect) << c.effect;
            // Tests for a leading match only, so the pool may add to the name of the object it
            // makes.
            EXPECT_EQ(b->effect->name().rfind(c.effect, 0), 0u) << b->effect->name();
            EXPECT_EQ(b->effect->parent(), (c.underLife ? hero->lifePosition : hero->frame).Get()) << c.effect;
            EXPECT_EQ(b->effect->transform().localPosition(), c.at) << c.effect;
            EXPECT_FLOAT_EQ(b->effect->transform().localScale().x, c.scale) << c.effect;
        }
        // RefreshBuff removes the buff and with it the entry b refers to, so the effect is held
        // separately for the check that follows.
        eng::Ref<eng::GameObject> shown = b->effect;
        if (c.id == 50001) {
            EXPECT_TRUE(hero->ani->GetBool("stun"));
        }
        if (c.id == 50007) {
            EXPECT_EQ(Body().GetColor("_RimColor"), eng::Color(0, 1, 0, 1));
        }
        Buffs().RefreshBuff(hero.get());
        EXPECT_TRUE(hero->buffList.empty());
        if (shown) {
            // An ended effect is switched off and kept for reuse, not destroyed.
            EXPECT_FALSE(shown->activeSelf()) << "back in the pool: " << c.effect;
        }
        EXPECT_FALSE(hero->ani->GetBool("stun"));
        // The second argument is what GetColor returns when no rim color was set, so kinds that
        // never touch the rim pass as well.
        EXPECT_EQ(Body().GetColor("_RimColor", hero->rimc), hero->rimc);
    }
}

TEST_F(BuffVisualTest, FrozenAndStoneStillTheModel) {
    // The stone lasts two turns and the poison one, so the first countdown ends only the poison
    // and the second the stone.
    Buffs().AddBuff(enemy.get(), hero.get(), Buff(50004, 2));
    Buffs().AddBuff(enemy.get(), hero.get(), Buff(50007, 1, "500"));
    Buffs().BuffShow(hero.get());
    EXPECT_FALSE(hero->ani->enabled());
    auto* r = hero->body->GetComponent<eng::Renderer>();
    // The stone look is an extra material on top of the body's own, so giving it back only means
    // emptying this list.
    EXPECT_EQ(r->extraMaterials, std::vector<std::shared_ptr<eng::Material>>{Buffs().stone});
    Buffs().TriggerBuff(hero.get());
    // The enemy's attack gives 200 x -500 / 10000 = -10, taken from 1000.
    EXPECT_FLOAT_EQ(hero->hp, 990) << "the poison still hurts";
    EXPECT_EQ(hero->ani->PlayCount("hurt"), 0) << "a stilled model plays no hurt";
    Buffs().RefreshBuff(hero.get());
    // The end of the poison must not wake the animator while another buff still holds it.
    EXPECT_FALSE(hero->ani->enabled()) << "still stone";
    Buffs().RefreshBuff(hero.get());
    EXPECT_TRUE(hero->ani->enabled());
    EXPECT_TRUE(r->extraMaterials.empty());
}

TEST_F(BuffVisualTest, NoModelNoMark) {
    // This fighter gets no frame, life anchor, body or animator, unlike the hero of this fixture.
    Fighter bare = Add(2);
    Buffs().AddBuff(enemy.get(), bare.get(), Buff(50001, 2));
    Buffs().AddBuff(enemy.get(), bare.get(), Buff(50004, 2));
    Buffs().BuffShow(bare.get());
    for (const auto& b : bare->buffList) {
        EXPECT_FALSE(b->effect);
        // The buff counts as shown although there was nothing to show it on.
        EXPECT_TRUE(b->isShow);
    }
    EXPECT_TRUE(InstanceManager::instance()->GetAllEnable().empty()) << "nothing was made";
    // ControlMe goes by the buffs on the fighter and needs no effect or animator.
    EXPECT_TRUE(manager->ControlMe(FlowType::Normal, bare.get())) << "the buff works without its mark";
}

} // namespace
} // namespace Devozaz::test
