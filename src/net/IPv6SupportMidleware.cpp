/*
 * Asks the platform hook which address to connect to, and keeps the given host as IPv4 when the
 * hook is unset, throws or gives no IPv6 form.
 */
#include "src/net/IPv6SupportMidleware.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/util/Text.h"

namespace Devozaz {

IPv6SupportMidleware::Result IPv6SupportMidleware::getIPType(const std::string& serverIp,
                                                             const std::string& serverPorts) {
    Result r;
    r.newServerIp = serverIp;
    try {
        std::string answer = platform ? platform(serverIp, serverPorts) : serverIp + "&&ipv4";
        // Empty pieces are dropped, so "host&&ipv6" gives the two parts host and ipv6.
        auto parts = eng::Split(answer, '&', true);
        if (parts.size() >= 2 && parts[1] == "ipv6") {
            r.newServerIp = parts[0];
            r.mIPType = eng::net::AddressFamily::IPv6;
        }
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("GetIPv6 error:") + e.what());
    }
    return r;
}

} // namespace Devozaz
