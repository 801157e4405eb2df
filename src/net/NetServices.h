#pragma once
// Points the shell's and the data model's hooks at the connection: window reports and other sends
// go out on the game socket, handlers read the current message, and the client text 105 and the
// pool reset reach NetWorkManager. Registers the waiting indicator's template. Safe to call more
// than once.

namespace Devozaz {

void InstallNetServices();

} // namespace Devozaz
