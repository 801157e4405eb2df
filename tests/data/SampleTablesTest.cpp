// The shipped sample tables, stored the way the client stores an archive's entries, driven
// through the player record and the attribute and power formulas. A table whose column names or
// value formats drift from what the code reads shows up here as an error line, a missing value
// or a power of 0.
#include "tests/data/DataFixture.h"
#include "tests/support/SampleTables.h"

#include "engine/platform/Files.h"
#include "src/app/DevozazTools.h"
#include "src/config/TableArchive.h"
#include "src/data/ItemData.h"
#include "src/data/PetData.h"
#include "src/data/PlayerData.h"
#include "src/data/RewardData.h"
#include "src/data/TableRead.h"
#include "src/net/EnumValue.h"

#include <cmath>
#include <filesystem>
#include <set>

namespace Devozaz::test {
namespace {

using A = AttributeType;

constexpr int32_t kOwnHero = 10001; // a main hero (constant row 1)
constexpr int32_t kHero = 10002;
constexpr int32_t kAssistant = 10004;
constexpr int32_t kPet = 40001;

// The ids come in the table's own iteration order, and a type that has no table gives an empty
// list. Looping over these ids lets a test cover whatever rows the sample tables hold, without
// naming them.
std::vector<int32_t> RowIds(XmlType type) {
    std::vector<int32_t> ids;
    if (const Table* t = XmlManager::GetTable(type))
        for (const auto& [id, row] : *t)
            ids.push_back(id);
    return ids;
}

// Joins the captured lines at or above the given level, so that comparing the result with an empty
// string prints the unexpected lines when a test fails. The rfind call at position 0 is a prefix
// test, which drops the lines that start with "not built: ".
std::string Lines(const eng::LogCapture& log, eng::LogLevel atLeast) {
    std::string out;
    for (const eng::LogLine& l : log.Lines())
        if (l.level >= atLeast && l.text.rfind("not built: ", 0) != 0) // stand-ins say what they skip
            out += l.text + "\n";
    return out;
}

// An infinite value would pass the greater-than-zero checks the tests make, so a division by zero
// or an overflow inside a formula has to be looked for separately.
void ExpectFinite(const AttrDic& d, const std::string& what) {
    for (const auto& [k, v] : d)
        EXPECT_TRUE(std::isfinite(v)) << what << " attribute " << EnumValue(k);
}

// Adds the sample tables to the usual data set-up and gives the tests a player who has just
// entered the world, plus a way to put items into that player's bag.
class SampleTablesTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        LoadSampleTables();
        // A failed ASSERT inside a called function returns from that function alone, so set-up has
        // to ask for the failure here and stop by itself.
        if (HasFatalFailure())
            return;
        // The suit list hangs off a singleton and outlives the test. It is emptied here against
        // leftovers from earlier tests, and again in TearDown so that the suit one test pushes
        // does not reach the next.
        UserDataManager::Instance().mSuitDataManager->mSuitDataList.clear();
    }

    void TearDown() override {
        UserDataManager::Instance().mSuitDataManager->mSuitDataList.clear();
        DataTest::TearDown();
    }

    // The enter-world reply of a level-1 role whose own hero is kOwnHero.
    std::shared_ptr<PlayerData> EnterWorld() {
        std::shared_ptr<PlayerData> p = NewPlayer();
        // The fields are appended by position and carry no names, so their order and widths must
        // match what SetData reads. One field added, dropped or written as Int instead of Byte
        // shifts everything after it.
        Body b(20002);
        b.Int(77).Str("Ann").Byte(1).Int(0).Int(kOwnHero).Int(0).Byte(2).Long(1700000000000).Byte(0);
        b.Str("acc").Int(0).Int(0).Int(0).Int(0).Str("conn").Long(1600000000000).Byte(2);
        p->SetData(*b.Parse());
        return p;
    }

