// Entering the world: the enter request 10002, its reply 20002 (a fresh player record, the change
// of scene, the burst of feature requests) and the finishing step once every awaited reply is in.
#include <sys/utsname.h>

#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "src/app/GameControl.h"
#include "src/app/GameData.h"
#include "src/config/Config.h"
#include "src/config/ValueToolAttributes.h"
#include "src/data/DataServices.h"
#include "src/data/PlayerData.h"
#include "src/data/UserDataManager.h"
#include "src/login/GameUILogin.h"
#include "src/login/GameUIRoleList.h"
#include "src/login/RoleListManager.h"
#include "src/login/WorldRequests.h"
#include "src/net/ChatManger.h"
#include "src/net/MessageControl.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"
#include "src/sdk/SdkBridge.h"

namespace Devozaz {
namespace {

// What this machine says about itself for the enter request.
struct Machine {
    std::string model, system, graphics;
};

Machine DescribeMachine() {
    Machine m{eng::Device::PlatformName(), eng::Device::PlatformName(), "headless"};
    utsname u{};
    if (uname(&u) == 0) {
        m.model = u.machine;
        m.system = std::string(u.sysname) + " " + u.release;
    }
    return m;
}

void SendField(int16_t request, int16_t reply, const std::function<void(SendPackage&)>& fields) {
    SendPackage p(request);
    fields(p);
    p.Send(reply, WorldRequests::StandIn(reply), true);
}

} // namespace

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
    p.addString(std::to_string(static_cast<int32_t>(Config::Instance().language())));
    p.addString("");
    p.addString("");
    p.Send(SM_PLAYER_INFO, eng::Handler(this, &GameUIRoleList::EnterGame_CallBack), true);
}

void GameUIRoleList::EnterGame_CallBack(const eng::Objs&) {
    UserDataManager::Instance().mOADataManager->ClearData();
    NetWorkManager* net = NetWorkManager::existing();
    if (net) net->RemoveEvent(SM_PLAYER_INFO, eng::Handler(this, &GameUIRoleList::EnterGame_CallBack));
    std::shared_ptr<ReceiveParse> rp = net ? net->GetReceive() : nullptr;
    if (!rp) return;
    auto player = std::make_shared<PlayerData>();
    NetData::playerData = player;
    if (isFromCreat) {
        if (WorldHooks().goFightShow) {
            WorldHooks().goFightShow();
        } else {
            eng::Log::Warning("the opening show battle is not available; the new role enters the main city");
            if (GameControl* gc = GameControl::instance()) gc->LoadScene(GameState::Main);
        }
    } else if (GameControl* gc = GameControl::instance()) {
        gc->LoadScene(GameState::Main);
    }
    player->SetData(*rp);
    ChatManger::instance = std::make_shared<ChatManger>();
    EnterGame();
    if (GameUILogin::saveServer) eng::Analytics::SetGameServer(std::to_string(GameUILogin::saveServer->id));
}

void GameUIRoleList::EnterGame() {
    PlayerData* player = NetData::playerData.get();
    if (!player) return;
    player->isInit = false;
    GameData::gameState = GameState::Login;
    WorldRequestHooks& h = WorldHooks();
    using namespace WorldRequests;
    RunStep(h.getBagInfo, &GetBagInfo);
    RunStep(h.fightChangeGetInfo, [] { Send(10103, 20103); });
    RunStep(h.petGetInfo, [] { Send(10300, 20300); });
    if (player->meetData && player->meetData->meetId != 0) RunStep(h.meetPetGetInfo, [] { Send(14020, 24020); });
    if (h.questionGetInfo) {
        h.questionGetInfo(true);
    } else {
        player->questionList.clear();
        Send(13200, 23200);
    }
    RunStep(h.choosePassGetInfo, [] {
        Send(12000, 22000);
        SendField(12030, 22030, [](SendPackage& p) { p.addInt(0); });
    });
    RunStep(h.friendGetInfo, [] {
        SendField(14500, 24500, [](SendPackage& p) { p.addByte(0); });
        SendField(14500, 24501, [](SendPackage& p) { p.addByte(1); });
    });
    RunStep(h.dailyGetInfo, [] { Send(12010, 22010); });
    if (h.towerGetInfo)
        h.towerGetInfo(12400);
    else
        Send(12400, 22400);
    if (MessageControl* mc = MessageControl::instance())
        mc->RefreshRes(ResType::None, eng::Handler());
    else
        SendField(MessageControl::CM_RESOURCE_REPLY, MessageControl::SM_RESOURCE_REPLY, [](SendPackage& p) { p.addByte(0); });
    if (h.getMail)
        h.getMail(true);
    else
        Send(13100, 23100);
    RunStep(h.getVipInfo, [] { Send(17200, 27200); });
    RunStep(h.getSevenInfo, [] { Send(16020, 26020); });
    RunStep(h.getActivity, [] {
        Send(16000, 26000);
        Send(16010, 26010);
        Send(16700, 26700);
    });
    RunStep(h.getMeetInfo, [] { Send(14003, 24003); });
    RunStep(h.stoneBoxGetInfo, [] { Send(14100, 24100); });
    if (NetWorkManager* net = NetWorkManager::existing())
        net->AddEvent(NetWorkManager::EVENT_POOL_NONE, eng::Handler(this, &GameUIRoleList::AllOK), false);
}

void GameUIRoleList::AllOK(const eng::Objs&) {
    NetWorkManager* net = NetWorkManager::existing();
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
    WorldRequestHooks& h = WorldHooks();
    if (net && h.mainReOpen.IsLive()) net->AddEvent(OADataManager::SM_OA_REFRESH, h.mainReOpen, true);
    if (std::shared_ptr<SuitData> suit = UserDataManager::Instance().mSuitDataManager->GetCurrentSuit())
        player->EquipSuit(suit->id, suit->starLv);
    DataCall::CheckUpHero();
    player->allPowerOld = ValueToolAttr::GetAllPower(player->unitNormal, player->GetPet(player->unitPetNormal).get());
    if (h.flushQuest) h.flushQuest();
    player->RefreshChapterList();
    PlayerDataManager& pdm = *UserDataManager::Instance().mPlayerDataManager;
    // The flag that says the role was just created outlives the role window (which the loading
    // screen closes before the burst ends), so it decides the per-quest start reports.
    if (pdm.isCreateRole) {
        for (const auto& [id, quest] : player->questionList) {
            if (!quest) continue;
            if (h.dcTaskBegin)
                h.dcTaskBegin(*quest);
            else
                eng::Analytics::TaskBegin(std::to_string(id), 3);
        }
    }
    const int32_t kind = pdm.isCreateRole ? 0 : 1;
    pdm.isCreateRole = false;
    if (h.sdkSendPlayer)
        h.sdkSendPlayer(kind);
    else
        eng::Log::Info("role report " + std::to_string(kind) + " has no account SDK to go to");
    if (h.eventRedDots) h.eventRedDots();
    player->isInit = true;
    if (h.topArenaAskInfo)
        h.topArenaAskInfo(0);
    else
        WorldRequests::TopArenaAskInfo(0);
}

} // namespace Devozaz
