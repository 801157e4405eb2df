// The relic window against the sandbox's game server: the buttons for all, some and no fragments
// owned, the protection's purchase and its countdown, a combination with its result and its
// refusal, the red dots of a new record, the plunder's rivals, an automatic series, the records,
// and replies whose counts do not fit.
#include "tests/arena/ArenaWindowFixture.h"
#include "tests/support/FeatureFixture.h"

#include <map>
#include <string>
#include <vector>

#include "engine/res/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/arena/HolyPanel.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/campaign/GameUIChoosePass.h"
#include "src/campaign/GameUIQuickFight.h"
#include "src/config/ValueTool.h"
#include "src/config/XmlManager.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/items/ItemControl.h"
#include "src/main/boxes/GameUIMessageBox.h"
#include "src/net/MessageControl.h"
#include "src/net/NetData.h"
#include "src/net/SendPackage.h"
#include "tests/battle_view/FormationFixture.h"
#include "tests/support/MainScreen.h"
#include "tests/support/MessageBoxes.h"
#include "tests/support/WindowParts.h"

namespace Devozaz::test {
namespace {

using ::testsupport::OpenPayBox;

using W = HolyPanel;
// The two relics. Their ids reappear as four hex bytes in the requests checked below: 500001 is
// 0007a121 and 500002 is 0007a122.
constexpr int32_t Badge = 500001, Contract = 500002;

// The reply to an information request: the seconds of protection left, a count, then a fragment id
// with its amount for each entry. The count is taken from the map, so this helper cannot build a
// reply that is cut short; those are written by hand in the last test.
Body Info(int32_t protection, const std::map<int32_t, int16_t>& parts) {
    Body b(W::SM_SACRED_INFO);
    b.Int(protection).Short(static_cast<int16_t>(parts.size()));
    for (const auto& [id, count] : parts) b.Int(id).Short(count);
    return b;
}

// n battles of one fragment each, then the failed flag.
Body Battles(uint8_t n, bool failed) {
    // The ids grow with k, so no two battles of a reply share them. A battle takes 17 bytes, so
    // Battles(3, true) is 1 + 51 + 1 = 53 bytes after the message id.
    Body b(W::SM_SACRED_REWARD);
    b.Byte(n);
    for (int32_t k = 0; k < n; ++k) b.Int(90 + k).Byte(0).Byte(1).Int(8850 + k).Int(25000022).Short(1).Byte(0);
    return b.Byte(failed ? 1 : 0);
}

class HolyWindowTest : public ArenaWindowTest<W> {
protected:
    void SetUp() override {
        // Starts from FeatureTest's set-up. The hosts and the window are made by hand at the end,
        // once the tables and the player that they show are in place.
        FeatureTest::SetUp();
        SetNamedLanguageTexts(FirstTextId, LastTextId);
        LoadTable(XmlType::equipmentBaseTemplate, {{Badge, {{"equip_eType", "5"}, {"name_i18n", "-43800"}, {"quality", "5"}}},
                                                    {Contract, {{"equip_eType", "6"}, {"name_i18n", "-43801"}, {"quality", "5"}}}});
        std::vector<TableRow> items;
        // effectArg ties a fragment to its relic and to its place from 0: 25000012 has "500001,1",
        // so it is the part that the tests look up as Picture/Part1. The first relic has three
        // fragments, the second two.
        for (int32_t i = 1; i <= 3; ++i)
            items.push_back({25000010 + i, {{"effectArg", "500001," + std::to_string(i - 1)}, {"type", "4"}, {"amount", "999"}}});
        for (int32_t i = 1; i <= 2; ++i)
            items.push_back({25000020 + i, {{"effectArg", "500002," + std::to_string(i - 1)}, {"type", "4"}, {"amount", "999"}}});
        items.push_back({Badge, {{"type", "4"}}});
        LoadTable(XmlType::itemTemplate, items);
        // Hours and price of the protection: 8 hours for 100, which is exactly the money the
        // player gets below.
        LoadTable(XmlType::constantTemplate, {{150, {{"value", "8,100"}}}});
        LoadTable(XmlType::equipmentStrengTemplate, {{Badge, {{"level", "0"}, {"attribute", "3|80"}, {"sellGold", "0"}}},
                                                      {Contract, {{"level", "0"}, {"attribute", "26|5"}, {"sellGold", "0"}}}});
        // The money pays for one protection and leaves 0. The energy of 10 covers the three
        // plunders of the automatic series and leaves 4.
        ASSERT_NO_FATAL_FAILURE(EnterWorld([](PlayerData& p) {
            p.SetRes(ResType::Money, 100, false);
            p.SetRes(ResType::Energy, 10, false);
            p.energyFull = 60;
            p.energyMax = 999;
        }));
        MakeHosts();
        ::testsupport::MakeAwardPopup(driver);
        RegisterCampaignTemplates();
        // The quick fight window is instantiated after the campaign templates are registered, and
        // stays for the tests that check whether a series has opened it.
        eng::Templates::Instantiate(GameUIQuickFight::TemplateName);
        ASSERT_NO_FATAL_FAILURE(MakeTheWindow());
    }
    // The reply is handed over together with the action that asks for it. A failed assertion ends
    // this helper alone, hence the wrapping at the calls.
    void Open(Body info) {
        ASSERT_NO_FATAL_FAILURE(Answered(W::CM_SACRED_INFO, {std::move(info)}, [] { W::ButtonOpen(); }));
    }
    // A missing button or component also reads as disabled. An expectation of false therefore
    // proves little alone; the cases that expect true show that the path is right.
    bool PlunderEnabled() const {
        auto* b = w->fightButton ? w->fightButton->GetComponent<eng::ui::Button>() : nullptr;
        return b && b->isEnabled();
    }
    // Reads the dot on the main screen, outside the relic window. A missing dot reads as off, so
    // the record test also checks it lit.
    bool DotsOn() const {
        eng::GameObject* dot = testsupport::MainScreenChild("RootBottomRight/Grid/peiyang/RootSecond1/Root/Grid/shengwu/Red");
        return dot && dot->activeSelf();
    }
};

TEST_F(HolyWindowTest, TheButtonsFollowTheFragmentsOwned) {
    struct Case {
        const char* name;
        std::map<int32_t, int16_t> parts;
        bool combine, attributes, plunder;
    };
    // A relic with all its fragments can be combined and no longer plundered for. With some of
    // them it can be plundered for, and with none it can be neither combined nor plundered for.
    // The amount of 2 shows that owning more than one of a fragment does not make up for a missing
    // one.
    const Case cases[] = {
        {"all", {{25000011, 1}, {25000012, 2}, {25000013, 1}}, true, false, false},
        {"some", {{25000012, 2}}, false, true, true},
        {"none", {}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Open(Info(0, c.parts)));
        ASSERT_TRUE(w->IsShow());
        EXPECT_EQ(Shown("Function/Combin"), c.combine);
        EXPECT_EQ(Shown("Picture/Attr"), c.attributes);
        EXPECT_EQ(PlunderEnabled(), c.plunder);
        EXPECT_EQ(Shown("HZ/500001/Red"), c.combine);
        EXPECT_EQ(Shown("Picture/Part1/Black"), !c.parts.contains(25000012));
        EXPECT_EQ(Text("Picture/Part1/Num"), c.parts.contains(25000012) ? "2" : "0");
        // The parts count from 0, so Part3 would be a fourth fragment.
        EXPECT_FALSE(Shown("Picture/Part3")) << "three fragments";
        // Closed so that the next case opens the window anew and asks for its own information.
        w->ButtonClose();
    }
}

// 1 hour left and 8 hours bought: the protection ends 9 hours later; its end shows the price block
// and -40604 on the same tick, also when a tick was missed.
TEST_F(HolyWindowTest, ABoughtProtectionExtendsTheOneRunning) {
    ASSERT_NO_FATAL_FAILURE(Open(Info(3600, {})));
    EXPECT_TRUE(Shown("Protect/Time"));
    EXPECT_FALSE(Shown("Protect/Cost"));
    EXPECT_EQ(Text("Protect/State"), "L-40608");
    // This just opens the pay box. The request goes out when the box is confirmed, which is why
    // the reply is set around ButtonYes.
    w->Protect();
    ASSERT_NE(OpenPayBox(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Answered(W::CM_SACRED_PROTECT, {Body(NetData::SM_RIGHT)}, [&] { OpenPayBox()->ButtonYes(); }));
    EXPECT_EQ(player->GetRes(ResType::Money), 0);
    // saveLastTime is the second, on the clock since startup, at which the protection ends, not a
    // duration. Subtracting the present gives 3600 + 28800 = 32400 s; the tolerance of 1 covers
    // the cut to whole seconds and the time the exchange took.
    EXPECT_NEAR(static_cast<double>(W::saveLastTime - static_cast<int32_t>(eng::Time::realtimeSinceStartup())), 9 * 3600, 1);
    // Refreshed by hand so that the label and lastTime come from the same tick.
    w->RefreshTime({});
    EXPECT_EQ(Text("Protect/Time/Label"), ValueTool::GetFormatTimeBig(w->lastTime));
    // The end, met with the remaining time already below 0.
    W::saveLastTime = static_cast<int32_t>(eng::Time::realtimeSinceStartup()) + 1;
    // The end was set 1 s ahead, so after 3 s the remaining time is about -2, and a check for
    // exactly 0 would pass it by.
    RunFor(3);
    w->RefreshTime({});
    EXPECT_EQ(w->lastTime, 0);
    EXPECT_EQ(W::saveLastTime, 0);
    EXPECT_TRUE(Shown("Protect/Cost"));
    EXPECT_FALSE(Shown("Protect/Time"));
    EXPECT_EQ(Text("Protect/State"), "L-40604");
}

TEST_F(HolyWindowTest, ACombinationAddsTheRelicAndAsksAgainAndARefusalOnlyAsks) {
    ASSERT_NO_FATAL_FAILURE(Open(Info(0, {{25000011, 1}, {25000012, 1}, {25000013, 1}})));
    // The success reply is an ordinary item message that brings item 8810 made from the relic's
    // template; the same 8810 is looked up in the bag at the end.
    Body relic(ItemControl::SM_ITEM_MESSAGE);
    relic.Byte(3).Int(8810).Int(Badge).Short(1);
    // Set before the click, because the window asks again by itself once the relic has come. The
    // reply owns no fragments, so the combine button goes off, and that is the sign the wait below
    // looks for.
    game.Server().SetReply(W::CM_SACRED_INFO, {Written(Info(0, {}))});
    // The new relic's details, which the item manager asks for.
    Body details(ItemControl::SM_ITEM_INFO);
    details.Byte(1).Int(8810).Short(1).Int(Badge).Byte(0).Int(0).Byte(0).Byte(0);
    game.Server().SetReply(ItemControl::CM_ITEM_INFO, {Written(std::move(details))});
    ASSERT_NO_FATAL_FAILURE(Answered(W::CM_SACRED_GET, {std::move(relic)}, [&] { Click("Function/Combin"); }));
    // Runs past CombineSeconds first. Then it waits for two things together: no request is
    // pending, and the button is off, which shows that the second information has been applied.
    RunFor(W::CombineSeconds + 0.5f);
    ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return net->waitPool().empty() && !Shown("Function/Combin"); }, game.Wait));
    std::vector<std::pair<int16_t, std::string>> sent = Sent(W::CM_SACRED_INFO, W::CM_SACRED_GET);
    // At least the opening request, the combination and the repeated request. The checks count
    // from the back, so further requests at the front do not disturb them.
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[sent.size() - 2], (std::pair<int16_t, std::string>{W::CM_SACRED_GET, "0007a121"}));
    EXPECT_EQ(sent.back().first, W::CM_SACRED_INFO);
    ASSERT_NE(player->GetItemByFid(8810), nullptr) << "the relic reached the bag";
    // Refused: the information is asked again, and nothing else.
    ASSERT_NO_FATAL_FAILURE(Open(Info(0, {{25000011, 1}, {25000012, 1}, {25000013, 1}})));
    // The refusal names SM_ITEM_MESSAGE, the reply that the accepted combination received above,
    // so it ends the wait for that reply.
    Body no(20000);
    no.Short(-20001).Short(ItemControl::SM_ITEM_MESSAGE);
    game.Server().SetReply(W::CM_SACRED_GET, {Written(std::move(no))});
    game.Server().SetReply(W::CM_SACRED_INFO, {Written(Info(0, {}))});
    // Takes the request that Open has just sent, so the count at the end covers the refusal alone.
    Sent(W::CM_SACRED_INFO, W::CM_SACRED_INFO);
    // Sent through the button again, but without Answered, since the reply expected here is the
    // refusal set above.
    Click("Function/Combin");
    RunFor(W::CombineSeconds + 0.5f);
    ASSERT_TRUE(::testsupport::StepUntilLoopback(driver, [&] { return net->waitPool().empty() && !Shown("Function/Combin"); }, game.Wait));
    EXPECT_EQ(Sent(W::CM_SACRED_INFO, W::CM_SACRED_INFO).size(), 1u);
}