    // The id is the instance's own and the rid is the template row. An item has to be registered
    // twice, as an object with AddBackItem and by id with AddBag. The returned pointer is the same
    // object the player holds, so later changes to it count for the player.
    std::shared_ptr<ItemData> AddItem(PlayerData& p, int32_t id, int32_t rid, int32_t num = 1) {
        auto item = std::make_shared<ItemData>(id, rid, num);
        p.AddBackItem(item);
        p.AddBag(id);
        return item;
    }
};

TEST_F(SampleTablesTest, EnteringTheWorldReadsTheLevelRowsConstantsAndCampaign) {
    // The capture starts before the player is made, so the lines logged while the reply is read
    // are judged too. The tests that capture after EnterWorld judge just their own steps.
    eng::LogCapture log;
    std::shared_ptr<PlayerData> p = EnterWorld();
    EXPECT_GT(p->expMax, 0);
    EXPECT_GT(p->physicalFull, 0) << "level row \"maxPhy\"";
    EXPECT_GT(p->energyFull, 0) << "level row \"maxEnergy\"";
    EXPECT_GT(p->physicalMax, 0);
    EXPECT_GT(p->physicalPre, 0);
    EXPECT_GT(p->energyMax, 0);
    EXPECT_GT(p->energyPre, 0);
    EXPECT_GT(p->activeMaxValue, 0);
    EXPECT_EQ(p->icon, "head10001");
    // The own hero and every hero that is neither a main nor a suit hero.
    std::vector<int32_t> heroes;
    for (const auto& [id, h] : p->heroList)
        heroes.push_back(id);
    // The comparison includes the order of heroList, which is not numeric: 101 stands between
    // 10004 and 10005.
    EXPECT_EQ(heroes, (std::vector<int32_t>{10001, 10002, 10004, 101, 10005}));
    EXPECT_EQ(p->petList.size(), RowIds(XmlType::petBaseTemplate).size());
    // Every campaign stage on a map is a stage of the stage table.
    ASSERT_FALSE(p->chapterList.empty());
    ASSERT_FALSE(p->heroChapterList.empty());
    int stages = 0;
    // Both lists have the same type, so one loop over their addresses can check the normal and the
    // hero chapters without copying them.
    for (const auto* chapters : {&p->chapterList, &p->heroChapterList}) {
        for (const auto& chapter : *chapters) {
            ASSERT_FALSE(chapter->passList.empty()) << "chapter " << chapter->id;
            for (const auto& pass : chapter->passList) {
                // Passes of other types are not looked up in the stage table and are not counted
                // either.
                if (pass->type != 1 && pass->type != 2)
                    continue;
                ++stages;
                EXPECT_TRUE(XmlManager::GetRow(XmlType::duplicateTemplate, pass->id, false)) << pass->id;
            }
        }
    }
    // Guards against a loop that skipped its passes and so checked nothing: at least three stages
    // must have been looked up.
    EXPECT_GE(stages, 3);
    // Levelling to the top: the last level row has no "needExp".
    p->SetRes(ResType::TeamExp, 1000000, false);
    // Adding zero still runs the level-up over the million points stored just before, so the role
    // climbs from level 1 to the last row in this one call.
    p->AddExp(0);
    // Levels count up from 1 with one row for each, so the top level equals the number of rows.
    EXPECT_EQ(p->level, static_cast<int32_t>(RowIds(XmlType::playerExpTemplate).size()));
    EXPECT_EQ(p->expMax, 0);
    // No window is made here, so each level reached says its popup is missing; nothing else warns.
    std::string warnings = Lines(log, eng::LogLevel::Warning);
    const std::string popup = "no level-up popup: the level is reported without it\n";
    // Each pass finds the first remaining popup line and erases it, until none is found. The text
    // includes the line break that Lines adds, so nothing is left behind and the remainder can be
    // compared with an empty string.
    for (size_t at; (at = warnings.find(popup)) != std::string::npos;) warnings.erase(at, popup.size());
    EXPECT_EQ(warnings, "");
}

