#pragma once
// One loopback server of the sandbox. Each listens on 127.0.0.1 at a port chosen at start (0 for an
// ephemeral one) and is named in the ready file by Name().
#include <string>

namespace sandbox {

class Service {
public:
    virtual ~Service() = default;
    virtual std::string Name() const = 0;
    // Listens and starts serving; false with error set when it cannot. Returns only once serving
    // (for a cpp-httplib server: wait for is_running(), or a stop() that comes first is lost).
    virtual bool Start(std::string* error) = 0;
    // Stops serving and releases every thread and socket; safe more than once.
    virtual void Stop() = 0;
    // "127.0.0.1:PORT" once started.
    virtual std::string Address() const = 0;
};

} // namespace sandbox
