// Entering the world: the enter request 10002, its reply 20002 (a fresh player record, the change
// of scene, the burst of feature requests) and the finishing step once every awaited reply is in.
#include <sys/utsname.h>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/arena/DailyPanel.h"
#include "src/arena/GameUITower.h"
#include "src/arena/TopArenaPanel.h"
#include "src/battle/BattleManager.h"
#include "src/battle_view/GameUIFightChange.h"
#include "src/campaign/GameUIChoosePass.h"
#include "src/campaign/GameUIQuestion.h"
#include "src/campaign/QuestControl.h"
#include "src/config/Config.h"
#include "src/config/ValueToolAttributes.h"
#include "src/data/PlayerData.h"
#include "src/data/UserDataManager.h"
#include "src/guild/GameUIGrp_Meet.h"
#include "src/guild/MeetPet.h"
#include "src/heroes/GameUIHero.h"
#include "src/heroes/PetPanel.h"
#include "src/items/GameUIBag.h"
#include "src/items/GameUIStoneBox.h"
#include "src/login/GameUILogin.h"
#include "src/login/GameUIRoleList.h"
#include "src/login/RoleListManager.h"
#include "src/main/hud/GameUIMain.h"
#include "src/social/ChatManger.h"
#include "src/net/MessageControl.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/net/UnreadReply.h"
#include "src/sdk/SDKManagerAdapter.h"
#include "src/sdk/SdkBridge.h"
#include "src/shop/ActivityPanel.h"
#include "src/shop/OADataManager.h"
#include "src/shop/PayPanel.h"
#include "src/shop/SevenPanel.h"
#include "src/social/GameUIFriend.h"
#include "src/social/MailPanel.h"