// Sweeps five star levels and every awakening from 0 to wakeLvMax for each hero row. A hero with
// wakeLvMax 3 gives 5 x 4 = 20 records, each built fresh so that no state carries over from the
// one before.
TEST_F(SampleTablesTest, EveryHeroHasAttributesAndPowerAtEveryStarAndAwakening) {
    std::shared_ptr<PlayerData> p = EnterWorld();
    eng::LogCapture log;
    for (int32_t rid : RowIds(XmlType::heroBaseTemplate)) {
        HeroData probe(rid, 1, 1, 0, 0);
        ASSERT_GT(probe.wakeLvMax, 0) << rid;
        // The template's skills all have rows: the power formula reads every one of them.
        for (int32_t skill : probe.skillID)
            EXPECT_NO_THROW(ValueToolAttr::GetSkillPower(skill)) << rid << " skill " << skill;
        auto fragment = XmlManager::GetRow(XmlType::itemTemplate, probe.partID, false);
        ASSERT_TRUE(fragment) << rid << " fragment " << probe.partID;
        // Effect type 9 marks a hero fragment, the same value the item test checks further down.
        EXPECT_EQ(ItemData(0, probe.partID, 1).effectType, 9) << rid;
        // power[star][wake]: more stars or awakening never weaken a hero.
        std::vector<std::vector<int32_t>> power(6, std::vector<int32_t>(probe.wakeLvMax + 1u, 0));
        // Stars start at 1, and row 0 of the power grid stays all zero. The comparison with star -
        // 1 therefore needs no special case: at star 1 it merely asks for a power of at least 0.
        for (uint8_t star = 1; star <= 5; ++star) {
            for (uint8_t wake = 0; wake <= probe.wakeLvMax; ++wake) {
                const std::string what = std::to_string(rid) + " star " + std::to_string(star) + " wake " +
                                         std::to_string(wake);
                HeroData h(rid, 20, star, 0, wake);
                h.have = true;
                h.awakeSkillLevel = wake > 0 ? 1 : 0;
                // Bonds feed the attributes, so they are refreshed before the formula runs. This
                // record is not in the player's hero list, which is why the test does it by hand.
                h.RefreshCombination();
                // The call returns its results in the hero itself: attr and fightNum are filled
                // here and read by the checks below, so an exception has to end the test.
                ASSERT_NO_THROW(ValueToolAttr::GetHeroAttribute(h)) << what;
                ExpectFinite(h.attr, what);
                for (A main : {A::hp, A::attack, A::phyDefense, A::magicDefense, A::speed})
                    EXPECT_GT(h.GetAttr(main), 0) << what << " attribute " << EnumValue(main);
                EXPECT_GT(h.fightNum, 0) << what;
                power[star][wake] = h.fightNum;
                // A star may leave the power unchanged, but an awakening has to raise it, hence
                // the strict comparison that follows. Both neighbours were stored by earlier
                // passes of the two loops.
                EXPECT_GE(h.fightNum, power[star - 1][wake]) << what;
                if (wake > 0) {
                    EXPECT_GT(h.fightNum, power[star][wake - 1]) << what;
                }
            }
        }
    }
    EXPECT_EQ(Lines(log, eng::LogLevel::Error), "");
}

