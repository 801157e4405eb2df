#pragma once
// The device as the game sees it: the screen's current resolution, the render resolution the game
// asks for, the quality level, the target frame rate, the sleep timeout, the platform's name and a
// device id. The headless backend has no screen: the values are kept here, tests set the screen
// and read back what the game asked for.
#include <string>
#include <vector>

namespace eng {

struct Resolution {
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    bool operator==(const Resolution&) const = default;
};

class Device {
public:
    // Sleep timeout values besides a number of seconds.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    // The screen's current resolution (the device's own, as the platform reports it).
    static Resolution CurrentResolution();
    static void SetCurrentResolution(int width, int height); // the backend or a test

    // The render resolution the game asks for; every request is kept in order.
    static void SetResolution(int width, int height, bool fullscreen);
    static Resolution RenderResolution();
    static const std::vector<Resolution>& ResolutionRequests();

    static void SetQualityLevel(int level);
    static int QualityLevel();
    static void SetTargetFrameRate(int framesPerSecond); // -1: the platform's default
    static int TargetFrameRate();
    static void SetSleepTimeout(int seconds); // or kNeverSleep / kSystemSetting
    static int SleepTimeout();

    // "Android", "IOS" or "PC".
    static const std::string& PlatformName();
    static void SetPlatformName(std::string name);
    // A stable id of this device, the same on every run; settable by tests.
    static const std::string& DeviceId();
    static void SetDeviceId(std::string id);

    // Back to a 1920 x 1080 "PC" screen with nothing requested (tests).
    static void Reset();
};

} // namespace eng
