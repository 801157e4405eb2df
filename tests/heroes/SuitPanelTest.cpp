// The suit window against the sandbox's game server, which writes the changed suit (29021) ahead
// of each reply: combining spends the chips of cost entry 0 and shows the new suit, raising to
// the top star disables the star-up, and wearing re-keys the main hero to the suit's hero and
// asks for the line-ups again, the fight power following once they are stored.
#include "tests/support/FeatureFixture.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "src/app/UIManager.h"
#include "src/data/FeatureDataManagers.h"
#include "src/data/FeatureRecords.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/data/UserDataManager.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/HeroResult.h"
#include "src/heroes/SuitPanel.h"
#include "src/net/NetData.h"
#include "tests/support/LanguageTexts.h"

namespace Devozaz::test {
namespace {

// Chip pays for combining and Stone for the stars; both ids are repeated as text in the cost
// column, and SuitHero in heroId.
constexpr int32_t Me = 10001, SuitHero = 10003, Chip = 200006, Stone = 200005;

// The normal line-up the client holds when the fight power is raised.
std::vector<std::vector<int32_t>> lineUpsAtPower;
// A plain function, so that TearDown can build an equal handler to remove. It copies the line-up
// at the moment of the event, since the player's own list may change afterwards.
void OnPower(const eng::Objs&) {
    if (const PlayerData* p = NetData::playerData.get()) lineUpsAtPower.push_back(p->unitNormal);
}

// A change frame for one suit: the count 1, then id, star, worn and combined.
Body Change(int32_t suit, int32_t star, bool worn, bool combined) {
    return std::move(Body(SuitDataManager::SM_SUIT_CHANGE).Byte(1).Int(suit).Int(star).Byte(worn ? 1 : 0).Byte(combined ? 1 : 0));
}

// Fixture with one suit row, a main hero and both the suit window and the result display. Tests
// add the suit's state and the bag items before opening the window, which reads them then.
class SuitPanelTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // Columns split at @ by star. Cost entry 0 is for combining (10 of 200006), entry 1 for
        // reaching star 1 (2 of 200005) and entry 2 for star 2 (4 of 200005), which makes star 2
        // the top. The star descriptions start with 0, as star 0 has no text.
        Columns suit{{"heroId", "10003@10103"}, {"cost", "10,200006@2,200005@4,200005"}, {"name_i18n", "-52010@-52011"},
                     {"suitImg", "s1@s1b@s1c"}, {"starLvDesc_i18n", "0@-52020@-52021"}};
        // Every attribute column a suit row carries.
        for (const char* c : {"hp", "attack", "phyDefense", "magicDefense", "hit", "dodge", "crit", "critHurt", "offsetCrit",
                              "offsetCritHurt", "withstand", "ignoreDefense", "luck", "power", "speed", "damageup", "damagedown",
                              "phyresist", "magicresist", "hpPercent", "attackPercent", "phyDefensePercent", "magicDefensePercent"})
            suit.push_back({c, "0@0@0"});
        // The last column added by the loop, magicDefensePercent, is the one attribute that
        // differs from zero, growing from 3 to 9 with the star.
        suit.back().second = "3@6@9";
        LoadTable(XmlType::suitTemplate, {{1, suit}});
        LoadTable(XmlType::heroBaseTemplate, {{Me, {{"quality", "5"}}}, {SuitHero, {{"quality", "4"}, {"prefab", "hero10003"}}}});
        LoadTable(XmlType::constantTemplate, {{1, {{"value", "10001"}}}});
        SetLanguageTexts({{-52010, "Vanguard"}, {-41413, "Suit worn"}, {-41321, "Combine"}, {-41318, "Star up"}, {-41320, "Wear"},
                          {-41319, "Worn"}, {-52020, "first"}, {-52021, "second"}});
        // Hero rows are read once their table is loaded and before EnterWorld creates the hero.
        HeroBase::ReadStaticData();
        GameUIHero::RegisterTemplate();
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            // The main hero is held in three places that must agree: initRid, the entry in
            // heroList and heroData, the last two sharing one object. Wearing a suit moves all of
            // this to another id.
            p.initRid = Me;
            auto me = std::make_shared<HeroData>(Me, 3, 1, 0, 0);
            me->have = true;
            p.heroList.Set(Me, me);
            p.heroData = me;
        }));
        // The suit list belongs to a manager that outlives a test, so suits left by an earlier one
        // are dropped here.
        suits().mSuitDataList.clear();
        suits().InitNetWork();
        // The result display is needed too, because combining ends by showing the new suit there.
        for (const char* name : {SuitPanel::TemplateName, HeroResult::TemplateName})
            windows.push_back(eng::Templates::Instantiate(name));
        driver.Step();
        ASSERT_NE(SuitPanel::instance(), nullptr);
        lineUpsAtPower.clear();
        UIManager::instance()->AddEvent(UIManager::MessageInfo::UpdateFightNum, eng::Handler(&OnPower));
    }
    void TearDown() override {
        // The handler must go before the test ends; otherwise the next SetUp would add it a second
        // time and each event would be recorded twice.
        UIManager::instance()->RemoveEvent(UIManager::MessageInfo::UpdateFightNum, eng::Handler(&OnPower));
        for (auto& w : windows)
            if (w) eng::Object::DestroyImmediate(w.Get());
        FeatureTest::TearDown();
    }
    static SuitDataManager& suits() { return *UserDataManager::Instance().mSuitDataManager; }
    // Puts a suit into the manager's list as if the server had already sent it.
    void AddSuit(int32_t id, int32_t star, bool worn, bool combined) {
        auto s = std::make_shared<SuitData>();
        s->id = id;
        s->starLv = star;
        s->isDress = worn;
        s->isCombine = combined;
        suits().mSuitDataList.push_back(s);
    }
    SuitPanel& W() const { return *SuitPanel::instance(); }
    std::string Text(const std::string& path) const {
        const eng::GameObject* o = W().gameObject()->FindChild(path);
        const auto* l = o ? o->GetComponent<eng::ui::Label>() : nullptr;
        return l ? l->text() : "<none>";
    }
    bool Enabled(const std::string& path) const {
        const eng::GameObject* o = W().gameObject()->FindChild(path);
        const auto* b = o ? o->GetComponent<eng::ui::Button>() : nullptr;
        return b && b->isEnabled();
    }
    void Give(int32_t rid, int32_t count) { player->AddBackItem(std::make_shared<ItemData>(nextFid++, rid, count)); }
    int32_t Bag(int32_t rid) const {
        const std::shared_ptr<ItemData> i = player->GetItemByRid(rid);
        return i ? i->num : 0;
    }
    int32_t nextFid = 900;
    std::vector<eng::Ref<eng::GameObject>> windows;
};

