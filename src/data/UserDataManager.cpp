#include "src/data/UserDataManager.h"

#include "src/app/NotBuilt.h"
#include "src/campaign/TeamControl.h"
#include "src/net/UnreadReply.h"

namespace Devozaz {

void CrossDataManager::Msg_TryEnterCross() { SendAwaitingUnread<CM_TRY_ENTER_CROSS>(CM_TRY_ENTER_CROSS); }

void CrossDataManager::Msg_EnterCross() {
    NotBuilt("CrossDataManager.Msg_EnterCross");
    ++enterAsked;
}

std::shared_ptr<SuitData> SuitDataManager::GetCurrentSuit() const {
    for (const auto& suit : suitList)
        if (suit && suit->isDress)
            return suit;
    return nullptr;
}

UserDataManager& UserDataManager::Instance() {
    static UserDataManager instance;
    return instance;
}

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
    DataManagerInterface* holders[] = {
        mOADataManager.get(),     mBoilingDataManager.get(), mItemDataManager.get(),  mVipDataManager.get(),
        mServerDataManager.get(), mSuitDataManager.get(),    mCityDataManager.get(),  mEquipDataManager.get(),
        mHeroDataManager.get(),   mGuildWorldDataManager.get(), mChatDataManager.get(), mGuildDataManager.get(),
        mShopDataManager.get(),   mQuestDataManager.get(),   mCelebrithDataManager.get(), mBuildDataManager.get(),
        mPlayerDataManager.get(), mCrossDataManager.get(),   mBattleDataManager.get(),
    };
    for (DataManagerInterface* h : holders)
        h->InitNetWork();
    TeamControl::InitNetWork();
}

} // namespace Devozaz
