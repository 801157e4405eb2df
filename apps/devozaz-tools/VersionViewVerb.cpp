// "versionview show|scan|save SEARCH_PATH ...": the version tool on a platform folder of the
// development share (src/devtools/VersionViewCommand.h).
#include "apps/devozaz-tools/Verbs.h"

#include <iostream>

#include "src/devtools/VersionViewCommand.h"

namespace DevozazTools {

int RunVersionView(std::span<const std::string> args) { return Devozaz::VersionViewCommand(args, std::cout, std::cerr); }

namespace {
const VerbRegistrar registrar({"versionview",
                               "show|scan|save SEARCH_PATH [--platform Android|IOS|PC] [--crc CRC_PATH] "
                               "[--version a.b.c]   history of SEARCH_PATH/PLATFORM, new and changed files, "
                               "and (save) the history with the full list \"Version\"\n",
                               &RunVersionView});
} // namespace

} // namespace DevozazTools
