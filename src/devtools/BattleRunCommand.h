#pragma once
// "battle run --tables DIR --setup FILE.json [--draws FILE.json] --trace OUT.json": one battle of
// a simulated kind, headless on the virtual clock, written out as a trace. Exit 0 after a battle,
// 1 on bad input (the trace then carries "error"), 2 on a bad command line.
#include <ostream>
#include <span>
#include <string>

namespace Devozaz {

int BattleRunCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace Devozaz
