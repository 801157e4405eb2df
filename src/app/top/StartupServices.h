#pragma once
// Connects the shell's service hooks to the features that serve them, once, before the start scene
// loads: the window registry, the helper belt, and the shared controllers and feature data managers
// that the window registry makes when it wakes.

namespace Devozaz {

void InstallGameServices();

} // namespace Devozaz
