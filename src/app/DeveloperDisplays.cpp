/*
 * Overrides the time scale and shows heap figures from the C library while a scene holds these
 * components.
 */
#include "src/app/DeveloperDisplays.h"

#include <malloc.h>

#include "engine/time/Time.h"
#include "engine/util/Text.h"

namespace Devozaz {

// Written on each update, so a scale set elsewhere lasts only until the next one.
void SpeedUP::Update() { eng::Time::SetTimeScale(timeScale); }

std::string ShowMemory::MemoryText() {
    struct mallinfo2 mi = mallinfo2();
    const double mb = 1048576.0;
    // Directly mapped blocks (hblkhd) lie outside the arena, so they are added to both used and
    // reserved.
    double used = static_cast<double>(mi.uordblks + mi.hblkhd) / mb;
    double reserved = static_cast<double>(mi.arena + mi.hblkhd) / mb;
    double unused = static_cast<double>(mi.fordblks) / mb;
    const auto mbText = [](double v) { return eng::FormatFloat(v, eng::FloatStyle::Fixed, 2); };
    return "Heap: " + mbText(used) + " MB\nReserved: " + mbText(reserved) + " MB\nUnused: " + mbText(unused) + " MB";
}

void ShowMemory::OnOverlay(eng::OverlayPass& pass) {
    pass.SetColor(updateColor ? color : eng::Color::White());
    startRect = pass.Window(startRect, MemoryText());
}

} // namespace Devozaz
