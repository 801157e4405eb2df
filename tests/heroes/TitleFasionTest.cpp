// The title window and the fashion window against the sandbox's game server: the titles shown
// only once the server lists them, their overlays by value, wearing and taking off with the name
// plate following (only where the city model stands); the fashion set cells and their marks, and
// making, raising and wearing a piece.
#include "tests/support/FeatureFixture.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "src/app/UIManager.h"
#include "src/data/HeroData.h"
#include "src/data/ItemData.h"
#include "src/data/PlayerData.h"
#include "src/heroes/FasionPanel.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/TitlePanel.h"
#include "tests/support/HexText.h"
#include "tests/support/LanguageTexts.h"

namespace Devozaz::test {
namespace {

// The set and fragment rows repeat these ids as text; each fragment's id is the piece's id plus
// 2000000.
constexpr int32_t Me = 10001, Blade = 400001, Coat = 400002, Cape = 400003;

using ::testsupport::Hex;

// Fixture with the title window and the fashion window both built but closed, and a main hero to
// wear things. There is no city model unless a test makes one, since the name plate depends on it.
class TitleFasionTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        LoadTable(XmlType::titleTemplate, {{1, {{"icon", "title1"}, {"info_i18n", "-51311"}, {"triggerSkillId", "30101"}}},
                                           {2, {{"icon", "title2"}, {"info_i18n", "-51312"}, {"triggerSkillId", "30101"}}},
                                           {3, {{"icon", "title3"}, {"info_i18n", "-51312"}, {"triggerSkillId", "30101"}}}});
        LoadTable(XmlType::heroBaseTemplate, {{Me, {{"quality", "5"}}}});
        // Set 1 has two pieces and set 2 has one, which covers both a full and a half-empty set
        // cell.
        LoadTable(XmlType::equipmentSetTemplate, {{1, {{"equipments", "400001,400002"}, {"attribute", "1|500"}}}, {2, {{"equipments", "400003"}}}});
        LoadTable(XmlType::equipmentBaseTemplate, {{Blade, {{"equip_eType", "7"}}}, {Coat, {{"equip_eType", "8"}}}, {Cape, {{"equip_eType", "9"}}}});
        // Entries go by level, 0 to 2. strengGold is the number of fragments the next level asks:
        // 5 from level 0, 10 from level 1, and 0 at the top.
        LoadTable(XmlType::equipmentStrengTemplate, {{Blade, {{"level", "0@1@2"}, {"attribute", "3|50@3|80@3|110"}, {"strengGold", "5@10@0"}}}});
        // effectArg is how many fragments make the piece, 10 for the coat.
        LoadTable(XmlType::itemTemplate, {{2400001, {{"type", "1"}, {"item_iEffect", "8"}, {"effectArg", "5"}, {"amount", "999"}}},
                                          {2400002, {{"type", "1"}, {"item_iEffect", "8"}, {"effectArg", "10"}, {"amount", "999"}}}});
        SetLanguageTexts({{-40630, "value {0}"}});
        GameUIHero::RegisterTemplate();
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            p.initRid = Me;
            auto me = std::make_shared<HeroData>(Me, 3, 1, 0, 0);
            me->have = true;
            p.heroList.Set(Me, me);
            p.heroData = me;
        }));
        for (const char* name : {TitlePanel::TemplateName, FasionPanel::TemplateName}) windows.push_back(eng::Templates::Instantiate(name));
        driver.Step();
        ASSERT_NE(TitlePanel::instance(), nullptr);
    }
    void TearDown() override {
        for (auto& w : windows)
            if (w) eng::Object::DestroyImmediate(w.Get());
        // Set only by tests that called MakeCityModel; destroying the walker takes the anchor and
        // the model under it along.
        if (city) eng::Object::DestroyImmediate(city.Get());
        FeatureTest::TearDown();
    }
    // The helpers take the window as an argument because two windows are open to the tests, with
    // paths of their own.
    static eng::GameObject* In(eng::Component* w, const std::string& path) { return w->gameObject()->FindChild(path); }
    static bool Shown(eng::Component* w, const std::string& path) {
        eng::GameObject* o = In(w, path);
        // Counts as shown only if every parent is active too, so a part of a closed popup reads as
        // hidden.
        return o && o->activeInHierarchy();
    }
    static bool Enabled(eng::Component* w, const std::string& path) {
        eng::GameObject* o = In(w, path);
        auto* b = o ? o->GetComponent<eng::ui::Button>() : nullptr;
        return b && b->isEnabled();
    }
    // The name-plate events since the last call: the icon each one asked for.
    std::vector<std::string> PlateIcons() {
        std::vector<std::string> out;
        for (const auto& e : windowEvents.events)
            if (e.id == static_cast<int32_t>(UIManager::MessageInfo::ShowName)) out.push_back(std::any_cast<std::string>(e.objs[3]));
        // Clears all recorded window events, not only the name-plate ones, so a second call
        // reports just what came after the first.
        windowEvents.events.clear();
        return out;
    }
    // The player's city model, under the walker whose "life" anchor carries the plate.
    void MakeCityModel() {
        // The anchor and the model are siblings under the walker, so the plate's anchor is reached
        // through the model's parent.
        city = eng::GameObject::Create("Walker");
        eng::GameObject::Create("life", city);
        player->mod = eng::GameObject::Create("Model", city);
    }
    // Returns the item itself, so a test can read its id, level and remaining count after the
    // server's answer.
    std::shared_ptr<ItemData> Give(int32_t rid, int32_t count) {
        auto item = std::make_shared<ItemData>(nextFid++, rid, count);
        player->AddBackItem(item);
        return item;
    }
    TitlePanel& T() const { return *TitlePanel::instance(); }
    FasionPanel& F() const { return *FasionPanel::instance(); }
    int32_t nextFid = 900;
    std::vector<eng::Ref<eng::GameObject>> windows;
    eng::Ref<eng::GameObject> city;
};