// Measures one hero bare, then gives it every kind of source the test knows and measures again.
// The totals have to rise, and the separate attribute groups show which source went missing if
// they do not.
TEST_F(SampleTablesTest, EveryAttributeSourceOfADressedHeroAdds) {
    std::shared_ptr<PlayerData> p = EnterWorld();
    p->level = 30;
    eng::LogCapture log;
    std::shared_ptr<HeroData> hero = p->GetHero(kHero);
    std::shared_ptr<HeroData> assistant = p->GetHero(kAssistant);
    ASSERT_TRUE(hero && assistant);
    // The list copies the shared pointers, not the heroes, so these settings land in the player's
    // own records.
    for (const auto& h : {hero, assistant, p->GetHero(kOwnHero)}) {
        h->have = true;
        h->star = 3;
        h->level = 20;
    }
    p->heroData = p->GetHero(kOwnHero);
    ValueToolAttr::GetHeroAttribute(*hero);
    const int32_t bare = hero->fightNum;
    // This has to be a copy, because the second GetHeroAttribute call writes its new values into
    // the same hero->attrBase.
    const AttrDic bareBase = hero->attrBase;

    std::shared_ptr<ItemData> weapon = AddItem(*p, 1001, 100001);
    std::shared_ptr<ItemData> armour = AddItem(*p, 1002, 100002);
    std::shared_ptr<ItemData> rune = AddItem(*p, 1003, 600001);
    // The strengthening level goes through its setter, which also recalculates the item's price
    // and base values; assigning a plain number would leave those at level 0.
    weapon->SetStrengthLv(2);
    weapon->star = 1;
    // Runes and equipment are referred to by instance id, here 1003, and not by template row
    // 600001. The item must therefore already be among the player's items.
    weapon->attributeRuneList = {rune->id};
    // This list and the value list after it are parallel: entry 0 of one names the attribute and
    // entry 0 of the other gives its amount, so crit gets 300.
    weapon->attributeAddList = {A::crit};
    weapon->attributeAddValueList = {300};
    hero->Equip(EquipPart::Weapon, weapon->id);
    hero->Equip(EquipPart::Body, armour->id);
    // Unlike the rune, the gem is set by its template id, and no bag item is made for it.
    hero->stoneList.Set(0, 300001);
    hero->assistantHeroOne = kAssistant;
    hero->trailLevel = 2;
    std::shared_ptr<PetData> pet = p->GetPet(kPet);
    ASSERT_TRUE(pet);
    pet->have = true;
    pet->SetStar(3);
    pet->SetQuality(QualityType::Purple);
    // The tie between hero and pet is written on both sides, since neither assignment sets the
    // other.
    hero->bindPet = pet;
    pet->bindHero = hero;
    // The trial, bond and assistant data are refreshed first and the hero's attributes last,
    // because that final call adds up what the others have prepared.
    p->RefreshTrialAttr();
    p->RefreshCombination();
    p->GetAllAssistHero();
    ValueToolAttr::GetHeroAttribute(*hero);

    ExpectFinite(hero->attr, "dressed hero");
    EXPECT_GT(hero->fightNum, bare);
    EXPECT_GT(hero->attrBase.Get(A::attack), bareBase.Get(A::attack)) << "weapon, rune, bond, assistant";
    EXPECT_GT(hero->attrBase.Get(A::hp), bareBase.Get(A::hp)) << "armour, gem, trial, pet guard";
    EXPECT_FALSE(hero->attrPet.empty()) << "the pet's permanent passives";
    EXPECT_FALSE(hero->attrAdd.empty()) << "the hero's own permanent passives";
    // Find gives a null pointer when the hero has no such bond, so the ASSERT has to come before
    // the value is read.
    const int32_t* bond = hero->combination.Find(1);
    ASSERT_TRUE(bond) << "bond 1 of the hero's \"build\"";
    EXPECT_GE(*bond, 0);
    EXPECT_GT(ValueToolAttr::GetEquipPower(*weapon), 0);

    // The pet guards line-up positions 1 to 3: the line-up gains its guard power.
    p->unitNormal = {kHero, 0, 0, 0, 0, 0};
    // The line-up has six positions, with 0 for an empty one. With a single hero and no pet, the
    // total must be exactly that hero's power.
    const int32_t withoutPet = ValueToolAttr::GetAllPower(p->unitNormal, nullptr);
    EXPECT_EQ(withoutPet, hero->fightNum);
    const int32_t withPet = ValueToolAttr::GetAllPower(p->unitNormal, pet.get());
    EXPECT_GT(withPet, withoutPet);
    // The call with the pet came last, and the player's stored total is expected to match it.
    EXPECT_EQ(p->allPower, withPet);
    EXPECT_EQ(Lines(log, eng::LogLevel::Error), "");
}

