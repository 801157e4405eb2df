#include "src/app/Debuger.h"

#include <string>

#include "engine/core/Log.h"

namespace Devozaz {

void Debuger::Log(std::string_view message) {
    if (EnableLog) eng::Log::Info(message);
}

void Debuger::LogError(std::string_view message) {
    if (EnableLog) eng::Log::Error(message);
}

// The context only helps a person find the object in an editor; headless logs carry the text alone.
void Debuger::Log(std::string_view message, const eng::Object*) { Log(message); }

void Debuger::LogError(std::string_view message, const eng::Object*) { LogError(message); }

} // namespace Devozaz
