#include <cstdlib>
#include <memory>

#include "engine/platform/DesktopNative.h"
#include "engine/util/Text.h"
#include "src/app/top/ClientMain.h"

int main(int argc, char** argv) {
    // On the desktop the platform's native side is answered by our stand-in.
    eng::DesktopNativeOptions native;
    if (const char* failing = std::getenv("DEVOZAZ_NATIVE_FAIL"))
        for (std::string& method : eng::Split(failing, ',', true)) native.failingMethods.insert(std::string(eng::Trim(method)));
    eng::NativeSide::SetCurrent(std::make_unique<eng::DesktopNative>(std::move(native)));
    return Devozaz::ClientMain(argc, argv);
}