TEST_F(TitleFasionTest, TheTitlesShowOnTheirListWithOverlaysByValue) {
    // Lit beforehand, so that the check after the opening can see it go out.
    GameUIHero::RefreshTitleRed(true);
    // A count of 2, then pairs of title and value: title 2 with 99 and title 1 with 100. Title 3
    // is left out on purpose.
    Body list = std::move(Body(TitlePanel::SM_TITLE_LIST).Byte(2).Int(2).Int(99).Int(1).Int(100));
    ASSERT_NO_FATAL_FAILURE(Answered(TitlePanel::CM_TITLE_LIST, {std::move(list)}, [&] {
        TitlePanel::ButtonOpen();
        EXPECT_FALSE(T().IsShow()) << "not before the list";
    }));
    // The request for the list carries no body.
    EXPECT_EQ(SentSoFar(TitlePanel::CM_TITLE_LIST), (std::vector<std::string>{""}));
    EXPECT_FALSE(GameUIHero::titleRed) << "opening puts the mark out";
    ASSERT_TRUE(T().IsShow());
    eng::GameObject* grid = In(&T(), "List/Grid");
    std::vector<std::string> order;
    for (int32_t k = 0; k < grid->ChildCount(); ++k) order.push_back(grid->GetChild(k)->name());
    EXPECT_EQ(order, (std::vector<std::string>{"2", "1", "3"})) << "the held titles first, in the list's order";
    // The overlay covers a title whose value is under 100, so 99 keeps it and 100 removes it.
    EXPECT_TRUE(Shown(&T(), "List/Grid/2/Back")) << "99";
    EXPECT_FALSE(Shown(&T(), "List/Grid/1/Back")) << "100";
    EXPECT_TRUE(Shown(&T(), "List/Grid/3/Back")) << "not held";
    // The focus starts on the first cell of the sorted grid, not on the lowest id.
    EXPECT_EQ(T().nowFocus, 2);
    EXPECT_TRUE(Enabled(&T(), "Button1"));
    T().FocusIt(In(&T(), "List/Grid/3"));
    EXPECT_FALSE(Enabled(&T(), "Button1")) << "a title not held";
    // A title the server did not list has no value, and the text shows 0.
    EXPECT_EQ(In(&T(), "Pre")->GetComponent<eng::ui::Label>()->text(), "value 0");
}

