#pragma once
// The client's logger: writes to the engine's log only while its switch is on. The root object sets
// the switch from the build configuration's test flag; until then every message is dropped.
#include <string_view>

namespace eng {
class Object;
}

namespace Devozaz {

class Debuger {
public:
    static inline bool EnableLog = false;

    static void Log(std::string_view message);
    static void LogError(std::string_view message);
    // The same, naming the engine object the message concerns.
    static void Log(std::string_view message, const eng::Object* context);
    static void LogError(std::string_view message, const eng::Object* context);
};

} // namespace Devozaz
