#pragma once
// ServerConfig: the address of the login-server directory, which names the base address of the
// login and version server. The directory base (scheme, host and first path segment) follows the
// build configuration's login-server choice; each base is a setting of the build, and the command
// line may replace the choice with --directory-base (directoryBase).
#include <string>

#include "src/config/Config.h"

#ifndef DEVOZAZ_DIRECTORY_MAIN
#define DEVOZAZ_DIRECTORY_MAIN "https://login.devozaz.example/qoro"
#endif
#ifndef DEVOZAZ_DIRECTORY_ALTERNATE
#define DEVOZAZ_DIRECTORY_ALTERNATE "https://login-global.devozaz.example/qoro"
#endif
#ifndef DEVOZAZ_DIRECTORY_PUBLISHER
#define DEVOZAZ_DIRECTORY_PUBLISHER "http://login.publisher.example/rusk"
#endif

namespace Devozaz {

class ServerConfig {
public:
    static constexpr const char* DirectoryPath = "/plat/platSelfControl/GetLoginServer.php";

    // Replaces the build's directory base when not empty.
    static inline std::string directoryBase;

    // The build's directory base for a login-server choice: the alternate directory for 4, 5 and
    // 7, the publisher's for 8, the main one for every other value.
    static std::string DirectoryBase(ForceLoginServerEnum choice);
    // Base + DirectoryPath + "?ForceLoginServerEnum=e&platEnum=channel&MyRunTime=2&versionCode=0";
    // logged with "LoginServerUrl :".
    static std::string LoginServerUrl();
};

} // namespace Devozaz
