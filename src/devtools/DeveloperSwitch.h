#pragma once
// The developer tools ship inside the client but work only where both the build and the package
// allow them: a build made with the developer tools (a release build leaves them out) and a
// package whose Config.txt was read and states "isTest": true. A missing or broken Config.txt
// gives the test flag's default, which never turns them on. The developer program
// (devozaz-tools) is a developer's own and needs neither. Anywhere else they refuse and log why.
#include <string_view>

namespace Devozaz {

class Config;

// True where the tools work. Otherwise logs at error level that the named tool is off.
bool DeveloperToolsOn(std::string_view tool);
// The rule itself: built with the tools, and the configuration read from a file that states the
// test flag (null: none read).
bool DeveloperToolsAllowed(bool built, const Config* config);
// Whether this build has the developer tools.
bool DeveloperToolsBuilt();
// The developer program marks itself at its start.
void SetDeveloperProgram(bool on);

} // namespace Devozaz