namespace Devozaz {
namespace {

// What this machine says about itself for the enter request.
struct Machine {
    // Filled by DescribeMachine and read only by SelectRoleEnter, which sends the three texts in
    // this order.
    std::string model, system, graphics;
};

// Both model and system start as the platform name, so they are never left unset if uname fails.
// When it succeeds, model becomes the hardware name, such as x86_64, and system the kernel name
// and release joined by a space. The graphics text stays the same in both cases.
Machine DescribeMachine() {
    Machine m{eng::Device::PlatformName(), eng::Device::PlatformName(), "headless"};
    utsname u{};
    if (uname(&u) == 0) {
        m.model = u.machine;
        m.system = std::string(u.sysname) + " " + u.release;
    }
    return m;
}

} // namespace

// The order of the add calls is the layout of the request: a field inserted or moved here shifts
// those behind it, so the list can only change together with the receiving side. The empty and "0"
// texts hold their places for the same reason.
void GameUIRoleList::SelectRoleEnter() {
    eng::Settings::Current().Save();
    const Machine machine = DescribeMachine();
    SendPackage p(CM_ENTER_WORLD);
    p.addInt(RoleListManager::LastPerson());
    p.addString(eng::Device::DeviceId());
    p.addInt(SdkBridge::GetSDKChanel());
    p.addString(lastAccountId);
    p.addString(machine.model);
    p.addString(machine.system);
    p.addString(machine.graphics);
    p.addByte(static_cast<uint8_t>(SdkBridge::RuntimePlatform));
    p.addString("0");
    p.addString("0");
    p.addString(GameData::VERSION_PACKAGE);
    p.addString(SdkBridge::GetPackageName());
    // The language travels as the decimal text of its enum value, so renumbering that enum changes
    // what is sent.
    p.addString(std::to_string(static_cast<int32_t>(Config::Instance().language())));
    p.addString("");
    p.addString("");
    p.Send(SM_PLAYER_INFO, eng::Handler(this, &GameUIRoleList::EnterGame_CallBack), true);
}

// Order matters here: the handler goes first, then the new player record is put in place, the
// scene change is started, the record is filled from the reply, and EnterGame sends the requests
// that rely on it.
void GameUIRoleList::EnterGame_CallBack(const eng::Objs&) {
    UserDataManager::Instance().mOADataManager->ClearData();
    NetWorkManager* net = NetWorkManager::existing();
    // Removed before the check for a missing reply, so the early return below leaves no handler
    // behind either.
    if (net) net->RemoveEvent(SM_PLAYER_INFO, eng::Handler(this, &GameUIRoleList::EnterGame_CallBack));
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    if (!rp) return;
    auto player = std::make_shared<PlayerData>();
    // The record becomes the current one while still unfilled, so whatever the scene change runs
    // at once finds the new player and not that of an earlier role. SetData fills the same object
    // afterwards.
    NetData::playerData = player;
    // A role that was just created goes into the show battle first, while an existing role goes
    // straight to the main scene.
    if (isFromCreat) {
        BattleManager::GoFight(0, BattleType::Show, 0, nullptr);
    } else if (GameControl* gc = GameControl::instance()) {
        gc->LoadScene(GameState::Main);
    }
    player->SetData(*rp);
    ChatManger::instance = std::make_shared<ChatManger>();
    EnterGame();
    if (GameUILogin::saveServer) eng::Analytics::SetGameServer(std::to_string(GameUILogin::saveServer->id));
}

// Sends the burst of requests and then waits for the pool to run empty. The player's isInit stays
// false from here until the end of AllOK, which marks the time when its data is still incomplete.
void GameUIRoleList::EnterGame() {
    PlayerData* player = NetData::playerData.get();
    if (!player) return;
    player->isInit = false;
    // Set after the scene change was asked for in EnterGame_CallBack, so it replaces a state set
    // on that path up to now.
    GameData::gameState = GameState::Login;
    GameUIBag::GetBagInfo();
    GameUIFightChange::GetInfo();
    PetPanel::GetInfo();
    // The pet request is made only for a player with a non-zero meetId.
    if (player->meetData && player->meetData->meetId != 0) MeetPet::GetInfo(eng::Handler());
    GameUIQuestion::GetInfo(true);
    GameUIChoosePass::GetInfo();
    GameUIFriend::GetInfo();
    DailyPanel::GetInfo();
    GameUITower::GetInfo(12400);
    if (MessageControl* mc = MessageControl::instance()) {
        mc->RefreshRes(ResType::None, eng::Handler());
    } else {
        SendPackage p(MessageControl::CM_RESOURCE_REPLY);
        p.addByte(0);
        SendAwaitingUnread<MessageControl::SM_RESOURCE_REPLY>(p);
    }
    MailPanel::GetMail(true);
    PayPanel::GetVipInfo();
    SevenPanel::GetSevenInfo();
    ActivityPanel::GetActivity();
    GameUIGrp_Meet::GetMeetInfo(eng::Handler(&GameUIGrp_Meet::CallBack_GetData));
    GameUIStoneBox::GetInfo();
    // Added after the requests have been made, so a pool that is empty before or between them
    // cannot start AllOK early.
    if (NetWorkManager* net = NetWorkManager::existing())
        net->AddEvent(NetWorkManager::EVENT_POOL_NONE, eng::Handler(this, &GameUIRoleList::AllOK), false);
}

void GameUIRoleList::AllOK(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
    // Taken off first because the work below may send requests of its own, such as AskInfo at the
    // end. When the pool emptied again, a handler left in place would run the whole step a second
    // time.
    if (net) net->RemoveEvent(NetWorkManager::EVENT_POOL_NONE, eng::Handler(this, &GameUIRoleList::AllOK));
    std::shared_ptr<PlayerData> player = NetData::playerData;
    if (!player) return;
    player->RefreshTrialAttr();
    player->RefreshHomeAttr();
    player->RefreshFasion();
    player->RefreshEquipment();
    player->RefreshSuit();
    player->RefreshCombination();
    player->RefreshHeroListAttr();
    if (net) net->AddEvent(OADataManager::SM_OA_REFRESH, eng::Handler(&GameUIMain::ReOpen), true);
    if (std::shared_ptr<SuitData> suit = UserDataManager::Instance().mSuitDataManager->GetCurrentSuit())
        player->EquipSuit(suit->id, suit->starLv);
    GameUIHero::CheckUpHero();
    // Measured after the refreshes and the suit, so the stored power already includes what they
    // add.
    player->allPowerOld = ValueToolAttr::GetAllPower(player->unitNormal, player->GetPet(player->unitPetNormal).get());
    QuestControl::FlushQuest(nullptr);
    player->RefreshChapterList();
    PlayerDataManager& pdm = *UserDataManager::Instance().mPlayerDataManager;
    // The flag that says the role was just created outlives the role window (which the loading
    // screen closes before the burst ends), so it decides the per-quest start reports.
    if (pdm.isCreateRole) {
        for (const auto& [id, quest] : player->questionList)
            if (quest) QuestControl::ReportTaskBegin(quest);
    }
    // Must be read before the next line clears the flag: 0 reports a role just created, 1 an
    // existing one. With the two lines swapped it would be 1 each time.
    const int32_t kind = pdm.isCreateRole ? 0 : 1;
    pdm.isCreateRole = false;
    if (SDKManagerAdapter* sdk = SDKManagerAdapter::Current())
        sdk->SendPlayer(kind);
    else
        eng::Log::Info("role report " + std::to_string(kind) + " has no account SDK to go to");
    UserDataManager::Instance().mOADataManager->SetOnceRed();
    GameUIMain::SomeDayRed();
    GameUIMain::LimitTimeRed();
    GameUIMain::FirstPayRed();
    // Closes the span opened in EnterGame. It comes after the refreshes and the red marks, so code
    // that tests isInit does not see a half-prepared player.
    player->isInit = true;
    TopArenaPanel::AskInfo(0);
}

} // namespace Devozaz
