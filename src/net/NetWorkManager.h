#pragma once
// NetWorkManager: the game connection's manager; its dispatcher carries the server's message ids
// and the client ids -10001 to -10007. For now the socket, the receive queue, the awaited-reply
// pool and HTTP belong to later work: this holds what the shell needs (the server-close handler,
// the connection state and the disconnect road).
#include <cstdint>
#include <vector>

#include "src/app/ManagerBase.h"

namespace Devozaz {

class NetWorkManager : public ManagerBase<NetWorkManager> {
public:
    static constexpr int32_t EVENT_NETCONNECTED = -10001;
    static constexpr int32_t EVENT_HTTPRECEIVE = -10004;
    static constexpr int32_t EVENT_POOL_HAVE = -10005;
    static constexpr int32_t EVENT_POOL_NONE = -10006;
    static constexpr int32_t EVENT_POOL_WRONG = -10007;
    // The server's close message.
    static constexpr int32_t SM_SERVER_CLOSE = 30003;

    // Disconnect kinds: silent, lost connection (reconnect offered), closed by the server,
    // time ticks stalled (both back to login).
    static constexpr int32_t DisConnectSilent = 0;
    static constexpr int32_t DisConnectLost = 1;
    static constexpr int32_t DisConnectServerClose = 2;
    static constexpr int32_t DisConnectTimeGap = 3;

    // Registers the server-close handler, with the save flag.
    void Init() override;
    // True when the game socket exists and reports itself connected (no socket yet: false).
    bool IsConnected() const;
    // Drops the unsaved handlers, marks the connection down and, for types 1 to 3 unless a
    // disconnect box is already up, shows the disconnect box.
    void DisConnect(int32_t type);

    // Every DisConnect type asked, in order.
    const std::vector<int32_t>& DisConnectLog() const { return disConnectLog; }
    // Whether a disconnect box is up (cleared when it is answered).
    bool isShowDisConnect = false;

    void Net30003_CallBack(const eng::Objs& objs);

private:
    std::vector<int32_t> disConnectLog;
};

} // namespace Devozaz