TEST_F(TitleFasionTest, WearingAndTakingOffMoveTheNamePlateOnlyWhereTheCityModelStands) {
    MakeCityModel();
    ASSERT_NO_FATAL_FAILURE(Answered(TitlePanel::CM_TITLE_LIST, {std::move(Body(TitlePanel::SM_TITLE_LIST).Byte(1).Int(1).Int(100))},
                                     [] { TitlePanel::ButtonOpen(); }));
    // Drops whatever the opening raised, so that PlateIcons reports the wear alone.
    windowEvents.events.clear();
    ASSERT_NO_FATAL_FAILURE(Answered(TitlePanel::CM_TITLE_SELECT, {Body(30001)}, [&] { T().EquipTitle(); }));
    EXPECT_EQ(player->title, 1);
    EXPECT_TRUE(Shown(&T(), "Button2"));
    EXPECT_TRUE(Shown(&T(), "List/Grid/1/Use"));
    // The plate takes the icon of the title's table row; taking the title off asks for an empty
    // one.
    EXPECT_EQ(PlateIcons(), (std::vector<std::string>{"title1"}));
    ASSERT_NO_FATAL_FAILURE(Answered(TitlePanel::CM_TITLE_SELECT, {Body(30001)}, [&] { T().CanelTitle(); }));
    // Wearing and taking off send the same body, so the answer cannot tell them apart and the
    // client must know which one it asked for.
    EXPECT_EQ(SentSoFar(TitlePanel::CM_TITLE_SELECT), (std::vector<std::string>{Hex({1}), Hex({1})})) << "both name the focused title";
    EXPECT_EQ(player->title, 0);
    EXPECT_FALSE(Shown(&T(), "Use"));
    EXPECT_EQ(PlateIcons(), (std::vector<std::string>{""}));
    // In a battle there is no city model: the title changes and no plate is asked for.
    player->mod = {};
    ASSERT_NO_FATAL_FAILURE(Answered(TitlePanel::CM_TITLE_SELECT, {Body(30001)}, [&] { T().EquipTitle(); }));
    EXPECT_EQ(player->title, 1);
    EXPECT_TRUE(PlateIcons().empty());
}

