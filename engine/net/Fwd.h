#pragma once
// Declarations of the HTTP client, the pump's sessions and the TCP socket, for headers that only
// point at them; include the type's own header where it is used.

namespace eng::net {
class HttpClient;
class HttpRequest;
class HttpSession;
struct HttpOptions;
class TcpSocket;
struct Address;
struct ConnectResult;
class ReceiveThread;
template <class T>
class FrameQueue;
} // namespace eng::net
