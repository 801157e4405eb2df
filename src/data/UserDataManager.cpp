/*
 * Makes the single root of the feature data holders and has them register their message handlers,
 * and carries out part of the work of the cross-server, guild-world and suit holders. Entering the
 * cross server takes two exchanges: the first reply stores an address, and Msg_EnterCross then
 * connects to it and asks to enter. The message readers here take all values into locals and check
 * the body before they store anything.
 */
#include "src/data/UserDataManager.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "src/campaign/TeamControl.h"
#include "src/data/HolderNetwork.h"
#include "src/data/PlayerData.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/ReceiveParse.h"
#include "src/net/SendPackage.h"
#include "src/shop/OADataManager.h"

namespace Devozaz {

void CrossDataManager::Msg_TryEnterCross() {
    SendPackage(CM_TRY_ENTER_CROSS).Send(CM_TRY_ENTER_CROSS, eng::Handler(this, &CrossDataManager::TryEnterCross_bak), true);
}

void CrossDataManager::TryEnterCross_bak(const eng::Objs&) {
    // The handler is taken off on its first reply; the next Msg_TryEnterCross passes it in again.
    if (NetWorkManager* net = NetWorkManager::existing())
        net->RemoveEvent(CM_TRY_ENTER_CROSS, eng::Handler(this, &CrossDataManager::TryEnterCross_bak));
    holder::WithReceive(CM_TRY_ENTER_CROSS, [this](ReceiveParse& rp) {
        std::string ip = rp.getString();
        const int32_t port = rp.getInt();
        // Checked before the members are written, so a short reply throws and leaves the earlier
        // address and port in place.
        if (rp.ReadPastBody()) throw FrameReadError("the reply runs past the body");
        crossIp = std::move(ip);
        crossPort = port;
        eng::Log::Info("可以进入跨服服务器 ip=" + crossIp + " port=" + std::to_string(crossPort));
    });
}

void CrossDataManager::Msg_EnterCross() {
    // Counts every call, including those that stop below for want of an address or a connection.
    ++enterAsked;
    PlayerData* p = NetData::playerData.get();
    const int32_t playerId = p ? p->id : 0;
    eng::Log::Error("进入跨服服务器, playerId = " + std::to_string(playerId));
    // Connecting closes the game connection first: without an address that can work there would
    // be no connection left at all.
    if (crossIp.empty() || crossPort < 1 || crossPort > 65535) {
        eng::Log::Warning("cross server entry skipped: no usable cross server address (" + crossIp + ":" +
                          std::to_string(crossPort) + ")");
        return;
    }
    NetWorkManager* net = NetWorkManager::instance();
    // The entry request goes out only once ConnectSocket has succeeded; on failure nothing is sent
    // and no handler is passed on.
    if (!net || !net->ConnectSocket(crossIp, crossPort)) return;
    SendPackage pkg(CM_ENTER_CROSS);
    pkg.addInt(playerId);
    // The answer arrives under a different number from the request, so the handler is tied to
    // SM_CROSS_ENTER, not CM_ENTER_CROSS.
    pkg.Send(SM_CROSS_ENTER, eng::Handler(this, &CrossDataManager::EnterCross_bak), true);
}

void GuildWorldDataManager::InitNetWork() { holder::Register(SM_WORLDGUILD_TIME, this, &GuildWorldDataManager::SmWorldGuildTime); }

void GuildWorldDataManager::SmWorldGuildTime(const eng::Objs&) {
    holder::WithReceive(SM_WORLDGUILD_TIME, [this](ReceiveParse& rp) { ReadTimes(rp); });
}

void GuildWorldDataManager::ReadTimes(ReceiveParse& rp) {
    int32_t t[6];
    // The body holds three start and end pairs in a fixed order: match, troop, battle. The
    // assignments below depend on it.
    for (int32_t& v : t) v = rp.getInt();
    // One check after the loop covers all six reads, and it comes before the first member changes,
    // so old and new times are never mixed.
    if (rp.ReadPastBody()) throw FrameReadError("the times run past the body");
    tMatchStartTime = t[0];
    tMatchEndTime = t[1];
    tTroopStartTime = t[2];
    tTroopEndTime = t[3];
    tBattleStartTime = t[4];
    tBattleEndTime = t[5];
}

// Returns the first dressed suit in list order, or null when none is dressed; null entries are
// skipped.
std::shared_ptr<SuitData> SuitDataManager::GetCurrentSuit() const {
    for (const auto& suit : mSuitDataList)
        if (suit && suit->isDress)
            return suit;
    return nullptr;
}

bool SuitDataManager::IsSuitCanCombineOrStarUp() const {
    // A suit can pass only one of the two tests, since IsCanCombine wants it not yet combined and
    // IsCanStarUp wants it combined. The search stops at the first match.
    for (const auto& suit : mSuitDataList)
        if (suit && (suit->IsCanCombine() || suit->IsCanStarUp()))
            return true;
    return false;
}

UserDataManager& UserDataManager::Instance() {
    // The holders are built while this static is still being initialised, so no holder's
    // constructor may call Instance().
    static UserDataManager instance;
    return instance;
}

// Members are initialised in the order the header declares them, whatever the order of this list.
// A new holder needs its member there and its make_unique here, or its pointer stays null.
UserDataManager::UserDataManager()
    : mOADataManager(std::make_unique<OADataManager>()),
      mBoilingDataManager(std::make_unique<BoilingDataManager>()),
      mItemDataManager(std::make_unique<ItemDataManager>()),
      mVipDataManager(std::make_unique<VipDataManager>()),
      mServerDataManager(std::make_unique<ServerDataManager>()),
      mSuitDataManager(std::make_unique<SuitDataManager>()),
      mCityDataManager(std::make_unique<CityDataManager>()),
      mEquipDataManager(std::make_unique<EquipDataManager>()),
      mHeroDataManager(std::make_unique<HeroDataManager>()),
      mGuildWorldDataManager(std::make_unique<GuildWorldDataManager>()),
      mPlayerDataManager(std::make_unique<PlayerDataManager>()),
      mChatDataManager(std::make_unique<ChatDataManager>()),
      mFriendDataManager(std::make_unique<FriendDataManager>()),
      mGuildDataManager(std::make_unique<GuildDataManager>()),
      mShopDataManager(std::make_unique<ShopDataManager>()),
      mQuestDataManager(std::make_unique<QuestDataManager>()),
      mCelebrithDataManager(std::make_unique<CelebrithDataManager>()),
      mBuildDataManager(std::make_unique<BuildDataManager>()),
      mDungeonDatamanager(std::make_unique<DungeonDatamanager>()),
      mCrossDataManager(std::make_unique<CrossDataManager>()),
      mBattleDataManager(std::make_unique<BattleDataManager>()) {}

void UserDataManager::InitNetwork() {
    // Borrowed pointers in the order of registration, which differs from the order of creation:
    // the player holder, for one, comes after the build holder. A new holder with handlers must be
    // added here too, or its InitNetWork is not called.
    DataManagerInterface* holders[] = {
        mOADataManager.get(),     mBoilingDataManager.get(), mItemDataManager.get(),  mVipDataManager.get(),
        mServerDataManager.get(), mSuitDataManager.get(),    mCityDataManager.get(),  mEquipDataManager.get(),
        mHeroDataManager.get(),   mGuildWorldDataManager.get(), mChatDataManager.get(), mGuildDataManager.get(),
        mShopDataManager.get(),   mQuestDataManager.get(),   mCelebrithDataManager.get(), mBuildDataManager.get(),
        mPlayerDataManager.get(), mCrossDataManager.get(),   mBattleDataManager.get(),
    };
    for (DataManagerInterface* h : holders)
        h->InitNetWork();
    // TeamControl is not a holder of this root, so it is asked separately, after the others.
    TeamControl::InitNetWork();
}

} // namespace Devozaz
