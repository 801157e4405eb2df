// The guild hall's windows painted at the render size as a player reads them: the hall with its
// characters, the declaration in its box, the building overview and the level-up window, prayer,
// the task cards and the task view, the guild pet while it is fed and while it is fought, and the
// pet's task rewards; each label's text in its box and standing out, no two texts meeting and no
// sprite showing its name. With DEVOZAZ_SCREENS set to a folder, each is also written there as a
// PNG to look at.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Toggle.h"
#include "src/config/XmlManager.h"
#include "src/data/FeatureRecords.h"
#include "src/data/PlayerData.h"
#include "src/data/QuestionData.h"
#include "src/guild/Assistant.h"
#include "src/guild/MeetPet.h"
#include "src/guild/MeetPetTaskReward.h"
#include "src/guild/MeetTask.h"
#include "src/guild/Pray.h"
#include "src/guild/RootMeetMain.h"
#include "src/main/hud/GameUIMain.h"
#include "src/net/NetData.h"
#include "tests/app/desktop/ScreenFixture.h"
#include "tests/support/LanguageTexts.h"

namespace Devozaz::test {
namespace {

// Brings the guild hall and the features behind its characters on screen, one state per case, and
// has their labels checked. A case writes the data it needs beyond what SetUp laid down, then
// calls ShowHall() or Enter(), and last opens or refreshes the part it is about; the data goes
// first so that the opening calls find it. The shared state lies in NetData::playerData, with the
// guild in its meetData, and in the RootMeetMain that Hall() returns.
RootMeetMain* Hall() { return RootMeetMain::instance(); }

// The root is shown first and refreshed afterwards: the view, the chosen tab, then the red marks.
// Enter() goes through here too, so a change reaches the feature cases as well.
void ShowHall() {
    RootMeetMain& h = *Hall();
    h.RootShow(true);
    // Without a character list the slots have no names to show, so they get fixed ones; once a
    // list exists this is skipped.
    if (!h._npcInfoList) {
        // The slots' names as the characters' rows give them; the models stay out of a still test.
        const char* names[] = {"Steward", "Merchant", "Soldier", "Pet keeper", "Effigy", "Task master"};
        // Names go by child order, slot 0 being the Steward, and there are six, so Npc may hold no
        // more than six slots. A slot must have a child called Label, while one whose child lacks
        // the Label component is passed over.
        for (int i = 0; i < h.Npc->ChildCount(); ++i)
            if (auto* l = h.Npc->GetChild(i)->FindChild("Label")->GetComponent<eng::ui::Label>()) l->SetText(names[i]);
    }
    RootMeetMain::UpdateView();
    h.OnToggleClickHandle();
    RootMeetMain::RefreshRed();
}

// A character's feature over the hall, as its tap opens it (the still hall has no character list
// to tap through).
void Enter(int32_t npc) {
    // The hall is set up in full and then stripped. Hiding comes before the feature is opened, so
    // it cannot take away what has just been opened, and the corner groups' texts do not get among
    // the feature's.
    ShowHall();
    RootMeetMain& h = *Hall();
    for (const auto& g : {h.Top, h.TopLeft, h.TopRight, h.BottomLeft, h.BottomRight}) g->SetActive(false);
    h.HideExcept(0);
    // An id without a case leaves the stripped hall. The task feature is merely switched on here,
    // so its cases call Show() themselves afterwards.
    switch (npc) {
    case MeetIni::AVATAR_NPC_HELP: h.assistant->Open(); break;
    case MeetIni::AVATAR_NPC_EFFIGY: h.pray->Open(); break;
    case MeetIni::AVATAR_NPC_TASK: h.meetTask->gameObject()->SetActive(true); break;
    case MeetIni::AVATAR_NPC_PET: h.meetPet->Open(); break;
    default: break;
    }
}

// Gives the two states of the pet: fed to 900 of 1000 with no fight yet, or fed in full with the
// fight open. The remaining fields are the same in both. It needs the guild data that SetUp
// creates.
void SetPet(bool fought) {
    MeetData& meet = *NetData::playerData->meetData;
    meet.petId = 1;
    meet.petName = "Guild pet Lv.1";
    meet.maxFeedValue = 1000;
    meet.currentFeedValue = fought ? 1000 : 900;
    meet.isCanFight = fought;
    // With maxHP 50000 in the row for pet 1, this leaves the pet at 80 percent.
    meet.currentHP = 40000;
    meet.myFeedCount = 1;
    meet.myFightCount = 1;
    // The two amounts, 600 and 300, add up to the 900 of the feeding state.
    meet.petRankList = {{"Ann", 9, 600}, {"Wanderer", 1005, 300}};
    MeetHurtVO a{9, {2500, 3500}, "Ann"};
    // Init() is called once the values are in and before the entry goes into hurtPlayerList,
    // because the list holds copies and a later call would not reach them. Ann's values add up to
    // 6000, twice Wanderer's 3000.
    a.Init();
    MeetHurtVO b{1005, {3000}, "Wanderer"};
    b.Init();
    meet.hurtPlayerList = {a, b};
}

std::vector<ScreenCase> Cases() {
    const std::string hall = "MeetMainPanel/";
    return {
        {"Hall", "MeetMainPanel", ShowHall,
         {hall + "Top/titleLabel", hall + "Top/levelLabel", hall + "Npc/1018/Label", hall + "Npc/1021/Label", hall + "Npc/1023/Label",
          hall + "BottomLeft/TabLabel", hall + "BottomLeft/Tabs/0/Label", hall + "TopRight/Manager/Label", hall + "TopLeft/Back/Label"}},
        {"Declaration", "MeetMainPanel",
         [] {
             ShowHall();
             // Switches to the second tab once ShowHall() has set the hall up; the label path
             // Tabs/1 uses the same index.
             Hall()->toggleList[1]->Set(true);
         },
         {hall + "BottomLeft/TabLabel", hall + "BottomLeft/Tabs/1/Label", hall + "BottomLeft/Submit/Label"}},
        {"Buildings", "MeetMainPanel", [] { Enter(MeetIni::AVATAR_NPC_HELP); },
         {hall + "Assistant/p_ui/Title", hall + "Assistant/p_ui/grid/Itemshop/Name", hall + "Assistant/p_ui/grid/Itemshop/Level"}},
        {"LevelUp", "MeetMainPanel",
         [] {
             Enter(MeetIni::AVATAR_NPC_HELP);
             // The level-up window is reached by tapping an entry of the overview, so the overview
             // has to be open first. The window hangs beside Assistant under MeetMainPanel, not
             // inside it, and so stays visible when the overview is hidden below.
             Hall()->assistant->OnClickHandle(Hall()->assistant->itemList[1].Get());
             // The overview under the window is a case of its own.
             Hall()->assistant->gameObject()->SetActive(false);
         },
         {hall + "LevelWin/p_ui/title", hall + "LevelWin/p_ui/Level", hall + "LevelWin/p_ui/payLabel", hall + "LevelWin/p_ui/MoneyLabel",
          hall + "LevelWin/p_ui/DescLabel", hall + "LevelWin/p_ui/LevelUp/Label"}},
        {"Prayer", "MeetMainPanel", [] { Enter(MeetIni::AVATAR_NPC_EFFIGY); },
         {hall + "Pray/p_ui/Title", hall + "Pray/p_ui/Grid/PrayItem/MoneyLabel", hall + "Pray/p_ui/Grid/PrayItem/btn/Label"}},
        {"TaskCards", "MeetMainPanel",
         [] {
             // The ids need rows in the quest table of SetUp. This case sets no current quest and
             // gets the three cards; the next one sets currentQuestId and gets the detail view.
             NetData::playerData->meetData->meetTaskVO.taskIdList = {601, 602, 603};
             Enter(MeetIni::AVATAR_NPC_TASK);
             Hall()->meetTask->Show();
         },
         {hall + "MeetTask/p_ui/taskThree/threeGrid/MeetTaskItem/TitleLabel", hall + "MeetTask/p_ui/taskThree/countLabel",
          hall + "MeetTask/p_ui/taskThree/freeLabel", hall + "MeetTask/p_ui/taskThree/freeBtn/Label"}},
        {"TaskView", "MeetMainPanel",
         [] {
             PlayerData& p = *NetData::playerData;
             p.meetData->meetTaskVO.currentQuestId = 601;
             // The quest has to be the current one and also stand in the question list under the
             // same number. Its curNum of 1 lies below the 2 in the args of row 601.
             auto q = std::make_shared<QuestionData>(601);
             q->curNum = 1;
             q->state = 1;
             p.questionList.Set(601, q);
             Enter(MeetIni::AVATAR_NPC_TASK);
             Hall()->meetTask->Show();
         },
         {hall + "MeetTask/p_ui/taskDetail/nameLabel", hall + "MeetTask/p_ui/taskDetail/descLabel",
          hall + "MeetTask/p_ui/taskDetail/curLabel", hall + "MeetTask/p_ui/taskDetail/btn/Label"}},
        {"PetFed", "MeetMainPanel",
         [] {
             SetPet(false);
             Enter(MeetIni::AVATAR_NPC_PET);
             Hall()->meetPet->UpdateView();
         },
         {hall + "MeetPet/p_ui/PetName", hall + "MeetPet/p_ui/petFood/Percent", hall + "MeetPet/p_ui/petFood/WeiYangLabel",
          hall + "MeetPet/p_ui/petFood/petRank/grid/MeetRankItem/PlayerName", hall + "MeetPet/p_ui/petFood/Feed/Label"}},
        {"PetFought", "MeetMainPanel",
         [] {
             SetPet(true);
             Enter(MeetIni::AVATAR_NPC_PET);
             Hall()->meetPet->UpdateView();
         },
         {hall + "MeetPet/p_ui/petFight/FightPercent", hall + "MeetPet/p_ui/petFight/subTime",
          hall + "MeetPet/p_ui/petFight/PetFightRank/grid/MeetRankItem/FoodLabel", hall + "MeetPet/p_ui/petFight/Fight/Label"}},
        {"PetTasks", "MeetMainPanel",
         [] {
             PlayerData& p = *NetData::playerData;
             auto q = std::make_shared<QuestionData>(701);
             q->state = 1;
             p.questionList.Set(701, q);
             // The pet is filled in and entered first because the reward window is opened from the
             // pet's own view.
             SetPet(true);
             Enter(MeetIni::AVATAR_NPC_PET);
             Hall()->meetPet->OpenReward();
         },
         {hall + "MeetPetTaskReward/p_ui/grid/OneMeetPetTask/titleLabel", hall + "MeetPetTaskReward/p_ui/grid/OneMeetPetTask/buttonGet/Label",
          hall + "MeetPetTaskReward/p_ui/7/Label"}},
    };
}

class GuildHallScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        SetLanguageTexts({{-40146, "Notice"}, {-40147, "Declaration"}, {-40966, "Main hall"}, {-40888, "Guild shop"},
                          {-40068, "Shop next level: more goods."}, {-51030, "Coast patrol"}, {-51031, "Win one battle."},
                          {-51032, "Supply run"}, {-51033, "Buy stamina once."}, {-51034, "Hall guard"}, {-51035, "Hand over a piece."},
                          {-51038, "Pet damage"}, {-40134, "Hand in"}, {-40773, "Go"}, {-41567, " ({0} damage)"}});
        // Three rows, ids 1 to 3, match the maximum levels of 3 set below; the last one has costs
        // of 0.
        ASSERT_TRUE(XmlManager::ParseXml(XmlType::guildTemplate,
                                         "<root><guildTemplate id=\"1\" mainLevelUp=\"1000\" shopLevelUp=\"600\"/>"
                                         "<guildTemplate id=\"2\" mainLevelUp=\"2000\" shopLevelUp=\"1200\"/>"
                                         "<guildTemplate id=\"3\" mainLevelUp=\"0\" shopLevelUp=\"0\"/></root>")
                        .ok());
        ASSERT_TRUE(XmlManager::ParseXml(XmlType::constantTemplate,
                                         "<root><constantTemplate id=\"35\" value=\"4,3,3,3,6,4\"/><constantTemplate id=\"96\" value=\"3\"/>"
                                         "<constantTemplate id=\"97\" value=\"5\"/><constantTemplate id=\"101\" value=\"1,1000,2,2,20,3,2,50,4\"/>"
                                         "<constantTemplate id=\"105\" value=\"0,0,10,20,50\"/><constantTemplate id=\"106\" value=\"5\"/></root>")
                        .ok());
        // Quests 601 to 603 are the task cards and 701 is the pet's task. Row 603 has no quality
        // attribute, so a card without one is drawn as well.
        ASSERT_TRUE(XmlManager::ParseXml(XmlType::questTemplate,
                                         "<root><questTemplate id=\"601\" type=\"4\" condition_task=\"36\" args=\"2\" quality=\"1\" "
                                         "name_i18n=\"-51030\" description_i18n=\"-51031\"/><questTemplate id=\"602\" type=\"4\" "
                                         "condition_task=\"35\" args=\"1\" quality=\"2\" name_i18n=\"-51032\" description_i18n=\"-51033\"/>"
                                         "<questTemplate id=\"603\" type=\"4\" condition_task=\"36\" args=\"1\" name_i18n=\"-51034\" "
                                         "description_i18n=\"-51035\"/><questTemplate id=\"701\" type=\"7\" condition_task=\"66\" "
                                         "args=\"5000\" name_i18n=\"-51038\" description_i18n=\"-51038\"/></root>")
                        .ok());
        ASSERT_TRUE(XmlManager::ParseXml(XmlType::guildBossTemplate,
                                         "<root><guildBossTemplate id=\"1\" maxHP=\"50000\" maxFeedCount=\"1000\" needItemId=\"209001\"/></root>")
                        .ok());
        CreateGameControl();
        std::shared_ptr<PlayerData> p = Wanderer(30);
        // Taken by reference, so the levels and texts written below land in the guild data itself
        // and not in a copy.
        MeetData& meet = JoinTide(*p, 2);
        meet.shopBuildLevel = 1;
        meet.taskBuildLevel = 1;
        meet.GongGao = "Sail at dawn";
        meet.Xuanyan = "Sea folk who sail together";
        meet.BuildingMaxLevel = meet.ShopMaxLevel = meet.TaskMaxLevel = meet.PetMaxLevel = 3;
        // The member list holds just the player, under the same id 1005 that the pet's rankings
        // use.
        MeetPlayerItemData self;
        self.playerId = 1005;
        self.playerName = "Wanderer";
        self.postLevel = 4;
        meet.playerlist = std::vector<MeetPlayerItemData>{self};
        // Enough for the shop's 600 in row 1 but not for the main hall's 1000.
        p->SetRes(ResType::MeetZiJin, 880, false);
        GameUIMain::RegisterTemplate();
        RootMeetMain::RegisterTemplate();
        InstantiateUnderCamera({GameUIMain::TemplateName, RootMeetMain::TemplateName});
    }
};

TEST_P(GuildHallScreensTest, EveryLabelIsDrawnInItsBoxAndStandsOut) {
    ExpectWindowReads(ShowOverMain(60, "guildhall-", kCamera), kCamera, GetParam().labels, {}, {.apart = true, .whole = true});
}

INSTANTIATE_TEST_SUITE_P(Screens, GuildHallScreensTest, ::testing::ValuesIn(Cases()), CaseName());

} // namespace
} // namespace Devozaz::test
