// "battle run ...": one simulated battle on the virtual clock (src/devtools/BattleRunCommand.h);
// "battle replay ...": one server record replayed the same way.
#include "apps/devozaz-tools/Verbs.h"

#include "src/devtools/BattleRunCommand.h"

#include <iostream>

namespace DevozazTools {
namespace {

int RunBattle(std::span<const std::string> args) { return Devozaz::BattleRunCommand(args, std::cout, std::cerr); }

const VerbRegistrar registrar({"battle",
                               "run --tables DIR --setup FILE.json [--draws FILE.json] --trace OUT.json   one "
                               "simulated battle, written as a trace\n"
                               "replay --tables DIR --record FILE --kind KIND [--level ID] [--draws FILE.json] --trace "
                               "OUT.json   one server record (its body's bytes) replayed, written as a trace\n",
                               RunBattle});

} // namespace
} // namespace DevozazTools