TEST_F(HolyWindowTest, ANewRecordLightsTheDotsAndTheRecordsClearThem) {
    ASSERT_NO_FATAL_FAILURE(Open(Info(0, {})));
    EXPECT_FALSE(DotsOn());
    // Pushed without a request, as news that arrives while the window is open. It must light both
    // the main screen's dot and the one on the record button.
    Body notice(30000);
    notice.Short(901);
    ASSERT_NO_FATAL_FAILURE(Pushed(std::move(notice)));
    EXPECT_TRUE(DotsOn());
    EXPECT_TRUE(Shown("Function/Record/Red"));
    Body records(W::SM_SACRED_BATTLE_LIST);
    // The rows are named by position and keep the order of the reply: the first record becomes row
    // 0 and the second row 1.
    records.Byte(2);
    records.Int(25000012).Byte(1).Str("Raider").Byte(20).Byte(2).Byte(0).Int(10001).Long(0);
    records.Int(25000021).Byte(0).Str("Keeper").Byte(25).Byte(3).Byte(1).Int(10001).Long(0);
    ASSERT_NO_FATAL_FAILURE(Answered(W::CM_SACRED_BATTLE_LIST, {std::move(records)}, [&] { Click("Function/Record"); }));
    EXPECT_FALSE(DotsOn());
    EXPECT_FALSE(Shown("Function/Record/Red"));
    ASSERT_TRUE(Shown("FightRecord"));
    EXPECT_EQ(Text("FightRecord/Grid/0/Name"), "Raider");
    EXPECT_TRUE(Shown("FightRecord/Grid/0/Win"));
    EXPECT_TRUE(Shown("FightRecord/Grid/1/Fail"));
    EXPECT_EQ(Text("FightRecord/Grid/1/About"), "L-40617");
    // No records: the tip alone, the view stays closed.
    w->CloseRecord();
    // With the view closed and the tips emptied, what follows can come just from the reply without
    // records.
    uiEvents.clear();
    ASSERT_NO_FATAL_FAILURE(Answered(W::CM_SACRED_BATTLE_LIST, {std::move(Body(W::SM_SACRED_BATTLE_LIST).Byte(0))}, [&] { w->OpenRecord(); }));
    EXPECT_EQ(Tips(), std::vector<std::string>{"L-40615"});
    EXPECT_FALSE(Shown("FightRecord"));
}

