// "version build SRC OUT --version a.b.c [--base a.b.c] ...": the resource-server tree of a
// version from bundle sources (src/devtools/VersionBuild.h says what it writes).
#include "apps/devozaz-tools/Verbs.h"

#include <iostream>

#include "src/devtools/VersionBuild.h"

namespace DevozazTools {

int RunVersionBuild(std::span<const std::string> args) { return Devozaz::VersionCommand(args, std::cout, std::cerr); }

namespace {
const VerbRegistrar registrar({"version",
                               "build SRC OUT --version a.b.c [--base a.b.c] [--platform Android|IOS|PC] "
                               "[--tables DIR] [--table-version ID] [--overwrite]   bundles of SRC's folders, "
                               "then the version's server folders under OUT\n",
                               &RunVersionBuild});
} // namespace

} // namespace DevozazTools
