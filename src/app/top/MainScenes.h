#pragma once
// The main city's scenes and windows in the client: the main screen with its box host, reward
// display, settings panel and popups, the city's feature windows (treasure hunt, hero seats,
// worship, expedition), the loading scene, the city scenes and the model stand-ins.
namespace Devozaz {

void RegisterMainRoad();

} // namespace Devozaz