TEST_F(HolyWindowTest, AnAutomaticSeriesTakesItsEnergyStepByStep) {
    ASSERT_NO_FATAL_FAILURE(Open(Info(0, {{25000021, 1}})));
    // The focus is set directly, so the refresh that goes with it is called here too. The second
    // relic is chosen because its fragment is the one owned: one of two, which enables the
    // plunder.
    w->nowFocus = eng::Ref<eng::GameObject>(At("QY/500002"));
    w->RefreshCombin();
    ASSERT_TRUE(PlunderEnabled());
    Body rivals(W::SM_SACRED_PLAYER_LIST);
    rivals.Byte(3);
    // A negative, a positive and a zero id, and the rows are named by them. The first rival
    // carries two heroes, 10003 and the avatar's own 10001, so just one remains to show beside the
    // avatar: slot 1 is on and slot 2 off.
    rivals.Int(-5).Str("Raider").Byte(20).Int(10001).Int(800).Byte(2).Int(10003).Byte(18).Byte(1).Byte(0).Int(10001).Byte(20).Byte(2).Byte(0);
    rivals.Int(6).Str("Keeper").Byte(25).Int(10001).Int(1000).Byte(1).Int(10001).Byte(25).Byte(3).Byte(1);
    rivals.Int(0).Str("Nobody").Byte(1).Int(10001).Int(10).Byte(0);
    ASSERT_NO_FATAL_FAILURE(Answered(W::CM_SACRED_SNATCH_PLAYER_LIST, {std::move(rivals)}, [&] { Click("Function/Fight"); }));
    EXPECT_EQ(Sent(W::CM_SACRED_SNATCH_PLAYER_LIST, W::CM_SACRED_SNATCH_PLAYER_LIST).back().second, "0007a122");
    ASSERT_TRUE(Shown("Fight"));
    EXPECT_TRUE(Shown("Fight/Grid/-5/Low"));
    EXPECT_FALSE(Shown("Fight/Grid/-5/High"));
    EXPECT_TRUE(Shown("Fight/Grid/6/High"));
    EXPECT_FALSE(Shown("Fight/Grid/0/Low"));
    EXPECT_FALSE(Shown("Fight/Grid/0/High"));
    EXPECT_TRUE(Shown("Fight/Grid/-5/1")) << "the hero besides the avatar";
    EXPECT_FALSE(Shown("Fight/Grid/-5/2"));
    // Opens the formation first and notes the target; the plunder itself is sent from the
    // formation's callback.
    Click("Fight/Grid/6/AutoFight");
    ASSERT_TRUE(GameUIFightChange::IsShow());
    EXPECT_EQ(w->targetID, 6);
    WatchQuests();
    ClearQuests();
    // A copy, so the line-up handed to the callback does not refer to the player's own list.
    std::vector<int32_t> list = player->unitNormal;
    ASSERT_NO_FATAL_FAILURE(Answered(W::CM_FIGHT_SACRED, {Battles(3, true)}, [&] { w->FightCallBack(list, {}); }));
    // The first ten hex digits are the target 6 as four bytes and then the byte 01 sent for the
    // automatic series. The rest of the request is left unchecked.
    EXPECT_EQ(Sent(W::CM_FIGHT_SACRED, W::CM_FIGHT_SACRED).back().second.substr(0, 10), "0000000601");
    // One request, but three battles came back, and the quest counts the battles.
    EXPECT_EQ(CountQuest(QuestionFinishType::FIGHT_SACRED), 3u);
    ASSERT_TRUE(GameUIQuickFight::IsShow());
    EXPECT_FALSE(Shown("Fight"));
    std::vector<int32_t> energy;
    uiEvents.clear();
    // Samples 4 s in steps of 0.1 s and notes the energy when it changes. Taking all of it at once
    // would give 10, 4 instead of 10, 8, 6, 4.
    for (int k = 0; k < 40; ++k) {
        RunFor(0.1f);
        const int32_t e = player->GetRes(ResType::Energy);
        if (energy.empty() || energy.back() != e) energy.push_back(e);
    }
    EXPECT_EQ(energy, (std::vector<int32_t>{10, 8, 6, 4})) << "three steps of two";
    EXPECT_EQ(Tips(), std::vector<std::string>{"L-20164"}) << "the series ended by a failed plunder";
    EXPECT_EQ(Sent(W::CM_SACRED_INFO, W::CM_SACRED_INFO).size(), 1u) << "at the end";
}

