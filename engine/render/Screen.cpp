/*
 * Asks Device afresh on each call and accepts a size only when both sides are positive, so 1920 ×
 * 0 is passed over whole.
 */
#include "engine/render/Screen.h"

#include "engine/platform/Device.h"

namespace eng {
namespace {
Resolution Current() {
    Resolution r = Device::RenderResolution();
    if (r.width > 0 && r.height > 0) return r;
    r = Device::CurrentResolution();
    if (r.width > 0 && r.height > 0) return r;
    return {1280, 720, true};
}
} // namespace

int Screen::width() { return Current().width; }
int Screen::height() { return Current().height; }

} // namespace eng
