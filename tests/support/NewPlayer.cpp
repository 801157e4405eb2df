/*
 * Makes a default player record, shared by the caller and NetData::playerData, which drops its
 * earlier one.
 */
#include "tests/support/NewPlayer.h"

#include "src/data/PlayerData.h"
#include "src/net/NetData.h"

namespace testsupport {

std::shared_ptr<Devozaz::PlayerData> NewPlayer() {
    auto p = std::make_shared<Devozaz::PlayerData>();
    Devozaz::NetData::playerData = p;
    return p;
}

} // namespace testsupport