TEST_F(SampleTablesTest, TheOwnHeroTakesFashionAndSuit) {
    std::shared_ptr<PlayerData> p = EnterWorld();
    eng::LogCapture log;
    p->heroData = p->GetHero(kOwnHero);
    p->heroData->have = true;
    // Every piece of the fashion set is held: their base attributes and the set bonus.
    std::vector<int32_t> pieces;
    // The set's row lists its pieces as template ids separated by commas. Reading them from the
    // table keeps the test in step with the set it checks.
    for (std::string_view id : TableRead::Split(*XmlManager::GetValue(XmlType::equipmentSetTemplate, 1, "equipments"), ','))
        pieces.push_back(*TableRead::TryInt(id));
    ASSERT_EQ(pieces.size(), 3u);
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::shared_ptr<ItemData> piece = AddItem(*p, 1101 + static_cast<int32_t>(i), pieces[i]);
        // The fashion parts stand at the end of the enum, from FasionWeapon on, so one comparison
        // tells them from ordinary equipment.
        EXPECT_GE(EnumValue(piece->equipPart), EnumValue(EquipPart::FasionWeapon)) << pieces[i];
        EXPECT_FALSE(piece->attributeBaseList.empty()) << pieces[i];
    }
    // The fashion total is worked out from what is held at this moment, so the pieces have to be
    // added first.
    p->RefreshFasion();
    EXPECT_GT(p->fasionAttr.Get(A::hp), 0);

    auto suit = std::make_shared<SuitData>();
    suit->id = 1;
    suit->starLv = 1;
    suit->isDress = true;
    UserDataManager::Instance().mSuitDataManager->mSuitDataList.push_back(suit);
    p->RefreshSuit();
    EXPECT_FALSE(p->suitAttr.empty());
    p->EquipSuit(1, 1);
    ASSERT_TRUE(p->heroData);
    EXPECT_EQ(p->heroData->rid, 10101) << "the suit's hero at star level 1";
    // The own hero changes its rid from 10001 to 10101, yet a lookup by the old id must still
    // reach the very same record.
    EXPECT_EQ(p->GetHero(kOwnHero), p->heroData);
    EXPECT_EQ(p->icon, "head10101");
    EXPECT_GT(p->heroData->fightNum, 0);
    EXPECT_GT(p->heroData->attrBase.Get(A::hp), 0);
    EXPECT_EQ(Lines(log, eng::LogLevel::Error), "");
}

TEST_F(SampleTablesTest, APetHasGuardAttributesSkillsAndLooksByStarQualityAndLevel) {
    eng::LogCapture log;
    for (int32_t rid : RowIds(XmlType::petBaseTemplate)) {
        // The fresh pet is the baseline at the lowest values; the one built below differs in
        // level, star and quality, and its attributes are compared with these.
        PetData fresh(rid, 1, 1, QualityType::White);
        EXPECT_GT(fresh.needPartNum, 0) << "fragments to obtain the pet";
        EXPECT_TRUE(XmlManager::GetRow(XmlType::itemTemplate, fresh.partID, false)) << "fragment " << fresh.partID;
        EXPECT_FALSE(fresh.guardRange.empty());
        EXPECT_GT(fresh.expMax, 0) << "level row \"levelupExp\"";

        PetData pet(rid, 2, 3, QualityType::Purple);
        EXPECT_EQ(pet.starMax, 3);
        EXPECT_EQ(EnumValue(pet.qualityMax), 6);
        EXPECT_GT(pet.levelMax, 0);
        EXPECT_FALSE(pet.icon.empty());
        EXPECT_FALSE(pet.prefab.empty());
        ASSERT_EQ(pet.skillPassive.size(), 3u);
        for (int32_t skill : pet.skillPassive)
            EXPECT_TRUE(XmlManager::GetRow(XmlType::skillTriggerTemplate, skill, false)) << skill;
        // An empty list would let the two loops below pass without checking anything.
        ASSERT_FALSE(pet.guardAttr.empty());
        ExpectFinite(pet.guardAttr, "pet");
        for (const auto& [k, v] : pet.guardAttr)
            EXPECT_GT(v, fresh.guardAttr.Get(k)) << "quality and level raise attribute " << EnumValue(k);
        EXPECT_GT(ValueToolAttr::GetPower(pet.guardAttr), 0);
    }
    EXPECT_EQ(Lines(log, eng::LogLevel::Warning), "");
}

