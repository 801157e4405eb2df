#include "src/app/DeveloperDisplays.h"

#include <malloc.h>

#include <cstdio>

#include "engine/time/Time.h"

namespace Devozaz {

void SpeedUP::Update() { eng::Time::SetTimeScale(timeScale); }

std::string ShowMemory::MemoryText() {
    struct mallinfo2 mi = mallinfo2();
    const double mb = 1048576.0;
    double used = static_cast<double>(mi.uordblks + mi.hblkhd) / mb;
    double reserved = static_cast<double>(mi.arena + mi.hblkhd) / mb;
    double unused = static_cast<double>(mi.fordblks) / mb;
    char buf[160];
    std::snprintf(buf, sizeof buf, "Heap: %.2f MB\nReserved: %.2f MB\nUnused: %.2f MB", used, reserved, unused);
    return buf;
}

void ShowMemory::OnOverlay(eng::OverlayPass& pass) {
    pass.SetColor(updateColor ? color : eng::Color::White());
    startRect = pass.Window(startRect, MemoryText());
}

} // namespace Devozaz
