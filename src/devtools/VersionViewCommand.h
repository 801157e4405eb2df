#pragma once
// "versionview show|scan|save SEARCH_PATH [--platform Android|IOS|PC] [--crc CRC_PATH]
// [--version a.b.c]": the version tool from the command line. show prints the folder's history,
// scan also what is new or changed, save scans and then saves the history and the full list.
#include <ostream>
#include <span>
#include <string>

namespace Devozaz {

// Returns the exit code: 0 done, 1 the work stopped on an error, 2 a wrong command line.
int VersionViewCommand(std::span<const std::string> args, std::ostream& out, std::ostream& err);

} // namespace Devozaz
