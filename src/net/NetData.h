#pragma once
// The connection's shared state: whether the game connection is up, the logged-in player, and the
// addresses and versions that the version check and the login fill in.
#include <cstdint>
#include <memory>
#include <string>

#include "src/data/PlayerData.h"

namespace Devozaz {

class NetData {
public:
    NetData() = delete;

    static inline bool Connected = false;
    // From entering the world until returning to login; null otherwise.
    static inline std::shared_ptr<PlayerData> playerData;

    static inline std::string basicUrl;
    static inline std::string payUrl;
    static inline std::string noticeUrl;
    static inline std::string table_version_id = "0";
    static inline std::string server_notice_desc;
    static inline int32_t server_announe_is_can_close = 0;
};

} // namespace Devozaz
