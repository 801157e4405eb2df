#pragma once
// Connects the shell's language and floating-tip entries to the helper belt, once, before the start
// scene loads.

namespace Devozaz {

void InstallGameServices();

} // namespace Devozaz
