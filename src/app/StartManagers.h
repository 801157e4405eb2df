#pragma once
// The managers of every subsystem that start-up brings up, at the two moments the version manager
// reaches: before it asks for the resource version, and once the update is complete. Declared in
// the base for the version manager; the bodies are in src/app/top, which knows every subsystem.
namespace Devozaz {

// The account SDK, the connection, sound, time, settings and the object pool, in that order.
void InitStartManagers();
// The window registry, the animation manager, the battle, occluder and guide managers, in that
// order. The pause and voice-record managers are not built yet.
void InitUpdatedManagers();

} // namespace Devozaz
