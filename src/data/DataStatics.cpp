/*
 * Returns the player data to its starting state in two steps: three static containers of HeroBase
 * are emptied, then each holder listed here is overwritten in place with a default-constructed
 * one. Addresses therefore stay valid while the contents go.
 */
#include "src/data/DataStatics.h"

#include "src/data/HeroData.h"
#include "src/data/UserDataManager.h"
#include "src/shop/OADataManager.h"

namespace Devozaz {

namespace {

// A holder as the root made it; the holder itself stays, since its handlers name it.
template <class Holder>
void Fresh(const std::unique_ptr<Holder>& holder) {
    *holder = Holder{};
}

} // namespace

void ResetDataStatics() {
    HeroBase::mainHero.clear();
    HeroBase::needPart.clear();
    HeroBase::suitHeroId.clear();
    // Fresh dereferences its pointer without a check, so the manager must already own these
    // holders when the reset runs.
    UserDataManager& u = UserDataManager::Instance();
    // FeatureDataManagers.h only forward-declares OADataManager; this assignment needs the full
    // type from src/shop/OADataManager.h.
    Fresh(u.mOADataManager);
    Fresh(u.mBoilingDataManager);
    Fresh(u.mItemDataManager);
    Fresh(u.mVipDataManager);
    Fresh(u.mServerDataManager);
    Fresh(u.mSuitDataManager);
    Fresh(u.mCityDataManager);
    Fresh(u.mEquipDataManager);
    Fresh(u.mHeroDataManager);
    Fresh(u.mGuildWorldDataManager);
    Fresh(u.mPlayerDataManager);
    Fresh(u.mChatDataManager);
    Fresh(u.mFriendDataManager);
    Fresh(u.mGuildDataManager);
    Fresh(u.mShopDataManager);
    Fresh(u.mQuestDataManager);
    Fresh(u.mCelebrithDataManager);
    Fresh(u.mBuildDataManager);
    Fresh(u.mDungeonDatamanager);
    Fresh(u.mCrossDataManager);
    Fresh(u.mBattleDataManager);
}

} // namespace Devozaz
