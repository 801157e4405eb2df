// "bundle SRC_FOLDER OUT_FOLDER": packs one bundle source folder into a bundle file and its
// readable manifest.
#include "apps/devozaz-tools/Verbs.h"

#include <iostream>

#include "src/devtools/VersionBuild.h"

namespace DevozazTools {

int RunBundle(std::span<const std::string> args) { return Devozaz::BundleCommand(args, std::cout, std::cerr); }

namespace {
const VerbRegistrar registrar({"bundle", "SRC_FOLDER OUT_FOLDER   one bundle source into OUT_FOLDER/NAME.bundle\n",
                               &RunBundle});
} // namespace

} // namespace DevozazTools
