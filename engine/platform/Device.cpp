/*
 * Keeps the screen, render, quality, frame-rate, sleep and identity values in one process-wide
 * state that setters write and getters read back. Nothing is applied to real hardware. The device
 * id is the exception to plain storage: it is worked out on first request and then kept.
 */
#include "engine/platform/Device.h"

#include "engine/platform/Files.h"
#include "engine/util/Md5.h"
#include "engine/util/Text.h"

namespace eng {
namespace {

// These initial values are also what Reset restores.
struct DeviceState {
    Resolution screen{1920, 1080, true};
    Resolution render{1920, 1080, true};
    std::vector<Resolution> requests;
    int quality = 2;
    int frameRate = -1;
    int sleepTimeout = Device::kSystemSetting;
    std::string platform = "PC";
    std::string deviceId;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

// Derived from the machine id, hashed so the raw id never leaves the machine.
std::string MachineDeviceId() {
    // The first file that is readable and not blank wins; otherwise the second is tried.
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        if (auto text = Files::ReadText(file, nullptr, 4096)) {
            // Trimming keeps a trailing newline out of the hash. The view points into text, so it
            // must not outlive this block.
            std::string_view id = Trim(*text);
            if (!id.empty())
                return Md5::Of("devozaz-device:" + std::string(id));
        }
    }
    // Machines that offer neither file all share this id.
    return "unknown-device";
}

} // namespace

Resolution Device::CurrentResolution() { return State().screen; }

void Device::SetCurrentResolution(int width, int height) {
    // Changes the screen only; the render resolution stays as last requested.
    State().screen = {width, height, true};
}

void Device::SetResolution(int width, int height, bool fullscreen) {
    Resolution r{width, height, fullscreen};
    State().render = r;
    // Repeated identical requests are recorded too, so the list shows how often the game asked.
    State().requests.push_back(r);
}

Resolution Device::RenderResolution() { return State().render; }
const std::vector<Resolution>& Device::ResolutionRequests() { return State().requests; }

void Device::SetQualityLevel(int level) { State().quality = level; }
int Device::QualityLevel() { return State().quality; }
void Device::SetTargetFrameRate(int framesPerSecond) { State().frameRate = framesPerSecond; }
int Device::TargetFrameRate() { return State().frameRate; }
void Device::SetSleepTimeout(int seconds) { State().sleepTimeout = seconds; }
int Device::SleepTimeout() { return State().sleepTimeout; }

const std::string& Device::PlatformName() { return State().platform; }
void Device::SetPlatformName(std::string name) { State().platform = std::move(name); }

const std::string& Device::DeviceId() {
    auto& s = State();
    // An id set before the first read means the machine files are never opened; setting an empty
    // one makes the next read derive it again.
    if (s.deviceId.empty())
        s.deviceId = MachineDeviceId();
    return s.deviceId;
}

void Device::SetDeviceId(std::string id) { State().deviceId = std::move(id); }

// Also drops the device id, so the next DeviceId() call derives it anew.
void Device::Reset() { State() = DeviceState{}; }

} // namespace eng
