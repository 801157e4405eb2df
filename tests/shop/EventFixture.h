/*
 * Builds the entries, goods and server bodies that the event tests share, and a fixture that
 * enters the world and makes the four event windows. SetUp loads texts and tables first, then
 * enters the world, then registers and instantiates the windows, so a derived fixture supplies its
 * own tables through LoadTables and not after SetUp. A test puts entries into the data holder with
 * Add, opens a window, lets a few frames pass with Step and reads nodes by their path under the
 * window. Payments are tested by answering a claim with ItemResult or Refusal and looking at the
 * player afterwards.
 */
#pragma once
// The operating-event windows in the feature world: the four windows made from their templates,
// entries put straight into the holder, and the server's answers to their claims.
#include "tests/support/FeatureFixture.h"
#include "tests/shop/ShopTips.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "src/data/ItemData.h"
#include "src/data/RewardData.h"
#include "src/data/UserDataManager.h"
#include "src/items/ItemControl.h"
#include "src/shop/FirstPayPanel.h"
#include "src/shop/LimitTimeReward.h"
#include "src/shop/OADataManager.h"
#include "src/shop/SevenPanel.h"
#include "src/shop/SomeDayPanel.h"
#include "tests/support/MainScreen.h"

namespace Devozaz::test {

// An entry as the server would push it; the defaults make a claim-list entry of the limited-time window.
inline std::shared_ptr<OAData> Oa(int32_t index, int32_t sub, OABottonStatus state = OABottonStatus::WaitGetReward,
                                  EnterPannel panel = EnterPannel::EnterPannelNormal,
                                  OAPannelType layout = OAPannelType::OAPannelTypeNormal) {
    auto e = std::make_shared<OAData>();
    e->tIndex = index;
    e->tSubIndex = sub;
    e->tOABottonStatus = state;
    e->tEnterPannel = static_cast<int32_t>(panel);
    e->tOAPannelType = static_cast<int32_t>(layout);
    // One unit left means a claim goes out at once; a pack or exchange with more left asks for a
    // count first, so tests of that raise this number.
    e->tCanGetRewardNum = 1;
    e->tTag = "Tag" + std::to_string(index);
    // Both texts are derived from the numbers, so a label shows which entry filled it: index 12
    // with sub-index 2 has the tag Tag12 and the title T12.2.
    e->tTitle = "T" + std::to_string(index) + "." + std::to_string(sub);
    return e;
}

inline std::shared_ptr<RewardData> Goods(std::vector<int32_t> heroes, std::vector<std::pair<int32_t, int32_t>> items,
                                         std::vector<std::pair<ResType, int32_t>> res) {
    auto r = std::make_shared<RewardData>();
    r->resultHero = std::move(heroes);
    for (auto [rid, num] : items) r->resultItem.push_back(std::make_shared<ItemData>(0, rid, num));
    // Assigned, not added: a resource type given twice keeps its last amount.
    for (auto [type, amount] : res) r->resultRes[type] = amount;
    return r;
}

// The item result of one resource.
inline Body ItemResult(uint8_t type, int32_t amount) {
    Body b(ItemControl::SM_ITEM_MESSAGE);
    // The type byte is the number used on the wire: in these tests 1 raises Gold and 2 raises
    // Money. A test that checks a price picks a type other than the one being paid.
    b.Byte(1).Byte(1).Byte(1).Byte(type).Int(amount).Byte(0).Byte(0);
    return b;
}

// Names the reply that will not come, so the request waiting for that reply ends without any item
// result. The chained calls return a reference to the temporary, hence the move into the returned
// body.
inline Body Refusal(int16_t reply) { return std::move(Body(SendPackage::SM_PROTOCOL).Short(1).Short(reply)); }

class EventWindowTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        // The named texts are bare patterns that expose their arguments: D{0} with day 2 reads D2,
        // and {0}|{1}|{2} shows days, hours and minutes. Other ids read as L followed by the id,
        // such as L-900.
        SetNamedLanguageTexts(FirstTextId, LastTextId,
                              {{-41401, "{0}|{1}|{2}"}, {-41402, "D{0}"}, {-41403, "{0} left"}, {-41404, "off {0}"},
                               {-41405, "{0}/{1}"}, {-41406, "nobody"}, {-41561, "G{0}"}, {-41585, "day {0}"}});
        LoadTable(XmlType::itemTemplate, {{2001, {{"quality", "1"}}}, {2002, {{"quality", "1"}}}, {2003, {{"quality", "1"}}}});
        LoadTable(XmlType::heroBaseTemplate, {{1011, {{"prefab", "hero1011"}, {"name_i18n", "-900"}}},
                                              {1023, {{"prefab", "hero1023"}, {"name_i18n", "-901"}}},
                                              {1045, {{"prefab", "hero1045"}, {"name_i18n", "-902"}}}});
        // Called from SetUp and not from a constructor, so the derived override is reached, and
        // before the world is entered, so its tables are already there.
        LoadTables();
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) { p.id = 81; }));
        data = UserDataManager::Instance().mOADataManager.get();
        // The holder belongs to UserDataManager, not to the test, so it is emptied before use. The
        // day is set after the clearing, which could otherwise undo it.
        data->ClearData();
        data->tNowDay = 1;
        LimitTimeReward::RegisterTemplate();
        FirstPayPanel::RegisterTemplate();
        SomeDayPanel::RegisterTemplate();
        SevenPanel::RegisterTemplate();
        for (const char* name : {LimitTimeReward::TemplateName, FirstPayPanel::TemplateName, SomeDayPanel::TemplateName,
                                 SevenPanel::TemplateName})
            ASSERT_TRUE(eng::Templates::Instantiate(name)) << name;
        // One frame passes between making the windows and asking for their instances, which are
        // checked together below so that no test starts with a null window.
        driver.Step();
        limited = LimitTimeReward::instance();
        first = FirstPayPanel::instance();
        days = SomeDayPanel::instance();
        seven = SevenPanel::instance();
        ASSERT_TRUE(limited && first && days && seven);
        tips.Listen();
    }
    void TearDown() override {
        // googletest runs TearDown even when SetUp stopped at a failed assertion, so the holder
        // may not have been fetched yet. It is emptied before the base takes the world down.
        if (data) data->ClearData();
        FeatureTest::TearDown();
    }
    // Tables of a derived fixture.
    virtual void LoadTables() {}

    // No push is imitated: an open window is not told of the entry, so tests add first and open
    // afterwards. The order of adding is the list order, and tests reach entries by that position.
    void Add(std::shared_ptr<OAData> e) { data->mOADataList.push_back(std::move(e)); }
    void Step(int frames = 3) {
        for (int i = 0; i < frames; ++i) driver.Step();
    }

    // Gives null for a missing window or path. Text, Shown and Enabled accept that, while a test
    // that uses the result directly relies on the node being there.
    static eng::GameObject* In(eng::Component* window, const std::string& path) {
        return window && window->gameObject() ? window->gameObject()->FindChild(path) : nullptr;
    }
    static std::string Text(eng::Component* window, const std::string& path) {
        eng::GameObject* o = In(window, path);
        eng::ui::Label* l = o ? o->GetComponent<eng::ui::Label>() : nullptr;
        return l ? l->text() : "<none>";
    }
    // Shown inside the window, whether or not the window itself is shown yet (the windows show
    // once their backgrounds arrive).
    static bool Shown(eng::Component* window, const std::string& path) {
        eng::GameObject* o = In(window, path);
        if (!o) return false;
        // Goes up from the node and stops before the window's own root, so a hidden list or row on
        // the way hides the node, but a window still waiting for its background does not.
        for (; o && o != window->gameObject(); o = o->parent())
            if (!o->activeSelf()) return false;
        return true;
    }
    static bool Enabled(eng::Component* window, const std::string& path) {
        eng::GameObject* o = In(window, path);
        eng::ui::Button* b = o ? o->GetComponent<eng::ui::Button>() : nullptr;
        // Looks at the button's own flag and not at whether it is visible. A missing node also
        // gives false, so expecting false does not prove that the button exists.
        return b && b->isEnabled();
    }

    // Plain pointers to objects owned elsewhere, filled by SetUp. The null start lets TearDown
    // tell whether SetUp got that far.
    OADataManager* data = nullptr;
    LimitTimeReward* limited = nullptr;
    FirstPayPanel* first = nullptr;
    SomeDayPanel* days = nullptr;
    SevenPanel* seven = nullptr;
    ShopTips tips;
};

} // namespace Devozaz::test
