#pragma once
// Points the shell's hooks at the connection: window reports and other sends go out on the game
// socket, and the connection state is the socket's. Registers the waiting indicator's template.
// Safe to call more than once.

namespace Devozaz {

void InstallNetServices();

} // namespace Devozaz