TEST_F(SampleTablesTest, EveryFixedDropParsesIntoARewardOfKnownThings) {
    eng::LogCapture log;
    for (int32_t id : RowIds(XmlType::dropFixedTemplate)) {
        // A new record for each drop keeps the results of the previous row out of the count.
        RewardData reward;
        reward.AnalysisDrop(id);
        EXPECT_GT(reward.Count(), 0) << "drop " << id;
        for (const auto& item : reward.resultItem) {
            EXPECT_NE(item->type, ItemType::None) << "drop " << id << " item " << item->rid;
            EXPECT_GT(item->num, 0);
            EXPECT_FALSE(item->name.empty());
        }
        for (const auto& [type, amount] : reward.resultRes) {
            EXPECT_GE(EnumValue(type), 1) << "drop " << id;
            EXPECT_LE(EnumValue(type), 24) << "drop " << id;
            EXPECT_GT(amount, 0);
        }
    }
    // The drops that other tables name are rows of the drop table.
    std::set<int32_t> named;
    // A chapter names several drops separated by bars, while a stage or lottery row names one. The
    // set keeps an id once, however many rows share it.
    for (int32_t c : RowIds(XmlType::chapterTemplate))
        for (std::string_view d : TableRead::Split(*XmlManager::GetValue(XmlType::chapterTemplate, c, "drop"), '|'))
            named.insert(*TableRead::TryInt(d));
    for (XmlType t : {XmlType::duplicateTemplate, XmlType::lotteryTemplate})
        for (int32_t r : RowIds(t))
            named.insert(*TableRead::TryInt(*XmlManager::GetValue(t, r, "drop")));
    for (int32_t d : named)
        EXPECT_TRUE(XmlManager::GetRow(XmlType::dropFixedTemplate, d, false)) << "drop " << d;
    EXPECT_EQ(Lines(log, eng::LogLevel::Warning), "");
}

