/*
 * Returns static connection state to its starting values field by field, since NetData::Clear
 * drops only the player record and the username.
 */
#include "src/net/NetStatics.h"

#include <chrono>

#include "src/net/IPv6SupportMidleware.h"
#include "src/net/NetData.h"
#include "src/net/NetWorkManager.h"
#include "src/net/SendPackage.h"

namespace Devozaz {

// MessageControl::_instance reads null once the world is reset.
void ResetNetStatics() {
    // Only the flag changes: no socket is closed here, and NetWorkManager::IsConnected asks the
    // socket itself.
    NetData::Connected = false;
    NetData::playerData.reset();
    NetData::basicUrl.clear();
    NetData::payUrl.clear();
    NetData::noticeUrl.clear();
    // This field starts as the text "0", so clearing it would not restore it.
    NetData::table_version_id = "0";
    NetData::server_notice_desc.clear();
    NetData::server_announe_is_can_close = 0;
    NetData::username.clear();
    NetData::password.clear();
    SendPackage::AccountID = 0;
    SendPackage::saveSend.reset();
    SendPackage::saveID = 0;
    SendPackage::saveEvent = {};
    SendPackage::saveRefused = {};
    NetWorkManager::connectTimeout = std::chrono::milliseconds(10000);
    IPv6SupportMidleware::platform = nullptr;
}

} // namespace Devozaz