TEST_F(SuitPanelTest, CombiningSpendsTheChipsAndShowsTheNewSuit) {
    AddSuit(1, 0, false, false);
    Give(Chip, 12);
    SuitPanel::ButtonOpen();
    ASSERT_TRUE(W().IsShow());
    EXPECT_EQ(W().suitData, suits().mSuitDataList[0]) << "none worn: the first cell";
    // Cost entry 0 asks for 10 chips; green marks that the 12 held are enough.
    EXPECT_EQ(Text("Info/Chips"), "[00FF00]12[-]/10");
    EXPECT_EQ(Text("Info/ButtonStarUp/Label"), "Combine");
    EXPECT_FALSE(Enabled("Info/ButtonEquip"));
    EXPECT_EQ(Text("Info/Table/StarDesc/01/Label"), "[E7D193]first") << "star 1 not reached";
    // The change frame comes first, so the suit is already combined when the acknowledgement is
    // handled.
    ASSERT_NO_FATAL_FAILURE(Answered(SuitDataManager::CM_SUIT_COMBINE, {Change(1, 0, false, true), Body(SuitDataManager::SM_SUIT_COMBINE)},
                                     [&] { W().OnStarUpBtn(); }));
    EXPECT_EQ(SentSoFar(SuitDataManager::CM_SUIT_COMBINE), (std::vector<std::string>{"00000001"}));
    // 12 chips less the 10 of cost entry 0.
    EXPECT_EQ(Bag(Chip), 2);
    // The display opens some frames after the acknowledgement, so the frames are stepped until it
    // shows, up to 600.
    ASSERT_TRUE(driver.StepUntil([] { return HeroResult::instance()->IsShow(); }, 600));
    EXPECT_EQ(HeroResult::instance()->heroName->text(), "Vanguard");
    EXPECT_FALSE(W().IsShow()) << "hidden under the display";
}