TEST_F(SampleTablesTest, EveryItemTemplateReadsItsKindPriceAndLooks) {
    std::shared_ptr<PlayerData> p = EnterWorld();
    eng::LogCapture log;
    struct Kind {
        XmlType table;
        ItemType type;
    };
    for (const Kind& k : {Kind{XmlType::itemTemplate, ItemType::Item}, Kind{XmlType::equipmentBaseTemplate, ItemType::Equip},
                          Kind{XmlType::gemTemplate, ItemType::Stone}, Kind{XmlType::runeTemplate, ItemType::Runes}}) {
        for (int32_t rid : RowIds(k.table)) {
            const std::string what = std::string(XmlTypeName(k.table)) + " " + std::to_string(rid);
            // Nothing passed here names the table, so the type has to be worked out from the
            // template id alone.
            ItemData item(1, rid, 1);
            EXPECT_EQ(item.type, k.type) << what;
            EXPECT_FALSE(item.name.empty()) << what;
            EXPECT_FALSE(item.icon.empty()) << what;
            EXPECT_NE(item.quality, QualityType::None) << what;
            EXPECT_GE(item.amount, 1) << what;
            // Switches on the kind the table should give, not on the one the item reports, so a
            // wrongly typed item is still held to its own table's rules.
            switch (k.type) {
            case ItemType::Item:
                EXPECT_GT(item.price, 0) << what << " \"saleGold\"";
                EXPECT_GT(item.smallType, 0) << what;
                if (item.effectType == 9) { // a hero fragment names its hero, 0 for the player's own
                    EXPECT_TRUE(item.effectArg == "0" ||
                                XmlManager::GetRow(XmlType::heroBaseTemplate, *TableRead::TryInt(item.effectArg), false))
                        << what;
                }
                break;
            case ItemType::Equip: {
                EXPECT_NE(item.equipPart, EquipPart::None) << what << " \"equip_eType\"";
                EXPECT_EQ(item.strengthLv(), 0);
                EXPECT_FALSE(item.attributeBaseList.empty()) << what;
                // Fashion pieces leave the switch here: the price, strengthening and star checks
                // below apply to ordinary equipment.
                if (EnumValue(item.equipPart) >= EnumValue(EquipPart::FasionWeapon))
                    break;
                EXPECT_GT(item.price, 0) << what << " \"sellGold\"";
                EXPECT_GT(item.strengthPrice, 0) << what << " \"strengGold\"";
                EXPECT_GT(item.strengthStone, 0) << what << " \"strengStone\"";
                EXPECT_GT(item.strengthMaxLv, 0) << what << " \"level\"";
                EXPECT_GT(ValueToolAttr::GetEquipPower(item), 0) << what;
                EXPECT_FALSE(item.StarUpText().empty()) << what << " star attributes";
                // Price and first value are copied because SetStrengthLv changes both inside the
                // item. The item starts at level 0, so going to the maximum must raise them.
                const int32_t price = item.price;
                const float first = item.attributeBaseValueList[0];
                item.SetStrengthLv(item.strengthMaxLv);
                EXPECT_GT(item.price, price) << what;
                EXPECT_GT(item.attributeBaseValueList[0], first) << what;
                break;
            }
            case ItemType::Stone:
                EXPECT_GT(item.price, 0) << what;
                EXPECT_FALSE(item.attributeStoneExList.empty()) << what;
                break;
            // Runes are the one kind left of the four listed above.
            default:
                EXPECT_FALSE(item.attributeRunesExList.empty()) << what;
                break;
            }
        }
    }
    // Equipment star-up reads its constants (cost item, star stones, strengthening levels).
    std::vector<int32_t> stones = TableRead::ConstantList(199);
    ASSERT_FALSE(stones.empty());
    std::shared_ptr<ItemData> weapon = AddItem(*p, 2001, 100001);
    EXPECT_FALSE(weapon->IsCanStarUp()) << "no cost items yet";
    // The cost item comes from the weapon's own row, and 99 of it is meant to be plenty. The first
    // star stone alone is enough after that, since this weapon has no star yet.
    AddItem(*p, 2002, TableRead::IntOr(XmlManager::GetRow(XmlType::equipmentBaseTemplate, 100001), "starCostId", 0), 99);
    AddItem(*p, 2003, stones[0], 99);
    EXPECT_TRUE(weapon->IsCanStarUp());
    EXPECT_EQ(Lines(log, eng::LogLevel::Warning), "");
}

TEST_F(SampleTablesTest, GuildPostsAndQuestChainsReadAsTheBeltExpects) {
    std::shared_ptr<PlayerData> p = EnterWorld();
    using T = MeetIni::WatchType;
    using P = MeetIni::MeetPlayerType;
    EXPECT_TRUE(DevozazTools::IsGuildFunctionOpen(P::Member, T::Chat));
    EXPECT_FALSE(DevozazTools::IsGuildFunctionOpen(P::Member, T::CheckApply));
    EXPECT_TRUE(DevozazTools::IsGuildFunctionOpen(P::Elites, T::CheckApply));
    // The numbers 1 to 11 are cast to the function enum so that the boss is checked for the whole
    // range, while the lower posts are checked for single functions that mark their limits.
    for (int32_t f = 1; f <= 11; ++f)
        EXPECT_TRUE(DevozazTools::IsGuildFunctionOpen(P::Boss, static_cast<T>(f))) << "function " << f;
    EXPECT_FALSE(DevozazTools::IsGuildFunctionOpen(P::DeputyBoss, T::KillMeet));
    // The level quests open at their level, except one that follows another quest: quest 2
    // waits for quest 1, whatever the level.
    DevozazTools::FindQuestion();
    EXPECT_TRUE(p->questionList.Contains(1));
    EXPECT_TRUE(p->questionList.Contains(3));
    // The level is assigned directly, which opens no quests by itself; the search has to be run
    // again.
    p->level = 2;
    DevozazTools::FindQuestion();
    EXPECT_FALSE(p->questionList.Contains(2));
    // Passing 1 names the quest just finished, and that opens the one that follows it.
    DevozazTools::FindQuestion(1);
    EXPECT_TRUE(p->questionList.Contains(2));
}

} // namespace
} // namespace Devozaz::test
