#pragma once
// Which address the game socket connects to. The platform layer may answer a host with an IPv6
// form ("address&&ipv6"); without one the host is used as given, as IPv4.
#include <functional>
#include <string>

#include "engine/net/TcpSocket.h"

namespace Devozaz {

class IPv6SupportMidleware {
public:
    struct Result {
        std::string newServerIp;
        eng::net::AddressFamily mIPType = eng::net::AddressFamily::IPv4;
    };

    // The platform layer's answer for a host and port ("address&&ipv4" or "address&&ipv6").
    // Unset (desktop, Android): the host itself with "&&ipv4".
    static inline std::function<std::string(const std::string& serverIp, const std::string& serverPorts)> platform;

    static Result getIPType(const std::string& serverIp, const std::string& serverPorts);
};

} // namespace Devozaz
