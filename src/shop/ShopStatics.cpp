/*
 * Puts static state of the shop windows back to fixed starting values, so that nothing kept from
 * earlier use is carried on. ResetShopStatics is the single entry: it calls a helper for each of
 * the two windows with many fields and sets the others directly. No window instance is touched, so
 * an open window is not redrawn by this. A static added to one of these classes keeps its old
 * value until it gets a line here.
 */
#include "src/shop/ShopStatics.h"

#include "src/shop/ActivityPanel.h"
#include "src/shop/MainStore.h"
#include "src/shop/PayPanel.h"
#include "src/shop/SevenPanel.h"
#include "src/shop/VIPPanel.h"

namespace Devozaz {

namespace {

void ResetActivityPanel() {
    ActivityPanel::lastIndex = -1;
    ActivityPanel::awardIndex = 0;
    ActivityPanel::hasDay = ActivityPanel::getDay = false;
    ActivityPanel::indexDay = 0;
    ActivityPanel::hasLogin = ActivityPanel::getLogin = false;
    ActivityPanel::indexLogin = 0;
    ActivityPanel::hasOnline = false;
    ActivityPanel::indexOnline = 0;
    ActivityPanel::timeOnline = 0;
    ActivityPanel::nowIndexOnline = 0;
    ActivityPanel::hasEat = false;
    ActivityPanel::eatLast = 0;
    ActivityPanel::beginEatTime.clear();
    ActivityPanel::endEatTime.clear();
    ActivityPanel::hasBuy = false;
    ActivityPanel::getMoney = false;
    ActivityPanel::fundReceiveLevelList.clear();
    ActivityPanel::wishPoolItem.clear();
    ActivityPanel::wishPoolNum.clear();
    ActivityPanel::canGetWish = false;
    ActivityPanel::wishGet.reset();
    ActivityPanel::nowChoose = -1;
    ActivityPanel::fundClickLevel = ActivityPanel::fundPrice = ActivityPanel::fundVip = 0;
    ActivityPanel::mouthRewardType = 0;
    ActivityPanel::itemNum = 0;
    ActivityPanel::itemName.clear();
    ActivityPanel::saveBuyWishIndex = 0;
    ActivityPanel::luckState = {};
    ActivityPanel::nowMode = 0;
}

// These values repeat the initialisers in the SevenPanel class, so a changed default has to be
// changed in both places.
void ResetSevenPanel() {
    SevenPanel::nowDay = 1;
    SevenPanel::focusDay = 1;
    SevenPanel::canBuyNum.clear();
    SevenPanel::canReceiveNum.clear();
    SevenPanel::saveTime = 0;
    SevenPanel::dayRed = {};
}

} // namespace

void ResetShopStatics() {
    ResetActivityPanel();
    MainStore::lastIndex = -1;
    PayPanel::allMode.clear();
    PayPanel::nowMode = 0;
    PayPanel::progress = {};
    ResetSevenPanel();
    VIPPanel::opened = 0;
    VIPPanel::lastOpened = -1;
}

} // namespace Devozaz
