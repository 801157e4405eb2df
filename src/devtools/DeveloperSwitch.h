#pragma once
// The developer tools ship inside the client but only work in a test build (the build
// configuration's "isTest"); in any other build they refuse and log why.
#include <string_view>

namespace Devozaz {

// True in a test build. Otherwise logs at error level that the named tool is off and returns false.
bool DeveloperToolsOn(std::string_view tool);

} // namespace Devozaz