TEST_F(TitleFasionTest, TheSetCellsCarryTheMarksAndAPieceIsRaisedAndWorn) {
    const std::shared_ptr<ItemData> blade = Give(Blade, 1);
    // 7 fragments cover the 5 that level 1 asks, which lights the blade's mark and with it the
    // window's.
    Give(2400001, 7);
    FasionPanel::ButtonOpen();
    ASSERT_TRUE(F().IsShow());
    // A slot is named by its place in the set and the piece's id, joined by @.
    ASSERT_NE(In(&F(), "Sets/Grid/1/Grid/1@400001"), nullptr);
    ASSERT_NE(In(&F(), "Sets/Grid/2/Grid/2@400003"), nullptr);
    EXPECT_FALSE(Shown(&F(), "Sets/Grid/2/Grid/1")) << "a set of one piece";
    // Each slot's mark is held against the computed table, so a slot that was not redrawn shows up
    // with its piece id in the trace.
    for (const auto& [piece, red] : FasionPanel::pieceRed) {
        SCOPED_TRACE(piece);
        eng::GameObject* slot = F().allFasions.at(piece).Get();
        EXPECT_EQ(slot->FindChild("Red")->activeSelf(), red);
    }
    EXPECT_TRUE(FasionPanel::pieceRed.at(Blade));
    EXPECT_TRUE(GameUIHero::fasionRed);
    // The blade: previewed by the first tap, its popup by the second.
    F().ChooseItem(In(&F(), "Sets/Grid/1/Grid/1@400001"));
    EXPECT_EQ(F().weaponID, Blade);
    EXPECT_FALSE(Shown(&F(), "Buy"));
    F().ChooseItem(In(&F(), "Sets/Grid/1/Grid/1@400001"));
    ASSERT_TRUE(Shown(&F(), "Buy"));
    EXPECT_TRUE(Enabled(&F(), "Buy/Up"));
    // Wherever the set's attribute is shown, it counts owned pieces: the blade is there, the coat
    // is not.
    EXPECT_NE(In(&F(), "Buy/TAttr")->GetComponent<eng::ui::Label>()->text().find("(1/2)"), std::string::npos) << "one of the set's two pieces";
    EXPECT_TRUE(Shown(&F(), "Buy/Show1/Black")) << "the coat is not owned";
    ASSERT_NO_FATAL_FAILURE(Answered(FasionPanel::CM_FASHION_LEVEL, {Body(30001)}, [&] { F().Up(); }));
    // The request names the item by its own id in the bag, not by the piece's table id.
    EXPECT_EQ(SentSoFar(FasionPanel::CM_FASHION_LEVEL), (std::vector<std::string>{Hex({blade->id})}));
    EXPECT_EQ(blade->strengthLv(), 1);
    EXPECT_TRUE(Shown(&F(), "Buy")) << "the popup stays";
    // 7 - 5 = 2 fragments are left, short of the 10 for level 2, so the mark goes out.
    EXPECT_EQ(player->GetItemByRid(2400001)->num, 2);
    EXPECT_FALSE(GameUIHero::fasionRed) << "2 of the 10 the next level asks";
    EXPECT_EQ(In(&F(), "Buy/Part")->GetComponent<eng::ui::Label>()->text(), "[FF0000]2[-]/10");
    ASSERT_NO_FATAL_FAILURE(Answered(FasionPanel::CM_EQUIP, {Body(30001)}, [&] { F().Equip(); }));
    const std::vector<std::string> worn = SentSoFar(FasionPanel::CM_EQUIP);
    ASSERT_EQ(worn.size(), 1u);
    // The body is the hero, the item and a closing byte of 1.
    EXPECT_EQ(worn[0], Hex({Me, blade->id}) + "01");
    EXPECT_EQ(player->heroData->weaponID, Blade);
    EXPECT_FALSE(Shown(&F(), "Buy"));
    // A later acknowledgement is the later request's alone: the wear's handler does not close the
    // popup again.
    Give(2400001, 10);
    // 2 + 10 = 12 fragments now cover the 10 of the second level. The popup is opened again
    // because wearing closed it.
    F().OpenItem(Blade, 1);
    ASSERT_NO_FATAL_FAILURE(Answered(FasionPanel::CM_FASHION_LEVEL, {Body(30001)}, [&] { F().Up(); }));
    EXPECT_EQ(blade->strengthLv(), 2);
    EXPECT_TRUE(Shown(&F(), "Buy"));
}

TEST_F(TitleFasionTest, APieceIsMadeFromItsFragments) {
    const std::shared_ptr<ItemData> shards = Give(2400002, 12);
    FasionPanel::ButtonOpen();
    F().OpenItem(Coat, 1);
    EXPECT_TRUE(Shown(&F(), "Buy/Buy"));
    EXPECT_TRUE(Enabled(&F(), "Buy/Buy"));
    EXPECT_FALSE(Enabled(&F(), "Buy/Equip")) << "not owned";
    // The new piece's details are asked for; none come with this reply.
    game.Server().SetReply(11001, {Written(std::move(Body(21001).Byte(0)))});
    // The new item comes in a frame of its own: id 7090, the coat, count 1.
    Body made = std::move(Body(21003).Byte(3).Int(7090).Int(Coat).Short(1));
    ASSERT_NO_FATAL_FAILURE(Answered(11002, {std::move(made)}, [&] { F().Buy(); }));
    // The fragments are named by their bag id, and the closing 000a is the 10 to be used, taken
    // from effectArg.
    EXPECT_EQ(SentSoFar(11002), (std::vector<std::string>{Hex({shards->id, 0}) + "000a"}));
    ASSERT_NE(player->GetItemByRid(Coat), nullptr);
    // 12 - 10 = 2; the stack object is the same one Give returned, so its count shows the
    // spending.
    EXPECT_EQ(shards->num, 2);
    EXPECT_TRUE(Enabled(&F(), "Buy/Equip"));
    // The overlay of a piece not owned is gone from the set cell without the window being opened
    // again.
    EXPECT_FALSE(Shown(&F(), "Sets/Grid/1/Grid/1@400002/Black"));
}

} // namespace
} // namespace Devozaz::test