// Counts beyond the body, and a plunder answered without battles: logged, nothing opens or starts.
TEST_F(HolyWindowTest, RepliesCutShortOrWithoutBattlesAreLoggedAndStartNothing) {
    ASSERT_NO_FATAL_FAILURE(Open(Info(0, {{25000021, 1}})));
    struct Case {
        int16_t request;
        Body reply;
        const char* logged;
    };
    // The first three promise 4, 5 and 3 entries but hold a single number. The last is well formed
    // and simply has no battle, so it must be caught by a check of its own.
    Case cases[] = {
        {W::CM_SACRED_SNATCH_PLAYER_LIST, std::move(Body(W::SM_SACRED_PLAYER_LIST).Byte(4).Int(1)), "relic rivals do not read"},
        {W::CM_FIGHT_SACRED, std::move(Body(W::SM_SACRED_REWARD).Byte(5).Int(1)), "relic battles do not read"},
        {W::CM_SACRED_BATTLE_LIST, std::move(Body(W::SM_SACRED_BATTLE_LIST).Byte(3).Int(1)), "relic records do not read"},
        {W::CM_FIGHT_SACRED, std::move(Body(W::SM_SACRED_REWARD).Byte(0).Byte(0)), "the reply holds no battle"},
    };
    // Not const, because the reply is moved out of the case.
    for (Case& c : cases) {
        SCOPED_TRACE(c.logged);
        engineLog.Clear();
        const int16_t id = c.request;
        ASSERT_NO_FATAL_FAILURE(Answered(c.request, {std::move(c.reply)}, [this, id] {
            // Sends the bare request with the window's own handler for its reply, past the buttons
            // and the checks they make. The request id selects both the reply waited for and the
            // handler.
            SendPackage(id).Send(id == W::CM_SACRED_SNATCH_PLAYER_LIST ? W::SM_SACRED_PLAYER_LIST
                                 : id == W::CM_FIGHT_SACRED            ? W::SM_SACRED_REWARD
                                                                       : W::SM_SACRED_BATTLE_LIST,
                                 id == W::CM_SACRED_SNATCH_PLAYER_LIST ? eng::Handler(w, &W::RefreshFight)
                                 : id == W::CM_FIGHT_SACRED            ? eng::Handler(w, &W::FightBegin)
                                                                       : eng::Handler(w, &W::RefreshRecord),
                                 true);
        }));
        EXPECT_TRUE(Logged(c.logged));
        EXPECT_FALSE(Shown("Fight"));
        EXPECT_FALSE(Shown("FightRecord"));
        EXPECT_FALSE(GameUIQuickFight::IsShow());
        // Still the 10 of the set-up, so no step of a series has taken its two.
        EXPECT_EQ(player->GetRes(ResType::Energy), 10);
    }
}

} // namespace
} // namespace Devozaz::test
