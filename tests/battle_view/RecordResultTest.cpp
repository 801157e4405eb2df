// The result views of battles that replay a server record (player-versus-player, team) and of
// the world boss: what they show, what their controls send and where they lead.
#include "tests/battle_view/ResultFixture.h"

#include "src/app/DevozazTools.h"
#include "src/arena/BossPanel.h"
#include "src/arena/GameUIPvpArena.h"
#include "engine/res/Templates.h"
#include "src/battle_view/result/GameUIBattleResult_PvP.h"
#include "src/battle_view/result/GameUIBattleResult_Team.h"
#include "src/battle_view/result/GameUIBattleResult_WorldBoss.h"
#include "src/battle_view/result/ResultParts.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/main/cells/RoleIconPrefab.h"
#include "src/main/rewards/MessageJumpPanel.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tweener.h"

#include <set>

namespace Devozaz::test {
namespace {

// A drop block of one gold amount.
std::vector<uint8_t> Gold(int32_t amount) {
    // The amount is written high byte first: 800 is 0x0320 and gives the four bytes 0, 0, 3, 32.
    // The whole block is eight bytes long.
    return {1, 1, static_cast<uint8_t>(amount >> 24), static_cast<uint8_t>(amount >> 16),
            static_cast<uint8_t>(amount >> 8), static_cast<uint8_t>(amount), 0, 0};
}

// Tests of the player-versus-player view. Arena keeps a made-up record, lets the manager prepare
// it and ends the battle, after which the tests read the view or call its button handlers
// directly.
class PvPResultTest : public ResultTest {
protected:
    // A record of the player's side (id 1, avatar 10001 with one other hero) against side 2.
    void Arena(BattleType type, bool won, int32_t ourId = 1) {
        // A fresh battle on every call lets one test run Arena several times. The fixture's battle
        // pointer and the static one must name the same object, because End writes through the
        // first. The new battle also needs its own rewardData, as the fixture's belonged to the
        // old one.
        BattleManager::battleData = battle = std::make_shared<BattleData>();
        battle->rewardData = std::make_shared<RewardData>();
        W::Side ours = Ours({Hero(1, 10001, 1000), Hero(2, 10002, 900)});
        // The default 1 equals the player's id from the fixture. Another id makes it a record of
        // two strangers.
        ours.id = ourId;
        W::Side theirs = Theirs({Hero(1, 10003, 900), Hero(2, 10004, 800), Hero(3, 10001, 700), Hero(4, 10002, 600)});
        // The one strike takes 5 from their first hero: 900 - 5 = 895. The record id 31 comes back
        // in the replay and share tests.
        Keep(type, W::Pvp(31, won, {ours, theirs}, {{Strike(1, 1000, {Hit(101, -5, 895)})}}));
        // Has to run before End, because it turns the kept reply into battle->record, which the
        // next line requires.
        manager->PrepareArena();
        ASSERT_NE(battle->record, nullptr);
        End(type, won);
    }
    GameUIBattleResult_PvP& View() { return *window->areaResult; }
    // The distance and direction of the slide, whatever position it starts from.
    static eng::Vec3 Slide(const GameUIBattleResult_PvP::Side& s) { return s.panel->to - s.panel->from; }
};

TEST_F(PvPResultTest, MarksAndSlidesFollowTheOutcome) {
    // Both outcomes run on the same window, so the second pass also shows that the marks and
    // slides are set anew for a new result.
    for (bool won : {true, false}) {
        Arena(BattleType::Arena, won);
        EXPECT_EQ(View().left.win->spriteName(), won ? "jiesuan_shengli" : "jiesuan_shibai");
        EXPECT_EQ(View().right.win->spriteName(), won ? "jiesuan_shibai" : "jiesuan_shengli");
        // The right slide is the left one negated. With a win the left moves by (10, 40) and the
        // right by (-10, -40); with a loss it is (-15, -40) and (15, 40). The winner goes up by 40
        // either way, but the sideways distance is 10 after a win and 15 after a loss.
        const eng::Vec3 left = Slide(View().left), right = Slide(View().right);
        EXPECT_EQ(left.x, won ? 10 : -15);
        EXPECT_EQ(left.y, won ? 40 : -40);
        EXPECT_EQ(right.x, won ? -10 : 15);
        EXPECT_EQ(right.y, won ? -40 : 40);
        EXPECT_TRUE(View().left.panel->enabled()) << "the slide plays";
    }
}

TEST_F(PvPResultTest, ShowsThePlayersAndTheirHeroesButNotTheAvatarTwice) {
    Arena(BattleType::Arena, true);
    EXPECT_TRUE(Shown("PvP"));
    EXPECT_EQ(View().left.name->text().find("ours") != std::string::npos, true);
    // Collects the visibility of each side's six slots. Slots do not close up: on the left, hero
    // 10001 is the avatar, so slot 0 is hidden and 10002 stays in slot 1.
    std::vector<bool> left, right;
    for (const auto& s : View().left.heroList)
        left.push_back(s->gameObject()->activeSelf());
    for (const auto& s : View().right.heroList)
        right.push_back(s->gameObject()->activeSelf());
    EXPECT_EQ(left, (std::vector<bool>{false, true, false, false, false, false})) << "the avatar is the portrait";
    EXPECT_EQ(right, (std::vector<bool>{false, true, true, true, false, false})) << "four heroes, avatar 10003 first";
    EXPECT_TRUE(Shown("PvP/BottomRight/ButtomShareWorld"));
    EXPECT_FALSE(Shown("PvP/BottomRight/ButtomShareGuild")) << "the player is in no guild";
}

TEST_F(PvPResultTest, ReplayPlaysTheSameRecordAgainInPlace) {
    Arena(BattleType::Arena, true);
    // Holding the ended battle keeps its memory in use, so the new battle cannot get the same
    // address and the pointer comparison below means something.
    const std::shared_ptr<BattleData> ended = BattleManager::battleData;
    View().ButtonPvPReplay();
    ASSERT_NE(BattleManager::battleData, ended);
    EXPECT_TRUE(BattleManager::battleData->again);
    ASSERT_NE(BattleManager::battleData->record, nullptr);
    // The id is that of the record Arena kept, so the replay runs on the same fight and not on a
    // new one.
    EXPECT_EQ(BattleManager::battleData->record->battleID, 31);
    EXPECT_FALSE(window->IsShow());
}

TEST_F(PvPResultTest, ACityFightRefusesReplayAndWorldShareButNotGuildShare) {
    // Any id but 0 puts the player in a guild here; 0 means none, as the end of this test shows.
    player->meetData->meetId = 9;
    Arena(BattleType::City, true);
    const std::shared_ptr<BattleData> ended = BattleManager::battleData;
    // Drops the events from opening the window, so that Tips holds just what the two clicks below
    // cause, in click order.
    uiEvents.clear();
    View().ButtonPvPReplay();
    View().ButtonPvPShareWorld();
    EXPECT_EQ(Tips(), (std::vector<std::string>{DevozazTools::GetLanguage(-41466), DevozazTools::GetLanguage(-41467)}));
    // The same pointer as before the click: the refused replay has not started a new battle.
    EXPECT_EQ(BattleManager::battleData, ended);
    uiEvents.clear();
    View().ButtonPvPShareGuild();
    EXPECT_TRUE(Tips().empty()) << "the share box opens";
    // Changed while the view is open, so the handler has to look up the guild at the click and not
    // when the result was shown.
    player->meetData->meetId = 0;
    View().ButtonPvPShareGuild();
    EXPECT_EQ(Tips(), (std::vector<std::string>{DevozazTools::GetLanguage(-20038)}));
}

TEST_F(PvPResultTest, AShareSendsTheLinkLineAndTheRecordId) {
    Arena(BattleType::Arena, true);
    // Empties the list of sent frames, so that the next look does not include what was sent while
    // the result opened.
    Sent();
    // The first argument is the box's answer: 0 is a cancel and 1, used below, a confirmation.
    View().ButtonPvPShareWorld_CallBack(0, "cancelled");
    EXPECT_TRUE(Sent().empty()) << "a cancelled box sends nothing";
    View().ButtonPvPShareGuild_CallBack(1, "see [FF0000]this");
    std::vector<sandbox::ReceivedFrame> sent = Sent();
    // One confirmed share makes two frames, first the chat line with its link and then the message
    // with the record id.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, 15001);
    auto line = ReceiveParse::FromFrame(sent[0].bytes);
    // The body has to be read in the order it was written, the byte before the string.
    EXPECT_EQ(line->getByte(), 2);
    const std::string text = line->getString();
    // The link carries the record id 31. The colour tag typed by the user is gone, while the
    // view's own green tag and its closing marks stay.
    EXPECT_EQ(text, "[url=SavePvP,31]see this[00FF00]<ours VS theirs>(" + DevozazTools::GetLanguage(-40819) +
                        ")[-][/url]")
        << "the typed text carries no markup of its own";
    EXPECT_EQ(sent[1].id, 12215);
    // The record id as four bytes, high byte first: 31 is 0x1f.
    EXPECT_EQ(Hex(sent[1]), "0000001f");
    EXPECT_EQ(Tips().back(), DevozazTools::GetLanguage(-20150));
}

TEST_F(PvPResultTest, ExitShowsTheRewardUnstoredAndLeadsByKind) {
    GameUIPvpArena::RegisterTemplate();
    // The exit is expected to show the arena window, so one has to exist before the button is
    // called.
    eng::Templates::Instantiate(GameUIPvpArena::TemplateName);
    MessageJumpPanel::awardList.clear();
    Arena(BattleType::Arena, true);
    // Put in after the battle ended, so this gold has not gone through the ending and it is the
    // exit that meets it.
    battle->rewardData->resultRes.Set(ResType::Gold, 40);
    // Cleared after Arena, so that an award line found below was logged by the exit.
    engineLog.Clear();
    View().ButtonPvPExit();
    // This fixture makes no award window, so the popup takes the award and, its add flag being
    // off, stores nothing.
    EXPECT_TRUE(engineLog.Contains("add award")) << "the reward goes to the award popup";
    EXPECT_EQ(DevozazTools::GetRes(ResType::Gold), 0) << "shown, not stored";
    // The exit also empties the battle's reward once it has been handed over.
    EXPECT_EQ(BattleManager::battleData->rewardData->Count(), 0);
    EXPECT_TRUE(GameUIPvpArena::IsShow());
    EXPECT_EQ(GameData::gameNextState, GameState::Battle) << "the arena window opens in the battle scene";
    // Another pair's record, from a link: exit leaves the battle; an empty reward opens no popup.
    Arena(BattleType::Record, true, 77);
    // This battle has a new, empty rewardData from Arena, and the log is cleared again so that the
    // first exit's award line cannot be found.
    engineLog.Clear();
    View().ButtonPvPExit();
    EXPECT_FALSE(engineLog.Contains("add award"));
    EXPECT_EQ(GameData::gameNextState, GameState::Main);
}

// Tests of the team view. They differ in the reward tail sent with the record and in the player's
// teamRewardCount, which must be set before Team because the result is shown inside that call.
class TeamResultTest : public ResultTest {
protected:
    // The player (id 1) with Ann (2, same server) and Bo (3, server 2); rewards for 1, 2 and 3.
    void Team(bool won, const std::vector<uint8_t>& tail) {
        // The members differ in id, site and, for Bo, server. The site order is Ann 1, the player
        // 2, Bo 3, so it is not the id order.
        W::Member me, ann, bo;
        me.id = 1, me.name = "ours", me.site = 2;
        ann.id = 2, ann.name = "Ann", ann.site = 1;
        bo.id = 3, bo.name = "Bo", bo.site = 3, bo.serverId = 2;
        battle->levelID = 1;
        Keep(BattleType::Multiplayer, W::Pve(won, {me, ann, bo}, {{Strike(2, 1000, {Hit(105, -30, 70)})}}, tail), 22053);
        // Reads the kept reply into battle->record, so it comes after Keep and before End.
        manager->PrepareMultiplayer();
        ASSERT_NE(battle->record, nullptr);
        End(BattleType::Multiplayer, won);
    }
    // Builds the rewards that follow the record: a count byte, then for each reward a four-byte
    // owner id and a gold block of eight bytes. Two rewards make 1 + 2 * 12 = 25 bytes. Count and
    // id are each cut to one byte, so both must stay below 256.
    static std::vector<uint8_t> Tail(const std::vector<std::pair<int32_t, int32_t>>& rewards) {
        std::vector<uint8_t> t{static_cast<uint8_t>(rewards.size())};
        for (auto [id, gold] : rewards) {
            t.insert(t.end(), {0, 0, 0, static_cast<uint8_t>(id)});
            std::vector<uint8_t> g = Gold(gold);
            t.insert(t.end(), g.begin(), g.end());
        }
        return t;
    }
    GameUIBattleResult_Team& View() { return *window->teamResult; }
    eng::GameObject* Box(int i) { return Part("Team/RootWin/Boxes/" + std::to_string(i)); }
    // The name on the box's item label, which tells whose reward the box shows.
    std::string Owner(int i) { return result::LabelAt(Box(i), "Item/Label")->text(); }
    // Looks at the state the box's animator is in, so a box counts as open as soon as its opening
    // animation has started.
    bool Open(int i) { return Box(i)->FindChild("Effect_baoxiang02/Root2")->GetComponent<eng::Animator>()->currentState() == "Root2_Open"; }
};

TEST_F(TeamResultTest, APickStoresThePlayersRewardOnceAndTheTimerFillsTheOthers) {
    // The one reward left is used up when the won result is shown: the count is 0 before a box is
    // picked.
    player->teamRewardCount = 1;
    Team(true, Tail({{1, 100}, {2, 200}, {3, 300}}));
    EXPECT_EQ(View().rewardPlayerIds, (std::vector<int32_t>{1, 2, 3})) << "the reward tail is read";
    EXPECT_EQ(player->teamRewardCount, 0);
    // The player's reward is the first in the tail, yet the third box gives it. The box picked
    // does not decide the reward.
    View().ButtonChooseBox(Box(2));
    EXPECT_EQ(DevozazTools::GetRes(ResType::Gold), 100);
    EXPECT_TRUE(Open(2));
    EXPECT_EQ(Owner(2), "ours");
    EXPECT_EQ(result::LabelAt(Box(2), "Item/Label")->color(), eng::Color::Green());
    EXPECT_FALSE(Box(0)->FindChild("Item")->GetComponent<eng::ui::Button>()->isEnabled()) << "no second pick";
    // The countdown is still running at 7 seconds and over at 8, and an early pick does not
    // shorten it.
    driver.Advance(7.0f);
    EXPECT_FALSE(Open(0)) << "the boxes wait for the countdown's end";
    driver.Advance(1.0f);
    EXPECT_TRUE(Open(0));
    EXPECT_TRUE(Open(1));
    // Compared as sets, because the test leaves open which of the two remaining boxes goes to Ann
    // and which to Bo.
    EXPECT_EQ((std::set<std::string>{Owner(0), Owner(1)}), (std::set<std::string>{"Ann", "Bo"}));
    EXPECT_EQ(result::LabelAt(Box(0), "Item/Label")->color(), eng::Color::White());
    EXPECT_FALSE(Open(3)) << "more boxes than rewards";
    EXPECT_TRUE(Shown("Team/RootWin/RootExitWin"));
    // The end of the countdown must not add the 100 again that the pick has already stored.
    EXPECT_EQ(DevozazTools::GetRes(ResType::Gold), 100) << "stored once";
    EXPECT_EQ(player->teamData, nullptr);
}

TEST_F(TeamResultTest, WithoutAPickTheTimerStoresThePlayersRewardOnce) {
    player->teamRewardCount = 1;
    // The second reward has the owner id 0, which belongs to no member of the team.
    Team(true, Tail({{1, 100}, {0, 50}}));
    // The full countdown without a click, so the timer is what hands out the player's reward.
    driver.Advance(8.0f);
    EXPECT_EQ(DevozazTools::GetRes(ResType::Gold), 100) << "the server granted it: the bag takes it";
    std::set<std::string> owners{Owner(0), Owner(1)};
    EXPECT_EQ(owners, (std::set<std::string>{"ours", ""})) << "an owner id 0 shows no name";
}

// The win layout pops up and, at the end of its animation, readies the boxes again; each box that
// has popped up sparkles. A lost result shows no box.
TEST_F(TeamResultTest, TheBoxesSparkleOnceTheWinLayoutAndTheyHavePoppedUp) {
    // Counts the boxes, out of five, whose particle object is switched on.
    auto sparkles = [&] {
        int n = 0;
        for (int i = 0; i < 5; ++i)
            n += Box(i)->FindChild("Effect_baoxiang02/Root2/Effect_baoxiang/Particle System")->activeSelf() ? 1 : 0;
        return n;
    };
    Team(true, Tail({{1, 100}}));
    EXPECT_EQ(sparkles(), 0) << "the boxes are still popping up";
    // One second is enough for the layout and the boxes to pop up, yet well short of the 8 second
    // countdown, so a pick is still possible.
    driver.Advance(1.0f);
    EXPECT_EQ(Part("Team/RootWin")->transform().localScale().x, 1) << "the win layout has opened";
    // Five although there is a single reward: the sparkle belongs to the box and does not tell
    // whether it holds something.
    EXPECT_EQ(sparkles(), 5);
    EXPECT_TRUE(Box(0)->FindChild("Item")->GetComponent<eng::ui::Button>()->isEnabled()) << "a pick is open";
}

TEST_F(TeamResultTest, NoRewardsLeftRefusesAPick) {
    // With no reward left the pick is refused, and the countdown stores nothing either. The box
    // still opens with the owner's name, so showing a reward and storing it are separate.
    player->teamRewardCount = 0;
    Team(true, Tail({{1, 100}}));
    uiEvents.clear();
    View().ButtonChooseBox(Box(0));
    EXPECT_EQ(Tips(), (std::vector<std::string>{DevozazTools::GetLanguage(-20034)}));
    driver.Advance(8.0f);
    EXPECT_EQ(DevozazTools::GetRes(ResType::Gold), 0);
    EXPECT_EQ(Owner(0), "ours");
}

TEST_F(TeamResultTest, MembersShowWithServerAndBefriendControls) {
    // Set before Team, since the befriend controls are decided when the members are drawn.
    player->serverID = 1;
    Team(false, Tail({}));
    EXPECT_TRUE(Shown("Team/RootFail"));
    EXPECT_FALSE(Shown("Team/RootWin"));
    const std::vector<eng::Ref<eng::GameObject>>& slots = View().teamListFail;
    // The player has no slot, so the first one belongs to Ann with id 2.
    EXPECT_EQ(slots[0]->name(), "2") << "a slot is named by its member's id";
    EXPECT_TRUE(slots[0]->FindChild("AddFriend")->activeSelf()) << "Ann, on the player's server";
    EXPECT_FALSE(slots[1]->FindChild("AddFriend")->activeSelf()) << "Bo, from another server";
    EXPECT_FALSE(slots[2]->activeSelf()) << "two members, the third slot hidden";
    Sent();
    // The handler gets just the slot object. The id it sends, 2, is the name the slot was given.
    View().ButtonAddFriend(slots[0].Get());
    std::vector<sandbox::ReceivedFrame> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 14501);
    EXPECT_EQ(Hex(sent[0]), "00000002");
    // The control goes away once the request is sent, so it cannot be clicked a second time.
    EXPECT_FALSE(slots[0]->FindChild("AddFriend")->activeSelf());
}

TEST_F(ResultTest, TheWorldBossCountsItsDamageAndStoresItsReward) {
    battle->totalHurt = 12345;
    // Set before End, because ending a boss battle is what sends the request 12006. Reply also
    // takes the current count of arrivals, from which Receive waits for one more.
    Reply(12006, 22023, Gold(800));
    BossPanel::iAuto = false;
    // Ended as a lost battle, yet the reward below is still stored.
    End(BattleType::Boss, false);
    Receive();
    EXPECT_EQ(DevozazTools::GetRes(ResType::Gold), 800) << "the drop is added and stored";
    EXPECT_TRUE(Shown("WorldBoss"));
    auto text = [&](const char* p) { return result::LabelAt(window->gameObject(), p)->text(); };
    EXPECT_EQ(text("WorldBoss/HurtLabel"), "0");
    // The damage counts up from 0: after 0.8 seconds it has not reached the total, after 1.8
    // seconds it has.
    driver.Advance(0.8f);
    EXPECT_NE(text("WorldBoss/HurtLabel"), "+12345");
    driver.Advance(1.0f);
    EXPECT_EQ(text("WorldBoss/HurtLabel"), "+12345");
    EXPECT_EQ(text("WorldBoss/GoldLabel"), "+800");
    EXPECT_TRUE(window->IsShow()) << "without auto mode the view stays";
    // Turned on after the view was drawn, so that the exit button has something to switch off.
    BossPanel::iAuto = true;
    window->worldBossResult->ButtonExit();
    EXPECT_EQ(GameData::gameNextState, GameState::Main);
    EXPECT_FALSE(BossPanel::iAuto) << "the exit ends the automatic fights";
}

TEST_F(ResultTest, TheWorldBossInAutoModeGoesBackToTheBossWindow) {
    Reply(12006, 22023, {0, 0, 0});
    // Has to be on before the battle ends: the view is then expected to leave without a click.
    BossPanel::iAuto = true;
    player->level = 30; // above the boss window's level limit
    BossPanel::RegisterTemplate();
    // The boss window must exist in the scene for the view to return to it.
    eng::Templates::Instantiate(BossPanel::TemplateName);
    End(BattleType::Boss, true);
    Receive();
    // No button is called: after 1.7 seconds the view has closed itself and shown the boss window.
    driver.Advance(1.7f);
    EXPECT_TRUE(BossPanel::IsShow());
    EXPECT_FALSE(window->IsShow());
    // The flag is static and would carry over into the tests that run after this one.
    BossPanel::iAuto = false;
}

} // namespace
} // namespace Devozaz::test
