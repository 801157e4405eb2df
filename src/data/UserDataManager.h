#pragma once
// The root of the feature data holders: one instance for the whole run, made with every holder
// on first use. InitNetwork, called once when the window manager is made, asks the holders to
// register their handlers with the save flag.
#include "src/data/FeatureDataManagers.h"
#include "src/data/PlayerDataManager.h"

#include <memory>

namespace Devozaz {

class UserDataManager {
public:
    static UserDataManager& Instance();

    // Asks 19 holders, in this order: OA, Boiling, Item, Vip, Server, Suit, City, Equip, Hero,
    // GuildWorld, Chat, Guild, Shop, Quest, Celebrith, Build, Player, Cross, Battle. The friend
    // and land-city holders have no handlers and are not asked.
    void InitNetwork();

    // In the order the root makes them.
    std::unique_ptr<OADataManager> mOADataManager;
    std::unique_ptr<BoilingDataManager> mBoilingDataManager;
    std::unique_ptr<ItemDataManager> mItemDataManager;
    std::unique_ptr<VipDataManager> mVipDataManager;
    std::unique_ptr<ServerDataManager> mServerDataManager;
    std::unique_ptr<SuitDataManager> mSuitDataManager;
    std::unique_ptr<CityDataManager> mCityDataManager;
    std::unique_ptr<EquipDataManager> mEquipDataManager;
    std::unique_ptr<HeroDataManager> mHeroDataManager;
    std::unique_ptr<GuildWorldDataManager> mGuildWorldDataManager;
    std::unique_ptr<PlayerDataManager> mPlayerDataManager;
    std::unique_ptr<ChatDataManager> mChatDataManager;
    std::unique_ptr<FriendDataManager> mFriendDataManager;
    std::unique_ptr<GuildDataManager> mGuildDataManager;
    std::unique_ptr<ShopDataManager> mShopDataManager;
    std::unique_ptr<QuestDataManager> mQuestDataManager;
    std::unique_ptr<CelebrithDataManager> mCelebrithDataManager;
    std::unique_ptr<BuildDataManager> mBuildDataManager;
    std::unique_ptr<DungeonDatamanager> mDungeonDatamanager;
    std::unique_ptr<CrossDataManager> mCrossDataManager;
    std::unique_ptr<BattleDataManager> mBattleDataManager;

private:
    UserDataManager();
};

} // namespace Devozaz