TEST_F(SuitPanelTest, TheTopStarDisablesTheStarUpAndCountsAgainstNothing) {
    AddSuit(1, 1, false, true);
    // The chips are not spent here; they are what the label falls back to once no further star can
    // be bought.
    Give(Chip, 3);
    Give(Stone, 6);
    SuitPanel::ButtonOpen();
    EXPECT_EQ(Text("Info/Chips"), "[00FF00]6[-]/4") << "the items of star 1 to 2";
    EXPECT_TRUE(Enabled("Info/ButtonStarUp"));
    ASSERT_NO_FATAL_FAILURE(Answered(SuitDataManager::CM_SUIT_UP_STAR, {Change(1, 2, false, true), Body(SuitDataManager::SM_SUIT_UP_STAR)},
                                     [&] { W().OnStarUpBtn(); }));
    // The change frame has already set star 2 when the cost is taken, so entry 2 applies: 6 - 4 =
    // 2.
    EXPECT_EQ(Bag(Stone), 2) << "the cost of the star just gained";
    // Past the top star there is no cost entry left: the label shows the 3 chips against a need of
    // 0.
    EXPECT_EQ(Text("Info/Chips"), "[00FF00]3[-]/0");
    EXPECT_FALSE(Enabled("Info/ButtonStarUp"));
    EXPECT_EQ(Text("Info/Table/StarDesc/02/Label"), "[D1FF5D]second");
}

TEST_F(SuitPanelTest, WearingReKeysTheMainHeroAndThePowerFollowsTheStoredLineUps) {
    AddSuit(1, 0, false, true);
    SuitPanel::ButtonOpen();
    EXPECT_TRUE(Enabled("Info/ButtonEquip"));
    // Set before the wear, because the client sends this request by itself once the suit is worn.
    // The six numbers after the byte are the line-up's places, with the suit's hero in the second.
    game.Server().SetReply(10103, {Written(std::move(Body(20103).Byte(1).Int(0).Int(SuitHero).Int(0).Int(0).Int(0).Int(0).Int(40001)))});
    // Power events and window messages from the opening are dropped, so that what follows comes
    // from the wear.
    lineUpsAtPower.clear();
    windowEvents.events.clear();
    ASSERT_NO_FATAL_FAILURE(Answered(SuitDataManager::CM_SUIT_WEAR, {Change(1, 0, true, true), Body(SuitDataManager::SM_SUIT_WEAR)},
                                     [&] { W().OnEquipBtn(); }));
    // Answered covers only the wear. The line-up request follows it, so the test waits until that
    // one was sent and no request is still waiting.
    ASSERT_TRUE(driver.StepUntil([&] { return !SentSoFar(10103).empty() && net->waitPool().empty(); }, 600));
    EXPECT_EQ(SentSoFar(SuitDataManager::CM_SUIT_WEAR), (std::vector<std::string>{"00000001"}));
    // The first entry of the suit's heroId column becomes the main hero in place of 10001.
    EXPECT_EQ(player->initRid, SuitHero);
    EXPECT_EQ(player->heroData->rid, SuitHero);
    std::vector<std::string> tips;
    for (const auto& e : windowEvents.events)
        if (e.id == static_cast<int32_t>(UIManager::MessageInfo::HeadInfo)) tips.push_back(std::any_cast<std::string>(e.objs[0]));
    EXPECT_EQ(tips, (std::vector<std::string>{"Suit worn"}));
    EXPECT_FALSE(Enabled("Info/ButtonEquip")) << "worn";
    ASSERT_FALSE(lineUpsAtPower.empty());
    // The power may be raised more than once; the last time must see the new line-up, or the
    // figure shown would rest on the old one.
    EXPECT_EQ(lineUpsAtPower.back(), (std::vector<int32_t>{0, SuitHero, 0, 0, 0, 0})) << "the power after the line-ups are stored";
}

} // namespace
} // namespace Devozaz::test
